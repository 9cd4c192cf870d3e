/*
 * Drives the PXN setup wizard through its widgets and checks what comes of it in the messages
 * shown, in the files on a private FTP server and in the settings stored in the campaign's
 * database. prepare() builds the WebBench with campaign, server and an empty site folder, and
 * tidy() drops it. A test usually takes rightInput(), changes what it is about, shows the wizard,
 * lets fill() go through to the last page and calls finish(), which clicks Finish and waits for
 * the FTP queue. Dialogs that open on the way are answered by the scripted prompt, so handlers and
 * answers must be set before the click that opens them.
 */
#include "gui/web/webbench.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/logindriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/standins.h"
#include "support/gui/widgetfinder.h"
#include "support/readonlyfolder.h"
#include "support/sharefolder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include "foundation/frmidentification.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "setup/frmcampaignproperties.h"
#include "shell/centralview.h"
#include "shell/launchtable.h"
#include "shell/mainwindow.h"
#include "web/frmmanagepxn.h"
#include "web/frmpxnwizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTextLayout>
#include <QTreeWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTextEdit>

namespace WebWizardTests {

using namespace KELVOR;
using KelvorTest::named;
using KelvorTest::WebBench;

namespace {

// What a test types into the wizard. rightInput() sets the first four members by position and
// leaves the others at their defaults. The four are strings, so a changed order would still
// compile and put, say, the user into the path.
struct Input
{
    QString server;
    QString path;
    QString user;
    QString password;
    bool remember = true;
    QString host = QStringLiteral("127.0.0.1");
    QString url = QStringLiteral("http://fair.example/");
    QString homePage = QStringLiteral("Welcome to the fair");
};

// Clears the field first, because it may hold a stored setting or the text of an earlier attempt,
// and key clicks would add to that. An empty text just leaves the field empty.
void type(QWidget &p_root, const char *p_name, const QString &p_text)
{
    auto *field = named<QLineEdit>(&p_root, p_name);
    field->clear();
    QTest::keyClicks(field, p_text);
}

/** Fills the wizard's pages as a person does and stops on the last page. */
void fill(frmPXNWizard &p_wizard, const Input &p_input)
{
    // The first page has no fields to fill; the server's fields are on the second.
    p_wizard.next();
    type(p_wizard, "txtServer", p_input.server);
    type(p_wizard, "txtPathServer", p_input.path);
    type(p_wizard, "txtUrlSite", p_input.url);
    type(p_wizard, "txtHostOverwrite", p_input.host);
    type(p_wizard, "txtUser", p_input.user);
    type(p_wizard, "txtPass", p_input.password);
    // Comes after the password, because clearing this box disables txtPass, as
    // nextNeedsEveryFieldButThePassword() checks.
    named<QCheckBox>(&p_wizard, "chkRememberPassword")->setChecked(p_input.remember);
    p_wizard.next();
    named<QTextEdit>(&p_wizard, "txtTextHomePage")->clear();
    QTest::keyClicks(named<QTextEdit>(&p_wizard, "txtTextHomePage"), p_input.homePage);
    p_wizard.next();
}

/** Presses Finish and waits until the FTP client has worked off what it queued. */
bool finish(frmPXNWizard &p_wizard, WebBench &p_bench)
{
    // The campaign is passed rather than an FTP client, because before the first Finish it has no
    // web interface to take one from. True only means that the queue was worked off: the tests for
    // a wrong password and a closed port get true as well, so the outcome has to be read from the
    // prompt and the wizard.
    return KelvorTest::runFtp(p_bench.campaign(), [&] { p_wizard.button(QWizard::FinishButton)->click(); });
}

/** The site files the program ships, as the server must hold them. */
QMap<QString, QByteArray> shippedSite()
{
    // The keys are paths below the pxn folder, and those of folders end with a slash. Comparing
    // two such maps compares names and contents at once, so one missing, extra or changed file is
    // enough to fail.
    return KelvorTest::treeOf(KelvorTest::shareFolder() + QStringLiteral("/pxn"));
}

// A result that is no number becomes 0. The callers expect counts above 0, so a statement that
// gives nothing fails the comparison.
int countOf(const WebBench &p_bench, const QString &p_statement)
{
    return p_bench.database.scalar(p_statement).toInt();
}

} // namespace

/** The web site's setup wizard against a MariaDB campaign and the private FTP server. */
class TestWebWizard : public KelvorTest::GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<WebBench> m_bench;

    void prepare() override
    {
        // The web interface's FTP client goes through the event loop when replaced.
        m_bench = std::make_unique<WebBench>();
        // A failed check leaves only prepare(), with the bench's own error as the message.
        QVERIFY2(m_bench->prepare(false), qPrintable(m_bench->error));
        // The name is kept without a leading slash; rightInput() and the expected messages put one
        // in front where the wizard needs a path.
        m_bench->remote = m_bench->server.makeFolder(QStringLiteral("wizard"));
        QVERIFY(!m_bench->remote.isEmpty());
    }
    // The tests' wizards are locals that were given the bench's campaign, so the bench may go only
    // after the test function has returned.
    void tidy() override { m_bench.reset(); }

