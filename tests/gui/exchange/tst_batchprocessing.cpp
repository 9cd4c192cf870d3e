/*
 * Runs the batch processing dialog on small campaigns and checks its tables, the questions it asks
 * and what it leaves in the campaign. A typical test builds a campaign, opens the dialog on it,
 * lets BatchDriver choose rows and fields, queues the prompt answers and only then presses OK,
 * because the answers must be ready when the questions come. Results are read from the dialog,
 * from the campaign's signals and, where storage matters, from a campaign opened again. The
 * data-driven tests get the object type or database engine, the field assignments and the expected
 * texts from the slot of the same name ending in _data.
 */
#include "gui/exchange/batchcampaign.h"
#include "gui/exchange/batchdriver.h"

#include "support/campaignserver.h"
#include "support/databasecampaign.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/screenshot.h"
#include "support/metatypes.h"
#include "support/sharedcustomers.h"
#include "support/testregistry.h"

#include "foundation/storecheck.h"

#include "campaign/enumerations.h"
#include "network/networkcampaignclient.h"

#include <QLocale>
#include <QSignalSpy>

namespace BatchProcessingTests {

using namespace KELVOR;
using KelvorTest::BatchDriver;
using KelvorTest::DialogDriver;


namespace {

// Formats with the default locale, as the tables are expected to, so the expected dates hold
// whatever language the tests run in.
QString shortDate(const QDate &p_date)
{
    return QLocale().toString(p_date, QLocale::ShortFormat);
}

// The question texts in the order they were asked. The list is not emptied between two presses of
// OK, so a test with two rounds has to count the questions of the first round too.
QStringList texts(const KelvorTest::ScriptedPrompt &p_prompt)
{
    QStringList asked;
    for (const auto &question : p_prompt.asked)
        asked << question.text;
    return asked;
}

} // namespace

// Qt Test runs a slot once for each row of its _data slot, or once if it has none. The slots do
// not build on each other: each one makes the campaign it needs, so they can also run singly.
class TestBatchProcessing : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void tablesShowTheTypesColumns_data();
    void tablesShowTheTypesColumns();
    void aMissingReferenceShowsAnEmptyCell();
    void movingKeepsBothListsAscending();
    void aTypeWithoutObjectsAsksForOne();
    void deletionRemovesTheChosenObjectsByStoredId_data();
    void deletionRemovesTheChosenObjectsByStoredId();
    void declinedDeletionChangesNothing();
    void deletingOrdersRecalculatesOnce();
    void aRemovedObjectStopsTheBatch();
    void modificationWritesEveryChosenObject_data();
    void modificationWritesEveryChosenObject();
    void badModificationsChangeNothing_data();
    void badModificationsChangeNothing();
    void modifyPanelFollowsTheChoice();
    void aLargeBatchIsWrittenUnderTheWaitCursor();
    void databaseModificationsAreStored_data();
    void databaseModificationsAreStored();
    void changingOrdersPeopleMovesTheirTotals();
    void aServedBatchDoesNotUndoAnotherUsersChange();
    void screenshotBatchProcessing();

private:
    // The campaign of the running test, for those that do not take it from a DatabaseCampaign. The
    // dialog only gets a raw pointer to it. Assigning a new campaign destroys the one left by the
    // slot before.
    std::unique_ptr<Campaign> m_campaign;
};

// The row counts and first rows follow from batchCampaign: two objects of a type, three for
// products, and position 0 is the object added first.
void TestBatchProcessing::tablesShowTheTypesColumns_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("rows");
    // The expected cells of row 0. The leading "1" only holds the place of the code, which the
    // test takes from the object itself; "=code" in the name column asks for that same code again.
    QTest::addColumn<QStringList>("first");
    // batchCampaign dates its orders 5 + i March 2024, so the first one falls on the 5th.
    const QString march5 = shortDate(QDate(2024, 3, 5));
    QTest::newRow("customers") << ObjectType::Customer << QStringList{"Code", "Name", "Cat"} << 2
                               << QStringList{"1", "Smith, Alice", "A"};
    QTest::newRow("vendors") << ObjectType::Vendor << QStringList{"Code", "Name", "Cat"} << 2
                             << QStringList{"1", "Vance, Victor", "A"};
    QTest::newRow("products") << ObjectType::Product << QStringList{"Code", "Name", "Cat"} << 3
                              << QStringList{"1", "Flour", "A"};
    QTest::newRow("orders") << ObjectType::Order << QStringList{"Code", "Customer", "Vendor", "Date"} << 2
                            << QStringList{"1", "Smith, Alice", "Vance, Victor", march5};
    QTest::newRow("payments") << ObjectType::Payment << QStringList{"Code", "Customer", "Date"} << 2
                              << QStringList{"1", "Smith, Alice", shortDate(QDate(2024, 3, 6))};
    QTest::newRow("suppliers") << ObjectType::Supplier << QStringList{"Code", "Name"} << 2
                               << QStringList{"1", "Millers"};
    QTest::newRow("deliveries") << ObjectType::Delivery << QStringList{"Code", "Supplier", "Date"} << 2
                                << QStringList{"1", "Millers", shortDate(QDate(2024, 2, 1))};
    QTest::newRow("cash adjustments") << ObjectType::CashAdjustment << QStringList{"Code", "Name"} << 2
                                      << QStringList{"1", "=code"};
    QTest::newRow("PLUs") << ObjectType::PLU << QStringList{"Code", "Name", "Cat"} << 2
                          << QStringList{"1", "Coffee", "A"};
    QTest::newRow("discounts") << ObjectType::Discount << QStringList{"Code", "Name"} << 2
                               << QStringList{"1", "Spring sale"};
    QTest::newRow("services") << ObjectType::Service << QStringList{"Code", "Name"} << 2
                              << QStringList{"1", "Service 0"};
    QTest::newRow("donators") << ObjectType::Donator << QStringList{"Code", "Name"} << 2
                              << QStringList{"1", "Dahl, Dora 0"};
    QTest::newRow("expenses") << ObjectType::Expense << QStringList{"Code", "Name"} << 2 << QStringList{"1", "=code"};
}

