#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <QDate>
#include <QHash>
#include <array>

namespace KELVOR {

class CampaignObject;
class Delivery;
class Order;

/** What the campaign's operations hold of every product, PLU, service, tax and vendor, and
 *  the campaign's money sums, added up in one pass over the operations: orders and
 *  deliveries of the first series, stock adjustments, payments, donations, cash adjustments
 *  and expenses. A figure for every object then costs one pass in all, not one each.
 *
 *  The sums are exact and do not depend on the order in which operations are added: an
 *  operation added and later taken back with `add(operation, -1)`, unchanged in between,
 *  leaves the sums as they were. Each figure is the sum that the object's own walk of the
 *  operations gives; a line that returns goods (a negative quantity) counts negatively.
 *
 *  Over a window, only the operations dated within it count (both ends inclusive, an
 *  invalid end open); stock adjustments carry no date that the figures use and always count. */
class KELVOR2_EXPORT OperationFigures
{
public:
    /** What the operations hold of one product. */
    struct ProductFigures
    {
        /** In all orders, its content of the PLUs sold included. */
        Quantity sold;
        /** In the orders' lines of the product itself. */
        Quantity soldAsProduct;
        /** As sold, in delivered orders. */
        Quantity delivered;
        /** The amounts of the orders' lines of the product itself. */
        Amount revenues;
        /** In all deliveries, and in received ones, with the lines' amounts. */
        Quantity ordered;
        Quantity received;
        Amount deliveryCosts;
        Quantity adjustments;
    };
    /** What the orders hold of one PLU: the rounded quantities of its lines, in all orders
     *  and in delivered ones, and their amounts. */
    struct PLUFigures
    {
        int sold = 0;
        int delivered = 0;
        Amount revenues;
    };
    /** What the orders hold of one service: the rounded quantities of its lines and their
     *  amounts. */
    struct ServiceFigures
    {
        qint64 units = 0;
        Amount revenues;
    };

    /** Sums over every operation, or over those dated within the window. */
    explicit OperationFigures(const QDate &p_from = QDate(), const QDate &p_to = QDate());

    /** Adds what the operation holds (p_sign 1) or takes it back (-1). Objects that are no
     *  operation of the figures (orders and deliveries of the second series, any other
     *  kind) and operations dated outside the window add nothing. */
    void add(const CampaignObject &p_object, int p_sign = 1);

    const ProductFigures &product(quint32 p_productId) const;
    const PLUFigures &plu(quint32 p_pluId) const;
    const ServiceFigures &service(quint32 p_serviceId) const;
    /** The services that orders sell, with their figures. */
    const QHash<quint32, ServiceFigures> &services() const { return m_services; }
    /** The tax collected for the tax with that id, each line at the rate frozen on it. */
    Amount taxCollected(quint32 p_taxId) const { return Amount::fromCount(m_taxCollected.value(p_taxId)); }
    /** The rounded quantities of the PLU lines of the vendor's orders, returns taken off. */
    int netPLUsOfVendor(quint32 p_vendorId) const { return m_vendorNetPLUs.value(p_vendorId); }
    /** The same over the lines of every PLU that the campaign held when each order was
     *  added: what the PLUs of the catalogue sold, in one sum. */
    int soldStockOfCatalogue() const { return m_catalogueSoldStock; }
    /** True when a line of some order sells the PLU, the product itself or the service,
     *  whatever its quantity. */
    bool namesPLU(quint32 p_pluId) const { return m_pluLines.value(p_pluId) != 0; }
    bool namesProduct(quint32 p_productId) const { return m_productLines.value(p_productId) != 0; }
    bool namesService(quint32 p_serviceId) const { return m_serviceLines.value(p_serviceId) != 0; }

    /** The orders' amounts with taxes, and their taxes. */
    Amount grossSales() const { return m_grossSales; }
    Amount salesTax() const { return m_salesTax; }
    /** The deliveries' amounts (lines and extra costs), all of them and the paid ones. */
    Amount deliveriesAmount() const { return m_deliveriesAmount; }
    Amount paidDeliveriesAmount() const { return m_paidDeliveriesAmount; }
    Amount amountPaid() const { return m_amountPaid; }
    Amount donations() const { return m_donations; }
    Amount cashAdjustments() const { return m_cashAdjustments; }
    /** The expenses of that type (0 to 3); 0 for any other value. */
    Amount expensesOfType(int p_type) const;

private:
    void addOrder(const Order &p_order, int p_sign);
    void addDelivery(const Delivery &p_delivery, int p_sign);
    bool isWithinWindow(const QDate &p_date) const;

    QDate m_from;
    QDate m_to;
    QHash<quint32, ProductFigures> m_products;
    QHash<quint32, PLUFigures> m_plus;
    QHash<quint32, ServiceFigures> m_services;
    QHash<quint32, qint64> m_taxCollected;
    QHash<quint32, int> m_vendorNetPLUs;
    QHash<quint32, int> m_pluLines;
    QHash<quint32, int> m_productLines;
    QHash<quint32, int> m_serviceLines;
    int m_catalogueSoldStock = 0;
    Amount m_grossSales;
    Amount m_salesTax;
    Amount m_deliveriesAmount;
    Amount m_paidDeliveriesAmount;
    Amount m_amountPaid;
    Amount m_donations;
    Amount m_cashAdjustments;
    std::array<Amount, 4> m_expenses;
};

} // namespace KELVOR
