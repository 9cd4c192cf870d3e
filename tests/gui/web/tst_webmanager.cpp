/*
 * Drives the web interface's page through its own widgets against a real FTP server, and checks
 * both what the page shows and which files the server then holds. prepare() supplies a WebBench
 * with campaign, server and three files; open() builds the page, logs in and hands out the tab and
 * tree that most tests work on. Steps that talk to the server go through act() or logIn(), which
 * wait for the FTP work; steps that must send nothing click directly. Dialogs are answered by the
 * scripted prompt, so an answer is queued before the click that asks for it.
 */
#include "gui/web/webbench.h"
#include "support/filesizelimit.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/logindriver.h"
#include "support/gui/legibility.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include "foundation/frmidentification.h"
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"
#include "foundation/pageids.h"
#include "foundation/settingkeys.h"
#include "shell/centralview.h"
#include "shell/launchtable.h"
#include "shell/mainwindow.h"
#include "web/advancedtab.h"
#include "web/frmmanagepxn.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>

namespace WebManagerTests {

using namespace KELVOR;
using KelvorTest::named;
using KelvorTest::ScriptedPrompt;
using KelvorTest::WebBench;

namespace {

// 33 bytes with plain line feeds. The size shown in the list, the text in the editor and the file
// saved back are all compared with it, so a transfer that changed line ends would show.
const QByteArray INDEX_PAGE = "<html>\n<body>Fair</body>\n</html>\n";

// Looks at the top level only and sorts the names, so the tests do not depend on the order in
// which the tree shows them.
QStringList listed(const QTreeWidget &p_tree)
{
    QStringList names;
    for (int i = 0; i < p_tree.topLevelItemCount(); ++i)
        names << p_tree.topLevelItem(i)->text(0);
    names.sort();
    return names;
}

// Gives null when the name is not listed, which the tests use to check that an entry is gone. The
// item belongs to the tree, so it is looked up anew for each step instead of being kept while the
// list is read again.
QTreeWidgetItem *entry(QTreeWidget &p_tree, const QString &p_name)
{
    const QList<QTreeWidgetItem *> found = p_tree.findItems(p_name, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

/** The web interface's page and its FTP file manager, against a MariaDB campaign and the
 *  private FTP server. */
class TestWebManager : public KelvorTest::GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<WebBench> m_bench;

    // Puts three kinds of entry on the server: a text file to edit, a file with a NUL byte that is
    // no text, and a folder that is not empty, which the browsing and the refused deletion need.
    void prepare() override
    {
        m_bench = std::make_unique<WebBench>();
        QVERIFY2(m_bench->prepare(true), qPrintable(m_bench->error));
        QVERIFY(m_bench->putOnServer(QStringLiteral("index.html"), INDEX_PAGE));
        // The length is given because a QByteArray made from a bare literal ends at the first NUL:
        // it would hold 3 bytes instead of 6 and pass for text.
        QVERIFY(m_bench->putOnServer(QStringLiteral("logo.bin"), QByteArray("PNG\0\x01\x02", 6)));
        QVERIFY(m_bench->putOnServer(QStringLiteral("docs/readme.txt"), "read me\n"));
    }
    // The pages are locals of the test functions and so are gone before the campaign they point
    // to.
    void tidy() override { m_bench.reset(); }

    /** Answers the FTP login with that password. */
    void answerLogin(const QString &p_password)
    {
        // Only leaves the handler with the prompt; it runs when the dialog opens, after this
        // function has returned. The password is therefore captured by value.
        gui().prompt().onDialog<frmIdentification>([p_password](frmIdentification &p_dialog) {
            KelvorTest::LoginDriver(p_dialog).tryPassword(p_password);
        });
    }

    /** Logs the page in through the Connect button and waits for the site's folder. */
    bool logIn(frmManagePXN &p_page)
    {
        // Has to come before the click, as the dialog opens during it.
        answerLogin(m_bench->server.password);
        auto *connectButton = named<QPushButton>(&p_page, "btnConnect");
        return connectButton && KelvorTest::runFtp(m_bench->campaign(), [connectButton] { connectButton->click(); });
    }

    // True does not mean that the server agreed: the refused login, the failed download and the
    // refused deletion below pass through here as true. What came of a step is read from the
    // prompt, the widgets and the files.
    bool act(const std::function<void()> &p_act) { return KelvorTest::runFtp(m_bench->campaign(), p_act); }

    /** The page, logged in, with its file manager listing the site's folder. */
    struct FileManager
    {
        // Owns the widgets that tab and tree point to, so these two are valid only as long as the
        // page is.
        std::unique_ptr<frmManagePXN> page;
        AdvancedTab *tab = nullptr;
        QTreeWidget *tree = nullptr;
    };

    // Fills p_manager step by step and gives false at the first step that fails, with tab and tree
    // then still null, so the result has to be checked before either is used.
    bool open(FileManager &p_manager)
    {
        p_manager.page = std::make_unique<frmManagePXN>(m_bench->campaign());
        p_manager.page->resize(900, 600);
        // Tab 3 is "Advanced", the one with the file manager; pageOfTheCentralView() checks this
        // order of the tabs.
        named<QTabWidget>(p_manager.page.get(), "tabs")->setCurrentIndex(3);
        if (!gui().show(*p_manager.page) || !logIn(*p_manager.page))
            return false;
        p_manager.tab = named<AdvancedTab>(p_manager.page.get(), "advancedTab");
        p_manager.tree = named<QTreeWidget>(p_manager.tab, "fileTree");
        return p_manager.tab && p_manager.tree;
    }

private Q_SLOTS:
    // Has to precede the first frmManagePXN, which the test functions build.
    void initTestCase() { KelvorTest::runWebEngineWithoutSandbox(); }

    void loginCancelledOrRefusedKeepsThePanel();
    void loginListsTheSiteFolderAndBrowses();
    void uploadsMakesAndDeletes();
    void editsAFileOfTheServer();
    void saveAsOnAFullDiskKeepsTheFile();
    void failuresKeepWhatWasShown();
    void pageOfTheCentralView();
    void noLogLineCarriesThePassword();
    void screenshotFileManager();
    void theMainWindowWithTheSiteFitsAtEveryFontSize_data();
    void theMainWindowWithTheSiteFitsAtEveryFontSize();
};

// Three stages on one page: the panel before a login, a cancelled dialog, a wrong password. The
// cancelled one comes before the real attempt, so that the FTP object has had nothing to do when
// it is looked at.
void TestWebManager::loginCancelledOrRefusedKeepsThePanel()
{
    frmManagePXN page(m_bench->campaign());
    named<QTabWidget>(&page, "tabs")->setCurrentIndex(3);
    QVERIFY(gui().show(page));
    QCOMPARE(named<QLabel>(&page, "website")->text(), QStringLiteral("No website"));
    QCOMPARE(named<QLabel>(&page, "ftpStatus")->text(), QStringLiteral("FTP Not connected"));
    // The panel that asks for a connection reads whole.
    const QStringList cut = KelvorTest::illegible(page);

    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));

