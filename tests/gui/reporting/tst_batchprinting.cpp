/*
 * Drives the batch report dialog through its widgets and checks the HTML it saves, the messages it
 * gives and the window it opens. prepare() sets up the orders and a template that prints an
 * object's id between hash signs, and objectsIn() turns a merged document into a short string such
 * as "012|345|6". dialog() selects rows and saveTo() carries them on to the saved text, so the
 * merge cases compare one string. Prompt answers have to be queued before OK is pressed, because
 * the dialog asks while that press is handled. The removal case uses its own server, campaigns and
 * template instead of the shared ones.
 */
#include "reporting/frmbatchprinting.h"
#include "reporting/frmreport.h"

#include "network/networkcampaignclient.h"
#include "people/customer.h"
#include "people/order.h"
#include "reports/report.h"
#include "reports/reportinfos.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/campaignserver.h"
#include "support/personcategories.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QComboBox>
#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

namespace BatchPrintingTests {

using namespace KelvorTest;

namespace {

const QString PageBreak = QStringLiteral("<div class='breakPageHere'></div>");

/** The positions the merged document names, in order, with "|" for a page break. */
QString objectsIn(const QString &p_html)
{
    QString sequence;
    // Group 1 captures the digits of an id and stays empty when the page-break alternative
    // matched; the loop tells the two marks apart by that.
    static const QRegularExpression marks(QStringLiteral("#(\\d+)#|<div class='breakPageHere'>"));
    // Ids are joined with no separator, so the result can be read back only while they have one
    // digit: "#2#" followed by "#5#" gives "25".
    for (const QRegularExpressionMatch &match : marks.globalMatch(p_html))
        sequence += match.captured(1).isEmpty() ? QStringLiteral("|") : match.captured(1);
    return sequence;
}

} // namespace

/** Batch generation: the chosen objects merged in list order, three to a page, saved,
 *  printed or shown; a failed object named, "Generated %1 reports." only when all were. */
class TestBatchPrinting : public GuiTestCase
{
    Q_OBJECT

private:
    QString m_report;
    KELVOR::ReportInfos m_infos;

