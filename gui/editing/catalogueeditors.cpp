// The object editor's declarations of the catalogue: products, the four kinds of
// categories, services and taxes.
#include "editing/editorbindings.h"
#include "editing/editorcheck.h"
#include "editing/editortype.h"
#include "editing/productplu.h"

#include "foundation/settingkeys.h"

#include "campaign/unit.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customercat.h"
#include "people/supplier.h"
#include "people/vendorcat.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using namespace KELVOR;
using namespace Rules;
using Reload = ChoiceList::Reload;

namespace {

// Gives the lambdas below a tr() in the KELVORObjectModifier context, the same one the
// QT_TRANSLATE_NOOP texts are marked with, so translations of both sit together.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVORObjectModifier)
};

// Written by hand because the product hands out its supplier as an id and not as an object. In the
// pool calls the first number is the choice and the second its id list, so (1, 1) is
// Field::Choice2 with list 1, as the Supplier row declares.
Binding supplierOfProduct()
{
    return {[](EditorPool &p_pool, const CampaignObject *p_object) {
                const auto *product = static_cast<const Product *>(p_object);
                p_pool.selectReferenced(1, 1, p_pool.campaign->getSupplier(product->getIdSupplier(), TypeID::ById));
            },
            [](EditorPool &p_pool, CampaignObject *p_object) {
                // Id 0 counts as nothing chosen, and the product then keeps the supplier it has.
                if (const quint32 supplier = p_pool.chosenId(1, 1))
                    static_cast<Product *>(p_object)->setSupplier(supplier);
            }};
}

