/*
 * Drives batch dialogs into a storage refusal at a chosen object, then checks the message the user
 * gets and, depending on the case, what stays in the dialog, in memory and in the storage. A case
 * builds its campaign, provokes the refusal, queues the answers to the prompts it expects, and
 * then presses OK, because the prompts come up while OK is still running. On a served campaign the
 * refusal comes from a change saved by a second client; on a local SQLite database it comes from a
 * trigger that aborts one row. The object names must be collected in storing order, since the
 * expected lists of stored and not stored objects are cut from them by the refused index.
 * Importing a model is the exception: it carries on past the refused object, so it has its own
 * message check.
 */
#include "gui/exchange/batchdriver.h"
#include "gui/exchange/importdriver.h"

#include "support/campaignserver.h"
#include "support/databasecampaign.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/sharedcustomers.h"
#include "support/testregistry.h"

#include "catalogue/frmclosecurrentperiod.h"
#include "catalogue/frmenterinventory.h"
#include "exchange/frmbatchimport.h"
#include "exchange/frmbatchprocessing.h"
#include "foundation/frmlookup.h"
#include "setup/frmimportmodel.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/storagewatch.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "network/networkcampaignclient.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donator.h"
#include "people/order.h"
#include "people/supplier.h"
#include "storage/campaigndatabase.h"

#include <QCheckBox>
#include <functional>
#include <QLineEdit>
#include <QTableWidget>

namespace BatchRefusalTests {

using namespace KELVOR;
using namespace KelvorTest;
using C = ImportColumn;

namespace {

/** The three objects of every case, in the order the actions store them. */
constexpr int Objects = 3;

/** A served campaign and two clients of it: the user's, and another program's. */
struct Served
{
    // Declared before the clients so that it is destroyed after them: members go in reverse order,
    // and both connections close while the server still exists.
    CampaignServer server;
    std::unique_ptr<Campaign> mine;
    std::unique_ptr<Campaign> other;

    // Serves p_made and connects both clients to it under its own name. False when the server
    // cannot take or start the campaign, or when either client reports a file error. Whatever the
    // clients should find must be in p_made before this call.
    bool start(Campaign &p_made)
    {
        const QString name = p_made.getCampaignName();
        if (!server.addCampaign(p_made, QStringLiteral("served.kvl")) || !server.start())
            return false;
        // Has to come before the two opens below, which connect to this server at once.
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        mine = open(name);
        other = open(name);
        return mine->getLastFileError() == FileErrorCode::NoError && other->getLastFileError() == FileErrorCode::NoError;
    }
    // Each call makes a further independent client over the loopback address, owned by the caller.
    // start() uses it for the two lasting clients and CaseCampaign::stored() for a fresh reader.
    // The port is asked of the server, so it must have been started.
    std::unique_ptr<Campaign> open(const QString &p_name)
    {
        return std::unique_ptr<Campaign>(Campaign::openCampaign_Network(QStringLiteral("127.0.0.1"), p_name, server.port()));
    }
};

/** The campaign of a case: served (the user's client of it) or a local database, filled by
 *  p_fill before the user opens it; null, with the reason in `error`, when it cannot be had. */
struct CaseCampaign
{
    Served shared;
    DatabaseCampaign database{QStringLiteral("sqlite")};
    QString error;

