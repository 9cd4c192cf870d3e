/*
 * Checks the form that adds and modifies campaign objects: which rows and buttons it shows, which
 * fields it locks, what input it takes, and how it clears, reloads and lays itself out. Each test
 * builds its form over the campaign of one TableShop, which prepare() must have fetched first, and
 * works on the widgets by object name, mostly through an EditorDriver. Slots ending in _data fill
 * a table, and Qt Test runs the slot of the same name once per row of it. Where a test presses
 * Add, it judges the result by the campaign's counts and by what the scripted prompt was asked.
 */
#include "support/loginpeople.h"
#include "support/metatypes.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"

#include "editing/frmobjectmodif.h"
#include "editing/kelvorobjectmodifier.h"
#include "editing/paymentwidget.h"

#include "campaign/currency.h"
#include "campaign/location.h"
#include "campaign/unit.h"
#include "catalogue/productcat.h"
#include "people/customercat.h"
#include "people/supplier.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace EditorFormTests {

using namespace KELVOR;
using KelvorTest::EditorDriver;
using KelvorTest::ScriptedPrompt;
using KelvorTest::TableShop;


namespace {

/** How a form is made: an embedded add form, an add dialog, a modify dialog. */
enum class Made { Embedded, Dialog, Modify };

// Picks the constructor by mode. Embedded and Dialog share one and differ only in its last flag,
// which is true for Embedded. The form gets no parent, so the returned pointer is its only owner.
std::unique_ptr<KELVORObjectModifier> makeForm(ObjectType p_type, Made p_made, Campaign *p_campaign, unsigned p_number)
{
    // The number comes second here but fourth, and as an int, in the constructor below. Swapping
    // the arguments would pick another overload or fail to compile.
    if (p_made == Made::Modify)
        return std::make_unique<KELVORObjectModifier>(p_type, p_number, p_campaign, nullptr);
    return std::make_unique<KELVORObjectModifier>(p_type, p_campaign, nullptr, int(p_number), p_made == Made::Embedded);
}

// Lists the texts of the buttons that are present and not hidden, always in the order of the names
// below, so a result can be compared with a fixed list. The texts keep their mnemonic mark: the
// clear button gives "C&lear".
QStringList modeButtons(const QWidget &p_form)
{
    QStringList texts;
    for (const char *name : {"btnAdd", "btnClearCancel", "btnOK", "btnCancel"}) {
        // isHidden() and not !isVisible(): the form read here has not been shown, so isVisible()
        // would be false for each of its buttons, while isHidden() is true only for a button that
        // was itself hidden.
        if (auto *button = p_form.findChild<QPushButton *>(QString::fromLatin1(name)); button && !button->isHidden())
            texts << button->text();
    }
    return texts;
}

} // namespace

} // namespace EditorFormTests
// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed and opened again around it. It must also come before Made is used as a column type or
// fetched.
Q_DECLARE_METATYPE(EditorFormTests::Made)
namespace EditorFormTests {

// The class is declared in a .cpp file, so the moc output has to be included at the end, or its
// slots and meta-object would have no definition. A _data slot must keep the exact name of its
// test plus the suffix, or the test would run without its table.
class TestEditorForm : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    // The test bodies all go through m_shop, so it has to be set before any of them runs. The
    // completeness check makes a half-filled shop fail here and not as a puzzling mismatch in some
    // form.
    void prepare() override
    {
        m_shop = &gui().shop();
        QVERIFY(m_shop->isTableShopComplete());
    }

private Q_SLOTS:

    void showsTheRowsOfTheTypeAndMode_data();
    void showsTheRowsOfTheTypeAndMode();
    void locksNamesAndCodesOfExistingObjects();
    void limitsWhatFieldsTake();
    void newPLUNeedsTheRight_data();
    void newPLUNeedsTheRight();
    void clearResetsTextsAndAmountsOnly();
    void reloadingChoicesKeepsTheChosenObject_data();
    void reloadingChoicesKeepsTheChosenObject();
    void paymentRowsStartFromTheAmountDue();
    void anAddFormTallerThanItsFieldsLeavesTheRestBelow_data();
    void anAddFormTallerThanItsFieldsLeavesTheRestBelow();
    void screenshotForms();

private:
    // Borrowed from gui(), never deleted here.
    TableShop *m_shop = nullptr;
};

