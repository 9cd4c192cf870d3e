/*
 * Drives the orders, payments and deliveries pages with simulated clicks and keys, then checks the
 * window each asks to open, the messages it raises and what the campaign holds afterwards. No real
 * dialog is needed: the PageHost records each launch with its id and arguments, and the scripted
 * prompt answers questions and lookups and keeps what was asked. A test first sets the campaign or
 * the settings, then makes the page and passes it to show(), which puts it under the host and
 * selects a row. Answers and lookup handlers must be given before the click that needs them.
 * Expected ids, names and amounts come from the shared TableShop.
 */
#include "pagehost.h"

#include "pages/deliverypage.h"
#include "pages/objectpage.h"
#include "pages/order2page.h"
#include "pages/orderpage.h"
#include "pages/paymentpage.h"

#include "foundation/campaignmodel.h"
#include "foundation/elidedlabel.h"
#include "foundation/frmlookup.h"
#include "foundation/kelvortable.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/programtranslation.h"
#include "support/gui/screenshot.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace OperationPagesTests {

using namespace KELVOR;
using namespace KelvorTest;

/** The orders, payments and deliveries pages: what each opens by id (the order and
 *  delivery dialogs, the point of sale, the editor of payments, the report window), what it
 *  asks, and what the campaign holds after its own actions (copies, the paid state). */
class TestOperationPages : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row, so the two names must change together.
    void addingOrders_data();
    void addingOrders();
    void deliveredOrdersLock_data();
    void deliveredOrdersLock();
    void deletingAnOrder();
    void copyingOrders();
    void copyBeyondTheStock();
    void invoicePaths_data();
    void invoicePaths();
    void vendorSession();
    void vendorPageTitles_data();
    void vendorPageTitles();
    void payments();
    void noActivePaymentMode();
    void addingDeliveries();
    void copyingDeliveries();
    void paidState();
    void screenshot();

protected:
    void prepare() override
    {
        // The tests compare the launch list with exact counts, so they rely on a host that has
        // recorded nothing yet.
        m_host = std::make_unique<PageHost>(gui().prompt());
        // The shop has users: its administrator works here (a vendor in the vendor's session).
        QVERIFY(campaign().loginUser(shop().ursula, QStringLiteral("pw")));
    }
    // The pages go before the campaign they show.
    void tidy() override { m_host.reset(); }

private:
    TableShop &shop() { return gui().shop(); }
    Campaign &campaign() { return *shop().campaign; }
    /** Shows the page below the host, with the object's row current (none: no row). */
    bool show(ObjectPage *p_page, const CampaignObject *p_current);
    // Returns the questions asked so far as "title: text", in the order asked, so one comparison
    // checks both the wording and that nothing else was asked.
    QStringList seen() const;

    // Owner of the widget the pages are parented to. Resetting it deletes the pages as well, which
    // is why the tests keep plain pointers to them.
    std::unique_ptr<PageHost> m_host;
};

// Returns false when the host cannot be shown, the page has no table named "m_table" or the click
// on the row fails. Callers wrap it in QVERIFY so that they stop there.
bool TestOperationPages::show(ObjectPage *p_page, const CampaignObject *p_current)
{
    // The page must be parented before the host is shown: Qt hides a widget when its parent
    // changes and leaves it hidden under a parent that is already visible.
    p_page->setParent(m_host->widget());
    if (!gui().show(*m_host->widget()))
        return false;
    if (!p_current)
        return true;
    // The row is asked of the model and not written as a number, so the tests do not depend on how
    // the table is sorted.
    auto *table = named<KELVORTable>(p_page, "m_table");
    return table && TableDriver(*table).click(table->model()->rowOf(p_current));
}

QStringList TestOperationPages::seen() const
{
    QStringList texts;
    // The cast lets this const method call gui(); the prompt is only read. A question without a
    // title yields a text that starts with ": ", as copyBeyondTheStock() expects.
    for (const ScriptedPrompt::Asked &question : const_cast<TestOperationPages *>(this)->gui().prompt().asked)
        texts << question.title + QStringLiteral(": ") + question.text;
    return texts;
}

