#pragma once
#include "kelvor2_export.h"

#include <QString>

class QDataStream;

namespace KELVOR {

class RecordReader;
class RecordWriter;

/** A postal address with its telephone numbers and e-mail address: of a customer, a
 *  vendor, a supplier, a donator, the organisation, or an order's delivery address. */
class KELVOR2_EXPORT Location
{
public:
    QString getAddress() const { return m_address; }
    void setAddress(const QString &address) { m_address = address; }

    QString getCity() const { return m_city; }
    void setCity(const QString &city) { m_city = city; }

    QString getCountry() const { return m_country; }
    void setCountry(const QString &country) { m_country = country; }

    QString getZipcode() const { return m_zipcode; }
    void setZipcode(const QString &zipcode) { m_zipcode = zipcode; }

    QString getPhone() const { return m_phone; }
    void setPhone(const QString &phone) { m_phone = phone; }

    QString getPhone2() const { return m_phone2; }
    void setPhone2(const QString &phone2) { m_phone2 = phone2; }

    QString getCellphone() const { return m_cellphone; }
    void setCellphone(const QString &cellphone) { m_cellphone = cellphone; }

    QString getEmail() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }

    QString getFax() const { return m_fax; }
    void setFax(const QString &fax) { m_fax = fax; }

private:
    QString m_address;
    QString m_city;
    QString m_country;
    QString m_zipcode;
    QString m_phone;
    QString m_phone2;
    QString m_cellphone;
    QString m_email;
    QString m_fax;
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
