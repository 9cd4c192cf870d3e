/*
 * Checks the CSV and QIF files a campaign exports, down to their bytes. The first class works on
 * CSVWriter alone: the quoting of a field, the apostrophes that keep a spreadsheet from running it
 * as a formula, their removal on reading, the table of lines and the writing. The second fills the
 * campaign of a MoneyBox, exports people or transactions into a temporary directory and compares
 * the whole file, so column order, row order and line ends are fixed too. Formatted ids are put
 * into the expected transaction texts at run time.
 */
#include "campaign/campaign.h"
#include "campaign/csvwriter.h"
#include "campaign/logininfos.h"
#include "campaign/utilities.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donator.h"
#include "people/payment.h"
#include "people/vendor.h"
#include "support/moneybox.h"
#include "support/personcategories.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace CSVWriterTests {

using namespace KELVOR;
using KelvorTest::MoneyBox;

namespace {

// A file that cannot be opened gives a marker and not an empty array, because an empty file is a
// valid result in objectListFailures(). It is opened without text mode, so line ends are compared
// as they are stored.
QByteArray fileBytes(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestCSVWriter : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a field and its final form in the file, outer quotes included. A field that
    // starts with =, +, - or @ gets an apostrophe unless the whole of it is a signed number.
    void quoting_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("inner quotes doubled") << QStringLiteral("She said \"hi\"")
                                              << QStringLiteral("\"She said \"\"hi\"\"\"");
        QTest::newRow("comma and semicolon kept") << QStringLiteral("a,b;c") << QStringLiteral("\"a,b;c\"");
        // Null and empty look the same in the file, so a reader cannot tell them apart.
        QTest::newRow("empty field") << QString(QStringLiteral("")) << QStringLiteral("\"\"");
        QTest::newRow("null field") << QString() << QStringLiteral("\"\"");
        // What a spreadsheet would run as a formula is written as text.
        QTest::newRow("formula") << QStringLiteral("=1+2") << QStringLiteral("\"'=1+2\"");
        // A leading sign alone does not make a number: this text has spaces between its digits and
        // is protected, while "+5" below stays as it is.
        QTest::newRow("plus sign before text") << QStringLiteral("+33 1 23 45") << QStringLiteral("\"'+33 1 23 45\"");
        QTest::newRow("minus sign before a formula")
            << QStringLiteral("-2+3+cmd|' /C calc'!A0") << QStringLiteral("\"'-2+3+cmd|' /C calc'!A0\"");
        QTest::newRow("at sign, inner quotes still doubled")
            << QStringLiteral("@SUM(\"x\")") << QStringLiteral("\"'@SUM(\"\"x\"\")\"");
        QTest::newRow("a lone minus") << QStringLiteral("-") << QStringLiteral("\"'-\"");
        // The added apostrophe lets the reading side always take away exactly one. If ''=x were
        // written unchanged, it would be read back as '=x.
        QTest::newRow("apostrophes before a formula get one more")
            << QStringLiteral("''=x") << QStringLiteral("\"'''=x\"");
        // An apostrophe here would turn the amount into text, and a spreadsheet could no longer
        // add it up.
        QTest::newRow("negative amount stays a number") << QStringLiteral("-12.50") << QStringLiteral("\"-12.50\"");
        QTest::newRow("grouped negative amount stays a number")
            << QStringLiteral("-1,234.50") << QStringLiteral("\"-1,234.50\"");
        QTest::newRow("signed number stays") << QStringLiteral("+5") << QStringLiteral("\"+5\"");
        // No formula character follows the apostrophe, so nothing is added, and the reading side
        // must leave this one in place.
        QTest::newRow("an apostrophe before plain text stays alone") << QStringLiteral("'tis")
                                                                    << QStringLiteral("\"'tis\"");
        QTest::newRow("formula character inside the text") << QStringLiteral("a=b") << QStringLiteral("\"a=b\"");
        // A spreadsheet may drop a leading tab or carriage return and run what follows, or
        // cut the field at a line break: the text gets an apostrophe in front, and the
        // formula character one right before it, so that every piece starts as text.
        QTest::newRow("tab before a formula") << QStringLiteral("\t=1+2") << QStringLiteral("\"'\t'=1+2\"");
        QTest::newRow("carriage return before a formula")
            << QStringLiteral("\r@SUM(A1)") << QStringLiteral("\"'\r'@SUM(A1)\"");
        QTest::newRow("tab before a minus sign") << QStringLiteral("\t-2+3") << QStringLiteral("\"'\t'-2+3\"");
        QTest::newRow("carriage return and line feed before a plus sign")
            << QStringLiteral("\r\n+cmd") << QStringLiteral("\"'\r\n'+cmd\"");
        QTest::newRow("tab inside the text") << QStringLiteral("a\t=b") << QStringLiteral("\"a\t=b\"");
        // The first character decides about the apostrophe in front. A tab or carriage return gets
        // one, a line feed does not, even with a tab after it as two rows below. The formula
        // character gets its own in either case.
        QTest::newRow("line feed before a formula") << QStringLiteral("\n=1+1") << QStringLiteral("\"\n'=1+1\"");
        QTest::newRow("line feeds before a formula") << QStringLiteral("\n\n@SUM(A1)")
                                                     << QStringLiteral("\"\n\n'@SUM(A1)\"");
        QTest::newRow("line feed and tab before a minus sign")
            << QStringLiteral("\n\t-2+3") << QStringLiteral("\"\n\t'-2+3\"");
        // The vertical tab behaves like the line feed: nothing in front, one apostrophe before the
        // formula character.
        QTest::newRow("another control character before a formula")
            << QStringLiteral("\x0b=1") << QStringLiteral("\"\x0b'=1\"");
        QTest::newRow("apostrophe, line feed, formula") << QStringLiteral("'\n=1") << QStringLiteral("\"'\n'=1\"");
        // The same rule as for ''=x, applied after a line break: the text's own apostrophe stays
        // and one more is added, so that reading can remove one.
        QTest::newRow("line feed, apostrophe, formula: one more")
            << QStringLiteral("\n'=1") << QStringLiteral("\"\n''=1\"");
        // The exception for numbers holds only when the number starts the field. After a line
        // break even -5 is treated as a possible formula.
        QTest::newRow("line feed before a negative number") << QStringLiteral("\n-5") << QStringLiteral("\"\n'-5\"");
        QTest::newRow("line feed before plain text stays") << QStringLiteral("\nSmith") << QStringLiteral("\"\nSmith\"");
        QTest::newRow("line feed before an apostrophe and text stays")
            << QStringLiteral("\n'tis") << QStringLiteral("\"\n'tis\"");
        // The leading carriage return brings the apostrophe although no text follows.
        QTest::newRow("only line breaks") << QStringLiteral("\r\n") << QStringLiteral("\"'\r\n\"");
    }

