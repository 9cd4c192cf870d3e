#pragma once
#include <QtGlobal>

#include <functional>

struct EditorPool;
class QString;
class QWidget;
class StoreCheck;

namespace KELVOR {
class Campaign;
class PLU;
class Product;
}

/** What the object editor does with the PLUs of a product: makes the PLU that sells a
 *  new product, and offers to align the price of the PLUs that sell exactly one of a
 *  product whose price changes. */
class ProductPLU
{
public:
    /** The PLU of a new product, when asked and allowed: its code asked in the copy dialog
     *  (cancelled: no PLU), its category the first (a new "Default" one when there is
     *  none, or one picked when the settings say so), the product once at its price, the
     *  taxes the settings name; announced after the product. */
    static void addFor(EditorPool &p_pool, KELVOR::Product *p_product);
    /** The same PLU for a product already stored (the products window's "Create PLU"), its
     *  questions asked over p_owner; the caller has checked the right to manage PLUs.
     *  p_made hears of the PLU once it is stored, before its editor opens. */
    static void create(KELVOR::Campaign &p_campaign, QWidget *p_owner, KELVOR::Product *p_product,
                       const std::function<void(const KELVOR::PLU &)> &p_made = {});
    /** Before a product's new price is written: asks, for each PLU holding exactly one of
     *  the product at another price, whether its price follows. The PLUs are stored under
     *  the check of the product's store, which takes them back when it is refused. */
    static void offerPriceChange(EditorPool &p_pool, const KELVOR::Product *p_product, StoreCheck &p_check);

    /** The tax setting's values: none, the taxes selected by default, every tax. */
    enum class TaxMode { None = 0, Defaults = 1, All = 2 };

private:
    /** Makes the PLU of the product with the code and stores it whole, in one change;
     *  p_stored then holds its id. False when refused, told over the window. */
    static bool storeNewPLU(KELVOR::Campaign &p_campaign, QWidget &p_window, quint32 p_productId,
                            const QString &p_code, quint32 &p_stored);
};