// The rows are compared as exact texts and in order, so a caption, a widget name or a position
// changed in the form must be changed here too. The numbered widgets have no fixed meaning:
// lineEdit2 holds the first name of a customer but the SKU of a product.
void TestEditorForm::showsTheRowsOfTheTypeAndMode_data()
{
    // The values of each row must follow the order of these columns.
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<Made>("made");
    // Qt Test checks each value against the type of its column, so the rows must say 0u; a plain 0
    // is an int and would be refused.
    QTest::addColumn<unsigned int>("number");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("buttons");
    using T = ObjectType;
    // The same second place reads "C&lear" in an embedded form and "&Cancel" in a dialog, since an
    // embedded form has no window to close.
    const QStringList embedded{"&Add", "C&lear"};
    const QStringList dialog{"&Add", "&Cancel"};
    const QStringList modify{"&OK", "&Cancel"};
    // Shared by customers and vendors, whose code row is put in front of it. The code stands first
    // on the form although its widget is lineEdit3.
    const QStringList person{"Name :=lineEdit1", "First Name :=lineEdit2", "Category :=choice1", "Sex :=choice2",
                             "Status :=choice3"};
    const QStringList personButtons{"(btnContactInfos)", "(btnLoginInfos)", "(btnPicture)"};
    QTest::newRow("customer, embedded") << T::Customer << Made::Embedded << 0u
                                        << QStringList{"Customer Code :=lineEdit3"} + person + personButtons << embedded;
    // Modifying brings in the additional infos, which go between the choices and the buttons. That
    // is why the person rows and the buttons are two lists and not one.
    QTest::newRow("customer, modified")
        << T::Customer << Made::Modify << 0u
        << QStringList{"Customer Code :=lineEdit3"} + person + QStringList{"Additional Infos :=textEdit1"} + personButtons
        << modify;
    QTest::newRow("vendor, in a dialog") << T::Vendor << Made::Dialog << 0u
                                         << QStringList{"Vendor Code :=lineEdit3"} + person + personButtons << dialog;
    // These two lists are the parts of the product form that do not depend on the mode. What
    // differs, such as the unit or the description, is inserted between them, at the end of the
    // main page.
    const QStringList productStart{"[Main]", "Product SKU :=lineEdit2", "Supplier SKU :=lineEdit3", "Name :=lineEdit1",
                                   "Cost Price :=amount1", "Rec. Price Sold :=amount2", "Category :=choice1",
                                   "Supplier :=choice2"};
    const QStringList productOther{"[Other]", "Std. Del. Qty :=amount3", "Std. Selling. Qty :=amount5",
                                   "Security Stock :=amount4", "Status :=choice3", "Can Be Sold :=check2",
                                   "Taxes : above taxList"};
    // The unit and check1, the box that also creates a PLU, are expected only while adding; the
    // modified product below has the description in their place.
    QTest::newRow("product, embedded") << T::Product << Made::Embedded << 0u
                                       << productStart + QStringList{"Unit :=choice4", "(btnPicture)", "check1"} + productOther
                                       << embedded;
    QTest::newRow("product, modified") << T::Product << Made::Modify << 0u
                                       << productStart + QStringList{"Description :=textEdit1", "(btnPicture)"} + productOther
                                       << modify;
    QTest::newRow("customer category, modified")
        << T::CustomerCat << Made::Modify << 0u
        << QStringList{"Code :=lineEdit2", "Name :=lineEdit1", "Status :=choice1", "Parent :=choice2",
                       "Additional Infos :=textEdit1"}
        << modify;
    QTest::newRow("PLU category, embedded") << T::PLUCat << Made::Embedded << 0u
                                            << QStringList{"Code :=lineEdit2", "Name :=lineEdit1", "Status :=choice1",
                                                           "Parent :=choice2"}
                                            << embedded;
    // Only the first payment row is expected at the start, although the form holds four
    // PaymentWidgets, as paymentRowsStartFromTheAmountDue() counts. An existing payment, in the
    // next row, is edited through single fields instead.
    QTest::newRow("payments, in a dialog") << T::Payment << Made::Dialog << 0u
                                           << QStringList{"Customer :=infoLabel", "Payments to add :=spinBox", "[1]",
                                                          "paymentRow1"}
                                           << dialog;
    QTest::newRow("payment, modified") << T::Payment << Made::Modify << 0u
                                       << QStringList{"Customer :=infoLabel", "Amount :=amount1", "Payment Mode :=choice1",
                                                      "Date :=dateEdit", "Additional Infos :=textEdit1"}
                                       << modify;
    // While adding, the picture is picked from choice2; when modifying, the btnPicture button
    // takes over and the choice is gone.
    QTest::newRow("payment mode, in a dialog") << T::PaymentMode << Made::Dialog << 0u
                                               << QStringList{"Name :=lineEdit1", "Status :=choice1", "Picture :=choice2"}
                                               << dialog;
    QTest::newRow("payment mode, modified") << T::PaymentMode << Made::Modify << 0u
                                            << QStringList{"Name :=lineEdit1", "Status :=choice1",
                                                           "Additional Infos :=textEdit1", "(btnPicture)"}
                                            << modify;
    QTest::newRow("supplier, embedded") << T::Supplier << Made::Embedded << 0u
                                        << QStringList{"Name :=lineEdit1", "Status :=choice1", "Contact Name :=lineEdit2",
                                                       "(btnContactInfos)", "(btnPicture)"}
                                        << embedded;
    QTest::newRow("tax, in a dialog") << T::Tax << Made::Dialog << 0u
                                      << QStringList{"Name :=lineEdit1", "Abbreviation :=lineEdit2", "Rate :=amount1",
                                                     "Default Selected :=check1", "Status :=choice1"}
                                      << dialog;
    // Adding asks for the password twice and offers the type and the permissions. The modified
    // administrator below has none of these, only a button for changing the password.
    QTest::newRow("user, in a dialog") << T::User << Made::Dialog << 0u
                                       << QStringList{"Name :=lineEdit1", "First Name :=lineEdit2", "Username :=lineEdit3",
                                                      "Password :=lineEdit4", "Repeat password :=lineEdit5",
                                                      "Type :=choice1", "(btnPermissions)"}
                                       << dialog;
    QTest::newRow("administrator, modified") << T::User << Made::Modify << 0u
                                             << QStringList{"Name :=lineEdit1", "First Name :=lineEdit2",
                                                            "Username :=lineEdit3", "Additional Infos :=textEdit1",
                                                            "(btnChangePassword)"}
                                             << modify;
    QTest::newRow("unit, in a dialog") << T::Unit << Made::Dialog << 0u
                                       << QStringList{"Name :=lineEdit1", "Abbreviation :=lineEdit2", "Precision :=spinBox",
                                                      "Type :=choice1", "Conversion Factor :=lineEdit3",
                                                      "Conversion Example :=infoLabel"}
                                       << dialog;
    QTest::newRow("service, modified") << T::Service << Made::Modify << 0u
                                       << QStringList{"Service Code :=lineEdit2", "Name :=lineEdit1",
                                                      "Quantity Format :=choice1", "Costs :=amount1", "Price Sold :=amount2",
                                                      "Status :=choice3", "Taxes : above taxList", "Description :=textEdit1",
                                                      "(btnPicture)", "(btnPOSButton)"}
                                       << modify;
    // Against the modified service above, the status and the description are missing here, while
    // the picture and POS buttons are there in both modes.
    QTest::newRow("service, embedded") << T::Service << Made::Embedded << 0u
                                       << QStringList{"Service Code :=lineEdit2", "Name :=lineEdit1",
                                                      "Quantity Format :=choice1", "Costs :=amount1", "Price Sold :=amount2",
                                                      "Taxes : above taxList", "(btnPicture)", "(btnPOSButton)"}
                                       << embedded;
    QTest::newRow("donation, in a dialog") << T::Donation << Made::Dialog << 0u
                                           << QStringList{"Who :=infoLabel", "Amount :=amount1", "Payment Mode :=choice1",
                                                          "Date :=dateEdit", "Additional Infos :=textEdit1",
                                                          "(btnSelectWho)"}
                                           << dialog;
    QTest::newRow("donator, modified") << T::Donator << Made::Modify << 0u
                                       << QStringList{"Name :=lineEdit1", "First Name :=lineEdit2", "Sex :=choice2",
                                                      "Status :=choice3", "Additional Infos :=textEdit1",
                                                      "(btnContactInfos)", "(btnPicture)"}
                                       << modify;
    QTest::newRow("expense, embedded") << T::Expense << Made::Embedded << 0u
                                       << QStringList{"Amount :=amount1", "Payment Mode :=choice1", "Date :=dateEdit",
                                                      "Type :=choice2", "Reason :=textEdit1"}
                                       << embedded;
    // A type without fields must still give a usable form: no rows at all, but the buttons of its
    // mode.
    QTest::newRow("an order has no rows") << T::Order << Made::Embedded << 0u << QStringList{} << embedded;
}

