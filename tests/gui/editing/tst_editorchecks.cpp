/*
 * Checks what the object editor accepts and how it refuses. For each case a form is opened, filled
 * through EditorDriver and asked for checkInput(); the result, the message boxes and the focused
 * field are then compared with what is expected. Answers to questions must be queued in the
 * scripted prompt before checkInput(), which shows its boxes during the call. Most rules stand in
 * one table as small changes to valid input, and separate tests cover typed payment amounts,
 * permissions, code symbologies, logins and a customer removed while the form is open. prepare()
 * logs a user in, since the shop's campaign refuses everything otherwise.
 */
#include "support/metatypes.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"
#include "support/typednumbers.h"
#include "gui/editing/editordriver.h"

#include "editing/kelvorobjectmodifier.h"
#include "foundation/launchids.h"

#include "campaign/currency.h"
#include "campaign/unit.h"
#include "catalogue/productcat.h"

#include <QTest>

namespace EditorChecksTests {

using namespace KELVOR;
using KelvorTest::EditorDriver;
using KelvorTest::ScriptedPrompt;
using KelvorTest::TableShop;


namespace {

/** Inputs that pass every rule of a new object of the type (the table shop is the campaign). */
QStringList validNew(ObjectType p_type)
{
    // Used only when an object is added. A new payment gets the empty list of the default case and
    // is checked with the values the form itself starts with.
    switch (p_type) {
    case ObjectType::Customer: return {"lineEdit1=Smith", "lineEdit2=Ann"};
    // The price of 2 lies above the cost of 1, so neither the question about a cost of zero nor
    // the one about a low price comes up by itself.
    case ObjectType::Product: return {"lineEdit1=Bread", "amount1=1", "amount2=2"};
    case ObjectType::ProductCat: return {"lineEdit1=Bakery"};
    case ObjectType::Tax: return {"lineEdit1=City", "lineEdit2=C", "amount1=5"};
    // lineEdit4 and lineEdit5 are the password and its repetition, so they have to be equal here.
    case ObjectType::User: return {"lineEdit1=Doe", "lineEdit2=Jane", "lineEdit4=pw", "lineEdit5=pw"};
    case ObjectType::Unit: return {"lineEdit1=Mile", "lineEdit2=mi", "lineEdit3=1609"};
    case ObjectType::Service: return {"lineEdit1=Repair", "amount1=1", "amount2=2"};
    // Names no giver, so this alone does not pass: the row "donation: no giver" relies on that.
    case ObjectType::Donation: return {"amount1=5"};
    case ObjectType::Donator: return {"lineEdit1=Doe", "lineEdit2=John"};
    case ObjectType::Expense: return {"amount1=3", "textEdit1=Paper"};
    case ObjectType::PaymentMode: return {"lineEdit1=Card"};
    case ObjectType::Supplier: return {"lineEdit1=Bakers"};
    default: return {};
    }
}

/** The name of the field that has the focus: the amount field around its line, the payment
 *  row around its fields ("paymentRow2/amountEdit"). */
QString focused()
{
    QWidget *widget = QApplication::focusWidget();
    // Without a focused widget the name is empty, which no expected focus in the table matches.
    if (!widget)
        return QString();
    // The keyboard focus is on the line inside the amount field; the tests name the field around
    // it.
    if (qobject_cast<AmountEdit *>(widget->parentWidget()))
        widget = widget->parentWidget();
    QString name = widget->objectName();
    // The amount fields of the payment rows share one name, so the row is put in front:
    // "paymentRow2/amountEdit". Outside such a row the loop ends at the window and the plain name
    // is returned.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (up->objectName().startsWith(QStringLiteral("paymentRow")))
            return up->objectName() + QLatin1Char('/') + name;
    }
    return name;
}

} // namespace

class TestEditorChecks : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override
    {
        m_shop = &gui().shop();
        m_shop->campaign->recalculateAmounts();
        // The shop has a user: with nobody logged in the campaign allows nothing.
        QVERIFY(m_shop->campaign->loginUser(m_shop->ursula, QStringLiteral("pw")));
    }

