#pragma once
#include "kelvor2_export.h"
#include "campaign/campaignobject.h"
#include "campaign/location.h"

#include <QList>

class QDataStream;

namespace KELVOR {

class Delivery;
class Product;

/** A firm the campaign buys its products from (ObjectType Supplier): every product names
 *  its supplier, and every delivery of the first series comes from one.
 *
 *  The supplier keeps no list: its products are found by walking the campaign's products on
 *  every call. In a database campaign the supplier is a TSupplier row with its address in a
 *  TLocation row, written, changed and deleted together. */
class KELVOR2_EXPORT Supplier : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/product.h")

public:
    /** Id 0, no campaign, active, everything empty. */
    Supplier();
    /** Active, with an empty contact name. */
    Supplier(unsigned int p_id, const QString &p_name, const Location &p_location,
             Campaign *p_campaign, const QString &p_informations = QString());
    /** The same with an empty location. */
    Supplier(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
             const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::Supplier; }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Supplier &p_supplier);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Supplier &p_supplier);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Supplier) at the first fault: id 0, empty name
     *  (invalid data), no campaign. */
    void checkValidity() const override;
    /** An empty name becomes "Unknown". */
    void repairObject() override;
    bool isActive() const { return m_status; }
    /** The name. */
    QString getFullName() const override { return m_name; }
    QString getContactName() const { return m_contactName; }
    /** The supplier's own address, never null. */
    const KELVOR::Location *getLocation() const { return &m_location; }
    /** The campaign's products whose supplier is this one. */
    uint getNumberOfProducts() const;
    /** The campaign's deliveries of the first series from this supplier, whatever their
     *  status. */
    uint getNumberOfDeliveries() const;
    void setLocation(const KELVOR::Location &p_location) { m_location = p_location; }
    void setStatus(bool p_status) { m_status = p_status; }
    void setContactName(const QString &p_name) { m_contactName = p_name; }
    /** Those products in the campaign's product order. */
    QList<KELVOR::Product *> getProducts() const;
    /** The campaign's deliveries of the first series from this supplier, in the campaign's
     *  order. */
    QList<KELVOR::Delivery *> getDeliveries() const;
    /** Database campaign: updates the TSupplier row and its address row in one
     *  transaction; true when both were written, else nothing changed. File and network
     *  campaigns: false. The change is announced to the campaign in every case. */
    bool save() const override;
    /** Inserts the address row, then the TSupplier row, in one transaction; false (and no
     *  row left) when either fails. */
    bool insertIntoDatabase() override;
    /** Fills the supplier from its row and its address row; false, the supplier unchanged,
     *  when either is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    /** Deletes the TSupplier row and its address row in one transaction. */
    bool deleteFromDatabase() override;

private:
    bool m_status = true;
    Location m_location;
    QString m_contactName;
    quint32 m_locationRowId = 0;
};

/** Record: id, name, informations, picture, bool status, location, contact name. The
 *  reader takes the contact name from data version 268 on; older records have none. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Supplier &p_supplier);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Supplier &p_supplier);

} // namespace KELVOR
