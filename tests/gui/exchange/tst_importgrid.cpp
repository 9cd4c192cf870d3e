/*
 * Checks the CSV path of the batch import dialog at each of its stages: bytes decoded to text,
 * text split into records and fields, records put into grid rows, and the grid then searched and
 * edited. The lower stages call CSVLineReader and CSVFileRead directly. The dialog tests write a
 * file into the test's own path, queue the answers to the coming prompts in the order they will be
 * asked, start the import, and then compare both the prompts asked and the cells. Answers have to
 * be queued before the import starts, since it asks while it runs. Grid rows are counted from 1
 * for data and columns from 0.
 */
#include "gui/exchange/importdriver.h"

#include "support/gui/guitestcase.h"
#include "support/gui/legibility.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/screenshot.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include "exchange/csvfileread.h"
#include "exchange/csvgridfill.h"
#include "exchange/csvlinereader.h"
#include "exchange/frmsearchinimportdialog.h"

#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/csvwriter.h"
#include "people/customer.h"

#include <QFile>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTimer>

namespace ImportGridTests {

using namespace KELVOR;
using KelvorTest::ImportDriver;

namespace {

// Opening with WriteOnly truncates, so a test may write the same path twice and the second content
// replaces the first. The file closes when the function returns, before the dialog opens it to
// read. A short write counts as a failure, because a truncated CSV could still import and make a
// later comparison misleading.
bool writeFile(const QString &p_path, const QByteArray &p_bytes)
{
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly) && file.write(p_bytes) == p_bytes.size();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like a test with _data after it
// supplies that test's rows. Tests that need the dialog build it through dialog() and hold an
// ImportDriver on it, while the pure reader tests touch no window. A new test has to be declared
// among the slots to be run.
class TestImportGrid : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void csvFields_data();
    void csvFields();
    void exportedFieldsReadBack();
    void writtenFileReadsBackWhole_data();
    void writtenFileReadsBackWhole();
    void exportedFileReadsBackToTheSameTexts();
    void csvTextDecodes_data();
    void csvTextDecodes();
    void recordsEndAtLineEndsOutsideQuotes();
    void recordsOfAText_data();
    void recordsOfAText();
    void linesFillTheFirstFreeRows();
    void aLongFileAppendsRows();
    void fileCommandCountsRowsAndReportsUnreadableFiles();
    void everyKindOfLineEndGivesOneRowALine_data();
    void everyKindOfLineEndGivesOneRowALine();
    void emptyFieldsAfterTheLastFilledOneAreNotKept();
    void filesTooLargeForTheGridAreRefused_data();
    void filesTooLargeForTheGridAreRefused();
    void filesThatAreNoTableAreRefused_data();
    void filesThatAreNoTableAreRefused();
    void aLargeFileShowsProgressAndCancelTakesItAllBack();
    void readingAFileReplacesTheGrid();
    void aFirstLineOfColumnTitlesNamesTheColumns();
    void editingTheLastRowAddsOneSpareRow();
    void rowTestCountsBlanks();
    void findMatchesWholeCellsInWrapOrder();
    void replaceAllChangesOnlyExactCells();
    void aSingleMatchStaysAndIsReplaced();
    void findCommandCarriesTheCurrentText();
    void screenshotImportGrid_data();
    void screenshotImportGrid();

private:
    // Builds a fresh dialog on the shop's campaign and shows it, so a test starts from an empty
    // grid. Assigning to m_dialog destroys the dialog of an earlier call, so pointers and drivers
    // taken from that one must not be used afterwards. The caller gets a plain pointer and does
    // not own it.
    frmBatchImport *dialog()
    {
        m_dialog = std::make_unique<frmBatchImport>(gui().shop().campaign.get());
        gui().show(*m_dialog);
        return m_dialog.get();
    }
    // Owns the dialog beyond the call that made it, so a test can reach it beside its
    // ImportDriver. Search dialogs that tests build on the stack name it as parent and end before
    // it does.
    std::unique_ptr<frmBatchImport> m_dialog;
};

// Each row pairs one line with the fields expected from it. An empty list stands for two outcomes
// that look alike here: a line without fields and a line that is refused.
void TestImportGrid::csvFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain commas") << "Smith,John,M" << QStringList{"Smith", "John", "M"};
    QTest::newRow("quoted comma stays, semicolon separates")
        << "\"Smith, Jr\";John" << QStringList{"Smith, Jr", "John"};
    QTest::newRow("empty middle field") << "a,,b" << QStringList{"a", "", "b"};
    // A separator at the end opens one more field, and that field is dropped when it is empty:
    // "a,b," gives two fields, not three.
    QTest::newRow("empty last field dropped") << "a,b," << QStringList{"a", "b"};
    // The comma makes two empty fields. The last is dropped and the one before it stays, so the
    // result is a list of one empty string, not an empty list.
    QTest::newRow("one comma: one empty field") << "," << QStringList{""};
    // Read from the left: the first mark opens the field, the pair before hi gives one mark, the
    // first two of the three marks at the end give another, and the last one closes the field.
    QTest::newRow("doubled quotes inside quotes are one quote")
        << "\"He said \"\"hi\"\"\"" << QStringList{"He said \"hi\""};
    QTest::newRow("a backslash is a character like any other") << "a\\\"b" << QStringList{"a\\\"b"};
    // The writer never escapes with a backslash: one before the closing quote is text.
    QTest::newRow("a quoted field ending in a backslash ends at its quote")
        << "\"C:\\\",x" << QStringList{"C:\\", "x"};
    // A mark opens a quoted field only as the first character of the field. Here it comes after
    // ab, so it is kept and the comma after it still separates.
    QTest::newRow("a quote inside an unquoted field is a character") << "ab\"c,d" << QStringList{"ab\"c", "d"};
    QTest::newRow("a quoted field keeps its line breaks") << "\"two\nlines\",x" << QStringList{"two\nlines", "x"};
    // The x closes at its mark and y follows directly. The whole line is refused, so even the good
    // field a before it is not returned.
    QTest::newRow("text after the closing quote refuses the line") << "a,\"x\"y,b" << QStringList{};
    // fields() takes what is left of the line as the field, the semicolon included.
    // CSVLineReader::next() is stricter: it answers UnclosedQuote for such text.
    QTest::newRow("unclosed quote keeps the rest") << "\"a;b" << QStringList{"a;b"};
    QTest::newRow("blanks and tabs stay") << " a ,\tb" << QStringList{" a ", "\tb"};
    QTest::newRow("empty line") << "" << QStringList{};
    QTest::newRow("only quotes") << "\"\"" << QStringList{};
    // Quoting does not protect an empty last field: it is dropped just like an unquoted one. That
    // is also why the line of two marks above gives no field at all.
    QTest::newRow("empty quoted last field dropped") << "a,\"\"" << QStringList{"a"};
}

void TestImportGrid::csvFields()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(CSVLineReader::fields(line), fields);
}

// Quotes each value with CSVWriter::processCSVString, joins them to one line and splits it again.
// The values that start like formulas, and those that already start with apostrophes, must come
// back with exactly the characters they had.
void TestImportGrid::exportedFieldsReadBack()
{
    // What the core's writer quotes reads back whole.
    const QStringList values{"O\"Neil", "Smith, Jr", "a;b", "", "\"\"", "x", "=1+2", "-Smith", "@SUM(A1)", "+33 1",
                             "-12.50", "''=x", "'tis", "'-5"};
    QStringList quoted;
    for (const QString &value : values)
        quoted << CSVWriter::processCSVString(value);
    // The semicolon is the separator, so the value "a;b" holds only by its quotes. The empty value
    // stands in the middle of the list, because as the last one it would be dropped and the lists
    // would differ in length.
    QCOMPARE(CSVLineReader::fields(quoted.join(QLatin1Char(';'))), values);
}

