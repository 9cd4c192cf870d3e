#include "people/order.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/recordlines.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/vendor.h"
#include "storage/campaigntables.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>
#include <utility>

namespace KELVOR {

namespace {

// A count of goods that the interface gives unsigned: below zero it is 0.
uint atLeastZero(int p_count)
{
    return p_count > 0 ? uint(p_count) : 0u;
}

QString translated(const char *p_text)
{
    return QCoreApplication::translate("QObject", p_text);
}

} // namespace

Order::Order() = default;

Order::Order(unsigned int p_id, Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, QString(), p_informations, p_campaign),
      m_time(QTime::currentTime()),
      m_date(QDate::currentDate())
{
}

Order::Order(const Order &p_other) : CampaignObject(p_other)
{
    copyFields(p_other);
}

Order &Order::operator=(const Order &p_other)
{
    if (this != &p_other) {
        CampaignObject::operator=(p_other);
        copyFields(p_other);
        peopleChanged();
    }
    return *this;
}

Order::~Order()
{
    removeAllItems();
}

void Order::copyFields(const Order &p_other)
{
    m_invoiceId = p_other.m_invoiceId;
    m_customerId = p_other.m_customerId;
    m_vendorId = p_other.m_vendorId;
    m_time = p_other.m_time;
    m_date = p_other.m_date;
    m_location = p_other.m_location;
    m_deliveryAddress = p_other.m_deliveryAddress;
    m_status = p_other.m_status;
    m_discountId = p_other.m_discountId;
    m_afterDiscountAmount = p_other.m_afterDiscountAmount;
    m_cachedAmountBeforeDiscount = p_other.m_cachedAmountBeforeDiscount;
    m_cachedCosts = p_other.m_cachedCosts;
    m_cachedTotalTaxes = p_other.m_cachedTotalTaxes;
    m_items.clear();
    m_items.reserve(p_other.m_items.size());
    for (const auto &item : p_other.m_items)
        m_items.push_back(item->clone());
    m_deliveryAddressRowId = p_other.m_deliveryAddressRowId;
}

bool Order::operator==(const Order &p_other) const
{
    return m_id == p_other.m_id && m_informations == p_other.m_informations
        && m_invoiceId == p_other.m_invoiceId && m_customerId == p_other.m_customerId
        && m_vendorId == p_other.m_vendorId && m_time == p_other.m_time
        && m_date == p_other.m_date && m_location == p_other.m_location;
}

void Order::setCampaign(Campaign *p_campaign)
{
    CampaignObject::setCampaign(p_campaign);
    for (const auto &item : m_items)
        item->setCampaign(p_campaign);
}

void Order::checkItem(const OrderItem &p_item) const
{
    const auto missing = [this](const char *p_text) {
        return CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                 translated(p_text), ObjectType::Order, this);
    };
    Campaign *campaign = p_item.getCampaign();
    if (!campaign)
        throw CampaignException(CampaignException::NullCampaign, CampaignException::Major,
                                translated("NULL Campaign Pointer"), ObjectType::Order, this);
    if (p_item.isPLU() && !campaign->getObject(ObjectType::PLU, p_item.getPLUId(), TypeID::ById))
        throw missing("PLU does not exists");
    if (p_item.isService()
        && !campaign->getObject(ObjectType::Service, p_item.getServiceId(), TypeID::ById))
        throw missing("Service does not exists");
    // Product lines are sold like the others: valid as long as their product exists.
    if (p_item.isProduct()
        && !campaign->getObject(ObjectType::Product, p_item.getProductId(), TypeID::ById))
        throw missing("Product does not exists");
    if (p_item.hasDiscount()
        && !campaign->getObject(ObjectType::Discount, p_item.getDiscountId(), TypeID::ById))
        throw missing("Discount does not exists");
    if (!p_item.isPLU() && !p_item.isService() && !p_item.isProduct())
        throw missing("Item does not reference any PLU or Service");
    for (const auto &rate : p_item.getTaxRates()) {
        if (!campaign->getObject(ObjectType::Tax, rate.first, TypeID::ById))
            throw missing("Tax does not exists");
    }
}

void Order::checkValidity() const
{
    checkId();
    if (!m_date.isValid())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                translated("Invalid date"), ObjectType::Order, this);
    if (!m_time.isValid())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                translated("Invalid time"), ObjectType::Order, this);
    checkCampaign();
    if (!getCustomer())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                translated("Customer does not exists"), ObjectType::Order, this);
    if (!getVendor())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                translated("Vendor does not exists"), ObjectType::Order, this);
    if (m_discountId != 0 && !m_campaign->getObject(ObjectType::Discount, m_discountId, TypeID::ById))
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                translated("Discount does not exists"), ObjectType::Order, this);
    for (const auto &item : m_items)
        checkItem(*item);
}

