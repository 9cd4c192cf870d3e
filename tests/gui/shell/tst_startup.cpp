/*
 * Checks what the user meets while the program starts: the welcome page of a release, the takeover
 * of old settings, the number format warning and the splash screen. Three tests start the real
 * program through runProgram(), each in a fresh temporary home, and judge it by its exit code, the
 * lines the plug-in logged and the entries in its temporary folder. The others call the startup
 * functions in this process, where a ScriptedPrompt created before the call records the boxes and
 * a SettingsSandbox stands before the first access to settings. Runs that share a home also share
 * its settings, and the test of a second start relies on that.
 */
#include "support/gui/scriptedprompt.h"
#include "support/localeguard.h"
#include "support/settingssandbox.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "foundation/installpaths.h"
#include "shell/settingsstore.h"
#include "shell/startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace StartupTests {

using KelvorTest::ScriptedPrompt;
using KelvorTest::SettingsSandbox;

namespace {

// What showUpgradeWelcomeOnce() hands to the prompt in this process; runs of the whole program are
// compared with kShownWelcomeTitle instead.
const QString kWelcomeTitle = QStringLiteral("Welcome to KELVOR VAQ 2.6 !");
// The same title as the program shows it: in English, which a language without a
// translation of its own (the tests' "C") reads.
const QString kShownWelcomeTitle = QStringLiteral("Welcome to KELVOR++!");

// QSettings cannot be copied, so the object has to be built in the return statement itself; a
// named local returned from here would not compile.
QSettings oldStore()
{
    return QSettings(QStringLiteral("Orvin Dask Melloway"), QStringLiteral("KELVOR"));
}

/** One run of the real program in its own home, driven from inside by the test plug-in. */
struct ProgramRun
{
    // Stays -1 when the program did not start, ran out of time or crashed, so comparing with 0
    // covers all of these.
    int exitCode = -1;
    QStringList boxes;
    /** The texts of the boxes, in the same order. */
    QStringList texts;
    // As the plug-in logged them, separated by blanks: a name that contains a blank would arrive
    // here as two entries.
    QStringList temporaryEntriesWhileRunning;
    // Listed by the test itself once the program has ended, so whatever is here was left behind.
    QStringList temporaryEntriesAfter;
};

// Settings and data under p_home survive the call, so a second call with the same home acts as a
// second start of an installed program. A run that does not finish returns with empty lists, which
// look like a run without boxes: check exitCode as well.
ProgramRun runProgram(const QString &p_home, const QStringList &p_arguments = QStringList())
{
    const QString temporary = p_home + QStringLiteral("/tmp");
    const QString log = p_home + QStringLiteral("/driver.log");
    QDir().mkpath(temporary);
    // The log is at the same path for every run in this home; lines of an earlier run would count
    // for this one if it wrote none.
    QFile::remove(log);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), p_home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), p_home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    // Otherwise the toolkit makes its runtime folder in the temporary folder watched here.
    const QString runtime = p_home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KELVOR_DRIVER_PLUGINS));
    // Makes the toolkit load the plug-in by its key while the application object is built, so the
    // program needs no test code of its own. QT_PLUGIN_PATH above is where it is looked up.
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kelvordriver"));
    environment.insert(QStringLiteral("KELVOR_DRIVER_LOG"), log);

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(KELVOR_PROGRAM), p_arguments);
    ProgramRun run;
    // False after a minute, and also when the program could not be started. The second wait lets
    // the killed process end before the QProcess goes out of scope.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    // After a crash exitCode() has no meaning, hence the check of exitStatus() first.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;

    QFile file(log);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Each line is a tag, a tab and a value. The value is everything after the first tab, so
        // "text", tab, "A", tab, "B" gives "A", tab, "B". Boxes and texts pile up in order, while
        // a later "running" line replaces an earlier one.
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString value = line.section(QLatin1Char('\t'), 1);
            if (line.startsWith(QLatin1String("box\t")))
                run.boxes << value;
            else if (line.startsWith(QLatin1String("text\t")))
                run.texts << value;
            else if (line.startsWith(QLatin1String("running\t")))
                run.temporaryEntriesWhileRunning = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        }
    }
    // Hidden entries are listed too, otherwise a leftover whose name starts with a dot would go
    // unnoticed.
    run.temporaryEntriesAfter = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    return run;
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end of the file; without it the class does
// not link. Qt Test calls a slot once for each row of the slot with the same name plus "_data".
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QSettings() without arguments finds its store by the application's organization and name, so
    // these must be set before the first test that uses it.
    void initTestCase() { setApplicationIdentity(); }

    void programStartsFromTheStagedTreeAndQuits()
    {
        QTemporaryDir home;
        const ProgramRun first = runProgram(home.path());
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(first.boxes, QStringList{kShownWelcomeTitle});
        QCOMPARE(first.temporaryEntriesWhileRunning.size(), 1);
        QVERIFY(first.temporaryEntriesWhileRunning.constFirst().startsWith(QLatin1String("kelvorvaq-")));
        QCOMPARE(first.temporaryEntriesAfter, QStringList());

        // Read straight from the file the program wrote below its XDG_CONFIG_HOME, as this process
        // has another configuration folder.
        const QString store = home.path() + QStringLiteral("/config/KELVORTech/VAQ.conf");
        QCOMPARE(QSettings(store, QSettings::IniFormat).value(QStringLiteral("General/AppVersion")).toInt(), 260);
        QCOMPARE(QSettings(store, QSettings::IniFormat).value(QStringLiteral("General/Language")).toString(), QStringLiteral("C"));

        // Same home on purpose: 260 is stored by now, so the welcome box must not come again.
        const ProgramRun second = runProgram(home.path());
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.boxes, QStringList());
        QCOMPARE(second.temporaryEntriesAfter, QStringList());
    }

    void missingCampaignOnTheCommandLineLeavesTheWelcomeScreen()
    {
        // What `make run` does while the example campaign is not written: the file error,
        // then the window without a campaign. A path that is not in the recent list is not
        // offered for removal from it.
        QTemporaryDir home;
        const ProgramRun run = runProgram(home.path(), {home.path() + QStringLiteral("/Examples/Example.kvl")});
        QCOMPARE(run.exitCode, 0);
        // The order counts: the error comes before the welcome. The outer parentheses keep the
        // macro from taking the comma inside the braces as the end of an argument.
        QCOMPARE(run.boxes, (QStringList{QStringLiteral("Error"), kShownWelcomeTitle}));
        QCOMPARE(run.temporaryEntriesAfter, QStringList());
    }

    // A campaign named on the command line is open when the welcome page of the release
    // comes: the page no longer tells the user to open one. Without one, it does.
    void upgradeWelcomeSaysWhatIsTrueNow()
    {
        QTemporaryDir home;
        const QString path = home.path() + QStringLiteral("/fair.kvl");
        {
            // The inner scope destroys the campaign before the program opens the file it was saved
            // to.
            const std::unique_ptr<KELVOR::Campaign> fair(KELVOR::Campaign::newCampaign_File(QStringLiteral("Fair"), path));
            QVERIFY(fair->saveData());
        }
        const QString begin = QStringLiteral("To begin, open a campaign");
        const ProgramRun opened = runProgram(home.path(), {path});
        QCOMPARE(opened.exitCode, 0);
        QCOMPARE(opened.boxes, QStringList{kShownWelcomeTitle});
        QVERIFY2(opened.texts.value(0).contains(QStringLiteral("Thank you for using KELVOR++")), qPrintable(opened.texts.value(0)));
        // An empty text would pass this check as well; the one above rules that out, since
        // value(0) gives an empty string when nothing was logged.
        QVERIFY2(!opened.texts.value(0).contains(begin), qPrintable(opened.texts.value(0)));

        // A second home is needed because the first run stored its version in the other one, and
        // the page would not be shown again there.
        QTemporaryDir bareHome;
        const ProgramRun bare = runProgram(bareHome.path());
        QCOMPARE(bare.boxes, QStringList{kShownWelcomeTitle});
        QVERIFY2(bare.texts.value(0).contains(begin), qPrintable(bare.texts.value(0)));
    }

    void upgradeWelcomeShowsOnce_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("after");

        // An invalid QVariant stands for a store without the key, not for an empty value.
        QTest::newRow("first start") << QVariant() << true << 260;
        QTest::newRow("release 2.5") << QVariant(250) << true << 260;
        QTest::newRow("259") << QVariant(259) << true << 260;
        // toInt() turns "abc" into 0, so a damaged entry is expected to count as older than 260
        // and to be replaced.
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << true << 260;
        QTest::newRow("this release") << QVariant(260) << false << 260;
        // A higher number must survive: starting this release after a later one may not lower 300
        // to 260.
        QTest::newRow("a later release") << QVariant(300) << false << 300;
    }

    void upgradeWelcomeShowsOnce()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        QFETCH(int, after);
        SettingsSandbox sandbox;
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("General/AppVersion"), stored);

        ScriptedPrompt prompt;
        showUpgradeWelcomeOnce(QStringLiteral("de"), false);
        QCOMPARE(prompt.asked.size(), shown ? 1 : 0);
        QCOMPARE(QSettings().value(QStringLiteral("General/AppVersion")).toInt(), after);
        if (!shown)
            return;
        const ScriptedPrompt::Asked &box = prompt.asked.constFirst();
        QCOMPARE(box.title, kWelcomeTitle);
        QCOMPARE(box.message.icon, QMessageBox::Information);
        QCOMPARE(box.message.buttons.size(), 1);
        QCOMPARE(box.message.buttons.constFirst().standard, QMessageBox::Ok);
        // The page is rendered, not shown as its source.
        QCOMPARE(box.message.format, Qt::RichText);
        // There is no page for "de", so the English one is expected, and its text must reach the
        // box unchanged.
        QFile page(InstallPaths::translationsFolder() + QStringLiteral("welcome_en.html"));
        QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(box.text, QString::fromUtf8(page.readAll()));

        // The first call stored 260, so the count stays at 1. The reference box points into
        // prompt.asked and is not used past this call, which could add to the list.
        showUpgradeWelcomeOnce(QStringLiteral("de"), false);
        QCOMPARE(prompt.asked.size(), 1);
    }

    void numberFormatWarning_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("format"); // 0: the locale's own
        QTest::addColumn<bool>("warned");
        QTest::newRow("en_US") << "en_US" << 0 << false;
        QTest::newRow("fr_FR") << "fr_FR" << 0 << false;
        QTest::newRow("de_DE") << "de_DE" << 0 << false;
        QTest::newRow("de_CH") << "de_CH" << 0 << false;
        QTest::newRow("C") << "C" << 0 << false;
        // With en_US, 1234.5 is written "1,234.50" and then becomes "1.234.50", where the decimal
        // point can no longer be told from the group separator.
        QTest::newRow("forced: groups marked as decimals") << "en_US" << 1 << true;
        // Three significant digits turn 1234.5 into "1.23e+03"; numbers below 1000 can still come
        // out without an exponent.
        QTest::newRow("forced: exponents") << "de_DE" << 2 << true;
    }

    void numberFormatWarning()
    {
        QFETCH(QString, locale);
        QFETCH(int, format);
        QFETCH(bool, warned);
        // Indexed by the "format" column, so the order here and the numbers in the rows must
        // change together.
        const AmountFormat formats[] = {
            AmountFormat(),
            [](const QLocale &p_locale, double p_value) {
                return p_locale.toString(p_value, 'f', 2).replace(p_locale.groupSeparator(), p_locale.decimalPoint());
            },
            [](const QLocale &, double p_value) { return QString::number(p_value, 'g', 3); },
        };
        QCOMPARE(numberFormatReadable(QLocale(locale), formats[format]), !warned);

        // The check above gets its locale as an argument, but the warning takes none, so the
        // locale has to be set around the call.
        const KelvorTest::LocaleGuard guard{QLocale(locale)};
        ScriptedPrompt prompt;
        warnAboutUnreadableNumberFormat(formats[format]);
        QCOMPARE(prompt.asked.size(), warned ? 1 : 0);
        if (!warned)
            return;
        const PromptMessage &box = prompt.asked.constFirst().message;
        // Compared to the letter, including the blank at the end of the title and the uneven
        // blanks in the text.
        QCOMPARE(box.title, QStringLiteral("Avertissement "));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text, QStringLiteral("Vous devez Changer les paramètres de votre ordinateur pour obtenir les "
                                          "configurations suivantes :\n 1/ Panneau de configuration\n2/ Région et langue\n"
                                          "3/ Paramètres supplémentaires\n4/ Changer Symbole décimal à  (point)\n"
                                          "5/ Changer Symbole groupement à   (espace)"));
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(box.buttons.constFirst().standard, QMessageBox::Ok);
    }

    void splashClosesAtItsTime_data()
    {
        // Qt Test compares the type of a value with that of its column, so the values streamed
        // below must be qint64 and not int.
        QTest::addColumn<qint64>("upAlready");
        QTest::addRow("its time not yet over") << SplashMilliseconds - 400;
        QTest::addRow("its time over while the program started") << SplashMilliseconds + 2000;
    }

    // The splash stays up its whole time, to the millisecond, and then the main window is on
    // screen at once: no event runs meanwhile (the toolkit's finish onto a hidden window
    // runs them for up to a second, waiting for the window), and the splash does not start
    // its time over.
    void splashClosesAtItsTime()
    {
        QFETCH(qint64, upAlready);
        QSplashScreen splash;
        splash.show();
        QWidget window;
        bool eventRan = false;
        // A probe: a timer of 0 ms fires as soon as events are processed, so eventRan stays false
        // only if closeSplashOnto() waits without running them.
        QTimer::singleShot(0, &window, [&eventRan] { eventRan = true; });
        QElapsedTimer clock;
        clock.start();
        closeSplashOnto(splash, window, upAlready);
        const qint64 took = clock.elapsed();
        // With 400 ms to go, left is 400; with the time exceeded by 2000 ms the difference is
        // -2000 and left is 0.
        const qint64 left = std::max<qint64>(0, SplashMilliseconds - upAlready);
        // The slack of half the splash time allows for a slow machine yet still catches a restart:
        // in the second row, a splash that began again would take SplashMilliseconds where less
        // than half of it is allowed.
        QVERIFY2(took >= left && took < left + SplashMilliseconds / 2, qPrintable(QString::number(took)));
        QVERIFY(!eventRan);
        QVERIFY(window.isVisible());
        QVERIFY(!splash.isVisible());
    }

    void welcomePageOfTheLanguageOrEnglish()
    {
        const QString folder = InstallPaths::translationsFolder();
        QCOMPARE(welcomePagePath(QStringLiteral("en")), folder + QStringLiteral("welcome_en.html"));
        QCOMPARE(welcomePagePath(QStringLiteral("de")), folder + QStringLiteral("welcome_en.html"));
        // The comparisons above look at names only; this one makes sure the page fallen back to is
        // really installed.
        QVERIFY(QFile::exists(welcomePagePath(QStringLiteral("de"))));
    }

    void oldSettingsQuestion_data()
    {
        // A text picks the button with that label, an int a standard button, and an invalid
        // QVariant closes the box without a choice.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("oldStoreKept");

        QTest::newRow("convert") << QVariant(QStringLiteral("Convert Settings")) << "fr" << false;
        // An empty language means that nothing was taken over: toString() of a missing key is
        // empty.
        QTest::newRow("delete") << QVariant(QStringLiteral("Delete Settings")) << "" << false;
        QTest::newRow("ignore") << QVariant(int(QMessageBox::Ignore)) << "" << true;
        // Closing the box must do the same as Ignore: the old store stays, so nothing is lost
        // without a choice.
        QTest::newRow("box closed") << QVariant() << "" << true;
    }

    void oldSettingsQuestion()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, language);
        QFETCH(bool, oldStoreKept);
        SettingsSandbox sandbox;
        oldStore().setValue(QStringLiteral("general/language"), QStringLiteral("fr"));

        ScriptedPrompt prompt;
        // Set before the call, because offerOldSettingsTakeover() needs its answer before it
        // returns.
        prompt.answer(answer);
        offerOldSettingsTakeover();

        QCOMPARE(prompt.asked.size(), 1);
        const PromptMessage &box = prompt.asked.constFirst().message;
        QCOMPARE(box.title, QStringLiteral("Import Old Settings"));
        QCOMPARE(box.text, QStringLiteral("General settings from a previous KELVOR version (1.x) have been found. Do you "
                                          "want to convert them to the new format ? Note that it won't be possible to use "
                                          "them in a previous version of KELVOR anymore."));
        QCOMPARE(box.buttons.size(), 3);
        QCOMPARE(box.buttons.at(0).text, QStringLiteral("Convert Settings"));
        QCOMPARE(box.buttons.at(0).role, QMessageBox::AcceptRole);
        QCOMPARE(box.buttons.at(1).text, QStringLiteral("Delete Settings"));
        QCOMPARE(box.buttons.at(1).role, QMessageBox::DestructiveRole);
        QCOMPARE(box.buttons.at(2).standard, QMessageBox::Ignore);
        // An index into buttons, so it means "Convert Settings" only as long as that button comes
        // first.
        QCOMPARE(box.defaultButton, 0);

        QCOMPARE(QSettings().value(QStringLiteral("General/Language")).toString(), language);
        QCOMPARE(oldSettingsFound(), oldStoreKept);
    }

    void noOldSettingsNoQuestion()
    {
        SettingsSandbox sandbox;
        // The old store is not empty here, yet this key alone must not bring up the question; the
        // test above gets it with general/language.
        oldStore().setValue(QStringLiteral("general/reportPath"), QStringLiteral("/reports"));
        ScriptedPrompt prompt;
        offerOldSettingsTakeover();
        QVERIFY(prompt.asked.isEmpty());
    }
};

KELVOR_TEST(TestStartup)

} // namespace StartupTests
#include "tst_startup.moc"
