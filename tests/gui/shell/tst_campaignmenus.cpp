/*
 * Tests of the main window's menus for reports, recent campaigns and help. Most of them put a
 * campaign into a MainWindow, look an entry up, trigger it and read the outcome from the tabs, the
 * report's HTML or the address that would have been opened. A dialog that opens on the way is
 * answered by a handler given to gui().prompt() beforehand, because trigger() comes back only
 * after the dialog has closed. Settings a window depends on are written before it is made, and a
 * campaign moved into a window belongs to it from then on.
 */
#include "support/campaigntestaccess.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/urlcatcher.h"
#include "support/gui/widgetfinder.h"
#include "support/sharefolder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "foundation/frmidentification.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "people/customer.h"
#include "reporting/frmreport.h"
#include "people/user.h"
#include "reports/report.h"
#include "reports/reporttrad.h"
#include "shell/centralview.h"
#include "shell/helpcontents.h"
#include "shell/mainwindow.h"
#include "shell/recentcampaigns.h"
#include "shell/reportsmenu.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace CampaignMenusTests {

using KelvorTest::named;

namespace {

// Ends in a slash because copy() appends the report's name directly.
const QString kShippedReports = KelvorTest::shareFolder() + QStringLiteral("/Reports/");

/** A reports folder as an installation may hold one: two folders of reports, an empty
 *  one, a report of its own, a report without a name and a file that is no report. */
struct ReportsFolder
{
    ReportsFolder()
    {
        // The folders come first: QFile::copy() and QFile::open() do not create them.
        QDir root(dir.path());
        root.mkpath(QStringLiteral("Orders"));
        root.mkpath(QStringLiteral("Customers"));
        root.mkpath(QStringLiteral("Empty"));
        copy(QStringLiteral("Lists/orders.html"), QStringLiteral("Orders/orders.html"));
        copy(QStringLiteral("Statements/customerstatement.html"), QStringLiteral("Customers/statement.html"));
        copy(QStringLiteral("Lists/products.html"), QStringLiteral("products.html"));
        // A title alone does not make it an entry: the menu has to leave this file out like
        // notes.txt.
        write(QStringLiteral("broken.html"), "<html><head><title>No name</title></head><body></body></html>");
        write(QStringLiteral("notes.txt"), "notes about the reports");
    }

    // A report that could not be copied shows later as an entry missing from the menu.
    void copy(const QString &p_shipped, const QString &p_to) { QFile::copy(kShippedReports + p_shipped, path(p_to)); }
    void write(const QString &p_name, const QByteArray &p_bytes)
    {
        QFile file(path(p_name));
        if (file.open(QIODevice::WriteOnly))
            file.write(p_bytes);
    }
    QString path(const QString &p_name) const { return QDir(dir.path()).absoluteFilePath(p_name); }

    // Removed from the disk with this struct, so a menu is to be reloaded only while the struct
    // lives.
    QTemporaryDir dir;
};

/** The menu as "title" lines, a sub-menu's entries indented under it, each entry with the
 *  file its data names. */
QStringList outline(const QMenu &p_menu, const QString &p_indent = QString())
{
    QStringList lines;
    // For example a folder shown as Commandes with one report gives "Commandes >" and then "
    // Order List = orders.html". An empty folder gives its title line alone.
    for (QAction *action : p_menu.actions()) {
        if (action->menu()) {
            lines << p_indent + action->text() + QStringLiteral(" >");
            lines += outline(*action->menu(), p_indent + QStringLiteral("  "));
        } else {
            lines << p_indent + action->text() + QStringLiteral(" = ")
                         + QFileInfo(action->data().toString()).fileName();
        }
    }
    return lines;
}

// Searches depth first and returns the first entry whose whole text matches, or null. A folder's
// own title is compared before its entries, so a sub-menu's action can be the result too.
QAction *entryNamed(const QMenu &p_menu, const QString &p_text)
{
    for (QAction *action : p_menu.actions()) {
        if (action->text() == p_text)
            return action;
        if (action->menu()) {
            if (QAction *inner = entryNamed(*action->menu(), p_text))
                return inner;
        }
    }
    return nullptr;
}

} // namespace

