/*
 * Runs the settings and message functions of WebInterface on each database engine and compares
 * what the object answers with what the tables hold. A test makes its own database, so no rows
 * pass from one run to the next, and most tests also make a file campaign for the vendor side.
 * Settings are first written through the helper `setUp`. A second WebInterface on the same
 * database then shows what was really stored, not just remembered by the first. Refused writes are
 * provoked with refuseWrites, and messages are inserted with plain SQL because the web site is
 * their writer.
 */
#include "campaign/campaign.h"
#include "campaign/message.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "storage/webinterface.h"
#include "support/campaigntestaccess.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QTest>
#include <memory>

namespace WebInterfaceTests {

using namespace KELVOR;
using KelvorTest::TestDatabase;
using KelvorTest::column;
using KelvorTest::rowCount;

namespace {

// Quotes, a backslash and a percent sign: values that a statement made of text would break on.
const QString FTP_USER = QStringLiteral("o'neil\\web");
const QString FTP_PASSWORD = QStringLiteral("pa'ss\"word%");
// The path's last slash and the query have to survive the trip through text: setting 16 holds
// toString() of this URL, and getWebsiteUrl() must give back an equal QUrl.
const QUrl SITE_URL(QStringLiteral("http://shop.example.org/fair/?lang=en"));

/** The settings a first setup writes with the arguments of `setUp`, ids 0 to 18; 17 is
 *  left out (the new category's id). */
QStringList firstSettings()
{
    // The position in the list is the setting's id: the FTP host is 0, the five empty texts are 5
    // to 9, the site's URL is 16 and the database host is 18. The tests call at(id) for each id
    // below NUMBER_OF_PROPERTIES, so a new property needs an entry here at its own place.
    return {QStringLiteral("ftp.example.org"), QStringLiteral("/www/fair"), FTP_USER, FTP_PASSWORD,
            QStringLiteral("default"), QString(), QString(), QString(), QString(), QString(),
            QStringLiteral("webmaster@example.com"), QStringLiteral("true"), QStringLiteral("true"),
            QStringLiteral("true"), QStringLiteral("true"), QStringLiteral("true"),
            SITE_URL.toString(), QString(), QStringLiteral("db.example.org")};
}

// Only the FTP host can be varied. A second call with another host therefore changes a single
// argument, and any other difference found afterwards comes from the setup itself.
bool setUp(WebInterface &p_web, const QString &p_ftpHost = QStringLiteral("ftp.example.org"))
{
    return p_web.setupPXN(p_ftpHost, QStringLiteral("/www/fair"), FTP_USER, FTP_PASSWORD, SITE_URL,
                          QStringLiteral("db.example.org"));
}

// Goes from the number to the property with intToProperty, so that a loop over ids can compare
// settings with the list of firstSettings by position.
QString setting(const WebInterface &p_web, int p_id)
{
    return p_web.getProperty(WebInterface::intToProperty(p_id));
}

// The vendors of the campaign, as "name first name (category id)".
QStringList vendors(const Campaign &p_campaign)
{
    QStringList list;
    for (unsigned int i = 0; i < p_campaign.getNumberOfVendors(); ++i) {
        const Vendor *vendor = p_campaign.getVendor(i);
        // The first arg fills %1 and %2 in one pass and the second puts the number into the
        // remaining %3: name "Smith", first name "Ann" and category 5 give "Smith Ann (5)".
        list << QStringLiteral("%1 %2 (%3)").arg(vendor->getName(), vendor->getFirstName()).arg(vendor->getCategoryId());
    }
    return list;
}

/** A row of TMessage as the web site writes it; its id, 0 when the insert failed. */
quint32 leaveMessage(int p_priority, const QString &p_author, const QString &p_email,
                     const QDateTime &p_when, const QString &p_subject, const QString &p_text)
{
    // Flag is always written as 1, which the message test expects to read back as true. Priority
    // is a plain number here, so a value without a matching MessagePriority can be stored too.
    SqlStatement insert(KelvorTest::currentDatabase(),
                        QStringLiteral("INSERT INTO TMessage (Flag, Priority, Author, AuthorEmail, SentAt, "
                                       "Subject, Text) VALUES (1, :priority, :author, :email, :sent, "
                                       ":subject, :text)"));
    insert.bind(QStringLiteral(":priority"), p_priority)
        .bind(QStringLiteral(":author"), p_author)
        .bind(QStringLiteral(":email"), p_email)
        .bind(QStringLiteral(":sent"), p_when)
        .bind(QStringLiteral(":subject"), p_subject)
        .bind(QStringLiteral(":text"), p_text);
    return insert.exec() ? insert.lastInsertId() : 0;
}

} // namespace

/** The web site's settings (TPXN) and visitors' messages (TMessage) on both engines. The
 *  web interface works on the test database; a file campaign in memory stands for the
 *  campaign's objects, where the setup adds the web vendors' category and vendor. */
class TestWebInterface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the function ending in _data first and then runs the test of the same name
    // once for each row it added, here one per engine. The pairs below work the same way.
    void setupWritesEverySetting_data() { TestDatabase::addEngineRows(); }
    void setupWritesEverySetting()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = KelvorTest::fileCampaign();
        // Entry 17 is still empty at this point. The category's id is known only once the setup
        // has made the category, and it is filled in before the lists are compared.
        QStringList expected = firstSettings();
        {
            // The inner block ends this object's life before the rows are counted and a second
            // object is opened, so the later checks rest on the database alone.
            WebInterface web(database->database(), campaign.get());
            // A setting without a row reads as an empty text, not as an error.
            QVERIFY(setting(web, 0).isEmpty());
            QVERIFY2(setUp(web), qPrintable(database->database()->getLastDBError()));

            QCOMPARE(campaign->getNumberOfVendorCats(), 1u);
            const VendorCat *category = campaign->getVendorCat(0);
            QCOMPARE(category->getName(), QStringLiteral("Web Vendors"));
            expected[17] = QString::number(category->getId());
            QCOMPARE(vendors(*campaign), QStringList{QStringLiteral("Web Vendor Default (%1)").arg(expected[17])});
            QCOMPARE(campaign->getVendor(0)->getInformations(),
                     QStringLiteral("This is the default web vendor. All Web Sales will be made by this vendor."));
            // This loop asks the object that did the writing. The same list is compared twice more
            // below, with the raw rows and with a new object, which tells a wrong value in memory
            // from a wrong one in the table.
            for (int id = 0; id < WebInterface::NUMBER_OF_PROPERTIES; ++id)
                QCOMPARE(setting(web, id), expected.at(id));
        }
        // Empty settings get a row as well: ids 5 to 9 have no text but are counted here.
        QCOMPARE(rowCount(QStringLiteral("TPXN")), WebInterface::NUMBER_OF_PROPERTIES);
        for (int id = 0; id < WebInterface::NUMBER_OF_PROPERTIES; ++id)
            QCOMPARE(column(QStringLiteral("TPXN"), QStringLiteral("Value"), id).toString(), expected.at(id));