// Each value goes through a written file and back. They are chosen to strain the quoting, the line
// ends and the apostrophe the writer puts before a formula.
void TestImportGrid::writtenFileReadsBackWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("a backslash at the end") << "C:\\Users\\";
    QTest::newRow("a backslash before a quote") << "a\\\"b";
    QTest::newRow("quotes, doubled and alone") << "\"\"x\" \"";
    QTest::newRow("both separators") << "a,b;c";
    QTest::newRow("a line feed") << "two\nlines";
    QTest::newRow("carriage return and line feed") << "two\r\nlines";
    QTest::newRow("a lone carriage return") << "a\rb";
    QTest::newRow("a line break at the end") << "end\n";
    QTest::newRow("only a line break") << "\n";
    QTest::newRow("a formula") << "=HYPERLINK(\"http://x\",\"y\")";
    QTest::newRow("a tab before a formula") << "\t=1+2";
    QTest::newRow("a carriage return before a formula") << "\r@SUM(A1)";
    // The value already begins with the apostrophes a guarded formula would have. If the reader
    // took off one that the writer had not added, it would come back shorter.
    QTest::newRow("apostrophes") << "''=x";
    QTest::newRow("a line feed before a formula") << "\n=1+1";
    QTest::newRow("line breaks and a tab before a minus sign") << "\r\n\t-2+3";
    QTest::newRow("a carriage return alone before a formula") << "\r=1";
    QTest::newRow("an apostrophe, a line feed, a formula") << "'\n@SUM(A1)";
    // The guarded form of a line feed and a formula has an apostrophe after the line feed, and
    // this value looks just like that. Writer and reader have to keep the two apart, or the user's
    // own apostrophe would be lost.
    QTest::newRow("a line feed, an apostrophe, a formula") << "\n'=1";
    // A negative number after a line break, beside the formulas above: whatever the writer does
    // with its minus sign, the number has to read back unchanged.
    QTest::newRow("a line feed before a negative number") << "\n-5";
    QTest::newRow("a tab before plain text") << "\tSmith";
    QTest::newRow("blanks around") << "  padded\t";
    // Works because the test puts another field after the value: an empty field inside a record is
    // kept, an empty last one is not.
    QTest::newRow("empty") << "";
    // The last character lies beyond U+FFFF, so QString holds it as two units, a surrogate pair
    // that must not be torn apart on the way.
    QTest::newRow("letters of every script") << "Zo\u00eb \u4e2d\u6587 \U0001F600";
}

void TestImportGrid::writtenFileReadsBackWhole()
{
    // The core's writer and the import's reader agree on every value, at every place of a
    // record, with either separator.
    QFETCH(QString, value);
    // The value stands once in the middle and once at the start, both times with a field after it,
    // so that the empty value is not dropped as a last field. The one-field record at the end
    // shows that a line break inside a value neither split its record nor swallowed the next one.
    const QList<QStringList> lines{{"before", value, "after"}, {value, "after"}, {"first"}};
    // Both separators use the same path, so the second pass reads what the second writer wrote
    // over the first file. The value "a,b;c" holds both characters and so needs its quotes in
    // either pass.
    for (const CSVValueSeparator separator : {CSVValueSeparator::CommaSeparator, CSVValueSeparator::SemicolonSeparator}) {
        const QString path = gui().path(QStringLiteral("written.csv"));
        CSVWriter writer(path);
        writer.setSeparator(separator);
        for (const QStringList &line : lines)
            writer.addLine(line);
        QVERIFY(writer.writeToFile());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<QString> text = CSVLineReader::decode(file.readAll());
        QVERIFY(text);
        CSVLineReader reader(*text);
        QList<QStringList> read;
        QStringList fields;
        // The loop stops at the first result that is no record, be it the end or a refusal. A
        // refusal before the third record shows below as a list that is too short.
        while (reader.next(fields) == CSVLineReader::Result::Record)
            read << fields;
        QCOMPARE(read, lines);
    }
}

// Takes the whole way round: people with awkward names are exported by the campaign, the bytes are
// looked at, the file is imported through the dialog's button, and the cells are compared with the
// customers themselves.
void TestImportGrid::exportedFileReadsBackToTheSameTexts()
{
    // Texts a spreadsheet would run as formulas, and an id that is a negative number.
    Campaign &campaign = *gui().shop().campaign;
    gui().shop().alice->setName(QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"));
    gui().shop().alice->setFirstName(QStringLiteral("@SUM(A1)"));
    gui().shop().alice->setSpecificID(QStringLiteral("\n=1+1"));
    // A negative number starts with the same sign as a formula such as -2+3 but is a plain value.
    // It is written without the apostrophe, which the look at the bytes below confirms.
    gui().shop().bob->setSpecificID(QStringLiteral("-12.50"));
    gui().shop().bob->setName(QStringLiteral("-2+3+cmd|' /C calc'!A0"));
    gui().shop().bob->setFirstName(QStringLiteral("''+x"));
    const QString path = gui().path(QStringLiteral("people.csv"));
    QString error;
    QVERIFY(campaign.saveObjectsAsCSV(ObjectType::Customer, path, error, CSVValueSeparator::SemicolonSeparator));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Looks at the bytes because a round trip alone would also pass if the writer guarded nothing.
    // The apostrophe stands right before the equals sign, so after the line feed in the id
    // "\n=1+1", and the number -12.50 gets none.
    QVERIFY2(bytes.contains("\"'=HYPERLINK(") && bytes.contains("\"-12.50\"") && bytes.contains("\"\n'=1+1\""),
             bytes.constData());

    ImportDriver grid(*dialog());
    // The first answer goes to the file selection, the second closes the message that tells the
    // result. No question about replacing comes between them, since the grid of a new dialog is
    // empty.
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_importCSV"), Qt::LeftButton);
    // Customer i belongs in row i + 1, as the first data row is 1. The loop relies on the export
    // writing customers in the order getCustomer() counts them.
    for (unsigned int i = 0; i < campaign.getNumberOfCustomers(); ++i) {
        const Customer *customer = campaign.getCustomer(i);
        QCOMPARE(grid.cell(int(i) + 1, 0), customer->getFormattedId());
        QCOMPARE(grid.cell(int(i) + 1, 1), customer->getName());
        QCOMPARE(grid.cell(int(i) + 1, 2), customer->getFirstName());
    }
}

// Each row gives bytes, whether they count as text, the text expected and whether they were read
// as Windows-1252. In rows that expect a refusal, the last two values are not compared.
void TestImportGrid::csvTextDecodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("windows1252"); // read as Windows-1252
    const QString accented = QStringLiteral("\u00c9mile,Zo\u00e9");
    // The mark is taken off, while the CR LF pairs stay as they are: decoding does not touch line
    // ends, it leaves them to the reader of records.
    QTest::newRow("UTF-8 with mark, CR LF") << QByteArray("\xEF\xBB\xBF") + accented.toUtf8() + "\r\nb\r\n" << true
                                            << accented + "\r\nb\r\n" << false;
    // With WriteBom the encoder puts the byte order mark FF FE in front by itself, so none is
    // added by hand here.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16 with mark") << QByteArray(utf16.encode(accented + "\nb")) << true << accented + "\nb" << false;
    QTest::newRow("UTF-8 without mark") << accented.toUtf8() << true << accented << false;
    // As a spreadsheet on Windows saves it: accents, the euro sign and the ligature that
    // Latin-1 lacks, CR LF.
    QTest::newRow("Windows-1252 of a spreadsheet")
        << QByteArray("\"H\xe9l\xe8ne\";\"Jos\xe9\";\"\x80 5\";\"\x8cuvre\"\r\n") << true
        << QStringLiteral("\"H\u00e9l\u00e8ne\";\"Jos\u00e9\";\"\u20ac 5\";\"\u0152uvre\"\r\n") << true;
    // The byte E9 rules out UTF-8, as no continuation bytes follow it, and 81 has no character in
    // Windows-1252. With neither reading possible the whole file is refused.
    QTest::newRow("Windows-1252 with a byte that stands for no character")
        << QByteArray("Jos\xe9,\x81\n") << false << QString() << true;
    QTest::newRow("tabs and line ends") << QByteArray("a\tb\r\n\nc") << true << QStringLiteral("a\tb\r\n\nc") << false;
    QTest::newRow("empty file") << QByteArray() << true << QString() << false;
    // The length is given because the text is joined to a zero byte: 11 counts the ten characters
    // of the line and its line feed. One such byte at the very end is enough to refuse the file.
    QTest::newRow("a NUL byte") << QByteArray("Smith,John\n", 11) + QByteArray(1, '\0') << false << QString() << false;
    QTest::newRow("an escape character") << QByteArray("Smith\x1b[2J,John") << false << QString() << false;
    QByteArray noise(4096, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(89);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    QTest::newRow("random bytes") << noise << false << QString() << true;
    // Read by its mark, a file is taken whole or not at all: never with a replacement
    // character standing in silence for bytes it could not read.
    QTest::newRow("UTF-8 mark before Windows-1252 bytes")
        << QByteArray("\xEF\xBB\xBF" "Jos\xe9,Ann\n") << false << QString() << false;
    // C3 starts a letter of two bytes whose second one is missing. Behind a UTF-8 mark that
    // refuses the file; the same bytes without a mark are accepted in the last row, as
    // Windows-1252, where C3 is a letter of its own.
    QTest::newRow("UTF-8 mark, a letter cut off at the end")
        << QByteArray("\xEF\xBB\xBF" "Jos\xc3") << false << QString() << false;
    // Such literals hold zero bytes, so the length has to be passed or the array would end at the
    // first of them. Here it is 9: two for the mark, six for three characters, and one byte left
    // over that makes no character.
    QTest::newRow("UTF-16 mark, an odd byte at the end")
        << QByteArray("\xFF\xFE" "a\0,\0b\0c", 9) << false << QString() << false;
    // The bytes 3D D8 are D83D in little-endian order, the first half of a pair. A comma follows
    // in place of the second half, so the text cannot be read whole. The literal is split because
    // a hex escape would take in the letters a to f after it.
    QTest::newRow("UTF-16 mark, a lone high surrogate")
        << QByteArray("\xFF\xFE" "a\0\x3D\xD8" ",\0b\0", 10) << false << QString() << false;
    // The mark FE FF sets the opposite byte order from the rows above, so DE 00 reads as DE00, the
    // second half of a pair with no first half before it.
    QTest::newRow("UTF-16 mark, a lone low surrogate at the end")
        << QByteArray("\xFE\xFF" "\0a\0,\xDE\x00", 8) << false << QString() << false;
    // The counterpart that must be accepted: 3D D8 00 DE reads as D83D DE00, which together is the
    // single character U+1F600. Refusing every surrogate would fail here.
    QTest::newRow("UTF-16 mark, a pair of surrogates")
        << QByteArray("\xFF\xFE" "a\0\x3D\xD8\x00\xDE", 8) << true << QStringLiteral("a\U0001F600") << false;
    // The last four bytes read as 110000 in little-endian order, one more than 10FFFF, the highest
    // number Unicode has. The mark FF FE 00 00 starts with the same two bytes as the UTF-16 mark.
    QTest::newRow("UTF-32 mark, a number beyond Unicode")
        << QByteArray("\xFF\xFE\0\0" "a\0\0\0" "\0\0\x11\0", 12) << false << QString() << false;
    QTest::newRow("only a UTF-8 mark") << QByteArray("\xEF\xBB\xBF") << true << QString() << false;
    // Each tool that saved the file put a mark in front: none of them stays before the first
    // name.
    const QByteArray mark("\xEF\xBB\xBF");
    QTest::newRow("UTF-8, two marks") << mark.repeated(2) + accented.toUtf8() << true << accented << false;
    QTest::newRow("UTF-8, three marks, CR LF")
        << mark.repeated(3) + accented.toUtf8() + "\r\nb\r\n" << true << accented + "\r\nb\r\n" << false;
    // With the marks taken off nothing is left, and an empty text is still a text: the outcome is
    // a value holding an empty string, as for an empty file, not a refusal.
    QTest::newRow("UTF-8, only two marks") << mark.repeated(2) << true << QString() << false;
    QTest::newRow("UTF-16, two marks")
        << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                          .encode(QChar(QChar::ByteOrderMark) + accented))
        << true << accented << false;
    // Without a mark, bytes cut off at the end are no UTF-8: read as a spreadsheet on
    // Windows writes, and said so.
    QTest::newRow("no mark, a UTF-8 letter cut off at the end")
        << QByteArray("Jos\xc3") << true << QStringLiteral("Jos\u00c3") << true;
}

