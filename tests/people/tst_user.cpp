/*
 * Checks users and their permission flags: defaults, the binary records of both, validity and
 * repair, login data, equality and saving. Sample users and byte arrays at the top are shared by
 * the writing, level and reading tests, so a change of the record layout has to be made there
 * once. The arrays build on each other: the user record is the part without flags followed by the
 * flags. Tests that need a campaign create their own, and passwords are checked by logging in to
 * it as well as by looking at the stored text.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "people/permissions.h"
#include "people/user.h"
#include "support/campaigntestaccess.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace UserTests {

using namespace KELVOR;

namespace {

using KelvorTest::Fault;
using KelvorTest::compareFault;
using KelvorTest::validityFault;
using KelvorTest::streamRecord;

// Keeps the password text exactly as given and does not hash it. A caller that wants to log in
// with these data has to pass a digest, as in login("o", hashMD5("x")).
LoginInfos login(const QString &p_login, const QString &p_password)
{
    LoginInfos infos;
    infos.setLogin(p_login);
    infos.setPassword(p_password);
    return infos;
}

std::unique_ptr<Campaign> newCampaign()
{
    return KelvorTest::fileCampaign(QStringLiteral("Users"));
}

// One letter or two per text, so that every field shows in the bytes.
User sampleUser(TypeUser p_type)
{
    // The user has no campaign, and "ab" is stored as it stands, which keeps the password at four
    // bytes in the record where a digest would take 64.
    User user(12, QStringLiteral("Ek"), QStringLiteral("Al"), QStringLiteral("al"),
              QStringLiteral("ab"), p_type, nullptr, QStringLiteral("i"));
    // The default set mixes flags that are on and off, so a flag written in the wrong place is
    // likely to show in the bytes.
    user.setPermissions(Permissions::getDefaultPermissions());
    return user;
}

// A count of four bytes, then one byte per flag in the order of the flag numbers, 29 bytes in all.
// The ones fall on flags 6, 7, 8, 12, 13 and 24.
const QByteArray DefaultFlags = QByteArray::fromHex(
    "00000019"                             // 25 flags
    "000000000000"                         // customers, vendors, products and their categories
    "010101"                               // add and modify orders, delete orders, payments
    "000000"                               // payment modes, suppliers, taxes
    "0101"                                 // deliveries, stock adjustments
    "00000000000000000000"                 // cash adjustments ... expenses
    "01");                                 // price override

// The type has to stay the last four bytes, since levels() finds it by counting back from the end
// of this array.
const QByteArray UserWithoutFlags = QByteArray::fromHex(
    "0000000c"                             // id 12
    "000000040045006b"                     // name "Ek"
    "000000020069"                         // informations "i"
    "00000000"                             // no picture
    "000000040041006c"                     // first name "Al"
    "000000040061006c000000040061" "0062"  // login "al", password "ab"
    "00000001");                           // type User

// Both parts must be defined above this line: objects in one source file are initialised from top
// to bottom, and an earlier use would join empty arrays.
const QByteArray UserRecord = UserWithoutFlags + DefaultFlags; // flags from version 220

} // namespace

// A test with a matching _data function runs once per row of it; the columns hold enums as int,
// and the tests cast them back.
class TestUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultPermissions_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("byDefault");
        // The same six flags that are 01 in DefaultFlags; the two lists have to change together.
        const QList<int> on = {6, 7, 8, 12, 13, 24};
        for (int flag = 0; flag < Permissions::NumberOfPermissions; ++flag)
            QTest::addRow("flag %d", flag) << flag << on.contains(flag);
    }
    void defaultPermissions()
    {
        QFETCH(int, flag);
        QFETCH(bool, byDefault);
        const PermissionType type = Permissions::convertIntToPermission(flag);
        // The conversion must keep the number, because the records and the rows here count flags
        // by it.
        QCOMPARE(int(type), flag);
        QCOMPARE(Permissions::getDefaultPermissions().getPermission(type), byDefault);
        // A default constructed set has every flag off, unlike the default permissions.
        QVERIFY(!Permissions().getPermission(type));

        // Flipping one flag in a copy must make it unequal to the defaults, whichever flag it is.
        // This also shows that the copy does not share its flags with them.
        Permissions copy(Permissions::getDefaultPermissions());
        copy.setPermission(!byDefault, type);
        QCOMPARE(copy.getPermission(type), !byDefault);
        QVERIFY(!(copy == Permissions::getDefaultPermissions()));
    }

    void permissionRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("offAfterReading"); // flags read as false; the rest stay on
        QTest::addColumn<int>("status");
        // Only the last byte is 1, so flag 24 alone stays on. A reader that stopped one flag early
        // would leave flag 23 on and fail the row.
        QTest::newRow("count 25, every flag read")
            << (QByteArray::fromHex("00000019") + QByteArray(24, '\0') + QByteArray(1, '\1'))
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                          20, 21, 22, 23}
            << int(QDataStream::Ok);
        QTest::newRow("count 20 leaves flags 20 to 24 as they were")
            << (QByteArray::fromHex("00000014") + QByteArray(20, '\0'))
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}
            << int(QDataStream::Ok);
        // The two zeros switch off flags 0 and 1. Of the 25 ones, 23 go to flags 2 to 24 and the
        // last two are the surplus.
        QTest::newRow("count 27: the surplus is read and dropped")
            << (QByteArray::fromHex("0000001b") + QByteArray(2, '\0') + QByteArray(25, '\1'))
            << QList<int>{0, 1} << int(QDataStream::Ok);
        // As a signed number ffffffff is -1. The byte after it is not taken as a flag.
        QTest::newRow("negative count is corrupt data")
            << QByteArray::fromHex("ffffffff00") << QList<int>{} << int(QDataStream::ReadCorruptData);
        // The count says 25 but two bytes follow. Flags 0 and 1 stay on although those bytes are
        // zero, so the count is checked before any flag is changed.
        QTest::newRow("a count beyond the bytes left is corrupt data")
            << QByteArray::fromHex("000000190000") << QList<int>{}
            << int(QDataStream::ReadCorruptData);
    }
    void permissionRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, offAfterReading);
        QFETCH(int, status);
        // All flags start on, so that a flag read as false can be told from one that was never
        // touched.
        Permissions permissions;
        for (int flag = 0; flag < Permissions::NumberOfPermissions; ++flag)
            permissions.setPermission(true, Permissions::convertIntToPermission(flag));

        // A sentinel after a whole record shows that exactly the record was consumed.
        QByteArray stream = bytes;
        if (status == QDataStream::Ok)
            stream += QByteArray::fromHex("cafebabe");
        QDataStream in(&stream, QIODevice::ReadOnly);
        // The encoding is fixed to one version, since QDataStream otherwise uses that of the Qt
        // library in use.
        in.setVersion(QDataStream::Qt_4_5);
        in >> permissions;
        QCOMPARE(int(in.status()), status);
        // On failing rows the list is empty, so this demands that corrupt data leave the whole set
        // as it was.
        for (int flag = 0; flag < Permissions::NumberOfPermissions; ++flag)
            QCOMPARE(permissions.getPermission(Permissions::convertIntToPermission(flag)),
                     !offAfterReading.contains(flag));
        if (status == QDataStream::Ok) {
            quint32 sentinel = 0;
            in >> sentinel;
            // If the surplus of the count 27 row were left in the stream, this would read 0101cafe
            // instead.
            QCOMPARE(sentinel, 0xcafebabeu);
        }
    }

    void permissionsRecordIsWrittenInFull()
    {
        QCOMPARE(streamRecord(Permissions::getDefaultPermissions()).toHex(), DefaultFlags.toHex());
    }

    void writesTheUserRecord()
    {
        QCOMPARE(streamRecord(sampleUser(TypeUser::User)).toHex(), UserRecord.toHex());
    }

    // The flags are kept and written for every level; only getPermissions hides them.
    void levels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("hasPermissions");
        QTest::newRow("admin") << int(TypeUser::Admin) << false;
        QTest::newRow("user") << int(TypeUser::User) << true;
        QTest::newRow("visitor") << int(TypeUser::Visitor) << false;
    }
    void levels()
    {
        QFETCH(int, type);
        QFETCH(bool, hasPermissions);
        const User user = sampleUser(TypeUser(type));
        QCOMPARE(user.getType(), TypeUser(type));
        // A null result is expected for admins and visitors, so callers have to test the pointer
        // before using it.
        QCOMPARE(user.getPermissions() != nullptr, hasPermissions);
        if (hasPermissions)
            QVERIFY(*user.getPermissions() == Permissions::getDefaultPermissions());
        QVERIFY(streamRecord(user).endsWith(DefaultFlags));
        // UserWithoutFlags is 50 bytes long, so the type is read at offset 46. This holds for
        // every level, as the other fields are the same. Type 1 is expected as the text
        // "00000001".
        QCOMPARE(streamRecord(user).mid(UserWithoutFlags.size() - 4, 4).toHex(),
                 QByteArray::number(type).rightJustified(8, '0'));
    }

    void readsTheRecordOfEachVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("flagsRead");
        // With these bytes an attempt to read flags would run past the end and spoil the status
        // checked below.
        QTest::newRow("219 has no flags: the user keeps its own")
            << 219 << UserWithoutFlags << false;
        QTest::newRow("220 reads the flags") << 220 << UserRecord << true;
        QTest::newRow("269 reads the flags") << 269 << UserRecord << true;
    }
    void readsTheRecordOfEachVersion()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, flagsRead);

        User user;
        // The record does not carry its version, so it has to be set before reading.
        user.setDataVersion(version);
        QDataStream in(&bytes, QIODevice::ReadOnly);
        in.setVersion(QDataStream::Qt_4_5);
        in >> user;
        QCOMPARE(in.status(), QDataStream::Ok);
        // Nothing may be left over: at 220 and later the flags must have been consumed.
        QVERIFY(in.atEnd());
        QCOMPARE(user.getId(), 12u);
        QCOMPARE(user.getName(), QStringLiteral("Ek"));
        QCOMPARE(user.getInformations(), QStringLiteral("i"));
        QVERIFY(user.getPicture().isNull());
        QCOMPARE(user.getFirstName(), QStringLiteral("Al"));
        QCOMPARE(user.getLoginInfos()->getLogin(), QStringLiteral("al"));
        QCOMPARE(user.getLoginInfos()->getPassword(), QStringLiteral("ab"));
        QCOMPARE(user.getType(), TypeUser::User);
        // The pointer can be followed because the type was just found to be User. At 219 the set
        // is still the one from construction, with all flags off.
        QVERIFY(*user.getPermissions()
                == (flagsRead ? Permissions::getDefaultPermissions() : Permissions()));
    }

    void validity_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("withCampaign");
        QTest::addColumn<int>("type"); // -1: valid
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        const QString digest = hashMD5(QStringLiteral("pw"));
        QTest::newRow("valid user") << 5u << "ola" << digest << true << -1 << 0 << QString();
        // This row also lacks login, password and campaign. Only the first fault is reported,
        // which fixes the order of the checks.
        QTest::newRow("id 0 is reported before the missing login")
            << 0u << "" << "" << false << int(CampaignException::InvalidData)
            << int(CampaignException::Major) << "Invalid ID (0)";
        QTest::newRow("missing login") << 5u << "" << digest << true
                                       << int(CampaignException::InvalidData)
                                       << int(CampaignException::Minor) << "No login";
        QTest::newRow("missing password") << 5u << "ola" << "" << true
                                          << int(CampaignException::InvalidData)
                                          << int(CampaignException::Minor) << "No password";
        QTest::newRow("no campaign") << 5u << "ola" << digest << false
                                     << int(CampaignException::NullCampaign)
                                     << int(CampaignException::Major) << "NULL Campaign Pointer";
    }
    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, withCampaign);
        QFETCH(int, type);
        QFETCH(int, gravity);
        QFETCH(QString, description);
        const auto campaign = newCampaign();
        // Name, first name and level are not checked.
        User user(id, QString(), QString(), login, password, TypeUser::Visitor,
                  withCampaign ? campaign.get() : nullptr);

        const std::optional<Fault> fault = validityFault(user);
        // A type of -1 means that no fault is expected. A row where the two disagree ends here, so
        // the return below is reached only by a valid user.
        QCOMPARE(fault.has_value(), type >= 0);
        if (!fault)
            return;
        compareFault(*fault, type, gravity, description, ObjectType::User, &user);
    }

    void defaultUserIsAnInvalidVisitor()
    {
        const User user;
        QCOMPARE(user.getId(), 0u);
        QCOMPARE(user.getType(), TypeUser::Visitor);
        QVERIFY(!user.getCampaign());
        // A visitor shows no permissions, but its record still ends with a full set of flags, all
        // off.
        QVERIFY(!user.getPermissions());
        QVERIFY(streamRecord(user).endsWith(streamRecord(Permissions())));
        const std::optional<Fault> fault = validityFault(user);
        QVERIFY(fault);
        QCOMPARE(fault->description, QStringLiteral("Invalid ID (0)"));
        // The separator is written even when both names are empty.
        QCOMPARE(user.getFullName(), QStringLiteral(", "));
    }

    void repair_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repairedLogin");
        QTest::addColumn<QString>("repairedPassword");
        const QString digest = hashMD5(QStringLiteral("pw"));
        QTest::newRow("empty login becomes Unknown") << "" << digest << "Unknown" << digest;
        // The password gets the digest of an empty text, not an empty string, which validity would
        // report as missing.
        QTest::newRow("empty password becomes the digest of the empty text")
            << "ola" << "" << "ola" << hashMD5(QString());
        QTest::newRow("valid login data are left alone") << "ola" << digest << "ola" << digest;
    }
    void repair()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, repairedLogin);
        QFETCH(QString, repairedPassword);
        const auto campaign = newCampaign();
        User user(5, QString(), QString(), login, password, TypeUser::User, campaign.get());
        user.repairObject();
        QCOMPARE(user.getLoginInfos()->getLogin(), repairedLogin);
        QCOMPARE(user.getLoginInfos()->getPassword(), repairedPassword);
        // An empty name is no fault for a user, so repair leaves it alone, whereas a supplier's
        // becomes "Unknown".
        QVERIFY(user.getName().isEmpty());
        QVERIFY(!validityFault(user));
    }

    void repairedEmptyPasswordLogsIn()
    {
        const auto campaign = newCampaign();
        User *user = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                       login(QStringLiteral("ola"), QStringLiteral("pw")),
                                       TypeUser::User);
        QVERIFY(user);
        // The two-argument form stores the empty text itself. Login compares the digest of what
        // was typed, and the digest of an empty text is not empty, so the first attempt fails.
        // After repair the stored text is that digest and the same attempt succeeds.
        user->setLoginInfos(QStringLiteral("ola"), QString());
        QVERIFY(!campaign->loginUser(user, QString()));
        user->repairObject();
        QVERIFY(campaign->loginUser(user, QString()));
        // A successful login also makes the user the campaign's current one.
        QCOMPARE(campaign->getCurrentUserId(), qint32(user->getId()));
    }

    void setLoginInfosHashesOnlyWhenAsked()
    {
        const auto campaign = newCampaign();
        User *user = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                       login(QStringLiteral("ola"), QStringLiteral("pw")),
                                       TypeUser::Admin);
        QVERIFY(user);

        user->setLoginInfos(QStringLiteral("olle"), QStringLiteral("secret"), MD5Hashed::NotHashed);
        QCOMPARE(user->getLoginInfos()->getLogin(), QStringLiteral("olle"));
        // The digest of "secret" is written out rather than computed with hashMD5, so an error in
        // the hashing itself would show here.
        QCOMPARE(user->getLoginInfos()->getPassword(),
                 QStringLiteral("5ebe2294ecd0e0f08eab7690d2a6ee69"));
        QVERIFY(campaign->loginUser(user, QStringLiteral("secret")));

        // Two arguments: the text is taken as the digest, so a clear password never matches.
        user->setLoginInfos(QStringLiteral("olle"), QStringLiteral("secret"));
        QCOMPARE(user->getLoginInfos()->getPassword(), QStringLiteral("secret"));
        QVERIFY(!campaign->loginUser(user, QStringLiteral("secret")));

        // The LoginInfos form does not hash either: the digest goes in and comes back unchanged,
        // and the clear text "x" then logs in.
        user->setLoginInfos(login(QStringLiteral("o"), hashMD5(QStringLiteral("x"))));
        QCOMPARE(user->getLoginInfos()->getPassword(), hashMD5(QStringLiteral("x")));
        QVERIFY(campaign->loginUser(user, QStringLiteral("x")));
    }

    void newUserCopiesTheCampaignTemplate()
    {
        const auto campaign = newCampaign();
        // One flag on makes a set that differs from both the empty and the default one, so the
        // user can only have got it from the campaign.
        Permissions custom;
        custom.setPermission(true, PermissionType::ManageExpenses);
        campaign->setPermissions(&custom);
        User user(5, login(QStringLiteral("ola"), QStringLiteral("d")), TypeUser::User,
                  campaign.get());
        QVERIFY(*user.getPermissions() == custom);
        QVERIFY(user.getName().isEmpty() && user.getFirstName().isEmpty());

        // Later changes of the template do not reach the user.
        const Permissions defaults = Permissions::getDefaultPermissions();
        // If the user referred to the campaign's set instead of holding a copy, it would now show
        // the defaults.
        campaign->setPermissions(&defaults);
        QVERIFY(*user.getPermissions() == custom);
    }

    void equalityIgnoresLoginFlagsAndPicture()
    {
        const User original = sampleUser(TypeUser::User);
        User other(original);
        // Login, flags and picture now all differ from the original, and the two must still be
        // equal.
        other.setLoginInfos(QStringLiteral("x"), QStringLiteral("y"));
        other.setPermissions(Permissions());
        QImage picture(1, 1, QImage::Format_RGB32);
        picture.fill(Qt::red);
        other.setPicture(picture);
        QVERIFY(other == original);

        other.setFirstName(QStringLiteral("Bo"));
        QVERIFY(!(other == original));
        const User visitor = sampleUser(TypeUser::Visitor);
        // These two samples differ in their level alone, so the level counts in the comparison.
        QVERIFY(!(visitor == original));
        QCOMPARE(original.getFullName(), QStringLiteral("Ek, Al"));
    }

    void saveInFileCampaignMarksItModified()
    {
        const auto campaign = newCampaign();
        User *user = campaign->addUser(QStringLiteral("Lind"), QStringLiteral("Ola"),
                                       login(QStringLiteral("ola"), QStringLiteral("pw")),
                                       TypeUser::User);
        QVERIFY(user);
        // Adding the user comes before the reset and the spy, so that what is checked below stems
        // from the rename and the save alone.
        campaign->resetModifiedState();
        QSignalSpy modified(campaign.get(), &Campaign::objectModified);
        user->setName(QStringLiteral("Lindqvist"));
        // The save is expected to return false here, and the change still has to be noted: the
        // campaign is modified and the signal came exactly once, with the type of the object as
        // its first argument.
        QVERIFY(!user->save());
        QVERIFY(campaign->isModified());
        QCOMPARE(modified.count(), 1);
        QCOMPARE(modified.first().first().value<ObjectType>(), ObjectType::User);
    }
};

KELVOR_TEST(TestUser)

} // namespace UserTests
#include "tst_user.moc"