    // A login dialog left without OK connects nothing.
    gui().prompt().onDialog<frmIdentification>([](frmIdentification &) {});
    // Clicked without act(), since no FTP work is to follow that could be waited for.
    named<QPushButton>(&page, "btnConnect")->click();
    QCOMPARE(gui().prompt().dialogs().size(), 1);
    // Both checks are needed: one looks for commands that are queued, the other for one that is
    // running, with 0 meaning none.
    QVERIFY(!m_bench->web()->getFtp()->hasPendingCommands());
    QCOMPARE(m_bench->web()->getFtp()->currentId(), 0);

    answerLogin(QStringLiteral("wrong"));
    QVERIFY(act([&] { named<QPushButton>(&page, "btnConnect")->click(); }));
    // The list holds just the failure message, although two login dialogs were opened by now:
    // those are counted in dialogs(), not here.
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("FTP")});
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("Unable to login to the FTP server at %1. Please check that your username or password is "
                            "correct.")
                 .arg(m_bench->server.address()));
    QVERIFY(named<QPushButton>(&page, "btnConnect")->isVisible());
    QCOMPARE(named<QLabel>(&page, "ftpStatus")->text(), QStringLiteral("FTP Not connected"));
    // A refused password is not kept.
    QVERIFY(m_bench->web()->getProperty(PXNProperty::FtpPassword).isEmpty());
}