// Passes the bytes to decode() and compares the three things it reports: whether there is text,
// the text, and the encoding it was read in.
void TestImportGrid::csvTextDecodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isText);
    QFETCH(QString, text);
    QFETCH(bool, windows1252);
    CSVLineReader::Encoding encoding = CSVLineReader::Encoding(-1);
    const std::optional<QString> decoded = CSVLineReader::decode(bytes, &encoding);
    // Has to come before the text is looked at: a failed comparison leaves the test, so the
    // optional is not read while empty.
    QCOMPARE(decoded.has_value(), isText);
    if (isText) {
        QCOMPARE(*decoded, text);
        QCOMPARE(encoding == CSVLineReader::Encoding::Windows1252, windows1252);
    }
}

// Follows the reader through one text record by record, with the line number it gives each, and
// then through two texts that pass the bound on the length of a record.
void TestImportGrid::recordsEndAtLineEndsOutsideQuotes()
{
    const QString text = QStringLiteral("a,b\r\n\n\"c\r\nd\",e\nf");
    CSVLineReader reader(text);
    QStringList fields;
    // Reads one record and checks it together with the line it starts on. The calls below depend
    // on each other, as each moves the same reader one record further.
    const auto next = [&](const QStringList &p_fields, int p_line) {
        QCOMPARE(reader.next(fields), CSVLineReader::Result::Record);
        QCOMPARE(fields, p_fields);
        QCOMPARE(reader.recordLine(), p_line);
    };
    next({"a", "b"}, 1);
    // An empty line is a record without fields rather than being skipped. Whoever fills the grid
    // decides what to do with it.
    next({}, 2);
    next({"c\r\nd", "e"}, 3);
    next({"f"}, 5);
    QCOMPARE(reader.next(fields), CSVLineReader::Result::End);
    QCOMPARE(reader.position(), text.size());

    // A record that goes on beyond the bound stops the reading at once.
    const QString endless = QStringLiteral("ok\n") + QString(CSVLineReader::MaxRecordChars + 1, QLatin1Char('x'));
    CSVLineReader tooLong(endless);
    QCOMPARE(tooLong.next(fields), CSVLineReader::Result::Record);
    QCOMPARE(tooLong.next(fields), CSVLineReader::Result::TooLong);
    QCOMPARE(tooLong.recordLine(), 2);
    // So does a quotation mark that nothing closes, told as such.
    const QString open = QStringLiteral("ok\n\"") + QString(CSVLineReader::MaxRecordChars, QLatin1Char('x'));
    // The mark and the characters after it also make one character more than the bound. Since no
    // closing mark follows anywhere, the answer is UnclosedQuote, which lets the user be told
    // where the mark opens.
    CSVLineReader unclosed(open);
    QCOMPARE(unclosed.next(fields), CSVLineReader::Result::Record);
    QCOMPARE(unclosed.next(fields), CSVLineReader::Result::UnclosedQuote);
    QCOMPARE(unclosed.quoteLine(), 2);
}