    /** The dialog with only the rows selected. */
    std::unique_ptr<frmBatchPrinting> dialog(const QList<int> &p_rows)
    {
        // The dialog gets the address of the member m_infos, not of a local, so the pointer is
        // still good after this function has returned the dialog.
        auto made = std::make_unique<frmBatchPrinting>(m_report, &m_infos, gui().shop().campaign.get());
        gui().show(*made);
        auto *list = named<QListView>(made.get(), "m_objects");
        // A new dialog starts with all rows selected. Without this click the rows asked for would
        // be added to a full selection and change nothing.
        usable<QPushButton>(made.get(), "m_btnUnselectAll")->click();
        // Select adds to what is selected without clearing it, so the rows may come in any order.
        // An empty list leaves nothing selected, which nothingSelectedStaysOpen() needs.
        for (const int row : p_rows)
            list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
        return made;
    }
    // Runs a batch to an HTML file and returns the text written. The name answered is "merged" but
    // the file read is merged.html, so the result also depends on the dialog adding the suffix of
    // the chosen format.
    QString saveTo(const QList<int> &p_rows)
    {
        auto batch = dialog(p_rows);
        const QString file = gui().path(QStringLiteral("merged.html"));
        // The two strings are what a save prompt yields, the path and then the filter. They must
        // be queued before ok(), which leads to the question.
        gui().prompt().answer(QStringList{gui().path(QStringLiteral("merged")), QStringLiteral("HTML (*.html)")});
        DialogDriver(*batch).ok();
        return QString::fromUtf8(readBytes(file));
    }

protected:
    void prepare() override
    {
        // Seven orders; the document of the order at position 5 fails when asked to.
        for (int i = 0; i < 5; ++i)
            QVERIFY(gui().shop().campaign->addOrder());
        // The hashes are plain text and stay in the output around the id, so order 3 gives "#3#",
        // the form objectsIn() looks for.
        m_report = writeText(gui().folder(), QStringLiteral("order.html"),
                             reportPage(QStringLiteral("Order"), QStringLiteral("<p>#OBJECT_ID#</p>")));
        bool ok = false;
        m_infos = KELVOR::Report::getReportInformations(m_report, QString(), ok);
        QVERIFY(ok && m_infos.multiple);
    }
    // screenWindowPrints() counts report windows among all top-level widgets, so one left open
    // could upset that count.
    void tidy() override { deleteTopLevel<frmReport>(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    /** Every object listed in the campaign's order and selected; Unselect All and Select
     *  All, and a click toggling one row (which the merge then leaves out). */
    void listsEveryObjectSelected()
    {
        frmBatchPrinting batch(m_report, &m_infos, gui().shop().campaign.get());
        QVERIFY(gui().show(batch));
        auto *list = named<QListView>(&batch, "m_objects");
        // Stays attached to the model until the function ends, so the selecting, the click and the
        // merge below are all made under its checks.
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        KELVOR::Campaign *campaign = gui().shop().campaign.get();
        QCOMPARE(list->model()->rowCount(), 7);
        // Row n must be order n of the campaign. The merge tests rely on this when they select by
        // row and compare by id.
        for (int row = 0; row < 7; ++row)
            QCOMPARE(list->model()->index(row, 0).data().toString(), campaign->getOrder(uint(row))->getFullName());
        QCOMPARE(list->selectionModel()->selectedRows().size(), 7);
        QCOMPARE(named<QLabel>(&batch, "m_type")->text(), QStringLiteral("Orders"));
        usable<QPushButton>(&batch, "m_btnUnselectAll")->click();
        QVERIFY(!list->selectionModel()->hasSelection());
        usable<QPushButton>(&batch, "m_btnSelectAll")->click();
        QCOMPARE(list->selectionModel()->selectedRows().size(), 7);
        // No modifier key is held, yet the selection goes from 7 rows to 6 and not to 1, so a
        // plain click must toggle. visualRect() is in viewport coordinates, which is why the
        // viewport gets the click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(3, 0)).center());
        QCOMPARE(list->selectionModel()->selectedRows().size(), 6);
        const QString file = gui().path(QStringLiteral("merged.html"));
        gui().prompt().answer(QStringList{gui().path(QStringLiteral("merged")), QStringLiteral("HTML (*.html)")});
        DialogDriver(batch).ok();
        // The break counts merged objects, not positions. With row 3 left out it falls between 2
        // and 4; breaking by position would give "012|45|6".
        QCOMPARE(objectsIn(QString::fromUtf8(readBytes(file))), QStringLiteral("012|456"));
    }

    void merges_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("objects");
        // The rows are selected as 5 then 2 but must come out as 2 then 5. Two objects do not fill
        // a page, so no break is expected.
        QTest::newRow("rows 2 and 5, in list order") << QList<int>{5, 2} << "25";
        // Breaks stand between groups of three: seven objects give two breaks and none after the
        // last object.
        QTest::newRow("seven rows: a break before the 4th and the 7th") << QList<int>{0, 1, 2, 3, 4, 5, 6} << "012|345|6";
    }

    void merges()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, objects);
        QCOMPARE(objectsIn(saveTo(rows)), objects);
        // The save prompt is recorded in asked too, so the count is looked for in the last entry.
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Generated %1 reports.").arg(rows.size()));
    }

    void failedObjectIsNamed()
    {
        // Replaces the template under the same name; m_infos from prepare() still applies because
        // only the body differs. For order 5 the script prints an opening tag that is never
        // closed, which makes that document fail. The tag is written in two pieces so that it does
        // not stand whole inside the script itself.
        m_report = writeText(gui().folder(), QStringLiteral("order.html"),
                             reportPage(QStringLiteral("Order"),
                                        QStringLiteral("<p>#OBJECT_ID#<?zov if (OBJECT_ID == 5) print('<' + '?zov'); ?></p>")));
        // Object 5 vanishes entirely, even the "#5#" that precedes the failing tag, while the
        // objects before and after it are still merged.
        QCOMPARE(objectsIn(saveTo({2, 5, 6})), QStringLiteral("26"));
        const QStringList said = [this] {
            QStringList texts;
            for (const auto &asked : gui().prompt().asked)
                texts << asked.text;
            return texts;
        }();
        // The two entries are the save prompt and the error, which leaves no room for a
        // "Generated" message after an incomplete batch.
        QCOMPARE(said.size(), 2);
        QVERIFY2(said.last().startsWith(QStringLiteral("Impossible to display the report : \n")), qPrintable(said.last()));
        QVERIFY2(said.last().contains(QStringLiteral("Missing ZOV end tag")), qPrintable(said.last()));
    }

