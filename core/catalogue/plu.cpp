#include "catalogue/plu.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/salesfigures.h"
#include "campaign/utilities.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

PLU::PLU() = default;

PLU::PLU(unsigned int p_id, const QString &p_name, unsigned int p_idCategory,
         const Amount &p_priceSold, Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_idCategory(p_idCategory),
      m_priceSold(p_priceSold)
{
    m_posButton.textLine1 = p_name;
    m_posButton.backgroundColor = QColor(Qt::lightGray);
    m_posButton.buttonStyle = POSButtonContent::TextStyle;
}

PLU::PLU(const PLU &p_other)
    : CampaignObject(p_other),
      m_idCategory(p_other.m_idCategory),
      m_priceSold(p_other.m_priceSold),
      m_taxes(p_other.m_taxes),
      m_status(p_other.m_status),
      m_inCatalogue(p_other.m_inCatalogue),
      m_extraCosts(p_other.m_extraCosts),
      m_posButton(p_other.m_posButton),
      m_specificID(p_other.m_specificID),
      m_posButtonRowId(p_other.m_posButtonRowId)
{
    copyItems(p_other);
}

PLU &PLU::operator=(const PLU &p_other)
{
    if (this == &p_other)
        return *this;
    CampaignObject::operator=(p_other);
    m_idCategory = p_other.m_idCategory;
    m_priceSold = p_other.m_priceSold;
    m_taxes = p_other.m_taxes;
    m_status = p_other.m_status;
    m_inCatalogue = p_other.m_inCatalogue;
    m_extraCosts = p_other.m_extraCosts;
    m_posButton = p_other.m_posButton;
    m_specificID = p_other.m_specificID;
    m_posButtonRowId = p_other.m_posButtonRowId;
    copyItems(p_other);
    return *this;
}

PLU::~PLU() = default;

void PLU::copyItems(const PLU &p_other)
{
    m_items.clear();
    m_items.reserve(p_other.m_items.size());
    for (const auto &item : p_other.m_items)
        m_items.push_back(std::make_unique<PLUItem>(*item));
}

bool PLU::operator==(const PLU &p_other) const
{
    if (!CampaignObject::operator==(p_other) || m_idCategory != p_other.m_idCategory
        || m_priceSold != p_other.m_priceSold || m_taxes != p_other.m_taxes
        || m_status != p_other.m_status || m_inCatalogue != p_other.m_inCatalogue
        || m_extraCosts != p_other.m_extraCosts || m_posButton != p_other.m_posButton
        || m_specificID != p_other.m_specificID || m_items.size() != p_other.m_items.size())
        return false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!(*m_items[i] == *p_other.m_items[i]))
            return false;
    }
    return true;
}

void PLU::setCampaign(Campaign *p_campaign)
{
    CampaignObject::setCampaign(p_campaign);
    for (const auto &item : m_items)
        item->setCampaign(p_campaign);
}

void PLU::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
    if (!m_campaign->getObject(ObjectType::PLUCat, m_idCategory, TypeID::ById))
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject",
                                                            "PLU Category does not exists"),
                                ObjectType::PLU, this);
    for (uint i = 0; i < getNumberOfTaxes(); ++i) {
        if (!getTax(i))
            throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                    QCoreApplication::translate("QObject", "Tax does not exists"),
                                    ObjectType::PLU, this);
    }
    for (const auto &item : m_items) {
        if (!item->getCampaign())
            throw CampaignException(CampaignException::NullCampaign, CampaignException::Major,
                                    QCoreApplication::translate("QObject",
                                                                "NULL Campaign Pointer"),
                                    ObjectType::PLU, this);
        if (!item->getProduct())
            throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                    QCoreApplication::translate("QObject",
                                                                "Product does not exists"),
                                    ObjectType::PLU, this);
    }
}

void PLU::repairObject()
{
    repairName();
    if (!m_campaign)
        return;
    if (!m_campaign->getObject(ObjectType::PLUCat, m_idCategory, TypeID::ById)) {
        if (const CampaignObject *first = m_campaign->getObjectByType(ObjectType::PLUCat, 0))
            m_idCategory = first->getId();
    }
    m_taxes.removeMissing(*m_campaign);
    std::erase_if(m_items, [](const std::unique_ptr<PLUItem> &p_item) {
        return !p_item->getProduct();
    });
}