// The form is never shown, so both comparisons read what its constructor set up.
void TestEditorForm::showsTheRowsOfTheTypeAndMode()
{
    QFETCH(ObjectType, type);
    QFETCH(Made, made);
    QFETCH(unsigned int, number);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, buttons);
    auto form = makeForm(type, made, m_shop->campaign.get(), number);
    QCOMPARE(EditorDriver(*form).rows(), rows);
    QCOMPARE(modeButtons(*form), buttons);
}

// With both campaign settings off, an existing object must keep its name and code, while its other
// fields stay open.
void TestEditorForm::locksNamesAndCodesOfExistingObjects()
{
    m_shop->campaign->setAllowNameModification(false);
    m_shop->campaign->setAllowIDModification(false);
    // Joins each name with + or - for enabled or not, so that a failed comparison names the field
    // at fault: "lineEdit1-" is a locked lineEdit1. The const_cast is there because the driver
    // takes a form it may change.
    const auto enabled = [](const KELVORObjectModifier &p_form, const QStringList &p_names) {
        QStringList states;
        for (const QString &name : p_names)
            states << name + (EditorDriver(const_cast<KELVORObjectModifier &>(p_form)).widget(name)->isEnabled() ? "+" : "-");
        return states;
    };
    KELVORObjectModifier customer(ObjectType::Customer, 0u, m_shop->campaign.get(), nullptr);
    // The category, choice1, is asked for as a control: it must stay open, which shows that single
    // fields are locked and not the whole form.
    QCOMPARE(enabled(customer, {"lineEdit1", "lineEdit2", "lineEdit3", "choice1"}),
             (QStringList{"lineEdit1-", "lineEdit2-", "lineEdit3-", "choice1+"}));
    KELVORObjectModifier product(ObjectType::Product, 0u, m_shop->campaign.get(), nullptr);
    // For a product only its own SKU is locked. Its name and the supplier's SKU stay open even
    // with both settings off, unlike the name of a person.
    QCOMPARE(enabled(product, {"lineEdit1", "lineEdit2", "lineEdit3"}),
             (QStringList{"lineEdit1+", "lineEdit2-", "lineEdit3+"}));
    KELVORObjectModifier donator(ObjectType::Donator, 0u, m_shop->campaign.get(), nullptr);
    QCOMPARE(enabled(donator, {"lineEdit1", "lineEdit2"}), (QStringList{"lineEdit1-", "lineEdit2-"}));
    // Adding never locks.
    KELVORObjectModifier adding(ObjectType::Customer, m_shop->campaign.get(), nullptr, 0, true);
    // The two settings are still off here, so only the mode can explain the open fields.
    QCOMPARE(enabled(adding, {"lineEdit1", "lineEdit3"}), (QStringList{"lineEdit1+", "lineEdit3+"}));
}

