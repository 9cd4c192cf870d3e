/*
 * Turns a campaign into named byte arrays and compares two such sets. CampaignRecords::of()
 * streams the settings into one entry and each object into an entry of its own, choosing the
 * stream operator through the table of writers. firstDifference() then walks both maps and
 * describes the first mismatch as text for a test's failure message. Only what the stream
 * operators write is compared, so a field they leave out goes unnoticed.
 */
#include "support/campaignrecords.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/organization.h"
#include "campaign/unit.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/poslayout.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "catalogue/timeperiod.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/permissions.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

using namespace KELVOR;

namespace KelvorTest {

namespace {

// The cast selects the stream operator of T, as the base reference alone does not tell the
// compiler the class. It is unchecked, so T must be the object's real class: a wrong pair in the
// table below is undefined behaviour.
template <class T> void writeAs(QDataStream &p_out, const CampaignObject &p_object)
{
    p_out << static_cast<const T &>(p_object);
}

using RecordWriter = void (*)(QDataStream &, const CampaignObject &);

// The class whose record an object of each type writes.
const QMap<ObjectType, RecordWriter> &writers()
{
    // Built once, on the first call. allTypes() returns the keys of this table, so a type added
    // here also joins the comparisons that use that list.
    static const QMap<ObjectType, RecordWriter> table = {
        {ObjectType::Customer, writeAs<Customer>},
        {ObjectType::Vendor, writeAs<Vendor>},
        {ObjectType::Product, writeAs<Product>},
        {ObjectType::CustomerCat, writeAs<CustomerCat>},
        {ObjectType::VendorCat, writeAs<VendorCat>},
        {ObjectType::ProductCat, writeAs<ProductCat>},
        {ObjectType::Order, writeAs<Order>},
        {ObjectType::Order2, writeAs<Order2>},
        {ObjectType::Payment, writeAs<Payment>},
        {ObjectType::PaymentMode, writeAs<PaymentMode>},
        {ObjectType::Supplier, writeAs<Supplier>},
        {ObjectType::Tax, writeAs<Tax>},
        {ObjectType::User, writeAs<User>},
        {ObjectType::Delivery, writeAs<Delivery>},
        {ObjectType::Delivery2, writeAs<Delivery2>},
        {ObjectType::StockAdjustment, writeAs<StockAdjustment>},
        {ObjectType::CashAdjustment, writeAs<CashAdjustment>},
        {ObjectType::PLU, writeAs<PLU>},
        {ObjectType::PLUCat, writeAs<PLUCat>},
        {ObjectType::Unit, writeAs<Unit>},
        {ObjectType::Discount, writeAs<Discount>},
        {ObjectType::Service, writeAs<Service>},
        {ObjectType::Donation, writeAs<Donation>},
        {ObjectType::Donator, writeAs<Donator>},
        {ObjectType::Expense, writeAs<Expense>},
        {ObjectType::TimePeriod, writeAs<TimePeriod>},
    };
    return table;
}

// Makes keys such as "Customer 12". A type without a literal name gets the fallback text, and
// names must stay distinct between types, or two objects with the same id would write into one
// entry.
QString objectKey(ObjectType p_type, quint32 p_id)
{
    const QString name = getLiteralObjectType(p_type);
    return QStringLiteral("%1 %2").arg(name.isEmpty() ? QStringLiteral("Closed period") : name).arg(p_id);
}

} // namespace

QList<ObjectType> CampaignRecords::allTypes()
{
    return writers().keys();
}

CampaignRecords CampaignRecords::of(const Campaign &p_campaign, const QList<ObjectType> &p_types)
{
    CampaignRecords records;
    {
        // The stream writes straight into the map's entry through this reference, so nothing has
        // to be stored afterwards.
        QByteArray &settings = records.m_records[QStringLiteral("settings")];
        QDataStream out(&settings, QIODevice::WriteOnly);
        // A fixed version keeps the encoding independent of the default of the Qt in use; settings
        // and objects are both written with it.
        out.setVersion(QDataStream::Qt_4_5);
        // The values carry no labels, so a difference here is reported only as a byte offset, to
        // be traced back through this order. The pointers are dereferenced to stream the contents,
        // so the campaign must have each of these parts.
        out << p_campaign.getCampaignName() << p_campaign.getReportStyle() << *p_campaign.getCurrency()
            << p_campaign.allowModifIfDelivered() << p_campaign.allowVendorLogin()
            << p_campaign.allowNameModification() << p_campaign.allowIDModification()
            << p_campaign.allowSellingProducts() << p_campaign.isPXNEnabled() << *p_campaign.getOrganization()
            << *p_campaign.getPermissions() << *p_campaign.getCustomIDs() << *p_campaign.getCodeTypes()
            << *p_campaign.getPOSLayout() << p_campaign.getLoginLogs() << p_campaign.getCreationDate();
        // Covers every type number, whatever p_types holds: a differing start id shows up under
        // "settings" even for a type that was not asked for.
        for (int type = 0; type < NumberOfObjectTypes; ++type)
            out << p_campaign.getStartID(intToObjectType(uint(type)));
    }
    for (const ObjectType type : p_types) {
        // value() gives a null pointer for a type without an entry in the table, and it would be
        // called at the first object of that type, so p_types must keep to allTypes().
        const RecordWriter write = writers().value(type);
        const unsigned int count = p_campaign.getNumberOfObjects(type);
        for (unsigned int position = 0; position < count; ++position) {
            const CampaignObject *object = p_campaign.getObjectByType(type, position);
            // Position serves only to reach the object; the key uses its id. A customer 12 at
            // position 0 in one campaign and at position 3 in the other therefore meets itself.
            QByteArray &record = records.m_records[objectKey(type, object->getId())];
            QDataStream out(&record, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_5);
            write(out, *object);
        }
    }
    return records;
}

QString CampaignRecords::firstDifference(const CampaignRecords &p_other) const
{
    // The map is sorted by key as text, which decides what "first" means: "Customer 12" comes
    // before "Customer 3", and "settings" after keys that begin with a capital letter.
    for (auto mine = m_records.cbegin(); mine != m_records.cend(); ++mine) {
        const auto theirs = p_other.m_records.constFind(mine.key());
        if (theirs == p_other.m_records.cend())
            return mine.key() + QStringLiteral(" is missing");
        if (*theirs != *mine) {
            qsizetype at = 0;
            // When one record is the beginning of the other, the loop stops at the shorter size:
            // 40 equal bytes against 44 give 40.
            while (at < mine->size() && at < theirs->size() && mine->at(at) == theirs->at(at))
                ++at;
            // Shows up to 16 equal bytes before the difference as context: at 40 the excerpt
            // starts at byte 24, at 5 it starts at 0. mid() shortens the 48 bytes where a record
            // ends sooner.
            const qsizetype from = std::max<qsizetype>(0, at - 16);
            return QStringLiteral("%1 differs at byte %2 of %3:\n  %4\n  %5")
                .arg(mine.key())
                .arg(at)
                .arg(mine->size())
                .arg(QString::fromLatin1(mine->mid(from, 48).toHex(' ')),
                     QString::fromLatin1(theirs->mid(from, 48).toHex(' ')));
        }
    }
    // Shared keys were compared above, so this pass looks only for records that the other campaign
    // has alone.
    for (auto theirs = p_other.m_records.cbegin(); theirs != p_other.m_records.cend(); ++theirs) {
        if (!m_records.contains(theirs.key()))
            return theirs.key() + QStringLiteral(" is one too many");
    }
    return QString();
}

} // namespace KelvorTest
