/*
 * Starts one campaign server for the whole run and opens real network clients against it, each
 * logging in as one of the people from LoginPeople. The helpers find a person by login in a
 * client's own copy and make that person current, because changing a password acts on whoever is
 * current. The tests then judge the server's state by opening further clients, since an altered
 * local copy proves nothing about what was stored. They share that server and its passwords, so a
 * test that succeeds in changing a password must put the old one back.
 */
#include "campaign/campaign.h"
#include "campaign/logininfos.h"
#include "network/networkcampaignclient.h"
#include "people/permissions.h"
#include "people/user.h"
#include "people/vendor.h"
#include "support/campaignserver.h"
#include "support/loginpeople.h"
#include "support/testregistry.h"

#include <QTest>

namespace SharedPasswordsTests {

using namespace KELVOR;
using KelvorTest::LoginPeople;

namespace {

using CampaignPtr = std::unique_ptr<Campaign>;

/** The person of that login in a client's copy of the campaign: a user, else a vendor. */
CampaignObject *person(const Campaign &p_campaign, const QString &p_login)
{
    for (unsigned int i = 0; i < p_campaign.getNumberOfUsers(); ++i) {
        if (p_campaign.getUser(i)->getLoginInfos()->getLogin() == p_login)
            return p_campaign.getUser(i);
    }
    for (unsigned int i = 0; i < p_campaign.getNumberOfVendors(); ++i) {
        if (p_campaign.getVendor(i)->getLoginInfos()->getLogin() == p_login)
            return p_campaign.getVendor(i);
    }
    // Callers that use static_cast on the result and dereference it rely on the login existing,
    // and on it being a user rather than a vendor.
    return nullptr;
}

const LoginInfos *loginOf(const Campaign &p_campaign, const QString &p_login)
{
    // An unknown login needs no check of its own: qobject_cast gives null for a null pointer, so
    // both casts fail and the result is nullptr.
    CampaignObject *found = person(p_campaign, p_login);
    if (auto *user = qobject_cast<User *>(found))
        return user->getLoginInfos();
    auto *vendor = qobject_cast<Vendor *>(found);
    return vendor ? vendor->getLoginInfos() : nullptr;
}

} // namespace

/** A shared campaign's clients hold no password digests: the server checks a person's
 *  password, and stores a new one, for the people who log in, switch or change their own. */
class TestSharedPasswords : public QObject
{
    Q_OBJECT

    std::unique_ptr<KelvorTest::CampaignServer> m_server;

    // Only opens the connection, without making anyone current, which is enough to see whether the
    // server accepts a login and password.
    CampaignPtr open(const QString &p_login, const QString &p_password) const
    {
        return CampaignPtr(Campaign::openCampaign_Network(QStringLiteral("127.0.0.1"), QStringLiteral("Fair"),
                                                          m_server->port(), p_login, p_password));
    }

