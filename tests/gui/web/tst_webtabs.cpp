/*
 * Drives the web interface's page, frmManagePXN, through its own widgets and checks what the user
 * is shown, what reaches the database and what lands on disk. The cases of TestWebTabs take their
 * campaign, database and web interface from the WebBench that prepare() makes; a small local web
 * server stands in for the site to browse. Starting data is stored before a page is constructed,
 * and rows are clicked after it is shown. Answers to dialogs are queued before the click that
 * opens them, and the prompts that came up are then read back from the same scripted prompt.
 * TestWebPreferencesRefused works without the bench: it opens its own campaign and takes the
 * database server away between two clicks on the same button.
 */
#include "gui/web/webbench.h"
#include "support/filesizelimit.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/storageoutage.h"
#include "support/testregistry.h"

#include "campaign/message.h"
#include "reports/siteview.h"
#include "reports/webenginestart.h"
#include "storage/sqlstatement.h"
#include "foundation/launcher.h"
#include "foundation/pageids.h"
#include "shell/launchtable.h"
#include "web/contenttab.h"
#include "web/frmmanagepxn.h"
#include "web/messagestab.h"
#include "web/messageviewer.h"
#include "web/pxnoptionspage.h"
#include "foundation/installpaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineView>

namespace WebTabsTests {

using namespace KELVOR;
using KelvorTest::column;
using KelvorTest::named;
using KelvorTest::ScriptedPrompt;
using KelvorTest::WebBench;

namespace {

/** A web site of two pages on a free loopback port, served by the test itself. */
class TwoPageSite : public QTcpServer
{
public:
    TwoPageSite()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // A browser may open several connections at once, so the queue is emptied on each
            // signal. nextPendingConnection() gives null when none is left, which ends the loop.
            while (QTcpSocket *socket = nextPendingConnection()) {
                // The socket is also the context of the connection, so the lambda cannot run for a
                // socket that has been deleted.
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(*socket); });
                // The server is the parent of its sockets and would otherwise keep them until it
                // is destroyed itself.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // Without a port argument the system picks a free port, which url() reads back through
        // serverPort(). A failure to listen shows in isListening().
        listen(QHostAddress::LocalHost);
    }

    QUrl url(const QString &p_path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(p_path));
    }

private:
    static void answer(QTcpSocket &p_socket)
    {
        const QByteArray request = p_socket.readAll();
        // The space after the path makes the match exact: "/two" gets the second page, while "/",
        // "/twofold" or an icon the browser asks for by itself gets the home page, also with
        // status 200.
        const bool second = request.startsWith("GET /two ");
        const QByteArray body = second ? "<html><head><title>Second Page</title></head><body>Two</body></html>"
                                       : "<html><head><title>Fair Home</title></head><body><h1>The Maple Grove "
                                         "fair</h1><p>Jams, cakes and games.</p><a href=\"/two\">two</a></body></html>";
        // Content-Length counts the bytes of the body, and "Connection: close" announces the
        // disconnect below, so every page load comes over a connection of its own.
        p_socket.write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                       "Content-Length: "
                       + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closing this way still sends what write() has buffered; an abort here could cut the page
        // short.
        p_socket.disconnectFromHost();
    }
};

/** Puts a message into the site's table as the site does, with its id. */
bool leaveMessage(Campaign &p_campaign, unsigned int p_id, const QString &p_author, const QString &p_email,
                  const QString &p_subject, const QString &p_text)
{
    // Values are bound, not pasted into the statement, so markup and quotes in a message arrive in
    // the table unchanged. The date is the same for every message, and messageSavedAsTextAndHtml()
    // builds its expected date from the same moment.
    SqlStatement insert(p_campaign.getDatabase(),
                        QStringLiteral("INSERT INTO TMessage (ID, Flag, Priority, Author, AuthorEmail, SentAt, Subject, "
                                       "Text) VALUES (:id, 0, 0, :author, :email, :sent, :subject, :text)"));
    insert.bind(QStringLiteral(":id"), p_id)
        .bind(QStringLiteral(":author"), p_author)
        .bind(QStringLiteral(":email"), p_email)
        .bind(QStringLiteral(":sent"), QDateTime(QDate(2026, 3, 9), QTime(18, 45, 12)))
        .bind(QStringLiteral(":subject"), p_subject)
        .bind(QStringLiteral(":text"), p_text);
    return insert.exec();
}

