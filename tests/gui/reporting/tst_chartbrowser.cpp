/*
 * Tests the charts page, the generator that builds a chart by hand and the editor of a single data
 * row. The dialogs opened by a button run inside its click, so a handler is registered with the
 * prompt first and the click follows; editRow() does the first half for the row editor. The
 * generator and the editor write to a Chart or DataRow passed by pointer, and the tests read that
 * object after OK to see what was stored. Chart files for the listing tests are written to
 * temporary folders.
 */
#include "reporting/frmchart.h"
#include "reporting/frmcharts.h"
#include "reporting/frmdatarow.h"
#include "reporting/frmgeneratechart.h"

#include "reports/chart.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/chartfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace ChartBrowserTests {

using namespace KelvorTest;
using KELVOR::Chart;

/** The Charts page and the custom chart generator: only named chart files are listed; a
 *  chart's rows come from queries evaluated when entered, values kept exactly; OK fills
 *  the chart (which then reacts to its type), Cancel adds nothing. */
class TestChartBrowser : public GuiTestCase
{
    Q_OBJECT

private:

    /** Answers the next data-row editor with a label and a query; returns what it said. */
    void editRow(const QString &p_label, const QString &p_query, QString *p_shown = nullptr)
    {
        // Nothing is edited yet: the handler runs when the caller's click opens the editor. The
        // strings are captured by value and survive this call, but p_shown is a plain pointer
        // whose target must still exist at that moment.
        gui().prompt().onDialog<frmDataRow>([=](frmDataRow &p_editor) {
            auto *query = named<QLineEdit>(&p_editor, "m_query");
            // Read before any change, so the caller gets the query the editor proposed, not the
            // one typed here.
            if (p_shown)
                *p_shown = query->text();
            // A null string leaves the field as it is, while an empty but non-null one would clear
            // it.
            if (!p_label.isNull())
                named<QLineEdit>(&p_editor, "m_label")->setText(p_label);
            if (!p_query.isNull())
                query->setText(p_query);
            DialogDriver(p_editor).ok();
        });
    }

private Q_SLOTS:

    void listsNamedChartsOnly()
    {
        QTemporaryDir folder;
        // Two of the five files qualify. A missing extension does no harm, but an empty chart
        // name, XML that breaks off and a different root element each keep a file out of the tree.
        writeText(folder.path(), QStringLiteral("good.xml"), chartText(QStringLiteral("Good"), threeRows()));
        writeText(folder.path(), QStringLiteral("plain"), chartText(QStringLiteral("No Extension"), threeRows()));
        writeText(folder.path(), QStringLiteral("nameless.xml"), chartText(QString(), threeRows()));
        writeText(folder.path(), QStringLiteral("notxml.xml"), QStringLiteral("<chart codeVersion=\"1.0\"><general>"));
        writeText(folder.path(), QStringLiteral("report.xml"), QStringLiteral("<?xml version=\"1.0\"?><report/>"));
        // The folder is passed in so that the list depends on the files written above.
        frmCharts page(gui().shop().campaign.get(), nullptr, folder.path());
        QTreeWidgetItem *root = named<QTreeWidget>(&page, "m_tree")->topLevelItem(0);
        QStringList listed;
        for (int i = 0; i < root->childCount(); ++i)
            listed << root->child(i)->text(0);
        QCOMPARE(listed, (QStringList{"Good", "No Extension"}));
    }

