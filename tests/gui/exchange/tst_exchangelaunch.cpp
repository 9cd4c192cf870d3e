/*
 * Drives the launcher by launch ids and checks the outcome it returns. A test builds a launcher
 * from the launch table, registers a group of windows on it and scripts the dialogs before
 * launching, because a launched dialog runs and closes inside the launch call. Values travel in a
 * LaunchArgs: "in" goes to the window, while "out" and "result" are read once the call is over.
 * The outcome tells a window that opened from one that is unavailable for its arguments and one
 * refused to the user.
 */
#include "gui/exchange/batchcampaign.h"

#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"

#include "exchange/exchangewindows.h"
#include "exchange/frmbatchimport.h"
#include "exchange/frmbatchprocessing.h"
#include "exchange/frmexportobjects.h"
#include "exchange/frmexporttransactions.h"
#include "foundation/foundationwindows.h"
#include "foundation/frmdaterange.h"
#include "foundation/launchids.h"
#include "shell/launchtable.h"

#include "support/gui/dialogdriver.h"
#include "support/gui/widgetfinder.h"

#include "campaign/logininfos.h"
#include "people/user.h"

#include <QDateEdit>
#include <QGroupBox>

namespace ExchangeLaunchTests {

using namespace KELVOR;

/** The exchange windows open through the launcher, for administrators only. */
class TestExchangeLaunch : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void windowsOpenByTheirIds()
    {
        std::unique_ptr<Campaign> campaign = KelvorTest::batchCampaign(QString());
        Launcher launcher(launchTable());
        registerExchangeWindows(launcher);
        QStringList titles;
        // Rejecting closes the dialog so that the launch can return. The outcome is still Opened,
        // as it tells that the window came up and not how it was left.
        const auto record = [&titles](QDialog &p_dialog) {
            titles << p_dialog.windowTitle();
            p_dialog.reject();
        };
        gui().prompt().onDialog<frmBatchImport>(record).onDialog<frmExportObjects>(record);
        gui().prompt().onDialog<frmExportTransactions>(record).onDialog<frmBatchProcessing>(record);
        for (const char *id : {LaunchId::ImportObjects, LaunchId::ExportObjects, LaunchId::ExportTransactions})
            QCOMPARE(launcher.launch(QString::fromLatin1(id), campaign.get(), nullptr), Launcher::Outcome::Opened);
        LaunchArgs args;
        // The object type travels as an int under the key "type", and the window's title shows it:
        // Donator gives "Batch Processing - Donators".
        args.in.insert(QStringLiteral("type"), int(ObjectType::Donator));
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::BatchProcessing), campaign.get(), nullptr, &args),
                 Launcher::Outcome::Opened);
        // The list keeps the order of the launches, so a missing, doubled or swapped window fails
        // here.
        QCOMPARE(titles, (QStringList{"Import Objects", "Export Objects to CSV", "Export Transactions",
                                      "Batch Processing - Donators"}));
        // A type batch processing does not take opens nothing.
        args.in.insert(QStringLiteral("type"), int(ObjectType::Tax));
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::BatchProcessing), campaign.get(), nullptr, &args),
                 Launcher::Outcome::Unavailable);
    }

    void theDateRangeAnswersItsBounds()
    {
        std::unique_ptr<Campaign> campaign = KelvorTest::batchCampaign(QString());
        Launcher launcher(launchTable());
        registerFoundationWindows(launcher);
        gui().prompt().onDialog<frmDateRange>([](frmDateRange &p_chooser) {
            // The valid "from" date ticks its box, and the null "to" date leaves its box clear.
            QVERIFY(KelvorTest::named<QGroupBox>(&p_chooser, "m_startBox")->isChecked());
            QVERIFY(!KelvorTest::named<QGroupBox>(&p_chooser, "m_endBox")->isChecked());
            QCOMPARE(KelvorTest::named<QDateEdit>(&p_chooser, "m_startDate")->date(), QDate(2024, 3, 1));
            KelvorTest::named<QGroupBox>(&p_chooser, "m_endBox")->setChecked(true);
            KelvorTest::named<QDateEdit>(&p_chooser, "m_endDate")->setDate(QDate(2024, 4, 30));
            KelvorTest::DialogDriver(p_chooser).ok();
        });
        LaunchArgs args;
        // A null QDate stands for an open bound.
        args.in = {{QStringLiteral("from"), QDate(2024, 3, 1)}, {QStringLiteral("to"), QDate()}};
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::DateRange), campaign.get(), nullptr, &args),
                 Launcher::Outcome::Opened);
        // Opened does not tell OK from Cancel; the dialog's own code comes back in "result".
        QCOMPARE(args.result, int(QDialog::Accepted));
        QCOMPARE(args.out.value(QStringLiteral("from")).toDate(), QDate(2024, 3, 1));
        QCOMPARE(args.out.value(QStringLiteral("to")).toDate(), QDate(2024, 4, 30));
    }

    void onlyAdministratorsOfACampaignWithUsers()
    {
        std::unique_ptr<Campaign> campaign = KelvorTest::batchCampaign(QString());
        LoginInfos login;
        login.setLogin(QStringLiteral("ula"));
        login.setPassword(QStringLiteral("pw"));
        // An ordinary user is added and logged in, so the launch below runs without administrator
        // rights.
        User *user = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ula"), login, TypeUser::User);
        QVERIFY(user && campaign->loginUser(user, QStringLiteral("pw")));
        Launcher launcher(launchTable());
        registerExchangeWindows(launcher);
        LaunchArgs args;
        args.in.insert(QStringLiteral("type"), int(ObjectType::Customer));
        QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::BatchProcessing), campaign.get(), nullptr, &args),
                 Launcher::Outcome::Refused);
        // A refusal shows one message, and the empty list of dialogs proves that no window came up
        // before it.
        QCOMPARE(gui().prompt().titles(), QStringList{"Permissions"});
        QVERIFY(gui().prompt().dialogs().isEmpty());
    }
};
KELVOR_TEST(TestExchangeLaunch)

} // namespace ExchangeLaunchTests
#include "tst_exchangelaunch.moc"
