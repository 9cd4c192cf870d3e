#pragma once
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "catalogue/product.h"
#include "campaign/location.h"
#include "catalogue/productcat.h"
#include "people/supplier.h"
#include "people/vendor.h"
#include "support/campaigntestaccess.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"

#include <QList>
#include <memory>
#include <utility>

namespace KelvorTest {

/** A stall to serve, in memory: an administrator ("ann", password "secret"), a vendor with
 *  a login ("vera", "v1", vendor login on), the customers given (name, first name), the
 *  payment mode "Cash" and the product "Jam" of 2.00 without tax, sold. */
inline std::unique_ptr<KELVOR::Campaign> stallCampaign(const QString &p_name,
                                                       const QList<std::pair<QString, QString>> &p_customers)
{
    using namespace KELVOR;
    std::unique_ptr<Campaign> stall = fileCampaign(p_name);
    placePeopleCategories(*stall, 1);
    addLoginUser(*stall, QStringLiteral("ann"), QStringLiteral("secret"), TypeUser::Admin);
    Vendor *vera = stall->addVendor(QStringLiteral("Vane"), QStringLiteral("Vera"), 1);
    vera->setLoginInfos(QStringLiteral("vera"), QStringLiteral("v1"), MD5Hashed::NotHashed);
    for (const auto &[name, firstName] : p_customers)
        stall->addCustomer(name, firstName, 1);
    stall->addPaymentMode(QStringLiteral("Cash"));
    ProductCat *goods = stall->addProductCat(QStringLiteral("Goods"));
    Product *jam = stall->addProduct(QStringLiteral("Jam"), goods->getId(), 0, Amount(1), Amount(2));
    stall->setAllowSellingProducts(true);
    jam->setCanBeSold(true);
    stall->setAllowVendorLogin(true);
    return stall;
}

/** The stall with p_suppliers more suppliers whose informations weigh 1 MB each: a whole
 *  campaign that outweighs what the systems of a connection hold on the way; null when a
 *  supplier could not be added. */
inline std::unique_ptr<KELVOR::Campaign> heavyStallCampaign(const QString &p_name, int p_suppliers)
{
    std::unique_ptr<KELVOR::Campaign> heavy = stallCampaign(p_name, {{QStringLiteral("Baker"), QStringLiteral("Bea")}});
    const QString informations(512 * 1024, QLatin1Char('h'));
    for (int s = 0; s < p_suppliers; ++s) {
        KELVOR::Supplier *supplier = heavy->addSupplier(QStringLiteral("Heavy %1").arg(s), KELVOR::Location());
        if (!supplier)
            return nullptr;
        supplier->setInformations(informations);
    }
    return heavy;
}

} // namespace KelvorTest