    // The returned pointer stays owned by this object, which must therefore outlive every use of
    // it. p_fill returns false to give up, and the result is then null.
    Campaign *open(bool p_served, const std::function<bool(Campaign &)> &p_fill)
    {
        if (p_served) {
            // The name "Fair" is the one stored() asks the server for later, so the two must stay
            // equal.
            const std::unique_ptr<Campaign> made(Campaign::newCampaign_File(QStringLiteral("Fair"), QString()));
            // The filling comes first, so that both clients already see the objects when they open
            // the campaign.
            if (!p_fill(*made) || !shared.start(*made)) {
                error = QStringLiteral("served: ") + shared.server.errorText();
                return nullptr;
            }
            return shared.mine.get();
        }
        if (!database.isReady() || !p_fill(*database.campaign)) {
            error = QStringLiteral("sqlite: ") + database.errorText();
            return nullptr;
        }
        return database.campaign.get();
    }
    /** What the storage holds now, read afresh. */
    const Campaign *stored(bool p_served)
    {
        // A third client is opened here, so that the answer comes from the server and not from
        // what the user's client holds in memory.
        if (p_served) {
            m_fresh = shared.open(QStringLiteral("Fair"));
            return m_fresh.get();
        }
        // After reopening, the campaign has to be taken from database.campaign again; a pointer
        // got from open() earlier should no longer be used.
        return database.reopen() ? database.campaign.get() : nullptr;
    }

private:
    // Keeps the client behind the last result of stored() alive; the next served call replaces it
    // and ends the earlier pointer. Being declared after `shared`, it is closed before the server
    // goes.
    std::unique_ptr<Campaign> m_fresh;
};

/** Makes the local database refuse one row with the driver text "refused": the statement
 *  (INSERT, UPDATE, DELETE) on the table when the condition holds. */
bool refuseRow(const Campaign &p_campaign, const QString &p_statement, const QString &p_table, const QString &p_when)
{
    // RAISE(ABORT) undoes just the failing statement and leaves the surrounding transaction open,
    // so the rows written before it disappear only if the action itself rolls back. The condition
    // may use NEW for INSERT, OLD for DELETE and both for UPDATE. With INSERT, TCustomer and
    // NEW.FirstName = 'First 2', the second imported row fails and the others pass. The trigger
    // name is fixed, so a database takes one such refusal.
    return p_campaign.getDatabase()->executeQuery(
        QStringLiteral("CREATE TRIGGER RefuseOne BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
            .arg(p_statement, p_table, p_when));
}

/** The rows of the table "served" and "sqlite", each with the refusal at the first, a
 *  middle and the last object. */
void addRows(bool p_served = true)
{
    // The columns must exist before the first row, and each row streams its values in this order.
    // The default gives six rows, two storages times three positions; p_served = false leaves the
    // three sqlite rows, whose tests fetch `refused` alone.
    QTest::addColumn<bool>("served");
    QTest::addColumn<int>("refused");
    for (const bool served : {true, false}) {
        if (served && !p_served)
            continue;
        for (int refused = 0; refused < Objects; ++refused)
            QTest::addRow("%s, refused at %s", served ? "served" : "sqlite",
                          refused == 0 ? "the first" : refused == 1 ? "a middle one" : "the last")
                << served << refused;
    }
}

/** What the user is told names the refused object and says what was stored and what was
 *  not: those before it on a served campaign (stored one by one), nothing on a database
 *  (one transaction). */
void checkTold(const QString &p_told, const QStringList &p_names, int p_refused, bool p_apart)
{
    // A failing QVERIFY2 returns from this helper, not from the calling test, which runs on though
    // it is already marked as failed.
    QVERIFY2(p_told.startsWith(p_names.at(p_refused) + QStringLiteral(" was not stored: ")), qPrintable(p_told));
    // With the names Ann, Ben, Cid and p_refused 1, a served campaign gives "Stored (1): Ann." and
    // "Not stored (2): Ben, Cid."; a database gives "Stored: nothing." and all three as not
    // stored. The refused object itself counts as not stored, so that list has at least one name.
    const QStringList stored = p_apart ? p_names.mid(0, p_refused) : QStringList();
    const QStringList notStored = p_names.mid(stored.size());
    const QString storedLine = stored.isEmpty() ? QStringLiteral("\n\nStored: nothing.\n")
                                                : QStringLiteral("\n\nStored (%1): %2.\n").arg(stored.size()).arg(stored.join(", "));
    QVERIFY2(p_told.contains(storedLine), qPrintable(p_told));
    QVERIFY2(p_told.contains(QStringLiteral("Not stored (%1): %2.").arg(notStored.size()).arg(notStored.join(", "))),
             qPrintable(p_told));
}

// First names in position order; the test customers share one last name, so this is what tells
// them apart.
QStringList firstNames(const Campaign &p_campaign)
{
    QStringList names;
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i)
        names << p_campaign.getCustomer(i)->getFirstName();
    return names;
}

/** Three customers Ann, Ben and Cid of one category, made through the campaign's add calls. */
bool addCustomers(Campaign &p_campaign)
{
    // A null category is caught in the loop, before it could be passed to addCustomer(). The order
    // of the names matters: the tests take position 0, 1 and 2 to be Ann, Ben and Cid.
    const CustomerCat *members = p_campaign.addCustomerCat(QStringLiteral("Members"));
    for (const char *first : {"Ann", "Ben", "Cid"}) {
        if (!members || !p_campaign.addCustomer(QStringLiteral("Lee"), QString::fromLatin1(first), members))
            return false;
    }
    return true;
}

/** Three products Pepper, Salt and Sugar. */
bool addProducts(Campaign &p_campaign)
{
    // Category and supplier are both needed for a product and are checked in the loop before use.
    // The tests rely on the positions Pepper 0, Salt 1, Sugar 2.
    const ProductCat *spices = p_campaign.addProductCat(QStringLiteral("Spices"));
    const Supplier *millers = p_campaign.addSupplier(QStringLiteral("Millers"), Location());
    for (const char *name : {"Pepper", "Salt", "Sugar"}) {
        if (!spices || !millers || !p_campaign.addProduct(QString::fromLatin1(name), spices, millers, Amount(1), Amount(2)))
            return false;
    }
    return true;
}

// Builds the names as the messages show them, in position order: %1 in p_form takes the formatted
// id, %2 the full name. The names are a snapshot, so call this after any rename that the message
// should show and before the action changes the objects.
QStringList objectNames(const Campaign &p_campaign, ObjectType p_type, const QString &p_form)
{
    QStringList names;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i) {
        const CampaignObject *object = p_campaign.getObject(p_type, i, TypeID::ByPosition);
        names << p_form.arg(object->getFormattedId(), object->getFullName());
    }
    return names;
}

} // namespace

