/*
 * Drives windows of the application to choose the second of two entries with the same text, then
 * checks by stored id or by converted quantity that this entry, not its twin, took effect. The
 * table returned by cases() holds one named function per window; the data slot makes a row of
 * each, and the test slot builds a new Twins campaign and runs the function on it. Cases that
 * store something reopen the campaign file before checking, so they read what was written, not
 * what was in memory. Answers for a dialog that opens inside another call are scripted before the
 * action that opens it. Twins keeps ids instead of object pointers because reopening replaces the
 * campaign.
 */
#include "catalogue/frmadjustment.h"
#include "catalogue/frmbrowsepreviousperiods.h"
#include "catalogue/frmcashadjustments.h"
#include "catalogue/frmplu.h"
#include "catalogue/frmstockadjustments.h"
#include "editing/frmobjectmodif.h"
#include "editing/paymentwidget.h"
#include "entry/deliverytraits.h"
#include "entry/frmdelivery.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "entry/ordertraits.h"
#include "pages/frmselectdonator.h"
#include "pages/frmunitconverter.h"

#include "foundation/amountedit.h"
#include "foundation/campaignpage.h"
#include "foundation/frmlookup.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/tax.h"
#include "catalogue/timeperiod.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/supplier.h"
#include "people/vendor.h"

#include "cataloguetest.h"
#include "gui/editing/editordriver.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/launchhost.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/reopenablecampaign.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace AlikeChoicesTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** A campaign file in which every list a window chooses from holds two entries of one
 *  text: the standard US and Imperial gallons ("gal"), and two of each of these, made in
 *  this order: customer categories "Regulars", vendor categories "Staff", product
 *  categories "Dairy", PLU categories "Drinks", suppliers "Acme", taxes "GST" (5 % and
 *  10 %), payment modes "Voucher", donators "Doe, Jane", closed periods "Spring". Milk
 *  (first Dairy, first Acme) is kept in litres and sold at 2.00; Alice Smith is a customer
 *  of the first Regulars, Bea Brown of the second; Victor Vance a vendor of the first
 *  Staff. The second of each pair is the one the tests choose. */
struct Twins
{
    // Builds the pairs in dependency order: categories and suppliers come first because the
    // customers, the vendor and the product refer to their ids, and the periods are closed last,
    // once all the rest exists.
    Twins()
    {
        campaign = stored.take();
        Campaign &made = *campaign;
        // Each pass makes one entry of each pair, so index 0 holds the id of the first made and
        // index 1 that of the second. Code that looks an entry up by text alone and stops at the
        // first match would tend to land on index 0, which is why the cases choose index 1.
        for (int i = 0; i < 2; ++i) {
            customerCats[i] = made.addCustomerCat(QStringLiteral("Regulars"))->getId();
            vendorCats[i] = made.addVendorCat(QStringLiteral("Staff"))->getId();
            productCats[i] = made.addProductCat(QStringLiteral("Dairy"))->getId();
            pluCats[i] = made.addPLUCat(QStringLiteral("Drinks"))->getId();
            suppliers[i] = made.addSupplier(QStringLiteral("Acme"), Location())->getId();
            // Only the rate differs between the two taxes (5 for i = 0, 10 for i = 1); the name is
            // the same, so the name cannot tell which one was ticked.
            taxes[i] = made.addTax(QStringLiteral("GST"), i == 0 ? 5.0f : 10.0f, false)->getId();
            modes[i] = made.addPaymentMode(QStringLiteral("Voucher"))->getId();
            donators[i] = made.addDonator(QStringLiteral("Doe"), QStringLiteral("Jane"))->getId();
        }
        // One customer per category, so a list filtered by category shows a different person for
        // each twin.
        alice = made.addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), customerCats[0])->getId();
        bea = made.addCustomer(QStringLiteral("Brown"), QStringLiteral("Bea"), customerCats[1])->getId();
        made.addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), vendorCats[0]);
        Product *made_milk = made.addProduct(QStringLiteral("Milk"), productCats[0], suppliers[0], Amount(1), Amount(2));
        // With milk kept in the base unit of volume, a quantity entered in gallons has to be
        // converted before it is stored, and the stored number reveals which gallon was used: 10
        // become 45.4609 or 37.8541.
        made_milk->setUnit(made.getBaseUnit(UnitType::Volume));
        made_milk->save();
        milk = made_milk->getId();
        for (int i = 0; i < 2; ++i) {
            QString error;
            made.closeCurrentPeriod(QStringLiteral("Spring"), error);
            // Reads the period just closed by its position, not by its id. This relies on periods
            // being listed in the order they were closed: after the second pass, position 1 must
            // be the second Spring.
            periods[i] = made.getPreviousPeriod(uint(i))->getId();
        }
    }

    /** Saves, closes and opens the campaign file again. */
    bool reopen()
    {
        // Ownership of the open campaign goes to the store and a newly opened one comes back.
        // Pointers to objects of the former campaign must not be used after this call; fetch the
        // objects again by id. A null result makes reopen() false, which callers check before they
        // read anything.
        campaign = stored.reopen(std::move(campaign));
        return campaign != nullptr;
    }

    /** The text an entry of that object shows beside its twin: its formatted id beside it. */
    QString apart(ObjectType p_type, quint32 p_id, const QString &p_text) const
    {
        // Both placeholders are filled in one arg() call, so a percent sign in the text is not
        // taken for a placeholder. The lookup goes by stored id, not by position in the list.
        return QStringLiteral("%1 (%2)").arg(p_text, campaign->getObject(p_type, p_id, TypeID::ById)->getFormattedId());
    }

    // Declared before the campaign, so it is constructed first and destroyed last: the campaign
    // taken from it is closed while the store still exists.
    ReopenableCampaign stored{QStringLiteral("file")};
    std::unique_ptr<Campaign> campaign;
    // In each array, index 0 is the first twin and index 1 the second. The values are stored ids,
    // which stay valid across reopen().
    quint32 customerCats[2]{}, vendorCats[2]{}, productCats[2]{}, pluCats[2]{}, suppliers[2]{}, taxes[2]{}, modes[2]{},
        donators[2]{}, periods[2]{};
    quint32 alice = 0, bea = 0, milk = 0;
};