// Each row gives a text, the records read before the reader stops, the result it stops with, and
// the lines it names. A zero means that the result in that row has no such line.
void TestImportGrid::recordsOfAText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records"); // those read before the last result
    QTest::addColumn<int>("last");                   // a CSVLineReader::Result
    QTest::addColumn<int>("quoteLine");              // where a refused quoted field opens
    QTest::addColumn<int>("stopLine");               // where text follows its closing mark
    const int end = int(CSVLineReader::Result::End);
    const int unclosed = int(CSVLineReader::Result::UnclosedQuote);
    const int textAfter = int(CSVLineReader::Result::TextAfterQuote);
    const QList<QStringList> twoRows{{"a", "b"}, {"c", "d"}};
    // The line feed at the end closes the second record and does not start a third, empty one.
    QTest::newRow("line feeds") << "a,b\nc,d\n" << twoRows << end << 0 << 0;
    QTest::newRow("carriage returns and line feeds") << "a,b\r\nc,d\r\n" << twoRows << end << 0 << 0;
    QTest::newRow("carriage returns alone") << "a,b\rc,d\r" << twoRows << end << 0 << 0;
    // The carriage return, the line feed and the pair of both each end one record. Were the pair
    // taken as two ends, an empty record would stand between c and d.
    QTest::newRow("every kind in one text") << "a\rb\nc\r\nd" << QList<QStringList>{{"a"}, {"b"}, {"c"}, {"d"}}
                                            << end << 0 << 0;
    QTest::newRow("an empty line between carriage returns")
        << "a\r\rb" << QList<QStringList>{{"a"}, {}, {"b"}} << end << 0 << 0;
    QTest::newRow("a carriage return inside quotes stays in the field")
        << "\"x\ry\",z\rw" << QList<QStringList>{{"x\ry", "z"}, {"w"}} << end << 0 << 0;
    QTest::newRow("a quote inside a field opens nothing")
        << "ab\"c\nd" << QList<QStringList>{{"ab\"c"}, {"d"}} << end << 0 << 0;
    QTest::newRow("four people, the second's phone never closed")
        << "Ann,Lee,555 01\nBob,Ray,\"555 02\nCid,Fox,555 03\nDan,Oak,555 04\n"
        << QList<QStringList>{{"Ann", "Lee", "555 01"}} << unclosed << 2 << 0;
    QTest::newRow("never closed, after a quoted field of two lines")
        << "\"a\nb\",c\nd,\"e\nf\n" << QList<QStringList>{{"a\nb", "c"}} << unclosed << 3 << 0;
    QTest::newRow("never closed, among carriage returns alone")
        << "a\r\r\"b\rc" << QList<QStringList>{{"a"}, {}} << unclosed << 3 << 0;
    QTest::newRow("never closed on the last line") << "a\n\"b" << QList<QStringList>{{"a"}} << unclosed << 2 << 0;
    // The next line's opening mark closes the field left open: what follows it would join
    // the field, and two records would become one.
    QTest::newRow("four people, every field quoted, the second's phone never closed")
        << "\"Ann\",\"Lee\",\"555 01\"\n\"Bob\",\"Ray\",\"555 02\n\"Cid\",\"Fox\",\"555 03\"\n\"Dan\",\"Oak\",\"555 04\"\n"
        << QList<QStringList>{{"Ann", "Lee", "555 01"}} << textAfter << 2 << 3;
    // The mark before hi closes the field, and h is neither a separator nor a line end. The field
    // opens and stops on the same line, so both numbers are 2.
    QTest::newRow("a quotation mark not doubled inside a quoted field")
        << "a,b\r\nc,\"say \"hi\"\",d\r\n" << QList<QStringList>{{"a", "b"}} << textAfter << 2 << 2;
    // A blank after the closing mark is text like any other: it refuses the record, which here is
    // the first, so nothing is delivered.
    QTest::newRow("a blank after the closing mark") << "\"a\" ,b\n" << QList<QStringList>{} << textAfter << 1 << 1;
    // After a closing mark may come a separator, any of the line ends, or the end of the text. The
    // last field, d, ends with the text itself and has no line end.
    QTest::newRow("closed marks before a separator or a line end of every kind")
        << "\"a\";\"b\"\r\"c\"\r\n\"d\"" << QList<QStringList>{{"a", "b"}, {"c"}, {"d"}} << end << 0 << 0;
}

void TestImportGrid::recordsOfAText()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    QFETCH(int, last);
    QFETCH(int, quoteLine);
    QFETCH(int, stopLine);
    CSVLineReader reader(text);
    QList<QStringList> read;
    QStringList fields;
    CSVLineReader::Result result = CSVLineReader::Result::Record;
    // Keeps the result that ended the loop, which tells a complete reading from a refused one; the
    // records alone would not show the difference.
    while ((result = reader.next(fields)) == CSVLineReader::Result::Record)
        read << fields;
    QCOMPARE(read, records);
    QCOMPARE(int(result), last);
    // The reader is asked for these lines only after the results that concern a quoted field.
    // stopLine is narrower still and compared only when text follows a closing mark.
    if (result == CSVLineReader::Result::UnclosedQuote || result == CSVLineReader::Result::TextAfterQuote)
        QCOMPARE(reader.quoteLine(), quoteLine);
    if (result == CSVLineReader::Result::TextAfterQuote)
        QCOMPARE(reader.stopLine(), stopLine);
}

// Sends single lines through importCSVLine() and follows which row each one lands in, up to a line
// that is too wide.
void TestImportGrid::linesFillTheFirstFreeRows()
{
    ImportDriver grid(*dialog());
    QVERIFY(m_dialog->importCSVLine(QStringLiteral("a,b,c")));
    QVERIFY(m_dialog->importCSVLine(QStringLiteral("d;e;f")));
    // An empty line is answered with false and takes no row, so the line after it goes to row 3.
    QVERIFY(!m_dialog->importCSVLine(QString()));
    QCOMPARE(grid.cell(1, 2), QStringLiteral("c"));
    QCOMPARE(grid.cell(2, 0), QStringLiteral("d"));
    // A line whose first three fields are empty leaves its row free for the next one.
    QVERIFY(m_dialog->importCSVLine(QStringLiteral(",,,x")));
    QCOMPARE(grid.cell(3, 3), QStringLiteral("x"));
    // Twelve fields in a grid of ten: the grid widens, each new column with its selector.
    QVERIFY(m_dialog->importCSVLine(QStringLiteral("g,h,i,,,,,,,j,k,l")));
    QCOMPARE(grid.cell(3, 0), QStringLiteral("g"));
    // The line overwrites the whole row, its empty fields included: the x left in this cell by the
    // line before is gone. j is field 9, after the six empty ones in columns 3 to 8.
    QCOMPARE(grid.cell(3, 3), QString());
    QCOMPARE(grid.cell(3, 9), QStringLiteral("j"));
    QCOMPARE(grid.cell(3, 11), QStringLiteral("l"));
    QCOMPARE(grid.grid()->columnCount(), 12);
    QVERIFY(grid.column(11));
    QCOMPARE(grid.cell(4, 0), QString());
    // A line wider than the grid may be is refused whole, never cut.
    QStringList wide;
    // Counts up to and including MaxColumns, which makes one field more than the grid may have
    // columns.
    for (int field = 0; field <= CSVGridFill::MaxColumns; ++field)
        wide << QStringLiteral("w%1").arg(field);
    QVERIFY(!m_dialog->importCSVLine(wide.join(QLatin1Char(','))));
    // The refusal comes before anything is written: row 4 is still empty and the grid has not
    // widened.
    QCOMPARE(grid.cell(4, 0), QString());
    QCOMPARE(grid.grid()->columnCount(), 12);
}

// Imports more lines than the new grid has rows, so that it has to grow on the way.
void TestImportGrid::aLongFileAppendsRows()
{
    ImportDriver grid(*dialog());
    const int rows = grid.grid()->rowCount();
    for (int line = 1; line <= rows + 1; ++line)
        QVERIFY(m_dialog->importCSVLine(QStringLiteral("n%1,f%1").arg(line)));
    // With n rows at the start, the n + 1 lines fill rows 1 to n + 1, and with row 0 that makes n
    // + 2. No spare row is added behind them, unlike when the last row is edited by hand.
    QCOMPARE(grid.grid()->rowCount(), rows + 2);
    QCOMPARE(grid.cell(rows + 1, 0), QStringLiteral("n%1").arg(rows + 1));
}

