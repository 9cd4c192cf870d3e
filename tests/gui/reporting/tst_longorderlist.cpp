#include "reporting/frmreport.h"

#include "campaign/customids.h"
#include "foundation/installpaths.h"
#include "people/order.h"
#include "reports/documentview.h"
#include "reports/report.h"
#include "reports/zovparser.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>


namespace LongOrderListTests {

using namespace KelvorTest;

namespace {

// Enough orders for a list of several pieces and about a hundred printed pages.
constexpr int AddedOrders = 3000;

QString orderListFile()
{
    return InstallPaths::shareFolder() + QStringLiteral("Reports/Lists/orders.html");
}

/** The ids that begin the rows of a PDF of the order list, page after page. */
QStringList rowIds(const QString &p_pdf)
{
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+/INV)\\s"), QRegularExpression::MultilineOption);
    const QString text = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), p_pdf, QStringLiteral("-")});
    QStringList ids;
    for (auto match = row.globalMatch(text); match.hasNext();)
        ids << match.next().captured(1);
    return ids;
}

int pageCount(const QString &p_pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)\\n"));
    return pages.match(toolOutput(QStringLiteral("pdfinfo"), {p_pdf})).captured(1).toInt();
}

} // namespace

/** The order list of a campaign of thousands of orders, in the report window: saved as
 *  PDF, every order's row is in it, in the campaign's order, and it prints through the
 *  print dialog to a file of as many pages; a save that fails in the web engine tells why
 *  at once. */
class TestLongOrderList : public GuiTestCase
{
    Q_OBJECT

private:
    /** Every order's id as the list writes it, in the campaign's order. */
    QStringList m_ids;

    /** The table shop with thousands more orders, their ids prefixed INV; the order list's
     *  window on it, shown. */
    frmReport *orderList()
    {
        KELVOR::Campaign &campaign = *gui().shop().campaign;
        KELVOR::CustomIDs ids = *campaign.getCustomIDs();
        ids.setCustomID(QStringLiteral("INV"), KELVOR::ObjectType::Order);
        campaign.setCustomIDs(&ids);
        KELVOR::Customer *customers[] = {gui().shop().alice, gui().shop().bob};
        KELVOR::Vendor *vendors[] = {gui().shop().victor, gui().shop().wendy};
        KELVOR::PLU *plus[] = {gui().shop().coffee, gui().shop().tea};
        for (int n = 0; n < AddedOrders; ++n) {
            KELVOR::Order *order = campaign.addOrder();
            if (!order)
                return nullptr;
            order->setCustomer(customers[n % 2]);
            order->setVendor(vendors[n / 2 % 2]);
            order->setDate(QDate(2024, 1, 1).addDays(n % 366));
            order->addItem(plus[n / 4 % 2], unsigned(1 + n % 7));
            order->recalculateAmounts();
        }
        m_ids.clear();
        KELVOR::ZOVParser parser(&campaign, QString());
        for (unsigned int i = 0; i < campaign.getNumberOfOrders(); ++i) {
            bool ok = false;
            m_ids << parser.getValue(QStringLiteral("Campaign.Order.%1.ID").arg(i), KELVOR::ReportInfos(), &ok).toString();
            if (!ok)
                return nullptr;
        }
        frmReport *window = frmReport::open(orderListFile(), &campaign, 0);
        if (window)
            gui().show(*window);
        return window;
    }

