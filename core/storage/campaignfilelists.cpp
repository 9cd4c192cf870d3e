/*
 * Holds the table that says, for the object lists of a campaign file, which file versions contain
 * a list and which functions write and read it. A list is a count followed by its records; the
 * writers are templates over the stream, so two stream classes share one layout. Most readers go
 * through readObjects, which reads a record, lets a fix adapt it to the present model and then
 * hands it to the CampaignFileReader as staged. The fixes for old versions look up objects staged
 * earlier, so PLUs, products and payment modes must be read before the orders, deliveries and cash
 * adjustments that need them.
 */
#include "storage/campaignfilelists.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/unit.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "catalogue/timeperiod.h"
#include "campaign/campaign.h"
#include "campaign/countedlist.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "storage/campaignfilereader.h"

#include <QCoreApplication>
#include <limits>

namespace KELVOR {

namespace {

// Upper bound for a list that is still in use: no qint32 version exceeds it, so such an entry
// needs no change when the file version goes up.
constexpr qint32 AnyVersion = std::numeric_limits<qint32>::max();

// Writing ----------------------------------------------------------------------------------

template <class T, ObjectType Type, class Out>
void writeList(Out &p_stream, const AbstractDataContainer &p_container)
{
    // The count is taken once and serves both the stored number and the loop, so the two agree.
    // The cast below is not checked at run time: T must be the class the container keeps under
    // Type.
    const unsigned int count = p_container.getNumberOfObjects(Type);
    p_stream << quint32(count);
    for (unsigned int i = 0; i < count; ++i)
        p_stream << static_cast<const T &>(*p_container.getObject(Type, i));
}

// The default units (ids from 1000 on) are made by every container and never stored; the
// count is that of the records written.
template <class Out> void writeUnits(Out &p_stream, const AbstractDataContainer &p_container)
{
    // Collected first because the count precedes the records and is not known until the default
    // units are left out. With units 1, 2 and 1000 the stream gets the count 2 and then two
    // records.
    QList<const Unit *> own;
    for (unsigned int i = 0; i < p_container.getNumberOfObjects(ObjectType::Unit); ++i) {
        const auto *unit = static_cast<const Unit *>(p_container.getObject(ObjectType::Unit, i));
        if (unit->getId() < Unit::FirstDefaultUnitId)
            own.append(unit);
    }
    p_stream << quint32(own.size());
    for (const Unit *unit : own)
        p_stream << *unit;
}

// Reading ----------------------------------------------------------------------------------

/** Reads a list of T, applying p_fix to each object between its record and its staging. */
template <class T, ObjectType Type, class Fix>
bool readObjects(CampaignFileReader &p_reader, Fix p_fix)
{
    // A count or record that cannot be read ends the list with false; objects staged before that
    // stay with the reader.
    quint32 count = 0;
    if (!p_reader.readCount(count))
        return false;
    p_reader.reserve(Type, count);
    for (quint32 i = 0; i < count; ++i) {
        std::unique_ptr<T> object = p_reader.template readRecord<T>();
        if (!object)
            return false;
        // The fix must run before the staging, since stage takes ownership and leaves this pointer
        // empty. A fix may stage objects of another type itself, as those of the product
        // categories and cash adjustments do.
        p_fix(*object);
        p_reader.stage(Type, std::move(object));
    }
    return true;
}

template <class T, ObjectType Type>
bool readList(CampaignFileReader &p_reader)
{
    return readObjects<T, Type>(p_reader, [](T &) {});
}

// A closed period's own campaign shows its money in the campaign's currency, which the
// header read before any list.
bool readTimePeriods(CampaignFileReader &p_reader)
{
    return readObjects<TimePeriod, ObjectType::TimePeriod>(p_reader, [&p_reader](TimePeriod &p_period) {
        p_period.getCampaignForTimePeriod()->setCurrency(&p_reader.currency());
    });
}

// Before 210 one list of product records stood for both products and PLUs.
bool readOldProducts(CampaignFileReader &p_reader)
{
    // The old record matches no present class, so its fields are read one by one, in stored order,
    // and give two objects with the same id.
    RecordReader &in = p_reader.stream();
    quint32 count = 0;
    if (!p_reader.readCount(count))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        CampaignObject::CommonRecord common;
        qint32 categoryId = 0;
        qint32 supplierId = 0;
        Amount basePrice;
        Amount priceSold;
        in >> common >> categoryId >> supplierId;
        // The version decides how both prices are read: a file at 201 gives two floats that are
        // converted to Amount, one at 202 gives Amounts directly.
        if (p_reader.version() >= 202) {
            in >> basePrice >> priceSold;
        } else {
            float base = 0.0f;
            float sold = 0.0f;
            in >> base >> sold;
            basePrice = Amount(base);
            priceSold = Amount(sold);
        }
        qint64 taxCount = 0;
        if (!readListCount<quint32>(in, taxCount, 4))
            return false;
        // Kept aside because the PLU that receives the taxes is built only after the rest of the
        // record has been read.
        QList<quint32> taxIds;
        for (qint64 t = 0; t < taxCount; ++t) {
            quint32 taxId = 0;
            in >> taxId;
            taxIds.append(taxId);
        }
        bool status = false;
        QString specificID;
        in >> status >> specificID;
        // Checked before anything is built, so a record cut short stages neither a product nor a
        // PLU.
        if (in.status() != QDataStream::Ok)
            return false;

        // Supplier and base price go to the product alone and the taxes to the PLU alone; the
        // selling price goes to both.
        auto product = std::make_unique<Product>(common.id, common.name, quint32(categoryId),
                                                 quint32(supplierId), basePrice, priceSold,
                                                 p_reader.campaign(), common.informations);
        auto plu = std::make_unique<PLU>(common.id, common.name, quint32(categoryId), priceSold,
                                         p_reader.campaign(), common.informations);
        for (CampaignObject *object : {static_cast<CampaignObject *>(product.get()),
                                       static_cast<CampaignObject *>(plu.get())})
            object->setPicture(common.picture);
        product->setDataVersion(p_reader.version());
        product->setStatus(status);
        product->setSpecificID(specificID);
        plu->setDataVersion(p_reader.version());
        for (quint32 taxId : taxIds)
            plu->addTax(taxId);
        plu->setStatus(status);
        plu->setSpecificID(specificID);
        // Ties the sold article to its stock: record 7 becomes product 7 and PLU 7, which consists
        // of one unit of product 7.
        plu->addItem(common.id, Quantity(1));
        p_reader.stage(ObjectType::Product, std::move(product));
        p_reader.stage(ObjectType::PLU, std::move(plu));
    }
    return true;
}

// Before 210 PLU categories were the product categories.
bool readProductCats(CampaignFileReader &p_reader)
{
    return readObjects<ProductCat, ObjectType::ProductCat>(p_reader, [&](ProductCat &category) {
        // From 210 on PLU categories have a list of their own, and making them here as well would
        // produce them twice.
        if (p_reader.version() >= 210)
            return;
        // The id is kept because readOldProducts gives a PLU the category id of its record; with
        // another id those PLUs would point to the wrong category.
        auto pluCat = std::make_unique<PLUCat>(category.getId(), category.getName(),
                                               p_reader.campaign(), category.getInformations());
        pluCat->setDataVersion(p_reader.version());
        p_reader.stage(ObjectType::PLUCat, std::move(pluCat));
    });
}

// Lines before 210 carry no unit amount: they sell at the catalogue's price.
bool readOrders(CampaignFileReader &p_reader)
{
    return readObjects<Order, ObjectType::Order>(p_reader, [&](Order &order) {
        if (p_reader.version() >= 210)
            return;
        // An old line naming PLU 7, whose selling price is 3.50, gets the unit amount 3.50. The
        // lookup works because readOldProducts has staged the PLUs by then.
        for (uint i = 0; i < order.getNumberOfItems(); ++i) {
            OrderItem &item = *order.itemAt(i);
            // A line naming no PLU keeps the amount it was read with.
            if (const auto *plu = static_cast<const PLU *>(
                    p_reader.findStaged(ObjectType::PLU, item.getPLUId())))
                CampaignFileReader::setUnitAmount(item, plu->getPriceSold());
        }
    });
}

// Delivery lines before 210 are completed like order lines, but from the product's base price
// instead of a PLU's selling price. A line whose product is not staged keeps its amount.
bool readDeliveries(CampaignFileReader &p_reader)
{
    return readObjects<Delivery, ObjectType::Delivery>(p_reader, [&](Delivery &delivery) {
        if (p_reader.version() >= 210)
            return;
        for (uint i = 0; i < delivery.getNumberOfItems(); ++i) {
            DeliveryItem &item = *delivery.getItem(i);
            if (const auto *product = static_cast<const Product *>(
                    p_reader.findStaged(ObjectType::Product, item.getProductId())))
                CampaignFileReader::setUnitAmount(item, product->getBasePrice());
        }
    });
}

// Adjustments before 225 name no payment mode: they take the first one, or a "Cash" mode
// made for them.
bool readCashAdjustments(CampaignFileReader &p_reader)
{
    return readObjects<CashAdjustment, ObjectType::CashAdjustment>(
        p_reader, [&](CashAdjustment &adjustment) {
            if (p_reader.version() >= 225)
                return;
            const auto &modes = p_reader.staged(ObjectType::PaymentMode);
            // Happens for the first old adjustment at most, as the next one finds the mode staged
            // here. If adjustments were read ahead of the payment modes, this mode with id 1 would
            // be made beside the file's own.
            if (modes.empty()) {
                auto cash = std::make_unique<PaymentMode>(
                    1, QCoreApplication::translate("QObject", "Cash"), p_reader.campaign());
                cash->setDataVersion(p_reader.version());
                p_reader.stage(ObjectType::PaymentMode, std::move(cash));
            }
            if (!modes.empty())
                adjustment.setPaymentMode(modes.front()->getId());
        });
}

bool readUsers(CampaignFileReader &p_reader)
{
    return readObjects<User, ObjectType::User>(p_reader, [&](User &user) {
        // The two steps add up and their order counts: a file at 215 first gets the reader's
        // permissions and then the grant, which setting the permissions afterwards could
        // overwrite. A file at 230 gets only the grant, one at 264 neither.
        if (p_reader.version() < 220)
            user.setPermissions(p_reader.permissions());
        // Every level keeps its flags (an administrator's count once it becomes a User),
        // so the grant reaches them all, not only those a User shows.
        if (p_reader.version() < 264)
            CampaignFileReader::grantPermission(user, PermissionType::AllowPriceOverride);
    });
}

/** A list that the writer writes, through either stream. */
template <class T, ObjectType Type>
constexpr CampaignFileList written(qint32 p_firstVersion, bool (*p_read)(CampaignFileReader &) = readList<T, Type>)
{
    // Both writers come from the same template, so a change to writeList reaches both streams. A
    // list that needs a fix for old versions passes its own reader in place of readList.
    return {Type, p_firstVersion, AnyVersion, writeList<T, Type, QDataStream>,
            writeList<T, Type, RecordWriter>, p_read};
}

// The writers put no type mark before a list, so lists must be read in the order they were
// written, and moving an entry can break stored files. Product has two entries whose ranges meet
// without overlapping: 199 to 209 for the combined records, 210 onwards for its own. The first has
// null writers, which code that writes must pass over. Unit is spelled out because it needs
// writeUnits. A file at 230 holds services but no expenses, which start at 250.
const CampaignFileList lists[] = {
    written<Customer, ObjectType::Customer>(199),
    written<Vendor, ObjectType::Vendor>(199),
    {ObjectType::Product, 199, 209, nullptr, nullptr, readOldProducts},
    written<Product, ObjectType::Product>(210),
    written<PLU, ObjectType::PLU>(210),
    written<CustomerCat, ObjectType::CustomerCat>(199),
    written<VendorCat, ObjectType::VendorCat>(199),
    written<ProductCat, ObjectType::ProductCat>(199, readProductCats),
    written<PLUCat, ObjectType::PLUCat>(210),
    written<Discount, ObjectType::Discount>(210),
    written<Order, ObjectType::Order>(199, readOrders),
    written<Payment, ObjectType::Payment>(199),
    written<PaymentMode, ObjectType::PaymentMode>(199),
    written<Supplier, ObjectType::Supplier>(199),
    written<Tax, ObjectType::Tax>(199),
    written<Delivery, ObjectType::Delivery>(199, readDeliveries),
    written<StockAdjustment, ObjectType::StockAdjustment>(199),
    written<CashAdjustment, ObjectType::CashAdjustment>(199, readCashAdjustments),
    written<User, ObjectType::User>(199, readUsers),
    {ObjectType::Unit, 210, AnyVersion, writeUnits<QDataStream>, writeUnits<RecordWriter>,
     readList<Unit, ObjectType::Unit>},
    written<Service, ObjectType::Service>(220),
    written<Donation, ObjectType::Donation>(220),
    written<Donator, ObjectType::Donator>(220),
    written<Expense, ObjectType::Expense>(250),
    written<TimePeriod, ObjectType::TimePeriod>(260, readTimePeriods),
};

} // namespace

// The span only views the static table, so it stays valid for the program's life and the caller
// frees nothing.
std::span<const CampaignFileList> campaignFileLists()
{
    return lists;
}

} // namespace KELVOR
