/*
 * Checks who may run a command and what a refused person is told, then the icon paths and the icon
 * box for payment modes. checkPermissions() runs on a campaign in a known login state, while a
 * ScriptedPrompt created beforehand records the message boxes. In checks the person is logged in
 * before the call; in nobodyLoggedInIsAskedToLogIn the login happens inside it, through a scripted
 * dialog. Both describe the outcome by the refusal text, where an empty one means that no refusal
 * box may appear. The icon tests need the picture files staged in share/Icons, beside the
 * program's directory.
 */
#include "support/loginpeople.h"
#include "support/gui/logindriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"

#include "foundation/frmidentification.h"
#include "foundation/icons.h"
#include "foundation/permissioncheck.h"

#include <QComboBox>
#include <QTest>

namespace PermissionCheckTests {

using KELVOR::PermissionType;
using KELVOR::TypeUser;
using KelvorTest::LoginPeople;

namespace {

// Common start of each refusal; the rows append the required level and, except for admin commands,
// the required permission.
const QString insufficient = QStringLiteral("Your level of permissions is insufficient to complete the required task.\n\n");

} // namespace

// Who may run a command, and what a refused person reads.
class TestPermissionCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checks_data()
    {
        QTest::addColumn<QString>("who");
        // Cast to TypeUser for the call. The refusal texts show the order: 0 is Admin, 1 User and
        // 2 Visitor, so a higher number asks for less.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("permission");
        QTest::addColumn<QString>("refusal"); // empty: allowed, no box

        const QString taxes = insufficient + "Required Level : User\nRequired Permissions : Manage Taxes";
        // An admin command names no permission, since holding one does not help: the user who may
        // manage taxes is refused at level 0 all the same.
        const QString admin = insufficient + "Required Level : Admin";
        const int taxesPermission = int(PermissionType::ManageTaxes);
        // While a campaign has no users, nobody needs to log in and even admin commands are
        // allowed.
        QTest::newRow("nobody, campaign without users: admin command") << "none" << 0 << 0 << QString();
        QTest::newRow("nobody, campaign without users: taxes") << "none" << 1 << taxesPermission << QString();
        QTest::newRow("vendor: orders")
            << "sam" << 1 << int(PermissionType::AddModifyOrders)
            << insufficient + "Required Level : User\nRequired Permissions : Add && Modify Orders";
        // A vendor is refused even at the lowest level. Permission 0 is Manage Customers, which is
        // why the text names it.
        QTest::newRow("vendor: visitor level")
            << "sam" << 2 << 0 << insufficient + "Required Level : Visitor\nRequired Permissions : Manage Customers";
        QTest::newRow("administrator: admin command") << "ada" << 0 << 0 << QString();
        QTest::newRow("administrator: any permission") << "ada" << 1 << int(PermissionType::EditPOSLayout) << QString();
        QTest::newRow("user with the permission") << "uma" << 1 << taxesPermission << QString();
        QTest::newRow("user with the permission, visitor level") << "uma" << 2 << taxesPermission << QString();
        QTest::newRow("user with the permission: admin command") << "uma" << 0 << taxesPermission << admin;
        QTest::newRow("user with the permission: another one")
            << "uma" << 1 << int(PermissionType::AllowPriceOverride)
            << insufficient + "Required Level : User\nRequired Permissions : Allow Price Override";
        QTest::newRow("user without the permission") << "una" << 1 << taxesPermission << taxes;
        // The visitor is refused taxes at level 1 and allowed at level 2 with the same permission,
        // so the level alone makes the difference between these two rows.
        QTest::newRow("visitor: taxes") << "vic" << 1 << taxesPermission << taxes;
        QTest::newRow("visitor: visitor level") << "vic" << 2 << taxesPermission << QString();
        QTest::newRow("visitor: admin command") << "vic" << 0 << 0 << admin;
    }
    void checks()
    {
        QFETCH(QString, who);
        QFETCH(int, level);
        QFETCH(int, permission);
        QFETCH(QString, refusal);

        std::unique_ptr<KELVOR::Campaign> empty = KelvorTest::fileCampaign();
        LoginPeople people;
        // The "none" rows use the campaign without users and skip both logins below; the other
        // rows share the one that LoginPeople fills.
        KELVOR::Campaign *campaign = who == QLatin1String("none") ? empty.get() : people.campaign.get();
        // The vendor has a login call of his own, so he is handled before the lookup among the
        // users.
        if (who == QLatin1String("sam"))
            QVERIFY(campaign->loginVendor(people.sam, LoginPeople::password(who)));
        else if (KELVOR::User *user = people.user(who))
            QVERIFY(campaign->loginUser(user, LoginPeople::password(who)));

        // Created before the check, so that a message box is recorded here and can be counted.
        KelvorTest::ScriptedPrompt prompt;
        const bool allowed = checkPermissions(nullptr, campaign, TypeUser(level), PermissionType(permission));
        QCOMPARE(allowed, refusal.isEmpty());
        if (refusal.isEmpty()) {
            // Being allowed also means being left alone: a box shown on the way to a true result
            // fails the row.
            QVERIFY(prompt.asked.isEmpty());
            return;
        }
        QCOMPARE(prompt.asked.size(), 1);
        const PromptMessage &box = prompt.asked.first().message;
        QCOMPARE(box.title, QStringLiteral("Permissions"));
        QCOMPARE(box.text, refusal);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(box.buttons.first().standard, QMessageBox::Ok);
        QCOMPARE(box.defaultButton, -1);
    }

