/*
 * Sets up a small campaign for tests that add, remove or sell, on the storage engine named by the
 * caller. The constructor picks the storage, then adds the same objects through the campaign in
 * either case. It reports no failure itself: it stops early or leaves null pointers, so a test
 * must check isComplete() before it uses any member or calls sell().
 */
#pragma once
#include "support/campaigntestaccess.h"
#include "support/testdatabase.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "storage/databasedatacontainer.h"

#include <memory>

namespace KelvorTest {

/** A campaign holding one object of each kind that others depend on, made through the
 *  campaign's own add operations: in memory ("file") or on a SQLite database whose rows
 *  every add and remove writes ("sqlite"). */
struct Operations
{
    explicit Operations(const QString &p_engine)
    {
        // Any name other than "file" is passed on to TestDatabase::create().
        if (p_engine == QLatin1String("file")) {
            owned.reset(KELVOR::Campaign::newCampaign_File(QStringLiteral("Fair"), QString()));
            campaign = owned.get();
        } else {
            database = TestDatabase::create(p_engine);
            // Leaving here keeps campaign and all object pointers null, so isComplete() is false
            // and errorText() gives the database's reason.
            if (!database->isReady())
                return;
            campaign = database->campaign();
            KELVOR::FileErrorCode loaded = KELVOR::FileErrorCode::NoError;
            auto container = std::make_unique<KELVOR::DatabaseDataContainer>(campaign->getDatabase(), campaign, &loaded);
            // The container reports its loading result through the variable, so it is checked
            // before the campaign receives the container. On failure campaign is already set, but
            // the objects are not, and isComplete() is still false.
            if (loaded != KELVOR::FileErrorCode::NoError)
                return;
            KELVOR::CampaignTestAccess::giveContainer(*campaign, std::move(container));
        }
        // Categories and the supplier come first, because the product, customer, vendor and PLU
        // below are given their pointers.
        customerCat = campaign->addCustomerCat(QStringLiteral("Regulars"));
        vendorCat = campaign->addVendorCat(QStringLiteral("Staff"));
        productCat = campaign->addProductCat(QStringLiteral("Groceries"));
        pluCat = campaign->addPLUCat(QStringLiteral("Drinks"));
        mode = campaign->addPaymentMode(QStringLiteral("Cash"));
        supplier = campaign->addSupplier(QStringLiteral("Mills"), KELVOR::Location());
        product = campaign->addProduct(QStringLiteral("Flour"), productCat, supplier, KELVOR::Amount(0.80), KELVOR::Amount(1.20));
        customer = campaign->addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), customerCat);
        vendor = campaign->addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), vendorCat);
        donator = campaign->addDonator(QStringLiteral("Doe"), QStringLiteral("Dora"));
        tax = campaign->addTax(QStringLiteral("VAT"), 10.0f, true);
        plu = campaign->addPLU(QStringLiteral("Coffee"), pluCat, KELVOR::Amount(2.50));
    }

    bool isComplete() const
    {
        return campaign && customerCat && vendorCat && productCat && pluCat && mode && supplier
            && product && customer && vendor && donator && tax && plu;
    }

    /** Why the campaign is not complete when its database is not ready. */
    QString errorText() const { return database && !database->isReady() ? database->errorText() : QString(); }

    /** An order of the PLU by the first customer and vendor, dated p_date, saved. */
    KELVOR::Order *sell(const QDate &p_date = QDate::currentDate(), uint p_quantity = 1)
    {
        KELVOR::Order *order = campaign->addOrder();
        if (!order)
            return nullptr;
        order->setDate(p_date);
        // Date and item are set before save(), so that the saved order includes both. A quantity
        // of 3 is passed as one item, not three.
        order->addItem(plu, p_quantity);
        order->save();
        return order;
    }

    // Only one of these two is set: database for a database engine, owned for "file". The campaign
    // pointer refers to the campaign of whichever is in use, and the struct deletes none of the
    // plain pointers itself.
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<KELVOR::Campaign> owned;
    KELVOR::Campaign *campaign = nullptr;
    KELVOR::CustomerCat *customerCat = nullptr;
    KELVOR::VendorCat *vendorCat = nullptr;
    KELVOR::ProductCat *productCat = nullptr;
    KELVOR::PLUCat *pluCat = nullptr;
    KELVOR::PaymentMode *mode = nullptr;
    KELVOR::Supplier *supplier = nullptr;
    KELVOR::Product *product = nullptr;
    KELVOR::Customer *customer = nullptr;
    KELVOR::Vendor *vendor = nullptr;
    KELVOR::Donator *donator = nullptr;
    KELVOR::Tax *tax = nullptr;
    KELVOR::PLU *plu = nullptr;
};

} // namespace KelvorTest
