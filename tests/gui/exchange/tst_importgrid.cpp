#include "gui/exchange/importdriver.h"

#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/screenshot.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include "exchange/csvlinereader.h"
#include "exchange/frmsearchinimportdialog.h"

#include "campaign/csvwriter.h"

#include <QFile>
#include <QLineEdit>
#include <QStringEncoder>

namespace ImportGridTests {

using namespace KELVOR;
using KelvorTest::ImportDriver;

namespace {

bool writeFile(const QString &p_path, const QByteArray &p_bytes)
{
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly) && file.write(p_bytes) == p_bytes.size();
}

} // namespace

class TestImportGrid : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void csvFields_data();
    void csvFields();
    void exportedFieldsReadBack();
    void csvLinesDecode_data();
    void csvLinesDecode();
    void linesFillTheFirstFreeRows();
    void aLongFileAppendsRows();
    void fileCommandCountsLinesAndReportsUnreadableFiles();
    void editingTheLastRowAddsOneSpareRow();
    void rowTestCountsBlanks();
    void findMatchesWholeCellsInWrapOrder();
    void replaceAllChangesOnlyExactCells();
    void aSingleMatchStaysAndIsReplaced();
    void findCommandCarriesTheCurrentText();
    void screenshotImportGrid();

private:
    frmBatchImport *dialog()
    {
        m_dialog = std::make_unique<frmBatchImport>(gui().shop().campaign.get());
        gui().show(*m_dialog);
        return m_dialog.get();
    }
    std::unique_ptr<frmBatchImport> m_dialog;
};

void TestImportGrid::csvFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain commas") << "Smith,John,M" << QStringList{"Smith", "John", "M"};
    QTest::newRow("quoted comma stays, semicolon separates")
        << "\"Smith, Jr\";John" << QStringList{"Smith, Jr", "John"};
    QTest::newRow("empty middle field") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("empty last field dropped") << "a,b," << QStringList{"a", "b"};
    QTest::newRow("one comma: one empty field") << "," << QStringList{""};
    QTest::newRow("doubled quotes inside quotes are one quote")
        << "\"He said \"\"hi\"\"\"" << QStringList{"He said \"hi\""};
    QTest::newRow("backslash quote reaches the field") << "a\\\"b" << QStringList{"a\\\"b"};
    QTest::newRow("quotes vanish between text") << "\"x\"y" << QStringList{"xy"};
    QTest::newRow("unclosed quote keeps the rest") << "\"a;b" << QStringList{"a;b"};
    QTest::newRow("blanks and tabs stay") << " a ,\tb" << QStringList{" a ", "\tb"};
    QTest::newRow("empty line") << "" << QStringList{};
    QTest::newRow("only quotes") << "\"\"" << QStringList{};
    QTest::newRow("empty quoted last field dropped") << "a,\"\"" << QStringList{"a"};
}

void TestImportGrid::csvFields()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(CSVLineReader::fields(line), fields);
}

void TestImportGrid::exportedFieldsReadBack()
{
    // What the core's writer quotes reads back whole.
    const QStringList values{"O\"Neil", "Smith, Jr", "a;b", "", "\"\"", "x"};
    QStringList quoted;
    for (const QString &value : values)
        quoted << CSVWriter::processCSVString(value);
    QCOMPARE(CSVLineReader::fields(quoted.join(QLatin1Char(';'))), values);
}

void TestImportGrid::csvLinesDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QString accented = QStringLiteral("\u00c9mile,Zo\u00e9");
    QTest::newRow("UTF-8 with mark, CR LF") << QByteArray("\xEF\xBB\xBF") + accented.toUtf8() + "\r\nb\r\n"
                                            << QStringList{accented, "b"};
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16 with mark") << QByteArray(utf16.encode(accented + "\nb")) << QStringList{accented, "b"};
    QTest::newRow("local 8-bit without mark") << accented.toLocal8Bit() << QStringList{accented};
    QTest::newRow("empty lines are lines") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestImportGrid::csvLinesDecode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(CSVLineReader::lines(bytes), lines);
}

void TestImportGrid::linesFillTheFirstFreeRows()
{
    ImportDriver grid(*dialog());
    QVERIFY(m_dialog->importCSVLine(QStringLiteral("a,b,c")));
    QVERIFY(m_dialog->importCSVLine(QStringLiteral("d;e;f")));
    QVERIFY(!m_dialog->importCSVLine(QString()));
    QCOMPARE(grid.cell(1, 2), QStringLiteral("c"));
    QCOMPARE(grid.cell(2, 0), QStringLiteral("d"));
    // A line whose first three fields are empty leaves its row free for the next one.
    QVERIFY(m_dialog->importCSVLine(QStringLiteral(",,,x")));
    QCOMPARE(grid.cell(3, 3), QStringLiteral("x"));
    QVERIFY(m_dialog->importCSVLine(QStringLiteral("g,h,i,,,,,,,j,k,l")));
    QCOMPARE(grid.cell(3, 0), QStringLiteral("g"));
    QCOMPARE(grid.cell(3, 3), QString());
    QCOMPARE(grid.cell(3, 9), QStringLiteral("j"));
    QCOMPARE(grid.cell(4, 0), QString());
}

void TestImportGrid::aLongFileAppendsRows()
{
    ImportDriver grid(*dialog());
    const int rows = grid.grid()->rowCount();
    for (int line = 1; line <= rows + 1; ++line)
        QVERIFY(m_dialog->importCSVLine(QStringLiteral("n%1,f%1").arg(line)));
    QCOMPARE(grid.grid()->rowCount(), rows + 2);
    QCOMPARE(grid.cell(rows + 1, 0), QStringLiteral("n%1").arg(rows + 1));
}

