/*
 * Implements the behaviour shared by the delivery series: the fields and owned lines, their
 * checking and repair, the sums, and the SQL and stream forms. A series supplies its tables
 * through rows() and itemRows(), and the database functions here combine them in one transaction
 * for each write. The supplier is kept as an id and looked up through the campaign, so a delivery
 * needs its campaign before it can be checked or fully repaired. The setters defined here and the
 * functions that add or remove lines end with figuresChanged().
 */
#include "catalogue/abstractdelivery.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/countedlist.h"
#include "campaign/recordlines.h"
#include "catalogue/product.h"
#include "people/supplier.h"
#include "storage/sqltable.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

namespace {

// Builds the exception for checkValidity. The callers mark their texts with QT_TRANSLATE_NOOP
// under the context "QObject"; the lookup here must use that same context, or the translations are
// not found.
CampaignException fault(const AbstractDelivery &p_delivery, CampaignException::ExceptionType p_type,
                        CampaignException::ExceptionGravity p_gravity, const char *p_text)
{
    return CampaignException(p_type, p_gravity, QCoreApplication::translate("QObject", p_text),
                             p_delivery.getObjectType(), &p_delivery);
}

} // namespace

AbstractDelivery::AbstractDelivery() : AbstractDelivery(0, nullptr, nullptr, QString()) {}

AbstractDelivery::AbstractDelivery(unsigned int p_id, const CampaignObject *p_supplier,
                                   Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, QString(), p_informations, p_campaign),
      m_idSupplier(p_supplier ? p_supplier->getId() : 0u),
      m_time(QTime::currentTime()),
      m_date(QDate::currentDate())
{
}

AbstractDelivery::AbstractDelivery(const AbstractDelivery &p_other) : CampaignObject(p_other)
{
    copyFields(p_other);
}

AbstractDelivery &AbstractDelivery::operator=(const AbstractDelivery &p_other)
{
    // Needed for more than speed: copyFields empties m_items before it reads the other's lines, so
    // assigning a delivery to itself would lose them all.
    if (this != &p_other) {
        CampaignObject::operator=(p_other);
        copyFields(p_other);
        figuresChanged();
    }
    return *this;
}

AbstractDelivery::~AbstractDelivery() = default;

// Copies everything this class adds to CampaignObject, for both the copy constructor and the
// assignment; a new field must be added here too. The lines are cloned, so that changing a line of
// one delivery leaves the other alone.
void AbstractDelivery::copyFields(const AbstractDelivery &p_other)
{
    m_idSupplier = p_other.m_idSupplier;
    m_time = p_other.m_time;
    m_date = p_other.m_date;
    m_location = p_other.m_location;
    m_status = p_other.m_status;
    m_paid = p_other.m_paid;
    m_extraCosts = p_other.m_extraCosts;
    m_items.clear();
    m_items.reserve(p_other.m_items.size());
    for (const auto &item : p_other.m_items)
        m_items.push_back(item->clone());
}

bool AbstractDelivery::operator==(const AbstractDelivery &p_other) const
{
    return getObjectType() == p_other.getObjectType() && m_id == p_other.m_id
        && m_informations == p_other.m_informations && m_idSupplier == p_other.m_idSupplier
        && m_time == p_other.m_time && m_date == p_other.m_date
        && m_location == p_other.m_location;
}

void AbstractDelivery::setCampaign(Campaign *p_campaign)
{
    CampaignObject::setCampaign(p_campaign);
    for (const auto &item : m_items)
        item->setCampaign(p_campaign);
}

void AbstractDelivery::checkValidity() const
{
    checkId();
    if (!m_date.isValid())
        throw fault(*this, CampaignException::InvalidData, CampaignException::Minor,
                    QT_TRANSLATE_NOOP("QObject", "Invalid date"));
    if (!m_time.isValid())
        throw fault(*this, CampaignException::InvalidData, CampaignException::Minor,
                    QT_TRANSLATE_NOOP("QObject", "Invalid time"));
    // Comes before the supplier: getSupplier() also gives null without a campaign, and the fault
    // would be reported as a missing supplier.
    checkCampaign();
    if (!getSupplier())
        throw fault(*this, CampaignException::MissingObject, CampaignException::Major,
                    QT_TRANSLATE_NOOP("QObject", "Supplier does not exists"));
    for (const auto &item : m_items) {
        // Tested before the product for the same reason: a line finds its product through its
        // campaign.
        if (!item->getCampaign())
            throw fault(*this, CampaignException::NullCampaign, CampaignException::Major,
                        QT_TRANSLATE_NOOP("QObject", "NULL Campaign Pointer"));
        if (!item->getProduct())
            throw fault(*this, CampaignException::MissingObject, CampaignException::Major,
                        QT_TRANSLATE_NOOP("QObject", "Product does not exists"));
    }
}