private Q_SLOTS:

    void rulesOfEachType_data();
    void rulesOfEachType();
    void typedPayments_data();
    void typedPayments();
    void permissionRefusalComesFirst();
    void codeMustFitTheSymbology();
    void personLoginTakenByAnother();
    void aPaymentOfACustomerRemovedMeanwhileIsRefused();

private:
    TableShop *m_shop = nullptr;
};

void TestEditorChecks::rulesOfEachType_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<int>("modify"); // the position of the modified object; -1 adds one
    // Applied in list order, after the valid values when an object is added, so a row needs to
    // name only what it changes.
    QTest::addColumn<QStringList>("input");
    // "Yes" or "No" for each question, in the order in which the questions come up.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("boxes"); // "I text" for information, "Q text" for a question
    // Left empty, the focus is not compared at all.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("passes");
    using T = ObjectType;
    const QStringList none;
    const auto row = [](const char *p_name) -> QTestData & { return QTest::newRow(p_name); };

    // The valid input unchanged has to pass without a box; otherwise the customer rows below would
    // not show which change was refused.
    row("customer: valid") << T::Customer << -1 << none << none << none << "" << true;
    // The check is for an empty text, not for blanks: one blank is accepted as a name.
    row("customer: a name of one blank") << T::Customer << -1 << QStringList{"lineEdit1= "} << none << none << "" << true;
    row("customer: no name") << T::Customer << -1 << QStringList{"lineEdit1="} << none
                             << QStringList{"I Please enter a name for the customer."} << "lineEdit1" << false;
    row("customer: no first name") << T::Customer << -1 << QStringList{"lineEdit2="} << none
                                   << QStringList{"I Please enter a first name for the customer."} << "lineEdit2" << false;
    // "#-1" takes the combo box back to no choice.
    row("customer: no category") << T::Customer << -1 << QStringList{"choice1=#-1"} << none
                                 << QStringList{"I You need to choose a category for the customer."} << "choice1" << false;
    row("customer: another customer's code") << T::Customer << -1 << QStringList{"lineEdit3=101"} << none
                                             << QStringList{"I This code already exists."} << "lineEdit3" << false;
    // Codes have to be unique within one type only, so a supplier's code is free for a customer,
    // while 101 in the row above belongs to another customer.
    row("customer: a supplier's code") << T::Customer << -1 << QStringList{"lineEdit3=7"} << none << none << "" << true;
    // When an object is modified its own stored code is not a duplicate.
    row("customer: its own code") << T::Customer << 0 << none << none << none << "" << true;
    row("vendor: no name") << T::Vendor << 0 << QStringList{"lineEdit1="} << none
                           << QStringList{"I Please enter a name for the vendor."} << "lineEdit1" << false;

    // A cost of zero is allowed after a question. With Yes the check goes on, and the price of 2
    // is above 0, so no second question follows.
    row("product: cost 0, yes") << T::Product << -1 << QStringList{"amount1=0"} << QStringList{"Yes"}
                                << QStringList{"Q The cost price you entered is null. Are you sure you want to continue ?"}
                                << "" << true;
    // With No the check ends there and the focus goes to the cost, so that it can be corrected.
    row("product: cost 0, no") << T::Product << -1 << QStringList{"amount1=0"} << QStringList{"No"}
                               << QStringList{"Q The cost price you entered is null. Are you sure you want to continue ?"}
                               << "amount1" << false;
    row("product: price equal to the cost") << T::Product << -1 << QStringList{"amount2=1"} << none << none << "" << true;
    // The limit is the cost itself: with a cost of 1 a price of 1 passes without a question in the
    // row above, and 0.99 brings one.
    row("product: price below the cost")
        << T::Product << -1 << QStringList{"amount2=0.99"} << QStringList{"No"}
        << QStringList{"Q The price sold you entered is lower than the cost price. Are you sure you want to continue ?"}
        << "amount2" << false;
    row("product: delivery quantity 0") << T::Product << -1 << QStringList{"amount3=0"} << none
                                        << QStringList{"I Please enter a valid Standart Delivery Quantity."} << "amount3"
                                        << false;
    // Of the three quantities only the security stock may be zero; the delivery and the selling
    // quantity are refused at 0.
    row("product: security stock 0") << T::Product << -1 << QStringList{"amount4=0"} << none << none << "" << true;
    row("product: selling quantity 0") << T::Product << -1 << QStringList{"amount5=0"} << none
                                       << QStringList{"I Please enter a valid Standart Selling Quantity."} << "amount5"
                                       << false;
    row("product: no supplier") << T::Product << -1 << QStringList{"choice2=#-1"} << none
                                << QStringList{"I You need to choose a supplier for the product."} << "choice2" << false;
    row("product: no unit when adding") << T::Product << -1 << QStringList{"choice4=#-1"} << none
                                        << QStringList{"I You need to choose a unit for the product."} << "choice4" << false;
    // The unit is required for a new product only: the same empty choice that is refused above
    // passes on an existing one.
    row("product: no unit needed when modifying") << T::Product << 0 << QStringList{"choice4=#-1"} << none << none << ""
                                                  << true;
    row("product: another product's SKU") << T::Product << -1 << QStringList{"lineEdit2=101"} << none
                                          << QStringList{"I This code already exists."} << "lineEdit2" << false;

    row("category: no name") << T::ProductCat << -1 << QStringList{"lineEdit1="} << none
                             << QStringList{"I Please enter a name for the category."} << "lineEdit1" << false;
    // Position 0 is Groceries, so choosing Groceries makes the category its own parent.
    row("category: itself as parent") << T::ProductCat << 0 << QStringList{"choice2=Groceries"} << none
                                      << QStringList{"I The parent category cannot be the current category."} << "choice2"
                                      << false;
    // The test puts Breads under Groceries first; taking Breads as the parent would close a circle
    // between the two.
    row("category: a child as parent") << T::ProductCat << 0 << QStringList{"choice2=Breads"} << none
                                       << QStringList{"I The parent category cannot be a child of the current category."}
                                       << "choice2" << false;
    row("category: no parent") << T::ProductCat << 0 << QStringList{"choice2=None"} << none << none << "" << true;

    const QString tooMuch =
        QStringLiteral("Q The amount you entered is higher than the customer's total amount due. Are you sure you want to "
                       "continue ?");
    // The spin box stands before the row's field because the input is applied in order. The amount
    // already in row 1 together with the 1 in row 2 exceeds what is due, and after No the focus
    // returns to the first row.
    row("payments: more than due, no") << T::Payment << -1 << QStringList{"spinBox=3", "paymentRow2/amountEdit=1"} << QStringList{"No"}
                                       << QStringList{tooMuch} << "paymentRow1/amountEdit" << false;
    // Row 2 is left at zero while row 3 gets 1. The Yes settles only the question about the total;
    // the check then goes through the rows and refuses the zero in row 2, so two boxes are
    // expected in this order.
    row("payments: more than due, yes, a second row of 0")
        << T::Payment << -1 << QStringList{"spinBox=3", "paymentRow3/amountEdit=1"} << QStringList{"Yes"}
        << QStringList{tooMuch, "I The payment amount cannot be null."} << "paymentRow2/amountEdit" << false;
    // Nothing is typed: the amount the form starts with passes without a question.
    row("payments: the amount due") << T::Payment << -1 << none << none << none << "" << true;
    row("payment: unchanged settles the account") << T::Payment << 0 << QStringList{"amount1=2.15"} << none << none << ""
                                                  << true;
    // One cent decides: 2.15 passes in the row above and 2.16 brings the question.
    row("payment: above what is due") << T::Payment << 0 << QStringList{"amount1=2.16"} << QStringList{"No"}
                                      << QStringList{tooMuch} << "amount1" << false;
    // An amount of zero is refused with an information, not offered as a question, so no answer is
    // queued.
    row("payment: amount 0") << T::Payment << 0 << QStringList{"amount1=0"} << none
                             << QStringList{"I The payment amount cannot be null."} << "amount1" << false;

    row("payment mode: no name") << T::PaymentMode << -1 << QStringList{"lineEdit1="} << none
                                 << QStringList{"I Please enter a name for the mode."} << "lineEdit1" << false;
    row("supplier: no name") << T::Supplier << -1 << QStringList{"lineEdit1="} << none
                             << QStringList{"I Please enter a name for the supplier."} << "lineEdit1" << false;

    row("tax: no abbreviation") << T::Tax << -1 << QStringList{"lineEdit2="} << none
                                << QStringList{"I Please enter an abbreviation for the tax."} << "lineEdit2" << false;
    // V belongs to the tax at position 0, which may keep it when it is modified two rows further
    // down.
    row("tax: another tax's letter") << T::Tax << -1 << QStringList{"lineEdit2=V"} << none
                                     << QStringList{"I This abbreviation is already used by another tax."} << "lineEdit2"
                                     << false;
    row("tax: its own letter") << T::Tax << 0 << QStringList{"lineEdit2=V"} << none << none << "" << true;
    row("tax: rate 0") << T::Tax << -1 << QStringList{"amount1=0"} << none
                       << QStringList{"I Please enter a valid rate between 0 and 100 %."} << "amount1" << false;
    // Both ends are excluded: 0 and 100 are refused alike, while 5.5 passes.
    row("tax: rate 100") << T::Tax << -1 << QStringList{"amount1=100"} << none
                         << QStringList{"I Please enter a valid rate between 0 and 100 %."} << "amount1" << false;
    row("tax: rate 5.5") << T::Tax << -1 << QStringList{"amount1=5.5"} << none << none << "" << true;

    row("user: no username") << T::User << -1 << QStringList{"lineEdit3="} << none
                             << QStringList{"I Please enter a username for the user."} << "lineEdit3" << false;
    row("user: another's username") << T::User << -1 << QStringList{"lineEdit3=ursula"} << none
                                     << QStringList{"I This username already exist. Please choose something else."}
                                     << "lineEdit3" << false;
    // Nothing is typed, and neither the user's own name nor the password fields bring up a box.
    row("user: keeps its own username") << T::User << 0 << none << none << none << "" << true;
    // Both fields are emptied, so the two passwords match and only the missing password can be the
    // reason.
    row("user: no password") << T::User << -1 << QStringList{"lineEdit4=", "lineEdit5="} << none
                             << QStringList{"I Please enter a password."} << "lineEdit4" << false;
    // The repetition is what differs, yet the focus goes to the first password field.
    row("user: passwords differ") << T::User << -1 << QStringList{"lineEdit5=other"} << none
                                  << QStringList{"I Passwords do not match."} << "lineEdit4" << false;

    // The value counts and not the text: "0.000" is as invalid as an empty factor, while 0.5 is
    // accepted.
    row("unit: factor 0.000") << T::Unit << -1 << QStringList{"lineEdit3=0.000"} << none
                              << QStringList{"I Please enter a valid conversion factor."} << "lineEdit3" << false;
    row("unit: no factor") << T::Unit << -1 << QStringList{"lineEdit3="} << none
                           << QStringList{"I Please enter a valid conversion factor."} << "lineEdit3" << false;
    row("unit: factor 0.5") << T::Unit << -1 << QStringList{"lineEdit3=0.5"} << none << none << "" << true;
    row("unit: another unit's abbreviation") << T::Unit << -1 << QStringList{"lineEdit2=kg"} << none
                                             << QStringList{"I This abbreviation is already used by another unit."}
                                             << "lineEdit2" << false;
    // Position 1 is the second unit; the abbreviation it tries to take belongs to another one.
    row("unit: modified to another unit's abbreviation")
        << T::Unit << 1 << QStringList{"lineEdit2=kg"} << none
        << QStringList{"I This abbreviation is already used by another unit."} << "lineEdit2" << false;
    // The comparison respects case, so "KG" does not collide with "kg".
    row("unit: differing in case") << T::Unit << -1 << QStringList{"lineEdit2=KG"} << none << none << "" << true;

    row("service: costs 0, no") << T::Service << -1 << QStringList{"amount1=0"} << QStringList{"No"}
                                << QStringList{"Q The cost you entered is null. Are you sure you want to continue ?"}
                                << "amount1" << false;
    // 0.5 is below the cost of 1 from the valid input. Yes lets it pass, so no focus is expected.
    row("service: price below costs, yes")
        << T::Service << -1 << QStringList{"amount2=0.5"} << QStringList{"Yes"}
        << QStringList{"Q The price sold you entered is lower than the costs. Are you sure you want to continue ?"} << ""
        << true;

    // No giver is chosen either, but only the amount is complained about: it is checked first, and
    // the first refusal ends the check.
    row("donation: amount 0") << T::Donation << -1 << QStringList{"amount1=0"} << none
                              << QStringList{"I The donation amount cannot be null."} << "amount1" << false;
    row("donation: no giver") << T::Donation << -1 << none << none << QStringList{"I Please select a donator."}
                              << "btnSelectWho" << false;
    row("donation: its giver") << T::Donation << 0 << none << none << none << "" << true;
    row("donator: no first name") << T::Donator << -1 << QStringList{"lineEdit2="} << none
                                  << QStringList{"I Please enter a first name for the donator."} << "lineEdit2" << false;
    row("expense: no reason") << T::Expense << -1 << QStringList{"textEdit1="} << none
                              << QStringList{"I You need to enter a reason for the expense."} << "textEdit1" << false;
    // As with names, blanks count as text, so this reason is not empty.
    row("expense: a reason of blanks") << T::Expense << -1 << QStringList{"textEdit1=   "} << none << none << "" << true;
    row("expense: no type") << T::Expense << -1 << QStringList{"choice2=#-1"} << none
                            << QStringList{"I Please select an expense type."} << "choice2" << false;
    row("currency: a two-letter code") << T::Currency << 0 << QStringList{"lineEdit2=EU"} << none
                                       << QStringList{"I Please enter a valid ISO Code."} << "lineEdit2" << false;
    // The code is set to a valid one as well, because it is checked before the sign and would
    // otherwise be the one refused.
    row("currency: a sign of four") << T::Currency << 0 << QStringList{"lineEdit2=EUR", "lineEdit3=EURO"} << none
                                    << QStringList{"I Please enter a valid currency sign."} << "lineEdit3" << false;
}

