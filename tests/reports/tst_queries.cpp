/*
 * Asks a report parser queries written as dotted paths and compares each answer, its type and its
 * success flag with a table of expected ones. One shop fixture, one picture folder and one
 * translation table are set up first and then shared by the tests, some of which change them. The
 * parser remembers the last query it was asked, so a test that reads that text must do so before
 * asking anything else. Later tests turn to the static and free helpers behind the queries: naming
 * of types, joining and cutting of paths, printing of numbers and searching for text.
 */
#include "campaign/organization.h"
#include "reports/querytext.h"
#include "reports/reporttrad.h"
#include "reports/temporaryfolder.h"
#include "reports/zovparser.h"
#include "reports/reportshop.h"
#include "support/testregistry.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

namespace QueriesTests {

using namespace KELVOR;

namespace {

// The icon is left unset, so a query for it with these infos meets a null image; the other values
// are what the Report rows of answers_data() expect back.
ReportInfos sampleInfos()
{
    // Angle brackets in the author are deliberate input: the row for Report.Author expects them
    // back unescaped.
    ReportInfos infos;
    infos.name = QStringLiteral("Statement");
    infos.version = QStringLiteral("1.2");
    infos.author = QStringLiteral("Ann <ann@example.org>");
    infos.description = QStringLiteral("What a customer owes");
    return infos;
}

/** The file an image tag of a saved picture shows. */
QString taggedFile(const QString &p_tag)
{
    // The pattern takes three slashes itself, so an absolute Unix path is captured with its own
    // leading slash. The anchors at both ends make a tag with anything around it count as no tag,
    // which gives an empty string.
    static const QRegularExpression tag(QStringLiteral("^<img src='file:///(.*)' />$"));
    const QRegularExpressionMatch match = tag.match(p_tag);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

// The parser is built on a raw pointer to the campaign the shop owns. Members are destroyed in
// reverse order of declaration, so m_parser must stay declared after m_shop for the campaign to
// outlive it, and m_folder before both, as it holds the pictures and the translation table.
class TestQueries : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    std::unique_ptr<KelvorTest::ReportShop> m_shop;
    std::unique_ptr<ZOVParser> m_parser;
    // Blue image of 3 by 1 pixels, both kept in memory and saved as logo.png, so that a picture
    // read back from disk can be compared with it.
    QImage m_logo;

    QString pictureFolder() const { return m_folder.path() + QStringLiteral("/pictures"); }

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and skips them all if a check in here fails.
    // The picture folder and its logo must exist before queries name them.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("pictures")));
        m_logo = QImage(3, 1, QImage::Format_ARGB32);
        m_logo.fill(Qt::blue);
        QVERIFY(m_logo.save(pictureFolder() + QStringLiteral("/logo.png")));

        // The table is not handed to the parser below; Strings.tr still has to find it, which is
        // why it is set up here for the language "fr". translationQueryWritesTheTable() opens the
        // same table again with the same language and folder, trailing slash included.
        ReportTrad *trad = ReportTrad::setupTrad(QStringLiteral("fr"), m_folder.path() + QLatin1Char('/'));
        trad->addTraduction(QStringLiteral("Invoice"), QStringLiteral("Facture"));

        m_shop = std::make_unique<KelvorTest::ReportShop>();
        QVERIFY(m_shop->isComplete());
        m_parser = std::make_unique<ZOVParser>(m_shop->campaign.get(), pictureFolder());
    }

    // Each row holds a query, the exact QVariant expected, and whether the query counts as
    // answered. The type of the value matters as much as its content: a row expecting text fails
    // on a number that prints alike.
    void answers_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("ok");

        // Reads UTF-8, which the euro sign in the money rows needs.
        const auto text = [](const char *p_text) { return QVariant(QString::fromUtf8(p_text)); };
        // The general rule for a query that cannot be answered: its own text comes back unchanged
        // and the flag is false. The query also serves as the row's name. Rows that depart from
        // this rule are written out in full.
        const auto unanswered = [&](const char *p_query) {
            QTest::newRow(p_query) << QString::fromUtf8(p_query) << text(p_query) << false;
        };

