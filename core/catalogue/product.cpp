#include "catalogue/product.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/tax.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

namespace {

void throwMissing(const Product *p_product, const char *p_text)
{
    throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                            QCoreApplication::translate("QObject", p_text), ObjectType::Product,
                            p_product);
}

} // namespace

Product::Product() : m_idUnit(Unit::getIdBaseUnit(UnitType::Each)) {}

Product::Product(unsigned int p_id, const QString &p_name, unsigned int p_idCategory,
                 unsigned int p_idSupplier, const Amount &p_basePrice, const Amount &p_priceSold,
                 Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_idCategory(p_idCategory),
      m_idSupplier(p_idSupplier),
      m_idUnit(Unit::getIdBaseUnit(UnitType::Each)),
      m_basePrice(p_basePrice),
      m_priceSold(p_priceSold)
{
}

Product::Product(const Product &p_other) = default;

Product &Product::operator=(const Product &p_other) = default;

void Product::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
    if (!m_campaign->getObject(ObjectType::ProductCat, m_idCategory, TypeID::ById))
        throwMissing(this, QT_TRANSLATE_NOOP("QObject", "Product Category does not exists"));
    if (!m_campaign->getObject(ObjectType::Supplier, m_idSupplier, TypeID::ById))
        throwMissing(this, QT_TRANSLATE_NOOP("QObject", "Supplier does not exists"));
    if (!getUnit())
        throwMissing(this, QT_TRANSLATE_NOOP("QObject", "Unit does not exists"));
}

void Product::repairObject()
{
    repairName();
    if (!m_campaign)
        return;
    // A reference the campaign cannot resolve points at the first object of its kind.
    const auto repair = [this](ObjectType p_type, unsigned int &p_id) {
        if (m_campaign->getObject(p_type, p_id, TypeID::ById))
            return;
        if (const CampaignObject *first = m_campaign->getObject(p_type, 0, TypeID::ByPosition))
            p_id = first->getId();
    };
    repair(ObjectType::ProductCat, m_idCategory);
    repair(ObjectType::Supplier, m_idSupplier);
    repair(ObjectType::Unit, m_idUnit);
}

Unit *Product::getUnit() const
{
    return m_campaign ? m_campaign->getUnit(m_idUnit, TypeID::ById) : nullptr;
}

QString Product::getSpecificID() const
{
    return getFormattedId();
}

Tax *Product::getTax(uint p_n) const
{
    return m_taxes.at(p_n, m_campaign);
}

QString Product::getTaxAbbreviations() const
{
    return m_taxes.abbreviations(m_campaign);
}

QString Product::getFullName() const
{
    return m_name;
}

QString Product::getFormattedId() const
{
    if (!m_specificID.isEmpty())
        return m_specificID;
    return CampaignObject::getFormattedId();
}

QString Product::getSupplierId() const
{
    return m_supplierID.isEmpty() ? getFormattedId() : m_supplierID;
}

uint Product::getInternalIdCategory() const
{
    return m_campaign ? m_campaign->getPositionOfId(ObjectType::ProductCat, m_idCategory)
                      : uint(-1);
}

uint Product::getInternalIdSupplier() const
{
    return m_campaign ? m_campaign->getPositionOfId(ObjectType::Supplier, m_idSupplier)
                      : uint(-1);
}

Amount Product::getProfit() const
{
    return m_priceSold - m_basePrice;
}

float Product::getProfitability() const
{
    // A product given away has no margin to speak of, rather than an infinite one.
    if (m_priceSold == Amount())
        return 0.0f;
    const float profit = getProfit().toFloat();
    return profit / m_priceSold.toFloat() * 100.0f;
}

Amount Product::getPriceWithTaxes() const
{
    return m_priceSold + getTaxesAmount();
}

Amount Product::getTaxesAmount() const
{
    return m_taxes.totalOn(m_priceSold, m_campaign);
}

Amount Product::getTaxAmount(uint p_idTax) const
{
    return m_taxes.amountOf(p_idTax, m_priceSold, m_campaign);
}

Amount Product::getTaxAmount(const Tax *p_tax) const
{
    return p_tax ? getTaxAmount(p_tax->getId()) : Amount();
}

void Product::addTax(uint p_idTax)
{
    m_taxes.add(p_idTax);
}

void Product::addTax(const Tax *p_tax)
{
    if (p_tax)
        addTax(p_tax->getId());
}

bool Product::removeTax(uint p_idTax)
{
    return m_taxes.remove(p_idTax);
}