void TestEditorChecks::rulesOfEachType()
{
    QFETCH(ObjectType, type);
    QFETCH(int, modify);
    QFETCH(QStringList, input);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QString, focus);
    QFETCH(bool, passes);

    // A sub-category of groceries, for the parent rules; a second unit, for abbreviations.
    auto *breads = m_shop->campaign->addProductCat(QStringLiteral("Breads"));
    breads->setParentCat(m_shop->groceries);
    // A guard for the rows that modify position 1: without a second unit they would open a form on
    // nothing.
    QVERIFY(m_shop->campaign->getUnit(1, TypeID::ByPosition));

    // The giver chooser of another area is there, so that its button can take the focus.
    KelvorTest::EditorHost host;
    host.standIn(LaunchId::DonatorSelection, {});
    // The form works on this copy, so the campaign's own currency is not the object being edited.
    // The copy is declared before the form is made because the form is given its address.
    Currency currency = *m_shop->campaign->getCurrency();
    KELVORObjectModifier *form = nullptr;
    // Three ways to open the form: on a currency object, on an existing object by its position, or
    // for a new one.
    if (type == ObjectType::Currency)
        form = host.place(new KELVORObjectModifier(&currency, m_shop->campaign.get(), &host.window));
    else if (modify >= 0)
        form = host.place(new KELVORObjectModifier(type, unsigned(modify), m_shop->campaign.get(), &host.window));
    else
        form = host.place(new KELVORObjectModifier(type, m_shop->campaign.get(), &host.window, 0, false));
    host.window.show();
    // Qt reports a focus widget only for the active window; without the wait focused() could
    // return an empty name.
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    EditorDriver driver(*form);
    // A modified object keeps its stored values, so the table's input is the only change to it.
    if (modify < 0)
        driver.set(validNew(type));
    for (const QString &assignment : std::as_const(input)) {
        // "paymentRow3/amountEdit=1": a field of a payment row.
        const qsizetype slash = assignment.indexOf(QLatin1Char('/'));
        // A slash separates a row from its field only when it stands before the equals sign.
        // Without a slash, or with one inside the value, the assignment goes to the whole form.
        if (slash < 0 || slash > assignment.indexOf(QLatin1Char('='))) {
            driver.set({assignment});
            continue;
        }
        QWidget *row = driver.widget(assignment.left(slash));
        // A second driver on the row finds the one field inside it. "paymentRow3/amountEdit=1"
        // becomes the widget paymentRow3 and the assignment "amountEdit=1".
        EditorDriver(*row).set({assignment.mid(slash + 1)});
    }
    // Moves the focus away from the input fields, so that a focus found there after the check was
    // put there by the check.
    driver.widget(QStringLiteral("separator"))->setFocus();

    ScriptedPrompt &prompt = gui().prompt();
    for (const QString &answer : std::as_const(answers))
        prompt.answer(answer == QStringLiteral("Yes") ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(form->checkInput(), passes);
    QStringList asked;
    // Each box is noted as its kind and its text. Only the question icon gives "Q"; other icons
    // give "I".
    for (const ScriptedPrompt::Asked &question : std::as_const(prompt.asked)) {
        asked << (question.message.icon == QMessageBox::Question ? QStringLiteral("Q ") : QStringLiteral("I "))
                     + question.text;
        // The title follows from the mode and the type, such as "New " and the literal type name;
        // the product category has a wording of its own.
        QCOMPARE(question.title, (modify >= 0 ? QStringLiteral("Modify ") : QStringLiteral("New "))
                                     + (type == ObjectType::ProductCat ? QStringLiteral("Product Cat")
                                                                       : getLiteralObjectType(type)));
    }
    // Comparing the complete lists also catches an additional box or a different order.
    QCOMPARE(asked, boxes);
    if (!focus.isEmpty())
        QCOMPARE(focused(), focus);
    // "paymentRow" has ten letters, so the character at index 10 is the row's number.
    // "paymentRow2/amountEdit" gives 2, and its tab has index 1: the tab of the refused row has to
    // be open. This reads a single digit.
    if (focus.startsWith(QStringLiteral("paymentRow")))
        QCOMPARE(driver.get<QTabWidget>(QStringLiteral("tabWidget"))->currentIndex(),
                 focus.mid(10, 1).toInt() - 1);
}