void TestEditorForm::newPLUNeedsTheRight_data()
{
    QTest::addColumn<bool>("pluRight");
    QTest::newRow("a user who may manage products only") << false;
    QTest::newRow("a user who may manage PLUs too") << true;
}

// "Create New PLU" makes a PLU, which needs the right to manage PLUs: without it the box is
// unticked and disabled, and the product is added alone without a refusal.
void TestEditorForm::newPLUNeedsTheRight()
{
    QFETCH(bool, pluRight);
    Campaign &campaign = *m_shop->campaign;
    User *una = KelvorTest::addLoginUser(campaign, QStringLiteral("una"), QStringLiteral("pw"), TypeUser::User);
    Permissions rights;
    rights.setPermission(true, PermissionType::ManageProducts);
    rights.setPermission(pluRight, PermissionType::ManagePLUs);
    una->setPermissions(rights);
    // The login comes before the form is made, so that the form meets the rights of this user from
    // the start.
    QVERIFY(campaign.loginUser(una, QStringLiteral("pw")));
    KELVORObjectModifier form(ObjectType::Product, &campaign, nullptr, 0, false);
    QVERIFY(gui().show(form));
    EditorDriver driver(form);
    auto *newPLU = driver.get<QCheckBox>(QStringLiteral("check1"));
    QCOMPARE(newPLU->isEnabled(), pluRight);
    // The tooltip names the missing right exactly when the box is disabled; a user who has the
    // right must not see that hint.
    QCOMPARE(newPLU->toolTip().contains(QStringLiteral("Manage PLUs")), !pluRight);
    // The rest is about adding without the right, so the other row ends here.
    if (pluRight)
        return;
    // Disabling a box stops the user, not the code, so setChecked() still ticks it. That gives the
    // state the next showing has to put right.
    newPLU->setChecked(true); // as a stale setting or a script would
    form.hide();
    // Showing the form again is the step under test: it must untick the box. Without the hide()
    // before it, the form would already be visible and get no new show event.
    QVERIFY(gui().show(form));
    QVERIFY(!newPLU->isChecked());
    // Counted over active and inactive PLUs alike, so that one created inactive would be noticed
    // too.
    const unsigned int plus = campaign.getNumberOfPLUs(ActivityFilter::All);
    driver.set({QStringLiteral("lineEdit1=Bread"), QStringLiteral("amount1=0.5"), QStringLiteral("amount2=1.5")});
    driver.click(QStringLiteral("btnAdd"));
    // No titles means that nothing was asked or refused: the product went in without a word about
    // the PLU.
    QCOMPARE(gui().prompt().titles(), QStringList());
    QCOMPARE(campaign.getNumberOfPLUs(ActivityFilter::All), plus);
    // The new product is expected in the last place. Had the Add done nothing, an older product
    // would be read here and the name would not match.
    QCOMPARE(campaign.getProduct(campaign.getNumberOfProducts() - 1)->getName(), QStringLiteral("Bread"));
}

