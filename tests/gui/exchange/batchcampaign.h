#pragma once
#include "campaign/campaign.h"
#include "campaign/location.h"
#include "catalogue/delivery.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/discount.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <memory>

namespace KelvorTest {

/** A file campaign at the path with two or three objects of every type batch processing
 *  takes, all made through the campaign's own add calls: two categories of each kind
 *  ("A" first), suppliers Millers and Grain, products Flour, Salt and Sugar (all of category
 *  A and Millers), PLUs Coffee and Tea, taxes VAT (selected by default), Luxury and Eco, the
 *  payment modes Cash and Bank, customers Alice and Bob, vendors Victor and Wendy, two orders
 *  of Alice sold by Victor, two payments of Alice, two deliveries from Millers, two cash
 *  adjustments, two discounts, two services, two donators and two expenses. */
inline std::unique_ptr<KELVOR::Campaign> batchCampaign(const QString &p_path)
{
    using namespace KELVOR;
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Batch"), p_path));
    Campaign &c = *campaign;
    const CustomerCat *customersA = c.addCustomerCat(QStringLiteral("A"));
    c.addCustomerCat(QStringLiteral("B"));
    const VendorCat *vendorsA = c.addVendorCat(QStringLiteral("A"));
    c.addVendorCat(QStringLiteral("B"));
    const ProductCat *productsA = c.addProductCat(QStringLiteral("A"));
    c.addProductCat(QStringLiteral("B"));
    const PLUCat *plusA = c.addPLUCat(QStringLiteral("A"));
    c.addPLUCat(QStringLiteral("B"));
    const Supplier *millers = c.addSupplier(QStringLiteral("Millers"), Location());
    c.addSupplier(QStringLiteral("Grain"), Location());
    for (const char *name : {"Flour", "Salt", "Sugar"})
        c.addProduct(QString::fromLatin1(name), productsA, millers, Amount(1), Amount(2));
    const Tax *vat = c.addTax(QStringLiteral("VAT"), 7.5f, true);
    c.addTax(QStringLiteral("Luxury"), 20.0f, false);
    c.addTax(QStringLiteral("Eco"), 5.0f, false);
    for (const char *name : {"Coffee", "Tea"})
        c.addPLU(QString::fromLatin1(name), plusA, Amount(2))->addTax(vat);
    const PaymentMode *cash = c.addPaymentMode(QStringLiteral("Cash"));
    c.addPaymentMode(QStringLiteral("Bank"));
    Customer *alice = c.addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), customersA);
    c.addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), customersA);
    c.addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), vendorsA);
    c.addVendor(QStringLiteral("Wu"), QStringLiteral("Wendy"), vendorsA);
    for (int i = 0; i < 2; ++i) {
        c.addOrder()->setDate(QDate(2024, 3, 5 + i));
        c.addPayment(alice, cash, Amount(5 + i), QDate(2024, 3, 6));
        c.addDelivery(millers)->setDate(QDate(2024, 2, 1));
        c.addCashAdjustment(Amount(20 + i), cash, QDate(2024, 3, 1));
        c.addService(QStringLiteral("Service %1").arg(i), Amount(4), Amount(10));
        c.addDonator(QStringLiteral("Dahl"), QStringLiteral("Dora %1").arg(i));
        c.addExpense(Amount(12 + i), cash, QDate(2024, 3, 1));
    }
    c.addDiscount(QStringLiteral("Spring sale"), DiscountApplicationType::WholeOrder);
    c.addDiscount(QStringLiteral("Old offer"), DiscountApplicationType::ByItem);
    return campaign;
}

} // namespace KelvorTest
