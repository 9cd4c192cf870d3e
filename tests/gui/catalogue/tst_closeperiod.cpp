/*
 * Drives the dialog that closes the current period of a campaign and checks what it leaves behind
 * in memory, in a saved file and in a database. The answers to its question boxes are queued on
 * the scripted prompt before OK is pressed, so they must stand in the order in which the dialog
 * asks. operationsOf() turns a campaign into comparable texts, and the tests in which the close is
 * refused or broken off compare them before and after. prepare() adds the operations that make the
 * dialog ask. The database tests build a shop of their own and read the campaign again after a
 * reopen.
 */
#include "cataloguetest.h"

#include "support/databasecampaign.h"
#include "support/tableshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/programtranslation.h"
#include "support/gui/widgetfinder.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "catalogue/frmclosecurrentperiod.h"
#include "catalogue/frmenterinventory.h"

#include "foundation/amountedit.h"

#include "catalogue/delivery.h"
#include "catalogue/product.h"
#include "catalogue/timeperiod.h"
#include "people/order.h"
#include "people/payment.h"

#include <QLabel>
#include <QSignalSpy>

namespace ClosePeriodTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** The operations of a campaign, as texts: kind, id, status, date. */
QStringList operationsOf(const Campaign &p_campaign)
{
    // The number of closed periods comes first, so a comparison also notices a period created
    // while the operations stayed the same.
    QStringList text{QStringLiteral("periods %1").arg(p_campaign.getNumberOfPreviousPeriods())};
    for (ObjectType type : {ObjectType::Order, ObjectType::Delivery, ObjectType::Order2, ObjectType::Delivery2,
                            ObjectType::Payment, ObjectType::CashAdjustment, ObjectType::StockAdjustment,
                            ObjectType::Expense, ObjectType::Donation}) {
        for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(type); ++i) {
            // Objects are taken by position, so the texts follow the campaign's own order: a
            // deleted and re-added operation shows up as a difference if its place or id changed.
            const CampaignObject *object = p_campaign.getObject(type, i, TypeID::ByPosition);
            // Both stay empty for an object that none of the casts below matches; then the type
            // and the id alone are compared.
            QString status;
            QDate date;
            if (const auto *order = dynamic_cast<const AbstractOrder *>(object)) {
                status = QString::number(int(order->getStatus()));
                date = order->getDate();
            } else if (const auto *delivery = dynamic_cast<const AbstractDelivery *>(object)) {
                status = QString::number(int(delivery->getStatus()));
                date = delivery->getDate();
            } else if (const auto *money = dynamic_cast<const MoneyMovement *>(object)) {
                // Money movements give a date and no status, so their text has two spaces between
                // the id and the date.
                date = money->getDate();
            }
            // An invalid date becomes an empty text, so an order without date can be compared like
            // the others, and a close that gave it a date would be noticed.
            text << QStringLiteral("%1 %2 %3 %4").arg(int(type)).arg(object->getId()).arg(status, date.toString(Qt::ISODate));
        }
    }
    return text;
}

} // namespace

class TestClosePeriod : public GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override;

private Q_SLOTS:
    void answersOtherThanYesChangeNothing_data();
    void answersOtherThanYesChangeNothing();
    void everythingYes();
    void everythingYesOnSqlite();
    void aRefusedCloseLeavesTheCampaignAsItWas_data() { TestDatabase::addEngineRows(); }
    void aRefusedCloseLeavesTheCampaignAsItWas();
    void emptyNameAndTakenRange();
    void explanationInEnglish();
    void screenshotDialog();

private:
    /** Answers every question Yes (the first button), enters 42 for the first product. */
    void answerEverythingYes(Campaign &p_campaign);

    // Borrowed from the GUI fixture, which holds the shop; set in prepare() and null before it.
    TableShop *m_shop = nullptr;
};

