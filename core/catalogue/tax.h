#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"

#include <QList>
#include <QString>

class QDataStream;

namespace KELVOR {

class Campaign;
class PLU;
class Product;
class Service;

/** A sales tax of the campaign (ObjectType Tax): a rate in percent, a single-letter
 *  abbreviation that products, PLUs and services join into their tax strings, whether new
 *  catalogue objects get it selected by default, and an active status.
 *
 *  Catalogue objects hold taxes by id; orders freeze the rate of each tax per item when
 *  the item is priced, so a later change of the rate leaves recorded sales alone. */
class KELVOR2_EXPORT Tax : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/plu.h")
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("catalogue/service.h")

public:
    /** The letter a character stands for: Latin-1 codes keep their byte, anything beyond
     *  gives 0 (no letter). */
    static char letterOf(QChar p_char);
    static QChar charOf(char p_letter);

    /** Id 0, rate 0, not selected by default, active, abbreviation 'T', no campaign. */
    Tax();
    /** Not selected by default, active; the abbreviation comes from the name. */
    Tax(unsigned int p_id, const QString &p_name, float p_rate, Campaign *p_campaign,
        const QString &p_informations = QString());
    /** Active; the abbreviation is the upper-case first character of the name (0 when that
     *  character lies beyond Latin-1, 'T' when the name is empty). It is not checked
     *  against the campaign's other taxes. */
    Tax(unsigned int p_id, const QString &p_name, float p_rate, bool p_defaultSelected,
        Campaign *p_campaign, const QString &p_informations = QString());
    Tax(const Tax &p_other);
    Tax &operator=(const Tax &p_other);

    ObjectType getObjectType() const override { return ObjectType::Tax; }

    /** Equal when id, name, informations, rate and the default-selected flag are; status
     *  and abbreviation are not compared. */
    bool operator==(const Tax &p_other) const;

    /** The tax at a rate in percent on an amount, at the exact rate (`TaxSum`), cut toward
     *  zero to ten-thousandths: 9.975 % of 19.99 is 1.9940, 8.875 % of 10.00 is 0.8875.
     *  The one rule for catalogue prices and order lines alike. */
    static Amount amountAtRate(const Amount &p_amount, float p_rate);

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Tax &p_tax);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Tax) at the first fault: id 0 (invalid data,
     *  major), empty name (invalid data, minor), no campaign (null campaign, major). Rate
     *  and abbreviation are not checked. */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; nothing else changes. */
    void repairObject() override;
    bool isActive() const { return m_status; }
    QString getFullName() const override;
    bool isDefaultSelected() const { return m_defaultSelected; }
    float getRate() const { return m_rate; }
    char getSingleLetterAbbreviation() const { return m_abbreviation; }
    /** The tax collected over all the campaign's orders, whatever their status, each line
     *  at the rate frozen on it when it was priced; from the campaign's operation figures. */
    KELVOR::Amount getTotalAmount() const;
    void setDefaultSelected(bool p_defaultSelected) { m_defaultSelected = p_defaultSelected; }
    void setRate(float p_rate) { m_rate = p_rate; }
    void setStatus(bool p_status) { m_status = p_status; }
    /** False, and the abbreviation unchanged, when the letter is a blank or some tax of
     *  the campaign (this one included) already carries exactly that byte (case-sensitive);
     *  otherwise stores it. Without a campaign only the blank is refused. */
    bool setSingleLetterAbbreviation(char p_letter);
    /** The number of the campaign's PLUs, active or not, that carry the tax. */
    uint getNumberOfPLUs() const;
    /** The number of the campaign's services, active or not, that carry the tax. */
    uint getNumberOfServices() const;
    /** The number of the campaign's products, active or not, that carry the tax. */
    uint getNumberOfProducts() const;
    /** The number of catalogue objects, active or not, that carry the tax: PLUs, services
     *  and products. */
    uint getNumberOfObjects() const;
    /** The PLUs that carry the tax, in the campaign's list order. */
    QList<KELVOR::PLU *> getPLUs() const;
    /** The services that carry the tax, in the campaign's list order. */
    QList<KELVOR::Service *> getServices() const;
    /** The products that carry the tax, in the campaign's list order. */
    QList<KELVOR::Product *> getProducts() const;
    /** Database campaign: updates the TTax row, its success is the result; otherwise false.
     *  The change is announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** Fills the tax from its TTax row; false (the tax unchanged) when there is none. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

private:

    float m_rate = 0.0f;
    bool m_defaultSelected = false;
    bool m_status = true;
    char m_abbreviation = 'T';
};

/** Record: the common part, float rate (32 bits), bool default selected, bool status,
 *  QChar abbreviation. The reader takes the abbreviation from data version 201 on (a code
 *  beyond 255 gives 0); before that the tax keeps the abbreviation it had. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Tax &p_tax);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Tax &p_tax);

} // namespace KELVOR
