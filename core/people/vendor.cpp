#include "people/vendor.h"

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

Vendor::Vendor() : m_pay(std::make_unique<Pay>()) {}

Vendor::Vendor(unsigned int p_id, const QString &p_name, const QString &p_firstName,
               unsigned int p_idCategory, Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign)
{
    m_person.firstName = p_firstName;
    m_person.categoryId = p_idCategory;
    m_pay = std::make_unique<Pay>(this, p_campaign);
}

Vendor::Vendor(const Vendor &p_other)
    : CampaignObject(p_other),
      m_pay(p_other.m_pay ? std::make_unique<Pay>(*p_other.m_pay) : nullptr),
      m_person(p_other.m_person),
      m_payRowId(p_other.m_payRowId)
{
}

Vendor &Vendor::operator=(const Vendor &p_other)
{
    CampaignObject::operator=(p_other);
    m_person = p_other.m_person;
    // The copy is made before the old scheme goes, so that a self-assignment keeps it.
    m_pay = p_other.m_pay ? std::make_unique<Pay>(*p_other.m_pay) : nullptr;
    m_payRowId = p_other.m_payRowId;
    m_figures.invalidate();
    return *this;
}

Vendor::~Vendor() = default;

void Vendor::setCampaign(Campaign *p_campaign)
{
    CampaignObject::setCampaign(p_campaign);
    if (m_pay)
        m_pay->m_campaign = p_campaign;
}

void Vendor::setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed)
{
    m_person.setLoginInfos(p_login, p_password, p_hashed);
}

void Vendor::setPay(const Pay &p_pay)
{
    m_pay = std::make_unique<Pay>(p_pay);
}

void Vendor::checkValidity() const
{
    checkId();
    checkName();
    m_person.checkFirstName(ObjectType::Vendor, this);
    checkCampaign();
    if (!m_pay)
        throw CampaignException(CampaignException::InvalidData, CampaignException::Major,
                                QCoreApplication::translate("QObject", "NULL Pay pointer"),
                                ObjectType::Vendor, this);
    if (!getCategory())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Vendor Category does not exists"),
                                ObjectType::Vendor, this);
}

void Vendor::repairObject()
{
    repairName();
    m_person.repairFirstName();
    if (!m_pay)
        m_pay = std::make_unique<Pay>(this, m_campaign);
    m_person.repairCategory(m_campaign, ObjectType::VendorCat);
}

CampaignObject *Vendor::getCategory() const
{
    return m_person.category(m_campaign, ObjectType::VendorCat);
}

QString Vendor::getFullName() const
{
    return m_person.fullName(m_name);
}

QString Vendor::getFormattedId() const
{
    return m_person.formattedId(CampaignObject::getFormattedId());
}

uint Vendor::getInternalIdCategory() const
{
    return m_person.internalIdCategory(m_campaign, ObjectType::VendorCat);
}

Amount Vendor::getTotalSales() const
{
    return m_figures.value(TotalSales, [this] {
        return PersonDetails::sumOf(getOrders(), &Order::getAmount);
    });
}

Amount Vendor::getTotalGrossSales() const
{
    return m_figures.value(TotalGrossSales, [this] {
        return PersonDetails::sumOf(getOrders(), &Order::getAmountWithTaxes);
    });
}

Amount Vendor::getTotalCosts() const
{
    return m_figures.value(TotalCosts, [this] {
        return PersonDetails::sumOf(getOrders(), &Order::getCosts);
    });
}

Amount Vendor::getTotalProfits() const
{
    return getTotalGrossSales() - getTotalCosts();
}

uint Vendor::getNumberOfOrders() const
{
    return uint(getOrders().size());
}

QList<Order *> Vendor::getOrders() const
{
    return m_campaign ? m_campaign->getOrdersOfVendor(m_id) : QList<Order *>();
}

void Vendor::recalculateAmounts() const
{
    m_figures.invalidate();
    getTotalGrossSales();
    getTotalSales();
    getTotalCosts();
}

void Vendor::bindFields(SqlStatement &p_statement) const
{
    m_person.bindFields(p_statement);
    p_statement.bind(QStringLiteral(":name"), m_name)
        .bind(QStringLiteral(":infos"), m_informations)
        .bind(QStringLiteral(":picture"), pixmapToByteArray(m_picture));
}