    // Input with which the upload succeeds: the real address, folder, user and password of the
    // private server, the password remembered, and the defaults of Input for the rest.
    Input rightInput() const
    {
        return {m_bench->server.address(), QStringLiteral("/") + m_bench->remote, m_bench->server.user, m_bench->server.password};
    }

private Q_SLOTS:
    // Qt Test runs this once before the test functions, so the setting is in place before a page
    // can start the web engine.
    void initTestCase() { KelvorTest::runWebEngineWithoutSandbox(); }
    void nextNeedsEveryFieldButThePassword();
    void wrongPasswordThenFinishAgainStoresOnceAndUploads();
    void passwordNotRememberedIsAskedAndNotStored();
    void closedPortGivesTheConnectMessage();
    void theServerFieldSaysHowToGiveAPort();
    void aMissingFolderIsNamedAndMadeOnRequest_data();
    void aMissingFolderIsNamedAndMadeOnRequest();
    void readOnlyServerFolderGivesThePutErrorAndNoSuccess_data();
    void readOnlyServerFolderGivesThePutErrorAndNoSuccess();
    void progressCountsTheFilesAndCancelStops();
    void publishingAgainSendsTheWholeSite_data();
    void publishingAgainSendsTheWholeSite();
    void runAgainStartsFromTheStoredSettings_data();
    void runAgainStartsFromTheStoredSettings();
    void refusals_data();
    void refusals();
    void opensByLaunchId();
    void pxnManagerShowsAtTheFirstClickWhenOnAgain_data();
    void pxnManagerShowsAtTheFirstClickWhenOnAgain();
    void screenshotWizard();
};

// Fills the required fields one by one and expects Next to stay disabled until the last of them
// has text. The password is left empty throughout while its box is still ticked, which shows that
// it is not required.
void TestWebWizard::nextNeedsEveryFieldButThePassword()
{
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(wizard));
    wizard.next();
    QAbstractButton *next = wizard.button(QWizard::NextButton);
    QVERIFY(!next->isEnabled());
    const QList<const char *> fields = {"txtServer", "txtPathServer", "txtUrlSite", "txtHostOverwrite", "txtUser"};
    for (const char *name : fields) {
        // Checked before typing, so Next is seen disabled with none to four of the five fields
        // filled. The field's name is the failure message and tells which step let Next through
        // too early.
        QVERIFY2(!next->isEnabled(), name);
        type(wizard, name, QStringLiteral("x"));
    }
    QVERIFY(next->isEnabled());
    QVERIFY(named<QLineEdit>(&wizard, "txtPass")->isEnabled());
    named<QCheckBox>(&wizard, "chkRememberPassword")->setChecked(false);
    QVERIFY(!named<QLineEdit>(&wizard, "txtPass")->isEnabled());
    wizard.next();
    QCOMPARE(named<QComboBox>(&wizard, "cboStyle")->currentText(), QStringLiteral("default"));
}

