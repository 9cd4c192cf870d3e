#include "people/customer.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/utilities.h"
#include "people/order.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

Customer::Customer() = default;

Customer::Customer(unsigned int p_id, const QString &p_name, const QString &p_firstName,
                   unsigned int p_idCategory, Campaign *p_campaign,
                   const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_firstName(p_firstName),
      m_categoryId(p_idCategory)
{
}

Customer::Customer(const Customer &p_other) = default;

Customer &Customer::operator=(const Customer &p_other) = default;

Customer::~Customer() = default;

bool Customer::operator==(const Customer &p_other) const
{
    return CampaignObject::operator==(p_other) && m_firstName == p_other.m_firstName
        && m_categoryId == p_other.m_categoryId;
}

void Customer::setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed)
{
    m_loginInfos.setLogin(p_login);
    m_loginInfos.setPassword(p_hashed == MD5Hashed::NotHashed ? hashMD5(p_password) : p_password);
}

quint32 Customer::customerTypeToInt(CustomerType p_type)
{
    return p_type == CustomerType::Individual ? 0 : 1;
}

Customer::CustomerType Customer::intToCustomerType(quint32 p_type)
{
    return p_type == 0 ? CustomerType::Individual : CustomerType::Organization;
}

void Customer::checkValidity() const
{
    checkId();
    if (m_name.isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No name"),
                                ObjectType::Customer, this);
    if (m_firstName.isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No first name"),
                                ObjectType::Customer, this);
    checkCampaign();
    if (!getCategory())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Customer Category does not exists"),
                                ObjectType::Customer, this);
}

void Customer::repairObject()
{
    if (m_name.isEmpty())
        m_name = QCoreApplication::translate("QObject", "Unknown");
    if (m_firstName.isEmpty())
        m_firstName = QCoreApplication::translate("QObject", "Unknown");
    if (m_campaign && !getCategory()) {
        if (const CampaignObject *first = m_campaign->getObject(ObjectType::CustomerCat, 0, TypeID::ByPosition))
            m_categoryId = first->getId();
    }
}

CampaignObject *Customer::getCategory() const
{
    // TODO: Campaign::getCustomerCat(m_categoryId, TypeID::ById) once CustomerCat is part of
    // the library; until then no campaign holds a customer category and this is null.
    return m_campaign ? m_campaign->getObject(ObjectType::CustomerCat, m_categoryId, TypeID::ById)
                      : nullptr;
}

QString Customer::getFullName() const
{
    return m_name + QStringLiteral(", ") + m_firstName;
}

QString Customer::getFormattedId() const
{
    if (!m_specificId.isEmpty())
        return m_specificId;
    return CampaignObject::getFormattedId();
}

uint Customer::getInternalId() const
{
    return CampaignObject::getInternalId();
}

uint Customer::getInternalIdCategory() const
{
    const CampaignObject *category = getCategory();
    return category ? category->getInternalId() : uint(-1);
}

template <class Visit> void Customer::forEachOrder(Visit p_visit) const
{
    if (!m_campaign)
        return;
    const unsigned int count = m_campaign->getNumberOfOrders();
    for (unsigned int i = 0; i < count; ++i) {
        Order *order = m_campaign->getOrder(i);
        if (order->getCustomerId() == m_id)
            p_visit(order);
    }
}

Amount Customer::getTotalAmount() const
{
    if (!m_totalAmountComputed) {
        m_totalAmount = Amount();
        forEachOrder([this](const Order *order) { m_totalAmount += order->getAmount(); });
        m_totalAmountComputed = true;
    }
    return m_totalAmount;
}

Amount Customer::getTotalTaxes() const
{
    if (!m_totalTaxesComputed) {
        m_totalTaxes = Amount();
        forEachOrder([this](const Order *order) { m_totalTaxes += order->getTotalTaxes(); });
        m_totalTaxesComputed = true;
    }
    return m_totalTaxes;
}

Amount Customer::getTotalAmountWithTaxes() const
{
    return getTotalTaxes() + getTotalAmount();
}

Amount Customer::getAmountPaid() const
{
    if (!m_amountPaidComputed) {
        // TODO: the sum of Payment::getAmount() over the campaign's payments whose customer
        // id is m_id, once Payment is part of the library; a campaign holds none until then.
        m_amountPaid = Amount();
        m_amountPaidComputed = true;
    }
    return m_amountPaid;
}

