/*
 * Supplies, for each object type that can be modified in batch, the rows to show, the checks to
 * make and the function that copies values into an object. The panel finds its entry through
 * BatchFields::of, builds its rows from it, runs the checks against its editors and then passes
 * itself to the writer. One editor serves different properties from type to type, so the rows,
 * checks and writer of an entry must agree on what each BatchField stands for. Writers skip fields
 * that are not enabled and validate nothing, so the checks have to run first.
 */
#include "exchange/batchmodifyfields.h"

#include "campaign/amount.h"
#include "campaign/quantity.h"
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

using namespace KELVOR;
using F = BatchField;
using C = BatchCheck;

namespace {

// The choice kinds of the panel's boxes (see fillChoiceComboBox).
constexpr int Sexes = 0;
// Statuses, like the delivery statuses and quantity formats below, is read back by entry position.
// The order in which fillChoiceComboBox adds the entries must therefore be the one the intTo...
// conversion functions expect.
constexpr int Statuses = 2;
constexpr int DeliveryStatuses = 4;
constexpr int QuantityFormats = 6;
// Kinds 9 to 14, like 20 and 21 below, list campaign objects. Each needs an entry with the same
// number in the panel's kListedKinds; without it no ids are kept for the box, and chosen returns
// null whatever entry is picked.
constexpr int CustomerCats = 9;
constexpr int VendorCats = 10;
constexpr int ProductCats = 11;
constexpr int PLUCats = 12;
constexpr int Suppliers = 13;
constexpr int PaymentModes = 14;
// A fixed list although its number lies between object kinds: writeExpense casts the entry
// position straight to ExpenseType, so position and enumerator value have to match.
constexpr int ExpenseTypes = 19;
constexpr int Customers = 20;
constexpr int Vendors = 21;
// Not a kind of fillChoiceComboBox: the panel fills this box itself, Paid at 0 and Not Paid at 1,
// and writeDelivery relies on that order.
constexpr int PaidStates = -1;

// The cast is not checked at run time, so the object must really be a T. The panel's type selects
// the writer; an object handed to the panel therefore has to be of the type the panel was built
// for.
template <class T> T &as(CampaignObject &p_object)
{
    return static_cast<T &>(p_object);
}

// T has to be the class listed by the row's kind, since the static_cast would accept a wrong one
// silently. A null from the panel stays null.
template <class T> const T *chosen(const BatchModifyPanel &p_panel, F p_field)
{
    return static_cast<const T *>(p_panel.chosen(p_field));
}

/** Name, first name, sex and status: what customers, vendors and donators share. */
template <class Person> void writePerson(Person &p_person, const BatchModifyPanel &p_panel)
{
    // A field counts as enabled only if the type has a row for it and the row's box is checked, so
    // a blank editor that was left alone does not erase a name.
    if (p_panel.enabled(F::Name))
        p_person.setName(p_panel.text(F::Name));
    if (p_panel.enabled(F::FirstName))
        p_person.setFirstName(p_panel.text(F::FirstName));
    // The entry position is itself the value: the second entry has index 1 and is written as
    // intToSex(1).
    if (p_panel.enabled(F::Choice1))
        p_person.setSex(intToSex(unsigned(p_panel.index(F::Choice1))));
    if (p_panel.enabled(F::Choice2))
        p_person.setStatus(intToStatus(unsigned(p_panel.index(F::Choice2))));
}

// Used for customers and vendors, whose rows put the category in Choice3, behind the sex and
// status that writePerson takes from Choice1 and Choice2. Category must fit the row's kind:
// CustomerCat goes with CustomerCats, VendorCat with VendorCats.
template <class Person, class Category> void writeCategorized(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &person = as<Person>(p_object);
    writePerson(person, p_panel);
    if (p_panel.enabled(F::Choice3))
        person.setCategory(chosen<Category>(p_panel, F::Choice3));
}

// Donators have no category row, so the shared person fields are all there is to write. The
// wrapper gives writePerson the signature that BatchFields::write asks for.
void writeDonator(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    writePerson(as<Donator>(p_object), p_panel);
}

// Products use all four amount editors, the first two for money and the last two for quantities,
// and all three choice boxes.
void writeProduct(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &product = as<Product>(p_object);
    if (p_panel.enabled(F::Name))
        product.setName(p_panel.text(F::Name));
    if (p_panel.enabled(F::Amount1))
        product.setBasePrice(p_panel.amount(F::Amount1));
    if (p_panel.enabled(F::Amount2))
        product.setPriceSold(p_panel.amount(F::Amount2));
    if (p_panel.enabled(F::Choice1))
        product.setStatus(intToStatus(unsigned(p_panel.index(F::Choice1))));
    if (p_panel.enabled(F::Choice2))
        product.setCategory(chosen<ProductCat>(p_panel, F::Choice2));
    // The supplier is set by id, while the category is passed as a pointer. The chosen object is
    // dereferenced for that, so it must still be in the campaign when writing starts; choicesExist
    // tells whether it is.
    if (p_panel.enabled(F::Choice3))
        product.setSupplier(p_panel.chosen(F::Choice3)->getId());
    // The same kind of editor as for the prices, but read through quantity() because the setter
    // takes a Quantity.
    if (p_panel.enabled(F::Amount3))
        product.setStdDeliveryQuantity(p_panel.quantity(F::Amount3));
    if (p_panel.enabled(F::Amount4))
        product.setSecurityStock(p_panel.quantity(F::Amount4));
}

// The first two boxes yield campaign objects, through chosen, and the third an enumeration value,
// through index. Mixing the two accessors up would still find a box but give the wrong sort of
// answer.
void writeOrder(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &order = as<Order>(p_object);
    if (p_panel.enabled(F::Choice1))
        order.setCustomer(chosen<Customer>(p_panel, F::Choice1));
    if (p_panel.enabled(F::Choice2))
        order.setVendor(chosen<Vendor>(p_panel, F::Choice2));
    if (p_panel.enabled(F::Choice3))
        order.setStatus(intToDeliveryStatus(unsigned(p_panel.index(F::Choice3))));
    if (p_panel.enabled(F::Date))
        order.setDate(p_panel.date());
    // Orders have no name row; the Name editor carries the location here and has the label
    // "Location :" in kFields.
    if (p_panel.enabled(F::Name))
        order.setLocation(p_panel.text(F::Name));
}

/** Date and payment mode: payments and cash adjustments. */
template <class Movement> void writeMovement(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    // Any class with setDate and setPaymentMode fits. Both types that use it have the payment mode
    // in Choice1, unlike expenses, where Choice1 is the type and the mode moves to Choice2.
    auto &movement = as<Movement>(p_object);
    if (p_panel.enabled(F::Date))
        movement.setDate(p_panel.date());
    if (p_panel.enabled(F::Choice1))
        movement.setPaymentMode(chosen<PaymentMode>(p_panel, F::Choice1));
}

// The status sits in Choice1 here, whereas persons have it in Choice2 behind the sex, so a writer
// can only be read together with the rows of its type.
void writeSupplier(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &supplier = as<Supplier>(p_object);
    if (p_panel.enabled(F::Name))
        supplier.setName(p_panel.text(F::Name));
    if (p_panel.enabled(F::Choice1))
        supplier.setStatus(intToStatus(unsigned(p_panel.index(F::Choice1))));
}

// As with orders, the Name editor holds the location. The status is a delivery status, not the
// general one that suppliers and products take.
void writeDelivery(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &delivery = as<Delivery>(p_object);
    if (p_panel.enabled(F::Choice1))
        delivery.setStatus(intToDeliveryStatus(unsigned(p_panel.index(F::Choice1))));
    // Entry 0 is Paid and gives true, entry 1 is Not Paid and gives false; reordering the panel's
    // two items would swap the meaning.
    if (p_panel.enabled(F::Choice2))
        delivery.setIsPaid(p_panel.index(F::Choice2) == 0);
    if (p_panel.enabled(F::Date))
        delivery.setDate(p_panel.date());
    if (p_panel.enabled(F::Name))
        delivery.setLocation(p_panel.text(F::Name));
}

/** All taxes go; the checked ones come back. */
template <class Taxed> void writeTaxes(Taxed &p_object, const BatchModifyPanel &p_panel)
{
    // Clearing first gives each object the same taxes whatever it had before: with A and B set and
    // only B checked, it ends with B alone. With nothing checked, the object is left without
    // taxes.
    p_object.removeAllTaxes();
    for (const Tax *tax : p_panel.checkedTaxes())
        p_object.addTax(tax);
}

// Adds two editors that products do not use, the catalogue box and the tax list. The price sold is
// Amount1 here but Amount2 for products and services.
void writePLU(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &plu = as<PLU>(p_object);
    if (p_panel.enabled(F::Name))
        plu.setName(p_panel.text(F::Name));
    if (p_panel.enabled(F::Amount1))
        plu.setPriceSold(p_panel.amount(F::Amount1));
    if (p_panel.enabled(F::Choice1))
        plu.setStatus(intToStatus(unsigned(p_panel.index(F::Choice1))));
    // Two check boxes are involved: enabled looks at the row's enable box, inCatalogue at the
    // value. An enabled row with the value unchecked sets the flag to false; a row that is not
    // enabled leaves it alone.
    if (p_panel.enabled(F::InCatalogue))
        plu.setInCatalogue(p_panel.inCatalogue());
    if (p_panel.enabled(F::Choice2))
        plu.setCategory(chosen<PLUCat>(p_panel, F::Choice2));
    // This test must guard the whole call, because writeTaxes starts by removing the taxes the
    // object has.
    if (p_panel.enabled(F::Taxes))
        writeTaxes(plu, p_panel);
}

// The shared date editor holds the expiration date for this type.
void writeDiscount(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &discount = as<Discount>(p_object);
    if (p_panel.enabled(F::Name))
        discount.setName(p_panel.text(F::Name));
    if (p_panel.enabled(F::Choice1))
        discount.setStatus(intToStatus(unsigned(p_panel.index(F::Choice1))));
    if (p_panel.enabled(F::Date))
        discount.setExpirationDate(p_panel.date());
}

// Costs come from Amount1 and the price sold from Amount2, the pair that the LowerAmount check in
// kFields compares.
void writeService(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &service = as<Service>(p_object);
    if (p_panel.enabled(F::Name))
        service.setName(p_panel.text(F::Name));
    if (p_panel.enabled(F::Amount1))
        service.setCosts(p_panel.amount(F::Amount1));
    if (p_panel.enabled(F::Amount2))
        service.setPriceSold(p_panel.amount(F::Amount2));
    // The quantity format takes the first box, which moves the status to Choice2; for PLUs the
    // status is in Choice1.
    if (p_panel.enabled(F::Choice1))
        service.setQuantityFormat(Service::intToQuantityFormat(quint32(p_panel.index(F::Choice1))));
    if (p_panel.enabled(F::Choice2))
        service.setStatus(intToStatus(unsigned(p_panel.index(F::Choice2))));
    if (p_panel.enabled(F::Taxes))
        writeTaxes(service, p_panel);
}

// The payment mode is in Choice2 here, so neither writeMovement nor kDateAndModeChecks, which both
// look at Choice1, can be used for expenses.
void writeExpense(CampaignObject &p_object, const BatchModifyPanel &p_panel)
{
    auto &expense = as<Expense>(p_object);
    if (p_panel.enabled(F::Choice1))
        expense.setType(ExpenseType(p_panel.index(F::Choice1)));
    if (p_panel.enabled(F::Date))
        expense.setDate(p_panel.date());
    if (p_panel.enabled(F::Choice2))
        expense.setPaymentMode(chosen<PaymentMode>(p_panel, F::Choice2));
}

// Shared by customers and vendors. These lists must stay above kFields: objects at namespace scope
// are initialised in the order they are defined, and kFields copies them while it is being built.
const QList<BatchCheck> kPersonChecks = {
    {C::EmptyText, F::Name, QT_TRANSLATE_NOOP("frmBatchProcessing", "The name cannot be empty.")},
    {C::EmptyText, F::FirstName, QT_TRANSLATE_NOOP("frmBatchProcessing", "The first name cannot be empty.")},
    {C::NoEntry, F::Choice3, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please select a category.")},
};
// For the types written by writeMovement, whose payment mode is in Choice1.
const QList<BatchCheck> kDateAndModeChecks = {
    {C::InvalidDate, F::Date, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid date.")},
    {C::NoEntry, F::Choice1, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please choose a payment mode.")},
};

// Rows appear from top to bottom as listed, and checks run in list order until one refuses. Order
// matters for amounts: a product's cost price is first refused if below 0, then questioned if 0,
// then compared with the price sold, so cost 10 and price 8 bring up only the LowerAmount
// question. Labels and messages are stored untranslated, as QT_TRANSLATE_NOOP merely marks them;
// the panel translates them when it shows them.
const QList<BatchFields> kFields = {
    {ObjectType::Customer,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Name :"), F::Name},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "First Name :"), F::FirstName},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Sex :"), F::Choice1, Sexes},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice2, Statuses},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Category :"), F::Choice3, CustomerCats}},
     kPersonChecks,
     writeCategorized<Customer, CustomerCat>},
    {ObjectType::Vendor,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Name :"), F::Name},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "First Name :"), F::FirstName},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Sex :"), F::Choice1, Sexes},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice2, Statuses},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Category :"), F::Choice3, VendorCats}},
     kPersonChecks,
     writeCategorized<Vendor, VendorCat>},
    {ObjectType::Product,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Name :"), F::Name},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Cost Price :"), F::Amount1},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Rec. Price Sold :"), F::Amount2},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice1, Statuses},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Category :"), F::Choice2, ProductCats},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Supplier :"), F::Choice3, Suppliers},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Std. Del. Qty :"), F::Amount3},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Security Stock :"), F::Amount4}},
     {{C::EmptyText, F::Name, QT_TRANSLATE_NOOP("frmBatchProcessing", "The name cannot be empty.")},
      {C::NegativeAmount, F::Amount1, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid cost price")},
      {C::ZeroAmount, F::Amount1,
       QT_TRANSLATE_NOOP("frmBatchProcessing",
                         "The cost price you entered is null. Are you sure you want to continue ?")},
      {C::LowerAmount, F::Amount2,
       QT_TRANSLATE_NOOP("frmBatchProcessing",
                         "The price sold you entered is lower than the cost price. Are you sure you want to continue ?"),
       F::Amount1},
      {C::NotPositive, F::Amount3,
       QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid Standart Delivery Quantity")},
      {C::NegativeQuantity, F::Amount4, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid Security Stock")},
      {C::NoEntry, F::Choice2,
       QT_TRANSLATE_NOOP("frmBatchProcessing", "You need to choose a category for the product.")},
      {C::NoEntry, F::Choice3,
       QT_TRANSLATE_NOOP("frmBatchProcessing", "You need to choose a supplier for the product.")}},
     writeProduct},
    {ObjectType::Order,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Customer :"), F::Choice1, Customers},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Vendor :"), F::Choice2, Vendors},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice3, DeliveryStatuses},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Date :"), F::Date},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Location :"), F::Name}},
     {{C::NoEntry, F::Choice1, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please choose a customer.")},
      {C::NoEntry, F::Choice2, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please choose a vendor.")},
      {C::InvalidDate, F::Date, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid date.")}},
     writeOrder},
    {ObjectType::Payment,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Date :"), F::Date},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Payment Mode :"), F::Choice1, PaymentModes}},
     kDateAndModeChecks,
     writeMovement<Payment>},
    {ObjectType::Supplier,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Name :"), F::Name},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice1, Statuses}},
     {{C::EmptyText, F::Name, QT_TRANSLATE_NOOP("frmBatchProcessing", "The name cannot be empty.")}},
     writeSupplier},
    {ObjectType::Delivery,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice1, DeliveryStatuses},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Paid State :"), F::Choice2, PaidStates},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Date :"), F::Date},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Location :"), F::Name}},
     {{C::InvalidDate, F::Date, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid date.")}},
     writeDelivery},
    {ObjectType::CashAdjustment,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Date :"), F::Date},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Payment Mode :"), F::Choice1, PaymentModes}},
     kDateAndModeChecks,
     writeMovement<CashAdjustment>},
    {ObjectType::PLU,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Name :"), F::Name},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Price Sold :"), F::Amount1},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice1, Statuses},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "In Catalogue :"), F::InCatalogue},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Category :"), F::Choice2, PLUCats},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Taxes :"), F::Taxes}},
     {{C::EmptyText, F::Name, QT_TRANSLATE_NOOP("frmBatchProcessing", "The name cannot be empty.")},
      {C::NegativeAmount, F::Amount1, QT_TRANSLATE_NOOP("frmBatchProcessing", "The price sold is not valid.")},
      {C::ZeroAmount, F::Amount1,
       QT_TRANSLATE_NOOP("frmBatchProcessing",
                         "The price sold you entered is null. Are you sure you want to continue ?")},
      {C::NoEntry, F::Choice2, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please select a category.")}},
     writePLU},
    {ObjectType::Discount,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Name :"), F::Name},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice1, Statuses},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Expiration Date :"), F::Date}},
     {{C::EmptyText, F::Name, QT_TRANSLATE_NOOP("frmBatchProcessing", "The name cannot be empty.")},
      {C::InvalidDate, F::Date, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid date.")}},
     writeDiscount},
    {ObjectType::Service,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Name :"), F::Name},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Costs :"), F::Amount1},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Price Sold :"), F::Amount2},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Quantity Format :"), F::Choice1, QuantityFormats},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice2, Statuses},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Taxes :"), F::Taxes}},
     {{C::EmptyText, F::Name, QT_TRANSLATE_NOOP("frmBatchProcessing", "The name cannot be empty.")},
      {C::NegativeAmount, F::Amount1, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid cost")},
      {C::ZeroAmount, F::Amount1,
       QT_TRANSLATE_NOOP("frmBatchProcessing", "The cost you entered is null. Are you sure you want to continue ?")},
      {C::ZeroAmount, F::Amount2,
       QT_TRANSLATE_NOOP("frmBatchProcessing",
                         "The price sold you entered is null. Are you sure you want to continue ?")},
      {C::LowerAmount, F::Amount2,
       QT_TRANSLATE_NOOP("frmBatchProcessing",
                         "The price sold you entered is lower than the costs. Are you sure you want to continue ?"),
                         F::Amount1}},
     writeService},
    {ObjectType::Donator,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Name :"), F::Name},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "First Name :"), F::FirstName},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Sex :"), F::Choice1, Sexes},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Status :"), F::Choice2, Statuses}},
     {{C::EmptyText, F::Name, QT_TRANSLATE_NOOP("frmBatchProcessing", "The name cannot be empty.")},
      {C::EmptyText, F::FirstName, QT_TRANSLATE_NOOP("frmBatchProcessing", "The first name cannot be empty.")}},
     writeDonator},
    {ObjectType::Expense,
     {{QT_TRANSLATE_NOOP("frmBatchProcessing", "Type :"), F::Choice1, ExpenseTypes},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Date :"), F::Date},
      {QT_TRANSLATE_NOOP("frmBatchProcessing", "Payment Mode :"), F::Choice2, PaymentModes}},
     {{C::InvalidDate, F::Date, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please enter a valid date.")},
      {C::NoEntry, F::Choice2, QT_TRANSLATE_NOOP("frmBatchProcessing", "Please choose a payment mode.")}},
     writeExpense},
};

} // namespace

// The result points into kFields, which lives as long as the program, so callers may keep the
// pointer and must not delete it. Each type has one entry, so the first match is the only one.
const BatchFields *BatchFields::of(ObjectType p_type)
{
    for (const BatchFields &fields : kFields) {
        if (fields.type == p_type)
            return &fields;
    }
    // Callers have to allow for null: the panel then places no rows, and its write does nothing.
    return nullptr;
}
