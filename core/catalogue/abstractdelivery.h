#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "campaign/quantity.h"
#include "catalogue/deliveryitem.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>
#include <vector>

class QDataStream;

namespace KELVOR {

class Campaign;
class CampaignDatabase;
class Product;
class Supplier;
template <class Row> class SqlTable;

/** What the two delivery series share: goods received (or expected) from one supplier on a
 *  date, with a free-text location, a delivery status, a paid flag, extra costs (shipping
 *  and the like, added to the goods) and the lines (`DeliveryItem`). The series differ only
 *  by their object type, their list in the campaign and their SQL tables (`Delivery`,
 *  `Delivery2`).
 *
 *  A delivery has no name of its own: it is shown by its formatted id. It owns its lines;
 *  a pointer from `getItem` stays valid until that line is removed. The supplier and the
 *  lines' products are held by id and resolved through the campaign at every call. The
 *  figures are sums over the lines, computed on every call. */
class KELVOR2_EXPORT AbstractDelivery : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/product.h")
    Q_MOC_INCLUDE("people/supplier.h")

public:
    AbstractDelivery(const AbstractDelivery &p_other);
    AbstractDelivery &operator=(const AbstractDelivery &p_other);
    ~AbstractDelivery() override;

    /** Equal when both are of one series and id, informations, supplier id, time, date and
     *  location are; name, status, paid flag, extra costs and lines are not compared. */
    bool operator==(const AbstractDelivery &p_other) const;

    /** The stored id of the supplier (0 = none). */
    uint getSupplierId() const { return m_idSupplier; }
    /** Attaches the delivery and every line. */
    void setCampaign(Campaign *p_campaign) override;

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream,
                                                  const AbstractDelivery &p_delivery);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream,
                                                  AbstractDelivery &p_delivery);

public Q_SLOTS:
    /** Throws CampaignException (with the delivery's own object type) at the first fault:
     *  id 0 (invalid data, major), invalid date, invalid time (invalid data, minor), no
     *  campaign (null campaign, major), a supplier the campaign does not hold ("Supplier
     *  does not exists"), then line by line a line without campaign ("NULL Campaign
     *  Pointer") or without its product ("Product does not exists"). */
    void checkValidity() const override;
    /** An invalid date or time becomes now. With a campaign: a missing supplier becomes the
     *  campaign's first supplier (when there is one); a line without campaign gets the
     *  delivery's, and the lines whose product is gone are dropped, the others keeping
     *  their order. Id and campaign are left as they are. */
    void repairObject() override;
    /** The supplier with the stored id; null when the campaign does not hold it. */
    KELVOR::Supplier *getSupplier() const;
    QTime getTime() const { return m_time; }
    QDate getDate() const { return m_date; }
    QString getLocation() const { return m_location; }
    bool isDelivered() const { return m_status == DeliveryStatus::Delivered; }
    bool isPaid() const { return m_paid; }
    KELVOR::DeliveryStatus getStatus() const { return m_status; }
    void setTime(const QTime &p_time) { m_time = p_time; }
    void setDate(const QDate &p_date);
    void setLocation(const QString &p_location) { m_location = p_location; }
    void setStatus(KELVOR::DeliveryStatus p_status);
    void setIsPaid(bool p_isPaid);
    void setExtraCosts(const KELVOR::Amount &p_costs);
    void removeExtraCosts() { setExtraCosts(Amount(0)); }
    /** Appends a copy of the line (the caller keeps its own); false, nothing added, for a
     *  null line. */
    bool addItem(const KELVOR::DeliveryItem *p_item);
    /** Appends a line of the product, priced now; false, nothing added, for a null product. */
    bool addItem(const KELVOR::Product *p_product, const KELVOR::Quantity &p_quantity);
    bool addItem(uint p_idProduct, const KELVOR::Quantity &p_quantity);
    /** The stored line at that position, changed in place by the caller; null past the end. */
    KELVOR::DeliveryItem *getItem(uint p_position) const;
    /** False, nothing changed, past the end; later lines move up one place. */
    bool removeItem(uint p_position);
    void removeAllItems();
    uint getNumberOfItems() const { return uint(m_items.size()); }
    /** Sum of the quantities of every line. */
    KELVOR::Quantity getQuantityOfProducts() const;
    /** Sum of the quantities of the lines of that product; 0 when there is none. */
    KELVOR::Quantity getQuantityOfProducts(uint p_idProduct) const;
    KELVOR::Quantity getQuantityOfProducts(const KELVOR::Product *p_product) const;
    KELVOR::Amount getExtraCosts() const { return m_extraCosts; }
    /** Sum of the line amounts. */
    KELVOR::Amount getAmountBeforeExtras() const;
    /** The line amounts plus the extra costs. */
    KELVOR::Amount getAmount() const;
    /** Database campaign: rewrites the delivery's row and its lines in one transaction;
     *  false, the stored delivery whole, when any statement fails. False for other
     *  campaigns. The change is announced to the campaign in every case. */
    bool save() const override;
    /** The delivery's row and one row per line in list order, in one transaction: false
     *  with nothing written when any of them fails. */
    bool insertIntoDatabase() override;
    /** Fills the delivery from its row and its lines (in the order they were written);
     *  false, the delivery unchanged, when there is no such row or a statement fails. The
     *  lines get the delivery's campaign and keep their stored unit amounts. */
    bool loadFromDatabase(uint p_id) override;
    /** The lines, then the delivery's row, in one transaction. */
    bool deleteFromDatabase() override;

protected:
    /** Id 0, no supplier, no campaign; otherwise as below. */
    AbstractDelivery();
    /** Empty name, today's date, the time now, empty location, not delivered, paid, no
     *  extra costs, no lines; the supplier's id (0 for a null supplier). */
    AbstractDelivery(unsigned int p_id, const CampaignObject *p_supplier, Campaign *p_campaign,
                     const QString &p_informations);

    /** The series' table of deliveries and of their lines. */
    virtual const SqlTable<AbstractDelivery> &rows() const = 0;
    virtual const SqlTable<DeliveryItem> &itemRows() const = 0;
    /** Writes the lines' rows after the old ones went; the caller holds the transaction. */
    virtual bool insertItemRowsOnSave(CampaignDatabase *p_database) const;

    std::vector<std::unique_ptr<DeliveryItem>> m_items;

private:
    void copyFields(const AbstractDelivery &p_other);

    quint32 m_idSupplier = 0;
    QTime m_time;
    QDate m_date;
    QString m_location;
    DeliveryStatus m_status = DeliveryStatus::NonDelivered;
    bool m_paid = true;
    Amount m_extraCosts;
};

/** Record of a delivery of either series: the common part, qint32 supplier id, QTime,
 *  QDate, QString location, qint32 status (0 delivered, 1 not delivered), bool paid,
 *  qint32 number of lines, the lines, Amount extra costs.
 *
 *  The reader follows the delivery's data version: the paid flag from 260 (else paid),
 *  the extra costs from 269 (else left as they were). From 210 the lines come with the
 *  delivery's version; before, as a quint32 count and lines of the oldest form (version
 *  0). A stored status other than 1 reads as delivered. The lines read replace the
 *  delivery's and get its campaign; a negative count marks the stream ReadCorruptData, and
 *  lines that run past the data leave the delivery's lines as they were. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const AbstractDelivery &p_delivery);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, AbstractDelivery &p_delivery);

} // namespace KELVOR
