#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/loadedwait.h"
#include "support/testregistry.h"

#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "foundation/settingkeys.h"
#include "shell/centralview.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "people/user.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace WindowKeptTests {

using namespace KELVOR;
using KelvorTest::named;

namespace {

/** The window as the X server and its window manager hold it: what the person sees,
 *  which the toolkit hears of only afterwards. */
struct ManagedWindow
{
    /** The window manager framed it. */
    bool framed = false;
    bool maximised = false;
    /** The window's inside, on the screen. */
    QRect inside;

    static QString run(const QString &p_program, const QStringList &p_arguments)
    {
        QProcess process;
        process.start(p_program, p_arguments);
        if (!process.waitForFinished(KelvorTest::LoadedMachineWait) || process.exitCode() != 0)
            return QString();
        return QString::fromLatin1(process.readAllStandardOutput());
    }

    static ManagedWindow read(WId p_window)
    {
        const QString id = QStringLiteral("0x%1").arg(p_window, 0, 16);
        ManagedWindow window;
        const QString properties = run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("-notype"),
                                                                 QStringLiteral("_NET_FRAME_EXTENTS"),
                                                                 QStringLiteral("_NET_WM_STATE")});
        for (const QString &line : properties.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("_NET_FRAME_EXTENTS")) && line.contains(QLatin1Char('=')))
                window.framed = true;
            if (line.startsWith(QLatin1String("_NET_WM_STATE")))
                window.maximised = line.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"))
                                   && line.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
        }
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        const auto number = [&info](const char *p_label) {
            const QRegularExpression line(QStringLiteral("%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(QLatin1String(p_label))));
            return line.match(info).captured(1).toInt();
        };
        window.inside = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                              number("Height"));
        return window;
    }

    QString text() const
    {
        QString text = framed ? QString() : QStringLiteral("unframed, ");
        text += maximised ? QStringLiteral("maximised") : QStringLiteral("not maximised");
        return text + QStringLiteral(" %1,%2 %3 x %4").arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height());
    }
};

/** The report and chart files the program ships, each once. */
QStringList shippedFiles(const QString &p_folder)
{
    QStringList files;
    QDirIterator walk(InstallPaths::shareFolder() + p_folder, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext())
        files << walk.next();
    files.sort();
    return files;
}

} // namespace

/** The main window's state, size and place are the user's (on the tests' X display, where
 *  a window manager frames, maximises and places windows): opening each report and chart
 *  the program ships, on the Reports and Charts pages, switching between the pages and
 *  closing the reports again leaves the window maximised or not as it stood, its frame
 *  where it stood, within the screen. The first report brings the web engine's view into
 *  the window, which makes the toolkit make the window's native window anew. */
class TestWindowKept : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "the window's state is tested on the display of the fixture windowmanager, not offscreen");
        // The report window runs the web engine, which refuses to run as root in its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