    void quoting()
    {
        QFETCH(QString, field);
        QFETCH(QString, quoted);
        QCOMPARE(CSVWriter::processCSVString(field), quoted);
        // The reading side gives the text back, whatever it was.
        QCOMPARE(CSVWriter::fromFormulaSafe(CSVWriter::formulaSafe(field)), field);
    }

    // Files the program wrote before a formula character after a leading line break got its
    // apostrophe read back to the texts they were written from.
    void fieldsOfEarlierFilesReadBack_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // The only apostrophe stands in front and none before the equals sign. The reading side
        // has to accept this form as well as the present '\t'=1+2, from which it removes both.
        QTest::newRow("tab before a formula") << QStringLiteral("'\t=1+2") << QStringLiteral("\t=1+2");
        QTest::newRow("carriage return and line feed before a plus sign")
            << QStringLiteral("'\r\n+cmd") << QStringLiteral("\r\n+cmd");
        QTest::newRow("tab before text") << QStringLiteral("'\tSmith") << QStringLiteral("\tSmith");
        QTest::newRow("formula") << QStringLiteral("'=1+2") << QStringLiteral("=1+2");
        // Of three apostrophes one goes and two stay, the reverse of the row for apostrophes
        // before a formula in quoting_data().
        QTest::newRow("apostrophes before a formula") << QStringLiteral("'''=x") << QStringLiteral("''=x");
    }

    void fieldsOfEarlierFilesReadBack()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QCOMPARE(CSVWriter::fromFormulaSafe(field), text);
    }

    void tableShape()
    {
        CSVWriter writer(QStringLiteral("x.csv"));
        QCOMPARE(writer.maxColCount(), 0u);
        writer.setItem(2, 3, QStringLiteral("d"));
        QCOMPARE(writer.rowCount(), 3u);
        QCOMPARE(writer.line(2), (QStringList{QString(), QString(), QString(), QStringLiteral("d")}));
        // Checked apart from the comparison above, which would also accept an empty string. Cells
        // that were only filled in are null, while a position outside the table gives an empty
        // string that is not null.
        QVERIFY(writer.line(2).at(0).isNull());
        QCOMPARE(writer.maxColCount(), 4u);
        QCOMPARE(writer.itemAt(2, 3), QStringLiteral("d"));
        QVERIFY(!writer.itemAt(2, 4).isNull() && writer.itemAt(2, 4).isEmpty());
        QCOMPARE(writer.itemAt(9, 0), QString(QStringLiteral("")));
        QVERIFY(!writer.removeLine(writer.rowCount()));
        QVERIFY(writer.removeLine(0));
        QCOMPARE(writer.rowCount(), 2u);
        // An empty path is ignored and the old one stays.
        writer.setFilePath(QString());
        QCOMPARE(writer.filePath(), QStringLiteral("x.csv"));
        writer.clear();
        QCOMPARE(writer.rowCount(), 0u);
    }

    void writing_data()
    {
        QTest::addColumn<int>("separator");
        QTest::addColumn<QByteArray>("bytes");
        // The second line has no fields and is written as a bare line break. The third was filled
        // up to column 2, and its two null cells come out as empty quoted fields.
        const QByteArray lines = "\"a\",\"b \"\"c\"\"\"\n\n\"\",\"\",\"é\"\n";
        QTest::newRow("comma") << 0 << lines;
        // Replacing every comma is enough to get the expected bytes because none of the fields
        // contains one.
        QTest::newRow("semicolon") << 1 << QByteArray(lines).replace(',', ';');
        QTest::newRow("any other value writes semicolons") << 7 << QByteArray(lines).replace(',', ';');
    }

    void writing()
    {
        QFETCH(int, separator);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        CSVWriter writer(dir.filePath(QStringLiteral("out.csv")));
        writer.setSeparator(CSVValueSeparator(separator));
        writer.addLine({QStringLiteral("a"), QStringLiteral("b \"c\"")});
        // The line without fields still takes index 1, so the setItem() call below creates the
        // third line.
        writer.addLine({});
        writer.setItem(2, 2, QStringLiteral("é"));
        QVERIFY(writer.writeToFile());
        QVERIFY(writer.errorString().isNull());
        QCOMPARE(fileBytes(writer.filePath()), bytes);
    }

    // The two failures differ: without a path there is no error text at all, while a path in a
    // missing directory gives one. Callers must therefore go by the return value and not by
    // errorString().
    void failedWrites()
    {
        // The braces matter: with parentheses this line would declare a function.
        CSVWriter empty{QString()};
        QVERIFY(!empty.writeToFile());
        QVERIFY(empty.errorString().isNull());
        QTemporaryDir dir;
        CSVWriter unwritable(dir.filePath(QStringLiteral("missing/out.csv")));
        QVERIFY(!unwritable.writeToFile());
        QVERIFY(!unwritable.errorString().isEmpty());
    }
};

