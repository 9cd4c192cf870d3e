#pragma once
#include "kelvor2_export.h"
#include "storage/sqltable.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

#include <functional>

namespace KELVOR {

class AbstractDelivery;
class CampaignDatabase;
class Category;
class Service;
class Currency;
class Customer;
class DeliveryItem;
class Discount;
class DiscountAction;
class DiscountCondition;
class DiscountTrigger;
class Location;
class LoginInfos;
class Message;
class Order;
class Order2;
class OrderItem;
class Pay;
class Permissions;
class PLU;
class PLUItem;
class POSButtonContent;
class Product;
class StockAdjustment;
class Tax;
class Unit;
class User;
class Vendor;
class Supplier;
class PaymentMode;
class Payment;
class CashAdjustment;
class Expense;
class Donation;
class Donator;
class TimePeriod;
template <class Row> class AddressedTable;

/** One frozen tax rate of an order line, as TOrderItemTaxRates keeps it: the line by its
 *  position in the order, the tax and the rate in percent. */
struct OrderItemTaxRate
{
    quint32 itemPosition = 0;
    quint32 taxId = 0;
    float rate = 0.0f;
};

/** One setting of the web site as TPXN keeps it: its id (0 to 18) and its text. */
struct WebSetting
{
    quint32 id = 0;
    QString value;
};

/** The one row of TCampaign: the campaign's own settings, the schema version and the ids
 *  of the rows that hold its permissions, organisation, point-of-sale layout and currency. */
struct CampaignRow
{
    QString name;
    QString reportStyle;
    QDate creationDate;
    bool pxnState = false;
    bool allowVendorLogin = false;
    bool allowModifIfDelivered = false;
    bool allowNameModification = false;
    bool allowIDModification = false;
    bool allowSellingProducts = false;
    int schemaVersion = 0;
    quint32 permissionsRowId = 0;
    quint32 organizationRowId = 0;
    quint32 posLayoutRowId = 0;
    quint32 currencyRowId = 0;
};

/** The organisation as TOrganization keeps it; its address is a TLocation row of its own. */
struct OrganizationRow
{
    quint32 id = 0;
    QString name;
    QString webSite;
    QImage logo;
    quint32 locationRowId = 0;
};

/** The point-of-sale layout as TPOSLayout keeps it: its pages and its discount screen as the
 *  blobs of their stream form. */
struct POSLayoutRow
{
    quint32 id = 0;
    QString name;
    quint32 rowCount = 0;
    quint32 columnCount = 0;
    quint32 categoryCount = 0;
    QByteArray categories;
    QByteArray discountScreen;
};

/** A per-type setting, one row per object type (0 to 27): an id prefix (TCustomIDs), a code
 *  type or a start id (TBarcodeTypes, TStartIDs). */
template <class Value>
struct TypeSetting
{
    quint32 type = 0;
    Value value{};
};

/** The SQL tables of a campaign database, each described once: its columns in the schema's
 *  order and how each binds and reads. The persistent classes write and read their rows
 *  through these descriptions; the shared rows of `CampaignDatabase` are the first five. */
class KELVOR2_EXPORT CampaignTables
{
public:
    // The campaign's settings.
    static const SqlTable<CampaignRow> &campaignRow();
    static const SqlTable<OrganizationRow> &organizations();
    static const SqlTable<POSLayoutRow> &posLayouts();
    static const SqlTable<TypeSetting<QString>> &customIds();
    static const SqlTable<TypeSetting<quint32>> &barcodeTypes();
    static const SqlTable<TypeSetting<quint32>> &startIds();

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
    /** Product categories (TProductCat) and PLU categories (TPLUCat): the same columns. */
    static const SqlTable<Category> &productCategories();
    static const SqlTable<Category> &pluCategories();
    static const SqlTable<Service> &services();
    /** The tax ids of a service (TTaxService, owned by IDService). */
    static const SqlTable<quint32> &serviceTaxes();

    /** The insert of an object that owns a button-content row (a PLU, a service): the
     *  button's row first, its new id kept in `p_rowId`, then the owner's own rows written
     *  by `p_ownRows`, all in one transaction. On any failure nothing stays written and
     *  `p_rowId` is as it was, so the owner can be inserted again. */
    static bool insertWithButtonRow(CampaignDatabase *p_database, const POSButtonContent &p_button,
                                    quint32 &p_rowId,
                                    const std::function<bool(CampaignDatabase *)> &p_ownRows);

    /** The deliveries (TDelivery) and their lines (TDeliveryItem, owned by IDDelivery). */
    static const SqlTable<AbstractDelivery> &deliveries();
    static const SqlTable<DeliveryItem> &deliveryItems();
    /** The second delivery series: the same columns in TDelivery2 and TDelivery2Item. */
    static const SqlTable<AbstractDelivery> &deliveries2();
    static const SqlTable<DeliveryItem> &delivery2Items();
    static const SqlTable<StockAdjustment> &stockAdjustments();

    /** Customer and vendor categories: two tables of the same columns. */
    static const SqlTable<Category> &customerCats();
    static const SqlTable<Category> &vendorCats();
    /** Suppliers, each with its address row. */
    static const AddressedTable<Supplier> &suppliers();
    static const SqlTable<PaymentMode> &paymentModes();
    static const SqlTable<Payment> &payments();
    static const SqlTable<CashAdjustment> &cashAdjustments();
    static const SqlTable<Expense> &expenses();
    static const SqlTable<Donation> &donations();
    /** Donators, each with its address row. */
    static const AddressedTable<Donator> &donators();
    /** The second order series: the columns of TOrder but the invoice id in TOrder2, its
     *  lines in TOrder2Item and their frozen rates in TOrder2ItemTaxRates. */
    static const SqlTable<Order2> &orders2();
    static const SqlTable<OrderItem> &order2Items();
    static const SqlTable<OrderItemTaxRate> &order2ItemTaxRates();
    /** The discounts (TDiscount) and their actions, conditions and triggers
     *  (TDiscountAction, TDiscountCondition, TDiscountTrigger, owned by IDDiscount). */
    static const SqlTable<Discount> &discounts();
    static const SqlTable<DiscountAction> &discountActions();
    static const SqlTable<DiscountCondition> &discountConditions();
    static const SqlTable<DiscountTrigger> &discountTriggers();
    /** The web site's settings (TPXN) and the messages its visitors leave (TMessage). */
    static const SqlTable<WebSetting> &webSettings();
    static const SqlTable<Message> &webMessages();
    /** A closed period: its id and its whole record in Data. */
    static const SqlTable<TimePeriod> &timePeriods();

private:
    /** The per-type settings table of that name. */
    template <class Value> static SqlTable<TypeSetting<Value>> typeSettings(const QString &p_table);
    /** The columns every table of categories has, for the table of that name. */
    static SqlTable<Category> categoryTable(const QString &p_table);
    static SqlTable<AbstractDelivery> deliveryRows(const QString &p_table);
    static SqlTable<DeliveryItem> deliveryItemRows(const QString &p_table);
    /** The columns both order series have, in their order (the invoice id of the first
     *  series follows them). */
    template <class AnyOrder> static QList<SqlColumn<AnyOrder>> orderColumns();
    static SqlTable<OrderItem> orderItemRows(const QString &p_table);
    static SqlTable<OrderItemTaxRate> orderItemTaxRateRows(const QString &p_table);
};

} // namespace KELVOR
