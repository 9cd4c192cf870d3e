/*
 * Checks that a user, spread over one row each in TUser, TLoginInfos and TPermissions, is written,
 * changed and deleted as a single unit. The tests build a User, call its insert, save, load or
 * delete, and then look at the tables with plain SQL, row counts or a second User. Failures are
 * provoked by removing one of the rows, dropping a table or taking an id twice; afterwards the
 * remaining rows, or the object in memory, must be as before. Each test makes its own database
 * first, since the helpers work on the current one and dropped tables stay gone.
 */
#include "campaign/campaign.h"
#include "campaign/utilities.h"
#include "people/user.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QColor>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace UserSqlTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::rowCount;

// The three rows of a user as the database holds them, read without the User class.
struct UserRows
{
    QString name;
    QString firstName;
    // Stays -1 when no user row was read.
    int type = -1;
    QString informations;
    // Ids of the rows in TLoginInfos and TPermissions, as TUser refers to them. They are separate
    // from the user's own id.
    unsigned int loginRow = 0;
    unsigned int permissionsRow = 0;
    LoginInfos login;
    Permissions permissions;
    // Set by the CampaignDatabase getters through their last argument. Both stay false if the user
    // row itself is missing.
    bool loginFound = false;
    bool permissionsFound = false;
};

// Reads the user row by id and follows its two references to the login and permissions rows. The
// numbers given to value() follow the column order of the SELECT, so a new column belongs at its
// end.
UserRows rowsOf(unsigned int p_id)
{
    UserRows rows;
    SqlStatement select(KelvorTest::currentDatabase(), QStringLiteral(
        "SELECT Name, FirstName, TypeUser, Informations, IDLoginInfos, IDPermissions "
        "FROM TUser WHERE ID=:id"));
    select.bind(QStringLiteral(":id"), p_id);
    // A failed query and an absent user look the same to the caller: type -1, empty texts and both
    // found flags false.
    if (!select.exec() || !select.next())
        return rows;
    rows.name = select.value(0).toString();
    rows.firstName = select.value(1).toString();
    rows.type = select.value(2).toInt();
    rows.informations = select.value(3).toString();
    rows.loginRow = select.value(4).toUInt();
    rows.permissionsRow = select.value(5).toUInt();
    rows.login = CampaignDatabase::getLoginInfos(KelvorTest::currentCampaign(), rows.loginRow, rows.loginFound);
    rows.permissions = CampaignDatabase::getPermissions(KelvorTest::currentCampaign(), rows.permissionsRow, rows.permissionsFound);
    return rows;
}

// Turns on the listed permissions; the others keep what the default constructor gives them.
Permissions flags(std::initializer_list<PermissionType> p_on)
{
    Permissions permissions;
    for (PermissionType type : p_on)
        permissions.setPermission(true, type);
    return permissions;
}

// The tests compare against these fixed values later on: "Lind", "Ola", "ola" and the digest of
// "pw". The password goes in already hashed.
std::unique_ptr<User> newUser(unsigned int p_id, TypeUser p_type, Campaign *p_campaign)
{
    return std::make_unique<User>(p_id, QStringLiteral("Lind"), QStringLiteral("Ola"),
                                  QStringLiteral("ola"), hashMD5(QStringLiteral("pw")), p_type,
                                  p_campaign, QStringLiteral("desk 4"));
}

// A new QImage has uninitialised pixels, so the fill is what makes two calls return equal
// pictures, and the round trip compares against a second call.
QImage smallPicture()
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(QColor(200, 10, 10));
    return picture;
}

} // namespace