class TestCampaignMenus : public KelvorTest::GuiTestCase
{
    Q_OBJECT

    QTemporaryDir m_translations;

private Q_SLOTS:
    // The variable has to be set before the first report starts the web engine, which reads it
    // then.
    void initTestCase()
    {
        // The web engine that shows a report refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    void reportsMenuFromItsFolder()
    {
        // The menu is not given a translation object, so the one set up here has to be in place,
        // with its entry for Orders, before reload() runs.
        KELVOR::ReportTrad *trad = KELVOR::ReportTrad::setupTrad(QStringLiteral("fr"), m_translations.path() + QLatin1Char('/'));
        trad->addTraduction(QStringLiteral("Orders"), QStringLiteral("Commandes"));
        ReportsFolder folder;
        QMenu menu;
        ReportsMenu reports(&menu, folder.dir.path());
        // The order goes by the folder's name on disk and not by the name shown: Orders stands
        // behind Empty although it reads Commandes. A report is listed by the name it carries
        // inside, so orders.html becomes Order List.
        reports.reload();
        // Folders first, by name; names translated; what is no report left out.
        QCOMPARE(outline(menu), (QStringList{"Customers >", "  Customer Statement = statement.html", "Empty >",
                                             "Commandes >", "  Order List = orders.html",
                                             "Product Stock List = products.html"}));
        for (QAction *action : menu.actions())
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        QVERIFY(reports.infos(folder.path(QStringLiteral("Customers/statement.html"))).multiple);
        // broken.html is not in the menu, yet asking about it has to give an answer, with multiple
        // off.
        QVERIFY(!reports.infos(folder.path(QStringLiteral("broken.html"))).multiple);
        // The folder names met join the translation file, to be translated there.
        KELVOR::ReportTrad reread(QStringLiteral("fr"), m_translations.path() + QLatin1Char('/'));
        // Read from the disk by a second object, so the names were really written there. Customers
        // had no translation and stands for itself; Orders keeps the one added above.
        QCOMPARE(reread.getAllTraductions().value(QStringLiteral("Customers")), QStringLiteral("Customers"));
        QCOMPARE(reread.getAllTraductions().value(QStringLiteral("Orders")), QStringLiteral("Commandes"));

        // Built again, it shows what the folder holds then, once.
        QFile::remove(folder.path(QStringLiteral("products.html")));
        reports.reload();
        // Six lines before, less the removed products.html. A reload that did not clear the menu
        // first would leave eleven.
        QCOMPARE(outline(menu).size(), 5);
        QMenu missing;
        ReportsMenu none(&missing, folder.path(QStringLiteral("nothing-here")));
        // A folder that does not exist gives an empty menu.
        none.reload();
        QVERIFY(missing.actions().isEmpty());
    }

    // The right page being in front is not enough: the browser inside it has to hold exactly one
    // tab, titled like the menu entry.
    void aReportOfTheMenuRunsInTheReportsTab()
    {
        MainWindow window;
        window.showCampaign(KelvorTest::fileCampaign());
        auto *reports = named<QMenu>(&window, "menuReports");
        QVERIFY(reports->isEnabled());
        QAction *entry = entryNamed(*reports, QStringLiteral("Product Stock List"));
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        CentralView *view = window.centralView();
        // The view's own tabs: a page may embed an editor with tabs of the same name.
        QCOMPARE(view->findChild<QTabWidget *>(QStringLiteral("tabWidget"), Qt::FindDirectChildrenOnly)->currentIndex(), 2);
        // The report browser of the reporting area opens it in a tab of its own.
        auto *tabs = named<QTabWidget>(named<QWidget>(view, "reportViewer"), "m_tabs");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Product Stock List"));
    }

    void aReportOfOneObjectRunsInAWindowOfItsOwn()
    {
        // With this on, the report goes through the window's launcher, where the test puts its own
        // factory, and not into the reports tab.
        SettingKeys::ReportsShowSeparate.setValue(true);
        MainWindow window;
        std::unique_ptr<KELVOR::Campaign> example(
            KELVOR::Campaign::openCampaign_File(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl")));
        QCOMPARE(example->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QVERIFY(example->loginUser(example->getUser(0), QStringLiteral("admin")));
        // Not the first customer: the report names its object by position.
        KELVOR::Customer *customer = example->getCustomer(2);
        // Copied now, because the campaign moves into the window below and the customer goes with
        // it.
        const QString customerName = customer->getName();
        const QString firstName = customer->getFirstName();
        // The window of the reporting area stands here: the report engine shows the report.
        QPointer<KELVOR::Report> shown;
        // The factory takes the place of the report window. "path" brings the report's file and
        // "object" the position of the chosen object, 2 for the third customer. The QPointer shows
        // both that a report was made and, later, that it was destroyed.
        window.launcher()->setFactory(
            QString::fromLatin1(LaunchId::Report),
            [&shown](KELVOR::Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) -> QWidget * {
                auto *report = new KELVOR::Report(p_campaign, InstallPaths::iconsFolder(),
                                                  InstallPaths::shareFolder() + QStringLiteral("std.css"),
                                                  p_in.value(QStringLiteral("object")).toUInt(), p_parent);
                // A widget with a parent is drawn inside it unless it has this flag. So it becomes
                // a window of its own and is still destroyed with its parent.
                report->setWindowFlag(Qt::Window);
                report->loadReport(p_in.value(QStringLiteral("path")).toString());
                shown = report;
                return report;
            });
        window.showCampaign(std::move(example));
        QAction *entry = entryNamed(*named<QMenu>(&window, "menuReports"), QStringLiteral("Customer Statement"));
        QVERIFY(entry);

        // Cancelling the choice of the customer runs nothing.
        gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) { KelvorTest::LookupDriver(p_lookup).cancel(); });
        entry->trigger();
        QVERIFY(!shown);

        gui().prompt().onDialog<frmLookup>([&customerName](frmLookup &p_lookup) {
            KelvorTest::LookupDriver lookup(p_lookup);
            // A row can show more than the name, so it is searched for the name. The handler ends
            // with the choice, as the dialog then has its answer.
            for (const QString &listed : lookup.listed()) {
                if (listed.contains(customerName)) {
                    lookup.choose(listed);
                    return;
                }
            }
        });
        entry->trigger();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        // The names are escaped as in the page: a name with "&" stands there as "&amp;".
        QVERIFY(shown->htmlCode().contains(QStringLiteral("<b>%1, %2</b>").arg(customerName.toHtmlEscaped(), firstName.toHtmlEscaped())));
        // The report window goes with its campaign.
        window.unloadCampaign();
        // The QPointer has gone null, so the report was destroyed and not just hidden.
        QVERIFY(!shown);
    }

    /** The two series have reports of one name: the menu tells them apart, and the lookup
     *  of a second-series report lists that series' objects, so that the report opens on
     *  the one chosen. */
    void secondSeriesReportsOpenFromTheMenu_data()
    {
        // The %1 in a heading is later replaced by the formatted id of the chosen object. The type
        // travels as int and is cast back in the test.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("heading"); // where the report names its object
        QTest::newRow("invoice") << "Invoice (second series)" << int(KELVOR::ObjectType::Order2) << "Order : <span class=\"fig\">%1</span><br />";
        QTest::newRow("delivery receipt") << "Delivery Receipt (second series)" << int(KELVOR::ObjectType::Delivery2)
                                          << "<h1>Delivery Receipt %1</h1>";
    }

    void secondSeriesReportsOpenFromTheMenu()
    {
        QFETCH(QString, entry);
        QFETCH(int, type);
        QFETCH(QString, heading);
        KelvorTest::TableShop shop;
        QVERIFY(shop.isTableShopComplete());
        QVERIFY(shop.campaign->loginUser(shop.ursula, QStringLiteral("pw")));
        const auto series = KELVOR::ObjectType(type);
        const uint count = shop.campaign->getNumberOfObjects(series);
        QVERIFY(count > 0);
        // Takes the last position, 2 of three objects for example, so that with several objects a
        // report that ignored the choice and showed the first would fail. It has to be read before
        // the campaign moves into the window, since shop.campaign is null after that.
        const QString chosen = shop.campaign->getObject(series, count - 1, KELVOR::TypeID::ByPosition)->getFormattedId();
        MainWindow window;
        window.showCampaign(std::move(shop.campaign));
        auto *reports = named<QMenu>(&window, "menuReports");
        // Each name of the first series stands once, without the series.
        for (const char *first : {"Invoice", "Delivery Receipt"})
            QVERIFY(entryNamed(*reports, QString::fromLatin1(first)));
        QAction *action = entryNamed(*reports, entry);
        QVERIFY(action && action->isEnabled());

        QStringList listed;
        // The rows are copied inside the handler, as the lookup is there only while the dialog is
        // open.
        gui().prompt().onDialog<frmLookup>([&](frmLookup &p_lookup) {
            KelvorTest::LookupDriver lookup(p_lookup);
            listed = lookup.listed();
            lookup.choose(chosen);
        });
        action->trigger();
        // The lookup has to list as many objects as this series has; those of the other series
        // would change the count.
        QCOMPARE(listed.size(), qsizetype(count));
        // Searched in two steps, the report area first, so that another tab widget of the same
        // name elsewhere in the window is not taken.
        auto *tabs = named<QTabWidget>(named<QWidget>(window.centralView(), "reportViewer"), "m_tabs");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), entry);
        auto *shown = qobject_cast<frmReport *>(tabs->widget(0));
        QVERIFY(shown);
        QVERIFY2(shown->report()->htmlCode().contains(heading.arg(chosen)),
                 qPrintable(shown->report()->htmlCode().left(2000)));
        // Clears the modified flag before closing, so that no unsaved change is left to deal with.
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    void recentCampaignsMenuOpensItsEntries()
    {
        const QString path = gui().path(QStringLiteral("fair.kvl"));
        QVERIFY(KelvorTest::fileCampaign(QStringLiteral("Fair"))->saveData(path));
        // Three strings give two entries: the empty one is dropped. The "&" of the last is doubled
        // in the menu, because a single one in an action's text marks the shortcut letter and
        // would not be shown. That file is never created, so an entry does not depend on its file
        // being there.
        QSettings().setValue(SettingKeys::RecentList.name(),
                             QStringList{path, QString(), gui().path(QStringLiteral("other&more.kvl"))});
        MainWindow window;
        // Its entry in the File menu carries the same name.
        auto *recent = window.findChild<QMenu *>(QStringLiteral("menuRecent"));
        QVERIFY(recent->isEnabled());
        QStringList texts;
        for (QAction *action : recent->actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{path, gui().path(QStringLiteral("other&&more.kvl"))}));

        recent->actions().constFirst()->trigger();
        QVERIFY(window.getCampaign());
        // The campaign has to come from the file of the entry, not merely be open.
        QCOMPARE(window.getCampaign()->getPathCampaign(), path);
        QVERIFY(window.centralView());
    }

    void helpOpensTheDocumentOfTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QString>("opened"); // empty: none, the user is told
        // Both documents are there, so this row shows that the user's language goes before
        // English.
        QTest::newRow("its own language") << "fr" << QStringList{"help_en.pdf", "help_fr.pdf"} << "help_fr.pdf";
        QTest::newRow("English when the language has none") << "de" << QStringList{"help_en.pdf"} << "help_en.pdf";
        QTest::newRow("no document at all") << "de" << QStringList{} << "";
    }
    void helpOpensTheDocumentOfTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, documents);
        QFETCH(QString, opened);
        // Opening for writing creates the files, which stay empty: only their names count here.
        for (const QString &document : documents) {
            QFile file(gui().path(document));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        SettingKeys::Language.setValue(language);
        // Takes over the opening of file addresses, so no viewer starts and the test can read what
        // would have been opened. It has to stand before show() is called.
        KelvorTest::UrlCatcher catcher({QStringLiteral("file")});
        QWidget parent;
        HelpContents::show(&parent, gui().folder());
        if (opened.isEmpty()) {
            QVERIFY(catcher.opened.isEmpty());
            QCOMPARE(gui().prompt().titles(), QStringList{"Help Contents"});
            // The message names the English document, the last one tried, also for a user with
            // another language.
            QVERIFY(gui().prompt().asked.constFirst().text.contains(QStringLiteral("help_en.pdf")));
        } else {
            QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(gui().path(opened))});
            QCOMPARE(gui().prompt().titles(), QStringList());
        }
    }

    /** The Reports menu beside its Invoices folder, on a campaign of both series. */
    void screenshotReportsMenu()
    {
        KelvorTest::TableShop shop;
        QVERIFY(shop.isTableShopComplete());
        QVERIFY(shop.campaign->loginUser(shop.ursula, QStringLiteral("pw")));
        MainWindow window;
        window.showCampaign(std::move(shop.campaign));
        auto *reports = named<QMenu>(&window, "menuReports");
        // The folder is recognized by an entry it holds and not by its title.
        QMenu *invoices = nullptr;
        for (QAction *action : reports->actions()) {
            if (action->menu() && entryNamed(*action->menu(), QStringLiteral("Invoice (second series)")))
                invoices = action->menu();
        }
        QVERIFY(invoices);
        // popup() returns at once, unlike exec(), so both menus can be open together. The second
        // starts where the width of the first ends.
        reports->popup(QPoint(0, 0));
        invoices->popup(QPoint(reports->sizeHint().width(), 0));
        QVERIFY(QTest::qWaitForWindowExposed(reports) && QTest::qWaitForWindowExposed(invoices));
        // Each menu is a window of its own, so each is grabbed alone and the two are joined below.
        const QPixmap menu = reports->grab();
        const QPixmap folder = invoices->grab();
        // Wide enough for both and as high as the higher one: 200 x 300 and 150 x 120 give 350 x
        // 300. A new pixmap has undefined contents, so it is filled first; otherwise the space
        // under the shorter menu would show them.
        QPixmap both(menu.width() + folder.width(), std::max(menu.height(), folder.height()));
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawPixmap(0, 0, menu);
        painter.drawPixmap(menu.width(), 0, folder);
        // Painting has to end before the pixmap is handed to the label.
        painter.end();
        QLabel picture;
        picture.setPixmap(both);
        picture.resize(both.size());
        reports->hide();
        invoices->hide();
        QVERIFY(KelvorTest::shoot(picture, QStringLiteral("shell/reportsmenu")));
        window.getCampaign()->resetModifiedState();
        window.unloadCampaign();
    }

    /** The guide ships in the staged tree, as a PDF of several pages with pictures, and
     *  Help > Help Contents opens it in English. */
    void helpContentsOpensTheGuide()
    {
        const QString guide = InstallPaths::shareFolder() + QStringLiteral("help/help_en.pdf");
        QFile file(guide);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(guide));
        const QByteArray pdf = file.readAll();
        // The header and the end mark together catch a file cut short. Line breaks after the mark
        // are allowed, hence trimmed().
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // "[^s]" leaves out "/Type /Pages", the nodes that only group pages. Dictionaries packed
        // into compressed object streams would not be found by either pattern, so the guide has to
        // keep them in plain form.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        static const QRegularExpression picture(QStringLiteral("/Subtype\\s*/Image"));
        // Latin-1 turns each byte into one character, so the binary parts cannot upset the search.
        const QString text = QString::fromLatin1(pdf);
        QVERIFY2(text.count(page) >= 4, qPrintable(QString::number(text.count(page))));
        QVERIFY2(text.count(picture) >= 6, qPrintable(QString::number(text.count(picture))));

        SettingKeys::Language.setValue(QStringLiteral("en"));
        MainWindow window;
        // Stands before the trigger, so that the guide's address is caught and no viewer opens.
        KelvorTest::UrlCatcher catcher({QStringLiteral("file")});
        QAction *contents = window.findChild<QAction *>(QStringLiteral("actHelpContents"));
        QVERIFY(contents && contents->isEnabled());
        contents->trigger();
        // Exactly one address, that of the file examined above, and no message to the user.
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
        QCOMPARE(gui().prompt().titles(), QStringList());
    }
};

KELVOR_TEST(TestCampaignMenus)

} // namespace CampaignMenusTests
#include "tst_campaignmenus.moc"
