#include "support/loginpeople.h"
#include "support/gui/scriptedprompt.h"
#include "support/settingssandbox.h"
#include "support/testregistry.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "shell/commands.h"
#include "shell/launchtable.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace LauncherTests {

using KelvorTest::LoginPeople;
using KelvorTest::ScriptedPrompt;
using KelvorTest::SettingsSandbox;
using Outcome = Launcher::Outcome;

namespace {

/** Who asks: nobody with no campaign open, a user of level User with or without the
 *  row's permission, an administrator, a vendor. */
enum class Asker { NoCampaign, UserWith, UserWithout, Administrator, Vendor };

/** A row of the launch table and what each asker gets at the first launch (O opened, R
 *  refused), in the order of `Asker`; the mode says what a second launch gives. */
struct Expected
{
    const char *id;
    // One letter for each asker, indexed by the enum's value. "ROROR" reads: refused with no
    // campaign, opened for the user with the permission, refused without it, opened for the
    // administrator, refused for the vendor.
    const char *outcomes;
    // Modal and Fresh windows are made anew at a second launch; OncePerCampaign and OnceForProgram
    // windows are kept and raised.
    OpenMode mode;
};

// A row added to the launch table needs one here too, or everyRowIsTested fails on the count. The
// outcomes are written out instead of worked out from the launch table's own rights, so a changed
// right there shows up as a failed row.
const Expected kExpected[] = {
    {LaunchId::About, "OOOOO", OpenMode::Modal},
    {LaunchId::Calculator, "OOOOO", OpenMode::OnceForProgram},
    {LaunchId::NewCampaign, "OOOOO", OpenMode::Modal},
    {LaunchId::ApplicationSettings, "OOOOO", OpenMode::Modal},
    {LaunchId::UnitConverter, "ROOOO", OpenMode::OncePerCampaign},
    {LaunchId::Stats, "ROOOO", OpenMode::OncePerCampaign},
    {LaunchId::ProductCatalogue, "ROOOO", OpenMode::Fresh},
    {LaunchId::BrowsePreviousPeriods, "ROOOO", OpenMode::Modal},
    {LaunchId::ReportThemeEditor, "OOOOO", OpenMode::Modal},
    {LaunchId::ReportTranslations, "OOOOO", OpenMode::Modal},
    {LaunchId::QueryConsole, "RRROR", OpenMode::OncePerCampaign},
    {LaunchId::CloseCurrentPeriod, "RRROR", OpenMode::Modal},
    {LaunchId::ExportTransactions, "RRROR", OpenMode::Modal},
    {LaunchId::ExportObjects, "RRROR", OpenMode::Modal},
    {LaunchId::ImportObjects, "RRROR", OpenMode::Modal},
    {LaunchId::LoginLogs, "RRROR", OpenMode::Modal},
    {LaunchId::CampaignProperties, "RRROR", OpenMode::Modal},
    {LaunchId::BatchProcessing, "RRROR", OpenMode::Modal},
    {LaunchId::Users, "RRROR", OpenMode::Modal},
    {LaunchId::Units, "RRROR", OpenMode::Modal},
    {LaunchId::Taxes, "ROROR", OpenMode::Modal},
    {LaunchId::CashAdjustments, "ROROR", OpenMode::Modal},
    {LaunchId::VendorPay, "ROROR", OpenMode::Modal},
    {LaunchId::Services, "ROROR", OpenMode::OncePerCampaign},
    {LaunchId::Donations, "ROROR", OpenMode::Modal},
    {LaunchId::Donators, "ROROR", OpenMode::OncePerCampaign},
    {LaunchId::POSLayout, "ROROR", OpenMode::Modal},
    {LaunchId::Expenses, "ROROR", OpenMode::Modal},
    {LaunchId::Products, "ROROR", OpenMode::OncePerCampaign},
    {LaunchId::StockAdjustments, "ROROR", OpenMode::Modal},
    {LaunchId::OpenLocalDatabase, "OOOOO", OpenMode::Modal},
    {LaunchId::OpenMySQL, "OOOOO", OpenMode::Modal},
    {LaunchId::OpenNetwork, "OOOOO", OpenMode::Modal},
    {LaunchId::LocalDatabases, "OOOOO", OpenMode::Modal},
    {LaunchId::CopyCampaign, "RRROR", OpenMode::Modal},
    {LaunchId::ImportModel, "RRROR", OpenMode::Modal},
    // Windows that check the rights of what is done in them, or are opened by pages that did.
    {LaunchId::CategoryManager, "ROOOO", OpenMode::Modal},
    {LaunchId::DateRange, "ROOOO", OpenMode::Modal},
    {LaunchId::OrderDialog, "ROOOO", OpenMode::Modal},
    {LaunchId::DeliveryDialog, "ROROR", OpenMode::Modal},
    {LaunchId::POSScreen, "ROOOO", OpenMode::Fresh},
    {LaunchId::Report, "ROOOO", OpenMode::Fresh},
    {LaunchId::Picture, "OOOOO", OpenMode::Modal},
    {LaunchId::LocationEditor, "OOOOO", OpenMode::Modal},
    {LaunchId::PermissionsEditor, "RRROR", OpenMode::Modal},
    {LaunchId::CurrencyEditor, "RRROR", OpenMode::Modal},
    {LaunchId::WebWizard, "RRROR", OpenMode::Modal},
    {LaunchId::POSButtonEditor, "OOOOO", OpenMode::Modal},
    {LaunchId::PLUEditor, "ROROR", OpenMode::Modal},
    {LaunchId::PLUItemEditor, "ROOOO", OpenMode::Modal},
    {LaunchId::DonatorSelection, "ROOOO", OpenMode::Modal},
    {LaunchId::CustomerEditor, "ROROR", OpenMode::Modal},
    {LaunchId::VendorEditor, "ROROR", OpenMode::Modal},
    {LaunchId::ProductEditor, "ROROR", OpenMode::Modal},
    {LaunchId::CustomerCatEditor, "ROROR", OpenMode::Modal},
    {LaunchId::VendorCatEditor, "ROROR", OpenMode::Modal},
    {LaunchId::ProductCatEditor, "ROROR", OpenMode::Modal},
    {LaunchId::PaymentEditor, "ROROR", OpenMode::Modal},
    {LaunchId::PaymentModeEditor, "ROROR", OpenMode::Modal},
    {LaunchId::SupplierEditor, "ROROR", OpenMode::Modal},
    {LaunchId::TaxEditor, "ROROR", OpenMode::Modal},
    {LaunchId::UserEditor, "RRROR", OpenMode::Modal},
    {LaunchId::PLUCatEditor, "ROROR", OpenMode::Modal},
    {LaunchId::UnitEditor, "RRROR", OpenMode::Modal},
    {LaunchId::DiscountEditor, "ROROR", OpenMode::Modal},
    {LaunchId::ServiceEditor, "ROROR", OpenMode::Modal},
    {LaunchId::DonationEditor, "ROROR", OpenMode::Modal},
    {LaunchId::DonatorEditor, "ROROR", OpenMode::Modal},
    {LaunchId::ExpenseEditor, "ROROR", OpenMode::Modal},
    {LaunchId::Order2Dialog, "ROOOO", OpenMode::Modal},
    {LaunchId::Delivery2Dialog, "ROROR", OpenMode::Modal},
    {LaunchId::LowStockCheck, "ROOOO", OpenMode::Fresh},
};

const char *const kAskers[] = {"no campaign", "user with the permission", "user without it", "administrator",
                               "vendor"};

} // namespace

} // namespace LauncherTests
// QFETCH reads the columns back through QVariant, which needs the type declared. The macro
// specialises a global Qt template, so the test's namespace is closed around it and opened again.
Q_DECLARE_METATYPE(LauncherTests::Asker)
namespace LauncherTests {
} // namespace LauncherTests
Q_DECLARE_METATYPE(Launcher::Outcome)
namespace LauncherTests {
} // namespace LauncherTests
Q_DECLARE_METATYPE(OpenMode)
namespace LauncherTests {

class TestLauncher : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsSandbox> m_sandbox;

private Q_SLOTS:
    void initTestCase() { setApplicationIdentity(); }
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with a sandbox of its own.
    void init() { m_sandbox = std::make_unique<SettingsSandbox>(); }
    void cleanup() { m_sandbox.reset(); }

