/*
 * Checks the welcome page and the about box on their own, without a main window: measures, texts,
 * tab order, signals, the recent campaigns, links and ways of closing. Widgets are found by object
 * name, type or text, then compared or operated with simulated input while signal spies record
 * what the form reports. Tests of the recent list write the settings first and build the form
 * afterwards, so that it starts out with them. The two screenshot tests set up a second fixture to
 * have first-start settings in place of the empty store.
 */
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/urlcatcher.h"
#include "support/gui/widgetfinder.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "shell/frmabout.h"
#include "shell/frmwelcome.h"
#include "shell/startup.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace WelcomeTests {


namespace {

// Matches type and object name together and searches nested children too. A name that is not there
// gives null, which callers use unchecked, so renaming a widget in a form means renaming it here.
template <class T> T *child(const QWidget &p_parent, const char *p_name)
{
    return p_parent.findChild<T *>(QString::fromLatin1(p_name));
}

// Compares with the label's raw text, markup included, and returns the first match or null.
QLabel *labelContaining(const QWidget &p_parent, const QString &p_text)
{
    for (QLabel *label : p_parent.findChildren<QLabel *>()) {
        if (label->text().contains(p_text))
            return label;
    }
    return nullptr;
}

// Collects the targets in the order they stand in the text: href="a" followed by href="b" gives a,
// b. Only double-quoted, non-empty targets match. The order matters to aboutLinksGoToTheDesktop,
// which takes the first and the last.
QStringList links(const QString &p_html)
{
    QStringList found;
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const QRegularExpressionMatch &match : href.globalMatch(p_html))
        found << match.captured(1);
    return found;
}

} // namespace