// An empty "opened" means that nothing may be launched. The two rows for the order dialog differ
// only in the trigger, so the button and the F4 key are held to the same result.
void TestOperationPages::addingOrders_data()
{
    QTest::addColumn<bool>("standardDialog");
    QTest::addColumn<bool>("customers");
    QTest::addColumn<bool>("vendorChosen");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("opened");
    QTest::newRow("the order dialog") << true << true << true << false << QString::fromLatin1(LaunchId::OrderDialog);
    QTest::newRow("F4 as the button") << true << true << true << true << QString::fromLatin1(LaunchId::OrderDialog);
    QTest::newRow("the point of sale of the vendor chosen")
        << false << true << true << false << QString::fromLatin1(LaunchId::POSScreen);
    // Cancelling is no error: this row expects neither a launch nor a message.
    QTest::newRow("the vendor lookup cancelled") << false << true << false << false << QString();
    // The empty campaign has no vendor to choose, so this row also fails if the lookup comes up
    // before the refusal.
    QTest::newRow("no customer for the point of sale") << false << false << true << false << QString();
}

void TestOperationPages::addingOrders()
{
    QFETCH(bool, standardDialog);
    QFETCH(bool, customers);
    QFETCH(bool, vendorChosen);
    QFETCH(bool, byKey);
    QFETCH(QString, opened);
    // This setting decides what adding an order opens: the order dialog when true, the point of
    // sale, after a vendor lookup, when false.
    SettingKeys::OrderStandardDialog.setValue(standardDialog);
    std::unique_ptr<Campaign> empty(Campaign::newCampaign_File(QStringLiteral("Empty"), QString()));
    // A newly made campaign stands in for one without customers, so the shop itself need not be
    // emptied.
    Campaign &used = customers ? campaign() : *empty;
    ObjectPage *page = OrderPageActions::makePage(&used);
    QVERIFY(show(page, nullptr));
    // Registered before the click, because the page opens the lookup while it handles the click. A
    // QVERIFY that fails in here leaves only the lambda; the test function goes on to its own
    // checks.
    gui().prompt().onDialog<frmLookup>([this, vendorChosen](frmLookup &p_lookup) {
        // Active vendors only, and the status chooser locked.
        QVERIFY(!p_lookup.statusBox()->isEnabled());
        QCOMPARE(p_lookup.statusBox()->currentIndex(), 1);
        LookupDriver lookup(p_lookup);
        QVERIFY(vendorChosen ? lookup.choose(QStringLiteral("101\t Wu, Wendy")) : lookup.cancel());
    });
    // The key goes to the page itself, not to the button, so the page's own handling of F4 is what
    // is tested.
    if (byKey)
        QTest::keyClick(page, Qt::Key_F4);
    else
        QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);

    // The casts give both sides of the comparison the same type.
    QCOMPARE(m_host->launches.size(), qsizetype(opened.isEmpty() ? 0 : 1));
    if (!opened.isEmpty()) {
        QCOMPARE(m_host->launches.first().id, opened);
        // The arguments differ by target: the point of sale gets the id of the vendor picked in
        // the lookup, the order dialog gets the mode "add".
        if (opened == QLatin1String(LaunchId::POSScreen))
            QCOMPARE(m_host->launches.first().in.value(QStringLiteral("vendor")).toUInt(), shop().wendy->getId());
        else
            QCOMPARE(m_host->launches.first().in.value(QStringLiteral("mode")).toString(), QStringLiteral("add"));
    }
    // Only the row without customers may raise a message, and exactly one.
    QCOMPARE(seen(), customers ? QStringList()
                               : QStringList{QStringLiteral("Open POS Screen: Error : You cannot open the POS Screen "
                                                            "if there is no customer in the campaign.")});
}

void TestOperationPages::deliveredOrdersLock_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the campaign forbids it") << false;
    QTest::newRow("the campaign allows it") << true;
}