        // Literals.
        QTest::newRow("empty query is not answered") << QString() << QVariant(QString()) << false;
        QTest::newRow("quoted text, dots and all") << QStringLiteral("\"a.b c\"") << text("a.b c") << true;
        // One quote mark alone already passes for quoted text: the answer is empty, yet counts as
        // answered.
        QTest::newRow("lone double quote") << QStringLiteral("\"") << text("") << true;
        // The expected value is the string "42", not the number. Likewise 0x1F below stays "0x1F"
        // and does not become 31.
        QTest::newRow("integer answers its own text") << QStringLiteral("42") << text("42") << true;
        QTest::newRow("hexadecimal integer too") << QStringLiteral("0x1F") << text("0x1F") << true;
        // Unlike 42, a number with a dot is not taken as a literal.
        unanswered("1.5");
        unanswered("Date.x");
        unanswered("Time.x");

        // Report information, application facts, strings.
        QTest::newRow("Report.Name") << QStringLiteral("Report.Name") << text("Statement") << true;
        QTest::newRow("Report.Version") << QStringLiteral("Report.Version") << text("1.2") << true;
        QTest::newRow("report texts stand as written")
            << QStringLiteral("Report.Author") << text("Ann <ann@example.org>") << true;
        QTest::newRow("Report.Description ignores further components")
            << QStringLiteral("Report.Description.x") << text("What a customer owes") << true;
        unanswered("Report.Title");
        unanswered("Report");
        QTest::newRow("App.Name") << QStringLiteral("App.Name") << text("KELVOR VAQ") << true;
        QTest::newRow("App.Version ignores further components")
            << QStringLiteral("App.Version.Major") << text("2.6") << true;
        // getValue() gives the path as plain text here, without an image tag; the picture itself
        // comes from getPixmapValue().
        QTest::newRow("App.Picture is a path in the picture folder")
            << QStringLiteral("App.Picture(\"logo.png\")")
            << QVariant(pictureFolder() + QStringLiteral("/logo.png")) << true;
        // A name may not leave the picture folder or enter a folder below it, and it must stand in
        // quotes.
        unanswered("App.Picture(\"../logo.png\")");
        unanswered("App.Picture(\"sub/logo.png\")");
        unanswered("App.Picture(logo.png)");
        unanswered("app.Name");
        QTest::newRow("Strings.tr translates") << QStringLiteral("Strings.tr(\"Invoice\")") << text("Facture") << true;
        // A text the table lacks is answered by itself and still counts as answered. Its dot is
        // inside the quotes, so it does not cut the query.
        QTest::newRow("Strings.tr of a new text, dots inside")
            << QStringLiteral("Strings.tr(\"Total. Due\")") << text("Total. Due") << true;
        unanswered("Strings.tr(Invoice)");
        unanswered("Strings.Invoice");

        // Cutting.
        QTest::newRow("blanks around components") << QStringLiteral("Campaign . Customer . 1 . Name")
                                                  << text("Jones") << true;
        QTest::newRow("trailing dot") << QStringLiteral("Campaign.Customer.1.Name.") << text("Jones") << true;
        // Two dots in a row leave an empty component, which is not skipped, whereas the single
        // trailing dot of the row above does no harm.
        unanswered("Campaign..Customer.1.Name");
        unanswered("campaign.Customer.0.Name");
        unanswered("Campaign.\"Customer\".0.Name");
        unanswered("Campaign");
        unanswered("Campaign.Customer");

        // Positions.
        QTest::newRow("position, not stored id") << QStringLiteral("Campaign.Customer.0.Name") << text("Smith") << true;
        // "0x1" is accepted but gives the customer at 0, Smith, and not Jones at 1. A position
        // with no digits, such as "x" below, is refused instead.
        QTest::newRow("hexadecimal position reads as 0")
            << QStringLiteral("Campaign.Customer.0x1.Name") << text("Smith") << true;
        unanswered("Campaign.Customer.x.Name");
        // Positions past the end and below zero are both refused without an answer, as are a path
        // that stops at the position and a field or type name that is unknown.
        unanswered("Campaign.Customer.99999.Name");
        unanswered("Campaign.Customer.-1.Name");
        unanswered("Campaign.Customer.0");
        unanswered("Campaign.Customer.0.Nickname");
        unanswered("Campaign.Donator.0.Name");