void TestImportGrid::fileCommandCountsLinesAndReportsUnreadableFiles()
{
    ImportDriver grid(*dialog());
    KelvorTest::ScriptedPrompt &prompt = gui().prompt();
    const QString path = gui().path(QStringLiteral("people.csv"));
    QVERIFY(writeFile(path, "Smith,John,M\n\n\"\"\nJones;Ann\n"));
    prompt.answer(path).answer(QMessageBox::Ok);
    QTest::mouseClick(KelvorTest::usable<QPushButton>(m_dialog.get(), "m_importCSV"), Qt::LeftButton);
    QCOMPARE(prompt.asked.size(), 2);
    QCOMPARE(prompt.asked.at(0).kind, QStringLiteral("open"));
    QCOMPARE(prompt.asked.at(0).title, QStringLiteral("Import From CSV"));
    QCOMPARE(prompt.asked.at(1).title, QStringLiteral("Import From CSV"));
    QCOMPARE(prompt.asked.at(1).text, QStringLiteral("Imported 4 rows."));
    QCOMPARE(grid.cell(2, 1), QStringLiteral("Ann"));

    prompt.answer(gui().path(QStringLiteral("missing.csv"))).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    QCOMPARE(prompt.asked.last().text,
             QStringLiteral("Error : unable to open the file : \nNo such file or directory"));
    QCOMPARE(grid.cell(3, 0), QString());

    // Cancelled: nothing asked further.
    m_dialog->importFromCSV();
    QCOMPARE(prompt.asked.size(), 5);
}

void TestImportGrid::editingTheLastRowAddsOneSpareRow()
{
    ImportDriver grid(*dialog());
    const int rows = grid.grid()->rowCount();
    grid.setRow(3, {"x"});
    QCOMPARE(grid.grid()->rowCount(), rows);
    grid.setRow(rows - 1, {"x", "y"});
    QCOMPARE(grid.grid()->rowCount(), rows + 1);
}

void TestImportGrid::rowTestCountsBlanks()
{
    ImportDriver grid(*dialog());
    grid.setRow(1, {"", "", "", "", " "});
    QVERIFY(m_dialog->rowHasData(1));
    grid.setRow(2, {"", ""});
    QVERIFY(!m_dialog->rowHasData(2));
    QVERIFY(!m_dialog->rowHasData(3));
}

void TestImportGrid::findMatchesWholeCellsInWrapOrder()
{
    ImportDriver grid(*dialog());
    grid.setRow(2, {"Smith ", "smith", "John Smith"});
    grid.setRow(3, {"", "Smith"});
    grid.setRow(7, {"", "", "Smith"});
    grid.setRow(5, {"here"});
    frmSearchInImportDialog find(grid.grid(), m_dialog.get());
    find.setFindText(QStringLiteral("Smith"));
    grid.grid()->setCurrentCell(5, 0);
    QVERIFY(find.findForward());
    QCOMPARE(grid.grid()->currentRow(), 7);
    QVERIFY(find.findForward());
    QCOMPARE(grid.grid()->currentRow(), 3);
    QCOMPARE(grid.grid()->currentColumn(), 1);
    QVERIFY(find.findForward());
    QCOMPARE(grid.grid()->currentRow(), 7);
    QCOMPARE(grid.grid()->selectedItems().size(), 1);

    grid.grid()->setCurrentCell(5, 0);
    KelvorTest::named<QPushButton>(&find, "m_findPrevious")->click();
    QCOMPARE(grid.grid()->currentRow(), 3);
    KelvorTest::named<QPushButton>(&find, "m_findPrevious")->click();
    QCOMPARE(grid.grid()->currentRow(), 7);

    find.setFindText(QStringLiteral("nobody"));
    QVERIFY(!find.findForward());
    QVERIFY(!find.findBackward());
    QCOMPARE(grid.grid()->currentRow(), 7);
}

void TestImportGrid::replaceAllChangesOnlyExactCells()
{
    ImportDriver grid(*dialog());
    grid.setRow(1, {"M", "m", "Mo"});
    grid.setRow(2, {"", "M ", "M"});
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
    grid.grid()->setCurrentCell(1, 0);
    grid.grid()->setItem(last, 0, new QTableWidgetItem(QStringLiteral("F")));
    QCOMPARE(grid.grid()->rowCount(), last + 1);
    grid.grid()->setCurrentCell(last, 0);
    const int rows = grid.grid()->rowCount();
    find.setFindText(QStringLiteral("F"));
    find.replaceNext();
    QCOMPARE(grid.grid()->rowCount(), rows + 1);
}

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
    m_dialog->findValue();
    QCOMPARE(m_dialog->findChildren<frmSearchInImportDialog *>().size(), 1);
    QVERIFY(find->isVisible());
}

void TestImportGrid::screenshotImportGrid()
{
    ImportDriver grid(*dialog());
    const QString path = gui().path(QStringLiteral("people.csv"));
    QVERIFY(writeFile(path, "C-1,Smith,John,M,FRIENDS,john\nC-2,\"O\"\"Neil\",Ann,F,STAFF,ann\n"
                            "C-3,Jones,Bob,Male,FRIENDS,bob\n"));
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    m_dialog->importFromCSV();
    grid.setColumns({ImportColumn::Code, ImportColumn::Name, ImportColumn::FirstName, ImportColumn::Sex,
                     ImportColumn::CategoryCode, ImportColumn::Username});
    m_dialog->resize(900, 600);
    QVERIFY(KelvorTest::shoot(*m_dialog, QStringLiteral("exchange/importgrid")));
}
KELVOR_TEST(TestImportGrid)

} // namespace ImportGridTests
#include "tst_importgrid.moc"