// A first Finish fails at the login and a second one in the same wizard succeeds. The settings are
// already stored by the first, so the second must update them and not add another set or another
// web vendor.
void TestWebWizard::wrongPasswordThenFinishAgainStoresOnceAndUploads()
{
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    Input input = rightInput();
    input.password = QStringLiteral("not the password");
    // The database host the site uses goes into PHP: quotes, a backslash and a dollar.
    input.host = QStringLiteral(R"(db'\$"host)");
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(wizard));
    fill(wizard, input);
    QVERIFY(!m_bench->campaign()->isPXNEnabled());
    QVERIFY(finish(wizard, *m_bench));
    QCOMPARE(prompt.titles(), QStringList{QStringLiteral("FTP Error")});
    QCOMPARE(prompt.asked.last().text, QStringLiteral("Unable to login to the FTP server at %1. Please check that your "
                                                      "username and password are good.")
                                           .arg(m_bench->server.address()));
    QVERIFY(wizard.isVisible());
    // Nothing reached the server, yet the campaign already counts as enabled: the setup is stored
    // before the upload starts, and a failed login does not take it back.
    QVERIFY(KelvorTest::treeOf(m_bench->remotePath()).isEmpty());
    QVERIFY(m_bench->campaign()->isPXNEnabled());

    // The wizard still stands on its last page. The key events go straight to the field, so its
    // page need not be shown.
    type(wizard, "txtPass", m_bench->server.password);
    // Emptied so that the titles compared below are those of the second attempt alone.
    prompt.asked.clear();
    QVERIFY(finish(wizard, *m_bench));
    QCOMPARE(prompt.titles(), QStringList{QStringLiteral("PXN Setup")});
    QCOMPARE(prompt.asked.last().text, QStringLiteral("PXN Setup has completed succesfully."));
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QVERIFY(!wizard.isVisible());

    QMap<QString, QByteArray> uploaded = KelvorTest::treeOf(m_bench->remotePath());
    // This file is generated from the settings and is not among the shipped ones, so it is taken
    // out of the map before the rest is compared.
    const QByteArray constants = uploaded.take(QStringLiteral("libKELVOR/db_constants.php"));
    QCOMPARE(uploaded, shippedSite());
    // Within PHP's double quotes the backslash, the dollar and the double quote each need a
    // backslash, while the single quote stays as it is. So db'\$"host must arrive as
    // db'\\\$\"host; with a bare dollar PHP would look for a variable named host or end the string
    // early.
    QVERIFY2(constants.contains(QByteArray(R"(define("DB_HOST", "db'\\\$\"host");)")), constants.constData());
    // Text outside the PHP tags would be sent to the browser as page output.
    QVERIFY(constants.startsWith("<?php\n") && constants.endsWith("?>"));

    // Two Finishes, one set of settings and one web vendor.
    QCOMPARE(countOf(*m_bench, QStringLiteral("SELECT COUNT(*) FROM TPXN")), WebInterface::NUMBER_OF_PROPERTIES);
    QCOMPARE(countOf(*m_bench, QStringLiteral("SELECT COUNT(*) FROM TVendor WHERE Name = 'Web Vendor'")), 1);
    QCOMPARE(countOf(*m_bench, QStringLiteral("SELECT COUNT(*) FROM TVendorCat WHERE Name = 'Web Vendors'")), 1);

    // Reads the campaign anew from the database, so the checks below see what was stored and not
    // what the first object holds in memory.
    Campaign *reopened = m_bench->database.reopen();
    QVERIFY(reopened && reopened->isPXNEnabled() && reopened->getWebInterface());
    const WebInterface *web = reopened->getWebInterface();
    QCOMPARE(web->getProperty(PXNProperty::FtpPassword), m_bench->server.password);
    QCOMPARE(web->getProperty(PXNProperty::MySQLHost), input.host);
    QCOMPARE(web->getProperty(PXNProperty::SiteStyle), QStringLiteral("default"));
    QCOMPARE(web->getProperty(PXNProperty::MainPageText), input.homePage);
    QCOMPARE(web->getWebsiteUrl(), QUrl(input.url));
}

// With the box cleared the password is asked for during Finish and used for the upload, but only
// the user name may end up in the database.
void TestWebWizard::passwordNotRememberedIsAskedAndNotStored()
{
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    Input input = rightInput();
    input.remember = false;
    input.password.clear();
    const QString user = m_bench->server.user;
    const QString password = m_bench->server.password;
    // Set before Finish, because the login dialog opens while the click is still being handled. It
    // must come with the user filled in and the password empty and masked.
    prompt.onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
        KelvorTest::LoginDriver login(p_dialog);
        QCOMPARE(login.nameField()->text(), user);
        QVERIFY(login.passwordField()->text().isEmpty());
        QCOMPARE(login.passwordField()->echoMode(), QLineEdit::Password);
        login.tryPassword(password);
    });
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(wizard));
    fill(wizard, input);
    QVERIFY(finish(wizard, *m_bench));
    // Exactly one login dialog: the password given once has to last for the whole upload.
    QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
    QCOMPARE(prompt.titles(), QStringList{QStringLiteral("PXN Setup")});
    QVERIFY(KelvorTest::treeOf(m_bench->remotePath()).contains(QStringLiteral("index.php")));
    {
        // The connection outlives the wizard: the page made now shows the file manager.
        frmManagePXN page(m_bench->campaign());
        QVERIFY(named<QTreeWidget>(&page, "fileTree"));
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("btnConnect")));
        QCOMPARE(named<QLabel>(&page, "ftpStatus")->text(), QStringLiteral("FTP Not connected"));
    }

    Campaign *reopened = m_bench->database.reopen();
    QVERIFY(reopened && reopened->getWebInterface());
    QCOMPARE(reopened->getWebInterface()->getProperty(PXNProperty::FtpUser), user);
    // An empty property is what a later setup takes as not remembered, as
    // runAgainStartsFromTheStoredSettings() shows.
    QVERIFY(reopened->getWebInterface()->getProperty(PXNProperty::FtpPassword).isEmpty());
}

