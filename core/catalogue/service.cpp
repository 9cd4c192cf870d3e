/*
 * Computes the prices, taxes and sales figures of a service and moves it to and from the database
 * and the data stream. Amounts per unit are derived from the price, the costs and the tax list at
 * each call. Figures over a date range come from the campaign's operation figures through
 * salesBetween(), except that costs are the current unit cost times the units sold. In the
 * database a service spans its own row, its tax rows and a button row found by m_posButtonRowId,
 * which are written and deleted together. The two stream operators must keep the same field order.
 */
#include "catalogue/service.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "catalogue/barcodegenerator.h"
#include "catalogue/tax.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>
#include <algorithm>
#include <limits>

namespace KELVOR {

Service::Service() = default;

// Costs come before the price sold, and both are Amounts, so swapped arguments would compile
// without complaint.
Service::Service(unsigned int p_id, const QString &p_name, const Amount &p_costs,
                 const Amount &p_priceSold, Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_priceSold(p_priceSold),
      m_costs(p_costs)
{
    m_posButton.textLine1 = p_name;
    m_posButton.backgroundColor = QColor(Qt::lightGray);
    m_posButton.buttonStyle = POSButtonContent::TextStyle;
}

bool Service::operator==(const Service &p_other) const
{
    // m_posButtonRowId is left out: it says where the button content is stored, so equal services
    // kept in different rows still compare equal.
    return CampaignObject::operator==(p_other) && m_priceSold == p_other.m_priceSold
        && m_costs == p_other.m_costs && m_quantityFormat == p_other.m_quantityFormat
        && m_taxes == p_other.m_taxes && m_status == p_other.m_status
        && m_specificID == p_other.m_specificID && m_posButton == p_other.m_posButton;
}

void Service::checkValidity() const
{
    checkId();
    checkName();
    // The campaign is checked before the taxes because each tax is looked up through it.
    checkCampaign();
    for (uint i = 0; i < getNumberOfTaxes(); ++i) {
        if (!getTax(i))
            throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                    QCoreApplication::translate("QObject", "Tax does not exists"),
                                    ObjectType::Service, this);
    }
}

void Service::repairObject()
{
    repairName();
    // Without a campaign no tax can be looked up, so the list is left as it is.
    if (m_campaign)
        m_taxes.removeMissing(*m_campaign);
}

Tax *Service::getTax(uint p_n) const
{
    return m_taxes.at(p_n, m_campaign);
}

QString Service::getSpecificID() const
{
    return getFormattedId();
}

QString Service::getTaxAbbreviations() const
{
    return m_taxes.abbreviations(m_campaign);
}

QString Service::getFullName() const
{
    return m_name;
}

QString Service::getFormattedId() const
{
    if (!m_specificID.isEmpty())
        return m_specificID;
    return CampaignObject::getFormattedId();
}

QImage Service::getBarcode(const QSize &p_size, bool *p_ok) const
{
    return BarcodeGenerator::renderBarcodeOf(*this, p_size, p_ok);
}

Amount Service::getPriceWithTaxes() const
{
    return m_priceSold + getTaxesAmount();
}

Amount Service::getTaxesAmount() const
{
    return m_taxes.totalOn(m_priceSold, m_campaign);
}

Amount Service::getTaxAmount(uint p_idTax) const
{
    return m_taxes.amountOf(p_idTax, m_priceSold, m_campaign);
}

Amount Service::getTaxAmount(const Tax *p_tax) const
{
    // A null tax yields an amount of 0, the same as a tax that is not listed.
    return p_tax ? getTaxAmount(p_tax->getId()) : Amount();
}

Amount Service::getProfit() const
{
    return m_priceSold - m_costs;
}

float Service::getProfitability() const
{
    // A service given away has no margin to speak of, rather than an infinite one.
    if (m_priceSold == Amount())
        return 0.0f;
    // This is a margin on the price, not a markup on the costs: a price of 80 with costs of 60
    // gives 20 / 80 * 100 = 25. Costs above the price give a negative result.
    return getProfit().toFloat() / m_priceSold.toFloat() * 100.0f;
}

void Service::addTax(uint p_idTax)
{
    m_taxes.add(p_idTax);
}

void Service::addTax(const Tax *p_tax)
{
    if (p_tax)
        addTax(p_tax->getId());
}

bool Service::removeTax(uint p_idTax)
{
    return m_taxes.remove(p_idTax);
}

bool Service::removeTax(const Tax *p_tax)
{
    return p_tax && removeTax(p_tax->getId());
}

OperationFigures::ServiceFigures Service::salesBetween(const QDate &p_from, const QDate &p_to) const
{
    // Orders are reached through the campaign, so without one the default-constructed figures are
    // returned.
    if (!m_campaign)
        return {};
    return m_campaign->getOperationFigures(p_from, p_to).service(m_id);
}

uint Service::getTimesSold(QDate p_from, QDate p_to) const
{
    const qint64 units = salesBetween(p_from, p_to).units;
    // Units are signed because returns are subtracted. With 3 sold and 5 returned they are -2,
    // which a bare cast to uint would turn into a huge count; the clamp gives 0, and it also caps
    // totals too large for uint.
    return uint(std::clamp<qint64>(units, 0, std::numeric_limits<uint>::max()));
}

// The current unit cost is applied to the whole range, so a later setCosts() changes the costs of
// past dates too. Since the units pass through the clamp in getTimesSold(), a range with more
// returns than sales costs 0.
Amount Service::getTotalCosts(QDate p_from, QDate p_to) const
{
    // Summed into the campaign's cost of goods sold as printed.
    return Campaign::roundToCurrency(m_campaign, m_costs * Amount(getTimesSold(p_from, p_to)));
}

Amount Service::getTotalRevenues(QDate p_from, QDate p_to) const
{
    return salesBetween(p_from, p_to).revenues;
}

Amount Service::getTotalProfits(QDate p_from, QDate p_to) const
{
    return getTotalRevenues(p_from, p_to) - getTotalCosts(p_from, p_to);
}

float Service::getTotalProfitability(QDate p_from, QDate p_to) const
{
    const Amount revenues = getTotalRevenues(p_from, p_to);
    // Tested before dividing, as a range without sales would otherwise divide by zero.
    if (revenues == Amount())
        return 0.0f;
    // With revenues of 500 from 10 units costing 30 each, the profit is 200 and the result 40.
    return getTotalProfits(p_from, p_to).toFloat() / revenues.toFloat() * 100.0f;
}

bool Service::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        SqlTransaction transaction(p_database);
        // The chain stops at the first statement that fails, so commit() is reached only when the
        // service, button and tax rows have all been written.
        return CampaignTables::services().update(p_database, *this, m_id)
            && CampaignTables::posButtonContents().update(p_database, m_posButton, m_posButtonRowId)
            && m_taxes.saveRows(p_database, CampaignTables::serviceTaxes(), m_id)
            && transaction.commit();
    });
}