// Declares the product editor as data plus lambdas that run later on the pool they are given; the
// lambdas here capture nothing from this function. Field numbers start at 1 and the pool's arrays
// at 0, so Field::Amount4 is amount.at(3) and Field::Check2 is check.at(1). Renumbering a field
// means changing the binding, the rules, the preparation and the creation together.
EditorType product()
{
    EditorType type;
    type.type = ObjectType::Product;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Product");
    // Shortens the rows that have no lock and leave the flag after it false. The two SKU rows need
    // other values there and are written out in full.
    const auto on = [](Page p_page, const char *p_label, Field p_field, Binding p_binding = {},
                       std::optional<ChoiceList> p_choices = std::nullopt, Modes p_modes = Modes::Both) {
        return EditorRow{p_label, p_field, p_modes, p_page, Lock::None, false, p_choices, std::move(p_binding)};
    };
    // The second number of a ChoiceList is the id list its entries go into, and the row's binding
    // has to read that same list. Category uses list 0, Supplier list 1, Unit list 2 and Taxes
    // list 3. Unit is Field::Choice4, so its binding asks for choice 3 with list 2. Two rows
    // sharing a list would read each other's ids.
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Product SKU :"), Field::Line2, Modes::Both, Page::Main, Lock::Code,
         true, {}, Bind::code<Product>(Field::Line2)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Supplier SKU :"), Field::Line3, Modes::Both, Page::Main, Lock::None,
         true, {},
         Bind::text<Product>(Field::Line3, &Product::getSupplierId, &Product::setSupplierID)},
        on(Page::Main, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Bind::name()),
        on(Page::Main, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Cost Price :"), Field::Amount1,
           Bind::money<Product>(Field::Amount1, &Product::getBasePrice, &Product::setBasePrice)),
        on(Page::Main, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Rec. Price Sold :"), Field::Amount2,
           Bind::money<Product>(Field::Amount2, &Product::getPriceSold, &Product::setPriceSold)),
        on(Page::Main, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Category :"), Field::Choice1,
           Bind::reference<Product, ProductCat>(0, 0, ObjectType::ProductCat, &Product::getCategory,
                                                static_cast<void (Product::*)(const ProductCat *)>(&Product::setCategory)),
           ChoiceList{11, 0, Reload::Keep}),
        on(Page::Main, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Supplier :"), Field::Choice2, supplierOfProduct(),
           ChoiceList{13, 1, Reload::Keep}),
        on(Page::Main, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Description :"), Field::Text1, Bind::informations(),
           std::nullopt, Modes::Modify),
        on(Page::Main, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Unit :"), Field::Choice4,
           Bind::storeOnly([](EditorPool &p_pool, CampaignObject *p_object) {
               // The Unit row belongs to adding alone and has no load half, so this editor sets a
               // unit on a new product but does not change it later. With nothing chosen the
               // product is left as it is.
               if (const auto *unit = static_cast<const Unit *>(p_pool.chosen(ObjectType::Unit, 3, 2)))
                   static_cast<Product *>(p_object)->setUnit(unit);
           }),
           ChoiceList{16, 2, Reload::Keep}, Modes::Add),
        on(Page::Main, nullptr, Field::Buttons),
        on(Page::Main, nullptr, Field::Check1, {}, std::nullopt, Modes::Add),
        on(Page::Other, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Std. Del. Qty :"), Field::Amount3,
           Bind::quantity<Product>(Field::Amount3, &Product::getStdDeliveryQuantity, &Product::setStdDeliveryQuantity)),
        on(Page::Other, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Std. Selling. Qty :"), Field::Amount5,
           Bind::quantity<Product>(Field::Amount5, &Product::getStdSellingQuantity, &Product::setStdSellingQuantity)),
        on(Page::Other, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Security Stock :"), Field::Amount4,
           Bind::quantity<Product>(Field::Amount4, &Product::getSecurityStock, &Product::setSecurityStock)),
        on(Page::Other, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Status :"), Field::Choice3, Bind::status<Product>(2),
           ChoiceList{2}),
        on(Page::Other, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Can Be Sold :"), Field::Check2,
           Bind::checked<Product>(Field::Check2, &Product::canBeSold, &Product::setCanBeSold)),
        on(Page::Other, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Taxes :"), Field::Taxes, Bind::taxes<Product>(3),
           ChoiceList{ChoiceList::Taxes, 3, Reload::Refill}),
    };
    type.buttons = {{Action::Picture}};
    // The picture is bound here and not in a row, because no input field of the form holds it; its
    // button only opens it.
    type.records = {Bind::picture()};
    // Check1 is the box that asks for a new PLU, so it is tied to the right to manage PLUs and not
    // to a product right.
    type.rights = {{Field::Check1, PermissionType::ManagePLUs}};
    // Sets up what the rows cannot declare: the text of the PLU box, the default of the "can be
    // sold" box and the format of the three quantity fields.
    type.prepare = [](EditorPool &p_pool) {
        QCheckBox *newPLU = p_pool.check.at(0);
        newPLU->setText(Text::tr("Create New PLU"));
        newPLU->setToolTip(Text::tr("If this option is enabled, a new PLU with the same name specified here and containg this "
                                    "product (QTY = 1) will be created and added to the campaign."));
        // Only a stored value of exactly 1 ticks the box; another number leaves it unticked.
        p_pool.check.at(1)->setChecked(SettingKeys::DefaultProductCanBeSold.value() == 1);
        // The object is read only when modifying. A product being added has no unit yet, so both
        // pointers stay null and the quantity fields take the general format below.
        const Product *product = p_pool.modifyMode ? static_cast<const Product *>(p_pool.object()) : nullptr;
        const Unit *unit = product ? product->getUnit() : nullptr;
        // Indexes 2, 3 and 4 are the standard delivery quantity, the security stock and the
        // standard selling quantity. They are amount fields too, so the prefix is emptied to keep
        // a quantity from looking like money.
        for (int field : {2, 3, 4}) {
            AmountEdit *quantity = p_pool.amount.at(size_t(field));
            quantity->setPrefix(QString());
            // Without a unit four decimals are allowed. With one, the unit's own precision and
            // abbreviation apply, so a unit "kg" of precision 3 gives three decimals and the
            // suffix " kg".
            quantity->setPrecision(unit ? unit->getPrecision() : 4);
            if (unit)
                quantity->setSuffix(QLatin1Char(' ') + unit->getAbbreviation());
            // The start values pass the rules below: a security stock of 0 is accepted, while the
            // two standard quantities must be above zero and so begin at 1.
            quantity->setDoubleValue(field == 3 ? 0 : 1);
        }
    };
    // Puts the two standard quantities back to 1, since the rules refuse a zero in either. The
    // security stock is not set here because zero is valid for it.
    type.clear = [](EditorPool &p_pool) {
        p_pool.amount.at(2)->setDoubleValue(1);
        p_pool.amount.at(4)->setDoubleValue(1);
    };
    // Refusals are for values the product cannot have, questions for values that are unusual but
    // allowed. A cost of -1 is refused and a cost of 0 is asked about. With a cost of 10.00, a
    // price sold of 9.50 is asked about and one of 10.00 is not. The unit is checked only when
    // adding, the one mode that has its row.
    type.rules = {
        refuseIf(empty(Field::Line1), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the product."),
                 Field::Line1),
        refuseAmountIf(amountBelowZero(Field::Amount1),
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid cost price"), Field::Amount1),
        askIf(amountIsZero(Field::Amount1),
              QT_TRANSLATE_NOOP("KELVORObjectModifier",
                                "The cost price you entered is null. Are you sure you want to continue ?"),
                                Field::Amount1),
        askIf([](const EditorPool &p_pool) { return p_pool.amount.at(1)->amount() < p_pool.amount.at(0)->amount(); },
              QT_TRANSLATE_NOOP("KELVORObjectModifier",
                                "The price sold you entered is lower than the cost price. Are you sure you want to continue ?"),
              Field::Amount2),
        refuseAmountIf(quantityNotAboveZero(Field::Amount3),
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid Standart Delivery Quantity."),
                       Field::Amount3),
        refuseAmountIf([](const EditorPool &p_pool) { return p_pool.amount.at(3)->quantity() < Quantity(0); },
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid Security Stock."),
                       Field::Amount4),
        refuseAmountIf(quantityNotAboveZero(Field::Amount5),
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid Standart Selling Quantity."),
                       Field::Amount5),
        refuseIf(noSelection(Field::Choice1),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "You need to choose a category for the product."),
                 Field::Choice1),
        refuseIf(noSelection(Field::Choice2),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "You need to choose a supplier for the product."),
                 Field::Choice2),
        refuseIf(noSelection(Field::Choice4),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "You need to choose a unit for the product."),
                 Field::Choice4,
                 Modes::Add),
        codeExists(Field::Line2),
        codeInvalid(Field::Line2),
    };
    // Passes only what addProduct() takes; the SKUs, the unit, the quantities and the taxes are
    // left to the store halves of the rows. The casts are not checked at run time, so the
    // ObjectType given to chosen() must match the class it is cast to.
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        return p_pool.campaign->addProduct(
            Bind::line(p_pool, Field::Line1)->text(),
            static_cast<const ProductCat *>(p_pool.chosen(ObjectType::ProductCat, 0, 0)),
            static_cast<const Supplier *>(p_pool.chosen(ObjectType::Supplier, 1, 1)), p_pool.amount.at(0)->amount(),
            p_pool.amount.at(1)->amount(), p_pool.textEdit1->toPlainText());
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create product.");
    // The work on PLUs is left to ProductPLU, which gets the pool as well and so can read the
    // form. The cast holds because this declaration is registered for ObjectType::Product.
    type.followUp = [](EditorPool &p_pool, CampaignObject *p_object) {
        ProductPLU::addFor(p_pool, static_cast<Product *>(p_object));
    };
    type.beforeModify = [](EditorPool &p_pool, CampaignObject *p_object, StoreCheck &p_check) {
        ProductPLU::offerPriceChange(p_pool, static_cast<const Product *>(p_object), p_check);
    };
    type.recalculate = EditorType::Recalculate::Amounts;
    return type;
}

