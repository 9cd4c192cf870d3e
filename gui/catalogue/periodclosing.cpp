/*
 * Closes the campaign's current period as one step that either goes through whole or is taken
 * back. apply() settles the pending orders and deliveries as chosen, brings operation dates inside
 * the period, notes each product's stock, then has the campaign close the period and commits. Each
 * object is handed to the StoreCheck before it is changed, so that it can be restored in memory,
 * while the transaction covers the database. What was attempted, and what was refused, is gathered
 * in m_outcome under the indexes that named() returns.
 */
#include "catalogue/periodclosing.h"

#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/timeperiod.h"
#include "people/abstractorder.h"
#include "people/moneymovement.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QList>

using namespace KELVOR;

namespace {

/** The operations whose dates the period bounds, in the order they are brought inside:
 *  the kinds the closed period holds. */
constexpr ObjectType kDated[] = {ObjectType::Order,          ObjectType::Delivery,        ObjectType::Payment,
                                 ObjectType::CashAdjustment, ObjectType::StockAdjustment, ObjectType::Expense,
                                 ObjectType::Donation};

/** The date of an operation and the way to change it. */
struct DateAccess
{
    QDate date;
    // Holds a plain pointer to the object, so it may be called only while that object exists.
    std::function<void(const QDate &)> set;
};

// Tries the types that carry a date in turn. A null object or one of another type gives no access,
// and clampDates() passes over it; a kind added to kDated therefore needs a branch here too.
std::optional<DateAccess> dateOf(CampaignObject *p_object)
{
    if (auto *order = dynamic_cast<AbstractOrder *>(p_object))
        return DateAccess{order->getDate(), [order](const QDate &p_date) { order->setDate(p_date); }};
    if (auto *delivery = dynamic_cast<AbstractDelivery *>(p_object))
        return DateAccess{delivery->getDate(), [delivery](const QDate &p_date) { delivery->setDate(p_date); }};
    if (auto *money = dynamic_cast<MoneyMovement *>(p_object))
        return DateAccess{money->getDate(), [money](const QDate &p_date) { money->setDate(p_date); }};
    if (auto *adjustment = dynamic_cast<StockAdjustment *>(p_object))
        return DateAccess{adjustment->getDate(), [adjustment](const QDate &p_date) { adjustment->setDate(p_date); }};
    return std::nullopt;
}

} // namespace

PeriodClosing::PeriodClosing(Campaign &p_campaign) : m_campaign(p_campaign) {}

QDate PeriodClosing::start() const
{
    // The count is unsigned, so it is tested before 1 is taken from it. A period starts on the
    // very day the last one ended: after one that ended on 31 March, the next starts on 31 March.
    // Without closed periods the campaign's creation date counts.
    const unsigned int closed = m_campaign.getNumberOfPreviousPeriods();
    const TimePeriod *last = closed ? m_campaign.getPreviousPeriod(closed - 1, TypeID::ByPosition) : nullptr;
    return last ? last->getEndDate() : m_campaign.getCreationDate();
}

// As the start is the last period's end, this becomes true when a period running from today to
// today is already the last one. apply() does not ask this itself; the caller has to.
bool PeriodClosing::rangeTaken() const
{
    const QDate from = start();
    const QDate today = QDate::currentDate();
    for (unsigned int i = 0; i < m_campaign.getNumberOfPreviousPeriods(); ++i) {
        const TimePeriod *period = m_campaign.getPreviousPeriod(i, TypeID::ByPosition);
        if (period && period->getStartDate() == from && period->getEndDate() == today)
            return true;
    }
    return false;
}

QString PeriodClosing::refusal() const
{
    if (!m_campaign.canStore(ObjectType::TimePeriod))
        return QCoreApplication::translate("frmCloseCurrentPeriod",
                                           "The storage of this campaign keeps no closed periods (a campaign server "
                                           "does not): the period cannot be closed here. Nothing was changed.");
    return QString();
}

