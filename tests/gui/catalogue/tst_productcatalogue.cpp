/*
 * Checks the product catalogue from its entries up to the PDF: what is listed and in which order,
 * where rows and columns are painted, what the save button asks and writes, and how names and
 * codes read in the finished file. prepare() fills the campaign the tests reach through m_shop,
 * and some tests add products or settings before they build a list. Window tests queue their
 * answers first and click afterwards, since the dialogs take the answers during the click. PDF
 * tests save into the folder of gui() and read the file back as bytes, text or an image.
 */
#include "cataloguetest.h"

#include "support/fullcampaign.h"
#include "support/pdfwords.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "catalogue/frmproductlist.h"
#include "catalogue/kelvorproductlist.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace ProductCatalogueTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

QByteArray contentOf(const QString &p_path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so a test for
    // "%PDF-" at the start fails in both cases.
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** The pages of a PDF file the toolkit wrote. */
qsizetype pagesOf(const QByteArray &p_pdf)
{
    // Each pattern demands a line break, a blank or a slash after "/Page"; without it the "/Type
    // /Pages" node of the page tree would be counted too.
    return p_pdf.count("/Type /Page\n") + p_pdf.count("/Type /Page ") + p_pdf.count("/Type /Page/");
}

bool isBlack(const QImage &p_image, int p_x, int p_y)
{
    // The match is exact: a dark grey pixel, as smoothing a line would leave, does not count as
    // black.
    return p_image.pixelColor(p_x, p_y) == QColor(Qt::black);
}

} // namespace

class TestProductCatalogue : public GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override
    {
        m_shop = &gui().shop();
        // Coffee and tea are in the catalogue; an inactive PLU too, a third one is not.
        m_shop->coffee->setInCatalogue(true);
        m_shop->tea->setInCatalogue(true);
        PLU *scone = m_shop->campaign->addPLU(QStringLiteral("Scone"), m_shop->drinks, Amount(1.5));
        // Inactive but in the catalogue: entriesInListOrder() expects it in the list, so the
        // catalogue flag decides and the status does not.
        scone->setStatus(false);
        scone->setInCatalogue(true);
        scone->setInformations(QStringLiteral("Warm <b>and</b> fresh"));
        PLU *hidden = m_shop->campaign->addPLU(QStringLiteral("Hidden"), m_shop->drinks, Amount(1));
        // Set to false explicitly, so that its absence from the entries does not hang on the
        // default of a new PLU.
        hidden->setInCatalogue(false);
    }

private Q_SLOTS:
    void entriesInListOrder();
    void columnsOnSixHundredPixels();
    void exposedStripsPaintAsTheWhole();
    void savedAsPdf_data();
    void savedAsPdf();
    void existingFileAsks();
    void unwritablePathGivesAnError();
    void longCatalogueBreaksPages();
    void longNamesAreShortenedInTheirColumn_data();
    void longNamesAreShortenedInTheirColumn();
    void codesStandWholeBeforeTheirNames_data();
    void codesStandWholeBeforeTheirNames();
    void screenshots();

private:
    TableShop *m_shop = nullptr;
};

void TestProductCatalogue::entriesInListOrder()
{
    KELVORProductList list(m_shop->campaign.get());
    QStringList names;
    for (const CatalogueEntry &entry : list.entries())
        names << entry.name;
    // The order is not alphabetical, where Scone would stand before Tea. The whole list is
    // compared, so Hidden turning up would fail here as well.
    QCOMPARE(names, (QStringList{"Coffee", "Tea", "Scone"}));
    QCOMPARE(list.entries().at(2).price, m_shop->campaign->formatCurrency(Amount(1.5)));
    QCOMPARE(list.entries().at(0).code, m_shop->coffee->getFormattedId());
    // Each row takes 95 pixels, the frame's 85 and a gap of 10, and 120 are left for what is not a
    // row: 3 entries give 285 + 120 = 405.
    QCOMPARE(list.height(), 95 * 3 + 120);
}

