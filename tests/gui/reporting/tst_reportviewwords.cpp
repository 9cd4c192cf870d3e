#include "reporting/frmreport.h"
#include "reporting/frmreportviewer.h"

#include "campaign/campaign.h"
#include "foundation/installpaths.h"
#include "reports/celltext.h"
#include "reports/report.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"
#include "support/wordswhole.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <QtTest>

namespace ReportViewWordsTests {

using namespace KelvorTest;
using namespace KelvorTest::WordsWhole;
using KELVOR::Campaign;
using KELVOR::CellText;

namespace {

// Each character of the page's text with its box, as the engine has laid it out, in the
// page's pixels from the left of the document; and the width the view shows of it.
const QString LaidOutCharacters = QStringLiteral(R"((function () {
    var characters = [];
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    var range = document.createRange();
    while (walker.nextNode()) {
        var node = walker.currentNode;
        for (var i = 0; i < node.data.length; ++i) {
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            var boxes = range.getClientRects();
            if (boxes.length == 0 || boxes[0].width == 0)
                continue;
            characters.push([node.data[i], boxes[0].left + window.scrollX, boxes[0].top + window.scrollY,
                             boxes[0].right + window.scrollX]);
        }
    }
    var body = window.getComputedStyle(document.body);
    return {width: document.documentElement.clientWidth, characters: characters,
            body: document.body.clientWidth - parseFloat(body.paddingLeft) - parseFloat(body.paddingRight)};
})())");

/** The answer of a script run in the view's page, outside the page's own scripts (which
 *  never run); an invalid value when it gives none in time. */
QVariant ranIn(QWebEngineView &p_view, const QString &p_script)
{
    // An answer that comes after the wait finds its place still there.
    struct Answer
    {
        QVariant value;
        bool given = false;
    };
    const auto answer = std::make_shared<Answer>();
    p_view.page()->runJavaScript(p_script, QWebEngineScript::ApplicationWorld, [answer](const QVariant &p_answer) {
        answer->value = p_answer;
        answer->given = true;
    });
    if (!QTest::qWaitFor([&answer] { return answer->given; }, LoadedMachineWait))
        return QVariant();
    return answer->value;
}

/** The words of the page as the view shows them, as PdfWords reads a PDF's: the characters
 *  that follow each other on a line without a blank between them, one page as wide as the
 *  view shows; and the width of the page's body there. */
PdfWords shownWords(QWebEngineView &p_view, double &p_bodyWidth)
{
    PdfWords read;
    const QVariantMap laidOut = ranIn(p_view, LaidOutCharacters).toMap();
    p_bodyWidth = laidOut.value(QStringLiteral("body")).toDouble();
    if (!laidOut.contains(QStringLiteral("characters"))) {
        read.error = QStringLiteral("the page's text could not be read");
        return read;
    }
    const double width = laidOut.value(QStringLiteral("width")).toDouble();
    PdfWords::Word word;
    const auto ended = [&read, &word] {
        if (!word.text.isEmpty())
            read.words << word;
        word = PdfWords::Word();
    };
    for (const QVariant &item : laidOut.value(QStringLiteral("characters")).toList()) {
        const QVariantList character = item.toList();
        const QString text = character.at(0).toString();
        const double left = character.at(1).toDouble();
        const double top = character.at(2).toDouble();
        const double right = character.at(3).toDouble();
        if (text.isEmpty() || text.at(0).isSpace()) {
            ended();
            continue;
        }
        // Another line, or another cell: another word.
        if (!word.text.isEmpty() && (qAbs(top - word.top) > 2.0 || qAbs(left - word.right) > 1.0))
            ended();
        if (word.text.isEmpty())
            word = PdfWords::Word{QString(), 1, left, top, right, width};
        word.text += text;
        word.right = right;
    }
    ended();
    return read;
}

/** What the view shows otherwise than the document means, once the engine has laid the page
 *  out at the view's width, one line each starting with p_name: a word past the view's edge,
 *  a figure cut; a word cut that the tables hold whole across the width the body has there
 *  (every word, where the HTML lets none break: p_roomForWords). */
