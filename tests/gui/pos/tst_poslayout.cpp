/*
 * Exercises the point-of-sale settings dialog, the grid that shows one page of keys, and the
 * layout editor built around that grid. Each test builds its widgets on a scratch shop or on plain
 * settings, drives them with synthetic clicks and keys, then compares the layout, the current key
 * or the stored settings. Dialogs that a click opens are answered by a scripted prompt, so the
 * answer has to be registered before the click. A key travels from a list or a cell into the
 * current-key box and from there into an empty cell. The editor works on its own copy of the
 * layout, which reaches the campaign on OK.
 */
#include "support/databasecampaign.h"
#include "support/keytext.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/pos/posshop.h"

#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "foundation/settingkeys.h"
#include "pos/colorbutton.h"
#include "pos/frmposlayoutconfig.h"
#include "pos/frmpossettings.h"
#include "pos/posconfigwidget.h"
#include "pos/poscurrentkeybox.h"
#include "pos/poscurrentkeyname.h"
#include "shell/mainwindow.h"

#include "catalogue/posbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace POSSettingsTests {

using namespace KELVOR;
using KelvorTest::DialogDriver;
using KelvorTest::named;
using KelvorTest::POSShop;
using KelvorTest::usable;

namespace {

/** The pixel at the centre of the cell. */
QPoint centre(int p_row, int p_column)
{
    // The size is read from the setting on each call, so clicks still land in the right cell if
    // the key size changes. With cells of 100 by 65, row 1 and column 2 give x = 2 * 100 + 50 =
    // 250 and y = 65 + 32 = 97; the halves are integer divisions.
    const QSize cell = SettingKeys::POSButtonSize.value();
    return QPoint(p_column * cell.width() + cell.width() / 2, p_row * cell.height() + cell.height() / 2);
}

/** Answers the colour dialog with that colour (accepted), or rejects it (invalid colour). */
void pickColor(KelvorTest::ScriptedPrompt &p_prompt, const QColor &p_color)
{
    // The colour is captured by value because the handler runs later, when the dialog opens, and
    // by then the caller's temporary is gone. Call this before the click that opens the dialog.
    p_prompt.onDialog<QColorDialog>([p_color](QColorDialog &p_dialog) {
        // A default-constructed QColor is invalid, which lets one parameter carry both the colour
        // to choose and the wish to cancel.
        if (!p_color.isValid()) {
            p_dialog.reject();
            return;
        }
        p_dialog.setCurrentColor(p_color);
        p_dialog.accept();
    });
}

// Reads the names from the combo box and not from the layout, so the result also holds the
// discount page, which is no category. Comparing the whole list checks the order of the pages as
// well as their names.
QStringList pageNames(const frmPOSLayoutConfig &p_editor)
{
    QStringList names;
    const auto *pages = named<QComboBox>(&p_editor, "pages");
    for (int i = 0; i < pages->count(); ++i)
        names << pages->itemText(i);
    return names;
}

/** Where the part of the widget (the whole widget when none is given) cannot be seen
 *  whole: what holds it cuts it off, or it reaches past the screen's available area;
 *  empty when it shows whole. */
QString cutOff(const QWidget &p_widget, QRect p_part = QRect())
{
    // The part is given in the widget's own coordinates. A null rectangle, the default argument,
    // is replaced by the whole widget.
    if (p_part.isNull())
        p_part = p_widget.rect();
    // This has to come first: a hidden widget has an empty visible region, so the next check would
    // blame the holder for cutting it off.
    if (!p_widget.isVisible())
        return p_widget.objectName() + QStringLiteral(" is hidden");
    // Whatever remains of the part after taking away the visible region is out of sight. One row
    // of pixels clipped by a parent or a scroll area is enough to fail here.
    if (!QRegion(p_part).subtracted(p_widget.visibleRegion()).isEmpty())
        return p_widget.objectName() + QStringLiteral(" is cut by what holds it");
    // The visible region knows only about other widgets, not about the edge of the screen, so the
    // part is mapped to global coordinates and compared with the area left free by panels and task
    // bars.
    const QRect room = p_widget.screen()->availableGeometry();
    if (!room.contains(QRect(p_widget.mapToGlobal(p_part.topLeft()), p_part.size())))
        return p_widget.objectName() + QStringLiteral(" reaches past the screen");
    return QString();
}

} // namespace

// Covers the colour button on its own and then the settings dialog that holds two of them. The
// tests expect the defaults of untouched settings: both colours dark cyan, both delivery boxes
// ticked and the no-payment box clear.
class TestPOSSettings : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void colorButtonPicks();
    void freshInstallShowsDefaults();
    void okWritesTheFiveKeys();
    void cancelWritesNothing();
    void screenshotSettings();
};

// Separates the two ways a colour can change: setting it from code stays silent, while picking it
// in the dialog emits colorPicked once with the new colour. A rejected dialog must neither emit
// nor alter the colour, so the count stays at 1 and the button stays red.
void TestPOSSettings::colorButtonPicks()
{
    ColorButton button;
    QSignalSpy picked(&button, &ColorButton::colorPicked);
    button.setCurrentColor(Qt::blue);
    QCOMPARE(button.currentColor(), QColor(Qt::blue));
    QCOMPARE(picked.size(), 0);
    // The handler goes in ahead of the click because the signal count is read straight after it,
    // when the dialog must already have been answered.
    pickColor(gui().prompt(), Qt::red);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.first().first().value<QColor>(), QColor(Qt::red));
    QCOMPARE(button.currentColor(), QColor(Qt::red));
    pickColor(gui().prompt(), QColor());
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(button.currentColor(), QColor(Qt::red));
}

// The dialog is never shown here; its controls must hold the stored or default values as soon as
// the constructor returns.
void TestPOSSettings::freshInstallShowsDefaults()
{
    frmPOSSettings dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("POS Settings"));
    QCOMPARE(named<ColorButton>(&dialog, "mainScreenColor")->currentColor(), QColor(Qt::darkCyan));
    QCOMPARE(named<ColorButton>(&dialog, "checkoutColor")->currentColor(), QColor(Qt::darkCyan));
    QVERIFY(named<QCheckBox>(&dialog, "showDeliveryStateChooser")->isChecked());
    QVERIFY(named<QCheckBox>(&dialog, "showDeliveryAddress")->isChecked());
    QVERIFY(!named<QCheckBox>(&dialog, "showNoPayment")->isChecked());
}

