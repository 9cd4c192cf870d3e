#include "reporting/frmbatchprinting.h"
#include "reporting/frmreport.h"
#include "reporting/frmreportviewer.h"

#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "reports/report.h"
#include "reports/reporttrad.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace ReportBrowserTests {

using namespace KelvorTest;

namespace {

/** The tree below the item, one line per item, indented by depth. */
QStringList outline(const QTreeWidgetItem *p_item, int p_depth = 0)
{
    QStringList lines{QString(p_depth * 2, QLatin1Char(' ')) + p_item->text(0)};
    for (int i = 0; i < p_item->childCount(); ++i)
        lines << outline(p_item->child(i), p_depth + 1);
    return lines;
}

QTreeWidgetItem *findItem(QTreeWidget *p_tree, const QString &p_text)
{
    const QList<QTreeWidgetItem *> found = p_tree->findItems(p_text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

/** The Reports page: the tree of a folder of reports, one tab per opened report (closing
 *  it deletes its window), batch generation for reports about one object only. */
class TestReportBrowser : public GuiTestCase
{
    Q_OBJECT

private:
    QTemporaryDir m_strings;

    /** Chooses the entry in the next lookup. */
    void lookupChooses(const QString &p_entry)
    {
        gui().prompt().onDialog<frmLookup>([p_entry](frmLookup &p_lookup) { LookupDriver(p_lookup).choose(p_entry); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QVERIFY(m_strings.isValid());
        KELVOR::ReportTrad *strings = KELVOR::ReportTrad::setupTrad(QStringLiteral("xx"), m_strings.path() + QLatin1Char('/'));
        strings->addTraduction(QStringLiteral("Invoices"), QStringLiteral("Factures"));
    }

    /** Folders before files, each in name order; folder names translated; an empty folder
     *  kept; a file is listed by its report name whatever its extension, and left out when
     *  it has none. */
    void treeOfTheFolder()
    {
        QTemporaryDir folder;
        const QString root = folder.path();
        QDir(root).mkpath(QStringLiteral("Invoices"));
        QDir(root).mkpath(QStringLiteral("Empty"));
        writeText(root, QStringLiteral("b.html"), reportPage(QStringLiteral("Zeta"), QString(), false));
        writeText(root, QStringLiteral("a.txt"), reportPage(QStringLiteral("Alpha"), QString(), false));
        writeText(root, QStringLiteral("notes.txt"), QStringLiteral("just a note"));
        writeText(root, QStringLiteral("Invoices/inv.html"), reportPage(QStringLiteral("Invoice"), QString()));
        writeText(root, QStringLiteral("Invoices/nameless.html"), reportPage(QString(), QString()));

        frmReportViewer page(gui().shop().campaign.get(), nullptr, root);
        auto *tree = named<QTreeWidget>(&page, "m_tree");
        QVERIFY(tree);
        QCOMPARE(outline(tree->topLevelItem(0)),
                 (QStringList{"Reports", "  Empty", "  Factures", "    Invoice", "  Alpha", "  Zeta"}));
        QCOMPARE(findItem(tree, QStringLiteral("Zeta"))->data(0, Qt::UserRole).toString(), QDir(root).filePath("b.html"));
    }

    /** The same report opened twice gives two windows; closing a tab deletes only its own;
     *  a cancelled lookup opens nothing. */
    void tabs()
    {
        frmReportViewer page(gui().shop().campaign.get());
        auto *tabs = named<QTabWidget>(&page, "m_tabs");
        const QString invoice = InstallPaths::shareFolder() + QStringLiteral("Reports/Invoices/orderinv1.html");

        lookupChooses(gui().shop().firstOrder->getFormattedId());
        page.openReportFile(invoice);
        lookupChooses(gui().shop().secondOrder->getFormattedId());
        page.openReportFile(invoice);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Invoice"));
        QPointer<frmReport> first = qobject_cast<frmReport *>(tabs->widget(0));
        QPointer<frmReport> second = qobject_cast<frmReport *>(tabs->widget(1));
        QVERIFY(first && second && first != second);
        QVERIFY(second->report()->htmlCode().contains(gui().shop().secondOrder->getFormattedId()));
        QVERIFY(!named<QPushButton>(second.data(), "btnClose")->isVisibleTo(second));

        QMetaObject::invokeMethod(tabs, "tabCloseRequested", Q_ARG(int, 0));
        QVERIFY(!first);
        QVERIFY(second);
        QCOMPARE(tabs->count(), 1);

        gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) { LookupDriver(p_lookup).cancel(); });
        page.openReportFile(invoice);
        QCOMPARE(tabs->count(), 1);
        page.openReportFile(InstallPaths::shareFolder() + QStringLiteral("Reports/Invoices"));
        QCOMPARE(tabs->count(), 1);
    }

    /** The reports of the second series are named with their series, and their lookups
     *  list that series' objects: each opens on the one chosen, in a tab of that name. The
     *  batch generator names the report and lists the series' objects too. */
    void secondSeriesReportsOpen_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("heading"); // where the report names its object
        QTest::newRow("invoice") << "Invoice (second series)" << "Invoices/orderinv2.html"
                                 << int(KELVOR::ObjectType::Order2) << "Order : <span class=\"fig\">%1</span><br />";
        QTest::newRow("delivery receipt") << "Delivery Receipt (second series)" << "Invoices/deliveryinv2.html"
                                          << int(KELVOR::ObjectType::Delivery2) << "<h1>Delivery Receipt %1</h1>";
    }

    void secondSeriesReportsOpen()
    {
        QFETCH(QString, entry);
        QFETCH(QString, file);
        QFETCH(int, type);
        QFETCH(QString, heading);
        KELVOR::Campaign *campaign = gui().shop().campaign.get();
        const auto series = KELVOR::ObjectType(type);
        const uint count = campaign->getNumberOfObjects(series);
        QVERIFY(count > 0);
        const QString chosen = campaign->getObject(series, count - 1, KELVOR::TypeID::ByPosition)->getFormattedId();

        frmReportViewer page(campaign);
        QVERIFY(gui().show(page));
        auto *tree = named<QTreeWidget>(&page, "m_tree");
        QTreeWidgetItem *item = findItem(tree, entry);
        QVERIFY(item);
        QCOMPARE(item->data(0, Qt::UserRole).toString(), QDir(InstallPaths::shareFolder() + QStringLiteral("Reports")).filePath(file));
        QStringList listed;
        gui().prompt().onDialog<frmLookup>([&](frmLookup &p_lookup) {
            LookupDriver lookup(p_lookup);
            listed = lookup.listed();
            lookup.choose(chosen);
        });
        tree->setCurrentItem(item);
        Q_EMIT tree->itemDoubleClicked(item, 0);
        QCOMPARE(listed.size(), qsizetype(count));
        auto *tabs = named<QTabWidget>(&page, "m_tabs");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), entry);
        auto *window = qobject_cast<frmReport *>(tabs->widget(0));
        QVERIFY(window);
        QVERIFY2(window->report()->htmlCode().contains(heading.arg(chosen)), qPrintable(window->report()->htmlCode().left(2000)));

        QString title;
        int objects = -1;
        gui().prompt().onDialog<frmBatchPrinting>([&](frmBatchPrinting &p_batch) {
            title = p_batch.windowTitle();
            objects = named<QListView>(&p_batch, "m_objects")->model()->rowCount();
            DialogDriver(p_batch).cancel();
        });
        usable<QPushButton>(&page, "m_btnBatch")->click();
        QCOMPARE(title, QStringLiteral("Batch Report Generator - ") + entry);
        QCOMPARE(objects, int(count));
    }