void TestEditorChecks::typedPayments_data()
{
    // Shares its table with other number fields; it supplies the columns typed, taken and count
    // that typedPayments() fetches.
    KelvorTest::typedNumbers({2});
}

/** An amount typed into a payment row is checked as typed: taken with its cents (a yes to
 *  paying more than is due), or refused in words naming what the field takes, with the
 *  text kept and the focus on it. */
void TestEditorChecks::typedPayments()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(qint64, count);
    KelvorTest::EditorHost host;
    auto *form = host.place(new KELVORObjectModifier(ObjectType::Payment, m_shop->campaign.get(), &host.window, 0, false));
    host.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    EditorDriver driver(*form);
    auto *field = driver.widget(QStringLiteral("paymentRow1"))->findChild<AmountEdit *>(QStringLiteral("amountEdit"));
    QVERIFY(field);
    // Everything is selected first, so the keys replace the amount the form has filled in instead
    // of adding to it.
    field->focusAndSelectAll();
    // Sent as key presses and not through setText(), so the text takes the path of a user's
    // typing.
    QTest::keyClicks(field->lineEdit(), typed);
    ScriptedPrompt &prompt = gui().prompt();
    // Queued for the question about paying more than is due, which comes up only for some of the
    // amounts.
    prompt.answer(QMessageBox::Yes);
    const bool passes = form->checkInput();
    // An amount can be readable and still be refused: a typed zero is taken by the field but is no
    // payment.
    QCOMPARE(passes, taken && count != 0);
    // A refusal has to say something: failing without any box is not accepted.
    QVERIFY(!prompt.asked.isEmpty() || passes);
    if (passes) {
        QCOMPARE(field->amount().count(), count);
        return;
    }
    QCOMPARE(prompt.asked.first().title, QStringLiteral("New Payment"));
    // The words about what the field takes belong to unreadable text only; a zero is refused with
    // a different text.
    QCOMPARE(prompt.asked.first().text.contains(QStringLiteral("This field takes")), !taken);
    // Text the field could not read stays as it was typed, so the user can correct it.
    if (!taken)
        QCOMPARE(field->text(), typed);
    QCOMPARE(focused(), QStringLiteral("paymentRow1/amountEdit"));
}