/** An action over many objects that stops at a refusal names the refused object, says
 *  which were stored and which not, and leaves on screen only what was not stored: every
 *  such window, with the refusal at the first, a middle and the last object, on a served
 *  campaign (each object stored apart) and on a local database (all or nothing). */
class TestBatchRefusals : public GuiTestCase
{
    Q_OBJECT

    /** What the user was told last; empty when nothing was. */
    QString lastTold() { return gui().prompt().asked.isEmpty() ? QString() : gui().prompt().asked.last().text; }

private Q_SLOTS:
    void importRows_data() { addRows(); }
    void importRows();
    void batchModification_data() { addRows(); }
    void batchModification();
    // Deletion and period closing run on the local database alone, hence no served rows.
    void batchDeletion_data() { addRows(false); }
    void batchDeletion();
    void inventory_data() { addRows(); }
    void inventory();
    void periodClosing_data() { addRows(false); }
    void periodClosing();
    void modelImport_data() { addRows(); }
    void modelImport();
};

// The import asks for a category through frmLookup in the middle of OK. In the served case that
// moment is used to take the code of one row, after the grid has been filled and before the rows
// are stored.
void TestBatchRefusals::importRows()
{
    QFETCH(bool, served);
    QFETCH(int, refused);
    CaseCampaign made;
    // The category is all the campaign starts with, so any customer found later comes from the
    // import or from the other client.
    Campaign *campaign = made.open(served, [](Campaign &p_campaign) {
        return p_campaign.addCustomerCat(QStringLiteral("Members")) != nullptr;
    });
    QVERIFY2(campaign, qPrintable(made.error));
    // A new row is matched by its first name, since its id is not known before the insert.
    // `refused` counts from 0 and the grid rows from 1, so refused 1 means 'First 2'.
    if (!served)
        QVERIFY(refuseRow(*campaign, QStringLiteral("INSERT"), QStringLiteral("TCustomer"),
                          QStringLiteral("NEW.FirstName = 'First %1'").arg(refused + 1)));
    QStringList names;
    {
        // The dialog lives in an inner block so that it is gone before stored() reads the campaign
        // afresh below.
        frmBatchImport dialog(campaign);
        QVERIFY(gui().show(dialog));
        ImportDriver grid(dialog);
        // Sets the order in which setRow() gives its values: code, name, first name.
        grid.setColumns({C::Code, C::Name, C::FirstName});
        for (int row = 1; row <= Objects; ++row) {
            grid.setRow(row, {QStringLiteral("R-%1").arg(row), QStringLiteral("Name %1").arg(row),
                              QStringLiteral("First %1").arg(row)});
            // arg() replaces every %1, so row 2 becomes "Row 2 (R-2 Name 2 First 2)".
            names << QStringLiteral("Row %1 (R-%1 Name %1 First %1)").arg(row);
        }
        // Another program takes the code of the row while the category is asked for.
        gui().prompt().onDialog<frmLookup>([&](frmLookup &p_lookup) {
            // Runs inside grid.ok() below, so the captured references are still valid. On a
            // database the trigger does the refusing and the lookup is merely accepted.
            if (served) {
                Campaign &other = *made.shared.other;
                Customer *taker = other.addCustomer(QStringLiteral("Taker"), QStringLiteral("Tess"),
                                                    other.getCustomerCat(0, TypeID::ByPosition));
                QVERIFY(taker);
                // With refused 1 the other client saves R-2, so row 1 is stored, row 2 meets the
                // taken code and row 3 is not reached.
                taker->setSpecificID(QStringLiteral("R-%1").arg(refused + 1));
                taker->save();
            }
            p_lookup.accept();
        });
        grid.ok();
        QVERIFY(dialog.isVisible());
        checkTold(lastTold(), names, refused, served);
        // The reason is compared in the served case alone; on a database it comes from the
        // trigger.
        if (served)
            QVERIFY2(lastTold().contains(
                         QStringLiteral(" was not stored: The code R-%1 already exists.").arg(refused + 1)),
                     qPrintable(lastTold()));
        // Only what was not stored is still in the grid.
        for (int row = 1; row <= Objects; ++row)
            QCOMPARE(grid.cell(row, 1), served && row <= refused ? QString() : QStringLiteral("Name %1").arg(row));
    }
    const Campaign *held = made.stored(served);
    QVERIFY(held);
    const Campaign &stored = *held;
    // The customer of the other client is stored too in the served case and must not count as
    // imported.
    QStringList imported;
    for (unsigned int i = 0; i < stored.getNumberOfCustomers(); ++i) {
        if (stored.getCustomer(i)->getName() != QLatin1String("Taker"))
            imported << stored.getCustomer(i)->getFirstName();
    }
    // The rows before the refused one: with refused 2, First 1 and First 2 on a served campaign.
    // On a database the loop does not run and the list stays empty.
    QStringList expected;
    for (int row = 1; served && row <= refused; ++row)
        expected << QStringLiteral("First %1").arg(row);
    QCOMPARE(imported, expected);
}