QString fileText(const QString &p_path)
{
    QFile file(p_path);
    // A file that cannot be opened gives a visible marker, so a failed comparison tells a missing
    // file from an empty one.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

/** Waits for the next end of a load that the spy (on loadFinished) has not seen yet. */
bool loaded(QSignalSpy &p_loads)
{
    // The load may have ended before this call, in which case its signal is already in the spy and
    // waiting for another would time out. Otherwise it waits up to 20 seconds.
    if (p_loads.isEmpty() && !p_loads.wait(20000))
        return false;
    // Taking the entry out pairs each call with one load, so a later call cannot be satisfied by
    // an earlier page. The signal's argument is false for a load that failed, and the caller then
    // sees the same false as for a timeout.
    const bool ok = p_loads.takeFirst().first().toBool();
    return ok;
}

void clickRow(QTableView &p_table, int p_row)
{
    // visualRect() is in the coordinates of the viewport, so the click goes to the viewport and
    // not to the table. The page has to be shown first for the row to have its place on screen.
    const QRect cell = p_table.visualRect(p_table.model()->index(p_row, 1));
    QTest::mouseClick(p_table.viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

/** The site browser, messages and preferences tabs of the web interface's page, on a
 *  MariaDB campaign. */
class TestWebTabs : public KelvorTest::GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<WebBench> m_bench;

    void prepare() override
    {
        m_bench = std::make_unique<WebBench>();
        // A failed check returns from prepare() and carries the bench's own error text into the
        // test log.
        QVERIFY2(m_bench->prepare(true), qPrintable(m_bench->error));
    }
    void tidy() override { m_bench.reset(); }

    /** Three messages, with ids 1, 2 and 5 as a site that lost some. */
    bool leaveMessages()
    {
        Campaign &campaign = *m_bench->campaign();
        // The first message has markup in both subject and text, so a missing escape shows up in
        // either. The second has no e-mail address, and the gap before id 5 makes row number and
        // id differ: row 2 holds id 5. The chain stops at the first insert that fails.
        return leaveMessage(campaign, 1, QStringLiteral("Ana"), QStringLiteral("ana@example.org"),
                            QStringLiteral("<b>x</b>"), QStringLiteral("Open on Sunday?\n<img src=\"/etc/x.png\">"))
            && leaveMessage(campaign, 2, QStringLiteral("Bob"), QString(), QStringLiteral("Thanks"), QStringLiteral("Lovely"))
            && leaveMessage(campaign, 5, QStringLiteral("Cy"), QStringLiteral("cy@example.org"), QStringLiteral("Late"),
                            QStringLiteral("The newest"));
    }

private Q_SLOTS:
    void initTestCase() { KelvorTest::runWebEngineWithoutSandbox(); }

    void siteBrowserGoesBackForwardAndHome();
    void siteBrowserSaysWhyWithoutTheWebEngine();
    void siteBrowserStaysEmptyWithoutAnAddress_data();
    void siteBrowserStaysEmptyWithoutAnAddress();
    void messagesListedByIdAndShownEscaped();
    void messageSavedAsTextAndHtml_data();
    void messageSavedAsTextAndHtml();
    void messagePrintedAndDeleted();
    void messageWrittenOnAFullDisk_data();
    void messageWrittenOnAFullDisk();
    void preferencesStoreRawValues();
    void stylesAreThoseOfTheShippedSite();
    void pageTextsSwitchAndSave();
    void screenshotSiteBrowser();
    void screenshotMessages();
    void screenshotPreferences();
};

void TestWebTabs::siteBrowserGoesBackForwardAndHome()
{
    TwoPageSite site;
    QVERIFY(site.isListening());
    QVERIFY(m_bench->web()->changeWebsiteUrl(site.url()));
    frmManagePXN page(m_bench->campaign());
    auto *tab = named<ContentTab>(&page, "contentTab");
    // The tab's site view holds the engine's own view.
    auto *view = tab->view()->findChild<QWebEngineView *>();
    QVERIFY(view);
    // The spy is in place before the page is shown, so the end of the first load is recorded; a
    // spy made later could miss it and leave loaded() waiting in vain.
    QSignalSpy loads(view, &QWebEngineView::loadFinished);
    QVERIFY(gui().show(page));
    QVERIFY(loaded(loads));
    QCOMPARE(view->title(), QStringLiteral("Fair Home"));
    QCOMPARE(named<QLabel>(&page, "website")->text(), site.url().toString());

    // Loading the second page directly on the view gives the history two entries, which the
    // Previous and Next buttons need. From here each step consumes one finished load before the
    // title is compared, or the title of the page before might still be read.
    view->load(site.url(QStringLiteral("/two")));
    QVERIFY(loaded(loads));
    QCOMPARE(view->title(), QStringLiteral("Second Page"));
    named<QPushButton>(tab, "btnPrevious")->click();
    QVERIFY(loaded(loads));
    QCOMPARE(view->title(), QStringLiteral("Fair Home"));
    named<QPushButton>(tab, "btnNext")->click();
    QVERIFY(loaded(loads));
    QCOMPARE(view->title(), QStringLiteral("Second Page"));
    named<QPushButton>(tab, "btnRefresh")->click();
    QVERIFY(loaded(loads));
    // A reload has to stay on the second page; that something was loaded at all is already shown
    // by loaded().
    QCOMPARE(view->url(), site.url(QStringLiteral("/two")));
    // Home is clicked on the second page, so the title can only change back if the button really
    // loads the stored address.
    named<QPushButton>(tab, "btnHome")->click();
    QVERIFY(loaded(loads));
    QCOMPARE(view->title(), QStringLiteral("Fair Home"));
}

// Run as root with the web engine's sandbox on, making the browser would end the program
// with the page: the tab says why instead, and the page's other tabs work on.
void TestWebTabs::siteBrowserSaysWhyWithoutTheWebEngine()
{
    if (!KELVOR::WebEngineStart::ofThisProcess().root)
        QSKIP("the web engine refuses to start only for the administrator (root)");
    // Takes back what initTestCase() arranged, since the refusal depends on running as root with
    // the sandbox on.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    // A failed check leaves the function early, so the setting is put back by a guard; the browser
    // cases that follow need the engine to start.
    const auto restore = qScopeGuard([] { KelvorTest::runWebEngineWithoutSandbox(); });
    TwoPageSite site;
    QVERIFY(m_bench->web()->changeWebsiteUrl(site.url()));
    QVERIFY(leaveMessages());
    frmManagePXN page(m_bench->campaign());
    page.resize(900, 600);
    QVERIFY(gui().show(page));
    auto *tab = named<ContentTab>(&page, "contentTab");
    // The tab makes no view at all here, so code that uses view() has to allow for null. The
    // buttons that would act on it are disabled.
    QVERIFY(!tab->view());
    QCOMPARE(named<QLabel>(tab, "engineRefusal")->text(), KELVOR::WebEngineStart::refusal());
    for (const char *button : {"btnPrevious", "btnNext", "btnRefresh", "btnHome"})
        QVERIFY2(!named<QPushButton>(tab, button)->isEnabled(), button);
    // The address label and the list of messages are filled although the browser is off, which
    // shows that the refusal stays within its own tab.
    QCOMPARE(named<QLabel>(&page, "website")->text(), site.url().toString());
    QCOMPARE(named<QTableView>(&page, "messages")->model()->rowCount(), 3);
}

void TestWebTabs::siteBrowserStaysEmptyWithoutAnAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("none") << "";
    QTest::newRow("no web address") << "file:///etc/passwd";
    QTest::newRow("invalid") << "http://exa mple.org/";
}

void TestWebTabs::siteBrowserStaysEmptyWithoutAnAddress()
{
    QFETCH(QString, address);
    // The address is stored as plain text and not through changeWebsiteUrl(), which takes a QUrl,
    // so the page meets the text exactly as the row gives it.
    QVERIFY(m_bench->web()->setProperty(PXNProperty::SiteUrl, address));
    frmManagePXN page(m_bench->campaign());
    auto *tab = named<ContentTab>(&page, "contentTab");
    QVERIFY(gui().show(page));
    // Showing the page must not load such an address, and neither must asking for it with the Home
    // button.
    named<QPushButton>(tab, "btnHome")->click();
    QVERIFY(tab->view()->url().isEmpty());
    // The label follows other rules than the browser. The file address is a valid QUrl, so it is
    // displayed although it is not loaded; the empty text and the host with a space both give "No
    // website".
    QCOMPARE(named<QLabel>(&page, "website")->text(),
             QUrl(address).isValid() && !address.isEmpty() ? QUrl(address).toString() : QStringLiteral("No website"));
}

void TestWebTabs::messagesListedByIdAndShownEscaped()
{
    QVERIFY(leaveMessages());
    frmManagePXN page(m_bench->campaign());
    auto *tab = named<MessagesTab>(&page, "messagesTab");
    auto *table = named<QTableView>(tab, "messages");
    auto *viewer = named<MessageViewer>(tab, "viewer");
    QVERIFY(gui().show(page));
    // The address follows the name in angle brackets, and an author without one, like Bob, is
    // listed by name alone with no empty brackets.
    QCOMPARE(column(*table, 0), (QStringList{"Ana<ana@example.org>", "Bob", "Cy<cy@example.org>"}));
    QCOMPARE(column(*table, 1), (QStringList{"<b>x</b>", "Thanks", "Late"}));

    clickRow(*table, 0);
    // currentMessage() gives the id of the message and not its row, as the third row shows below
    // with 5.
    QCOMPARE(tab->currentMessage(), 1);
    const QString shown = viewer->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("<b>x</b>")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("Ana<ana@example.org>")));
    QVERIFY(shown.contains(QStringLiteral("<img src=\"/etc/x.png\">")));
    // The text has a line break between the question and the tag. If the viewer dropped it, the
    // two would run together in the plain text and this check would fail.
    QVERIFY(!shown.contains(QStringLiteral("Open on Sunday?<img")));

    clickRow(*table, 2);
    QCOMPARE(tab->currentMessage(), 5);
    QVERIFY(viewer->toPlainText().contains(QStringLiteral("The newest")));

    // A message the site removed since the list was read shows empty fields.
    QVERIFY(m_bench->database.execute(QStringLiteral("DELETE FROM TMessage WHERE ID = 2")));
    // The row is still in the list, as nothing has read the table again, so its id 2 becomes
    // current. The subject is gone from the viewer all the same, which means the viewer gets its
    // fields at the click and not from the list.
    clickRow(*table, 1);
    QCOMPARE(tab->currentMessage(), 2);
    QVERIFY(!viewer->toPlainText().contains(QStringLiteral("Thanks")));
    QVERIFY(gui().prompt().asked.isEmpty());
}