void TestProductCatalogue::columnsOnSixHundredPixels()
{
    KELVORProductList list(m_shop->campaign.get());
    list.setShowGrid(true);
    list.resize(600, list.height());
    const QImage image = list.grab().toImage();
    // Built for the same width and height as the widget, so its numbers can be held against the
    // grabbed pixels.
    const CatalogueLayout layout(600, list.height(), 2, &list);
    // The widths agree with the lines probed below: 377 + 94 = 471 is the line after the names,
    // and 471 + 118 = 589 is the frame's right edge.
    QCOMPARE(layout.nameWidth, 377);
    QCOMPARE(layout.priceWidth, 118);
    // Forty pixels down is inside the 85 pixel row and away from its horizontal edges, so a black
    // pixel at the probed places comes from a vertical line.
    const int middle = layout.firstRowTop + 40;
    // The frame from x 10 to 589, the lines at 96 and at nameW + 94 = 471.
    for (int x : {10, 96, 471, 589})
        QVERIFY2(isBlack(image, x, middle), qPrintable(QString::number(x)));
    // 9 and 590 lie one pixel outside the frame, which pins its edges exactly; the other three lie
    // inside the columns and show that they are not filled with black.
    for (int x : {9, 50, 300, 530, 590})
        QVERIFY2(!isBlack(image, x, middle), qPrintable(QString::number(x)));
    // Consecutive frames touch: the next row's top edge is the gap's end.
    QVERIFY(isBlack(image, 300, layout.firstRowTop + 85 + 9));
    QVERIFY(isBlack(image, 300, layout.firstRowTop + 95));
}

// A repaint draws only the rows the exposed strip crosses: whatever the strip, it shows
// what a paint of the whole list shows there (a row it cuts included).
void TestProductCatalogue::exposedStripsPaintAsTheWhole()
{
    KELVORProductList list(m_shop->campaign.get());
    list.setShowGrid(true);
    list.resize(600, list.height());
    // Both images start out transparent, so pixels the list leaves unpainted compare equal instead
    // of holding random memory.
    QImage whole(list.size(), QImage::Format_ARGB32);
    whole.fill(Qt::transparent);
    list.render(&whole);
    // Strips of 31 pixels every 23 overlap by 8, so no line is skipped. 95 is no multiple of 23,
    // so the strips cut the rows at changing heights. With a height of 405 the last one starts at
    // 391 and runs past the end, where copy() fills both sides with the same empty pixels.
    for (int top = 0; top < list.height(); top += 23) {
        const QRect strip(0, top, list.width(), 31);
        QImage part(list.size(), QImage::Format_ARGB32);
        part.fill(Qt::transparent);
        // The region limits what is painted, and the offset puts it back at its own place; without
        // the offset the strip would land at the top of the image.
        list.render(&part, strip.topLeft(), QRegion(strip));
        QVERIFY2(part.copy(strip) == whole.copy(strip), qPrintable(QStringLiteral("the strip at %1").arg(top)));
    }
}

void TestProductCatalogue::savedAsPdf_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("the suffix appended") << "catalogue" << "catalogue.pdf";
    QTest::newRow("the suffix kept") << "catalogue.pdf" << "catalogue.pdf";
    QTest::newRow("upper case is not the suffix") << "catalogue.PDF" << "catalogue.PDF.pdf";
}

void TestProductCatalogue::savedAsPdf()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    frmProductList window(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(window));
    // Answers are used in the order they are queued: first the file name for the dialog, then the
    // button for the box that reports the result.
    gui().prompt().answer(gui().path(typed));
    gui().prompt().answer(QMessageBox::Ok);
    clickNamed(window, "m_btnSave");
    const QString path = gui().path(written);
    QVERIFY(contentOf(path).startsWith("%PDF-"));
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Catalogue succesfully saved as %1.").arg(path));
    // The folder must hold this one file, so a second file left under the typed name would fail
    // the test.
    QCOMPARE(QDir(gui().folder()).entryList(QDir::Files), QStringList{written});
}

void TestProductCatalogue::existingFileAsks()
{
    frmProductList window(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(window));
    const QString path = gui().path(QStringLiteral("kept.pdf"));
    {
        // The block closes the file before the window looks at it, so "mine" is on disk by then.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    // The name typed without its suffix: the file dialog asked about another file.
    const QString typed = gui().path(QStringLiteral("kept"));
    gui().prompt().answer(typed);
    // After a No there is no third answer, because nothing is saved and no result box follows: the
    // question stays the last thing asked.
    gui().prompt().answer(QMessageBox::No);
    clickNamed(window, "m_btnSave");
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("%1 already exists.\nDo you want to overwrite it ?").arg(path));
    QCOMPARE(contentOf(path), QByteArray("mine"));
    // The same name again, this time with three answers: the file name, the yes to overwriting and
    // the Ok of the result box.
    gui().prompt().answer(typed);
    gui().prompt().answer(QMessageBox::Yes);
    gui().prompt().answer(QMessageBox::Ok);
    clickNamed(window, "m_btnSave");
    QVERIFY(contentOf(path).startsWith("%PDF-"));

    // The file the dialog returned, which it has asked about: no second question.
    const qsizetype asked = gui().prompt().asked.size();
    gui().prompt().answer(path);
    gui().prompt().answer(QMessageBox::Ok);
    clickNamed(window, "m_btnSave");
    // Two prompts are the file dialog and the result box; a second question about overwriting
    // would make it three.
    QCOMPARE(gui().prompt().asked.size(), asked + 2);
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Catalogue succesfully saved as %1.").arg(path));
}

