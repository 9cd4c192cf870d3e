#include "campaign/location.h"

#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"

#include <QDataStream>
#include <QStringList>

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
    const QStringList parts = phones.split(phoneSeparator(), Qt::KeepEmptyParts);
    if (parts.size() > 0)
        location.setPhone(parts.at(0));
    if (parts.size() > 1)
        location.setFax(parts.at(1));
    if (parts.size() > 2)
        location.setPhone2(parts.at(2));
    if (parts.size() > 3)
        location.setCellphone(parts.at(3));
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
