/*
 * Joins a seller's personal details, pay scheme and cached sales figures into one campaign object.
 * Names, login, category and their database rows are delegated to m_person, while the scheme is a
 * separate object that has its own link to vendor and campaign and must be kept in step with them.
 * The sales getters go through m_figures, which asks the campaign again once its change count has
 * moved. Assigning, loading or streaming in a vendor drops the cached figures, and after a stream
 * read setCampaign has to follow.
 */
#include "people/vendor.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/utilities.h"
#include "catalogue/barcodegenerator.h"
#include "people/order.h"
#include "people/vendorcat.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

Vendor::Vendor() : m_pay(std::make_unique<Pay>()) {}

Vendor::Vendor(unsigned int p_id, const QString &p_name, const QString &p_firstName,
               unsigned int p_idCategory, Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign)
{
    m_person.firstName = p_firstName;
    m_person.categoryId = p_idCategory;
    // The base already holds p_id at this point, so the scheme can be bound to the right vendor
    // id.
    m_pay = std::make_unique<Pay>(this, p_campaign);
}

// The cache is left out and starts empty. The row ids are shared with the original, so saving or
// deleting the copy in the database acts on the same rows.
Vendor::Vendor(const Vendor &p_other)
    : CampaignObject(p_other),
      m_pay(p_other.m_pay ? std::make_unique<Pay>(*p_other.m_pay) : nullptr),
      m_person(p_other.m_person),
      m_payRowId(p_other.m_payRowId)
{
}

Vendor &Vendor::operator=(const Vendor &p_other)
{
    CampaignObject::operator=(p_other);
    m_person = p_other.m_person;
    // The copy is made before the old scheme goes, so that a self-assignment keeps it.
    m_pay = p_other.m_pay ? std::make_unique<Pay>(*p_other.m_pay) : nullptr;
    m_payRowId = p_other.m_payRowId;
    // The cached sums belong to the former id. The campaign's change count may be the same as
    // before, so it would not reveal that they are outdated.
    m_figures.invalidate();
    return *this;
}

Vendor::~Vendor() = default;

void Vendor::setCampaign(Campaign *p_campaign)
{
    CampaignObject::setCampaign(p_campaign);
    // The scheme has a campaign pointer of its own, which would otherwise keep the former
    // campaign, or none after a stream read.
    if (m_pay)
        m_pay->m_campaign = p_campaign;
}

void Vendor::setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed)
{
    m_person.setLoginInfos(p_login, p_password, p_hashed);
}

void Vendor::setPay(const Pay &p_pay)
{
    // The copy is finished before the old scheme is destroyed, so p_pay may refer to the scheme
    // being replaced. m_payRowId stays, so the next save writes the new scheme into the same TPay
    // row.
    m_pay = std::make_unique<Pay>(p_pay);
}

void Vendor::checkValidity() const
{
    checkId();
    checkName();
    m_person.checkFirstName(ObjectType::Vendor, this);
    // Must come before the category test: the category is looked up in the campaign, so a vendor
    // without one would be reported as lacking a category.
    checkCampaign();
    if (!m_pay)
        throw CampaignException(CampaignException::InvalidData, CampaignException::Major,
                                QCoreApplication::translate("QObject", "NULL Pay pointer"),
                                ObjectType::Vendor, this);
    if (!getCategory())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Vendor Category does not exists"),
                                ObjectType::Vendor, this);
}

void Vendor::repairObject()
{
    repairName();
    m_person.repairFirstName();
    if (!m_pay)
        m_pay = std::make_unique<Pay>(this, m_campaign);
    m_person.repairCategory(m_campaign, ObjectType::VendorCat);
}

VendorCat *Vendor::getCategory() const
{
    // The cast is unchecked and relies on the lookup being made among objects of type VendorCat; a
    // null result stays null.
    return static_cast<VendorCat *>(m_person.category(m_campaign, ObjectType::VendorCat));
}

void Vendor::setCategory(const VendorCat *p_category)
{
    m_person.categoryId = p_category ? p_category->getId() : 0;
}

QString Vendor::getFullName() const
{
    return m_person.fullName(m_name);
}

QString Vendor::getFormattedId() const
{
    // The base form is handed in as the fallback. UniqueValues compares this result with the same
    // base form to tell whether the vendor has a code of its own.
    return m_person.formattedId(CampaignObject::getFormattedId());
}

QImage Vendor::getBarcode(const QSize &p_size, bool *p_ok) const
{
    return BarcodeGenerator::renderBarcodeOf(*this, p_size, p_ok);
}

uint Vendor::getInternalIdCategory() const
{
    return m_person.internalIdCategory(m_campaign, ObjectType::VendorCat);
}

OperationFigures::VendorFigures Vendor::figures() const
{
    return m_campaign ? m_campaign->getOperationFigures().vendor(m_id) : OperationFigures::VendorFigures();
}

quint64 Vendor::figuresCount() const
{
    return m_campaign ? m_campaign->getFiguresChangeCount() : 0;
}

Amount Vendor::getTotalSales() const
{
    // A sum cached at count 41 is returned as it is while the count is still 41; once an order
    // changes and the count moves, the lambda fetches it again.
    return m_figures.value(TotalSales, figuresCount(), [this] { return figures().sales; });
}