// The batch gives all three customers the same first name, while the other client changes the last
// name of one. The refusal is thus expected for the whole object, even though the two changes
// touch different fields.
void TestBatchRefusals::batchModification()
{
    QFETCH(bool, served);
    QFETCH(int, refused);
    CaseCampaign made;
    Campaign *campaign = made.open(served, addCustomers);
    QVERIFY2(campaign, qPrintable(made.error));
    // The id names the same customer for the other client, the trigger and the waiting below.
    const quint32 refusedId = campaign->getCustomer(unsigned(refused))->getId();
    // Opened before the other client saves, so the dialog starts from the state that the rename
    // then makes outdated.
    frmBatchProcessing dialog(ObjectType::Customer, campaign);
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    batch.set({"enable1=1", "firstName=Same"});
    if (served) {
        // Another user renames the customer while the batch is prepared.
        QVERIFY(modifyCustomer(*made.shared.other, refusedId, [](Customer &p_customer) { p_customer.setName(QStringLiteral("Other")); }));
        // Waits until the rename has reached the user's client. The names are read right after
        // this, and the message is expected to show the new one.
        QTRY_COMPARE(campaign->getCustomer(refusedId, TypeID::ById)->getName(), QStringLiteral("Other"));
    } else {
        QVERIFY(refuseRow(*campaign, QStringLiteral("UPDATE"), QStringLiteral("TCustomer"),
                          QStringLiteral("OLD.ID = %1").arg(refusedId)));
    }
    const QStringList names = objectNames(*campaign, ObjectType::Customer, QStringLiteral("# %1 %2"));
    gui().prompt().answer(QMessageBox::Yes);
    DialogDriver(dialog).ok();
    QVERIFY(dialog.isVisible());
    checkTold(lastTold(), names, refused, served);
    // The objects stored left the chosen list; the others stay chosen for another OK.
    const int left = served ? Objects - refused : Objects;
    QCOMPARE(dialog.processed().size(), left);
    // The first object left is the one at Objects - left: served with refused 1, two are left and
    // the first is names.at(1). section(' ', 2) cuts "#" and the id, leaving the full name that
    // the list shows in its second value.
    QCOMPARE(BatchDriver::row(batch.processed(), 0).value(1), names.at(Objects - left).section(' ', 2));
    // Served with refused 1 this gives Same, Ben, Cid; on a database the names stay Ann, Ben, Cid.
    QStringList expected;
    for (int i = 0; i < Objects; ++i)
        expected << (served && i < refused ? QStringLiteral("Same") : QStringList{"Ann", "Ben", "Cid"}.at(i));
    // After a rolled back transaction the objects in memory must show their old values too, not
    // just the storage.
    if (!served)
        QCOMPARE(firstNames(*campaign), expected);
    const Campaign *stored = made.stored(served);
    QVERIFY(stored);
    QCOMPARE(firstNames(*stored), expected);
}