// Stored ids of the two standard units. The test slot checks that both have the same abbreviation
// before it runs a case.
constexpr quint32 UsGallon = 1032;
constexpr quint32 ImperialGallon = 1033;
// The gallons are told apart by their full names in brackets, unlike the other twins, which show a
// formatted id there; hence constants here instead of Twins::apart().
const QString UsGallonShown = QStringLiteral("gal (US Gallon)");
const QString ImperialGallonShown = QStringLiteral("gal (Imperial Gallon)");

/** Makes current the entry of the box that shows that text; fails the test when none does,
 *  or when another entry shows it too. */
bool choose(QComboBox *p_box, const QString &p_shown)
{
    // Looks at each entry even after a match, because a second match is itself a failure: it would
    // mean the box does not tell the twins apart. QComboBox::findText() would stop at the first
    // and hide that.
    int found = -1;
    for (int entry = 0; entry < p_box->count(); ++entry) {
        if (p_box->itemText(entry) != p_shown)
            continue;
        if (found >= 0)
            return fail(QStringLiteral("%1 shows \"%2\" twice").arg(p_box->objectName(), p_shown), std::source_location::current());
        found = entry;
    }
    // The failure message lists what the box does show, so a changed label can be told from a
    // missing entry.
    if (found < 0) {
        QStringList shown;
        for (int entry = 0; entry < p_box->count(); ++entry)
            shown << p_box->itemText(entry);
        return fail(QStringLiteral("%1 shows no \"%2\" among: %3").arg(p_box->objectName(), p_shown, shown.join(" | ")),
                    std::source_location::current());
    }
    // Setting the index in code emits currentIndexChanged, and only when the index really changes;
    // the activated signal, which Qt keeps for user actions, is not sent. A window that reacts to
    // activated alone would not notice this choice.
    p_box->setCurrentIndex(found);
    return true;
}

/** Ticks the item of the list that shows that text. */
bool tickShown(QListWidget *p_list, const QString &p_shown)
{
    // Just one match is accepted. None means the label is different or missing; two mean the list
    // shows the twins alike, and ticking either would prove nothing.
    const QList<QListWidgetItem *> found = p_list->findItems(p_shown, Qt::MatchExactly);
    if (found.size() != 1)
        return fail(QStringLiteral("%1 shows \"%2\" %3 times").arg(p_list->objectName(), p_shown).arg(found.size()),
                    std::source_location::current());
    found.first()->setCheckState(Qt::Checked);
    return true;
}

