#include "people/persondetails.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/utilities.h"
#include "people/order.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"

#include <QCoreApplication>
#include <QDataStream>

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
    // TODO: Campaign::getCustomerCat / getVendorCat(categoryId, TypeID::ById) once the
    // categories are part of the library; until then no campaign holds one and this is null.
    return p_campaign ? p_campaign->getObject(p_categoryType, categoryId, TypeID::ById) : nullptr;
}

void PersonDetails::repairCategory(const Campaign *p_campaign, ObjectType p_categoryType)
{
    if (!p_campaign || category(p_campaign, p_categoryType))
        return;
    if (const CampaignObject *first = p_campaign->getObject(p_categoryType, 0, TypeID::ByPosition))
        categoryId = first->getId();
}

uint PersonDetails::internalIdCategory(const Campaign *p_campaign, ObjectType p_categoryType) const
{
    const CampaignObject *found = category(p_campaign, p_categoryType);
    return found ? found->getInternalId() : uint(-1);
}

Amount PersonDetails::sumOf(const QList<Order *> &p_orders, Amount (Order::*p_figure)() const)
{
    qint64 sum = 0;
    for (const Order *order : p_orders)
        sum += (order->*p_figure)().count();
    return Amount::fromCount(sum);
}

void PersonDetails::writeHead(QDataStream &p_stream) const
{
    p_stream << firstName << qint32(categoryId) << loginInfos << location;
}

void PersonDetails::readHead(QDataStream &p_stream)
{
    qint32 category = 0;
    p_stream >> firstName >> category >> loginInfos >> location;
    categoryId = quint32(category);
}

void PersonDetails::writeTail(QDataStream &p_stream) const
{
    p_stream << status << qint32(sexToInt(sex)) << specificId;
}

void PersonDetails::readTail(QDataStream &p_stream)
{
    qint32 sexNumber = 0;
    p_stream >> status >> sexNumber >> specificId;
    sex = intToSex(quint32(sexNumber));
}

void PersonDetails::bindFields(SqlStatement &p_statement) const
{
    p_statement.bind(QStringLiteral(":firstname"), firstName)
        .bind(QStringLiteral(":sex"), uint(sexToInt(sex)))
        .bind(QStringLiteral(":status"), status)
        .bind(QStringLiteral(":specificid"), specificId)
        .bind(QStringLiteral(":idcat"), categoryId);
}

void PersonDetails::readFields(const SqlStatement &p_select)
{
    firstName = p_select.value(2).toString();
    sex = intToSex(p_select.value(3).toUInt());
    status = p_select.value(4).toBool();
    specificId = p_select.value(5).toString();
}

bool PersonDetails::insertRows(quint32 &p_locationRowId, quint32 &p_loginInfosRowId) const
{
    p_locationRowId = quint32(CampaignDatabase::insertLocation(&location));
    if (p_locationRowId == 0)
        return false;
    p_loginInfosRowId = quint32(CampaignDatabase::insertLoginInfos(&loginInfos));
    return p_loginInfosRowId != 0;
}

bool PersonDetails::updateRows() const
{
    return CampaignDatabase::updateLocation(&location, locationRowId)
        && CampaignDatabase::updateLoginInfos(&loginInfos, loginInfosRowId);
}

bool PersonDetails::loadRows(quint32 p_locationRowId, quint32 p_loginInfosRowId)
{
    bool found = false;
    const Location readLocation = CampaignDatabase::getLocation(p_locationRowId, found);
    if (!found)
        return false;
    const LoginInfos readLoginInfos = CampaignDatabase::getLoginInfos(p_loginInfosRowId, found);
    if (!found)
        return false;
    location = readLocation;
    loginInfos = readLoginInfos;
    locationRowId = p_locationRowId;
    loginInfosRowId = p_loginInfosRowId;
    return true;
}

bool PersonDetails::deleteRows() const
{
    return CampaignDatabase::deleteLocation(locationRowId)
        && CampaignDatabase::deleteLoginInfos(loginInfosRowId);
}

} // namespace KELVOR
