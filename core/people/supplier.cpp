/*
 * Holds a supplier's address, contact name and status, and finds its products and deliveries by
 * the supplier id they carry. Those are filtered from the campaign's lists on request, so the
 * supplier keeps no count that must follow each change. The two record operators must agree on the
 * order of the fields, and only the reader has to deal with older data versions.
 */
#include "people/supplier.h"

#include "campaign/campaign.h"
#include "campaign/objectselection.h"
#include "catalogue/delivery.h"
#include "catalogue/product.h"
#include "storage/addressedtable.h"
#include "storage/campaigntables.h"

#include <QDataStream>

namespace KELVOR {

Supplier::Supplier() = default;

Supplier::Supplier(unsigned int p_id, const QString &p_name, const Location &p_location,
                   Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign), m_location(p_location)
{
}

// Delegates with an empty Location, so both constructors set the fields in one place.
Supplier::Supplier(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                   const QString &p_informations)
    : Supplier(p_id, p_name, Location(), p_campaign, p_informations)
{
}

void Supplier::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
}

void Supplier::repairObject()
{
    repairName();
}

QList<Product *> Supplier::getProducts() const
{
    // A product refers to its supplier by id, so changing m_id would detach the products that
    // still carry the old one.
    return selectObjects<Product>(m_campaign, ObjectType::Product, [this](const Product &p_product) {
        return p_product.getIdSupplier() == m_id;
    });
}

uint Supplier::getNumberOfProducts() const
{
    // Filters the full product list on each call; keep the result rather than asking again inside
    // a loop.
    return uint(getProducts().size());
}

uint Supplier::getNumberOfDeliveries() const
{
    // Only the first series: the second delivery series never counts in the figures.
    return uint(selectObjects<Delivery>(m_campaign, ObjectType::Delivery, [this](const Delivery &p_delivery) {
        return p_delivery.getSupplierId() == m_id;
    }).size());
}

bool Supplier::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        return CampaignTables::suppliers().update(p_database, *this, m_id);
    });
}

bool Supplier::insertIntoDatabase()
{
    return CampaignTables::suppliers().insert(database(), *this);
}

bool Supplier::loadFromDatabase(uint p_id)
{
    return CampaignTables::suppliers().select(database(), p_id, *this);
}

bool Supplier::deleteFromDatabase()
{
    // The supplier itself goes along with its id, whereas payments and payment modes pass the id
    // alone.
    return CampaignTables::suppliers().remove(database(), *this, m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const Supplier &p_supplier)
{
    writeCommonRecord(p_stream, p_supplier);
    // The contact name is written without a version test, and it comes last so that the fields
    // before it keep their place in older records.
    p_stream << p_supplier.m_status << p_supplier.m_location << p_supplier.m_contactName;
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Supplier &p_supplier)
{
    readCommonRecord(p_stream, p_supplier);
    p_stream >> p_supplier.m_status >> p_supplier.m_location;
    // Cleared first because the supplier being filled may already hold a contact name. A record of
    // version 267 brings none, and the old name would otherwise survive the read.
    p_supplier.m_contactName.clear();
    if (p_supplier.getDataVersion() >= 268)
        p_stream >> p_supplier.m_contactName;
    return p_stream;
}

} // namespace KELVOR
