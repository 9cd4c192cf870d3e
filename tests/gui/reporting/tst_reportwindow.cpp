#include "reporting/frmreport.h"

#include "foundation/installpaths.h"
#include "people/order.h"
#include "reports/report.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QDir>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

namespace ReportWindowTests {

using namespace KelvorTest;

namespace {

QString invoiceFile()
{
    return InstallPaths::shareFolder() + QStringLiteral("Reports/Invoices/orderinv1.html");
}


} // namespace

/** The report window: a report generated for one object, saved in four formats with the
 *  suffix of the format chosen, never over a file without asking, a failed write told;
 *  a report that cannot be generated leaves no window. */
class TestReportWindow : public GuiTestCase
{
    Q_OBJECT

private:

    /** The window of the invoice of order position 1 (Bob's, not delivered). */
    frmReport *invoice()
    {
        frmReport *window = frmReport::open(invoiceFile(), gui().shop().campaign.get(), 1);
        if (window)
            gui().show(*window);
        return window;
    }
    QString orderId() { return gui().shop().secondOrder->getFormattedId(); }

protected:
    void tidy() override { deleteTopLevel<frmReport>(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    void invoiceOfOneOrder()
    {
        std::unique_ptr<frmReport> window(invoice());
        QVERIFY(window);
        QVERIFY2(window->report()->htmlCode().contains(orderId()), qPrintable(window->report()->htmlCode()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Invoice"));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    }

    /** The name typed, the format chosen: the file written and what it holds. */
    void saves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix takes the PDF's") << "inv" << "PDF (*.pdf)" << "inv.pdf";
        QTest::newRow("OpenDocument text") << "inv" << "Open Document Text (*.odt)" << "inv.odt";
        QTest::newRow("HTML") << "inv" << "HTML (*.html)" << "inv.html";
        QTest::newRow("PostScript through the same writer") << "inv" << "PostScript (*.ps)" << "inv.ps";
        QTest::newRow("another suffix stays before the chosen one") << "list.html" << "PDF (*.pdf)" << "list.html.pdf";
        QTest::newRow("the suffix is compared with its case") << "inv.PDF" << "PDF (*.pdf)" << "inv.PDF.pdf";
        QTest::newRow("the chosen suffix is not doubled") << "inv.odt" << "Open Document Text (*.odt)" << "inv.odt";
    }

    void saves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, format);
        QFETCH(QString, written);
        std::unique_ptr<frmReport> window(invoice());
        QVERIFY(window);
        gui().prompt().answer(QStringList{gui().path(typed), format});
        usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
        QVERIFY(saveEnded(*window));
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Save Report")});
        const QString file = gui().path(written);
        QVERIFY2(QFile::exists(file), qPrintable(file));
        const QString suffix = QFileInfo(written).suffix();
        QString text;
        if (suffix == QLatin1String("pdf"))
            text = pdfText(file);
        else if (suffix == QLatin1String("odt"))
            text = odtContent(file);
        else if (suffix == QLatin1String("html"))
            text = QString::fromUtf8(readBytes(file));
        if (suffix == QLatin1String("ps"))
            QVERIFY(readBytes(file).startsWith("%!PS"));
        else
            QVERIFY2(text.contains(orderId()), qPrintable(text.left(2000)));
    }

    // No to the question about a name the suffix completed keeps the old bytes; the file the
    // file dialog returned is written without a second question.
    void existingFileIsAskedAboutOnce()
    {
        std::unique_ptr<frmReport> window(invoice());
        QVERIFY(window);
        const QString file = writeText(gui().folder(), QStringLiteral("kept.pdf"), QStringLiteral("old bytes"));
        gui().prompt().answer(QStringList{gui().path(QStringLiteral("kept")), QStringLiteral("PDF (*.pdf)")})
            .answer(QMessageBox::No);
        usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
        QCOMPARE(gui().prompt().asked.size(), 2);
        QCOMPARE(gui().prompt().asked.at(1).text, file + QStringLiteral(" already exists.\nDo you want to overwrite it ?"));
        QCOMPARE(readBytes(file), QByteArray("old bytes"));

        // The file the file dialog returned it has asked about itself: no second question.
        gui().prompt().answer(QStringList{file, QStringLiteral("PDF (*.pdf)")});
        usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
        QVERIFY(saveEnded(*window));
        QCOMPARE(gui().prompt().asked.size(), 3);
        QVERIFY(readBytes(file).startsWith("%PDF-"));
    }

    void failedWriteIsTold_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("PDF") << "PDF (*.pdf)";
        QTest::newRow("HTML") << "HTML (*.html)";
        QTest::newRow("OpenDocument text") << "Open Document Text (*.odt)";
        QTest::newRow("PostScript") << "PostScript (*.ps)";
    }

    // In every format, a save that cannot write tells so with the system's reason.
    void failedWriteIsTold()
    {
        QFETCH(QString, format);
        std::unique_ptr<frmReport> window(invoice());
        QVERIFY(window);
        gui().prompt().answer(QStringList{gui().path(QStringLiteral("no/such/folder/inv")), format});
        usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
        QVERIFY(saveEnded(*window));
        QCOMPARE(gui().prompt().asked.size(), 2);
        const QString told = gui().prompt().asked.at(1).text;
        const QString failure = QStringLiteral("Error : impossible to save the report.\n");
        QVERIFY2(told.startsWith(failure) && told.size() > failure.size() + 5, qPrintable(told));
    }

    void reportThatCannotBeGenerated_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << QString() << QStringLiteral("Error 500 : Report file not accessible.");
        QTest::newRow("code that does not compile")
            << reportPage(QStringLiteral("Broken"), QStringLiteral("<?zov print(( ?>"))
            << QStringLiteral("Error 530 : Error in code : SyntaxError");
    }