    void nothingSelectedStaysOpen()
    {
        auto batch = dialog({});
        DialogDriver driver(*batch);
        driver.ok();
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("You need to select at least one report."));
        // Neither result is set, so the dialog is still open and the person can select something
        // and press OK again.
        QVERIFY(!driver.accepted() && !driver.rejected());
    }

    void existingFileAsksFirst()
    {
        const QString file = writeText(gui().folder(), QStringLiteral("merged.html"), QStringLiteral("kept"));
        auto batch = dialog({1});
        // The answers are used in order: the path, then No to overwriting. The path has no suffix,
        // so the question comes up only if the dialog looks for merged.html, the name with the
        // suffix added.
        gui().prompt().answer(QStringList{gui().path(QStringLiteral("merged")), QStringLiteral("HTML (*.html)")})
            .answer(QMessageBox::No);
        DialogDriver(*batch).ok();
        QCOMPARE(readBytes(file), QByteArray("kept"));
        // The save prompt and the overwrite question, and nothing after the refusal.
        QCOMPARE(gui().prompt().asked.size(), 2);
    }

    /** The merged document opens in a report window whose Print prints on the campaign's
     *  printer; no count is told. */
    void screenWindowPrints()
    {
        auto batch = dialog({0, 3});
        // The enum value serves as the index, so the box must list its destinations in the order
        // of the enum.
        named<QComboBox>(batch.get(), "m_destination")->setCurrentIndex(frmBatchPrinting::Screen);
        DialogDriver driver(*batch);
        driver.ok();
        QVERIFY(driver.accepted());
        // The screen needs no file name, so even the save prompt is absent here.
        QVERIFY(gui().prompt().asked.isEmpty());
        QCOMPARE(topLevel<frmReport>().size(), 1);
        frmReport *window = topLevel<frmReport>().first();
        QVERIFY(window->isVisible());
        QCOMPARE(objectsIn(window->report()->htmlCode()), QStringLiteral("03"));

        QPrinter *printer = gui().shop().campaign->getPrinter();
        // PDF output to a file lets the test print without a real printer.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(gui().path(QStringLiteral("screen.pdf")));
        const QString printed = gui().path(QStringLiteral("screen.pdf"));
        // Registered before the click, because the print dialog opens during it. The file name is
        // given again after accept(), so the output goes to this file whatever the dialog has set
        // on the printer.
        gui().prompt().onDialog<QPrintDialog>([printed](QPrintDialog &p_dialog) {
            p_dialog.accept();
            p_dialog.printer()->setOutputFileName(printed);
        });
        usable<QPushButton>(window, "m_btnPrint")->click();
        // The engine prints the page as pictures: a PDF of one page.
        QVERIFY(toolOutput(QStringLiteral("pdfinfo"), {printed}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    }

    /** On a served campaign another user removes an object between the selection and OK:
     *  the reports are those of the objects selected, the one removed is counted out. */
    void aRemovalMeanwhileKeepsTheSelection()
    {
        using namespace KELVOR;
        CampaignServer server;
        {
            // The source campaign lives only in this block. After it, both users work with what
            // the server holds.
            std::unique_ptr<Campaign> fair = peopleCampaign();
            for (const char *name : {"Ann", "Bob", "Cy", "Dee"})
                QVERIFY(fair->addCustomer(QString::fromLatin1(name), QStringLiteral("First"), 1));
            QVERIFY2(server.addCampaign(*fair, QStringLiteral("fair.kvl")) && server.start(), qPrintable(server.errorText()));
        }
        // The client has to know the server's certificate before it connects, so this comes ahead
        // of the first open().
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        const auto open = [&] {
            return std::unique_ptr<Campaign>(
                Campaign::openCampaign_Network(QStringLiteral("127.0.0.1"), QStringLiteral("Fair"), server.port()));
        };
        std::unique_ptr<Campaign> mine = open();
        std::unique_ptr<Campaign> other = open();
        QVERIFY2(mine->getLastFileError() == FileErrorCode::NoError, qPrintable(mine->getLastNetworkError()));
        QVERIFY2(other->getLastFileError() == FileErrorCode::NoError, qPrintable(other->getLastNetworkError()));
        // Prints names instead of ids. Once Ann is gone Bob moves from position 1 to 0, so a
        // position could not show whether the right people were reported.
        const QString names = writeText(
            gui().folder(), QStringLiteral("names.html"),
            QStringLiteral("<html><head><meta name=\"report_name\" content='\"Names\"'><meta name=\"count_type\" "
                           "content=\"multiple\"><meta name=\"object_type\" content=\"Customer\"></head><body>"
                           "<p>#<?zov print(query('Campaign.Customer.OBJECT_ID.Name')) ?>#</p></body></html>"));
        bool ok = false;
        KELVOR::ReportInfos infos = Report::getReportInformations(names, QString(), ok);
        QVERIFY(ok && infos.multiple);

        {
            frmBatchPrinting batch(names, &infos, mine.get());
            QVERIFY(gui().show(batch));
            auto *list = named<QListView>(&batch, "m_objects");
            usable<QPushButton>(&batch, "m_btnUnselectAll")->click();
            // Selects Ann, Bob and Cy and leaves Dee out. If the dialog remembered rows instead of
            // objects, rows 0 to 2 would be Bob, Cy and Dee after the removal.
            for (const int row : {0, 1, 2})
                list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
            // Another user removes Ann, who comes first.
            QVERIFY(other->removeCustomer(other->getCustomer(0)->getId(), TypeID::ById));
            // The removal reaches this campaign through the server, so the check keeps the event
            // loop running until the count falls from 4 to 3. Pressing OK earlier could miss the
            // case under test.
            QTRY_COMPARE(mine->getNumberOfCustomers(), 3u);

            const QString file = gui().path(QStringLiteral("printed.html"));
            gui().prompt().answer(QStringList{gui().path(QStringLiteral("printed")), QStringLiteral("HTML (*.html)")});
            DialogDriver(batch).ok();
            QVERIFY2(DialogDriver(batch).accepted(), qPrintable(gui().prompt().asked.isEmpty() ? QString()
                                                                                  : gui().prompt().asked.last().text));
            static const QRegularExpression marks(QStringLiteral("#(\\w+)#"));
            QStringList printed;
            for (const QRegularExpressionMatch &match : marks.globalMatch(QString::fromUtf8(readBytes(file))))
                printed << match.captured(1);
            QCOMPARE(printed, (QStringList{QStringLiteral("Bob"), QStringLiteral("Cy")}));
        }
        // In order: the save prompt, the notice about the removed object, and the count, which is
        // 3 selected less 1 removed.
        QCOMPARE(gui().prompt().titles().size(), 3);
        QCOMPARE(gui().prompt().asked.at(1).text,
                 QStringLiteral("1 of the objects selected left the campaign since the list was shown (another user "
                                "removed them): no report is made for them."));
        QCOMPARE(gui().prompt().asked.at(2).text, QStringLiteral("Generated 2 reports."));
    }

    void screenshot()
    {
        frmBatchPrinting batch(m_report, &m_infos, gui().shop().campaign.get());
        QVERIFY(gui().show(batch));
        shoot(batch, QStringLiteral("reporting/batchprinting"));
    }
};

KELVOR_TEST(TestBatchPrinting)

} // namespace BatchPrintingTests
#include "tst_batchprinting.moc"
