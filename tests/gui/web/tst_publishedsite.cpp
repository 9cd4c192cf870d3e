/*
 * Runs the published web site of a campaign end to end: the campaign is made from the shipped SQL
 * scripts, its site is copied to a temporary folder, PHP serves that folder, and HTTP requests
 * check what a visitor gets. The order is database, campaign, constants file, copied site, server,
 * requests, because each step needs the one before. After the copy the folder is not written
 * again, so what the program changes later has to reach the pages without a new upload. Messages
 * go the other way: posted to the site, then looked for in the program's own page.
 */
#include "gui/web/webbench.h"
#include "support/filebytes.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/mysqlclient.h"
#include "support/sharefolder.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include "web/frmmanagepxn.h"
#include "web/messagestab.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"
#include "storage/webinterface.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

namespace PublishedSiteTests {

using namespace KELVOR;
using KelvorTest::fileBytes;
using KelvorTest::column;
using KelvorTest::named;
using KelvorTest::TestDatabase;

namespace {

/** The site as the upload lays it out on the web server: share/pxn, and the generated
 *  constants in libKELVOR. */
bool placeSite(const QString &p_folder, const QByteArray &p_constants)
{
    // No slash at the end: the length of this path is what gets cut off each file's path below.
    const QString site = KelvorTest::shareFolder() + QStringLiteral("/pxn");
    QDirIterator files(site, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        // Keeps the path below the site folder, with its leading slash: "<site>/a/b.php" becomes
        // "/a/b.php", which is appended to p_folder.
        const QString target = p_folder + source.mid(site.size());
        // QFile::copy() neither makes folders nor overwrites, so the folder is made first and
        // p_folder has to be fresh: a file already there makes the whole call fail.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    // Comes after the copy, because opening a file does not make its folder: libKELVOR has to have
    // come with the site. WriteOnly empties a file of that name if one was copied. A short or
    // failed write differs from the expected size and gives false.
    QFile constants(p_folder + QStringLiteral("/libKELVOR/db_constants.php"));
    return constants.open(QIODevice::WriteOnly) && constants.write(p_constants) == p_constants.size();
}

/** PHP's own web server on a free loopback port, serving the folder, with nothing but the
 *  language and its PDO MySQL driver: no extension of a fuller installation. */
class PhpServer
{
public:
    // Blocks until PHP takes connections or the attempts are used up. Nothing is thrown or
    // reported on failure, m_ready just stays false, so the caller checks isReady() and finds
    // PHP's own words in output().
    explicit PhpServer(const QString &p_folder)
    {
        // Listening without naming a port lets the system pick a free one. The probe is closed
        // before PHP starts, since PHP has to bind the same port.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return;
        m_port = probe.serverPort();
        probe.close();
        // PHP writes its server log and, with display_errors=stderr, the script errors to the
        // error channel; merging the channels lets output() read them together with the rest.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // With -n no php.ini is read, so each extension is named here. The order counts: pdo_mysql
        // builds on pdo and mysqlnd, which are loaded before it.
        m_process.start(QStringLiteral("php"),
                        {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("extension=pdo"), QStringLiteral("-d"),
                         QStringLiteral("extension=mysqlnd"), QStringLiteral("-d"), QStringLiteral("extension=pdo_mysql"),
                         QStringLiteral("-d"), QStringLiteral("display_errors=stderr"), QStringLiteral("-S"),
                         QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("-t"), p_folder});
        // Ready once it takes connections.
        for (int attempt = 0; attempt < 100 && m_process.state() != QProcess::NotRunning; ++attempt) {
            // A new socket for each attempt, so that a refused connection leaves no state behind
            // for the next one.
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(100)) {
                m_ready = true;
                return;
            }
            // Serves as a pause of at most 100 ms that ends early if PHP exits. It also lets
            // QProcess notice the exit, so the loop condition sees NotRunning and gives up instead
            // of going through all 100 attempts.
            m_process.waitForFinished(100);
        }
    }
    // Asks PHP to end, and kills it after 5 seconds without an answer. The last wait makes sure
    // the process is gone before QProcess is destroyed, and before the served folder is removed:
    // the tests declare the folder first, so it outlives the server.
    ~PhpServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool isReady() const { return m_ready; }
    // Takes what has arrived so far, without waiting, and removes it from the buffer: a second
    // call gives only newer lines.
    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }
    QUrl url(const QString &p_page) const { return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(p_page)); }

private:
    QProcess m_process;
    quint16 m_port = 0;
    bool m_ready = false;
};

