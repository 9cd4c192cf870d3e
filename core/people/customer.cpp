#include "people/customer.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/utilities.h"
#include "people/order.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

Customer::Customer() = default;

Customer::Customer(unsigned int p_id, const QString &p_name, const QString &p_firstName,
                   unsigned int p_idCategory, Campaign *p_campaign,
                   const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign)
{
    m_person.firstName = p_firstName;
    m_person.categoryId = p_idCategory;
}

Customer::Customer(const Customer &p_other) = default;

Customer &Customer::operator=(const Customer &p_other) = default;

Customer::~Customer() = default;

bool Customer::operator==(const Customer &p_other) const
{
    return CampaignObject::operator==(p_other) && m_person.firstName == p_other.m_person.firstName
        && m_person.categoryId == p_other.m_person.categoryId;
}

void Customer::setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed)
{
    m_person.setLoginInfos(p_login, p_password, p_hashed);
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
    checkName();
    m_person.checkFirstName(ObjectType::Customer, this);
    checkCampaign();
    if (!getCategory())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Customer Category does not exists"),
                                ObjectType::Customer, this);
}

void Customer::repairObject()
{
    repairName();
    m_person.repairFirstName();
    m_person.repairCategory(m_campaign, ObjectType::CustomerCat);
}

CampaignObject *Customer::getCategory() const
{
    return m_person.category(m_campaign, ObjectType::CustomerCat);
}

QString Customer::getFullName() const
{
    return m_person.fullName(m_name);
}

QString Customer::getFormattedId() const
{
    return m_person.formattedId(CampaignObject::getFormattedId());
}

uint Customer::getInternalIdCategory() const
{
    return m_person.internalIdCategory(m_campaign, ObjectType::CustomerCat);
}

Amount Customer::getTotalAmount() const
{
    return m_figures.value(TotalAmount, [this] {
        return PersonDetails::sumOf(getOrders(), &Order::getAmount);
    });
}

Amount Customer::getTotalTaxes() const
{
    return m_figures.value(TotalTaxes, [this] {
        return PersonDetails::sumOf(getOrders(), &Order::getTotalTaxes);
    });
}

Amount Customer::getTotalAmountWithTaxes() const
{
    return getTotalTaxes() + getTotalAmount();
}

Amount Customer::getAmountPaid() const
{
    // TODO: the sum of Payment::getAmount() over the campaign's payments whose customer
    // id is m_id, once Payment is part of the library; a campaign holds none until then.
    return m_figures.value(AmountPaid, [] { return Amount(); });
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
    return uint(getOrders().size());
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
    return m_campaign ? m_campaign->getOrdersOfCustomer(m_id) : QList<Order *>();
}

void Customer::recalculateAmounts() const
{
    m_figures.invalidate();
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
        bindFields(update);
        update.bind(QStringLiteral(":id"), m_id);
        result = update.exec() && m_person.updateRows() && transaction.commit();
    }
    notifyModified();
    return result;
}

void Customer::bindFields(SqlStatement &p_statement) const
{
    m_person.bindFields(p_statement);
    p_statement.bind(QStringLiteral(":name"), m_name)
        .bind(QStringLiteral(":infos"), m_informations)
        .bind(QStringLiteral(":ctype"), customerTypeToInt(m_customerType))
        .bind(QStringLiteral(":picture"), pixmapToByteArray(m_picture))
        .bind(QStringLiteral(":orgname"), m_orgName);
}

bool Customer::insertIntoDatabase()
{
    SqlTransaction transaction;
    quint32 locationRowId = 0;
    quint32 loginInfosRowId = 0;
    if (!m_person.insertRows(locationRowId, loginInfosRowId))
        return false;
    SqlStatement insert(QStringLiteral(
        "INSERT INTO TCustomer(ID, Name, FirstName, Sex, Status, SpecificID, Informations, "
        "IDCategory, CustomerType, OrgName, Picture, IDLocation, IDLoginInfos) VALUES(:id, "
        ":name, :firstname, :sex, :status, :specificid, :infos, :idcat, :ctype, :orgname, "
        ":picture, :idlocation, :idlogininfos)"));
    bindFields(insert);
    insert.bind(QStringLiteral(":id"), m_id)
        .bind(QStringLiteral(":idlocation"), locationRowId)
        .bind(QStringLiteral(":idlogininfos"), loginInfosRowId);
    if (!insert.exec() || !transaction.commit())
        return false;
    m_person.locationRowId = locationRowId;
    m_person.loginInfosRowId = loginInfosRowId;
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
    PersonDetails person;
    if (!person.loadRows(select.value(11).toUInt(), select.value(12).toUInt()))
        return false;
    person.readFields(select);
    person.categoryId = select.value(7).toUInt();

    m_id = select.value(0).toUInt();
    m_name = select.value(1).toString();
    m_informations = select.value(6).toString();
    m_customerType = intToCustomerType(select.value(8).toUInt());
    m_orgName = select.value(9).toString();
    m_picture = byteArrayToPixmap(select.value(10).toByteArray());
    m_person = person;
    m_figures.invalidate();
    return true;
}

bool Customer::deleteFromDatabase()
{
    SqlTransaction transaction;
    SqlStatement remove(QStringLiteral("DELETE FROM TCustomer WHERE ID=:id"));
    remove.bind(QStringLiteral(":id"), m_id);
    return remove.exec() && m_person.deleteRows() && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const Customer &p_customer)
{
    writeCommonRecord(p_stream, p_customer);
    p_customer.m_person.writeHead(p_stream);
    p_customer.m_person.writeTail(p_stream);
    p_stream << qint32(Customer::customerTypeToInt(p_customer.m_customerType))
             << p_customer.m_orgName;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Customer &p_customer)
{
    readCommonRecord(p_stream, p_customer);
    p_customer.m_person.readHead(p_stream);
    p_customer.m_person.readTail(p_stream);
    p_customer.m_customerType = Customer::CustomerType::Individual;
    if (p_customer.getDataVersion() >= 226) {
        qint32 type = 0;
        p_stream >> type >> p_customer.m_orgName;
        p_customer.m_customerType = Customer::intToCustomerType(quint32(type));
    }
    p_customer.m_figures.invalidate();
    return p_stream;
}

} // namespace KELVOR
