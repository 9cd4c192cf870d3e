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
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_firstName(p_firstName),
      m_categoryId(p_idCategory)
{
    m_pay = std::make_unique<Pay>(this, p_campaign);
}

Vendor::Vendor(const Vendor &p_other)
    : CampaignObject(p_other),
      m_pay(p_other.m_pay ? std::make_unique<Pay>(*p_other.m_pay) : nullptr),
      m_firstName(p_other.m_firstName),
      m_categoryId(p_other.m_categoryId),
      m_loginInfos(p_other.m_loginInfos),
      m_location(p_other.m_location),
      m_status(p_other.m_status),
      m_sex(p_other.m_sex),
      m_specificId(p_other.m_specificId),
      m_loginInfosRowId(p_other.m_loginInfosRowId),
      m_locationRowId(p_other.m_locationRowId),
      m_payRowId(p_other.m_payRowId)
{
}

Vendor &Vendor::operator=(const Vendor &p_other)
{
    CampaignObject::operator=(p_other);
    m_firstName = p_other.m_firstName;
    m_categoryId = p_other.m_categoryId;
    m_loginInfos = p_other.m_loginInfos;
    m_location = p_other.m_location;
    m_status = p_other.m_status;
    m_sex = p_other.m_sex;
    m_specificId = p_other.m_specificId;
    m_locationRowId = p_other.m_locationRowId;
    m_loginInfosRowId = p_other.m_loginInfosRowId;
    // The copy is made before the old scheme goes, so that a self-assignment keeps it.
    m_pay = p_other.m_pay ? std::make_unique<Pay>(*p_other.m_pay) : nullptr;
    m_payRowId = p_other.m_payRowId;
    m_totalSalesComputed = false;
    m_totalGrossSalesComputed = false;
    m_totalCostsComputed = false;
    return *this;
}

Vendor::~Vendor() = default;

void Vendor::setPayCampaign(Campaign *p_campaign)
{
    if (m_pay)
        m_pay->m_campaign = p_campaign;
}

void Vendor::setLoginInfos(const QString &p_login, const QString &p_password, MD5Hashed p_hashed)
{
    m_loginInfos.setLogin(p_login);
    m_loginInfos.setPassword(p_hashed == MD5Hashed::NotHashed ? hashMD5(p_password) : p_password);
}

void Vendor::setPay(const Pay &p_pay)
{
    m_pay = std::make_unique<Pay>(p_pay);
}

void Vendor::checkValidity() const
{
    checkId();
    if (m_name.isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No name"),
                                ObjectType::Vendor, this);
    if (m_firstName.isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No first name"),
                                ObjectType::Vendor, this);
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
    if (m_name.isEmpty())
        m_name = QCoreApplication::translate("QObject", "Unknown");
    if (m_firstName.isEmpty())
        m_firstName = QCoreApplication::translate("QObject", "Unknown");
    if (!m_pay)
        m_pay = std::make_unique<Pay>(this, m_campaign);
    if (m_campaign && !getCategory()) {
        if (const CampaignObject *first = m_campaign->getObject(ObjectType::VendorCat, 0, TypeID::ByPosition))
            m_categoryId = first->getId();
    }
}

CampaignObject *Vendor::getCategory() const
{
    // TODO: Campaign::getVendorCat(m_categoryId, TypeID::ById) once VendorCat is part of
    // the library; until then no campaign holds a vendor category and this is null.
    return m_campaign ? m_campaign->getObject(ObjectType::VendorCat, m_categoryId, TypeID::ById)
                      : nullptr;
}

QString Vendor::getFullName() const
{
    return m_name + QStringLiteral(", ") + m_firstName;
}

QString Vendor::getFormattedId() const
{
    if (!m_specificId.isEmpty())
        return m_specificId;
    return CampaignObject::getFormattedId();
}

uint Vendor::getInternalId() const
{
    return CampaignObject::getInternalId();
}

uint Vendor::getInternalIdCategory() const
{
    const CampaignObject *category = getCategory();
    return category ? category->getInternalId() : uint(-1);
}