// Relies on the shop's first order counting as delivered. Forbidden gives no launch and one
// message, allowed gives one launch and no message; checking both sides catches a page that warns
// and opens all the same.
void TestOperationPages::deliveredOrdersLock()
{
    QFETCH(bool, allowed);
    campaign().setAllowModifIfDelivered(allowed);
    ObjectPage *page = OrderPageActions::makePage(&campaign());
    QVERIFY(show(page, shop().firstOrder));
    QTest::mouseClick(usable<QPushButton>(page, "m_btnModify"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(allowed ? 1 : 0));
    QCOMPARE(seen(), allowed ? QStringList()
                             : QStringList{QStringLiteral(
                                   "Modify Order: You cannot modify an order that is delivered. Note that this setting "
                                   "can be changed in the Campaign Properties dialog.")});
}

void TestOperationPages::deletingAnOrder()
{
    ObjectPage *page = OrderPageActions::makePage(&campaign());
    QVERIFY(show(page, shop().secondOrder));
    // The id and its printed form are read while the order still exists; after the click the
    // pointer must not be used.
    const quint32 id = shop().secondOrder->getId();
    const QString formatted = shop().secondOrder->getFormattedId();
    // Queued before the click, since the page asks for confirmation while it handles it.
    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    QCOMPARE(seen(), QStringList{QStringLiteral("Delete Order: Are you sure you really want to delete the order # '%1' ?")
                                     .arg(formatted)});
    // The lookup by stored id must now give null, which shows that the order has left the campaign
    // and not just the table.
    QVERIFY(!campaign().getOrder(id, TypeID::ById));
}

// A copy takes the campaign's next invoice number and lines of its own, and opens in the
// order dialog.
void TestOperationPages::copyingOrders()
{
    shop().firstOrder->addItem(shop().coffee, 1);
    Order *source = shop().firstOrder;
    // Counted before the copy is made. The copy must get the next number: with a count of 4, for
    // example, its invoice number would be "5".
    const uint invoices = campaign().getNumberOfOrdersFacture();
    ObjectPage *page = OrderPageActions::makePage(&campaign());
    QVERIFY(show(page, source));
    page->addViaCopy();
    QCOMPARE(seen(), QStringList{QStringLiteral("Add Via Copy: Order %1 has been copied succesfully.")
                                     .arg(source->getFormattedId())});
    // The new order is expected at the end of the campaign's list, at index count minus one. The
    // check against the source guards against a copy that was never added.
    const Order *copy = campaign().getOrder(campaign().getNumberOfOrders() - 1);
    QVERIFY(copy != source);
    QCOMPARE(copy->getFactureId(), QString::number(invoices + 1));
    QCOMPARE(copy->getNumberOfItems(), source->getNumberOfItems());
    // Different pointers alone could still share data, so the copy's quantity is set to 9 and the
    // source must keep its 2.
    QVERIFY(copy->itemAt(0) != source->itemAt(0));
    copy->itemAt(0)->setQuantity(Quantity(9));
    QCOMPARE(source->itemAt(0)->getQuantity(), Quantity(2));
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    // The dialog has to open on the copy; the source's id here would let the person edit the wrong
    // order.
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("id")).toUInt(), copy->getId());
}

void TestOperationPages::copyBeyondTheStock()
{
    // Flour has 3 kg delivered and 1.5 kg taken away: 4 kg go beyond.
    shop().firstOrder->addItem(std::make_unique<OrderItem>(shop().flour, Quantity(4), &campaign()).get());
    // Counted after the line is added and before the copy is tried, so an unchanged count proves
    // that the refusal left no half-made order behind.
    const uint orders = campaign().getNumberOfOrders();
    ObjectPage *page = OrderPageActions::makePage(&campaign());
    QVERIFY(show(page, shop().firstOrder));
    page->addViaCopy();
    // The message has no title, hence the leading ": ". It is the only one expected, so the
    // success message of copyingOrders() must not follow it.
    QCOMPARE(seen(), QStringList{QStringLiteral(": La quantité est supérieure au stock")});
    QCOMPARE(campaign().getNumberOfOrders(), orders);
}