void TestWebWizard::closedPortGivesTheConnectMessage()
{
    // Finds a port nobody listens on. The system picks a free one for the probe, and when the
    // probe goes out of scope the port is closed again but its number is kept, so that connecting
    // to it is refused.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    Input input = rightInput();
    input.server = QStringLiteral("127.0.0.1:%1").arg(port);
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(wizard));
    fill(wizard, input);
    QVERIFY(finish(wizard, *m_bench));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("FTP Error")});
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("Unable to connect to the FTP server at %1. Please check that the host name is correct.")
                 .arg(input.server));
    QVERIFY(wizard.isVisible());
}

void TestWebWizard::theServerFieldSaysHowToGiveAPort()
{
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(wizard));
    wizard.next();
    // The placeholder shows the form with a port, and the hint below puts it into words.
    QVERIFY(named<QLineEdit>(&wizard, "txtServer")->placeholderText().contains(QStringLiteral(":2121")));
    auto *hint = named<QLabel>(&wizard, "lblServerHint");
    QVERIFY(hint->isVisible());
    QVERIFY2(hint->text().contains(QStringLiteral("port")) && hint->text().contains(QStringLiteral("host name and a colon")),
             qPrintable(hint->text()));
    // Wrapped at any width, the example address stays on one line.
    for (int width = 40; width <= 2 * hint->fontMetrics().horizontalAdvance(hint->text()); ++width) {
        QTextLayout layout(hint->text(), hint->font());
        layout.beginLayout();
        // Lays the text out as a wrapped label would. createLine() gives an invalid line once the
        // text is used up, and a line's length is known only after its width is set. A line that
        // ends in "example.org:" means that the break fell between the colon and the port; the
        // trimming removes the space that stays at the end of a wrapped line.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            const QString shown = hint->text().mid(line.textStart(), line.textLength()).trimmed();
            QVERIFY2(!shown.endsWith(QStringLiteral("example.org:")),
                     qPrintable(QStringLiteral("at %1 pixels a line ends \"%2\"").arg(width).arg(shown)));
        }
        layout.endLayout();
    }
}

void TestWebWizard::aMissingFolderIsNamedAndMadeOnRequest_data()
{
    QTest::addColumn<bool>("create");
    QTest::newRow("made, with the folder above it, and the site uploaded into it") << true;
    QTest::newRow("declined: nothing made, the wizard stays open") << false;
}

// The path lies two levels below the existing folder, and neither level is there. Finish must
// offer to make it: Yes makes both and uploads the site, No leaves the server untouched and the
// wizard open.
void TestWebWizard::aMissingFolderIsNamedAndMadeOnRequest()
{
    QFETCH(bool, create);
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    Input input = rightInput();
    input.path += QStringLiteral("/fair/www");
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(wizard));
    fill(wizard, input);
    // Must be set before Finish, since the question comes up while the queue is being worked off.
    prompt.answer(create ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(finish(wizard, *m_bench));
    // After a Yes the work goes on with new commands, so the wizard may close only after finish()
    // has returned.
    if (create)
        QTRY_VERIFY(!wizard.isVisible());
    QVERIFY(!prompt.asked.isEmpty());
    // The offer is the first message. In the accepted case the success message follows it, so the
    // last one would be the wrong one to look at.
    const KelvorTest::ScriptedPrompt::Asked offer = prompt.asked.first();
    QCOMPARE(offer.title, QStringLiteral("FTP Error"));
    QCOMPARE(offer.message.icon, QMessageBox::Question);
    QVERIFY2(offer.text.startsWith(QStringLiteral("The folder %1 does not exist on the FTP server %2")
                                       .arg(input.path, m_bench->server.address())),
             qPrintable(offer.text));
    QVERIFY2(!offer.text.contains(QStringLiteral("QUOT")), qPrintable(offer.text));
    if (!create) {
        // Declining asks nothing more and shows no further error.
        QCOMPARE(prompt.asked.size(), 1);
        QVERIFY(wizard.isVisible());
        QVERIFY(KelvorTest::treeOf(m_bench->remotePath()).isEmpty());
        return;
    }
    // Skips the offer and expects nothing but the success message after it.
    QCOMPARE(prompt.titles().mid(1), QStringList{QStringLiteral("PXN Setup")});
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QMap<QString, QByteArray> uploaded = KelvorTest::treeOf(m_bench->remotePath(QStringLiteral("fair/www")));
    uploaded.remove(QStringLiteral("libKELVOR/db_constants.php"));
    QCOMPARE(uploaded, shippedSite());
}

// The refusal names the file or folder on the server and says what the server answered.
void TestWebWizard::readOnlyServerFolderGivesThePutErrorAndNoSuccess_data()
{
    QTest::addColumn<QString>("locked"); // the site's folder, or a folder of it there already
    QTest::addColumn<QString>("told");   // %1 the site's folder, %2 the server
    QTest::newRow("the site's folder refuses its first page")
        << QString() << "The file %1/about.php could not be stored on the FTP server %2.\nThe server answered: "
                        "Permission denied.";
    QTest::newRow("a folder of the site refuses a page")
        << "libKELVOR" << "The file %1/libKELVOR/pxn.php could not be stored on the FTP server %2.\nThe server "
                          "answered: Permission denied.";
    QTest::newRow("a folder of the site refuses a folder")
        << "styles" << "The folder %1/styles/default could not be created on the FTP server %2.\nThe server "
                       "answered: Permission denied.";
}