void TestEditorForm::limitsWhatFieldsTake()
{
    KELVORObjectModifier tax(ObjectType::Tax, m_shop->campaign.get(), nullptr, 0, true);
    EditorDriver taxForm(tax);
    // The letter field says, before anything is typed, that it takes one letter.
    QCOMPARE(taxForm.get<QLineEdit>("lineEdit2")->placeholderText(), QStringLiteral("One letter"));
    // Two rules in one input: the v is turned into a capital and the x finds the field full, which
    // leaves "V".
    QTest::keyClicks(taxForm.get<QLineEdit>("lineEdit2"), QStringLiteral("vx"));
    QCOMPARE(taxForm.get<QLineEdit>("lineEdit2")->text(), QStringLiteral("V"));
    taxForm.get<QLineEdit>("lineEdit2")->clear();
    // The digit and the space are not taken and do not use up the one place, so the s still gets
    // in, as "S".
    QTest::keyClicks(taxForm.get<QLineEdit>("lineEdit2"), QStringLiteral("1 s"));
    QCOMPARE(taxForm.get<QLineEdit>("lineEdit2")->text(), QStringLiteral("S"));

    KELVORObjectModifier customer(ObjectType::Customer, m_shop->campaign.get(), nullptr, 0, true);
    // A code drops spaces but keeps digits, unlike the tax letter: "ab 1" becomes "AB1".
    QTest::keyClicks(EditorDriver(customer).get<QLineEdit>("lineEdit3"), QStringLiteral("ab 1"));
    QCOMPARE(EditorDriver(customer).get<QLineEdit>("lineEdit3")->text(), QStringLiteral("AB1"));
    QVERIFY(EditorDriver(customer).get<QLineEdit>("lineEdit3")->font().bold());

    KELVORObjectModifier unit(ObjectType::Unit, m_shop->campaign.get(), nullptr, 0, true);
    EditorDriver unitForm(unit);
    // Ten letters are typed and the first seven stay, so the abbreviation ends at g.
    QTest::keyClicks(unitForm.get<QLineEdit>("lineEdit2"), QStringLiteral("abcdefghij"));
    QCOMPARE(unitForm.get<QLineEdit>("lineEdit2")->text(), QStringLiteral("abcdefg"));
    QCOMPARE(unitForm.get<QLineEdit>("lineEdit3")->text(), QStringLiteral("1.0"));

    // A copy, so that the form edits this local object and not the currency of the campaign. It is
    // declared before the form, so it outlives it.
    Currency currency = *m_shop->campaign->getCurrency();
    KELVORObjectModifier currencyForm(&currency, m_shop->campaign.get(), nullptr);
    EditorDriver driver(currencyForm);
    // A currency code that is too short can stand in the field while it is typed, so the test asks
    // whether the text is acceptable and not whether it got in: "EU" is not, "EUR" is.
    driver.set("lineEdit2", QStringLiteral("EU"));
    QVERIFY(!driver.get<QLineEdit>("lineEdit2")->hasAcceptableInput());
    driver.set("lineEdit2", QStringLiteral("EUR"));
    QVERIFY(driver.get<QLineEdit>("lineEdit2")->hasAcceptableInput());
    // Here the text is too long: four letters are not acceptable.
    driver.set("lineEdit3", QStringLiteral("EURO"));
    QVERIFY(!driver.get<QLineEdit>("lineEdit3")->hasAcceptableInput());
}

// Clearing is meant for adding several objects in a row: what was typed goes, what was chosen
// stays for the next one.
void TestEditorForm::clearResetsTextsAndAmountsOnly()
{
    KELVORObjectModifier form(ObjectType::Customer, m_shop->campaign.get(), nullptr, 0, true);
    // The form has to be on the screen because the focus is checked below; QApplication has no
    // focus widget while no window of the program is active.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    EditorDriver driver(form);
    // "#2" sets a choice by its index and not by its text, which is why indexes 2 and 1 are
    // expected further down.
    driver.set({"lineEdit1=Smith", "lineEdit2=Ann", "lineEdit3=C1", "choice2=#2", "choice3=#1"});
    driver.click("btnClearCancel");
    QCOMPARE(driver.get<QLineEdit>("lineEdit1")->text(), QString());
    QCOMPARE(driver.get<QLineEdit>("lineEdit3")->text(), QString());
    QCOMPARE(driver.get<QComboBox>("choice2")->currentIndex(), 2);
    QCOMPARE(driver.get<QComboBox>("choice3")->currentIndex(), 1);
    // The focus returns to the name, although the code row stands above it on the form.
    QCOMPARE(QApplication::focusWidget(), driver.widget("lineEdit1"));

    KELVORObjectModifier product(ObjectType::Product, m_shop->campaign.get(), nullptr, 0, true);
    EditorDriver productForm(product);
    productForm.set({"amount1=3", "amount3=7", "amount4=2", "amount5=9"});
    // Called directly, without the button, so this form need not be shown.
    product.clear();
    QCOMPARE(productForm.get<AmountEdit>("amount1")->doubleValue(), 0.0);
    // Clearing goes back to the starting value, which is not zero for each amount: the delivery
    // and selling quantities, set to 7 and 9, return to 1, while the cost price and the security
    // stock return to 0.
    QCOMPARE(productForm.get<AmountEdit>("amount3")->doubleValue(), 1.0);
    QCOMPARE(productForm.get<AmountEdit>("amount4")->doubleValue(), 0.0);
    QCOMPARE(productForm.get<AmountEdit>("amount5")->doubleValue(), 1.0);
}

