/*
 * Checks, on each test engine, how CampaignDatabase stores five kinds of value that get a row of
 * their own: locations, login infos, permissions, pay schemes and button contents. A test creates
 * a database for its engine, stops if it is not ready, then passes a value through insert, get,
 * update and delete, using the id that insert returned. Raw column reads back up the getters,
 * since a writer and a reader that mix up the same two columns would still agree with each other.
 * The remaining tests cover missing rows, dropped tables and rows written inside a caller's
 * transaction.
 */
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "catalogue/posbuttoncontent.h"
#include "people/pay.h"
#include "people/permissions.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "storage/sqltransaction.h"
#include "support/paycompare.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QColor>
#include <QImage>
#include <QTest>

namespace SharedRowsTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;

namespace {

using KelvorTest::rowCount;
using KelvorTest::column;
using KelvorTest::location;
using KelvorTest::textsOf;
using KelvorTest::comparePays;

// Must follow the order of the list textsOf() returns, because the two are compared index by
// index: entry 7 is Fax and entry 8 is Email.
const QStringList LocationColumns = {QStringLiteral("Address"), QStringLiteral("City"),
                                     QStringLiteral("Country"), QStringLiteral("Zipcode"),
                                     QStringLiteral("Phone"),   QStringLiteral("Phone2"),
                                     QStringLiteral("Cellphone"), QStringLiteral("Fax"),
                                     QStringLiteral("Email")};

// The position in this list is the flag's number: 0 is ManageCustomers and 24 is
// AllowPriceOverride. A new permission needs its column at the matching position, or the size
// check and the per-column checks of permissionFlagsKeepTheirColumns() fail.
const QStringList PermissionColumns = {
    QStringLiteral("ManageCustomers"),        QStringLiteral("ManageVendors"),
    QStringLiteral("ManageProducts"),         QStringLiteral("ManageCustomerCats"),
    QStringLiteral("ManageVendorCats"),       QStringLiteral("ManageProductCats"),
    QStringLiteral("AddModifyOrders"),        QStringLiteral("DeleteOrders"),
    QStringLiteral("ManagePayments"),         QStringLiteral("ManagePaymentModes"),
    QStringLiteral("ManageSuppliers"),        QStringLiteral("ManageTaxes"),
    QStringLiteral("ManageDeliveries"),       QStringLiteral("ManageStockAdjustments"),
    QStringLiteral("ManageCashAdjustments"),  QStringLiteral("ManageVendorPay"),
    QStringLiteral("ManagePLUs"),             QStringLiteral("ManagePLUCats"),
    QStringLiteral("ManageDiscounts"),        QStringLiteral("ManageServices"),
    QStringLiteral("ManageDonations"),        QStringLiteral("ManageDonators"),
    QStringLiteral("EditPOSLayout"),          QStringLiteral("ManageExpenses"),
    QStringLiteral("AllowPriceOverride")};

// Relies on a default Permissions having no flag set, so the result differs from it in just the
// one flag. p_flag must lie between 0 and NumberOfPermissions - 1.
Permissions onlyFlag(int p_flag)
{
    Permissions permissions;
    permissions.setPermission(true, Permissions::convertIntToPermission(p_flag));
    return permissions;
}

// Width and height differ and one pixel is a half-transparent red, so swapped sides, a lost alpha
// channel or lossy compression would show up in the comparison.
QImage smallPicture()
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    picture.setPixelColor(1, 1, QColor(255, 0, 0, 128));
    return picture;
}

// Takes the values as they are: a null picture stands for no picture and an invalid colour for no
// colour.
POSButtonContent buttonContent(const QString &p_line1, const QString &p_line2,
                               const QColor &p_color, const QImage &p_picture, int p_style)
{
    POSButtonContent content;
    content.textLine1 = p_line1;
    content.textLine2 = p_line2;
    content.backgroundColor = p_color;
    content.picture = p_picture;
    content.buttonStyle = p_style;
    return content;
}

} // namespace

