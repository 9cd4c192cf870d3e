/*
 * Tests of saving an open campaign on a timer, run on a main window with real campaign files in a
 * temporary folder. A test writes the auto-save settings, opens a campaign and then listens to the
 * window's auto-save thread: periodApplied tells the timer period in force, showMessage the
 * outcome of a tick. The length of one interval unit is static state of AutoSaveThread, so the
 * suite shortens it at the start, sets the minute back at the end, and a test that changes it has
 * to restore kUnit. Settings and files are set up anew for each test.
 */
#include "support/campaigntestaccess.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/settingssandbox.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "foundation/settingkeys.h"
#include "setup/frmoptions.h"
#include "shell/autosavethread.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace AutoSaveTests {

using KelvorTest::ScriptedPrompt;
using KelvorTest::SettingsSandbox;

namespace {

// One unit of the interval lasts this long in these tests instead of a minute.
constexpr std::chrono::milliseconds kUnit(40);

// The whole text a successful save has to send through showMessage; the status bar has to show the
// same.
const QString kSaved = QStringLiteral("Campaign saved");

} // namespace

class TestAutoSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsSandbox> m_sandbox;
    // Holds the campaign files of one test. Windows are locals of the test functions, so they are
    // gone before cleanup() removes the folder.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Writes the settings only. The tests that change them under an open window call
    // appliedPeriod() afterwards, which has the window read them again. The interval counts units:
    // 2 means 80 ms here.
    static void autoSaving(bool p_on, int p_interval = 1)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("General/AutoSave/State"), p_on);
        settings.setValue(QStringLiteral("General/AutoSave/Interval"), QString::number(p_interval));
    }

    /** A campaign file written in the folder and opened in the window. */
    QString openCampaign(MainWindow &p_window, const QString &p_name = QStringLiteral("fair.kvl"))
    {
        const QString path = m_dir->filePath(p_name);
        {
            // This object only writes the file. The block destroys it before the window opens the
            // same path with a campaign of its own. An empty result tells the caller that the file
            // could not be written or that the window holds no campaign.
            auto campaign = KelvorTest::fileCampaign(QStringLiteral("Fair"), path);
            if (!campaign->saveData(QString()))
                return QString();
        }
        p_window.loadCampaign(KELVOR::StorageFormat::LocalFile, path);
        return p_window.getCampaign() ? path : QString();
    }

    /** Applies the settings again and waits until the window's auto-save thread tells the
     *  period it expects (milliseconds; 0 without a timer); returns the last period told,
     *  -1 when none. A period told earlier may still be on its way, so the last one counts. */
    static qint64 appliedPeriod(MainWindow &p_window, qint64 p_expected)
    {
        // The spy has to stand before the settings are applied, or a period told at once would be
        // missed.
        QSignalSpy applied(p_window.getAutoSaveThread(), &AutoSaveThread::periodApplied);
        p_window.setupAutoSave();
        // -1 cannot be mistaken for a period: 0 is a real answer and means that no timer runs.
        const auto last = [&applied] { return applied.isEmpty() ? -1 : applied.constLast().constFirst().toLongLong(); };
        // On time or not, the caller compares the last period told.
        (void)QTest::qWaitFor([&] { return last() == p_expected; }, KelvorTest::LoadedMachineWait);
        return last();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A default-constructed QSettings finds its store by the organization and application
        // names, so the identity has to stand before init() and autoSaving() write anything.
        setApplicationIdentity();
        AutoSaveThread::setUnit(kUnit);
    }
    void cleanupTestCase() { AutoSaveThread::setUnit(std::chrono::minutes(1)); }
    void init()
    {
        m_sandbox = std::make_unique<SettingsSandbox>();
        m_dir = std::make_unique<QTemporaryDir>();
        // Comes after the sandbox is made, as it is a setting meant for this test alone.
        QSettings().setValue(QStringLiteral("General/Backup/State"), false);
    }
    void cleanup()
    {
        // Undone in the reverse order of init().
        m_dir.reset();
        m_sandbox.reset();
    }

    // The chrono minute has to come back as 60000 ms. The last step gives the later tests the
    // short unit again.
    void theUnitIsAMinute()
    {
        AutoSaveThread::setUnit(std::chrono::minutes(1));
        QCOMPARE(AutoSaveThread::unit(), std::chrono::milliseconds(60000));
        AutoSaveThread::setUnit(kUnit);
    }

    // Interval 2 at 40 ms a unit makes a period of 80 ms. The first tick finds a changed campaign
    // and saves it; the second finds nothing to save and sends an empty message, which empties the
    // status bar.
    void savedAfterOnePeriod()
    {
        autoSaving(true, 2);
        // Made before the window and so destroyed after it: it is still there while the window
        // goes down.
        ScriptedPrompt prompt;
        MainWindow window;
        const QString path = openCampaign(window);
        QVERIFY(!path.isEmpty());
        KELVOR::Campaign *campaign = window.getCampaign();
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Kept to prove that the file itself was written again, and not only the modified flag
        // cleared.
        const QByteArray before = original.readAll();
        campaign->setReportStyle(QStringLiteral("Blue"));
        // Listening starts before appliedPeriod() runs the event loop, or the first message could
        // pass unseen.
        QSignalSpy spy(window.getAutoSaveThread(), &AutoSaveThread::showMessage);

        // Nothing before the period of two units is over.
        QCOMPARE(appliedPeriod(window, (kUnit * 2).count()), qint64((kUnit * 2).count()));
        QTRY_VERIFY(!spy.isEmpty());
        QCOMPARE(spy.at(0).constFirst().toString(), kSaved);
        // The bar shows the latest message only. When a second tick came in during the wait, its
        // empty message has already replaced this one, so the text is compared only while one
        // message has arrived.
        if (spy.size() == 1)
            QCOMPARE(window.statusBar()->currentMessage(), kSaved);
        QVERIFY(!campaign->isModified());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() != before);
        // The next period saves nothing and clears the message.
        QTRY_VERIFY(spy.size() >= 2);
        QCOMPARE(spy.at(1).constFirst().toString(), QString());
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    // A failed save leaves the campaign modified, so the next tick tries again and tells the error
    // again. Two messages are awaited to show that the first failure does not end the attempts.
    void aFailedSaveIsShownEachPeriod()
    {
        autoSaving(true);
        ScriptedPrompt prompt;
        MainWindow window;
        // A folder of its own for the campaign can be removed while the test's temporary folder
        // stays.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("inner")));
        const QString path = openCampaign(window, QStringLiteral("inner/fair.kvl"));
        QVERIFY(!path.isEmpty());
        window.getCampaign()->setReportStyle(QStringLiteral("Blue"));
        // The campaign's folder goes: nothing can be written there.
        QVERIFY(QDir(m_dir->path() + QStringLiteral("/inner")).removeRecursively());

        // The setting was on before the campaign was opened, so the thread already ticks every 40
        // ms and nothing has to be applied again.
        QSignalSpy spy(window.getAutoSaveThread(), &AutoSaveThread::showMessage);
        QTRY_VERIFY(spy.size() >= 2);
        QStringList messages;
        for (const QList<QVariant> &arguments : std::as_const(spy))
            messages << arguments.constFirst().toString();
        // Compared letter by letter with what the program sends. The second half comes from the
        // error the campaign holds, so no particular error is fixed here; the next check makes
        // sure that it is one.
        const QString error = QStringLiteral("An error occured while saving the campaign : ")
                              + KELVOR::getLiteralFileErrorCode(window.getCampaign()->getLastFileError());
        QVERIFY(window.getCampaign()->getLastFileError() != KELVOR::FileErrorCode::NoError);
        for (const QString &message : messages)
            QCOMPARE(message, error);
        QVERIFY(window.getCampaign()->isModified());
    }

    // Two ways to end up without a timer: a file campaign with the setting off, and a database
    // campaign although the setting is on.
    void offWhenTheSettingIsOff_data()
    {
        QTest::addColumn<bool>("fileCampaign");
        QTest::addColumn<bool>("on");
        QTest::newRow("setting off") << true << false;
        QTest::newRow("a database campaign") << false << true;
    }

    void offWhenTheSettingIsOff()
    {
        QFETCH(bool, fileCampaign);
        QFETCH(bool, on);
        autoSaving(on);
        ScriptedPrompt prompt;
        MainWindow window;
        if (fileCampaign) {
            QVERIFY(!openCampaign(window).isEmpty());
            window.getCampaign()->setReportStyle(QStringLiteral("Blue"));
        } else {
            // The database campaign is built by hand and given to the window with a plain widget
            // as its view, so openCampaign() and its file play no part; setupAutoSave() is then
            // called directly.
            bool created = false;
            window.showCampaign(std::unique_ptr<KELVOR::Campaign>(new KELVOR::Campaign(
                                    QStringLiteral("Fair"), QString(), KELVOR::StorageFormat::LocalDatabase,
                                    nullptr, QString(), &created)),
                                std::make_unique<QWidget>());
            window.setupAutoSave();
        }
        // The thread exists in both cases. What is missing is its timer, told as period 0.
        QVERIFY(window.getAutoSaveThread());
        QCOMPARE(appliedPeriod(window, 0), qint64(0));
        // Only the file campaign was changed above, so only there does the flag show that nothing
        // was saved.
        if (fileCampaign)
            QVERIFY(window.getCampaign()->isModified());
    }

    void settingsAppliedAgain()
    {
        autoSaving(false);
        ScriptedPrompt prompt;
        MainWindow window;
        QVERIFY(!openCampaign(window).isEmpty());
        // A QPointer goes null when its object is destroyed, so a thread replaced by a new one
        // fails the comparisons below even if the new one got the old address.
        QPointer<AutoSaveThread> thread = window.getAutoSaveThread();
        // Changed while the setting is off: the change has to wait until the timer starts and is
        // saved then.
        window.getCampaign()->setReportStyle(QStringLiteral("Blue"));
        QCOMPARE(appliedPeriod(window, 0), qint64(0));

        // Switched on: the same thread gets a timer at once.
        autoSaving(true);
        QCOMPARE(appliedPeriod(window, kUnit.count()), qint64(kUnit.count()));
        QCOMPARE(window.getAutoSaveThread(), thread.data());
        QTRY_VERIFY(!window.getCampaign()->isModified());

        // Switched off again: no more periods.
        autoSaving(false);
        QCOMPARE(appliedPeriod(window, 0), qint64(0));
        QCOMPARE(window.getAutoSaveThread(), thread.data());
    }

    // The settings command's dialog switches auto-saving on and moves the main tabs: the
    // open campaign's thread and view follow at once.
    void optionsApplyAtOnce()
    {
        autoSaving(false);
        SettingKeys::Language.setValue(QStringLiteral("en"));
        SettingKeys::ButtonHeight.setValue(25);
        ScriptedPrompt prompt;
        // The answers are laid down before the action is triggered, since the dialog opens and
        // closes inside trigger().
        prompt.onDialog<frmOptions>([](frmOptions &p_options) {
            KelvorTest::named<QGroupBox>(&p_options, "m_autoSave")->setChecked(true);
            KelvorTest::named<QSpinBox>(&p_options, "m_autoSaveInterval")->setValue(1);
            // Index 2 has to give tabs on the left: QTabWidget counts North 0, South 1, West 2.
            KelvorTest::named<QComboBox>(&p_options, "m_tabPosition")->setCurrentIndex(2);
            QVERIFY(KelvorTest::DialogDriver(p_options).ok());
        });
        MainWindow window;
        QVERIFY(!openCampaign(window).isEmpty());
        // Watches the thread the window has before the dialog opens, so the test also needs that
        // thread to be kept when the settings change.
        QSignalSpy applied(window.getAutoSaveThread(), &AutoSaveThread::periodApplied);
        auto *settings = window.findChild<QAction *>(QStringLiteral("actSettings"));
        QVERIFY(settings && settings->isEnabled());

        settings->trigger();

        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmOptions")});
        QVERIFY(SettingKeys::AutoSaveState.value());
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QVERIFY(tabs);
        QCOMPARE(tabs->tabPosition(), QTabWidget::West);
        // The period comes in through the event loop, and one told at the opening may arrive
        // first, so the last one is awaited.
        QTRY_VERIFY(!applied.isEmpty() && applied.constLast().constFirst().toLongLong() == kUnit.count());
    }

    // autoSave() is called directly, without waiting for a timer. With the campaign alive it sends
    // one message; after the campaign is destroyed the count has to stay at 1. The thread is given
    // a plain pointer and does not own the campaign, so it has to notice the loss itself.
    void aTickAfterTheCampaignWentDoesNothing()
    {
        auto campaign = KelvorTest::fileCampaign();
        AutoSaveThread thread(campaign.get());
        QSignalSpy spy(&thread, &AutoSaveThread::showMessage);
        thread.autoSave();
        QCOMPARE(spy.size(), 1);
        campaign.reset();
        thread.autoSave();
        QCOMPARE(spy.size(), 1);
    }

    void campaignsSwitchedWhileTicking()
    {
        // Ticks as fast as the timer goes, while campaigns come and go: each thread stops
        // before its campaign, and only the open campaign is ever saved.
        AutoSaveThread::setUnit(std::chrono::milliseconds(1));
        autoSaving(true);
        ScriptedPrompt prompt;
        MainWindow window;
        for (int round = 0; round < 20; ++round) {
            // The two names take turns, so openCampaign() never rewrites the file of the campaign
            // the window still has open from the round before.
            const QString name = QStringLiteral("fair%1.kvl").arg(round % 2);
            QVERIFY(!openCampaign(window, name).isEmpty());
            window.getCampaign()->setReportStyle(QStringLiteral("Blue"));
            // At least one tick of this campaign's thread.
            QSignalSpy tick(window.getAutoSaveThread(), &AutoSaveThread::showMessage);
            QVERIFY(tick.wait(KelvorTest::LoadedMachineWait));
            // Rounds 4, 9, 14 and 19 close the campaign explicitly; in the others the next one
            // replaces it while its thread is ticking.
            if (round % 5 == 4)
                window.unloadCampaign();
        }
        AutoSaveThread::setUnit(kUnit);
        QTRY_VERIFY(!window.getCampaign() || !window.getCampaign()->isModified());
    }
};

KELVOR_TEST(TestAutoSave)

} // namespace AutoSaveTests
#include "tst_autosave.moc"