// Changes four of the five controls and leaves the delivery address box alone, so the final checks
// cover both edited values and one that must come through OK unchanged.
void TestPOSSettings::okWritesTheFiveKeys()
{
    frmPOSSettings dialog;
    QVERIFY(gui().show(dialog));
    // Each click opens one colour dialog, so each gets its own answer registered just before it:
    // red for the main screen, then yellow for the checkout.
    pickColor(gui().prompt(), Qt::red);
    QTest::mouseClick(usable<ColorButton>(&dialog, "mainScreenColor"), Qt::LeftButton);
    pickColor(gui().prompt(), Qt::yellow);
    QTest::mouseClick(usable<ColorButton>(&dialog, "checkoutColor"), Qt::LeftButton);
    usable<QCheckBox>(&dialog, "showDeliveryStateChooser")->setChecked(false);
    usable<QCheckBox>(&dialog, "showNoPayment")->setChecked(true);
    // Nothing is written before OK.
    QCOMPARE(SettingKeys::POSMainScreenColor.value(), QColor(Qt::darkCyan));
    // ok() tells whether the button could be used and accepted() whether the dialog then closed
    // with that result; the settings are read only after both hold.
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(DialogDriver(dialog).accepted());
    QCOMPARE(SettingKeys::POSMainScreenColor.value(), QColor(Qt::red));
    QCOMPARE(SettingKeys::POSCheckoutBackColor.value(), QColor(Qt::yellow));
    QCOMPARE(SettingKeys::POSCheckoutShowDeliveryStateChooser.value(), false);
    QCOMPARE(SettingKeys::POSCheckoutShowDeliveryAddress.value(), true);
    QCOMPARE(SettingKeys::POSCheckoutShowNoPayment.value(), true);
}

void TestPOSSettings::cancelWritesNothing()
{
    // The keys are compared as raw QSettings entries and not through their typed accessors. An
    // entry that was never stored reads as an invalid QVariant, so a default value written by
    // Cancel would show up as a difference, while a typed read could hide it.
    const QStringList keys{SettingKeys::POSMainScreenColor.name(), SettingKeys::POSCheckoutBackColor.name(),
                           SettingKeys::POSCheckoutShowDeliveryStateChooser.name(),
                           SettingKeys::POSCheckoutShowDeliveryAddress.name(),
                           SettingKeys::POSCheckoutShowNoPayment.name()};
    QVariantList before;
    for (const QString &key : keys)
        before << QSettings().value(key);
    // The snapshot is complete before the dialog is built, so a write made by the constructor
    // would be caught too.
    frmPOSSettings dialog;
    QVERIFY(gui().show(dialog));
    pickColor(gui().prompt(), Qt::red);
    QTest::mouseClick(usable<ColorButton>(&dialog, "mainScreenColor"), Qt::LeftButton);
    usable<QCheckBox>(&dialog, "showNoPayment")->setChecked(true);
    QVERIFY(DialogDriver(dialog).cancel());
    QVERIFY(DialogDriver(dialog).rejected());
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(QSettings().value(keys.at(i)), before.at(i));
}

void TestPOSSettings::screenshotSettings()
{
    frmPOSSettings dialog;
    QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("pos/possettings")));
}

/** The page view with a current-key box, on a layout of 3 rows and 4 columns with two
 *  category pages. */
class TestPOSPageView : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    // Builds from the bottom up: the shop, then a layout taken from it, then the key box, then the
    // view, which receives pointers to the layout, the box and the campaign. The view edits
    // m_layout in place, which is why the tests can read the result of a click straight from that
    // member.
    void prepare() override
    {
        m_pos = std::make_unique<POSShop>(gui().shop());
        // Each entry reads page, row, column, type and id. Pages 0 and 1 are the two categories
        // and page 2, the one after the last category, is the discount page. Page 1 stays empty
        // for the drawing test, and id 999 belongs to no PLU, which gives the key of a removed
        // object.
        m_layout = m_pos->layout(3, 4, {QStringLiteral("Drinks"), QStringLiteral("Work")},
                                 {{0, 1, 1, ObjectType::PLU, m_pos->shop.tea->getId()},
                                  {0, 2, 3, ObjectType::PLU, 999},
                                  {2, 2, 0, ObjectType::Discount, m_pos->locked->getId()}});
        m_keys = std::make_unique<POSCurrentKeyBox>(m_pos->campaign);
        m_view = std::make_unique<POSConfigWidget>(&m_layout, m_keys.get(), &m_pos->campaign);
    }
    // Goes in the opposite order to prepare(): the view points at the box and at the shop's
    // campaign, so it has to be destroyed before either of them.
    void tidy() override
    {
        m_view.reset();
        m_keys.reset();
        m_pos.reset();
    }

private Q_SLOTS:
    void gridOfTheLayout();
    void identityAndRemoval();
    void placingByThePagesRules_data();
    void placingByThePagesRules();
    void onlyTheLeftButtonPlaces();
    void removedObjectShowsAMarkedFace();
    void backgroundFollowsTheSetting();

private:
    // The members are declared in the order in which they depend on each other. C++ destroys them
    // in reverse, so the view also goes first when the object is destroyed without tidy() having
    // run.
    std::unique_ptr<POSShop> m_pos;
    POSLayout m_layout;
    std::unique_ptr<POSCurrentKeyBox> m_keys;
    std::unique_ptr<POSConfigWidget> m_view;
};

// The expected size follows from the grid: 4 columns of 100 pixels make 400 and 3 rows of 65 make
// 195. There is one face per cell, 3 * 4 = 12, even before a page is chosen, when the current page
// is -1.
void TestPOSPageView::gridOfTheLayout()
{
    QCOMPARE(m_view->sizeHint(), QSize(400, 195));
    QCOMPARE(m_view->size(), QSize(400, 195));
    QCOMPARE(m_view->currentPage(), -1);
    QCOMPARE(m_view->findChildren<POSButton *>().size(), 12);
    // Lines along the left and top edges of the empty cells, in black.
    m_view->setPage(1);
    // Rendering into an image needs no window on screen. With cells of 100 by 65, pixel (50, 65)
    // lies on the top edge of row 1 and pixel (100, 30) on the left edge of column 1, while (50,
    // 30) is inside the first cell and must show the background colour.
    QImage drawn(m_view->size(), QImage::Format_ARGB32);
    m_view->render(&drawn);
    QCOMPARE(QColor(drawn.pixel(50, 65)), QColor(Qt::black));
    QCOMPARE(QColor(drawn.pixel(100, 30)), QColor(Qt::black));
    QCOMPARE(QColor(drawn.pixel(50, 30)), SettingKeys::POSMainScreenColor.value());
}

// Follows one discount key around: shown on its page, clicked off into the current-key box, then
// put down in another cell. At each stage the layout, the box and the visible face have to agree.
void TestPOSPageView::identityAndRemoval()
{
    m_view->setPage(2);
    QVERIFY(gui().show(*m_view));
    POSButton *face = m_view->face(2, 0);
    QVERIFY(face->isVisible());
    // The object name joins id, type number, row and column with commas, so this key reads as its
    // id, then 21 for a discount, then row 2 and column 0.
    QCOMPARE(face->objectName(), QStringLiteral("%1,21,2,0").arg(m_pos->locked->getId()));
    QCOMPARE(face->content(), m_pos->locked->getPOSButton());
    // setPage(-1) changes nothing.
    m_view->setPage(-1);
    QCOMPARE(m_view->currentPage(), 2);
    QVERIFY(face->isVisible());

    // Clicking a face does three things at once: the face hides, the entry leaves the layout, and
    // the key becomes the current one. Without the last step the key would be lost and could not
    // be moved.
    QTest::mouseClick(face, Qt::LeftButton);
    QVERIFY(!face->isVisible());
    QVERIFY(!m_layout.touchAt(2, 2, 0));
    QVERIFY(m_keys->hasCurrentKey());
    QCOMPARE(m_keys->currentKey(), (POSTouch{ObjectType::Discount, m_pos->locked->getId()}));
    QCOMPARE(named<QLabel>(m_keys.get(), "currentType")->text(), QStringLiteral("Discount"));
    // Clicking an empty cell puts it back there: the key moved.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre(0, 3));
    QVERIFY(!m_keys->hasCurrentKey());
    QCOMPARE(*m_layout.touchAt(2, 0, 3), (POSTouch{ObjectType::Discount, m_pos->locked->getId()}));
    QVERIFY(m_view->face(0, 3)->isVisible());
}

