/*
 * Opens windows and calls the campaign core on four storages, a campaign file, a campaign server,
 * SQLite and MariaDB, and checks what becomes of the second series of orders and deliveries.
 * StoredShop builds a shop in the storage a data row names and later opens it again, so a test can
 * compare what was accepted with what was really stored. Dialogs are driven by handlers and
 * answers placed in the scripted prompt, which have to be there before the click or command that
 * opens the dialog. A failed setup shows only in errorText(), so a test reads that before it
 * touches the campaign.
 */
#include "support/campaignserver.h"
#include "support/databasecampaign.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/testregistry.h"

#include "catalogue/frmclosecurrentperiod.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "setup/frmlocaldb.h"
#include "setup/localdatabaselist.h"
#include "shell/centralview.h"
#include "shell/launchtable.h"
#include "shell/mainwindow.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "catalogue/delivery2.h"
#include "network/networkcampaignclient.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/orderitem.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace SecondSeriesStorageTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
// Given to the administrator when the served shop is built and used again by each open(), so both
// have to take it from here.
const QString Password = QStringLiteral("pw");

/** The entry shop in a storage ("file", "served", "sqlite" or "mariadb"), and the way to
 *  open it again; the served shop is held by kelvorserver, opened by its administrator. */
class StoredShop
{
public:
    // Any name other than "file" and "served" is passed on to DatabaseCampaign as the kind of
    // database. A failure throws nothing but ends in m_error, and an early return may leave m_shop
    // or m_served null, so shop() and campaign() are for use only once errorText() was found
    // empty.
    explicit StoredShop(const QString &p_storage) : m_storage(p_storage)
    {
        if (p_storage == QLatin1String("file")) {
            // The file lies in m_folder, a QTemporaryDir that deletes its contents when this
            // object goes, so nothing may use the path longer than that.
            m_path = m_folder.filePath(QStringLiteral("fair.kvl"));
            m_shop = std::make_unique<EntryShop>(std::unique_ptr<Campaign>(Campaign::newCampaign_File(QStringLiteral("Fair"), m_path)));
        } else if (p_storage == QLatin1String("served")) {
            // This campaign is only the source handed to the server. Once m_served is open,
            // campaign() gives the client's campaign, while shop() still gives objects of this
            // one.
            m_shop = std::make_unique<EntryShop>(std::unique_ptr<Campaign>(Campaign::newCampaign_File(QStringLiteral("Shop"), QString())));
            m_server = std::make_unique<CampaignServer>();
            // The order of the chain counts: the login user is added before the campaign is handed
            // to the server, and the campaign before the server starts. The first step that fails
            // stops the rest.
            if (!m_shop->isComplete() || !addLoginUser(*m_shop->campaign, QStringLiteral("admin"), Password, TypeUser::Admin)
                || !m_server->addCampaign(*m_shop->campaign, QStringLiteral("shop.kvl")) || !m_server->start()) {
                m_error = m_server->errorText();
                return;
            }
            // Belongs between start() and open(): the fingerprint is that of the server just
            // started, and the client has to know it before it connects.
            NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
            m_served = open();
        } else {
            m_database = std::make_unique<DatabaseCampaign>(p_storage);
            if (!m_database->isReady()) {
                m_error = m_database->errorText();
                return;
            }
            // Moves the campaign out of m_database, which holds none until reopen() gives it back.
            m_shop = std::make_unique<EntryShop>(std::move(m_database->campaign));
        }
        if (m_error.isEmpty() && !m_shop->isComplete())
            m_error = QStringLiteral("the shop is not complete");
    }

    QString errorText() const { return m_error; }
    // In the served storage these objects belong to another campaign than campaign(), so pass
    // their ids there and not the pointers. After reopen() the pointers are no longer to be used
    // in any storage.
    const EntryShop &shop() const { return *m_shop; }
    /** The campaign the program works on. */
    Campaign &campaign() const { return m_served ? *m_served : *m_shop->campaign; }