Amount Customer::getAmountDue() const
{
    return getTotalAmountWithTaxes() - getAmountPaid();
}

Amount Customer::getTotalDonations() const
{
    // TODO: the sum of Donation::getAmount() over the campaign's donations for which
    // isCustomer() holds and whose customer id is m_id, once Donation is part of the
    // library; a campaign holds none until then.
    return Amount();
}

uint Customer::getNumberOfOrders() const
{
    uint count = 0;
    forEachOrder([&count](const Order *) { ++count; });
    return count;
}

uint Customer::getNumberOfPayments() const
{
    // TODO: count the campaign's payments whose customer id is m_id once Payment is part
    // of the library (and add getPayments()); a campaign holds none until then.
    return 0;
}

uint Customer::getNumberOfDonations() const
{
    // TODO: count the campaign's donations whose customer id is m_id once Donation is part
    // of the library (and add getDonations()); a campaign holds none until then.
    return 0;
}

QList<Order *> Customer::getOrders() const
{
    QList<Order *> orders;
    forEachOrder([&orders](Order *order) { orders.append(order); });
    return orders;
}

void Customer::recalculateAmounts() const
{
    m_amountPaidComputed = false;
    m_totalAmountComputed = false;
    m_totalTaxesComputed = false;
    getTotalAmount();
    getAmountPaid();
    getTotalTaxes();
}

bool Customer::save() const
{
    bool result = false;
    if (isStoredInDatabase()) {
        SqlTransaction transaction;
        SqlStatement update(QStringLiteral(
            "UPDATE TCustomer SET Name=:name, FirstName=:firstname, Sex=:sex, Status=:status, "
            "SpecificID=:specificid, Informations=:infos, IDCategory=:idcat, CustomerType=:ctype, "
            "Picture=:picture, OrgName=:orgname WHERE ID=:id"));
        update.bind(QStringLiteral(":name"), m_name)
            .bind(QStringLiteral(":firstname"), m_firstName)
            .bind(QStringLiteral(":sex"), uint(sexToInt(m_sex)))
            .bind(QStringLiteral(":status"), m_status)
            .bind(QStringLiteral(":specificid"), m_specificId)
            .bind(QStringLiteral(":infos"), m_informations)
            .bind(QStringLiteral(":idcat"), m_categoryId)
            .bind(QStringLiteral(":ctype"), customerTypeToInt(m_customerType))
            .bind(QStringLiteral(":picture"), pixmapToByteArray(m_picture))
            .bind(QStringLiteral(":orgname"), m_orgName)
            .bind(QStringLiteral(":id"), m_id);
        result = update.exec() && CampaignDatabase::updateLocation(&m_location, m_locationRowId)
            && CampaignDatabase::updateLoginInfos(&m_loginInfos, m_loginInfosRowId)
            && transaction.commit();
    }
    notifyModified();
    return result;
}

bool Customer::insertIntoDatabase()
{
    SqlTransaction transaction;
    const quint32 locationRowId = quint32(CampaignDatabase::insertLocation(&m_location));
    if (locationRowId == 0)
        return false;
    const quint32 loginInfosRowId = quint32(CampaignDatabase::insertLoginInfos(&m_loginInfos));
    if (loginInfosRowId == 0)
        return false;
    SqlStatement insert(QStringLiteral(
        "INSERT INTO TCustomer(ID, Name, FirstName, Sex, Status, SpecificID, Informations, "
        "IDCategory, CustomerType, OrgName, Picture, IDLocation, IDLoginInfos) VALUES(:id, "
        ":name, :firstname, :sex, :status, :specificid, :infos, :idcat, :ctype, :orgname, "
        ":picture, :idlocation, :idlogininfos)"));
    insert.bind(QStringLiteral(":id"), m_id)
        .bind(QStringLiteral(":name"), m_name)
        .bind(QStringLiteral(":firstname"), m_firstName)
        .bind(QStringLiteral(":sex"), uint(sexToInt(m_sex)))
        .bind(QStringLiteral(":status"), m_status)
        .bind(QStringLiteral(":specificid"), m_specificId)
        .bind(QStringLiteral(":infos"), m_informations)
        .bind(QStringLiteral(":idcat"), m_categoryId)
        .bind(QStringLiteral(":ctype"), customerTypeToInt(m_customerType))
        .bind(QStringLiteral(":orgname"), m_orgName)
        .bind(QStringLiteral(":picture"), pixmapToByteArray(m_picture))
        .bind(QStringLiteral(":idlocation"), locationRowId)
        .bind(QStringLiteral(":idlogininfos"), loginInfosRowId);
    if (!insert.exec() || !transaction.commit())
        return false;
    m_locationRowId = locationRowId;
    m_loginInfosRowId = loginInfosRowId;
    return true;
}