Tax *PLU::getTax(uint p_n) const
{
    return m_taxes.at(p_n, m_campaign);
}

QString PLU::getSpecificID() const
{
    return getFormattedId();
}

QString PLU::getTaxAbbreviations() const
{
    return m_taxes.abbreviations(m_campaign);
}

QString PLU::getFormattedId() const
{
    if (!m_specificID.isEmpty())
        return m_specificID;
    return CampaignObject::getFormattedId();
}

QString PLU::getFullName() const
{
    return m_name;
}

Amount PLU::getCostsWithoutExtras() const
{
    Amount costs;
    for (const auto &item : m_items)
        costs += item->getCosts();
    return costs;
}

Amount PLU::getCosts() const
{
    return getCostsWithoutExtras() + m_extraCosts;
}

Amount PLU::getRecommendedPrice() const
{
    Amount price;
    for (const auto &item : m_items)
        price += item->getRecommendedPrice();
    return price;
}

Amount PLU::getPriceWithTaxes() const
{
    return m_priceSold + getTaxesAmount();
}

Amount PLU::getTaxesAmount() const
{
    return m_taxes.totalOn(m_priceSold, m_campaign);
}

Amount PLU::getTaxAmount(uint p_idTax) const
{
    return m_taxes.amountOf(p_idTax, m_priceSold, m_campaign);
}

Amount PLU::getTaxAmount(const Tax *p_tax) const
{
    return p_tax ? getTaxAmount(p_tax->getId()) : Amount();
}

Amount PLU::getProfit() const
{
    return m_priceSold - getCosts();
}

float PLU::getProfitability() const
{
    // A PLU given away has no margin to speak of, rather than an infinite one.
    if (m_priceSold == Amount())
        return 0.0f;
    return getProfit().toFloat() / m_priceSold.toFloat() * 100.0f;
}

void PLU::addItem(PLUItem *p_item)
{
    if (p_item)
        m_items.push_back(std::make_unique<PLUItem>(*p_item));
}

void PLU::addItem(const Product *p_product, const Quantity &p_quantity)
{
    m_items.push_back(std::make_unique<PLUItem>(p_product, p_quantity, m_campaign));
}

void PLU::addItem(uint p_idProduct, const Quantity &p_quantity)
{
    m_items.push_back(std::make_unique<PLUItem>(p_idProduct, p_quantity, m_campaign));
}

PLUItem *PLU::getItem(uint p_n) const
{
    return p_n < getNumberOfItems() ? m_items[p_n].get() : nullptr;
}

bool PLU::removeItem(uint p_n)
{
    if (p_n >= getNumberOfItems())
        return false;
    m_items.erase(m_items.begin() + p_n);
    return true;
}

void PLU::removeAllItems()
{
    m_items.clear();
}

Quantity PLU::getQuantityOfProducts(uint p_idProduct) const
{
    Quantity quantity;
    for (const auto &item : m_items) {
        if (item->getProductId() == p_idProduct)
            quantity += item->getQuantity();
    }
    return quantity;
}

Quantity PLU::getQuantityOfProducts(const Product *p_product) const
{
    return p_product ? getQuantityOfProducts(p_product->getId()) : Quantity();
}

void PLU::addTax(uint p_idTax)
{
    m_taxes.add(p_idTax);
}

void PLU::addTax(const Tax *p_tax)
{
    if (p_tax)
        addTax(p_tax->getId());
}

bool PLU::removeTax(uint p_idTax)
{
    return m_taxes.remove(p_idTax);
}

bool PLU::removeTax(const Tax *p_tax)
{
    return p_tax && removeTax(p_tax->getId());
}

int PLU::getSoldStock() const
{
    return m_campaign ? m_campaign->getSalesFigures().soldStock(m_id) : 0;
}