void TestWebTabs::messageSavedAsTextAndHtml_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("existed"); // the file written was there before
    QTest::addColumn<bool>("asked");   // and the program asked before replacing it
    QTest::newRow("text, suffix added") << "message" << "Text File (*.txt)" << "message.txt" << false << false;
    // The comparison of suffixes minds the case: ".TXT" does not count as ".txt", so the suffix is
    // added once more.
    QTest::newRow("text, capital suffix is another")
        << "message.TXT" << "Text File (*.txt)" << "message.TXT.txt" << false << false;
    // The filter names two suffixes. A bare name gets ".htm", while a name that already ends in
    // ".html" is kept, as the next row shows.
    QTest::newRow("HTML, suffix added") << "message" << "HTML (*.html *.htm)" << "message.htm" << false << false;
    QTest::newRow("HTML, .html kept") << "message.html" << "HTML (*.html *.htm)" << "message.html" << false << false;
    // The file dialog returned "message" and so cannot have asked about "message.txt", which only
    // comes about when the suffix is added. The program has to ask by itself.
    QTest::newRow("a file the suffix names is asked about")
        << "message" << "Text File (*.txt)" << "message.txt" << true << true;
    // Here the returned name is the one written, so a second question from the program would
    // repeat the dialog's.
    QTest::newRow("the file dialog asked about the file it returned")
        << "message.html" << "HTML (*.html *.htm)" << "message.html" << true << false;
}

