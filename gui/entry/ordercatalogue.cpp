/*
 * Builds the order dialog's catalogue pane from four descriptions, each pairing an object type
 * with its column headings, a test of which objects to list and a function giving the cells after
 * code and name. The constructor turns each description into a list, puts the buttons under the
 * lists, sets fonts and only then places the lists as pages. Filling is a separate step: fillAll
 * has the lists load from the campaign.
 */
#include "entry/ordercatalogue.h"

#include "entry/cataloguelist.h"
#include "entry/entrytables.h"
#include "entry/entrywidgets.h"
#include "entry/mylineedit.h"
#include "entry/ordertraits.h"

#include "foundation/delegate.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "foundation/scrollfit.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/discount.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace KELVOR;

namespace {

// The cast is unchecked: T must be the class of the object type this test is paired with in a
// CatalogueKind, as PLU with ObjectType::PLU. A wrong pairing compiles and is undefined behaviour
// at run time.
template <class T> bool isActive(const CampaignObject &p_object)
{
    return static_cast<const T &>(p_object).isActive();
}

// Products need their own test, since an active product may still be one that cannot be sold.
bool isSold(const CampaignObject &p_object)
{
    const auto &product = static_cast<const Product &>(p_object);
    return product.isActive() && product.canBeSold();
}

// The strings returned here fill the headings after Code and Name, so their number and order must
// match: {code, name, price} leaves one cell.
template <class T> QStringList priceSold(const Campaign &p_campaign, const CampaignObject &p_object)
{
    return {p_campaign.formatCurrency(static_cast<const T &>(p_object).getPriceSold())};
}

// The first series shows the stock as a plain number, the second in the quantity's form.
/** The stock with as many decimals as its unit counts ("90" of a unit without fractions). */
QString stockOf(const Product &p_product)
{
    // A product may have no unit; its stock is then written as the bare number.
    const Unit *unit = p_product.getUnit();
    return unit ? unit->formatNumber(p_product.getActualStock()) : p_product.getActualStock().toString();
}

// Goes with the five headings Code, Name, Cost, Price, Qty: base price, selling price and stock,
// in that order.
QStringList costPriceAndStock(const Campaign &p_campaign, const CampaignObject &p_object)
{
    const auto &product = static_cast<const Product &>(p_object);
    return {p_campaign.formatCurrency(product.getBasePrice()), p_campaign.formatCurrency(product.getPriceSold()),
            stockOf(product)};
}

QStringList priceAndStock(const Campaign &p_campaign, const CampaignObject &p_object)
{
    const auto &product = static_cast<const Product &>(p_object);
    return {p_campaign.formatCurrency(product.getPriceSold()), stockOf(product)};
}

// Discounts have only the Code and Name headings, so no cell is added.
QStringList nothingMore(const Campaign &, const CampaignObject &) { return {}; }

const QString kAddIcon = QStringLiteral("list-add.png");

} // namespace

// The campaign must not be null: it is asked below whether products may be sold. The traits are
// read only during construction.
OrderCatalogue::OrderCatalogue(const OrderTraits &p_traits, Campaign *p_campaign, QWidget *p_parent)
    : QToolBox(p_parent)
{
    setObjectName(QStringLiteral("toolBoxCatalogue"));
    const QString code = tr("Code");
    const QString name = tr("Name");
    const QString price = tr("Price");
    const CatalogueKind plus{ObjectType::PLU, {code, name, price}, isActive<PLU>, priceSold<PLU>};
    // The ownFonts trait chooses the product columns too, not just the fonts: headings and cell
    // function change together.
    const CatalogueKind products =
        p_traits.ownFonts
            ? CatalogueKind{ObjectType::Product, {code, name, tr("Cost"), price, tr("Qty")}, isSold, costPriceAndStock}
            : CatalogueKind{ObjectType::Product, {code, name, price, tr("Actual stock")}, isSold, priceAndStock};
    const CatalogueKind services{ObjectType::Service, {code, name, price}, isActive<Service>, priceSold<Service>};
    const CatalogueKind discounts{ObjectType::Discount, {code, name}, isActive<Discount>, nothingMore, true};

    m_plus = new CatalogueList(plus, p_campaign, "pagePLUs", "txtFilterPLUs", "tablePLUs");
    m_products = new CatalogueList(products, p_campaign, "pageProducts", "txtFilterProducts", "tableProducts",
                                   p_traits.ownFonts ? new MyLineEdit : nullptr);
    m_services = new CatalogueList(services, p_campaign, "pageServices", "txtFilterServices", "tableServices");
    m_discounts = new CatalogueList(discounts, p_campaign, "pageDiscounts", "txtFilterDiscounts", "tableDiscounts");

    btnAddPLU = FormBuilder(m_plus).button(tr("&Add"), kAddIcon, "btnAddPLU");
    FormBuilder productButtons(m_products);
    btnAddProduct = productButtons.add(new QPushButton(tr("&Add")), "btnAddProduct");
    btnAddProduct->setIcon(InstallPaths::icon(kAddIcon));
    // Without this trait btnCheckProduct stays null, so code using it must test it first.
    if (p_traits.hasLowStockCheck) {
        btnCheckProduct = productButtons.add(new QPushButton(tr("Qte < stock securite")), "btnCheckProduct");
        btnCheckProduct->setIcon(InstallPaths::icon(QStringLiteral("dialog-warning.png")));
    }
    btnAddService = FormBuilder(m_services).button(tr("&Add"), kAddIcon, "btnAddService");
    FormBuilder discountButtons(m_discounts);
    btnAddDiscount = discountButtons.button(tr("&Add"), kAddIcon, "btnAddDiscount");
    btnDiscountInfos = discountButtons.button(tr("&Infos"), QStringLiteral("about.png"), "btnDiscountInfos");

    if (p_traits.ownFonts) {
        const QFont font = ProgramFont::sized(this->font(), ProgramFont::UsualPointSize);
        for (CatalogueList *list : {m_plus, m_products, m_services, m_discounts}) {
            list->setFont(font);
            list->table()->setFont(font);
            // Taken after the table got its font, so that codeFont is given the table as it will
            // be shown.
            list->setCodeFont(EntryTables::codeFont(list->table()));
        }
        auto *painter = new Delegate(m_products->table());
        painter->mode = 12345;
        // The view does not take ownership of a delegate set on it; the table handed to its
        // constructor is what ties the two together.
        m_products->table()->setItemDelegate(painter);
    }

    addItem(m_plus, tr("PLUs"));
    // The products' widgets exist (and are filled) even where the page is not shown.
    if (p_campaign->allowSellingProducts())
        addItem(m_products, tr("Products"));
    else
        EntryWidgets::keepUnseen(m_products, this);
    addItem(m_services, tr("Services"));
    addItem(m_discounts, tr("Discounts"));
    // The page is chosen by widget because positions shift: services are at index 2 with a
    // products page and at 1 without. The campaign is asked again as the list is a page only then.
    if (p_traits.opensOnProducts && p_campaign->allowSellingProducts())
        setCurrentWidget(m_products);
    // Codes and prices read whole: the pane widens rather than scroll a list sideways.
    ScrollFit::acrossPages(this);
}

void OrderCatalogue::fillAll()
{
    // The products list is loaded even when it has no page.
    for (CatalogueList *list : {m_plus, m_products, m_services, m_discounts})
        list->load();
}