// Walks from the site's folder down to docs, back up to the root of the server and into the site
// again, comparing the path and the list at the stops.
void TestWebManager::loginListsTheSiteFolderAndBrowses()
{
    FileManager manager;
    QVERIFY(open(manager));
    QCOMPARE(named<QLabel>(manager.page.get(), "ftpStatus")->text(), QStringLiteral("Connected to /%1").arg(m_bench->remote));
    AdvancedTab *tab = manager.tab;
    QTreeWidget *tree = manager.tree;
    auto *up = named<QPushButton>(tab, "btnUp");
    QCOMPARE(listed(*tree), (QStringList{"docs", "index.html", "logo.bin"}));
    const QTreeWidgetItem *index = entry(*tree, QStringLiteral("index.html"));
    QCOMPARE(index->text(1), QString::number(INDEX_PAGE.size()));
    QVERIFY(!index->text(2).isEmpty() && !index->text(3).isEmpty());
    // The expected date comes from the file on the server's disk. The C locale keeps the month's
    // name English whatever the machine's language: a file of 5 March shows "Mar 05" and the year.
    QCOMPARE(index->text(4), QLocale::c().toString(QFileInfo(m_bench->remotePath(QStringLiteral("index.html"))).lastModified().date(),
                                                   QStringLiteral("MMM dd yyyy")));
    QCOMPARE(tab->currentPath(), QStringLiteral("/") + m_bench->remote);
    QVERIFY(up->isEnabled());

    QVERIFY(act([&] { tab->processItem(entry(*tree, QStringLiteral("docs")), 0); }));
    QCOMPARE(listed(*tree), QStringList{"readme.txt"});
    QCOMPARE(tab->currentPath(), QStringLiteral("/%1/docs").arg(m_bench->remote));

    // Each click removes one level: from "/<remote>/docs" to "/<remote>", then to "/", where the
    // button is disabled. This holds because the site's folder lies directly below the root.
    QVERIFY(act([&] { up->click(); }));
    QCOMPARE(listed(*tree), (QStringList{"docs", "index.html", "logo.bin"}));
    QVERIFY(act([&] { up->click(); }));
    QCOMPARE(tab->currentPath(), QStringLiteral("/"));
    QVERIFY(!up->isEnabled());
    // Only looks for the site's folder, as the root may hold other entries too.
    QVERIFY(listed(*tree).contains(m_bench->remote));

    // A file the server got meanwhile shows after a refresh.
    QVERIFY(act([&] { tab->processItem(entry(*tree, m_bench->remote), 0); }));
    // Written straight to the server's disk, so the page learns of it only by reading the folder
    // again.
    QVERIFY(m_bench->putOnServer(QStringLiteral("late.txt"), "late"));
    QVERIFY(act([&] { tab->updateView(); }));
    QCOMPARE(listed(*tree), (QStringList{"docs", "index.html", "late.txt", "logo.bin"}));
    // Covers the whole test: browsing and refreshing showed no message at any step.
    QVERIFY(gui().prompt().asked.isEmpty());
}

