#include "campaign/location.h"

#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"

#include <QDataStream>
#include <QSharedData>

namespace KELVOR {

class Location::Data : public QSharedData
{
public:
    QString address;
    QString city;
    QString country;
    QString zipcode;
    QString phone;
    QString phone2;
    QString cellphone;
    QString email;
    QString fax;
};

namespace {

/** The texts of a new address, shared by every address nothing was set in. */
const QSharedDataPointer<Location::Data> &nothingSet()
{
    static const QSharedDataPointer<Location::Data> data(new Location::Data);
    return data;
}

} // namespace

Location::Location() : d(nothingSet()) {}
Location::Location(const Location &other) = default;
Location &Location::operator=(const Location &other) = default;
Location::~Location() = default;

QString Location::getAddress() const { return d->address; }
void Location::setAddress(const QString &address) { d->address = address; }
QString Location::getCity() const { return d->city; }
void Location::setCity(const QString &city) { d->city = city; }
QString Location::getCountry() const { return d->country; }
void Location::setCountry(const QString &country) { d->country = country; }
QString Location::getZipcode() const { return d->zipcode; }
void Location::setZipcode(const QString &zipcode) { d->zipcode = zipcode; }
QString Location::getPhone() const { return d->phone; }
void Location::setPhone(const QString &phone) { d->phone = phone; }
QString Location::getPhone2() const { return d->phone2; }
void Location::setPhone2(const QString &phone2) { d->phone2 = phone2; }
QString Location::getCellphone() const { return d->cellphone; }
void Location::setCellphone(const QString &cellphone) { d->cellphone = cellphone; }
QString Location::getEmail() const { return d->email; }
void Location::setEmail(const QString &email) { d->email = email; }
QString Location::getFax() const { return d->fax; }
void Location::setFax(const QString &fax) { d->fax = fax; }

namespace {
QString phoneSeparator()
{
    return QStringLiteral("####");
}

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

/** The texts of a location record: address, city, country, zipcode, the numbers joined,
 *  email. */
struct LocationRecord
{
    QString texts[6];

    bool operator==(const LocationRecord &other) const
    {
        // A null text and an empty one are written apart.
        for (int i = 0; i < 6; ++i) {
            if (texts[i] != other.texts[i] || texts[i].isNull() != other.texts[i].isNull())
                return false;
        }
        return true;
    }
};

/** The last record a thread read, with the texts of the location it was read into and
 *  those it gave: the same record read into the same texts gives them again, shared. A
 *  campaign's orders read one delivery address after the other, nearly all alike. */
struct LastLocationRead
{
    LocationRecord record;
    QSharedDataPointer<Location::Data> before;
    QSharedDataPointer<Location::Data> after;
};

thread_local LastLocationRead lastRead;

} // namespace

template <class In> In &readLocation(In &in, Location &location)
{
    LocationRecord record;
    for (QString &text : record.texts)
        in >> text;
    if (in.status() != QDataStream::Ok)
        return in;
    if (lastRead.after.constData() && location.d.constData() == lastRead.before.constData()
        && record == lastRead.record) {
        location.d = lastRead.after;
        return in;
    }
    const QSharedDataPointer<Location::Data> before = location.d;
    const auto &[address, city, country, zipcode, phones, email] = record.texts;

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
    lastRead = LastLocationRead{std::move(record), before, location.d};
    return in;
}

QDataStream &operator>>(QDataStream &in, Location &location)
{
    return readLocation(in, location);
}

RecordReader &operator>>(RecordReader &in, Location &location)
{
    return readLocation(in, location);
}

} // namespace KELVOR