    /** Opened by the person, who is then the campaign's current user or vendor as after the
     *  program's login. */
    CampaignPtr openAs(const QString &p_login, const QString &p_password) const
    {
        CampaignPtr client = open(p_login, p_password);
        // A refused open goes back as it is, so that the caller can still read its error code and
        // network message.
        if (client->getLastFileError() != FileErrorCode::NoError)
            return client;
        CampaignObject *who = person(*client, p_login);
        if (auto *user = qobject_cast<User *>(who))
            client->loginUser(user, p_password);
        else if (auto *vendor = qobject_cast<Vendor *>(who))
            client->loginVendor(vendor, p_password);
        return client;
    }

private Q_SLOTS:
    // Qt Test runs this once before the tests and skips them if it fails. The server's fingerprint
    // is registered here, before the first client connects.
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        LoginPeople people;
        QVERIFY2(m_server->addCampaign(*people.campaign, QStringLiteral("fair.kvl")), qPrintable(m_server->errorText()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        NetworkCampaignClient::setTrustedCertificates({m_server->fingerprint()});
    }

    // Each row is a separate run of the test below. Together they cover a user and a vendor login,
    // with "una" showing that one's own password needs no right to manage users.
    void everyoneChangesTheirOwnPassword_data()
    {
        QTest::addColumn<QString>("login");
        QTest::newRow("administrator") << "ada";
        QTest::newRow("user without the right to manage users") << "una";
        QTest::newRow("vendor") << "sam";
    }
    void everyoneChangesTheirOwnPassword()
    {
        QFETCH(QString, login);
        const QString old = LoginPeople::password(login);
        CampaignPtr client = openAs(login, old);
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        // In the "sam" row there is no current user, so the login comes from the current vendor.
        const LoginInfos *current = client->getCurrentUser() ? client->getCurrentUser()->getLoginInfos()
                                                             : client->getCurrentVendor()->getLoginInfos();
        QCOMPARE(current->getLogin(), login);

        QVERIFY(client->isCurrentPassword(old));
        QVERIFY2(client->changeCurrentPassword(QStringLiteral("new-") + login), qPrintable(client->getLastNetworkError()));

        // The old password must stop working at the server: for "ada", a fresh open with it fails,
        // while "new-ada" is accepted next.
        QCOMPARE(open(login, old)->getLastFileError(), FileErrorCode::NetworkError);
        CampaignPtr again = openAs(login, QStringLiteral("new-") + login);
        QVERIFY2(again->getLastFileError() == FileErrorCode::NoError, qPrintable(again->getLastNetworkError()));
        // No digest reaches a client, the new one neither.
        QVERIFY(loginOf(*again, login)->getPassword().isEmpty());
        // Back to the old one, for the cases that follow.
        QVERIFY(again->changeCurrentPassword(old));
    }

    void nothingElseOfOnesOwnRecordNorAnothersPassword()
    {
        CampaignPtr una = openAs(QStringLiteral("una"), LoginPeople::password(QStringLiteral("una")));
        QVERIFY2(una->getLastFileError() == FileErrorCode::NoError, qPrintable(una->getLastNetworkError()));
        // Her own permissions are not hers to widen, not even along with her password.
        auto *self = static_cast<User *>(person(*una, QStringLiteral("una")));
        Permissions wider;
        wider.setPermission(true, PermissionType::ManageTaxes);
        self->setPermissions(wider);
        // The request has to fail as a whole. The checks that follow confirm that neither half got
        // through: the permission is still absent and una's old password still opens the campaign.
        QVERIFY(!una->changeCurrentPassword(QStringLiteral("raised")));
        // Una's copy already carries the wider permissions locally, so the check reads them from a
        // copy newly opened by ada.
        CampaignPtr check = open(QStringLiteral("ada"), LoginPeople::password(QStringLiteral("ada")));
        QVERIFY(!static_cast<User *>(person(*check, QStringLiteral("una")))
                     ->getPermissions()
                     ->getPermission(PermissionType::ManageTaxes));
        QCOMPARE(open(QStringLiteral("una"), LoginPeople::password(QStringLiteral("una")))->getLastFileError(),
                 FileErrorCode::NoError);

        // Another person's password is the administrators'.
        auto *vic = static_cast<User *>(person(*una, QStringLiteral("vic")));
        vic->setLoginInfos(QStringLiteral("vic"), QStringLiteral("taken"), MD5Hashed::NotHashed);
        vic->save();
        // The attempt is judged by its effect: vic's original password must still open the
        // campaign after the save.
        QCOMPARE(open(QStringLiteral("vic"), LoginPeople::password(QStringLiteral("vic")))->getLastFileError(),
                 FileErrorCode::NoError);
    }

    void switchingUserMovesTheServersRightsWithIt()
    {
        CampaignPtr client = openAs(QStringLiteral("una"), LoginPeople::password(QStringLiteral("una")));
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        // Una's refusal here is the baseline for the same call at the end, which succeeds on the
        // same client once ada is current.
        QVERIFY(!client->addCustomer(QStringLiteral("Early"), QStringLiteral("Eve"), 1));

        // The server tells a wrong password, for the check of one's own and for a switch.
        QVERIFY(!client->isCurrentPassword(QStringLiteral("guess")));
        QVERIFY(client->isCurrentPassword(LoginPeople::password(QStringLiteral("una"))));
        auto *ada = static_cast<User *>(person(*client, QStringLiteral("ada")));
        QVERIFY(!client->loginUser(ada, QStringLiteral("guess")));
        // A failed switch must leave the previous user current, not a client with nobody logged
        // in.
        QCOMPARE(client->getCurrentUser()->getLoginInfos()->getLogin(), QStringLiteral("una"));
        QVERIFY(client->loginUser(ada, LoginPeople::password(QStringLiteral("ada"))));
        QVERIFY(client->addCustomer(QStringLiteral("Later"), QStringLiteral("Lou"), 1));
    }

    void cleanupTestCase() { m_server.reset(); }
};

KELVOR_TEST(TestSharedPasswords)

} // namespace SharedPasswordsTests
#include "tst_sharedpasswords.moc"