void AbstractDelivery::repairObject()
{
    if (!m_date.isValid())
        m_date = QDate::currentDate();
    if (!m_time.isValid())
        m_time = QTime::currentTime();
    // Without a campaign nothing resolves: the campaign repairs the pointer first.
    if (!m_campaign)
        return;
    if (!getSupplier()) {
        if (const CampaignObject *first = m_campaign->getObject(ObjectType::Supplier, 0, TypeID::ByPosition))
            m_idSupplier = first->getId();
    }
    // A line that only lost its campaign is whole: it gets the delivery's back.
    for (const auto &item : m_items) {
        if (!item->getCampaign())
            item->setCampaign(m_campaign);
    }
    // This must follow the loop above, as a line still without campaign could not find its product
    // and would be dropped though it is whole. The early return above keeps the lines of a
    // delivery without campaign from the same fate.
    std::erase_if(m_items, [](const std::unique_ptr<DeliveryItem> &p_item) {
        return !p_item->getProduct();
    });
    figuresChanged();
}

void AbstractDelivery::setDate(const QDate &p_date)
{
    m_date = p_date;
    figuresChanged();
}

void AbstractDelivery::setStatus(DeliveryStatus p_status)
{
    m_status = p_status;
    figuresChanged();
}

void AbstractDelivery::setIsPaid(bool p_isPaid)
{
    m_paid = p_isPaid;
    figuresChanged();
}

void AbstractDelivery::setExtraCosts(const Amount &p_costs)
{
    m_extraCosts = p_costs;
    figuresChanged();
}

Supplier *AbstractDelivery::getSupplier() const
{
    return m_campaign ? m_campaign->getSupplier(m_idSupplier, TypeID::ById) : nullptr;
}

bool AbstractDelivery::addItem(const DeliveryItem *p_item)
{
    if (!p_item)
        return false;
    m_items.push_back(p_item->clone());
    figuresChanged();
    return true;
}

bool AbstractDelivery::addItem(const Product *p_product, const Quantity &p_quantity)
{
    // Only the id is taken from the product; a null product stops before the id is read.
    return p_product && addItem(p_product->getId(), p_quantity);
}

// The id is not looked up here, so the answer is always true. A line for an unknown product is
// found later by checkValidity and dropped by repairObject.
bool AbstractDelivery::addItem(uint p_idProduct, const Quantity &p_quantity)
{
    m_items.push_back(std::make_unique<DeliveryItem>(p_idProduct, p_quantity, m_campaign));
    figuresChanged();
    return true;
}

DeliveryItem *AbstractDelivery::getItem(uint p_position) const
{
    return p_position < m_items.size() ? m_items[p_position].get() : nullptr;
}

bool AbstractDelivery::removeItem(uint p_position)
{
    if (p_position >= m_items.size())
        return false;
    m_items.erase(m_items.begin() + p_position);
    figuresChanged();
    return true;
}

void AbstractDelivery::removeAllItems()
{
    m_items.clear();
    figuresChanged();
}

Quantity AbstractDelivery::getQuantityOfProducts() const
{
    Quantity quantity;
    for (const auto &item : m_items)
        quantity += item->getQuantity();
    return quantity;
}

// One product may stand on several lines: lines of 3 and 4 of it give 7.
Quantity AbstractDelivery::getQuantityOfProducts(uint p_idProduct) const
{
    Quantity quantity;
    for (const auto &item : m_items) {
        if (item->getProductId() == p_idProduct)
            quantity += item->getQuantity();
    }
    return quantity;
}

Quantity AbstractDelivery::getQuantityOfProducts(const Product *p_product) const
{
    return p_product ? getQuantityOfProducts(p_product->getId()) : Quantity(0);
}

Amount AbstractDelivery::getAmountBeforeExtras() const
{
    Amount amount;
    for (const auto &item : m_items)
        amount += item->getAmount();
    return amount;
}

Amount AbstractDelivery::getAmount() const
{
    // Extra costs count once per delivery, not per line: lines of 10 and 5 with extra costs of 2
    // give 17.
    return getAmountBeforeExtras() + m_extraCosts;
}