// Checks each action twice, on the server's disk and in the tree. The list is expected to be up to
// date after each action without a call of updateView().
void TestWebManager::uploadsMakesAndDeletes()
{
    FileManager manager;
    QVERIFY(open(manager));
    ScriptedPrompt &prompt = gui().prompt();
    AdvancedTab *tab = manager.tab;
    QTreeWidget *tree = manager.tree;

    // Holds a CR LF, a lone LF and a NUL, which a text-mode transfer or a C string would change or
    // cut. The 31 bytes are the 30 written characters and the literal's own closing NUL.
    const QByteArray bytes("line one\r\nline two\0 and a NUL\n", 31);
    QFile local(gui().path(QStringLiteral("price list.txt")));
    QVERIFY(local.open(QIODevice::WriteOnly) && local.write(bytes) == bytes.size());
    // Closing writes out QFile's buffer; until then the upload could read an incomplete file.
    local.close();
    // Answers the file dialog that the Upload button opens.
    prompt.answer(QVariant(local.fileName()));
    QVERIFY(act([&] { named<QPushButton>(tab, "btnUpload")->click(); }));
    QCOMPARE(m_bench->serverFile(QStringLiteral("price list.txt")), bytes);
    QVERIFY(entry(*tree, QStringLiteral("price list.txt")));

    prompt.answer(QVariant(QStringLiteral("new folder")));
    QVERIFY(act([&] { named<QPushButton>(tab, "btnNewFolder")->click(); }));
    QVERIFY(QFileInfo(m_bench->remotePath(QStringLiteral("new folder"))).isDir());
    QVERIFY(entry(*tree, QStringLiteral("new folder")));

    // A "/" would make the folder elsewhere: refused before anything is sent.
    prompt.answer(QVariant(QStringLiteral("a/b")));
    // Not through act(): the name is refused on the spot, so there is no FTP work to wait for.
    named<QPushButton>(tab, "btnNewFolder")->click();
    QCOMPARE(prompt.titles().last(), QStringLiteral("New Folder"));
    QVERIFY(!m_bench->web()->getFtp()->hasPendingCommands() && m_bench->web()->getFtp()->currentId() == 0);

    // The Delete button works on the tree's current item, which is why it is set before the click.
    tree->setCurrentItem(entry(*tree, QStringLiteral("price list.txt")));
    prompt.answer(QMessageBox::Yes);
    QVERIFY(act([&] { named<QPushButton>(tab, "btnDelete")->click(); }));
    QCOMPARE(prompt.asked.last().text, QStringLiteral("Are you sure you want to delete permanently 'price list.txt' ?"));
    QVERIFY(!QFile::exists(m_bench->remotePath(QStringLiteral("price list.txt"))));
    QVERIFY(!entry(*tree, QStringLiteral("price list.txt")));

    // The server keeps a folder that holds files, and says so.
    prompt.asked.clear();
    tree->setCurrentItem(entry(*tree, QStringLiteral("docs")));
    prompt.answer(QMessageBox::Yes);
    QVERIFY(act([&] { named<QPushButton>(tab, "btnDelete")->click(); }));
    // Two messages with the same title: first the question, answered with Yes, then the server's
    // refusal. The list was cleared before the click so that these two stand alone.
    QCOMPARE(prompt.titles(), (QStringList{"Delete File or Folder", "Delete File or Folder"}));
    // The wording is the server's own, so it is only checked not to be empty.
    QVERIFY(!prompt.asked.last().text.isEmpty());
    QVERIFY(QFile::exists(m_bench->remotePath(QStringLiteral("docs/readme.txt"))));
    QVERIFY(entry(*tree, QStringLiteral("docs")));

    // No remains: the empty folder goes.
    tree->setCurrentItem(entry(*tree, QStringLiteral("new folder")));
    prompt.answer(QMessageBox::Yes);
    QVERIFY(act([&] { named<QPushButton>(tab, "btnDelete")->click(); }));
    QVERIFY(!QFile::exists(m_bench->remotePath(QStringLiteral("new folder"))));
}

