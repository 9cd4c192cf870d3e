/*
 * Drives the dialog that picks a campaign of a campaign server through its child widgets, found by
 * object name, and compares what it lists, asks and returns. The tests queue the answer to a
 * message box before the click that opens it, then read the recorded boxes from the fixture's
 * prompt. Each test function and data row gets its own fixture, while the trusted certificates are
 * reached through static functions that the tests share. Most of the work is in one path that
 * lists, reloads and logs in, and in one table of failing servers.
 */
#include "support/campaignserver.h"
#include "support/certificates.h"
#include "support/tlsthreadserver.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "foundation/settingkeys.h"
#include "setup/frmopennetwork.h"
#include "setup/trustedservers.h"

#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "network/sharingprotocol.h"
#include "people/user.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace OpenNetworkTests {

using namespace KelvorTest;
using KELVOR::Campaign;

namespace {

// Keeps the row order, so comparing the result checks order and duplicates as well as the texts.
QStringList entries(const QListWidget &p_list)
{
    QStringList texts;
    for (int i = 0; i < p_list.count(); ++i)
        texts << p_list.item(i)->text();
    return texts;
}

/** A TLS server that answers whatever it is sent with the version answer of another
 *  protocol version. */
std::unique_ptr<TlsThreadServer> olderServer(const QString &p_certificate, const QString &p_key)
{
    // The request is ignored, so the answer is the same at whatever point the client asks. The
    // version text sent here must match the one failuresAreShownAndKeepTheList() looks for in the
    // message.
    return std::make_unique<TlsThreadServer>(p_certificate, p_key, [](const QByteArray &) {
        return KELVOR::SharingProtocol::frame(KELVOR::SharingCommand::Version, [](QDataStream &p_out) {
            p_out << false << QStringLiteral("1.0");
        });
    });
}

} // namespace

/** Opening a campaign of a campaign server: the list it sends, the certificate it must
 *  show, the login that opens a campaign. Runs the real server program. */
class TestOpenNetwork : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuiFixture> m_fixture;