template <class Visit> void Vendor::forEachOrder(Visit p_visit) const
{
    if (!m_campaign)
        return;
    const unsigned int count = m_campaign->getNumberOfOrders();
    for (unsigned int i = 0; i < count; ++i) {
        Order *order = m_campaign->getOrder(i);
        if (order->getVendorId() == m_id)
            p_visit(order);
    }
}

Amount Vendor::getTotalSales() const
{
    if (!m_totalSalesComputed) {
        m_totalSales = Amount();
        forEachOrder([this](const Order *order) { m_totalSales += order->getAmount(); });
        m_totalSalesComputed = true;
    }
    return m_totalSales;
}

Amount Vendor::getTotalGrossSales() const
{
    if (!m_totalGrossSalesComputed) {
        m_totalGrossSales = Amount();
        forEachOrder([this](const Order *order) {
            m_totalGrossSales += order->getAmountWithTaxes();
        });
        m_totalGrossSalesComputed = true;
    }
    return m_totalGrossSales;
}

Amount Vendor::getTotalCosts() const
{
    if (!m_totalCostsComputed) {
        m_totalCosts = Amount();
        forEachOrder([this](const Order *order) { m_totalCosts += order->getCosts(); });
        m_totalCostsComputed = true;
    }
    return m_totalCosts;
}

Amount Vendor::getTotalProfits() const
{
    return getTotalSales() - getTotalCosts();
}

uint Vendor::getNumberOfOrders() const
{
    uint count = 0;
    forEachOrder([&count](const Order *) { ++count; });
    return count;
}

QList<Order *> Vendor::getOrders() const
{
    QList<Order *> orders;
    forEachOrder([&orders](Order *order) { orders.append(order); });
    return orders;
}

void Vendor::recalculateAmounts() const
{
    m_totalSalesComputed = false;
    m_totalGrossSalesComputed = false;
    m_totalCostsComputed = false;
    getTotalGrossSales();
    getTotalSales();
    getTotalCosts();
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
        update.bind(QStringLiteral(":name"), m_name)
            .bind(QStringLiteral(":firstname"), m_firstName)
            .bind(QStringLiteral(":sex"), uint(sexToInt(m_sex)))
            .bind(QStringLiteral(":status"), m_status)
            .bind(QStringLiteral(":specificid"), m_specificId)
            .bind(QStringLiteral(":infos"), m_informations)
            .bind(QStringLiteral(":picture"), pixmapToByteArray(m_picture))
            .bind(QStringLiteral(":idcat"), m_categoryId)
            .bind(QStringLiteral(":id"), m_id);
        result = update.exec() && CampaignDatabase::updateLocation(&m_location, m_locationRowId)
            && CampaignDatabase::updateLoginInfos(&m_loginInfos, m_loginInfosRowId)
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
    const quint32 locationRowId = quint32(CampaignDatabase::insertLocation(&m_location));
    if (locationRowId == 0)
        return false;
    const quint32 loginInfosRowId = quint32(CampaignDatabase::insertLoginInfos(&m_loginInfos));
    if (loginInfosRowId == 0)
        return false;
    const quint32 payRowId = quint32(CampaignDatabase::insertPay(m_pay.get()));
    if (payRowId == 0)
        return false;
    SqlStatement insert(QStringLiteral(
        "INSERT INTO TVendor(ID, Name, FirstName, Sex, Status, SpecificID, Informations, "
        "Picture, IDCategory, IDLocation, IDLoginInfos, IDPay) VALUES(:id, :name, :firstname, "
        ":sex, :status, :specificid, :infos, :picture, :idcat, :idlocation, :idlogininfos, "
        ":idpay)"));
    insert.bind(QStringLiteral(":id"), m_id)
        .bind(QStringLiteral(":name"), m_name)
        .bind(QStringLiteral(":firstname"), m_firstName)
        .bind(QStringLiteral(":sex"), uint(sexToInt(m_sex)))
        .bind(QStringLiteral(":status"), m_status)
        .bind(QStringLiteral(":specificid"), m_specificId)
        .bind(QStringLiteral(":infos"), m_informations)
        .bind(QStringLiteral(":picture"), pixmapToByteArray(m_picture))
        .bind(QStringLiteral(":idcat"), m_categoryId)
        .bind(QStringLiteral(":idlocation"), locationRowId)
        .bind(QStringLiteral(":idlogininfos"), loginInfosRowId)
        .bind(QStringLiteral(":idpay"), payRowId);
    if (!insert.exec() || !transaction.commit())
        return false;
    m_locationRowId = locationRowId;
    m_loginInfosRowId = loginInfosRowId;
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
    const quint32 locationRowId = select.value(9).toUInt();
    const quint32 loginInfosRowId = select.value(10).toUInt();
    const quint32 payRowId = select.value(11).toUInt();
    bool found = false;
    const Location location = CampaignDatabase::getLocation(locationRowId, found);
    if (!found)
        return false;
    const LoginInfos loginInfos = CampaignDatabase::getLoginInfos(loginInfosRowId, found);
    if (!found)
        return false;
    const Pay pay = CampaignDatabase::getPay(payRowId, found);
    if (!found)
        return false;

    m_id = select.value(0).toUInt();
    m_name = select.value(1).toString();
    m_firstName = select.value(2).toString();
    m_sex = intToSex(select.value(3).toUInt());
    m_status = select.value(4).toBool();
    m_specificId = select.value(5).toString();
    m_informations = select.value(6).toString();
    m_picture = byteArrayToPixmap(select.value(7).toByteArray());
    m_categoryId = select.value(8).toUInt();
    m_locationRowId = locationRowId;
    m_loginInfosRowId = loginInfosRowId;
    m_payRowId = payRowId;
    m_location = location;
    m_loginInfos = loginInfos;
    // The row holds no binding: the scheme belongs to this vendor in its campaign.
    m_pay = std::make_unique<Pay>(pay);
    m_pay->m_vendorId = qint32(m_id);
    m_pay->m_campaign = m_campaign;
    m_totalSalesComputed = false;
    m_totalGrossSalesComputed = false;
    m_totalCostsComputed = false;
    return true;
}