    void newerCodeVersionIsTold()
    {
        QTemporaryDir folder;
        const QString file = writeText(folder.path(), QStringLiteral("newer.xml"),
                                       chartText(QStringLiteral("Newer"), threeRows(), QStringLiteral("2.0")));
        frmCharts page(gui().shop().campaign.get(), nullptr, folder.path());
        // The version is judged when the file is opened: the person gets one message and no empty
        // tab is left behind.
        page.openChartFile(file);
        QCOMPARE(named<QTabWidget>(&page, "m_tabs")->count(), 0);
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().text,
                 QStringLiteral("Impossible to display the chart : \nError 520 : Unknown code version. This report may "
                                "have been designed for a newer version of the software."));
    }

    /** What the data-row editor refuses, and what it stores. */
    void dataRowEditor_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<double>("value");
        // The expected 2 is the number of customers in the table shop.
        QTest::newRow("a count of the campaign") << "Customers" << "Campaign.Customer.Count" << "" << 2.0;
        // Seven digits are one more than the usual six-digit number text keeps, so a value that
        // passed through such text would come back as 1234570.
        QTest::newRow("arithmetic keeps every digit") << "Big" << "1234566 + 1" << "" << 1234567.0;
        QTest::newRow("no label") << "" << "1" << "Please enter a label." << 0.0;
        QTest::newRow("no query") << "Empty" << "" << "Please enter a ZOV Query." << 0.0;
        // This query succeeds but yields a text. The next row's query fails outright, as there is
        // no customer at position 9, and must give a different message.
        QTest::newRow("a text is no value") << "Name" << "Campaign.Customer.0.Name" << "Error : Value not numeric." << 0.0;
        QTest::newRow("a failing query") << "Bad" << "Campaign.Customer.9.Name"
                                         << "Error in ZOV Query :\nCampaign.Customer.9.Name" << 0.0;
    }

    void dataRowEditor()
    {
        QFETCH(QString, label);
        QFETCH(QString, query);
        QFETCH(QString, refusal);
        QFETCH(double, value);
        // Starts with an empty label and the value 0. The refused cases expect exactly these back,
        // which shows that the editor does not write to the row before it accepts.
        KELVOR::DataRow row;
        frmDataRow editor(gui().shop().campaign.get(), &row);
        QVERIFY(gui().show(editor));
        // The query field is filled from the row's value, so a fresh row shows "0" and not an
        // empty field.
        QCOMPARE(named<QLineEdit>(&editor, "m_query")->text(), QStringLiteral("0"));
        named<QLineEdit>(&editor, "m_label")->setText(label);
        named<QLineEdit>(&editor, "m_query")->setText(query);
        DialogDriver driver(editor);
        driver.ok();
        // An empty refusal column marks the cases that must be accepted.
        QCOMPARE(driver.accepted(), refusal.isEmpty());
        QCOMPARE(gui().prompt().asked.isEmpty() ? QString() : gui().prompt().asked.first().text, refusal);
        QCOMPARE(row.label(), refusal.isEmpty() ? label : QString());
        QCOMPARE(row.value(), value);
    }

    /** Modify and OK without a change keeps the value exactly, though the table shows six
     *  digits. */
    void modifyKeepsTheExactValue()
    {
        Chart chart(Chart::ColumnDisplay);
        frmGenerateChart generator(gui().shop().campaign.get(), &chart);
        QVERIFY(gui().show(generator));
        editRow(QStringLiteral("Big"), QStringLiteral("1234567"));
        usable<QPushButton>(&generator, "m_btnAdd")->click();
        auto *table = named<QTableWidget>(&generator, "m_table");
        // The cell shows six significant digits, so it can no longer supply the exact number.
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("1.23457e+06"));
        // Modify acts on the current row, so one has to be set first.
        table->setCurrentCell(0, 0);
        QString shown;
        // Null strings confirm the editor untouched. Had it been filled from the cell, 1234570
        // would be stored in place of 1234567.
        editRow(QString(), QString(), &shown);
        usable<QPushButton>(&generator, "m_btnModify")->click();
        QCOMPARE(shown, QStringLiteral("1234567"));
        // OK is refused without a title, as generatorFillsTheChart() shows.
        named<QLineEdit>(&generator, "m_title")->setText(QStringLiteral("Exact"));
        DialogDriver(generator).ok();
        // Still one row: Modify replaced the entry and did not add another.
        QCOMPARE(chart.dataRowCount(), 1u);
        QCOMPARE(chart.getDataRow(0)->value(), 1234567.0);
    }

    /** The title is needed (blanks are one); the type is set last, so rows swap the axis
     *  labels and a pie shows its legend whatever the box says. */
    void generatorFillsTheChart_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("xLabel");
        QTest::addColumn<bool>("legend");
        QTest::newRow("columns") << int(Chart::ColumnDisplay) << "Plu" << false;
        // "Plu" is typed as the x label and "Amount" as the y label, so reading "Amount" back from
        // x proves the swap.
        QTest::newRow("rows swap the labels") << int(Chart::RowDisplay) << "Amount" << false;
        QTest::newRow("a pie shows its legend") << int(Chart::PieDisplay) << "Plu" << true;
    }

    void generatorFillsTheChart()
    {
        QFETCH(int, type);
        QFETCH(QString, xLabel);
        QFETCH(bool, legend);
        // Begins as a column chart, so the swapped labels and the legend can come only from the
        // type set by the generator.
        Chart chart(Chart::ColumnDisplay);
        frmGenerateChart generator(gui().shop().campaign.get(), &chart);
        QVERIFY(gui().show(generator));
        DialogDriver driver(generator);
        driver.ok();
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Please enter a title."));
        QVERIFY(!driver.accepted());

        // Two spaces are accepted as a title and stored as typed, not trimmed.
        named<QLineEdit>(&generator, "m_title")->setText(QStringLiteral("  "));
        named<QLineEdit>(&generator, "m_xLabel")->setText(QStringLiteral("Plu"));
        named<QLineEdit>(&generator, "m_yLabel")->setText(QStringLiteral("Amount"));
        // The enum value is used as the index, so the box must list the types in the order of the
        // enum.
        named<QComboBox>(&generator, "m_type")->setCurrentIndex(type);
        // The same driver presses OK a second time, which works because the refusal left the
        // dialog open.
        driver.ok();
        QVERIFY(driver.accepted());
        QCOMPARE(chart.title(), QStringLiteral("  "));
        QCOMPARE(chart.xLabel(), xLabel);
        QCOMPARE(chart.isLegendVisible(), legend);
        QVERIFY(!chart.isXGridVisible());
        // No row was entered, and OK is accepted all the same: a title is enough.
        QCOMPARE(chart.dataRowCount(), 0u);
    }

    void customChartTab()
    {
        frmCharts page(gui().shop().campaign.get());
        QVERIFY(gui().show(page));
        auto *tabs = named<QTabWidget>(&page, "m_tabs");
        // Cancel comes first, while there are no tabs, so a tab added by mistake would show as a
        // count of 1.
        gui().prompt().onDialog<frmGenerateChart>([](frmGenerateChart &p_generator) { DialogDriver(p_generator).cancel(); });
        usable<QPushButton>(&page, "m_btnCustomChart")->click();
        QCOMPARE(tabs->count(), 0);

        // Takes over from the cancelling handler before the second click.
        gui().prompt().onDialog<frmGenerateChart>([](frmGenerateChart &p_generator) {
            named<QLineEdit>(&p_generator, "m_title")->setText(QStringLiteral("By hand"));
            DialogDriver(p_generator).ok();
        });
        usable<QPushButton>(&page, "m_btnCustomChart")->click();
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("By hand"));
        // A chart made by hand gets the same window class as one opened from a file.
        QVERIFY(qobject_cast<frmChart *>(tabs->widget(0)));
    }

    void screenshot()
    {
        Chart chart(Chart::ColumnDisplay);
        frmGenerateChart generator(gui().shop().campaign.get(), &chart);
        QVERIFY(gui().show(generator));
        named<QLineEdit>(&generator, "m_title")->setText(QStringLiteral("Customers"));
        editRow(QStringLiteral("Customers"), QStringLiteral("Campaign.Customer.Count"));
        // Adds the row so that the picture shows a table with content.
        usable<QPushButton>(&generator, "m_btnAdd")->click();
        QVERIFY(gui().show(generator));
        shoot(generator, QStringLiteral("reporting/customchart"));
        KELVOR::DataRow row(QStringLiteral("Customers"), 2);
        frmDataRow editor(gui().shop().campaign.get(), &row, &generator);
        QVERIFY(gui().show(editor));
        shoot(editor, QStringLiteral("reporting/datarow"));
    }
};

KELVOR_TEST(TestChartBrowser)

} // namespace ChartBrowserTests
#include "tst_chartbrowser.moc"