struct Answer
{
    // Stays 0 when no HTTP status came at all, as with a refused connection or a timeout before
    // the headers; no check for 200 or 503 can then pass by mistake.
    int status = 0;
    QString body;
};

/** Sends the request and waits for the whole answer (at most 30 s). */
Answer fetch(QNetworkAccessManager &p_network, const QUrl &p_url, const QUrlQuery *p_form = nullptr)
{
    QNetworkRequest request(p_url);
    QNetworkReply *reply = nullptr;
    // Without a form the request is a GET, with one a POST.
    if (p_form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        // Fully encoded, the form is plain ASCII: "Zoë" is sent as "Zo%C3%AB", its UTF-8 bytes,
        // whatever the system's own encoding is.
        reply = p_network.post(request, p_form->toString(QUrl::FullyEncoded).toUtf8());
    } else {
        reply = p_network.get(request);
    }
    // The reply reports its end through the event loop, so connecting after the request was sent
    // misses nothing. The timer has the loop as its context and is dropped with it, so it cannot
    // fire into a later request.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  QString::fromUtf8(reply->readAll())};
    reply->deleteLater();
    return answer;
}

} // namespace

/** A MySQL campaign made by hand as the README tells, on the fixture's server (which
 *  listens on a port of its own, never MySQL's usual one), and its published web site served
 *  by PHP against it. */
class TestPublishedSite : public KelvorTest::GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_database;
    // Opened on m_database, so it has to go first. Being declared after it gives the same order on
    // destruction as tidy() does.
    std::unique_ptr<Campaign> m_campaign;

    void prepare() override
    {
        // No campaign is opened on it here: makeByHand() runs the scripts and does the opening
        // itself.
        m_database = TestDatabase::create(QStringLiteral("mariadb"), TestDatabase::Content::Unopened);
        QVERIFY2(m_database->isReady(), qPrintable(m_database->errorText()));
    }
    void tidy() override
    {
        m_campaign.reset();
        m_database.reset();
    }

    /** The README's steps on the test database: the schema, then the first rows; then the
     *  program opens it. What failed, empty when nothing did. */
    QString makeByHand()
    {
        // Stops at the first script that fails, as the rows of the second need the tables of the
        // first.
        for (const char *script : {"/mysql_250.sql", "/mysql_new_campaign.sql"}) {
            const QString error =
                KelvorTest::runMySQLScript(m_database->infos(), KelvorTest::shareFolder() + QLatin1String(script));
            if (!error.isEmpty())
                return error;
        }
        // m_campaign takes ownership even when the opening failed, because the error text is then
        // read from the campaign itself.
        m_campaign.reset(Campaign::openCampaign_MySQLDB(m_database->infos()));
        return m_campaign->getLastFileError() == FileErrorCode::NoError ? QString() : m_campaign->getLastDBError();
    }

    /** Makes the campaign by hand, switches its web interface on and sets its site up as
     *  the wizard would, the home page saying p_homeText; the error, or empty. */
    QString setUpSite(const QString &p_homeText)
    {
        const QString error = makeByHand();
        if (!error.isEmpty())
            return error;
        // The interface is asked for only once the switch has succeeded; a failure of either step
        // ends up as a null pointer and one message.
        WebInterface *web = m_campaign->setPXNState(true) ? m_campaign->getWebInterface() : nullptr;
        if (!web)
            return QStringLiteral("the web interface did not switch on");
        // Nothing is uploaded to this FTP address: the tests copy the files with placeSite()
        // instead. If setupPXN() fails, the home text is not set, so the error returned is that of
        // the step that failed.
        if (!web->setupPXN(QStringLiteral("ftp.example.org"), QStringLiteral("/site"), QStringLiteral("fair"), QString(),
                           QUrl(), QStringLiteral("127.0.0.1"))
            || !web->setProperty(PXNProperty::MainPageText, p_homeText))
            return m_campaign->getLastDBError();
        return QString();
    }

