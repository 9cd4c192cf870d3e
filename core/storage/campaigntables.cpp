/*
 * Describes how the campaign's records map to database tables: an accessor builds a table's name,
 * columns and key once, as a function-local static, and callers then share that one object. A
 * column ties its name to a member, to a getter and setter, or to a pair of conversions, so one
 * description serves both writing and reading. Records with parts spread over several tables: an
 * owner holds the row ids of its address, login, permissions, pay or button, while lines and tax
 * links carry the owner's id. Helpers that take a table name build the tables sharing one set of
 * columns. Only insertWithButtonRow() runs statements itself.
 */
#include "storage/campaigntables.h"

#include "campaign/category.h"
#include "campaign/currency.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/message.h"
#include "campaign/unit.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/posbuttoncontent.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"
#include "people/pay.h"
#include "people/permissions.h"
#include "people/user.h"
#include "people/vendor.h"
#include "catalogue/expense.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/personcategory.h"
#include "people/supplier.h"
#include "catalogue/timeperiod.h"
#include "storage/addressedtable.h"
#include "storage/sqltransaction.h"

#include <QColor>

namespace KELVOR {

namespace {

// A button colour as TPOSButtonContent keeps it: "#rrggbb" ("#aarrggbb" when it is not
// opaque), NULL for an invalid colour, which "#000000" would turn into black.
QVariant colorText(const QColor &p_color)
{
    // The NULL is typed as a string, the type the column's other values have.
    if (!p_color.isValid())
        return QVariant(QMetaType::fromType<QString>());
    // Opaque red gives "#ff0000"; red with an alpha of 128 gives "#80ff0000". Writing the short
    // form for both would lose the transparency.
    return p_color.name(p_color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QColor colorOf(const QVariant &p_value)
{
    // A variant that already holds a colour is used as it is, without the detour through text.
    if (p_value.metaType() == QMetaType::fromType<QColor>())
        return p_value.value<QColor>();
    // The counterpart of the NULL that colorText() writes: an invalid colour comes back as an
    // invalid colour.
    if (p_value.isNull())
        return QColor();
    // Text that names no colour also ends as an invalid colour, so a damaged cell reads like an
    // empty one.
    return QColor::fromString(p_value.toString());
}

// The columns that customers and vendors both have, from their PersonDetails: first name,
// sex, status, specific ID, category and the ids of the address and login rows.
template <class Row>
QList<SqlColumn<Row>> personColumns(PersonDetails Row::*p_person)
{
    using Table = SqlTable<Row>;
    // Two member pointers lead to each value: the first from the row to its PersonDetails, the
    // second to the member inside it. That is why one list serves two row classes. IDLocation and
    // IDLoginInfos hold row ids of locations() and loginInfos(), not the data itself.
    return {Table::field("FirstName", p_person, &PersonDetails::firstName),
            Table::mapped("Sex", &sexToInt, &intToSex, p_person, &PersonDetails::sex),
            Table::field("Status", p_person, &PersonDetails::status),
            Table::field("SpecificID", p_person, &PersonDetails::specificId),
            Table::field("IDCategory", p_person, &PersonDetails::categoryId),
            Table::field("IDLocation", p_person, &PersonDetails::locationRowId),
            Table::field("IDLoginInfos", p_person, &PersonDetails::loginInfosRowId)};
}

// A table's tax links: the owner's id in `p_ownerColumn`, the tax's in IDTax.
SqlTable<quint32> taxLinks(const QString &p_table, const QString &p_ownerColumn)
{
    // The row type is the bare tax id, so there is no member to point at and the column is
    // computed. The owner's id is not part of the row; it belongs to the table's key column. A
    // product 7 with taxes 1 and 3 has two rows in TTaxProduct, (7, 1) and (7, 3).
    return SqlTable<quint32>::ownedBy(
        p_table, p_ownerColumn,
        {SqlTable<quint32>::computed(
            "IDTax", [](const quint32 &p_id) { return QVariant(p_id); },
            [](quint32 &p_id, const QVariant &p_value) { p_id = p_value.toUInt(); })});
}

} // namespace

// No WHERE clause: the table holds the campaign's one row.
const SqlTable<CampaignRow> &CampaignTables::campaignRow()
{
    using T = SqlTable<CampaignRow>;
    // The last four columns are row ids: they lead to the campaign's rows in permissions(),
    // organizations(), posLayouts() and currencies(). DBVersion is stored in the same row, so it
    // is read and written with the campaign's settings.
    static const T table = T::singleRow(
        QStringLiteral("TCampaign"),
        {T::field("Name", &CampaignRow::name), T::field("ReportStyle", &CampaignRow::reportStyle),
         T::field("CreationDate", &CampaignRow::creationDate), T::field("PXNState", &CampaignRow::pxnState),
         T::field("AllowVendorLogin", &CampaignRow::allowVendorLogin),
         T::field("AllowModifIfDelivered", &CampaignRow::allowModifIfDelivered),
         T::field("AllowNameModification", &CampaignRow::allowNameModification),
         T::field("AllowIDModification", &CampaignRow::allowIDModification),
         T::field("AllowSellingProducts", &CampaignRow::allowSellingProducts),
         T::field("DBVersion", &CampaignRow::schemaVersion),
         T::field("IDPermissions", &CampaignRow::permissionsRowId),
         T::field("IDOrganization", &CampaignRow::organizationRowId),
         T::field("IDPOSLayout", &CampaignRow::posLayoutRowId),
         T::field("IDCurrency", &CampaignRow::currencyRowId)});
    return table;
}

const SqlTable<OrganizationRow> &CampaignTables::organizations()
{
    using T = SqlTable<OrganizationRow>;
    // The id is given apart from the columns, as the key. The address is not stored here:
    // IDLocation leads to its row in locations().
    static const T table = T::keyedBy(
        QStringLiteral("TOrganization"),
        {T::field("Name", &OrganizationRow::name), T::field("WebsiteURL", &OrganizationRow::webSite),
         // No logo is a NULL, as a new database holds it.
         T::computed(
             "Picture",
             [](const OrganizationRow &p_row) {
                 return p_row.logo.isNull() ? QVariant(QMetaType::fromType<QByteArray>())
                                            : SqlValue<QImage>::toSql(p_row.logo);
             },
             [](OrganizationRow &p_row, const QVariant &p_value) { p_row.logo = SqlValue<QImage>::fromSql(p_value); }),
         T::field("IDLocation", &OrganizationRow::locationRowId)},
        &OrganizationRow::id);
    return table;
}

const SqlTable<POSLayoutRow> &CampaignTables::posLayouts()
{
    using T = SqlTable<POSLayoutRow>;
    // The campaign's IDPOSLayout names the row to use. The counts and the category text are stored
    // side by side as the row holds them; nothing here checks one against the other.
    static const T table = T::keyedBy(
        QStringLiteral("TPOSLayout"),
        {T::field("Name", &POSLayoutRow::name), T::field("RowCount", &POSLayoutRow::rowCount),
         T::field("ColCount", &POSLayoutRow::columnCount), T::field("CatCount", &POSLayoutRow::categoryCount),
         T::field("Categories", &POSLayoutRow::categories),
         T::field("DiscountScreen", &POSLayoutRow::discountScreen)},
        &POSLayoutRow::id);
    return table;
}

// Builds a table of one value per type, keyed by the type itself instead of a row number of its
// own. The body stands in this source file and is used below for QString and quint32; using it
// from another source file needs an explicit instantiation for the value type.
template <class Value> SqlTable<TypeSetting<Value>> CampaignTables::typeSettings(const QString &p_table)
{
    using T = SqlTable<TypeSetting<Value>>;
    return T::keyedBy(p_table, {T::field("Value", &TypeSetting<Value>::value)}, &TypeSetting<Value>::type);
}

const SqlTable<TypeSetting<QString>> &CampaignTables::customIds()
{
    // The values are text here, while the two tables that follow hold numbers in the same kind of
    // row.
    static const SqlTable<TypeSetting<QString>> table = typeSettings<QString>(QStringLiteral("TCustomIDs"));
    return table;
}

const SqlTable<TypeSetting<quint32>> &CampaignTables::barcodeTypes()
{
    // This table and startIds() return the same C++ type, so the compiler cannot tell them apart:
    // a call to the wrong one compiles and works on the wrong table.
    static const SqlTable<TypeSetting<quint32>> table = typeSettings<quint32>(QStringLiteral("TBarcodeTypes"));
    return table;
}

const SqlTable<TypeSetting<quint32>> &CampaignTables::startIds()
{
    // These rows hold the identifiers that a campaign file carries at the end of its header, one
    // per object type.
    static const SqlTable<TypeSetting<quint32>> table = typeSettings<quint32>(QStringLiteral("TStartIDs"));
    return table;
}

const SqlTable<Location> &CampaignTables::locations()
{
    using T = SqlTable<Location>;
    // A location has no id column among these; the database numbers the row, and whoever owns the
    // address keeps that number. Customers, vendors, suppliers, donators and the organization keep
    // it under IDLocation, orders under IDDeliveryAddress. The columns go through getters and
    // setters, so any work those do takes part in reading and writing.
    static const T table = T::generated(
        QStringLiteral("TLocation"),
        {T::accessor("Address", &Location::getAddress, &Location::setAddress),
         T::accessor("City", &Location::getCity, &Location::setCity),
         T::accessor("Country", &Location::getCountry, &Location::setCountry),
         T::accessor("Zipcode", &Location::getZipcode, &Location::setZipcode),
         T::accessor("Phone", &Location::getPhone, &Location::setPhone),
         T::accessor("Phone2", &Location::getPhone2, &Location::setPhone2),
         T::accessor("Cellphone", &Location::getCellphone, &Location::setCellphone),
         T::accessor("Fax", &Location::getFax, &Location::setFax),
         T::accessor("Email", &Location::getEmail, &Location::setEmail)});
    return table;
}

const SqlTable<LoginInfos> &CampaignTables::loginInfos()
{
    using T = SqlTable<LoginInfos>;
    // The row number is kept by the owner, as IDLoginInfos of a user, customer or vendor. The
    // Password column takes what getPassword() returns and hands it to setPassword() when read, so
    // the two must agree on the form of the text.
    static const T table = T::generated(
        QStringLiteral("TLoginInfos"),
        {T::accessor("Login", &LoginInfos::getLogin, &LoginInfos::setLogin),
         T::accessor("Password", &LoginInfos::getPassword, &LoginInfos::setPassword)});
    return table;
}

const SqlTable<Permissions> &CampaignTables::permissions()
{
    using T = SqlTable<Permissions>;
    // One flag column per permission type, in the type's order.
    static const char *const names[Permissions::NumberOfPermissions] = {
        "ManageCustomers", "ManageVendors", "ManageProducts", "ManageCustomerCats",
        "ManageVendorCats", "ManageProductCats", "AddModifyOrders", "DeleteOrders",
        "ManagePayments", "ManagePaymentModes", "ManageSuppliers", "ManageTaxes",
        "ManageDeliveries", "ManageStockAdjustments", "ManageCashAdjustments", "ManageVendorPay",
        "ManagePLUs", "ManagePLUCats", "ManageDiscounts", "ManageServices", "ManageDonations",
        "ManageDonators", "EditPOSLayout", "ManageExpenses", "AllowPriceOverride"};
    // The columns are made in a loop, which the initializer of a static cannot hold directly,
    // hence the lambda that is called on the spot. It runs once, at the first call.
    static const T table = [] {
        QList<T::Column> columns;
        for (int n = 0; n < Permissions::NumberOfPermissions; ++n) {
            // The number n picks both the name and the permission, so the two orders must match: 0
            // is ManageCustomers and 3 is ManageCustomerCats. A name put in the wrong place would
            // store one permission under the column of another, and each database already written
            // would be read wrongly.
            const PermissionType type = Permissions::convertIntToPermission(n);
            // The type is captured by value, because the functions live as long as the table while
            // the loop's variable ends with each turn.
            columns << T::computed(
                names[n], [type](const Permissions &p_row) { return QVariant(p_row.getPermission(type)); },
                [type](Permissions &p_row, const QVariant &p_value) {
                    p_row.setPermission(p_value.toBool(), type);
                });
        }
        return T::generated(QStringLiteral("TPermissions"), columns);
    }();
    return table;
}

const SqlTable<Pay> &CampaignTables::pays()
{
    using T = SqlTable<Pay>;
    // AmountOnEachOwnProduct and AmountOnEachProduct hold the amounts the class keeps per PLU, as
    // their accessors show. The column names belong to the schema: renaming them to match the
    // class would cut the link to existing databases. A vendor keeps the number of its row in
    // IDPay.
    static const T table = T::generated(
        QStringLiteral("TPay"),
        {T::accessor("HourlyRate", &Pay::getHourlyRate, &Pay::setHourlyRate),
         T::accessor("NumberOfHours", &Pay::getNumberOfHours, &Pay::setNumberOfHours),
         T::accessor("BaseSalary", &Pay::getBaseSalary, &Pay::setBaseSalary),
         T::accessor("OwnGrossSalesPercentage", &Pay::getOwnGrossSalesPercentage,
                     &Pay::setOwnGrossSalesPercentage),
         T::accessor("OwnProfitsPercentage", &Pay::getOwnProfitsPercentage,
                     &Pay::setOwnProfitsPercentage),
         T::accessor("AllGrossSalesPercentage", &Pay::getAllGrossSalesPercentage,
                     &Pay::setAllGrossSalesPercentage),
         T::accessor("AmountOnEachOwnProduct", &Pay::getAmountOnEachOwnPLU, &Pay::setAmountOnEachOwnPLU),
         T::accessor("AmountOnEachOwnOrder", &Pay::getAmountOnEachOwnOrder, &Pay::setAmountOnEachOwnOrder),
         T::accessor("AmountOnEachProduct", &Pay::getAmountOnEachPLU, &Pay::setAmountOnEachPLU),
         T::accessor("AmountOnEachOrder", &Pay::getAmountOnEachOrder, &Pay::setAmountOnEachOrder)});
    return table;
}

const SqlTable<POSButtonContent> &CampaignTables::posButtonContents()
{
    using T = SqlTable<POSButtonContent>;
    // PLUs, services and discounts each keep the number of their row here in IDPOSButtonContent.
    // The background colour is computed because it is stored as text or NULL through colorText()
    // and colorOf(), while the other columns use their members directly.
    static const T table = T::generated(
        QStringLiteral("TPOSButtonContent"),
        {T::field("TextLine1", &POSButtonContent::textLine1),
         T::field("TextLine2", &POSButtonContent::textLine2),
         T::computed(
             "BackgroundColor",
             [](const POSButtonContent &p_row) { return colorText(p_row.backgroundColor); },
             [](POSButtonContent &p_row, const QVariant &p_value) {
                 // An invalid colour is a normal result here and means that the button has none of
                 // its own.
                 p_row.backgroundColor = colorOf(p_value);
             }),
         T::field("Picture", &POSButtonContent::picture),
         T::field("ButtonStyle", &POSButtonContent::buttonStyle)});
    return table;
}

// PRECISION is a reserved word in MySQL and MariaDB: the column is quoted with backticks,
// which SQLite reads the same way.
const SqlTable<Unit> &CampaignTables::units()
{
    using T = SqlTable<Unit>;
    // The unit's kind is stored as the number unitTypeToInt() gives, so changing those numbers
    // would change the meaning of stored rows. The factor needs its own pair of conversions, since
    // the unit may keep it both as a float and as an exact decimal.
    static const T table = T::keyedBy(
        QStringLiteral("TUnit"),
        {T::field("Name", &Unit::m_name), T::field("Abbreviation", &Unit::m_abbreviation),
         T::mapped("Type", &unitTypeToInt, &intToUnitType, &Unit::m_type),
         // A double holds the digits the factor was given with (0.45359237, where the
         // float's own decimal is 0.45359236); a factor a double of an older row holds
         // with more digits than a decimal keeps is the float it was written from.
         T::computed(
             "Factor",
             [](const Unit &p_unit) {
                 const std::optional<FloatDecimal> decimal = p_unit.getConversionFactorDecimal();
                 return decimal ? QVariant(DecimalText(QLocale::c()).write(decimal->number(), false).toDouble())
                                : QVariant(double(p_unit.m_conversionFactorToBase));
             },
             [](Unit &p_unit, const QVariant &p_value) {
                 const double factor = p_value.toDouble();
                 // The shortest digits that give the same double back: 0.45359237 becomes that
                 // very text and not a long tail of digits. The 'f' form avoids an exponent, so
                 // 1e-7 is written 0.0000001.
                 const QByteArray digits = QByteArray::number(factor, 'f', QLocale::FloatingPointShortest);
                 const std::optional<FloatDecimal> decimal = FloatDecimal::ofText(digits.constData());
                 // The float is set in either case, so the unit has a factor even when the digits
                 // do not make a decimal.
                 p_unit.setConversionFactorToBase(float(factor));
                 // No decimal means the stored digits are more than it keeps; the float set above
                 // then stands alone.
                 if (decimal)
                     p_unit.setDefinedConversionFactor(*decimal);
             }),
         T::field("Informations", &Unit::m_informations),
         T::field("`Precision`", &Unit::m_precision)},
        &Unit::m_id);
    return table;
}

const SqlTable<Currency> &CampaignTables::currencies()
{
    using T = SqlTable<Currency>;
    // The sign's position is stored as the number of its enumerator, so the enumerators must keep
    // their values. The plus before each lambda turns it into a plain function pointer, the form
    // that the named conversion functions have in the other mapped columns.
    static const T table = T::keyedBy(
        QStringLiteral("TCurrency"),
        {T::field("Name", &Currency::m_name), T::field("ISOCode", &Currency::m_isoCode),
         T::field("Sign", &Currency::m_sign), T::field("Decimals", &Currency::m_numberOfDecimals),
         T::mapped(
             "SignPosition", +[](Currency::SignPosition p_position) { return int(p_position); },
             +[](int p_position) { return Currency::SignPosition(p_position); },
             &Currency::m_signPosition),
         T::field("Informations", &Currency::m_informations)},
        &Currency::m_id);
    return table;
}

const SqlTable<Tax> &CampaignTables::taxes()
{
    using T = SqlTable<Tax>;
    // The abbreviation is a single char in the class and a text of one character in the table,
    // which takes a conversion each way through charOf() and letterOf(). Rate and status are the
    // tax's own current values; the rates that orders were sold with stand in the order tax rate
    // tables.
    static const T table = T::keyedBy(
        QStringLiteral("TTax"),
        {T::field("Name", &Tax::m_name),
         T::computed(
             "Abbreviation", [](const Tax &p_tax) { return QVariant(QString(Tax::charOf(p_tax.m_abbreviation))); },
             [](Tax &p_tax, const QVariant &p_value) {
                 // The empty test comes first because an empty or NULL text has no character at 0.
                 // Such a text gives a zero char, and of a longer one such as "AB" only the A is
                 // kept.
                 const QString text = p_value.toString();
                 p_tax.m_abbreviation = text.isEmpty() ? char(0) : Tax::letterOf(text.at(0));
             }),
         T::field("Rate", &Tax::m_rate), T::field("DefaultSelected", &Tax::m_defaultSelected),
         T::field("Informations", &Tax::m_informations), T::field("Status", &Tax::m_status)},
        &Tax::m_id);
    return table;
}

const SqlTable<Product> &CampaignTables::products()
{
    using T = SqlTable<Product>;
    // SupplierID and IDSupplier are two different columns, each with a member of its own, and
    // exchanging them is an easy slip. The product's taxes are not in this row: they are in
    // productTaxes(), one row per tax.
    static const T table = T::keyedBy(
        QStringLiteral("TProduct"),
        {T::field("Name", &Product::m_name), T::field("BasePrice", &Product::m_basePrice),
         T::field("PriceSold", &Product::m_priceSold), T::field("Status", &Product::m_status),
         T::field("SpecificID", &Product::m_specificID),
         T::field("SupplierID", &Product::m_supplierID), T::field("Picture", &Product::m_picture),
         T::field("Informations", &Product::m_informations),
         T::field("IDCategory", &Product::m_idCategory),
         T::field("IDSupplier", &Product::m_idSupplier), T::field("IDUnit", &Product::m_idUnit),
         T::field("StdDelQuantity", &Product::m_stdDeliveryQuantity),
         T::field("CanBeSold", &Product::m_canBeSold),
         T::field("StdSellingQuantity", &Product::m_stdSellingQuantity),
         T::field("BeginOfPeriodStock", &Product::m_stockAtBeginOfPeriod),
         T::field("SecurityStock", &Product::m_securityStock)},
        &Product::m_id);
    return table;
}

const SqlTable<quint32> &CampaignTables::productTaxes()
{
    // The rows are found by IDProduct and each gives one tax id. A product without taxes simply
    // has no row.
    static const SqlTable<quint32> table = taxLinks(QStringLiteral("TTaxProduct"), QStringLiteral("IDProduct"));
    return table;
}

const SqlTable<PLU> &CampaignTables::plus()
{
    using T = SqlTable<PLU>;
    // A PLU is spread over four tables: this row, its taxes in pluTaxes(), its contents in
    // pluItems() and its button in posButtonContents(). The button is reached from here by
    // IDPOSButtonContent, while the taxes and contents point back with IDPLU.
    static const T table = T::keyedBy(
        QStringLiteral("TPLU"),
        {T::field("Name", &PLU::m_name), T::field("Informations", &PLU::m_informations),
         T::field("PriceSold", &PLU::m_priceSold), T::field("Status", &PLU::m_status),
         T::field("InCatalogue", &PLU::m_inCatalogue), T::field("ExtraCosts", &PLU::m_extraCosts),
         T::field("SpecificID", &PLU::m_specificID), T::field("IDCategory", &PLU::m_idCategory),
         T::field("Picture", &PLU::m_picture),
         T::field("IDPOSButtonContent", &PLU::m_posButtonRowId)},
        &PLU::m_id);
    return table;
}

const SqlTable<quint32> &CampaignTables::pluTaxes()
{
    // The same shape as the product's links; only the table and the owner's column differ.
    static const SqlTable<quint32> table = taxLinks(QStringLiteral("TTaxPLU"), QStringLiteral("IDPLU"));
    return table;
}

const SqlTable<PLUItem> &CampaignTables::pluItems()
{
    using T = SqlTable<PLUItem>;
    // The lines have no number of their own: IDPLU ties them to their PLU and is not a member of
    // PLUItem. A PLU made of products 2 and 9 has two rows with the same IDPLU, each with its own
    // quantity.
    static const T table = T::ownedBy(QStringLiteral("TPLUItem"), QStringLiteral("IDPLU"),
                                      {T::field("IDProduct", &PLUItem::m_idProduct),
                                       T::field("Quantity", &PLUItem::m_quantity)});
    return table;
}

const SqlTable<User> &CampaignTables::users()
{
    using T = SqlTable<User>;
    // Users do not use personColumns(): their first name and row ids are direct members of the
    // class. The permissions and the login are in tables of their own, and only their row ids are
    // here, so a row read by itself does not yet give the user's rights.
    static const T table = T::keyedBy(
        QStringLiteral("TUser"),
        {T::field("Name", &User::m_name), T::field("FirstName", &User::m_firstName),
         T::mapped("TypeUser", &userTypeToInt, &intToTypeUser, &User::m_type),
         T::field("Informations", &User::m_informations), T::field("Picture", &User::m_picture),
         T::field("IDPermissions", &User::m_permissionsRowId),
         T::field("IDLoginInfos", &User::m_loginInfosRowId)},
        &User::m_id);
    return table;
}

const SqlTable<Customer> &CampaignTables::customers()
{
    using T = SqlTable<Customer>;
    // The list type is written out because a bare brace list cannot stand on the left of the plus
    // that appends the person columns. The customer's own columns come first and the shared ones
    // follow.
    static const T table = T::keyedBy(
        QStringLiteral("TCustomer"),
        QList<T::Column>{T::field("Name", &Customer::m_name),
                         T::field("Informations", &Customer::m_informations),
                         T::mapped("CustomerType", &Customer::customerTypeToInt,
                                   &Customer::intToCustomerType, &Customer::m_customerType),
                         T::field("OrgName", &Customer::m_orgName),
                         T::field("Picture", &Customer::m_picture)}
            + personColumns(&Customer::m_person),
        &Customer::m_id);
    return table;
}

const SqlTable<Vendor> &CampaignTables::vendors()
{
    using T = SqlTable<Vendor>;
    // Built like the customer's table, with the same seven person columns at the end. IDPay leads
    // to the vendor's row in pays(), so the pay itself is not read with this row.
    static const T table = T::keyedBy(
        QStringLiteral("TVendor"),
        QList<T::Column>{T::field("Name", &Vendor::m_name),
                         T::field("Informations", &Vendor::m_informations),
                         T::field("Picture", &Vendor::m_picture),
                         T::field("IDPay", &Vendor::m_payRowId)}
            + personColumns(&Vendor::m_person),
        &Vendor::m_id);
    return table;
}

// The columns that both order series have, taken from either class, which must therefore name
// these members alike. It returns a list and not a finished table, so that orders() can add a
// column before the table is built. The DiscountAmount column is filled from
// m_afterDiscountAmount: go by the member when interpreting its values.
template <class AnyOrder> QList<SqlColumn<AnyOrder>> CampaignTables::orderColumns()
{
    using T = SqlTable<AnyOrder>;
    return {T::field("Time", &AnyOrder::m_time), T::field("Date", &AnyOrder::m_date),
            T::field("Location", &AnyOrder::m_location),
            T::field("Informations", &AnyOrder::m_informations),
            T::mapped("Status", &deliveryStatusToInt, &intToDeliveryStatus, &AnyOrder::m_status),
            T::field("IDCustomer", &AnyOrder::m_customerId),
            T::field("IDVendor", &AnyOrder::m_vendorId),
            T::field("IDDiscount", &AnyOrder::m_discountId),
            T::field("DiscountAmount", &AnyOrder::m_afterDiscountAmount),
            T::field("IDDeliveryAddress", &AnyOrder::m_deliveryAddressRowId)};
}

// The lines of an order, tied to it by IDOrder, for whichever table is named. Amount is the price
// of one unit: three pieces at 2.00 store 2.00 with a quantity of 3, not 6.00. PLU, product and
// service each have a column, so the row needs no extra mark to tell the kinds apart. The spelling
// of IsOverrided is the schema's and must stay.
SqlTable<OrderItem> CampaignTables::orderItemRows(const QString &p_table)
{
    using T = SqlTable<OrderItem>;
    return T::ownedBy(
        p_table, QStringLiteral("IDOrder"),
        {T::field("IDPLU", &OrderItem::m_pluId), T::field("IDProduct", &OrderItem::m_productId),
         T::field("IDService", &OrderItem::m_serviceId), T::field("Quantity", &OrderItem::m_quantity),
         T::field("IsOverrided", &OrderItem::m_priceOverrided),
         T::field("OverrideAmount", &OrderItem::m_overrideAmount),
         T::field("IDDiscount", &OrderItem::m_discountId),
         T::field("Amount", &OrderItem::m_unitAmount)});
}

// One flat table holds the rates of all the lines of an order. Its rows belong to the order and
// not to a line: IDItem is the line's position, so the lines must be read back in the order they
// were written for the rates to reach the right ones. Two lines with two taxes each make four rows
// with one IDOrder.
SqlTable<OrderItemTaxRate> CampaignTables::orderItemTaxRateRows(const QString &p_table)
{
    using T = SqlTable<OrderItemTaxRate>;
    return T::ownedBy(p_table, QStringLiteral("IDOrder"),
                      {T::field("IDItem", &OrderItemTaxRate::itemPosition),
                       T::field("IDTax", &OrderItemTaxRate::taxId),
                       T::field("Rate", &OrderItemTaxRate::rate)});
}

const SqlTable<Order> &CampaignTables::orders()
{
    using T = SqlTable<Order>;
    // The invoice column is added to the temporary list that orderColumns() returns, so the shared
    // list itself does not change. TOrder2 has no such column.
    static const T table = T::keyedBy(
        QStringLiteral("TOrder"),
        orderColumns<Order>() << T::field("id_facture", &Order::m_invoiceId), &Order::m_id);
    return table;
}

const SqlTable<OrderItem> &CampaignTables::orderItems()
{
    // The lines of TOrder; those of TOrder2 have the same columns and stand in order2Items().
    static const SqlTable<OrderItem> table = orderItemRows(QStringLiteral("TOrderItem"));
    return table;
}

const SqlTable<OrderItemTaxRate> &CampaignTables::orderItemTaxRates()
{
    // These rates are stored with the order, so they do not follow a later change of a tax's rate
    // in TTax.
    static const SqlTable<OrderItemTaxRate> table =
        orderItemTaxRateRows(QStringLiteral("TOrderItemTaxRates"));
    return table;
}

// The picture is kept as well, which the first schema did not.
SqlTable<Category> CampaignTables::categoryTable(const QString &p_table)
{
    using T = SqlTable<Category>;
    // Product, PLU, customer and vendor categories all use this list, so a column added here is
    // needed in all four tables. A parent is named by its id in IDParentCat; nothing in the
    // description makes sure that the parent exists or is read first.
    return T::keyedBy(p_table,
                      {T::field("Name", &Category::m_name), T::field("Status", &Category::m_status),
                       T::field("SpecificID", &Category::m_specificID),
                       T::field("IDParentCat", &Category::m_parentId),
                       T::field("Informations", &Category::m_informations),
                       T::field("Picture", &Category::m_picture)},
                      &Category::m_id);
}

const SqlTable<Category> &CampaignTables::productCategories()
{
    // The four category accessors return the same type, and the table's name is all that sets this
    // one apart from the others.
    static const SqlTable<Category> table = categoryTable(QStringLiteral("TProductCat"));
    return table;
}

const SqlTable<Category> &CampaignTables::pluCategories()
{
    // PLU categories are numbered apart from product categories, which is why a discount line has
    // one column for each.
    static const SqlTable<Category> table = categoryTable(QStringLiteral("TPLUCat"));
    return table;
}

const SqlTable<Service> &CampaignTables::services()
{
    using T = SqlTable<Service>;
    // The quantity format is stored through the class's own conversion functions, so their numbers
    // are part of the stored data. Like a PLU, a service keeps its button in another table,
    // reached by IDPOSButtonContent, and its taxes in serviceTaxes().
    static const T table = T::keyedBy(
        QStringLiteral("TService"),
        {T::field("Name", &Service::m_name), T::field("Costs", &Service::m_costs),
         T::field("PriceSold", &Service::m_priceSold), T::field("Status", &Service::m_status),
         T::field("SpecificID", &Service::m_specificID), T::field("Picture", &Service::m_picture),
         T::mapped("Format", &Service::quantityFormatToInt, &Service::intToQuantityFormat,
                   &Service::m_quantityFormat),
         T::field("Informations", &Service::m_informations),
         T::field("IDPOSButtonContent", &Service::m_posButtonRowId)},
        &Service::m_id);
    return table;
}

const SqlTable<quint32> &CampaignTables::serviceTaxes()
{
    // The third table of tax links, with IDService as the owner's column.
    static const SqlTable<quint32> table = taxLinks(QStringLiteral("TTaxService"), QStringLiteral("IDService"));
    return table;
}

// Inserts an object that has a button: the button's row first, then the object's own rows through
// p_ownRows, all within one transaction. It returns true only when both steps and the commit
// succeeded; p_rowId then holds the button's new row number, and otherwise the number it had
// before.
bool CampaignTables::insertWithButtonRow(CampaignDatabase *p_database, const POSButtonContent &p_button,
                                         quint32 &p_rowId,
                                         const std::function<bool(CampaignDatabase *)> &p_ownRows)
{
    // Opened before the first insert, so that the button's row and the object's rows are kept
    // together or not at all.
    SqlTransaction transaction(p_database);
    // The insert writes the new number into p_rowId before the later steps are known to succeed,
    // so the old one is saved first.
    const quint32 oldRowId = p_rowId;
    // The order matters: the object's row stores the button's number, which exists only after the
    // first insert. The callback must therefore read the number from the variable p_rowId refers
    // to, not from a copy made before the call. A failed step stops the chain, and the commit is
    // not tried.
    if (posButtonContents().insert(p_database, p_button, &p_rowId) && p_ownRows(p_database)
        && transaction.commit())
        return true;
    // If the number was 0, the insert gave 41 and the object's rows then failed, it goes back to
    // 0. The object would otherwise name a button row that was never committed.
    p_rowId = oldRowId;
    return false;
}

// A table of deliveries of either series: the series differ only by the table's name.
SqlTable<AbstractDelivery> CampaignTables::deliveryRows(const QString &p_table)
{
    using T = SqlTable<AbstractDelivery>;
    // The row type is the common base class and all the members used are its own, so either series
    // can be read and written through it. The lines are not part of the row; they point back to it
    // with IDDelivery.
    return T::keyedBy(
        p_table,
        {T::field("Time", &AbstractDelivery::m_time), T::field("Date", &AbstractDelivery::m_date),
         T::field("Location", &AbstractDelivery::m_location),
         T::field("Informations", &AbstractDelivery::m_informations),
         T::mapped("Status", &deliveryStatusToInt, &intToDeliveryStatus, &AbstractDelivery::m_status),
         T::field("IDSupplier", &AbstractDelivery::m_idSupplier),
         T::field("IsPaid", &AbstractDelivery::m_paid),
         T::field("ExtraCosts", &AbstractDelivery::m_extraCosts)},
        &AbstractDelivery::m_id);
}

// The lines of a delivery table; Amount holds the unit amount, OverrideAmount 0 while
// the price is not overridden.
SqlTable<DeliveryItem> CampaignTables::deliveryItemRows(const QString &p_table)
{
    using T = SqlTable<DeliveryItem>;
    // The override is written through its getter but read into the member. An item that is not
    // overridden thus stores 0, even if its member still holds an earlier price such as 5.00.
    return T::ownedBy(
        p_table, QStringLiteral("IDDelivery"),
        {T::field("IDProduct", &DeliveryItem::m_idProduct),
         T::field("Quantity", &DeliveryItem::m_quantity),
         T::field("IsOverrided", &DeliveryItem::m_priceOverrided),
         T::computed(
             "OverrideAmount",
             [](const DeliveryItem &p_item) { return SqlValue<Amount>::toSql(p_item.getOverrideAmount()); },
             [](DeliveryItem &p_item, const QVariant &p_value) {
                 // Only the amount is set here. Whether it applies comes from the IsOverrided
                 // column, so reading an amount does not turn the override on.
                 p_item.m_overrideAmount = SqlValue<Amount>::fromSql(p_value);
             }),
         T::field("Amount", &DeliveryItem::m_unitAmount)});
}

const SqlTable<AbstractDelivery> &CampaignTables::deliveries()
{
    // The first series, whose lines are in deliveryItems(). Use the pair together, because the ids
    // of the two series may coincide.
    static const SqlTable<AbstractDelivery> table = deliveryRows(QStringLiteral("TDelivery"));
    return table;
}

const SqlTable<DeliveryItem> &CampaignTables::deliveryItems()
{
    // IDDelivery in these rows refers to TDelivery only.
    static const SqlTable<DeliveryItem> table = deliveryItemRows(QStringLiteral("TDeliveryItem"));
    return table;
}

const SqlTable<AbstractDelivery> &CampaignTables::deliveries2()
{
    // The second series returns the same type as deliveries(), so passing one for the other
    // compiles and reaches the wrong table.
    static const SqlTable<AbstractDelivery> table = deliveryRows(QStringLiteral("TDelivery2"));
    return table;
}

const SqlTable<DeliveryItem> &CampaignTables::delivery2Items()
{
    // IDDelivery in these rows refers to TDelivery2, although the column has the same name as in
    // the first series.
    static const SqlTable<DeliveryItem> table = deliveryItemRows(QStringLiteral("TDelivery2Item"));
    return table;
}

// Name and picture of an adjustment are not stored.
const SqlTable<StockAdjustment> &CampaignTables::stockAdjustments()
{
    using T = SqlTable<StockAdjustment>;
    // The product is named by its id alone. The row records one change of quantity with its date,
    // not the stock that results from it.
    static const T table = T::keyedBy(
        QStringLiteral("TStockAdjustment"),
        {T::field("AdjustmentQuantity", &StockAdjustment::m_adjustmentQuantity),
         T::field("Date", &StockAdjustment::m_date),
         T::field("Informations", &StockAdjustment::m_informations),
         T::field("IDProduct", &StockAdjustment::m_idProduct)},
        &StockAdjustment::m_id);
    return table;
}

const SqlTable<Category> &CampaignTables::customerCats()
{
    // Customers refer to these rows by the IDCategory column that personColumns() adds.
    static const SqlTable<Category> table = categoryTable(QStringLiteral("TCustomerCat"));
    return table;
}

const SqlTable<Category> &CampaignTables::vendorCats()
{
    // Vendors use the same IDCategory column, but it refers to this table: an id is a category
    // only together with the kind of person.
    static const SqlTable<Category> table = categoryTable(QStringLiteral("TVendorCat"));
    return table;
}

const AddressedTable<Supplier> &CampaignTables::suppliers()
{
    using T = SqlTable<Supplier>;
    // The supplier's table is wrapped together with its address: the last two arguments say which
    // member is the location and which one holds its row id. That second member must be the one
    // mapped to IDLocation, or the number stored would not be the number of the address that was
    // written.
    static const AddressedTable<Supplier> table(
        T::keyedBy(QStringLiteral("TSupplier"),
                   {T::field("Name", &Supplier::m_name),
                    T::field("Informations", &Supplier::m_informations),
                    T::field("Status", &Supplier::m_status), T::field("Picture", &Supplier::m_picture),
                    T::field("IDLocation", &Supplier::m_locationRowId),
                    T::field("ContactName", &Supplier::m_contactName)},
                   &Supplier::m_id),
        &Supplier::m_location, &Supplier::m_locationRowId);
    return table;
}

const SqlTable<PaymentMode> &CampaignTables::paymentModes()
{
    using T = SqlTable<PaymentMode>;
    // Payments, cash adjustments, expenses and donations refer to these rows by IDPaymentMode, so
    // a mode that is removed leaves its id behind in them unless they are handled too.
    static const T table = T::keyedBy(
        QStringLiteral("TPaymentMode"),
        {T::field("Name", &PaymentMode::m_name), T::field("Status", &PaymentMode::m_status),
         T::field("Picture", &PaymentMode::m_picture),
         T::field("Informations", &PaymentMode::m_informations)},
        &PaymentMode::m_id);
    return table;
}

const SqlTable<Payment> &CampaignTables::payments()
{
    using T = SqlTable<Payment>;
    // The customer and the payment mode are stored as ids, so both names have to be looked up in
    // their own tables.
    static const T table = T::keyedBy(
        QStringLiteral("TPayment"),
        {T::field("Amount", &Payment::m_amount), T::field("Informations", &Payment::m_informations),
         T::field("IDCustomer", &Payment::m_customerId),
         T::field("IDPaymentMode", &Payment::m_paymentModeId), T::field("Date", &Payment::m_date)},
        &Payment::m_id);
    return table;
}

const SqlTable<CashAdjustment> &CampaignTables::cashAdjustments()
{
    using T = SqlTable<CashAdjustment>;
    // Built like the payments, without a customer: the amount is tied to a payment mode and a date
    // only.
    static const T table = T::keyedBy(
        QStringLiteral("TCashAdjustment"),
        {T::field("Amount", &CashAdjustment::m_amount), T::field("Date", &CashAdjustment::m_date),
         T::field("IDPaymentMode", &CashAdjustment::m_paymentModeId),
         T::field("Informations", &CashAdjustment::m_informations)},
        &CashAdjustment::m_id);
    return table;
}

// Plain casts stand here where other tables use a pair of conversion functions, so a number
// without a named type is not replaced by a default one. As with the currency's sign, the plus
// makes function pointers of the lambdas.
const SqlTable<Expense> &CampaignTables::expenses()
{
    using T = SqlTable<Expense>;
    // The type is stored as its number, whatever it is.
    static const T table = T::keyedBy(
        QStringLiteral("TExpense"),
        {T::field("Amount", &Expense::m_amount), T::field("Date", &Expense::m_date),
         T::field("IDPaymentMode", &Expense::m_paymentModeId),
         T::mapped(
             "ExpenseType", +[](ExpenseType p_type) { return int(p_type); },
             +[](int p_type) { return ExpenseType(p_type); }, &Expense::m_type),
         T::field("Informations", &Expense::m_informations)},
        &Expense::m_id);
    return table;
}

const SqlTable<Donation> &CampaignTables::donations()
{
    using T = SqlTable<Donation>;
    // Customer and donator have a column each, filled from separate members, so neither id needs a
    // mark that says which table it refers to.
    static const T table = T::keyedBy(
        QStringLiteral("TDonation"),
        {T::field("Amount", &Donation::m_amount), T::field("Informations", &Donation::m_informations),
         T::field("IDCustomer", &Donation::m_customerId),
         T::field("IDDonator", &Donation::m_donatorId),
         T::field("IDPaymentMode", &Donation::m_paymentModeId), T::field("Date", &Donation::m_date)},
        &Donation::m_id);
    return table;
}

const AddressedTable<Donator> &CampaignTables::donators()
{
    using T = SqlTable<Donator>;
    // Built like the suppliers, with the address and its row id named for the wrapper. First name,
    // sex and status are direct members of the class, so personColumns(), which expects a
    // PersonDetails, does not fit here.
    static const AddressedTable<Donator> table(
        T::keyedBy(QStringLiteral("TDonator"),
                   {T::field("Name", &Donator::m_name), T::field("FirstName", &Donator::m_firstName),
                    T::mapped("Sex", &sexToInt, &intToSex, &Donator::m_sex),
                    T::field("Status", &Donator::m_status), T::field("Picture", &Donator::m_picture),
                    T::field("Informations", &Donator::m_informations),
                    T::field("IDLocation", &Donator::m_locationRowId)},
                   &Donator::m_id),
        &Donator::m_location, &Donator::m_locationRowId);
    return table;
}

const SqlTable<Order2> &CampaignTables::orders2()
{
    // The second order series has just the shared columns. A column that both series need belongs
    // in orderColumns(), one for a single series in its accessor.
    static const SqlTable<Order2> table = SqlTable<Order2>::keyedBy(
        QStringLiteral("TOrder2"), orderColumns<Order2>(), &Order2::m_id);
    return table;
}

const SqlTable<OrderItem> &CampaignTables::order2Items()
{
    // IDOrder in these rows refers to TOrder2, although the row type is the same as for the first
    // series.
    static const SqlTable<OrderItem> table = orderItemRows(QStringLiteral("TOrder2Item"));
    return table;
}

const SqlTable<OrderItemTaxRate> &CampaignTables::order2ItemTaxRates()
{
    // The rates go with the lines of order2Items(): the IDItem position counts within an order of
    // the second series.
    static const SqlTable<OrderItemTaxRate> table =
        orderItemTaxRateRows(QStringLiteral("TOrder2ItemTaxRates"));
    return table;
}

// The password column holds the digest: the discount never has the clear text. A null
// expiration date (never expires) is a NULL, which no engine mistakes for a date.
const SqlTable<Discount> &CampaignTables::discounts()
{
    using T = SqlTable<Discount>;
    // This is the discount's main row only. Its actions, conditions and triggers are in three
    // tables that point back with IDDiscount, and its button is reached by IDPOSButtonContent.
    static const T table = T::keyedBy(
        QStringLiteral("TDiscount"),
        {T::field("Name", &Discount::m_name),
         T::mapped("Type", &discountApplicationTypeToInt, &intToDiscountApplicationType,
                   &Discount::m_applicationType),
         T::field("Password", &Discount::m_passwordDigest),
         T::field("HasPassword", &Discount::m_hasPassword), T::field("Status", &Discount::m_status),
         T::field("SpecificID", &Discount::m_specificID),
         T::computed(
             "ExpirationDate",
             [](const Discount &p_discount) {
                 // The test is isValid(), so a date that does not exist in the calendar is stored
                 // as NULL as well. The NULL carries the date type, like the column's other
                 // values.
                 return p_discount.m_expirationDate.isValid()
                     ? QVariant(p_discount.m_expirationDate)
                     : QVariant(QMetaType::fromType<QDate>());
             },
             [](Discount &p_discount, const QVariant &p_value) {
                 // A NULL comes back as a null date, which is not valid, so writing the discount
                 // again gives a NULL again.
                 p_discount.m_expirationDate = p_value.isNull() ? QDate() : p_value.toDate();
             }),
         T::field("Informations", &Discount::m_informations),
         T::field("IDPOSButtonContent", &Discount::m_posButtonRowId)},
        &Discount::m_id);
    return table;
}

const SqlTable<DiscountAction> &CampaignTables::discountActions()
{
    using T = SqlTable<DiscountAction>;
    // The five id columns name what the action applies to: a PLU, a product, a category of either,
    // or a service. Percentage, fixed amount and price override are all stored whatever the type
    // is, so a value the type does not use survives a save. IsValid is the stored flag and is not
    // worked out again on reading.
    static const T table = T::ownedBy(
        QStringLiteral("TDiscountAction"), QStringLiteral("IDDiscount"),
        {T::field("IDPLU", &DiscountAction::m_pluId), T::field("IDPLUCat", &DiscountAction::m_pluCatId),
         T::field("IDProduct", &DiscountAction::m_productId),
         T::field("IDProductCat", &DiscountAction::m_productCatId),
         T::field("IDService", &DiscountAction::m_serviceId),
         T::mapped("Type", &discountTypeToInt, &intToDiscountType, &DiscountAction::m_type),
         T::field("Percentage", &DiscountAction::m_percentage),
         T::field("FixedAmount", &DiscountAction::m_fixedAmount),
         T::field("PriceOverride", &DiscountAction::m_priceOverride),
         T::field("IsValid", &DiscountAction::m_valid)});
    return table;
}

const SqlTable<DiscountCondition> &CampaignTables::discountConditions()
{
    using T = SqlTable<DiscountCondition>;
    // The targets are the same five as for an action, but the type goes through the condition's
    // own conversion, so its numbers must not be mixed with those of a discount type. The amount
    // and the quantity each have a lower and an upper limit, stored as given, without a check that
    // the lower one is the smaller.
    static const T table = T::ownedBy(
        QStringLiteral("TDiscountCondition"), QStringLiteral("IDDiscount"),
        {T::field("IDPLU", &DiscountCondition::m_pluId),
         T::field("IDPLUCat", &DiscountCondition::m_pluCatId),
         T::field("IDProduct", &DiscountCondition::m_productId),
         T::field("IDProductCat", &DiscountCondition::m_productCatId),
         T::field("IDService", &DiscountCondition::m_serviceId),
         T::mapped("Type", &discountConditionTypeToInt, &intToDiscountConditionType,
                   &DiscountCondition::m_type),
         T::field("MinAmount", &DiscountCondition::m_minAmount),
         T::field("MaxAmount", &DiscountCondition::m_maxAmount),
         T::field("MinQuantity", &DiscountCondition::m_minQuantity),
         T::field("MaxQuantity", &DiscountCondition::m_maxQuantity),
         T::field("IsValid", &DiscountCondition::m_valid)});
    return table;
}

const SqlTable<DiscountTrigger> &CampaignTables::discountTriggers()
{
    using T = SqlTable<DiscountTrigger>;
    // Unlike actions and conditions, a trigger has no category columns: it names a PLU, a product
    // or a service. Its Type column uses the same conversion as the one of TDiscountAction, so a
    // change to those numbers affects both tables.
    static const T table = T::ownedBy(
        QStringLiteral("TDiscountTrigger"), QStringLiteral("IDDiscount"),
        {T::field("Quantity", &DiscountTrigger::m_quantity),
         T::field("IDPLU", &DiscountTrigger::m_pluId),
         T::field("IDProduct", &DiscountTrigger::m_productId),
         T::field("IDService", &DiscountTrigger::m_serviceId),
         T::field("HasDiscount", &DiscountTrigger::m_hasDiscount),
         T::mapped("Type", &discountTypeToInt, &intToDiscountType, &DiscountTrigger::m_discountType),
         T::field("Percentage", &DiscountTrigger::m_percentage),
         T::field("FixedAmount", &DiscountTrigger::m_fixedAmount),
         T::field("PriceOverride", &DiscountTrigger::m_priceOverride)});
    return table;
}

const SqlTable<WebSetting> &CampaignTables::webSettings()
{
    using T = SqlTable<WebSetting>;
    // A setting is one value under its id. A new setting needs a new row and no new column.
    static const T table = T::keyedBy(QStringLiteral("TPXN"), {T::field("Value", &WebSetting::value)},
                                      &WebSetting::id);
    return table;
}

// The site writes these rows; the program reads and deletes them.
const SqlTable<Message> &CampaignTables::webMessages()
{
    using T = SqlTable<Message>;
    // The priority passes through its conversion functions, so the numbers the site writes must be
    // those that intToMessagePriority() knows. SentAt fills m_dateTime as one value, while orders
    // keep date and time in two columns.
    static const T table = T::keyedBy(
        QStringLiteral("TMessage"),
        {T::field("Flag", &Message::m_flag),
         T::mapped("Priority", &messagePriorityToInt, &intToMessagePriority, &Message::m_priority),
         T::field("Author", &Message::m_author), T::field("AuthorEmail", &Message::m_authorEmail),
         T::field("SentAt", &Message::m_dateTime), T::field("Subject", &Message::m_subject),
         T::field("Text", &Message::m_text)},
        &Message::m_id);
    return table;
}

const SqlTable<TimePeriod> &CampaignTables::timePeriods()
{
    using T = SqlTable<TimePeriod>;
    // The record is read with the period's own data version, set before the select.
    static const T table = T::keyedBy(
        QStringLiteral("TTimePeriod"),
        {T::computed(
            "Data", [](const TimePeriod &p_period) { return QVariant(p_period.record()); },
            [](TimePeriod &p_period, const QVariant &p_data) {
                // The stream keeps its own reference to the bytes, so the temporary array may end
                // with this statement.
                QDataStream in(p_data.toByteArray());
                // The version is fixed, so the toolkit's own types are decoded the same way
                // whichever release runs the program. It has to be the version that record()
                // writes with.
                in.setVersion(QDataStream::Qt_4_5);
                in >> p_period;
                // The function returns nothing, so the flag is how a caller learns that the record
                // was cut short or corrupt. It must be looked at before the period is used, since
                // a failed read may leave it half filled.
                p_period.m_recordWhole = in.status() == QDataStream::Ok;
            })},
        &TimePeriod::m_id);
    return table;
}

} // namespace KELVOR