// Each row gives the page to show, the type of key to place, whether it must land, and the text of
// the refusal. Pages 0 and 1 take PLUs and services and page 2 takes discounts only. The last row
// is refused without any message, so its refusal text is empty although nothing is placed.
void TestPOSPageView::placingByThePagesRules_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("refusal");
    const int plu = objectTypeToInt(ObjectType::PLU);
    const int service = objectTypeToInt(ObjectType::Service);
    const int discount = objectTypeToInt(ObjectType::Discount);
    const QString categoryOnly = QStringLiteral("You can only enter a PLU or a Service key in this category.");
    const QString discountOnly = QStringLiteral("You can only enter a Discount key in the Discount Page.");
    QTest::newRow("a PLU on a category page") << 0 << plu << true << QString();
    QTest::newRow("a service on a category page") << 1 << service << true << QString();
    QTest::newRow("a discount on a category page") << 0 << discount << false << categoryOnly;
    QTest::newRow("a discount on the discount page") << 2 << discount << true << QString();
    QTest::newRow("a PLU on the discount page") << 2 << plu << false << discountOnly;
    QTest::newRow("a service on the discount page") << 2 << service << false << discountOnly;
    QTest::newRow("no page shown yet") << -1 << plu << false << QString();
}

void TestPOSPageView::placingByThePagesRules()
{
    QFETCH(int, page);
    QFETCH(int, type);
    QFETCH(bool, placed);
    QFETCH(QString, refusal);
    // The data table carries the type as an int, which needs no metatype registration; here it is
    // turned back into the enum.
    const ObjectType kind = intToObjectType(uint(type));
    // The object must be a real one of the wanted kind, so that only the page's rule can decide
    // the outcome. What is neither PLU nor service is taken as a discount, which fits the three
    // types in the data table.
    const quint32 id = kind == ObjectType::PLU       ? m_pos->cake->getId()
                       : kind == ObjectType::Service ? m_pos->shop.setup->getId()
                                                     : m_pos->locked->getId();
    // For the row with page -1 this call changes nothing, and the view stays in its initial state
    // without a page.
    m_view->setPage(page);
    QVERIFY(gui().show(*m_view));
    m_keys->setCurrentKey(POSTouch{kind, id});
    QVERIFY(m_keys->hasCurrentKey());
    // A copy by value, taken before the click, since the view changes m_layout itself.
    const POSLayout before = m_layout;
    // Row 1, column 2 is empty on every page.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre(1, 2));
    // The current key is dropped whether or not it was placed: a refused key has to be chosen
    // again and does not wait for the next click.
    QVERIFY(!m_keys->hasCurrentKey());
    if (placed) {
        // The page is converted to unsigned only in this branch, which the row with page -1 never
        // enters; converted, -1 would become a huge index.
        QCOMPARE(*m_layout.touchAt(uint(page), 1, 2), (POSTouch{kind, id}));
        QCOMPARE(m_view->face(1, 2)->objectName(), QStringLiteral("%1,%2,1,2").arg(id).arg(type));
        QVERIFY(m_view->face(1, 2)->isVisible());
    } else {
        QCOMPARE(m_layout, before);
    }
    // An empty refusal means that no prompt at all may have appeared, not merely one without text.
    QCOMPARE(gui().prompt().titles(), refusal.isEmpty() ? QStringList() : QStringList{QStringLiteral("Add Key")});
    if (!refusal.isEmpty())
        QCOMPARE(gui().prompt().asked.first().text, refusal);
}

// Cell (0, 0) of page 0 is empty and a PLU is allowed there, so in the first half the mouse button
// is the only thing that can prevent placing. The key must also stay current, unlike after a
// refusal. The second half turns this round: the left button with no current key leaves the layout
// alone.
void TestPOSPageView::onlyTheLeftButtonPlaces()
{
    m_view->setPage(0);
    QVERIFY(gui().show(*m_view));
    const POSLayout before = m_layout;
    m_keys->setCurrentKey(POSTouch{ObjectType::PLU, m_pos->cake->getId()});
    QTest::mouseClick(m_view.get(), Qt::RightButton, {}, centre(0, 0));
    QTest::mouseClick(m_view.get(), Qt::MiddleButton, {}, centre(0, 0));
    QCOMPARE(m_layout, before);
    QVERIFY(m_keys->hasCurrentKey());
    m_keys->clearCurrentKey();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre(0, 0));
    QCOMPARE(m_layout, before);
}

// The layout still names PLU 999, which the campaign does not have. The face shows a question mark
// and explains itself in a tool tip, and it can be clicked away. Unlike a live key it does not
// become the current key, so it cannot be put down again.
void TestPOSPageView::removedObjectShowsAMarkedFace()
{
    m_view->setPage(0);
    QVERIFY(gui().show(*m_view));
    POSButton *face = m_view->face(2, 3);
    QVERIFY(face->isVisible());
    QCOMPARE(face->objectName(), QStringLiteral("999,18,2,3"));
    QCOMPARE(face->content().textLine1, QStringLiteral("?"));
    QVERIFY(!face->toolTip().isEmpty());
    QTest::mouseClick(face, Qt::LeftButton);
    QVERIFY(!m_layout.touchAt(0, 2, 3));
    QVERIFY(!face->isVisible());
    QVERIFY(!m_keys->hasCurrentKey());
}

// The view keeps the colour in its palette and does not watch the setting. Whoever changes the
// setting has to call reloadBackgroundColor(); until then the old colour stays, as the middle
// comparison shows.
void TestPOSPageView::backgroundFollowsTheSetting()
{
    QCOMPARE(m_view->palette().color(QPalette::Base), QColor(Qt::darkCyan));
    SettingKeys::POSMainScreenColor.setValue(QColor(Qt::darkGreen));
    QCOMPARE(m_view->palette().color(QPalette::Base), QColor(Qt::darkCyan));
    m_view->reloadBackgroundColor();
    QCOMPARE(m_view->palette().color(QPalette::Base), QColor(Qt::darkGreen));
}

/** The layout editor on the point-of-sale shop. */
class TestPOSLayoutEditor : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    // The grid has 4 rows and 5 columns, with coffee in the first cell of the first page as its
    // only key. m_stored keeps a separate value of that layout, against which the tests check that
    // the campaign's own is still untouched.
    void prepare() override
    {
        m_pos = std::make_unique<POSShop>(gui().shop());
        m_stored = m_pos->layout(4, 5, {QStringLiteral("Drinks"), QStringLiteral("Work")},
                                 {{0, 0, 0, ObjectType::PLU, m_pos->shop.coffee->getId()}});
    }
    void tidy() override { m_pos.reset(); }