void TestProductCatalogue::unwritablePathGivesAnError()
{
    frmProductList window(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(window));
    // The folders do not exist, so the file cannot be created whatever rights the user running the
    // test has.
    const QString path = gui().path(QStringLiteral("missing/folder/catalogue.pdf"));
    gui().prompt().answer(path);
    gui().prompt().answer(QMessageBox::Ok);
    clickNamed(window, "m_btnSave");
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Error : impossible to save the catalogue."));
    QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Save Catalogue"));
    QVERIFY(!QFile::exists(path));
}

void TestProductCatalogue::longCatalogueBreaksPages()
{
    QImage device(600, 1000, QImage::Format_RGB32);
    const CatalogueLayout layout(600, 1000, 2, &device);
    // Each inner list holds the tops of the rows on one page. Thirty rows at 95 pixels need 2850,
    // far more than the 1000 of the page.
    const QList<QList<int>> pages = layout.pages(30, true);
    QVERIFY(pages.size() > 1);
    QCOMPARE(pages.first().first(), layout.firstRowTop);
    // Later pages start at the top margin, while the first one starts where the layout puts its
    // first row.
    QCOMPARE(pages.at(1).first(), CatalogueLayout::TopMargin);
    qsizetype entries = 0;
    for (const QList<int> &page : pages) {
        entries += page.size();
        // A row is 85 high and may not be split, so the last one on a page starts at 915 at the
        // latest. last() also needs a page that is not empty.
        QVERIFY(page.last() + 85 <= 1000);
    }
    QCOMPARE(entries, 30);
    // Without page breaks the same thirty rows stay together in one list, even though they are
    // higher than the device.
    QCOMPARE(layout.pages(30, false).size(), 1);

    // 27 products and the three listed from prepare() make the 30 entries checked below.
    for (int i = 0; i < 27; ++i)
        m_shop->campaign->addPLU(QStringLiteral("Extra %1").arg(i), m_shop->drinks, Amount(i + 1))->setInCatalogue(true);
    KELVORProductList list(m_shop->campaign.get());
    QCOMPARE(list.entries().size(), 30);
    const QString path = gui().path(QStringLiteral("long.pdf"));
    QVERIFY(list.saveAsPDF(path));
    QVERIFY(pagesOf(contentOf(path)) > 1);
}

void TestProductCatalogue::longNamesAreShortenedInTheirColumn_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("a simple list") << 0;
    QTest::newRow("without pictures") << 1;
    QTest::newRow("with pictures") << 2;
}

/** A name wider than its column, in the PDF's own text: shortened with "…", never cut at the
 *  column's edge in the middle of a letter; a name that fits is whole. */
void TestProductCatalogue::longNamesAreShortenedInTheirColumn()
{
    QFETCH(int, type);
    const QString longName = QStringLiteral("Chocolate chip cookie of the Maple Grove Elementary School District, "
                                            "baked by the Parent-Teacher Association's volunteers");
    m_shop->campaign->addPLU(longName, m_shop->drinks, Amount(0.75))->setInCatalogue(true);
    KELVORProductList list(m_shop->campaign.get());
    list.setCatalogueType(type);
    const QString path = gui().path(QStringLiteral("names.pdf"));
    QVERIFY(list.saveAsPDF(path));
    QProcess pdftotext;
    // The "-" sends the text to standard output. If the tool cannot be started, waitForFinished()
    // returns false and the test fails there.
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(LoadedMachineWait));
    // simplified() turns line breaks into single blanks, so a long name wrapped over several lines
    // would still be recognised as whole.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    // A short name must be found first: on an empty text the next check, that the long name is
    // absent, would pass without proving anything.
    QVERIFY2(text.contains(QStringLiteral("Scone")), qPrintable(text));
    QVERIFY2(!text.contains(longName), qPrintable(text));
    // The name's start must be followed by an ellipsis, with no other ellipsis between them.
    static const QRegularExpression shortened(QStringLiteral("Chocolate chip cookie[^…]*…"));
    QVERIFY2(shortened.match(text).hasMatch(), qPrintable(text));
}