        // Value forms.
        QTest::newRow("campaign text as it stands")
            << QStringLiteral("Campaign.Customer.2.Name") << text("Smith & <Sons>") << true;
        QTest::newRow("money") << QStringLiteral("Campaign.Customer.1.TotalAmount") << text("4.50 €") << true;
        // Num turns the formatted "4.50 €" into the double 4.5, which a script can calculate with.
        // Another word in that place, as in the next row, is ignored and the formatted text stays.
        QTest::newRow("money as number") << QStringLiteral("Campaign.Customer.1.TotalAmount.Num")
                                         << QVariant(4.5) << true;
        QTest::newRow("money with another sub-keyword")
            << QStringLiteral("Campaign.Customer.1.TotalAmount.x") << text("4.50 €") << true;
        QTest::newRow("location field") << QStringLiteral("Campaign.Customer.0.Location.City") << text("Paris") << true;
        QTest::newRow("Phone1 is the phone") << QStringLiteral("Campaign.Customer.0.Location.Phone1")
                                             << text("01 23") << true;
        // Here the general rule does not hold: an unknown field of a location gives empty text,
        // not the query, though the flag is still false. A bare Location, two rows on, follows the
        // rule again.
        QTest::newRow("unknown location field answers empty")
            << QStringLiteral("Campaign.Customer.0.Location.Address") << text("") << false;
        unanswered("Campaign.Customer.0.Location");
        // ToDate gives a real QDate. Without it the date is text in the short format of the
        // default locale, so the next row builds its expected value from that locale too.
        QTest::newRow("date") << QStringLiteral("Campaign.Order.0.Date.ToDate") << QVariant(QDate(2010, 1, 31)) << true;
        QTest::newRow("date text") << QStringLiteral("Campaign.Order.0.Date")
                                   << QVariant(QLocale().toString(QDate(2010, 1, 31), QLocale::ShortFormat)) << true;

        // Links and list links.
        QTest::newRow("link to the order's customer")
            << QStringLiteral("Campaign.Order.2.Customer.Name") << text("Jones") << true;
        QTest::newRow("the keyword alone names the customer")
            << QStringLiteral("Campaign.Order.0.Customer") << text("Smith, Alice") << true;
        // Jones has no city: a known field with nothing in it is empty but answered, unlike the
        // unknown field above.
        QTest::newRow("list link, then link")
            << QStringLiteral("Campaign.Customer.1.Order.1.Customer.Location.City") << text("") << true;
        QTest::newRow("list link to Bob's second order")
            << QStringLiteral("Campaign.Customer.1.Order.1.Customer.Name") << text("Jones") << true;
        QTest::newRow("list link reads on after the entry")
            << QStringLiteral("Campaign.Customer.0.Order.0.Date.ToDate") << QVariant(QDate(2010, 1, 31)) << true;
        // The customer at position 1 has two orders, at 0 and 1 of its own list, so 2 is past the
        // end. The position is required as well: a list link cannot stop at its keyword.
        unanswered("Campaign.Customer.1.Order.2.Name");
        unanswered("Campaign.Customer.1.Order.x.Name");
        unanswered("Campaign.Customer.1.Order");
        // The path is rewritten to the customer the order points at before the field is looked up.
        // When the field fails, the text that comes back is therefore the rewritten query, not the
        // one asked.
        QTest::newRow("a link that fails answers the sub-query's text")
            << QStringLiteral("Campaign.Order.2.Customer.Nickname") << text("Campaign.Customer.1.Nickname") << false;
    }

    // The flag starts as the opposite of what is expected, so a call that leaves it untouched
    // fails the test. Types are compared before values because two QVariants holding different
    // numeric types can still compare equal.
    void answers()
    {
        QFETCH(QString, query);
        QFETCH(QVariant, value);
        QFETCH(bool, ok);

        bool answered = !ok;
        const QVariant got = m_parser->getValue(query, sampleInfos(), &answered);
        QCOMPARE(answered, ok);
        QCOMPARE(got.metaType(), value.metaType());
        QCOMPARE(got, value);
    }

