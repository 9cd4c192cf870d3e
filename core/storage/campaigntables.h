#pragma once
#include "kelvor2_export.h"
#include "storage/sqltable.h"

namespace KELVOR {

class Currency;
class Customer;
class Location;
class LoginInfos;
class Order;
class OrderItem;
class Pay;
class Permissions;
class PLU;
class PLUItem;
class POSButtonContent;
class Product;
class Tax;
class Unit;
class User;
class Vendor;
class PersonCategory;
class Supplier;
class PaymentMode;
class Payment;
class CashAdjustment;
class Expense;
class Donation;
class Donator;
template <class Row> class AddressedTable;

/** One frozen tax rate of an order line, as TOrderItemTaxRates keeps it: the line by its
 *  position in the order, the tax and the rate in percent. */
struct OrderItemTaxRate
{
    quint32 itemPosition = 0;
    quint32 taxId = 0;
    float rate = 0.0f;
};

/** The SQL tables of a campaign database, each described once: its columns in the schema's
 *  order and how each binds and reads. The persistent classes write and read their rows
 *  through these descriptions; the shared rows of `CampaignDatabase` are the first five. */
class KELVOR2_EXPORT CampaignTables
{
public:
    // Shared rows, owned by the objects that keep their ids.
    static const SqlTable<Location> &locations();
    static const SqlTable<LoginInfos> &loginInfos();
    static const SqlTable<Permissions> &permissions();
    static const SqlTable<Pay> &pays();
    static const SqlTable<POSButtonContent> &posButtonContents();

    static const SqlTable<Unit> &units();
    static const SqlTable<Currency> &currencies();
    static const SqlTable<Tax> &taxes();
    static const SqlTable<Product> &products();
    /** The tax ids of a product (TTaxProduct, owned by IDProduct). */
    static const SqlTable<quint32> &productTaxes();
    static const SqlTable<PLU> &plus();
    /** The tax ids of a PLU (TTaxPLU, owned by IDPLU). */
    static const SqlTable<quint32> &pluTaxes();
    /** The items of a PLU (TPLUItem, owned by IDPLU). */
    static const SqlTable<PLUItem> &pluItems();
    static const SqlTable<User> &users();
    static const SqlTable<Customer> &customers();
    static const SqlTable<Vendor> &vendors();
    static const SqlTable<Order> &orders();
    /** The lines of an order (TOrderItem, owned by IDOrder). */
    static const SqlTable<OrderItem> &orderItems();
    /** The frozen rates of an order's lines (TOrderItemTaxRates, owned by IDOrder). */
    static const SqlTable<OrderItemTaxRate> &orderItemTaxRates();
    /** Customer and vendor categories: two tables of the same columns. */
    static const SqlTable<PersonCategory> &customerCats();
    static const SqlTable<PersonCategory> &vendorCats();
    /** Suppliers, each with its address row. */
    static const AddressedTable<Supplier> &suppliers();
    static const SqlTable<PaymentMode> &paymentModes();
    static const SqlTable<Payment> &payments();
    static const SqlTable<CashAdjustment> &cashAdjustments();
    static const SqlTable<Expense> &expenses();
    static const SqlTable<Donation> &donations();
    /** Donators, each with its address row. */
    static const AddressedTable<Donator> &donators();

private:
    /** The description of the category table of that name. */
    static SqlTable<PersonCategory> categoryTable(const QString &p_table);
};

} // namespace KELVOR