/** The parent choice of a category: "None" (id 0) makes it a top-level one; with nothing
 *  chosen (an inactive parent is not listed) it keeps its parent. */
template <class Category> Binding parentOf(ObjectType p_type)
{
    return {[](EditorPool &p_pool, const CampaignObject *p_object) {
                const auto *category = static_cast<const Category *>(p_object);
                // An inactive parent is not in the list, so indexOf() gives -1 and the choice is
                // left with nothing selected, which the store half takes as "keep". With ids 0, 7
                // and 9 listed, a parent of 9 selects entry 2, so the id list and the entries must
                // have the same order.
                if (const Category *parent = category->getParentCat())
                    Bind::choice(p_pool, 1)->setCurrentIndex(int(p_pool.idList.at(0).indexOf(parent->getId())));
            },
            [p_type](EditorPool &p_pool, CampaignObject *p_object) {
                auto *category = static_cast<Category *>(p_object);
                const int index = Bind::choice(p_pool, 1)->currentIndex();
                // "None" is told apart by its index before the pointer is looked at. A null
                // pointer alone could also mean that nothing is chosen, and treating that as
                // "None" would move a category with an unlisted parent to the top.
                if (index == 0)
                    category->setParentCat(nullptr);
                else if (const auto *parent = static_cast<const Category *>(p_pool.chosen(p_type, 1, 0)))
                    category->setParentCat(parent);
            }};
}

