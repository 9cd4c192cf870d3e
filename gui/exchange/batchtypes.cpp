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

QString shortDate(const QDate &p_date)
{
    return QLocale().toString(p_date, QLocale::ShortFormat);
}

/** Code, name and the category's name. */
template <class T> QStringList withCategory(const CampaignObject &p_object)
{
    return {p_object.getFormattedId(), p_object.getFullName(), fullNameOf(as<T>(&p_object)->getCategory())};
}

QStringList named(const CampaignObject &p_object)
{
    return {p_object.getFormattedId(), p_object.getFullName()};
}

QStringList order(const CampaignObject &p_object)
{
    const auto *order = as<KELVOR::AbstractOrder>(&p_object);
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

#define TEXT(text) QT_TRANSLATE_NOOP("frmBatchProcessing", text)

const QList<BatchType> kTypes = {
    {ObjectType::Customer, TEXT("Customers"), {TEXT("Code"), TEXT("Name"), TEXT("Cat")}, withCategory<KELVOR::Customer>},
    {ObjectType::Vendor, TEXT("Vendors"), {TEXT("Code"), TEXT("Name"), TEXT("Cat")}, withCategory<KELVOR::Vendor>},
    {ObjectType::Product, TEXT("Products"), {TEXT("Code"), TEXT("Name"), TEXT("Cat")}, withCategory<KELVOR::Product>},
    {ObjectType::Order, TEXT("Orders"), {TEXT("Code"), TEXT("Customer"), TEXT("Vendor"), TEXT("Date")}, order},
    {ObjectType::Payment, TEXT("Payments"), {TEXT("Code"), TEXT("Customer"), TEXT("Date")}, payment},
    {ObjectType::Supplier, TEXT("Suppliers"), {TEXT("Code"), TEXT("Name")}, named},
    {ObjectType::Delivery, TEXT("Deliveries"), {TEXT("Code"), TEXT("Supplier"), TEXT("Date")}, delivery},
    {ObjectType::CashAdjustment, TEXT("Cash Adjustments"), {TEXT("Code"), TEXT("Name")}, named},
    {ObjectType::PLU, TEXT("PLUs"), {TEXT("Code"), TEXT("Name"), TEXT("Cat")}, withCategory<KELVOR::PLU>},
    {ObjectType::Discount, TEXT("Discounts"), {TEXT("Code"), TEXT("Name")}, named},
    {ObjectType::Service, TEXT("Services"), {TEXT("Code"), TEXT("Name")}, named},
    {ObjectType::Donator, TEXT("Donators"), {TEXT("Code"), TEXT("Name")}, named},
    {ObjectType::Expense, TEXT("Expenses"), {TEXT("Code"), TEXT("Name")}, named},
};

#undef TEXT

QString translate(const char *p_text)
{
    return QCoreApplication::translate("frmBatchProcessing", p_text);
}

} // namespace

const BatchType *BatchTypes::of(ObjectType p_type)
{
    for (const BatchType &row : kTypes) {
        if (row.type == p_type)
            return &row;
    }
    return nullptr;
}

QString BatchTypes::translatedName(const BatchType &p_type)
{
    return translate(p_type.name);
}

QStringList BatchTypes::translatedColumns(const BatchType &p_type)
{
    QStringList titles;
    for (const char *column : p_type.columns)
        titles << translate(column);
    return titles;
}