private Q_SLOTS:
    void opensOnAWorkingCopy();
    void emptyGridTakesTheSettings();
    void pageRules_data();
    void pageRules();
    void listsAndFilters();
    void returnInAFilterChoosesTheKey();
    void placeAndMoveAKey();
    void aLongKeyKeepsTheEditorOnScreen_data();
    void aLongKeyKeepsTheEditorOnScreen();
    void okStoresTheLayout_data();
    void okStoresTheLayout();
    void cancelKeepsTheCampaignsLayout();
    void otherSettingsRereadTheColour();
    void screenshotExampleCampaign_data();
    void screenshotExampleCampaign();

private:
    std::unique_ptr<POSShop> m_pos;
    POSLayout m_stored;
};

// The working layout must equal the campaign's by value and yet be another object; were it the
// same one, edits would reach the campaign before OK.
void TestPOSLayoutEditor::opensOnAWorkingCopy()
{
    frmPOSLayoutConfig editor(&m_pos->campaign);
    QCOMPARE(editor.windowTitle(), QStringLiteral("POS Layout Configuration"));
    QCOMPARE(pageNames(editor), (QStringList{QStringLiteral("Drinks"), QStringLiteral("Work"), QStringLiteral("Discount Page")}));
    QCOMPARE(editor.workingLayout(), m_stored);
    QVERIFY(&editor.workingLayout() != m_pos->campaign.getPOSLayout());
    QCOMPARE(editor.pageView()->currentPage(), 0);
    QVERIFY(!editor.hasCurrentKey());
    // The editor is not shown in this test, so isVisible() would be false for every child.
    // isVisibleTo() asks whether the label would show once its parent does.
    QVERIFY(named<QLabel>(&editor, "noKey")->isVisibleTo(&editor));
    // The buttons read New Category, Other Settings, OK, Cancel.
    QVERIFY(named<QPushButton>(&editor, "newCategory"));
    QVERIFY(named<QPushButton>(&editor, "otherSettings"));
}

// An empty layout brings no grid of its own, so the editor takes 6 columns and 5 rows from the
// settings, which are written before it is built. With no category the discount page is the only
// one and has index 0. OK must hand the grid size to the campaign even though no key was placed.
void TestPOSLayoutEditor::emptyGridTakesTheSettings()
{
    POSLayout empty;
    m_pos->campaign.setPOSLayout(&empty);
    SettingKeys::POSButtonCols.setValue(6);
    SettingKeys::POSButtonRows.setValue(5);
    frmPOSLayoutConfig editor(&m_pos->campaign);
    QCOMPARE(pageNames(editor), QStringList{QStringLiteral("Discount Page")});
    QCOMPARE(editor.pageView()->currentPage(), 0);
    QVERIFY(gui().show(editor));
    QVERIFY(DialogDriver(editor).ok());
    QCOMPARE(m_pos->campaign.getPOSLayout()->columnCount(), 6u);
    QCOMPARE(m_pos->campaign.getPOSLayout()->rowCount(), 5u);
}

// In each row, action is the object name of the button to press, selected the page shown
// beforehand, and answers the replies given to the prompts in turn. Then come the one message
// expected, the page names afterwards and the index that must be showing.
void TestPOSLayoutEditor::pageRules_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("shown");
    const QString drinks = QStringLiteral("Drinks");
    const QString work = QStringLiteral("Work");
    const QString discounts = QStringLiteral("Discount Page");
    const QString empty = QStringLiteral("Error : The category name cannot be empty.");
    QTest::newRow("add: empty name") << "newCategory" << 0 << QVariantList{QString()} << empty
                                     << QStringList{drinks, work, discounts} << 0;
    QTest::newRow("add: a name taken")
        << "newCategory" << 0 << QVariantList{drinks} << QStringLiteral("Error : A category named Drinks already exists.")
        << QStringList{drinks, work, discounts} << 0;
    QTest::newRow("add: another case is another name")
        << "newCategory" << 0 << QVariantList{QStringLiteral("drinks")} << QString()
        << QStringList{drinks, work, QStringLiteral("drinks"), discounts} << 0;
    // The new category goes in ahead of the discount page, so it takes index 2 and pushes the
    // discount page to 3. The shown index stays 2 and now means Food. In the row before, adding
    // from page 0 leaves page 0 showing.
    QTest::newRow("add with the discount page shown shows the new page")
        << "newCategory" << 2 << QVariantList{QStringLiteral("Food")} << QString()
        << QStringList{drinks, work, QStringLiteral("Food"), discounts} << 2;
    // An invalid QVariant stands for a cancelled prompt and differs from an empty string, which is
    // a confirmed but empty name and brings the error message.
    QTest::newRow("add: cancelled") << "newCategory" << 0 << QVariantList{QVariant()} << QString()
                                    << QStringList{drinks, work, discounts} << 0;
    QTest::newRow("rename: its own name")
        << "changeName" << 0 << QVariantList{drinks} << QStringLiteral("Error : A category named Drinks already exists.")
        << QStringList{drinks, work, discounts} << 0;
    QTest::newRow("rename: empty") << "changeName" << 1 << QVariantList{QString()} << empty
                                   << QStringList{drinks, work, discounts} << 1;
    QTest::newRow("rename") << "changeName" << 1 << QVariantList{QStringLiteral("Tools")} << QString()
                            << QStringList{drinks, QStringLiteral("Tools"), discounts} << 1;
    // There are no answers because the refusal has to come before any name is asked for.
    QTest::newRow("rename: the discount page")
        << "changeName" << 2 << QVariantList() << QStringLiteral("You cannot change the name of the Discount Screen")
        << QStringList{drinks, work, discounts} << 2;
    QTest::newRow("delete: the discount page")
        << "deleteCategory" << 2 << QVariantList() << QStringLiteral("You cannot delete the Discount Screen")
        << QStringList{drinks, work, discounts} << 2;
    QTest::newRow("delete: answered no") << "deleteCategory" << 0 << QVariantList{int(QMessageBox::No)}
                                         << QStringLiteral("Are you sure you want to delete the category Drinks ?")
                                         << QStringList{drinks, work, discounts} << 0;
    // The index stays 0, but the page behind it is now Work, since the later pages move down by
    // one.
    QTest::newRow("delete: the next page shows")
        << "deleteCategory" << 0 << QVariantList{int(QMessageBox::Yes)}
        << QStringLiteral("Are you sure you want to delete the category Drinks ?") << QStringList{work, discounts} << 0;
    // Index 1 was Work and is now the discount page. That page cannot be deleted, so there is
    // always a page left to show.
    QTest::newRow("delete the last category: the discount page shows")
        << "deleteCategory" << 1 << QVariantList{int(QMessageBox::Yes)}
        << QStringLiteral("Are you sure you want to delete the category Work ?") << QStringList{drinks, discounts} << 1;
}