// Each test starts from an empty settings store, as tests of what a missing key does need.
class TestWelcome : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestWelcome() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private Q_SLOTS:
    void formAsLaidDown()
    {
        frmWelcome welcome;
        QCOMPARE(welcome.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(welcome.font().pointSize(), 10);
        QCOMPARE(welcome.size(), QSize(600, 486));
        QCOMPARE(welcome.palette().color(QPalette::Active, QPalette::Window), QColor(192, 191, 191));
        QCOMPARE(welcome.palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 191, 191));
        auto *panel = child<QWidget>(welcome, "welcomeScreen");
        // Equal minimum and maximum sizes keep the panel from growing or shrinking with the form
        // around it.
        QCOMPARE(panel->minimumSize(), QSize(550, 425));
        QCOMPARE(panel->maximumSize(), QSize(550, 425));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(panel->layout()->contentsMargins(), QMargins(0, 0, 10, 0));

        auto *picture = child<QLabel>(welcome, "lblPicture");
        QCOMPARE(picture->maximumSize(), QSize(213, 425));
        // A picture that could not be loaded would leave the pixmap null.
        QVERIFY(!picture->pixmap().isNull());
        auto *title = child<QLabel>(welcome, "lblTitle");
        QCOMPARE(title->font().pointSize(), 18);
        QVERIFY(title->font().bold());
        QVERIFY(title->text().contains(QStringLiteral("Welcome to ")));
        QVERIFY(title->text().contains(QStringLiteral("KELVOR++")));

        // The help and about buttons show an icon and no text, so an empty string is expected for
        // them.
        const QList<std::pair<const char *, const char *>> buttons{{"btnOpen", "Open an existing campaign"},
                                                                     {"btnNew", "Create a new campaign"},
                                                                     {"btnHelp", ""},
                                                                     {"btnAbout", ""}};
        for (const auto &[name, text] : buttons) {
            auto *button = child<QPushButton>(welcome, name);
            QCOMPARE(button->text(), QString::fromLatin1(text));
            // Passes the button's name as the message, as the loop would otherwise not tell which
            // one failed.
            QVERIFY2(!button->icon().isNull(), name);
        }
        QCOMPARE(child<QPushButton>(welcome, "btnOpen")->minimumHeight(), 40);
        QCOMPARE(child<QPushButton>(welcome, "btnOpen")->font().pointSize(), 11);
        QCOMPARE(child<QPushButton>(welcome, "btnHelp")->maximumSize(), QSize(25, 25));
        QCOMPARE(child<QLabel>(welcome, "label_2")->text(), QStringLiteral("Recent Campaigns :"));
        auto *list = child<QListWidget>(welcome, "lstRecent");
        QCOMPARE(list->minimumHeight(), 100);
        QCOMPARE(list->maximumHeight(), 100);
        QCOMPARE(list->maximumWidth(), 600);
        QCOMPARE(list->lineWidth(), 2);

        // Tab order: open, recent list, new, help, about.
        QStringList order;
        QWidget *widget = child<QPushButton>(welcome, "btnOpen");
        for (int i = 0; i < 5; ++i) {
            // Follows the focus chain from the open button. The inner loop moves at least one step
            // and skips widgets that Tab does not reach, such as labels. The chain is a ring that
            // holds btnOpen, so the search always ends.
            order << widget->objectName();
            do
                widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(order, (QStringList{"btnOpen", "lstRecent", "btnNew", "btnHelp", "btnAbout"}));
    }

    void buttonsReportTheChoice()
    {
        frmWelcome welcome;
        // The spies must be connected before the clicks, since they record only what is emitted
        // from then on.
        QSignalSpy newCampaign(&welcome, &frmWelcome::newCampaign);
        QSignalSpy openCampaign(&welcome, &frmWelcome::openCampaign);
        QSignalSpy help(&welcome, &frmWelcome::showHelp);
        QSignalSpy about(&welcome, &frmWelcome::showAbout);
        QTest::mouseClick(child<QPushButton>(welcome, "btnNew"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(welcome, "btnHelp"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(welcome, "btnAbout"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(welcome, "btnOpen"), Qt::LeftButton);
        QCOMPARE(newCampaign.size(), 1);
        QCOMPARE(help.size(), 1);
        QCOMPARE(about.size(), 1);
        QCOMPARE(openCampaign.size(), 1);
        // The open button sends an empty path, whereas an entry of the recent list sends its own
        // path through the same signal.
        QCOMPARE(openCampaign.constFirst().constFirst().toString(), QString());

        QMenu menu;
        // Set only after the clicks above: a push button with a menu pops the menu up when pressed
        // instead of just reporting a click.
        welcome.setOpenMenu(&menu);
        QCOMPARE(child<QPushButton>(welcome, "btnOpen")->menu(), &menu);
    }

    void recentCampaignsAreListedAndOpened()
    {
        // The empty entry in the middle is to be left out, so three stored strings give two rows.
        QSettings().setValue(QStringLiteral("RecentCampaigns/List"),
                             QStringList{QStringLiteral("/gone/a.kvl"), QString(), QStringLiteral("/b.kvl")});
        frmWelcome welcome;
        welcome.show();
        QVERIFY(QTest::qWaitForWindowExposed(&welcome));
        auto *list = child<QListWidget>(welcome, "lstRecent");
        QCOMPARE(list->count(), 2);
        // The file name first, then its folder; the whole path in the tool tip.
        QCOMPARE(list->item(0)->text(), QStringLiteral("a.kvl (/gone)"));
        // A file directly under the root has "/" as its folder.
        QCOMPARE(list->item(1)->text(), QStringLiteral("b.kvl (/)"));
        QCOMPARE(list->item(0)->toolTip(), QStringLiteral("/gone/a.kvl"));

        QSignalSpy openCampaign(&welcome, &frmWelcome::openCampaign);
        // The rectangle is in the coordinates of the list's viewport; mapTo below turns its centre
        // into a point of the window.
        const QPoint second = list->visualItemRect(list->item(1)).center();
        // Through the window, as the platform delivers a real double click.
        QTest::mouseDClick(welcome.windowHandle(), Qt::LeftButton, Qt::NoModifier, list->viewport()->mapTo(&welcome, second));
        QCOMPARE(openCampaign.size(), 1);
        // Return opens the current row, so the first one is made current; the double click was on
        // the second.
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(openCampaign.size(), 2);
        // The signals stand in the order of the actions: the double click on row 1 first, then
        // Return on row 0.
        QCOMPARE(openCampaign.at(0).constFirst().toString(), QStringLiteral("/b.kvl"));
        QCOMPARE(openCampaign.at(1).constFirst().toString(), QStringLiteral("/gone/a.kvl"));
    }

    void olderRecentListShowsItsEntries()
    {
        {
            // Here the entries stand under numbered keys and there is no "List" key. MaxCount
            // allows five but only two are stored, and the missing numbers must not give empty
            // rows.
            QSettings settings;
            settings.setValue(QStringLiteral("RecentCampaigns/MaxCount"), 5);
            settings.setValue(QStringLiteral("RecentCampaigns/1"), QStringLiteral("A"));
            settings.setValue(QStringLiteral("RecentCampaigns/2"), QStringLiteral("B"));
        }
        frmWelcome welcome;
        auto *list = child<QListWidget>(welcome, "lstRecent");
        QCOMPARE(list->count(), 2);
        // An entry without a folder is shown as it is, with no brackets after it.
        QCOMPARE(list->item(0)->text(), QStringLiteral("A"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("B"));
    }

    void emptyRecentListOffersNothing()
    {
        // Relies on the empty settings store chosen in the constructor: no key of the recent list
        // exists.
        frmWelcome welcome;
        QCOMPARE(child<QListWidget>(welcome, "lstRecent")->count(), 0);
    }

    void aboutBoxAsLaidDown()
    {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About KELVOR++ ..."));
        QCOMPARE(about.font().pointSize(), 10);
        QVERIFY(labelContaining(about, QStringLiteral("GUI version")));
        // The whole text is compared, the empty italics included. The Qt version expected is that
        // of the headers this test is compiled with.
        QCOMPARE(labelContaining(about, QStringLiteral("GUI version"))->text(),
                 QStringLiteral("GUI version 2.6 - <i></i><br />libKELVOR version 2.6 - <i>Harbour</i><br />Using Qt ")
                     + QStringLiteral(QT_VERSION_STR));

        auto *tabs = about.findChild<QTabWidget *>();
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, (QStringList{"&Main", "&About", "A&uthors", "&License"}));
        // The pages are themselves the labels, so the tab's widget is cast directly and not
        // searched for children.
        QVERIFY(!qobject_cast<QLabel *>(tabs->widget(0))->pixmap().isNull());
        QVERIFY(qobject_cast<QLabel *>(tabs->widget(1))->text().startsWith(QStringLiteral("<br />Description : KELVOR++ is an application designed to manage  sales campaigns.")));

        auto *license = qobject_cast<QPlainTextEdit *>(tabs->widget(3));
        // Text mode turns line ends into single newlines, which is also how the editor returns its
        // text.
        QFile gpl(InstallPaths::shareFolder() + QStringLiteral("gpl.txt"));
        QVERIFY(gpl.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(license->toPlainText(), QString::fromUtf8(gpl.readAll()));
        QVERIFY(license->isReadOnly());

        // With this constraint the layout holds the dialog at its size hint. The equal minimum and
        // maximum are checked only after showing, when the layout has been applied.
        QCOMPARE(about.layout()->sizeConstraint(), QLayout::SetFixedSize);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.minimumSize(), about.maximumSize());
    }

    void aboutBoxCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("escape") << "escape";
        QTest::newRow("window close") << "window";
    }

    void aboutBoxCloses()
    {
        QFETCH(QString, how);
        frmAbout about;
        KelvorTest::ScriptedPrompt prompt;
        // Stays false if the handler never runs, so a dialog that was not shown fails the test.
        bool closed = false;
        prompt.onDialog<frmAbout>([&](frmAbout &p_about) {
            if (how == QLatin1String("button"))
                QTest::mouseClick(KelvorTest::usable<QPushButton>(&p_about, "close"), Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&p_about, Qt::Key_Escape);
            else
                p_about.close();
            // Read inside the handler, right after the action, to show that the action itself
            // closed the dialog and not the end of exec.
            closed = !p_about.isVisible();
        });
        // Runs the dialog through the current prompt, so the scripted one gets to call the handler
        // and record the name.
        Prompt::current().exec(about);
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmAbout")});
        QVERIFY(closed);
    }

    void aboutLinksGoToTheDesktop()
    {
        // Has to exist before the links are activated, so that the addresses land in its list.
        KelvorTest::UrlCatcher catcher({QStringLiteral("mailto"), QStringLiteral("https")});
        frmAbout about;
        QLabel *aboutPage = labelContaining(about, QStringLiteral("Description : "));
        QLabel *authorsPage = labelContaining(about, QStringLiteral("Icons Credits"));
        QVERIFY(aboutPage && authorsPage);

        const QStringList aboutLinks = links(aboutPage->text());
        const QStringList authorLinks = links(authorsPage->text());
        QVERIFY(aboutLinks.constFirst().startsWith(QStringLiteral("mailto:")));
        QVERIFY(authorLinks.constLast().startsWith(QStringLiteral("https:")));
        // Emits the label's signal directly, which spares finding the link's place in the rendered
        // text; what is tested is where the signal leads.
        Q_EMIT aboutPage->linkActivated(aboutLinks.constFirst());
        Q_EMIT authorsPage->linkActivated(authorLinks.constLast());

        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl(aboutLinks.constFirst()), QUrl(authorLinks.constLast())}));
    }

    void screenshotWelcome()
    {
        // As the program shows it: with the settings it writes at its first start.
        KelvorTest::GuiFixture firstStart;
        // Written after the fixture is made, so the list joins the first-start settings. The files
        // need not exist, as the list shows paths as stored.
        QSettings().setValue(QStringLiteral("RecentCampaigns/List"),
                             QStringList{QStringLiteral("/home/fair/Spring fair.kvl"), QStringLiteral("/home/fair/Bake sale.kvl")});
        frmWelcome welcome;
        QVERIFY(KelvorTest::shoot(welcome, QStringLiteral("shell/welcome")));
    }

    void screenshotAbout()
    {
        // As the program shows it: with the settings it writes at its first start.
        KelvorTest::GuiFixture firstStart;
        frmAbout about;
        QVERIFY(KelvorTest::shoot(about, QStringLiteral("shell/about")));
    }
};

KELVOR_TEST(TestWelcome)

} // namespace WelcomeTests
#include "tst_welcome.moc"
