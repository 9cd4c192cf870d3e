/*
 * Describes a currency by its code, sign and sign position, and offers a fixed set of ISO
 * currencies shared by the whole process. The constant rows become Currency objects once, on the
 * first lookup, and the static getters hand out pointers into that table. The database methods go
 * through ownRows(). The stream operators mirror each other field by field, and the reader changes
 * nothing until the record has arrived complete.
 */
#include "campaign/currency.h"

#include "campaign/amount.h"
#include "campaign/campaignexception.h"
#include "campaign/objectrows.h"
#include "campaign/utilities.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QHash>
#include <memory>
#include <vector>

namespace KELVOR {

namespace {

// Ids below this one are refused: the campaign's currency starts at 100.
constexpr unsigned int FirstValidCurrencyId = 100;

struct BuiltInCurrency
{
    unsigned int id;
    const char *name; // translated in the language active when the table is filled
    const char *isoCode;
    const char *sign; // UTF-8, not translated
    Currency::SignPosition position;
};

// Rows stand in ascending id order, which the table's entries and both list getters pass on.
// QT_TRANSLATE_NOOP only marks a name for extraction; its context has to match the one given to
// translate() when the table is filled, or the translation is not found.
constexpr BuiltInCurrency BuiltInCurrencies[] = {
    {1000, QT_TRANSLATE_NOOP("QObject", "United States dollar"), "USD", "$", Currency::SignBefore},
    {1001, QT_TRANSLATE_NOOP("QObject", "Euro"), "EUR", "\u20ac", Currency::SignBefore},
    {1002, QT_TRANSLATE_NOOP("QObject", "Yen"), "JPY", "\u00a5", Currency::SignBefore},
    {1003, QT_TRANSLATE_NOOP("QObject", "Pound sterling"), "GBP", "\u00a3", Currency::SignBefore},
    {1004, QT_TRANSLATE_NOOP("QObject", "Swiss franc"), "CHF", "Fr", Currency::SignBefore},
    {1005, QT_TRANSLATE_NOOP("QObject", "Austranian dollar"), "AUD", "$", Currency::SignBefore},
    {1006, QT_TRANSLATE_NOOP("QObject", "Canadian dollar"), "CAD", "$", Currency::SignBefore},
    {1007, QT_TRANSLATE_NOOP("QObject", "Swedish krona"), "SEK", "kr", Currency::SignBefore},
    {1008, QT_TRANSLATE_NOOP("QObject", "Hong Kong dollar"), "HKD", "$", Currency::SignBefore},
    {1009, QT_TRANSLATE_NOOP("QObject", "Norwegian krone"), "NOK", "kr", Currency::SignBefore},
    {1010, QT_TRANSLATE_NOOP("QObject", "New Zealand dollar"), "NZD", "$", Currency::SignBefore},
    {1011, QT_TRANSLATE_NOOP("QObject", "Mexican peso"), "MXN", "$", Currency::SignAfter},
    {1012, QT_TRANSLATE_NOOP("QObject", "Singapore dollar"), "SGD", "$", Currency::SignBefore},
    {1013, QT_TRANSLATE_NOOP("QObject", "South Korean won"), "KRW", "\u20a9", Currency::SignBefore},
    {1014, QT_TRANSLATE_NOOP("QObject", "South African rand"), "ZAR", "R", Currency::SignBefore},
    {1015, QT_TRANSLATE_NOOP("QObject", "Danish krone"), "DKK", "kr", Currency::SignBefore},
    {1016, QT_TRANSLATE_NOOP("QObject", "Russian ruble"), "RUB", "\u0440\u0443\u0431", Currency::SignAfter},
    {1017, QT_TRANSLATE_NOOP("QObject", "Algerian dinar"), "DZD", "DA", Currency::SignAfter},
};

// The entries own the currencies and byCode only points at them. Each currency has its own
// allocation, so those pointers stay valid while the vector grows and when the filled table leaves
// the lambda.
struct CurrencyTable
{
    std::vector<std::unique_ptr<Currency>> entries; // in id order
    QHash<QString, const Currency *> byCode;
};

// Filled on first use; the initialisation of a function-local static is thread-safe, so
// two threads asking at once get one table.
const CurrencyTable &builtInTable()
{
    static const CurrencyTable table = [] {
        CurrencyTable filled;
        for (const BuiltInCurrency &row : BuiltInCurrencies) {
            auto currency = std::make_unique<Currency>(
                row.id, QCoreApplication::translate("QObject", row.name),
                QString::fromLatin1(row.isoCode), QString::fromUtf8(row.sign), row.position);
            // The entries serve every thread until the process ends: bound to none.
            currency->moveToThread(nullptr);
            // Indexed before the move: afterwards currency is null and could not be asked for its
            // code.
            filled.byCode.insert(currency->getISOCode(), currency.get());
            filled.entries.push_back(std::move(currency));
        }
        return filled;
    }();
    return table;
}

} // namespace

// Id 100 is the lowest one checkValidity() accepts, so a default currency passes the id test.
Currency::Currency()
    : CampaignObject(FirstValidCurrencyId, QCoreApplication::translate("QObject", "Unknown"),
                     QString(), nullptr)
{
}

Currency::Currency(unsigned int p_id, const QString &p_name, const QString &p_isoCode,
                   const QString &p_sign, SignPosition p_position, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, nullptr),
      m_isoCode(p_isoCode),
      m_sign(p_sign),
      m_signPosition(p_position)
{
}

bool Currency::operator==(const Currency &p_other) const
{
    return CampaignObject::operator==(p_other) && m_isoCode == p_other.m_isoCode
        && m_sign == p_other.m_sign && m_numberOfDecimals == p_other.m_numberOfDecimals
        && m_signPosition == p_other.m_signPosition;
}

QString Currency::getFullName() const
{
    return m_name;
}

uint Currency::getInternalId() const
{
    return 0;
}

QString Currency::formatCurrency(const Amount &p_amount) const
{
    // The KELVOR:: qualifier is needed: inside the class the plain name finds this member, which
    // hides the free function. With SignAfter, as in the Mexican peso row, the last argument is
    // false.
    return KELVOR::formatCurrency(p_amount, m_sign, m_signPosition == SignBefore);
}

void Currency::checkValidity() const
{
    // Id 99 throws and 100 passes. The id is tested first, so a currency that also has a bad name
    // reports the id.
    if (m_id < FirstValidCurrencyId)
        throw CampaignException(
            CampaignException::InvalidData, CampaignException::Major,
            QCoreApplication::translate("QObject", "Invalid ID (%1)").arg(m_id),
            ObjectType::Currency, this);
    checkName();
}

// Only the name is mended; an id below 100 stays as it is and still fails checkValidity().
void Currency::repairObject()
{
    repairName();
}

QString Currency::getFormattedId() const
{
    return QString::number(m_id);
}

bool Currency::save() const
{
    return ownRows().update(database(), *this);
}

bool Currency::insertIntoDatabase()
{
    return ownRows().insert(database(), *this);
}

bool Currency::loadFromDatabase(uint p_id)
{
    return ownRows().select(database(), p_id, *this);
}

bool Currency::deleteFromDatabase()
{
    return ownRows().remove(database(), m_id);
}

const Currency *Currency::getISOCurrency(const QString &p_ISOCode, bool &p_isOK)
{
    // The match is exact and case-sensitive: "EUR" finds entry 1001, while "eur" gives null and
    // sets p_isOK to false. The table keeps ownership, so callers must not delete the result.
    const Currency *currency = builtInTable().byCode.value(p_ISOCode, nullptr);
    p_isOK = currency != nullptr;
    return currency;
}

QList<const Currency *> Currency::getAllISOCurrencies()
{
    QList<const Currency *> all;
    for (const auto &currency : builtInTable().entries)
        all.append(currency.get());
    return all;
}

QStringList Currency::getAllISOCodes()
{
    QStringList codes;
    // Read from the constant rows, so asking for the codes does not fill the table. Position i
    // here is the same currency as position i in getAllISOCurrencies().
    for (const BuiltInCurrency &row : BuiltInCurrencies)
        codes.append(QString::fromLatin1(row.isoCode));
    return codes;
}

QDataStream &operator<<(QDataStream &p_stream, const Currency &p_currency)
{
    writeCommonRecord(p_stream, p_currency);
    // The position goes out as a qint32, the width the reader extracts; the order of the fields
    // must stay the same in both operators.
    p_stream << p_currency.getISOCode() << p_currency.getSign()
             << qint32(p_currency.getSignPosition());
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Currency &p_currency)
{
    // Read whole before anything is set: a record cut short leaves the currency as it was.
    CampaignObject::CommonRecord common;
    QString isoCode;
    QString sign;
    qint32 position = 0;
    p_stream >> common >> isoCode >> sign >> position;
    // This also catches a stream that had already failed before this record. The caller learns of
    // the failure from the stream's status alone.
    if (p_stream.status() != QDataStream::Ok)
        return p_stream;
    p_currency.setCommonRecord(common);
    p_currency.m_isoCode = isoCode;
    p_currency.m_sign = sign;
    p_currency.m_signPosition = Currency::SignPosition(position);
    return p_stream;
}

} // namespace KELVOR