/** The line editor as a person uses it: that quantity in the unit shown so, then OK. */
void answerLineEditor(ScriptedPrompt &p_prompt, const QString &p_quantity, const QString &p_unit)
{
    // Only registers the answer; the dialog opens later, when the calling case triggers it. The
    // quantity and unit are therefore captured by value, as the arguments may be gone by then.
    p_prompt.onDialog<frmItemModif>([=](frmItemModif &p_line) {
        QLineEdit *quantity = named<AmountEdit>(&p_line, "spinQuantity")->lineEdit();
        // Selecting the old content first makes the typed digits replace it instead of being added
        // to it.
        quantity->selectAll();
        QTest::keyClicks(quantity, p_quantity);
        // A failed QVERIFY returns only from the lambda it stands in. The test is marked as
        // failed, but the window code that opened the dialog carries on, so the calling case still
        // needs its own checks afterwards.
        QVERIFY(choose(named<QComboBox>(&p_line, "cboUnit"), p_unit));
        QVERIFY(DialogDriver(p_line).ok());
    });
}

/** Adds an object through its editor, launched by id in add mode ("owner", where given):
 *  the form is filled as the function says, then Add; the campaign is reopened. The stored
 *  id of the object added; 0 (and the test failed) when none was. */
quint32 addThroughEditor(Twins &p_twins, GuiFixture &p_gui, const char *p_launchId,
                         const std::function<void(EditorDriver &)> &p_fill, quint32 p_owner = 0)
{
    // Registered before the launch, because the launch below returns only when the editor has been
    // answered. The fill function runs first and Add is clicked after it returns, so anything that
    // Add will ask must be scripted within the fill function. Fill functions may capture locals of
    // their case by reference, since they run before this function returns.
    p_gui.prompt().onDialog<frmObjectModif>([p_fill](frmObjectModif &p_editor) {
        EditorDriver driver(*p_editor.editor());
        p_fill(driver);
        driver.click(QStringLiteral("btnAdd"));
    });
    LaunchHost host;
    LaunchArgs add;
    add.in = {{"mode", "add"}};
    // An owner of 0 means none, and then the argument is left out altogether instead of being
    // passed as 0.
    if (p_owner != 0)
        add.in.insert(QStringLiteral("owner"), p_owner);
    // Opening is not enough: the editor must also have been accepted. The order of the two tests
    // matters, since launch() fills add.result and the right side of the || is evaluated only
    // after it.
    if (host.launcher->launch(QString::fromLatin1(p_launchId), p_twins.campaign.get(), &host.window, &add)
            != Launcher::Outcome::Opened
        || add.result != QDialog::Accepted) {
        // Collects the questions the editor put to the user, as an unexpected one is a likely
        // reason for nothing being stored.
        QStringList asked;
        for (const ScriptedPrompt::Asked &question : p_gui.prompt().asked)
            asked << question.text;
        // The false returned by fail() converts to the id 0, which callers treat as nothing added.
        return fail(QStringLiteral("%1 stored nothing; asked: %2").arg(QString::fromLatin1(p_launchId), asked.join(" | ")),
                    std::source_location::current());
    }
    // The id is taken from what the editor handed back, then the campaign is reopened, so the
    // caller looks the object up in what the file holds. If reopening fails, the result is 0 as
    // well.
    const quint32 id = add.out.value(QStringLiteral("id")).toUInt();
    return p_twins.reopen() ? id : 0;
}

/** A page of the reporting area, played by the test: the campaign it was made on. */
class RecordedPage : public QWidget, public CampaignPage
{
public:
    // Keeps the campaign it is given and has nothing to reload, so a case can open the page
    // without building the real reports.
    explicit RecordedPage(Campaign *p_campaign) : campaign(p_campaign) {}
    void reloadUI() override {}
    Campaign *campaign;
};

/** One window choosing from one list of twins: drives the window to choose the second
 *  twin and store it, then checks what the campaign holds (after reopening where the
 *  choice is stored). */
struct Case
{
    // Serves as the row name in the test output, so it should stay unique and say what is
    // expected.
    const char *name;
    // Receives the fresh campaign and the fixture that shows windows and scripts prompts. It
    // returns nothing; failures are recorded by the checks inside.
    std::function<void(Twins &, GuiFixture &)> run;
};