    void batchOfAReportAboutTheCampaign()
    {
        frmReportViewer page(gui().shop().campaign.get());
        QVERIFY(gui().show(page));
        auto *tree = named<QTreeWidget>(&page, "m_tree");
        tree->setCurrentItem(findItem(tree, QStringLiteral("Customer List")));
        usable<QPushButton>(&page, "m_btnBatch")->click();
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Batch Report Generator")});
        QCOMPARE(gui().prompt().asked.first().text,
                 QStringLiteral("Batch report generation only works on Multiple-type reports."));
        QVERIFY(gui().prompt().dialogs().isEmpty());
    }

    /** A batch shown on screen belongs to the page, so it never outlives the campaign. */
    void screenWindowGoesWithThePage()
    {
        auto page = std::make_unique<frmReportViewer>(gui().shop().campaign.get());
        QVERIFY(gui().show(*page));
        auto *tree = named<QTreeWidget>(page.get(), "m_tree");
        tree->setCurrentItem(findItem(tree, QStringLiteral("Delivery Note")));
        gui().prompt().onDialog<frmBatchPrinting>([](frmBatchPrinting &p_batch) {
            named<QComboBox>(&p_batch, "m_destination")->setCurrentIndex(frmBatchPrinting::Screen);
            DialogDriver(p_batch).ok();
        });
        usable<QPushButton>(page.get(), "m_btnBatch")->click();
        const QList<frmReport *> shown = page->findChildren<frmReport *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(shown.size(), 1);
        QPointer<frmReport> window = shown.first();
        QVERIFY(window->isVisible() && window->isWindow());
        page.reset();
        QVERIFY(!window);
    }

    void screenshot()
    {
        frmReportViewer page(gui().shop().campaign.get());
        lookupChooses(gui().shop().firstOrder->getFormattedId());
        page.openReportFile(InstallPaths::shareFolder() + QStringLiteral("Reports/Invoices/orderinv1.html"));
        page.resize(1000, 650);
        QVERIFY(gui().show(page));
        // The engine paints the page once it has loaded it, which printing waits for.
        auto *window = qobject_cast<frmReport *>(named<QTabWidget>(&page, "m_tabs")->currentWidget());
        QVERIFY(window && window->report()->saveToPDF(gui().path(QStringLiteral("shown.pdf"))));
        QVERIFY(waitForPaint(*window->report()));
        shoot(page, QStringLiteral("reporting/reportbrowser"));
    }
};

KELVOR_TEST(TestReportBrowser)

} // namespace ReportBrowserTests
#include "tst_reportbrowser.moc"