    // A campaign whose first user was added in this session, nobody logged in: the command
    // asks for a login, and the one who logs in is checked.
    void nobodyLoggedInIsAskedToLogIn_data()
    {
        QTest::addColumn<QString>("login"); // empty: the login is cancelled
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("refusal"); // empty: allowed
        const QString taxes = insufficient + "Required Level : User\nRequired Permissions : Manage Taxes";
        // The refusal column is empty here although the command is refused: after a cancelled
        // login no second box may follow.
        QTest::newRow("the login cancelled: taxes refused, nothing more said") << "" << 1 << "";
        QTest::newRow("the login cancelled: admin command refused, nothing more said") << "" << 0 << "";
        QTest::newRow("a user with the permission logs in: taxes") << "uma" << 1 << "";
        QTest::newRow("a user without it logs in: taxes refused") << "una" << 1 << taxes;
        QTest::newRow("an administrator logs in: admin command") << "ada" << 0 << "";
    }
    void nobodyLoggedInIsAskedToLogIn()
    {
        QFETCH(QString, login);
        QFETCH(int, level);
        QFETCH(QString, refusal);
        LoginPeople people;
        KelvorTest::ScriptedPrompt prompt;
        // The login dialog opens inside checkPermissions(), so the handler is registered first.
        // For a cancelled login it leaves the dialog untouched.
        prompt.onDialog<frmIdentification>([&](frmIdentification &p_dialog) {
            if (!login.isEmpty())
                QVERIFY(KelvorTest::LoginDriver(p_dialog).logIn(login, LoginPeople::password(login)));
        });
        const bool allowed =
            checkPermissions(nullptr, people.campaign.get(), TypeUser(level), PermissionType::ManageTaxes);
        // An empty refusal alone does not mean allowed, because the cancelled rows have one too;
        // somebody must also have logged in.
        QCOMPARE(allowed, !login.isEmpty() && refusal.isEmpty());
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmIdentification")});
        QCOMPARE(prompt.asked.first().title, QStringLiteral("Permissions"));
        QCOMPARE(prompt.asked.first().text,
                 QStringLiteral("This campaign has users: only a user who logs in may change it. Log in to go on."));
        // The request to log in is always the first box, and a refusal is the second. For the user
        // without the permission that makes 2 boxes, for the other rows 1.
        QCOMPARE(prompt.asked.size(), refusal.isEmpty() ? 1 : 2);
        if (!refusal.isEmpty())
            QCOMPARE(prompt.asked.last().text, refusal);
        // A refusal does not undo the login: the user without the permission is still the current
        // one afterwards, and after a cancelled login there is none.
        QCOMPARE(people.campaign->getCurrentUser() ? people.campaign->getCurrentUser()->getLoginInfos()->getLogin()
                                                   : QString(),
                 login);
    }

