/*
 * Tests the chart window, both alone and as a tab of the charts page: its type, options and
 * visible rows, its export to three formats, and how it follows the campaign. Most tests get a
 * window from chartWindow(), which writes a small chart file and opens it, and then press the
 * window's own buttons or menu entries. Handlers for the dialogs and answers for the save prompt
 * are set beforehand, because both are needed while the click runs. State is read back from the
 * window's Chart or from the written file. The picture memory check is plain arithmetic and needs
 * no window.
 */
#include "reporting/frmchart.h"
#include "reporting/frmcharts.h"
#include "reporting/frmdatarowchooser.h"
#include "reporting/frmsizechooser.h"
#include "reporting/picturememory.h"

#include "campaign/campaign.h"
#include "foundation/installpaths.h"
#include "foundation/kelvordialog.h"
#include "reports/chart.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/chartfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace ChartWindowTests {

using namespace KelvorTest;
using KELVOR::Chart;

/** The chart window: display type from the menu or the box, the display options and the
 *  visible rows chosen in their dialogs, saved as PNG at the size chosen, SVG or landscape
 *  PDF with the suffix of the format chosen; a chart that cannot be made leaves no window. */
class TestChartWindow : public GuiTestCase
{
    Q_OBJECT

private:

    // Returns null when the file cannot be opened or the window does not appear, so callers check
    // the pointer first. The caller owns the window.
    std::unique_ptr<frmChart> chartWindow(const QString &p_rows = threeRows())
    {
        const QString file = writeText(gui().folder(), QStringLiteral("fixture.xml"), chartText(QStringLiteral("Fixture"), p_rows));
        std::unique_ptr<frmChart> window(frmChart::open(file, gui().shop().campaign.get(), 0));
        if (window && !gui().show(*window))
            window.reset();
        return window;
    }

private Q_SLOTS:
    void opensAsATabTitledWithItsName()
    {
        writeText(gui().folder(), QStringLiteral("fixture.xml"), chartText(QStringLiteral("Fixture"), threeRows()));
        frmCharts page(gui().shop().campaign.get(), nullptr, gui().folder());
        auto *tabs = named<QTabWidget>(&page, "m_tabs");
        page.openChartFile(gui().path(QStringLiteral("fixture.xml")));
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Fixture"));
        auto *window = qobject_cast<frmChart *>(tabs->widget(0));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Fixture"));
        // The page is not shown in this test, so isVisible() would be false for any button.
        // isVisibleTo() asks whether the button would appear if the window did, which tells a
        // hidden button from an unshown one.
        QVERIFY(!named<QPushButton>(window, "btnClose")->isVisibleTo(window));
    }

    /** The menu's entry sets the box, which changes the chart once; the current type again
     *  changes nothing. */
    void pieFromTheContextMenu()
    {
        auto window = chartWindow();
        QVERIFY(window);
        auto *type = named<QComboBox>(window.get(), "m_chartType");
        QSignalSpy changed(type, &QComboBox::currentIndexChanged);
        QMenu *types = named<QMenu>(window->contextMenu(), "m_typeMenu");
        // The menu entries are picked by enum value, so their order must be that of the display
        // types.
        types->actions().at(Chart::PieDisplay)->trigger();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(type->currentIndex(), int(Chart::PieDisplay));
        QCOMPARE(window->chart()->displayType(), Chart::PieDisplay);
        // The file has the legend off, so it was the change to a pie that turned it on.
        QVERIFY(window->chart()->isLegendVisible());
        // The box is already at this index, and a combo box signals no change when set to the
        // index it has, so the count stays at 1.
        types->actions().at(Chart::PieDisplay)->trigger();
        QCOMPARE(changed.count(), 1);
    }