// Gives the campaign something for each question to be about. A failing QVERIFY here leaves just
// this function, with the steps after it not done.
void TestClosePeriod::prepare()
{
    // Beside the shop's operations (an order and a second-series order not delivered, an
    // order without date, unpaid orders): a delivery not delivered, a payment dated in the
    // future and one before the campaign began.
    m_shop = &gui().shop();
    Campaign *campaign = m_shop->campaign.get();
    Delivery *pending = campaign->addDelivery(m_shop->millers);
    QVERIFY(pending);
    pending->addItem(m_shop->flour, Quantity(2));
    // An undelivered delivery is what the question "all deliveries must" is about; the answers
    // either set it delivered or delete it.
    pending->setStatus(DeliveryStatus::NonDelivered);
    pending->setDate(QDate::currentDate());
    pending->setIsPaid(false);
    pending->setExtraCosts(Amount(4));
    // Ten days ahead lies after the end of a period closed today, so the question about the dates
    // has something to move at that end of the range.
    m_shop->payment->setDate(QDate::currentDate().addDays(10));
    Payment *early = campaign->addPayment(m_shop->alice, m_shop->cash, Amount(0.5));
    QVERIFY(early);
    // A year before the creation date lies before the start of the campaign, the other end of the
    // range. Both payments must still arrive in the closed period, where everythingYes() counts
    // two.
    early->setDate(campaign->getCreationDate().addYears(-1));
    // Today's date keeps this operation and the ones below inside the period, so that they are not
    // among those with a date to be moved.
    m_shop->firstOrder->setDate(QDate::currentDate());
    m_shop->deliveries[0]->setDate(QDate::currentDate());
    m_shop->adjustment->setDate(QDate::currentDate());
    m_shop->cashAdjustment->setDate(QDate::currentDate());
    m_shop->expense->setDate(QDate::currentDate());
}

// Queues the answers and presses nothing itself, so it has to be called before OK. Six answers are
// queued while the close shows seven boxes: the last one, which reports the success, gets no
// answer of its own.
void TestClosePeriod::answerEverythingYes(Campaign &p_campaign)
{
    Q_UNUSED(p_campaign);
    ScriptedPrompt &prompt = gui().prompt();
    prompt.answer(QStringLiteral("Set Delivered"));
    prompt.answer(QStringLiteral("Set Delivered"));
    // The three questions are, in this order, unpaid deliveries, unpaid orders and dates outside
    // the period.
    for (int i = 0; i < 3; ++i)
        prompt.answer(QMessageBox::Yes);
    prompt.answer(QMessageBox::Ok); // the inventory's question
    // The handler is registered beforehand because the inventory opens while the OK of the closing
    // dialog is still being handled, when the test itself cannot act.
    prompt.onDialog<frmEnterInventory>([](frmEnterInventory &p_dialog) {
        // Row 0 is the flour of the shop: everythingYes() expects 42 as its stock at the beginning
        // of the new period.
        named<AmountEdit>(&p_dialog, "m_stock0")->loadText(QStringLiteral("42"));
        DialogDriver(p_dialog).ok();
    });
}

void TestClosePeriod::answersOtherThanYesChangeNothing_data()
{
    // An answer is either the text of a button or the number of a standard button, hence the
    // variants.
    QTest::addColumn<QVariantList>("answers");
    // The number of boxes shown up to and including the one that ends the attempt. A dialog that
    // asked on after a refusal would show more.
    QTest::addColumn<int>("asked");
    const QVariant yes = int(QMessageBox::Yes);
    const QVariant no = int(QMessageBox::No);
    QTest::newRow("orders: Cancel") << QVariantList{"Cancel the operation"} << 1;
    // With no answer queued the box counts as closed, which must stop the close just as Cancel
    // does; the box itself is still counted, so 1 and not 0.
    QTest::newRow("orders: closed box") << QVariantList{} << 1;
    QTest::newRow("orders set delivered, deliveries: Cancel") << QVariantList{"Set Delivered", "Cancel the operation"} << 2;
    // Deleting the undelivered deliveries does not spare the question about unpaid ones, so No is
    // the third answer.
    QTest::newRow("orders and deliveries deleted, unpaid deliveries: No")
        << QVariantList{"Delete Orders", "Delete Deliveries", no} << 3;
    QTest::newRow("unpaid orders: No") << QVariantList{"Set Delivered", "Delete Deliveries", yes, no} << 4;
    // The last question that can still be refused here: two for the deliveries, two for the
    // payments, one for the dates, which makes 5.
    QTest::newRow("dates: No") << QVariantList{"Set Delivered", "Set Delivered", yes, yes, no} << 5;
}