private Q_SLOTS:
    // Qt Test calls this before every test function and again for every data row, so recorded
    // boxes and queued answers don't carry over.
    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup()
    {
        // The fixture is destroyed before apply() runs, so apply() works with the state that is
        // left once the fixture is gone.
        m_fixture.reset();
        TrustedServers::apply();
    }

    void listingAndOpening()
    {
        CampaignServer server;
        std::unique_ptr<Campaign> a(Campaign::newCampaign_File(QStringLiteral("A"), QString()));
        std::unique_ptr<Campaign> b(Campaign::newCampaign_File(QStringLiteral("B"), QString()));
        KELVOR::LoginInfos login;
        login.setLogin(QStringLiteral("boss"));
        login.setPassword(QStringLiteral("pw"));
        // The login has to be in the campaign before addCampaign() hands it to the server; the
        // same name and password are typed into the dialog further down.
        QVERIFY(b->addUser(QStringLiteral("B"), QStringLiteral("Boss"), login, KELVOR::TypeUser::Admin));
        // The second campaign is not added if the first fails, so the error text belongs to the
        // call that failed.
        QVERIFY2(server.addCampaign(*a, QStringLiteral("a.kvl")) && server.addCampaign(*b, QStringLiteral("b.kvl")),
                 qPrintable(server.errorText()));
        QVERIFY2(server.start(), qPrintable(server.errorText()));

        frmOpenNetwork dialog;
        QVERIFY(m_fixture->show(dialog));
        named<QLineEdit>(&dialog, "m_hostname")->setText(QStringLiteral("127.0.0.1"));
        // The port field counts only while this button is checked: refusals() shows getPort()
        // ignoring the field once it is unchecked.
        named<QPushButton>(&dialog, "m_changePort")->setChecked(true);
        named<QSpinBox>(&dialog, "m_port")->setValue(server.port());

        // The self-made certificate is trusted once its fingerprint is accepted.
        m_fixture->prompt().answer(QMessageBox::Yes);
        QVERIFY(DialogDriver(dialog).click("m_reload"));
        // Comparing the whole list proves that exactly one box came up, which also makes first()
        // on the next line valid.
        QCOMPARE(m_fixture->prompt().titles(), QStringList{QStringLiteral("Server Certificate")});
        QVERIFY(m_fixture->prompt().asked.first().text.contains(TrustedServers::fingerprintText(server.fingerprint())));
        auto *list = named<QListWidget>(&dialog, "m_campaigns");
        QCOMPARE(entries(*list), (QStringList{"A", "B"}));
        QVERIFY(TrustedServers::isTrusted(server.fingerprint()));
        // Reloading lists the server's campaigns afresh, the chosen one still chosen.
        list->setCurrentRow(1);
        // No answer is queued for this click, because the certificate accepted above must not be
        // asked about again.
        QVERIFY(DialogDriver(dialog).click("m_reload"));
        // A reload that appended instead of replacing would give A, B, A, B and fail here.
        QCOMPARE(entries(*list), (QStringList{"A", "B"}));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("B"));
        // Still the one box from the first click.
        QCOMPARE(m_fixture->prompt().asked.size(), 1);

        named<QLineEdit>(&dialog, "m_login")->setText(QStringLiteral("boss"));
        named<QLineEdit>(&dialog, "m_password")->setText(QStringLiteral("pw"));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        const QVariantMap answer = dialog.answer();
        // Connects with nothing but the values of the dialog's answer, so a missing or misnamed
        // key makes the opening fail.
        std::unique_ptr<Campaign> opened(Campaign::openCampaign_Network(
            answer.value(QStringLiteral("host")).toString(), answer.value(QStringLiteral("campaign")).toString(),
            answer.value(QStringLiteral("port")).toUInt(), answer.value(QStringLiteral("login")).toString(),
            answer.value(QStringLiteral("password")).toString()));
        QCOMPARE(opened->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(opened->getCampaignName(), QStringLiteral("B"));
    }

    // The kind picks the branch that sets up the server; "closed" and "foreign" share the last
    // one.
    void failuresAreShownAndKeepTheList_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("closed port") << "closed";
        QTest::newRow("not a campaign server") << "foreign";
        QTest::newRow("certificate not trusted") << "untrusted";
        QTest::newRow("certificate expired, though trusted") << "expired";
        QTest::newRow("certificate not valid yet, though trusted") << "later";
        QTest::newRow("a server of another version") << "older";
    }

    // Each branch leaves a port to connect to and, where needed, a trusted certificate or a queued
    // answer. The common part then reloads once and expects an error box and an untouched list.
    void failuresAreShownAndKeepTheList()
    {
        QFETCH(QString, kind);
        // Started for "untrusted" only; "older" borrows its certificate and key files without
        // running it.
        CampaignServer server;
        QTcpServer foreign;
        quint16 port = 0;
        // Declared out here so that the server outlives the branch that makes it and still listens
        // during the click.
        std::unique_ptr<TlsThreadServer> older;
        QTemporaryDir expiredPair;
        if (kind == QLatin1String("older")) {
            // Its certificate was trusted before: only the version stands in the way.
            older = olderServer(server.certificatePath(), server.keyPath());
            QVERIFY(older->port());
            port = older->port();
            TrustedServers::trust(server.fingerprint());
        } else if (kind == QLatin1String("expired") || kind == QLatin1String("later")) {
            // Trusted, but outside its validity: trusting it again would not help, so nobody is asked.
            const QString certificate = expiredPair.filePath(QStringLiteral("cert.pem"));
            const QString key = expiredPair.filePath(QStringLiteral("key.pem"));
            // Both helpers return an error text, which is empty on success.
            const QString made = kind == QLatin1String("expired") ? Certificates::expired(certificate, key)
                                                                   : Certificates::notYetValid(certificate, key);
            QVERIFY2(made.isEmpty(), qPrintable(made));
            older = olderServer(certificate, key);
            QVERIFY(older->port());
            port = older->port();
            QFile file(certificate);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The fingerprint is the SHA-256 digest of the certificate, computed here from the
            // file just written.
            TrustedServers::trust(QSslCertificate(&file, QSsl::Pem).digest(QCryptographicHash::Sha256));
        } else if (kind == QLatin1String("untrusted")) {
            QVERIFY2(server.start(), qPrintable(server.errorText()));
            port = server.port();
            // Queued ahead of the Ok below: No is for the certificate question, Ok for the error
            // box that follows.
            m_fixture->prompt().answer(QMessageBox::No);
        } else {
            QVERIFY(foreign.listen(QHostAddress::LocalHost));
            // Read before close(), since a closed QTcpServer reports port 0.
            port = foreign.serverPort();
            if (kind == QLatin1String("closed"))
                foreign.close();
            else // speaks something else than TLS, then hangs up
                connect(&foreign, &QTcpServer::newConnection, &foreign, [&foreign] {
                    // The socket is a child of the server and is deleted with it.
                    // disconnectFromHost() first sends the bytes still waiting, so the reply goes
                    // out before the connection ends.
                    QTcpSocket *peer = foreign.nextPendingConnection();
                    peer->write("HTTP/1.0 400 Bad Request\r\n\r\n");
                    peer->disconnectFromHost();
                });
        }
        frmOpenNetwork dialog;
        QVERIFY(m_fixture->show(dialog));
        auto *list = named<QListWidget>(&dialog, "m_campaigns");
        // A stand-alone entry no server sends: it shows that a failed reload neither clears the
        // list nor adds to it.
        list->addItem(QStringLiteral("kept"));
        named<QLineEdit>(&dialog, "m_hostname")->setText(QStringLiteral("127.0.0.1"));
        named<QPushButton>(&dialog, "m_changePort")->setChecked(true);
        named<QSpinBox>(&dialog, "m_port")->setValue(port);
        m_fixture->prompt().answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).click("m_reload"));
        QCOMPARE(m_fixture->prompt().titles().constLast(), QStringLiteral("Get Campaign List"));
        // A text ending in a colon would announce a reason and then give none.
        QVERIFY(!m_fixture->prompt().asked.constLast().text.trimmed().endsWith(QLatin1Char(':')));
        QCOMPARE(entries(*list), QStringList{QStringLiteral("kept")});
        // Binds for "untrusted" only, where answering No must not store the certificate. For
        // "older" the fingerprint is trusted, but the second half is true, so the check passes.
        QVERIFY(!TrustedServers::isTrusted(server.fingerprint()) || kind != QLatin1String("untrusted"));
        const QString shown = m_fixture->prompt().asked.constLast().text;
        if (kind == QLatin1String("older"))
            QVERIFY2(shown.contains(QStringLiteral("(Server version 1.0)")), qPrintable(shown));
        if (kind == QLatin1String("expired")) {
            // The error box is the only one, so no certificate question came before it.
            QCOMPARE(m_fixture->prompt().titles(), QStringList{QStringLiteral("Get Campaign List")});
            // The date must agree with the end of validity that Certificates::expired() sets, 1
            // February 2020, and is written in the default locale as the message is.
            QVERIFY2(shown.contains(QStringLiteral("The server's certificate expired on %1. The administrator of the "
                                                   "campaign server must renew it.")
                                        .arg(QLocale().toString(QDate(2020, 2, 1), QLocale::LongFormat))),
                     qPrintable(shown));
        }
        if (kind == QLatin1String("later")) {
            QCOMPARE(m_fixture->prompt().titles(), QStringList{QStringLiteral("Get Campaign List")});
            QVERIFY2(shown.contains(QStringLiteral("The server's certificate is not valid until %1, %2 UTC.")
                                        .arg(QLocale().toString(QDate(2049, 3, 1), QLocale::LongFormat),
                                             QLocale().toString(QTime(12, 30), QLocale::ShortFormat))),
                     qPrintable(shown));
        }
    }

    // The first OK has neither hostname nor campaign and must complain about the hostname; the
    // second has a hostname and must complain about the campaign. ok() is expected to return true
    // although the dialog refuses, so acceptance needs the separate accepted() check.
    void refusals()
    {
        frmOpenNetwork dialog;
        QVERIFY(m_fixture->show(dialog));
        m_fixture->prompt().answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).ok());
        named<QLineEdit>(&dialog, "m_hostname")->setText(QStringLiteral("server"));
        QVERIFY(DialogDriver(dialog).ok());
        // value() yields an empty entry if a box is missing, so the comparison fails instead of
        // reading past the end.
        QCOMPARE(m_fixture->prompt().asked.value(0).text, QStringLiteral("Please enter the campaign server hostname."));
        QCOMPARE(m_fixture->prompt().asked.value(1).text, QStringLiteral("You need to select a campaign to open."));
        named<QPushButton>(&dialog, "m_changePort")->setChecked(true);
        named<QSpinBox>(&dialog, "m_port")->setValue(12000);
        named<QPushButton>(&dialog, "m_changePort")->setChecked(false);
        // Unchecking the button discards the 12000 entered above: the port is 11896.
        QCOMPARE(dialog.getPort(), 11896u);
    }

    void screenshot()
    {
        frmOpenNetwork dialog;
        named<QLineEdit>(&dialog, "m_hostname")->setText(QStringLiteral("campaigns.example.org"));
        QVERIFY(shoot(dialog, QStringLiteral("setup/opennetwork")));
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc include after the namespace must stay, or
// its meta-object code is not built.
KELVOR_TEST(TestOpenNetwork)

} // namespace OpenNetworkTests
#include "tst_opennetwork.moc"