void TestPOSLayoutEditor::pageRules()
{
    QFETCH(QString, action);
    QFETCH(int, selected);
    QFETCH(QVariantList, answers);
    QFETCH(QString, message);
    QFETCH(QStringList, pages);
    QFETCH(int, shown);
    // The replies are queued before the click, which may open several prompts in a row, such as a
    // name and then an error.
    for (const QVariant &answer : answers)
        gui().prompt().answer(answer);
    frmPOSLayoutConfig editor(&m_pos->campaign);
    QVERIFY(gui().show(editor));
    named<QComboBox>(&editor, "pages")->setCurrentIndex(selected);
    // The temporary byte array made from the action lives until the end of the whole statement, so
    // the pointer is still valid while the button is looked up and clicked.
    QTest::mouseClick(usable<QPushButton>(&editor, action.toLatin1().constData()), Qt::LeftButton);
    QStringList messages;
    // The record also holds the requests for a name; only real messages are kept, so that a test
    // row needs to list no more than the text the user is told.
    for (const auto &asked : std::as_const(gui().prompt().asked)) {
        if (asked.kind == QStringLiteral("message"))
            messages << asked.text;
    }
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(pageNames(editor), pages);
    QCOMPARE(named<QComboBox>(&editor, "pages")->currentIndex(), shown);
    QCOMPARE(editor.pageView()->currentPage(), shown);
    // The combo box has one entry more than the layout has categories, the discount page.
    QCOMPARE(int(editor.workingLayout().categoryCount()), pages.size() - 1);
    // Nothing reaches the campaign before OK.
    QCOMPARE(*m_pos->campaign.getPOSLayout(), m_stored);
}

// Coffee is made inactive before the editor is built, so it must be missing from the very first
// listing. Filters ignore upper and lower case: cA finds Cake and sTA finds Staff.
void TestPOSLayoutEditor::listsAndFilters()
{
    m_pos->shop.coffee->setStatus(false);
    frmPOSLayoutConfig editor(&m_pos->campaign);
    auto *plus = named<QTableWidget>(&editor, "pluTable");
    // Column 1 holds the name and column 0 the code. The rows are returned in table order, so the
    // comparisons check the sorting as well.
    auto listed = [](const QTableWidget *p_table) {
        QStringList names;
        for (int row = 0; row < p_table->rowCount(); ++row)
            names << p_table->item(row, 1)->text();
        return names;
    };
    // The inactive coffee is never listed.
    QCOMPARE(listed(plus), (QStringList{QStringLiteral("Tea"), QStringLiteral("Cake")}));
    QCOMPARE(plus->horizontalHeaderItem(0)->text(), QStringLiteral("PLU Code"));
    QTest::keyClicks(named<QLineEdit>(&editor, "pluFilter"), QStringLiteral("cA"));
    QCOMPARE(listed(plus), QStringList{QStringLiteral("Cake")});
    // A code matches a PLU, never a discount.
    named<QLineEdit>(&editor, "pluFilter")->setText(m_pos->cake->getFormattedId());
    QCOMPARE(listed(plus), QStringList{QStringLiteral("Cake")});
    auto *discounts = named<QTableWidget>(&editor, "discountTable");
    QCOMPARE(listed(discounts), (QStringList{QStringLiteral("Spring sale"), QStringLiteral("Staff")}));
    // The text is a code that really belongs to a discount, yet the list comes out empty; the
    // discount filter looks at names only.
    named<QLineEdit>(&editor, "discountFilter")->setText(m_pos->locked->getFormattedId());
    QCOMPARE(listed(discounts), QStringList());
    named<QLineEdit>(&editor, "discountFilter")->setText(QStringLiteral("sTA"));
    QCOMPARE(listed(discounts), QStringList{QStringLiteral("Staff")});
    QCOMPARE(listed(named<QTableWidget>(&editor, "serviceTable")), QStringList{QStringLiteral("Setup")});
}

// Typing in the filter must narrow the list without choosing anything. The row is then made
// current, which chooses its key, and the key is cleared again, so that only the Return that
// follows can bring it back.
void TestPOSLayoutEditor::returnInAFilterChoosesTheKey()
{
    frmPOSLayoutConfig editor(&m_pos->campaign);
    QVERIFY(gui().show(editor));
    auto *filter = usable<QLineEdit>(&editor, "pluFilter");
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("Tea"));
    QVERIFY(!editor.hasCurrentKey());
    named<QTableWidget>(&editor, "pluTable")->setCurrentCell(0, 0);
    editor.clearCurrentKey();
    QTest::keyClick(filter, Qt::Key_Return);
    QVERIFY(editor.hasCurrentKey());
    QCOMPARE(editor.currentKey(), (POSTouch{ObjectType::PLU, m_pos->shop.tea->getId()}));
    QCOMPARE(named<QLabel>(&editor, "currentName")->text(), m_pos->shop.tea->getFullName());
    QCOMPARE(named<QLabel>(&editor, "currentType")->text(), QStringLiteral("PLU"));
    // The layout is stored by OK only: Return left the dialog open.
    QVERIFY(editor.isVisible());
    // A dialog that has not finished also reports Rejected, so this line proves only that it was
    // not accepted; the visibility check above shows that it is still open.
    QCOMPARE(editor.result(), int(QDialog::Rejected));
}

void TestPOSLayoutEditor::placeAndMoveAKey()
{
    frmPOSLayoutConfig editor(&m_pos->campaign);
    QVERIFY(gui().show(editor));
    // All three PLUs are active here, so the rows are Coffee, Tea and Cake, and row 2 is Cake.
    named<QTableWidget>(&editor, "pluTable")->setCurrentCell(2, 0); // Cake
    QCOMPARE(editor.currentKey(), (POSTouch{ObjectType::PLU, m_pos->cake->getId()}));
    QVERIFY(named<POSButton>(&editor, "currentFace")->isVisible());
    QCOMPARE(named<POSButton>(&editor, "currentFace")->content(), m_pos->cake->getPOSButton());

    POSConfigWidget *view = editor.pageView();
    QTest::mouseClick(view, Qt::LeftButton, {}, centre(2, 3));
    QVERIFY(!editor.hasCurrentKey());
    QCOMPARE(*editor.workingLayout().touchAt(0, 2, 3), (POSTouch{ObjectType::PLU, m_pos->cake->getId()}));
    QCOMPARE(*m_pos->campaign.getPOSLayout(), m_stored);

    // The click goes to the face and not to the view, because a visible face covers its cell. It
    // takes the key off, and the next click on an empty cell puts it down again, so a move is a
    // removal followed by a placing.
    QTest::mouseClick(view->face(2, 3), Qt::LeftButton);
    QCOMPARE(editor.currentKey(), (POSTouch{ObjectType::PLU, m_pos->cake->getId()}));
    QTest::mouseClick(view, Qt::LeftButton, {}, centre(3, 4));
    QVERIFY(!editor.workingLayout().touchAt(0, 2, 3));
    QCOMPARE(*editor.workingLayout().touchAt(0, 3, 4), (POSTouch{ObjectType::PLU, m_pos->cake->getId()}));
}