void TestWebWizard::readOnlyServerFolderGivesThePutErrorAndNoSuccess()
{
    QFETCH(QString, locked);
    QFETCH(QString, told);
    // With an empty name this is the site's own folder, which exists already, and mkpath() also
    // succeeds for a folder that is there. The other rows make the folder first, so that it can be
    // locked before the upload reaches it.
    QVERIFY(QDir().mkpath(m_bench->remotePath(locked)));
    // Lives until the end of the test, so the folder stays locked during the whole upload.
    KelvorTest::ReadOnlyFolder readOnly(m_bench->remotePath(locked));
    // If the lock did not hold, the upload would succeed and the message expected below would
    // never come.
    QVERIFY(readOnly.isReadOnly());
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(wizard));
    fill(wizard, rightInput());
    QVERIFY(finish(wizard, *m_bench));
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("FTP Error")});
    // Both marks are filled in one call. With a site folder named wizard the first row reads "The
    // file /wizard/about.php could not be stored on the FTP server", followed by the address.
    QCOMPARE(gui().prompt().asked.last().text, told.arg(QStringLiteral("/") + m_bench->remote, m_bench->server.address()));
    QVERIFY(!gui().prompt().asked.last().text.contains(m_bench->server.password));
    QVERIFY(wizard.isVisible());
    // Rejected is also the result a dialog starts with, so this shows that the wizard was never
    // accepted.
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
}

// Cancels after the first file and expects the upload to stop quietly: no message, the progress
// window gone, the wizard still open and only part of the site on the server.
void TestWebWizard::progressCountsTheFilesAndCancelStops()
{
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(wizard));
    fill(wizard, rightInput());
    auto *progress = named<QProgressDialog>(&wizard, "progress");
    const QStringList shipped = shippedSite().keys();
    // Folders are left out by their trailing slash, because the progress counts files only.
    const int files = int(std::count_if(shipped.cbegin(), shipped.cend(),
                                        [](const QString &p_path) { return !p_path.endsWith(u'/'); }));
    // Cancel once the first file has arrived.
    QMetaObject::Connection first;
    QVERIFY(KelvorTest::runFtp(m_bench->campaign(), [&] {
        wizard.button(QWizard::FinishButton)->click();
        // Connected after the click, because the web interface that owns the FTP client is made by
        // Finish. With progress as the context, the connection ends at the latest when that window
        // goes.
        first = connect(m_bench->web()->getFtp(), &FtpClient::commandFinished, progress, [&] {
            // Commands also finish before a file has arrived; the value reaches 1 with the first
            // one.
            if (progress->value() < 1)
                return;
            // Disconnected before the click, so that further finished commands cannot press Cancel
            // a second time.
            QObject::disconnect(first);
            // One more than the shipped files, for the generated libKELVOR/db_constants.php: 30
            // shipped files would give 31.
            QCOMPARE(progress->maximum(), files + 1);
            QVERIFY(progress->isVisible());
            progress->findChild<QPushButton *>()->click();
        });
    }));
    QVERIFY(!progress->isVisible());
    QVERIFY(gui().prompt().asked.isEmpty());
    QVERIFY(wizard.isVisible());
    QVERIFY(KelvorTest::treeOf(m_bench->remotePath()).size() < shippedSite().size());
}

void TestWebWizard::publishingAgainSendsTheWholeSite_data()
{
    QTest::addColumn<bool>("cut");
    QTest::newRow("a second wizard after the web interface was switched off") << false;
    QTest::newRow("Finish again after the first upload was cancelled half-way") << true;
}