// Covers a good file, a missing file and a cancelled file selection in turn on the same dialog.
// The prompts add up over all three, which the last count relies on.
void TestImportGrid::fileCommandCountsRowsAndReportsUnreadableFiles()
{
    ImportDriver grid(*dialog());
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    const QString path = gui().path(QStringLiteral("people.csv"));
    // Four lines, two of them without a field: an empty one and one of two quotation marks. The
    // others use different separators, as the separator is not fixed for a whole file.
    QVERIFY(writeFile(path, "Smith,John,M\n\n\"\"\nJones;Ann\n"));
    prompt.answer(path).answer(QMessageBox::Ok);
    QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_importCSV"), Qt::LeftButton);
    QCOMPARE(prompt.asked.size(), 2);
    QCOMPARE(prompt.asked.at(0).kind, QStringLiteral("open"));
    QCOMPARE(prompt.asked.at(0).title, QStringLiteral("Import From CSV"));
    QCOMPARE(prompt.asked.at(1).title, QStringLiteral("Import From CSV"));
    // The rows the grid got: lines without a field fill none.
    QCOMPARE(prompt.asked.at(1).text, ImportDriver::told(2, false));
    // The second person stands directly below the first, so the two lines without fields left no
    // gap.
    QCOMPARE(grid.cell(2, 1), QStringLiteral("Ann"));

    // The grid holds rows by now, yet no question about replacing them comes first: a file that
    // cannot be opened is reported at once and the rows stay.
    prompt.answer(gui().path(QStringLiteral("missing.csv"))).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    QCOMPARE(prompt.asked.last().text,
             QStringLiteral("Error : unable to open the file : \nNo such file or directory"));
    QCOMPARE(grid.cell(2, 1), QStringLiteral("Ann"));

    // Cancelled: nothing asked further.
    m_dialog->importFromCSV();
    // Two prompts from the first import, two from the missing file, and the file selection that
    // got no answer and so counts as cancelled.
    QCOMPARE(prompt.asked.size(), 5);
}

// A file written with any kind of line end gives one row a line, as many as it has lines.
void TestImportGrid::everyKindOfLineEndGivesOneRowALine_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("line feed") << QByteArray("\n");
    QTest::newRow("carriage return and line feed") << QByteArray("\r\n");
    QTest::newRow("carriage return alone") << QByteArray("\r");
}

// Writes 1000 lines with the given line end and a CR LF inside the quoted third field of each.
// That break stays the same in all three runs, so it must be told apart from the line end even
// where the two are equal.
void TestImportGrid::everyKindOfLineEndGivesOneRowALine()
{
    QFETCH(QByteArray, lineEnd);
    ImportDriver grid(*dialog());
    const int lines = 1000;
    QByteArray bytes;
    for (int line = 1; line <= lines; ++line)
        bytes += QStringLiteral("C-%1,Name %1,\"First\r\n%1\"").arg(line).toUtf8() + lineEnd;
    const QString path = gui().path(QStringLiteral("lines.csv"));
    QVERIFY(writeFile(path, bytes));
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_importCSV"), Qt::LeftButton);
    QCOMPARE(gui().prompt().asked.last().text, ImportDriver::told(lines, false));
    // Samples the start, the middle and the end: a record split or joined anywhere before a
    // sampled row would shift that row, as each cell carries its own line number.
    for (const int line : {1, 2, lines / 2, lines}) {
        QCOMPARE(grid.cell(line, 0), QStringLiteral("C-%1").arg(line));
        QCOMPARE(grid.cell(line, 2), QStringLiteral("First\r\n%1").arg(line));
        QCOMPARE(grid.cell(line, 3), QString());
    }
    QCOMPARE(grid.cell(lines + 1, 0), QString());
}

// Reads the file through CSVFileRead without the dialog's button, so that the records can be
// looked at as they are held before the grid gets them.
void TestImportGrid::emptyFieldsAfterTheLastFilledOneAreNotKept()
{
    // A spreadsheet that wrote its used range out to its last column, 16,384.
    const QByteArray empties(16382, ',');
    // "Code,Name" brings one comma and the empties 16382 more, which separate 16384 fields, all
    // but two of them empty.
    QByteArray bytes = "Code,Name" + empties + "\n";
    const int lines = 100;
    for (int line = 1; line <= lines; ++line)
        bytes += QStringLiteral("C-%1,Name %1").arg(line).toUtf8() + empties + "\n";
    // Five commas put Far in field 5, and with the 16378 after it the line has 16383 again. The
    // empty fields before Far must stay, or it would move to another column.
    bytes += ",,,,,Far" + QByteArray(16378, ',') + "\n";
    const QString path = gui().path(QStringLiteral("wide.csv"));
    QVERIFY(writeFile(path, bytes));
    CSVFileRead file(dialog(), QStringLiteral("Import From CSV"));
    QCOMPARE(int(file.read(path, nullptr)), int(CSVFileRead::Outcome::Read));
    QCOMPARE(file.titles(), QStringList({QStringLiteral("Code"), QStringLiteral("Name")}));
    // The title line is handed out through titles() and not among the records, so there are the
    // 100 people and the line with Far.
    QCOMPARE(file.records().size(), qsizetype(lines + 1));
    for (qsizetype i = 0; i < lines; ++i) {
        const QStringList &record = file.records().at(i);
        QCOMPARE(record, QStringList({QStringLiteral("C-%1").arg(i + 1), QStringLiteral("Name %1").arg(i + 1)}));
        // Held in room for its own fields, not for the line's thousands.
        QVERIFY2(record.capacity() < 16, qPrintable(QString::number(record.capacity())));
    }
    QCOMPARE(file.records().constLast().size(), qsizetype(6));
    QCOMPARE(file.records().constLast().constLast(), QStringLiteral("Far"));
    // The width follows the widest record once the empty ends are gone: six, from the line with
    // Far, and not 16384.
    QCOMPARE(file.columns(), 6);
    // Nothing of the file is left out: its empty columns are not columns of the grid.
    QVERIFY(!file.toldText({}).contains(QStringLiteral("at most")));
}

// Each row passes one limit while staying within the others. For the cells, by the limits the
// message names, 2000000 / 21 + 1 gives 95239 lines, which hold 2000019 filled cells in fewer than
// 100000 rows. The row limited by bytes starts from an empty file that is stretched afterwards.
void TestImportGrid::filesTooLargeForTheGridAreRefused_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("filledRow");
    QTest::newRow("more lines than the grid holds") << QByteArray("a,b\n") << qint64(CSVGridFill::MaxRows + 1)
                                                     << qint64(0) << 0;
    QTest::newRow("more lines than the grid holds, below typed rows: nothing asked, nothing lost")
        << QByteArray("a,b\n") << qint64(CSVGridFill::MaxRows + 1) << qint64(0) << 20;
    QTest::newRow("more bytes than the import reads") << QByteArray() << qint64(0) << CSVLineReader::MaxFileBytes + 1
                                                      << 0;
    // Fewer rows than the grid holds, each of 21 filled fields.
    QTest::newRow("more filled cells than the grid holds")
        << QByteArray("a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r;s;t;u\n") << CSVGridFill::MaxCells / 21 + 1 << qint64(0)
        << 0;
}

// Whatever limit is passed, the user gets the same message, and the grid keeps its rows, columns
// and content.
void TestImportGrid::filesTooLargeForTheGridAreRefused()
{
    QFETCH(QByteArray, line);
    QFETCH(qint64, lines);
    QFETCH(qint64, bytes);
    QFETCH(int, filledRow);
    ImportDriver grid(*dialog());
    // The text stands in the fourth column of a row further down, so the grid counts as filled
    // although its first rows are empty.
    if (filledRow > 0)
        grid.setRow(filledRow, {"", "", "", "kept"});
    // Taken after the row is set, since editing a cell may itself add a row to the grid.
    const int rows = grid.grid()->rowCount();
    const QString path = gui().path(QStringLiteral("huge.csv"));
    QVERIFY(writeFile(path, line.repeated(lines)));
    // A file of that size, read by nobody: its holes cost no disk.
    if (bytes > 0)
        QVERIFY(QFile::resize(path, bytes));

    gui().prompt().answer(path).answer(QMessageBox::Ok);
    QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_importCSV"), Qt::LeftButton);
    // Two prompts are the file selection and the message. A question about replacing the typed row
    // would be a third: the file is refused before the user is asked to give anything up.
    QCOMPARE(gui().prompt().asked.size(), 2);
    QCOMPARE(gui().prompt().asked.at(1).title, QStringLiteral("Import From CSV"));
    QCOMPARE(gui().prompt().asked.at(1).text,
             QStringLiteral("This file is too large for the import grid, which holds at most 100000 rows and 2000000 "
                            "filled cells (files up to 32 MB). Split the file and import it in parts."));
    QCOMPARE(grid.grid()->rowCount(), rows);
    // The file with 21 fields a line would have widened the grid, so ten columns show that it was
    // not partly filled.
    QCOMPARE(grid.grid()->columnCount(), 10);
    QCOMPARE(grid.cell(1, 0), QString());
    if (filledRow > 0)
        QCOMPARE(grid.cell(filledRow, 3), QStringLiteral("kept"));
}