void TestPOSLayoutEditor::aLongKeyKeepsTheEditorOnScreen_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page"); // the name of the page the key goes on
    QTest::addColumn<QString>("code"); // the PLU's own code; empty: its number
    QTest::addColumn<bool>("keyHoldsIt"); // the key in its cell shows the text whole
    QTest::addColumn<bool>("boxHoldsIt"); // the Current Key box's face shows the text whole
    QTest::addColumn<bool>("nameWhole");  // the box shows the whole name, without "…"
    QTest::addColumn<int>("points");      // the program's font size
    const QString drinks = QStringLiteral("Drinks");
    const int usual = ProgramFont::UsualPointSize;
    const int largest = SettingKeys::MostFontSize;
    const QString word = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitan");
    const QString sentence = QStringLiteral("Freshly squeezed pink lemonade with mint");
    const QString words = QStringLiteral("Tea jam egg fig rye oat nut pea yam bun cod ham");
    QString story;
    // The sentence has 59 characters, so five copies make 295, which is still under 300, and a
    // sixth brings it to 354 before the cut. The result ends in a letter and not in a space, so
    // the later comparisons of trimmed text are not upset.
    while (story.size() < 300)
        story += QStringLiteral("A cake of the house, with cream and berries of the season; ");
    story.truncate(300);
    QTest::newRow("a key text wider than the box") << sentence << "" << "Lemonade" << drinks << "" << true << true << true << usual;
    QTest::newRow("two long lines") << "Freshly squeezed pink lemonade" << "with mint and crushed ice" << "Lemonade"
                                    << drinks << "" << true << true << true << usual;
    // Too long a word for a cell even in the smallest letters a key takes: the box, wider,
    // still shows it whole.
    QTest::newRow("a word wider than the box is written smaller")
        << "Freshlysqueezedpinklemonadewithmint" << "$ 3.50" << "Lemonade" << drinks << "" << false << true << true << usual;
    QTest::newRow("a long name") << "Lemonade" << "" << "Freshly squeezed pink lemonade with mint and crushed ice"
                                 << drinks << "" << true << true << true << usual;
    // The name breaks inside the word; the page list shows part of it.
    QTest::newRow("one long word everywhere") << word << "" << word << word << word << false << true << true << usual;
    QTest::newRow("many words everywhere") << words << "" << words << words << "" << false << true << true << usual;
    QTest::newRow("40 characters with spaces everywhere") << sentence << "" << sentence << sentence << "" << true << true
                                                          << true << usual;
    // Shortened past three lines, whole in the tool tip.
    QTest::newRow("300 characters everywhere") << story << "" << story << story << QString(story).remove(QLatin1Char(' ')) << false << false << false << usual;
    QTest::newRow("a bar code") << "Lemonade" << "" << "Lemonade" << drinks << "4006381333931" << true << true << true << usual;
    QTest::newRow("an empty text") << "" << "" << "" << "" << "" << true << true << true << usual;
    // At the largest size the lists' columns and the keys are wider than a small screen side
    // by side: the keys stand below the lists.
    QTest::newRow("a key text wider than the box, at the largest size")
        << sentence << "" << "Lemonade" << drinks << "" << true << true << true << largest;
    QTest::newRow("a bar code, at the largest size")
        << "Lemonade" << "" << "Lemonade" << drinks << "4006381333931" << true << true << true << largest;
    QTest::newRow("one long word everywhere, at the largest size")
        << word << "" << word << word << word << false << true << true << largest;
}

/** Opened as the user opens it, Edit > POS Layout on a till as large as the screen's
 *  settings make it, the editor stays as wide as it opened, on the screen, with its
 *  buttons and the last column of keys in sight, while a key of a long text and name is
 *  chosen, placed on a page of a long name, taken off and placed again; the Current Key
 *  box shows the text and the name, or as much of the name as three lines hold and the
 *  whole of it in its tool tip. CTest runs it on the 1366 x 768 screen and again on a
 *  1024 x 768 one. */