const QList<Case> &cases()
{
    // Built once, on the first call, and then shared by the data slot and the test slot, so an
    // index taken in one means the same case in the other.
    static const QList<Case> all{
        {"unit converter: 10 imperial gallons are 45.4609 L, and back",
         [](Twins &p_twins, GuiFixture &p_gui) {
             frmUnitConverter converter(p_twins.campaign.get());
             QVERIFY(p_gui.show(converter));
             // The type comes first, before the two unit boxes are searched for gallons and
             // litres.
             QVERIFY(choose(named<QComboBox>(&converter, "m_type"), QStringLiteral("Volume")));
             auto *from = named<QComboBox>(&converter, "m_from");
             auto *to = named<QComboBox>(&converter, "m_to");
             auto *amount = named<QLineEdit>(&converter, "m_amount");
             auto *result = named<QLabel>(&converter, "m_result");
             QVERIFY(choose(from, UsGallonShown));
             QVERIFY(choose(to, QStringLiteral("L")));
             amount->setText(QStringLiteral("10"));
             // The text begins with "gal" for both gallons, so only the number shows which was
             // used: ten US gallons of 3.785411784 L give 37.8541, ten imperial ones of 4.54609 L
             // give 45.4609.
             QCOMPARE(result->text(), QStringLiteral("<b>gal = 37.8541 L</b>"));
             // The amount is not entered again: changing the unit alone has to recompute the
             // result.
             QVERIFY(choose(from, ImperialGallonShown));
             QCOMPARE(result->text(), QStringLiteral("<b>gal = 45.4609 L</b>"));
             // The way back checks the target box too: 45.4609 L divided by 4.54609 is 10.0000,
             // whereas the US gallon would give about 12.0095.
             QVERIFY(choose(from, QStringLiteral("L")));
             QVERIFY(choose(to, ImperialGallonShown));
             amount->setText(QStringLiteral("45.4609"));
             QCOMPARE(result->text(), QStringLiteral("<b>L = 10.0000 gal</b>"));
             // The units listed again (a unit added meanwhile) keep the gallon chosen.
             p_twins.campaign->addUnit(QStringLiteral("Barrel"), QStringLiteral("bbl"), UnitType::Volume);
             QCOMPARE(to->currentText(), ImperialGallonShown);
             QCOMPARE(result->text(), QStringLiteral("<b>L = 10.0000 gal</b>"));
         }},
        {"stock adjustment: 10 imperial gallons of milk are stored as 45.4609 L",
         [](Twins &p_twins, GuiFixture &p_gui) {
             p_gui.prompt().onDialog<frmAdjustment>([](frmAdjustment &p_editor) {
                 named<AmountEdit>(&p_editor, "m_quantity")->loadText(QStringLiteral("10"));
                 QVERIFY(choose(named<QComboBox>(&p_editor, "m_unit"), ImperialGallonShown));
                 named<QPlainTextEdit>(&p_editor, "m_reason")->setPlainText(QStringLiteral("Found"));
                 QVERIFY(DialogDriver(p_editor).ok());
             });
             {
                 // The window lives in its own block so that it is destroyed before reopen()
                 // replaces the campaign it points to.
                 frmStockAdjustments dialog(p_twins.campaign.get(), nullptr);
                 QVERIFY(p_gui.show(dialog));
                 QVERIFY(pickRow(dialog, "m_products", QStringLiteral("Milk")));
                 // Opens the adjustment editor, which the function registered above fills in and
                 // accepts.
                 clickNamed(dialog, "m_btnAdd");
             }
             QVERIFY(p_twins.reopen());
             QCOMPARE(p_twins.campaign->getNumberOfStockAdjustments(), 1u);
             // 10 x 4.54609 = 45.4609; a mix-up with the US gallon would store 37.8541.
             QCOMPARE(p_twins.campaign->getStockAdjustment(0)->getAdjustmentQuantity(), Quantity(45.4609));
             // Milk had no stock before, so its stock now equals the single adjustment.
             QCOMPARE(p_twins.campaign->getProduct(p_twins.milk, TypeID::ById)->getActualStock(), Quantity(45.4609));
         }},
        {"delivery line: 10 imperial gallons of milk are delivered as 45.4609 L",
         [](Twins &p_twins, GuiFixture &p_gui) {
             answerLineEditor(p_gui.prompt(), QStringLiteral("10"), ImperialGallonShown);
             {
                 // The delivery is made for the first Acme, since that is the supplier milk was
                 // given in Twins.
                 auto dialog = frmDelivery::forSupplier(DeliveryTraits::first(), p_twins.campaign.get(), p_twins.suppliers[0]);
                 QVERIFY(p_gui.show(*dialog));
                 auto *filter = named<QLineEdit>(dialog.get(), "txtFilter");
                 QTest::keyClicks(filter, QStringLiteral("milk"));
                 // Return on the filtered list brings up the line editor, which answerLineEditor()
                 // has already been told how to answer.
                 QTest::keyClick(filter, Qt::Key_Return);
                 QVERIFY(DialogDriver(*dialog).ok());
                 QVERIFY(DialogDriver(*dialog).accepted());
             }
             QVERIFY(p_twins.reopen());
             QCOMPARE(p_twins.campaign->getNumberOfDeliveries(), 1u);
             const DeliveryItem *line = p_twins.campaign->getDelivery(0)->getItem(0);
             QCOMPARE(line->getProductId(), p_twins.milk);
             QCOMPARE(line->getQuantity(), Quantity(45.4609));
         }},
        {"order line: 10 imperial gallons of milk are sold as 45.4609 L",
         [](Twins &p_twins, GuiFixture &p_gui) {
             // Products are not sold directly in this campaign until it is allowed both for the
             // campaign and for milk itself. The 100 L put in stock cover the 45.4609 L about to
             // be sold.
             p_twins.campaign->setAllowSellingProducts(true);
             p_twins.campaign->getProduct(p_twins.milk, TypeID::ById)->setCanBeSold(true);
             QVERIFY(p_twins.campaign->addStockAdjustment(p_twins.milk, Quantity(100)));
             answerLineEditor(p_gui.prompt(), QStringLiteral("10"), ImperialGallonShown);
             frmOrder dialog(OrderTraits::first(), p_twins.campaign.get(), std::nullopt);
             QVERIFY(p_gui.show(dialog));
             auto *filter = named<QLineEdit>(&dialog, "txtFilterProducts");
             QTest::keyClicks(filter, QStringLiteral("milk"));
             QTest::keyClick(filter, Qt::Key_Return);
             // The order is examined while the window is still open; it is neither accepted nor
             // reopened, so this case covers the line and its amount but not the storing.
             const AbstractOrder *order = dialog.workingOrder();
             // The line editor must be the only dialog that appeared; a further question, such as
             // a warning, would make the lists differ.
             QCOMPARE(p_gui.prompt().dialogs(), QStringList{QStringLiteral("frmItemModif")});
             QCOMPARE(order->getNumberOfItems(), 1u);
             QCOMPARE(order->itemAt(0)->getQuantity(), Quantity(45.4609));
             // 45.4609 L at 2.00 is 90.9218, rounded to 90.92. With the US gallon it would be
             // 75.71.
             QCOMPARE(order->getAmountBeforeDiscount(), Amount(90.92));
         }},
        {"PLU editor: a line of 2 imperial gallons, the second Drinks and the second GST",
         [](Twins &p_twins, GuiFixture &p_gui) {
             answerLineEditor(p_gui.prompt(), QStringLiteral("2"), ImperialGallonShown);
             LaunchHost host;
             // Declared outside the block because it is needed after the editor is gone, to find
             // the PLU in the reopened campaign.
             quint32 made = 0;
             {
                 frmPLU editor(p_twins.campaign.get(), &host.window);
                 QVERIFY(p_gui.show(editor));
                 named<QLineEdit>(&editor, "m_name")->setText(QStringLiteral("Churn"));
                 named<AmountEdit>(&editor, "m_price")->setAmount(Amount(20));
                 QVERIFY(choose(named<QComboBox>(&editor, "m_category"),
                                p_twins.apart(ObjectType::PLUCat, p_twins.pluCats[1], QStringLiteral("Drinks"))));
                 QVERIFY(tickShown(named<QListWidget>(&editor, "m_taxes"),
                                   p_twins.apart(ObjectType::Tax, p_twins.taxes[1], QStringLiteral("GST"))));
                 QVERIFY(pickRow(editor, "m_products", QStringLiteral("Milk")));
                 // Adds the picked product as a line, which opens the line editor scripted at the
                 // top of this case.
                 clickNamed(editor, "m_btnAdd");
                 QVERIFY(DialogDriver(editor).ok());
                 QVERIFY(DialogDriver(editor).accepted());
                 made = editor.answer().value(QStringLiteral("id")).toUInt();
             }
             QVERIFY(p_twins.reopen());
             const PLU *plu = p_twins.campaign->getPLU(made, TypeID::ById);
             QVERIFY(plu);
             QCOMPARE(plu->getCategoryId(), p_twins.pluCats[1]);
             // The whole list is compared, so the first GST being ticked as well would fail too.
             QCOMPARE(plu->getTaxIds(), (QList<uint>{p_twins.taxes[1]}));
             // The line is expected as product id, "x" and quantity: 2 x 4.54609 = 9.09218, shown
             // with four decimals as 9.0922.
             QCOMPARE(linesOf(plu), (QStringList{QStringLiteral("%1x9.0922").arg(p_twins.milk)}));
         }},
        {"cash adjustment: the second Voucher",
         [](Twins &p_twins, GuiFixture &p_gui) {
             p_gui.prompt().onDialog<frmAdjustment>([&p_twins](frmAdjustment &p_editor) {
                 named<AmountEdit>(&p_editor, "m_amount")->loadText(QStringLiteral("30"));
                 QVERIFY(choose(named<QComboBox>(&p_editor, "m_paymentMode"),
                                p_twins.apart(ObjectType::PaymentMode, p_twins.modes[1], QStringLiteral("Voucher"))));
                 named<QPlainTextEdit>(&p_editor, "m_reason")->setPlainText(QStringLiteral("Float"));
                 QVERIFY(DialogDriver(p_editor).ok());
             });
             {
                 // The block ends before reopen(), as in the stock adjustment case, so the window
                 // does not outlive its campaign.
                 frmCashAdjustments dialog(p_twins.campaign.get(), nullptr);
                 QVERIFY(p_gui.show(dialog));
                 clickNamed(dialog, "m_btnAdd");
             }
             QVERIFY(p_twins.reopen());
             QCOMPARE(p_twins.campaign->getNumberOfCashAdjustments(), 1u);
             QCOMPARE(p_twins.campaign->getCashAdjustment(0)->getPaymentMode()->getId(), p_twins.modes[1]);
         }},
        {"payment editor: the second Voucher",
         [](Twins &p_twins, GuiFixture &p_gui) {
             // The customer Alice is passed as owner, since a payment is added for someone.
             const quint32 id = addThroughEditor(p_twins, p_gui, LaunchId::PaymentEditor, [&](EditorDriver &p_driver) {
                 auto *row = p_driver.get<PaymentWidget>(QStringLiteral("paymentRow1"));
                 row->amountEdit->setText(QStringLiteral("5"));
                 QVERIFY(choose(row->paymentModeBox,
                                p_twins.apart(ObjectType::PaymentMode, p_twins.modes[1], QStringLiteral("Voucher"))));
                 // Queued while the form is being filled, because the question comes when Add is
                 // clicked, after this function has returned.
                 p_gui.prompt().answer(QMessageBox::Yes); // more than due
             }, p_twins.alice);
             // Checked first, as 0 stands for nothing stored and the next line dereferences what
             // it looks up.
             QVERIFY(id != 0);
             QCOMPARE(p_twins.campaign->getPayment(id, TypeID::ById)->getPaymentMode()->getId(), p_twins.modes[1]);
         }},
        {"expense editor: the second Voucher",
         [](Twins &p_twins, GuiFixture &p_gui) {
             const quint32 id = addThroughEditor(p_twins, p_gui, LaunchId::ExpenseEditor, [&](EditorDriver &p_driver) {
                 p_driver.set(QStringLiteral("amount1"), QStringLiteral("12"));
                 QVERIFY(choose(p_driver.get<QComboBox>(QStringLiteral("choice1")),
                                p_twins.apart(ObjectType::PaymentMode, p_twins.modes[1], QStringLiteral("Voucher"))));
                 p_driver.set(QStringLiteral("textEdit1"), QStringLiteral("Stamps"));
             });
             QVERIFY(id != 0);
             QCOMPARE(p_twins.campaign->getExpense(id, TypeID::ById)->getPaymentMode()->getId(), p_twins.modes[1]);
         }},
        {"product editor: the second Dairy, the second Acme and the second GST",
         [](Twins &p_twins, GuiFixture &p_gui) {
             const quint32 id = addThroughEditor(p_twins, p_gui, LaunchId::ProductEditor, [&](EditorDriver &p_driver) {
                 p_driver.set(QStringList{QStringLiteral("lineEdit1=Cream"), QStringLiteral("amount1=1"),
                                          QStringLiteral("amount2=3")});
                 QVERIFY(choose(p_driver.get<QComboBox>(QStringLiteral("choice1")),
                                p_twins.apart(ObjectType::ProductCat, p_twins.productCats[1], QStringLiteral("Dairy"))));
                 QVERIFY(choose(p_driver.get<QComboBox>(QStringLiteral("choice2")),
                                p_twins.apart(ObjectType::Supplier, p_twins.suppliers[1], QStringLiteral("Acme"))));
                 // This box lists units by full name, which already differs between the gallons,
                 // so no bracketed addition is expected here.
                 QVERIFY(choose(p_driver.get<QComboBox>(QStringLiteral("choice4")), QStringLiteral("Imperial Gallon")));
                 QVERIFY(tickShown(p_driver.get<QListWidget>(QStringLiteral("taxList")),
                                   p_twins.apart(ObjectType::Tax, p_twins.taxes[1], QStringLiteral("GST"))));
             });
             const Product *cream = p_twins.campaign->getProduct(id, TypeID::ById);
             // Also covers the case where nothing was added: the id is then 0 and is not checked
             // separately.
             QVERIFY(cream);
             QCOMPARE(cream->getCategoryId(), p_twins.productCats[1]);
             QCOMPARE(cream->getIdSupplier(), p_twins.suppliers[1]);
             // The unit is compared by its id, as the abbreviation is the same for both gallons.
             QCOMPARE(cream->getUnit()->getId(), ImperialGallon);
             QCOMPARE(cream->getTaxIds(), (QList<uint>{p_twins.taxes[1]}));
         }},
        {"customer editor: the second Regulars",
         [](Twins &p_twins, GuiFixture &p_gui) {
             const quint32 id = addThroughEditor(p_twins, p_gui, LaunchId::CustomerEditor, [&](EditorDriver &p_driver) {
                 p_driver.set(QStringList{QStringLiteral("lineEdit1=Green"), QStringLiteral("lineEdit2=Cy")});
                 QVERIFY(choose(p_driver.get<QComboBox>(QStringLiteral("choice1")),
                                p_twins.apart(ObjectType::CustomerCat, p_twins.customerCats[1], QStringLiteral("Regulars"))));
             });
             QVERIFY(id != 0);
             QCOMPARE(p_twins.campaign->getCustomer(id, TypeID::ById)->getCategory()->getId(), p_twins.customerCats[1]);
         }},
        {"vendor editor: the second Staff",
         [](Twins &p_twins, GuiFixture &p_gui) {
             const quint32 id = addThroughEditor(p_twins, p_gui, LaunchId::VendorEditor, [&](EditorDriver &p_driver) {
                 p_driver.set(QStringList{QStringLiteral("lineEdit1=Wu"), QStringLiteral("lineEdit2=Wendy")});
                 QVERIFY(choose(p_driver.get<QComboBox>(QStringLiteral("choice1")),
                                p_twins.apart(ObjectType::VendorCat, p_twins.vendorCats[1], QStringLiteral("Staff"))));
             });
             QVERIFY(id != 0);
             QCOMPARE(p_twins.campaign->getVendor(id, TypeID::ById)->getCategory()->getId(), p_twins.vendorCats[1]);
         }},
        {"donator choice: the second Doe, Jane",
         [](Twins &p_twins, GuiFixture &p_gui) {
             // This window stores nothing; what counts is the id it hands back, so the campaign is
             // not reopened.
             frmSelectDonator dialog(true, p_twins.campaign.get());
             QVERIFY(p_gui.show(dialog));
             QVERIFY(choose(named<QComboBox>(&dialog, "m_donators"),
                            p_twins.apart(ObjectType::Donator, p_twins.donators[1], QStringLiteral("Doe, Jane"))));
             QVERIFY(DialogDriver(dialog).ok());
             QVERIFY(DialogDriver(dialog).accepted());
             QCOMPARE(dialog.answer().value(QStringLiteral("id")).toUInt(), p_twins.donators[1]);
         }},
        {"lookup: the customers of the second Regulars",
         [](Twins &p_twins, GuiFixture &p_gui) {
             // Receives a position in the customer list, not an id, which is why it is passed to
             // getCustomer() without TypeID::ById below. It starts at -1, meaning nothing chosen.
             int chosen = -1;
             frmLookup lookup(ObjectType::Customer, &chosen, p_twins.campaign.get());
             QVERIFY(p_gui.show(lookup));
             QVERIFY(choose(lookup.categoryBox(),
                            p_twins.apart(ObjectType::CustomerCat, p_twins.customerCats[1], QStringLiteral("Regulars"))));
             // Bea is the one customer of the second Regulars. The count alone would not do, since
             // the first Regulars also has just one, Alice; the id compared below settles it.
             QCOMPARE(lookup.resultList()->count(), 1);
             QVERIFY(DialogDriver(lookup).ok());
             QCOMPARE(p_twins.campaign->getCustomer(uint(chosen))->getId(), p_twins.bea);
         }},
        {"previous periods: the reports of the second Spring",
         [](Twins &p_twins, GuiFixture &p_gui) {
             LaunchHost host;
             Campaign *made = nullptr;
             // Must be in place before the button is clicked. The page made here notes which
             // campaign the window asked to have reported, without building the real reports page.
             host.launcher->pages().setFactory(QString::fromLatin1(PageId::Reports), [&made](Campaign *p_campaign) -> QWidget * {
                 made = p_campaign;
                 return new RecordedPage(p_campaign);
             });
             auto *browser = new frmBrowsePreviousPeriods(p_twins.campaign.get(), &host.window);
             QVERIFY(p_gui.show(*browser));
             const TimePeriod *second = p_twins.campaign->getPreviousPeriod(p_twins.periods[1], TypeID::ById);
             // The dates are written in the short format of the default locale, so the expected
             // text follows the machine's settings as the window's own text does.
             const QString dates = QStringLiteral("%1 - %2").arg(QLocale().toString(second->getStartDate(), QLocale::ShortFormat),
                                                                 QLocale().toString(second->getEndDate(), QLocale::ShortFormat));
             // Closed the same day, the two also share their dates: their numbers tell them apart.
             QVERIFY(choose(named<QComboBox>(browser, "m_periods"),
                            QStringLiteral("Spring (%1, %2)").arg(dates, second->getFormattedId())));
             clickNamed(*browser, "m_btnReports");
             // Compares addresses: the page must have been made on the very campaign object that
             // the second period hands out. If the click opened no page, made is still null and
             // the comparison fails.
             QCOMPARE(made, second->getCampaignForTimePeriod());
         }},
    };
    return all;
}

} // namespace