    // The time is only checked to be readable in the locale's short format, since the clock moves
    // on between the query and any comparison. The date is compared in full.
    void dateAndTimeAreNow()
    {
        bool ok = false;
        const QString date = m_parser->getValue(QStringLiteral("Date"), ReportInfos(), &ok).toString();
        QVERIFY(ok);
        QCOMPARE(date, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        const QString time = m_parser->getValue(QStringLiteral("Time"), ReportInfos(), &ok).toString();
        QVERIFY(ok);
        QVERIFY(!time.isEmpty());
        QCOMPARE(QLocale().toTime(time, QLocale::ShortFormat).isValid(), true);
    }

    // One parser formats the same date under two default locales in turn. A date text kept from
    // the first document would show up in the second.
    void dateTextsFollowTheLocaleOfEachDocument()
    {
        const QLocale before;
        // A failed QCOMPARE returns from the function at once; the guard still puts the default
        // locale back, on which the date rows of answers() depend.
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        // The date is asked for directly and through a customer's list link, so both ways of
        // reaching it must follow the locale.
        const QString text = QStringLiteral("<?zov print(query('Campaign.Order.0.Date') + '|'"
                                            " + query('Campaign.Customer.0.Order.0.Date')) ?>");
        // On failure the parser's error becomes part of the text, so the comparison fails and
        // shows the reason.
        const auto dates = [&] {
            bool ok = false;
            const QString page = m_parser->parseFile(text, sampleInfos(), 0, ok);
            return ok ? page : QStringLiteral("failed: ") + m_parser->lastError();
        };
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString american = QLocale().toString(QDate(2010, 1, 31), QLocale::ShortFormat);
        QCOMPARE(dates(), american + QLatin1Char('|') + american);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString german = QLocale().toString(QDate(2010, 1, 31), QLocale::ShortFormat);
        // If both locales wrote the date alike, the last comparison would prove nothing about the
        // change.
        QVERIFY(german != american);
        QCOMPARE(dates(), german + QLatin1Char('|') + german);
    }

    // Each pair holds a path through a link and the direct path it should be rewritten to. For the
    // list link, the first order of the customer at 1 is order 1 of the campaign, so a position in
    // the customer's list differs from one in the campaign's.
    void linkAnswersWhatItsSubQueryAnswers_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("subQuery");

        QTest::newRow("link") << QStringLiteral("Campaign.Order.2.Customer.TotalAmount.Num")
                              << QStringLiteral("Campaign.Customer.1.TotalAmount.Num");
        QTest::newRow("link to a missing field") << QStringLiteral("Campaign.Order.0.Customer.Location.Fax2")
                                                 << QStringLiteral("Campaign.Customer.0.Location.Fax2");
        QTest::newRow("list link") << QStringLiteral("Campaign.Customer.1.Order.0.Date")
                                   << QStringLiteral("Campaign.Order.1.Date");
    }

    // lastError() has to be read before the direct query, which would replace it with its own text
    // and make the check pass for nothing. The second row also shows that a failing link must fail
    // the same way as its direct query.
    void linkAnswersWhatItsSubQueryAnswers()
    {
        QFETCH(QString, query);
        QFETCH(QString, subQuery);

        bool linkedOk = false;
        const QVariant linked = m_parser->getValue(query, ReportInfos(), &linkedOk);
        QCOMPARE(m_parser->lastError(), subQuery);
        bool directOk = !linkedOk;
        QCOMPARE(linked, m_parser->getValue(subQuery, ReportInfos(), &directOk));
        QCOMPARE(linkedOk, directOk);
    }

    // The text is kept for answered queries too, so it is no sign of failure by itself. Following
    // links replaces it at each step: the order leads back to the customer at 1, leaving
    // Campaign.Customer.1.Name. The null flag shows that a caller may leave the flag out.
    void lastErrorHoldsLastQueryAsked()
    {
        m_parser->getValue(QStringLiteral("App.Name"), ReportInfos(), nullptr);
        QCOMPARE(m_parser->lastError(), QStringLiteral("App.Name"));
        m_parser->getValue(QStringLiteral("Campaign.Customer.1.Order.1.Customer.Name"), ReportInfos(), nullptr);
        QCOMPARE(m_parser->lastError(), QStringLiteral("Campaign.Customer.1.Name"));
    }

    // With a null campaign, campaign queries fall back to the general rule, while those that need
    // no campaign still work. The flag must be cleared by the first call and set again by the
    // second.
    void parserWithoutCampaignAnswersNoCampaignQuery()
    {
        ZOVParser parser(nullptr, pictureFolder());
        bool ok = true;
        QCOMPARE(parser.getValue(QStringLiteral("Campaign.Customer.0.Name"), ReportInfos(), &ok).toString(),
                 QStringLiteral("Campaign.Customer.0.Name"));
        QVERIFY(!ok);
        QCOMPARE(parser.getValue(QStringLiteral("App.Name"), ReportInfos(), &ok).toString(),
                 QStringLiteral("KELVOR VAQ"));
        QVERIFY(ok);
    }