void TestClosePeriod::answersOtherThanYesChangeNothing()
{
    QFETCH(QVariantList, answers);
    QFETCH(int, asked);
    Campaign *campaign = m_shop->campaign.get();
    const QStringList before = operationsOf(*campaign);
    // Compared on its own, since operationsOf() covers operations and not the products, whose
    // opening stock a close rewrites.
    const Quantity stock = m_shop->flour->getStockAtBeginOfPeriod();
    frmCloseCurrentPeriod dialog(campaign, nullptr);
    QVERIFY(gui().show(dialog));
    // Without a name the dialog would stop at its message about the missing name and never reach
    // the questions.
    named<QLineEdit>(&dialog, "m_name")->setText(QStringLiteral("Spring"));
    for (const QVariant &answer : answers)
        gui().prompt().answer(answer);
    // True here says that OK could be pressed, not that the dialog accepted; whether it closed is
    // checked by its visibility.
    QVERIFY(DialogDriver(dialog).ok());
    QCOMPARE(gui().prompt().asked.size(), asked);
    QVERIFY(dialog.isVisible());
    // In the later rows orders were already answered with "Set Delivered" or "Delete Orders"
    // before the refusal. None of that may show, so earlier answers must not take effect until the
    // whole close goes through.
    QCOMPARE(operationsOf(*campaign), before);
    QCOMPARE(m_shop->flour->getStockAtBeginOfPeriod(), stock);
}

void TestClosePeriod::everythingYes()
{
    Campaign *campaign = m_shop->campaign.get();
    // The totals are read before the close, because afterwards the campaign no longer holds these
    // operations; the closed period must report the same sums.
    const Amount donations = campaign->getTotalDonations(QDate(), QDate(), true);
    const Amount cashAdjustments = campaign->getTotalCashAdjustments(QDate(), QDate(), true);
    const unsigned int orders2 = campaign->getNumberOfOrders2();
    frmCloseCurrentPeriod dialog(campaign, nullptr);
    QVERIFY(gui().show(dialog));
    named<QLineEdit>(&dialog, "m_name")->setText(QStringLiteral("Spring"));
    answerEverythingYes(*campaign);
    QVERIFY(DialogDriver(dialog).ok());
    QStringList order;
    // The first seven words are enough to tell the questions apart, for example "To close a
    // period, all orders must", and leave out the details that follow.
    for (const ScriptedPrompt::Asked &question : gui().prompt().asked)
        order << question.text.section(QLatin1Char(' '), 0, 6);
    QCOMPARE(order, (QStringList{"To close a period, all orders must", "To close a period, all deliveries must",
                                 "There are still unpaid deliveries for the", "There are still unpaid orders for the",
                                 "To close the current period, all dates", "The inventory will now be adjusted to",
                                 "The period Spring has been succesfully closed"}));
    QVERIFY(DialogDriver(dialog).accepted());
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("The period Spring has been succesfully closed and a new period has been created."));
    // The inventory must have opened exactly once.
    QCOMPARE(gui().prompt().dialogs(), QStringList{"frmEnterInventory"});

    QCOMPARE(campaign->getNumberOfPreviousPeriods(), 1u);
    const TimePeriod *spring = campaign->getPreviousPeriod(0);
    QCOMPARE(spring->getFullName(), QStringLiteral("Spring"));
    QCOMPARE(spring->getTotalDonations(), donations);
    QCOMPARE(spring->getTotalCashAdjustments(), cashAdjustments);
    // A closed period keeps its operations in a campaign of its own, so they are counted there and
    // must be gone from the current one.
    const Campaign *held = spring->getCampaignForTimePeriod();
    QCOMPARE(held->getNumberOfOrders(), 2u);
    QCOMPARE(held->getNumberOfOrders(DeliveryStatusFilter::NotDeliveredOnly), 0u);
    QCOMPARE(held->getNumberOfDeliveries(), 2u);
    QCOMPARE(held->getNumberOfPayments(), 2u);
    // Order2 and Delivery2 are left out on purpose, as those operations do not move into the
    // period.
    for (ObjectType type : {ObjectType::Order, ObjectType::Delivery, ObjectType::Payment, ObjectType::CashAdjustment,
                            ObjectType::StockAdjustment, ObjectType::Expense, ObjectType::Donation})
        QCOMPARE(campaign->getNumberOfObjects(type), 0u);
    // The period holds no second series: they stay in the campaign, nothing of them lost.
    QCOMPARE(campaign->getNumberOfOrders2(), orders2);
    QCOMPARE(m_shop->flour->getStockAtBeginOfPeriod(), Quantity(42));

    // A second look through the file: the period, its orders and the new opening stock must
    // survive saving and loading, not just exist in memory.
    const QString path = gui().path(QStringLiteral("closed.kvl"));
    QVERIFY(campaign->saveData(path));
    const std::unique_ptr<Campaign> reopened(Campaign::openCampaign_File(path));
    QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
    QCOMPARE(reopened->getNumberOfPreviousPeriods(), 1u);
    QCOMPARE(reopened->getPreviousPeriod(0)->getCampaignForTimePeriod()->getNumberOfOrders(), 2u);
    QCOMPARE(reopened->getNumberOfOrders(), 0u);
    // The reopened campaign has product objects of its own, so flour is found by its id rather
    // than by the pointer into the first campaign.
    QCOMPARE(reopened->getProduct(m_shop->flour->getId(), TypeID::ById)->getStockAtBeginOfPeriod(), Quantity(42));
}