namespace {

/** A kind of campaign object a choice box of the form lists, and how the test changes them. */
struct ListedKind
{
    std::function<CampaignObject *(Campaign &, const QString &)> add;
    // Calling an empty std::function throws, so the table leaves out the deactivating rows for
    // such a kind.
    std::function<void(CampaignObject &)> deactivate; // none: the kind has no status
    // Takes the stored id and not a position, as positions move when an earlier object goes.
    std::function<bool(Campaign &, quint32)> remove;
};

// The cast is unchecked: T must be the class that the add function of the same ListedKind creates.
// Each entry of listedKind() has to keep the two in step.
template <class T> std::function<void(CampaignObject &)> statusOff()
{
    return [](CampaignObject &p_object) { static_cast<T &>(p_object).setStatus(false); };
}

// A name that matches none of the three tests gets the product category functions, so a misspelt
// kind would not be noticed here.
ListedKind listedKind(const QString &p_kind)
{
    if (p_kind == QLatin1String("customer category"))
        return {[](Campaign &p_campaign, const QString &p_name) { return p_campaign.addCustomerCat(p_name); },
                statusOff<CustomerCat>(),
                [](Campaign &p_campaign, quint32 p_id) { return p_campaign.removeCustomerCat(p_id, TypeID::ById); }};
    if (p_kind == QLatin1String("supplier"))
        return {[](Campaign &p_campaign, const QString &p_name) { return p_campaign.addSupplier(p_name, Location()); },
                statusOff<Supplier>(),
                [](Campaign &p_campaign, quint32 p_id) { return p_campaign.removeSupplier(p_id, TypeID::ById); }};
    if (p_kind == QLatin1String("unit"))
        return {[](Campaign &p_campaign, const QString &p_name) {
                    // The abbreviation is cut from the name, which keeps those of the test objects
                    // apart: "Earlier" gives "Ear" and "Chosen" gives "Cho".
                    return p_campaign.addUnit(p_name, p_name.left(3), UnitType::Mass);
                },
                {},
                [](Campaign &p_campaign, quint32 p_id) { return p_campaign.removeUnit(p_id, TypeID::ById); }};
    return {[](Campaign &p_campaign, const QString &p_name) { return p_campaign.addProductCat(p_name); },
            statusOff<ProductCat>(),
            [](Campaign &p_campaign, quint32 p_id) { return p_campaign.removeProductCat(p_id, TypeID::ById); }};
}

} // namespace

// Crosses five choice boxes with the changes that can happen to their lists. Four kinds have a
// status and get five rows each, the unit gets three, which makes 23 rows.
void TestEditorForm::reloadingChoicesKeepsTheChosenObject_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change"); // of the objects the box lists, made while the form is open
    QTest::addColumn<QString>("shown");  // empty: nothing chosen any more
    using T = ObjectType;
    // Each entry names the kind, the type of form and the box that lists the kind on it. The last
    // one is a category form that lists its own type as possible parents.
    const QList<std::tuple<const char *, ObjectType, const char *>> boxes{
        {"customer category", T::Customer, "choice1"}, {"product category", T::Product, "choice1"},
        {"supplier", T::Product, "choice2"},           {"unit", T::Product, "choice4"},
        {"parent category", T::ProductCat, "choice2"}};
    for (const auto &[kind, type, box] : boxes) {
        // Wrapped in QLatin1String to compare the letters; == on two char pointers would compare
        // addresses.
        const bool status = QLatin1String(kind) != QLatin1String("unit");
        QTest::addRow("%s: an earlier one removed", kind) << type << box << kind << "an earlier one removed" << "Chosen";
        QTest::addRow("%s: one added", kind) << type << box << kind << "one added" << "Chosen";
        QTest::addRow("%s: the chosen one removed", kind) << type << box << kind << "the chosen one removed" << "";
        if (!status)
            continue;
        QTest::addRow("%s: an earlier one deactivated", kind) << type << box << kind << "an earlier one deactivated"
                                                              << "Chosen";
        QTest::addRow("%s: the chosen one deactivated", kind) << type << box << kind << "the chosen one deactivated"
                                                              << "";
    }
}