    void options_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK applies the five boxes") << true;
        QTest::newRow("Cancel leaves the chart") << false;
    }

    void options()
    {
        QFETCH(bool, accept);
        auto window = chartWindow();
        QVERIFY(window);
        Chart *chart = window->chart();
        // The file: legend off, x grid on, y grid off, data labels on, average off.
        gui().prompt().onDialog<KELVORDialog>([accept](KELVORDialog &p_dialog) {
            // Toggling all five boxes makes the expected state the exact opposite of the file's:
            // on, off, on, off, off becomes off, on, off, on, on. A box wired to the wrong option
            // would show up, as would a Cancel that still applied something.
            for (const char *box : {"m_xGrid", "m_yGrid", "m_dataLabels", "m_legend", "m_average"})
                named<QCheckBox>(&p_dialog, box)->toggle();
            accept ? DialogDriver(p_dialog).ok() : DialogDriver(p_dialog).cancel();
        });
        usable<QPushButton>(window.get(), "m_btnOptions")->click();
        const QList<bool> flags{chart->isXGridVisible(), chart->isYGridVisible(), chart->isDataLabelsVisible(),
                                chart->isLegendVisible(), chart->isAverageVisible()};
        const QList<bool> expected = accept ? QList<bool>{false, true, false, true, true} : QList<bool>{true, false, true, false, false};
        QCOMPARE(flags, expected);
    }

    /** The chooser lists the rows in the chart's order; OK draws the checked ones only. */
    void visibleRows()
    {
        auto window = chartWindow();
        QVERIFY(window);
        QStringList labels;
        // The labels are captured by reference, which works because the handler runs inside the
        // trigger() below, while the list still exists.
        gui().prompt().onDialog<frmDataRowChooser>([&labels](frmDataRowChooser &p_chooser) {
            auto *table = named<QTableWidget>(&p_chooser, "m_table");
            for (int i = 0; i < table->rowCount(); ++i)
                labels << table->item(i, 0)->text();
            // All rows are cleared first, so the single box checked next decides the result. Boxes
            // are named by row position, and m_row1 is the second row, "Coffee".
            usable<QPushButton>(&p_chooser, "m_btnUnselectAll")->click();
            named<QCheckBox>(&p_chooser, "m_row1")->setChecked(true);
            DialogDriver(p_chooser).ok();
        });
        // The entry is found by its position, so inserting another one before it in the menu would
        // open something else here.
        window->contextMenu()->actions().at(4)->trigger();
        QCOMPARE(labels, (QStringList{"Tea", "Coffee", "Cake"}));
        // Unchecked rows are hidden, not removed: the chart still has them at their old positions.
        QVERIFY(!window->chart()->getDataRow(0)->isVisible());
        QVERIFY(window->chart()->getDataRow(1)->isVisible());
        QVERIFY(!window->chart()->getDataRow(2)->isVisible());
    }

    void saves_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QSize>("size");
        // Differs from the proposed 800 x 600 in width, height and proportion, so neither a kept
        // default nor a scaled picture could pass.
        QTest::newRow("PNG at the size chosen") << "x" << "PNG (*.png)" << "x.png" << QSize(1200, 300);
        // The suffix comparison minds upper and lower case: "x.PNG" does not count as ending in
        // ".png", so the suffix is added and the file becomes x.PNG.png.
        QTest::newRow("an upper-case suffix gets the format's") << "x.PNG" << "PNG (*.png)" << "x.PNG.png" << QSize(800, 600);
        QTest::newRow("SVG 666 x 500") << "x" << "SVG (*.svg)" << "x.svg" << QSize(666, 500);
        // The size is left unset because the PDF branch compares the page's width with its height
        // and nothing else.
        QTest::newRow("PDF in landscape") << "x" << "PDF (*.pdf)" << "x.pdf" << QSize();
    }

    void saves()
    {
        QFETCH(QString, typed);
        QFETCH(QString, format);
        QFETCH(QString, written);
        QFETCH(QSize, size);
        auto window = chartWindow();
        QVERIFY(window);
        QSize proposed;
        gui().prompt().onDialog<frmSizeChooser>([&proposed, size](frmSizeChooser &p_chooser) {
            auto *width = named<QSpinBox>(&p_chooser, "m_width");
            auto *height = named<QSpinBox>(&p_chooser, "m_height");
            // The proposal is noted before the boxes are changed. Only the PNG branch checks it.
            proposed = QSize(width->value(), height->value());
            width->setValue(size.width());
            height->setValue(size.height());
            DialogDriver(p_chooser).ok();
        });
        gui().prompt().answer(QStringList{gui().path(typed), format});
        usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
        const QString file = gui().path(written);
        // The message names the file really written, with the added suffix, not the path that was
        // typed.
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Chart succesfully saved as %1.").arg(file));
        if (format.startsWith(QLatin1String("PNG"))) {
            QCOMPARE(proposed, QSize(800, 600));
            // The size is taken from the written picture, so the chooser's value must have reached
            // the export.
            QCOMPARE(QImageReader(file).size(), size);
        } else if (format.startsWith(QLatin1String("SVG"))) {
            const QString svg = QString::fromUtf8(readBytes(file));
            QVERIFY2(svg.contains(QStringLiteral("width=\"666\"")) && svg.contains(QStringLiteral("height=\"500\"")),
                     qPrintable(svg.left(400)));
        } else {
            const QString info = toolOutput(QStringLiteral("pdfinfo"), {file});
            static const QRegularExpression pageSize(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"));
            const QRegularExpressionMatch match = pageSize.match(info);
            QVERIFY2(match.hasMatch(), qPrintable(info));
            // Landscape is shown by a width greater than the height, which leaves the paper size
            // open.
            QVERIFY(match.captured(1).toDouble() > match.captured(2).toDouble());
        }
    }

    void pngSizeIsProposedAnewEachTime()
    {
        auto window = chartWindow();
        QVERIFY(window);
        QList<int> widths;
        gui().prompt().onDialog<frmSizeChooser>([&widths](frmSizeChooser &p_chooser) {
            auto *width = named<QSpinBox>(&p_chooser, "m_width");
            widths << width->value();
            // Changes the width and then cancels. If the window remembered the value, the second
            // round would record 5000 instead of 800.
            width->setValue(5000);
            DialogDriver(p_chooser).cancel();
        });
        for (int i = 0; i < 2; ++i) {
            // A fresh answer is queued in each round, as each click asks for a file name before
            // the size.
            gui().prompt().answer(QStringList{gui().path(QStringLiteral("again")), QStringLiteral("PNG (*.png)")});
            usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
        }
        QCOMPARE(widths, (QList<int>{800, 800}));
        // A cancelled chooser writes nothing and says nothing.
        QVERIFY(!QFile::exists(gui().path(QStringLiteral("again.png"))));
        // One save prompt for each round.
        QCOMPARE(gui().prompt().asked.size(), 2);
    }

    void sizeChooserKeepsItsRange()
    {
        // One side lies below the range and the other above it. Both are brought to the nearest
        // limit, 20 to 100 and 50000 to 10000.
        QSize size(20, 50000);
        frmSizeChooser chooser(&size);
        QVERIFY(gui().show(chooser));
        QCOMPARE(named<QSpinBox>(&chooser, "m_width")->value(), 100);
        QCOMPARE(named<QSpinBox>(&chooser, "m_height")->value(), 10000);
        DialogDriver(chooser).ok();
        // OK writes to the size passed by pointer, and what it writes are the limited values, not
        // the original ones.
        QCOMPARE(size, QSize(100, 10000));
    }

    void pictureMemory_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("available");
        QTest::addColumn<bool>("fits");
        // 1000 x 1000 pixels at 4 bytes are 4,000,000 bytes, and twice that is 8,000,000. Exactly
        // this much is enough; the next row is one byte short and fails.
        QTest::newRow("twice four bytes a pixel fit") << QSize(1000, 1000) << qint64(8000000) << true;
        QTest::newRow("a byte short") << QSize(1000, 1000) << qint64(7999999) << false;
        // 10000 x 10000 pixels need 800,000,000 bytes, while 512 << 20 is 536,870,912. The cast
        // gives the value the column's type, qint64.
        QTest::newRow("the largest picture on a small machine") << QSize(10000, 10000) << (qint64(512) << 20) << false;
        // A negative amount means unknown, and an unknown amount must not stop the person from
        // saving.
        QTest::newRow("memory the system does not tell") << QSize(10000, 10000) << qint64(-1) << true;
    }

    void pictureMemory()
    {
        QFETCH(QSize, size);
        QFETCH(qint64, available);
        QFETCH(bool, fits);
        QCOMPARE(PictureMemory::fits(size, available), fits);
    }

    /** A chart of the campaign's objects follows them in its tab, as the other pages do: a
     *  new order redraws it, keeping the type and the rows the person chose. */
    void followsTheCampaign()
    {
        // The values are queries, not numbers, so they can change along with the campaign.
        writeText(gui().folder(), QStringLiteral("counts.xml"),
                  chartText(QStringLiteral("Counts"), QStringLiteral("<row label='\"Customers\"' value=\"Campaign.Customer.Count\"/>"
                                                                     "<row label='\"Orders\"' value=\"Campaign.Order.Count\"/>")));
        KELVOR::Campaign &campaign = *gui().shop().campaign;
        frmCharts page(&campaign, nullptr, gui().folder());
        QVERIFY(gui().show(page));
        page.openChartFile(gui().path(QStringLiteral("counts.xml")));
        auto *window = qobject_cast<frmChart *>(named<QTabWidget>(&page, "m_tabs")->widget(0));
        QVERIFY(window);
        // Asks the window for its chart at each call, so the values are right even if a redraw
        // puts a new chart in place. The window pointer itself was fetched once and has to stay
        // the same.
        const auto values = [window] {
            QList<double> shown;
            for (unsigned int i = 0; i < window->chart()->dataRowCount(); ++i)
                shown << window->chart()->getDataRow(i)->value();
            return shown;
        };
        const double customers = campaign.getNumberOfCustomers();
        const double orders = campaign.getNumberOfOrders();
        QCOMPARE(values(), (QList<double>{customers, orders}));
        // Both choices are made before the campaign changes: a type other than the file's, and the
        // first row hidden. A redraw that simply read the file again would lose them.
        named<QComboBox>(window, "m_chartType")->setCurrentIndex(int(Chart::PieDisplay));
        window->chart()->setDataRowVisible(false, 0);

        QVERIFY(campaign.addOrder(QStringLiteral("after the chart")));
        // Repeats the comparison while events are handled, as the redraw need not happen within
        // addOrder(). The customers must stay the same and the orders go up by one.
        QTRY_COMPARE(values(), (QList<double>{customers, orders + 1}));
        QCOMPARE(window->chart()->displayType(), Chart::PieDisplay);
        QCOMPARE(named<QComboBox>(window, "m_chartType")->currentIndex(), int(Chart::PieDisplay));
        QVERIFY(!window->chart()->getDataRow(0)->isVisible());
        QVERIFY(window->chart()->getDataRow(1)->isVisible());
        // The chart was redrawn in its own tab, not opened in a second one.
        QCOMPARE(named<QTabWidget>(&page, "m_tabs")->count(), 1);
    }

    void chartThatCannotBeMadeLeavesNoWindow()
    {
        const QString file = writeText(gui().folder(), QStringLiteral("failing.xml"),
                                       chartText(QStringLiteral("Failing"), QStringLiteral("<row label='\"a\"' value=\"No.Such.Query\"/>")));
        // A failing query in a single row is enough for open() to return null. The checks below
        // expect one message and the reason for the failure.
        QVERIFY(!frmChart::open(file, gui().shop().campaign.get(), 0));
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Chart")});
        QVERIFY2(gui().prompt().asked.first().text.startsWith(QStringLiteral("Impossible to display the chart : \nError 530")),
                 qPrintable(gui().prompt().asked.first().text));
    }

    /** A bar chart and a pie of the example campaign, their PNG export, and the two
     *  choosers. */
    void screenshot()
    {
        {
            auto window = chartWindow();
            QVERIFY(window);
            QSize size(800, 600);
            // Both choosers are declared after the window and are therefore destroyed before it,
            // so neither outlives the window it was given.
            frmSizeChooser sizes(&size, window.get());
            QVERIFY(gui().show(sizes));
            shoot(sizes, QStringLiteral("reporting/sizechooser"));
            frmDataRowChooser rows(window->chart(), window.get());
            QVERIFY(gui().show(rows));
            shoot(rows, QStringLiteral("reporting/datarowchooser"));
        }
        // Declared outside the loop so that the campaign outlives the chart windows that use it;
        // each of those ends with its own round.
        std::unique_ptr<KELVOR::Campaign> example(KELVOR::Campaign::openCampaign_File(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl")));
        QVERIFY(example);
        for (const auto &[file, name] : {std::pair{"sales_by_plu.xml", "chartbar"}, std::pair{"payment_modes.xml", "chartpie"}}) {
            std::unique_ptr<frmChart> window(frmChart::open(InstallPaths::shareFolder() + QStringLiteral("Charts/") + QLatin1String(file),
                                                            example.get(), 0));
            QVERIFY(window);
            window->resize(900, 650);
            QVERIFY(gui().show(*window));
            shoot(*window, QStringLiteral("reporting/") + QLatin1String(name));
            // Accepts the proposed size, so the export does not depend on the window's 900 x 650.
            gui().prompt().onDialog<frmSizeChooser>([](frmSizeChooser &p_chooser) { DialogDriver(p_chooser).ok(); });
            const QString exported = QDir(screenshotFolder()).filePath(QStringLiteral("reporting/") + QLatin1String(name) + QStringLiteral("-export"));
            // The picture of an earlier run would ask before it is overwritten.
            QFile::remove(exported + QStringLiteral(".png"));
            gui().prompt().answer(QStringList{exported, QStringLiteral("PNG (*.png)")});
            usable<QPushButton>(window.get(), "m_btnSaveAs")->click();
            // Looks for the suffixed name, since the path answered above had none.
            QVERIFY(QFile::exists(exported + QStringLiteral(".png")));
        }
    }
};

KELVOR_TEST(TestChartWindow)

} // namespace ChartWindowTests
#include "tst_chartwindow.moc"