void TestWebTabs::messageSavedAsTextAndHtml()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(bool, existed);
    QFETCH(bool, asked);
    QVERIFY(leaveMessages());
    if (existed)
        QVERIFY(KelvorTest::writeFileBytes(gui().path(written), "old"));
    frmManagePXN page(m_bench->campaign());
    auto *tab = named<MessagesTab>(&page, "messagesTab");
    auto *table = named<QTableView>(tab, "messages");
    QVERIFY(gui().show(page));
    clickRow(*table, 0);
    // Answers are used in the order they are queued: first the name and filter for the file
    // dialog, then Yes to overwriting. An answer too many would be left for the next dialog, so
    // Yes is queued only where the question is expected.
    gui().prompt().answer(QVariant(QStringList{gui().path(name), filter}));
    if (asked)
        gui().prompt().answer(QMessageBox::Yes);
    named<QPushButton>(tab, "btnSaveAs")->click();
    QCOMPARE(gui().prompt().asked.size(), asked ? 2 : 1);
    QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Save Message"));
    if (asked)
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("%1 already exists.\nDo you want to overwrite it ?").arg(gui().path(written)));
    const QString text = fileText(gui().path(written));
    // The expected date is formatted with the default locale of the running process, so the
    // comparison does not depend on the language of the machine.
    const QString date = QLocale().toString(QDateTime(QDate(2026, 3, 9), QTime(18, 45, 12)), QLocale::LongFormat);
    // A text file takes subject and text as they are, markup included; the HTML file must have
    // them escaped. The name written, not the filter, decides which is checked.
    if (written.endsWith(QLatin1String(".txt"))) {
        QCOMPARE(text, QStringLiteral("Subject : <b>x</b>\nAuthor : Ana<ana@example.org>\nDate : %1\n"
                                      "Open on Sunday?\n<img src=\"/etc/x.png\">")
                           .arg(date));
    } else {
        QVERIFY(text.contains(QStringLiteral("<meta charset=\"utf-8\" />")));
        QVERIFY2(text.contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Ana&lt;ana@example.org&gt;")));
        // The line break becomes a break element while the tag after it is escaped, so the order
        // matters: escaping after the break was inserted would turn the break itself into visible
        // text.
        QVERIFY(text.contains(QStringLiteral("Open on Sunday?<br />&lt;img")));
        QVERIFY(!text.contains(QStringLiteral("<b>x")) && !text.contains(QStringLiteral("<img")));
    }

    // A folder that does not exist cannot take the file.
    const QString refused = gui().path(QStringLiteral("missing/message.txt"));
    // The name already ends in ".txt" and no such file exists, so no overwrite question comes up
    // and the last prompt is the error.
    gui().prompt().answer(QVariant(QStringList{refused, QStringLiteral("Text File (*.txt)")}));
    named<QPushButton>(tab, "btnSaveAs")->click();
    QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Save Message - Error"));
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Unable to save %1.").arg(refused));
}