// The form keeps what was chosen by its stored id, whatever moves in the list; a choice that
// is no longer offered leaves the box empty, saying so, and Add is refused until the user
// chooses again.
void TestEditorForm::reloadingChoicesKeepsTheChosenObject()
{
    QFETCH(ObjectType, type);
    QFETCH(QString, box);
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(QString, shown);
    Campaign &campaign = *m_shop->campaign;
    QVERIFY(campaign.loginUser(m_shop->ursula, QStringLiteral("pw")));
    // The parent box lists product categories, so both kinds share one set of functions and differ
    // only in the form and the box.
    const ListedKind listed = listedKind(kind == QLatin1String("parent category") ? QStringLiteral("product category") : kind);
    // The order of adding matters: one entry before and one after the chosen object show whether
    // the form holds on to the object or to its place.
    CampaignObject *earlier = listed.add(campaign, QStringLiteral("Earlier"));
    CampaignObject *chosen = listed.add(campaign, QStringLiteral("Chosen"));
    // An entry after the chosen one, which takes its place in the list when it moves.
    QVERIFY(earlier && chosen && listed.add(campaign, QStringLiteral("After")));
    KELVORObjectModifier form(type, &campaign, nullptr, 0, true);
    EditorDriver driver(form);
    // The pointer is used again after the reload, so the form must refill this same box and not
    // replace it.
    auto *choices = driver.get<QComboBox>(box);
    // findText() gives -1 when the entry is missing, which would leave the box empty; the next
    // comparison catches that before the real test begins.
    choices->setCurrentIndex(choices->findText(QStringLiteral("Chosen")));
    QCOMPARE(choices->currentText(), QStringLiteral("Chosen"));

    if (change == QLatin1String("an earlier one deactivated"))
        listed.deactivate(*earlier);
    else if (change == QLatin1String("the chosen one deactivated"))
        listed.deactivate(*chosen);
    else if (change == QLatin1String("an earlier one removed"))
        QVERIFY(listed.remove(campaign, earlier->getId()));
    else if (change == QLatin1String("the chosen one removed"))
        QVERIFY(listed.remove(campaign, chosen->getId()));
    else
        QVERIFY(listed.add(campaign, QStringLiteral("Later")));
    // The changes above went straight to the campaign, so the open form is told to read its lists
    // again.
    form.reloadChoices();

    // A form that kept the index would fail here: with "Earlier" gone, "Chosen" moves up one place
    // and the old index points at "After". With "Chosen" itself gone, "After" takes its place and
    // must not be picked silently.
    QCOMPARE(choices->currentText(), shown);
    if (!shown.isEmpty())
        return;
    // The index is checked as well because an entry with an empty text would also pass the
    // comparison above.
    QCOMPARE(choices->currentIndex(), -1);
    QCOMPARE(choices->placeholderText(), QStringLiteral("Chosen: no longer offered, choose another"));
    // Everything else the type needs is filled: only the empty choice refuses the Add.
    driver.set({QStringLiteral("lineEdit1=Fresh"), QStringLiteral("lineEdit2=Face"), QStringLiteral("amount1=1"),
                QStringLiteral("amount2=2")});
    const unsigned int before = campaign.getNumberOfObjects(type);
    // Emptied so that the count below covers only what this one click asks.
    gui().prompt().asked.clear();
    driver.click(QStringLiteral("btnAdd"));
    QCOMPARE(campaign.getNumberOfObjects(type), before);
    // Has to come before the text is read, as last() must not be called on an empty list.
    QCOMPARE(gui().prompt().asked.size(), qsizetype(1));
    QVERIFY2(gui().prompt().asked.last().text.contains(QStringLiteral("choose")),
             qPrintable(gui().prompt().asked.last().text));
}

void TestEditorForm::paymentRowsStartFromTheAmountDue()
{
    // Done before the form is made, because the first row takes the amount due at that time.
    m_shop->campaign->recalculateAmounts();
    KELVORObjectModifier form(ObjectType::Payment, m_shop->campaign.get(), nullptr, 0, false);
    EditorDriver driver(form);
    QCOMPARE(driver.get<QLabel>("infoLabel")->text(), QStringLiteral("Smith, Alice"));
    QVERIFY(driver.get<QLabel>("infoLabel")->font().bold());
    const QList<PaymentWidget *> rows = form.findChildren<PaymentWidget *>();
    // All four rows exist from the start, including those not yet offered, so the loop checks
    // hidden rows too.
    QCOMPARE(rows.size(), 4);
    for (PaymentWidget *row : rows) {
        // Only the first row proposes the amount due. The others start at zero, or the same debt
        // would be proposed several times.
        const bool first = row->objectName() == QStringLiteral("paymentRow1");
        QCOMPARE(row->amountEdit->amount(), first ? m_shop->alice->getAmountDue() : Amount(0));
        QCOMPARE(row->dateEdit->date(), QDate::currentDate());
        // Bank is inactive: only the active modes are offered.
        QCOMPARE(row->paymentModeBox->count(), 1);
        QCOMPARE(row->paymentModeBox->currentText(), QStringLiteral("Cash"));
        // Emptied first, so that the digits are not mixed with the proposed amount, and then typed
        // key by key, so that they pass through the limits of the field.
        row->amountEdit->lineEdit()->clear();
        QTest::keyClicks(row->amountEdit->lineEdit(), QStringLiteral("2000000000"));
        // Two billion is typed against a limit of one billion. Which digits get refused is left
        // open; only the resulting value must stay within the limit.
        QVERIFY2(row->amountEdit->doubleValue() <= 1000000000, qPrintable(row->amountEdit->text()));
    }
    // With nothing due, the first row would look like the others and the loop would prove nothing.
    QVERIFY(m_shop->alice->getAmountDue() > Amount(0));
}

