/*
 * Maps an object type to the plural name, column titles and cell function needed to show such
 * objects in a table. A caller finds the row with BatchTypes::of, passes it to the two translating
 * functions, and calls its cells pointer with an object to get that object's texts. The helpers
 * before the table supply those pointers, so types with the same columns share one. The rows hold
 * source texts only; translation happens on each call.
 */
#include "exchange/batchtypes.h"

#include "foundation/objectaccess.h"

#include "catalogue/abstractdelivery.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "people/abstractorder.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/moneymovement.h"
#include "people/payment.h"
#include "people/supplier.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QCoreApplication>
#include <QLocale>

using KELVOR::CampaignObject;
using KELVOR::ObjectType;
using ObjectAccess::as;
using ObjectAccess::fullNameOf;

namespace {

// The default QLocale is read on each call, so the text follows the application's locale: 2 March
// 2024 reads 3/2/24 in US English. An invalid date gives an empty text.
QString shortDate(const QDate &p_date)
{
    return QLocale().toString(p_date, QLocale::ShortFormat);
}

/** Code, name and the category's name. */
template <class T> QStringList withCategory(const CampaignObject &p_object)
{
    // getCategory is called on the concrete class, hence the template. The object must really be a
    // T, so a table row has to pair its type with the matching class.
    return {p_object.getFormattedId(), p_object.getFullName(), fullNameOf(as<T>(&p_object)->getCategory())};
}

// Needs no cast, so rows of unrelated classes can share it.
QStringList named(const CampaignObject &p_object)
{
    return {p_object.getFormattedId(), p_object.getFullName()};
}

QStringList order(const CampaignObject &p_object)
{
    const auto *order = as<KELVOR::AbstractOrder>(&p_object);
    // Four texts, in the order of the Order row's titles: Code, Customer, Vendor, Date.
    return {p_object.getFormattedId(), fullNameOf(order->getCustomer()), fullNameOf(order->getVendor()),
            shortDate(order->getDate())};
}

QStringList payment(const CampaignObject &p_object)
{
    const auto *payment = as<KELVOR::Payment>(&p_object);
    return {p_object.getFormattedId(), fullNameOf(payment->getCustomer()), shortDate(payment->getDate())};
}

QStringList delivery(const CampaignObject &p_object)
{
    const auto *delivery = as<KELVOR::AbstractDelivery>(&p_object);
    return {p_object.getFormattedId(), fullNameOf(delivery->getSupplier()), shortDate(delivery->getDate())};
}

// A row's title list must match the list its function returns in length and order: Payment has
// Code, Customer and Date, and payment() returns three texts. QT_TRANSLATE_NOOP only marks a
// literal for the translation tools, which suits a table built before a translator is installed.
const QList<BatchType> kTypes = {
    {ObjectType::Customer, QT_TRANSLATE_NOOP("frmBatchProcessing", "Customers"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name"),
      QT_TRANSLATE_NOOP("frmBatchProcessing", "Cat")}, withCategory<KELVOR::Customer>},
    {ObjectType::Vendor, QT_TRANSLATE_NOOP("frmBatchProcessing", "Vendors"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name"),
      QT_TRANSLATE_NOOP("frmBatchProcessing", "Cat")}, withCategory<KELVOR::Vendor>},
    {ObjectType::Product, QT_TRANSLATE_NOOP("frmBatchProcessing", "Products"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name"),
      QT_TRANSLATE_NOOP("frmBatchProcessing", "Cat")}, withCategory<KELVOR::Product>},
    {ObjectType::Order, QT_TRANSLATE_NOOP("frmBatchProcessing", "Orders"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Customer"),
      QT_TRANSLATE_NOOP("frmBatchProcessing", "Vendor"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Date")}, order},
    {ObjectType::Payment, QT_TRANSLATE_NOOP("frmBatchProcessing", "Payments"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Customer"),
      QT_TRANSLATE_NOOP("frmBatchProcessing", "Date")}, payment},
    {ObjectType::Supplier, QT_TRANSLATE_NOOP("frmBatchProcessing", "Suppliers"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name")}, named},
    {ObjectType::Delivery, QT_TRANSLATE_NOOP("frmBatchProcessing", "Deliveries"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Supplier"),
      QT_TRANSLATE_NOOP("frmBatchProcessing", "Date")}, delivery},
    {ObjectType::CashAdjustment, QT_TRANSLATE_NOOP("frmBatchProcessing", "Cash Adjustments"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name")}, named},
    {ObjectType::PLU, QT_TRANSLATE_NOOP("frmBatchProcessing", "PLUs"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name"),
      QT_TRANSLATE_NOOP("frmBatchProcessing", "Cat")}, withCategory<KELVOR::PLU>},
    {ObjectType::Discount, QT_TRANSLATE_NOOP("frmBatchProcessing", "Discounts"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name")}, named},
    {ObjectType::Service, QT_TRANSLATE_NOOP("frmBatchProcessing", "Services"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name")}, named},
    {ObjectType::Donator, QT_TRANSLATE_NOOP("frmBatchProcessing", "Donators"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name")}, named},
    {ObjectType::Expense, QT_TRANSLATE_NOOP("frmBatchProcessing", "Expenses"),
     {QT_TRANSLATE_NOOP("frmBatchProcessing", "Code"), QT_TRANSLATE_NOOP("frmBatchProcessing", "Name")}, named},
};

// Gives tr() its context, which must equal the one in the table's marks, or the lookup finds
// nothing and returns the source text.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(frmBatchProcessing)
};

} // namespace

const BatchType *BatchTypes::of(ObjectType p_type)
{
    // Taken by reference because the row's address is returned. kTypes is constant and lives until
    // the program exits, so a caller may keep the pointer but must not delete it.
    for (const BatchType &row : kTypes) {
        if (row.type == p_type)
            return &row;
    }
    return nullptr;
}

QString BatchTypes::translatedName(const BatchType &p_type)
{
    return Text::tr(p_type.name);
}

QStringList BatchTypes::translatedColumns(const BatchType &p_type)
{
    QStringList titles;
    // Keeps the table's order, so title i stands over text i of the row's cells function.
    for (const char *column : p_type.columns)
        titles << Text::tr(column);
    return titles;
}