void TestEditorChecks::permissionRefusalComesFirst()
{
    LoginInfos login;
    login.setLogin(QStringLiteral("clerk"));
    login.setPassword(QStringLiteral("pw"));
    User *clerk = m_shop->campaign->addUser(QStringLiteral("Clerk"), QStringLiteral("Carl"), login, TypeUser::User);
    // An empty set of permissions, and the login that follows replaces the one from prepare().
    clerk->setPermissions(Permissions());
    QVERIFY(m_shop->campaign->loginUser(clerk, QStringLiteral("pw")));
    KELVORObjectModifier form(ObjectType::Product, m_shop->campaign.get(), nullptr, 0, true);
    ScriptedPrompt &prompt = gui().prompt();
    QVERIFY(!form.checkInput());
    // The form is not filled in, yet the list holds this one title: the refusal comes before the
    // checks of the fields, and none of them adds a box.
    QCOMPARE(prompt.titles(), QStringList{QStringLiteral("Permissions")});
}

void TestEditorChecks::codeMustFitTheSymbology()
{
    // A campaign of its own, because the code type is set here; the pointer owns it and, declared
    // before the form, outlives it.
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Codes"), QString()));
    QVERIFY(campaign->setCodeType(CodeType::EAN, ObjectType::Customer));
    // A customer needs a category, and a new campaign is given one here so that its absence is not
    // what gets refused.
    campaign->addCustomerCat(QStringLiteral("All"));
    KELVORObjectModifier form(ObjectType::Customer, campaign.get(), nullptr, 0, true);
    EditorDriver(form).set({"lineEdit1=Smith", "lineEdit2=Ann"});
    ScriptedPrompt &prompt = gui().prompt();
    QVERIFY(!form.checkInput());
    // value(0) yields an empty entry when nothing was asked, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(prompt.asked.value(0).text, QStringLiteral("This code is not valid."));
}

