#pragma once
#include "campaign/enumerations.h"

#include <QString>
#include <memory>
#include <optional>

template <class T> class SettingKey;

namespace KELVOR {
class AbstractOrder;
class Campaign;
}

/** What the order dialog does differently for each order series: the one dialog reads
 *  everything series-specific from its row. Texts are translated in the context `name`. */
struct OrderTraits
{
    KELVOR::ObjectType type;
    /** "frmOrder": the dialog's object name, the prefix of its geometry keys and the
     *  translation context of its texts. */
    const char *name;

    // Texts.
    const char *header;          // "%1" the order's formatted id, "%2" the campaign's name
    /** A new order whose number is not known before it is stored (a campaign server gives
     *  it): "%1" the campaign's name. */
    const char *newHeader;
    const char *itemsTitle;
    const char *noteHeader;
    const char *alsoRemovesDiscounts;
    const char *discountRefused;
    const char *noVendor;
    const char *noCustomer;
    const char *addFailed;
    const char *gone;

    // What the series has.
    /** An invoice number: its field and button, its check on OK, and lines entered while it
     *  is 0 carry no tax on PLUs and products. */
    bool hasInvoice;
    /** The low-stock button of the products page. */
    bool hasLowStockCheck;
    /** The note is edited in the "A&gent :" field (else through a "&Note" button). */
    bool hasAgentField;
    /** A PLU or product already on the order is refused. */
    bool refusesSameLine;
    /** Product and service lines are priced for the order's customer. */
    bool pricesForCustomer;
    /** The dialog at 13 points and its parts at 10, the painted product list with its cost
     *  column, the product filter that Escape clears and Down leaves. */
    bool ownFonts;
    /** The catalogue opens on the products when they can be sold (else on the PLUs). */
    bool opensOnProducts;
    /** The check boxes one below the other (else side by side). */
    bool stacksChecks;
    /** A new order's status comes from "General/Default/Order" (else Non Delivered). */
    bool statusFromSettings;

    // Settings.
    const SettingKey<bool> *addPayment;
    const SettingKey<bool> *showReport;
    const SettingKey<bool> *sameAsVendor;
    const SettingKey<bool> *showVendorCat;
    /** The invoice report, relative to the reports folder. */
    QString (*invoicePath)();

    // The series in the campaign.
    /** The stored order with that id; null when the campaign holds none. */
    KELVOR::AbstractOrder *(*stored)(const KELVOR::Campaign &p_campaign, quint32 p_id);
    /** A new stored order (the campaign's next id); null when refused. */
    KELVOR::AbstractOrder *(*add)(KELVOR::Campaign &p_campaign);
    /** A new order holding what the working order holds, in one change of the storage;
     *  null where the series has no such addition (then add, and the entries written after). */
    KELVOR::AbstractOrder *(*addComplete)(KELVOR::Campaign &p_campaign, const KELVOR::AbstractOrder &p_made) = nullptr;
    /** A detached order of the series with that id, or a copy of the order. */
    std::unique_ptr<KELVOR::AbstractOrder> (*make)(quint32 p_id, KELVOR::Campaign *p_campaign);
    std::unique_ptr<KELVOR::AbstractOrder> (*copy)(const KELVOR::AbstractOrder &p_order);
    /** The invoice number (first series only). */
    quint32 (*invoice)(const KELVOR::AbstractOrder &p_order);
    void (*setInvoice)(KELVOR::AbstractOrder &p_order, quint32 p_invoice);

    /** The text, translated in the dialog's context. */
    QString text(const char *p_text) const;

    static const OrderTraits &first();
    static const OrderTraits &second();
    /** The row of the series; null for another type. */
    static const OrderTraits *of(KELVOR::ObjectType p_type);
};