    /** Saves (a campaign file), lets go, and opens the campaign again from its storage. */
    Campaign *reopen()
    {
        if (m_storage == QLatin1String("file")) {
            // Only the file needs a save of the whole campaign. The other branches open again
            // without one, so what they find had already reached the storage when it was added or
            // saved.
            if (!m_shop->campaign->saveData())
                return nullptr;
            // The file is read first, and only then does reset() delete the old campaign.
            m_shop->campaign.reset(Campaign::openCampaign_File(m_path));
            return m_shop->campaign.get();
        }
        if (m_served) {
            // The new login happens while the old client campaign still exists, as the assignment
            // drops that one only after open() has returned.
            m_served = open();
            return m_served.get();
        }
        // From here on m_shop holds no campaign, so after this branch only the returned pointer
        // may be used, not campaign().
        m_database->campaign = std::move(m_shop->campaign);
        return m_database->reopen();
    }

private:
    std::unique_ptr<Campaign> open() const
    {
        // Needs a started server, which is asked for its port. The campaign is asked for by the
        // name it was created with, "Shop", and not by the file name shop.kvl given to
        // addCampaign().
        return std::unique_ptr<Campaign>(
            Campaign::openCampaign_Network(Host, QStringLiteral("Shop"), m_server->port(), QStringLiteral("admin"), Password));
    }

    // Members are destroyed from the last to the first: the client campaign goes before the shop
    // and the server, and the database before the temporary folder. Keep that order when adding
    // one.
    QString m_storage;
    QString m_error;
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<DatabaseCampaign> m_database;
    std::unique_ptr<CampaignServer> m_server;
    std::unique_ptr<EntryShop> m_shop;
    std::unique_ptr<Campaign> m_served;
};

/** One order and one delivery of each series, stored, beside the shop's first delivery. */
bool sellAndBuyInBothSeries(Campaign &p_campaign, const EntryShop &p_shop)
{
    Order *order = p_campaign.addOrder();
    Order2 *order2 = p_campaign.addOrder2();
    // The supplier and the articles are passed as pointers, so p_campaign has to be the campaign
    // they belong to. The callers use database shops, where campaign() is the shop's own campaign.
    Delivery2 *delivery2 = p_campaign.addDelivery2(p_shop.mills);
    if (!order || !order2 || !delivery2)
        return false;
    order->addItem(p_shop.coffee, 1);
    order2->addItem(p_shop.coffee, 2);
    delivery2->addItem(p_shop.flour, Quantity(3));
    // The first save that fails stops the chain, and the false ends the calling test through its
    // QVERIFY.
    return order->save() && order2->save() && delivery2->save();
}

/** The counts the Save As question and its answer name. */
QString secondSeriesCounts(int p_orders, int p_deliveries)
{
    // The tabs and the line break count, since the tests look for this text as one piece inside a
    // message. For (1, 1) both lines end in a tab and a 1.
    return QStringLiteral("Second-series orders:\t%1\nSecond-series deliveries:\t%2").arg(p_orders).arg(p_deliveries);
}

QStringList itemTexts(const QListWidget &p_list)
{
    // Texts are kept in row order, so comparing the result also checks the order in which the
    // pages are offered.
    QStringList texts;
    for (int row = 0; row < p_list.count(); ++row)
        texts << p_list.item(row)->text();
    return texts;
}

} // namespace

/** The second series of orders and deliveries lives in databases only: a campaign file
 *  and a campaign server have no place for it. Where the storage keeps it, its pages are
 *  offered and what is added there is there once the campaign is opened again; where it
 *  does not, no page offers it, its dialogs are refused with the reason before anything
 *  is typed, and the campaign adds none, so that nothing the program accepts is lost. */