void TestPOSLayoutEditor::aLongKeyKeepsTheEditorOnScreen()
{
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, name);
    QFETCH(QString, page);
    QFETCH(QString, code);
    QFETCH(bool, keyHoldsIt);
    QFETCH(bool, boxHoldsIt);
    QFETCH(bool, nameWhole);
    QFETCH(int, points);
    // The font size is set before any window is built, so that the layouts are computed with it
    // from the start.
    gui().startWithFontSize(points);
    POSButtonContent face = m_pos->cake->getPOSButton();
    face.textLine1 = line1;
    face.textLine2 = line2;
    m_pos->cake->setPOSButton(face);
    m_pos->cake->setName(name);
    m_pos->cake->setSpecificID(code);
    const int columns = SettingKeys::POSButtonCols.value();
    // One category page, named by the test row, and no keys at all, so that the first and last
    // cells are free for placing. An empty name is possible here, although the editor itself would
    // refuse one.
    m_pos->layout(uint(SettingKeys::POSButtonRows.value()), uint(columns), {page}, {});
    KelvorTest::TableShop &shop = m_pos->shop;
    QVERIFY(shop.campaign->loginUser(shop.ursula, QStringLiteral("pw")));
    MainWindow window;
    // The campaign moves into the window, and the shop keeps only pointers to objects inside it.
    // m_pos->cake stays usable because the window outlives all the later steps of this test.
    window.showCampaign(std::move(shop.campaign));
    QVERIFY(gui().show(window));

    // A failed check inside the handler returns from the lambda only, not from the test. The flag
    // is set on its last line, so the check at the end shows whether the handler ran and got all
    // the way through.
    bool driven = false;
    gui().prompt().onDialog<frmPOSLayoutConfig>([&](frmPOSLayoutConfig &p_editor) {
        KelvorTest::settle();
        // The width is taken after the event loop has settled and is the reference for all later
        // steps; measured earlier, it could be a size the layout had not finished with.
        const int width = p_editor.width();
        const QSize cell = SettingKeys::POSButtonSize.value();
        POSConfigWidget *view = p_editor.pageView();
        // Gathers all faults of one step and does not stop at the first, so a failure reports
        // everything out of place at once. The result is empty when nothing is wrong; otherwise it
        // starts with the name of the step.
        const auto onScreen = [&](const char *p_step) {
            KelvorTest::settle();
            QStringList faults;
            if (p_editor.width() != width)
                faults << QStringLiteral("the editor went from %1 to %2 pixels wide").arg(width).arg(p_editor.width());
            if (!p_editor.screen()->availableGeometry().contains(p_editor.frameGeometry()))
                faults << QStringLiteral("the editor reaches past the screen");
            for (const char *button : {"btnOK", "btnCancel", "newCategory", "otherSettings", "changeName", "deleteCategory"})
                faults << cutOff(*named<QPushButton>(&p_editor, button));
            // The last column's first cell, or the key placed on it (which covers it).
            if (const POSButton *last = view->face(0, columns - 1); last && last->isVisible())
                faults << cutOff(*last);
            else
                faults << cutOff(*view, QRect((columns - 1) * cell.width(), 0, cell.width(), cell.height()));
            // The list shown has its columns in sight (the name may be cut in its column, not
            // the list) and three whole rows.
            for (const char *list : {"pluTable", "serviceTable", "discountTable"}) {
                const auto *table = named<QTableWidget>(&p_editor, list);
                if (!table->isVisible())
                    continue;
                // The header's length is the sum of all column widths; anything beyond the
                // viewport could be reached only by scrolling sideways.
                if (table->horizontalHeader()->length() > table->viewport()->width())
                    faults << QStringLiteral("%1 hides %2 pixels of its columns")
                                  .arg(QLatin1String(list))
                                  .arg(table->horizontalHeader()->length() - table->viewport()->width());
                // Integer division counts whole rows only: a viewport of 100 pixels with rows of
                // 30 gives 3. A list with fewer than three entries has to show only those it has.
                const int rows = table->viewport()->height() / table->verticalHeader()->defaultSectionSize();
                if (rows < std::min(3, table->rowCount()))
                    faults << QStringLiteral("%1 shows %2 whole rows").arg(QLatin1String(list)).arg(rows);
            }
            // cutOff() answers with an empty string for a widget in full view, and these are
            // dropped here so that an empty list means no fault.
            faults.removeAll(QString());
            return faults.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(QLatin1String(p_step), faults.join(QStringLiteral("; ")));
        };
        const auto *currentFace = named<POSButton>(&p_editor, "currentFace");
        auto *currentName = named<POSCurrentKeyName>(&p_editor, "currentName");
        // simplified() removes the space left over when the second line is empty and gives an
        // empty string when both are, which matches a key read as one line.
        const QString text = (line1 + QLatin1Char(' ') + line2).simplified();
        // A line break may swallow a space or fall inside a word, so names are compared without
        // any white space.
        const auto squeezed = [](QString p_text) { return p_text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        QCOMPARE(onScreen("opened"), QString());
        auto *pages = named<QComboBox>(&p_editor, "pages");
        QCOMPARE(pages->currentText(), page);
        QCOMPARE(pages->toolTip(), page);

        auto *plus = named<QTableWidget>(&p_editor, "pluTable");
        QList<QTableWidgetItem *> found = plus->findItems(m_pos->cake->getFormattedId(), Qt::MatchExactly);
        // findItems() searches every column, and in the row with one long word everywhere the code
        // and the name are the same text. Keeping column 0 leaves exactly one match.
        found.removeIf([](const QTableWidgetItem *p_item) { return p_item->column() != 0; });
        QCOMPARE(found.size(), 1);
        // A code of a bar code's length or shorter reads whole; a longer one is cut.
        const int codeRoom = plus->visualItemRect(found.first()).width() - 6; // the cell's margins
        const int codeWidth = QFontMetrics(found.first()->font()).horizontalAdvance(found.first()->text());
        // The 13 digits of the bar code must fit their column, while the code of 300 characters
        // cut down to its letters and signs is excused by its length.
        QVERIFY2(found.first()->text().size() > 14 || codeWidth <= codeRoom,
                 qPrintable(QStringLiteral("%1 of %2 pixels").arg(codeWidth).arg(codeRoom)));
        // Item rectangles are relative to the viewport, so the click has to go there; sent to the
        // table itself it would be off by the height of the header.
        QTest::mouseClick(plus->viewport(), Qt::LeftButton, {}, plus->visualItemRect(found.first()).center());
        QCOMPARE(p_editor.currentKey(), (POSTouch{ObjectType::PLU, m_pos->cake->getId()}));
        QCOMPARE(onScreen("chosen"), QString());
        QVERIFY(!plus->horizontalScrollBar()->isVisible());
        QCOMPARE(cutOff(*currentFace), QString());
        if (boxHoldsIt)
            QCOMPARE(KelvorTest::keyTextAsRead(*currentFace), text);
        QCOMPARE(cutOff(*currentName), QString());
        QCOMPARE(currentName->text(), name);
        // The label must be at least as tall as its wrapped text needs at the present width, or
        // the last line would be clipped although the widget itself is in full view.
        QVERIFY(currentName->height() >= currentName->heightForWidth(currentName->width()));
        QVERIFY(currentName->shownLines().size() <= POSCurrentKeyName::MostLines);
        for (const QString &line : currentName->shownLines())
            QVERIFY2(currentName->fontMetrics().horizontalAdvance(line) <= currentName->contentsRect().width(),
                     qPrintable(line));
        currentName->grab(); // painted, with its tool tip
        QCOMPARE(currentName->isCut(), !nameWhole);
        if (nameWhole) {
            QCOMPARE(squeezed(currentName->shownLines().join(QString())), squeezed(name));
            QCOMPARE(currentName->toolTip(), QString());
        } else {
            // The ellipsis is chopped off and what is left must be the beginning of the name: for
            // a name "abc def", a shown "abc d…" becomes "abcd", which starts "abcdef". This rules
            // out text dropped from the middle.
            const QString shown = currentName->shownLines().join(QString());
            QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
            QVERIFY2(squeezed(name).startsWith(squeezed(shown.chopped(1))), qPrintable(shown));
            QCOMPARE(currentName->toolTip(), name);
        }

        // The last column is the first to leave the screen when the editor grows too wide, so the
        // key is placed there. The shown page is a category, which accepts a PLU.
        QTest::mouseClick(view, Qt::LeftButton, {}, centre(0, columns - 1));
        QVERIFY(!p_editor.hasCurrentKey());
        QCOMPARE(onScreen("placed"), QString());
        POSButton *placed = view->face(0, columns - 1);
        QCOMPARE(cutOff(*placed), QString());
        if (keyHoldsIt)
            QCOMPARE(KelvorTest::keyTextAsRead(*placed), text);

        QTest::mouseClick(placed, Qt::LeftButton);
        QVERIFY(p_editor.hasCurrentKey());
        QCOMPARE(onScreen("taken off"), QString());
        if (boxHoldsIt)
            QCOMPARE(KelvorTest::keyTextAsRead(*currentFace), text);
        QTest::mouseClick(view, Qt::LeftButton, {}, centre(1, 0));
        QCOMPARE(onScreen("placed again"), QString());
        QCOMPARE(*p_editor.workingLayout().touchAt(0, 1, 0), (POSTouch{ObjectType::PLU, m_pos->cake->getId()}));
        // The handler has to close the editor itself, since the action that opened it is still
        // waiting for it.
        QVERIFY(DialogDriver(p_editor).cancel());
        driven = true;
    });
    // Opens the editor by way of the menu action, so it gets its size and place as it does for a
    // user. The handler above must be registered by now.
    named<QAction>(&window, "actPOSLayout")->trigger();
    QCOMPARE(gui().prompt().dialogs(), QStringList{QStringLiteral("frmPOSLayoutConfig")});
    QVERIFY(driven);
}

void TestPOSLayoutEditor::okStoresTheLayout_data()
{
    QTest::addColumn<QString>("storage");
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
}