QStringList shownFaults(QWebEngineView &p_view, const QString &p_html, bool p_roomForWords, const QString &p_name)
{
    // The engine lays the page out again at the view's width, in the view's zoom, and the
    // page is the one the view was given.
    const QString laidOut = QStringLiteral("location.protocol == 'file:' && document.readyState == 'complete' "
                                           "&& Math.abs(window.innerWidth * %1 - %2) <= 1")
                                .arg(p_view.zoomFactor())
                                .arg(p_view.width());
    if (!QTest::qWaitFor([&] { return ranIn(p_view, laidOut).toBool(); }, LoadedMachineWait))
        return {p_name + QStringLiteral("the page was never laid out at the view's width")};
    double bodyWidth = 0;
    const PdfWords words = shownWords(p_view, bodyWidth);
    if (!words.error.isEmpty() || words.words.isEmpty())
        return {p_name + (words.error.isEmpty() ? QStringLiteral("no text shown") : words.error)};
    QStringList faults;
    for (const QString &fault : pastTheEdgeOrCut(words, p_html))
        faults << p_name + fault;
    if (p_roomForWords && p_html.contains(QLatin1String("class=\"brk\"")))
        faults << p_name + QStringLiteral("a word may break where the tables have the room for all");
    // The words whole are those that the tables hold whole across the body's width in the
    // view, as the page's are for the page.
    static const QRegularExpression marked(QStringLiteral("<span class=\"brk\">([^<]*)</span>"));
    const QString unmarked = QString(p_html).replace(marked, QStringLiteral("\\1"));
    for (const QString &cut : cutWords(wholeWordsOf(CellText::withBrokenWordsMarked(unmarked, bodyWidth)), words))
        faults << p_name + cut;
    return faults;
}

} // namespace

/** The report window, alone or in a tab of the report browser, shows each document as it
 *  prints: the words of its table cells that their columns hold whole on one line, every
 *  figure whole, nothing past the view's edge, read from the page as the web engine lays it
 *  out on screen; a view narrower than the page shows the page made smaller. */
class TestReportViewWords : public GuiTestCase
{
    Q_OBJECT

    QTemporaryDir m_folder;

