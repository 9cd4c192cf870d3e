// The campaign facade: copying and closing a period.
#include "campaign/campaign.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"
#include "campaign/campaignstats.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/message.h"
#include "campaign/objectclasses.h"
#include "campaign/organization.h"
#include "campaign/quantity.h"
#include "campaign/operationfigures.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/poslayout.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/timeperiod.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/moneymovement.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "storage/campaigndatabase.h"
#include "storage/databasedatacontainer.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "storage/localdbmanager.h"
#include "storage/webinterface.h"
#include "network/networkdatacontainer.h"
#include "network/sharingprotocol.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QTime>

namespace KELVOR {

namespace {

// The master data a copy without operations holds, in the order it is copied.
constexpr ObjectType masterDataTypes[] = {
    ObjectType::Customer,    ObjectType::Vendor,   ObjectType::Product, ObjectType::CustomerCat,
    ObjectType::VendorCat,   ObjectType::ProductCat, ObjectType::PaymentMode, ObjectType::Supplier,
    ObjectType::Tax,         ObjectType::User,     ObjectType::PLU,     ObjectType::PLUCat,
    ObjectType::Unit,        ObjectType::Discount, ObjectType::Service, ObjectType::Donator};

} // namespace

// Works in two saves: an empty campaign is written to the path, then settings and master data are
// copied in memory and written again. The caller gets the file error of the new campaign, not of
// this one, which stays unchanged because the method is const.
FileErrorCode Campaign::copyCampaignWithoutOperations(const QString &p_newCampaignName,
                                                      const QString &p_pathNewCampaign) const
{
    // Owned only for the length of this call: every return destroys the in-memory copy, and what
    // remains is the file it was saved to.
    const std::unique_ptr<Campaign> copy(newCampaign_File(p_newCampaignName, p_pathNewCampaign));
    // The first save proves the path before anything is copied.
    if (!copy->saveData())
        return copy->getLastFileError();
    copyWithoutOperationsInto(*copy);
    // The return value is not tested here because the caller learns the outcome from the error
    // code read on the next line.
    copy->saveData();
    return copy->getLastFileError();
}

// Fills an existing campaign with settings first and master data after them. Without a container
// on either side it returns silently and the target stays as it was.
void Campaign::copyWithoutOperationsInto(Campaign &p_target) const
{
    if (!m_container || !p_target.m_container)
        return;
    p_target.setReportStyle(getReportStyle());
    p_target.setOrganization(getOrganization());
    p_target.setCustomIDs(getCustomIDs());
    p_target.setPermissions(getPermissions());
    // Goes from container to container, unlike its neighbours, which pass through the campaign's
    // own getters and setters; this is one reason both containers must exist.
    p_target.m_container->setBarcodeTypes(m_container->getBarcodeTypes());
    p_target.setPOSLayout(getPOSLayout());
    p_target.setCurrency(getCurrency());
    // Runs over every object type, not just the master data, so the numbering of orders,
    // deliveries and other operations also starts in the copy where it is set to start here,
    // although none of them are copied.
    for (int type = 0; type < NumberOfObjectTypes; ++type) {
        const ObjectType objectType = intToObjectType(unsigned(type));
        p_target.setStartID(getStartID(objectType), objectType);
    }
    p_target.setAllowVendorLogin(allowVendorLogin());
    p_target.setAllowModifIfDelivered(allowModifIfDelivered());
    p_target.setAllowIDModification(allowIDModification());
    p_target.setAllowNameModification(allowNameModification());
    for (const ObjectType type : masterDataTypes) {
        for (const CampaignObject *object : m_container->getObjectList(type)) {
            // The new campaign makes its own default units.
            if (type == ObjectType::Unit && object->getId() >= Unit::FirstDefaultUnitId)
                continue;
            // The copy is made for the target campaign, and ownership passes to the target's
            // container only once addObject accepts it. If it is refused, the unique_ptr deletes
            // it and the loop goes on with the next object.
            std::unique_ptr<CampaignObject> copy = copyObject(*object, &p_target);
            if (copy && p_target.m_container->addObject(type, copy.get()))
                copy.release();
        }
    }
}

TimePeriod *Campaign::getPreviousPeriod(unsigned int p_id, TypeID p_type) const
{
    return typed<TimePeriod>(ObjectType::TimePeriod, p_id, p_type);
}

unsigned int Campaign::getNumberOfPreviousPeriods() const
{
    return getNumberOfObjects(ObjectType::TimePeriod);
}

// Returns the translated reason for the first operation that prevents closing, or an empty string
// when nothing does. Types are tried in table order and objects by position, so only one problem
// is reported per call.
QString Campaign::closingRefusal(const QDate &p_start, const QDate &p_end) const
{
    // One row per operation type to examine. A new type whose class is not a MoneyMovement also
    // needs its own branch in the loop below, since the final else casts without checking.
    struct Check
    {
        ObjectType type;
        const char *outside;
        const char *notDelivered; // null: the type has no delivery status
    };
    // The macro only marks the texts for translation; the table keeps the source strings. The
    // lookup happens in the lambda below at each call, under the same "Campaign" context, so the
    // static table does not freeze a language.
    static const Check checks[] = {
        {ObjectType::Order, QT_TRANSLATE_NOOP("Campaign", "The date of order # %1 is outside the period's' time range."),
         QT_TRANSLATE_NOOP("Campaign", "Order # %1 is not delivered.")},
        {ObjectType::Delivery, QT_TRANSLATE_NOOP("Campaign", "The date of delivery # %1 is outside the period's' time range."),
         QT_TRANSLATE_NOOP("Campaign", "Delivery # %1 is not delivered.")},
        {ObjectType::Payment, QT_TRANSLATE_NOOP("Campaign", "The date of payment # %1 is outside the period's' time range."), nullptr},
        {ObjectType::CashAdjustment, QT_TRANSLATE_NOOP("Campaign", "The date of cash adjustment # %1 is outside the period's' time range."), nullptr},
        {ObjectType::StockAdjustment, QT_TRANSLATE_NOOP("Campaign", "The date of stock adjustment # %1 is outside the period's' time range."), nullptr},
        {ObjectType::Expense, QT_TRANSLATE_NOOP("Campaign", "The date of expense # %1 is outside the period's' time range."), nullptr},
        {ObjectType::Donation, QT_TRANSLATE_NOOP("Campaign", "The date of donation # %1 is outside the period's' time range."), nullptr},
    };
    const auto message = [](const char *p_text, const CampaignObject *p_object) {
        return QCoreApplication::translate("Campaign", p_text).arg(p_object->getFormattedId());
    };
    for (const Check &check : checks) {
        for (unsigned int i = 0; i < getNumberOfObjects(check.type); ++i) {
            const CampaignObject *object = getObject(check.type, i, TypeID::ByPosition);
            QDate date;
            // Types without a delivery status keep this value and so cannot fail the delivery
            // test.
            DeliveryStatus status = DeliveryStatus::Delivered;
            if (check.type == ObjectType::Order) {
                date = static_cast<const Order *>(object)->getDate();
                status = static_cast<const Order *>(object)->getStatus();
            } else if (check.type == ObjectType::Delivery) {
                date = static_cast<const Delivery *>(object)->getDate();
                status = static_cast<const Delivery *>(object)->getStatus();
            } else if (check.type == ObjectType::StockAdjustment) {
                date = static_cast<const StockAdjustment *>(object)->getDate();
            } else {
                // Reached by payments, cash adjustments, expenses and donations.
                date = static_cast<const MoneyMovement *>(object)->getDate();
            }
            // Both bounds are inclusive: with a period from 1 to 31 March, an operation of 1 March
            // or 31 March passes and one of 1 April is refused. A missing or invalid date is
            // refused with the same text. The date is tested before the delivery status.
            if (!date.isValid() || date < p_start || date > p_end)
                return message(check.outside, object);
            if (check.notDelivered && status == DeliveryStatus::NonDelivered)
                return message(check.notDelivered, object);
        }
    }
    return QString();
}

// Moves the current operations into a new TimePeriod and stores it. On false, p_errorMessage holds
// the reason, except when there is no container, where it stays empty. All refusals are decided
// before the period is built; only a failed store has to be undone.
bool Campaign::closeCurrentPeriod(const QString &p_nameOldPeriod, QString &p_errorMessage)
{
    p_errorMessage.clear();
    if (!m_container)
        return false;
    if (!canStore(ObjectType::TimePeriod)) {
        p_errorMessage = QCoreApplication::translate(
            "Campaign", "The storage of this campaign keeps no closed periods (a campaign server does not): the period "
                        "cannot be closed here. Nothing was changed.");
        return false;
    }
    // The count serves twice: closed - 1 reaches the latest period, and closed becomes the id of
    // the new one. With two periods stored, period 1 is read and the new one gets id 2.
    const unsigned int closed = getNumberOfPreviousPeriods();
    // A period starts on the day the previous one ended, so that day belongs to both ranges and
    // operations entered after a closing on the same day still pass the next check.
    const QDate start = closed == 0 ? getCreationDate() : getPreviousPeriod(closed - 1)->getEndDate();
    const QDate end = QDate::currentDate();
    // Must come before the TimePeriod is built, while the operations are still in this campaign's
    // container, where closingRefusal looks for them.
    p_errorMessage = closingRefusal(start, end);
    if (!p_errorMessage.isEmpty())
        return false;

    auto period = std::make_unique<TimePeriod>(closed, p_nameOldPeriod, this, m_container.get(),
                                               start, end);
    // The container becomes the owner only on success. On failure the unique_ptr still owns the
    // period and will destroy it on return, together with whatever its inner campaign holds.
    if (!m_container->addObject(ObjectType::TimePeriod, period.get())) {
        // The operations go back where they were, in their order.
        AbstractDataContainer *inner = period->getCampaignForTimePeriod()->m_container.get();
        for (const ObjectType type : TimePeriod::OWNED_OBJECTS) {
            // Each operation is pointed back to this campaign as it moves; otherwise it would keep
            // referring to the period's inner campaign, which goes away with the period.
            m_container->takeOverObjects(type, *inner,
                                         [this](CampaignObject &p_operation) { p_operation.setCampaign(this); });
        }
        p_errorMessage = getLastDBError();
        // Covers a failed store that left no database error text, so the caller still has
        // something to show.
        if (p_errorMessage.isEmpty())
            p_errorMessage = QCoreApplication::translate("Campaign", "The closed period could not be stored.");
        return false;
    }
    period.release();
    // The people's cached figures counted the operations that left.
    for (unsigned int i = 0; i < getNumberOfCustomers(); ++i)
        getCustomer(i)->markFiguresStale();
    // Customers and vendors stay in this campaign while their operations leave, hence the refresh.
    // It runs only after a successful store, as the failure path brings the operations back.
    for (unsigned int i = 0; i < getNumberOfVendors(); ++i)
        getVendor(i)->markFiguresStale();
    return true;
}

} // namespace KELVOR
