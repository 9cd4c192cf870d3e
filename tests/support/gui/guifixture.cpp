/*
 * Sets up the application-wide state a window test runs in, and attaches model testers to the item
 * models a window uses. The constructor saves the current font before installing the program's,
 * and the destructor puts it back. `show()` hands an exposed window to `testModels()`, which
 * gathers models by ownership and through views; a property set on each model keeps it from
 * getting a second tester.
 */
#include "support/gui/guifixture.h"

#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"

#include "foundation/programfont.h"
#include "foundation/settingkeys.h"
#include "foundation/wheelrule.h"
#include "shell/settingsstore.h"
#include "shell/startup.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>
#include <QWidget>

namespace KelvorTest {

namespace {

const char *const kTested = "kelvorModelTested";

/** The models the toolkit's convenience widgets keep inside them (a list, tree or table
 *  widget, a combo box, a completer) are the toolkit's; some of them still signal while
 *  their widget is half destroyed, where a tester would read a dead widget. */
bool toolkitInternal(const QAbstractItemModel *p_model)
{
    // A model without a parent gives null here, fails every cast and so gets tested.
    const QObject *owner = p_model->parent();
    return qobject_cast<const QListWidget *>(owner) || qobject_cast<const QTreeWidget *>(owner)
        || qobject_cast<const QTableWidget *>(owner) || qobject_cast<const QComboBox *>(owner)
        || qobject_cast<const QCompleter *>(owner);
}

// Walks from a proxy down to its source: for a view on proxy P over model S, P gets a tester, then
// S. A null, toolkit-owned or already marked model ends the walk.
void testModel(QAbstractItemModel *p_model)
{
    while (p_model && !toolkitInternal(p_model) && !p_model->property(kTested).toBool()) {
        p_model->setProperty(kTested, true);
        // The tester goes with its model.
        new QAbstractItemModelTester(p_model, QAbstractItemModelTester::FailureReportingMode::QtTest, p_model);
        const auto *proxy = qobject_cast<QAbstractProxyModel *>(p_model);
        p_model = proxy ? proxy->sourceModel() : nullptr;
    }
}

} // namespace

GuiFixture::GuiFixture(Settings p_settings) : m_toolkitFont(QApplication::font())
{
    setApplicationIdentity();
    if (p_settings == Settings::Defaults)
        initDefaultSettings();
    ProgramFont::install();
    WheelRule::install();
}

GuiFixture::~GuiFixture()
{
    QApplication::setFont(m_toolkitFont);
}

void GuiFixture::startWithFontSize(int p_points)
{
    SettingKeys::FontSize.setValue(p_points);
    ProgramFont::install();
}

TableShop &GuiFixture::shop()
{
    // Later calls return the same shop; an incomplete one is reported once, when made, and still
    // returned.
    if (!m_shop) {
        m_shop = std::make_unique<TableShop>();
        if (!m_shop->isTableShopComplete())
            fail(QStringLiteral("the table shop is incomplete"), Where::current());
    }
    return *m_shop;
}

bool GuiFixture::show(QWidget &p_window, Where p_where)
{
    p_window.show();
    // Waits on the top-level window, so p_window may be a child widget. On a timeout no testers
    // are attached.
    if (!QTest::qWaitForWindowExposed(p_window.window()))
        return fail(QStringLiteral("%1 never came on screen").arg(QString::fromLatin1(p_window.metaObject()->className())),
                    p_where);
    testModels(p_window);
    return true;
}

void GuiFixture::testModels(QObject &p_root)
{
    for (QAbstractItemModel *model : p_root.findChildren<QAbstractItemModel *>())
        testModel(model);
    // A view's model may be owned outside p_root, where the search above misses it.
    for (QAbstractItemView *view : p_root.findChildren<QAbstractItemView *>())
        testModel(view->model());
    // `findChildren()` leaves out p_root itself.
    if (auto *view = qobject_cast<QAbstractItemView *>(&p_root))
        testModel(view->model());
}

} // namespace KelvorTest
