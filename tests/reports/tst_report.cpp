/*
 * Runs Report through its whole course: loading a report file, merging it for many objects, and
 * writing the result as HTML, ODT, PDF and PostScript. A test writes a small page into a shared
 * temporary folder, loads it through a Report on a fresh ReportShop, and compares the HTML, the
 * error code or the written file with what is expected. The helpers in front build input pages,
 * the same pages as they look after generation, and lists of numbered pieces whose headings can be
 * read back from a PDF. PDF content is checked through the poppler command line tools, so these
 * must be installed for the export tests to pass.
 */
#include "reports/celltext.h"
#include "reports/pageroom.h"
#include "reports/partstopdf.h"
#include "reports/report.h"
#include "reports/reportgenerator.h"
#include "reports/reportfiles.h"
#include "reports/reportshop.h"
#include "reports/temporaryfolder.h"
#include "reports/zovparser.h"
#include "support/filesizelimit.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace ReportTests {

using namespace KELVOR;

namespace {

const QString Style = QStringLiteral("p { color: #123456; }");
/** The style block a report's page gets: made once the application is, for the printer's page. */
QString styleBlock()
{
    return QStringLiteral("<style type='text/css'>") + Style + CellText::styleRules()
        + PageRoom::styleRules(PageRoom::bodyWidth(PageRoom::printedPage(), Style)) + QStringLiteral("</style>");
}
// The name is quoted a second time inside the attribute; infos().name is expected without these
// inner quotes, as plain Test.
const QString Named = QStringLiteral("<meta name=\"report_name\" content='\"Test\"'>");
// Makes a report deal with one customer at a time: with these two tags OBJECT_ID in the page is
// replaced by an id, without them it stays as written.
const QString AboutCustomers = QStringLiteral("<meta name=\"count_type\" content=\"multiple\">"
                                              "<meta name=\"object_type\" content=\"Customer\">");

// Input as a report file holds it, without the style block. Use generated() for the page expected
// after loading.
QString page(const QString &p_head, const QString &p_body)
{
    return QStringLiteral("<html><head>") + p_head + QStringLiteral("</head><body>") + p_body
        + QStringLiteral("</body></html>");
}

// The style block comes directly behind the head tag, in front of the report's own head content.
// The comparison is made on the whole string, so this order matters.
QString generated(const QString &p_head, const QString &p_body)
{
    return page(styleBlock() + p_head, p_body);
}

/** What a poppler tool prints for the file. */
QString poppler(const QString &p_tool, const QStringList &p_arguments)
{
    // A tool that cannot be started, runs over 60 seconds or exits with an error gives a short
    // marker text instead of output. The marker has no line break and no piece number, so the
    // callers' checks fail on it, and those that print the output name the tool.
    QProcess process;
    process.start(p_tool, p_arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(p_tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/** A long list as the report files lay it out: top-level pieces, each a div of rows,
 *  "Piece n" heading each, p_pieces of them, about p_size characters together. */
QString piecedBody(int p_pieces, qsizetype p_size)
{
    const QString words = QStringLiteral("Every row of a long list stays in its place. ");
    // The sentence has 45 characters, so 3 pieces of 300 characters together get 300 / 3 / 45 = 2
    // sentences each. The lower bound of 1 keeps a piece from being empty when p_size is small.
    // p_pieces must not be 0, as it is a divisor.
    const QString row = QStringLiteral("<p>") + words.repeated(int(std::max<qsizetype>(1, p_size / p_pieces / words.size())))
                        + QStringLiteral("</p>");
    QString body;
    for (int piece = 0; piece < p_pieces; ++piece)
        body += QStringLiteral("<div class=\"piece\"><h2>Piece %1</h2>").arg(piece) + row + QStringLiteral("</div>");
    return body;
}

/** The numbers of the "Piece n" headings in the text, in their order. */
QList<int> piecesIn(const QString &p_text)
{
    static const QRegularExpression heading(QStringLiteral("Piece (\\d+)"));
    QList<int> pieces;
    for (auto match = heading.globalMatch(p_text); match.hasNext();)
        pieces << match.next().captured(1).toInt();
    return pieces;
}

// Counts from 0 as piecedBody() does: upTo(3) is 0, 1, 2. Comparing it with piecesIn() catches
// lost, doubled and swapped pieces in one step.
QList<int> upTo(int p_count)
{
    QList<int> numbers;
    for (int number = 0; number < p_count; ++number)
        numbers << number;
    return numbers;
}

/** The folders of parts' files left in the private temporary folder. */
QStringList partFilesLeft()
{
    // The name pattern also keeps out the entries "." and "..", which QDir::Dirs would otherwise
    // list, so an empty list really means that no such folder remains.
    return QDir(TemporaryFolder::path()).entryList({QStringLiteral("report-parts-*")}, QDir::Dirs);
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the class, so a file written by one is still there for the next.
    // Names such as none.html and none.css stand for missing files and must not be written here.
    QTemporaryDir m_dir;
    // Replaced before each test. Reports get a plain pointer to its campaign, so they have to stay
    // local to a test and not outlive it.
    std::unique_ptr<KelvorTest::ReportShop> m_shop;

    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }

    QString write(const QString &p_name, const QString &p_text) const
    {
        return KelvorTest::writeFile(m_dir, p_name, p_text);
    }

    // The style sheet is looked up in the shared folder, and a name without a file there is how
    // the missing style sheet is tested. The object id takes effect in reports that carry
    // AboutCustomers.
    std::unique_ptr<Report> report(unsigned int p_objectId = 0, const QString &p_style = QStringLiteral("std.css")) const
    {
        return std::make_unique<Report>(m_shop->campaign.get(), m_dir.path(), path(p_style), p_objectId);
    }

    /** A report with a picture of Alice and her name, generated. */
    std::unique_ptr<Report> invoice() const
    {
        // Object 0 is the customer Smith. The amount is written with a decimal comma and becomes
        // "Twelve and 50/100 Euros". A failed load gives a null pointer, so callers verify the
        // result before using it. The file invoice.html stays in the folder, where
        // informationOfTheReport() reads it again.
        auto made = report(0);
        const QString file = write(QStringLiteral("invoice.html"),
                                   page(Named + AboutCustomers,
                                        QStringLiteral("<h1>Invoice of <?zov print(query('Campaign.Customer.OBJECT_ID.Name')) ?></h1>"
                                                       "<?zov print(query('Campaign.Customer.OBJECT_ID.Picture')) ?>"
                                                       "<p>Total ***12,50###</p>")));
        return made->loadReport(file) == ReportNoError ? std::move(made) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QVERIFY(m_dir.isValid());
        // Has to be the same text that styleBlock() puts into the expected pages; otherwise the
        // comparisons with generated() fail.
        write(QStringLiteral("std.css"), Style);
    }

    // A new shop for each test and data row keeps changes to the campaign from reaching the next
    // one.
    void init()
    {
        m_shop = std::make_unique<KelvorTest::ReportShop>();
        QVERIFY(m_shop->isComplete());
    }

    void loading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::addColumn<uint>("objectId");
        // Compared with the number behind loadReport()'s result: 0 is a successful load. Rows with
        // another code expect an empty page, and an empty parserError means that the parser's
        // message is not checked.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("parserError");

        const QString body = QStringLiteral("<p><?zov print(query('Campaign.Customer.1.Name')) ?></p>");
        QTest::newRow("style sheet missing")
            << page(Named, body) << QStringLiteral("none.css") << 0u << 500 << QString() << QString();
        // The parser error is not empty here although the load succeeds: it starts with the path
        // that was queried. Success has to be read from the code, not from this text.
        QTest::newRow("report generated, style behind <head>")
            << page(Named, body) << QStringLiteral("std.css") << 0u << 0 << generated(Named, QStringLiteral("<p>Jones</p>"))
            << QStringLiteral("Campaign.Customer.1.Name");
        QTest::newRow("style at the start of a page without <head>")
            << Named + QStringLiteral("<p>x</p>") << QStringLiteral("std.css") << 0u << 0
            << styleBlock() + Named + QStringLiteral("<p>x</p>") << QString();
        // The id replaces OBJECT_ID in the plain text as well as inside the query path: with id 1
        // the text becomes "1" and the query reads Campaign.Customer.1.Name, which is Jones.
        QTest::newRow("object id of a report about one object")
            << page(Named + AboutCustomers, QStringLiteral("<p>OBJECT_ID <?zov print(query('Campaign.Customer.OBJECT_ID.Name')) ?></p>"))
            << QStringLiteral("std.css") << 1u << 0
            << generated(Named + AboutCustomers, QStringLiteral("<p>1 Jones</p>")) << QString();
        // The body is the same as in the successful row, so the missing name alone causes the code
        // 530. Broken code tags give the same code and differ by their parser error.
        QTest::newRow("report without name")
            << page(QString(), body) << QStringLiteral("std.css") << 0u << 530 << QString() << QString();
        QTest::newRow("code tag that does not compile")
            << page(Named, QStringLiteral("<?zov print( ?>")) << QStringLiteral("std.css") << 0u << 530 << QString()
            << QStringLiteral("SyntaxError");
        QTest::newRow("missing end tag")
            << page(Named, QStringLiteral("<?zov print(1)")) << QStringLiteral("std.css") << 0u << 530 << QString()
            << QStringLiteral("Missing ZOV end tag");
        // The marker with amount 1 is replaced at both places, while ***2### with its different
        // amount stays as it is. The amount 1 also takes the singular "Euro".
        QTest::newRow("two equal amount markers are both written out, another stays")
            << page(Named, QStringLiteral("***1###|***1###|***2###")) << QStringLiteral("std.css") << 0u << 0
            << generated(Named, QStringLiteral("One and 00/100 Euro|One and 00/100 Euro|***2###")) << QString();
        QTest::newRow("empty amount marker")
            << page(Named, QStringLiteral("a ***### b")) << QStringLiteral("std.css") << 0u << 0
            << generated(Named, QStringLiteral("a Zero and 00/100 Euros b")) << QString();
        // The marker does not exist until the code has run: toFixed(2) gives 2.50, and the printed
        // pieces join to ***2.50###. Amounts must therefore be replaced after the code tags are
        // evaluated. A decimal point works here as the comma does in invoice().
        QTest::newRow("amount marker printed by code")
            << page(Named, QStringLiteral("<?zov print('***' + (2.5).toFixed(2) + '###') ?>")) << QStringLiteral("std.css")
            << 0u << 0 << generated(Named, QStringLiteral("Two and 50/100 Euros")) << QString();
        QTest::newRow("document without marker is left alone")
            << page(Named, QStringLiteral("** ## ###")) << QStringLiteral("std.css") << 0u << 0
            << generated(Named, QStringLiteral("** ## ###")) << QString();
    }

    void loading()
    {
        QFETCH(QString, text);
        QFETCH(QString, style);
        QFETCH(uint, objectId);
        QFETCH(int, code);
        QFETCH(QString, html);
        QFETCH(QString, parserError);

        auto made = report(objectId, style);
        QCOMPARE(int(made->loadReport(write(QStringLiteral("report.html"), text))), code);
        QCOMPARE(made->htmlCode(), html);
        // Compared by its beginning, since the script engine adds its own wording after
        // "SyntaxError".
        if (!parserError.isEmpty())
            QVERIFY2(made->lastParserError().startsWith(parserError), qPrintable(made->lastParserError()));
    }

    void missingReportFile()
    {
        auto made = invoice();
        QVERIFY(made);
        // A file that cannot be read must leave the loaded report as it was, both page and
        // information. This differs from a failed load into a new Report, whose page is empty.
        const QString before = made->htmlCode();
        QCOMPARE(made->loadReport(path(QStringLiteral("none.html"))), ReportFileNotAccessible);
        QCOMPARE(made->htmlCode(), before);
        QCOMPARE(made->infos().name, QStringLiteral("Test"));
    }

    void informationOfTheReport()
    {
        auto made = invoice();
        QVERIFY(made);
        QCOMPARE(made->infos().name, QStringLiteral("Test"));
        QVERIFY(made->infos().multiple);
        QCOMPARE(made->infos().objectType, ObjectType::Customer);

        // ok starts with the opposite of the expected value before both calls, so the checks also
        // show that the function sets it in either case. The call needs no Report object and no
        // campaign.
        bool ok = false;
        QCOMPARE(Report::getReportInformations(path(QStringLiteral("invoice.html")), m_dir.path(), ok).name,
                 QStringLiteral("Test"));
        QVERIFY(ok);
        ok = true;
        QVERIFY(Report::getReportInformations(path(QStringLiteral("none.html")), m_dir.path(), ok).name.isEmpty());
        QVERIFY(!ok);
    }

    void batches_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("body");

        const QString pageBreak = QStringLiteral("<div class='breakPageHere'></div>");
        // Merged objects are separated by two line breaks. Names are escaped on their way into the
        // page, which is why customer 2 appears with &amp; and &lt;.
        QTest::newRow("three objects, no page break")
            << Named + AboutCustomers << QList<int>{0, 1, 2}
            << QStringLiteral("<p>0:Smith</p><br /><br /><p>1:Jones</p><br /><br /><p>2:Smith &amp; &lt;Sons&gt;</p>");
        // Three objects share a page. The separator after the third stays, followed by the page
        // break in front of the fourth. The order of the ids is kept, and id 1, given twice, is
        // printed twice.
        QTest::newRow("the fourth object starts a page")
            << Named + AboutCustomers << QList<int>{2, 1, 0, 1}
            << QStringLiteral("<p>2:Smith &amp; &lt;Sons&gt;</p><br /><br /><p>1:Jones</p><br /><br /><p>0:Smith</p>"
                              "<br /><br />")
                + pageBreak + QStringLiteral("<p>1:Jones</p>");
        // Without AboutCustomers the word OBJECT_ID stays in the text and in the query, which then
        // prints nothing; this leaves "OBJECT_ID:".
        QTest::newRow("a report about the campaign is left alone")
            << Named << QList<int>{0, 1} << QStringLiteral("<p>OBJECT_ID:</p>");
        QTest::newRow("a type the campaign has no object of is left alone")
            << Named + QStringLiteral("<meta name=\"count_type\" content=\"multiple\">"
                                      "<meta name=\"object_type\" content=\"Donator\">")
            << QList<int>{0, 1} << QStringLiteral("<p>0:Smith</p>");
        QTest::newRow("an empty list is left alone") << Named + AboutCustomers << QList<int>() << QStringLiteral("<p>0:Smith</p>");
    }

    void batches()
    {
        QFETCH(QString, head);
        QFETCH(QList<int>, ids);
        QFETCH(QString, body);

        const QString file = write(QStringLiteral("batch.html"),
                                   page(head, QStringLiteral("<p>OBJECT_ID:<?zov print(query('Campaign.Customer.OBJECT_ID.Name')) ?></p>")));
        auto made = report(0);
        // This load comes first because the rows that are left alone expect its page, made for
        // object 0, to survive the batch. The batch reports no error in these cases either.
        QCOMPARE(made->loadReport(file), ReportNoError);
        QCOMPARE(made->loadAllReports(file, ids), ReportNoError);
        QCOMPARE(made->htmlCode(), generated(head, body));
    }

    /** An object whose document fails is named with its error; the others merge. */
    void failedObjectsOfABatchAreListed()
    {
        // Object 2 prints a start tag that never ends.
        const QString file = write(QStringLiteral("failing.html"),
                                   page(Named + AboutCustomers,
                                        QStringLiteral("<p>OBJECT_ID<?zov if (OBJECT_ID == 2) print('<' + '?zov'); ?></p>")));
        auto made = report(0);
        QCOMPARE(made->loadReport(file), ReportNoError);
        // One failing object does not turn the result of the batch into an error; callers have to
        // look at batchFailures() as well.
        QCOMPARE(made->loadAllReports(file, {0, 2, 1}), ReportNoError);
        // The failed object leaves an empty place between its separators, hence four line breaks
        // in a row between 0 and 1.
        QCOMPARE(made->htmlCode(), generated(Named + AboutCustomers, QStringLiteral("<p>0</p><br /><br /><br /><br /><p>1</p>")));
        QCOMPARE(made->batchFailures().size(), 1);
        QCOMPARE(made->batchFailures().first().id, 2);
        QCOMPARE(made->batchFailures().first().code, ReportCodeError);
        QCOMPARE(made->batchFailures().first().error, QStringLiteral("Missing ZOV end tag"));

        // A further batch on the same report starts with an empty list of failures.
        QCOMPARE(made->loadAllReports(file, {1}), ReportNoError);
        QVERIFY(made->batchFailures().isEmpty());
    }

    void javaScriptOfThePageIsOff()
    {
        auto made = report(0);
        auto *view = made->findChild<QWebEngineView *>();
        QVERIFY(view);
        // The spy must exist before loadReport() starts the view, or the signal could be missed
        // and the wait would run into its limit.
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        QCOMPARE(made->loadReport(write(QStringLiteral("script.html"),
                                        page(Named + QStringLiteral("<title>static</title>"),
                                             QStringLiteral("<script>document.title = 'ran';</script>")))),
                 ReportNoError);
        QVERIFY(loaded.wait(120000));
        QVERIFY(loaded.first().first().toBool());
        // If scripts ran, the title would have become "ran" by the time loading finished.
        QCOMPARE(view->page()->title(), QStringLiteral("static"));
    }

    void exports()
    {
        auto made = invoice();
        QVERIFY(made);
        QVERIFY2(made->htmlCode().contains(QStringLiteral("Total Twelve and 50/100 Euros")), qPrintable(made->htmlCode()));

        const QString html = path(QStringLiteral("out.html"));
        QVERIFY(made->saveToHTML(html));
        // A byte order mark is dropped before comparing, because htmlCode() holds none.
        QCOMPARE(QString::fromUtf8(KelvorTest::fileBytes(html)).remove(QChar(0xfeff)), made->htmlCode());

        // An OpenDocument text is a zip whose first entry names its type, with content.xml.
        const QString odt = path(QStringLiteral("out.odt"));
        QVERIFY(made->saveToODF(odt));
        const QByteArray zip = KelvorTest::fileBytes(odt);
        QVERIFY(zip.startsWith("PK\x03\x04"));
        // In a zip, the data of an entry follows its name. Finding "mimetype" and the type in one
        // run thus shows that the entry is stored uncompressed, as OpenDocument asks for.
        QVERIFY(zip.contains("mimetypeapplication/vnd.oasis.opendocument.text"));
        QVERIFY(zip.contains("content.xml"));

        const QString pdf = path(QStringLiteral("out.pdf"));
        QVERIFY(made->saveToPDF(pdf));
        const QString text = poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Invoice of Smith")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Twelve and 50/100 Euros")), qPrintable(text));
        // The picture saved in the temporary folder reached the page.
        const QString images = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        // The tool prints two heading lines and then a line for each image, so three line breaks
        // mean at least one picture.
        QVERIFY2(images.count(QLatin1Char('\n')) >= 3, qPrintable(images));

        const QString ps = path(QStringLiteral("out.ps"));
        // The same method writes PostScript when the file name ends in .ps.
        QVERIFY(made->saveToPDF(ps));
        QVERIFY(KelvorTest::fileBytes(ps).startsWith("%!PS"));

        const QString printed = path(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        QVERIFY(made->print(&printer));
        QVERIFY(KelvorTest::fileBytes(printed).startsWith("%PDF"));
    }

    /** A page too long for one renderer is written in parts side by side: the PDF holds
     *  every piece, in order, each part beginning a page; stopped, it leaves no file. */
    void longPageWrittenInParts()
    {
        auto made = report(0);
        const QString file = write(QStringLiteral("long.html"),
                                   page(Named, piecedBody(12, 2 * PartsToPdf::MinimumPart + 65536)));
        QCOMPARE(made->loadReport(file), ReportNoError);
        const qsizetype parts = PartsToPdf::partsOf(made->htmlCode()).size();
        // Guards the test itself: with a single part, the checks below would say nothing about
        // joining.
        QVERIFY2(parts > 1, qPrintable(QString::number(parts)));

        const QString pdf = path(QStringLiteral("long.pdf"));
        QVERIFY2(made->saveToPDF(pdf), qPrintable(made->lastOutputError()));
        QCOMPARE(piecesIn(poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})), upTo(12));
        const QString info = poppler(QStringLiteral("pdfinfo"), {pdf});
        // Without a match the captured text is empty and becomes 0, so a failed pdfinfo fails the
        // next check too.
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY2(pages >= parts, qPrintable(info));

        const QString stopped = path(QStringLiteral("stopped.pdf"));
        // A timer of 0 fires once events are processed, which first happens inside saveToPDF().
        // The cancellation therefore reaches an output that is already under way.
        QTimer::singleShot(0, made.get(), [&made] { made->cancelOutput(); });
        QVERIFY(!made->saveToPDF(stopped));
        QVERIFY(made->lastOutputCancelled());
        // A cancelled output is told apart from a failed one: the flag is set and the error text
        // stays empty.
        QVERIFY(made->lastOutputError().isEmpty());
        QVERIFY(!QFile::exists(stopped));
        // Covers both outputs above, the finished one and the stopped one.
        QCOMPARE(partFilesLeft(), QStringList());
    }

    /** Parts joined in their order, one page each, and a join that cannot write its file
     *  told as such. */
    void partsJoined_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("joined");
        QTest::newRow("joined in order") << QString() << true;
        QTest::newRow("file in a missing folder") << QStringLiteral("no/such/folder/") << false;
    }
    void partsJoined()
    {
        QFETCH(QString, folder);
        QFETCH(bool, joined);
        const QString html = page(Named, piecedBody(3, 300));
        // A size limit of 1 is smaller than any piece, and as a piece is not divided, each of the
        // three becomes a part of its own.
        QCOMPARE(PartsToPdf::partsOf(html, 1).size(), 3);
        const QString pdf = path(folder + QStringLiteral("joined.pdf"));
        PartsToPdf writer(html, 1, pdf, QPrinter(QPrinter::ScreenResolution).pageLayout());
        // start() returns before the work is done, so the result is taken from the finished
        // signal, with the spy connected beforehand.
        QSignalSpy finished(&writer, &PartsToPdf::finished);
        writer.start();
        QVERIFY(finished.wait(120000));
        QCOMPARE(finished.first().first().toBool(), joined);
        // The missing folder must show up as a failure to join, not as a failure to make the
        // parts.
        QCOMPARE(writer.failure(), joined ? PartsToPdf::Failure::None : PartsToPdf::Failure::NotJoined);
        QCOMPARE(QFile::exists(pdf), joined);
        if (joined) {
            QCOMPARE(piecesIn(poppler(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})), upTo(3));
            // The line break in the pattern ends the number, so 3 does not match a count such as
            // 30.
            QVERIFY(poppler(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
        }
    }

    void exportsThatCannotBeWritten()
    {
        auto made = invoice();
        QVERIFY(made);
        // None of the folders in this path exist, so each kind of export has to return false.
        const QString nowhere = path(QStringLiteral("no/such/folder/out"));
        QVERIFY(!made->saveToHTML(nowhere + QStringLiteral(".html")));
        QVERIFY(!made->saveToODF(nowhere + QStringLiteral(".odt")));
        QVERIFY(!made->saveToPDF(nowhere + QStringLiteral(".pdf")));
        QVERIFY(!made->saveToPDF(nowhere + QStringLiteral(".ps")));
    }

    /** Each export of a report, on a disk that takes a few bytes more: the export that was
     *  there stays as it was, and no temporary file is left beside it. The web engine's
     *  threads cannot go into a child process: the limit holds for this one meanwhile. */
    void exportsOnAFullDisk_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("page") << QStringLiteral("full.html");
        QTest::newRow("document") << QStringLiteral("full.odt");
        QTest::newRow("PDF by the web engine") << QStringLiteral("full.pdf");
        QTest::newRow("PostScript by the converter") << QStringLiteral("full.ps");
    }
    void exportsOnAFullDisk()
    {
        QFETCH(QString, file);
        auto made = invoice();
        QVERIFY(made);
        // Chooses the export by the ending of the file name; .pdf and .ps both go to saveToPDF().
        const auto save = [&](const QString &p_path) {
            if (p_path.endsWith(QLatin1String(".html")))
                return made->saveToHTML(p_path);
            if (p_path.endsWith(QLatin1String(".odt")))
                return made->saveToODF(p_path);
            return made->saveToPDF(p_path);
        };
        // A folder of its own, unlike m_dir, so that the listing at the end can be compared with
        // exactly one file name.
        QTemporaryDir dir;
        const QString target = dir.filePath(file);
        QVERIFY(save(target));
        const QByteArray before = KelvorTest::fileBytes(target);
        // The export must be larger than the limit used next, or the second save would fit within
        // it and succeed.
        QVERIFY(before.size() > 256);
        // The expected value is an optional holding false; an empty optional compares as different
        // and fails the test.
        QCOMPARE(KelvorTest::withinFileSizeLimit(256, [&] { return save(target); }), std::optional<bool>(false));
        QCOMPARE(KelvorTest::fileBytes(target), before);
        QCOMPARE(KelvorTest::folderEntries(dir.path()), QStringList{file});
    }
};

KELVOR_TEST(TestReport)

} // namespace ReportTests
#include "tst_report.moc"