void TestEditorChecks::personLoginTakenByAnother()
{
    // A customer whose login a user took meanwhile.
    m_shop->alice->setLoginInfos(QStringLiteral("ursula"), QStringLiteral("pw"), MD5Hashed::NotHashed);
    KELVORObjectModifier adding(ObjectType::Customer, m_shop->campaign.get(), nullptr, 0, true);
    EditorDriver(adding).set(validNew(ObjectType::Customer));
    // Opens the customer at position 0, whose stored login is the one set above.
    KELVORObjectModifier modifying(ObjectType::Customer, 0u, m_shop->campaign.get(), nullptr);
    ScriptedPrompt &prompt = gui().prompt();
    // Its own stored login is not a conflict when modifying.
    QVERIFY(modifying.checkInput());
    QVERIFY(prompt.asked.isEmpty());
}

// Another user of a shared campaign removed the customer while the payment form was open:
// the form refuses in the words the campaign server refuses such a payment in.
void TestEditorChecks::aPaymentOfACustomerRemovedMeanwhileIsRefused()
{
    Customer *passing = m_shop->campaign->addCustomer(QStringLiteral("Passing"), QStringLiteral("Pat"),
                                                      m_shop->alice->getCategoryId());
    QVERIFY(passing);
    // Taken before the form exists, to show at the end that the refused payment was not added.
    const unsigned int payments = m_shop->campaign->getNumberOfPayments();
    KELVORObjectModifier form(ObjectType::Payment, m_shop->campaign.get(), nullptr,
                              int(m_shop->campaign->getPositionOfId(ObjectType::Customer, passing->getId())), false);
    // The amount is entered while the customer still exists; a zero would be refused for a
    // different reason.
    EditorDriver(*form.findChild<QWidget *>(QStringLiteral("paymentRow1"))).set({"amountEdit=5"});
    // Removed behind the open form, which still holds the choice it was opened with. passing is
    // not used after this.
    QVERIFY(m_shop->campaign->removeCustomer(passing->getId(), TypeID::ById));
    ScriptedPrompt &prompt = gui().prompt();
    QVERIFY(!form.checkInput());
    QCOMPARE(prompt.asked.value(0).text,
             QStringLiteral("The payment names no customer of the campaign (a payment is money a customer paid); nothing "
                            "was changed."));
    QCOMPARE(m_shop->campaign->getNumberOfPayments(), payments);
}

KELVOR_TEST(TestEditorChecks)

} // namespace EditorChecksTests
#include "tst_editorchecks.moc"