private Q_SLOTS:
    // Qt Test runs this once before the test functions, so it is in place before the first
    // frmManagePXN is built.
    void initTestCase() { KelvorTest::runWebEngineWithoutSandbox(); }

    // The same campaign as the program's own creation of a database campaign makes.
    void aCampaignMadeByHandFromTheShippedScripts()
    {
        const QString error = makeByHand();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(m_campaign->getCampaignName(), QStringLiteral("New campaign"));
        // Made under the name the script gives, since a different name would make the two saved
        // files differ.
        KelvorTest::DatabaseCampaign made(QStringLiteral("mariadb"), QStringLiteral("New campaign"));
        QVERIFY2(made.isReady(), qPrintable(made.errorText()));
        QTemporaryDir folder;
        const QString byHand = folder.filePath(QStringLiteral("by hand.kvl"));
        const QString byProgram = folder.filePath(QStringLiteral("by the program.kvl"));
        // Saving both campaigns to files turns the comparison into one of bytes, covering whatever
        // a save writes without listing tables or fields here.
        QVERIFY(m_campaign->saveData(byHand));
        QVERIFY(made.campaign->saveData(byProgram));
        const QByteArray hand = fileBytes(byHand);
        const QByteArray program = fileBytes(byProgram);
        // Finds where the files part, for the message only. It stops at the end of the shorter
        // file: with 100 and 120 bytes, the first 100 equal, first is 100, and the message shows
        // nothing for one file and the 20 extra bytes for the other.
        qsizetype first = 0;
        while (first < hand.size() && first < program.size() && hand.at(first) == program.at(first))
            ++first;
        QVERIFY2(hand == program, qPrintable(QStringLiteral("they differ from byte %1: %2 / %3")
                                                 .arg(first)
                                                 .arg(QString::fromLatin1(hand.mid(first, 24).toHex()),
                                                      QString::fromLatin1(program.mid(first, 24).toHex()))));
    }

    // Switched off in the program, the site shows nothing of the campaign and takes no
    // message; switched on again, it serves the campaign as before.
    void aSiteSwitchedOffIsNotAvailable()
    {
        const QString error = setUpSite(QStringLiteral("Jams on Sunday"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        WebInterface *web = m_campaign->getWebInterface();
        QTemporaryDir folder;
        QVERIFY(placeSite(folder.path(), web->getConstantsFile()));
        PhpServer php(folder.path());
        QVERIFY2(php.isReady(), qPrintable(php.output()));
        QNetworkAccessManager network;

        // Switched off while PHP is already running on the copied files, so the pages have to
        // notice it by themselves.
        QVERIFY(m_campaign->setPXNState(false));
        const Answer home = fetch(network, php.url(QStringLiteral("index.php")));
        // The status alone is not enough: a page could answer 503 and still print the campaign's
        // home text.
        QVERIFY2(home.status == 503 && home.body.contains(QStringLiteral("not available"))
                     && !home.body.contains(QStringLiteral("Jams")),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(home.status).arg(home.body, php.output())));
        // The same four fields that the other test posts with success, so a refusal here does not
        // come from an incomplete form.
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("author"), QStringLiteral("Max"));
        form.addQueryItem(QStringLiteral("email"), QStringLiteral("max@example.org"));
        form.addQueryItem(QStringLiteral("subject"), QStringLiteral("Stall"));
        form.addQueryItem(QStringLiteral("text"), QStringLiteral("Count me in."));
        const Answer sent = fetch(network, php.url(QStringLiteral("messages.php")), &form);
        QVERIFY2(sent.status == 503 && !sent.body.contains(QStringLiteral("Thank you")),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(sent.status).arg(sent.body, php.output())));
        QCOMPARE(web->getNumberOfMessages(), 0);

        QVERIFY(m_campaign->setPXNState(true));
        // The home text was set once, before the switching, so finding it again shows that
        // switching off did not lose it.
        const Answer again = fetch(network, php.url(QStringLiteral("index.php")));
        QVERIFY2(again.status == 200 && again.body.contains(QStringLiteral("Jams on Sunday")),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(again.status).arg(again.body, php.output())));
    }

    // Goes from reading to writing to the program: each page is fetched, a message is posted, and
    // the Messages tab is then compared with what was sent.
    void pagesAnswerAndAMessageReachesTheProgram()
    {
        const QString error = setUpSite(QStringLiteral("Jams & cakes on Sunday"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // On the usual port a site that ignored the configured port would still reach the server,
        // and the test would prove nothing about it.
        QVERIFY(m_database->infos().getPort() != 3306);
        WebInterface *web = m_campaign->getWebInterface();
        // Set before the constants file is taken and PHP starts. The forms posted below all carry
        // an author and an address.
        QVERIFY(web->setProperty(PXNProperty::AllowAnonymousComments, QStringLiteral("false")));

        QTemporaryDir folder;
        QVERIFY(placeSite(folder.path(), web->getConstantsFile()));
        PhpServer php(folder.path());
        QVERIFY2(php.isReady(), qPrintable(php.output()));
        QNetworkAccessManager network;
        // Each page with a text it has to show. The home text was entered with a plain "&" and is
        // expected as "&amp;", so it also checks that the page escapes it.
        const QList<std::pair<QString, QString>> pages{{QStringLiteral("index.php"), QStringLiteral("Jams &amp; cakes on Sunday")},
                                                       {QStringLiteral("products.php"), QStringLiteral("<h1>")},
                                                       {QStringLiteral("about.php"), QStringLiteral("<h1>")},
                                                       {QStringLiteral("messages.php"), QStringLiteral("<form")}};
        for (const auto &[page, shown] : pages) {
            const Answer answer = fetch(network, php.url(page));
            QVERIFY2(answer.status == 200 && answer.body.contains(shown) && !answer.body.contains(QStringLiteral("not available")),
                     qPrintable(QStringLiteral("%1: %2 %3 %4").arg(page).arg(answer.status).arg(answer.body, php.output())));
        }

        // Longer than the site keeps, in characters of more than one byte.
        const QString subject = QStringLiteral("Tarte aux pommes, café et crème ") + QString(300, QChar(0x00e9));
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("author"), QStringLiteral("Zoë"));
        form.addQueryItem(QStringLiteral("email"), QStringLiteral("zoe@example.org"));
        form.addQueryItem(QStringLiteral("subject"), subject);
        form.addQueryItem(QStringLiteral("text"), QStringLiteral("Open on Sunday?"));
        const Answer sent = fetch(network, php.url(QStringLiteral("messages.php")), &form);
        QVERIFY2(sent.status == 200 && sent.body.contains(QStringLiteral("Thank you, your message has been sent.")),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(sent.status).arg(sent.body, php.output())));

        // Built after the message was posted, so the first list it shows has to hold that message
        // already.
        frmManagePXN page(m_campaign.get());
        auto *tab = named<MessagesTab>(&page, "messagesTab");
        auto *table = named<QTableView>(tab, "messages");
        QVERIFY(gui().show(page));
        QCOMPARE(column(*table, 0), QStringList{QStringLiteral("Zoë<zoe@example.org>")});
        // The subject has 332 characters, 32 of words and 300 times "é"; 200 are kept, the 32 and
        // 168 "é". A cut at 200 bytes would leave only 115 characters, as each accented letter
        // takes two bytes.
        QCOMPARE(column(*table, 1), QStringList{subject.left(200)});

        // Visitors write while the page is open: the tab shows their messages when it is
        // shown again, and on Refresh, with no new opening of the campaign.
        const auto leave = [&](const QString &p_subject) {
            // Gives back a bool instead of checking here, because QVERIFY leaves only the function
            // it stands in, which would be the lambda.
            QUrlQuery message;
            message.addQueryItem(QStringLiteral("author"), QStringLiteral("Max"));
            message.addQueryItem(QStringLiteral("email"), QStringLiteral("max@example.org"));
            message.addQueryItem(QStringLiteral("subject"), p_subject);
            message.addQueryItem(QStringLiteral("text"), QStringLiteral("Count me in."));
            const Answer answer = fetch(network, php.url(QStringLiteral("messages.php")), &message);
            return answer.status == 200 && answer.body.contains(QStringLiteral("Thank you, your message has been sent."));
        };
        auto *tabs = named<QTabWidget>(&page, "tabs");
        // Makes the Messages tab current before the message is left. Selecting a tab that is
        // already current changes nothing, hence the detour through tab 0 below.
        tabs->setCurrentWidget(tab);
        QVERIFY(leave(QStringLiteral("Stall on Sunday")));
        tabs->setCurrentIndex(0);
        tabs->setCurrentWidget(tab);
        QCOMPARE(column(*table, 1), (QStringList{subject.left(200), QStringLiteral("Stall on Sunday")}));
        QVERIFY(leave(QStringLiteral("Parking")));
        // Still two rows: the third message is not shown by itself, so the next check can credit
        // it to the Refresh button.
        QCOMPARE(table->model()->rowCount(), 2);
        QTest::mouseClick(KelvorTest::usable<QPushButton>(tab, "btnRefresh"), Qt::LeftButton);
        // New messages come at the end, so the order of arrival is checked as well.
        QCOMPARE(column(*table, 1), (QStringList{subject.left(200), QStringLiteral("Stall on Sunday"), QStringLiteral("Parking")}));
        QCOMPARE(column(*table, 0).last(), QStringLiteral("Max<max@example.org>"));
    }
};

// The word after the class matches the database kind that prepare() asks for.
KELVOR_TEST(TestPublishedSite, mariadb)

} // namespace PublishedSiteTests
#include "tst_publishedsite.moc"