void TestOperationPages::invoicePaths_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("opened");
    QTest::newRow("delivery note") << "Invoices/orderinv.html" << 0 << "/Reports/Invoices/orderinv.html";
    QTest::newRow("invoice") << "Invoices/orderinv.html" << 1 << "/Reports/Invoices/orderinv1.html";
    // Guards against treating a digit anywhere in the path as the type's number: the 0 in the
    // folder name has to survive.
    QTest::newRow("a digit in a folder stays") << "Invoices0/orderinv.html" << 0 << "/Reports/Invoices0/orderinv.html";
}

void TestOperationPages::invoicePaths()
{
    QFETCH(QString, stored);
    QFETCH(int, type);
    QFETCH(QString, opened);
    SettingKeys::OrderInvoicePath.setValue(stored);
    ObjectPage *page = OrderPageActions::makePage(&campaign());
    QVERIFY(show(page, shop().firstOrder));
    named<QComboBox>(page, "m_reportType")->setCurrentIndex(type);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnShow"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::Report));
    // Only the end of the path is compared, because what stands before "/share" depends on where
    // the program is. On failure the whole path is printed.
    QVERIFY2(m_host->launches.first().in.value(QStringLiteral("path")).toString().endsWith(QStringLiteral("/share") + opened),
             qPrintable(m_host->launches.first().in.value(QStringLiteral("path")).toString()));
    // The report gets the order's internal id, unlike the dialogs, which get the id from getId().
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("object")).toUInt(), shop().firstOrder->getInternalId());
}

// A vendor's own orders and figures, acted on without a user's rights; the page reloads
// itself.
void TestOperationPages::vendorSession()
{
    // Vendor login is allowed and the vendor given a name and password before the login is tried.
    // From then on the session is the vendor's and no longer the administrator's from prepare().
    campaign().setAllowVendorLogin(true);
    shop().victor->setLoginInfos(QStringLiteral("victor"), QStringLiteral("pw"), MD5Hashed::NotHashed);
    QVERIFY(campaign().loginVendor(shop().victor, QStringLiteral("pw")));
    campaign().recalculateAmounts();
    const Amount own = shop().firstOrder->getAmountWithTaxes();
    // A precondition of the header check: were the vendor's sales equal to the campaign's, a
    // header showing the wrong total would pass.
    QVERIFY(own < campaign().getTotalGrossSales());
    ObjectPage *page = OrderPageActions::makePage(&campaign());
    QVERIFY(show(page, shop().firstOrder));
    // The page's own title (the panel has one of the same name).
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("m_title"), Qt::FindDirectChildrenOnly)->text(),
             QStringLiteral("Orders for  Vance, Victor"));
    QCOMPARE(page->table()->model()->rowCount(), 1);
    // The header counts what the vendor sees: its one order of the campaign's two.
    const auto header = [page] {
        // A lambda, so that the labels are read afresh at each call, once before the deletion and
        // once after it.
        return named<QLabel>(page, "m_count")->text() + QLatin1Char('|') + named<QLabel>(page, "m_figure")->text();
    };
    QCOMPARE(header(), QStringLiteral("Number of Orders : 1|Total Gross Sales : %1").arg(campaign().formatCurrency(own)));
    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    // The campaign keeps the order that this vendor does not see, so 1 remains here while the
    // page's table goes down to 0.
    QCOMPARE(campaign().getNumberOfOrders(), 1u);
    QCOMPARE(page->table()->model()->rowCount(), 0);
    // The table is already empty before this, but the header is compared only once pending events
    // have run, as the page's reload may still be waiting.
    settle();
    QCOMPARE(header(), QStringLiteral("Number of Orders : 0|Total Gross Sales : %1").arg(campaign().formatCurrency(Amount(0))));
}

void TestOperationPages::vendorPageTitles_data()
{
    QTest::addColumn<bool>("secondSeries");
    QTest::addColumn<QString>("title");
    QTest::newRow("orders") << false << QStringLiteral("Orders for Vance, Victor");
    QTest::newRow("second-series orders") << true << QStringLiteral("Second-series orders for Vance, Victor");
}