bool Product::removeTax(const Tax *p_tax)
{
    return p_tax && removeTax(p_tax->getId());
}

void Product::setUnit(const Unit *p_unit)
{
    if (p_unit)
        m_idUnit = p_unit->getId();
}

bool Product::insertTaxRows() const
{
    return m_taxes.insertRows(
        QStringLiteral("INSERT INTO TTaxProduct(IDProduct, IDTax) VALUES(:owner, :tax)"), m_id);
}

void Product::bindFields(SqlStatement &p_statement) const
{
    p_statement.bind(QStringLiteral(":name"), m_name)
        .bind(QStringLiteral(":baseprice"), m_basePrice.toDouble())
        .bind(QStringLiteral(":pricesold"), m_priceSold.toDouble())
        .bind(QStringLiteral(":status"), m_status)
        .bind(QStringLiteral(":specificid"), m_specificID)
        .bind(QStringLiteral(":supplierid"), m_supplierID)
        .bind(QStringLiteral(":picture"), pixmapToByteArray(m_picture))
        .bind(QStringLiteral(":infos"), m_informations)
        .bind(QStringLiteral(":idcat"), m_idCategory)
        .bind(QStringLiteral(":idsupp"), m_idSupplier)
        .bind(QStringLiteral(":idunit"), m_idUnit)
        .bind(QStringLiteral(":stddelqty"), m_stdDeliveryQuantity.toDouble())
        .bind(QStringLiteral(":canbesold"), m_canBeSold)
        .bind(QStringLiteral(":stdsellingqty"), m_stdSellingQuantity.toDouble())
        .bind(QStringLiteral(":begin"), m_stockAtBeginOfPeriod.toDouble())
        .bind(QStringLiteral(":security"), m_securityStock.toDouble());
}

bool Product::save() const
{
    bool result = false;
    if (isStoredInDatabase()) {
        SqlTransaction transaction;
        SqlStatement update(QStringLiteral(
            "UPDATE TProduct SET Name=:name, BasePrice=:baseprice, PriceSold=:pricesold, "
            "Status=:status, SpecificID=:specificid, SupplierID=:supplierid, Picture=:picture, "
            "Informations=:infos, IDCategory=:idcat, IDSupplier=:idsupp, IDUnit=:idunit, "
            "StdDelQuantity=:stddelqty, CanBeSold=:canbesold, StdSellingQuantity=:stdsellingqty, "
            "BeginOfPeriodStock=:begin, SecurityStock=:security WHERE ID=:id"));
        bindFields(update);
        update.bind(QStringLiteral(":id"), m_id);
        SqlStatement removeTaxes(QStringLiteral("DELETE FROM TTaxProduct WHERE IDProduct=:id"));
        removeTaxes.bind(QStringLiteral(":id"), m_id);
        result = update.exec() && removeTaxes.exec() && insertTaxRows() && transaction.commit();
    }
    notifyModified();
    return result;
}

bool Product::insertIntoDatabase()
{
    SqlTransaction transaction;
    SqlStatement insert(QStringLiteral(
        "INSERT INTO TProduct(ID, Name, BasePrice, PriceSold, Status, SpecificID, SupplierID, "
        "Picture, Informations, IDCategory, IDSupplier, IDUnit, StdDelQuantity, CanBeSold, "
        "StdSellingQuantity, BeginOfPeriodStock, SecurityStock) VALUES(:id, :name, :baseprice, "
        ":pricesold, :status, :specificid, :supplierid, :picture, :infos, :idcat, :idsupp, "
        ":idunit, :stddelqty, :canbesold, :stdsellingqty, :begin, :security)"));
    insert.bind(QStringLiteral(":id"), m_id);
    bindFields(insert);
    return insert.exec() && insertTaxRows() && transaction.commit();
}