// One declaration serves the four kinds of categories. p_kind is the ChoiceList number that lists
// the possible parents, which are categories of the same kind, and p_add is the campaign's
// function that makes a new one. Category must be the class that p_type stands for, because the
// objects are cast to it unchecked.
template <class Category>
EditorType category(ObjectType p_type, const char *p_word, int p_kind,
                    Category *(Campaign::*p_add)(const QString &, const QString &))
{
    EditorType type;
    type.type = p_type;
    type.word = p_word;
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Code :"), Field::Line2, Modes::Both, Page::Form, Lock::Code, true,
         {}, Bind::code<Category>(Field::Line2)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::None, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Status :"), Field::Choice1, Modes::Both, Page::Form, Lock::None,
         false, ChoiceList{2},
         Bind::status<Category>(0)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Parent :"), Field::Choice2, Modes::Both, Page::Form, Lock::None,
         false,
         ChoiceList{p_kind, 0, Reload::Keep, true}, parentOf<Category>(p_type)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
    };
    // Gives null both for "None" (index 0) and for no selection (index -1), so the two rules that
    // use it let either pass. It holds p_type by value and is copied into those rules, since they
    // run after this function has returned.
    const auto chosenParent = [p_type](const EditorPool &p_pool) -> const Category * {
        return Bind::choice(p_pool, 1)->currentIndex() > 0 ? static_cast<const Category *>(p_pool.chosen(p_type, 1, 0))
                                                          : nullptr;
    };
    // The last two rules keep the categories a tree and apply to modifying only: a category still
    // being added has no children and cannot be listed as its own parent.
    type.rules = {
        refuseIf(empty(Field::Line1),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the category."), Field::Line1),
        codeExists(Field::Line2),
        // A parent that went while it was chosen leaves the choice empty: a new category is
        // never filed at the top silently.
        refuseIf(noSelection(Field::Choice2),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please choose a parent category, or None."), Field::Choice2,
                 Modes::Add),
        refuseIf([chosenParent](const EditorPool &p_pool) {
            // Compared by id against the object being edited, because the parent list is of the
            // same kind and can contain that very category.
            const Category *parent = chosenParent(p_pool);
            return parent && parent->getId() == p_pool.objectId;
        },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "The parent category cannot be the current category."),
                 Field::Choice2, Modes::Modify),
        refuseIf([chosenParent](const EditorPool &p_pool) {
            // If A is the parent of B, choosing B as the parent of A would close a loop, and a
            // walk up the parents would never reach the top. "None" gives no parent here and
            // passes.
            const Category *parent = chosenParent(p_pool);
            const auto *category = static_cast<const Category *>(p_pool.object());
            return parent && category && category->isParentOf(parent);
        },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier",
                                   "The parent category cannot be a child of the current category."), Field::Choice2,
                                   Modes::Modify),
    };
    // The add function is a member pointer, so it is called on the pool's campaign, and the
    // parentheses around ->* are required. Only the name comes from the form at this point; the
    // code, the status and the parent belong to the row bindings.
    type.create = [p_add](EditorPool &p_pool) -> CampaignObject * {
        return (p_pool.campaign->*p_add)(Bind::line(p_pool, Field::Line1)->text(), QString());
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create the category.");
    return type;
}

