#include "campaign/location.h"

#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"

#include <QDataStream>

namespace KELVOR {

namespace {
QString phoneSeparator()
{
    return QStringLiteral("####");
}
} // namespace

namespace {

template <class Out> Out &writeLocation(Out &out, const Location &location)
{
    const QString phones = location.getPhone() + phoneSeparator() + location.getFax()
                           + phoneSeparator() + location.getPhone2() + phoneSeparator()
                           + location.getCellphone();
    out << location.getAddress() << location.getCity() << location.getCountry()
        << location.getZipcode() << phones << location.getEmail();
    return out;
}

} // namespace

QDataStream &operator<<(QDataStream &out, const Location &location)
{
    return writeLocation(out, location);
}

RecordWriter &operator<<(RecordWriter &out, const Location &location)
{
    return writeLocation(out, location);
}

namespace {

template <class In> In &readLocation(In &in, Location &location)
{
    QString address, city, country, zipcode, phones, email;
    in >> address >> city >> country >> zipcode >> phones >> email;
    if (in.status() != QDataStream::Ok)
        return in;

    location.setAddress(address);
    location.setCity(city);
    location.setCountry(country);
    location.setZipcode(zipcode);
    location.setEmail(email);

    // Records written for a single number carry no separator at all, so a short list
    // must leave the numbers it does not mention alone.
    // The parts are taken one by one, as a split keeping empty parts would give them,
    // without a list of them: an empty part is an empty string, not a null one.
    void (Location::*const setters[])(const QString &) = {&Location::setPhone, &Location::setFax,
                                                          &Location::setPhone2, &Location::setCellphone};
    const QString separator = phoneSeparator();
    qsizetype start = 0;
    for (auto setter : setters) {
        const qsizetype end = phones.indexOf(separator, start);
        (location.*setter)(phones.sliced(start, (end < 0 ? phones.size() : end) - start));
        if (end < 0)
            break;
        start = end + separator.size();
    }
    return in;
}

} // namespace

QDataStream &operator>>(QDataStream &in, Location &location)
{
    return readLocation(in, location);
}

RecordReader &operator>>(RecordReader &in, Location &location)
{
    return readLocation(in, location);
}

} // namespace KELVOR