// Whatever the server holds of the site, publishing again leaves the shipped site there, with
// the constants of the second setup.
void TestWebWizard::publishingAgainSendsTheWholeSite()
{
    QFETCH(bool, cut);
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    // On the heap and kept to the end, because after a cancelled upload the same wizard is
    // finished again.
    auto first = std::make_unique<frmPXNWizard>(m_bench->campaign(), nullptr);
    QVERIFY(gui().show(*first));
    fill(*first, rightInput());
    auto *progress = named<QProgressDialog>(first.get(), "progress");
    QMetaObject::Connection third;
    QVERIFY(KelvorTest::runFtp(m_bench->campaign(), [&] {
        first->button(QWizard::FinishButton)->click();
        if (!cut)
            return;
        // Cancelled once a folder of the site is made and a file is in it.
        third = connect(m_bench->web()->getFtp(), &FtpClient::commandFinished, progress, [&] {
            // Late enough that a file lies in a folder of the site, which is checked below. The
            // second upload then meets a folder and files that exist already.
            if (progress->value() < 3)
                return;
            QObject::disconnect(third);
            progress->findChild<QPushButton *>()->click();
        });
    }));
    if (cut) {
        QVERIFY(prompt.asked.isEmpty());
        QVERIFY(first->isVisible());
        QVERIFY(KelvorTest::treeOf(m_bench->remotePath()).contains(QStringLiteral("libKELVOR/pxn.php")));
    } else {
        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("PXN Setup")});
        // An outdated page under a shipped name. It must be replaced, so the comparison at the end
        // fails if files that are already there are skipped.
        QVERIFY(m_bench->putOnServer(QStringLiteral("index.php"), "an older page"));
        QVERIFY(m_bench->campaign()->setPXNState(false));
    }

    // Declared out here because again points to this wizard until the end of the test.
    std::unique_ptr<frmPXNWizard> second;
    frmPXNWizard *again = first.get();
    const QString host = QStringLiteral("db2.example.org");
    if (cut) {
        // The only change between the two attempts. In the other case the second wizard gets the
        // same host, so both must publish it in the constants.
        named<QLineEdit>(again, "txtHostOverwrite")->setText(host);
    } else {
        second = std::make_unique<frmPXNWizard>(m_bench->campaign(), nullptr);
        again = second.get();
        QVERIFY(gui().show(*again));
        Input input = rightInput();
        input.host = host;
        fill(*again, input);
    }
    prompt.asked.clear();
    QVERIFY(finish(*again, *m_bench));
    QCOMPARE(prompt.titles(), QStringList{QStringLiteral("PXN Setup")});
    QCOMPARE(again->result(), int(QDialog::Accepted));

    QMap<QString, QByteArray> published = KelvorTest::treeOf(m_bench->remotePath());
    const QByteArray constants = published.take(QStringLiteral("libKELVOR/db_constants.php"));
    QCOMPARE(published, shippedSite());
    // The file on the server must be the one the web interface makes from its present settings,
    // not one left over from the first upload.
    QCOMPARE(constants, m_bench->web()->getConstantsFile());
    QVERIFY2(constants.contains(QByteArray(R"(define("DB_HOST", "db2.example.org");)")), constants.constData());
}

void TestWebWizard::runAgainStartsFromTheStoredSettings_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("password remembered") << true;
    QTest::newRow("password not remembered: asked again") << false;
}

// Switched off, and on again in Campaign Properties of the campaign opened since, the setup
// starts from what the first one stored: Finish alone publishes the site again.
void TestWebWizard::runAgainStartsFromTheStoredSettings()
{
    QFETCH(bool, remember);
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    Input input = rightInput();
    input.remember = remember;
    input.host = QStringLiteral("db.fair.example");
    const QString password = m_bench->server.password;
    // Stays set for both setups, since without a remembered password the second Finish has to ask
    // for it again.
    prompt.onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
        KelvorTest::LoginDriver(p_dialog).tryPassword(password);
    });
    {
        frmPXNWizard first(m_bench->campaign(), nullptr);
        QVERIFY(gui().show(first));
        fill(first, input);
        QVERIFY(finish(first, *m_bench));
        QCOMPARE(first.result(), int(QDialog::Accepted));
    }
    QVERIFY(m_bench->campaign()->setPXNState(false));
    // Puts an old page in place of the uploaded one, so that the shipped page found later can only
    // come from the second upload.
    QVERIFY(m_bench->putOnServer(QStringLiteral("index.php"), "an older page"));
    Campaign *reopened = m_bench->database.reopen();
    // While switched off, the campaign has no web interface object, although its settings are
    // still in the database.
    QVERIFY(reopened && !reopened->isPXNEnabled() && !reopened->getWebInterface());
    prompt.asked.clear();

    // The checks inside the handler would go unnoticed if the wizard never opened, so the handler
    // leaves a mark.
    bool shown = false;
    prompt.onDialog<frmPXNWizard>([&](frmPXNWizard &p_wizard) {
        shown = true;
        p_wizard.next();
        // The stored values expected in the fields. The password is expected only if it was
        // remembered; otherwise its field is empty and disabled.
        const QList<std::pair<const char *, QString>> fields = {
            {"txtServer", input.server}, {"txtPathServer", input.path}, {"txtUrlSite", input.url},
            {"txtHostOverwrite", input.host}, {"txtUser", input.user}, {"txtPass", remember ? input.password : QString()}};
        for (const auto &[name, text] : fields)
            QCOMPARE(named<QLineEdit>(&p_wizard, name)->text(), text);
        QCOMPARE(named<QCheckBox>(&p_wizard, "chkRememberPassword")->isChecked(), remember);
        QCOMPARE(named<QLineEdit>(&p_wizard, "txtPass")->isEnabled(), remember);
        // Enabled without any typing, because the stored settings fill the required fields.
        QVERIFY(p_wizard.button(QWizard::NextButton)->isEnabled());
        p_wizard.next();
        QCOMPARE(named<QComboBox>(&p_wizard, "cboStyle")->currentText(), QStringLiteral("default"));
        QCOMPARE(named<QTextEdit>(&p_wizard, "txtTextHomePage")->toPlainText(), input.homePage);
        p_wizard.next();
        QVERIFY(finish(p_wizard, *m_bench));
    });
    // Declared before the properties window, which is given its address, so that it outlives it.
    KelvorTest::StandInHost host;
    frmCampaignProperties properties(reopened, &host.window);
    QVERIFY(gui().show(properties));
    named<QRadioButton>(&properties, "m_pxnEnabled")->click();
    // The wizard opens and runs to its end within this call, which is why shown can be checked
    // right after it.
    QVERIFY(KelvorTest::DialogDriver(properties).ok());
    QVERIFY(shown);
    QVERIFY(KelvorTest::DialogDriver(properties).accepted());
    QCOMPARE(prompt.titles(), QStringList{QStringLiteral("PXN Setup")});
    QCOMPARE(m_bench->serverFile(QStringLiteral("index.php")), shippedSite().value(QStringLiteral("index.php")));

    reopened = m_bench->database.reopen();
    QVERIFY(reopened && reopened->isPXNEnabled() && reopened->getWebInterface());
    const WebInterface *web = reopened->getWebInterface();
    QCOMPARE(web->getProperty(PXNProperty::MySQLHost), input.host);
    QCOMPARE(web->getProperty(PXNProperty::MainPageText), input.homePage);
    QCOMPARE(web->getProperty(PXNProperty::FtpPassword), remember ? password : QString());
}