// In a vendor's session the orders pages name the vendor, as the person reads them in
// English: one blank between the words.
void TestOperationPages::vendorPageTitles()
{
    QFETCH(bool, secondSeries);
    QFETCH(QString, title);
    // Without a translation the title has two blanks after "for", as vendorSession() expects.
    // Installed before the page is made, and held in a local so that it lasts for the whole test.
    const ProgramTranslation english;
    QVERIFY(english.isInstalled());
    campaign().setAllowVendorLogin(true);
    shop().victor->setLoginInfos(QStringLiteral("victor"), QStringLiteral("pw"), MD5Hashed::NotHashed);
    QVERIFY(campaign().loginVendor(shop().victor, QStringLiteral("pw")));
    ObjectPage *page = secondSeries ? Order2PageActions::makePage(&campaign()) : OrderPageActions::makePage(&campaign());
    QVERIFY(show(page, nullptr));
    // Limited to direct children because the panel inside the page holds a label with the same
    // name.
    const auto *shown = page->findChild<ElidedLabel *>(QStringLiteral("m_title"), Qt::FindDirectChildrenOnly);
    QVERIFY(shown);
    QCOMPARE(shown->text(), title);
    // text() is the title as set and shownText() the one displayed; both must be whole, so a title
    // cut short for lack of width fails.
    QCOMPARE(shown->shownText(), title);
}

void TestOperationPages::payments()
{
    ObjectPage *page = PaymentPageActions::makePage(&campaign());
    QVERIFY(show(page, shop().alice));
    // Two tables work together here: this one lists the customers, and "m_paymentTable" the
    // payments of the customer who is current.
    auto *table = named<KELVORTable>(page, "m_table");
    auto *payments = named<QTableWidget>(page, "m_paymentTable");
    QCOMPARE(payments->rowCount(), 1);
    QCOMPARE(payments->item(0, 3)->text(), QStringLiteral("2024-03-06"));

    // A double click on a customer starts a new payment for her; one on a payment, further down,
    // opens that payment by its id.
    QVERIFY(TableDriver(*table).doubleClick(table->model()->rowOf(shop().alice)));
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.at(0).in.value(QStringLiteral("mode")).toString(), QStringLiteral("add"));
    QCOMPARE(m_host->launches.at(0).in.value(QStringLiteral("owner")).toUInt(), shop().alice->getId());

    const QPoint firstPayment = payments->visualItemRect(payments->item(0, 0)).center();
    // Qt's item views accept a double click only on the cell that was pressed last, so a plain
    // click goes first. That click must launch nothing: the total below is 2, one from each double
    // click.
    QTest::mouseClick(payments->viewport(), Qt::LeftButton, {}, firstPayment);
    QTest::mouseDClick(payments->viewport(), Qt::LeftButton, {}, firstPayment);
    QCOMPARE(m_host->launches.size(), qsizetype(2));
    QCOMPARE(m_host->launches.at(1).in.value(QStringLiteral("id")).toUInt(), shop().payment->getId());

    // Deleted by its stored id; the central view's reload keeps the customer current.
    payments->setCurrentCell(0, 0);
    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    QCOMPARE(campaign().getNumberOfPayments(), 0u);
    // Stands for the reload by the central view. It must not lose the selection, or the payments
    // shown would belong to another customer or to none.
    page->reloadUI();
    QCOMPARE(page->currentId(), std::optional<quint32>(shop().alice->getId()));
    QCOMPARE(payments->rowCount(), 0);
}

void TestOperationPages::noActivePaymentMode()
{
    // With cash inactive the shop has no active payment mode left. Giving the shop a second active
    // mode would make this test fail.
    shop().cash->setStatus(false);
    ObjectPage *page = PaymentPageActions::makePage(&campaign());
    QVERIFY(show(page, shop().alice));
    QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
    QCOMPARE(seen(), QStringList{QStringLiteral("Add Adjustment: Impossible to create a new payment : there is no "
                                                "active payment mode in the campaign.")});
    QVERIFY(m_host->launches.isEmpty());
}

void TestOperationPages::addingDeliveries()
{
    ObjectPage *page = DeliveryPageActions::makePage(&campaign());
    QVERIFY(show(page, nullptr));
    // The same rule as for vendors in addingOrders(): the status chooser is locked on index 1. The
    // entry's text is the supplier's id, a tab, a blank and the name.
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) {
        QVERIFY(!p_lookup.statusBox()->isEnabled());
        QCOMPARE(p_lookup.statusBox()->currentIndex(), 1);
        QVERIFY(LookupDriver(p_lookup).choose(QStringLiteral("7\t Millers")));
    });
    QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::DeliveryDialog));
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("supplier")).toUInt(), shop().millers->getId());
}