void Order::repairObject()
{
    if (!m_date.isValid())
        m_date = QDate::currentDate();
    if (!m_time.isValid())
        m_time = QTime::currentTime();
    if (!m_campaign)
        return;
    if (!getCustomer()) {
        if (const CampaignObject *first = m_campaign->getObject(ObjectType::Customer, 0, TypeID::ByPosition))
            setCustomer(first->getId());
    }
    if (!getVendor()) {
        if (const CampaignObject *first = m_campaign->getObject(ObjectType::Vendor, 0, TypeID::ByPosition))
            setVendor(first->getId());
    }
    for (auto it = m_items.begin(); it != m_items.end();) {
        // A line that only lost its campaign is whole: it gets the order's back.
        if (!(*it)->getCampaign())
            (*it)->setCampaign(m_campaign);
        try {
            checkItem(**it);
            ++it;
        } catch (const CampaignException &) {
            // A line with a frozen price records a sale, which is never deleted.
            if ((*it)->getUnitAmount().count() != 0)
                ++it;
            else
                it = m_items.erase(it);
        }
    }
}

Customer *Order::getCustomer() const
{
    return m_campaign ? m_campaign->getCustomer(m_customerId, TypeID::ById) : nullptr;
}

Vendor *Order::getVendor() const
{
    return m_campaign ? m_campaign->getVendor(m_vendorId, TypeID::ById) : nullptr;
}

QString Order::getFullName() const
{
    return getFormattedId();
}

void Order::peopleChanged() const
{
    if (m_campaign)
        m_campaign->orderPeopleChanged(this);
}

void Order::setCustomer(uint p_id)
{
    if (std::exchange(m_customerId, p_id) != p_id)
        peopleChanged();
}

void Order::setCustomer(const Customer *p_customer)
{
    if (p_customer)
        setCustomer(p_customer->getId());
}

void Order::setVendor(uint p_id)
{
    if (std::exchange(m_vendorId, p_id) != p_id)
        peopleChanged();
}

void Order::setVendor(const Vendor *p_vendor)
{
    if (p_vendor)
        setVendor(p_vendor->getId());
}

void Order::dropWholeOrderDiscount()
{
    m_discountId = 0;
    m_afterDiscountAmount = Amount(0);
}

void Order::addItem(const OrderItem *p_item)
{
    if (!p_item)
        return;
    dropWholeOrderDiscount();
    m_items.push_back(p_item->clone());
}

void Order::addItem(const PLU *p_plu, uint p_quantity)
{
    if (p_plu)
        addItem(p_plu->getId(), p_quantity);
}

void Order::addItem(uint p_pluId, uint p_quantity)
{
    dropWholeOrderDiscount();
    m_items.push_back(std::make_unique<OrderItem>(p_pluId, p_quantity, m_campaign));
}

OrderItem *Order::getItem(uint p_position) const
{
    return p_position < m_items.size() ? m_items[p_position].get() : nullptr;
}

bool Order::removeItem(uint p_position)
{
    if (p_position >= m_items.size())
        return false;
    dropWholeOrderDiscount();
    m_items.erase(m_items.begin() + p_position);
    for (const auto &item : m_items)
        item->removeDiscount();
    return true;
}

void Order::removeAllItems()
{
    dropWholeOrderDiscount();
    m_items.clear();
}

template <class Counts> int Order::signedCount(Counts p_counts) const
{
    int count = 0;
    for (const auto &item : m_items) {
        if (p_counts(*item))
            count += item->getQuantity().roundToInt();
    }
    return count;
}

int Order::getNetNumberOfPLUs() const
{
    return signedCount([](const OrderItem &p_item) { return p_item.isPLU(); });
}

uint Order::getNumberOfPLUs() const
{
    return atLeastZero(getNetNumberOfPLUs());
}

uint Order::getNumberOfServices() const
{
    return atLeastZero(signedCount([](const OrderItem &p_item) { return p_item.isService(); }));
}

Quantity Order::getNumberOfProducts() const
{
    Quantity quantity;
    for (const auto &item : m_items) {
        if (item->isProduct())
            quantity += item->getQuantity();
    }
    return quantity;
}

uint Order::getPartCount() const
{
    int count = 0;
    for (const auto &item : m_items)
        count += item->isProduct() ? 1 : item->getQuantity().roundToInt();
    return atLeastZero(count);
}

uint Order::getNumberOfPLUs(uint p_pluId) const
{
    return atLeastZero(signedCount([p_pluId](const OrderItem &p_item) {
        return p_item.isPLU() && p_item.getPLUId() == p_pluId;
    }));
}

