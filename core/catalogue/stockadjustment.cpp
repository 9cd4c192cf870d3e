/*
 * Holds a signed stock correction, checks and values it, and stores it as one database row or
 * stream record. The product is kept only as an id, so getProduct() can return null and its
 * callers here test for that. Assignment, stream reading and the setters for product and quantity
 * call figuresChanged() after storing the new values.
 */
#include "catalogue/stockadjustment.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "catalogue/product.h"
#include "storage/campaigntables.h"

#include <QCoreApplication>
#include <QDataStream>

namespace KELVOR {

StockAdjustment::StockAdjustment() : m_date(QDate::currentDate()) {}

StockAdjustment::StockAdjustment(unsigned int p_id, const Product *p_product,
                                 const Quantity &p_adjustmentQuantity, Campaign *p_campaign,
                                 const QDate &p_date, const QString &p_informations)
    : CampaignObject(p_id, QString(), p_informations, p_campaign),
      m_idProduct(p_product ? p_product->getId() : 0u),
      m_adjustmentQuantity(p_adjustmentQuantity),
      m_date(p_date)
{
}

bool StockAdjustment::operator==(const StockAdjustment &p_other) const
{
    return m_id == p_other.m_id && m_informations == p_other.m_informations
        && m_idProduct == p_other.m_idProduct
        && m_adjustmentQuantity == p_other.m_adjustmentQuantity && m_date == p_other.m_date;
}

void StockAdjustment::checkValidity() const
{
    // Builds the exception shared by the two minor faults. The texts reach translate() through a
    // variable, so they are marked with QT_TRANSLATE_NOOP where they are written; without it Qt's
    // lupdate would not find them.
    const auto invalid = [this](const char *p_text) {
        return CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                 QCoreApplication::translate("QObject", p_text),
                                 ObjectType::StockAdjustment, this);
    };
    // The constructor gives an adjustment an empty name, so the name is not checked here.
    checkId();
    if (m_adjustmentQuantity == Quantity(0))
        throw invalid(QT_TRANSLATE_NOOP("QObject", "Null adjustment quantity"));
    if (!m_date.isValid())
        throw invalid(QT_TRANSLATE_NOOP("QObject", "Invalid date"));
    // Must precede the product check: getProduct() also returns null without a campaign, and that
    // would be reported as a missing product.
    checkCampaign();
    if (!getProduct())
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Product does not exists"),
                                ObjectType::StockAdjustment, this);
}

StockAdjustment &StockAdjustment::operator=(const StockAdjustment &p_other)
{
    // Self-assignment changes nothing and announces nothing. A field added to the class has to be
    // copied here by hand, before figuresChanged(), so that the call comes after all new values
    // are in place.
    if (this != &p_other) {
        CampaignObject::operator=(p_other);
        m_idProduct = p_other.m_idProduct;
        m_adjustmentQuantity = p_other.m_adjustmentQuantity;
        m_date = p_other.m_date;
        figuresChanged();
    }
    return *this;
}

void StockAdjustment::repairObject()
{
    // Goes through the setter so that figuresChanged() is called for the new quantity.
    if (m_adjustmentQuantity == Quantity(0))
        setAdjustmentQuantity(Quantity(1));
    if (!m_date.isValid())
        m_date = QDate::currentDate();
}

Product *StockAdjustment::getProduct() const
{
    return m_campaign ? m_campaign->getProduct(m_idProduct, TypeID::ById) : nullptr;
}

Amount StockAdjustment::getValue() const
{
    const Product *product = getProduct();
    // A quantity of -3 at a base price of 12.50 gives -37.50.
    return product ? Amount(m_adjustmentQuantity) * product->getBasePrice() : Amount(0);
}

void StockAdjustment::setProduct(uint p_idProduct)
{
    m_idProduct = p_idProduct;
    figuresChanged();
}

void StockAdjustment::setProduct(const Product *p_product)
{
    // Null leaves the stored id alone instead of resetting it to 0.
    if (p_product)
        setProduct(p_product->getId());
}

void StockAdjustment::setAdjustmentQuantity(const Quantity &p_quantity)
{
    m_adjustmentQuantity = p_quantity;
    figuresChanged();
}

bool StockAdjustment::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        // The whole adjustment lives in one row, so a single update is enough and no transaction
        // is opened here.
        return CampaignTables::stockAdjustments().update(p_database, *this, m_id);
    });
}

bool StockAdjustment::insertIntoDatabase()
{
    return CampaignTables::stockAdjustments().insert(database(), *this);
}

bool StockAdjustment::loadFromDatabase(uint p_id)
{
    // The row is read straight into this object, so leaving it unchanged on failure depends on
    // select().
    return CampaignTables::stockAdjustments().select(database(), p_id, *this);
}

bool StockAdjustment::deleteFromDatabase()
{
    return CampaignTables::stockAdjustments().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const StockAdjustment &p_adjustment)
{
    writeCommonRecord(p_stream, p_adjustment);
    // The id is written as signed and converted back to unsigned by the reader, so large ids
    // survive: 3000000000 is stored as -1294967296 and read back as 3000000000.
    p_stream << qint32(p_adjustment.m_idProduct) << p_adjustment.m_adjustmentQuantity
             << p_adjustment.m_date;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, StockAdjustment &p_adjustment)
{
    readCommonRecord(p_stream, p_adjustment);
    qint32 idProduct = 0;
    p_stream >> idProduct;
    p_adjustment.m_idProduct = quint32(idProduct);
    // The branch must match the layout the record was written in, or the date after it is read
    // from the wrong bytes. Version 209 takes the whole-number branch, 210 the Quantity record.
    if (p_adjustment.getDataVersion() >= 210) {
        p_stream >> p_adjustment.m_adjustmentQuantity;
    } else {
        qint32 whole = 0;
        p_stream >> whole;
        p_adjustment.m_adjustmentQuantity = Quantity(int(whole));
    }
    p_stream >> p_adjustment.m_date;
    // Called once every field is read, so the figures are not announced as changed while the
    // adjustment is half filled.
    p_adjustment.figuresChanged();
    return p_stream;
}

} // namespace KELVOR
