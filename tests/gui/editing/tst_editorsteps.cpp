/*
 * Drives the record editors, the dialog around them and the launcher that opens them through
 * simulated clicks and key presses, then checks what reached the campaign. A test typically
 * prepares some records, builds a form on them, fills it through an EditorDriver and clicks OK,
 * Add or Cancel. Message boxes and modal dialogs come up while that click is still running, so
 * answers and dialog handlers must be queued on gui().prompt() beforehand. Afterwards the records,
 * the recorded prompts and the campaign's signals, captured by QSignalSpy, are compared with what
 * the step should have done.
 */
#include "support/localeguard.h"
#include "support/metatypes.h"
#include "support/tableshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"

#include "editing/frmaddviacopy.h"
#include "editing/frmlocationmodif.h"
#include "editing/frmobjectmodif.h"
#include "editing/kelvorobjectmodifier.h"
#include "editing/paymentwidget.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"

#include "campaign/currency.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/plucat.h"
#include "catalogue/pluitem.h"
#include "catalogue/productcat.h"
#include "people/customercat.h"

#include <QSignalSpy>
#include <QTest>

namespace EditorStepsTests {

using namespace KELVOR;
using KelvorTest::EditorDriver;
using KelvorTest::EditorHost;
using KelvorTest::LocaleGuard;
using KelvorTest::ScriptedPrompt;
using KelvorTest::TableShop;


namespace {

// Reduces the recorded signals to the object type in their first argument, in order of emission,
// so one comparison checks kind, number and sequence. A product followed by its PLU gives
// {Product, PLU}. The spied signal must have an ObjectType as its first argument, since first()
// needs a non-empty argument list.
QList<ObjectType> noticesIn(const QSignalSpy &p_spy)
{
    QList<ObjectType> types;
    for (const QList<QVariant> &signal : p_spy)
        types << signal.first().value<ObjectType>();
    return types;
}

/** The fields of a product that a modification writes. */
QStringList productFields(const Product *p_product)
{
    // Numbers and flags become text so that values of different types fit one list, and QCOMPARE
    // can report the index of the first difference. A field left out of this list can change
    // during a modification without the round-trip test noticing.
    return {p_product->getName(), p_product->getBasePrice().toString(), p_product->getPriceSold().toString(),
            QString::number(p_product->getCategoryId()), QString::number(p_product->getIdSupplier()),
            p_product->getStdDeliveryQuantity().toString(), p_product->getSecurityStock().toString(),
            p_product->getStdSellingQuantity().toString(), QString::number(p_product->canBeSold()),
            QString::number(p_product->isActive()), p_product->getSupplierId(), p_product->getInformations()};
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests, while a slot
// named like a test plus "_data" supplies that test's rows. Because the Q_OBJECT class is defined
// in a .cpp file, the generated .moc has to be included at the end of the file.
class TestEditorSteps : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override
    {
        m_shop = &gui().shop();
        m_shop->campaign->recalculateAmounts();
        QVERIFY(m_shop->campaign->loginUser(m_shop->ursula, QStringLiteral("pw")));
        KelvorTest::answerStandIns(gui().prompt());
    }

private Q_SLOTS:

    void unchangedModificationKeepsEveryField_data();
    void unchangedModificationKeepsEveryField();
    void inactiveReferencesAreShownAndKept();
    void codelessObjectsStoreTheirFormattedId();
    void workedExamples();
    void dialogTitlesAndCancel();
    void currencyModeSavesNothing();
    void productCreatesItsPLU_data();
    void productCreatesItsPLU();
    void priceChangeOffersPLUs();
    void paymentsAreAddedInRowOrder();
    void aRefusedAddWritesNothingAndNoticesGoOn();
    void aRemovedObjectIsNotWritten();
    void subDialogsEditTheRecords();
    void openedByLaunchId();

private:
    // Borrowed from gui() and set by prepare(). The tests dereference it without a check, so
    // prepare() has to run before them.
    TableShop *m_shop = nullptr;
};

void TestEditorSteps::unchangedModificationKeepsEveryField_data()
{
    QTest::addColumn<QLocale>("locale");
    // The two locales swap the roles of comma and point: 1234.56 is written 1,234.56 in the first
    // and 1.234,56 in the second. A form that formats in one convention and parses in another
    // would change the value in at least one row.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
}

void TestEditorSteps::unchangedModificationKeepsEveryField()
{
    QFETCH(QLocale, locale);
    // Has to exist before the forms are built and stay alive until the function ends, because the
    // forms both write and read back their numbers under this locale.
    LocaleGuard guard(locale);
    // The amounts lie above 1000 and have decimals, so group separators and decimal signs can both
    // take part in the round trip through the edit fields.
    m_shop->flour->setBasePrice(Amount(QStringLiteral("1234.56")));
    m_shop->flour->setPriceSold(Amount(QStringLiteral("2345.67")));
    m_shop->flour->setSecurityStock(Quantity(1500.25));
    m_shop->setup->setCosts(Amount(QStringLiteral("1000.01")));
    m_shop->setup->setPriceSold(Amount(QStringLiteral("2000.02")));
    m_shop->payment->setAmount(Amount(QStringLiteral("1001.10")));
    const QStringList product = productFields(m_shop->flour);
    const QStringList service{m_shop->setup->getCosts().toString(), m_shop->setup->getPriceSold().toString()};
    // Taken by value before the forms run. Holding on to the record instead would compare it with
    // itself after the modification.
    const Amount paid = m_shop->payment->getAmount();
    const float rate = m_shop->vat->getRate();
    QSignalSpy modified(m_shop->campaign.get(), &Campaign::objectModified);
    // A new form is built for each type and destroyed at the end of the pass. OK is clicked
    // without touching a field, so any difference found later comes from loading or storing.
    for (ObjectType type : {ObjectType::Product, ObjectType::Service, ObjectType::Payment, ObjectType::Tax}) {
        KELVORObjectModifier form(type, 0u, m_shop->campaign.get(), nullptr);
        if (type == ObjectType::Payment)
            gui().prompt().answer(QMessageBox::Yes); // the payment is above what is due
        EditorDriver(form).click(QStringLiteral("btnOK"));
    }
    // Exactly one prompt is expected in four modifications: the payment's confirmation. An extra
    // question from the product, service or tax form would lengthen this list and fail here.
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Modify Payment")});
    QCOMPARE(modified.size(), 4); // each was written back and saved
    QCOMPARE(productFields(m_shop->flour), product);
    QCOMPARE(m_shop->flour->getBasePrice(), Amount(QStringLiteral("1234.56")));
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside the list would otherwise split it into two macro arguments.
    QCOMPARE((QStringList{m_shop->setup->getCosts().toString(), m_shop->setup->getPriceSold().toString()}), service);
    QCOMPARE(m_shop->setup->getCosts(), Amount(QStringLiteral("1000.01")));
    QCOMPARE(m_shop->payment->getAmount(), paid);
    // For float values QCOMPARE is a fuzzy comparison, so a tiny rounding difference in the rate
    // passes while a visibly different rate fails.
    QCOMPARE(m_shop->vat->getRate(), rate);
}

void TestEditorSteps::inactiveReferencesAreShownAndKept()
{
    // The references are attached first and the referenced records are then made inactive. The
    // forms below must still show them, because a combo box without the current entry would store
    // another choice on OK.
    auto *old = m_shop->campaign->addCustomerCat(QStringLiteral("Old members"));
    m_shop->bob->setCategory(old);
    old->setStatus(false);
    m_shop->millers->setStatus(false);
    m_shop->fromAlice->setAmount(Amount(7)); // by bank, an inactive mode

    KELVORObjectModifier customer(ObjectType::Customer, 1u, m_shop->campaign.get(), nullptr);
    auto *categories = EditorDriver(customer).get<QComboBox>(QStringLiteral("choice1"));
    QCOMPARE(categories->currentText(), QStringLiteral("Old members"));
    // The inactive category is the last entry of the box, after the other choices. With n entries
    // it is expected at index n - 1, and it is also the selected one.
    QCOMPARE(categories->currentIndex(), categories->count() - 1);
    EditorDriver(customer).click(QStringLiteral("btnOK"));
    QCOMPARE(m_shop->bob->getCategoryId(), old->getId());

    KELVORObjectModifier product(ObjectType::Product, 0u, m_shop->campaign.get(), nullptr);
    QCOMPARE(EditorDriver(product).get<QComboBox>(QStringLiteral("choice2"))->currentText(), QStringLiteral("Millers"));
    EditorDriver(product).click(QStringLiteral("btnOK"));
    QCOMPARE(m_shop->flour->getIdSupplier(), m_shop->millers->getId());

    KELVORObjectModifier donation(ObjectType::Donation, 1u, m_shop->campaign.get(), nullptr);
    QCOMPARE(EditorDriver(donation).get<QComboBox>(QStringLiteral("choice1"))->currentText(), QStringLiteral("Bank"));
    QCOMPARE(EditorDriver(donation).get<QLabel>(QStringLiteral("infoLabel"))->text(), QStringLiteral("Smith, Alice"));
    EditorDriver(donation).click(QStringLiteral("btnOK"));
    QCOMPARE(m_shop->fromAlice->getPaymentModeId(), m_shop->bank->getId());
    QCOMPARE(m_shop->fromAlice->getCustomerId(), m_shop->alice->getId());

    // A category whose parent is inactive is loaded without a parent, and keeps it.
    auto *child = m_shop->campaign->addCustomerCat(QStringLiteral("Juniors"));
    child->setParentCat(old);
    KELVORObjectModifier category(ObjectType::CustomerCat, child->getInternalId(), m_shop->campaign.get(), nullptr);
    // Index -1 means that the box has no selection. The inactive parent is therefore not
    // displayed, yet OK must not read the missing selection as a request to clear the stored
    // parent.
    QCOMPARE(EditorDriver(category).get<QComboBox>(QStringLiteral("choice2"))->currentIndex(), -1);
    EditorDriver(category).click(QStringLiteral("btnOK"));
    QCOMPARE(child->getParentId(), old->getId());
    // Storing the customer, product, donation and category raised no question or error, so keeping
    // an inactive reference needs no confirmation.
    QVERIFY(gui().prompt().asked.isEmpty());
}

void TestEditorSteps::codelessObjectsStoreTheirFormattedId()
{
    // Turned on before the forms are built. The code field is then filled with the formatted id,
    // and a plain OK writes that text into the record.
    m_shop->campaign->setAllowIDModification(true);
    KELVORObjectModifier customer(ObjectType::Customer, 1u, m_shop->campaign.get(), nullptr);
    QCOMPARE(EditorDriver(customer).get<QLineEdit>(QStringLiteral("lineEdit3"))->text(), m_shop->bob->getFormattedId());
    EditorDriver(customer).click(QStringLiteral("btnOK"));
    QCOMPARE(m_shop->bob->getFormattedId(), QStringLiteral("101"));
    KELVORObjectModifier product(ObjectType::Product, 1u, m_shop->campaign.get(), nullptr);
    QCOMPARE(EditorDriver(product).get<QLineEdit>(QStringLiteral("lineEdit3"))->text(), m_shop->salt->getFormattedId());
    EditorDriver(product).click(QStringLiteral("btnOK"));
    // What was a display value before is now stored as the product's own code, so the two getters
    // agree. For the customer above, the formatted id reads "101" after the same step.
    QCOMPARE(m_shop->salt->getSupplierId(), m_shop->salt->getFormattedId());
}

void TestEditorSteps::workedExamples()
{
    KELVORObjectModifier user(ObjectType::User, m_shop->campaign.get(), nullptr, 0, false);
    EditorDriver users(user);
    // The login follows the typed names: first name, a dot and last name, in lower case and
    // without the space. "Anne Marie" and "Dupont" give "annemarie.dupont". Key clicks are used so
    // that the fields see real typing, one character at a time.
    QTest::keyClicks(users.get<QLineEdit>(QStringLiteral("lineEdit2")), QStringLiteral("Anne Marie"));
    QTest::keyClicks(users.get<QLineEdit>(QStringLiteral("lineEdit1")), QStringLiteral("Dupont"));
    QCOMPARE(users.get<QLineEdit>(QStringLiteral("lineEdit3"))->text(), QStringLiteral("annemarie.dupont"));
    users.set(QStringLiteral("lineEdit3"), QStringLiteral("anne"));
    // Typing in a name field rebuilds the login even after it was replaced by hand. The added s
    // makes the last name "Duponts", so "anne" gives way to "annemarie.duponts" instead of being
    // kept.
    QTest::keyClick(users.get<QLineEdit>(QStringLiteral("lineEdit1")), Qt::Key_S);
    QCOMPARE(users.get<QLineEdit>(QStringLiteral("lineEdit3"))->text(), QStringLiteral("annemarie.duponts"));

    KELVORObjectModifier unit(ObjectType::Unit, m_shop->campaign.get(), nullptr, 0, false);
    EditorDriver units(unit);
    QCOMPARE(units.get<QLabel>(QStringLiteral("infoLabel"))->text(), QString());
    // The label stays empty until the unit is described. With the chosen base unit, the name km
    // and the factor 1000 it reads "1 km = 1000 m", that is, one new unit expressed in base units.
    units.set({"choice1=#1", "lineEdit2=km", "lineEdit3=1000"});
    QCOMPARE(units.get<QLabel>(QStringLiteral("infoLabel"))->text(), QStringLiteral("1 km = 1000 m"));

    KELVORObjectModifier payment(ObjectType::Payment, m_shop->campaign.get(), nullptr, 0, false);
    EditorDriver payments(payment);
    auto *tabs = payments.get<QTabWidget>(QStringLiteral("tabWidget"));
    payments.set(QStringLiteral("spinBox"), QStringLiteral("3"));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(2), QStringLiteral("3"));
    // The amount is typed into the third row before that row is taken away. Going from 3 rows to 2
    // and back to 3 must bring back 4.25, so lowering the count by mistake does not lose what was
    // entered.
    payments.get<PaymentWidget>(QStringLiteral("paymentRow3"))->amountEdit->setText(QStringLiteral("4.25"));
    payments.set(QStringLiteral("spinBox"), QStringLiteral("2"));
    QCOMPARE(tabs->count(), 2);
    payments.set(QStringLiteral("spinBox"), QStringLiteral("3"));
    QCOMPARE(static_cast<PaymentWidget *>(tabs->widget(2))->amountEdit->amount(), Amount(QStringLiteral("4.25")));
}

void TestEditorSteps::dialogTitlesAndCancel()
{
    frmObjectModif mode(ObjectType::PaymentMode, m_shop->campaign.get(), nullptr, 0);
    QCOMPARE(mode.windowTitle(), QStringLiteral("New Payment Mode"));
    QCOMPARE(mode.headerText(), QStringLiteral("New Payment Mode"));
    // The dialog has not been shown, so isVisible() would be false for its children in any case.
    // isVisibleTo() asks whether the button would appear if the dialog were shown, which tells a
    // hidden button from an unopened window.
    QVERIFY(!mode.findChild<QPushButton *>(QStringLiteral("btnOK"))->isVisibleTo(&mode));
    // The search is limited to direct children, so a frame of the same name deeper in the editor
    // cannot be picked up instead of the dialog's own separator.
    QVERIFY(!mode.findChild<QFrame *>(QStringLiteral("separator"), Qt::FindDirectChildrenOnly)->isVisibleTo(&mode));

    frmObjectModif customer(ObjectType::Customer, 0u, m_shop->campaign.get(), nullptr);
    QCOMPARE(customer.windowTitle(), QStringLiteral("Modify Customer"));
    QSignalSpy modified(m_shop->campaign.get(), &Campaign::objectModified);
    EditorDriver driver(*customer.editor());
    driver.set(QStringLiteral("lineEdit1"), QStringLiteral("Changed"));
    // Shown first so that the later isVisible() check proves that Cancel closed the dialog; for a
    // window that was not shown it would hold from the start.
    customer.show();
    driver.click(QStringLiteral("btnCancel"));
    QCOMPARE(customer.result(), int(QDialog::Rejected));
    QVERIFY(!customer.isVisible());
    QCOMPARE(m_shop->alice->getName(), QStringLiteral("Smith"));
    QCOMPARE(modified.size(), 0);

    frmObjectModif escaped(ObjectType::Customer, 0u, m_shop->campaign.get(), nullptr);
    escaped.show();
    // Sent to the dialog itself, where QDialog turns Escape into a rejection. This covers the way
    // out that does not pass through the Cancel button.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QCOMPARE(escaped.result(), int(QDialog::Rejected));
}

void TestEditorSteps::currencyModeSavesNothing()
{
    // Both are copies. The dialog writes into edited, while before stays untouched and serves to
    // show that the campaign's own currency did not change.
    const Currency before = *m_shop->campaign->getCurrency();
    Currency edited = before;
    QSignalSpy modified(m_shop->campaign.get(), &Campaign::objectModified);
    QSignalSpy currencyChanged(m_shop->campaign.get(), &Campaign::currencyChanged);
    frmObjectModif dialog(&edited, m_shop->campaign.get(), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Modify Currency"));
    EditorDriver driver(*dialog.editor());
    driver.set({"lineEdit1=Euro", "lineEdit2=EUR", "lineEdit3=€", "choice1=#1"});
    driver.click(QStringLiteral("btnOK"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(edited.getName(), QStringLiteral("Euro"));
    QCOMPARE(edited.getISOCode(), QStringLiteral("EUR"));
    QCOMPARE(edited.getSign(), QStringLiteral("€"));
    QCOMPARE(edited.getSignPosition(), Currency::SignAfter);
    // In this mode OK ends at the caller's object: edited holds the new name, code, sign and
    // position, the campaign keeps its old currency, and neither signal is emitted. Applying the
    // result is left to the caller.
    QVERIFY(*m_shop->campaign->getCurrency() == before);
    QCOMPARE(modified.size(), 0);
    QCOMPARE(currencyChanged.size(), 0);
}

void TestEditorSteps::productCreatesItsPLU_data()
{
    QTest::addColumn<bool>("withCategory");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("into the first category") << true << true;
    QTest::newRow("into a new Default category") << false << true;
    QTest::newRow("code dialog cancelled") << true << false;
}

void TestEditorSteps::productCreatesItsPLU()
{
    QFETCH(bool, withCategory);
    QFETCH(bool, confirmed);
    // A new campaign without PLUs or PLU categories is needed, because the test counts both and
    // one row depends on the category list being empty. The unique_ptr is declared before the form
    // and the spies, so they are destroyed before the campaign.
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_File(QStringLiteral("Shop"), QString()));
    auto *food = campaign->addProductCat(QStringLiteral("Food"));
    Location nowhere;
    campaign->addSupplier(QStringLiteral("Millers"), nowhere);
    auto *vat = campaign->addTax(QStringLiteral("VAT"), 7.5f, true);
    vat->setStatus(false); // inactive, but selected by default: it is added
    campaign->addTax(QStringLiteral("City"), 2.0f, false);
    if (withCategory)
        campaign->addPLUCat(QStringLiteral("Drinks"));
    // Both settings are put in place before the form runs. With them the new PLU takes the taxes
    // that are selected by default, which here is VAT alone; City is active or not regardless, but
    // not selected by default.
    SettingKeys::NewPLUTaxes.setValue(1);
    SettingKeys::NewPLUShowDialog.setValue(false);
    QVERIFY(food);

    KELVORObjectModifier form(ObjectType::Product, campaign.get(), nullptr, 0, true);
    EditorDriver driver(form);
    driver.set({"lineEdit1=Bread", "lineEdit2=BR", "amount1=1", "amount2=2.5", "check1=1"});
    QStringList codeDialogs;
    // The handler runs inside the click on Add and captures local variables by reference, so these
    // must outlive that click. Returning without pressing OK leaves the code dialog unconfirmed,
    // which is the cancelled row of the data.
    gui().prompt().onDialog<frmAddViaCopy>([&](frmAddViaCopy &p_codes) {
        codeDialogs << p_codes.windowTitle() << KelvorTest::named<QLineEdit>(&p_codes, "m_code")->text();
        if (!confirmed)
            return;
        KelvorTest::named<QLineEdit>(&p_codes, "m_code")->setText(QStringLiteral("PLU-BR"));
        KelvorTest::DialogDriver(p_codes).ok();
    });
    // Created after the category, supplier and taxes were added, so their notices are not counted
    // and the list starts with the product.
    QSignalSpy added(campaign.get(), &Campaign::objectAdded);
    QSignalSpy accepted(&form, &KELVORObjectModifier::accepted);
    driver.click(QStringLiteral("btnAdd"));
    // For the product code BR the dialog proposes "BR-2". In the confirmed rows this text is
    // replaced by "PLU-BR", which must then appear as the PLU's id.
    QCOMPARE(codeDialogs, (QStringList{"Create New PLU", "BR-2"}));
    QCOMPARE(campaign->getNumberOfProducts(), 1u);
    // The product is stored before the code dialog comes up, so cancelling that dialog drops the
    // PLU but not the product: the form still reports success once and is cleared.
    QCOMPARE(accepted.size(), 1);
    QCOMPARE(driver.get<QLineEdit>(QStringLiteral("lineEdit1"))->text(), QString());
    if (!confirmed) {
        QCOMPARE(noticesIn(added), QList<ObjectType>{ObjectType::Product});
        QCOMPARE(campaign->getNumberOfPLUs(), 0u);
        // The form is cleared: a second Add cannot make the product twice.
        driver.click(QStringLiteral("btnAdd"));
        QCOMPARE(campaign->getNumberOfProducts(), 1u);
        return;
    }
    // The order matters to listeners: the product is announced first, then the Default category if
    // it had to be made, and the PLU last, after the records it refers to.
    QCOMPARE(noticesIn(added), withCategory ? (QList<ObjectType>{ObjectType::Product, ObjectType::PLU})
                                            : (QList<ObjectType>{ObjectType::Product, ObjectType::PLUCat, ObjectType::PLU}));
    const PLU *plu = campaign->getPLU(0);
    QVERIFY(plu);
    QCOMPARE(plu->getName(), QStringLiteral("Bread"));
    QCOMPARE(plu->getFormattedId(), QStringLiteral("PLU-BR"));
    QCOMPARE(plu->getPriceSold(), Amount(2.5));
    QCOMPARE(plu->getNumberOfItems(), 1u);
    QCOMPARE(plu->getItem(0)->getProductId(), campaign->getProduct(0)->getId());
    QCOMPARE(plu->getItem(0)->getQuantity(), Quantity(1));
    QCOMPARE(plu->getTaxIds(), QList<uint>{vat->getId()});
    QCOMPARE(plu->getCategory()->getName(), withCategory ? QStringLiteral("Drinks") : QStringLiteral("Default"));
}

void TestEditorSteps::priceChangeOffersPLUs()
{
    // A PLU of exactly one flour at another price is offered; one of two flours is not.
    auto *one = m_shop->campaign->addPLU(QStringLiteral("Flour bag"), m_shop->drinks, Amount(1.00));
    one->addItem(m_shop->flour, Quantity(1));
    auto *two = m_shop->campaign->addPLU(QStringLiteral("Two bags"), m_shop->drinks, Amount(2.00));
    two->addItem(m_shop->flour, Quantity(2));
    KELVORObjectModifier form(ObjectType::Product, 0u, m_shop->campaign.get(), nullptr);
    EditorDriver(form).set(QStringLiteral("amount2"), QStringLiteral("1.50"));
    // Queued before OK is clicked, since the question is asked and answered within that click.
    gui().prompt().answer(QMessageBox::Yes);
    EditorDriver(form).click(QStringLiteral("btnOK"));
    // A single title shows that one question was asked, so the PLU holding two flours was not
    // offered.
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Modify Product")});
    const KelvorTest::ScriptedPrompt::Asked &question = gui().prompt().asked.first();
    QVERIFY2(question.text.contains(QStringLiteral("Flour bag")), qPrintable(question.text));
    // The box shows plain text: its lines end with line breaks, not with markup.
    QCOMPARE(question.message.format, Qt::PlainText);
    QVERIFY2(question.text.endsWith(QStringLiteral("\n\nProduct's Rec. Price : %1\nPLU's Price Sold : %2")
                                        .arg(m_shop->campaign->formatCurrency(Amount(1.5)),
                                             m_shop->campaign->formatCurrency(Amount(1.0)))),
             qPrintable(question.text));
    QCOMPARE(gui().prompt().plainTextWithMarkup(), QStringList());
    // Yes copies the product's new price to the offered PLU, from 1.00 to 1.50. The PLU with two
    // flours stays at 2.00, and the product itself gets 1.50 as well.
    QCOMPARE(one->getPriceSold(), Amount(1.5));
    QCOMPARE(two->getPriceSold(), Amount(2.0));
    QCOMPARE(m_shop->flour->getPriceSold(), Amount(1.5));
}

void TestEditorSteps::paymentsAreAddedInRowOrder()
{
    auto *card = m_shop->campaign->addPaymentMode(QStringLiteral("Card"));
    KELVORObjectModifier form(ObjectType::Payment, m_shop->campaign.get(), nullptr, 0, false);
    EditorDriver driver(form);
    driver.set(QStringLiteral("spinBox"), QStringLiteral("3"));
    // The rows differ in amount, so later checks can tell which payment was stored and in which
    // order. Only the middle row uses Card, which puts the failure between two rows that could
    // succeed.
    for (const auto &[row, amount, mode] : {std::tuple{"paymentRow1", "0.15", "Cash"}, std::tuple{"paymentRow2", "0.50", "Card"},
                                           std::tuple{"paymentRow3", "0.25", "Cash"}})
        EditorDriver(*driver.widget(QString::fromLatin1(row)))
            .set({QStringLiteral("amountEdit=") + amount, QStringLiteral("paymentModeBox=") + mode});
    // Counted before the click so that later positions can be given relative to it: the first
    // stored row is at before, the next two at before + 1 and before + 2.
    const unsigned int before = m_shop->campaign->getNumberOfPayments();
    QSignalSpy added(m_shop->campaign.get(), &Campaign::objectAdded);

    // The card goes before the add: the second row fails; the first is kept and announced.
    m_shop->campaign->removePaymentMode(card->getInternalId());
    driver.click(QStringLiteral("btnAdd"));
    QCOMPARE(m_shop->campaign->getNumberOfPayments(), before + 1);
    QCOMPARE(noticesIn(added), QList<ObjectType>{ObjectType::Payment});
    QCOMPARE(gui().prompt().asked.value(0).text, QStringLiteral("Error - Unable to add the payment."));
    // The total is 1.00 from the shop plus 0.15 from the first row. The third row is not tried
    // after the second fails, otherwise 0.25 more would be included.
    QCOMPARE(m_shop->campaign->getTotalAmountPaid(), Amount(QStringLiteral("1.15")));
    // What was not stored stays in the form, first.
    QCOMPARE(driver.get<QSpinBox>(QStringLiteral("spinBox"))->value(), 2);
    QCOMPARE(driver.get<PaymentWidget>(QStringLiteral("paymentRow1"))->amountEdit->amount(), Amount(0.5));

    // Gives the remaining first row a mode that still exists in place of the removed card, so the
    // second Add can go through.
    driver.get<PaymentWidget>(QStringLiteral("paymentRow1"))->paymentModeBox->setCurrentIndex(0);
    // Drops the notice of the first Add, so the next check covers the second click alone.
    added.clear();
    gui().prompt().answer(QMessageBox::Yes); // more than due
    driver.click(QStringLiteral("btnAdd"));
    QCOMPARE(m_shop->campaign->getNumberOfPayments(), before + 3);
    // Two payments are stored by this click but only one notice is expected: an Add announces its
    // payments together, not row by row.
    QCOMPARE(noticesIn(added), QList<ObjectType>{ObjectType::Payment});
    QCOMPARE(m_shop->campaign->getPayment(before + 1)->getAmount(), Amount(0.5));
    QCOMPARE(m_shop->campaign->getPayment(before + 2)->getAmount(), Amount(0.25));
    // 1.15 after the first Add, plus 0.50 and 0.25, gives 1.90. A row stored twice or skipped
    // would show up here.
    QCOMPARE(m_shop->campaign->getTotalAmountPaid(), Amount(QStringLiteral("1.90")));
}

void TestEditorSteps::aRefusedAddWritesNothingAndNoticesGoOn()
{
    auto *gone = m_shop->campaign->addCustomerCat(QStringLiteral("Gone soon"));
    KELVORObjectModifier form(ObjectType::Customer, m_shop->campaign.get(), nullptr, 0, true);
    EditorDriver driver(form);
    driver.set({"lineEdit1=Ray", "lineEdit2=Rita", "choice1=Gone soon"});
    // Another client removes the category while the form is open.
    QVERIFY(m_shop->campaign->removeCustomerCat(gone->getInternalId()));
    // Read after the category is removed and just before Add, so the comparison below reflects
    // this click alone.
    const unsigned int customers = m_shop->campaign->getNumberOfCustomers();
    QSignalSpy added(m_shop->campaign.get(), &Campaign::objectAdded);
    QSignalSpy accepted(&form, &KELVORObjectModifier::accepted);
    driver.click(QStringLiteral("btnAdd"));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Error")});
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("Error - Unable to create customer."));
    QCOMPARE(m_shop->campaign->getNumberOfCustomers(), customers);
    QCOMPARE(added.size(), 0);
    QCOMPARE(accepted.size(), 0);
    // A refused Add leaves the typed text in place, unlike a successful one, so the user can
    // choose another category and try again.
    QCOMPARE(driver.get<QLineEdit>(QStringLiteral("lineEdit1"))->text(), QStringLiteral("Ray"));
    // The campaign's notices were switched on again.
    m_shop->campaign->addCustomerCat(QStringLiteral("Later"));
    // The list holds just this one entry, so no customer notice held back during the refused Add
    // is delivered late.
    QCOMPARE(noticesIn(added), QList<ObjectType>{ObjectType::CustomerCat});
}

void TestEditorSteps::aRemovedObjectIsNotWritten()
{
    auto *extra = m_shop->campaign->addCustomer(QStringLiteral("Extra"), QStringLiteral("Eve"), 1);
    // The dialog is bound to the customer by the id read here. After the removal below, extra is
    // not used again.
    frmObjectModif dialog(ObjectType::Customer, extra->getInternalId(), m_shop->campaign.get(), nullptr);
    EditorDriver driver(*dialog.editor());
    driver.set(QStringLiteral("lineEdit1"), QStringLiteral("Changed"));
    // A peer removes the customer, and the list positions move.
    QVERIFY(m_shop->campaign->removeCustomer(extra->getInternalId()));
    QSignalSpy modified(m_shop->campaign.get(), &Campaign::objectModified);
    driver.click(QStringLiteral("btnOK"));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Error")});
    QVERIFY(gui().prompt().asked.first().text.contains(QStringLiteral("no longer")));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(modified.size(), 0);
    // With the list shifted, a write by position could land on another customer. Both remaining
    // names are checked to show that the typed "Changed" went nowhere.
    QCOMPARE(m_shop->alice->getName(), QStringLiteral("Smith"));
    QCOMPARE(m_shop->bob->getName(), QStringLiteral("Jones"));
}

void TestEditorSteps::subDialogsEditTheRecords()
{
    EditorHost host;
    QImage square(8, 8, QImage::Format_ARGB32);
    square.fill(Qt::red);
    host.standIn(LaunchId::Picture, {{"picture", QVariant::fromValue(QPixmap::fromImage(square))}});
    POSButtonContent look;
    look.textLine1 = QStringLiteral("Fix");
    host.standIn(LaunchId::POSButtonEditor, {{"posButton", QVariant::fromValue(look)}});
    auto *service = host.place(new KELVORObjectModifier(ObjectType::Service, 0u, m_shop->campaign.get(), &host.window));
    host.window.show();
    EditorDriver driver(*service);
    QVERIFY(driver.get<QPushButton>(QStringLiteral("btnPicture"))->isEnabled());
    driver.click(QStringLiteral("btnPicture"));
    driver.click(QStringLiteral("btnPOSButton"));
    driver.click(QStringLiteral("btnOK"));
    QCOMPARE(m_shop->setup->getPicture().pixel(0, 0), square.pixel(0, 0));
    QCOMPARE(m_shop->setup->getPOSButton().textLine1, QStringLiteral("Fix"));
    QCOMPARE(host.given.value(LaunchId::POSButtonEditor).size(), 1);

    // A cancelled picture editor keeps the picture.
    host.standIn(LaunchId::Picture, {{"picture", QVariant::fromValue(QPixmap())}}, false);
    auto *again = host.place(new KELVORObjectModifier(ObjectType::Service, 0u, m_shop->campaign.get(), &host.window));
    EditorDriver(*again).click(QStringLiteral("btnPicture"));
    EditorDriver(*again).click(QStringLiteral("btnOK"));
    QCOMPARE(m_shop->setup->getPicture().pixel(0, 0), square.pixel(0, 0));

    // A user's password: two equal entries become the digest; two others, or an empty one
    // (refused as adding a user refuses it, before the repeat is asked), change nothing.
    const QString kept = m_shop->ursula->getLoginInfos()->getPassword();
    KELVORObjectModifier user(ObjectType::User, 0u, m_shop->campaign.get(), nullptr);
    // One answer for the password and one for its repeat, used in that order. They differ, so the
    // form must report the mismatch and keep the old password.
    gui().prompt().answer(QStringLiteral("new")).answer(QStringLiteral("other"));
    EditorDriver(user).click(QStringLiteral("btnChangePassword"));
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Error : Passwords do not match."));
    // The earlier questions are dropped so that the count below starts at zero. Two entries then
    // mean the password request and the message about the empty entry, with no request for the
    // repeat.
    gui().prompt().asked.clear();
    gui().prompt().answer(QStringLiteral(""));
    EditorDriver(user).click(QStringLiteral("btnChangePassword"));
    QCOMPARE(gui().prompt().asked.size(), 2);
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Please enter a password."));
    QCOMPARE(gui().prompt().asked.last().message.icon, QMessageBox::Information);
    EditorDriver(user).click(QStringLiteral("btnOK"));
    // Checked after OK, so neither the mismatch nor the empty entry left a pending password in the
    // form's record.
    QCOMPARE(m_shop->ursula->getLoginInfos()->getPassword(), kept);
    KELVORObjectModifier retyped(ObjectType::User, 0u, m_shop->campaign.get(), nullptr);
    gui().prompt().answer(QStringLiteral("new")).answer(QStringLiteral("new"));
    EditorDriver(retyped).click(QStringLiteral("btnChangePassword"));
    EditorDriver(retyped).click(QStringLiteral("btnOK"));
    // The stored value is the digest of the typed text, so the expected value is hashed here too.
    // The login is checked as well, since the same OK writes it back.
    QCOMPARE(m_shop->ursula->getLoginInfos()->getPassword(), hashMD5(QStringLiteral("new")));
    QCOMPARE(m_shop->ursula->getLoginInfos()->getLogin(), QStringLiteral("ursula"));

    // The contact editor works on the form's record; only the form's OK stores it.
    KELVORObjectModifier customer(ObjectType::Customer, 0u, m_shop->campaign.get(), nullptr);
    gui().prompt().onDialog<frmLocationModif>([](frmLocationModif &p_contact) {
        KelvorTest::named<QLineEdit>(&p_contact, "m_city")->setText(QStringLiteral("Shelbyville"));
        KelvorTest::DialogDriver(p_contact).ok();
    });
    EditorDriver(customer).click(QStringLiteral("btnContactInfos"));
    // The contact dialog was confirmed, yet the customer still has the old city: the change sits
    // in the form's own copy until OK is clicked there. A cancelled form would therefore discard
    // it.
    QCOMPARE(m_shop->alice->getLocation()->getCity(), QStringLiteral("Springfield"));
    EditorDriver(customer).click(QStringLiteral("btnOK"));
    QCOMPARE(m_shop->alice->getLocation()->getCity(), QStringLiteral("Shelbyville"));
    QCOMPARE(m_shop->alice->getLocation()->getAddress(), QStringLiteral("1 Main St"));
}

void TestEditorSteps::openedByLaunchId()
{
    EditorHost host;
    QStringList titles;
    // One handler serves both launches and picks its steps by the editor's mode. It runs while
    // launch() is waiting, so the dialog is closed and the result filled in by the time launch()
    // returns.
    gui().prompt().onDialog<frmObjectModif>([&](frmObjectModif &p_editor) {
        titles << p_editor.windowTitle();
        EditorDriver driver(*p_editor.editor());
        if (p_editor.editor()->isModifyMode()) {
            driver.set(QStringLiteral("lineEdit2"), QStringLiteral("Robert"));
            driver.click(QStringLiteral("btnOK"));
        } else {
            gui().prompt().answer(QMessageBox::Yes); // more than due
            driver.click(QStringLiteral("btnAdd"));
        }
    });
    // Modify by stored id, whatever the list position.
    LaunchArgs modify;
    // The id is the one from getId(), not the list position that the forms in the other tests
    // receive.
    modify.in = {{"mode", "modify"}, {"id", m_shop->bob->getId()}};
    QCOMPARE(host.launcher->launch(LaunchId::CustomerEditor, m_shop->campaign.get(), &host.window, &modify),
             Launcher::Outcome::Opened);
    QCOMPARE(modify.result, int(QDialog::Accepted));
    QCOMPARE(modify.out.value(QStringLiteral("id")).toUInt(), m_shop->bob->getId());
    QCOMPARE(m_shop->bob->getFirstName(), QStringLiteral("Robert"));

    // Add payments of a customer named by stored id: the answer names what was added.
    LaunchArgs add;
    add.in = {{"mode", "add"}, {"owner", m_shop->bob->getId()}};
    QCOMPARE(host.launcher->launch(LaunchId::PaymentEditor, m_shop->campaign.get(), &host.window, &add),
             Launcher::Outcome::Opened);
    QCOMPARE(add.result, int(QDialog::Accepted));
    // The payment is looked up by the stored id returned in out, hence TypeID::ById. This ties the
    // answer to the payment that was really added and lets the owner be checked on it.
    const Payment *added = m_shop->campaign->getPayment(add.out.value(QStringLiteral("id")).toUInt(), TypeID::ById);
    QVERIFY(added);
    QCOMPARE(added->getCustomerId(), m_shop->bob->getId());
    QCOMPARE(titles, (QStringList{"Modify Customer", "New Payment"}));

    // An object the campaign no longer holds opens nothing.
    LaunchArgs gone;
    // The id 999 belongs to no customer of the shop. The launcher must answer Unavailable instead
    // of opening an empty editor or one on another record.
    gone.in = {{"mode", "modify"}, {"id", 999u}};
    QCOMPARE(host.launcher->launch(LaunchId::CustomerEditor, m_shop->campaign.get(), &host.window, &gone),
             Launcher::Outcome::Unavailable);
}

KELVOR_TEST(TestEditorSteps)

} // namespace EditorStepsTests
#include "tst_editorsteps.moc"