/** Every window that chooses from a list of campaign objects acts on the object chosen, by
 *  its stored id: where two entries would show the same text (the two standard gallons,
 *  two categories of one name), the list tells them apart, and the one chosen is the one
 *  stored and counted. */
class TestAlikeChoices : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void theChosenOneIsStoredAndCounted_data()
    {
        // The row carries only the index of the case; the function itself is fetched from cases()
        // when the row runs.
        QTest::addColumn<int>("window");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }

    void theChosenOneIsStoredAndCounted()
    {
        QFETCH(int, window);
        // Built anew for each row, so what one case stores or deletes cannot affect the next.
        Twins twins;
        QVERIFY(twins.campaign);
        // The premise of the gallon cases: were the abbreviations different, the entries would not
        // be twins and those cases would prove nothing.
        QCOMPARE(twins.campaign->getUnit(UsGallon, TypeID::ById)->getAbbreviation(),
                 twins.campaign->getUnit(ImperialGallon, TypeID::ById)->getAbbreviation());
        // Last on purpose: a failed check inside the case returns only from the case, so anything
        // added after this line would still run.
        cases().at(window).run(twins, gui());
    }

    /** The two gallons as the converter and the stock adjustment show them. */
    void screenshotAlikeUnits()
    {
        // Declared before the windows, so it is destroyed after them and their campaign stays
        // valid for as long as they exist.
        Twins twins;
        frmUnitConverter converter(twins.campaign.get());
        // The choices are made before the window is shown, so the picture already holds the result
        // for them.
        QVERIFY(choose(named<QComboBox>(&converter, "m_type"), QStringLiteral("Volume")));
        QVERIFY(choose(named<QComboBox>(&converter, "m_from"), ImperialGallonShown));
        QVERIFY(choose(named<QComboBox>(&converter, "m_to"), QStringLiteral("L")));
        named<QLineEdit>(&converter, "m_amount")->setText(QStringLiteral("10"));
        QVERIFY(gui().show(converter));
        QVERIFY(shoot(converter, QStringLiteral("catalogue/alikeunitsconverter")));
        // The pointer returned is owned here and released at the end of the slot, before the
        // campaign goes.
        const std::unique_ptr<frmAdjustment> editor(frmAdjustment::newStock(twins.milk, twins.campaign.get(), nullptr));
        QVERIFY(choose(named<QComboBox>(editor.get(), "m_unit"), UsGallonShown));
        QVERIFY(gui().show(*editor));
        QVERIFY(shoot(*editor, QStringLiteral("catalogue/alikeunitsadjustment")));
    }
};

// The moc include at the end is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would not be linked in.
KELVOR_TEST(TestAlikeChoices)

} // namespace AlikeChoicesTests
#include "tst_alikechoices.moc"