void TestWebTabs::messagePrintedAndDeleted()
{
    QVERIFY(leaveMessages());
    frmManagePXN page(m_bench->campaign());
    auto *tab = named<MessagesTab>(&page, "messagesTab");
    auto *table = named<QTableView>(tab, "messages");
    QVERIFY(gui().show(page));
    // Nothing clicked: nothing to print, save or delete.
    named<QPushButton>(tab, "btnDelete")->click();
    named<QPushButton>(tab, "btnSaveAs")->click();
    QVERIFY(gui().prompt().asked.isEmpty());
    QCOMPARE(table->model()->rowCount(), 3);

    clickRow(*table, 0);
    // The printer belongs to the campaign and is set up before the click, so that accepting the
    // print dialog writes a PDF file instead of reaching for a real printer.
    QPrinter *printer = m_bench->campaign()->getPrinter();
    const QString pdf = gui().path(QStringLiteral("message.pdf"));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    // The handler is registered before the click, because the dialog opens during it and has to be
    // closed from within.
    gui().prompt().onDialog<QPrintDialog>([](QPrintDialog &p_dialog) { p_dialog.done(QDialog::Accepted); });
    named<QPushButton>(tab, "btnPrint")->click();
    QFile printed(pdf);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // A PDF file begins with these four bytes, so this tells a real document from an empty or
    // foreign file without comparing its contents.
    QVERIFY(printed.read(4) == "%PDF");

    clickRow(*table, 1);
    named<QPushButton>(tab, "btnDelete")->click();
    // The row is looked up in the database itself, and only then in the list, so a message that
    // merely vanished from the view would not pass.
    QCOMPARE(m_bench->database.scalar(QStringLiteral("SELECT COUNT(*) FROM TMessage WHERE ID = 2")).toInt(), 0);
    QCOMPARE(column(*table, 1), (QStringList{"<b>x</b>", "Late"}));
    // After the deletion no message is current, which -1 stands for; the neighbour that moves up
    // into the row is not selected in its place.
    QCOMPARE(tab->currentMessage(), -1);
}

void TestWebTabs::messageWrittenOnAFullDisk_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("told");
    QTest::newRow("saved as text") << "btnSaveAs" << "Text File (*.txt)" << "Unable to save %1.";
    QTest::newRow("saved as HTML") << "btnSaveAs" << "HTML (*.html *.htm)" << "Unable to save %1.";
    // The empty filter marks the row that prints. It has no file dialog, and its message names no
    // file.
    QTest::newRow("printed to a file") << "btnPrint" << "" << "Error : impossible to print the document.";
}

/** A disk that takes a few bytes: the file written before stays as it was, the failure is
 *  told and nothing is left beside the file. */