// With refused 0, Cid and Ben are deleted inside the transaction before Ann is refused, so this
// row checks that both come back. The message still lists the names in campaign order, not in the
// order of deletion.
void TestBatchRefusals::batchDeletion()
{
    QFETCH(int, refused);
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    QVERIFY(addCustomers(*database.campaign));
    Campaign *campaign = database.campaign.get();
    // The deletion walks from the last object up: the first refused is the last met.
    QVERIFY(refuseRow(*campaign, QStringLiteral("DELETE"), QStringLiteral("TCustomer"),
                      QStringLiteral("OLD.ID = %1").arg(campaign->getCustomer(unsigned(refused))->getId())));
    // Taken before the dialog acts, while all three customers are sure to be there.
    const QStringList names = objectNames(*campaign, ObjectType::Customer, QStringLiteral("# %1 %2"));
    frmBatchProcessing dialog(ObjectType::Customer, campaign);
    QVERIFY(gui().show(dialog));
    BatchDriver batch(dialog);
    batch.click("m_addAll");
    batch.chooseDelete();
    gui().prompt().answer(QMessageBox::Yes);
    DialogDriver(dialog).ok();
    QVERIFY(dialog.isVisible());
    checkTold(lastTold(), names, refused, false);
    QCOMPARE(dialog.processed().size(), Objects);
    // Checked twice: first the campaign in memory, which must have its customers back, then the
    // database after reopening, which shows what was really kept.
    QCOMPARE(firstNames(*campaign), (QStringList{"Ann", "Ben", "Cid"}));
    QVERIFY(database.reopen());
    QCOMPARE(firstNames(*database.campaign), (QStringList{"Ann", "Ben", "Cid"}));
}