    void everyRowForEveryAsker_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<Asker>("asker");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<OpenMode>("mode");
        for (const Expected &expected : kExpected) {
            // The 5 is the number of Asker values and must match the length of each outcomes
            // string and of kAskers; a new asker changes all of them.
            for (int asker = 0; asker < 5; ++asker)
                QTest::addRow("%s, %s", expected.id, kAskers[asker])
                    << QString::fromLatin1(expected.id) << Asker(asker) << (expected.outcomes[asker] == 'O')
                    << expected.mode;
        }
    }

    void everyRowForEveryAsker()
    {
        QFETCH(QString, id);
        QFETCH(Asker, asker);
        QFETCH(bool, opens);
        QFETCH(OpenMode, mode);
        // A storage that keeps every series: the rights alone decide here.
        LoginPeople people{KelvorTest::peopleCampaign(KelvorTest::campaignKeepingEverySeries())};
        KELVOR::Campaign *campaign = asker == Asker::NoCampaign ? nullptr : people.campaign.get();
        const LaunchRow *launchRow = nullptr;
        Launcher launcher(launchTable());
        launchRow = launcher.row(id);
        QVERIFY(launchRow);
        QCOMPARE(launchRow->mode, mode);
        switch (asker) {
        case Asker::UserWith: {
            // The user gets a permission set built here, with the row's own permission added, in
            // place of the one they came with. In a "ROROR" row that is what opens the window; in
            // an "RRROR" row the user is still refused, as only the administrator gets in.
            KELVOR::Permissions granted;
            granted.setPermission(true, launchRow->permission);
            people.uma->setPermissions(granted);
            QVERIFY(people.campaign->loginUser(people.uma, LoginPeople::password(QStringLiteral("uma"))));
            break;
        }
        case Asker::UserWithout:
            QVERIFY(people.campaign->loginUser(people.una, LoginPeople::password(QStringLiteral("una"))));
            break;
        case Asker::Administrator:
            QVERIFY(people.campaign->loginUser(people.ada, LoginPeople::password(QStringLiteral("ada"))));
            break;
        case Asker::Vendor:
            QVERIFY(people.campaign->loginVendor(people.sam, LoginPeople::password(QStringLiteral("sam"))));
            break;
        case Asker::NoCampaign: break;
        }

        // Every launch is recorded in place of the window: a stand-in is made.
        QList<std::pair<KELVOR::Campaign *, QWidget *>> made;
        QWidget parent;
        // The interceptor stands in for the window factories, so the rights and the keeping of
        // windows are tested without building real forms. It notes what the launcher passed on,
        // which the checks below compare.
        launcher.setInterceptor([&made](KELVOR::Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
            auto *standIn = new QWidget(p_parent, Qt::Window);
            made.append({p_campaign, p_parent});
            return standIn;
        });
        ScriptedPrompt prompt;

        const Outcome first = launcher.launch(id, campaign, &parent);
        QCOMPARE(first, opens ? Outcome::Opened : Outcome::Refused);
        // A refusal of rights is told; a command without campaign does nothing.
        const bool toldWhy = !opens && campaign;
        // The user without the permission who asks for Taxes gets one prompt titled Permissions;
        // the same launch with no campaign is refused with no prompt.
        QCOMPARE(prompt.titles(), toldWhy ? QStringList{QStringLiteral("Permissions")} : QStringList());
        if (!opens) {
            QVERIFY(made.isEmpty());
            return;
        }
        QCOMPARE(made.size(), 1);
        // A row that doesn't need a campaign gets null even when the caller passed one.
        QCOMPARE(made.constFirst().first, launchRow->needsCampaign ? campaign : nullptr);
        QCOMPARE(made.constFirst().second, &parent);

        const bool kept = mode == OpenMode::OncePerCampaign || mode == OpenMode::OnceForProgram;
        // A QPointer turns null when the widget is deleted, which the check after
        // closeCampaignWindows relies on.
        const QPointer<QWidget> window = launcher.keptWindow(id);
        QCOMPARE(bool(window), kept);
        QCOMPARE(launcher.launch(id, campaign, &parent), kept ? Outcome::Raised : Outcome::Opened);
        QCOMPARE(made.size(), kept ? 1 : 2);
        if (kept)
            QVERIFY(window->isVisible());

        // The campaign's windows go with it; the program's stay.
        launcher.closeCampaignWindows(people.campaign.get());
        // No event loop runs in between, so the launcher has to delete the window before it
        // returns. Stats is gone by now, while Calculator, kept for the whole program, is still
        // there.
        if (kept)
            QCOMPARE(window.isNull(), mode == OpenMode::OncePerCampaign && campaign != nullptr);
    }

    void everyRowIsTested()
    {
        Launcher launcher(launchTable());
        QCOMPARE(launcher.rows().size(), qsizetype(std::size(kExpected)));
    }

    void commandsNameRowsOfTheTable()
    {
        Launcher launcher(launchTable());
        for (const CommandRow &command : Commands::table()) {
            if (command.launch)
                QVERIFY2(launcher.row(QString::fromLatin1(command.launch)), command.launch);
        }
    }

    void windowsWithoutFactoryAreUnavailable()
    {
        Launcher launcher(launchTable());
        QVERIFY(!launcher.isAvailable(QString::fromLatin1(LaunchId::Taxes)));
        // Taxes needs a campaign and none is given, yet the answer is Unavailable and not Refused:
        // the missing factory counts before the rights do.
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::Taxes), nullptr, nullptr), Outcome::Unavailable);
        QCOMPARE(launcher.launch(QStringLiteral("no such window"), nullptr, nullptr), Outcome::Unavailable);
        // A factory that makes nothing is enough for isAvailable, which goes by the factory's
        // presence and not by what it returns. Launched by an administrator, who passes the
        // rights, the null window ends as Unavailable with no prompt.
        launcher.setFactory(QString::fromLatin1(LaunchId::Taxes), [](KELVOR::Campaign *, QWidget *, const QVariantMap &) { return nullptr; });
        QVERIFY(launcher.isAvailable(QString::fromLatin1(LaunchId::Taxes)));
        LoginPeople people;
        QVERIFY(people.campaign->loginUser(people.ada, LoginPeople::password(QStringLiteral("ada"))));
        ScriptedPrompt prompt;
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::Taxes), people.campaign.get(), nullptr),
                 Outcome::Unavailable);
        QVERIFY(prompt.asked.isEmpty());
    }

    void modalWindowsTakeValuesAndAnswer()
    {
        // A dialog that accepts as soon as it shows and answers with what it was given.
        class Echo : public QDialog, public LaunchAnswer
        {
        public:
            Echo(QWidget *p_parent, QVariantMap p_in) : QDialog(p_parent), m_in(std::move(p_in)) {}
            QVariantMap answer() const override { return {{QStringLiteral("echo"), m_in.value(QStringLiteral("id"))}}; }

        protected:
            void showEvent(QShowEvent *p_event) override
            {
                QDialog::showEvent(p_event);
                // Queued, so that it runs once the modal event loop is turning; accepting inside
                // the show event would come before there is a loop to end.
                QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
            }

        private:
            QVariantMap m_in;
        };
        Launcher launcher(launchTable());
        launcher.setFactory(QString::fromLatin1(LaunchId::About),
                            [](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &p_in) {
                                return new Echo(p_parent, p_in);
                            });
        LaunchArgs args;
        args.in.insert(QStringLiteral("id"), 42);
        // The launch returns only when the modal dialog has closed, so the result and the answer
        // can be read straight after it.
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::About), nullptr, nullptr, &args), Outcome::Opened);
        QCOMPARE(args.result, int(QDialog::Accepted));
        // The 42 goes from args.in to the dialog's m_in, comes back from answer() under the key
        // echo and lands in args.out.
        QCOMPARE(args.out.value(QStringLiteral("echo")).toInt(), 42);
    }

    void theMainWindowsLauncherClosesTheCampaignsWindows()
    {
        ScriptedPrompt prompt;
        MainWindow window;
        Launcher *launcher = Launcher::of(&window);
        QVERIFY(launcher);
        QCOMPARE(Launcher::of(window.centralWidget()), launcher);
        launcher->setInterceptor([](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &) { return new QWidget(p_parent, Qt::Window); });
        window.showCampaign(KelvorTest::peopleCampaign(), std::make_unique<QWidget>());

        QCOMPARE(launcher->launch(QString::fromLatin1(LaunchId::Stats), window.getCampaign(), &window), Outcome::Opened);
        QCOMPARE(launcher->launch(QString::fromLatin1(LaunchId::Calculator), nullptr, &window), Outcome::Opened);
        const QPointer<QWidget> stats = launcher->keptWindow(QString::fromLatin1(LaunchId::Stats));
        const QPointer<QWidget> calculator = launcher->keptWindow(QString::fromLatin1(LaunchId::Calculator));
        QVERIFY(stats && calculator);

        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
        // The test never calls closeCampaignWindows itself: unloading through the main window has
        // to see to it. Stats goes with the campaign, and the calculator, kept for the program,
        // stays.
        QVERIFY(stats.isNull());
        QVERIFY(calculator);
    }
};

KELVOR_TEST(TestLauncher)

} // namespace LauncherTests
#include "tst_launcher.moc"
