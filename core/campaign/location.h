#pragma once
#include "kelvor2_export.h"

#include <QSharedDataPointer>
#include <QString>

class QDataStream;

namespace KELVOR {

class RecordReader;
class RecordWriter;

/** A postal address with its telephone numbers and e-mail address: of a customer, a
 *  vendor, a supplier, a donator, the organisation, or an order's delivery address.
 *
 *  Copies share their texts until one of them changes: a campaign holds one delivery
 *  address per order, nearly all of them alike, and a new address holds nothing of its own
 *  (every text null) until it is set. */
class KELVOR2_EXPORT Location
{
public:
    Location();
    Location(const Location &other);
    Location &operator=(const Location &other);
    ~Location();

    QString getAddress() const;
    void setAddress(const QString &address);

    QString getCity() const;
    void setCity(const QString &city);

    QString getCountry() const;
    void setCountry(const QString &country);

    QString getZipcode() const;
    void setZipcode(const QString &zipcode);

    QString getPhone() const;
    void setPhone(const QString &phone);

    QString getPhone2() const;
    void setPhone2(const QString &phone2);

    QString getCellphone() const;
    void setCellphone(const QString &cellphone);

    QString getEmail() const;
    void setEmail(const QString &email);

    QString getFax() const;
    void setFax(const QString &fax);

    /** The texts, shared by copies. */
    class Data;

private:
    template <class In> friend In &readLocation(In &in, Location &location);

    QSharedDataPointer<Data> d;
};

/** Record: address, city, country, zipcode, the numbers joined into one text as
 *  phone "####" fax "####" phone2 "####" cellphone, then email (six QStrings). */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &out, const Location &location);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &out, const Location &location);
/** Splits the fifth text at every "####" into phone, fax, phone2 and cellphone; numbers
 *  the text has no part for keep their values (a text without separator sets the phone
 *  only) and parts after the fourth are ignored. Leaves the record as it was when the
 *  stream fails before the record is complete. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &in, Location &location);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &in, Location &location);

} // namespace KELVOR