// The counts entered are 4, 5 and 6. The other client saves 9 for one product, a value that none
// of the user's counts could produce.
void TestBatchRefusals::inventory()
{
    QFETCH(bool, served);
    QFETCH(int, refused);
    CaseCampaign made;
    Campaign *campaign = made.open(served, addProducts);
    QVERIFY2(campaign, qPrintable(made.error));
    const quint32 refusedId = campaign->getProduct(unsigned(refused), TypeID::ByPosition)->getId();
    const QStringList names = objectNames(*campaign, ObjectType::Product, QStringLiteral("# %1 %2"));
    frmEnterInventory dialog(campaign, {Quantity(4), Quantity(5), Quantity(6)}, nullptr);
    QVERIFY(gui().show(dialog));
    if (served) {
        // Another user counts the product while this dialog is open.
        Product *counted = made.shared.other->getProduct(refusedId, TypeID::ById);
        // The watch is set up before the save, so that a refusal of the other client's own count
        // would be noticed. Without that check the case could run with no conflict at all.
        StorageWatch watch(*made.shared.other);
        watch.keep(*counted);
        counted->setStockAtBeginOfPeriod(Quantity(9));
        counted->save();
        QVERIFY(!watch.refused());
        // The user's client must have received the 9 before OK; the count is still expected to be
        // refused, as the dialog was opened on the earlier state.
        QTRY_COMPARE(campaign->getProduct(refusedId, TypeID::ById)->getStockAtBeginOfPeriod(), Quantity(9));
    } else {
        QVERIFY(refuseRow(*campaign, QStringLiteral("UPDATE"), QStringLiteral("TProduct"),
                          QStringLiteral("OLD.ID = %1").arg(refusedId)));
    }
    gui().prompt().answer(QMessageBox::Ok);
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(dialog.isVisible());
    checkTold(lastTold(), names, refused, served);
    // The counts stored left the table.
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("m_table"));
    const int left = served ? Objects - refused : Objects;
    QCOMPARE(table->rowCount(), left);
    // Served with refused 1, Pepper has left the table, two rows remain and the first is Salt. On
    // a database all three remain and the first is Pepper.
    QCOMPARE(table->item(0, 1)->text(), QStringList({"Pepper", "Salt", "Sugar"}).at(Objects - left));
}

// Closing the period is to set three undelivered orders to delivered, and the refusal of one must
// leave all three undelivered, in memory and in the database.
void TestBatchRefusals::periodClosing()
{
    QFETCH(int, refused);
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    Campaign &campaign = *database.campaign;
    QVERIFY(addCustomers(campaign));
    // An order needs a customer and a vendor, and the vendor needs a category first.
    QVERIFY(campaign.addVendorCat(QStringLiteral("Sellers")));
    QVERIFY(campaign.addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), campaign.getVendorCat(0, TypeID::ByPosition)));
    QStringList names;
    QList<quint32> ids;
    for (int i = 0; i < Objects; ++i) {
        Order *order = campaign.addOrder();
        QVERIFY(order);
        order->setCustomer(campaign.getCustomer(0)->getId());
        order->setVendor(campaign.getVendor(0)->getId());
        order->setDate(QDate::currentDate());
        // The orders are saved before the trigger is created, so that it meets the update made by
        // the closing and not the one that fills in the order here.
        QVERIFY(order->save());
        ids << order->getId();
        names << QStringLiteral("Order # %1").arg(order->getFormattedId());
    }
    QVERIFY(refuseRow(campaign, QStringLiteral("UPDATE"), QStringLiteral("TOrder"),
                      QStringLiteral("OLD.ID = %1").arg(ids.at(refused))));
    frmCloseCurrentPeriod dialog(&campaign, nullptr);
    QVERIFY(gui().show(dialog));
    dialog.findChild<QLineEdit *>(QStringLiteral("m_name"))->setText(QStringLiteral("Spring"));
    // The answers are queued in the order the questions come: first what to do with the
    // undelivered orders, then the dates.
    gui().prompt().answer(QStringLiteral("Set Delivered"));
    gui().prompt().answer(QMessageBox::Yes); // dates
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(dialog.isVisible());
    checkTold(lastTold(), names, refused, false);
    QCOMPARE(campaign.getNumberOfOrders(DeliveryStatusFilter::NotDeliveredOnly), unsigned(Objects));
    QVERIFY(database.reopen());
    // Read through database.campaign, since `campaign` refers to the object held before the
    // reopening.
    QCOMPARE(database.campaign->getNumberOfOrders(DeliveryStatusFilter::NotDeliveredOnly), unsigned(Objects));
}