void TestWebWizard::refusals_data()
{
    QTest::addColumn<bool>("fileCampaign");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("message");
    QTest::newRow("a campaign file") << true << "127.0.0.1"
                                     << "Only a campaign stored in a MySQL database can have a web site: the site reads "
                                        "its data there.";
    QTest::newRow("a tab in the database host") << false << "db\thost"
                                                << "The server's information cannot hold a line break or another control "
                                                   "character.";
}

// Input the setup turns down before it stores anything: the message comes at Finish, and the
// campaign stays without a web interface.
void TestWebWizard::refusals()
{
    QFETCH(bool, fileCampaign);
    QFETCH(QString, host);
    QFETCH(QString, message);
    Campaign *campaign = fileCampaign ? gui().shop().campaign.get() : m_bench->campaign();
    frmPXNWizard wizard(campaign, nullptr);
    QVERIFY(gui().show(wizard));
    Input input = rightInput();
    fill(wizard, input);
    // Set directly and not typed, because a typed tab moves the focus on instead of landing in the
    // field.
    named<QLineEdit>(&wizard, "txtHostOverwrite")->setText(host);
    // Clicked without finish(), since the refusal comes before there is a web interface or an FTP
    // queue to wait for.
    wizard.button(QWizard::FinishButton)->click();
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("PXN Setup Wizard")});
    QCOMPARE(gui().prompt().asked.last().text, message);
    QVERIFY(wizard.isVisible());
    QVERIFY(!campaign->isPXNEnabled());
    QVERIFY(!campaign->getWebInterface());
}

void TestWebWizard::opensByLaunchId()
{
    Launcher launcher(launchTable());
    registerAreaWindows(launcher);
    QVERIFY(launcher.isAvailable(QString::fromLatin1(LaunchId::WebWizard)));
    bool seen = false;
    // Only looks at the wizard and never presses Finish. The launch therefore counts as opened
    // while the result handed back in args is Rejected.
    gui().prompt().onDialog<frmPXNWizard>([&](frmPXNWizard &p_wizard) {
        seen = true;
        QCOMPARE(p_wizard.windowTitle(), QStringLiteral("PXN Setup Wizard"));
    });
    LaunchArgs args;
    QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::WebWizard), m_bench->campaign(), nullptr, &args),
             Launcher::Outcome::Opened);
    QVERIFY(seen);
    QCOMPARE(args.result, int(QDialog::Rejected));
}

void TestWebWizard::pxnManagerShowsAtTheFirstClickWhenOnAgain_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("shot");
    QTest::newRow("1366 x 768") << QSize(1366, 768) << "pxnmanager-on-again-1366";
    QTest::newRow("1024 x 768") << QSize(1024, 768) << "pxnmanager-on-again-1024";
}