bool Service::insertIntoDatabase()
{
    // The helper receives the button content and its row id; the lambda adds the rest.
    return CampaignTables::insertWithButtonRow(
        database(), m_posButton, m_posButtonRowId, [this](CampaignDatabase *p_database) {
            // The service row is inserted before the tax rows that refer to it, the reverse of the
            // order used when deleting.
            return CampaignTables::services().insert(p_database, *this)
                && m_taxes.saveRows(p_database, CampaignTables::serviceTaxes(), m_id);
        });
}

bool Service::loadFromDatabase(uint p_id)
{
    CampaignDatabase *database = this->database();
    // Rows are read into p_read instead of this object. The order matters: the button content is
    // selected by p_read.m_posButtonRowId, which must have been filled from the service row by
    // then.
    return readAllOrNothing(*this, [&](Service &p_read) {
        return CampaignTables::services().select(database, p_id, p_read)
            && p_read.m_taxes.loadRows(database, CampaignTables::serviceTaxes(), p_id)
            && CampaignTables::posButtonContents().select(database, p_read.m_posButtonRowId,
                                                          p_read.m_posButton);
    });
}

bool Service::deleteFromDatabase()
{
    // The tax rows refer to the service's row: they go first.
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // A failing step skips the remaining ones and commit().
    return CampaignTables::serviceTaxes().removeChildren(database, m_id)
        && CampaignTables::services().remove(database, m_id)
        && CampaignTables::posButtonContents().remove(database, m_posButtonRowId)
        && transaction.commit();
}

// Converting back with quantityFormatToInt() normalises stray values: 7 is read as Each and
// written again as 1.
Service::QuantityFormat Service::intToQuantityFormat(quint32 p_value)
{
    return p_value == 0 ? ByHour : Each;
}

quint32 Service::quantityFormatToInt(QuantityFormat p_format)
{
    return p_format == ByHour ? 0u : 1u;
}

QString Service::getLiteralQuantityFormat(QuantityFormat p_format)
{
    switch (p_format) {
    case ByHour:
        return QCoreApplication::translate("QObject", "By Hour");
    case Each:
        return QCoreApplication::translate("QObject", "Each");
    }
    // Reached only by a value cast into the enum that matches neither enumerator.
    return QString();
}

QDataStream &operator<<(QDataStream &p_stream, const Service &p_service)
{
    writeCommonRecord(p_stream, p_service);
    p_stream << p_service.m_priceSold << p_service.m_costs
             << qint32(Service::quantityFormatToInt(p_service.m_quantityFormat));
    p_service.m_taxes.write(p_stream);
    p_stream << p_service.m_status << p_service.m_specificID << p_service.m_posButton;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Service &p_service)
{
    readCommonRecord(p_stream, p_service);
    qint32 format = 0;
    p_stream >> p_service.m_priceSold >> p_service.m_costs >> format;
    // A negative stored number wraps to a large unsigned one, so -1 is read as Each.
    p_service.m_quantityFormat = Service::intToQuantityFormat(quint32(format));
    p_service.m_taxes.read(p_stream);
    p_stream >> p_service.m_status >> p_service.m_specificID;
    // Records up to version 231 are read without button content; trying to read it would consume
    // the bytes that follow. Version 232 is the first to read it.
    if (p_service.getDataVersion() > 231)
        p_stream >> p_service.m_posButton;
    return p_stream;
}

} // namespace KELVOR