// Imports the customers of a model into an empty campaign. Unlike the other actions it keeps what
// it could store on a database as well, so checkTold() does not fit and the message is compared
// here.
void TestBatchRefusals::modelImport()
{
    QFETCH(bool, served);
    QFETCH(int, refused);
    const std::unique_ptr<Campaign> model(Campaign::newCampaign_File(QStringLiteral("Model"), QString()));
    QVERIFY(addCustomers(*model));
    // Gives the model's customers the codes M-1 to M-3, one of which the other client takes in the
    // served case.
    for (int i = 0; i < Objects; ++i)
        model->getCustomer(unsigned(i))->setSpecificID(QStringLiteral("M-%1").arg(i + 1));
    CaseCampaign made;
    Campaign *campaign = made.open(served, [](Campaign &) { return true; });
    QVERIFY2(campaign, qPrintable(made.error));
    if (served) {
        // Another program takes the code of the model's customer meanwhile.
        Campaign &other = *made.shared.other;
        // The served campaign starts empty, so the other client needs a category of its own before
        // it can add a customer.
        QVERIFY(other.addCustomerCat(QStringLiteral("Own")));
        Customer *taker = other.addCustomer(QStringLiteral("Taker"), QStringLiteral("Tess"),
                                            other.getCustomerCat(0, TypeID::ByPosition));
        QVERIFY(taker);
        taker->setSpecificID(QStringLiteral("M-%1").arg(refused + 1));
        taker->save();
        // The campaign had no customers, so a count of one means that the other client's customer
        // has arrived.
        QTRY_COMPARE(campaign->getNumberOfCustomers(), 1u);
    } else {
        QVERIFY(refuseRow(*campaign, QStringLiteral("INSERT"), QStringLiteral("TCustomer"),
                          QStringLiteral("NEW.FirstName = '%1'").arg(QStringList({"Ann", "Ben", "Cid"}).at(refused))));
    }
    // Four names in the order of storing: the category at index 0, then Ann, Ben and Cid at 1 to
    // 3. They are taken from the model, as the target does not hold these objects yet.
    QStringList names = objectNames(*model, ObjectType::CustomerCat, QStringLiteral("Customer Category # %1 %2"));
    names += objectNames(*model, ObjectType::Customer, QStringLiteral("Customer # %1 %2"));
    frmImportModel dialog(model.get(), campaign);
    QVERIFY(gui().show(dialog));
    // Just the customers are ticked, yet their category is expected among the stored objects as
    // well.
    for (int part = 0; part < frmImportModel::PartCount; ++part)
        dialog.box(frmImportModel::Part(part))->setChecked(part == frmImportModel::Customers);
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(dialog.isVisible());
    const QString told = lastTold();
    // The category came first.
    const qsizetype at = 1 + refused;
    QVERIFY2(told.startsWith(names.at(at) + QStringLiteral(" was not stored: ")), qPrintable(told));
    // The import goes on past a refused object: every other one is stored.
    QStringList stored = names;
    // With refused 1, `at` is 2: the category, Ann and Cid make "Stored (3)", and Ben alone is
    // "Not stored (1)".
    stored.removeAt(at);
    QVERIFY2(told.contains(QStringLiteral("\n\nStored (%1): %2.\nNot stored (1): %3.").arg(stored.size()).arg(stored.join(", "), names.at(at))),
             qPrintable(told));
    if (served) {
        QVERIFY2(told.contains(QStringLiteral(" was not stored: The code M-%1 already exists.").arg(refused + 1)),
                 qPrintable(told));
    }
}

KELVOR_TEST(TestBatchRefusals)

} // namespace BatchRefusalTests

#include "tst_batchrefusals.moc"
