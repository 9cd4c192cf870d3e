#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/quantity.h"

#include <QDate>
#include <memory>

namespace KELVOR {

class CampaignObject;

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
 *  invalid end open); stock adjustments carry no date that the figures use and always count.
 *
 *  An order's costs read the catalogue's prices while the order has none cached: whoever
 *  changes a price tells the campaign (Campaign::operationsChanged). */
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
    /** What the operations hold of one customer: its orders' amounts (after discount,
     *  before taxes), taxes and amounts with taxes (each order's rounded total), its
     *  payments and its donations. */
    struct CustomerFigures
    {
        Amount amount;
        Amount taxes;
        Amount amountWithTaxes;
        Amount paid;
        Amount donations;
    };
    /** What the orders hold of one vendor: their amounts, their amounts with taxes and
     *  their costs, as each order gives them. */
    struct VendorFigures
    {
        Amount sales;
        Amount grossSales;
        Amount costs;
    };

    /** Sums over every operation, or over those dated within the window. */
    explicit OperationFigures(const QDate &p_from = QDate(), const QDate &p_to = QDate());
    ~OperationFigures();
    OperationFigures(OperationFigures &&p_other) noexcept;
    OperationFigures &operator=(OperationFigures &&p_other) noexcept;

    /** Adds what the operation holds (p_sign 1) or takes it back (-1). Objects that are no
     *  operation of the figures (orders and deliveries of the second series, any other
     *  kind) and operations dated outside the window add nothing.
     *
     *  What a PLU holds and which PLUs and taxes the campaign has are read once and kept:
     *  whoever changes them starts new figures. */
    void add(const CampaignObject &p_object, int p_sign = 1);

    /** What an order keeps of its lines' amounts, as its getters give them now (the
     *  total is the rounded amount with taxes). */
    struct OrderAmounts
    {
        qint64 amount = 0;
        qint64 taxes = 0;
        qint64 costs = 0;
        qint64 total = 0;
    };
    static OrderAmounts amountsOf(const CampaignObject &p_order);
    /** An order whose lines stayed now gives other amounts than p_before: the sums that
     *  hold them (gross sales, taxes, its customer's and vendor's) follow. */
    void amountsChanged(const CampaignObject &p_order, const OrderAmounts &p_before);

    ProductFigures product(quint32 p_productId) const;
    PLUFigures plu(quint32 p_pluId) const;
    ServiceFigures service(quint32 p_serviceId) const;
    CustomerFigures customer(quint32 p_customerId) const;
    VendorFigures vendor(quint32 p_vendorId) const;
    /** The tax collected for the tax with that id, each line at the rate frozen on it. */
    Amount taxCollected(quint32 p_taxId) const;
    /** The rounded quantities of the PLU lines of the vendor's orders, returns taken off. */
    int netPLUsOfVendor(quint32 p_vendorId) const;
    /** How many orders name the vendor. */
    int ordersOfVendor(quint32 p_vendorId) const;
    /** The same over the lines of every PLU that the campaign held when each order was
     *  added: what the PLUs of the catalogue sold, in one sum. */
    int soldStockOfCatalogue() const;
    /** True when a line of some order sells the PLU, the product itself or the service,
     *  whatever its quantity. */
    bool namesPLU(quint32 p_pluId) const;
    bool namesProduct(quint32 p_productId) const;
    bool namesService(quint32 p_serviceId) const;

    /** The orders' amounts with taxes (each order's rounded total), and their taxes. */
    Amount grossSales() const;
    Amount salesTax() const;
    /** The deliveries' amounts (lines and extra costs), all of them and the paid ones. */
    Amount deliveriesAmount() const;
    Amount paidDeliveriesAmount() const;
    Amount amountPaid() const;
    Amount donations() const;
    Amount cashAdjustments() const;
    /** The expenses of that type (0 to 3); 0 for any other value. */
    Amount expensesOfType(int p_type) const;

private:
    struct Sums;
    std::unique_ptr<Sums> m_sums;
};

} // namespace KELVOR