    void permissionNames()
    {
        // Listed in the order of the enum values, because the loop uses the index as the
        // permission. Inserting a value in the middle shifts all later names.
        const QStringList expected{
            "Manage Customers", "Manage Vendors", "Manage Products", "Manage Customers Categories",
            "Manage Vendors Categories", "Manage Product Categories", "Add && Modify Orders", "Delete Orders",
            "Manage Payments", "Manage Payment Modes", "Manage Suppliers", "Manage Taxes", "Manage Deliveries",
            "Manage Stock Adjustments", "Manage Cash Adjustments", "Manage Vendor Pay", "Manage PLUs",
            "Manage PLU Categories", "Manage Discounts", "Manage Services", "Manage Donations", "Manage Donators",
            "Edit POS Layout", "Manage Expenses", "Allow Price Override"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(permissionName(PermissionType(i)), expected.at(i));
        // The 25 names cover 0 to 24, so 25 and -1 are the nearest values outside on either side
        // and must give an empty name.
        QCOMPARE(permissionName(PermissionType(25)), QString());
        QCOMPARE(permissionName(PermissionType(-1)), QString());
    }
};

// The pictures of unit types, user levels and payment modes, found in the staged data.
class TestIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        const char *units[] = {"unit_each.png", "unit_length.png", "unit_surface.png", "unit_volume.png", "unit_mass.png"};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("unit type %d", i) << unitTypeIcon(KELVOR::UnitType(i)) << units[i];
        // Out of range, the expected path is the icon directory with no file name after it, not an
        // empty string.
        QTest::newRow("unit type out of range") << unitTypeIcon(KELVOR::UnitType(5)) << QString();
        const char *levels[] = {"admin.png", "users.png", "visitor.png"};
        for (int i = 0; i < 3; ++i)
            QTest::addRow("user level %d", i) << userLevelIcon(i) << levels[i];
        QTest::newRow("user level out of range") << userLevelIcon(3) << QString();
        QTest::newRow("negative user level") << userLevelIcon(-1) << QString();
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        QCOMPARE(path, QCoreApplication::applicationDirPath() + "/../share/Icons/" + file);
        // Asking for a pixmap makes Qt load the picture, so a missing or unreadable file fails
        // here even when the path is right. Rows without a file name have nothing to load.
        if (!file.isEmpty())
            QVERIFY2(!QIcon(path).pixmap(16).isNull(), qPrintable(path));
    }

    void paymentModePictures()
    {
        QComboBox box;
        // Two entries placed beforehand show that filling appends and does not clear: 2 old ones,
        // No Image and 7 pictures make 10.
        box.addItems({"one", "two"});
        fillPaymentModeIconComboBox(&box);
        QCOMPARE(box.count(), 10);
        QCOMPARE(box.itemText(2), QStringLiteral("No Image"));
        // No Image carries neither data nor icon, which tells it apart from the entries that store
        // a path.
        QVERIFY(!box.itemData(2).isValid());
        QVERIFY(box.itemIcon(2).isNull());
        const QStringList names{"Money", "Bank", "VISA", "MasterCard", "Amex", "Paypal", "e-Check"};
        const QStringList files{"money", "bank", "visa", "master", "amex", "paypal", "echeck"};
        for (int i = 0; i < names.size(); ++i) {
            // The pictures start after the two old entries and No Image, hence 3 + i: for i = 1,
            // entry 4 is Bank and its data ends in paymentmodes/bank.png.
            QCOMPARE(box.itemText(3 + i), names.at(i));
            const QString path = box.itemData(3 + i).toString();
            QCOMPARE(path, QCoreApplication::applicationDirPath() + "/../share/Icons/paymentmodes/" + files.at(i) + ".png");
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
            QVERIFY(!box.itemIcon(3 + i).isNull());
        }
    }
};

KELVOR_TEST(TestPermissionCheck)
KELVOR_TEST(TestIcons)

} // namespace PermissionCheckTests
#include "tst_permissioncheck.moc"