bool Vendor::deleteFromDatabase()
{
    SqlTransaction transaction;
    SqlStatement remove(QStringLiteral("DELETE FROM TVendor WHERE ID=:id"));
    remove.bind(QStringLiteral(":id"), m_id);
    return remove.exec() && CampaignDatabase::deleteLocation(m_locationRowId)
        && CampaignDatabase::deleteLoginInfos(m_loginInfosRowId)
        && CampaignDatabase::deletePay(m_payRowId) && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const Vendor &p_vendor)
{
    writeCommonRecord(p_stream, p_vendor);
    // Every constructed or read vendor has a scheme; one without is written as an unbound
    // scheme of zeros, so that the record keeps its layout.
    const Pay pay = p_vendor.m_pay ? *p_vendor.m_pay : Pay();
    p_stream << p_vendor.m_firstName << qint32(p_vendor.m_categoryId) << p_vendor.m_loginInfos
             << p_vendor.m_location << pay << p_vendor.m_status << qint32(sexToInt(p_vendor.m_sex))
             << p_vendor.m_specificId;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Vendor &p_vendor)
{
    readCommonRecord(p_stream, p_vendor);
    qint32 category = 0;
    Pay pay;
    qint32 sex = 0;
    p_stream >> p_vendor.m_firstName >> category >> p_vendor.m_loginInfos >> p_vendor.m_location
        >> pay;
    p_vendor.m_categoryId = quint32(category);
    p_vendor.setPay(pay);
    p_stream >> p_vendor.m_status >> sex >> p_vendor.m_specificId;
    p_vendor.m_sex = intToSex(quint32(sex));
    p_vendor.m_totalSalesComputed = false;
    p_vendor.m_totalGrossSalesComputed = false;
    p_vendor.m_totalCostsComputed = false;
    return p_stream;
}

} // namespace KELVOR