void TestWebTabs::messageWrittenOnAFullDisk()
{
    QFETCH(QString, button);
    QFETCH(QString, filter);
    QFETCH(QString, told);
    QVERIFY(leaveMessages());
    frmManagePXN page(m_bench->campaign());
    auto *tab = named<MessagesTab>(&page, "messagesTab");
    QVERIFY(gui().show(page));
    clickRow(*named<QTableView>(tab, "messages"), 0);
    // The file gets a folder of its own, so that the listing at the end can be compared exactly
    // and shows any temporary file left behind.
    const QString folder = gui().path(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    // The name already has the suffix its filter would add, so the program writes to this very
    // path and asks nothing more. The printed row uses the text name too; its format comes from
    // the printer and not from the suffix.
    const QString path = QDir(folder).filePath(filter.startsWith(QLatin1String("HTML")) ? QStringLiteral("message.htm")
                                                                                          : QStringLiteral("message.txt"));
    // These are 24 bytes, more than the limit of 4 below, so they could not be written back during
    // the click. They survive only if the file is not touched until the new one is complete.
    const QByteArray before("the message saved before");
    QVERIFY(KelvorTest::writeFileBytes(path, before));
    if (filter.isEmpty()) {
        QPrinter *printer = m_bench->campaign()->getPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        gui().prompt().onDialog<QPrintDialog>([](QPrintDialog &p_dialog) { p_dialog.done(QDialog::Accepted); });
    } else {
        gui().prompt().answer(QVariant(QStringList{path, filter}));
    }
    // Just the click runs under the limit, so the files the test writes and reads around it are
    // not held to four bytes.
    QVERIFY(KelvorTest::withinFileSizeLimit(4, [&] {
        named<QPushButton>(tab, button.toLatin1().constData())->click();
        return true;
    }));
    QVERIFY(!gui().prompt().asked.isEmpty());
    QCOMPARE(gui().prompt().asked.last().text, told.contains(QLatin1String("%1")) ? told.arg(path) : told);
    QCOMPARE(KelvorTest::bytesOf(path), before);
    QCOMPARE(KelvorTest::folderEntries(folder), QStringList{QFileInfo(path).fileName()});
}

void TestWebTabs::preferencesStoreRawValues()
{
    WebInterface *web = m_bench->web();
    // The capitals are on purpose: the check box must read "TRUE" as set, and applying writes it
    // back as "true".
    QVERIFY(web->setProperty(PXNProperty::AllowAnonymousComments, QStringLiteral("TRUE")));
    QVERIFY(web->setProperty(PXNProperty::AllowOnlineOrders, QStringLiteral("false")));
    QVERIFY(web->setProperty(PXNProperty::SiteStyle, QStringLiteral("autumn")));
    frmManagePXN page(m_bench->campaign());
    auto *tab = named<QWidget>(&page, "preferencesTab");
    QVERIFY(gui().show(page));
    auto *path = named<QLineEdit>(tab, "txtPath");
    QCOMPARE(path->text(), QStringLiteral("/") + m_bench->remote);
    QCOMPARE(named<QLineEdit>(tab, "txtPassword")->echoMode(), QLineEdit::Password);
    // "autumn" is not among the styles offered, so the box shows no choice. Applying must then
    // keep the stored name, which is checked at the end, instead of storing an empty one.
    QCOMPARE(named<QComboBox>(tab, "cboStyle")->currentIndex(), -1);
    QVERIFY(named<QCheckBox>(tab, "chkAnonymousComments")->isChecked());
    QVERIFY(!named<QCheckBox>(tab, "chkOrders")->isChecked());

    // Cancel puts back what is stored.
    path->setText(QStringLiteral("elsewhere"));
    named<QPushButton>(tab, "btnCancel")->click();
    QCOMPARE(path->text(), QStringLiteral("/") + m_bench->remote);

    // A quote, a backslash and a dollar sign would each be altered by escaping on the way, so the
    // value read back has to be identical.
    const QString quoted = QStringLiteral("/o'hara \\ $site");
    path->setText(quoted);
    named<QCheckBox>(tab, "chkHtml")->setChecked(false);
    named<QLineEdit>(tab, "txtUrl")->setText(QStringLiteral("http://fair.example/shop"));
    named<QPushButton>(tab, "btnApply")->click();

    // The campaign is opened again so that the values come from the database and not from the
    // object the page has just changed.
    Campaign *reopened = m_bench->database.reopen();
    QVERIFY(reopened && reopened->getWebInterface());
    const WebInterface *stored = reopened->getWebInterface();
    QCOMPARE(stored->getProperty(PXNProperty::FtpFolder), quoted);
    QCOMPARE(stored->getProperty(PXNProperty::AllowAnonymousComments), QStringLiteral("true"));
    QCOMPARE(stored->getProperty(PXNProperty::AllowOnlineOrders), QStringLiteral("false"));
    QCOMPARE(stored->getProperty(PXNProperty::AllowHtmlInMessages), QStringLiteral("false"));
    QCOMPARE(stored->getProperty(PXNProperty::SiteStyle), QStringLiteral("autumn"));
    QCOMPARE(stored->getWebsiteUrl(), QUrl(QStringLiteral("http://fair.example/shop")));
    QVERIFY(gui().prompt().asked.isEmpty());
}

/** The preferences and the setup wizard offer the styles the uploaded site holds, each a
 *  folder of its styles with a style sheet. */
void TestWebTabs::stylesAreThoseOfTheShippedSite()
{
    const QDir styles(InstallPaths::shareFolder() + QStringLiteral("pxn/styles"));
    const QStringList folders = styles.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Without this check an empty folder and an empty box would be equal and the comparison below
    // would prove nothing.
    QVERIFY(folders.contains(QStringLiteral("default")));
    QVERIFY(m_bench->web()->setProperty(PXNProperty::SiteStyle, QStringLiteral("default")));
    frmManagePXN page(m_bench->campaign());
    QVERIFY(gui().show(page));
    auto *style = named<QComboBox>(named<QWidget>(&page, "preferencesTab"), "cboStyle");
    QStringList offered;
    for (int i = 0; i < style->count(); ++i)
        offered << style->itemText(i);
    // Both lists are compared in order, and the folders are sorted by name, so the box has to
    // offer them in that order as well.
    QCOMPARE(offered, folders);
    for (const QString &name : offered)
        QVERIFY2(QFileInfo(styles.filePath(name + QStringLiteral("/style.css"))).isFile(), qPrintable(name));
    QCOMPARE(style->currentText(), QStringLiteral("default"));
    PXNOptionsPage wizardPage(m_bench->campaign(), nullptr);
    auto *wizardStyle = named<QComboBox>(&wizardPage, "cboStyle");
    // The wizard's page fills a box of its own, compared here by its length and its first entry.
    QCOMPARE(wizardStyle->count(), style->count());
    QCOMPARE(wizardStyle->itemText(0), offered.first());
}

void TestWebTabs::pageTextsSwitchAndSave()
{
    WebInterface *web = m_bench->web();
    QVERIFY(web->setProperty(PXNProperty::MainPageText, QStringLiteral("Welcome")));
    QVERIFY(web->setProperty(PXNProperty::ProductsPageText, QStringLiteral("Our jams")));
    frmManagePXN page(m_bench->campaign());
    auto *tab = named<QWidget>(&page, "preferencesTab");
    auto *pages = named<QComboBox>(tab, "cboPage");
    auto *text = named<QPlainTextEdit>(tab, "txtPage");
    QVERIFY(gui().show(page));
    QCOMPARE(pages->currentText(), QStringLiteral("Main Page"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Welcome"));

    // This text is never saved: switching to another page drops it, and both the switch back and
    // the reopened campaign must still give "Welcome".
    text->setPlainText(QStringLiteral("lost"));
    pages->setCurrentIndex(2);
    QCOMPARE(text->toPlainText(), QStringLiteral("Our jams"));
    const QString jams = QStringLiteral("Grandma's <jams>\nand \\ honey");
    text->setPlainText(jams);
    // Saves the text of the page chosen in the box, here the products page at index 2; the main
    // page must stay as it was.
    named<QPushButton>(tab, "btnSaveText")->click();
    pages->setCurrentIndex(0);
    QCOMPARE(text->toPlainText(), QStringLiteral("Welcome"));

    Campaign *reopened = m_bench->database.reopen();
    QVERIFY(reopened && reopened->getWebInterface());
    QCOMPARE(reopened->getWebInterface()->getProperty(PXNProperty::ProductsPageText), jams);
    QCOMPARE(reopened->getWebInterface()->getProperty(PXNProperty::MainPageText), QStringLiteral("Welcome"));
    QVERIFY(gui().prompt().asked.isEmpty());
}

void TestWebTabs::screenshotSiteBrowser()
{
    TwoPageSite site;
    QVERIFY(m_bench->web()->changeWebsiteUrl(site.url()));
    frmManagePXN page(m_bench->campaign());
    page.resize(900, 600);
    auto *view = named<ContentTab>(&page, "contentTab")->view()->findChild<QWebEngineView *>();
    QVERIFY(view);
    QSignalSpy loads(view, &QWebEngineView::loadFinished);
    QVERIFY(gui().show(page));
    QVERIFY(loaded(loads));
    // The engine paints the page a little after it has loaded it.
    QVERIFY(QTest::qWaitFor([view] {
        // A view that has not been painted has a single colour. Every fourth pixel in both
        // directions is compared with the top left one, and the first that differs ends the wait,
        // which gives up after 20 seconds.
        const QImage image = view->grab().toImage();
        for (int y = 0; y < image.height(); y += 4) {
            for (int x = 0; x < image.width(); x += 4) {
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return true;
            }
        }
        return false;
    }, 20000));
    KelvorTest::shoot(page, QStringLiteral("web/sitebrowser"));
}

void TestWebTabs::screenshotMessages()
{
    QVERIFY(leaveMessages());
    frmManagePXN page(m_bench->campaign());
    page.resize(900, 600);
    // The tab is chosen before the page is shown, so the table is laid out and visible when its
    // row is clicked.
    named<QTabWidget>(&page, "tabs")->setCurrentIndex(1);
    QVERIFY(gui().show(page));
    auto *table = named<QTableView>(&page, "messages");
    clickRow(*table, 0);
    KelvorTest::shoot(page, QStringLiteral("web/messages"));
}

void TestWebTabs::screenshotPreferences()
{
    frmManagePXN page(m_bench->campaign());
    page.resize(900, 600);
    named<QTabWidget>(&page, "tabs")->setCurrentIndex(2);
    named<QTabWidget>(&page, "preferencesTabs")->setCurrentIndex(1);
    QVERIFY(gui().show(page));
    KelvorTest::shoot(page, QStringLiteral("web/preferences"));
}

KELVOR_TEST(TestWebTabs, mariadb, ftp)

/** The preferences tab on a MariaDB campaign whose server goes away and comes back: each
 *  store it makes is refused in words while the server is gone, the tab keeping what was
 *  entered, and stores once the server is back, on a connection the program makes again
 *  by itself. The server is the outage fixture's. */
class TestWebPreferencesRefused : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // The site browser has no part here: its web engine is not asked to run without its
    // sandbox, so that run by root it stays off and no helper process of it outlives the test.
    void initTestCase()
    {
        QString error;
        QVERIFY2(KelvorTest::StorageOutage::useOutageServer(error), qPrintable(error));
    }

    void refusedThenStored_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("Save Text") << "btnSaveText" << "Save Text";
        QTest::newRow("Apply Changes") << "btnApply" << "Apply Changes";
    }

    void refusedThenStored()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        // Declared first and so destroyed last, since the page and the outage below are both given
        // its campaign.
        KelvorTest::DatabaseCampaign database(QStringLiteral("mariadb"));
        QVERIFY2(database.isReady(), qPrintable(database.errorText()));
        Campaign &campaign = *database.campaign;
        // The web interface has to be switched on before it is asked for, so the order of the two
        // calls matters.
        QVERIFY(campaign.setPXNState(true) && campaign.getWebInterface());
        WebInterface &web = *campaign.getWebInterface();
        QVERIFY(web.setProperty(PXNProperty::MainPageText, QStringLiteral("Welcome")));
        QVERIFY(web.setProperty(PXNProperty::FtpFolder, QStringLiteral("/site")));
        // Both values are joined into one text, such as "Welcome|/site", so a single comparison
        // covers the value that changes and the one that must not.
        const auto stored = [](const WebInterface &p_web) {
            return p_web.getProperty(PXNProperty::MainPageText) + QLatin1Char('|') + p_web.getProperty(PXNProperty::FtpFolder);
        };
        const QString before = stored(web);
        // Each button stores its own half: Save Text turns "Welcome|/site" into "Open every
        // day|/site", and Apply Changes turns it into "Welcome|/shop".
        const QString entered = button == QLatin1String("btnSaveText") ? QStringLiteral("Open every day|/site")
                                                                       : QStringLiteral("Welcome|/shop");

        QWidget host;
        Launcher launcher(launchTable(), &host);
        // The areas register their windows first, as the page is then made by its id through the
        // launcher. The caller owns the page.
        registerAreaWindows(launcher);
        std::unique_ptr<QWidget> page(launcher.pages().make(QString::fromLatin1(PageId::PXNManager), &campaign));
        QVERIFY(page);
        auto *tab = named<QWidget>(page.get(), "preferencesTab");
        QVERIFY(gui().show(*page));
        auto *text = named<QPlainTextEdit>(tab, "txtPage");
        auto *path = named<QLineEdit>(tab, "txtPath");
        if (button == QLatin1String("btnSaveText"))
            text->setPlainText(QStringLiteral("Open every day"));
        else
            path->setText(QStringLiteral("/shop"));
        // Reads the fields in the same form as stored(), at the time of the call, so what is
        // entered and what is stored can be held against the same text.
        const auto shown = [&] { return text->toPlainText() + QLatin1Char('|') + path->text(); };
        QCOMPARE(shown(), entered);

        KelvorTest::StorageOutage outage(campaign);
        QString error;
        QVERIFY2(outage.begin(error), qPrintable(error));
        // A case that fails while the server is away brings it back for the next one.
        auto resume = qScopeGuard([&outage] {
            QString ignored;
            outage.end(ignored);
        });
        // Counted from here, so that exactly one more prompt is expected from the refused store
        // and none from the one that succeeds.
        const qsizetype asked = gui().prompt().asked.size();
        QTest::mouseClick(named<QPushButton>(tab, qPrintable(button)), Qt::LeftButton);
        QCOMPARE(gui().prompt().asked.size(), asked + 1);
        // This refers into the list of prompts, so it is read before the second click, which could
        // add to that list.
        const ScriptedPrompt::Asked &told = gui().prompt().asked.constLast();
        QCOMPARE(told.title, title);
        QCOMPARE(told.message.icon, QMessageBox::Warning);
        QVERIFY2(told.text.startsWith(QStringLiteral("The change could not be stored:")), qPrintable(told.text));
        // In the program's words, never the driver's.
        QVERIFY2(told.text.contains(QStringLiteral("The database server cannot be reached")) && !told.text.contains(QStringLiteral("QMYSQL")),
                 qPrintable(told.text));
        QCOMPARE(shown(), entered);
        // With the server still away, the web interface must go on answering with the old values
        // and not with those it failed to store.
        QCOMPARE(stored(web), before);

        // Back, the server is connected to again by the next store alone.
        resume.dismiss();
        QVERIFY2(outage.end(error), qPrintable(error));
        // Nothing is entered again: the second click stores what the tab kept through the refusal,
        // and no prompt may appear.
        QTest::mouseClick(named<QPushButton>(tab, qPrintable(button)), Qt::LeftButton);
        QCOMPARE(gui().prompt().asked.size(), asked + 1);
        QCOMPARE(stored(web), entered);
        // The page was given the campaign used so far, so it goes before the database is opened
        // again.
        page.reset();

        const Campaign *reopened = database.reopen();
        QVERIFY(reopened && reopened->getWebInterface());
        QCOMPARE(stored(*reopened->getWebInterface()), entered);
    }
};

KELVOR_TEST(TestWebPreferencesRefused, mariadb_outage)

} // namespace WebTabsTests
#include "tst_webtabs.moc"