    void reportThatCannotBeGenerated()
    {
        QFETCH(QString, page);
        QFETCH(QString, error);
        const QString file = page.isNull() ? gui().path(QStringLiteral("missing.html"))
                                           : writeText(gui().folder(), QStringLiteral("broken.html"), page);
        const qsizetype before = topLevel<frmReport>().size();
        QVERIFY(!frmReport::open(file, gui().shop().campaign.get(), 0));
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Report")});
        const QString told = gui().prompt().asked.first().text;
        QVERIFY2(told.startsWith(QStringLiteral("Impossible to display the report : \n") + error), qPrintable(told));
        QCOMPARE(topLevel<frmReport>().size(), before);
    }

    /** Print runs the print dialog on the campaign's printer and prints the report there. */
    void printsOnTheCampaignsPrinter()
    {
        std::unique_ptr<frmReport> window(invoice());
        QVERIFY(window);
        QPrinter *printer = gui().shop().campaign->getPrinter();
        QVERIFY(printer);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(gui().path(QStringLiteral("printed.pdf")));
        QPrinter *shown = nullptr;
        const QString printed = gui().path(QStringLiteral("printed.pdf"));
        gui().prompt().onDialog<QPrintDialog>([&shown, printed](QPrintDialog &p_dialog) {
            shown = p_dialog.printer();
            p_dialog.accept();
            // Accepting applies the dialog's own output file, which a person would choose.
            p_dialog.printer()->setOutputFileName(printed);
        });
        usable<QPushButton>(window.get(), "m_btnPrint")->click();
        QCOMPARE(shown, printer);
        // The engine prints the page as pictures: a PDF of one page.
        QVERIFY2(toolOutput(QStringLiteral("pdfinfo"), {printed}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
                 "nothing printed");
        QVERIFY(gui().prompt().asked.isEmpty());
    }

    /** The window, and the first page of the invoice saved as PDF. */
    void screenshot()
    {
        QPointer<frmReport> window(invoice());
        QVERIFY(window);
        window->resize(900, 700);
        QVERIFY(gui().show(*window));
        // The engine paints the page once it has loaded it, which printing waits for.
        QVERIFY(window->report()->saveToPDF(gui().path(QStringLiteral("invoice.pdf"))));
        QVERIFY(waitForPaint(*window->report()));
        shoot(*window, QStringLiteral("reporting/reportwindow"));
        const QString page = QDir(screenshotFolder()).filePath(QStringLiteral("reporting/invoice-pdf"));
        QCOMPARE(toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                          QStringLiteral("-singlefile"), gui().path(QStringLiteral("invoice.pdf")), page}),
                 QString());
    }
};

KELVOR_TEST(TestReportWindow)

} // namespace ReportWindowTests
#include "tst_reportwindow.moc"