void TestClosePeriod::everythingYesOnSqlite()
{
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    // The shop takes over the campaign of the database for the length of the test; it is handed
    // back before reopen().
    OrderShop shop(std::move(database.campaign));
    QVERIFY(shop.isComplete());
    Order *pending = shop.campaign->addOrder();
    QVERIFY(pending);
    pending->addItem(shop.coffee, 2);
    pending->setStatus(DeliveryStatus::NonDelivered);
    // Three days ahead, so that the close has to move the date; the last check expects it back at
    // today.
    pending->setDate(QDate::currentDate().addDays(3));
    QVERIFY(pending->save());
    // Kept because the order is looked up again after the reopen, among newly loaded objects.
    const quint32 id = pending->getId();
    {
        // The inner block destroys the dialog before the campaign it points to is moved back to
        // the database.
        frmCloseCurrentPeriod dialog(shop.campaign.get(), nullptr);
        QVERIFY(gui().show(dialog));
        named<QLineEdit>(&dialog, "m_name")->setText(QStringLiteral("First"));
        // This shop gets no answers about deliveries: the one for undelivered orders is followed
        // directly by the one for unpaid orders.
        gui().prompt().answer(QStringLiteral("Set Delivered"));
        gui().prompt().answer(QMessageBox::Yes); // unpaid orders
        gui().prompt().answer(QMessageBox::Yes); // dates
        gui().prompt().answer(QMessageBox::Ok);  // the inventory
        gui().prompt().answer(QMessageBox::Ok);  // done
        // The inventory is confirmed with the values it shows, since the stock is not what is
        // checked here.
        gui().prompt().onDialog<frmEnterInventory>([](frmEnterInventory &p_dialog) { DialogDriver(p_dialog).ok(); });
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
    }
    database.campaign = std::move(shop.campaign);
    QVERIFY(database.reopen());
    QCOMPARE(database.campaign->getNumberOfPreviousPeriods(), 1u);
    QCOMPARE(database.campaign->getNumberOfOrders(), 0u);
    const Campaign *held = database.campaign->getPreviousPeriod(0)->getCampaignForTimePeriod();
    const Order *closed = held->getOrder(id, TypeID::ById);
    QVERIFY(closed);
    QCOMPARE(closed->getStatus(), DeliveryStatus::Delivered);
    QCOMPARE(closed->getDate(), QDate::currentDate());
}