/** Customers, vendors and donators of a small campaign with sexes, logins and a text that
 *  needs quoting, and the money of MoneyBox with quotes and line breaks in its texts. */
class TestExports : public QObject
{
    Q_OBJECT

private slots:
    void objectLists_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("separator");
        QTest::addColumn<QString>("expected");
        // The columns are id, last name, first name, sex, category id and login. Alice shows the
        // specific id set in objectLists(). Bob gets none there and appears with his number 101,
        // and his sex and login, which are not set there either, come out as empty fields and not
        // as "Unknown".
        QTest::newRow("customers") << int(ObjectType::Customer) << 0
            << QStringLiteral("\"C-A\",\"Smith\",\"Alice \"\"Al\"\"\",\"F\",\"CC-1\",\"alice\"\n"
                              "\"101\",\"Jones\",\"Bob\",\"\",\"CC-1\",\"\"\n");
        QTest::newRow("vendors with semicolons") << int(ObjectType::Vendor) << 1
            << QStringLiteral("\"100\";\"Vance\";\"Victor\";\"M\";\"VC-1\";\"vic\"\n");
        // Donators have only the first four columns, without category and login.
        QTest::newRow("donators") << int(ObjectType::Donator) << 0
            << QStringLiteral("\"100\",\"Dahl\",\"Dora\",\"F\"\n");
    }

    void objectLists()
    {
        QFETCH(int, type);
        QFETCH(int, separator);
        QFETCH(QString, expected);
        // The box supplies the campaign with its people and categories. What the rows expect
        // beyond that is set below, so a change here needs the same change in objectLists_data().
        MoneyBox box;
        QVERIFY(box.isComplete());
        box.campaign->getCustomerCat(0)->setSpecificID(QStringLiteral("CC-1"));
        box.campaign->getVendorCat(0)->setSpecificID(QStringLiteral("VC-1"));
        box.alice->setSpecificID(QStringLiteral("C-A"));
        box.alice->setFirstName(QStringLiteral("Alice \"Al\""));
        box.alice->setSex(Sex::Female);
        // A login name and a password hash are both set, but only the name may appear in the file.
        // The expected line would show a leaked hash as an extra or wrong field.
        box.alice->setLoginInfos(QStringLiteral("alice"), hashMD5(QStringLiteral("pw")));
        Vendor *victor = box.campaign->addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), 1);
        QVERIFY(victor);
        victor->setSex(Sex::Male);
        victor->setLoginInfos(QStringLiteral("vic"), hashMD5(QStringLiteral("pw")));
        box.dora->setSex(Sex::Female);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("people.csv"));
        // Starts with a text so that success has to clear it. The check after the export wants it
        // empty but not null.
        QString error = QStringLiteral("stale");
        QVERIFY(box.campaign->saveObjectsAsCSV(ObjectType(type), path, error,
                                               CSVValueSeparator(separator)));
        QVERIFY(!error.isNull() && error.isEmpty());
        QCOMPARE(QString::fromUtf8(fileBytes(path)), expected);
    }

    void objectListFailures()
    {
        MoneyBox box;
        QTemporaryDir dir;
        QString error;
        const QString path = dir.filePath(QStringLiteral("products.csv"));
        // The type is refused before any file is created, which the check for the file below
        // confirms.
        QVERIFY(!box.campaign->saveObjectsAsCSV(ObjectType::Product, path, error));
        QCOMPARE(error, QStringLiteral("Unsupported object type (%1)")
                            .arg(getLiteralObjectType(ObjectType::Product)));
        QVERIFY(!QFile::exists(path));

        QVERIFY(!box.campaign->saveObjectsAsCSV(ObjectType::Customer,
                                                dir.filePath(QStringLiteral("no/such.csv")), error));
        QVERIFY(!error.isEmpty());

        // A campaign without customers is no failure: the file is created with no content, not
        // even a header. Had it not been written, fileBytes() would return its marker and the
        // comparison would fail.
        auto empty = KelvorTest::fileCampaign();
        QVERIFY(empty->saveObjectsAsCSV(ObjectType::Customer, path, error));
        QCOMPARE(fileBytes(path), QByteArray());
    }

    void transactions_data()
    {
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("suffixGiven");
        QTest::addColumn<QString>("fileWritten");
        QTest::addColumn<QString>("expected");
        // The test for the ending looks at upper and lower case, so "money.QIF" gets ".qif" added.
        // QIF gives each item its own line, starting with a letter and closed by ^ for the record,
        // so line breaks inside the account name and the memo become spaces. Quotes stay as they
        // are.
        QTest::newRow("qif") << int(Campaign::QIFFile) << QStringLiteral("money.QIF")
            << QStringLiteral("money.QIF.qif")
            << QStringLiteral("!Account\nNBank \"A\" two\n^\n!Type:Bank\n"
                              "D2024-03-01\nT-5.00\nN%1\nPTill short\nM\n^\n"
                              "D2024-03-02\nT-12.50\nN%2\nPPaper \"A4\"\nM\n^\n"
                              "D2024-03-31\nT20.00\nN%3\nPPayment\nMcheque \"7\" late\n^\n"
                              "D2024-03-01\nT3.00\nN%4\nPDonation\nM\n^\n");
        // CSV keeps the line breaks inside the quoted fields. As in the QIF row, movements are
        // grouped by kind and not sorted by date: the donation of 1 March comes after the payment
        // of 31 March. Adjustments and expenses put their text in the payee column, payments in
        // the comment column.
        QTest::newRow("csv") << int(Campaign::CSVFile) << QStringLiteral("money.csv")
            << QStringLiteral("money.csv")
            << QStringLiteral("\"date\",\"account\",\"number\",\"payee\",\"comment\",\"amount\"\n"
                              "\"2024-03-01\",\"Bank \"\"A\"\"\ntwo\",\"%1\",\"Till short\",\"\",\"-5.00\"\n"
                              "\"2024-03-02\",\"Bank \"\"A\"\"\ntwo\",\"%2\",\"Paper \"\"A4\"\"\",\"\",\"-12.50\"\n"
                              "\"2024-03-31\",\"Bank \"\"A\"\"\ntwo\",\"%3\",\"Payment\",\"cheque \"\"7\"\"\nlate\",\"20.00\"\n"
                              "\"2024-03-01\",\"Bank \"\"A\"\"\ntwo\",\"%4\",\"Donation\",\"\",\"3.00\"\n");
    }

    void transactions()
    {
        QFETCH(int, fileType);
        QFETCH(QString, suffixGiven);
        QFETCH(QString, fileWritten);
        QFETCH(QString, expected);
        MoneyBox box;
        QVERIFY(box.isComplete());
        // The movements are created in another order than the one in which they are expected, so
        // the file cannot simply follow the order of creation.
        auto *donation = box.give(box.dora, box.cash, Amount(3));
        donation->setDate(MoneyBox::day());
        auto *late = box.pay(box.alice, box.bank, Amount(20), QDate(2024, 3, 31));
        // One day after the window. Together with the adjustment of 29 February below, one day
        // before it, this shows that neither side lets a neighbouring day through, while movements
        // on the first and last day are exported.
        box.pay(box.alice, box.bank, Amount(99), QDate(2024, 4, 1));
        late->setInformations(QStringLiteral("cheque \"7\"\nlate"));
        auto *paper = box.spend(box.cash, Amount(12.5), ExpenseType::Other, QDate(2024, 3, 2));
        paper->setInformations(QStringLiteral("Paper \"A4\""));
        auto *shortfall = box.adjust(box.cash, Amount(-5));
        shortfall->setInformations(QStringLiteral("Till short"));
        box.adjust(box.cash, Amount(1), QDate(2024, 2, 29));

        QTemporaryDir dir;
        QCOMPARE(box.campaign->exportTransactions(dir.filePath(suffixGiven),
                                                  Campaign::TransactionFileType(fileType),
                                                  QStringLiteral("Bank \"A\"\ntwo"),
                                                  QDate(2024, 3, 1), QDate(2024, 3, 31)),
                 FileErrorCode::NoError);
        // The ids are filled in with one arg() call, which replaces all four markers in a single
        // pass, so a percent sign in an id could not disturb the others.
        QCOMPARE(QString::fromUtf8(fileBytes(dir.filePath(fileWritten))),
                 expected.arg(shortfall->getFormattedId(), paper->getFormattedId(),
                              late->getFormattedId(), donation->getFormattedId()));
    }

    // Formula texts enter through three columns: the account name given to the export, the payee
    // of the expense and the comment of the payment. Each has to be protected on its own, and the
    // quotes inside the expense's text are doubled as well.
    void formulaTextsInTransactions()
    {
        MoneyBox box;
        auto *expense = box.spend(box.cash, Amount(12.5));
        expense->setInformations(QStringLiteral("=HYPERLINK(\"http://x\")"));
        auto *payment = box.pay(box.alice, box.bank, Amount(3));
        payment->setInformations(QStringLiteral("@cmd"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("money.csv"));
        QCOMPARE(box.campaign->exportTransactions(path, Campaign::CSVFile, QStringLiteral("+Bank"),
                                                  QDate(2024, 1, 1), QDate(2024, 12, 31)),
                 FileErrorCode::NoError);
        // Texts become text; the amounts, the negative one too, stay numbers.
        QCOMPARE(QString::fromUtf8(fileBytes(path)),
                 QStringLiteral("\"date\",\"account\",\"number\",\"payee\",\"comment\",\"amount\"\n"
                                "\"2024-03-01\",\"'+Bank\",\"%1\",\"'=HYPERLINK(\"\"http://x\"\")\",\"\",\"-12.50\"\n"
                                "\"2024-03-01\",\"'+Bank\",\"%2\",\"Payment\",\"'@cmd\",\"3.00\"\n")
                     .arg(expense->getFormattedId(), payment->getFormattedId()));
    }

    // Both ends count; a missing date leaves its side open, so that by default every dated
    // movement goes out: one recorded before the campaign was set up (today) and one
    // years ahead too.
    void transactionWindows_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("exported");
        const QDate today = QDate::currentDate();
        QTest::newRow("no limits") << QDate() << QDate() << QStringList{"before", "today", "ahead"};
        QTest::newRow("no start: before the campaign was made")
            << QDate() << today << QStringList{"before", "today"};
        QTest::newRow("no end: years ahead") << today << QDate() << QStringList{"today", "ahead"};
        QTest::newRow("both ends count") << MoneyBox::day() << today << QStringList{"before", "today"};
        // The window starts a day after the first movement and ends a day before today's, so
        // nothing lies inside and the list is empty.
        QTest::newRow("a window between them")
            << MoneyBox::day().addDays(1) << today.addDays(-1) << QStringList();
    }

    void transactionWindows()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, exported);
        MoneyBox box;
        // The row that reaches back before the campaign means something only if the campaign was
        // created after the day of the first payment.
        QVERIFY(box.campaign->getCreationDate() > MoneyBox::day());
        // Each payment carries its name as a memo, by which it is found again in the exported
        // file.
        for (const auto &[memo, date] : {std::pair{"before", MoneyBox::day()}, std::pair{"today", QDate::currentDate()},
                                         std::pair{"ahead", QDate::currentDate().addYears(12)}})
            box.pay(box.alice, box.cash, Amount(4), date)->setInformations(QString::fromLatin1(memo));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("window.csv"));
        QCOMPARE(box.campaign->exportTransactions(path, Campaign::CSVFile, QStringLiteral("A"), from, to),
                 FileErrorCode::NoError);
        // Splitting at line breaks and commas is enough here because no field contains either.
        // Real exports can hold both inside quotes, as transactions_data() shows.
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        QStringList memos;
        // Leaves out the header line. The break at the end of the file also yields one last empty
        // piece, which is skipped below.
        for (const QByteArray &line : lines.mid(1)) {
            // Field 4, counted from 0, is the comment column.
            if (!line.isEmpty())
                memos << QString::fromUtf8(line.split(',').value(4)).remove(QLatin1Char('"'));
        }
        QCOMPARE(memos, exported);
    }

    // An empty period still has its header; a file that cannot be made is refused unwritten.
    void transactionFileEdges()
    {
        MoneyBox box;
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty.qif"));
        // Two null dates leave both sides open, so the file holds just its header because the box
        // has no movements yet.
        QCOMPARE(box.campaign->exportTransactions(empty, Campaign::QIFFile, QStringLiteral("A"), QDate(), QDate()),
                 FileErrorCode::NoError);
        QCOMPARE(fileBytes(empty), QByteArray("!Account\nNA\n^\n!Type:Bank\n"));

        // The name has no suffix and would be completed to "no/such.qif", which is why the check
        // below looks for that name. The missing directory is reported as not accessible and is
        // not created.
        QCOMPARE(box.campaign->exportTransactions(dir.filePath(QStringLiteral("no/such")),
                                                  Campaign::QIFFile, QStringLiteral("A"), QDate(), QDate()),
                 FileErrorCode::FileNotAccessible);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no/such.qif"))));
    }
};

KELVOR_TEST(TestCSVWriter)
KELVOR_TEST(TestExports)

} // namespace CSVWriterTests
#include "tst_exports.moc"