// The engine is a data column, so every test slot runs its whole scenario once per engine and data
// case, with a new database each time.
class TestUserSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userRowsRoundTrip_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<uint>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("informations");
        QTest::addColumn<bool>("withPicture");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "user with its flags")
                << 100u << int(TypeUser::User) << "Lind" << "desk 4" << false;
            // An admin's flags reach the table although the loaded User shows none; the test
            // checks the two separately.
            TestDatabase::newRow(engine, "admin: flags still stored")
                << 101u << int(TypeUser::Admin) << "Berg" << QString() << false;
            TestDatabase::newRow(engine, "visitor with a picture")
                << 7u << int(TypeUser::Visitor) << "Ek" << "guest" << true;
            // 4000000000 lies above 2147483647, the largest signed 32-bit number, so an id bound,
            // stored or read as a signed int would not come back.
            TestDatabase::newRow(engine, "quotes and characters beyond Latin-1")
                << 4000000000u << int(TypeUser::User)
                << QString::fromUtf8("\u00c5str\u00f6m 'the' \"boss\"")
                << "'); DELETE FROM TUser; --" << false;
        }
    }
    void userRowsRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(uint, id);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, informations);
        QFETCH(bool, withPicture);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // TPermissions may hold rows before any user is stored, so its counts are relative. TUser
        // and TLoginInfos start empty and are compared with plain numbers.
        const int permissionRows = rowCount(QStringLiteral("TPermissions"));

        User user(id, name, QStringLiteral("Ola"), QStringLiteral("ola.lind"),
                  hashMD5(QStringLiteral("secret")), TypeUser(type), KelvorTest::currentCampaign(), informations);
        const Permissions stored = flags({PermissionType::ManageCustomers,
                                          PermissionType::ManageExpenses,
                                          PermissionType::AllowPriceOverride});
        user.setPermissions(stored);
        if (withPicture)
            user.setPicture(smallPicture());
        QVERIFY(user.insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TUser")), 1);
        QCOMPARE(rowCount(QStringLiteral("TLoginInfos")), 1);
        QCOMPARE(rowCount(QStringLiteral("TPermissions")), permissionRows + 1);

        // Looks at the rows before loading a User: a mistake made alike in writing and reading
        // would cancel out in the round trip below.
        const UserRows rows = rowsOf(id);
        QCOMPARE(rows.type, type);
        QVERIFY(rows.loginFound && rows.permissionsFound);
        QCOMPARE(rows.login.getPassword(), hashMD5(QStringLiteral("secret")));
        // Holds for each user type of the data rows, admin and visitor included.
        QVERIFY(rows.permissions == stored);

        User loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(id));
        // The equality operator gives one verdict for the whole user; the getters after it show
        // which field is off.
        QVERIFY(loaded == user);
        QCOMPARE(loaded.getId(), id);
        QCOMPARE(loaded.getName(), name);
        QCOMPARE(loaded.getFirstName(), QStringLiteral("Ola"));
        QCOMPARE(loaded.getInformations(), informations);
        QCOMPARE(loaded.getType(), TypeUser(type));
        QCOMPARE(loaded.getLoginInfos()->getLogin(), QStringLiteral("ola.lind"));
        QCOMPARE(loaded.getLoginInfos()->getPassword(), hashMD5(QStringLiteral("secret")));
        // Only a plain user gets a permissions object on loading. For the admin row the pointer is
        // null and the type is not User, so both sides are false and the check passes.
        QCOMPARE(loaded.getPermissions() != nullptr, TypeUser(type) == TypeUser::User);
        if (loaded.getPermissions())
            QVERIFY(*loaded.getPermissions() == stored);
        QCOMPARE(loaded.getPicture().isNull(), !withPicture);
        // QImage counts pictures of different formats as unequal, and the stored picture need not
        // come back as ARGB32, so it is converted first.
        if (withPicture)
            QCOMPARE(loaded.getPicture().convertToFormat(QImage::Format_ARGB32), smallPicture());

        // One call has to remove all three rows. The permissions count returns to its starting
        // value rather than to 0.
        QVERIFY(loaded.deleteFromDatabase());
        QCOMPARE(rowCount(QStringLiteral("TUser")), 0);
        QCOMPARE(rowCount(QStringLiteral("TLoginInfos")), 0);
        QCOMPARE(rowCount(QStringLiteral("TPermissions")), permissionRows);
    }

    void loadOfMissingRowsLeavesTheUser_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("removed"); // the table whose row goes, empty: no user row
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "no user with that id") << "";
            TestDatabase::newRow(engine, "login row gone") << "TLoginInfos";
            TestDatabase::newRow(engine, "permissions row gone") << "TPermissions";
        }
    }
    // A load that finds only some of the three rows must fail as a whole and leave the object as
    // it was.
    void loadOfMissingRowsLeavesTheUser()
    {
        QFETCH(QString, engine);
        QFETCH(QString, removed);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        User stored(300, QStringLiteral("Stored"), QStringLiteral("S"), QStringLiteral("s"),
                    hashMD5(QStringLiteral("s")), TypeUser::Admin, KelvorTest::currentCampaign());
        QVERIFY(stored.insertIntoDatabase());
        if (!removed.isEmpty()) {
            // The row ids are read before the delete, while the user row and both rows it refers
            // to are still there.
            const UserRows rows = rowsOf(300);
            // A table name cannot be a bound parameter, so it is joined into the text; it comes
            // from the data rows above. The id is bound.
            SqlStatement remove(KelvorTest::currentDatabase(), QStringLiteral("DELETE FROM ") + removed + QStringLiteral(" WHERE ID=:id"));
            remove.bind(QStringLiteral(":id"), removed == QLatin1String("TLoginInfos")
                                                   ? rows.loginRow
                                                   : rows.permissionsRow);
            QVERIFY(remove.exec());
        }

        // Differs from the stored user in id, name, type and login, so any field copied too early
        // would be visible.
        auto user = newUser(5, TypeUser::User, KelvorTest::currentCampaign());
        const Permissions before = flags({PermissionType::ManageTaxes});
        user->setPermissions(before);
        // No user has id 999. Id 300 still has its row in TUser, so there the load fails only on
        // the login or permissions row.
        QVERIFY(!user->loadFromDatabase(removed.isEmpty() ? 999 : 300));
        QCOMPARE(user->getId(), 5u);
        QCOMPARE(user->getName(), QStringLiteral("Lind"));
        QCOMPARE(user->getType(), TypeUser::User);
        QCOMPARE(user->getLoginInfos()->getLogin(), QStringLiteral("ola"));
        QVERIFY(*user->getPermissions() == before);
    }

    void saveUpdatesTheThreeRows_data() { TestDatabase::addEngineRows(); }
    // One save() has to update the user, login and permissions rows, report the change once and
    // leave the other user alone.
    void saveUpdatesTheThreeRows()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();
        QCOMPARE(campaign->getStorageFormat(), database->engine());

        auto user = newUser(100, TypeUser::User, campaign);
        // Carries the same name and login as the first user, so an update that reached too many
        // rows would show up in it at the end.
        auto neighbour = newUser(101, TypeUser::User, campaign);
        QVERIFY(user->insertIntoDatabase());
        QVERIFY(neighbour->insertIntoDatabase());

        user->setName(QStringLiteral("Lindqvist"));
        user->setFirstName(QStringLiteral("Olle"));
        user->setInformations(QStringLiteral("moved"));
        user->setPicture(smallPicture());
        // The password is given in clear with NotHashed; the check after the load expects its
        // digest.
        user->setLoginInfos(QStringLiteral("olle"), QStringLiteral("new password"), MD5Hashed::NotHashed);
        const Permissions changed = flags({PermissionType::ManageDonators, PermissionType::EditPOSLayout});
        user->setPermissions(changed);
        // Created after the setters, so that only signals sent during save() are counted: one for
        // the user, not one for each of the three rows.
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(user->save());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.first().first().value<ObjectType>(), ObjectType::User);

        User loaded;
        loaded.setCampaign(KelvorTest::currentCampaign());
        QVERIFY(loaded.loadFromDatabase(100));
        QCOMPARE(loaded.getName(), QStringLiteral("Lindqvist"));
        QCOMPARE(loaded.getFirstName(), QStringLiteral("Olle"));
        QCOMPARE(loaded.getInformations(), QStringLiteral("moved"));
        QVERIFY(!loaded.getPicture().isNull());
        QCOMPARE(loaded.getLoginInfos()->getLogin(), QStringLiteral("olle"));
        QCOMPARE(loaded.getLoginInfos()->getPassword(), hashMD5(QStringLiteral("new password")));
        QVERIFY(*loaded.getPermissions() == changed);

        // Saved again from the loaded copy: the row ids came with it.
        loaded.setName(QStringLiteral("Again"));
        loaded.setCampaign(campaign);
        QVERIFY(loaded.save());
        QCOMPARE(rowsOf(100).name, QStringLiteral("Again"));
        // Two users and still two login rows: both saves updated the row they found instead of
        // adding another.
        QCOMPARE(rowCount(QStringLiteral("TLoginInfos")), 2);

        const UserRows other = rowsOf(101);
        QCOMPARE(other.name, QStringLiteral("Lind"));
        QCOMPARE(other.login.getLogin(), QStringLiteral("ola"));
        QCOMPARE(other.login.getPassword(), hashMD5(QStringLiteral("pw")));
    }

    // A step that fails in the middle of a write takes the earlier steps back with it.
    void failedSaveLeavesTheRows_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("dropped");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "login table missing: user row kept") << "TLoginInfos";
            TestDatabase::newRow(engine, "permissions table missing: user and login rows kept")
                << "TPermissions";
        }
    }
    // The save fails because a table it needs is gone, and the tables that remain must still hold
    // the old values.
    void failedSaveLeavesTheRows()
    {
        QFETCH(QString, engine);
        QFETCH(QString, dropped);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = database->campaign();

        auto user = newUser(100, TypeUser::User, campaign);
        QVERIFY(user->insertIntoDatabase());
        // Dropped outside any transaction: MySQL would commit on it.
        QVERIFY(database->database()->executeQuery(QStringLiteral("DROP TABLE ") + dropped));

        user->setName(QStringLiteral("Changed"));
        // Without the NotHashed argument used in the test above, the caller passes the digest
        // itself.
        user->setLoginInfos(QStringLiteral("changed"), hashMD5(QStringLiteral("x")));
        QSignalSpy modified(campaign, &Campaign::objectModified);
        QVERIFY(!user->save());
        // The signal is expected once even though the save returns false.
        QCOMPARE(modified.count(), 1);

        // Asks TUser directly, as one of the tables that rowsOf() goes on to read no longer
        // exists.
        SqlStatement name(KelvorTest::currentDatabase(), QStringLiteral("SELECT Name FROM TUser WHERE ID=100"));
        QVERIFY(name.exec() && name.next());
        QCOMPARE(name.value(0).toString(), QStringLiteral("Lind"));
        // The login row can be checked only where its table was kept. There is one user, so the
        // query needs no WHERE.
        if (dropped != QLatin1String("TLoginInfos")) {
            SqlStatement login(KelvorTest::currentDatabase(), QStringLiteral("SELECT Login, Password FROM TLoginInfos"));
            QVERIFY(login.exec() && login.next());
            QCOMPARE(login.value(0).toString(), QStringLiteral("ola"));
            QCOMPARE(login.value(1).toString(), hashMD5(QStringLiteral("pw")));
        }
    }

    void failedInsertLeavesNoRow_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("dropped"); // empty: the user id is taken
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "user id already taken") << "";
            TestDatabase::newRow(engine, "permissions table missing") << "TPermissions";
            TestDatabase::newRow(engine, "user table missing") << "TUser";
        }
    }
    // The second insert fails at a different table from case to case, and whatever it had written
    // by then must be gone again.
    void failedInsertLeavesNoRow()
    {
        QFETCH(QString, engine);
        QFETCH(QString, dropped);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        auto first = newUser(100, TypeUser::User, KelvorTest::currentCampaign());
        // Only the case of the taken id stores the first user; in the other two the missing table
        // alone makes the insert fail.
        if (dropped.isEmpty())
            QVERIFY(first->insertIntoDatabase());
        else
            QVERIFY(database->database()->executeQuery(QStringLiteral("DROP TABLE ") + dropped));
        // Counted after the preparation, so the first user's login row is included: 1 when the id
        // is taken, 0 when a table was dropped.
        const int logins = rowCount(QStringLiteral("TLoginInfos"));
        const int permissions = rowCount(QStringLiteral("TPermissions"));

        // Same id but another type than the first user, so the type in TUser tells at the end
        // whose row it is.
        auto second = newUser(100, TypeUser::Admin, KelvorTest::currentCampaign());
        QVERIFY(!second->insertIntoDatabase());
        QCOMPARE(rowCount(QStringLiteral("TLoginInfos")), logins);
        // There is nothing to count in a table that was dropped.
        if (dropped != QLatin1String("TPermissions"))
            QCOMPARE(rowCount(QStringLiteral("TPermissions")), permissions);
        if (dropped.isEmpty())
            QCOMPARE(rowsOf(100).type, int(TypeUser::User));
    }

    void failedDeleteLeavesTheRows_data() { TestDatabase::addEngineRows(); }
    // Without TPermissions the delete cannot finish, so the user and login rows must both still be
    // there, whichever of them it tried first.
    void failedDeleteLeavesTheRows()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        auto user = newUser(100, TypeUser::User, KelvorTest::currentCampaign());
        QVERIFY(user->insertIntoDatabase());
        QVERIFY(database->database()->executeQuery(QStringLiteral("DROP TABLE TPermissions")));
        QVERIFY(!user->deleteFromDatabase());
        QCOMPARE(rowCount(QStringLiteral("TUser")), 1);
        QCOMPARE(rowCount(QStringLiteral("TLoginInfos")), 1);
    }
};

KELVOR_TEST(TestUserSql, mariadb)

} // namespace UserSqlTests
#include "tst_usersql.moc"