bool Vendor::save() const
{
    bool result = false;
    if (isStoredInDatabase() && m_pay) {
        SqlTransaction transaction;
        SqlStatement update(QStringLiteral(
            "UPDATE TVendor SET Name=:name, FirstName=:firstname, Sex=:sex, Status=:status, "
            "SpecificID=:specificid, Informations=:infos, Picture=:picture, IDCategory=:idcat "
            "WHERE ID=:id"));
        bindFields(update);
        update.bind(QStringLiteral(":id"), m_id);
        result = update.exec() && m_person.updateRows()
            && CampaignDatabase::updatePay(m_pay.get(), m_payRowId) && transaction.commit();
    }
    notifyModified();
    return result;
}

bool Vendor::insertIntoDatabase()
{
    if (!m_pay)
        return false;
    SqlTransaction transaction;
    quint32 locationRowId = 0;
    quint32 loginInfosRowId = 0;
    if (!m_person.insertRows(locationRowId, loginInfosRowId))
        return false;
    const quint32 payRowId = quint32(CampaignDatabase::insertPay(m_pay.get()));
    if (payRowId == 0)
        return false;
    SqlStatement insert(QStringLiteral(
        "INSERT INTO TVendor(ID, Name, FirstName, Sex, Status, SpecificID, Informations, "
        "Picture, IDCategory, IDLocation, IDLoginInfos, IDPay) VALUES(:id, :name, :firstname, "
        ":sex, :status, :specificid, :infos, :picture, :idcat, :idlocation, :idlogininfos, "
        ":idpay)"));
    bindFields(insert);
    insert.bind(QStringLiteral(":id"), m_id)
        .bind(QStringLiteral(":idlocation"), locationRowId)
        .bind(QStringLiteral(":idlogininfos"), loginInfosRowId)
        .bind(QStringLiteral(":idpay"), payRowId);
    if (!insert.exec() || !transaction.commit())
        return false;
    m_person.locationRowId = locationRowId;
    m_person.loginInfosRowId = loginInfosRowId;
    m_payRowId = payRowId;
    return true;
}

bool Vendor::loadFromDatabase(uint p_id)
{
    SqlStatement select(QStringLiteral(
        "SELECT ID, Name, FirstName, Sex, Status, SpecificID, Informations, Picture, IDCategory, "
        "IDLocation, IDLoginInfos, IDPay FROM TVendor WHERE ID=:id"));
    select.bind(QStringLiteral(":id"), p_id);
    if (!select.exec() || !select.next())
        return false;
    PersonDetails person;
    if (!person.loadRows(select.value(9).toUInt(), select.value(10).toUInt()))
        return false;
    const quint32 payRowId = select.value(11).toUInt();
    bool found = false;
    const Pay pay = CampaignDatabase::getPay(payRowId, found);
    if (!found)
        return false;
    person.readFields(select);
    person.categoryId = select.value(8).toUInt();

    m_id = select.value(0).toUInt();
    m_name = select.value(1).toString();
    m_informations = select.value(6).toString();
    m_picture = byteArrayToPixmap(select.value(7).toByteArray());
    m_person = person;
    m_payRowId = payRowId;
    // The row holds no binding: the scheme belongs to this vendor in its campaign.
    m_pay = std::make_unique<Pay>(pay);
    m_pay->m_vendorId = qint32(m_id);
    m_pay->m_campaign = m_campaign;
    m_figures.invalidate();
    return true;
}

bool Vendor::deleteFromDatabase()
{
    SqlTransaction transaction;
    SqlStatement remove(QStringLiteral("DELETE FROM TVendor WHERE ID=:id"));
    remove.bind(QStringLiteral(":id"), m_id);
    return remove.exec() && m_person.deleteRows() && CampaignDatabase::deletePay(m_payRowId)
        && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const Vendor &p_vendor)
{
    writeCommonRecord(p_stream, p_vendor);
    // Every constructed or read vendor has a scheme; one without is written as an unbound
    // scheme of zeros, so that the record keeps its layout.
    p_vendor.m_person.writeHead(p_stream);
    p_stream << (p_vendor.m_pay ? *p_vendor.m_pay : Pay());
    p_vendor.m_person.writeTail(p_stream);
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Vendor &p_vendor)
{
    readCommonRecord(p_stream, p_vendor);
    Pay pay;
    p_vendor.m_person.readHead(p_stream);
    p_stream >> pay;
    p_vendor.setPay(pay);
    p_vendor.m_person.readTail(p_stream);
    p_vendor.m_figures.invalidate();
    return p_stream;
}

} // namespace KELVOR