bool Customer::loadFromDatabase(uint p_id)
{
    SqlStatement select(QStringLiteral(
        "SELECT ID, Name, FirstName, Sex, Status, SpecificID, Informations, IDCategory, "
        "CustomerType, OrgName, Picture, IDLocation, IDLoginInfos FROM TCustomer WHERE ID=:id"));
    select.bind(QStringLiteral(":id"), p_id);
    if (!select.exec() || !select.next())
        return false;
    const quint32 locationRowId = select.value(11).toUInt();
    const quint32 loginInfosRowId = select.value(12).toUInt();
    bool found = false;
    const Location location = CampaignDatabase::getLocation(locationRowId, found);
    if (!found)
        return false;
    const LoginInfos loginInfos = CampaignDatabase::getLoginInfos(loginInfosRowId, found);
    if (!found)
        return false;

    m_id = select.value(0).toUInt();
    m_name = select.value(1).toString();
    m_firstName = select.value(2).toString();
    m_sex = intToSex(select.value(3).toUInt());
    m_status = select.value(4).toBool();
    m_specificId = select.value(5).toString();
    m_informations = select.value(6).toString();
    m_categoryId = select.value(7).toUInt();
    m_customerType = intToCustomerType(select.value(8).toUInt());
    m_orgName = select.value(9).toString();
    m_picture = byteArrayToPixmap(select.value(10).toByteArray());
    m_locationRowId = locationRowId;
    m_loginInfosRowId = loginInfosRowId;
    m_location = location;
    m_loginInfos = loginInfos;
    m_amountPaidComputed = false;
    m_totalAmountComputed = false;
    m_totalTaxesComputed = false;
    return true;
}

bool Customer::deleteFromDatabase()
{
    SqlTransaction transaction;
    SqlStatement remove(QStringLiteral("DELETE FROM TCustomer WHERE ID=:id"));
    remove.bind(QStringLiteral(":id"), m_id);
    return remove.exec() && CampaignDatabase::deleteLocation(m_locationRowId)
        && CampaignDatabase::deleteLoginInfos(m_loginInfosRowId) && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const Customer &p_customer)
{
    writeCommonRecord(p_stream, p_customer);
    p_stream << p_customer.m_firstName << qint32(p_customer.m_categoryId)
             << p_customer.m_loginInfos << p_customer.m_location << p_customer.m_status
             << qint32(sexToInt(p_customer.m_sex)) << p_customer.m_specificId
             << qint32(Customer::customerTypeToInt(p_customer.m_customerType))
             << p_customer.m_orgName;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Customer &p_customer)
{
    readCommonRecord(p_stream, p_customer);
    qint32 category = 0;
    qint32 sex = 0;
    p_stream >> p_customer.m_firstName >> category >> p_customer.m_loginInfos
        >> p_customer.m_location >> p_customer.m_status >> sex >> p_customer.m_specificId;
    p_customer.m_categoryId = quint32(category);
    p_customer.m_sex = intToSex(quint32(sex));
    p_customer.m_customerType = Customer::CustomerType::Individual;
    if (p_customer.getDataVersion() >= 226) {
        qint32 type = 0;
        p_stream >> type >> p_customer.m_orgName;
        p_customer.m_customerType = Customer::intToCustomerType(quint32(type));
    }
    p_customer.m_amountPaidComputed = false;
    p_customer.m_totalAmountComputed = false;
    p_customer.m_totalTaxesComputed = false;
    return p_stream;
}

} // namespace KELVOR
