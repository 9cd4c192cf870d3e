/*
 * Gives a tax its letter, its arithmetic, its links to the catalogue and its stored form.
 * Percentages go through `TaxSum`, the collected total comes from the campaign's operation
 * figures, and SQL rows are left to `CampaignTables`. The objects carrying the tax are not cached:
 * the campaign's lists are walked at every call. The two stream operators mirror each other field
 * by field, so a change to one needs the same change in the other.
 */
#include "catalogue/tax.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/operationfigures.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/taxsum.h"
#include "people/order.h"
#include "storage/campaigntables.h"

#include <QChar>
#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

// Undone by `charOf` for codes up to 0xFF; a code above that comes back as the null character.
char Tax::letterOf(QChar p_char)
{
    return p_char.unicode() > 0xff ? char(0) : char(quint8(p_char.unicode()));
}

QChar Tax::charOf(char p_letter)
{
    // The step through quint8 matters where char is signed: 0xE9 is held as -23 and would
    // otherwise widen to 0xFFE9.
    return QChar(ushort(quint8(p_letter)));
}

Tax::Tax() = default;

Tax::Tax(unsigned int p_id, const QString &p_name, float p_rate, Campaign *p_campaign,
         const QString &p_informations)
    : Tax(p_id, p_name, p_rate, false, p_campaign, p_informations)
{
}

Tax::Tax(unsigned int p_id, const QString &p_name, float p_rate, bool p_defaultSelected,
         Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_rate(p_rate),
      m_defaultSelected(p_defaultSelected)
{
    // A nameless tax keeps the default letter.
    if (!p_name.isEmpty())
        m_abbreviation = letterOf(p_name.at(0).toUpper());
}

Tax::Tax(const Tax &p_other) = default;

Tax &Tax::operator=(const Tax &p_other) = default;

Amount Tax::amountAtRate(const Amount &p_amount, float p_rate)
{
    // 19.99 at 9.975 % is 199900 × 9975000000; divided by 10^11 that is 19940.025, cut to 19940,
    // or 1.9940.
    TaxSum tax;
    tax.add(p_amount, p_rate);
    return tax.amount();
}

bool Tax::operator==(const Tax &p_other) const
{
    // The rates are compared as floats without tolerance.
    return CampaignObject::operator==(p_other) && m_rate == p_other.m_rate
        && m_defaultSelected == p_other.m_defaultSelected;
}

void Tax::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
}

void Tax::repairObject()
{
    // A zero id or an absent campaign stays as it was, so `checkValidity` can still throw after a
    // repair.
    repairName();
}

QString Tax::getFullName() const
{
    return m_name;
}

Amount Tax::getTotalAmount() const
{
    return m_campaign ? m_campaign->getOperationFigures().taxCollected(m_id) : Amount();
}

bool Tax::setSingleLetterAbbreviation(char p_letter)
{
    // When the campaign holds this tax, passing the letter it already has also gives false, so
    // false does not prove a clash with another tax.
    if (p_letter == ' ' || (m_campaign && m_campaign->taxAbbreviationExists(p_letter)))
        return false;
    m_abbreviation = p_letter;
    return true;
}

namespace {

// The campaign's objects of the type (products, PLUs, services), active or not, that carry
// the tax, in list order.
template <class T>
QList<T *> carriersOf(const Campaign *p_campaign, ObjectType p_type, uint p_idTax)
{
    QList<T *> carriers;
    // The campaign is tested in the loop condition, so without one the list comes back empty.
    for (unsigned int i = 0; p_campaign && i < p_campaign->getNumberOfObjects(p_type); ++i) {
        // Nothing checks this cast at run time: T must be the class that p_type stands for, as in
        // the three callers below.
        T *carrier = static_cast<T *>(p_campaign->getObjectByType(p_type, i));
        if (carrier->taxIsApplicable(p_idTax))
            carriers.append(carrier);
    }
    return carriers;
}

} // namespace

QList<PLU *> Tax::getPLUs() const
{
    return carriersOf<PLU>(m_campaign, ObjectType::PLU, m_id);
}

uint Tax::getNumberOfPLUs() const
{
    return uint(getPLUs().size());
}

QList<Product *> Tax::getProducts() const
{
    return carriersOf<Product>(m_campaign, ObjectType::Product, m_id);
}

uint Tax::getNumberOfProducts() const
{
    return uint(getProducts().size());
}

QList<Service *> Tax::getServices() const
{
    return carriersOf<Service>(m_campaign, ObjectType::Service, m_id);
}

uint Tax::getNumberOfServices() const
{
    return uint(getServices().size());
}

uint Tax::getNumberOfObjects() const
{
    // Builds and drops three lists, one walk per type; callers in a loop should keep the result.
    return getNumberOfPLUs() + getNumberOfServices() + getNumberOfProducts();
}

bool Tax::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        return CampaignTables::taxes().update(p_database, *this, m_id);
    });
}

bool Tax::insertIntoDatabase()
{
    return CampaignTables::taxes().insert(database(), *this);
}

bool Tax::loadFromDatabase(uint p_id)
{
    return CampaignTables::taxes().select(database(), p_id, *this);
}

bool Tax::deleteFromDatabase()
{
    return CampaignTables::taxes().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const Tax &p_tax)
{
    writeCommonRecord(p_stream, p_tax);
    p_stream << p_tax.getRate() << p_tax.isDefaultSelected() << p_tax.isActive()
             << Tax::charOf(p_tax.getSingleLetterAbbreviation());
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Tax &p_tax)
{
    readCommonRecord(p_stream, p_tax);
    p_stream >> p_tax.m_rate >> p_tax.m_defaultSelected >> p_tax.m_status;
    // Older records hold no letter here: reading one would swallow two bytes of whatever follows.
    // The data version must therefore be set on the tax before it is read.
    if (p_tax.getDataVersion() >= 201) {
        QChar abbreviation;
        p_stream >> abbreviation;
        p_tax.m_abbreviation = Tax::letterOf(abbreviation);
    }
    return p_stream;
}

} // namespace KELVOR