// Each row pairs the bytes of a file with the exact message expected. The texts with a place for a
// number are filled in with the line the user has to look at.
void TestImportGrid::filesThatAreNoTableAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told");
    // 10 MB is below the 32 MB a file may have, so the content and not the size must lead to the
    // refusal.
    QByteArray noise(10 * 1024 * 1024, '\0');
    QRandomGenerator random(89);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    const QString notText = QStringLiteral("This file is not a text file: it holds characters that no CSV file holds. "
                                           "Nothing was imported.");
    QTest::newRow("10 MB of random bytes") << noise << notText;
    QTest::newRow("a table with a NUL byte") << QByteArray("Smith,John\nJones,Ann\n").append('\0') << notText;
    const QString tooLong = QStringLiteral("Line %1 of this file is longer than 65536 characters, or a quotation mark "
                                           "opened there is never closed: it is no table of people. Nothing was "
                                           "imported.");
    // Exactly the largest size allowed, so the check of the size lets it pass and the bound on one
    // record has to stop it.
    QTest::newRow("one line of 32 MB") << QByteArray(CSVLineReader::MaxFileBytes, 'x') << tooLong.arg(1);
    // This field does close, but only after 70000 characters, beyond the 65536 a record may have.
    // So the line is told as too long, while a mark that closes nowhere gets the message below.
    QTest::newRow("a line of 70000 characters in quotes")
        << QByteArray("Smith,John\n\"") + QByteArray(70000, 'x') + "\"\n" << tooLong.arg(2);
    const QString unclosed = QStringLiteral("Line %1 of this file opens a quotation mark that is never closed: the "
                                            "lines after it would all be read into one field. Close the quotation "
                                            "mark and import the file again. Nothing was imported.");
    QTest::newRow("a quotation mark never closed, long after")
        << QByteArray("Smith,John\n\"Jones,Ann\n") + QByteArray(100000, 'x') << unclosed.arg(2);
    QTest::newRow("four people, the second's phone never closed")
        << QByteArray("Lee,Ann,555 01\nRay,Bob,\"555 02\nFox,Cid,555 03\nOak,Dan,555 04\n") << unclosed.arg(2);
    QTest::newRow("never closed, lines ended by carriage returns alone")
        << QByteArray("Lee,Ann\rRay,Bob\rFox,\"Cid\rOak,Dan\r") << unclosed.arg(3);
    // The end shared by both messages about text after a closing mark. The two differ in the
    // start: whether the field closes on a later line or on the one it opened on.
    const QString rule = QStringLiteral(" A quoted field ends with a quotation mark followed by a separator or the end "
                                        "of the line; a quotation mark inside it is written twice. Correct the file "
                                        "and import it again. Nothing was imported.");
    QTest::newRow("four customers, every field quoted, the second's phone never closed")
        << QByteArray("\"C-1\",\"Lee\",\"Ann\",\"555 01\"\n\"C-2\",\"Ray\",\"Bob\",\"555 02\n"
                      "\"C-3\",\"Fox\",\"Cid\",\"555 03\"\n\"C-4\",\"Oak\",\"Dan\",\"555 04\"\n")
        << QStringLiteral("The quoted field that opens on line 2 of this file closes on line 3 and is followed by text "
                          "there: its closing quotation mark is probably missing.")
               + rule;
    QTest::newRow("a quotation mark not doubled inside a quoted field")
        << QByteArray("Lee;Ann\nRay;\"Bob \"Bobby\" Jr\"\n")
        << QStringLiteral("The quoted field on line 2 of this file is followed by text after its closing quotation "
                          "mark.")
               + rule;
}

// Tries each file on a grid that already holds a row, and checks the message and that the row has
// survived.
void TestImportGrid::filesThatAreNoTableAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    ImportDriver grid(*dialog());
    grid.setRow(1, {"Kept", "Row"});
    const int rows = grid.grid()->rowCount();
    const QString path = gui().path(QStringLiteral("strange.csv"));
    QVERIFY(writeFile(path, bytes));

    gui().prompt().answer(path).answer(QMessageBox::Ok);
    QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_importCSV"), Qt::LeftButton);
    // The file selection and the message, with no question in between: a file that is refused does
    // not first ask to replace the rows.
    QCOMPARE(gui().prompt().titles(), (QStringList{QStringLiteral("Import From CSV"), QStringLiteral("Import From CSV")}));
    QCOMPARE(gui().prompt().asked.at(1).text, told);
    QCOMPARE(grid.grid()->rowCount(), rows);
    QCOMPARE(grid.cell(1, 0), QStringLiteral("Kept"));
    QCOMPARE(grid.cell(2, 0), QString());
    // The progress window belongs to the dialog, so one left behind by the refused reading would
    // be found here.
    QVERIFY(!m_dialog->findChild<QProgressDialog *>());
}

// Cancels the import once while the file is read and once while the grid is filled, then lets it
// run through. Both cancelled runs have to leave the typed rows, the row count and the columns as
// they were.
void TestImportGrid::aLargeFileShowsProgressAndCancelTakesItAllBack()
{
    ImportDriver grid(*dialog());
    // Rows typed before: the file replaces them only when the user agrees.
    grid.setRow(1, {"Kept", "Row"});
    grid.setRow(2, {"", "", "", "x"});
    grid.grid()->setCurrentCell(0, 0);
    const int rows = grid.grid()->rowCount();
    const int lines = 20000;
    // Wider than the grid: the columns it takes go with the rest on a cancel.
    QByteArray bytes;
    for (int line = 1; line <= lines; ++line)
        bytes += QStringLiteral("C-%1,Name %1,First %1,,,,,,,,,m%1@example.org\n").arg(line).toUtf8();
    const QString path = gui().path(QStringLiteral("large.csv"));
    QVERIFY(writeFile(path, bytes));

    // Cancel is pressed as soon as the progress shows: while the file is read, then while
    // the grid is filled (the progress then counts the rows).
    for (const bool filling : {false, true}) {
        bool cancelled = false;
        QTimer canceller;
        // A timer of no interval runs at each look the progress takes at its events.
        canceller.setInterval(0);
        // Runs from inside the import, while it handles events. Without a visible progress it
        // waits for the next turn. For the second pass it also waits until the maximum equals the
        // number of lines, which tells the filling from the reading before it.
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            auto *progress = m_dialog->findChild<QProgressDialog *>(QStringLiteral("progress"));
            if (!progress || !progress->isVisible() || (filling && progress->maximum() != lines))
                return;
            QTest::mouseClick(KelvorTest::usable<QPushButton>(progress, "cancel"), Qt::LeftButton);
            cancelled = true;
            canceller.stop();
        });
        canceller.start();
        gui().prompt().asked.clear();
        gui().prompt().answer(path);
        // The question about replacing the typed rows comes after the reading and before the
        // filling. The first pass is cancelled before that point, so it has no answer to give.
        if (filling)
            gui().prompt().answer(QMessageBox::Yes);
        QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_importCSV"), Qt::LeftButton);
        canceller.stop();
        // Guards the checks that follow: they are about a cancelled import, and this shows that
        // the button was really pressed.
        QVERIFY(cancelled);
        // Nothing imported, nothing said: the grid is as it was.
        QCOMPARE(gui().prompt().asked.size(), filling ? 2 : 1);
        QCOMPARE(grid.grid()->rowCount(), rows);
        QCOMPARE(grid.cell(1, 0), QStringLiteral("Kept"));
        QCOMPARE(grid.cell(2, 0), QString());
        QCOMPARE(grid.cell(2, 3), QStringLiteral("x"));
        QCOMPARE(grid.cell(3, 0), QString());
        QCOMPARE(grid.grid()->columnCount(), 10);
        // Columns count from 0, so number 10 is the first one beyond the usual ten. Its selector
        // has to go along with the column.
        QVERIFY(!m_dialog->findChild<QComboBox *>(QStringLiteral("m_columnType10")));
        QVERIFY(!m_dialog->findChild<QProgressDialog *>());
    }

    // Left alone, the same file is read whole, in place of the typed rows.
    gui().prompt().asked.clear();
    gui().prompt().answer(path).answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_importCSV"), Qt::LeftButton);
    // The addresses stand in field 11, which the user is told as column 12. No title line names
    // that column, so the message says that its content is left out.
    QCOMPARE(gui().prompt().asked.last().text,
             ImportDriver::told(lines, false) + "\n\n" + ImportDriver::leftOut(QStringLiteral("column 12"), false));
    QCOMPARE(grid.cell(1, 0), QStringLiteral("C-1"));
    QCOMPARE(grid.cell(2, 0), QStringLiteral("C-2"));
    QCOMPARE(grid.cell(2, 3), QString());
    QCOMPARE(grid.cell(lines, 2), QStringLiteral("First %1").arg(lines));
    QCOMPARE(grid.cell(lines, 11), QStringLiteral("m%1@example.org").arg(lines));
    QCOMPARE(grid.grid()->columnCount(), 12);
    QCOMPARE(grid.cell(lines + 1, 0), QString());
}