void TestEditorForm::anAddFormTallerThanItsFieldsLeavesTheRestBelow_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::newRow("a service: amounts with their calculator") << ObjectType::Service;
    QTest::newRow("a supplier: a row of buttons") << ObjectType::Supplier;
    QTest::newRow("a customer: a choice and buttons") << ObjectType::Customer;
    QTest::newRow("a product: amounts, choices and buttons") << ObjectType::Product;
}

/** An add form on its page, its area far higher than its fields: each row keeps the height
 *  it asks for, one below the other, and the height left over stands below them, not
 *  inside a row of buttons or around an amount and its label. */
void TestEditorForm::anAddFormTallerThanItsFieldsLeavesTheRestBelow()
{
    QFETCH(ObjectType, type);
    KELVORObjectModifier form(type, m_shop->campaign.get(), nullptr, 0, true);
    // Far higher than the fields need, so that there is height left over to hand out.
    form.resize(320, 1400);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto *fields = form.findChild<QWidget *>(QStringLiteral("fields"));
    QVERIFY(fields);
    // Tried repeatedly because the layout may settle only after the window is exposed. It also
    // makes sure that more than 200 pixels are really to spare, without which the checks below
    // would mean little.
    QTRY_VERIFY(fields->height() > fields->sizeHint().height() + 200);
    QStringList grown;
    int lowest = 0;
    // Direct children only: the parts inside a composed field follow that field's own layout and
    // are not rows.
    for (QWidget *row : fields->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A label stands as high as its field, and a list may take what it is given.
        if (row->isHidden() || qobject_cast<QAbstractScrollArea *>(row) || qobject_cast<QLabel *>(row))
            continue;
        // The larger of the two hints, since a layout respects the minimum as well: a row with a
        // hint of 20 and a minimum of 26 may be 26 high without having grown.
        const int asked = std::max(row->sizeHint().height(), row->minimumSizeHint().height());
        // Collected and not failed at once, so that one run names all the rows that were
        // stretched.
        if (row->height() > asked)
            grown << QStringLiteral("%1 is %2 high, asks %3").arg(row->objectName()).arg(row->height()).arg(asked);
        // The rows are direct children, so their geometry is in the coordinates of the fields area
        // and can be set against its height.
        lowest = std::max(lowest, row->geometry().bottom());
    }
    QVERIFY2(grown.isEmpty(), qPrintable(grown.join(QStringLiteral("; "))));
    // The spare height must lie below the last row. If the rows kept their height but were spread
    // apart, the check above would pass and this one would fail.
    QVERIFY2(fields->height() - lowest > 200, qPrintable(QStringLiteral("the rows end at %1 of %2").arg(lowest).arg(fields->height())));
}

// Makes pictures of the forms in their dialog, frmObjectModif, and not of the bare form as the
// other tests use it.
void TestEditorForm::screenshotForms()
{
    const struct
    {
        ObjectType type;
        Made made;
        const char *file;
        // Counts from 0 and matters only for a form with tabs; the two product pictures differ in
        // nothing else but the file.
        int tab;
    } forms[] = {{ObjectType::Customer, Made::Modify, "customerform", 0},
                 {ObjectType::Product, Made::Embedded, "productform", 0},
                 {ObjectType::Product, Made::Embedded, "productformother", 1},
                 {ObjectType::Payment, Made::Dialog, "paymentform", 0}};
    for (const auto &shot : forms) {
        // Only Modify is told apart: Embedded and Dialog both give the add dialog here. The number
        // again comes before the campaign when modifying and last when adding.
        std::unique_ptr<frmObjectModif> dialog =
            shot.made == Made::Modify ? std::make_unique<frmObjectModif>(shot.type, 0u, m_shop->campaign.get(), nullptr)
                                      : std::make_unique<frmObjectModif>(shot.type, m_shop->campaign.get(), nullptr, 0);
        // Forms without tabs, such as the payment form, have no such widget and are taken as they
        // are.
        if (auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget")))
            tabs->setCurrentIndex(shot.tab);
        QVERIFY(KelvorTest::shoot(*dialog, QStringLiteral("editing/") + QLatin1String(shot.file)));
    }
}

KELVOR_TEST(TestEditorForm)

} // namespace EditorFormTests
#include "tst_editorform.moc"