void TestProductCatalogue::codesStandWholeBeforeTheirNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("prefix");
    for (const int type : {0, 1}) {
        const QString kind = type == 0 ? QStringLiteral("a simple list") : QStringLiteral("without pictures");
        // Prefixes of 0, 9 and 19 characters, combined with two catalogue types, give six rows.
        for (const QString &prefix : {QString(), QStringLiteral("MGPTA2026"), QStringLiteral("MAPLEGROVE-PTA-2026")})
            QTest::newRow(qPrintable(kind + QStringLiteral(", codes of prefix \"") + prefix + QStringLiteral("\"")))
                << type << prefix;
    }
}

/** A code, a figure, stands whole in its column, in the PDF's own text: one word, ending
 *  before any name starts, however long its prefix. */
void TestProductCatalogue::codesStandWholeBeforeTheirNames()
{
    QFETCH(int, type);
    QFETCH(QString, prefix);
    Campaign &campaign = *m_shop->campaign;
    // A copy is changed and handed back, so the prefixes of the other object types keep their
    // values.
    CustomIDs prefixes = *campaign.getCustomIDs();
    prefixes.setCustomID(prefix, ObjectType::PLU);
    campaign.setCustomIDs(&prefixes);
    KELVORProductList list(&campaign);
    list.setCatalogueType(type);
    list.setShowGrid(true);
    const QString path = gui().path(QStringLiteral("codes.pdf"));
    QVERIFY(list.saveAsPDF(path));
    const PdfWords read = PdfWords::of(path);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // A multi-hash keeps words that occur more than once, which the count of one per code below
    // depends on.
    QMultiHash<QString, std::pair<double, double>> words;
    for (const PdfWords::Word &word : read.words)
        words.insert(word.text, {word.left, word.right});
    double namesStart = 1e9;
    for (const CatalogueEntry &entry : list.entries()) {
        // The PDF is read word by word, so a name is looked up by its first word, which is also
        // where the name begins.
        const QString first = entry.name.section(QLatin1Char(' '), 0, 0);
        // Checked before the lookup, because a missing word would read as position 0 and drag
        // namesStart down with it.
        QVERIFY2(words.contains(first), qPrintable(first));
        namesStart = std::min(namesStart, words.value(first).first);
    }
    // A second pass, since each code must end left of the leftmost name of all, which is known
    // only after the first.
    for (const CatalogueEntry &entry : list.entries()) {
        QVERIFY2(entry.code.startsWith(prefix), qPrintable(entry.code));
        // A code broken into two words or cut short is counted 0 times, a code printed twice is
        // counted 2 times.
        QVERIFY2(words.count(entry.code) == 1, qPrintable(entry.code + QStringLiteral(" is not one word")));
        const double codeEnd = words.value(entry.code).second;
        QVERIFY2(codeEnd < namesStart, qPrintable(QStringLiteral("%1 ends at %2, a name starts at %3")
                                                      .arg(entry.code).arg(codeEnd).arg(namesStart)));
    }
    // On screen, to look at: the same columns.
    list.resize(600, list.height());
    // Type and prefix length go into the name, so the six rows write six different pictures.
    QVERIFY(shoot(list, QStringLiteral("catalogue/codes_%1_%2").arg(type).arg(prefix.size())));
}

void TestProductCatalogue::screenshots()
{
    m_shop->coffee->setPicture(smallPicture(Qt::red).scaled(120, 60));
    m_shop->coffee->setInformations(QStringLiteral("A strong cup, with a long description that wraps over lines."));
    frmProductList window(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(window));
    QVERIFY(shoot(window, QStringLiteral("catalogue/productcatalogue")));

    // The PDF's first page as an image, beside the window's screenshot.
    KELVORProductList list(m_shop->campaign.get());
    list.setShowGrid(true);
    const QString pdf = gui().path(QStringLiteral("page.pdf"));
    QVERIFY(list.saveAsPDF(pdf));
    // The folder is made beforehand because pdftoppm does not create it.
    QVERIFY(QDir().mkpath(QDir(screenshotFolder()).filePath(QStringLiteral("catalogue"))));
    // The name has no suffix: with -singlefile pdftoppm writes one page, without a page number,
    // and adds ".png" itself.
    const QString png = QDir(screenshotFolder()).filePath(QStringLiteral("catalogue/cataloguepdf"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                                                QStringLiteral("60"), pdf, png});
    QVERIFY(pdftoppm.waitForFinished(30000));
    // waitForFinished() tells only that the process ended; the exit code tells whether it
    // succeeded.
    QCOMPARE(pdftoppm.exitCode(), 0);
    QVERIFY(QFile::exists(png + QStringLiteral(".png")));
}

KELVOR_TEST(TestProductCatalogue)

} // namespace ProductCatalogueTests
#include "tst_productcatalogue.moc"