bool Product::loadFromDatabase(uint p_id)
{
    SqlStatement select(QStringLiteral(
        "SELECT ID, Name, BasePrice, PriceSold, Status, SpecificID, Picture, Informations, "
        "IDCategory, IDSupplier, IDUnit, StdDelQuantity, CanBeSold, StdSellingQuantity, "
        "BeginOfPeriodStock, SecurityStock, SupplierID FROM TProduct WHERE ID=:id"));
    select.bind(QStringLiteral(":id"), p_id);
    if (!select.exec() || !select.next())
        return false;
    TaxList taxes;
    if (!taxes.loadRows(
            QStringLiteral("SELECT IDTax FROM TTaxProduct WHERE IDProduct=:id ORDER BY ID"), p_id))
        return false;

    m_id = select.value(0).toUInt();
    m_name = select.value(1).toString();
    m_basePrice = Amount(select.value(2).toDouble());
    m_priceSold = Amount(select.value(3).toDouble());
    m_status = select.value(4).toBool();
    m_specificID = select.value(5).toString();
    m_picture = byteArrayToPixmap(select.value(6).toByteArray());
    m_informations = select.value(7).toString();
    m_idCategory = select.value(8).toUInt();
    m_idSupplier = select.value(9).toUInt();
    m_idUnit = select.value(10).toUInt();
    m_stdDeliveryQuantity = Quantity(select.value(11).toDouble());
    m_canBeSold = select.value(12).toBool();
    m_stdSellingQuantity = Quantity(select.value(13).toDouble());
    m_stockAtBeginOfPeriod = Quantity(select.value(14).toDouble());
    m_securityStock = Quantity(select.value(15).toDouble());
    m_supplierID = select.value(16).toString();
    m_taxes = taxes;
    return true;
}

bool Product::deleteFromDatabase()
{
    // The tax links refer to the product's row: they go first.
    SqlTransaction transaction;
    SqlStatement removeTaxes(QStringLiteral("DELETE FROM TTaxProduct WHERE IDProduct=:id"));
    removeTaxes.bind(QStringLiteral(":id"), m_id);
    SqlStatement remove(QStringLiteral("DELETE FROM TProduct WHERE ID=:id"));
    remove.bind(QStringLiteral(":id"), m_id);
    return removeTaxes.exec() && remove.exec() && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const Product &p_product)
{
    writeCommonRecord(p_stream, p_product);
    p_stream << qint32(p_product.m_idCategory) << qint32(p_product.m_idSupplier)
             << qint32(p_product.m_idUnit) << p_product.m_basePrice << p_product.m_priceSold
             << p_product.m_status << p_product.m_specificID << p_product.m_stdDeliveryQuantity
             << p_product.m_securityStock << p_product.m_supplierID << p_product.m_canBeSold
             << p_product.m_stdSellingQuantity;
    p_product.m_taxes.write(p_stream);
    p_stream << p_product.m_stockAtBeginOfPeriod;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Product &p_product)
{
    const qint32 version = p_product.getDataVersion();
    readCommonRecord(p_stream, p_product);
    qint32 idCategory = 0;
    qint32 idSupplier = 0;
    p_stream >> idCategory >> idSupplier;
    p_product.m_idCategory = quint32(idCategory);
    p_product.m_idSupplier = quint32(idSupplier);
    if (version >= 210) {
        qint32 idUnit = 0;
        p_stream >> idUnit;
        p_product.m_idUnit = quint32(idUnit);
    } else {
        p_product.m_idUnit = Unit::getIdBaseUnit(UnitType::Each);
    }
    if (version >= 202) {
        p_stream >> p_product.m_basePrice >> p_product.m_priceSold;
    } else {
        float basePrice = 0.0f;
        float priceSold = 0.0f;
        p_stream >> basePrice >> priceSold;
        p_product.m_basePrice = Amount(basePrice);
        p_product.m_priceSold = Amount(priceSold);
    }
    if (version < 210) {
        // Taxes of these versions were not tied to products: the list is skipped. A count
        // beyond the bytes left stops at the end of the stream, which the reader then sees.
        quint32 count = 0;
        p_stream >> count;
        for (quint32 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i) {
            quint32 ignored = 0;
            p_stream >> ignored;
        }
    }
    p_stream >> p_product.m_status >> p_product.m_specificID;
    p_product.m_stdDeliveryQuantity = Quantity(1);
    if (version >= 212)
        p_stream >> p_product.m_stdDeliveryQuantity;
    p_product.m_securityStock = Quantity();
    if (version >= 221)
        p_stream >> p_product.m_securityStock;
    p_product.m_supplierID.clear();
    if (version >= 225)
        p_stream >> p_product.m_supplierID;
    p_product.m_canBeSold = false;
    p_product.m_stdSellingQuantity = Quantity(1);
    if (version >= 266) {
        p_stream >> p_product.m_canBeSold >> p_product.m_stdSellingQuantity;
        p_product.m_taxes.read(p_stream);
    }
    if (version >= 269)
        p_stream >> p_product.m_stockAtBeginOfPeriod;
    return p_stream;
}

} // namespace KELVOR