class TestSecondSeriesStorage : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void offeredWhereTheStorageKeepsIt_data()
    {
        // The storage name goes to StoredShop as it stands, while "kept" is both the answer
        // expected of canStore() and the switch between the two halves of the test.
        QTest::addColumn<QString>("storage");
        QTest::addColumn<bool>("kept");
        QTest::newRow("campaign file") << "file" << false;
        QTest::newRow("campaign server") << "served" << false;
        QTest::newRow("sqlite") << "sqlite" << true;
        QTest::newRow("mariadb") << "mariadb" << true;
    }
    void offeredWhereTheStorageKeepsIt()
    {
        QFETCH(QString, storage);
        QFETCH(bool, kept);
        StoredShop stored(storage);
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        Campaign &campaign = stored.campaign();
        QCOMPARE(campaign.canStore(ObjectType::Order2), kept);
        QCOMPARE(campaign.canStore(ObjectType::Delivery2), kept);
        // Noted now, because reopen() replaces the campaign the shop's objects came from and the
        // id is compared after that.
        const quint32 coffee = stored.shop().coffee->getId();

        // Parent of the launcher and the view, and declared before them so that it is destroyed
        // last. Each child then leaves its parent by itself and is not deleted a second time.
        QWidget host;
        Launcher launcher(launchTable(), &host);
        registerAreaWindows(launcher);
        {
            // The view's pages find the launcher among their parents, as in the main window.
            CentralView view(&campaign, &launcher, &host);
            QVERIFY(gui().show(host));
            // These five are expected in each storage. The second series comes after them, so a
            // database campaign lists seven pages.
            QStringList offered{"Overview", "Deliveries", "Orders", "Payments", "Inventory"};
            if (kept)
                offered << QStringLiteral("Orders2") << QStringLiteral("Deliveries2");
            QCOMPARE(itemTexts(*named<QListWidget>(&view, "operationsList")), offered);
            QCOMPARE(view.page(QString::fromLatin1(PageId::Orders2)) != nullptr, kept);

            if (kept) {
                // Both handlers have to be set before the click on Add. The item dialog comes up
                // while the order dialog is open, hence frmOrder before frmItemModif in the names
                // compared below.
                gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_line) { QVERIFY(DialogDriver(p_line).ok()); });
                gui().prompt().onDialog<frmOrder>([](frmOrder &p_dialog) {
                    auto *filter = named<QLineEdit>(&p_dialog, "txtFilterPLUs");
                    QTest::keyClicks(filter, QStringLiteral("coffee"));
                    QTest::keyClick(filter, Qt::Key_Return);
                    QVERIFY(DialogDriver(p_dialog).ok());
                    QVERIFY(DialogDriver(p_dialog).accepted());
                });
                // Rows count from zero: Overview to Inventory take 0 to 4, so 5 is Orders2.
                view.showOperationsWindow(5);
                QWidget *page = view.page(QString::fromLatin1(PageId::Orders2));
                QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
                QCOMPARE(gui().prompt().dialogs(), (QStringList{"frmOrder", "frmItemModif"}));
                QCOMPARE(campaign.getNumberOfOrders2(), 1u);
            } else {
                // Reached anyway (a lookup's new object, a script): refused before anything is typed.
                for (const char *id : {LaunchId::Order2Dialog, LaunchId::Delivery2Dialog}) {
                    // Both dialogs get the same arguments. The supplier goes in as an id, because
                    // in the served storage the shop's own object belongs to the server's source
                    // campaign.
                    LaunchArgs args{{{QStringLiteral("mode"), QStringLiteral("add")},
                                     {QStringLiteral("supplier"), stored.shop().mills->getId()}},
                                    {},
                                    QDialog::Rejected};
                    QCOMPARE(launcher.launch(QString::fromLatin1(id), &campaign, &view, &args), Launcher::Outcome::Refused);
                }
                // No dialog was opened, yet the prompt recorded one message for each launch,
                // titled with the name of the page concerned.
                QCOMPARE(gui().prompt().dialogs(), QStringList());
                QCOMPARE(gui().prompt().titles(), (QStringList{"Orders2", "Deliveries2"}));
                QVERIFY2(gui().prompt().asked.first().text.startsWith(QStringLiteral("This campaign cannot keep Orders2:")),
                         qPrintable(gui().prompt().asked.first().text));
                // The core refuses by itself too: a caller that goes past the windows gets null,
                // and the count stays 0.
                QVERIFY(!campaign.addOrder2());
                QVERIFY(!campaign.addDelivery2(stored.shop().mills->getId()));
                QCOMPARE(campaign.getNumberOfOrders2(), 0u);
            }
        }

        // The view ended with the block above, so it no longer points to the campaign that
        // reopen() replaces.
        const Campaign *reopened = stored.reopen();
        QVERIFY(reopened);
        // A campaign that was returned may still have failed to load, which only its error code
        // tells.
        QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(reopened->getNumberOfOrders2(), kept ? 1u : 0u);
        // Zero even where the series is kept, since only an order was added above.
        QCOMPARE(reopened->getNumberOfDeliveries2(), 0u);
        if (kept) {
            const Order2 *order = reopened->getOrder2(0);
            QCOMPARE(order->getNumberOfItems(), 1u);
            QCOMPARE(order->itemAt(0)->getPLUId(), coffee);
        }
    }

    // A campaign file has no place for the second series: written from a database only once
    // the caller says the user agreed to leave it out; otherwise nothing is written and the
    // save is no success. The database keeps the series either way.
    void aFileLeavesOutTheSecondSeriesOnlyWhenAgreed_data()
    {
        QTest::addColumn<QString>("storage");
        QTest::addColumn<bool>("secondSeries");
        QTest::newRow("sqlite") << "sqlite" << true;
        QTest::newRow("mariadb") << "mariadb" << true;
        // The counter-check: a database campaign with nothing to leave out is written without
        // anyone's agreement.
        QTest::newRow("sqlite without second series") << "sqlite" << false;
    }
    void aFileLeavesOutTheSecondSeriesOnlyWhenAgreed()
    {
        QFETCH(QString, storage);
        QFETCH(bool, secondSeries);
        StoredShop stored(storage);
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        Campaign &campaign = stored.campaign();
        if (secondSeries)
            QVERIFY(sellAndBuyInBothSeries(campaign, stored.shop()));
        // sellAndBuyInBothSeries() stores one order and one delivery of the second series, so each
        // count is 1 with it and 0 without. The first series counts 0 either way, as a file keeps
        // it.
        const uint left = secondSeries ? 1 : 0;
        QCOMPARE(campaign.getNumberLeftOutOfFile(ObjectType::Order2), left);
        QCOMPARE(campaign.getNumberLeftOutOfFile(ObjectType::Delivery2), left);
        QCOMPARE(campaign.getNumberLeftOutOfFile(ObjectType::Order), 0u);
        QCOMPARE(campaign.getNumberLeftOutOfFile(ObjectType::Delivery), 0u);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("copy.kvl"));
        // Without agreement the save succeeds only if nothing would be lost. With one
        // second-series order and delivery it returns false and leaves no file, and only the
        // second call, with Agreed, writes one.
        QCOMPARE(campaign.saveData(path), !secondSeries);
        if (secondSeries) {
            QCOMPARE(campaign.getLastFileError(), FileErrorCode::FileCannotKeepAll);
            QVERIFY(!QFile::exists(path));
            QVERIFY(campaign.saveData(path, Campaign::LeftOut::Agreed));
        }
        // Also shows that a good save clears the FileCannotKeepAll left by the refused one.
        QCOMPARE(campaign.getLastFileError(), FileErrorCode::NoError);
        const std::unique_ptr<Campaign> file(Campaign::openCampaign_File(path));
        QCOMPARE(file->getLastFileError(), FileErrorCode::NoError);
        // Compared with the open campaign and not with fixed numbers, since the shop brings a
        // delivery of its own.
        QCOMPARE(file->getNumberOfOrders(), campaign.getNumberOfOrders());
        QCOMPARE(file->getNumberOfDeliveries(), campaign.getNumberOfDeliveries());
        QCOMPARE(file->getNumberOfOrders2(), 0u);
        QCOMPARE(file->getNumberOfDeliveries2(), 0u);

        const Campaign *reopened = stored.reopen();
        QVERIFY(reopened);
        QCOMPARE(reopened->getNumberOfOrders2(), left);
        QCOMPARE(reopened->getNumberOfDeliveries2(), left);
    }

    // File > Local Databases > Save to file, from the main window: before anything is
    // written the person is told how many second-series orders and deliveries the file
    // cannot keep, Cancel being the default; Cancel writes nothing and says nothing more,
    // Save writes the file without them and says again what it left out.
    void saveCampaignAsTellsWhatTheFileLeavesOut_data()
    {
        QTest::addColumn<bool>("secondSeries");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("cancelled") << true << QMessageBox::Cancel;
        QTest::newRow("agreed") << true << QMessageBox::Save;
        // NoButton is not given to the prompt. It stands for the case in which no question may
        // come.
        QTest::newRow("nothing to leave out") << false << QMessageBox::NoButton;
    }
    void saveCampaignAsTellsWhatTheFileLeavesOut()
    {
        QFETCH(bool, secondSeries);
        QFETCH(QMessageBox::StandardButton, answer);
        StoredShop stored(QStringLiteral("sqlite"));
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        if (secondSeries)
            QVERIFY(sellAndBuyInBothSeries(stored.campaign(), stored.shop()));
        const uint orders = stored.campaign().getNumberOfOrders();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("fair.kvl"));

        ScriptedPrompt &prompt = gui().prompt();
        // Answers are queued in the order they are asked for: "agreed" needs Save, the path and
        // Ok, "nothing to leave out" the path and Ok, and "cancelled" only Cancel, because no path
        // is asked for after it.
        if (secondSeries)
            prompt.answer(answer);
        if (answer != QMessageBox::Cancel)
            prompt.answer(path).answer(QMessageBox::Ok);
        prompt.onDialog<frmLocalDB>([](frmLocalDB &p_manager) {
            named<LocalDatabaseList>(&p_manager, "m_databases")->setCurrentRow(0);
            QVERIFY(DialogDriver(p_manager).click("m_saveToFile"));
        });
        // Starts without a campaign, so the shop is reached only through the list of local
        // databases, where the handler above picks the first row.
        MainWindow window;
        QVERIFY(!window.getCampaign());
        auto *command = named<QAction>(&window, "actLocalDatabases");
        QVERIFY(command->isEnabled());
        command->trigger();
        QCOMPARE(prompt.dialogs(), QStringList{"frmLocalDB"});
        QCOMPARE(prompt.unanswered(), 0);

        const QString title = QStringLiteral("Save Campaign As ...");
        if (secondSeries) {
            // The first entry, so the question came before anything else was asked or reported.
            const ScriptedPrompt::Asked &question = prompt.asked.first();
            QCOMPARE(question.title, title);
            QVERIFY2(question.text.contains(secondSeriesCounts(1, 1)), qPrintable(question.text));
            QCOMPARE(question.message.icon, QMessageBox::Warning);
            // The default is what Enter presses, so an unthinking Enter writes no incomplete file.
            QCOMPARE(question.message.buttons.value(question.message.defaultButton).standard, QMessageBox::Cancel);
        }
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(prompt.titles(), QStringList{title});
            QVERIFY(!QFile::exists(path));
            return;
        }
        const QString done = prompt.asked.last().text;
        QVERIFY2(done.startsWith(QStringLiteral("The campaign has been succesfully saved as\n%1.").arg(path)),
                 qPrintable(done));
        // The flag is the expected result: with a second series the closing message has to repeat
        // the counts, and without one that paragraph has to be absent.
        QCOMPARE(done.contains(QStringLiteral("Left out of the file, kept in the database:\n\n") + secondSeriesCounts(1, 1)),
                 secondSeries);
        const std::unique_ptr<Campaign> file(Campaign::openCampaign_File(path));
        QCOMPARE(file->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(file->getNumberOfOrders(), orders);
        QCOMPARE(file->getNumberOfOrders2(), 0u);
        QCOMPARE(file->getNumberOfDeliveries2(), 0u);
    }

    // A campaign server keeps no closed period either: the close is refused before a name
    // is typed, and the core closes nothing.
    void aCampaignServerClosesNoPeriod()
    {
        StoredShop stored(QStringLiteral("served"));
        QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
        Campaign &campaign = stored.campaign();
        // Counted before the attempt, to show at the end that no order was moved into a closed
        // period.
        const unsigned int orders = campaign.getNumberOfOrders();
        frmCloseCurrentPeriod dialog(&campaign, nullptr);
        QVERIFY(gui().show(dialog));
        QVERIFY(!dialog.okButton()->isEnabled());
        QVERIFY2(named<QLabel>(&dialog, "m_explanation")->text().contains(QStringLiteral("keeps no closed periods")),
                 qPrintable(named<QLabel>(&dialog, "m_explanation")->text()));
        QString error;
        // Calls the core past the dialog and with a name, so a missing name cannot be the reason
        // for the refusal.
        QVERIFY(!campaign.closeCurrentPeriod(QStringLiteral("Spring"), error));
        QVERIFY2(error.contains(QStringLiteral("keeps no closed periods")), qPrintable(error));
        QCOMPARE(campaign.getNumberOfPreviousPeriods(), 0u);
        QCOMPARE(campaign.getNumberOfOrders(), orders);
    }
};

KELVOR_TEST(TestSecondSeriesStorage, mariadb)

} // namespace SecondSeriesStorageTests
#include "tst_secondseriesstorage.moc"