// Declares the service editor in the same way as the product's, on a single page. Its Status row
// is for modifying only, which is why adding has to set the status itself in completeAdd.
EditorType service()
{
    EditorType type;
    type.type = ObjectType::Service;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Service");
    // The fields used need not be consecutive: Status is Field::Choice3 and so is bound as choice
    // 2, although no row uses Field::Choice2. The Taxes row fills id list 0 and its binding reads
    // list 0.
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Service Code :"), Field::Line2, Modes::Both, Page::Form, Lock::Code,
         true, {}, Bind::code<Service>(Field::Line2)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::None, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Quantity Format :"), Field::Choice1, Modes::Both, Page::Form,
         Lock::None, false, ChoiceList{6},
         {[](EditorPool &p_pool, const CampaignObject *p_object) {
              // The format's number is used directly as the entry's index, so the entries of this
              // choice must stand in the order of quantityFormatToInt().
              Bind::choice(p_pool, 0)->setCurrentIndex(
                  int(Service::quantityFormatToInt(static_cast<const Service *>(p_object)->getQuantityFormat())));
          },
          [](EditorPool &p_pool, CampaignObject *p_object) {
              // With nothing selected the index is -1, which as a quint32 would be 4294967295;
              // qMax() turns it into 0, the first format.
              static_cast<Service *>(p_object)->setQuantityFormat(
                  Service::intToQuantityFormat(quint32(qMax(0, Bind::choice(p_pool, 0)->currentIndex()))));
          }}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Costs :"), Field::Amount1, Modes::Both, Page::Form, Lock::None,
         false, {},
         Bind::money<Service>(Field::Amount1, &Service::getCosts, &Service::setCosts)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Price Sold :"), Field::Amount2, Modes::Both, Page::Form, Lock::None,
         false, {},
         Bind::money<Service>(Field::Amount2, &Service::getPriceSold, &Service::setPriceSold)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Status :"), Field::Choice3, Modes::Modify, Page::Form, Lock::None,
         false, ChoiceList{2},
         Bind::status<Service>(2)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Taxes :"), Field::Taxes, Modes::Both, Page::Form, Lock::None, false,
         ChoiceList{ChoiceList::Taxes, 0, Reload::Refill}, Bind::taxes<Service>(0)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Description :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
        {nullptr, Field::Buttons},
    };
    type.buttons = {{Action::Picture}, {Action::POSButton}};
    // Neither the picture nor the button for the point of sale has a row. The button's content
    // travels through p_pool.posButton: loading copies it there from the service and storing
    // writes it back, so a change made in between reaches the service only when the form is
    // stored.
    type.records = {Bind::picture(),
                    {[](EditorPool &p_pool, const CampaignObject *p_object) {
                         p_pool.posButton = static_cast<const Service *>(p_object)->getPOSButton();
                     },
                     [](EditorPool &p_pool, CampaignObject *p_object) {
                         static_cast<Service *>(p_object)->setPOSButton(p_pool.posButton);
                     }}};
    // The prices follow the same scheme as a product's: negative costs are refused, costs of 0 are
    // asked about, and so is a price sold below the costs. Costs of 12 with a price of 10 bring
    // the question, equal values do not.
    type.rules = {
        refuseIf(empty(Field::Line1), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the service."),
                 Field::Line1),
        refuseAmountIf(amountBelowZero(Field::Amount1),
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid cost"), Field::Amount1),
        askIf(amountIsZero(Field::Amount1),
              QT_TRANSLATE_NOOP("KELVORObjectModifier",
                                "The cost you entered is null. Are you sure you want to continue ?"),
              Field::Amount1),
        askIf([](const EditorPool &p_pool) { return p_pool.amount.at(1)->amount() < p_pool.amount.at(0)->amount(); },
              QT_TRANSLATE_NOOP("KELVORObjectModifier",
                                "The price sold you entered is lower than the costs. Are you sure you want to continue ?"),
              Field::Amount2),
        codeExists(Field::Line2),
        codeInvalid(Field::Line2),
    };
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        return p_pool.campaign->addService(Bind::line(p_pool, Field::Line1)->text(), p_pool.amount.at(0)->amount(),
                                           p_pool.amount.at(1)->amount());
    };
    // Finishes a service after it was made, for what the form does not ask when adding: it is set
    // active, and its button gets a text if it would have none.
    type.completeAdd = [](EditorPool &p_pool, CampaignObject *p_object) {
        auto *service = static_cast<Service *>(p_object);
        service->setStatus(true);
        // A button with neither text nor picture would be blank on the point of sale.
        POSButtonContent button = p_pool.posButton;
        // The name is filled in only when both lines and the picture are empty, so a button with
        // just a picture keeps its empty text. The change is made on a copy, and the pool's own
        // button content stays as it was entered.
        if (button.textLine1.isEmpty() && button.textLine2.isEmpty() && button.picture.isNull())
            button.textLine1 = service->getName();
        service->setPOSButton(button);
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create service.");
    return type;
}

