#pragma once
#include "kelvor2_export.h"
#include "campaign/campaignobject.h"

#include <QList>
#include <QString>
#include <QStringList>

class QDataStream;

namespace KELVOR {

class Amount;

/** The campaign's currency (ObjectType Currency): name, ISO 4217 code, the sign written
 *  with amounts, its number of decimals and the side of the sign.
 *
 *  A campaign has exactly one; the container keeps it as a setting, not in an object list,
 *  so a currency has no campaign and its internal id is always 0. The class also holds a
 *  built-in table of eighteen common currencies (`getISOCurrency`, `getAllISOCurrencies`),
 *  filled once, safely from any thread, and kept until the process ends. */
class KELVOR2_EXPORT Currency : public CampaignObject
{
    Q_OBJECT

public:
    /** Any stored value other than SignBefore formats as SignAfter. */
    enum SignPosition : int { SignBefore = 0, SignAfter = 1 };

    /** Id 100, name "Unknown", empty code and sign, 2 decimals, SignBefore. */
    Currency();
    /** 2 decimals, no campaign. */
    Currency(unsigned int p_id, const QString &p_name, const QString &p_isoCode,
             const QString &p_sign, SignPosition p_position,
             const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::Currency; }

    /** Equal when the common fields (id, name, informations) and the currency's own are. */
    bool operator==(const Currency &p_other) const;

public Q_SLOTS:
    QString getFullName() const override;
    /** Always 0: the currency is not kept in an object list. */
    uint getInternalId() const override;
    QString getISOCode() const { return m_isoCode; }
    QString getSign() const { return m_sign; }
    /** Kept and stored; amount formatting does not use it. */
    uint getNumberOfDecimals() const { return m_numberOfDecimals; }
    KELVOR::Currency::SignPosition getSignPosition() const { return m_signPosition; }
    /** The amount with two decimals and the sign on the currency's side, one space between. */
    QString formatCurrency(const KELVOR::Amount &p_amount) const;
    void setISOCode(const QString &p_isoCode) { m_isoCode = p_isoCode; }
    void setSign(const QString &p_sign) { m_sign = p_sign; }
    void setDecimalCount(uint p_decimals) { m_numberOfDecimals = p_decimals; }
    void setSignPosition(KELVOR::Currency::SignPosition p_signPosition)
    {
        m_signPosition = p_signPosition;
    }
    /** Throws CampaignException (ObjectType Currency) at the first fault: an id of 99 or
     *  less (invalid data, major), an empty name (invalid data, minor). */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; nothing else changes. */
    void repairObject() override;
    /** The id in decimal; no custom prefix applies. */
    QString getFormattedId() const override;
    /** Updates the TCurrency row whatever the campaign's storage; its success is the result.
     *  Nothing is announced to the campaign. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** Fills the currency from its TCurrency row; false (unchanged) when there is none. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;
    /** The built-in entry with exactly that code (case-sensitive), p_isOK telling whether
     *  there is one; null when there is none. Two calls with one code give one pointer. */
    static const KELVOR::Currency *getISOCurrency(const QString &p_ISOCode, bool &p_isOK);
    /** The eighteen built-in entries, by id. */
    static QList<const KELVOR::Currency *> getAllISOCurrencies();
    /** The ISO codes of the built-in entries, in the same order. Unlike the entries, whose
     *  names are translated once when the first of them is asked for, the codes may be
     *  read before the program's translations are installed. */
    static QStringList getAllISOCodes();

private:

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &, Currency &);

    QString m_isoCode;
    QString m_sign;
    uint m_numberOfDecimals = 2;
    SignPosition m_signPosition = SignBefore;
};

/** Record: the common part, QString ISO code, QString sign, qint32 sign position. The
 *  number of decimals is not part of it: a currency read from a stream keeps its own. A
 *  record cut short leaves the whole currency as it was. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Currency &p_currency);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Currency &p_currency);

} // namespace KELVOR
