/*
 * Connects the launcher to the order, delivery, PLU line and low stock windows. A factory receives
 * the campaign, a parent and a map of arguments; those that are given ids look the objects up
 * again, since they may have gone in the meantime, and answer a failed lookup with a warning and a
 * null window. The two series of orders and deliveries share one function each and differ only in
 * the traits passed in.
 */
#include "entry/entrywindows.h"

#include "entry/deliverytraits.h"
#include "entry/dialogcheckproduct.h"
#include "entry/frmdelivery.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "entry/ordertraits.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "people/abstractorder.h"
#include "people/supplier.h"

#include <QCoreApplication>

using namespace KELVOR;

namespace {

// Gives the free functions below a tr() with the translation context "EntryWindows", which they
// lack for want of a class.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(EntryWindows)
};

void refuse(QWidget *p_parent, const QString &p_title, const QString &p_text)
{
    Prompt::ask(p_parent, QMessageBox::Warning, p_title, p_text, QMessageBox::Ok);
}

// Only the exact word "modify" counts; a missing or different mode means a new entry.
bool modifying(const QVariantMap &p_in)
{
    return p_in.value(QStringLiteral("mode")).toString() == QLatin1String("modify");
}

/** The order dialog of the series: a new order, or the stored order "id" when it still
 *  exists and, in a vendor's session, is one of the vendor's own sales. */
QWidget *orderDialog(const OrderTraits &p_traits, Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in)
{
    if (!modifying(p_in))
        return new frmOrder(p_traits, p_campaign, std::nullopt, p_parent);
    // A missing or unreadable id becomes 0 here and goes through the same lookup as a real one.
    const quint32 id = p_in.value(QStringLiteral("id")).toUInt();
    const AbstractOrder *stored = p_traits.stored(*p_campaign, id);
    const QString title = Text::tr("Modify Order");
    if (!stored) {
        refuse(p_parent, title, p_traits.text(p_traits.gone));
        return nullptr;
    }
    // The limit holds only where a vendor is current and no user is: with both present, an order
    // of another vendor opens too. For example, vendor 3 alone is refused an order whose vendor is
    // 5.
    if (p_campaign->getCurrentVendor() && !p_campaign->getCurrentUser()
        && qint32(stored->getVendorId()) != p_campaign->getCurrentVendorId()) {
        refuse(p_parent, title, Text::tr("This order was sold by another vendor: a vendor opens only the orders of "
                                         "his own sales."));
        return nullptr;
    }
    return new frmOrder(p_traits, p_campaign, id, p_parent);
}

/** The delivery dialog of the series: on the stored delivery "id", or a new one from the
 *  supplier "supplier", when it still exists. */
QWidget *deliveryDialog(const DeliveryTraits &p_traits, Campaign *p_campaign, QWidget *p_parent,
                        const QVariantMap &p_in)
{
    if (modifying(p_in)) {
        const quint32 id = p_in.value(QStringLiteral("id")).toUInt();
        if (!p_traits.stored(*p_campaign, id)) {
            refuse(p_parent, Text::tr("Modify Delivery"), p_traits.text(p_traits.gone));
            return nullptr;
        }
        return new frmDelivery(p_traits, p_campaign, id, p_parent);
    }
    // A new delivery needs its supplier before the dialog is built, because the dialog takes the
    // name and the purchase from that id and offers no field to choose another.
    const quint32 supplier = p_in.value(QStringLiteral("supplier")).toUInt();
    if (!p_campaign->getSupplier(supplier, TypeID::ById)) {
        refuse(p_parent, Text::tr("Add Delivery"), Text::tr("This supplier no longer exists in the campaign."));
        return nullptr;
    }
    // The unique_ptr owns the dialog while its lines are filled in; release() then hands it to the
    // caller as a plain pointer, as the factories return it. Without "lines" in the map the list
    // is empty and the dialog starts with no line.
    std::unique_ptr<frmDelivery> dialog = frmDelivery::forSupplier(p_traits, p_campaign, supplier, p_parent);
    dialog->presetLines(p_in.value(QStringLiteral("lines")).toList());
    return dialog.release();
}

/** The line editor on a product line of a PLU being edited elsewhere: the product "product"
 *  (when it still exists) with the quantity "quantity". */
QWidget *pluLineEditor(Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in)
{
    const bool modify = p_in.value(QStringLiteral("modify")).toBool();
    const quint32 product = p_in.value(QStringLiteral("product")).toUInt();
    if (!p_campaign->getProduct(product, TypeID::ById)) {
        refuse(p_parent, modify ? Text::tr("Modify Item") : Text::tr("New Item"),
               Text::tr("This product no longer exists in the campaign."));
        return nullptr;
    }
    // The line belongs to no stored PLU: it is made here from the product and quantity, and its
    // ownership moves into the editor.
    auto line = std::make_unique<PLUItem>(product, p_in.value(QStringLiteral("quantity")).value<Quantity>(), p_campaign);
    return new frmItemModif(std::move(line), modify, p_campaign, p_parent);
}

} // namespace

// Must run before any of these windows is launched by its identifier. The lambdas add the series'
// traits to the call; pluLineEditor already has the factory's parameters and is registered
// directly.
void registerEntryWindows(Launcher &p_launcher)
{
    using namespace LaunchId;
    p_launcher.setFactory(QString::fromLatin1(OrderDialog), [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) {
        return orderDialog(OrderTraits::first(), p_campaign, p_parent, p_in);
    });
    p_launcher.setFactory(QString::fromLatin1(Order2Dialog), [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) {
        return orderDialog(OrderTraits::second(), p_campaign, p_parent, p_in);
    });
    p_launcher.setFactory(QString::fromLatin1(DeliveryDialog), [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) {
        return deliveryDialog(DeliveryTraits::first(), p_campaign, p_parent, p_in);
    });
    p_launcher.setFactory(QString::fromLatin1(Delivery2Dialog), [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) {
        return deliveryDialog(DeliveryTraits::second(), p_campaign, p_parent, p_in);
    });
    p_launcher.setFactory(QString::fromLatin1(PLUItemEditor), pluLineEditor);
    p_launcher.setFactory(QString::fromLatin1(LowStockCheck), [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new DialogCheckProduct(QStringList(), p_campaign, p_parent);
    });
}