// Reads a file, a corrected and narrower one, and then one over a cell typed by hand. Each time
// the grid is filled the user is asked first, and No changes nothing.
void TestImportGrid::readingAFileReplacesTheGrid()
{
    ImportDriver grid(*dialog());
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    const QString path = gui().path(QStringLiteral("people.csv"));
    QVERIFY(writeFile(path, "P01,Smith,John,,,,,,,,,john@example.org\nP02,Jones,Ann\nP03,Brown,Bob\n"));
    // The grid is still empty, so this reading asks no question: the path and the closing OK are
    // all it needs.
    prompt.answer(path).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    QCOMPARE(grid.grid()->columnCount(), 12);

    // The file corrected and read again: the user is told first that its rows take the
    // place of the first reading's, and No keeps them.
    QVERIFY(writeFile(path, "P01,Smith,John\nP02,Jones,Anne\n"));
    prompt.asked.clear();
    prompt.answer(path).answer(QMessageBox::No);
    m_dialog->importFromCSV();
    QCOMPARE(prompt.asked.size(), 2);
    QCOMPARE(prompt.asked.last().message.icon, QMessageBox::Question);
    QCOMPARE(prompt.asked.last().text,
             QStringLiteral("The grid holds the rows read from a file before, not imported yet. Reading the file "
                            "replaces everything the grid holds. Replace them?"));
    // After No, the cells still show the first file: Ann and not Anne, and the third person, whom
    // the new file no longer has.
    QCOMPARE(grid.cell(2, 2), QStringLiteral("Ann"));
    QCOMPARE(grid.cell(3, 0), QStringLiteral("P03"));
    prompt.asked.clear();
    prompt.answer(path).answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    QCOMPARE(prompt.titles(), (QStringList{QStringLiteral("Import From CSV"), QStringLiteral("Import From CSV"),
                                           QStringLiteral("Import From CSV")}));
    QCOMPARE(prompt.asked.last().text, ImportDriver::told(2, false));
    QCOMPARE(grid.cell(2, 2), QStringLiteral("Anne"));
    // The new file has two lines, so the third row of the old one must be emptied and not just
    // left below them.
    QCOMPARE(grid.cell(3, 0), QString());
    // Narrower, it gives the grid back its ten columns.
    QCOMPARE(grid.grid()->columnCount(), 10);
    QVERIFY(!m_dialog->findChild<QComboBox *>(QStringLiteral("m_columnType11")));

    // A cell the user changed: the next reading asks first, and No keeps the grid.
    grid.setRow(3, {"P09", "Typed", "Row"});
    prompt.asked.clear();
    prompt.answer(path).answer(QMessageBox::No);
    m_dialog->importFromCSV();
    QCOMPARE(prompt.asked.size(), 2);
    QCOMPARE(prompt.asked.last().message.icon, QMessageBox::Question);
    // Compares only the part about what is replaced, not the whole question.
    QVERIFY2(prompt.asked.last().text.contains(QStringLiteral("replaces everything the grid holds")),
             qPrintable(prompt.asked.last().text));
    QCOMPARE(grid.cell(3, 1), QStringLiteral("Typed"));

    prompt.asked.clear();
    prompt.answer(path).answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    QCOMPARE(prompt.asked.last().text, ImportDriver::told(2, false));
    QCOMPARE(grid.cell(3, 1), QString());
    QCOMPARE(grid.cell(1, 0), QStringLiteral("P01"));
}

// Reads a file with a title line, then one without, on the same dialog. The second shows that the
// columns keep what the first one set.
void TestImportGrid::aFirstLineOfColumnTitlesNamesTheColumns()
{
    ImportDriver grid(*dialog());
    const QString path = gui().path(QStringLiteral("people.csv"));
    // The lower-case "name" still has to find the Name column. The third title is empty, but its
    // column holds an x in the data, which makes it worth a warning.
    QVERIFY(writeFile(path, "\"name\";\"First Name\";\"\";\"Code\"\nSmith;John;x;P01\n"));
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    // The column without a title holds a field: the user is told it is left out.
    QCOMPARE(gui().prompt().asked.last().text,
             ImportDriver::told(1, true) + "\n\n" + ImportDriver::leftOut(QStringLiteral("column 3"), true));
    // The titles take no row: the first person stands in row 1, and row 2 is empty.
    QCOMPARE(grid.cell(1, 0), QStringLiteral("Smith"));
    QCOMPARE(grid.cell(1, 3), QStringLiteral("P01"));
    QCOMPARE(grid.cell(2, 0), QString());
    const QList<ImportColumn> named{ImportColumn::Name, ImportColumn::FirstName, ImportColumn::None, ImportColumn::Code};
    // Columns 4 to 9 lie beyond the list, and value() then gives None: the selectors the titles do
    // not reach must be set to nothing.
    for (int column = 0; column < 10; ++column)
        QCOMPARE(grid.column(column)->currentIndex(), int(named.value(column, ImportColumn::None)));

    // A first line that names no column but "None" is data, and the columns stay as they are:
    // the one set to None is told.
    QVERIFY(writeFile(path, "None,Smith,John\n"));
    // This time Yes is needed, as the grid holds the row of the first file. The third column is
    // still set to None from that reading, so John is told as left out.
    gui().prompt().answer(path).answer(QMessageBox::Yes).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    QCOMPARE(gui().prompt().asked.last().text,
             ImportDriver::told(1, false) + "\n\n" + ImportDriver::leftOut(QStringLiteral("column 3"), false));
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Smith"));
    for (int column = 0; column < 10; ++column)
        QCOMPARE(grid.column(column)->currentIndex(), int(named.value(column, ImportColumn::None)));
}

// Editing a row further up leaves the row count alone; editing the last one adds a row below it.
void TestImportGrid::editingTheLastRowAddsOneSpareRow()
{
    ImportDriver grid(*dialog());
    const int rows = grid.grid()->rowCount();
    grid.setRow(3, {"x"});
    QCOMPARE(grid.grid()->rowCount(), rows);
    // Fills two cells but adds one row: after the first cell, this row is no longer the last.
    grid.setRow(rows - 1, {"x", "y"});
    QCOMPARE(grid.grid()->rowCount(), rows + 1);
}

// A single blank counts as data, even in the fifth column. A row whose cells were set to empty
// text and a row that was not touched both count as empty.
void TestImportGrid::rowTestCountsBlanks()
{
    ImportDriver grid(*dialog());
    grid.setRow(1, {"", "", "", "", " "});
    QVERIFY(m_dialog->rowHasData(1));
    grid.setRow(2, {"", ""});
    QVERIFY(!m_dialog->rowHasData(2));
    QVERIFY(!m_dialog->rowHasData(3));
}

