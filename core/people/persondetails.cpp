/*
 * Does the checks, lookups and row handling that customers and vendors have in common. It keeps no
 * campaign or database, so these arrive as arguments. The row methods depend on each other:
 * insertRows records the ids by which updateRows, loadRows and deleteRows later find the same two
 * rows.
 */
#include "people/persondetails.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/utilities.h"
#include "people/order.h"
#include "storage/campaigntables.h"

#include <QCoreApplication>

namespace KELVOR {

QString PersonDetails::fullName(const QString &p_name) const
{
    return p_name + QStringLiteral(", ") + firstName;
}

QString PersonDetails::formattedId(const QString &p_formattedId) const
{
    return specificId.isEmpty() ? p_formattedId : specificId;
}

void PersonDetails::setLoginInfos(const QString &p_login, const QString &p_password,
                                  MD5Hashed p_hashed)
{
    loginInfos.setLogin(p_login);
    // The flag must match what is passed: a digest given as NotHashed is hashed a second time, and
    // a plain password given as hashed is stored as it stands.
    loginInfos.setPassword(p_hashed == MD5Hashed::NotHashed ? hashMD5(p_password) : p_password);
}

void PersonDetails::checkFirstName(ObjectType p_type, const CampaignObject *p_object) const
{
    if (firstName.isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No first name"), p_type,
                                p_object);
}

void PersonDetails::repairFirstName()
{
    if (firstName.isEmpty())
        firstName = QCoreApplication::translate("QObject", "Unknown");
}

CampaignObject *PersonDetails::category(const Campaign *p_campaign, ObjectType p_categoryType) const
{
    return p_campaign ? p_campaign->getObject(p_categoryType, categoryId, TypeID::ById) : nullptr;
}

void PersonDetails::repairCategory(const Campaign *p_campaign, ObjectType p_categoryType)
{
    if (!p_campaign || category(p_campaign, p_categoryType))
        return;
    // With ByPosition the 0 is a place in the list, not an id. When nothing is found there, the
    // category id keeps its old value.
    if (const CampaignObject *first = p_campaign->getObject(p_categoryType, 0, TypeID::ByPosition))
        categoryId = first->getId();
}

uint PersonDetails::internalIdCategory(const Campaign *p_campaign, ObjectType p_categoryType) const
{
    const CampaignObject *found = category(p_campaign, p_categoryType);
    // As an unsigned number the missing case is 4294967295, so callers must test for it before
    // using the result as an index.
    return found ? found->getInternalId() : uint(-1);
}

Amount PersonDetails::sumOf(const QList<Order *> &p_orders, Amount (Order::*p_figure)() const)
{
    // Whole counts are added and turned into an Amount once at the end: counts of 1050 and 250
    // give 1300. An empty list gives a count of 0.
    qint64 sum = 0;
    for (const Order *order : p_orders)
        sum += (order->*p_figure)().count();
    return Amount::fromCount(sum);
}

bool PersonDetails::insertRows(CampaignDatabase *p_database)
{
    // The login row is tried only after the address row went in. If the login then fails, the
    // address row has already been inserted, and the owner's transaction has to undo it.
    return CampaignTables::locations().insert(p_database, location, &locationRowId)
        && CampaignTables::loginInfos().insert(p_database, loginInfos, &loginInfosRowId);
}

bool PersonDetails::updateRows(CampaignDatabase *p_database) const
{
    return CampaignTables::locations().update(p_database, location, locationRowId)
        && CampaignTables::loginInfos().update(p_database, loginInfos, loginInfosRowId);
}

bool PersonDetails::loadRows(CampaignDatabase *p_database)
{
    // The address is already overwritten when the login row fails to load, which is why the caller
    // reads into a copy.
    return CampaignTables::locations().select(p_database, locationRowId, location)
        && CampaignTables::loginInfos().select(p_database, loginInfosRowId, loginInfos);
}

bool PersonDetails::deleteRows(CampaignDatabase *p_database) const
{
    // A failure on the address row leaves the login row untouched, so false can mean that one or
    // neither was removed.
    return CampaignTables::locations().remove(p_database, locationRowId)
        && CampaignTables::loginInfos().remove(p_database, loginInfosRowId);
}

} // namespace KELVOR