// Takes one editor through its states: disabled without a file, editable with a text file,
// read-only with a binary one, and empty and disabled again after Close.
void TestWebManager::editsAFileOfTheServer()
{
    FileManager manager;
    QVERIFY(open(manager));
    AdvancedTab *tab = manager.tab;
    QTreeWidget *tree = manager.tree;
    auto *editor = named<QPlainTextEdit>(tab, "editor");
    auto *save = named<QPushButton>(tab, "btnSave");
    // The starting state, before any file is opened; the same state of the editor is expected
    // after Close.
    QVERIFY(!editor->isEnabled() && !save->isEnabled());

    QVERIFY(act([&] { tab->processItem(entry(*tree, QStringLiteral("index.html")), 0); }));
    QCOMPARE(editor->toPlainText(), QString::fromUtf8(INDEX_PAGE));
    QCOMPARE(named<QLabel>(tab, "fileName")->text(), QStringLiteral("index.html"));
    QVERIFY(editor->isEnabled() && !editor->isReadOnly() && save->isEnabled());

    // With everything selected, the first key typed replaces the old page, so the saved file holds
    // only the new text.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("<p>Cr"));
    // Typed through the input method, as a keyboard without the letter does.
    editor->insertPlainText(QStringLiteral("ê"));
    QTest::keyClicks(editor, QStringLiteral("pes on Sunday</p>"));
    QVERIFY(act([&] { save->click(); }));
    // The text has 23 characters but 24 bytes, as "ê" takes two in UTF-8. Comparing the bytes
    // shows a file saved in another encoding.
    QCOMPARE(m_bench->serverFile(QStringLiteral("index.html")), QStringLiteral("<p>Crêpes on Sunday</p>").toUtf8());

    // Save As writes to this computer, so the click needs no act() and the file can be read at
    // once.
    const QString copy = gui().path(QStringLiteral("copy.html"));
    gui().prompt().answer(QVariant(copy));
    named<QPushButton>(tab, "btnSaveAs")->click();
    QFile saved(copy);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(saved.readAll()), QStringLiteral("<p>Crêpes on Sunday</p>"));

    // A file holding NUL bytes is no text: shown, never saved back.
    QVERIFY(act([&] { tab->processItem(entry(*tree, QStringLiteral("logo.bin")), 0); }));
    // The label carries the reason why typing and Save are off.
    QCOMPARE(named<QLabel>(tab, "fileName")->text(), QStringLiteral("logo.bin (read-only)"));
    QVERIFY(editor->isReadOnly() && !save->isEnabled());

    named<QPushButton>(tab, "btnClose")->click();
    QVERIFY(!editor->isEnabled() && editor->toPlainText().isEmpty());
    // Only the file dialog of Save As was shown.
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Save File As ...")});
}

/** Save As of a file of the server onto a file of the computer, on a disk that takes a few
 *  bytes: the failure is told with its reason and the file stays as it was. */