        // A campaign opened again reads what the first one wrote.
        const WebInterface reopened(database->database(), campaign.get());
        for (int id = 0; id < WebInterface::NUMBER_OF_PROPERTIES; ++id)
            QCOMPARE(setting(reopened, id), expected.at(id));
        QCOMPARE(reopened.getWebsiteUrl(), SITE_URL);
    }

    void secondSetupKeepsTheSite_data() { TestDatabase::addEngineRows(); }
    void secondSetupKeepsTheSite()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = KelvorTest::fileCampaign();
        WebInterface web(database->database(), campaign.get());
        QVERIFY(setUp(web));
        // The id is remembered so that the end of the test can tell a category that was kept from
        // one that was made anew.
        const QString category = setting(web, 17);
        // Both values differ from what the first setup left, an empty text and "true". If the
        // second setup wrote its defaults again, ids 5 and 14 would show it below.
        QVERIFY(web.setProperty(PXNProperty::MainPageText, QStringLiteral("Welcome to the fair")));
        QVERIFY(web.setProperty(PXNProperty::AllowOnlineOrders, QStringLiteral("false")));

        QVERIFY2(setUp(web, QStringLiteral("ftp2.example.org")), qPrintable(database->database()->getLastDBError()));

        // The count stays at one row per property, so the second setup changes existing rows and
        // does not add to them.
        QCOMPARE(rowCount(QStringLiteral("TPXN")), WebInterface::NUMBER_OF_PROPERTIES);
        QCOMPARE(campaign->getNumberOfVendorCats(), 1u);
        QCOMPARE(campaign->getNumberOfVendors(), 1u);
        const WebInterface reopened(database->database(), campaign.get());
        // The host given to the second call replaces the old one, while the page text, the order
        // switch and the category stay as they were.
        QCOMPARE(setting(reopened, 0), QStringLiteral("ftp2.example.org"));
        QCOMPARE(setting(reopened, 5), QStringLiteral("Welcome to the fair"));
        QCOMPARE(setting(reopened, 14), QStringLiteral("false"));
        QCOMPARE(setting(reopened, 17), category);
    }

    // A category that setting 17 names no more (removed since) is made again, once.
    void setupReplacesAMissingCategory_data() { TestDatabase::addEngineRows(); }
    void setupReplacesAMissingCategory()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = KelvorTest::fileCampaign();
        WebInterface web(database->database(), campaign.get());
        // The new campaign has no vendor category, so 41 points at nothing. Only this one row
        // exists before the setup, which must then change it and insert the others.
        QVERIFY(web.setProperty(PXNProperty::WebVendorCategory, QStringLiteral("41")));

        // The first call finds no category 41, makes one and stores its id. The second finds that
        // id valid and must add neither a category nor a vendor.
        QVERIFY(setUp(web));
        QVERIFY(setUp(web));

        QCOMPARE(campaign->getNumberOfVendorCats(), 1u);
        const QString id = QString::number(campaign->getVendorCat(0)->getId());
        QCOMPARE(setting(web, 17), id);
        // Reading the column directly shows that the new id replaced "41" in the table and not
        // only in the object.
        QCOMPARE(column(QStringLiteral("TPXN"), QStringLiteral("Value"), 17).toString(), id);
        QCOMPARE(vendors(*campaign), QStringList{QStringLiteral("Web Vendor Default (%1)").arg(id)});
    }

    void refusedSettingIsReported_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("statement");
        // Two rows for each engine, as a setting is written by INSERT when its row is new and by
        // UPDATE when it exists, and either can fail on its own.
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "new row refused") << QStringLiteral("INSERT");
            TestDatabase::newRow(engine, "change refused") << QStringLiteral("UPDATE");
        }
    }
    void refusedSettingIsReported()
    {
        QFETCH(QString, engine);
        QFETCH(QString, statement);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = KelvorTest::fileCampaign();
        WebInterface web(database->database(), campaign.get());
        // This has to come before the refusal. It gives SiteStyle a row, so that writing it again
        // is an UPDATE, while FtpHost has none and still needs an INSERT.
        QVERIFY(web.setProperty(PXNProperty::SiteStyle, QStringLiteral("default")));
        QVERIFY(KelvorTest::refuseWrites(*database, QStringLiteral("TPXN"), statement));

        const PXNProperty property = statement == QLatin1String("INSERT") ? PXNProperty::FtpHost : PXNProperty::SiteStyle;
        // Empty for FtpHost and "default" for SiteStyle. The object must go on answering this
        // after the failure, so its own copy may change only when the database accepted the write.
        const QString before = web.getProperty(property);
        QVERIFY(!web.setProperty(property, QStringLiteral("changed")));
        QVERIFY(database->database()->getLastDBError().contains(QLatin1String("refused")));
        QCOMPARE(web.getProperty(property), before);
    }

    // The settings are one change: nothing of them stays; the web vendor comes all the same.
    void refusedSetupLeavesNoSetting_data() { TestDatabase::addEngineRows(); }
    void refusedSetupLeavesNoSetting()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = KelvorTest::fileCampaign();
        WebInterface web(database->database(), campaign.get());
        // The table is empty, so the setup can store its settings only by INSERT, and refusing
        // that statement is enough to make it fail.
        QVERIFY(KelvorTest::refuseWrites(*database, QStringLiteral("TPXN"), QStringLiteral("INSERT")));

        QVERIFY(!setUp(web));
        QCOMPARE(rowCount(QStringLiteral("TPXN")), 0);
        // The table having no rows is not enough: the object must not answer with values that the
        // failed setup had already taken over.
        for (int id = 0; id < WebInterface::NUMBER_OF_PROPERTIES; ++id)
            QVERIFY(setting(web, id).isEmpty());
        QCOMPARE(vendors(*campaign).size(), 1);
    }

    void valuesAreBoundUnchanged_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("value");
        for (const QString &engine : TestDatabase::engines()) {
            TestDatabase::newRow(engine, "quotes and a backslash") << QStringLiteral("It's \"ours\" \\ 100%");
            // Put into the text of a statement, this value would close the quoted literal and
            // empty the table. Bound as a value it is plain text, and the row count at the end of
            // the test confirms that the rows are still there.
            TestDatabase::newRow(engine, "statement in a text") << QStringLiteral("x'); DELETE FROM TPXN; --");
            TestDatabase::newRow(engine, "lines and accents") << QStringLiteral("Bienvenue à la fête\nde l'école");
        }
    }
    void valuesAreBoundUnchanged()
    {
        QFETCH(QString, engine);
        QFETCH(QString, value);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        const auto campaign = KelvorTest::fileCampaign();
        {
            WebInterface web(database->database(), campaign.get());
            // The setup makes all rows first, so the two writes that follow change existing rows
            // and the final count stays at NUMBER_OF_PROPERTIES.
            QVERIFY(setUp(web));
            QVERIFY(web.setProperty(PXNProperty::AboutUsPageText, value));
            QVERIFY(web.changeWebsiteUrl(QUrl(QStringLiteral("https://example.org/a'b"))));
        }
        const WebInterface reopened(database->database(), campaign.get());
        QCOMPARE(reopened.getProperty(PXNProperty::AboutUsPageText), value);
        QCOMPARE(reopened.getWebsiteUrl(), QUrl(QStringLiteral("https://example.org/a'b")));
        QCOMPARE(rowCount(QStringLiteral("TPXN")), WebInterface::NUMBER_OF_PROPERTIES);
    }

    void messagesAreCountedReadAndDeleted_data() { TestDatabase::addEngineRows(); }
    void messagesAreCountedReadAndDeleted()
    {
        QFETCH(QString, engine);
        const auto database = TestDatabase::create(engine);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // The message functions are used without a campaign; only the database is needed for them.
        WebInterface web(database->database(), nullptr);
        QCOMPARE(web.getNumberOfMessages(), 0);

        // Seconds other than zero make the comparison of getDateTime() notice a time stored only
        // to the minute. There are no milliseconds to lose.
        const QDateTime when(QDate(2024, 3, 9), QTime(18, 45, 12));
        const quint32 first = leaveMessage(1, QStringLiteral("Ana O'Hara"), QStringLiteral("ana@example.org"), when,
                                           QStringLiteral("Opening hours"), QStringLiteral("Are you open on <b>Sunday</b>?"));
        // This message has the two special cases: a null e-mail address and priority 7, which must
        // be read as Normal, whereas priority 1 of the first message is read as High.
        const quint32 second = leaveMessage(7, QStringLiteral("Anonymous"), QString(), when.addDays(1),
                                            QStringLiteral("Thanks"), QStringLiteral("Lovely fair"));
        QVERIFY(first != 0 && second != 0);
        QCOMPARE(web.getNumberOfMessages(), 2);
        QCOMPARE(web.getMessageIds(), (QList<unsigned int>{first, second}));

        bool ok = false;
        const Message message = web.getMessage(first, ok);
        QVERIFY(ok);
        QCOMPARE(message.getId(), int(first));
        QVERIFY(message.getFlag());
        QCOMPARE(message.getPriority(), MessagePriority::High);
        QCOMPARE(message.getAuthor(), QStringLiteral("Ana O'Hara"));
        QCOMPARE(message.getAuthorEmail(), QStringLiteral("ana@example.org"));
        QCOMPARE(message.getDateTime(), when);
        QCOMPARE(message.getSubject(), QStringLiteral("Opening hours"));
        QCOMPARE(message.getText(), QStringLiteral("Are you open on <b>Sunday</b>?"));
        // A priority the program does not know is a normal one.
        QCOMPARE(web.getMessage(second, ok).getPriority(), MessagePriority::Normal);
        QVERIFY(ok);

        // An id ten above the last one inserted has no row. The result then has an empty author
        // and an invalid date, so callers have to look at `ok` before using it.
        const Message missing = web.getMessage(second + 10, ok);
        QVERIFY(!ok);
        QVERIFY(missing.getAuthor().isEmpty() && !missing.getDateTime().isValid());

        // Deleting an id without a row still returns true, as the result tells whether the
        // statement ran and not whether a row went. The unchanged count shows that nothing else
        // was deleted.
        QVERIFY(web.deleteMessage(second + 10));
        QCOMPARE(web.getNumberOfMessages(), 2);
        QVERIFY(web.deleteMessage(first));
        QCOMPARE(web.getNumberOfMessages(), 1);
        QCOMPARE(web.getMessageIds(), QList<unsigned int>{second});
        // Only `ok` matters here. The deleted message must be gone and the other one must still be
        // readable.
        web.getMessage(first, ok);
        QVERIFY(!ok);
        web.getMessage(second, ok);
        QVERIFY(ok);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included at the
// end of that same file.
KELVOR_TEST(TestWebInterface, mariadb)

} // namespace WebInterfaceTests
#include "tst_webinterfacesql.moc"