// The orders not delivered are deleted, the dates moved, then the database refuses the
// period: it is told, the dialog stays, and the campaign holds every order as it was, in
// memory and in the database.
void TestClosePeriod::aRefusedCloseLeavesTheCampaignAsItWas()
{
    QFETCH(QString, engine);
    DatabaseCampaign database(engine);
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    OrderShop shop(std::move(database.campaign));
    QVERIFY(shop.isComplete());
    Campaign &campaign = *shop.campaign;
    // The first and the third order are undelivered and get deleted, the second is delivered but
    // dated three days ahead and gets moved. So both kinds of change have happened when the
    // refusal comes, and both must be undone.
    for (const auto &[status, days] : {std::pair{DeliveryStatus::NonDelivered, 0}, std::pair{DeliveryStatus::Delivered, 3},
                                        std::pair{DeliveryStatus::NonDelivered, -400}}) {
        Order *order = campaign.addOrder();
        QVERIFY(order);
        order->addItem(shop.coffee, 1);
        order->setStatus(status);
        order->setDate(QDate::currentDate().addDays(days));
        QVERIFY(order->save());
    }
    const QStringList before = operationsOf(campaign);
    // Set up after the orders are saved and the texts taken, so that just the insert of the new
    // period fails.
    QVERIFY(database.refuse(campaign, QStringLiteral("TTimePeriod"), QStringLiteral("INSERT")));

    frmCloseCurrentPeriod dialog(&campaign, nullptr);
    QVERIFY(gui().show(dialog));
    named<QLineEdit>(&dialog, "m_name")->setText(QStringLiteral("Spring"));
    gui().prompt().answer(QStringLiteral("Delete Orders"));
    gui().prompt().answer(QMessageBox::Yes); // unpaid orders
    gui().prompt().answer(QMessageBox::Yes); // dates
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(dialog.isVisible());
    const ScriptedPrompt::Asked told = gui().prompt().asked.last();
    // The period is the step refused; nothing of the close was kept.
    QVERIFY2(told.text.startsWith(QStringLiteral("The period Spring was not stored: ")) && told.text.contains(QStringLiteral("refused"))
                 && told.text.contains(QStringLiteral("\n\nStored: nothing.\n")),
             qPrintable(told.text));
    // The inventory comes after the period is stored, so a refused period must not open it.
    QCOMPARE(gui().prompt().dialogs(), QStringList());
    QCOMPARE(operationsOf(campaign), before);

    database.campaign = std::move(shop.campaign);
    // Reading everything again shows that the database was rolled back too, not just the objects
    // in memory.
    QVERIFY(database.reopen());
    QCOMPARE(operationsOf(*database.campaign), before);
}

// As the person reads it: every parenthesis it opens is closed, and the menu it names is
// the one the program has.
void TestClosePeriod::explanationInEnglish()
{
    // Installed before the dialog is built, so that its texts are already translated when the
    // label is read.
    const ProgramTranslation english;
    QVERIFY(english.isInstalled());
    frmCloseCurrentPeriod dialog(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    const QString text = named<QLabel>(&dialog, "m_explanation")->text();
    QVERIFY2(text.contains(QStringLiteral("(orders, deliveries, expenses, payments, etc.) will stay")), qPrintable(text));
    QCOMPARE(text.count(QLatin1Char('(')), text.count(QLatin1Char(')')));
    // The label holds its ">" as an HTML entity, so the text is compared in that form.
    QVERIFY2(text.contains(QStringLiteral("Tools &#62; Browse Old Periods")), qPrintable(text));
}

void TestClosePeriod::emptyNameAndTakenRange()
{
    Campaign *campaign = m_shop->campaign.get();
    {
        frmCloseCurrentPeriod dialog(campaign, nullptr);
        QVERIFY(gui().show(dialog));
        // An empty name does not disable OK; it is refused with a message when OK is pressed.
        QVERIFY(dialog.okButton()->isEnabled());
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Please enter a name for the period to close."));
        QVERIFY(dialog.isVisible());
    }
    // A period that began and ended today: the next one would have the same range.
    OrderShop empty;
    QString error;
    // These closes go straight to the campaign, without dialog or questions, and both must
    // succeed. The dialog built afterwards finds the range taken and disables OK from the start.
    QVERIFY2(empty.campaign->closeCurrentPeriod(QStringLiteral("Once"), error), qPrintable(error));
    QVERIFY2(empty.campaign->closeCurrentPeriod(QStringLiteral("Twice"), error), qPrintable(error));
    frmCloseCurrentPeriod dialog(empty.campaign.get(), nullptr);
    QVERIFY(!dialog.okButton()->isEnabled());
}

void TestClosePeriod::screenshotDialog()
{
    // The dialog is shown and never confirmed, so the campaign stays open.
    frmCloseCurrentPeriod dialog(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    named<QLineEdit>(&dialog, "m_name")->setText(QStringLiteral("Spring 2026"));
    QVERIFY(shoot(dialog, QStringLiteral("catalogue/closeperiod")));
}

KELVOR_TEST(TestClosePeriod, mariadb)

} // namespace ClosePeriodTests
#include "tst_closeperiod.moc"
