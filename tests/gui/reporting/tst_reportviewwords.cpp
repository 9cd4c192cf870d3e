#include "reporting/frmreport.h"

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
    QVariant answer;
    bool answered = false;
    p_view.page()->runJavaScript(p_script, QWebEngineScript::ApplicationWorld, [&](const QVariant &p_answer) {
        answer = p_answer;
        answered = true;
    });
    if (!QTest::qWaitFor([&answered] { return answered; }, LoadedMachineWait))
        return QVariant();
    return answer;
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

} // namespace

/** The report window shows each document as it prints: the words of its table cells that
 *  their columns hold whole on one line, every figure whole, nothing past the view's edge,
 *  read from the page as the web engine lays it out on screen. */
class TestReportViewWords : public GuiTestCase
{
    Q_OBJECT

    QTemporaryDir m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QVERIFY(m_folder.isValid());
    }

    void wordsWholeOnScreen_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<bool>("roomForWords");
        QTest::addColumn<int>("points"); // the program's font
        for (const Case &row : cases()) {
            for (const int points : {10, 14})
                QTest::addRow("%s at %d pt", row.name, points) << row.changes << row.documents << row.roomForWords << points;
        }
    }

    // Every shipped report and list of the example campaign, with ordinary, long, accented
    // and CJK names, in the report window maximised on a screen of 1024 x 768 and of 1366 x
    // 768 at the program's font sizes 10 and 14: each figure of the table cells stands whole
    // on one line, so does every word that the HTML leaves unbroken (every word where the
    // tables have the room), and no word crosses the view's edge.
    void wordsWholeOnScreen()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, documents);
        QFETCH(bool, roomForWords);
        QFETCH(int, points);
        gui().startWithFontSize(points);
        const QString file = m_folder.filePath(QStringLiteral("Example.kvl"));
        QFile::remove(file);
        QVERIFY(QFile::copy(QStringLiteral(KELVOR_EXAMPLE_CAMPAIGN), file));
        const std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(file));
        QVERIFY(campaign);
        const std::optional<unsigned int> order = changed(*campaign, changes);
        QVERIFY(order);

        QStringList faults;
        for (const QString &document : std::as_const(documents)) {
            std::unique_ptr<frmReport> window(frmReport::open(InstallPaths::shareFolder() + QStringLiteral("Reports/") + document,
                                                              campaign.get(), objectOf(document, *order)));
            QVERIFY2(window, qPrintable(document));
            auto *view = window->report()->findChild<QWebEngineView *>();
            QVERIFY(view);
            const QString html = window->report()->htmlCode();
            static const QRegularExpression marked(QStringLiteral("<span class=\"brk\">([^<]*)</span>"));
            const QString unmarked = QString(html).replace(marked, QStringLiteral("\\1"));
            for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
                window->resize(screen);
                QVERIFY(gui().show(*window));
                // The engine lays the page out again at the view's width, and the page is
                // the one the view was given.
                QTRY_VERIFY(ranIn(*view, QStringLiteral("location.protocol == 'file:' && document.readyState == 'complete' "
                                                        "&& window.innerWidth == %1")
                                             .arg(view->width()))
                                .toBool());
                const QString name = QStringLiteral("%1 at %2 x %3: ").arg(document).arg(screen.width()).arg(screen.height());
                double bodyWidth = 0;
                const PdfWords words = shownWords(*view, bodyWidth);
                QVERIFY2(words.error.isEmpty(), qPrintable(words.error));
                QVERIFY(!words.words.isEmpty());
                for (const QString &fault : pastTheEdgeOrCut(words, html))
                    faults << name + fault;
                if (roomForWords && html.contains(QLatin1String("class=\"brk\"")))
                    faults << name + QStringLiteral("a word may break where the tables have the room for all");
                // The words whole are those that the tables hold whole across the body's
                // width in the view, as the page's are for the page.
                for (const QString &cut : cutWords(wholeWordsOf(CellText::withBrokenWordsMarked(unmarked, bodyWidth)), words))
                    faults << name + cut;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

KELVOR_TEST(TestReportViewWords)

} // namespace ReportViewWordsTests
#include "tst_reportviewwords.moc"