void PeriodClosing::settlePending(StoreCheck &p_check)
{
    for (const auto &[type, pending] : {std::pair{ObjectType::Order, orders}, std::pair{ObjectType::Delivery, deliveries}}) {
        if (pending == Pending::None)
            continue;
        // Ids first: deleting moves the positions of those after.
        QList<quint32> ids;
        for (unsigned int i = 0; i < m_campaign.getNumberOfObjects(type); ++i) {
            CampaignObject *object = m_campaign.getObject(type, i, TypeID::ByPosition);
            const auto *order = dynamic_cast<AbstractOrder *>(object);
            const auto *delivery = dynamic_cast<AbstractDelivery *>(object);
            // An object that is neither an order nor a delivery counts as delivered and so is left
            // alone.
            const DeliveryStatus status = order ? order->getStatus() : delivery ? delivery->getStatus() : DeliveryStatus::Delivered;
            if (status == DeliveryStatus::NonDelivered)
                ids.append(object->getId());
        }
        // Each named before any is changed: a refusal tells of those not reached too.
        QList<qsizetype> indexes;
        for (quint32 id : ids)
            indexes << named(*m_campaign.getObject(type, id, TypeID::ById));
        for (qsizetype k = 0; k < ids.size(); ++k) {
            // The first refusal ends the close (all or nothing): the rest is not tried.
            if (p_check.storageRefused())
                return;
            const quint32 id = ids.at(k);
            // Fetched again by id, since the removals before it may have taken it away.
            CampaignObject *object = m_campaign.getObject(type, id, TypeID::ById);
            if (!object)
                continue;
            const qsizetype index = indexes.at(k);
            if (pending == Pending::Delete) {
                // Must come before the removal: afterwards there is no object left to keep.
                p_check.keepBeforeRemoval(object);
                if (type == ObjectType::Order)
                    m_campaign.removeOrder(id, TypeID::ById);
                else
                    m_campaign.removeDelivery(id, TypeID::ById);
                if (p_check.storageRefused())
                    m_outcome.refused(index);
                continue;
            }
            // Kept while it still has its old status, which is what an undone close has to bring
            // back.
            p_check.keep(object);
            if (auto *order = dynamic_cast<AbstractOrder *>(object))
                order->setStatus(DeliveryStatus::Delivered);
            else if (auto *delivery = dynamic_cast<AbstractDelivery *>(object))
                delivery->setStatus(DeliveryStatus::Delivered);
            save(*object, index, p_check);
        }
    }
}

void PeriodClosing::clampDates(StoreCheck &p_check)
{
    const QDate from = start();
    // Read once, so that all dates are held to the same day even if midnight passes meanwhile.
    const QDate today = QDate::currentDate();
    for (ObjectType type : kDated) {
        for (unsigned int i = 0; i < m_campaign.getNumberOfObjects(type); ++i) {
            CampaignObject *object = m_campaign.getObject(type, i, TypeID::ByPosition);
            if (p_check.storageRefused())
                return;
            const std::optional<DateAccess> access = dateOf(object);
            if (!access)
                continue;
            // For a period from 1 to 31 March, 20 February becomes 1 March, 2 April becomes 31
            // March, and 15 March stays and is neither saved nor named.
            const QDate clamped = access->date < from ? from : access->date > today ? today : access->date;
            if (clamped == access->date)
                continue;
            p_check.keep(object);
            access->set(clamped);
            save(*object, named(*object), p_check);
        }
    }
}

// Adds the object's type and number to the outcome and returns its index there, by which a later
// refusal is marked.
qsizetype PeriodClosing::named(const CampaignObject &p_object)
{
    return m_outcome.add(QCoreApplication::translate("frmCloseCurrentPeriod", "%1 # %2")
                             .arg(getLiteralObjectType(p_object.getObjectType()), p_object.getFormattedId()));
}

void PeriodClosing::save(CampaignObject &p_object, qsizetype p_index, StoreCheck &p_check)
{
    p_object.save();
    // Stored with the close, or undone with it when a step is refused.
    if (p_check.storageRefused())
        m_outcome.refused(p_index);
}

PeriodClosing::Outcome PeriodClosing::apply(const QString &p_name, QString &p_error, StoreCheck &p_check)
{
    p_error = refusal();
    if (!p_error.isEmpty())
        return Outcome::Refused;
    // All or nothing: a refused step rolls every other one back in the database, and the
    // check takes the objects back in memory.
    SqlTransaction transaction(m_campaign.getDatabase());
    // Settled first, so that deleted operations are gone before dates are checked, while those set
    // to delivered still have theirs brought inside.
    settlePending(p_check);
    clampDates(p_check);
    // A refused step stops here: the close would store the rest of it. The database
    // keeps none of it.
    if (p_check.storageRefused()) {
        // p_error is still empty on this path: the caller learns of the refusal from the check and
        // the outcome.
        m_outcome.undone();
        return Outcome::Refused;
    }
    // One quantity per product position, a default one where the product is missing so that the
    // positions still match. Taken after the settling, which it thus includes, and before the
    // close.
    m_stock.clear();
    for (unsigned int i = 0; i < m_campaign.getNumberOfProducts(ActivityFilter::All); ++i) {
        const Product *product = m_campaign.getProduct(i, TypeID::ByPosition);
        m_stock.append(product ? product->getActualStock() : Quantity());
    }
    const qsizetype period =
        m_outcome.add(QCoreApplication::translate("frmCloseCurrentPeriod", "The period %1").arg(p_name));
    if (!m_campaign.closeCurrentPeriod(p_name, p_error)) {
        // The close can also fail for a reason of its own, told in p_error; only a storage refusal
        // is marked in the outcome. Either way the return leaves the transaction uncommitted.
        if (p_check.storageRefused()) {
            m_outcome.refused(period);
            m_outcome.undone();
        }
        return Outcome::Refused;
    }
    // A campaign without a database has nothing to commit and counts as closed.
    if (m_campaign.getDatabase() && !transaction.commit())
        return Outcome::NotCommitted;
    return Outcome::Closed;
}
