/*
 * Exercises the two options pages that list, describe, delete and refuse to install reports and
 * plug-ins, along with the Reports menu whose naming they share. The prepare step fills a private
 * share folder, and nearly every page is opened on that folder. Questions and file choosers go to
 * a scripted prompt: a test queues its answers, presses a button, then reads back what was asked.
 * The plug-ins page is handed the reports page, so deleting a plug-in can make that page read its
 * folder again and emit reloadMenus.
 */
#include "support/gui/scriptedprompt.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/readonlyfolder.h"
#include "support/testregistry.h"

#include "setup/frmplugins.h"
#include "setup/frmreportinstaller.h"
#include "shell/reportsmenu.h"

#include "foundation/installpaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace ReportsAndPluginsTests {

using namespace KelvorTest;

namespace {

bool write(const QString &p_path, const QByteArray &p_text)
{
    QDir().mkpath(QFileInfo(p_path).absolutePath());
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly) && file.write(p_text) == p_text.size();
}

// Builds a report whose metadata sits in meta tags. The name is wrapped in a Strings.tr call, and
// its attribute uses single quotes so that the double quotes of the call can stand inside. Pages
// are expected to show the bare name: Alpha, not Strings.tr("Alpha").
QByteArray report(const char *p_name, const char *p_count)
{
    return QByteArray("<!DOCTYPE html><html><head><meta name=\"report_name\" content='Strings.tr(\"") + p_name
           + "\")'><meta name=\"report_author\" content=\"Ann\"><meta name=\"report_description\" content=\"Sums\">"
             "<meta name=\"report_version\" content=\"1.2\"><meta name=\"count_type\" content=\""
           + p_count + "\"></head><body><?zov print('x') ?></body></html>";
}

// The type is inserted as given, so callers can vary its case; p_files is ready-made XML and may
// be empty, which leaves an empty content element.
QByteArray plugin(const char *p_type, const char *p_name, const QByteArray &p_files)
{
    return QByteArray("<plugin type=\"") + p_type + "\"><general><name>" + p_name
           + "</name><version>2</version><author>Bo</author><description>Extra</description></general><content>"
           + p_files + "</content></plugin>";
}

/** The tree as text: each item's text, its children indented below it. */
QStringList treeLines(const QTreeWidgetItem *p_item, int p_depth = 0)
{
    // Two spaces per level, so a grandchild of the starting item begins with four. Comparing the
    // lines checks texts, order and nesting at once.
    QStringList lines{QString(p_depth * 2, QLatin1Char(' ')) + p_item->text(0)};
    for (int i = 0; i < p_item->childCount(); ++i)
        lines += treeLines(p_item->child(i), p_depth + 1);
    return lines;
}

/** Clicks the page's push button of that name, which must be usable. */
bool press(QWidget &p_page, const char *p_button)
{
    // A missing or unusable button gives false instead of a click, so wrapping the call in QVERIFY
    // also checks that the button can be pressed.
    auto *button = usable<QPushButton>(&p_page, p_button);
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    return button;
}

/** The menu as text: each entry's text, a sub-menu's entries indented below it. */
QStringList menuLines(const QMenu *p_menu, int p_depth = 0)
{
    QStringList lines;
    // Follows the menu's own order and indents as treeLines does, so the two results can be
    // compared directly.
    for (const QAction *action : p_menu->actions()) {
        lines << QString(p_depth * 2, QLatin1Char(' ')) + action->text();
        if (action->menu())
            lines += menuLines(action->menu(), p_depth + 1);
    }
    return lines;
}

QStringList listed(const QListWidget *p_list)
{
    QStringList names;
    for (int i = 0; i < p_list->count(); ++i)
        names << p_list->item(i)->text();
    return names;
}

} // namespace

/** The reports and plug-ins pages of the options, on a data folder of the test's own. */
class TestReportsAndPlugins : public GuiTestCase
{
    Q_OBJECT

    QString m_share;