// Searches from the current cell on and wraps round at the ends. Only a cell equal to the text
// matches.
void TestImportGrid::findMatchesWholeCellsInWrapOrder()
{
    ImportDriver grid(*dialog());
    // Three near misses in one row: a blank at the end, a different case, and the text as a part
    // of the cell. None of them may be found.
    grid.setRow(2, {"Smith ", "smith", "John Smith"});
    grid.setRow(3, {"", "Smith"});
    grid.setRow(7, {"", "", "Smith"});
    grid.setRow(5, {"here"});
    frmSearchInImportDialog find(grid.grid(), m_dialog.get());
    find.setFindText(QStringLiteral("Smith"));
    grid.grid()->setCurrentCell(5, 0);
    QVERIFY(find.findForward());
    QCOMPARE(grid.grid()->currentRow(), 7);
    // Below row 7 there is no further match, so the search goes on from the top and reaches row 3.
    QVERIFY(find.findForward());
    QCOMPARE(grid.grid()->currentRow(), 3);
    QCOMPARE(grid.grid()->currentColumn(), 1);
    QVERIFY(find.findForward());
    QCOMPARE(grid.grid()->currentRow(), 7);
    QCOMPARE(grid.grid()->selectedItems().size(), 1);

    // Back to row 5 between the two matches: searching backwards, row 3 comes first and row 7
    // after the wrap, the reverse of the order above.
    grid.grid()->setCurrentCell(5, 0);
    KelvorTest::named<QPushButton>(&find, "m_findPrevious")->click();
    QCOMPARE(grid.grid()->currentRow(), 3);
    KelvorTest::named<QPushButton>(&find, "m_findPrevious")->click();
    QCOMPARE(grid.grid()->currentRow(), 7);

    // A search without a match answers false in both directions and leaves the current cell where
    // it was.
    find.setFindText(QStringLiteral("nobody"));
    QVERIFY(!find.findForward());
    QVERIFY(!find.findBackward());
    QCOMPARE(grid.grid()->currentRow(), 7);
}

// Replaces M in the two cells that hold exactly that, and leaves another case, a longer word and a
// blank at the end alone.
void TestImportGrid::replaceAllChangesOnlyExactCells()
{
    ImportDriver grid(*dialog());
    grid.setRow(1, {"M", "m", "Mo"});
    grid.setRow(2, {"", "M ", "M"});
    // An empty cell away from the matches: replacing all must reach cells before the current one,
    // and must not move it.
    grid.grid()->setCurrentCell(4, 4);
    frmSearchInImportDialog find(grid.grid(), m_dialog.get());
    find.setFindText(QStringLiteral("M"));
    KelvorTest::named<QLineEdit>(&find, "m_replace")->setText(QStringLiteral("Male"));
    KelvorTest::named<QPushButton>(&find, "m_replaceAll")->click();
    QCOMPARE(grid.cell(1, 0), QStringLiteral("Male"));
    QCOMPARE(grid.cell(2, 2), QStringLiteral("Male"));
    QCOMPARE(grid.cell(1, 1), QStringLiteral("m"));
    QCOMPARE(grid.cell(1, 2), QStringLiteral("Mo"));
    QCOMPARE(grid.cell(2, 1), QStringLiteral("M "));
    QCOMPARE(grid.grid()->currentRow(), 4);
    QCOMPARE(gui().prompt().asked.size(), 0);
}

// With one match, which is also the current cell, a search in either direction comes back to it
// and still counts as found. The second half replaces in the last row.
void TestImportGrid::aSingleMatchStaysAndIsReplaced()
{
    ImportDriver grid(*dialog());
    grid.setRow(4, {"", "F"});
    frmSearchInImportDialog find(grid.grid(), m_dialog.get());
    find.setFindText(QStringLiteral("F"));
    grid.grid()->setCurrentCell(4, 1);
    QVERIFY(find.findForward());
    QVERIFY(find.findBackward());
    QCOMPARE(grid.grid()->currentRow(), 4);
    KelvorTest::named<QLineEdit>(&find, "m_replace")->setText(QStringLiteral("Female"));
    KelvorTest::named<QPushButton>(&find, "m_replaceNext")->click();
    QCOMPARE(grid.cell(4, 1), QStringLiteral("Female"));
    // Replacing in the last row while it is current appends a spare row.
    const int last = grid.grid()->rowCount() - 1;
    // The current cell is moved away first, so that putting text into the last row adds no spare
    // row yet; the count after it confirms that. The table takes over the new item.
    grid.grid()->setCurrentCell(1, 0);
    grid.grid()->setItem(last, 0, new QTableWidgetItem(QStringLiteral("F")));
    QCOMPARE(grid.grid()->rowCount(), last + 1);
    grid.grid()->setCurrentCell(last, 0);
    const int rows = grid.grid()->rowCount();
    find.setFindText(QStringLiteral("F"));
    // Now the last row is current, and the replacement counts like an edit by the user: one row is
    // added.
    find.replaceNext();
    QCOMPARE(grid.grid()->rowCount(), rows + 1);
}

// The search window opens with the text of the current cell already in its field.
void TestImportGrid::findCommandCarriesTheCurrentText()
{
    ImportDriver grid(*dialog());
    grid.setRow(2, {"Jones"});
    grid.grid()->setCurrentCell(2, 0);
    QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_findValue"), Qt::LeftButton);
    auto *find = m_dialog->findChild<frmSearchInImportDialog *>();
    QVERIFY(find);
    QVERIFY(find->isVisible());
    QCOMPARE(KelvorTest::named<QLineEdit>(find, "m_find")->text(), QStringLiteral("Jones"));
    find->close();
    // Closing hides the window and does not delete it, so the second call shows the same one
    // again. One child and the old pointer being visible prove that no second window was made.
    m_dialog->findValue();
    QCOMPARE(m_dialog->findChildren<frmSearchInImportDialog *>().size(), 1);
    QVERIFY(find->isVisible());
}

// The width is the number of columns the grid must have after the import, not a size in pixels.
// The name of each row also becomes the name of its picture.
void TestImportGrid::screenshotImportGrid_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("width");
    // As a spreadsheet exports it: the titles first, one of them no column of the grid.
    QTest::newRow("importgrid") << QByteArray("Code,Name,First Name,Sex,Category Code,Username,Notes\n"
                                              "C-1,Smith,John,M,FRIENDS,john,paid\nC-2,\"O\"\"Neil\",Ann,F,STAFF,ann,\n"
                                              "C-3,Jones,Bob,Male,FRIENDS,bob,to call\n")
                                << 10;
    // Wider than the window: Name, First Name, Phone and Email last, scrolled to.
    QTest::newRow("importgrid-12columns") << ImportDriver::memberList(12, true) << 12;
    QTest::newRow("importgrid-30columns") << ImportDriver::memberList(30, true) << 30;
}

// Imports the file, brings the last column into sight if the grid is wide, checks that the window
// is legible and then takes its picture.
void TestImportGrid::screenshotImportGrid()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, width);
    // Opened as the launcher opens it, at the size its form asks within the screen.
    m_dialog = std::make_unique<frmBatchImport>(gui().shop().campaign.get());
    // The size has to be set before the window is shown, which is why this test does not use
    // dialog(): that one shows it at once.
    WindowGeometry::fitToForm(m_dialog.get());
    QVERIFY(gui().show(*m_dialog));
    ImportDriver grid(*m_dialog);
    const QString path = gui().path(QStringLiteral("people.csv"));
    QVERIFY(writeFile(path, bytes));
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    QCOMPARE(grid.grid()->columnCount(), width);
    if (width == 10) {
        QCOMPARE(grid.column(5)->currentIndex(), int(ImportColumn::Username));
        // Notes, the seventh title, names no column of the grid, so its selector stands on None
        // while Username before it was recognised.
        QCOMPARE(grid.column(6)->currentIndex(), int(ImportColumn::None));
    } else {
        QCOMPARE(grid.column(width - 1)->currentIndex(), int(ImportColumn::Email));
        // The last column is reached by scrolling, its selector whole in sight.
        grid.grid()->scrollToItem(grid.grid()->item(1, width - 1));
        QVERIFY(grid.column(width - 1)->isVisible());
        // Being visible is true for a selector that is partly cut off as well, so its whole
        // rectangle has to lie within the part of the grid in sight.
        QVERIFY(grid.grid()->viewport()->rect().contains(grid.column(width - 1)->geometry()));
    }
    // Within the screen, and as wide as it has room for to show the columns.
    const QStringList faults = KelvorTest::illegible(*m_dialog);
    // Gives all faults in the message, one a line, so that a failed run names everything to
    // correct at once.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(KelvorTest::shoot(*m_dialog, QStringLiteral("exchange/") + QLatin1String(QTest::currentDataTag())));
}

KELVOR_TEST(TestImportGrid)

} // namespace ImportGridTests
#include "tst_importgrid.moc"
