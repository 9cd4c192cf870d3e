/*
 * Tests charts built in code and charts loaded from XML files. Charts built in code are checked
 * for the order and colours of their rows, the steps of their axis, the pixels they paint into an
 * image and the files they export. Loaded charts are written to a temporary folder and evaluated
 * against the campaign of a test shop, then checked for error code, rows and head settings. The
 * folder and the shop are shared by the tests, and initTestCase has to set up the shop before any
 * chart is loaded. Most pixel checks depend on fixed picture sizes, so a change in the chart's
 * margins moves the points they look at.
 */
#include "reports/chart.h"
#include "reports/reportfiles.h"
#include "reports/reportshop.h"
#include "support/filesizelimit.h"
#include "support/testregistry.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace ChartTests {

using namespace KELVOR;

namespace {

// Both texts go into one call of arg, which replaces the markers in a single pass, so a percent
// sign with a digit inside p_parts is left as it is.
QString chartText(const QString &p_parts, const QString &p_version = QStringLiteral("1.0"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chart codeVersion=\"%1\">\n%2\n</chart>\n")
        .arg(p_version, p_parts);
}

// The name is an expression that the chart evaluates, which is why the default brings its own
// double quotes. A bare No.Name would be taken for a query.
QString general(const QString &p_name = QStringLiteral("\"Sales\""))
{
    return QStringLiteral("<general><name>%1</name><version>1</version><author>Ann</author></general>").arg(p_name);
}

// The attributes stand in single quotes so that expressions can hold double-quoted texts. An
// apostrophe in a label or value would end the attribute early.
QString row(const QString &p_label, const QString &p_value, const QString &p_extra = QString())
{
    return QStringLiteral("<row label='%1' value='%2' %3/>").arg(p_label, p_value, p_extra);
}

// Reads the rows by position in the chart, which for rows added in code is the order by value and
// not the order of adding.
QStringList labels(const Chart &p_chart)
{
    QStringList result;
    for (unsigned int i = 0; i < p_chart.dataRowCount(); ++i)
        result << p_chart.getDataRow(i)->label();
    return result;
}

QList<double> values(const Chart &p_chart)
{
    QList<double> result;
    for (unsigned int i = 0; i < p_chart.dataRowCount(); ++i)
        result << p_chart.getDataRow(i)->value();
    return result;
}

/** A chart of the type whose rows were added in this order, labelled by their value. */
std::unique_ptr<Chart> filled(Chart::DisplayType p_type, const QList<double> &p_values, bool p_sameColor = true)
{
    auto chart = std::make_unique<Chart>(p_type);
    // Set before the rows are added, because the palette is given out in order of adding.
    chart->setSameColorForAll(p_sameColor);
    for (const double value : p_values)
        chart->addDataRow(new DataRow(QString::number(value), value, Qt::gray));
    return chart;
}

QImage drawn(Chart &p_chart, int p_width, int p_height)
{
    // QImage leaves the pixels of a new picture uninitialised, so the white background that tests
    // look for has to come from the chart's own painting.
    QImage image(p_width, p_height, QImage::Format_ARGB32_Premultiplied);
    p_chart.paintOnDevice(&image, Chart::ImageDevice);
    return image;
}

} // namespace

// The private helpers write chart texts into the shared folder and load them. Functions ending in
// _data supply the rows for the test of the same name.
class TestChart : public QObject
{
    Q_OBJECT

private:
    // Removed with all its contents when the test object is destroyed. Tests share it, so a file
    // name used twice means the same file.
    QTemporaryDir m_dir;
    // Empty until initTestCase has run; load reads its campaign without checking.
    std::unique_ptr<KelvorTest::ReportShop> m_shop;

    QString write(const QString &p_name, const QString &p_text) const
    {
        return KelvorTest::writeFile(m_dir, p_name, p_text);
    }

    // Every call uses the same file name. That works because the constructor reads the file at
    // once, so a chart no longer needs its text when the next one is loaded. p_objectId is the
    // object that OBJECT_ID stands for in the chart's queries.
    std::unique_ptr<Chart> load(const QString &p_text, unsigned int p_objectId = 0) const
    {
        return std::make_unique<Chart>(write(QStringLiteral("chart.xml"), p_text), m_shop->campaign.get(), m_dir.path(),
                                       p_objectId);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip all the test functions, so none of
        // them runs without the folder or the shop.
        QVERIFY(m_dir.isValid());
        m_shop = std::make_unique<KelvorTest::ReportShop>();
        QVERIFY(m_shop->isComplete());
    }

    void ordering_data()
    {
        QTest::addColumn<QList<double>>("added");
        QTest::addColumn<QStringList>("order");

        QTest::newRow("descending values") << QList<double>{1, 3, 2} << QStringList{"3", "2", "1"};
        // The two rows of value 5 get the same label, so this case shows only that both stand
        // after 9. Which of them comes first is checked in equalValuesKeepTheNewestFirst.
        QTest::newRow("a new row goes before rows of equal value")
            << QList<double>{5, 9, 5.0} << QStringList{"9", "5", "5"};
        QTest::newRow("negative values last") << QList<double>{-1, 0, 4} << QStringList{"4", "0", "-1"};
    }

    void ordering()
    {
        QFETCH(QList<double>, added);
        QFETCH(QStringList, order);
        const auto chart = filled(Chart::ColumnDisplay, added);
        QCOMPARE(labels(*chart), order);
    }

    // Distinct labels make the order of equal values visible: "second" is inserted before "first",
    // the row of the same value already there, and both stay behind "nine".
    void equalValuesKeepTheNewestFirst()
    {
        Chart chart(Chart::ColumnDisplay);
        chart.addDataRow(new DataRow(QStringLiteral("first"), 5));
        chart.addDataRow(new DataRow(QStringLiteral("nine"), 9));
        chart.addDataRow(new DataRow(QStringLiteral("second"), 5));
        // A null row is ignored: the count stays at three and no empty row appears among the
        // labels.
        chart.addDataRow(nullptr);
        QCOMPARE(labels(chart), (QStringList{"nine", "second", "first"}));
    }