Amount Vendor::getTotalGrossSales() const
{
    return m_figures.value(TotalGrossSales, figuresCount(), [this] { return figures().grossSales; });
}

Amount Vendor::getTotalCosts() const
{
    return m_figures.value(TotalCosts, figuresCount(), [this] { return figures().costs; });
}

Amount Vendor::getTotalProfits() const
{
    // The difference is not cached itself, but both sums are. Sales of 100 with 20 of taxes and
    // costs of 70 give 120 - 70 = 50.
    return getTotalGrossSales() - getTotalCosts();
}

uint Vendor::getNumberOfOrders() const
{
    return m_campaign ? m_campaign->getNumberOfOrdersOfVendor(m_id) : 0u;
}

QList<Order *> Vendor::getOrders() const
{
    return m_campaign ? m_campaign->getOrdersOfVendor(m_id) : QList<Order *>();
}

void Vendor::recalculateAmounts() const
{
    // Read before the sums, so that a change counted in between leaves the entries outdated rather
    // than marked as current. The figures are then fetched once for all three entries.
    const quint64 count = figuresCount();
    const OperationFigures::VendorFigures now = figures();
    m_figures.set(TotalGrossSales, now.grossSales, count);
    m_figures.set(TotalSales, now.sales, count);
    m_figures.set(TotalCosts, now.costs, count);
}

bool Vendor::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        SqlTransaction transaction(p_database);
        // The scheme is tested first because it is dereferenced further on; without one, nothing
        // is written and the result is false.
        return m_pay && CampaignTables::vendors().update(p_database, *this, m_id)
            && m_person.updateRows(p_database)
            && CampaignTables::pays().update(p_database, *m_pay, m_payRowId) && transaction.commit();
    });
}

bool Vendor::insertIntoDatabase()
{
    if (!m_pay)
        return false;
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // The insertions put new row ids into this vendor itself, because the TVendor row, inserted
    // last, is written from it. The former values are kept to undo that.
    const PersonDetails before = m_person;
    const quint32 payRowIdBefore = m_payRowId;
    if (m_person.insertRows(database)
        && CampaignTables::pays().insert(database, *m_pay, &m_payRowId)
        && CampaignTables::vendors().insert(database, *this) && transaction.commit())
        return true;
    // Reached when a step or the commit fails: the new ids would name rows that were rolled back.
    m_person = before;
    m_payRowId = payRowIdBefore;
    return false;
}

bool Vendor::loadFromDatabase(uint p_id)
{
    CampaignDatabase *database = this->database();
    const bool loaded = readAllOrNothing(*this, [&](Vendor &p_read) {
        // The row holds no binding: the scheme belongs to this vendor in its campaign.
        Pay pay(&p_read, m_campaign);
        // The TVendor row comes first, since it supplies the row ids by which the personal details
        // and the pay row are found.
        if (!CampaignTables::vendors().select(database, p_id, p_read)
            || !p_read.m_person.loadRows(database)
            || !CampaignTables::pays().select(database, p_read.m_payRowId, pay))
            return false;
        // The scheme was made before the TVendor row was read, when p_read may have carried
        // another id, so the vendor id is set again here.
        pay.m_vendorId = qint32(p_read.m_id);
        p_read.m_pay = std::make_unique<Pay>(pay);
        return true;
    });
    if (loaded)
        m_figures.invalidate();
    return loaded;
}

bool Vendor::deleteFromDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // The pay row is found by the id held in memory, so the vendor must have been inserted or
    // loaded before.
    return CampaignTables::vendors().remove(database, m_id) && m_person.deleteRows(database)
        && CampaignTables::pays().remove(database, m_payRowId) && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const Vendor &p_vendor)
{
    writeCommonRecord(p_stream, p_vendor);
    // Every constructed or read vendor has a scheme; one without is written as an unbound
    // scheme of zeros, so that the record keeps its layout.
    p_vendor.m_person.writeHead(p_stream);
    p_stream << (p_vendor.m_pay ? *p_vendor.m_pay : Pay());
    // The exact amounts follow the tail, not the scheme, so the record up to this point reads the
    // same for older data versions.
    p_vendor.m_person.writeTail(p_stream);
    (p_vendor.m_pay ? *p_vendor.m_pay : Pay()).writeExactAmounts(p_stream);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Vendor &p_vendor)
{
    readCommonRecord(p_stream, p_vendor);
    // The scheme arrives in two parts with the tail between them, so it is gathered in a local
    // object and handed over when complete.
    Pay pay;
    p_vendor.m_person.readHead(p_stream);
    p_stream >> pay;
    p_vendor.m_person.readTail(p_stream);
    // Before version 270 nothing follows the tail; reading on would take bytes of the next record.
    // The amounts then stay as the scheme's own record gave them.
    if (p_vendor.getDataVersion() >= 270)
        pay.readExactAmounts(p_stream);
    p_vendor.setPay(pay);
    p_vendor.m_figures.invalidate();
    return p_stream;
}

} // namespace KELVOR