    // Asking for an unknown text has a lasting effect: it is added to the table as its own
    // translation.
    void translationQueryWritesTheTable()
    {
        bool ok = false;
        m_parser->getValue(QStringLiteral("Strings.tr(\"Paid in full\")"), ReportInfos(), &ok);
        QVERIFY(ok);
        // A second object reads the table anew, so the new entry must have reached the folder. The
        // entry from initTestCase() must have survived the write.
        const ReportTrad reread(QStringLiteral("fr"), m_folder.path() + QLatin1Char('/'));
        QCOMPARE(reread.getAllTraductions().value(QStringLiteral("Paid in full")), QStringLiteral("Paid in full"));
        QCOMPARE(reread.getAllTraductions().value(QStringLiteral("Invoice")), QStringLiteral("Facture"));
    }

    // getValue() answers a picture with an image tag and leaves the picture in a file, which is
    // read back here and compared pixel by pixel. Both sides need one format, as an image loaded
    // from PNG may come in another.
    void picturesAreSavedInThePrivateFolder()
    {
        bool ok = false;
        const QString tag = m_parser->getValue(QStringLiteral("Campaign.Customer.0.Picture"), ReportInfos(), &ok).toString();
        QVERIFY(ok);
        const QString file = taggedFile(tag);
        QVERIFY2(file.startsWith(QLatin1Char('/')), qPrintable(tag)); // four slashes after "file:"
        QCOMPARE(QFileInfo(file).absolutePath(), TemporaryFolder::path());
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_ARGB32), m_shop->picture);
        // Masking leaves just the read rights of group and others; the result must be empty, so
        // neither may list the folder.
        QCOMPARE(QFile::permissions(TemporaryFolder::path()) & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());
    }

    // File names end in two numbers joined by a dash. Only the second is compared: it must grow by
    // exactly one from one saved picture to the next, which keeps their names apart.
    void picturesOfOneSecondGetSuccessiveCounts()
    {
        static const QRegularExpression name(QStringLiteral("/(\\d+)-(\\d+)\\.png$"));
        const QRegularExpressionMatch first = name.match(taggedFile(ZOVParser::savePixmapToTempPath(m_logo)));
        const QRegularExpressionMatch second = name.match(taggedFile(ZOVParser::savePixmapToTempPath(m_logo)));
        QVERIFY(first.hasMatch() && second.hasMatch());
        QCOMPARE(second.captured(2).toInt(), first.captured(2).toInt() + 1);
    }

    // A null icon still counts as answered and gives a well-formed tag, but no file is written
    // under the name it shows. With an icon set, the same query leaves a file behind.
    void nullPictureStillGivesATag()
    {
        ReportInfos infos;
        bool ok = false;
        const QString tag = m_parser->getValue(QStringLiteral("Report.Icon"), infos, &ok).toString();
        QVERIFY(ok);
        const QString file = taggedFile(tag);
        QVERIFY(!file.isEmpty());
        QVERIFY(!QFile::exists(file));
        infos.icon = m_logo;
        QVERIFY(QFile::exists(taggedFile(m_parser->getValue(QStringLiteral("Report.Icon"), infos, &ok).toString())));
    }

    // The last column is a key that pictureQueries() turns into an image: "logo", "alice", or
    // empty for a null image. Null alone does not mean failure: a missing file or a customer
    // without a picture is answered with null and true, whereas a refused name or an absent object
    // gives null and false.
    void pictureQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("picture");

        QTest::newRow("picture file") << QStringLiteral("App.Picture(\"logo.png\")") << true << QStringLiteral("logo");
        QTest::newRow("missing picture file is answered null")
            << QStringLiteral("App.Picture(\"none.png\")") << true << QString();
        QTest::newRow("picture name with a path") << QStringLiteral("App.Picture(\"../pictures/logo.png\")")
                                                  << false << QString();
        QTest::newRow("organization logo") << QStringLiteral("Campaign.Organization.Picture") << true
                                           << QStringLiteral("logo");
        QTest::newRow("customer picture") << QStringLiteral("Campaign.Customer.0.Picture") << true
                                          << QStringLiteral("alice");
        QTest::newRow("customer without picture") << QStringLiteral("Campaign.Customer.1.Picture") << true
                                                  << QString();
        QTest::newRow("orders have no pictures") << QStringLiteral("Campaign.Order.0.Picture") << false << QString();
        QTest::newRow("no object there") << QStringLiteral("Campaign.Customer.7.Picture") << false << QString();
        QTest::newRow("too short") << QStringLiteral("App") << false << QString();
        QTest::newRow("not a picture") << QStringLiteral("Campaign.Customer.0.Name") << false << QString();
    }

    // The campaign's organization is copied, given the logo and set again, because the shop does
    // not come with this logo and one row asks for it.
    void pictureQueries()
    {
        QFETCH(QString, query);
        QFETCH(bool, ok);
        QFETCH(QString, picture);

        Organization organization = *m_shop->campaign->getOrganization();
        organization.setLogo(m_logo);
        m_shop->campaign->setOrganization(&organization);

        bool answered = !ok;
        const QImage got = m_parser->getPixmapValue(query, &answered);
        QCOMPARE(answered, ok);
        // getPixmapValue() leaves this prefix and the query as the last error even when it
        // succeeds, unlike getValue(), which leaves the bare query. Callers must go by the flag.
        QCOMPARE(m_parser->lastError(), QStringLiteral("Error In Code : ") + query);
        const QImage expected = picture == QLatin1String("logo") ? m_logo
            : picture == QLatin1String("alice")                  ? m_shop->picture
                                                                 : QImage();
        // Converting both sides lets equal pixels match whatever format they were stored in; a
        // null image stays null and equals only another null one.
        QCOMPARE(got.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }

    // The keyword "Adress" is spelt with one d and reports depend on it; the correct spelling is
    // refused. Phone and Phone1 name the same number.
    void locationFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");

        QTest::newRow("Adress with one d") << QStringLiteral("Adress") << QStringLiteral("1 Main St") << true;
        QTest::newRow("City") << QStringLiteral("City") << QStringLiteral("Lyon") << true;
        QTest::newRow("Country") << QStringLiteral("Country") << QStringLiteral("France") << true;
        QTest::newRow("Phone") << QStringLiteral("Phone") << QStringLiteral("p1") << true;
        QTest::newRow("Phone1 is the phone") << QStringLiteral("Phone1") << QStringLiteral("p1") << true;
        QTest::newRow("Phone2") << QStringLiteral("Phone2") << QStringLiteral("p2") << true;
        QTest::newRow("Cellphone") << QStringLiteral("Cellphone") << QStringLiteral("c") << true;
        QTest::newRow("Zipcode") << QStringLiteral("Zipcode") << QStringLiteral("69000") << true;
        QTest::newRow("Email") << QStringLiteral("Email") << QStringLiteral("a@b") << true;
        QTest::newRow("Fax") << QStringLiteral("Fax") << QStringLiteral("f") << true;
        QTest::newRow("Address is no field name") << QStringLiteral("Address") << QString() << false;
        QTest::newRow("case counts") << QStringLiteral("city") << QString() << false;
    }

    // Each setter gets a different value, so a field that reads its neighbour is caught. The
    // function is static and needs neither parser nor campaign.
    void locationFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, ok);

        Location location;
        location.setAddress(QStringLiteral("1 Main St"));
        location.setCity(QStringLiteral("Lyon"));
        location.setCountry(QStringLiteral("France"));
        location.setPhone(QStringLiteral("p1"));
        location.setPhone2(QStringLiteral("p2"));
        location.setCellphone(QStringLiteral("c"));
        location.setZipcode(QStringLiteral("69000"));
        location.setEmail(QStringLiteral("a@b"));
        location.setFax(QStringLiteral("f"));
        bool answered = !ok;
        QCOMPARE(ZOVParser::getLocationValue(field, &location, &answered), QVariant(value));
        QCOMPARE(answered, ok);
    }

    // The numbers are pinned as plain integers, so reordering the type enumeration breaks these
    // rows. An unknown name gives 28 with a false flag; callers must check the flag and not rely
    // on the value alone.
    void typeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("ok");

        QTest::newRow("Customer") << QStringLiteral("Customer") << 0 << true;
        QTest::newRow("Service") << QStringLiteral("Service") << 22 << true;
        QTest::newRow("Order2") << QStringLiteral("Order2") << 7 << true;
        QTest::newRow("Unit") << QStringLiteral("Unit") << 20 << true;
        QTest::newRow("Currency") << QStringLiteral("Currency") << 25 << true;
        QTest::newRow("Expense has no name") << QStringLiteral("Expense") << 28 << false;
        QTest::newRow("case counts") << QStringLiteral("customer") << 28 << false;
    }

    void typeNames()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(bool, ok);

        bool named = !ok;
        QCOMPARE(int(ZOVParser::getObjectTypeFromString(name, named)), type);
        QCOMPARE(named, ok);
    }

    // Joins components with dots from a given index on: of four, start 3 leaves "Name" and start
    // 4, the size of the list, leaves nothing. Empty components are kept, so "a" in quotes,
    // nothing and b become "a"..b, with the quotes still there.
    void reformCode_data()
    {
        QTest::addColumn<QStringList>("components");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("text");

        const QStringList plu = {QStringLiteral("Campaign"), QStringLiteral("PLU"), QStringLiteral("3"),
                                 QStringLiteral("Name")};
        QTest::newRow("from 0") << plu << 0 << QStringLiteral("Campaign.PLU.3.Name");
        QTest::newRow("from 3") << plu << 3 << QStringLiteral("Name");
        QTest::newRow("from the end") << plu << 4 << QString();
        QTest::newRow("empty list") << QStringList() << 0 << QString();
        QTest::newRow("quotes and empty components kept")
            << QStringList{QStringLiteral("\"a\""), QString(), QStringLiteral("b")} << 0
            << QStringLiteral("\"a\"..b");
    }

    void reformCode()
    {
        QFETCH(QStringList, components);
        QFETCH(int, start);
        QFETCH(QString, text);
        QCOMPARE(ZOVParser::reformCode(components, unsigned(start)), text);
    }

    /** Numbers reach scripts and expressions in their shortest exact form, never with an
     *  exponent: a chart reads them back as row values. */
    void numbersPrintInPlainDecimals_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("text");
        // 7.7f widened to a double is about 7.6999998, so a float has to be printed with a float's
        // precision to give "7.7".
        QTest::newRow("float in its shortest form") << QVariant(7.7f) << QStringLiteral("7.7");
        QTest::newRow("float with a half") << QVariant(12.5f) << QStringLiteral("12.5");
        QTest::newRow("double") << QVariant(1234.5) << QStringLiteral("1234.5");
        // QString::number() in its default format would write 1e+06 here, and would cut the large
        // figure below to six digits.
        QTest::newRow("round million") << QVariant(1000000.0) << QStringLiteral("1000000");
        QTest::newRow("round million as a float") << QVariant(1e6f) << QStringLiteral("1000000");
        QTest::newRow("negative figure") << QVariant(-459.17) << QStringLiteral("-459.17");
        QTest::newRow("large figure") << QVariant(123456789012.25) << QStringLiteral("123456789012.25");
        QTest::newRow("ten-thousandth") << QVariant(0.0001) << QStringLiteral("0.0001");
        QTest::newRow("whole numbers as they are") << QVariant(42u) << QStringLiteral("42");
    }

    void numbersPrintInPlainDecimals()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, text);
        QCOMPARE(valueText(number), text);
    }

    /** A query is cut at every dot outside double quotes, each part without its blanks,
     *  empty parts kept but a last one. */
    void queriesAreCutAtDotsOutsideQuotes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("path of an order") << QStringLiteral("Campaign.Order.12345.AmountWithTaxes.Num")
                                          << QStringList{"Campaign", "Order", "12345", "AmountWithTaxes", "Num"};
        QTest::newRow("blanks around the parts") << QStringLiteral(" Campaign . Order .ID ")
                                                 << QStringList{"Campaign", "Order", "ID"};
        QTest::newRow("empty part between two dots") << QStringLiteral("a..b") << QStringList{"a", "", "b"};
        QTest::newRow("empty first part") << QStringLiteral(".a") << QStringList{"", "a"};
        // A dot at the very end adds no part, but a blank after it does: "a. " gives "a" and an
        // empty part, since the blank is trimmed only after the cut.
        QTest::newRow("trailing dot adds nothing") << QStringLiteral("a.b.") << QStringList{"a", "b"};
        QTest::newRow("blank after the last dot") << QStringLiteral("a. ") << QStringList{"a", ""};
        QTest::newRow("no dot") << QStringLiteral("Date") << QStringList{"Date"};
        QTest::newRow("empty query") << QString() << QStringList{};
        QTest::newRow("dots inside quotes stay") << QStringLiteral("Strings.tr(\"a. b\")")
                                                 << QStringList{"Strings", "tr(\"a. b\")"};
        QTest::newRow("dots after the quotes cut again")
            << QStringLiteral("Campaign.FormatCurrency(\"1.5\").x") << QStringList{"Campaign", "FormatCurrency(\"1.5\")", "x"};
        // An unclosed quote protects every dot after it, so the rest of the query stays one part,
        // its quote included.
        QTest::newRow("unclosed quote keeps the rest whole") << QStringLiteral("a.\"b.c") << QStringList{"a", "\"b.c"};
    }

    void queriesAreCutAtDotsOutsideQuotes()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, parts);
        QCOMPARE(splitQuery(query), parts);
    }

    /** The markers of a document are found where QString::indexOf finds them, whichever of
     *  their characters is searched first. */
    void textIsFoundWhereIndexOfFindsIt_data()
    {
        // The anchor is the index of the needle's character to search for first; it may change the
        // speed but not the result. The start position is in the text, and results count from the
        // text's beginning.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("anchor");
        // Full of near misses: "<?xml" shares two characters with the tag, which stands at 41.
        // From there the end marker is at 64, after the tag's own question mark at 42 and the one
        // in the expression at 55.
        const QString page = QStringLiteral("<?xml version=\"1.0\"?><p>Why? <b>a</b></p><?zov print(1 ? 2 : 3) ?>");
        const QString tag = QStringLiteral("<?zov");
        const QString end = QStringLiteral("?>");
        QTest::newRow("tag after a start that is no tag, by its first character") << page << tag << 0 << 0;
        QTest::newRow("tag after a start that is no tag, by its question mark") << page << tag << 0 << 1;
        QTest::newRow("tag by its last character") << page << tag << 0 << 4;
        QTest::newRow("end past question marks that end nothing") << page << end << int(page.indexOf(tag)) << 0;
        QTest::newRow("end by its second character") << page << end << int(page.indexOf(tag)) << 1;
        // From 42, just past the start of the only tag, nothing may be found. An anchor of 1 lands
        // on that tag's question mark, and stepping back from it must not return 41, which lies
        // before the start.
        QTest::newRow("searched from just past a tag") << page << tag << int(page.indexOf(tag)) + 1 << 1;
        QTest::newRow("needle at the very end") << QStringLiteral("ab?>") << end << 0 << 1;
        QTest::newRow("needle cut by the end") << QStringLiteral("ab <?zo") << tag << 0 << 1;
        QTest::newRow("text shorter than the needle") << QStringLiteral("?") << end << 0 << 0;
        QTest::newRow("needle at the start, searched from there") << QStringLiteral("***1***") << QStringLiteral("***")
                                                                  << 0 << 0;
        // From 2 the three stars at 2 to 4 match at once; the match at 1 lies before the start and
        // must not be given.
        QTest::newRow("overlapping candidates") << QStringLiteral("a****b***") << QStringLiteral("***") << 2 << 0;
        QTest::newRow("from the end") << QStringLiteral("abc") << QStringLiteral("c") << 3 << 0;
        QTest::newRow("from past the end") << QStringLiteral("abc") << QStringLiteral("c") << 4 << 0;
        QTest::newRow("empty needle stands where the search starts") << QStringLiteral("abc") << QString() << 2 << 0;
        // Index 9 lies outside the five characters of the tag; it must be treated as 0 and not
        // read past the needle.
        QTest::newRow("anchor past the needle's end counts as its first character") << page << tag << 0 << 9;
    }

    // QString::indexOf() is the reference, so the rows need no expected position, and -1 for a
    // needle that is absent is covered as well.
    void textIsFoundWhereIndexOfFindsIt()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(int, from);
        QFETCH(int, anchor);
        QCOMPARE(findText(text, needle, from, anchor), text.indexOf(needle, from));
    }
};

KELVOR_TEST(TestQueries)

} // namespace QueriesTests
#include "tst_queries.moc"