    /** Saves through Save As, with the PDF format, to its end; false when it did not end. */
    bool saveAsPdf(frmReport &p_window, const QString &p_file)
    {
        gui().prompt().answer(QStringList{p_file, QStringLiteral("PDF (*.pdf)")});
        usable<QPushButton>(&p_window, "m_btnSaveAs")->click();
        return saveEnded(p_window);
    }

protected:
    void tidy() override { deleteTopLevel<frmReport>(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    void savesAsPdfAndPrints()
    {
        std::unique_ptr<frmReport> window(orderList());
        QVERIFY(window);
        QVERIFY(m_ids.size() > AddedOrders);

        const QString saved = gui().path(QStringLiteral("orders.pdf"));
        QVERIFY(saveAsPdf(*window, saved));
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Save Report")});
        QCOMPARE(rowIds(saved), m_ids);
        const QString text = pdfText(saved);
        QVERIFY2(text.contains(QStringLiteral("%1 orders").arg(m_ids.size())), qPrintable(text.right(500)));
        const int pages = pageCount(saved);
        QVERIFY2(pages > AddedOrders / 60, qPrintable(QString::number(pages)));

        // The print dialog sends the pages to a file, as a person may choose.
        const QString printed = gui().path(QStringLiteral("printed.pdf"));
        QPrinter *printer = gui().shop().campaign->getPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printed);
        gui().prompt().onDialog<QPrintDialog>([printed](QPrintDialog &p_dialog) {
            p_dialog.accept();
            p_dialog.printer()->setOutputFileName(printed);
        });
        usable<QPushButton>(window.get(), "m_btnPrint")->click();
        // No failure told: only the save's question was asked.
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(pageCount(printed), pages);
    }

    /** Saved as OpenDocument text, the list is written while a progress dialog of the
     *  window shows how far it is and the program answers: its Cancel stops the save and
     *  leaves no file, and nothing is told; a save left to its end writes every order's
     *  row. */
    void savesAsOdtUnderProgress()
    {
        std::unique_ptr<frmReport> window(orderList());
        QVERIFY(window);
        const QString file = gui().path(QStringLiteral("orders.odt"));
        const auto saveAsOdt = [this, &window, &file] {
            gui().prompt().answer(QStringList{file, QStringLiteral("Open Document Text (*.odt)")});
            usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
        };
        saveAsOdt();
        auto *progress = window->findChild<QProgressDialog *>(QStringLiteral("m_saveProgress"));
        QVERIFY(progress);
        QTRY_VERIFY(progress->isVisible());
        QVERIFY(progress->isModal());
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(saveEnded(*window));
        QVERIFY(!QFile::exists(file));
        // Nor any part of one beside it.
        QVERIFY(QDir(gui().folder()).entryList({QStringLiteral("*orders.odt*")}, QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Save Report")});
        QVERIFY(usable<QPushButton>(window.get(), "m_btnSaveAs")->isEnabled());

        saveAsOdt();
        progress = window->findChild<QProgressDialog *>(QStringLiteral("m_saveProgress"));
        QVERIFY(progress);
        shoot(*progress, QStringLiteral("reporting/odtsaveprogress"));
        QVERIFY(saveEnded(*window));
        QCOMPARE(gui().prompt().titles(), (QStringList{QStringLiteral("Save Report"), QStringLiteral("Save Report")}));
        const QString content = odtContent(file);
        qsizetype from = 0;
        for (const QString &id : std::as_const(m_ids)) {
            from = content.indexOf(id, from);
            QVERIFY2(from >= 0, qPrintable(id));
        }
        QVERIFY(content.contains(QStringLiteral("%1 orders").arg(m_ids.size())));
    }

    void everyFormatSavesAlike_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("how"); // "at once", "while it works", "to its end", "in a missing folder"
        const std::pair<const char *, const char *> formats[] = {{"PDF (*.pdf)", ".pdf"},
                                                                 {"Open Document Text (*.odt)", ".odt"},
                                                                 {"HTML (*.html)", ".html"},
                                                                 {"PostScript (*.ps)", ".ps"}};
        for (const auto &[format, suffix] : formats) {
            for (const char *how : {"cancelled at once", "cancelled while it works", "over a file, to its end",
                                    "in a folder that does not exist"})
                QTest::addRow("%s, %s", suffix, how) << QString::fromLatin1(format) << QString::fromLatin1(suffix)
                                                    << QString::fromLatin1(how);
        }
    }

    /** Every format saves the same way, under the window's progress dialog, which can be
     *  cancelled: a save cancelled leaves the file that stood there as it was, and none
     *  where none stood, and tells nothing; a save to its end replaces the file whole; a
     *  save that cannot write tells so with the reason, and leaves nothing. */
    void everyFormatSavesAlike()
    {
        QFETCH(QString, format);
        QFETCH(QString, suffix);
        QFETCH(QString, how);
        std::unique_ptr<frmReport> window(orderList());
        QVERIFY(window);
        const bool missingFolder = how.contains(QLatin1String("does not exist"));
        const QString file = gui().path((missingFolder ? QStringLiteral("missing/orders") : QStringLiteral("orders")) + suffix);
        const QByteArray old("a file that stood there");
        if (!missingFolder) {
            QFile stood(file);
            QVERIFY(stood.open(QIODevice::WriteOnly) && stood.write(old) == old.size());
        }
        // The file dialog asks itself about the file it returns.
        gui().prompt().answer(QStringList{file, format});
        const auto pressCancel = [&window] {
            auto *progress = window->findChild<QProgressDialog *>(QStringLiteral("m_saveProgress"));
            if (progress && progress->isVisible())
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        };
        if (how.contains(QLatin1String("while it works")))
            QTimer::singleShot(200, window.get(), pressCancel);
        usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
        auto *progress = window->findChild<QProgressDialog *>(QStringLiteral("m_saveProgress"));
        QVERIFY(progress);
        QVERIFY(progress->isVisible());
        QVERIFY(progress->isModal());
        if (how.contains(QLatin1String("at once")))
            pressCancel();
        QVERIFY(saveEnded(*window));
        QVERIFY(usable<QPushButton>(window.get(), "m_btnSaveAs")->isEnabled());
        // Nothing left beside the file, once the engine is done with what it was making.
        const auto beside = [&file] {
            return QDir(QFileInfo(file).path()).entryList({QLatin1Char('*') + QFileInfo(file).fileName() + QLatin1Char('*')},
                                                          QDir::Files | QDir::Hidden);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(beside().size() <= 1, qPrintable(beside().join(QStringLiteral(", "))), LoadedMachineWait);

        const QStringList asked = gui().prompt().titles();
        if (missingFolder) {
            QVERIFY(!QFile::exists(file));
            QCOMPARE(asked, (QStringList{QStringLiteral("Save Report"), QStringLiteral("Save Report")}));
            const QString told = gui().prompt().asked.last().text;
            QVERIFY2(told.startsWith(QStringLiteral("Error : impossible to save the report.\n")) && told.size() > 40,
                     qPrintable(told));
            return;
        }
        // The file dialog only.
        QCOMPARE(asked.size(), 1);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        if (how.contains(QLatin1String("at once"))) {
            QCOMPARE(bytes, old);
            return;
        }
        // Cancelled while it works, it may have ended first: the old file or a whole one.
        if (bytes == old && how.contains(QLatin1String("while it works")))
            return;
        if (suffix == u".pdf")
            QCOMPARE(rowIds(file), m_ids);
        else if (suffix == u".ps")
            QVERIFY(bytes.startsWith("%!PS") && bytes.contains("%%EOF"));
        else if (suffix == u".odt")
            QVERIFY(odtContent(file).contains(QStringLiteral("%1 orders").arg(m_ids.size())));
        else
            QVERIFY(bytes.trimmed().endsWith("</html>") && bytes.contains(m_ids.constLast().toUtf8()));
    }

    /** A save that the web engine does not finish in time tells so and writes nothing; a
     *  second one, while the engine still makes the first, tells that at once; the window
     *  closes meanwhile without taking the engine's work from under it. */
    void unfinishedSaveIsTold()
    {
        std::unique_ptr<frmReport> window(orderList());
        QVERIFY(window);
        // Shown whole first, so that the limit falls on the PDF itself.
        QVERIFY(window->report()->saveToPDF(gui().path(QStringLiteral("first.pdf"))));
        window->report()->setEngineTimeLimit(1);
        const QString file = gui().path(QStringLiteral("orders.pdf"));
        QVERIFY(saveAsPdf(*window, file));
        QCOMPARE(gui().prompt().asked.size(), 2);
        QCOMPARE(gui().prompt().asked.at(1).text,
                 QStringLiteral("Error : impossible to save the report.\n"
                                "The web engine did not finish within its time limit of 1 s."));
        QVERIFY(!QFile::exists(file));

        QVERIFY(saveAsPdf(*window, file));
        QCOMPARE(gui().prompt().asked.size(), 4);
        QCOMPARE(gui().prompt().asked.at(3).text,
                 QStringLiteral("Error : impossible to save the report.\n"
                                "The web engine is still making the last print or PDF."));
        QVERIFY(!QFile::exists(file));
        window.reset();
        // The engine finishes its work on a view of its own, which then goes.
        QTRY_VERIFY_WITH_TIMEOUT(topLevel<KELVOR::DocumentView>().isEmpty(), 300000);
    }
};

KELVOR_TEST(TestLongOrderList)

} // namespace LongOrderListTests
#include "tst_longorderlist.moc"