void PLU::bindFields(SqlStatement &p_statement) const
{
    p_statement.bind(QStringLiteral(":name"), m_name)
        .bind(QStringLiteral(":infos"), m_informations)
        .bind(QStringLiteral(":pricesold"), m_priceSold.toDouble())
        .bind(QStringLiteral(":status"), m_status)
        .bind(QStringLiteral(":incatal"), m_inCatalogue)
        .bind(QStringLiteral(":extra"), m_extraCosts.toDouble())
        .bind(QStringLiteral(":specificid"), m_specificID)
        .bind(QStringLiteral(":idcat"), m_idCategory)
        .bind(QStringLiteral(":picture"), pixmapToByteArray(m_picture));
}

bool PLU::insertListRows() const
{
    if (!m_taxes.insertRows(
            QStringLiteral("INSERT INTO TTaxPLU(IDPLU, IDTax) VALUES(:owner, :tax)"), m_id))
        return false;
    SqlStatement insertItem(QStringLiteral(
        "INSERT INTO TPLUItem(IDPLU, IDProduct, Quantity) VALUES(:idplu, :idprod, :qty)"));
    for (const auto &item : m_items) {
        insertItem.bind(QStringLiteral(":idplu"), m_id)
            .bind(QStringLiteral(":idprod"), item->getProductId())
            .bind(QStringLiteral(":qty"), item->getQuantity().toDouble());
        if (!insertItem.exec())
            return false;
    }
    return true;
}

bool PLU::save() const
{
    bool result = false;
    if (isStoredInDatabase()) {
        SqlTransaction transaction;
        SqlStatement update(QStringLiteral(
            "UPDATE TPLU SET Name=:name, PriceSold=:pricesold, Status=:status, "
            "InCatalogue=:incatal, ExtraCosts=:extra, SpecificID=:specificid, Picture=:picture, "
            "IDCategory=:idcat, Informations=:infos WHERE ID=:id"));
        bindFields(update);
        update.bind(QStringLiteral(":id"), m_id);
        SqlStatement removeTaxes(QStringLiteral("DELETE FROM TTaxPLU WHERE IDPLU=:id"));
        removeTaxes.bind(QStringLiteral(":id"), m_id);
        SqlStatement removeItems(QStringLiteral("DELETE FROM TPLUItem WHERE IDPLU=:id"));
        removeItems.bind(QStringLiteral(":id"), m_id);
        result = update.exec()
            && CampaignDatabase::updatePOSButtonContent(&m_posButton, m_posButtonRowId)
            && removeTaxes.exec() && removeItems.exec() && insertListRows()
            && transaction.commit();
    }
    notifyModified();
    return result;
}

bool PLU::insertIntoDatabase()
{
    // The button-content row belongs to the PLU: it is written in the same transaction, so
    // that a PLU that cannot be written leaves no such row behind.
    SqlTransaction transaction;
    const int rowId = CampaignDatabase::insertPOSButtonContent(&m_posButton);
    if (rowId <= 0)
        return false;
    SqlStatement insert(QStringLiteral(
        "INSERT INTO TPLU(ID, Name, Informations, PriceSold, Status, InCatalogue, ExtraCosts, "
        "SpecificID, IDCategory, Picture, IDPOSButtonContent) VALUES(:id, :name, :infos, "
        ":pricesold, :status, :incatal, :extra, :specificid, :idcat, :picture, :idpos)"));
    insert.bind(QStringLiteral(":id"), m_id).bind(QStringLiteral(":idpos"), uint(rowId));
    bindFields(insert);
    if (!insert.exec() || !insertListRows() || !transaction.commit())
        return false;
    m_posButtonRowId = uint(rowId);
    return true;
}