// Virtual so that a series can write its lines differently on save; insertIntoDatabase does not
// come through here and calls insertChildren itself.
bool AbstractDelivery::insertItemRowsOnSave(CampaignDatabase *p_database) const
{
    return itemRows().insertChildren(p_database, m_id, m_items);
}

bool AbstractDelivery::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        // The old line rows are all removed and the present ones written, so added, removed or
        // moved lines need no comparing. The first step that fails skips the rest, commit()
        // included, and the transaction ends uncommitted.
        SqlTransaction transaction(p_database);
        return rows().update(p_database, *this, m_id)
            && itemRows().removeChildren(p_database, m_id) && insertItemRowsOnSave(p_database)
            && transaction.commit();
    });
}

bool AbstractDelivery::insertIntoDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    // The delivery's row goes in first because the line rows refer to it, the reverse of the order
    // in deleteFromDatabase.
    return rows().insert(database, *this) && itemRows().insertChildren(database, m_id, m_items)
        && transaction.commit();
}

bool AbstractDelivery::loadFromDatabase(uint p_id)
{
    // The lines are read first, aside: the delivery changes only once both reads succeeded
    // (a failed select leaves the row it reads into as it was).
    CampaignDatabase *database = this->database();
    std::vector<std::unique_ptr<DeliveryItem>> items;
    // Each row read asks the lambda for a fresh line, already attached to the delivery's campaign.
    // The select of the delivery's own row comes last because it writes into this object; if
    // either read fails, `items` is discarded and m_items was never touched.
    if (!itemRows().selectChildren(database, p_id, [&]() -> DeliveryItem & {
            items.push_back(std::make_unique<DeliveryItem>(m_campaign));
            return *items.back();
        })
        || !rows().select(database, p_id, *this))
        return false;
    m_items = std::move(items);
    figuresChanged();
    return true;
}

bool AbstractDelivery::deleteFromDatabase()
{
    // The lines refer to the delivery's row: they go first.
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    return itemRows().removeChildren(database, m_id) && rows().remove(database, m_id)
        && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const AbstractDelivery &p_delivery)
{
    writeCommonRecord(p_stream, p_delivery);
    // The order and the integer widths are the file format, and operator>> must read them alike.
    // The number of lines precedes the lines so that the reader knows where they end and the extra
    // costs begin.
    p_stream << qint32(p_delivery.m_idSupplier) << p_delivery.m_time << p_delivery.m_date
             << p_delivery.m_location << qint32(deliveryStatusToInt(p_delivery.m_status))
             << p_delivery.m_paid << qint32(p_delivery.m_items.size());
    for (const auto &item : p_delivery.m_items)
        p_stream << *item;
    p_stream << p_delivery.m_extraCosts;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, AbstractDelivery &p_delivery)
{
    // The version is taken from the delivery, not from the stream, so it must be set before
    // reading. For example, version 265 has the paid flag but no extra costs, and version 200 has
    // neither and holds its lines in the oldest form.
    const qint32 version = p_delivery.getDataVersion();
    readCommonRecord(p_stream, p_delivery);
    // Read into locals of the width written, then converted to the types of the fields.
    qint32 idSupplier = 0;
    qint32 status = 0;
    p_stream >> idSupplier >> p_delivery.m_time >> p_delivery.m_date >> p_delivery.m_location
        >> status;
    p_delivery.m_idSupplier = quint32(idSupplier);
    p_delivery.m_status = intToDeliveryStatus(quint32(status));
    // Set before the version test, so that an older record without the flag does not keep the
    // value the object had before.
    p_delivery.m_paid = true;
    if (version >= 260)
        p_stream >> p_delivery.m_paid;

    // Wide enough for both forms of the count, the signed 32-bit one and the older unsigned one.
    qint64 count = 0;
    // Older files wrote the lines as the toolkit's list, with an unsigned count.
    if (!(version >= 210 ? readListCount(p_stream, count) : readListCount<quint32>(p_stream, count)))
        return p_stream;
    // Records older than 210 hold the lines' oldest form, which version 0 selects.
    if (!readRecordLines(p_stream, count, p_delivery.getCampaign(), version >= 210 ? version : 0,
                         p_delivery.m_items))
        return p_stream;
    if (version >= 269)
        p_stream >> p_delivery.m_extraCosts;
    p_delivery.figuresChanged();
    return p_stream;
}

} // namespace KELVOR