    /** The example campaign with a case's changes made; the order whose papers it shows. */
    std::unique_ptr<Campaign> example(const QStringList &p_changes, std::optional<unsigned int> &p_order)
    {
        const QString file = m_folder.filePath(QStringLiteral("Example.kvl"));
        QFile::remove(file);
        if (!QFile::copy(QStringLiteral(KELVOR_EXAMPLE_CAMPAIGN), file))
            return nullptr;
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(file));
        if (campaign)
            p_order = changed(*campaign, p_changes);
        return campaign;
    }

    /** The program started at the row's font size, and the example with the row's changes. */
    std::unique_ptr<Campaign> rowsExample(std::optional<unsigned int> &p_order)
    {
        QFETCH(QStringList, changes);
        QFETCH(int, points);
        gui().startWithFontSize(points);
        return example(changes, p_order);
    }

    /** The rows of the writers' table with the documents p_shown keeps, at each font size
     *  of p_points. */
    static void addRows(const std::function<bool(const QString &)> &p_shown, const QList<int> &p_points)
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<bool>("roomForWords");
        QTest::addColumn<int>("points"); // the program's font
        for (const Case &row : cases()) {
            QStringList documents;
            for (const QString &document : row.documents) {
                if (p_shown(document))
                    documents << document;
            }
            for (const int points : p_points) {
                if (!documents.isEmpty())
                    QTest::addRow("%s at %d pt", row.name, points) << row.changes << documents << row.roomForWords << points;
            }
        }
    }

    /** Each document of the test's row opened on the example of many rows, checked as given
     *  (the faults it finds, for the document, the example's order, and whether the row's
     *  tables have the room for every word); the test fails with those found. */
    void checkEachDocument(
        const std::function<void(const QString &, Campaign &, unsigned int, bool, QStringList &)> &p_check)
    {
        QFETCH(QStringList, documents);
        QFETCH(bool, roomForWords);
        std::optional<unsigned int> order;
        const std::unique_ptr<Campaign> campaign = rowsExample(order);
        QVERIFY(campaign && order);
        QStringList faults;
        for (const QString &document : std::as_const(documents)) {
            p_check(document, *campaign, *order, roomForWords, faults);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QVERIFY(m_folder.isValid());
    }

    void wordsWholeOnScreen_data()
    {
        addRows([](const QString &) { return true; }, {10, 14});
    }

    // Every shipped report and list of the example campaign, with ordinary, long, accented
    // and CJK names, in the report window maximised on a screen of 1024 x 768 and of 1366 x
    // 768 at the program's font sizes 10 and 14: each figure of the table cells stands whole
    // on one line, so does every word that the HTML leaves unbroken (every word where the
    // tables have the room), and no word crosses the view's edge.
    void wordsWholeOnScreen()
    {
        checkEachDocument([this](const QString &document, Campaign &campaign, unsigned int order, bool roomForWords,
                                 QStringList &faults) {
            std::unique_ptr<frmReport> window(frmReport::open(InstallPaths::shareFolder() + QStringLiteral("Reports/") + document,
                                                              &campaign, objectOf(document, order)));
            QVERIFY2(window, qPrintable(document));
            auto *view = window->report()->findChild<QWebEngineView *>();
            QVERIFY(view);
            for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
                window->resize(screen);
                QVERIFY(gui().show(*window));
                faults << shownFaults(*view, window->report()->htmlCode(), roomForWords,
                                      QStringLiteral("%1 at %2 x %3: ").arg(document).arg(screen.width()).arg(screen.height()));
            }
        });
    }

    void wordsWholeInTheBrowser_data()
    {
        // The documents of the campaign, which open without asking for an object.
        // At the largest font the tree beside them takes the most room.
        addRows([](const QString &p_document) { return p_document.startsWith(u"Lists/") || p_document == u"Statements/financialstatement.html"; },
                {14});
    }

    // The same in a tab of the report browser, beside its tree of reports, on a screen of
    // 1024 x 768 at the largest font: the narrowest view the program gives a report.
    void wordsWholeInTheBrowser()
    {
        checkEachDocument([this](const QString &document, Campaign &campaign, unsigned int, bool roomForWords,
                                 QStringList &faults) {
            frmReportViewer page(&campaign);
            page.resize(1024, 768);
            QVERIFY(gui().show(page));
            page.openReportFile(InstallPaths::shareFolder() + QStringLiteral("Reports/") + document);
            auto *window = page.findChild<frmReport *>();
            QVERIFY2(window, qPrintable(document));
            auto *view = window->report()->findChild<QWebEngineView *>();
            QVERIFY(view);
            QTRY_VERIFY(view->isVisible());
            faults << shownFaults(*view, window->report()->htmlCode(), roomForWords, document + QStringLiteral(": "));
        });
    }

    // A window narrower than the printed page shows the page made smaller; what it prints
    // and saves as PDF is the page as a wide window's, word for word and place for place.
    void aNarrowWindowPrintsThePage()
    {
        std::optional<unsigned int> order;
        const std::unique_ptr<Campaign> campaign = example({}, order);
        QVERIFY(campaign && order);
        QList<PdfWords::Word> printed[2];
        for (const int width : {1366, 640}) {
            std::unique_ptr<frmReport> window(frmReport::open(
                InstallPaths::shareFolder() + QStringLiteral("Reports/Lists/orders.html"), campaign.get(), 0));
            QVERIFY(window);
            window->resize(width, 480);
            QVERIFY(gui().show(*window));
            auto *view = window->report()->findChild<QWebEngineView *>();
            QVERIFY(view);
            QCOMPARE(view->zoomFactor() < 1, width == 640);
            const QString pdf = gui().path(QStringLiteral("orders-%1.pdf").arg(width));
            QVERIFY2(window->report()->saveToPDF(pdf), qPrintable(window->report()->lastOutputError()));
            const PdfWords words = PdfWords::of(pdf);
            QVERIFY2(words.error.isEmpty(), qPrintable(words.error));
            QVERIFY(!words.words.isEmpty());
            printed[width == 640 ? 1 : 0] = words.words;
        }
        QCOMPARE(printed[1].size(), printed[0].size());
        for (qsizetype at = 0; at < printed[0].size(); ++at) {
            const PdfWords::Word &wide = printed[0].at(at);
            const PdfWords::Word &narrow = printed[1].at(at);
            QCOMPARE(narrow.text, wide.text);
            QVERIFY2(qAbs(narrow.left - wide.left) < 0.5 && qAbs(narrow.right - wide.right) < 0.5 && narrow.page == wide.page,
                     qPrintable(wide.text));
        }
    }
};

KELVOR_TEST(TestReportViewWords)

} // namespace ReportViewWordsTests
#include "tst_reportviewwords.moc"