// Qt Test calls each function ending in _data first, then runs the test of the same name once for
// each row it added. Every row carries an engine name, so each case is repeated on each engine.
class TestSharedRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void locationKeepsEachTextInItsColumn_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("changed");
        for (const QString &engine : TestDatabase::engines()) {
            // All nine texts differ, both before and after the change, so any two columns that
            // trade places are noticed.
            TestDatabase::newRow(engine, "nine different texts, fax and e-mail apart")
                << QStringList{"1 Main St", "Springfield", "Canada", "H0H 0H0", "555-0100",
                               "555-0101", "555-0102", "555-0199", "info@example.org"}
                << QStringList{"2 Side Rd", "Shelbyville", "France", "75001", "01 02",
                               "03 04", "06 07", "09 09", "contact@example.fr"};
            // Quotes, Cyrillic letters and a piece of SQL must come back as plain text. The change
            // to nine empty texts then proves that an update can clear every column.
            TestDatabase::newRow(engine, "quotes and characters beyond Latin-1")
                << QStringList{QString::fromUtf8("Rue de l'\u00c9glise"), "O'Brien \"City\"",
                               QString::fromUtf8("\u0420\u043e\u0441\u0441\u0438\u044f"),
                               "'); DROP TABLE TLocation; --", "", "", "", "", ""}
                << QStringList{"", "", "", "", "", "", "", "", ""};
            // Starts from a list with no texts at all and fills all nine columns through the
            // update alone.
            TestDatabase::newRow(engine, "empty location, then filled")
                << QStringList() << QStringList{"a", "b", "c", "d", "e", "f", "g", "h", "i"};
        }
    }
    void locationKeepsEachTextInItsColumn()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, changed);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // The new database may already hold locations, so the counts are compared with this one
        // and not with fixed numbers.
        const int before = rowCount(QStringLiteral("TLocation"));

        const Location original = location(texts);
        const int id = CampaignDatabase::insertLocation(KelvorTest::currentCampaign(), &original);
        QVERIFY(id > 0);
        QCOMPARE(rowCount(QStringLiteral("TLocation")), before + 1);
        // Starts as false so that the read has to set it to true; it is reset before the second
        // read for the same reason.
        bool ok = false;
        QCOMPARE(textsOf(CampaignDatabase::getLocation(KelvorTest::currentCampaign(), unsigned(id), ok)), textsOf(original));
        QVERIFY(ok);

        const Location update = location(changed);
        QVERIFY(CampaignDatabase::updateLocation(KelvorTest::currentCampaign(), &update, unsigned(id)));
        ok = false;
        QCOMPARE(textsOf(CampaignDatabase::getLocation(KelvorTest::currentCampaign(), unsigned(id), ok)), textsOf(update));
        QVERIFY(ok);
        // Reads each column by its name, bypassing getLocation(). If both the update and the
        // getter exchanged Fax and Email, the comparison above would pass but this one would not.
        for (int n = 0; n < LocationColumns.size(); ++n)
            QCOMPARE(column(QStringLiteral("TLocation"), LocationColumns.at(n), unsigned(id)).toString(),
                     textsOf(update).at(n));

        QVERIFY(CampaignDatabase::deleteLocation(KelvorTest::currentCampaign(), unsigned(id)));
        QCOMPARE(rowCount(QStringLiteral("TLocation")), before);
        // ok is still true from the last successful read, so the getter itself has to clear it for
        // the deleted row.
        CampaignDatabase::getLocation(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(!ok);
    }

    void sameValueTwiceGivesTwoRows_data() { TestDatabase::addEngineRows(); }
    // Equal values must not be merged into one row: two owners with the same address each need a
    // row that can change without affecting the other.
    void sameValueTwiceGivesTwoRows()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        const Location address = location({QStringLiteral("1 Main St")});
        const int first = CampaignDatabase::insertLocation(KelvorTest::currentCampaign(), &address);
        const int second = CampaignDatabase::insertLocation(KelvorTest::currentCampaign(), &address);
        QVERIFY(first > 0 && second > 0);
        QVERIFY(first != second);

        const Permissions permissions = Permissions::getDefaultPermissions();
        const int firstFlags = CampaignDatabase::insertPermissions(KelvorTest::currentCampaign(), &permissions);
        const int secondFlags = CampaignDatabase::insertPermissions(KelvorTest::currentCampaign(), &permissions);
        QVERIFY(firstFlags > 0 && secondFlags > 0);
        QVERIFY(firstFlags != secondFlags);

        // Changing one row leaves its twin alone.
        const Location moved = location({QStringLiteral("2 Side Rd")});
        // Only the second row is updated, then the first is read back; a shared row would now show
        // the new street.
        QVERIFY(CampaignDatabase::updateLocation(KelvorTest::currentCampaign(), &moved, unsigned(second)));
        bool ok = false;
        QCOMPARE(CampaignDatabase::getLocation(KelvorTest::currentCampaign(), unsigned(first), ok).getAddress(),
                 QStringLiteral("1 Main St"));
        QVERIFY(ok);
    }

    // Hashing is the caller's task: the password column must receive exactly the text that was
    // set. The second row uses a text that is no digest, to show that the storage does not convert
    // it.
    void loginInfosStoreTheDigestAsGiven_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "digest of a password")
                << "ola.lind" << hashMD5(QStringLiteral("secret"));
            TestDatabase::newRow(engine, "text that is not a digest is not hashed either")
                << QString::fromUtf8("\u00e5sa") << "plain 'text'";
            TestDatabase::newRow(engine, "empty login and password") << "" << "";
        }
    }
    void loginInfosStoreTheDigestAsGiven()
    {
        QFETCH(QString, engine);
        QFETCH(QString, login);
        QFETCH(QString, password);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        LoginInfos infos;
        infos.setLogin(login);
        infos.setPassword(password);
        const int id = CampaignDatabase::insertLoginInfos(KelvorTest::currentCampaign(), &infos);
        QVERIFY(id > 0);
        // The raw column is compared as well, because hashing on the way in would already show
        // here, whatever the getter does.
        QCOMPARE(column(QStringLiteral("TLoginInfos"), QStringLiteral("Password"), unsigned(id)).toString(),
                 password);
        bool ok = false;
        LoginInfos loaded = CampaignDatabase::getLoginInfos(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(ok);
        QCOMPARE(loaded.getLogin(), login);
        QCOMPARE(loaded.getPassword(), password);

        // The same object is reused with both fields changed. For the row with an empty login, the
        // new login is just "2".
        infos.setLogin(login + QStringLiteral("2"));
        infos.setPassword(hashMD5(QStringLiteral("new")));
        QVERIFY(CampaignDatabase::updateLoginInfos(KelvorTest::currentCampaign(), &infos, unsigned(id)));
        loaded = CampaignDatabase::getLoginInfos(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(ok);
        QCOMPARE(loaded.getLogin(), login + QStringLiteral("2"));
        QCOMPARE(loaded.getPassword(), hashMD5(QStringLiteral("new")));

        QVERIFY(CampaignDatabase::deleteLoginInfos(KelvorTest::currentCampaign(), unsigned(id)));
        // ok is true at this point, so the check below proves that reading the deleted row clears
        // it, and the returned object must hold no leftover of the old login.
        loaded = CampaignDatabase::getLoginInfos(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(!ok);
        QVERIFY(loaded.getLogin().isEmpty() && loaded.getPassword().isEmpty());
    }

    // Each flag alone proves that it is bound to, and read from, its own column.
    void permissionFlagsKeepTheirColumns_data() { TestDatabase::addEngineRows(); }
    void permissionFlagsKeepTheirColumns()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // Keeps the column list and the flags the same length, since the loops below use one index
        // for both.
        QCOMPARE(PermissionColumns.size(), Permissions::NumberOfPermissions);

        // Each flag gets a new row, and all columns of that row are read by name: with 25 flags
        // that is 625 column checks for each engine. A flag bound to the wrong column gives a 1
        // where n differs from flag.
        for (int flag = 0; flag < Permissions::NumberOfPermissions; ++flag) {
            const Permissions alone = onlyFlag(flag);
            const int id = CampaignDatabase::insertPermissions(KelvorTest::currentCampaign(), &alone);
            QVERIFY(id > 0);
            bool ok = false;
            QVERIFY2(CampaignDatabase::getPermissions(KelvorTest::currentCampaign(), unsigned(id), ok) == alone,
                     qPrintable(PermissionColumns.at(flag)));
            QVERIFY(ok);
            for (int n = 0; n < Permissions::NumberOfPermissions; ++n)
                QCOMPARE(column(QStringLiteral("TPermissions"), PermissionColumns.at(n), unsigned(id)).toInt(),
                         n == flag ? 1 : 0);

            // The update binds the same columns: move the flag to its neighbour.
            const Permissions neighbour = onlyFlag((flag + 1) % Permissions::NumberOfPermissions);
            // The update has to clear the old flag as well as set the new one. The modulo wraps
            // the last flag round to the first: for flag 24 of 25, (24 + 1) % 25 is 0.
            QVERIFY(CampaignDatabase::updatePermissions(KelvorTest::currentCampaign(), &neighbour, unsigned(id)));
            QVERIFY2(CampaignDatabase::getPermissions(KelvorTest::currentCampaign(), unsigned(id), ok) == neighbour,
                     qPrintable(PermissionColumns.at(flag)));
            QVERIFY(ok);
        }

        const Permissions defaults = Permissions::getDefaultPermissions();
        const int id = CampaignDatabase::insertPermissions(KelvorTest::currentCampaign(), &defaults);
        bool ok = false;
        QVERIFY(CampaignDatabase::getPermissions(KelvorTest::currentCampaign(), unsigned(id), ok) == defaults);
        QVERIFY(ok);
        QVERIFY(CampaignDatabase::deletePermissions(KelvorTest::currentCampaign(), unsigned(id)));
        // After the delete, the getter returns a default object, with no flag set, and reports the
        // missing row through ok.
        QVERIFY(CampaignDatabase::getPermissions(KelvorTest::currentCampaign(), unsigned(id), ok) == Permissions());
        QVERIFY(!ok);
    }

    void payValuesRoundTrip_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QList<double>>("values");
        // Expected content of the raw HourlyRate column, given apart from the input list so that
        // the test does not depend on how Amount converts it.
        QTest::addColumn<double>("storedHourlyRate");
        // hourly rate, hours, base salary, three percentages, four amounts
        for (const QString &engine : TestDatabase::engines()) {
            // 0.0001 is the smallest step four decimals can hold, so rounding to cents would turn
            // it into 0. The hours and percentages are values a float holds exactly, which keeps
            // the conversion to float from causing a difference.
            TestDatabase::newRow(engine, "amounts of thousands keep all four decimals")
                << QList<double>{1234.5678, 37.5, 98765.4321, 12.5, 3.25, 0.125, 1.0001,
                                 2222.2222, 0.0001, 7654.3219}
                << 1234.5678;
            // A sign must survive in every field; nothing is clamped to zero.
            TestDatabase::newRow(engine, "negative values are stored as they are")
                << QList<double>{-15.75, -2, -1000, -5, -0.5, -100, -0.0001, -1, -2, -3}
                << -15.75;
            TestDatabase::newRow(engine, "a scheme of zeros")
                << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 0.0;
        }
    }
    void payValuesRoundTrip()
    {
        QFETCH(QString, engine);
        QFETCH(QList<double>, values);
        QFETCH(double, storedHourlyRate);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        // The indexes follow the order in which the data rows list their ten values. Hours and the
        // three percentages are floats; the other six are Amounts.
        Pay pay;
        pay.setHourlyRate(Amount(values.at(0)));
        pay.setNumberOfHours(float(values.at(1)));
        pay.setBaseSalary(Amount(values.at(2)));
        pay.setOwnGrossSalesPercentage(float(values.at(3)));
        pay.setOwnProfitsPercentage(float(values.at(4)));
        pay.setAllGrossSalesPercentage(float(values.at(5)));
        pay.setAmountOnEachOwnPLU(Amount(values.at(6)));
        pay.setAmountOnEachOwnOrder(Amount(values.at(7)));
        pay.setAmountOnEachPLU(Amount(values.at(8)));
        pay.setAmountOnEachOrder(Amount(values.at(9)));

        const int id = CampaignDatabase::insertPay(KelvorTest::currentCampaign(), &pay);
        QVERIFY(id > 0);
        QCOMPARE(column(QStringLiteral("TPay"), QStringLiteral("HourlyRate"), unsigned(id)).toDouble(),
                 storedHourlyRate);
        bool ok = false;
        Pay loaded = CampaignDatabase::getPay(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(ok);
        comparePays(loaded, pay);
        // A loaded pay scheme belongs to no vendor and no campaign yet: the vendor id stays -1 and
        // the campaign pointer stays null.
        QCOMPARE(loaded.getVendorId(), -1);
        QVERIFY(loaded.getCampaign() == nullptr);

        // Changes the first two values and the last one. For the first data row the rate goes from
        // 1234.5678 to 1235.5678, the hours from 37.5 to 37.75 and the last amount from 7654.3219
        // to 7654.3218. The seven untouched values must survive the update.
        Pay changed(pay);
        changed.setHourlyRate(Amount(values.at(0) + 1));
        changed.setNumberOfHours(float(values.at(1) + 0.25));
        changed.setAmountOnEachOrder(Amount(values.at(9) - 0.0001));
        QVERIFY(CampaignDatabase::updatePay(KelvorTest::currentCampaign(), &changed, unsigned(id)));
        loaded = CampaignDatabase::getPay(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(ok);
        comparePays(loaded, changed);

        QVERIFY(CampaignDatabase::deletePay(KelvorTest::currentCampaign(), unsigned(id)));
        CampaignDatabase::getPay(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(!ok);
    }

    void buttonLookRoundTrips_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("style");
        // Text expected in the BackgroundColor column; an invalid QVariant means that the column
        // must be NULL.
        QTest::addColumn<QVariant>("storedColor");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "text button: colour stored as its name")
                << "Coffee" << "large" << QColor(0x12, 0xab, 0xef) << QImage() << 0
                << QVariant(QStringLiteral("#12abef"));
            TestDatabase::newRow(engine, "picture button keeps the picture pixel for pixel")
                << QString() << QString() << QColor(Qt::white) << smallPicture() << 1
                << QVariant(QStringLiteral("#ffffff"));
            // The name of an invalid QColor is that of black, #000000, so storing the name would
            // turn no colour into black. NULL keeps the two apart.
            TestDatabase::newRow(engine, "invalid colour stays invalid, not black")
                << QString::fromUtf8("Th\u00e9 'vert'") << "" << QColor() << QImage() << 2
                << QVariant();
            // Alpha comes first in the stored name: QColor(1, 2, 3, 4) has red 1, green 2, blue 3
            // and alpha 4, which gives #04010203. Opaque colours use the shorter form without
            // alpha.
            TestDatabase::newRow(engine, "translucent colour keeps its alpha")
                << "Tea" << "small" << QColor(1, 2, 3, 4) << QImage() << 0
                << QVariant(QStringLiteral("#04010203"));
        }
    }
    void buttonLookRoundTrips()
    {
        QFETCH(QString, engine);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QColor, color);
        QFETCH(QImage, picture);
        QFETCH(int, style);
        QFETCH(QVariant, storedColor);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));

        const POSButtonContent content = buttonContent(line1, line2, color, picture, style);
        const int id = CampaignDatabase::insertPOSButtonContent(KelvorTest::currentCampaign(), &content);
        QVERIFY(id > 0);
        const QVariant stored = column(QStringLiteral("TPOSButtonContent"),
                                       QStringLiteral("BackgroundColor"), unsigned(id));
        // NULL is checked separately, because toString() gives an empty text for it and would hide
        // the difference.
        QCOMPARE(stored.isNull(), !storedColor.isValid());
        if (storedColor.isValid())
            QCOMPARE(stored.toString(), storedColor.toString());

        bool ok = false;
        POSButtonContent loaded = CampaignDatabase::getPOSButtonContent(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(ok);
        QCOMPARE(loaded.textLine1, line1);
        QCOMPARE(loaded.textLine2, line2);
        QCOMPARE(loaded.backgroundColor.isValid(), color.isValid());
        QCOMPARE(loaded.backgroundColor, color);
        QCOMPARE(loaded.picture.isNull(), picture.isNull());
        // The picture may come back in another pixel format, which QImage would count as a
        // difference, so it is converted before the pixels are compared. A null picture has
        // nothing to convert.
        if (!picture.isNull())
            QCOMPARE(loaded.picture.convertToFormat(picture.format()), picture);
        QCOMPARE(loaded.buttonStyle, style);

        // The same replacement is written over every data row, so the update has to add a picture
        // where there was none and replace an invalid colour by a valid one.
        const POSButtonContent other = buttonContent(QStringLiteral("Other"), QString(),
                                                     QColor(Qt::red), smallPicture(), 1);
        QVERIFY(CampaignDatabase::updatePOSButtonContent(KelvorTest::currentCampaign(), &other, unsigned(id)));
        loaded = CampaignDatabase::getPOSButtonContent(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(ok);
        QCOMPARE(loaded.textLine1, QStringLiteral("Other"));
        QCOMPARE(loaded.backgroundColor, QColor(Qt::red));
        QCOMPARE(loaded.picture.isNull(), false);
        QCOMPARE(loaded.buttonStyle, 1);

        QVERIFY(CampaignDatabase::deletePOSButtonContent(KelvorTest::currentCampaign(), unsigned(id)));
        loaded = CampaignDatabase::getPOSButtonContent(KelvorTest::currentCampaign(), unsigned(id), ok);
        QVERIFY(!ok);
    }

    // A missing row reads as the default value with ok false; updating or deleting it
    // succeeds and writes nothing.
    void missingRowsReadAsDefaults_data() { TestDatabase::addEngineRows(); }
    void missingRowsReadAsDefaults()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // No row of a new database is expected to have this id.
        const unsigned int missing = 4242;

        // Set to true before each read in this test, so that a getter which forgets to clear it is
        // caught.
        bool ok = true;
        const Location address = CampaignDatabase::getLocation(KelvorTest::currentCampaign(), missing, ok);
        QVERIFY(!ok);
        for (const QString &text : textsOf(address))
            QVERIFY(text.isEmpty());

        ok = true;
        const LoginInfos login = CampaignDatabase::getLoginInfos(KelvorTest::currentCampaign(), missing, ok);
        QVERIFY(!ok);
        QVERIFY(login.getLogin().isEmpty() && login.getPassword().isEmpty());

        ok = true;
        QVERIFY(CampaignDatabase::getPermissions(KelvorTest::currentCampaign(), missing, ok) == Permissions());
        QVERIFY(!ok);

        ok = true;
        const Pay pay = CampaignDatabase::getPay(KelvorTest::currentCampaign(), missing, ok);
        QVERIFY(!ok);
        // A missing pay scheme must equal a newly constructed one in the fields that comparePays()
        // looks at.
        comparePays(pay, Pay());
        QCOMPARE(pay.getVendorId(), -1);

        ok = true;
        const POSButtonContent content = CampaignDatabase::getPOSButtonContent(KelvorTest::currentCampaign(), missing, ok);
        QVERIFY(!ok);
        QVERIFY(content.textLine1.isEmpty() && content.textLine2.isEmpty());
        QVERIFY(!content.backgroundColor.isValid());
        QVERIFY(content.picture.isNull());

        // Taken before the updates and deletes, to prove that neither adds nor removes a row.
        // These two tables may already hold rows in a new database, while the other three are
        // expected to be empty.
        const int locations = rowCount(QStringLiteral("TLocation"));
        const int permissions = rowCount(QStringLiteral("TPermissions"));
        const Location someAddress = location({QStringLiteral("x")});
        const Permissions allOn = Permissions::getDefaultPermissions();
        const LoginInfos someLogin;
        const Pay somePay;
        const POSButtonContent someContent;
        // Touching no row still counts as success: the result tells whether the statement ran, not
        // whether the row exists. A caller that needs to know reads the row and looks at ok.
        QVERIFY(CampaignDatabase::updateLocation(KelvorTest::currentCampaign(), &someAddress, missing));
        QVERIFY(CampaignDatabase::updateLoginInfos(KelvorTest::currentCampaign(), &someLogin, missing));
        QVERIFY(CampaignDatabase::updatePermissions(KelvorTest::currentCampaign(), &allOn, missing));
        QVERIFY(CampaignDatabase::updatePay(KelvorTest::currentCampaign(), &somePay, missing));
        QVERIFY(CampaignDatabase::updatePOSButtonContent(KelvorTest::currentCampaign(), &someContent, missing));
        QVERIFY(CampaignDatabase::deleteLocation(KelvorTest::currentCampaign(), missing));
        QVERIFY(CampaignDatabase::deleteLoginInfos(KelvorTest::currentCampaign(), missing));
        QVERIFY(CampaignDatabase::deletePermissions(KelvorTest::currentCampaign(), missing));
        QVERIFY(CampaignDatabase::deletePay(KelvorTest::currentCampaign(), missing));
        QVERIFY(CampaignDatabase::deletePOSButtonContent(KelvorTest::currentCampaign(), missing));
        QCOMPARE(rowCount(QStringLiteral("TLocation")), locations);
        QCOMPARE(rowCount(QStringLiteral("TPermissions")), permissions);
        QCOMPARE(rowCount(QStringLiteral("TLoginInfos")), 0);
        QCOMPARE(rowCount(QStringLiteral("TPay")), 0);
        QCOMPARE(rowCount(QStringLiteral("TPOSButtonContent")), 0);
    }

    // Without their tables every operation reports failure: 0, false, ok false.
    void failuresShowInTheResults_data() { TestDatabase::addEngineRows(); }
    void failuresShowInTheResults()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const Location address = location({QStringLiteral("1 Main St")});
        // Stored while the table still exists. Since an update of a missing row succeeds, a later
        // failure with this id can only be blamed on the dropped table.
        const int kept = CampaignDatabase::insertLocation(KelvorTest::currentCampaign(), &address);
        QVERIFY(kept > 0);
        for (const char *table : {"TLocation", "TLoginInfos", "TPermissions", "TPay", "TPOSButtonContent"})
            QVERIFY(database->database()->executeQuery(QStringLiteral("DROP TABLE ") + QLatin1String(table)));

        const LoginInfos login;
        const Permissions permissions;
        const Pay pay;
        const POSButtonContent content;
        // Inserts return the new id, so 0 serves as their failure result; the callers' test for
        // success is an id above 0.
        QCOMPARE(CampaignDatabase::insertLocation(KelvorTest::currentCampaign(), &address), 0);
        QCOMPARE(CampaignDatabase::insertLoginInfos(KelvorTest::currentCampaign(), &login), 0);
        QCOMPARE(CampaignDatabase::insertPermissions(KelvorTest::currentCampaign(), &permissions), 0);
        QCOMPARE(CampaignDatabase::insertPay(KelvorTest::currentCampaign(), &pay), 0);
        QCOMPARE(CampaignDatabase::insertPOSButtonContent(KelvorTest::currentCampaign(), &content), 0);
        QVERIFY(!CampaignDatabase::updateLocation(KelvorTest::currentCampaign(), &address, unsigned(kept)));
        QVERIFY(!CampaignDatabase::updateLoginInfos(KelvorTest::currentCampaign(), &login, 1));
        QVERIFY(!CampaignDatabase::updatePermissions(KelvorTest::currentCampaign(), &permissions, 1));
        QVERIFY(!CampaignDatabase::updatePay(KelvorTest::currentCampaign(), &pay, 1));
        QVERIFY(!CampaignDatabase::updatePOSButtonContent(KelvorTest::currentCampaign(), &content, 1));
        // Starts as true, so the failed query itself has to turn it to false.
        bool ok = true;
        CampaignDatabase::getLocation(KelvorTest::currentCampaign(), unsigned(kept), ok);
        QVERIFY(!ok);
        ok = true;
        CampaignDatabase::getPay(KelvorTest::currentCampaign(), 1, ok);
        QVERIFY(!ok);
        QVERIFY(!CampaignDatabase::deleteLocation(KelvorTest::currentCampaign(), unsigned(kept)));
        QVERIFY(!CampaignDatabase::deletePOSButtonContent(KelvorTest::currentCampaign(), 1));

        // A null pointer in place of the value gives the same results as a failed statement: 0
        // from an insert and false from an update.
        QCOMPARE(CampaignDatabase::insertLocation(KelvorTest::currentCampaign(), nullptr), 0);
        QVERIFY(!CampaignDatabase::updatePay(KelvorTest::currentCampaign(), nullptr, 1));
    }

    // Inside an owner's transaction the rows are the owner's: rolled back with it.
    void rowsJoinTheOwnersTransaction_data() { TestDatabase::addEngineRows(); }
    void rowsJoinTheOwnersTransaction()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const int locations = rowCount(QStringLiteral("TLocation"));

        {
            // The insert functions must not commit by themselves here. If one did, its row would
            // outlast the rollback and the counts after this scope would be too high.
            SqlTransaction owner(KelvorTest::currentDatabase());
            const Location address = location({QStringLiteral("1 Main St")});
            const Pay pay;
            QVERIFY(CampaignDatabase::insertLocation(KelvorTest::currentCampaign(), &address) > 0);
            QVERIFY(CampaignDatabase::insertPay(KelvorTest::currentCampaign(), &pay) > 0);
            // Shows that the row was really written and is visible inside the transaction, so the
            // later count of 0 comes from the rollback.
            QCOMPARE(rowCount(QStringLiteral("TPay")), 1);
            owner.rollback();
        }
        QCOMPARE(rowCount(QStringLiteral("TLocation")), locations);
        QCOMPARE(rowCount(QStringLiteral("TPay")), 0);

        {
            // The opposite case: with a commit by the owner the row stays. It also shows that a
            // default content, with no colour and no picture, can be stored.
            SqlTransaction owner(KelvorTest::currentDatabase());
            const POSButtonContent content;
            QVERIFY(CampaignDatabase::insertPOSButtonContent(KelvorTest::currentCampaign(), &content) > 0);
            QVERIFY(owner.commit());
        }
        QCOMPARE(rowCount(QStringLiteral("TPOSButtonContent")), 1);
    }
};

KELVOR_TEST(TestSharedRows, mariadb)

} // namespace SharedRowsTests
#include "tst_sharedrows.moc"