void TestWebManager::saveAsOnAFullDiskKeepsTheFile()
{
    FileManager manager;
    QVERIFY(open(manager));
    QVERIFY(act([&] { manager.tab->processItem(entry(*manager.tree, QStringLiteral("index.html")), 0); }));
    // A folder of its own, so that its entries can be listed at the end and a leftover beside the
    // file would be seen.
    const QString folder = gui().path(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    const QString copy = QDir(folder).filePath(QStringLiteral("index.html"));
    const QByteArray before("the copy saved before");
    // Written before the limit applies, so that only Save As has to work under it.
    QVERIFY(KelvorTest::writeFileBytes(copy, before));
    gui().prompt().answer(QVariant(copy));
    // The limit of 4 is far below the 33 bytes of the page, so the write has to fail part of the
    // way.
    QVERIFY(KelvorTest::withinFileSizeLimit(4, [&] {
        named<QPushButton>(manager.tab, "btnSaveAs")->click();
        return true;
    }));
    // The first title is that of the file dialog, the second, without the dots, that of the
    // failure message.
    QCOMPARE(gui().prompt().titles(), (QStringList{"Save File As ...", "Save File As"}));
    // Only the start is compared, because the reason after it depends on the system.
    QVERIFY2(gui().prompt().asked.last().text.startsWith(QStringLiteral("Unable to save file : ")),
             qPrintable(gui().prompt().asked.last().text));
    QCOMPARE(KelvorTest::bytesOf(copy), before);
    // No partly written file may stay beside the old one.
    QCOMPARE(KelvorTest::folderEntries(folder), QStringList{"index.html"});
}

// Changes the server's disk behind the page's back, so the tree still lists entries that are gone
// and the page runs into the server's refusals.
void TestWebManager::failuresKeepWhatWasShown()
{
    FileManager manager;
    QVERIFY(open(manager));
    ScriptedPrompt &prompt = gui().prompt();
    AdvancedTab *tab = manager.tab;
    QTreeWidget *tree = manager.tree;
    // Something has to be open first, or there would be nothing for the failed download to keep.
    QVERIFY(act([&] { tab->processItem(entry(*tree, QStringLiteral("index.html")), 0); }));

    // A file gone from the server since it was listed: the download fails, index.html
    // stays the file open, and Save still writes it, not the missing one.
    QVERIFY(QFile::remove(m_bench->remotePath(QStringLiteral("logo.bin"))));
    QVERIFY(act([&] { tab->processItem(entry(*tree, QStringLiteral("logo.bin")), 0); }));
    QCOMPARE(prompt.titles(), QStringList{QStringLiteral("FTP File Download")});
    QCOMPARE(named<QLabel>(tab, "fileName")->text(), QStringLiteral("index.html"));
    QVERIFY(act([&] { named<QPushButton>(tab, "btnSave")->click(); }));
    QCOMPARE(m_bench->serverFile(QStringLiteral("index.html")), INDEX_PAGE);
    QVERIFY(!QFile::exists(m_bench->remotePath(QStringLiteral("logo.bin"))));

    // A folder gone from the server: the refusal shows and the folder shown stays.
    const QString before = tab->currentPath();
    // Renamed on the disk only; the tree still has "docs", so entry() finds it and the page asks
    // the server for a folder that is no longer there.
    QVERIFY(QDir(m_bench->remotePath()).rename(QStringLiteral("docs"), QStringLiteral("moved")));
    prompt.asked.clear();
    QVERIFY(act([&] { tab->processItem(entry(*tree, QStringLiteral("docs")), 0); }));
    QCOMPARE(prompt.titles(), QStringList{QStringLiteral("FTP")});
    QVERIFY(prompt.asked.last().text.startsWith(QStringLiteral("Unable to open the folder on the server:")));
    QCOMPARE(tab->currentPath(), before);
    // The path stayed but the list was read afresh: "docs" has become "moved", and logo.bin,
    // removed above, is no longer listed.
    QCOMPARE(listed(*tree), (QStringList{"index.html", "moved"}));
}

// Builds the page by its id, the way the launcher hands out pages, instead of by its constructor
// as the other tests do.
void TestWebManager::pageOfTheCentralView()
{
    Launcher launcher(launchTable());
    // Has to come before the page is asked for, as it registers the windows with the launcher.
    registerAreaWindows(launcher);
    std::unique_ptr<QWidget> page(launcher.pages().make(QString::fromLatin1(PageId::PXNManager), m_bench->campaign()));
    QVERIFY(qobject_cast<frmManagePXN *>(page.get()));
    // The order matters beyond the labels: the other tests reach the file manager by index 3.
    const QStringList tabs = {"Browse Web Site", "Messages", "Preferences", "Advanced"};
    auto *tabWidget = named<QTabWidget>(page.get(), "tabs");
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(tabWidget->tabText(i), tabs.at(i));
    // A campaign without a web interface has no page.
    QVERIFY(!launcher.pages().make(QString::fromLatin1(PageId::PXNManager), gui().shop().campaign.get()));
}

namespace {

// Outside the class because a Qt message handler is a plain function pointer, which can neither
// capture the test nor be a member of it.
QStringList g_logged;

// Keeps the text only, whatever the level or category. The lines are not handed on to the previous
// handler, so they are not printed while this one is installed.
void keepMessage(QtMsgType, const QMessageLogContext &, const QString &p_message)
{
    g_logged << p_message;
}

} // namespace

// Records what the program logs during a login and a download, and looks for the password in each
// line.
void TestWebManager::noLogLineCarriesThePassword()
{
    // Debug lines of these categories may be off by default, and they are the ones most likely to
    // show the FTP commands.
    QLoggingCategory::setFilterRules(QStringLiteral("kelvor.*=true"));
    g_logged.clear();
    // Installed before open(), because the login inside it is where the password is used.
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    FileManager manager;
    const bool opened = open(manager);
    if (opened)
        act([&] { manager.tab->processItem(entry(*manager.tree, QStringLiteral("index.html")), 0); });
    // Handler and rules are put back before the first QVERIFY: a failing check leaves the function
    // at once and would keep both in force for the tests after it.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(opened);
    // Without any line the loop below would pass without having checked anything.
    QVERIFY2(!g_logged.isEmpty(), "the FTP work logged nothing at the debug level");
    for (const QString &line : std::as_const(g_logged))
        QVERIFY2(!line.contains(m_bench->server.password), qPrintable(line));
}

void TestWebManager::screenshotFileManager()
{
    FileManager manager;
    QVERIFY(open(manager));
    AdvancedTab *tab = manager.tab;
    QTreeWidget *tree = manager.tree;
    // Opens a file first, so that the picture shows the list and a filled editor together.
    QVERIFY(act([&] { tab->processItem(entry(*tree, QStringLiteral("index.html")), 0); }));
    KelvorTest::shoot(*manager.page, QStringLiteral("web/filemanager"));
}

// Qt Test pairs this with the test of the same name by the "_data" ending, and runs that test once
// for each row.
void TestWebManager::theMainWindowWithTheSiteFitsAtEveryFontSize_data()
{
    // Name and type have to match the QFETCH in the test, which looks the column up by its name.
    QTest::addColumn<int>("points");
    QTest::newRow("12 points") << 12;
    QTest::newRow("the largest size the settings offer") << SettingKeys::MostFontSize;
}

/** A MariaDB campaign with its web site in the main window, the program started with that
 *  font size (this test runs on a 1366 x 768 screen and again on a 1024 x 768 one): on every
 *  page, PXN Manager among them, the window stands wholly on the screen and reads whole, and
 *  it keeps the size it opened at from page to page. */
void TestWebManager::theMainWindowWithTheSiteFitsAtEveryFontSize()
{
    QFETCH(int, points);
    // Comes before the window is built, as a font size set in an earlier run of the program would.
    gui().startWithFontSize(points);
    MainWindow window;
    window.loadSettings();
    QVERIFY(gui().show(window));
    // A second campaign opened on the same database: showCampaign() takes over the one it is
    // given, while the bench goes on owning its own.
    std::unique_ptr<Campaign> beside = m_bench->database.openBeside();
    QVERIFY(beside && beside->getWebInterface());
    window.showCampaign(std::move(beside));
    KelvorTest::settle();
    // Taken only after the campaign is shown and the layout has settled; this is the size each
    // page is measured against.
    const QSize opened = window.size();
    const QRect screen = window.screen()->availableGeometry();
    QStringList faults;
    QStringList seen;
    // Pairs the object name of each list with the method that shows the page of one of its rows.
    const std::pair<const char *, void (CentralView::*)(int)> lists[] = {
        {"filesList", &CentralView::showFilesWindow}, {"operationsList", &CentralView::showOperationsWindow}};
    auto *central = window.findChild<CentralView *>();
    QVERIFY(central);
    for (const auto &[list, show] : lists) {
        const auto *pages = central->findChild<QListWidget *>(QLatin1String(list));
        // A list that is not found is passed over here. The check for "PXN Manager" after the
        // loops keeps the test from passing without having visited that page.
        for (int row = 0; pages && row < pages->count(); ++row) {
            // Disabled rows are skipped: they are neither shown nor counted as seen.
            if (!pages->item(row)->flags().testFlag(Qt::ItemIsEnabled))
                continue;
            (central->*show)(row);
            // Lets the layout finish before anything is measured; sizes read earlier could still
            // be those of the page before.
            KelvorTest::settle();
            const QString page = pages->item(row)->text();
            seen << page;
            // pos() is the corner of the frame while size() is without it, so the room for the
            // frame is added before comparing with the screen.
            const QRect frame(window.pos(), window.size() + WindowGeometry::FrameRoom);
            if (!screen.contains(frame))
                faults << QStringLiteral("%1: the window takes %2, %3, %4 x %5 with its frame")
                              .arg(page).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
            if (window.size() != opened)
                faults << QStringLiteral("%1: the window is %2 x %3, it opened at %4 x %5")
                              .arg(page).arg(window.width()).arg(window.height()).arg(opened.width()).arg(opened.height());
            for (const QString &fault : KelvorTest::illegible(window))
                faults << page + QStringLiteral(": ") + fault;
        }
    }
    QVERIFY2(seen.contains(QStringLiteral("PXN Manager")), qPrintable(seen.join(QStringLiteral(", "))));
    // The faults of all pages are gathered and printed together, so one run shows every page that
    // fails instead of stopping at the first.
    for (const QString &fault : std::as_const(faults))
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    KelvorTest::shoot(window, QStringLiteral("web/mainwindow-site-%1pt").arg(points));
    // Clears the modified state first, so that the campaign is not unloaded as a changed one.
    window.getCampaign()->resetModifiedState();
    window.unloadCampaign();
}

// The words after the class match the two servers the bench works with, the database and the FTP
// server.
KELVOR_TEST(TestWebManager, mariadb, ftp)

} // namespace WebManagerTests
#include "tst_webmanager.moc"