void TestOperationPages::copyingDeliveries()
{
    auto *source = static_cast<Delivery *>(shop().deliveries.first());
    // Paid state and extra costs are set to values that a new delivery would not be expected to
    // have, so the checks below can tell what is carried over (costs, date, items) from what is
    // reset (the paid state).
    source->setIsPaid(true);
    source->setExtraCosts(Amount(2.5));
    ObjectPage *page = DeliveryPageActions::makePage(&campaign());
    QVERIFY(show(page, source));
    QTest::mouseClick(usable<QPushButton>(page, "m_btnCopy"), Qt::LeftButton);
    QCOMPARE(seen(), QStringList{QStringLiteral("Add Via Copy: Delivery %1 has been copied succesfully.")
                                     .arg(source->getFormattedId())});
    const Delivery *copy = campaign().getDelivery(campaign().getNumberOfDeliveries() - 1);
    QVERIFY(copy != source);
    QVERIFY(!copy->isPaid());
    QCOMPARE(copy->getExtraCosts(), Amount(2.5));
    QCOMPARE(copy->getDate(), source->getDate());
    QCOMPARE(copy->getNumberOfItems(), 1u);
    // The copy needs an item of its own; a shared one would let a change to one delivery alter the
    // other.
    QVERIFY(copy->getItem(0) != source->getItem(0));
}

// The chooser starts on the present state; the totals follow the choice at once.
void TestOperationPages::paidState()
{
    auto *delivery = static_cast<Delivery *>(shop().deliveries.first());
    delivery->setIsPaid(true);
    // The paid state was set directly on the delivery, so the totals are recalculated by hand.
    // After the choice made through the page no such call is made, which shows that the page sees
    // to it.
    campaign().recalculateAmounts();
    const Amount paid = campaign().getTotalDeliveryCosts();
    // Were the total zero already, the later check for zero would prove nothing.
    QVERIFY(paid > Amount());
    ObjectPage *page = DeliveryPageActions::makePage(&campaign());
    QVERIFY(show(page, delivery));
    QCOMPARE(named<QLabel>(page, "m_figure")->text(),
             QStringLiteral("Total Current Delivery Costs : ") + campaign().formatCurrency(paid));
    gui().prompt().answer(QStringLiteral("Not Paid"));
    QTest::mouseClick(usable<QPushButton>(page, "m_btnPaidState"), Qt::LeftButton);
    // The extra parentheses keep the macro from taking the comma inside the braces as a separator
    // between its arguments.
    QCOMPARE(gui().prompt().asked.first().items, (QStringList{QStringLiteral("Paid"), QStringLiteral("Not Paid")}));
    QVERIFY(!delivery->isPaid());
    QCOMPARE(campaign().getTotalDeliveryCosts(), Amount());
    // The campaign's total is checked before this reload and the label after it.
    page->reloadUI();
    QCOMPARE(named<QLabel>(page, "m_figure")->text(),
             QStringLiteral("Total Delivery Costs : ") + campaign().formatCurrency(Amount()));
}

void TestOperationPages::screenshot()
{
    const std::unique_ptr<Campaign> example = exampleCampaign();
    QVERIFY(example);
    // The login in prepare() holds for the shop's campaign only, so the example campaign needs one
    // of its own.
    QVERIFY(example->loginUser(example->getUser(0), QStringLiteral("admin")));
    // Brings the amounts up to date before the page is made, so that the picture shows current
    // figures.
    example->recalculateAmounts();
    ObjectPage *page = OrderPageActions::makePage(example.get());
    QVERIFY(show(page, example->getOrder(0)));
    QVERIFY(shoot(*page, QStringLiteral("pages/orders")));
}

// The moc file included at the end is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
KELVOR_TEST(TestOperationPages)

} // namespace OperationPagesTests
#include "tst_operationpages.moc"