// Goes the whole way from an empty campaign to a reopened one, once with a file and once with a
// database. The two differ only in how the campaign is made and how it is read back; the editing
// between is shared.
void TestPOSLayoutEditor::okStoresTheLayout()
{
    QFETCH(QString, storage);
    const QString path = gui().path(QStringLiteral("fair.kvc"));
    std::unique_ptr<KelvorTest::DatabaseCampaign> database;
    std::unique_ptr<Campaign> made;
    if (storage == QStringLiteral("file")) {
        made.reset(Campaign::newCampaign_File(QStringLiteral("Fair"), path));
    } else {
        database = std::make_unique<KelvorTest::DatabaseCampaign>(storage);
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        // The campaign is taken out of the database helper, which stays alive because it is needed
        // again to reopen the storage.
        made = std::move(database->campaign);
    }
    KelvorTest::OrderShop shop(std::move(made));
    QVERIFY(shop.isComplete());
    Discount *discount = shop.campaign->addDiscount(QStringLiteral("Staff"), DiscountApplicationType::WholeOrder);
    QVERIFY(discount);
    // The new campaign has no grid yet, so these settings decide it: 5 columns and 4 rows, which
    // makes row 3, column 4 the last cell used below.
    SettingKeys::POSButtonCols.setValue(5);
    SettingKeys::POSButtonRows.setValue(4);

    gui().prompt().answer(QStringLiteral("Drinks"));
    frmPOSLayoutConfig editor(shop.campaign.get());
    QVERIFY(gui().show(editor));
    QTest::mouseClick(usable<QPushButton>(&editor, "newCategory"), Qt::LeftButton);
    named<QTableWidget>(&editor, "pluTable")->setCurrentCell(0, 0);
    // Copied before the click, because placing the key clears the current one.
    const POSTouch placed = editor.currentKey();
    QTest::mouseClick(editor.pageView(), Qt::LeftButton, {}, centre(1, 1));
    // With a single category the discount page has index 1. The page must be changed before the
    // discount is put down, since a category page would refuse it.
    named<QComboBox>(&editor, "pages")->setCurrentIndex(1);
    named<QTableWidget>(&editor, "discountTable")->setCurrentCell(0, 0);
    QTest::mouseClick(editor.pageView(), Qt::LeftButton, {}, centre(3, 4));
    // A copy by value, taken before OK, against which both the campaign and the reopened storage
    // are compared.
    const POSLayout edited = editor.workingLayout();
    QCOMPARE(*edited.touchAt(0, 1, 1), placed);
    QCOMPARE(*edited.touchAt(1, 3, 4), (POSTouch{ObjectType::Discount, discount->getId()}));
    QVERIFY(DialogDriver(editor).ok());
    QVERIFY(DialogDriver(editor).accepted());
    QCOMPARE(*shop.campaign->getPOSLayout(), edited);
    // OK leaves the window's place alone.
    QVERIFY(!QSettings().contains(QStringLiteral("POSConfigWindow/size")));

    Campaign *reopened = nullptr;
    if (database) {
        // The campaign in memory is dropped before reopening, so the layout compared below can
        // come only from the storage. There is no saveData() here, unlike for the file: OK alone
        // must already have written to the database.
        shop.campaign.reset();
        reopened = database->reopen();
    } else {
        QVERIFY(shop.campaign->saveData());
        shop.campaign.reset(Campaign::openCampaign_File(path));
        reopened = shop.campaign.get();
    }
    QVERIFY(reopened);
    QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
    QCOMPARE(*reopened->getPOSLayout(), edited);
}

// Makes two kinds of change before cancelling: a category is added and the coffee key is taken
// off. Adding from page 0 leaves that page showing, so face (0, 0) is still the coffee key. The
// campaign keeps its layout, but the window's size is stored even on Cancel.
void TestPOSLayoutEditor::cancelKeepsTheCampaignsLayout()
{
    gui().prompt().answer(QStringLiteral("Food"));
    frmPOSLayoutConfig editor(&m_pos->campaign);
    editor.restoreWindowGeometry();
    QVERIFY(gui().show(editor));
    QTest::mouseClick(usable<QPushButton>(&editor, "newCategory"), Qt::LeftButton);
    QTest::mouseClick(editor.pageView()->face(0, 0), Qt::LeftButton);
    QVERIFY(editor.workingLayout() != m_stored);
    QVERIFY(DialogDriver(editor).cancel());
    QVERIFY(DialogDriver(editor).rejected());
    QCOMPARE(*m_pos->campaign.getPOSLayout(), m_stored);
    QCOMPARE(QSettings().value(QStringLiteral("POSConfigWindow/size")).toSize(), editor.size());
}

void TestPOSLayoutEditor::otherSettingsRereadTheColour()
{
    frmPOSLayoutConfig editor(&m_pos->campaign);
    QVERIFY(gui().show(editor));
    // The colour changes behind the dialog's back, and the dialog is then rejected. The editor
    // must therefore reread the setting whenever the dialog closes, not just after OK.
    gui().prompt().onDialog<frmPOSSettings>([](frmPOSSettings &p_dialog) {
        // Another window stored a colour meanwhile; this dialog is cancelled.
        SettingKeys::POSMainScreenColor.setValue(QColor(Qt::darkBlue));
        p_dialog.reject();
    });
    QTest::mouseClick(usable<QPushButton>(&editor, "otherSettings"), Qt::LeftButton);
    QCOMPARE(gui().prompt().dialogs(), QStringList{QStringLiteral("frmPOSSettings")});
    QCOMPARE(editor.pageView()->palette().color(QPalette::Base), QColor(Qt::darkBlue));
}

void TestPOSLayoutEditor::screenshotExampleCampaign_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("shot");
    QTest::newRow("usual size") << int(ProgramFont::UsualPointSize) << QStringLiteral("pos/poslayoutconfig");
    QTest::newRow("largest size") << int(SettingKeys::MostFontSize) << QStringLiteral("pos/poslayoutconfig-largest");
}

void TestPOSLayoutEditor::screenshotExampleCampaign()
{
    QFETCH(int, points);
    QFETCH(QString, shot);
    gui().startWithFontSize(points);
    const QString path = gui().path(QStringLiteral("Example.kvl"));
    // Works on a copy, so the installed example is not changed by logging in or by editing the
    // PLU.
    QVERIFY(QFile::copy(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), path));
    // QFile::copy() carries over the permissions of the source, and an installed file may be
    // read-only.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    std::unique_ptr<Campaign> example(Campaign::openCampaign_File(path));
    QCOMPARE(example->getLastFileError(), FileErrorCode::NoError);
    QVERIFY(example->getPOSLayout()->categoryCount() > 0);
    QVERIFY(example->loginUser(example->getUser(0), QStringLiteral("admin")));
    // The key chosen carries a text longer than the Current Key box, as a till's keys may,
    // and a name of one long word.
    PLU *chosen = nullptr;
    // Stops at the first active PLU. Inactive ones are not listed, so this is the PLU expected in
    // row 0 of the editor's table, which is the row chosen for the picture.
    for (uint i = 0; i < example->getNumberOfPLUs() && !chosen; ++i) {
        if (example->getPLU(i)->isActive())
            chosen = example->getPLU(i);
    }
    QVERIFY(chosen);
    POSButtonContent face = chosen->getPOSButton();
    face.textLine1 = QStringLiteral("Freshly squeezed pink lemonade with mint");
    chosen->setPOSButton(face);
    chosen->setName(QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitan"));
    MainWindow window;
    window.showCampaign(std::move(example));
    QVERIFY(gui().show(window));
    gui().prompt().onDialog<frmPOSLayoutConfig>([&shot](frmPOSLayoutConfig &p_editor) {
        named<QTableWidget>(&p_editor, "pluTable")->setCurrentCell(0, 0);
        // A failed check here leaves only the handler; the failure is still recorded for the test.
        QVERIFY(KelvorTest::shoot(p_editor, shot));
    });
    named<QAction>(&window, "actPOSLayout")->trigger();
    QCOMPARE(gui().prompt().dialogs(), QStringList{QStringLiteral("frmPOSLayoutConfig")});
}

// The test classes use Q_OBJECT inside a source file, so the moc output has to be included after
// them, at the very end; without it their meta-object code would be missing and the program would
// not link.
KELVOR_TEST(TestPOSSettings)
KELVOR_TEST(TestPOSPageView)
KELVOR_TEST(TestPOSLayoutEditor)

} // namespace POSSettingsTests
#include "tst_poslayout.moc"