/** The abbreviation's letter: its first character, when it fits in one byte. */
char letterOf(const QString &p_text)
{
    // Character 0 stands for "no letter", and callers test for it. "B" gives its own code, while
    // "Ł" (code 321) and an empty text give 0. Codes below 256 are Latin-1, which is how the tax
    // form turns the letter back into text.
    return !p_text.isEmpty() && p_text.at(0).unicode() < 256 ? char(p_text.at(0).unicode()) : char(0);
}

// Declares the tax editor. The abbreviation is guarded in three places that have to agree: the
// field's validator, the rules and the binding that stores it through letterOf().
EditorType tax()
{
    EditorType type;
    type.type = ObjectType::Tax;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Tax");
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::None, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Abbreviation :"), Field::Line2, Modes::Both, Page::Form, Lock::None,
         false, {},
         {[](EditorPool &p_pool, const CampaignObject *p_object) {
              // A tax without a letter carries character 0, which is shown as an empty field and
              // not as a null character.
              const char letter = static_cast<const Tax *>(p_object)->getSingleLetterAbbreviation();
              Bind::line(p_pool, Field::Line2)->setText(letter ? QString(QChar::fromLatin1(letter)) : QString());
          },
          [](EditorPool &p_pool, CampaignObject *p_object) {
              // The tax refuses a letter another tax carries; the form checked that before.
              static_cast<Tax *>(p_object)->setSingleLetterAbbreviation(letterOf(Bind::line(p_pool, Field::Line2)->text()));
          }}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Rate :"), Field::Amount1, Modes::Both, Page::Form, Lock::None,
         false, {},
         {[](EditorPool &p_pool, const CampaignObject *p_object) {
              p_pool.amount.at(0)->setDoubleValue(static_cast<const Tax *>(p_object)->getRate());
          },
          [](EditorPool &p_pool, CampaignObject *p_object) {
              // The field works in double and the tax is given a float, so a rate such as 19.6 is
              // rounded to the nearest float on the way. Creation narrows it in the same way.
              static_cast<Tax *>(p_object)->setRate(float(p_pool.amount.at(0)->doubleValue()));
          }}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Default Selected :"), Field::Check1, Modes::Both, Page::Form,
         Lock::None, false, {},
         Bind::checked<Tax>(Field::Check1, &Tax::isDefaultSelected, &Tax::setDefaultSelected)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Status :"), Field::Choice1, Modes::Both, Page::Form, Lock::None,
         false, ChoiceList{2}, Bind::status<Tax>(0)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
    };
    type.prepare = [](EditorPool &p_pool) {
        AmountEdit *rate = p_pool.amount.at(0);
        rate->setPrefix(QString());
        rate->setSuffix(QStringLiteral(" %"));
        // The field's top is 100, but the rule below also refuses 100 itself, so the highest rate
        // accepted lies just under it.
        rate->setTop(100);
        rate->setPrecision(AmountEdit::PercentPrecision);
        // One letter, in capitals: the field says so before anything is typed, since a
        // second letter is not taken.
        QLineEdit *abbreviation = Bind::line(p_pool, Field::Line2);
        abbreviation->setMaxLength(1);
        // The field is the validator's parent and deletes it. The validator lets small letters
        // through on purpose, because the handler below turns them into capitals.
        abbreviation->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]")), abbreviation));
        // textEdited is sent for the user's typing and not for setText(), so the correction made
        // here does not call the handler again. Typing "b" leaves "B".
        QObject::connect(abbreviation, &QLineEdit::textEdited, abbreviation, [abbreviation](const QString &p_text) {
            if (p_text != p_text.toUpper())
                abbreviation->setText(p_text.toUpper());
        });
        abbreviation->setPlaceholderText(Text::tr("One letter"));
        abbreviation->setToolTip(Text::tr("The tax's letter, printed beside each line it taxes: one letter, A to Z."));
    };
    // The checks on the abbreviation go from an empty field to a blank to a letter already in use,
    // each with its own message.
    type.rules = {
        refuseIf(empty(Field::Line1), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the tax."),
                 Field::Line1),
        refuseIf(empty(Field::Line2),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter an abbreviation for the tax."), Field::Line2),
        refuseIf([](const EditorPool &p_pool) { return Bind::line(p_pool, Field::Line2)->text() == QStringLiteral(" "); },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid abbreviation for the tax."),
                 Field::Line2),
        refuseIf([](const EditorPool &p_pool) {
            // The letter is read with the same function the binding stores it with, so what is
            // checked is what the tax will be given.
            const char letter = letterOf(Bind::line(p_pool, Field::Line2)->text());
            const auto *tax = p_pool.modifyMode ? static_cast<const Tax *>(p_pool.object()) : nullptr;
            // When modifying, the tax's own letter is already known to the campaign; without this
            // exit a tax could not be saved with its letter unchanged.
            if (tax && tax->getSingleLetterAbbreviation() == letter)
                return false;
            // Character 0 is no letter and is not looked up, so a missing letter is never reported
            // as a duplicate.
            return letter && p_pool.campaign->taxAbbreviationExists(letter);
        },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "This abbreviation is already used by another tax."),
                 Field::Line2),
        refuseAmountIf([](const EditorPool &p_pool) {
            // Both ends are excluded: 0 and 100 are refused, 0.5 and 99.9 are accepted.
            const double rate = p_pool.amount.at(0)->doubleValue();
            return rate <= 0 || rate >= 100;
        },
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a valid rate between 0 and 100 %."),
                       Field::Amount1),
    };
    // The abbreviation is not an argument of addTax(), so a new tax gets its letter from the
    // binding of the Abbreviation row.
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        return p_pool.campaign->addTax(Bind::line(p_pool, Field::Line1)->text(),
                                       float(p_pool.amount.at(0)->doubleValue()), p_pool.check.at(0)->isChecked());
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create the tax.");
    return type;
}

} // namespace

// Appends the catalogue's declarations to the list and leaves what is already there. In each
// category line the class, the object type and the list number have to belong together. The
// compiler catches an add function of another class, but not a wrong type or number: 11 lists
// product categories here just as it does in the product's Category row.
void addCatalogueEditors(QList<EditorType> &p_types)
{
    p_types << product()
            << category<CustomerCat>(ObjectType::CustomerCat, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Customer Cat"),
                                     9, &Campaign::addCustomerCat)
            << category<VendorCat>(ObjectType::VendorCat, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Vendor Cat"), 10,
                                   &Campaign::addVendorCat)
            << category<ProductCat>(ObjectType::ProductCat, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Product Cat"),
                                    11, &Campaign::addProductCat)
            << category<PLUCat>(ObjectType::PLUCat, QT_TRANSLATE_NOOP("KELVORObjectModifier", "PLU Cat"), 12,
                                &Campaign::addPLUCat)
            << service() << tax();
}