private Q_SLOTS:
    void theWindowStaysAsTheUserPutIt_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("points");
        for (const bool maximised : {true, false}) {
            for (const int points : {int(ProgramFont::UsualPointSize), SettingKeys::MostFontSize}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 points")
                                             .arg(maximised ? QStringLiteral("maximised") : QStringLiteral("at its own size"))
                                             .arg(points)))
                    << maximised << points;
            }
        }
    }

    void theWindowStaysAsTheUserPutIt()
    {
        QFETCH(bool, maximised);
        QFETCH(int, points);
        gui().startWithFontSize(points);
        const QString path = gui().path(QStringLiteral("Example.kvl"));
        QVERIFY(QFile::copy(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        std::unique_ptr<Campaign> example(Campaign::openCampaign_File(path));
        QVERIFY(example->getLastFileError() == FileErrorCode::NoError);
        QVERIFY(example->loginUser(example->getUser(0), QStringLiteral("admin")));
        // A report on one object opens on the first the lookup lists; a report on a kind of
        // which the example holds none is let go.
        gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) {
            KelvorTest::LookupDriver lookup(p_lookup);
            const QStringList listed = lookup.listed();
            QVERIFY(listed.isEmpty() ? lookup.cancel() : lookup.choose(listed.first()));
        });

        MainWindow window;
        window.loadSettings();
        window.showCampaign(std::move(example));
        if (maximised)
            window.showMaximized();
        else
            window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(ManagedWindow::read(window.internalWinId()).framed, KelvorTest::LoadedMachineWait);
        QTRY_COMPARE_WITH_TIMEOUT(window.isMaximized(), maximised, KelvorTest::LoadedMachineWait);
        KelvorTest::settle();
        const ManagedWindow placed = ManagedWindow::read(window.internalWinId());
        QCOMPARE(placed.maximised, maximised);
        const Qt::WindowStates state = window.windowState();
        const QRect frame = window.frameGeometry();
        QVERIFY2(window.screen()->geometry().contains(frame), qPrintable(placed.text()));

        // After each step, once the window manager framed the window as it stands now.
        QStringList faults;
        const auto check = [&](const QString &p_step) {
            const qsizetype known = faults.size();
            const auto told = qScopeGuard([&] {
                for (qsizetype i = known; i < faults.size(); ++i)
                    qWarning().noquote() << faults.at(i);
            });
            KelvorTest::settle();
            if (!QTest::qWaitFor([&window] { return ManagedWindow::read(window.internalWinId()).framed; },
                                 KelvorTest::LoadedMachineWait)) {
                faults << p_step + QStringLiteral(": the window is no longer framed");
                return;
            }
            const ManagedWindow now = ManagedWindow::read(window.internalWinId());
            if (now.maximised != placed.maximised || now.inside != placed.inside)
                faults << QStringLiteral("%1: the window stands %2, where it stood %3").arg(p_step, now.text(), placed.text());
            QTest::qWaitFor([&] { return window.windowState() == state && window.frameGeometry() == frame; },
                            KelvorTest::LoadedMachineWait);
            if (window.windowState() != state || window.frameGeometry() != frame)
                faults << QStringLiteral("%1: the window's frame is %2,%3 %4 x %5, it was %6,%7 %8 x %9")
                              .arg(p_step)
                              .arg(window.frameGeometry().x()).arg(window.frameGeometry().y())
                              .arg(window.frameGeometry().width()).arg(window.frameGeometry().height())
                              .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
        };

        CentralView *central = window.centralView();
        QVERIFY(central);
        const QStringList reports = shippedFiles(QStringLiteral("Reports"));
        const QStringList charts = shippedFiles(QStringLiteral("Charts"));
        QVERIFY(reports.size() >= 5);
        QVERIFY(!charts.isEmpty());
        // A step that moved the window says so; the steps after it are not read.
        for (const QString &report : reports) {
            if (!faults.isEmpty())
                break;
            central->showReport(report);
            check(QStringLiteral("the report %1 opened").arg(report));
        }
        for (const QString &chart : charts) {
            if (!faults.isEmpty())
                break;
            central->showChart(chart);
            check(QStringLiteral("the chart %1 opened").arg(chart));
        }
        for (const char *list : {"filesList", "operationsList"}) {
            auto *pages = named<QListWidget>(central, list);
            for (int row = 0; row < pages->count() && faults.isEmpty(); ++row) {
                if (list == QLatin1String("filesList"))
                    central->showFilesWindow(row);
                else
                    central->showOperationsWindow(row);
                check(QStringLiteral("the page %1 shown").arg(pages->item(row)->text()));
            }
        }
        central->showReports();
        auto *tabs = named<QTabWidget>(named<QWidget>(central, "reportViewer"), "m_tabs");
        QVERIFY(!faults.isEmpty() || tabs->count() >= reports.size() / 2);
        while (tabs->count() > 0)
            Q_EMIT tabs->tabCloseRequested(0);
        check(QStringLiteral("the reports closed"));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }
};

KELVOR_TEST(TestWindowKept, windowmanager)

} // namespace WindowKeptTests
#include "tst_windowkept.moc"