// In the main window, the web interface switched on, shown, switched off in Campaign
// Properties and on again: the page shown and the entry chosen agree at every step, and the
// first click on "PXN Manager" shows its page.
void TestWebWizard::pxnManagerShowsAtTheFirstClickWhenOnAgain()
{
    QFETCH(QSize, size);
    QFETCH(QString, shot);
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    MainWindow window;
    // The window takes the campaign over from the bench. From here on it must be reached through
    // window.getCampaign(), and finish(), which asks the bench for it, cannot be used.
    window.showCampaign(std::move(m_bench->database.campaign));
    window.resize(size);
    QVERIFY(gui().show(window));
    CentralView &view = *window.centralView();
    auto *list = named<QListWidget>(&view, "filesList");
    auto *stack = named<QStackedWidget>(&view, "filesStack");
    // value(0) gives null if no entry matches, which the next check reports.
    QListWidgetItem *entry = list->findItems(QStringLiteral("PXN Manager"), Qt::MatchExactly).value(0);
    QVERIFY(entry);
    // Looked up anew at each use, because switching off and on may replace the page and a kept
    // pointer would then dangle.
    const auto pxnManager = [&view] { return view.page(QString::fromLatin1(PageId::PXNManager)); };
    // Sets the handler for Campaign Properties and then opens the window by its action. The
    // handler takes p_on by value, because it stays with the prompt after this function has
    // returned.
    const auto switchTo = [&](bool p_on) {
        prompt.onDialog<frmCampaignProperties>([p_on](frmCampaignProperties &p_dialog) {
            named<QRadioButton>(&p_dialog, p_on ? "m_pxnEnabled" : "m_pxnDisabled")->click();
            QVERIFY(KelvorTest::DialogDriver(p_dialog).ok());
            QVERIFY(KelvorTest::DialogDriver(p_dialog).accepted());
        });
        // Afterwards the prompt holds only what this one switch asked.
        prompt.asked.clear();
        named<QAction>(&window, "actProperties")->trigger();
    };
    bool wizardShown = false;
    // Set once and used for both times the web interface is switched on.
    prompt.onDialog<frmPXNWizard>([&](frmPXNWizard &p_wizard) {
        wizardShown = true;
        fill(p_wizard, rightInput());
        QVERIFY(KelvorTest::runFtp(window.getCampaign(), [&] { p_wizard.button(QWizard::FinishButton)->click(); }));
        QCOMPARE(p_wizard.result(), int(QDialog::Accepted));
    });

    switchTo(true);
    QVERIFY(wizardShown);
    QVERIFY(window.getCampaign()->isPXNEnabled());
    named<QAction>(&window, "actPXNManager")->trigger();
    QVERIFY(pxnManager());
    QCOMPARE(stack->currentWidget(), pxnManager());
    QCOMPARE(list->currentItem(), entry);

    // Switching off asks one question, and this answer lets it go through.
    prompt.answer(QMessageBox::Yes);
    switchTo(false);
    QCOMPARE(prompt.titles().size(), 1);
    QVERIFY(!window.getCampaign()->isPXNEnabled());
    QVERIFY(!entry->flags().testFlag(Qt::ItemIsEnabled));
    // Rows of the list and pages of the stack correspond by index. The page just shown has lost
    // its entry, so both must have moved on together.
    QCOMPARE(list->currentRow(), stack->currentIndex());

    // Reset, so that the check below proves that the wizard came up a second time.
    wizardShown = false;
    switchTo(true);
    QVERIFY(wizardShown);
    QVERIFY(window.getCampaign()->isPXNEnabled());
    QVERIFY(entry->flags().testFlag(Qt::ItemIsEnabled));
    QCOMPARE(list->currentRow(), stack->currentIndex());
    // A real click in the viewport, whose coordinates visualItemRect() uses. Selecting the entry
    // by code would not show that the first click is enough.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(entry).center());
    QVERIFY(pxnManager());
    QCOMPARE(stack->currentWidget(), pxnManager());
    QCOMPARE(list->currentItem(), entry);
    QVERIFY(KelvorTest::shoot(window, QStringLiteral("web/") + shot));
}

void TestWebWizard::screenshotWizard()
{
    frmPXNWizard wizard(m_bench->campaign(), nullptr);
    wizard.resize(640, 480);
    QVERIFY(gui().show(wizard));
    Input input = rightInput();
    // A fixed password, so that the filled field does not depend on the one the server happens to
    // use.
    input.password = QStringLiteral("secret");
    fill(wizard, input);
    // fill() ends on the fourth page; two steps back lead to the second, where the server's fields
    // are.
    wizard.back();
    wizard.back();
    KelvorTest::shoot(wizard, QStringLiteral("web/setupwizard"));
}

KELVOR_TEST(TestWebWizard, mariadb, ftp)

} // namespace WebWizardTests
#include "tst_webwizard.moc"