uint Order::getNumberOfPLUs(const PLU *p_plu) const
{
    return p_plu ? getNumberOfPLUs(p_plu->getId()) : 0u;
}

uint Order::getNumberOfServices(uint p_serviceId) const
{
    return atLeastZero(signedCount([p_serviceId](const OrderItem &p_item) {
        return p_item.isService() && p_item.getServiceId() == p_serviceId;
    }));
}

Quantity Order::getQuantityOfProducts(uint p_productId) const
{
    Quantity quantity;
    for (const auto &item : m_items)
        quantity += item->getQuantityOfProducts(p_productId);
    return quantity;
}

Quantity Order::getQuantityOfProducts(const Product *p_product) const
{
    return p_product ? getQuantityOfProducts(p_product->getId()) : Quantity(0);
}

QList<Tax *> Order::getApplicableTaxes() const
{
    QList<Tax *> taxes;
    // The taxes of a PLU, a service or a product, each added once.
    const auto addTaxesOf = [&taxes](const auto *p_sold) {
        for (unsigned int i = 0; p_sold && i < p_sold->getNumberOfTaxes(); ++i) {
            Tax *tax = p_sold->getTax(i);
            if (tax && !taxes.contains(tax))
                taxes.append(tax);
        }
    };
    for (const auto &item : m_items) {
        if (item->isPLU())
            addTaxesOf(item->getPLU());
        else if (item->isService())
            addTaxesOf(item->getService());
        else if (item->isProduct())
            addTaxesOf(item->getProduct());
    }
    return taxes;
}

uint Order::getNumberOfApplicableTaxes() const
{
    return uint(getApplicableTaxes().size());
}

Amount Order::getTaxAmount(const Tax *p_tax) const
{
    Amount total;
    for (const auto &item : m_items)
        total += item->getTaxAmount(p_tax);
    return total;
}

Amount Order::getAmountBeforeDiscount() const
{
    if (m_cachedAmountBeforeDiscount.count() == 0) {
        qint64 total = 0;
        for (const auto &item : m_items)
            total += item->getAmount().count();
        m_cachedAmountBeforeDiscount = Amount::fromCount(total);
    }
    return m_cachedAmountBeforeDiscount;
}

Amount Order::getAmount() const
{
    return hasDiscount() ? m_afterDiscountAmount : getAmountBeforeDiscount();
}

Amount Order::getCosts() const
{
    if (m_cachedCosts.count() == 0) {
        qint64 total = 0;
        for (const auto &item : m_items)
            total += item->getCosts().count();
        m_cachedCosts = Amount::fromCount(total);
    }
    return m_cachedCosts;
}

Amount Order::getTotalTaxes() const
{
    if (m_cachedTotalTaxes.count() == 0) {
        qint64 total = 0;
        for (const auto &item : m_items)
            total += item->getTaxes().count();
        m_cachedTotalTaxes = Amount::fromCount(total);
    }
    return m_cachedTotalTaxes;
}

Amount Order::getAmountWithTaxes() const
{
    return getAmount() + getTotalTaxes();
}

Amount Order::getProfit() const
{
    return getAmount() - getCosts();
}

float Order::getProfitability() const
{
    return getProfit().toFloat() / getAmount().toFloat() * 100.0f;
}

Amount Order::getDiscountAmount() const
{
    return getAmount() - getAmountBeforeDiscount();
}

bool Order::addDiscount(uint p_discountId, const QString &p_password)
{
    Q_UNUSED(p_password);
    if (!m_campaign || !m_campaign->getObject(ObjectType::Discount, p_discountId, TypeID::ById))
        return false;
    // TODO(Discount): return Discount::applyToOrder(this, p_password) of the discount found
    // once the discount engine is part of the library; until then no discount can exist.
    return false;
}

bool Order::addDiscount(uint p_discountId)
{
    return addDiscount(p_discountId, QString());
}

void Order::removeWholeOrderDiscount()
{
    dropWholeOrderDiscount();
}

void Order::recalculateAmounts() const
{
    m_cachedAmountBeforeDiscount = Amount(0);
    m_cachedTotalTaxes = Amount(0);
    m_cachedCosts = Amount(0);
}

bool Order::saveItemRows(CampaignDatabase *p_database) const
{
    // The rates name their line by its position, which the lines' ID order keeps.
    QList<OrderItemTaxRate> rates;
    for (std::size_t position = 0; position < m_items.size(); ++position) {
        for (const auto &entry : m_items[position]->getTaxRates())
            rates.append(OrderItemTaxRate{quint32(position), entry.first, entry.second});
    }
    return CampaignTables::orderItems().replaceChildren(p_database, m_id, m_items)
        && CampaignTables::orderItemTaxRates().replaceChildren(p_database, m_id, rates);
}