    void colours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("sameColor");
        QTest::addColumn<QList<QColor>>("colours");

        // Rows 10, 30, 20 added in that order stand as 30, 20, 10.
        const QColor own(Qt::gray);
        // The index is the turn in which a row was added, counted from 0. The row of 30 was added
        // second and gets palette(1), 20 gets palette(2) and 10 gets palette(0), which gives the
        // order 1, 2, 0 below.
        const auto palette = [](unsigned int p_index) { return Chart::getColorForIndex(p_index); };
        QTest::newRow("columns without one colour take the palette in order of adding")
            << int(Chart::ColumnDisplay) << false << QList<QColor>{palette(1), palette(2), palette(0)};
        QTest::newRow("bars without one colour likewise")
            << int(Chart::RowDisplay) << false << QList<QColor>{palette(1), palette(2), palette(0)};
        // The setting for one colour is on here and still has no effect, since a pie's slices
        // could not be told apart in one colour.
        QTest::newRow("pies always") << int(Chart::PieDisplay) << true << QList<QColor>{palette(1), palette(2), palette(0)};
        QTest::newRow("columns with one colour keep their own") << int(Chart::ColumnDisplay) << true
                                                                << QList<QColor>{own, own, own};
        // The opposite case: the setting is off, yet the rows keep the gray they were made with.
        QTest::newRow("lines keep their own") << int(Chart::LineDisplay) << false << QList<QColor>{own, own, own};
    }

    void colours()
    {
        QFETCH(int, type);
        QFETCH(bool, sameColor);
        QFETCH(QList<QColor>, colours);
        const auto chart = filled(Chart::DisplayType(type), {10, 30, 20}, sameColor);
        for (unsigned int i = 0; i < 3; ++i)
            QCOMPARE(chart->getDataRow(i)->color(), colours.at(i));
    }

    void palette()
    {
        // QColor::name gives lower-case #rrggbb, so the texts here must be in lower case too.
        const QStringList names = {"#004586", "#ff3e0e", "#ffd320", "#589d1b", "#7e0021", "#83ccff",
                                   "#314004", "#b0cf00", "#4b1f6f", "#ff930e", "#c5000d", "#0084d1"};
        // Two rounds of twelve: index 12 must give #004586 again and index 23 the last colour, so
        // a chart with more rows than colours starts over.
        for (unsigned int i = 0; i < 24; ++i)
            QCOMPARE(Chart::getColorForIndex(i).name(), names.at(int(i % 12)));
    }

    // One chart goes through several types in turn, and each step starts from what the one before
    // left behind, so the order of the blocks matters.
    void displayTypes()
    {
        Chart chart(Chart::ColumnDisplay);
        chart.setSameColorForAll(true);
        chart.addDataRow(new DataRow(QStringLiteral("a"), 2, Qt::gray));
        chart.addDataRow(new DataRow(QStringLiteral("b"), 1, Qt::gray));
        chart.setYLabel(QStringLiteral("Amount"));
        chart.setLegendVisible(false);

        // Bars lie on their side, so the label of the values moves from the y axis to the x axis
        // and leaves the y label empty.
        chart.setDisplayType(Chart::RowDisplay);
        QCOMPARE(chart.xLabel(), QStringLiteral("Amount"));
        QVERIFY(chart.yLabel().isEmpty());
        // Setting the type the chart already has must not swap the labels a second time.
        chart.setDisplayType(Chart::RowDisplay);
        QCOMPARE(chart.xLabel(), QStringLiteral("Amount"));

        // Leaving the bars brings the label back to the y axis. A pie also turns on the legend
        // that was switched off above, and replaces the rows' gray with palette colours by
        // position.
        chart.setDisplayType(Chart::PieDisplay);
        QCOMPARE(chart.yLabel(), QStringLiteral("Amount"));
        QVERIFY(chart.isLegendVisible());
        QCOMPARE(chart.getDataRow(0)->color(), Chart::getColorForIndex(0));
        QCOMPARE(chart.getDataRow(1)->color(), Chart::getColorForIndex(1));

        chart.setDisplayType(Chart::LineDisplay);
        // After the pie the rows do not return to their gray: with one colour for all, even the
        // second row takes the first palette colour.
        QCOMPARE(chart.getDataRow(1)->color(), Chart::getColorForIndex(0));
        QCOMPARE(chart.displayType(), Chart::LineDisplay);

        // Defaults of new charts: the visible grid depends on the type, y for bars and x for
        // columns, and the data labels of columns start hidden.
        QCOMPARE(Chart(Chart::RowDisplay).isYGridVisible(), true);
        QCOMPARE(Chart(Chart::RowDisplay).isXGridVisible(), false);
        QCOMPARE(Chart(Chart::ColumnDisplay).isXGridVisible(), true);
        QCOMPARE(Chart(Chart::ColumnDisplay).isDataLabelsVisible(), false);
    }

    void displayTypeNames()
    {
        // The order must be that of the enumeration, as the position in this list is compared with
        // the enumerator's number. Files may give either the name or the number.
        const QStringList names = {"ColumnDisplay", "RowDisplay", "PieDisplay", "AreaDisplay", "LineDisplay", "DotsDisplay"};
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(int(Chart::stringToDisplayType(names.at(i))), i);
            QCOMPARE(int(Chart::stringToDisplayType(QString::number(i))), i);
        }
        // Names are case-sensitive, and a name or number that is not known falls back to columns
        // instead of reporting an error.
        QCOMPARE(Chart::stringToDisplayType(QStringLiteral("piedisplay")), Chart::ColumnDisplay);
        QCOMPARE(Chart::stringToDisplayType(QStringLiteral("6")), Chart::ColumnDisplay);
    }

    void intervals_data()
    {
        QTest::addColumn<QList<double>>("rows");
        QTest::addColumn<uint>("count");
        QTest::addColumn<uint>("negativeCount");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("axisMax");

        // Values up to 1 get five steps of 0.2. Above that the step is the smallest power of two,
        // from 1 upwards, that needs no more than ten steps: 37 would take 19 steps of 2, so it
        // gets 10 steps of 4, and 100 would take 13 steps of 8, so it gets 7 steps of 16.
        QTest::newRow("0.4") << QList<double>{0.4} << 5u << 0u << 0.2 << 1.0;
        QTest::newRow("1") << QList<double>{1.0} << 5u << 0u << 0.2 << 1.0;
        QTest::newRow("7") << QList<double>{7.0} << 7u << 0u << 1.0 << 7.0;
        QTest::newRow("10") << QList<double>{10.0} << 10u << 0u << 1.0 << 10.0;
        QTest::newRow("11") << QList<double>{11.0} << 6u << 0u << 2.0 << 12.0;
        QTest::newRow("37") << QList<double>{37.0} << 10u << 0u << 4.0 << 40.0;
        QTest::newRow("100") << QList<double>{100.0} << 7u << 0u << 16.0 << 112.0;
        // With nothing but zero there is no scale to choose, so the step and both counts stay 0.
        QTest::newRow("0 leaves the axis alone") << QList<double>{0.0} << 0u << 0u << 0.0 << 0.0;
        // The side with the larger amount sets the step and the other side is counted in it: 37
        // gives steps of 4, and the loss of 3 fills part of one.
        QTest::newRow("a smaller loss takes steps of the sales") << QList<double>{37.0, -3} << 10u << 1u << 4.0 << 40.0;
        // 0.4 is exactly two steps of 0.2 and must not be rounded up to a third.
        QTest::newRow("a loss filling whole steps") << QList<double>{1.0, -0.4} << 5u << 2u << 0.2 << 1.0;
        // Here the loss sets the step: 4000000 / 524288 is about 7.6, so 8 steps below zero, and
        // 1075022.91 / 524288 is about 2.05, so 3 steps above it.
        QTest::newRow("a loss larger than the sales")
            << QList<double>{1075022.91, -4000000} << 3u << 8u << 524288.0 << 1572864.0;
        QTest::newRow("only losses") << QList<double>{-2, -1} << 0u << 2u << 1.0 << 0.0;
        // Any magnitude: the axis reaches the farthest value, in at most ten steps.
        const double step28 = std::ldexp(1.0, 28);
        // Powers of two are exact as doubles, so the expected steps carry no rounding of their
        // own.
        const double step29 = std::ldexp(1.0, 29);
        QTest::newRow("2^31 - 1") << QList<double>{2147483647.0} << 8u << 0u << step28 << 2147483648.0;
        QTest::newRow("2^31") << QList<double>{2147483648.0} << 8u << 0u << step28 << 2147483648.0;
        QTest::newRow("2^32 - 1") << QList<double>{4294967295.0} << 8u << 0u << step29 << 4294967296.0;
        // One more than 2^32 no longer fits in 8 steps of 2^29, so a ninth is added and the axis
        // ends at 9 * 536870912 = 4831838208.
        QTest::newRow("2^32 + 1") << QList<double>{4294967297.0} << 9u << 0u << step29 << 4831838208.0;
        QTest::newRow("a trillion") << QList<double>{1e12} << 8u << 0u << std::ldexp(1.0, 37) << 1099511627776.0;
        QTest::newRow("1e15") << QList<double>{1e15} << 8u << 0u << std::ldexp(1.0, 47) << 1125899906842624.0;
        QTest::newRow("the largest float")
            << QList<double>{double(std::numeric_limits<float>::max())} << 8u << 0u << std::ldexp(1.0, 125)
            << std::ldexp(1.0, 128);
        QTest::newRow("a loss of a trillion") << QList<double>{-1e12} << 0u << 8u << std::ldexp(1.0, 37) << 0.0;
        // The limit of ten steps holds for each side on its own: 4 above zero and 9 below make 13
        // in all.
        QTest::newRow("a loss of 2^32 + 1 beside a sale of 2^31")
            << QList<double>{2147483648.0, -4294967297.0} << 4u << 9u << step29 << 2147483648.0;
        // A sale far smaller than a step of the loss still gets its step above 0.
        QTest::newRow("a sale of 100 beside a loss of 5e15")
            << QList<double>{100, -5e15} << 1u << 9u << std::ldexp(1.0, 49) << std::ldexp(1.0, 49);
    }

    void intervals()
    {
        QFETCH(QList<double>, rows);
        QFETCH(uint, count);
        QFETCH(uint, negativeCount);
        QFETCH(double, step);
        QFETCH(double, axisMax);
        const auto chart = filled(Chart::ColumnDisplay, rows);
        // Nothing is painted in this test, so it asks for the steps itself before reading them.
        chart->updateInterval();
        QCOMPARE(chart->intervalCount(), count);
        QCOMPARE(chart->negativeIntervalCount(), negativeCount);
        QCOMPARE(chart->interval(), step);
        QCOMPARE(chart->axisMax(), axisMax);
        // Without losses the product is minus zero, which compares equal to 0.
        QCOMPARE(chart->axisMin(), -step * negativeCount);
    }

    // The sizes lie around and beyond the range of 32-bit integers, up to the largest float, where
    // a conversion to a narrower type on the way to pixels would throw a bar out of the axes.
    void barsStayInsideTheAxes_data()
    {
        QTest::addColumn<QList<double>>("rows");
        QTest::newRow("2^31") << QList<double>{2147483648.0, 1e9};
        QTest::newRow("2^32 + 1") << QList<double>{4294967297.0, 3e9};
        QTest::newRow("a trillion") << QList<double>{1e12, 5e11};
        QTest::newRow("1e15") << QList<double>{1e15, 2e14};
        QTest::newRow("the largest float") << QList<double>{double(std::numeric_limits<float>::max()), 1e38};
        QTest::newRow("a loss of a trillion beside a sale") << QList<double>{2e11, -1e12};
        QTest::newRow("a loss of 5e15 beside a sale") << QList<double>{6e14, -5e15};
    }

    /** Every bar stands between the top and the bottom of the axes, below the title and
     *  above the rows' labels, whatever the values' size; the farthest one reaches past
     *  half the axes' height (the axis is not made far longer than the values). */
    void barsStayInsideTheAxes()
    {
        QFETCH(QList<double>, rows);
        // One colour per row, so that each bar can be found in the picture by its colour alone.
        auto chart = filled(Chart::ColumnDisplay, rows, false);
        chart->setTitle(QStringLiteral("Sales"));
        chart->setLegendVisible(false);
        const QImage image = drawn(*chart, 900, 500);
        // The title's box from y 5, then 10 pixels, then the axes 4 further down; the axes
        // end 30 above the bottom of the area (5 from the picture's edge).
        const int titleBottom = 5 + Chart::getPixelsForPointSize(18, &image) + 5;
        const int axesTop = titleBottom + 10 + 4;
        // The last pixel line of the area is 6 above the height, so in a picture of 500 the axes
        // end at 500 - 6 - 30 = 464.
        const int axesBottom = image.height() - 6 - 30;
        int tallest = 0;
        for (unsigned int i = 0; i < chart->dataRowCount(); ++i) {
            const QColor colour = chart->getDataRow(i)->color();
            // Starting values outside the picture: if the colour is not found, bottom stays -1 and
            // the first check below reports a missing bar before the limits are compared.
            int top = image.height();
            int bottom = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Only exact matches count, so blended edge pixels are passed over. One hit is
                    // enough for a pixel line, and as y grows the first hit fixes the top and the
                    // last one the bottom.
                    if (image.pixelColor(x, y) == colour) {
                        top = std::min(top, y);
                        bottom = y;
                        break;
                    }
                }
            }
            const QString where = QStringLiteral("row %1: from %2 to %3, axes from %4 to %5")
                                      .arg(i).arg(top).arg(bottom).arg(axesTop).arg(axesBottom);
            QVERIFY2(bottom >= 0, qPrintable(where));
            QVERIFY2(top >= axesTop && bottom <= axesBottom, qPrintable(where));
            tallest = std::max(tallest, bottom - top + 1);
        }
        QVERIFY2(tallest > (axesBottom - axesTop) / 2, qPrintable(QString::number(tallest)));
    }

    // The rows stand as 10, 0.5, 0.5. Hiding position 0 takes the 10 out of the average, (0.5 +
    // 0.5) / 2 = 0.5, but the maximum still counts it.
    void figures()
    {
        const auto chart = filled(Chart::ColumnDisplay, {0.5, 10, 0.5});
        QVERIFY(chart->setDataRowVisible(false, 0));
        // There are three rows, so position 3 is the first one out of range and the call reports
        // failure.
        QVERIFY(!chart->setDataRowVisible(false, 3));
        QCOMPARE(chart->getAverage(), 0.5);
        QCOMPARE(chart->getMaxValue(), 10.0);
        // Zero always takes part in the extremes: the maximum of losses alone is 0, and the
        // minimum of sales alone is 0.
        QCOMPARE(filled(Chart::ColumnDisplay, {-2, -1})->getMaxValue(), 0.0);
        QCOMPARE(filled(Chart::ColumnDisplay, {-2, -1})->getMinValue(), -2.0);
        QCOMPARE(chart->getMinValue(), 0.0);

        QVERIFY(!chart->getDataRow(3));
        // Removing a row hands it back to the caller without deleting it, so the pointer has to be
        // taken first, while the row can still be reached by position. The value read at the end
        // shows that the row outlives its removal.
        std::unique_ptr<DataRow> taken(chart->getDataRow(0));
        QVERIFY(chart->removeDataRow(0));
        // Two rows are left after the removal, at positions 0 and 1, so 2 is out of range.
        QVERIFY(!chart->removeDataRow(2));
        QCOMPARE(chart->dataRowCount(), 2u);
        QCOMPARE(taken->value(), 10.0);
    }

    void columnsAreDrawnInOrderAndColour()
    {
        // 600 x 400 without titles or legend: the axes run from about x 48 to 586, three
        // columns 180 wide, bars in their middle half.
        auto chart = filled(Chart::ColumnDisplay, {10, 30, 20}, false);
        chart->setLegendVisible(false);
        const QImage image = drawn(*chart, 600, 400);
        // The points lie near the middle of each column and close to the bottom, at y 355, where
        // even the lowest bar reaches. From left to right stand 30, 20 and 10, added second, third
        // and first, hence the palette indices 1, 2, 0.
        QCOMPARE(image.pixelColor(135, 355), Chart::getColorForIndex(1));
        QCOMPARE(image.pixelColor(315, 355), Chart::getColorForIndex(2));
        QCOMPARE(image.pixelColor(495, 355), Chart::getColorForIndex(0));
        // Above the lowest bar and beside the bars lies the background.
        QCOMPARE(image.pixelColor(495, 100), QColor(Qt::white));
        // x 70 lies in the left quarter of the first column, which runs from about 48 to 228 with
        // its bar between about 93 and 183.
        QCOMPARE(image.pixelColor(70, 355), QColor(Qt::white));
    }

    /** The value written beyond the longest bar stays inside the picture. */
    void rowValuesStayInside()
    {
        auto chart = filled(Chart::RowDisplay, {80, 15}, false);
        chart->setLegendVisible(false);
        chart->setDataLabelsVisible(true);
        const QImage image = drawn(*chart, 600, 400);
        // Holds the farthest dark column found so far. Each pixel line is searched from the right
        // edge only down to it, and -1, for a picture without any ink, fails the check below.
        int rightmostInk = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = image.width() - 1; x > rightmostInk; --x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    rightmostInk = x;
                    break;
                }
            }
        }
        // Text stands right of the bars, and ends before the edge.
        QVERIFY2(rightmostInk > 500 && rightmostInk < image.width() - 4, qPrintable(QString::number(rightmostInk)));
    }

    /** A loss hangs from the zero line inside the axes: nothing of it below the axes,
     *  where the labels stand. */
    void negativeColumnsHangFromZero()
    {
        // 600 x 400 without titles or legend: axes from y 19 to 364, zero at 192; the
        // second column, about x 315 to 585, holds the loss.
        auto chart = filled(Chart::ColumnDisplay, {10, -10}, false);
        chart->setLegendVisible(false);
        const QImage image = drawn(*chart, 600, 400);
        const QColor loss = Chart::getColorForIndex(1);
        // Two points in each column, one above the zero line at 192 and one below it. The loss
        // must fill only the lower point and the sale only the upper one.
        QCOMPARE(image.pixelColor(450, 300), loss);
        QCOMPARE(image.pixelColor(450, 100), QColor(Qt::white));
        QCOMPARE(image.pixelColor(180, 100), Chart::getColorForIndex(0));
        QCOMPARE(image.pixelColor(180, 300), QColor(Qt::white));
        // Goes down the middle of the loss's column from just under the end of the axes at 364 to
        // the edge of the picture.
        for (int y = 366; y < 400; ++y)
            QVERIFY2(image.pixelColor(450, y) != loss, qPrintable(QString::number(y)));
    }

    void pieSlicesStartAtTwelve()
    {
        // Values 3 and 1: 270 degrees counter-clockwise from twelve o'clock, then the
        // quarter up to twelve again. Rows of value 0 or less are not drawn.
        auto chart = filled(Chart::PieDisplay, {3, 1, 0, -2});
        // The rows of 0 and -2 must stay out of the total as well: 3 of 4 makes 270 degrees,
        // whereas counting the -2 would give a different angle.
        chart->setLegendVisible(false);
        const QImage image = drawn(*chart, 400, 400);
        // The pie is 360 pixels wide, centred on (200, 205).
        QCOMPARE(image.pixelColor(260, 145), Chart::getColorForIndex(1));
        // The four points lie 60 pixels to the side of and above or below the centre, one in each
        // quarter. Only the upper right quarter belongs to the value 1; the other three belong to
        // the value 3.
        QCOMPARE(image.pixelColor(140, 145), Chart::getColorForIndex(0));
        QCOMPARE(image.pixelColor(140, 265), Chart::getColorForIndex(0));
        QCOMPARE(image.pixelColor(260, 265), Chart::getColorForIndex(0));
        // The pie reaches from x 20 to 380, so the corner must show the background.
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
    }

    // A new pie shows its legend without being asked. The whole picture with the legend is
    // compared with the one without it, so the test does not depend on where the legend stands.
    void legendNamesTheDrawnRows()
    {
        auto chart = filled(Chart::PieDisplay, {3, 1, 0});
        QVERIFY(chart->isLegendVisible());
        const QImage withLegend = drawn(*chart, 400, 400);
        chart->setLegendVisible(false);
        const QImage without = drawn(*chart, 400, 400);
        QVERIFY(withLegend != without);
    }

    void everyTypeDrawsWithoutFailing_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("size");
        // The numbers 0 to 5 are the six display types in the order checked by displayTypeNames. A
        // picture of 30 by 20 leaves hardly any room once titles and labels are placed, so sizes
        // computed for the plot can drop to zero or below.
        for (int type = 0; type <= 5; ++type) {
            QTest::addRow("type %d, normal", type) << type << QSize(500, 400);
            QTest::addRow("type %d, too small", type) << type << QSize(30, 20);
        }
    }

    // Titles, axis labels, data labels, average and a grid are all turned on so that each type
    // runs through as much of its drawing code as it can. What is drawn is not compared; the test
    // is that painting finishes.
    void everyTypeDrawsWithoutFailing()
    {
        QFETCH(int, type);
        QFETCH(QSize, size);
        auto chart = filled(Chart::DisplayType(type), {4, 1, 2.5});
        chart->setTitle(QStringLiteral("Title"));
        chart->setSubtitle(QStringLiteral("Subtitle"));
        chart->setXLabel(QStringLiteral("x"));
        chart->setYLabel(QStringLiteral("y"));
        chart->setDataLabelsVisible(true);
        chart->setAverageVisible(true);
        chart->setYGridVisible(true);
        const QImage image = drawn(*chart, size.width(), size.height());
        QCOMPARE(image.size(), size);
        // A single drawn row of a line chart: titles and legend only.
        auto single = filled(Chart::DisplayType(type), {4});
        drawn(*single, size.width(), size.height());
    }

    void exports()
    {
        auto chart = filled(Chart::ColumnDisplay, {4, 1, 2.5});
        chart->setTitle(QStringLiteral("Monthly sales"));

        // The suffix is added to the name, as the file read back in the next line shows.
        QVERIFY(chart->saveAsPNG(m_dir.filePath(QStringLiteral("chart")), 800, 600));
        QCOMPARE(QImage(m_dir.filePath(QStringLiteral("chart.png"))).size(), QSize(800, 600));
        // Only the lower-case suffix counts as already present, so upper.PNG gets a second one.
        QVERIFY(chart->saveAsPNG(m_dir.filePath(QStringLiteral("upper.PNG")), 80, 60));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("upper.PNG.png"))));

        QVERIFY(chart->saveAsSVG(m_dir.filePath(QStringLiteral("chart")), 1.5));
        QFile svg(m_dir.filePath(QStringLiteral("chart.svg")));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray drawing = svg.readAll();
        // The 1.5 passed to saveAsSVG appears as the ratio of width to height, 750 to 500.
        QVERIFY2(drawing.contains("viewBox=\"0 0 750 500\""), drawing.left(400).constData());
        QVERIFY(drawing.contains("<title>Chart</title>"));
        // The title can be found in the file only if it is written as text and not as outlines.
        QVERIFY(drawing.contains("Monthly sales"));

        const QString pdf = m_dir.filePath(QStringLiteral("chart.pdf"));
        QVERIFY(chart->saveAsPDF(m_dir.filePath(QStringLiteral("chart")), QPageLayout::Landscape));
        QProcess text;
        // Needs the pdftotext program on the machine; the "-" sends the text to standard output.
        // If the program cannot be started, waitForFinished returns false and the test fails.
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Monthly sales")));

        // Missing folders are not created: each of the three formats reports failure through its
        // return value.
        const QString nowhere = m_dir.filePath(QStringLiteral("no/such/folder/chart"));
        QVERIFY(!chart->saveAsPDF(nowhere, QPageLayout::Portrait));
        QVERIFY(!chart->saveAsSVG(nowhere, 1));
        QVERIFY(!chart->saveAsPNG(nowhere, 10, 10));
    }

    void exportsOnAFullDisk_data()
    {
        QTest::addColumn<QString>("file");
        // The suffix also selects the export function in the test. As the names already end in the
        // lower-case suffix, nothing is added to them.
        QTest::newRow("picture") << QStringLiteral("chart.png");
        QTest::newRow("drawing") << QStringLiteral("chart.svg");
        QTest::newRow("document") << QStringLiteral("chart.pdf");
    }
    void exportsOnAFullDisk()
    {
        QFETCH(QString, file);
        auto chart = filled(Chart::ColumnDisplay, {4, 1, 2.5});
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        // An earlier export stands at the target, so the test can tell whether a failed save
        // destroys it.
        QVERIFY(KelvorTest::writeFileBytes(path, "the export before"));
        // The limit of 256 bytes plays the part of a full disk: writing starts normally and fails
        // on the way, as each of the exports is larger than that.
        const std::optional<bool> saved = KelvorTest::underFileSizeLimit(256, [&] {
            if (file.endsWith(QLatin1String(".png")))
                return chart->saveAsPNG(path, 800, 600);
            if (file.endsWith(QLatin1String(".svg")))
                return chart->saveAsSVG(path, 1.5);
            return chart->saveAsPDF(path, QPageLayout::Portrait);
        });
        // Compared as an optional, so a run that yields no answer at all fails as well as one that
        // reports success.
        QCOMPARE(saved, std::optional<bool>(false));
        // This holds only if the new export takes the old one's place after it has been written
        // completely. Writing straight into the target would leave it cut short.
        QCOMPARE(KelvorTest::bytesOf(path), QByteArray("the export before"));
        // The folder may hold nothing but the old export, so a temporary file used for saving has
        // to be gone after the failure.
        QCOMPARE(KelvorTest::folderEntries(dir.path()), QStringList{file});
    }

    void contextMenuIsLeftToTheWindow()
    {
        Chart chart(Chart::ColumnDisplay);
        QSignalSpy asked(&chart, &Chart::showContextMenu);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        // sendEvent delivers the event before it returns, so the signal can be counted in the next
        // line without an event loop or a visible window.
        QCoreApplication::sendEvent(&chart, &event);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(chart.minimumSizeHint(), QSize(200, 300));
    }

    void files_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("rowLabels");
        QTest::addColumn<QString>("codeError");

        const QString head = QStringLiteral("<head><title>\"T\"</title></head>");
        // Rows from a file keep the file's order: "a" with 1 stays before "b" with 5, where
        // addDataRow would have put the larger value first.
        QTest::newRow("rows in file order and colour")
            << chartText(general() + head + QStringLiteral("<content>") + row("\"a\"", "1") + row("\"b\"", "5")
                         + QStringLiteral("</content>"))
            << 0 << QStringList{"a", "b"} << QString();
        QTest::newRow("queries in labels and values")
            << chartText(general() + QStringLiteral("<content>")
                         + row("Campaign.Customer.1.Name", "Campaign.Customer.1.TotalAmount.Num * 2")
                         + QStringLiteral("</content>"))
            << 0 << QStringList{"Jones"} << QString();
        // Unknown elements are passed over inside the content, unlike in the head, where one makes
        // the load fail with 530.
        QTest::newRow("comments and text between rows are skipped")
            << chartText(general() + QStringLiteral("<content>") + row("\"a\"", "1") + QStringLiteral("<!-- note -->text")
                         + row("\"b\"", "2") + QStringLiteral("<other/>") + row("\"c\"", "3") + QStringLiteral("</content>"))
            << 0 << QStringList{"a", "b", "c"} << QString();
        // The count is an expression too: 1 + 2 gives three rows, with the loop variable running
        // from 0 to 2.
        QTest::newRow("a looping row")
            << chartText(general() + QStringLiteral("<content><row id='row' max='1 + 2' label='row' value='row * 2'/></content>"))
            << 0 << QStringList{"0", "1", "2"} << QString();
        // The code prints a row element, which is then read like one written by hand. The label's
        // apostrophes must be escaped on the way, since they would otherwise end the attribute
        // they are printed into.
        QTest::newRow("rows printed by code, quotes escaped")
            << chartText(general() + QStringLiteral("<content><?zov addDataRow('1', '\"it\\'s \\'a\\'\"', '\"7\"'); ?></content>"))
            << 0 << QStringList{"it's 'a'"} << QString();
        // Code that cannot be compiled shares the code 510 with text that is no XML; the message
        // in codeError tells the two apart.
        QTest::newRow("code tag that does not compile")
            << chartText(general() + QStringLiteral("<content><?zov addDataRow( ?></content>")) << 510 << QStringList()
            << QStringLiteral("SyntaxError");
        QTest::newRow("text that is no XML") << QStringLiteral("<chart codeVersion=\"1.0\"><general></chart>") << 510
                                             << QStringList() << QString();
        QTest::newRow("root of another name") << QStringLiteral("<graph codeVersion=\"1.0\"/>") << 511 << QStringList()
                                              << QString();
        // 1.00 equals 1.0 as a number but is refused, so the version has to be written exactly as
        // expected.
        QTest::newRow("code version with a trailing zero") << chartText(general(), QStringLiteral("1.00")) << 520
                                                           << QStringList() << QString();
        QTest::newRow("no code version") << QStringLiteral("<chart/>") << 520 << QStringList() << QString();
        QTest::newRow("unknown element in head")
            << chartText(general() + QStringLiteral("<head><title>\"T\"</title><colour/></head>")) << 530 << QStringList()
            << QString();
        QTest::newRow("failing title")
            << chartText(general() + QStringLiteral("<head><title>No.Such</title></head>")) << 530 << QStringList()
            << QStringLiteral("No.Such");
        // Loading stops at the first failure: "a" stays, "b" fails, and "c" is not reached
        // although it is valid.
        QTest::newRow("failing value keeps the rows before it")
            << chartText(general() + QStringLiteral("<content>") + row("\"a\"", "1") + row("\"b\"", "No.Such")
                         + row("\"c\"", "3") + QStringLiteral("</content>"))
            << 530 << QStringList{"a"} << QStringLiteral("No.Such");
        QTest::newRow("failing label")
            << chartText(general() + QStringLiteral("<content>") + row("No.Label", "1") + QStringLiteral("</content>"))
            << 530 << QStringList() << QStringLiteral("No.Label");
        QTest::newRow("failing loop count")
            << chartText(general() + QStringLiteral("<content><row id='row' max='No.Count' label='row' value='1'/></content>"))
            << 530 << QStringList() << QStringLiteral("No.Count");
        // A count this large is refused before any row is made, so a mistaken expression cannot
        // fill the memory with rows.
        QTest::newRow("huge loop count")
            << chartText(general() + QStringLiteral("<content><row id='row' max='100001' label='row' value='1'/></content>"))
            << 530 << QStringList() << QStringLiteral("The row row repeats 100001 times");
        QTest::newRow("campaign texts in labels stay plain")
            << chartText(general() + QStringLiteral("<content>") + row("Campaign.Customer.2.Name", "1")
                         + QStringLiteral("</content>"))
            << 0 << QStringList{"Smith & <Sons>"} << QString();
        // Here the customer's name passes through printed XML, where & and < have to be escaped
        // and are turned back on reading. The label must come out the same as in the case before,
        // which takes it straight from the query.
        QTest::newRow("campaign texts printed by code stay plain")
            << chartText(general() + QStringLiteral("<content><?zov addDataRow('1', '\"' + query('Campaign.Customer.2.Name')"
                                                    " + '\"', '1'); ?></content>"))
            << 0 << QStringList{"Smith & <Sons>"} << QString();
        // Only the name's evaluation fails; the chart stays valid and its rows are loaded, in
        // contrast to a failing title.
        QTest::newRow("failing name does not stop the load")
            << chartText(general(QStringLiteral("No.Name")) + QStringLiteral("<content>") + row("\"a\"", "1")
                         + QStringLiteral("</content>"))
            << 0 << QStringList{"a"} << QString();
    }

    void files()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QStringList, rowLabels);
        QFETCH(QString, codeError);

        const auto chart = load(text);
        // Compared by hand instead of with QCOMPARE so that a failure prints the chart's own
        // message.
        QVERIFY2(int(chart->getLastErrorCode()) == code, qPrintable(chart->getCodeError()));
        QCOMPARE(chart->isValid(), code == 0);
        QCOMPARE(labels(*chart), rowLabels);
        // Only the beginning is compared, as the rest of the message may vary. An empty
        // expectation means that the row does not check the message.
        if (!codeError.isEmpty())
            QVERIFY2(chart->getCodeError().startsWith(codeError), qPrintable(chart->getCodeError()));
        // Both causes of 510, broken XML and code that does not compile, must point to a line, and
        // lines count from 1.
        if (code == 510)
            QVERIFY(chart->getLastXMLError().line > 0);
    }

    void loopValuesAndNonNumbers()
    {
        // The loop variable works within larger expressions: rows 0 to 2 give the labels n0 to n2
        // and the values 0, 2 and 4. The text "abc" is no number and counts as 0 without making
        // the chart invalid.
        const auto chart = load(chartText(
            general() + QStringLiteral("<content><row id='row' max='3' label='\"n\" + row' value='row * 2'/>")
            + row("\"x\"", "\"abc\"") + QStringLiteral("</content>")));
        QVERIFY(chart->isValid());
        QCOMPARE(labels(*chart), (QStringList{"n0", "n1", "n2", "x"}));
        QCOMPARE(values(*chart), (QList<double>{0, 2, 4, 0}));
        // A row without a colour attribute gets the first palette colour, #004586.
        QCOMPARE(chart->getDataRow(0)->color(), QColor(0x00, 0x45, 0x86));
    }

    /** Negative and large figures are row values, written by hand or printed by code
     *  from a query's number. */
    void signedAndLargeFigures()
    {
        const auto chart = load(chartText(
            general() + QStringLiteral("<content>") + row("\"a\"", "-459.17") + row("\"b\"", "1000000")
            + QStringLiteral("<?zov addDataRow('2', '\"c\"', '-0.5'); addDataRow('3', '\"d\"',"
                             " query('Campaign.Customer.1.TotalAmount.Num')); ?></content>")));
        QVERIFY2(chart->isValid(), qPrintable(chart->getCodeError()));
        // The minus sign and the size survive evaluation, and the order is the file's. The last
        // value is the total of customer 1 in the test shop, printed by the code as 4.5 and read
        // back as a number.
        QCOMPARE(values(*chart), (QList<double>{-459.17, 1000000, -0.5, 4.5}));
    }

    void headAndGeneral()
    {
        // The 1 passed at the end takes the place of OBJECT_ID, so the queries ask for customer 1,
        // Jones. The type in general says what the chart is made for, and the one in head how it
        // is drawn.
        const auto chart = load(
            chartText(QStringLiteral("<general><type count='multiple' object='Customer'/><name>\"Orders of \" + "
                                     "Campaign.Customer.OBJECT_ID.Name</name><description>d</description></general>"
                                     "<head><title>Campaign.Customer.OBJECT_ID.Name</title><subtitle>\"s\"</subtitle>"
                                     "<xlabel>\"x\"</xlabel><ylabel>\"y\"</ylabel><type>PieDisplay</type><visible/></head>"
                                     "<content>")
                      + row("\"a\"", "1", QStringLiteral("color='red'")) + QStringLiteral("</content>")),
            1);
        QVERIFY(chart->isValid());
        QCOMPARE(chart->infos().name, QStringLiteral("Orders of Jones"));
        QVERIFY(chart->infos().multiple);
        QCOMPARE(chart->infos().objectType, ObjectType::Customer);
        QCOMPARE(chart->infos().description, QStringLiteral("d"));
        QCOMPARE(chart->title(), QStringLiteral("Jones"));
        QCOMPARE(chart->subtitle(), QStringLiteral("s"));
        QCOMPARE(chart->xLabel(), QStringLiteral("x"));
        QCOMPARE(chart->yLabel(), QStringLiteral("y"));
        QCOMPARE(chart->displayType(), Chart::PieDisplay);
        // A file's rows keep their colour, also in a pie.
        QCOMPARE(chart->getDataRow(0)->color(), QColor(Qt::red));
        // The visible element has no attributes here, so these are the defaults it gives: legend,
        // x grid and data labels on, y grid and average off.
        QVERIFY(chart->isLegendVisible());
        QVERIFY(chart->isXGridVisible());
        QVERIFY(!chart->isYGridVisible());
        QVERIFY(chart->isDataLabelsVisible());
        QVERIFY(!chart->isAverageVisible());
        QVERIFY(chart->sameColorForAll());
    }

    void unknownObjectTypeMakesTheChartSingle()
    {
        // An object type that is not known clears the multiple flag instead of failing the load.
        const auto chart =
            load(chartText(QStringLiteral("<general><type count='multiple' object='Nothing'/><name>\"n\"</name></general>")));
        QVERIFY(chart->isValid());
        QVERIFY(!chart->infos().multiple);
    }

    void missingFile()
    {
        // No test writes a file of this name. The constructor still returns a chart, and the
        // failure shows only in its error code.
        Chart chart(m_dir.filePath(QStringLiteral("none.xml")), m_shop->campaign.get(), m_dir.path(), 0);
        QVERIFY(!chart.isValid());
        QCOMPARE(chart.getLastErrorCode(), ReportFileNotAccessible);
    }

    void informations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");

        // Only the general part matters here, so the code tag in the content does not get in the
        // way.
        QTest::newRow("named chart") << chartText(general() + QStringLiteral("<content><?zov print(1) ?></content>"))
                                     << QStringLiteral("Sales") << true;
        // An empty name is a valid result, so callers have to go by the flag and not by the name
        // to learn whether reading worked.
        QTest::newRow("name that evaluates empty") << chartText(general(QStringLiteral("\"\""))) << QString() << true;
        // No campaign is passed when only the information is read, so a query in the name cannot
        // be answered and comes back as it was written.
        QTest::newRow("name that fails") << chartText(general(QStringLiteral("Campaign.Name"))) << QStringLiteral("Campaign.Name")
                                         << true;
        QTest::newRow("no general element") << chartText(QString()) << QString() << false;
        QTest::newRow("root of another name") << QStringLiteral("<graph><general><name>\"n\"</name></general></graph>")
                                              << QString() << false;
        QTest::newRow("no XML") << QStringLiteral("<chart>") << QString() << false;
    }

    void informations()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, ok);

        // Starts as the opposite of the expected answer, so the comparison passes only if the
        // function sets the flag itself, on success as well as on failure.
        bool read = !ok;
        const ReportInfos infos = Chart::getReportInformations(write(QStringLiteral("info.xml"), text), m_dir.path(), &read);
        QCOMPARE(infos.name, name);
        QCOMPARE(read, ok);
        // The flag is optional: a null pointer has to be accepted for each of the texts, including
        // those that cannot be read.
        Chart::getReportInformations(write(QStringLiteral("info.xml"), text), m_dir.path(), nullptr);
    }
};

// As the class with Q_OBJECT stands in a source file, its generated .moc is included below, after
// the class.
KELVOR_TEST(TestChart)

} // namespace ChartTests
#include "tst_chart.moc"