// Both tables must have the same headers and show an object in the same way, before and after it
// is moved from one to the other.
void TestBatchProcessing::tablesShowTheTypesColumns()
{
    QFETCH(ObjectType, type);
    QFETCH(QStringList, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, first);
    m_campaign = KelvorTest::batchCampaign(QString());
    frmBatchProcessing dialog(type, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    QCOMPARE(BatchDriver::headers(batch.notProcessed()), columns);
    QCOMPARE(BatchDriver::headers(batch.processed()), columns);
    QCOMPARE(batch.notProcessed()->model()->rowCount(), rows);
    // Row 0 of the untouched left table is the object at position 0 of the campaign, so the two
    // can be compared directly.
    const CampaignObject *object = m_campaign->getObjectByType(type, 0);
    QCOMPARE(BatchDriver::row(batch.notProcessed(), 0).first(), object->getFormattedId());
    // Types without a name of their own show their code again.
    if (first.at(1) == QStringLiteral("=code"))
        first[1] = object->getFormattedId();
    // The code was compared above, so only the cells after it are checked here.
    QCOMPARE(BatchDriver::row(batch.notProcessed(), 0).mid(1), first.mid(1));
    // Everything goes to the right table: the left one must end empty and the right one must hold
    // the full count, with the first object still in row 0.
    batch.click("m_addAll");
    QCOMPARE(dialog.notProcessed().size(), 0);
    QCOMPARE(dialog.processed().size(), rows);
    QCOMPARE(BatchDriver::row(batch.processed(), 0).mid(1), first.mid(1));
    QVERIFY(dialog.windowTitle().startsWith(QStringLiteral("Batch Processing - ")));
}

void TestBatchProcessing::aMissingReferenceShowsAnEmptyCell()
{
    m_campaign = KelvorTest::batchCampaign(QString());
    // An id that belongs to no customer of this campaign, so the order at position 1 points to
    // nobody. Its customer cell must be empty while the vendor cell beside it still shows the
    // name.
    m_campaign->getOrder(1)->setCustomer(999);
    frmBatchProcessing dialog(ObjectType::Order, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    QCOMPARE(BatchDriver::row(batch.notProcessed(), 1).at(1), QString());
    QCOMPARE(BatchDriver::row(batch.notProcessed(), 1).at(2), QStringLiteral("Vance, Victor"));
}

// The lists hold positions in the campaign. Whatever the order of selecting and moving, both must
// stay in ascending order, and a position must be in one list or the other.
void TestBatchProcessing::movingKeepsBothListsAscending()
{
    m_campaign = KelvorTest::batchCampaign(QString());
    // Ten customers on top of Alice and Bob make twelve, at positions 0 to 11.
    for (int i = 0; i < 10; ++i)
        m_campaign->addCustomer(QStringLiteral("N%1").arg(i), QStringLiteral("F"), m_campaign->getCustomerCat(0));
    frmBatchProcessing dialog(ObjectType::Customer, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    // Selected from the highest to the lowest on purpose: the result must be 2, 5, 9 and not the
    // order of the selection. Nine of the twelve stay on the left.
    batch.select(batch.notProcessed(), {9, 5, 2});
    batch.click("m_addSelected");
    QCOMPARE(dialog.processed(), (QList<unsigned int>{2, 5, 9}));
    QCOMPARE(dialog.notProcessed().size(), 9);
    // Rows are not positions here: row 1 of the list 2, 5, 9 is position 5, which must return
    // between 4 and 6 on the left.
    batch.select(batch.processed(), {1});
    batch.click("m_removeSelected");
    QCOMPARE(dialog.processed(), (QList<unsigned int>{2, 9}));
    QCOMPARE(dialog.notProcessed(), (QList<unsigned int>{0, 1, 3, 4, 5, 6, 7, 8, 10, 11}));
    // A double click moves every selected row.
    batch.select(batch.notProcessed(), {0, 1});
    // The signal names row 1 only, yet rows 0 and 1 are both selected and both must move. They
    // hold the positions 0 and 1, which go in front of 2 and 9.
    Q_EMIT batch.notProcessed()->doubleClicked(batch.notProcessed()->model()->index(1, 0));
    QCOMPARE(dialog.processed(), (QList<unsigned int>{0, 1, 2, 9}));
    batch.click("m_removeAll");
    QCOMPARE(dialog.processed().size(), 0);
    QCOMPARE(dialog.notProcessed().size(), 12);
    batch.click("m_addAll");
    QCOMPARE(dialog.processed().size(), 12);
    QCOMPARE(dialog.processed().last(), 11u);
    // Position 11 is the last customer added: two from batchCampaign plus N0 to N9 puts N9 at 2 +
    // 9 = 11.
    QCOMPARE(BatchDriver::row(batch.processed(), 11).at(1), QStringLiteral("N9, F"));
}

// With no expense in the campaign both lists are empty. Moving must then do nothing, and OK must
// ask for a choice and leave the dialog open.
void TestBatchProcessing::aTypeWithoutObjectsAsksForOne()
{
    m_campaign = KelvorTest::fileCampaign();
    frmBatchProcessing dialog(ObjectType::Expense, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    // Both buttons are pressed on empty lists before OK, so that a move without rows is covered
    // too.
    batch.click("m_addAll");
    batch.click("m_removeAll");
    QCOMPARE(batch.notProcessed()->model()->rowCount(), 0);
    DialogDriver(dialog).ok();
    QCOMPARE(texts(gui().prompt()), QStringList{"You need to select at least one object."});
    // This message carries the plain window title, unlike the questions about deleting or
    // modifying, which have titles of their own.
    QCOMPARE(gui().prompt().titles(), QStringList{"Batch Processing - Expenses"});
    QVERIFY(dialog.isVisible());
}

// Each engine gets two rows, one for either answer to the question that follows a refused
// deletion.
void TestBatchProcessing::deletionRemovesTheChosenObjectsByStoredId_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("goOn");
    for (const QString &engine : KelvorTest::TestDatabase::engines()) {
        KelvorTest::TestDatabase::newRow(engine, "Yes after the refusal") << true;
        KelvorTest::TestDatabase::newRow(engine, "No after the refusal") << false;
    }
}

// Deletes three of five customers, one of which cannot go because it has an order. What is left is
// looked up by id in the reopened database, since positions shift as soon as a customer is
// deleted.
void TestBatchProcessing::deletionRemovesTheChosenObjectsByStoredId()
{
    QFETCH(QString, engine);
    QFETCH(bool, goOn);
    KelvorTest::DatabaseCampaign database(engine);
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    Campaign *campaign = database.campaign.get();
    CustomerCat *category = campaign->addCustomerCat(QStringLiteral("A"));
    VendorCat *vendors = campaign->addVendorCat(QStringLiteral("A"));
    QVERIFY(category && vendors && campaign->addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), vendors));
    QList<quint32> ids;
    // The ids are noted while position and creation order still agree: ids.at(3) is the customer
    // who gets the order below.
    for (int i = 0; i < 5; ++i)
        ids << campaign->addCustomer(QStringLiteral("N%1").arg(i), QStringLiteral("F"), category)->getId();
    // The customer at position 3 has an order: the campaign keeps it.
    Order *order = campaign->addOrder();
    order->setCustomer(campaign->getCustomer(3));
    QVERIFY(order->save());

    frmBatchProcessing dialog(ObjectType::Customer, campaign);
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.select(batch.notProcessed(), {1, 3, 4});
    batch.click("m_addSelected");
    batch.chooseDelete();
    // The answers in the order they are used: yes to deleting three objects, then go on or stop
    // after the refusal, then Ok for the closing count.
    gui().prompt().answer(QMessageBox::Yes).answer(goOn ? QMessageBox::Yes : QMessageBox::No).answer(QMessageBox::Ok);
    // Read before OK is pressed: once customers before or after it are gone, position 3 may be
    // another customer or none.
    const QString refused = campaign->getCustomer(3)->getFormattedId();
    // Counts the announcements. The batch must send objectRemoved once, however many objects it
    // deletes.
    QSignalSpy removed(campaign, &Campaign::objectRemoved);
    DialogDriver(dialog).ok();
    // The work goes from the highest position down: 4 is deleted, 3 is refused, and 1 is reached
    // only after a Yes. That gives two deleted objects with Yes and one with No.
    QCOMPARE(texts(gui().prompt()),
             (QStringList{"Are you sure you want to PERMANENTLY delete these 3 objects ?",
                          QStringLiteral("Impossible to delete object # %1. Do you want to continue deleting the other "
                                         "objects ?")
                              .arg(refused),
                          goOn ? "Deleted 2 objects." : "Deleted 1 objects."}));
    QCOMPARE(gui().prompt().titles().first(), QStringLiteral("Delete Customers"));
    QCOMPARE(removed.size(), 1);
    QVERIFY(DialogDriver(dialog).accepted());

    // Opened again from the database, so the checks below see what was stored and not what the
    // first campaign held in memory.
    Campaign *reopened = database.reopen();
    QVERIFY(reopened);
    QVERIFY(!reopened->getCustomer(ids.at(4), TypeID::ById));
    QVERIFY(reopened->getCustomer(ids.at(3), TypeID::ById));
    // Customer 1 comes after the refused one, so it must be missing exactly when the user chose to
    // go on.
    QCOMPARE(!reopened->getCustomer(ids.at(1), TypeID::ById), goOn);
    QVERIFY(reopened->getCustomer(ids.at(0), TypeID::ById));
    QVERIFY(reopened->getCustomer(ids.at(2), TypeID::ById));
}

// Presses OK twice on the same open dialog. The first round is declined and must keep both the
// suppliers and the chosen list, so that the second round can start without choosing again.
void TestBatchProcessing::declinedDeletionChangesNothing()
{
    m_campaign = KelvorTest::batchCampaign(QString());
    frmBatchProcessing dialog(ObjectType::Supplier, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    batch.chooseDelete();
    gui().prompt().answer(QMessageBox::No);
    DialogDriver(dialog).ok();
    QCOMPARE(m_campaign->getNumberOfSuppliers(), 2u);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.processed().size(), 2);

    // Millers has products and stays; Grain goes.
    gui().prompt().answer(QMessageBox::Yes).answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    DialogDriver(dialog).ok();
    // Index 2 counts over both rounds: 0 is the confirmation that was declined, 1 the confirmation
    // that was accepted, 2 the refusal to delete Millers. Grain, at position 1, was deleted before
    // it.
    QCOMPARE(texts(gui().prompt()).at(2),
             QStringLiteral("Impossible to delete object # %1. Do you want to continue deleting the other objects ?")
                 .arg(m_campaign->getSupplier(0)->getFormattedId()));
    QCOMPARE(m_campaign->getNumberOfSuppliers(), 1u);
    QCOMPARE(m_campaign->getSupplier(0)->getName(), QStringLiteral("Millers"));
}

// Deleting orders must also take their amounts out of the campaign's sales and the customer's
// total, with a single announcement for the two of them.
void TestBatchProcessing::deletingOrdersRecalculatesOnce()
{
    m_campaign = KelvorTest::batchCampaign(QString());
    m_campaign->getOrder(0)->addItem(m_campaign->getPLU(0), 2);
    m_campaign->getOrder(1)->addItem(m_campaign->getPLU(1), 1);
    // The items were added without saving the orders, so the totals are recalculated here. The
    // sales must be above zero first, or finding zero at the end would prove nothing.
    m_campaign->recalculateAmounts();
    QVERIFY(m_campaign->getTotalGrossSales() > Amount(0));
    frmBatchProcessing dialog(ObjectType::Order, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    batch.chooseDelete();
    // Two answers are enough, the confirmation and the closing count, because no order is refused.
    gui().prompt().answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    QSignalSpy removed(m_campaign.get(), &Campaign::objectRemoved);
    DialogDriver(dialog).ok();
    QCOMPARE(texts(gui().prompt()).last(), QStringLiteral("Deleted 2 objects."));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(m_campaign->getNumberOfOrders(), 0u);
    QCOMPARE(m_campaign->getTotalGrossSales(), Amount(0));
    // Both orders are Alice's, so her own total must fall to zero along with the campaign's.
    QCOMPARE(m_campaign->getCustomer(0)->getTotalAmount(), Amount(0));
}

// The dialog keeps the positions chosen earlier. If the campaign has lost one of the objects by
// the time OK is pressed, the batch must stop as a whole instead of writing to whatever now stands
// at those positions.
void TestBatchProcessing::aRemovedObjectStopsTheBatch()
{
    m_campaign = KelvorTest::batchCampaign(QString());
    frmBatchProcessing dialog(ObjectType::Donator, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    batch.set({"enable0=1", "name=Same"});
    // A peer removes the first donator while the dialog is open.
    QVERIFY(m_campaign->removeDonator(0));
    // The confirmation is still asked and accepted; the Ok is for the message that an object no
    // longer exists.
    gui().prompt().answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    DialogDriver(dialog).ok();
    QCOMPARE(texts(gui().prompt()).last(), QStringLiteral("One of the chosen objects no longer exists. Nothing was changed."));
    // The donator who was second is now at position 0. The name must still be Dahl and not Same,
    // which shows that the remaining one was not written either.
    QCOMPARE(m_campaign->getDonator(0)->getName(), QStringLiteral("Dahl"));
    QVERIFY(dialog.isVisible());
    // Both donators had been moved to the right. Finding the remaining one on the left shows that
    // the lists were filled again from the campaign.
    QCOMPARE(dialog.notProcessed().size(), 1);
}

// Each row sets some fields for the objects of one type and says how to read them back. The enable
// boxes decide which fields are written, so each value comes with its own.
void TestBatchProcessing::modificationWritesEveryChosenObject_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<QStringList>("fields");
    // How many questions come before the final confirmation, each to be answered with Yes.
    QTest::addColumn<int>("questions");
    // Turns the object at a position of the reopened campaign into one text, so that types with
    // quite different fields share the same test.
    QTest::addColumn<std::function<QString(const Campaign &, unsigned int)>>("read");
    QTest::addColumn<QString>("expected");
    using Read = std::function<QString(const Campaign &, unsigned int)>;
    // Index 1 is the second entry of a list: category B after A, supplier Grain after Millers. The
    // products start with A and Millers, so both values really change.
    QTest::newRow("products: cost price, category and supplier")
        << ObjectType::Product << QStringList{"enable1=1", "amount1=1.5", "enable4=1", "choice2=#1", "enable5=1", "choice3=#1"}
        << 0
        << Read([](const Campaign &c, unsigned int i) {
               const Product *p = c.getProduct(i);
               return p->getBasePrice().toString() + QLatin1Char('|') + p->getCategory()->getName() + QLatin1Char('|')
                    + c.getSupplier(p->getIdSupplier(), TypeID::ById)->getName();
           })
        << QStringLiteral("%1|B|Grain").arg(Amount(1.5).toString());
    // batchCampaign gives the PLUs the tax VAT. Rows 1 and 2 are Luxury and Eco, and VAT must be
    // gone afterwards: the checked taxes replace the old ones and are not added to them.
    QTest::newRow("PLUs: taxes replaced") << ObjectType::PLU << QStringList{"enable5=1", "taxes=#1#2"} << 0
                                          << Read([](const Campaign &c, unsigned int i) {
                                                 QStringList names;
                                                 const PLU *plu = c.getPLU(i);
                                                 for (uint n = 0; n < plu->getNumberOfTaxes(); ++n)
                                                     names << plu->getTax(n)->getName();
                                                 return names.join(QLatin1Char(','));
                                             })
                                          << QStringLiteral("Luxury,Eco");
    // In this list index 0 means paid and index 1 not paid, the reverse of the flag read back. The
    // next row covers the other choice.
    QTest::newRow("deliveries: paid") << ObjectType::Delivery << QStringList{"enable1=1", "choice2=#0"} << 0
                                      << Read([](const Campaign &c, unsigned int i) {
                                             return QString::number(c.getDelivery(i)->isPaid());
                                         })
                                      << QStringLiteral("1");
    QTest::newRow("deliveries: not paid") << ObjectType::Delivery << QStringList{"enable1=1", "choice2=#1"} << 0
                                          << Read([](const Campaign &c, unsigned int i) {
                                                 return QString::number(c.getDelivery(i)->isPaid());
                                             })
                                          << QStringLiteral("0");
    QTest::newRow("customers: name, category") << ObjectType::Customer
                                               << QStringList{"enable0=1", "name=Same", "enable4=1", "choice3=#1"} << 0
                                               << Read([](const Campaign &c, unsigned int i) {
                                                      return c.getCustomer(i)->getName() + QLatin1Char('|')
                                                           + c.getCustomer(i)->getCategory()->getName();
                                                  })
                                               << QStringLiteral("Same|B");
    // Two fields in one text: the first name Val followed by the number of the sex, 2 for the
    // entry at index 2.
    QTest::newRow("vendors: first name, sex") << ObjectType::Vendor
                                              << QStringList{"enable1=1", "firstName=Val", "enable2=1", "choice1=#2"} << 0
                                              << Read([](const Campaign &c, unsigned int i) {
                                                     return c.getVendor(i)->getFirstName()
                                                          + QString::number(int(c.getVendor(i)->getSex()));
                                                 })
                                              << QStringLiteral("Val2");
    // Both orders belong to Alice at first; index 1 hands them to Bob, while the location is a
    // free text from the name field.
    QTest::newRow("orders: customer and location")
        << ObjectType::Order << QStringList{"enable0=1", "choice1=#1", "enable4=1", "name=Hall"} << 0
        << Read([](const Campaign &c, unsigned int i) {
               return c.getOrder(i)->getCustomer()->getFirstName() + QLatin1Char('|') + c.getOrder(i)->getLocation();
           })
        << QStringLiteral("Bob|Hall");
    QTest::newRow("payments: date and mode")
        << ObjectType::Payment << QStringList{"enable0=1", "date=2024-05-01", "enable1=1", "choice1=#0"} << 0
        << Read([](const Campaign &c, unsigned int i) { return c.getPayment(i)->getDate().toString(Qt::ISODate); })
        << QStringLiteral("2024-05-01");
    // Index 1 of the status list stands for inactive, so isActive reads back as 0. The donators
    // further down use the same order.
    QTest::newRow("suppliers: status") << ObjectType::Supplier << QStringList{"enable1=1", "choice1=#1"} << 0
                                       << Read([](const Campaign &c, unsigned int i) {
                                              return QString::number(c.getSupplier(i)->isActive());
                                          })
                                       << QStringLiteral("0");
    QTest::newRow("cash adjustments: date") << ObjectType::CashAdjustment << QStringList{"enable0=1", "date=2024-06-01"}
                                            << 0
                                            << Read([](const Campaign &c, unsigned int i) {
                                                   return c.getCashAdjustment(i)->getDate().toString(Qt::ISODate);
                                               })
                                            << QStringLiteral("2024-06-01");
    QTest::newRow("discounts: expiration") << ObjectType::Discount << QStringList{"enable2=1", "date=2024-12-31"} << 0
                                           << Read([](const Campaign &c, unsigned int i) {
                                                  return c.getDiscount(i)->getExpirationDate().toString(Qt::ISODate);
                                              })
                                           << QStringLiteral("2024-12-31");
    // A price of 5 below costs of 10 is allowed but asked about, hence the one extra question.
    // Costs and price must both be written after the Yes.
    QTest::newRow("services: costs and price after a Yes")
        << ObjectType::Service << QStringList{"enable1=1", "amount1=10", "enable2=1", "amount2=5"} << 1
        << Read([](const Campaign &c, unsigned int i) {
               return c.getService(i)->getCosts().toString() + QLatin1Char('|')
                    + c.getService(i)->getPriceSold().toString();
           })
        << Amount(10).toString() + QLatin1Char('|') + Amount(5).toString();
    QTest::newRow("donators: status") << ObjectType::Donator << QStringList{"enable3=1", "choice2=#1"} << 0
                                      << Read([](const Campaign &c, unsigned int i) {
                                             return QString::number(c.getDonator(i)->isActive());
                                         })
                                      << QStringLiteral("0");
    QTest::newRow("expenses: type") << ObjectType::Expense << QStringList{"enable0=1", "choice1=#2"} << 0
                                    << Read([](const Campaign &c, unsigned int i) {
                                           return QString::number(int(c.getExpense(i)->getType()));
                                       })
                                    << QString::number(int(ExpenseType::Extraordinary));
}

// Carries the change from the dialog through the campaign and its file into a second campaign, and
// compares there, so a field that is changed in memory but never saved would be noticed.
void TestBatchProcessing::modificationWritesEveryChosenObject()
{
    QFETCH(ObjectType, type);
    QFETCH(QStringList, fields);
    QFETCH(int, questions);
    QFETCH(std::function<QString(const Campaign &, unsigned int)>, read);
    QFETCH(QString, expected);
    const QString path = gui().path(QStringLiteral("batch.kvl"));
    m_campaign = KelvorTest::batchCampaign(path);
    // Taken before the dialog opens; the confirmation must name this number and the reopened
    // campaign is read up to it.
    const unsigned int count = m_campaign->getNumberOfObjects(type);
    {
        // The dialog lives in a block of its own, so that it is gone before the campaign it points
        // to is reset below.
        frmBatchProcessing dialog(type, m_campaign.get());
        QVERIFY(gui().show(dialog));
        BatchDriver batch(dialog);
        batch.click("m_addAll");
        batch.set(fields);
        // One Yes for each extra question and one for the confirmation: with questions at 1, two
        // answers are queued.
        for (int i = 0; i <= questions; ++i)
            gui().prompt().answer(QMessageBox::Yes);
        QSignalSpy modified(m_campaign.get(), &Campaign::objectModified);
        DialogDriver(dialog).ok();
        // On failure the questions asked so far are printed, since an unexpected one is the likely
        // reason why the dialog stayed open.
        QVERIFY2(DialogDriver(dialog).accepted(), qPrintable(texts(gui().prompt()).join('|')));
        QCOMPARE(texts(gui().prompt()).last(),
                 QStringLiteral("This will modify %1 objects. Are you sure you want to continue ?").arg(count));
        // One signal for the whole batch, not one for each object.
        QCOMPARE(modified.size(), 1);
    }
    QVERIFY(m_campaign->saveData());
    // The first campaign is released before its file is opened again.
    m_campaign.reset();
    Campaign reopened(path);
    QCOMPARE(reopened.getLastFileError(), FileErrorCode::NoError);
    for (unsigned int i = 0; i < count; ++i)
        QCOMPARE(read(reopened, i), expected);
}

// Each row makes OK stop at some point. The answers serve the yes or no questions only; a row with
// none expects a plain message. An empty focus means that the row does not check where the focus
// goes.
void TestBatchProcessing::badModificationsChangeNothing_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    using L = QList<int>;
    // The buttons are kept as plain numbers because the answers column is a list of int; the test
    // casts them back.
    const int no = QMessageBox::No;
    const int yes = QMessageBox::Yes;
    QTest::newRow("no field enabled") << ObjectType::Customer << QStringList{} << L{}
                                      << QStringList{"Please enable at least one field to be modified."} << QString();
    QTest::newRow("empty name") << ObjectType::Donator << QStringList{"enable0=1", "name="} << L{}
                                << QStringList{"The name cannot be empty."} << "m_name";
    // The amount fields take no minus sign: a negative price never reaches the checks.
    QTest::newRow("a negative cost price cannot be typed")
        << ObjectType::Product << QStringList{"enable1=1", "amount1=-1"} << L{no}
        << QStringList{"The cost price you entered is null. Are you sure you want to continue ?"} << "m_amount1";
    // The checks go on after a Yes. The null price is accepted, then index -1, no category chosen,
    // stops the batch, and the focus belongs to this last field and not to the price.
    QTest::newRow("null cost: Yes goes on to the missing category")
        << ObjectType::Product << QStringList{"enable1=1", "amount1=0", "enable4=1", "choice2=#-1"} << L{yes}
        << QStringList{"The cost price you entered is null. Are you sure you want to continue ?",
                       "You need to choose a category for the product."}
        << "m_choice2";
    QTest::newRow("missing supplier") << ObjectType::Product << QStringList{"enable5=1", "choice3=#-1"} << L{}
                                      << QStringList{"You need to choose a supplier for the product."} << "m_choice3";
    // Unlike a null price, a null quantity is not a matter of yes or no: it is refused at once.
    QTest::newRow("null delivery quantity") << ObjectType::Product << QStringList{"enable6=1", "amount3=0"} << L{}
                                            << QStringList{"Please enter a valid Standart Delivery Quantity"}
                                            << "m_amount3";
    // The same costs and price that are stored after a Yes in the modification test. After a No
    // the focus goes to the price, not to the costs.
    QTest::newRow("price below costs: No") << ObjectType::Service
                                           << QStringList{"enable1=1", "amount1=10", "enable2=1", "amount2=5"} << L{no}
                                           << QStringList{"The price sold you entered is lower than the costs. Are you "
                                                          "sure you want to continue ?"}
                                           << "m_amount2";
    // Name and price are both wrong, but only the name is reported: an error without a choice ends
    // the checks before the question about the price comes up.
    QTest::newRow("empty PLU name before its null price")
        << ObjectType::PLU << QStringList{"enable0=1", "name=", "enable1=1", "amount1=0"} << L{}
        << QStringList{"The name cannot be empty."} << "m_name";
    QTest::newRow("no vendor") << ObjectType::Order << QStringList{"enable1=1", "choice2=#-1"} << L{}
                               << QStringList{"Please choose a vendor."} << "m_choice2";
    QTest::newRow("no payment mode") << ObjectType::CashAdjustment << QStringList{"enable1=1", "choice1=#-1"} << L{}
                                     << QStringList{"Please choose a payment mode."} << "m_choice1";
    QTest::newRow("no customer category") << ObjectType::Customer << QStringList{"enable4=1", "choice3=#-1"} << L{}
                                          << QStringList{"Please select a category."} << "m_choice3";
    // The fields are valid here and only the final question is declined. The 2 in its text are the
    // suppliers Millers and Grain.
    QTest::newRow("confirmation declined") << ObjectType::Supplier << QStringList{"enable0=1", "name=X"} << L{no}
                                           << QStringList{"This will modify 2 objects. Are you sure you want to "
                                                          "continue ?"}
                                           << QString();
}

// After a stopped batch nothing may have changed: no objectModified, the same first object, the
// dialog still open and the chosen list complete, so the user can correct the field and press OK
// again.
void TestBatchProcessing::badModificationsChangeNothing()
{
    QFETCH(ObjectType, type);
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    m_campaign = KelvorTest::batchCampaign(QString());
    // The full name of the first object serves as a sample to compare with at the end.
    const QString before = m_campaign->getObjectByType(type, 0)->getFullName();
    frmBatchProcessing dialog(type, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    batch.set(fields);
    for (int answer : answers)
        gui().prompt().answer(QMessageBox::StandardButton(answer));
    QSignalSpy modified(m_campaign.get(), &Campaign::objectModified);
    DialogDriver(dialog).ok();
    // The whole list is compared, so a question too many, such as a confirmation after an error,
    // fails the test as well.
    QCOMPARE(texts(gui().prompt()), messages);
    // Messages about a field have their own title: "Batch Processing - Customers" becomes "Modify
    // Customers". The row without any field and the one without an expected focus are left out.
    if (messages.size() == 1 && !fields.isEmpty() && !focus.isEmpty())
        QCOMPARE(gui().prompt().titles().first(), dialog.windowTitle().replace(QStringLiteral("Batch Processing - "),
                                                                                QStringLiteral("Modify ")));
    if (!focus.isEmpty()) {
        // An amount field's focus is in its line edit.
        QWidget *focused = dialog.focusWidget();
        if (focused && qobject_cast<AmountEdit *>(focused->parentWidget())) {
            // The wrong amount must be selected, or the field empty, so that typing replaces it at
            // once.
            QVERIFY(static_cast<QLineEdit *>(focused)->hasSelectedText() || static_cast<QLineEdit *>(focused)->text().isEmpty());
            // The expected name is that of the amount field, so the check steps up from the line
            // edit inside it.
            focused = focused->parentWidget();
        }
        // Without any focus an empty name is compared, which gives a readable failure instead of a
        // null pointer.
        QCOMPARE(focused ? focused->objectName() : QString(), focus);
    }
    QCOMPARE(modified.size(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.processed().size(), int(m_campaign->getNumberOfObjects(type)));
    QCOMPARE(m_campaign->getObjectByType(type, 0)->getFullName(), before);
}

// Two switches decide whether a field can be edited: its own enable box, and the choice between
// modifying and deleting, which rules the whole panel.
void TestBatchProcessing::modifyPanelFollowsTheChoice()
{
    m_campaign = KelvorTest::batchCampaign(QString());
    frmBatchProcessing dialog(ObjectType::Product, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    auto *panel = KelvorTest::named<QWidget>(&dialog, "m_modifyPanel");
    QVERIFY(panel->isEnabled());
    // The panel is usable from the start, but a field stays locked until its box is checked.
    QVERIFY(!KelvorTest::named<QWidget>(&dialog, "m_amount1")->isEnabled());
    batch.set({"enable1=1", "amount1=3"});
    QVERIFY(KelvorTest::named<QWidget>(&dialog, "m_amount1")->isEnabled());
    batch.chooseDelete();
    QVERIFY(!panel->isEnabled());
    KelvorTest::named<QRadioButton>(&dialog, "m_modify")->setChecked(true);
    QVERIFY(panel->isEnabled());
    // The 3 entered before must survive the detour through Delete: the panel is disabled
    // meanwhile, not cleared.
    QCOMPARE(KelvorTest::named<AmountEdit>(&dialog, "m_amount1")->amount(), Amount(3));
    // A type shows only its own rows.
    QVERIFY(!KelvorTest::named<QWidget>(&dialog, "m_firstName")->isVisible());
    QVERIFY(KelvorTest::named<QWidget>(&dialog, "m_enable7")->isVisible());
}

// Sixty thousand customers modified at once: each written once, and the batch announced
// (the pages reloaded) under the wait cursor, which is gone when the dialog closes.
void TestBatchProcessing::aLargeBatchIsWrittenUnderTheWaitCursor()
{
    const QString path = gui().path(QStringLiteral("large.kvl"));
    m_campaign = KelvorTest::batchCampaign(path);
    const CustomerCat *category = m_campaign->getCustomerCat(0);
    // Together with Alice and Bob this makes 60010 customers.
    for (int i = 0; i < 60008; ++i)
        QVERIFY(m_campaign->addCustomer(QStringLiteral("N%1").arg(i), QStringLiteral("F"), category));
    const unsigned int count = m_campaign->getNumberOfCustomers();
    QCOMPARE(count, 60010u);
    {
        frmBatchProcessing dialog(ObjectType::Customer, m_campaign.get());
        QVERIFY(gui().show(dialog));
        BatchDriver batch(dialog);
        batch.click("m_addAll");
        batch.set({"enable1=1", "firstName=Same"});
        gui().prompt().answer(QMessageBox::Yes);
        // Gets one entry for each objectModified, so its single expected entry proves two things:
        // the batch was announced once, and the wait cursor was shown at that moment.
        QList<int> cursors;
        connect(m_campaign.get(), &Campaign::objectModified, this, [&cursors] {
            // -1 stands for no override cursor, a value that is not a cursor shape.
            cursors << (QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1);
        });
        DialogDriver(dialog).ok();
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(cursors, QList<int>{int(Qt::WaitCursor)});
        // Override cursors are stacked in Qt, so one that was set and not restored would still be
        // found here.
        QVERIFY(!QApplication::overrideCursor());
    }
    QVERIFY(m_campaign->saveData());
    // Frees the large campaign before the file is read into a second one.
    m_campaign.reset();
    Campaign reopened(path);
    QCOMPARE(reopened.getNumberOfCustomers(), count);
    for (unsigned int i = 0; i < count; ++i)
        QCOMPARE(reopened.getCustomer(i)->getFirstName(), QStringLiteral("Same"));
}

void TestBatchProcessing::databaseModificationsAreStored_data()
{
    KelvorTest::TestDatabase::addEngineRows();
}

// The same kind of change as in the file test, but without a call to saveData: with a database the
// dialog's OK must itself have stored the customers, which the reopened campaign shows.
void TestBatchProcessing::databaseModificationsAreStored()
{
    QFETCH(QString, engine);
    KelvorTest::DatabaseCampaign database(engine);
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    Campaign *campaign = database.campaign.get();
    CustomerCat *first = campaign->addCustomerCat(QStringLiteral("A"));
    // B is added second, so it is index 1 in the category list chosen below.
    QVERIFY(first && campaign->addCustomerCat(QStringLiteral("B")));
    for (int i = 0; i < 3; ++i)
        QVERIFY(campaign->addCustomer(QStringLiteral("N%1").arg(i), QStringLiteral("F"), first));
    frmBatchProcessing dialog(ObjectType::Customer, campaign);
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    batch.set({"enable1=1", "firstName=Same", "enable4=1", "choice3=#1"});
    gui().prompt().answer(QMessageBox::Yes);
    DialogDriver(dialog).ok();
    QVERIFY(DialogDriver(dialog).accepted());
    Campaign *reopened = database.reopen();
    QVERIFY(reopened);
    QCOMPARE(reopened->getNumberOfCustomers(), 3u);
    for (unsigned int i = 0; i < 3; ++i) {
        QCOMPARE(reopened->getCustomer(i)->getFirstName(), QStringLiteral("Same"));
        QCOMPARE(reopened->getCustomer(i)->getCategory()->getName(), QStringLiteral("B"));
    }
}

// An order counts towards the totals of its customer and vendor. When a batch gives the orders to
// others, the amounts must leave the old customer and arrive at the new one.
void TestBatchProcessing::changingOrdersPeopleMovesTheirTotals()
{
    m_campaign = KelvorTest::batchCampaign(QString());
    for (unsigned int i = 0; i < 2; ++i) {
        m_campaign->getOrder(i)->addItem(m_campaign->getPLU(i), 2);
        // Saving the order is what brings the amount of its item into the totals that are read
        // next.
        m_campaign->getOrder(i)->save();
    }
    Customer *alice = m_campaign->getCustomer(0);
    Customer *bob = m_campaign->getCustomer(1);
    // The sum of both orders. It must be above zero, or moving it from Alice to Bob could not be
    // seen.
    const Amount sold = alice->getTotalAmount();
    QVERIFY(sold > Amount(0));
    QCOMPARE(bob->getTotalAmount(), Amount(0));
    frmBatchProcessing dialog(ObjectType::Order, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    // Index 1 is Bob in the customer list and Wendy in the vendor list; both orders start with
    // Alice and Victor.
    batch.set({"enable0=1", "choice1=#1", "enable1=1", "choice2=#1"});
    gui().prompt().answer(QMessageBox::Yes);
    DialogDriver(dialog).ok();
    QVERIFY(DialogDriver(dialog).accepted());
    QCOMPARE(alice->getTotalAmount(), Amount(0));
    QCOMPARE(bob->getTotalAmount(), sold);
    // Position 1 is Wendy, who had no orders before and must now be linked to both.
    QCOMPARE(m_campaign->getVendor(1)->getOrders().size(), 2);
}

// Two clients have the same served campaign open. The batch of one must not silently overwrite
// what the other changed after the dialog was opened: it stops at that customer, shows the stored
// values, and writes only when the user presses OK again.
void TestBatchProcessing::aServedBatchDoesNotUndoAnotherUsersChange()
{
    KelvorTest::CampaignServer server;
    m_campaign = KelvorTest::batchCampaign(QString());
    // Bob is followed by his id from here on, as the same id finds him in whichever client or
    // campaign is asked.
    const quint32 jones = m_campaign->getCustomer(1)->getId();
    QVERIFY2(server.addCampaign(*m_campaign, QStringLiteral("batch.kvl")) && server.start(), qPrintable(server.errorText()));
    // Has to come before the first connection, so that the clients accept the certificate of this
    // test server.
    NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
    // Each call makes a connection and a campaign of its own, so it serves as another user or as a
    // fresh look at what the server has stored.
    const auto open = [&] {
        return std::unique_ptr<Campaign>(
            Campaign::openCampaign_Network(QStringLiteral("127.0.0.1"), QStringLiteral("Batch"), server.port()));
    };
    // From here on m_campaign is the client of the user with the dialog, and zoe that of the other
    // user.
    m_campaign = open();
    std::unique_ptr<Campaign> zoe = open();
    QVERIFY2(m_campaign->getLastFileError() == FileErrorCode::NoError, qPrintable(m_campaign->getLastNetworkError()));
    QVERIFY2(zoe->getLastFileError() == FileErrorCode::NoError, qPrintable(zoe->getLastNetworkError()));

    frmBatchProcessing dialog(ObjectType::Customer, m_campaign.get());
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    batch.set({"enable1=1", "firstName=Same"});
    // Another user renames Bob Jones while the batch is prepared.
    QVERIFY(KelvorTest::modifyCustomer(*zoe, jones, [](Customer &p_customer) { p_customer.setFirstName(QStringLiteral("Robert")); }));
    // The change arrives through the event loop, so the check waits for it. The dialog's campaign
    // thus already knows Robert when OK is pressed, and the batch must be stopped all the same.
    QTRY_COMPARE(m_campaign->getCustomer(jones, TypeID::ById)->getFirstName(), QStringLiteral("Robert"));

    gui().prompt().answer(QMessageBox::Yes);
    DialogDriver(dialog).ok();
    QVERIFY(dialog.isVisible());
    // The last prompt is the refusal; the confirmation answered with Yes came before it.
    const QString told = gui().prompt().asked.last().text;
    const CampaignObject *bob = m_campaign->getCustomer(jones, TypeID::ById);
    // The message names the customer by code and full name, followed by the first line of the
    // reason; what follows the reason is checked separately.
    QVERIFY2(told.startsWith(QStringLiteral("# %1 %2 was not stored: ").arg(bob->getFormattedId(), bob->getFullName())
                             + StoreCheck::changedMeanwhileReason().section(QLatin1Char('\n'), 0, 0)),
             qPrintable(told));
    // The stored values shown are those of the customer refused, not of the first one.
    QVERIFY2(told.contains(QStringLiteral("Stored now:\nRobert Jones")), qPrintable(told));
    // The customer stored before it left the chosen list.
    QCOMPARE(dialog.processed().size(), 1);
    // A newly opened client and the dialog's campaign must agree: Alice is stored with the new
    // name, and the refused name is not left behind in memory either.
    QCOMPARE(KelvorTest::customerRows(*open()), KelvorTest::customerRows(*m_campaign));
    QCOMPARE(m_campaign->getCustomer(jones, TypeID::ById)->getFirstName(), QStringLiteral("Robert"));

    // Having seen it, the user stores the batch over it.
    gui().prompt().answer(QMessageBox::Yes);
    // This round deals with Bob alone, the one customer still in the chosen list, and needs only
    // the confirmation.
    DialogDriver(dialog).ok();
    QVERIFY2(DialogDriver(dialog).accepted(), qPrintable(texts(gui().prompt()).join('|')));
    // Read through another new connection, so the names come from the server and not from the
    // client that wrote them.
    const std::unique_ptr<Campaign> stored = open();
    for (unsigned int i = 0; i < stored->getNumberOfCustomers(); ++i)
        QCOMPARE(stored->getCustomer(i)->getFirstName(), QStringLiteral("Same"));
    // The other user must end up with the same customers; the changes reach that client through
    // the event loop, hence the waiting compare.
    QTRY_COMPARE(KelvorTest::customerRows(*zoe), KelvorTest::customerRows(*stored));
    m_campaign.reset();
}

// Puts the dialog into a state that shows its parts in use: a row in both lists, a selected row,
// and checked fields with and without a value.
void TestBatchProcessing::screenshotBatchProcessing()
{
    m_campaign = KelvorTest::batchCampaign(QString());
    frmBatchProcessing dialog(ObjectType::Customer, m_campaign.get());
    // A fixed size keeps the picture from depending on the size the layout would choose.
    dialog.resize(760, 640);
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.select(batch.notProcessed(), {1});
    batch.click("m_addSelected");
    // Bob has moved to the right, so row 0 is Alice, now alone on the left and shown as selected.
    batch.select(batch.notProcessed(), {0});
    batch.set({"enable0=1", "name=Smith", "enable3=1"});
    QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("exchange/batchprocessing")));
}
KELVOR_TEST(TestBatchProcessing, mariadb)

} // namespace BatchProcessingTests
#include "tst_batchprocessing.moc"