    // Beta is written before Alpha, so an alphabetical listing cannot come from the order of
    // creation. The style sheet is there to be left out of the tree, and Gamma gives it a second
    // level.
    void prepare() override
    {
        m_share = gui().path(QStringLiteral("share"));
        QVERIFY(write(m_share + QStringLiteral("/Reports/beta.html"), report("Beta", "multiple")));
        QVERIFY(write(m_share + QStringLiteral("/Reports/alpha.html"), report("Alpha", "single")));
        QVERIFY(write(m_share + QStringLiteral("/Reports/theme.css"), "body {}"));
        QVERIFY(write(m_share + QStringLiteral("/Reports/Sub/gamma.html"), report("Gamma", "single")));
    }

    QString reportsFile(const char *p_name) const { return m_share + QStringLiteral("/Reports/") + QLatin1String(p_name); }

    // Finds an item at any depth by its exact text. With several matches the first is returned,
    // with none a null pointer.
    static QTreeWidgetItem *item(QTreeWidget *p_tree, const QString &p_text)
    {
        const QList<QTreeWidgetItem *> found = p_tree->findItems(p_text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

private Q_SLOTS:
    void reportTree()
    {
        frmReportInstaller page(nullptr, m_share);
        auto *tree = named<QTreeWidget>(&page, "m_tree");
        QCOMPARE(tree->topLevelItemCount(), 1);
        // The sub-folder comes before the reports beside it, and theme.css has no line.
        QCOMPARE(treeLines(tree->topLevelItem(0)), (QStringList{"Reports", "  Sub", "    Gamma", "  Alpha", "  Beta"}));
        QVERIFY(item(tree, QStringLiteral("Gamma"))->parent()->isExpanded());

        // Nothing creates this folder; the page must still show its root item.
        frmReportInstaller empty(nullptr, gui().path(QStringLiteral("nothing")));
        QCOMPARE(treeLines(named<QTreeWidget>(&empty, "m_tree")->topLevelItem(0)), QStringList{"Reports"});
    }

    // The program's own reports: the page names each as the Reports menu does, so that the
    // two series' invoices and receipts are told apart beside the Delete button.
    void reportsNamedAsInTheMenu()
    {
        frmReportInstaller page(nullptr);
        // The menu has no root entry, so the tree's first line is dropped and each remaining line
        // loses one level of indentation before the comparison.
        QStringList tree = treeLines(named<QTreeWidget>(&page, "m_tree")->topLevelItem(0)).mid(1);
        for (QString &line : tree)
            line.remove(0, 2);
        QMenu menu;
        ReportsMenu reports(&menu, InstallPaths::shareFolder() + QStringLiteral("Reports/"));
        reports.reload();
        QCOMPARE(tree, menuLines(&menu));
        // The two leading spaces place each name exactly one level down, inside a sub-menu. A
        // count of 1 fails both when a name is missing and when two reports share it.
        for (const char *name : {"Invoice", "Invoice (second series)", "Delivery Receipt", "Delivery Receipt (second series)"})
            QCOMPARE(tree.count(QStringLiteral("  ") + QLatin1String(name)), 1);
    }

    void aboutTexts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text"); // empty: nothing is shown
        QTest::newRow("root") << "Reports" << "";
        QTest::newRow("folder") << "Sub" << "Name : Sub\nType : Folder";
        // Report texts use tabs after the colons and end in a line break; the folder text above
        // uses spaces and has no final break. The comparison is exact. The stored "single" is
        // shown as "Single".
        QTest::newRow("single report")
            << "Alpha" << "Name :\tAlpha\nType :\tSingle\nVersion :\t1.2\nAuthor :\tAnn\nDescription :\tSums\n";
        QTest::newRow("multiple report")
            << "Beta" << "Name :\tBeta\nType :\tMultiple\nVersion :\t1.2\nAuthor :\tAnn\nDescription :\tSums\n";
    }

    void aboutTexts()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        frmReportInstaller page(nullptr, m_share);
        QVERIFY(gui().show(page));
        auto *tree = named<QTreeWidget>(&page, "m_tree");
        // The class name is needed because the fetched local variable item hides the function of
        // that name.
        tree->setCurrentItem(TestReportsAndPlugins::item(tree, item));
        QVERIFY(press(page, "m_about"));
        // A double click tells the same.
        Q_EMIT tree->itemDoubleClicked(tree->currentItem(), 0);
        // For a report two records are expected, one from the button and one from the double
        // click. For the root neither may ask anything.
        const QList<ScriptedPrompt::Asked> asked = gui().prompt().asked;
        if (text.isEmpty()) {
            QVERIFY(asked.isEmpty());
            return;
        }
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).title, QStringLiteral("About Report"));
        QCOMPARE(asked.at(0).text, text);
        QCOMPARE(asked.at(1).text, text);
    }

    void deletingAReport()
    {
        frmReportInstaller page(nullptr, m_share);
        QVERIFY(gui().show(page));
        QSignalSpy reloaded(&page, &frmReportInstaller::reloadMenus);
        auto *tree = named<QTreeWidget>(&page, "m_tree");
        // A folder and the root are never deleted; No keeps the file.
        for (const char *ignored : {"Sub", "Reports"}) {
            // The button has to stay usable for these items, since press fails otherwise; it is
            // the click that must have no effect.
            tree->setCurrentItem(item(tree, QLatin1String(ignored)));
            QVERIFY(press(page, "m_delete"));
        }
        QVERIFY(gui().prompt().asked.isEmpty());
        tree->setCurrentItem(item(tree, QStringLiteral("Alpha")));
        // Has to be queued before the press, because mouseClick handles the click, question
        // included, before it returns.
        gui().prompt().answer(QMessageBox::No);
        QVERIFY(press(page, "m_delete"));
        QVERIFY(QFile::exists(reportsFile("alpha.html")));
        QCOMPARE(reloaded.size(), 0);

        gui().prompt().answer(QMessageBox::Yes);
        QVERIFY(press(page, "m_delete"));
        QVERIFY(!QFile::exists(reportsFile("alpha.html")));
        // The tree follows the deletion without the page being opened again.
        QCOMPARE(treeLines(tree->topLevelItem(0)), (QStringList{"Reports", "  Sub", "    Gamma", "  Beta"}));
        QCOMPARE(reloaded.size(), 1);
        // One question for No and one for Yes; the error path asked nothing here.
        QCOMPARE(gui().prompt().titles(), (QStringList{"Delete Report", "Delete Report"}));
    }

    void aReportThatCannotGoStays()
    {
        frmReportInstaller page(nullptr, m_share);
        QVERIFY(gui().show(page));
        QSignalSpy reloaded(&page, &frmReportInstaller::reloadMenus);
        auto *tree = named<QTreeWidget>(&page, "m_tree");
        tree->setCurrentItem(item(tree, QStringLiteral("Gamma")));
        // Yes confirms the deletion, Ok closes the error message that follows.
        gui().prompt().answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        {
            // Removing a file needs write permission on its folder, not on the file, so Sub is
            // what gets locked. The block keeps the lock object alive for the press alone.
            const ReadOnlyFolder readOnly(m_share + QStringLiteral("/Reports/Sub"));
            // Guards the premise: if the folder could still be written to, the deletion might
            // succeed and the test would prove nothing.
            QVERIFY(readOnly.isReadOnly());
            QVERIFY(press(page, "m_delete"));
        }
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Error : unable to delete the report,"));
        QVERIFY(QFile::exists(reportsFile("Sub/gamma.html")));
        // A failed deletion must not have the menus rebuilt.
        QCOMPARE(reloaded.size(), 0);
    }

    void installingIsRefused()
    {
        frmReportInstaller reports(nullptr, m_share);
        frmPlugins plugins(&reports, nullptr, m_share);
        QVERIFY(gui().show(reports));
        QVERIFY(gui().show(plugins));
        const QString offered = gui().path(QStringLiteral("offered.html"));
        QVERIFY(write(offered, report("Offered", "single")));
        // Used up in order: the file for the report chooser, Ok for its error message, then the
        // archive path for the plug-in chooser. That archive is never created. Nothing is queued
        // for the later choosers, which therefore act as cancelled.
        gui().prompt().answer(offered).answer(QMessageBox::Ok).answer(gui().path(QStringLiteral("p.zip")));
        QVERIFY(press(reports, "m_install"));
        QVERIFY(press(plugins, "m_install"));
        // Cancelled choosers ask nothing more.
        QVERIFY(press(reports, "m_install"));
        QVERIFY(press(plugins, "m_install"));
        QStringList texts;
        for (const ScriptedPrompt::Asked &asked : gui().prompt().asked)
            texts << asked.title + QStringLiteral(": ") + asked.text;
        // Six records: chooser and error for the report, chooser and error for the plug-in, then
        // the two cancelled choosers. Choosers carry no text, so their entries end after the
        // colon.
        QCOMPARE(texts, (QStringList{"Install New Report: ", "Install New Report: Error : The file you selected is not a valid report file.",
                                     "Install New Plugin: ", "Install New Plugin: An error has occured while installing the plugin.",
                                     "Install New Report: ", "Install New Plugin: "}));
        // The offered file is built just like the reports the page lists, yet it is refused and
        // not copied.
        QVERIFY(!QFile::exists(reportsFile("offered.html")));
    }

    void pluginList()
    {
        const QString plugins = m_share + QStringLiteral("/Plugins/");
        // Four entries, two of them usable: c.xml has the wrong root and d.xml is a folder. Both
        // usable ones are named Sales, so the list shows the same text twice.
        QVERIFY(write(plugins + QStringLiteral("b.xml"), plugin("report", "Sales", "<file name=\"alpha.html\" path=\"Reports\"/>")));
        QVERIFY(write(plugins + QStringLiteral("a.xml"), plugin("REPORT", "Sales", "")));
        QVERIFY(write(plugins + QStringLiteral("c.xml"), "<report/>"));
        QVERIFY(QDir().mkpath(plugins + QStringLiteral("d.xml")));
        frmReportInstaller reports(nullptr, m_share);
        frmPlugins page(&reports, nullptr, m_share);
        QVERIFY(gui().show(page));
        auto *list = named<QListWidget>(&page, "m_list");
        QCOMPARE(listed(list), (QStringList{"Sales", "Sales"}));
        // Row 1 is b.xml, in file name order. It lists one file and a.xml none, so "Num. of files"
        // shows that the page finds the description by row and not by name.
        list->setCurrentRow(1);
        QVERIFY(press(page, "m_about"));
        QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("About Plugin"));
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("Name :\tSales\nType :\tReport\nVersion :\t2\nAuthor :\tBo\nDescription :\tExtra\n"
                                "Num. of files :\t1\n"));
    }

    void deletingAPlugin_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("reloads");
        // Both rows list the same two report files; only the declared type decides whether the
        // reports page reads its folder again.
        QTest::newRow("a report plug-in has the reports read again") << QByteArray("Report") << 1;
        QTest::newRow("a help plug-in does not") << QByteArray("help") << 0;
    }

    void deletingAPlugin()
    {
        QFETCH(QByteArray, type);
        const QString description = m_share + QStringLiteral("/Plugins/sales.xml");
        QVERIFY(write(description, plugin(type.constData(), "Sales",
                                          "<file name=\"alpha.html\" path=\"Reports\"/><file name=\"gamma.html\" "
                                          "path=\"Reports/Sub\"/>")));
        frmReportInstaller reports(nullptr, m_share);
        frmPlugins page(&reports, nullptr, m_share);
        QVERIFY(gui().show(page));
        QSignalSpy reloaded(&reports, &frmReportInstaller::reloadMenus);
        auto *list = named<QListWidget>(&page, "m_list");
        list->setCurrentRow(0);
        gui().prompt().answer(QMessageBox::No);
        QVERIFY(press(page, "m_delete"));
        // The question names every listed file as path and name, one per line. The plug-in's own
        // XML file goes too but is not mentioned.
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("Are you sure you want to DELETE this plugin ? Note that this action cannot be undone.\n\n"
                                "Files that will be deleted : \nReports/alpha.html\nReports/Sub/gamma.html"));
        QVERIFY(QFile::exists(description));

        gui().prompt().answer(QMessageBox::Yes);
        QVERIFY(press(page, "m_delete"));
        QVERIFY(!QFile::exists(reportsFile("alpha.html")));
        QVERIFY(!QFile::exists(reportsFile("Sub/gamma.html")));
        // Beta is not listed by the plug-in and must outlive it.
        QVERIFY(QFile::exists(reportsFile("beta.html")));
        QVERIFY(!QFile::exists(description));
        QCOMPARE(list->count(), 0);
        // Counts both presses, so the No before it must not have caused a reload either.
        QTEST(int(reloaded.size()), "reloads");
        const auto *tree = named<QTreeWidget>(&reports, "m_tree");
        // The tree starts with five lines: Reports, Sub, Gamma, Alpha and Beta. After a reload
        // three are left, Reports, Sub and Beta, the emptied Sub included. For the help plug-in
        // there is no reload, so the tree keeps all five although two files are gone.
        QCOMPARE(treeLines(tree->topLevelItem(0)).size(), reloaded.isEmpty() ? 5 : 3);
    }

    void aPluginThatCannotGoStays_data()
    {
        QTest::addColumn<QByteArray>("files");
        QTest::addColumn<QString>("message");
        // The test locks Reports/Sub, which makes gamma.html the file that cannot be removed.
        QTest::newRow("a file in a read-only folder")
            << QByteArray("<file name=\"alpha.html\" path=\"Reports\"/><file name=\"gamma.html\" path=\"Reports/Sub\"/>")
            << "Error : unable to delete the report,";
        // Here the refusal comes from the path itself: ../outside, seen from the share folder,
        // leads to the victim file. The locked folder holds none of this row's files.
        QTest::newRow("an entry leading out of the data folder")
            << QByteArray("<file name=\"alpha.html\" path=\"Reports\"/><file name=\"victim\" path=\"../outside\"/>")
            << "Error : unable to delete the plugin, these files are outside the program's data folder :\n../outside/victim";
    }

    void aPluginThatCannotGoStays()
    {
        QFETCH(QByteArray, files);
        const QString victim = gui().path(QStringLiteral("outside/victim"));
        QVERIFY(write(victim, "keep"));
        const QString description = m_share + QStringLiteral("/Plugins/sales.xml");
        QVERIFY(write(description, plugin("report", "Sales", files)));
        frmReportInstaller reports(nullptr, m_share);
        frmPlugins page(&reports, nullptr, m_share);
        QVERIFY(gui().show(page));
        named<QListWidget>(&page, "m_list")->setCurrentRow(0);
        gui().prompt().answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        {
            const ReadOnlyFolder readOnly(m_share + QStringLiteral("/Reports/Sub"));
            QVERIFY(readOnly.isReadOnly());
            QVERIFY(press(page, "m_delete"));
        }
        // Only the last prompt is compared, which must be the error rather than the question
        // before it.
        QTEST(gui().prompt().asked.last().text, "message");
        QVERIFY(QFile::exists(victim));
        // The description stays so that the plug-in can still be listed, and its removal tried
        // again.
        QVERIFY(QFile::exists(description));
        QCOMPARE(listed(named<QListWidget>(&page, "m_list")), QStringList{"Sales"});
    }
};

KELVOR_TEST(TestReportsAndPlugins)

} // namespace ReportsAndPluginsTests
#include "tst_reportsandplugins.moc"