bool Order::save() const
{
    bool result = false;
    if (isStoredInDatabase()) {
        CampaignDatabase *database = this->database();
        SqlTransaction transaction(database);
        result = CampaignTables::orders().update(database, *this, m_id)
            && CampaignTables::locations().update(database, m_deliveryAddress, m_deliveryAddressRowId)
            && saveItemRows(database) && transaction.commit();
    }
    recalculateAmounts();
    if (m_campaign)
        m_campaign->orderSaved(this);
    notifyModified();
    return result;
}

bool Order::insertIntoDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    const quint32 rowIdBefore = m_deliveryAddressRowId;
    if (CampaignTables::locations().insert(database, m_deliveryAddress, &m_deliveryAddressRowId)
        && CampaignTables::orders().insert(database, *this) && saveItemRows(database)
        && transaction.commit())
        return true;
    m_deliveryAddressRowId = rowIdBefore;
    return false;
}

bool Order::loadFromDatabase(uint p_id)
{
    CampaignDatabase *database = this->database();
    return readAllOrNothing(*this, [&](Order &p_read) {
        QList<OrderItemTaxRate> rates;
        p_read.m_items.clear();
        if (!CampaignTables::orders().select(database, p_id, p_read)
            || !CampaignTables::locations().select(database, p_read.m_deliveryAddressRowId,
                                                   p_read.m_deliveryAddress)
            || !CampaignTables::orderItems().selectChildren(database, p_id, [&]() -> OrderItem & {
                   p_read.m_items.push_back(std::make_unique<OrderItem>(m_campaign));
                   return *p_read.m_items.back();
               })
            || !CampaignTables::orderItemTaxRates().selectChildren(database, p_id, [&]() -> OrderItemTaxRate & {
                   rates.append(OrderItemTaxRate());
                   return rates.last();
               }))
            return false;
        for (const OrderItemTaxRate &rate : std::as_const(rates)) {
            if (rate.itemPosition < p_read.m_items.size())
                p_read.m_items[rate.itemPosition]->m_taxRates.append(qMakePair(rate.taxId, rate.rate));
        }
        p_read.recalculateAmounts();
        return true;
    });
}

bool Order::deleteFromDatabase()
{
    CampaignDatabase *database = this->database();
    SqlTransaction transaction(database);
    return CampaignTables::orderItems().removeChildren(database, m_id)
        && CampaignTables::orderItemTaxRates().removeChildren(database, m_id)
        && CampaignTables::orders().remove(database, m_id)
        && CampaignTables::locations().remove(database, m_deliveryAddressRowId)
        && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const Order &p_order)
{
    writeCommonRecord(p_stream, p_order);
    p_stream << qint32(p_order.m_customerId) << qint32(p_order.m_vendorId) << p_order.m_time
             << p_order.m_date << p_order.m_location
             << qint32(deliveryStatusToInt(p_order.m_status)) << qint32(p_order.m_items.size());
    for (const auto &item : p_order.m_items)
        p_stream << *item;
    p_stream << qint32(p_order.m_discountId) << p_order.m_afterDiscountAmount
             << p_order.m_deliveryAddress << p_order.m_invoiceId;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Order &p_order)
{
    const qint32 version = p_order.getDataVersion();
    readCommonRecord(p_stream, p_order);
    qint32 customerId = 0;
    qint32 vendorId = 0;
    qint32 status = 0;
    qint32 count = 0;
    p_stream >> customerId >> vendorId >> p_order.m_time >> p_order.m_date >> p_order.m_location
        >> status >> count;
    p_order.m_customerId = quint32(customerId);
    p_order.m_vendorId = quint32(vendorId);
    p_order.m_status = intToDeliveryStatus(quint32(status));
    if (count < 0) {
        p_stream.setStatus(QDataStream::ReadCorruptData);
        return p_stream;
    }
    // Records older than 210 hold the lines' oldest form, which version 0 selects.
    if (!readRecordLines(p_stream, count, p_order.getCampaign(), version >= 210 ? version : 0,
                         p_order.m_items))
        return p_stream;
    if (version >= 210) {
        qint32 discountId = 0;
        p_stream >> discountId >> p_order.m_afterDiscountAmount;
        p_order.m_discountId = quint32(discountId);
    }
    if (version >= 225)
        p_stream >> p_order.m_deliveryAddress;
    if (version >= 269)
        p_stream >> p_order.m_invoiceId;
    // An order of a campaign read again in place (a peer's change) follows its people.
    p_order.peopleChanged();
    return p_stream;
}

} // namespace KELVOR