bool PLU::loadFromDatabase(uint p_id)
{
    SqlStatement select(QStringLiteral(
        "SELECT ID, Name, PriceSold, Status, InCatalogue, ExtraCosts, SpecificID, Informations, "
        "IDCategory, Picture, IDPOSButtonContent FROM TPLU WHERE ID=:id"));
    select.bind(QStringLiteral(":id"), p_id);
    if (!select.exec() || !select.next())
        return false;

    TaxList taxes;
    if (!taxes.loadRows(QStringLiteral("SELECT IDTax FROM TTaxPLU WHERE IDPLU=:id ORDER BY ID"),
                        p_id))
        return false;

    SqlStatement selectItems(QStringLiteral(
        "SELECT IDProduct, Quantity FROM TPLUItem WHERE IDPLU=:id ORDER BY ID"));
    selectItems.bind(QStringLiteral(":id"), p_id);
    if (!selectItems.exec())
        return false;
    std::vector<std::unique_ptr<PLUItem>> items;
    while (selectItems.next())
        items.push_back(std::make_unique<PLUItem>(selectItems.value(0).toUInt(),
                                                  Quantity(selectItems.value(1).toDouble()),
                                                  m_campaign));

    const unsigned int rowId = select.value(10).toUInt();
    bool ok = false;
    const POSButtonContent button = CampaignDatabase::getPOSButtonContent(rowId, ok);
    if (!ok)
        return false;

    m_id = select.value(0).toUInt();
    m_name = select.value(1).toString();
    m_priceSold = Amount(select.value(2).toDouble());
    m_status = select.value(3).toBool();
    m_inCatalogue = select.value(4).toBool();
    m_extraCosts = Amount(select.value(5).toDouble());
    m_specificID = select.value(6).toString();
    m_informations = select.value(7).toString();
    m_idCategory = select.value(8).toUInt();
    m_picture = byteArrayToPixmap(select.value(9).toByteArray());
    m_posButtonRowId = rowId;
    m_taxes = taxes;
    m_items = std::move(items);
    m_posButton = button;
    return true;
}

bool PLU::deleteFromDatabase()
{
    // The item and tax rows refer to the PLU's row: they go first.
    SqlTransaction transaction;
    SqlStatement removeItems(QStringLiteral("DELETE FROM TPLUItem WHERE IDPLU=:id"));
    removeItems.bind(QStringLiteral(":id"), m_id);
    SqlStatement removeTaxes(QStringLiteral("DELETE FROM TTaxPLU WHERE IDPLU=:id"));
    removeTaxes.bind(QStringLiteral(":id"), m_id);
    SqlStatement remove(QStringLiteral("DELETE FROM TPLU WHERE ID=:id"));
    remove.bind(QStringLiteral(":id"), m_id);
    return removeItems.exec() && removeTaxes.exec() && remove.exec()
        && CampaignDatabase::deletePOSButtonContent(m_posButtonRowId) && transaction.commit();
}

QDataStream &operator<<(QDataStream &p_stream, const PLU &p_plu)
{
    writeCommonRecord(p_stream, p_plu);
    p_stream << qint32(p_plu.m_idCategory) << p_plu.m_priceSold;
    p_plu.m_taxes.write(p_stream);
    p_stream << p_plu.m_status << p_plu.m_specificID << p_plu.m_inCatalogue
             << p_plu.m_extraCosts << qint32(p_plu.m_items.size());
    for (const auto &item : p_plu.m_items)
        p_stream << *item;
    p_stream << p_plu.m_posButton;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, PLU &p_plu)
{
    const qint32 version = p_plu.getDataVersion();
    readCommonRecord(p_stream, p_plu);
    qint32 idCategory = 0;
    p_stream >> idCategory >> p_plu.m_priceSold;
    p_plu.m_idCategory = quint32(idCategory);
    p_plu.m_taxes.read(p_stream);
    p_stream >> p_plu.m_status >> p_plu.m_specificID;
    p_plu.m_inCatalogue = true;
    if (version >= 224)
        p_stream >> p_plu.m_inCatalogue;
    p_plu.m_extraCosts = Amount();
    if (version >= 225)
        p_stream >> p_plu.m_extraCosts;
    qint32 itemCount = 0;
    p_stream >> itemCount;
    p_plu.m_items.clear();
    for (qint32 i = 0; i < itemCount && p_stream.status() == QDataStream::Ok; ++i) {
        auto item = std::make_unique<PLUItem>(p_plu.getCampaign());
        item->setDataVersion(version);
        p_stream >> *item;
        p_plu.m_items.push_back(std::move(item));
    }
    if (version >= 232)
        p_stream >> p_plu.m_posButton;
    return p_stream;
}

} // namespace KELVOR
