/*
 * Paints and measures main windows, menus, tool bars, dock titles and tool boxes in its own
 * gradients and leaves the rest to the Fusion style it wraps. Polishing the palette computes the
 * colour set that the painting methods read, so it has to come before painting; polishing a widget
 * sets the attributes that make the toolkit ask for a styled background or report hovering. The
 * metric and size methods reserve the pixels that the drawing methods count on, so offsets in the
 * two groups belong together. Sub-elements are drawn through proxy(), so that a style wrapped
 * around this one can still override them.
 */
#include "style/windowsmodernstyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <optional>

namespace {

/** The visual style file and colour name of a themed Windows desktop; other desktops have
 *  no such theme, and their look is System. */
struct DesktopTheme
{
    // Compared by its ending in themeFromName(), so it may carry a path.
    QString file;
    QString colour;
};

std::optional<DesktopTheme> desktopTheme()
{
    // With no theme reported, polish() stays with StyleTheme::System and the colours come from the
    // palette.
    return std::nullopt;
}

bool inMainWindow(const QWidget *widget)
{
    // window() is the nearest top-level widget, so a dialog opened by a main window, or a dock
    // that floats on its own, does not count as inside it. A null widget gives false, which lets
    // callers pass on what the toolkit gave them.
    return widget && qobject_cast<const QMainWindow *>(widget->window());
}

bool isMainWindowTabBar(const QWidget *widget)
{
    const auto *bar = qobject_cast<const QTabBar *>(widget);
    // Triangular and vertical tab bars are left out, as the tab painting knows just a north and a
    // south form.
    return bar && (bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth)
        && inMainWindow(bar);
}

bool isMainWindowTabWidget(const QWidget *widget)
{
    // The tests match those for the tab bar, so that a tab widget and its bar are either both
    // painted here or both left to the base style.
    const auto *tabs = qobject_cast<const QTabWidget *>(widget);
    return tabs && tabs->tabShape() == QTabWidget::Rounded
        && (tabs->tabPosition() == QTabWidget::North || tabs->tabPosition() == QTabWidget::South)
        && inMainWindow(tabs);
}

bool isToolBoxPage(const QWidget *widget)
{
    // A tool box puts each page into a scroll area, so the way up from a page is viewport, scroll
    // area, tool box. Each step may end in null, and the page then does not count.
    const QWidget *viewport = widget ? widget->parentWidget() : nullptr;
    const auto *area = viewport ? qobject_cast<const QScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && qobject_cast<const QToolBox *>(area->parentWidget());
}

bool isToolBoxButton(const QWidget *widget)
{
    // The tabs are direct children of the tool box, while a button on a page has the page or
    // something deeper as its parent and is not matched.
    return qobject_cast<const QAbstractButton *>(widget) && qobject_cast<const QToolBox *>(widget->parentWidget());
}

bool onToolBar(const QWidget *widget)
{
    // Looks at the direct parent alone: a button nested in another widget on the bar keeps the
    // base look. A true result also proves that the widget and its parent exist, which the
    // painting of buttons relies on.
    return widget && qobject_cast<const QToolBar *>(widget->parentWidget());
}

bool isVerticalToolBar(const QWidget *toolBar)
{
    const auto *bar = qobject_cast<const QToolBar *>(toolBar);
    return bar && bar->orientation() == Qt::Vertical;
}

/** A rectangle by its inclusive corners, as the painting is laid out. */
QRect corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QLinearGradient down(const QRect &rect)
{
    // The gradient is anchored to the rectangle's own coordinates, so it has to be made from the
    // rectangle that is filled or from one that is meant to share its shading.
    return QLinearGradient(rect.left(), rect.top(), rect.left(), rect.bottom());
}

QLinearGradient across(const QRect &rect)
{
    return QLinearGradient(rect.left(), rect.top(), rect.right(), rect.top());
}

QLinearGradient along(const QRect &rect, bool vertical)
{
    // The shading runs across the thickness of a bar: top to bottom on a horizontal one, left to
    // right on a vertical one.
    return vertical ? across(rect) : down(rect);
}

QLinearGradient stops(QLinearGradient gradient, const QColor &begin, const QColor &middle, const QColor &end)
{
    gradient.setColorAt(0, begin);
    gradient.setColorAt(0.5, middle);
    gradient.setColorAt(1, end);
    return gradient;
}

QLinearGradient stops(QLinearGradient gradient, const QColor &begin, const QColor &end)
{
    gradient.setColorAt(0, begin);
    gradient.setColorAt(1, end);
    return gradient;
}

QLinearGradient toolBarGradient(QLinearGradient gradient, const StyleColors &c)
{
    // The middle colour holds from 0.4 to 0.6, which gives a flat band; on a bar 30 pixels thick
    // it covers about pixels 12 to 18.
    gradient.setColorAt(0, c.toolBarBegin);
    gradient.setColorAt(0.4, c.toolBarMiddle);
    gradient.setColorAt(0.6, c.toolBarMiddle);
    gradient.setColorAt(1, c.toolBarEnd);
    return gradient;
}

/** Draws the rectangle with a 1-pixel pen over (left, top) .. (right + 1, bottom + 1) of
 *  `rect`, as the toolkit strokes rectangles, filled with `fill`. */
void outline(QPainter *painter, const QRect &rect, const QColor &pen, const QBrush &fill = Qt::NoBrush)
{
    // The stroke reaches one pixel past the right and bottom of the rectangle, so callers shorten
    // it by one to stay inside: for an area of 0 to 9 they pass 0 to 8, and the border falls on 0
    // and 9. Pen and brush stay set afterwards.
    painter->setPen(pen);
    painter->setBrush(fill);
    painter->drawRect(rect);
}

void line(QPainter *painter, const QColor &colour, int x1, int y1, int x2, int y2)
{
    painter->setPen(colour);
    painter->drawLine(x1, y1, x2, y2);
}

int mnemonicFlag(const QStyle *style, const QStyleOption *option, const QWidget *widget)
{
    // The style hint decides whether the letter after an ampersand is underlined; in both cases
    // the ampersand itself is not shown.
    return style->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic
                                                                          : Qt::TextHideMnemonic;
}

} // namespace

WindowsModernStyle::WindowsModernStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_classic(QStyleFactory::create(QStringLiteral("Windows")))
{
}

WindowsModernStyle::~WindowsModernStyle() = default;

void WindowsModernStyle::polish(QPalette &palette)
{
    // The base style goes first because it may change the palette, and the System colours are
    // mixed from the final one.
    QProxyStyle::polish(palette);
    // Reset at each polish, so that a theme found earlier does not outlive a desktop that no
    // longer reports one.
    m_theme = StyleTheme::System;
    if (const std::optional<DesktopTheme> desktop = desktopTheme())
        m_theme = themeFromName(desktop->file, desktop->colour);
    // The palette polished here is the one the application is about to use.
    m_colors = StyleColors::forTheme(m_theme, palette);
}

void WindowsModernStyle::polish(QWidget *widget)
{
    // With WA_StyledBackground the toolkit asks for PE_Widget when it paints the widget's
    // background; without it the gradients for main windows, tool boxes and their pages would not
    // be drawn.
    if (qobject_cast<QMainWindow *>(widget)) {
        widget->setAttribute(Qt::WA_StyledBackground);
    } else if (qobject_cast<QToolBox *>(widget)) {
        widget->setAttribute(Qt::WA_StyledBackground);
        if (widget->layout())
            widget->layout()->setContentsMargins(2, 2, 2, 2);
    } else if (isToolBoxButton(widget)) {
        // WA_Hover repaints the tab when the mouse enters or leaves, which the hover colours need.
        widget->setAttribute(Qt::WA_Hover);
        QSizePolicy policy = widget->sizePolicy();
        // Marks the tabs for layoutSpacing(), which is told control types and not widgets: a tab
        // arrives there as PushButton, a page as DefaultType.
        policy.setControlType(QSizePolicy::PushButton);
        widget->setSizePolicy(policy);
    } else if (isToolBoxPage(widget)) {
        widget->setAttribute(Qt::WA_StyledBackground);
    }
    // Stands outside the chain above, so that a tab bar is still found when one of those branches
    // has already matched it.
    if (isMainWindowTabBar(widget))
        widget->setAttribute(Qt::WA_Hover);
    QProxyStyle::polish(widget);
}

void WindowsModernStyle::unpolish(QWidget *widget)
{
    // Uses the same tests as polish(), so attributes of widgets this style did not touch are left
    // alone.
    if (qobject_cast<QMainWindow *>(widget) || qobject_cast<QToolBox *>(widget) || isToolBoxPage(widget))
        widget->setAttribute(Qt::WA_StyledBackground, false);
    if (isToolBoxButton(widget) || isMainWindowTabBar(widget))
        widget->setAttribute(Qt::WA_Hover, false);
    QProxyStyle::unpolish(widget);
}

int WindowsModernStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_MenuButtonIndicator:
        return 12;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        // Keeps the icon still while a tool bar button is pressed; there the frame and its colours
        // show the state.
        if (onToolBar(widget))
            return 0;
        break;
    case PM_DockWidgetSeparatorExtent:
    case PM_DockWidgetTitleBarButtonMargin:
        return 4;
    case PM_TabBarBaseOverlap:
        // Lets the tabs end where the page begins, as no frame is drawn for them to overlap.
        if (isMainWindowTabWidget(widget) || isMainWindowTabBar(widget))
            return 0;
        break;
    case PM_MenuHMargin:
    case PM_MenuBarPanelWidth:
    case PM_ToolBarItemSpacing:
    case PM_ToolBarItemMargin:
        return 0;
    case PM_MenuVMargin:
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuBarVMargin:
    case PM_MenuBarHMargin:
    case PM_ToolBarFrameWidth:
        return 2;
    case PM_TabBarTabShiftVertical:
        // The test above has already proved that the widget is a tab bar, so the static cast
        // holds. The sign follows the side of the tabs: bars below the page shift the other way.
        if (isMainWindowTabBar(widget))
            return static_cast<const QTabBar *>(widget)->shape() == QTabBar::RoundedSouth ? -2 : 2;
        break;
    case PM_ToolBarIconSize:
        return 16;
    case PM_DockWidgetTitleMargin:
        return 3;
    case PM_LayoutVerticalSpacing:
        // Leaves the spacing of a tool box to layoutSpacing(), which knows its tabs from its pages.
        if (qobject_cast<const QToolBox *>(widget))
            return -1;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize WindowsModernStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                           const QWidget *widget) const
{
    switch (type) {
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            if (item->menuItemType == QStyleOptionMenuItem::Separator)
                return QSize(10, 3);
            // The 48 pixels are what drawMenuItem() keeps free beside the text, 32 on the left and
            // 16 on the right. A text 100 wide gives an item of 148, whose text area is again 100.
            // An item with a shortcut gets 12 more, to hold the two texts apart.
            const int shortcutColumn = item->text.contains(QLatin1Char('\t')) ? 60 : 48;
            return QSize(size.width() + shortcutColumn, 22);
        }
        break;
    case CT_MenuBarItem:
        return QSize(size.width() + 16, size.height() + 6);
    case CT_MenuBar:
        return QSize(size.width(), size.height() - 1);
    case CT_Menu:
        return size;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect WindowsModernStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    switch (element) {
    case SE_TabWidgetTabBar:
        // The classic style places the tab bar for the plain look drawn here. The factory returns
        // null for a style it does not know, and then the rectangle of the base style stays.
        if (isMainWindowTabWidget(widget) && m_classic)
            rect = m_classic->subElementRect(SE_TabWidgetTabBar, option, widget);
        break;
    case SE_TabWidgetTabContents:
        // The pages fill the pane: the main window draws no frame around them.
        if (isMainWindowTabWidget(widget) && m_classic)
            rect = m_classic->subElementRect(SE_TabWidgetTabPane, option, widget);
        break;
    case SE_DockWidgetCloseButton:
    case SE_DockWidgetFloatButton:
        // Moves both title buttons by the same amount, so the gap between them does not change.
        rect.translate(-2, 0);
        break;
    default:
        break;
    }
    return rect;
}

int WindowsModernStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                                      Qt::Orientation, const QStyleOption *, const QWidget *widget) const
{
    // The tool box rules apply to its own layout alone; other layouts that ask get an even 6.
    if (!qobject_cast<const QToolBox *>(widget))
        return 6;
    // A tab touches the page it opens, while a page keeps 3 pixels to the next tab, so a page
    // visibly belongs to the tab above it. Two tabs in a row fall through to 2.
    if (control1 == QSizePolicy::PushButton && control2 == QSizePolicy::DefaultType)
        return 0;
    if (control1 == QSizePolicy::DefaultType && control2 == QSizePolicy::PushButton)
        return 3;
    return 2;
}

// ---- painting -----------------------------------------------------------------------------

void WindowsModernStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const StyleColors &c = m_colors;
    const QRect r = option ? option->rect : QRect();
    if (!option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A custom element is no enumerator of the switch below, so it is tested before it. It gives a
    // widget the same background gradient as the main window.
    if (element == PE_CustomBase + 1) {
        QLinearGradient gradient = across(r);
        gradient.setColorAt(0, c.windowBegin);
        gradient.setColorAt(0.6, c.windowEnd);
        painter->fillRect(r, gradient);
        return;
    }
    switch (element) {
    case PE_Widget:
        if (qobject_cast<const QMainWindow *>(widget)) {
            QRect filled = r;
            if (const auto *status = widget->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly)) {
                // The status bar's strip is left out of the gradient, and a light line marks its
                // first row. In a window 600 high with a status bar of 22, the fill ends at row
                // 577 and the line lies on 578.
                filled.setBottom(filled.bottom() - status->height());
                line(painter, option->palette.color(QPalette::Light), filled.left(), filled.bottom() + 1,
                     filled.right(), filled.bottom() + 1);
            }
            // Made from the full rectangle, though the fill may be shorter; as the shading runs
            // sideways, the height makes no difference. From 0.6 on the end colour simply
            // continues.
            QLinearGradient gradient = across(r);
            gradient.setColorAt(0, c.windowBegin);
            gradient.setColorAt(0.6, c.windowEnd);
            painter->fillRect(filled, gradient);
            return;
        }
        if (qobject_cast<const QToolBox *>(widget)) {
            QLinearGradient gradient = across(r);
            // Before the first stop a gradient keeps that stop's colour, so the left 40 percent is
            // flat and the change begins after it.
            gradient.setColorAt(0.4, c.windowBegin);
            gradient.setColorAt(1, c.windowEnd);
            painter->fillRect(r, gradient);
            return;
        }
        if (isToolBoxPage(widget)) {
            QLinearGradient gradient = across(r);
            gradient.setColorAt(0.4, c.toolBarMiddle);
            gradient.setColorAt(1, c.toolBarBegin);
            painter->fillRect(r, gradient);
            return;
        }
        break;
    case PE_FrameMenu: {
        outline(painter, corners(r.left(), r.top(), r.right() - 1, r.bottom() - 1), c.menuBorder);
        if (const auto *menu = qobject_cast<const QMenu *>(widget)) {
            // The menu's parent is a menu bar just for a menu that was created on one; submenus
            // and context menus keep a closed border.
            const auto *bar = qobject_cast<const QMenuBar *>(menu->parentWidget());
            // Opens the border where the menu meets the bar item it drops from.
            if (bar && bar->activeAction() == menu->menuAction()) {
                const QRect item = bar->actionGeometry(menu->menuAction());
                // Paints over the top border from pixel 1 to two short of the item's width, so the
                // corners stay: for an item 60 wide, pixels 1 to 58.
                if (item.isValid())
                    line(painter, c.menuBackground, 1, 0, item.width() - 2, 0);
            }
        } else if (qobject_cast<const QToolBar *>(widget)) {
            painter->fillRect(corners(r.left() + 1, r.top() + 1, r.right() - 1, r.bottom() - 1),
                              toolBarGradient(along(r, isVerticalToolBar(widget)), c));
        }
        return;
    }
    case PE_FrameTabWidget:
        if (isMainWindowTabWidget(widget)) {
            // The pane is filled with the plain window colour and gets no frame; a selected tab
            // fades into the same colour and so seems to run into its page.
            painter->fillRect(r, option->palette.window());
            return;
        }
        break;
    case PE_FrameTabBarBase:
        if (isMainWindowTabBar(widget))
            return;
        break;
    case PE_PanelMenuBar:
    case PE_IndicatorDockWidgetResizeHandle:
        // Nothing is drawn, so the background behind the menu bar and the dock separators shows
        // through.
        return;
    case PE_PanelButtonTool:
        // The toolkit keeps this button class private, so it can be recognised by its name alone
        // and not by a cast.
        if (widget && widget->inherits("QDockWidgetTitleButton")) {
            const bool sunken = option->state & State_Sunken;
            if (sunken || (option->state & State_MouseOver))
                outline(painter, corners(r.left(), r.top(), r.right() - 1, r.bottom() - 1), c.itemBorder,
                        sunken ? c.pressedMiddle : c.hoverMiddle);
            return;
        }
        break;
    case PE_IndicatorButtonDropDown: {
        if (!onToolBar(widget))
            return;
        // Begins one pixel left of the arrow part, on the right border of the button beside it, so
        // that the two frames share one line and do not make a double one.
        const QRect frame = corners(r.left() - 1, r.top(), r.right() - 1, r.bottom() - 1);
        const bool sunken = option->state & State_Sunken;
        const bool hovered = (option->state & State_MouseOver) && (option->state & State_Enabled);
        if (hovered || sunken) {
            const bool vertical = isVerticalToolBar(widget->parentWidget());
            QBrush fill;
            // On a vertical bar the button's gradient runs sideways and has reached its end colour
            // here, so the arrow part continues in that flat colour.
            if (vertical)
                fill = sunken ? c.pressedEnd : c.hoverEnd;
            else if (sunken)
                fill = stops(down(frame), c.pressedBegin, c.pressedMiddle, c.pressedEnd);
            else
                fill = stops(down(frame), c.hoverBegin, c.hoverMiddle, c.hoverEnd);
            outline(painter, frame, c.itemBorder, fill);
        }
        // Drawn after the frame, whose fill would otherwise cover it; two pixels on each side keep
        // it clear of the border.
        QStyleOption arrow(*option);
        arrow.rect = r.adjusted(2, 2, -2, -2);
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
        return;
    }
    case PE_IndicatorToolBarHandle:
        drawToolBarHandle(option, painter);
        return;
    case PE_IndicatorToolBarSeparator:
        if (option->state & State_Horizontal) {
            // Two touching lines, dark then light, give an engraved look. Half of right - 1 and
            // half of right + 1 are one apart whatever the width: for columns 0 to 5 they fall on
            // 2 and 3.
            line(painter, c.separatorDark, (r.left() + r.right() - 1) / 2, r.top() + 2,
                 (r.left() + r.right() - 1) / 2, r.bottom() - 2);
            line(painter, c.separatorLight, (r.left() + r.right() + 1) / 2, r.top() + 2,
                 (r.left() + r.right() + 1) / 2, r.bottom() - 2);
        } else {
            line(painter, c.separatorDark, r.left() + 2, (r.top() + r.bottom() - 1) / 2, r.right() - 2,
                 (r.top() + r.bottom() - 1) / 2);
            line(painter, c.separatorLight, r.left() + 2, (r.top() + r.bottom() + 1) / 2, r.right() - 2,
                 (r.top() + r.bottom() + 1) / 2);
        }
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void WindowsModernStyle::drawToolBarHandle(const QStyleOption *option, QPainter *painter) const
{
    const QRect r = option->rect;
    const bool horizontal = option->state & State_Horizontal;
    const int extent = horizontal ? r.height() : r.width();
    if (extent < 0)
        return;
    // The dots start a fifth of the way in and keep clear of the last fifth, one every 5 pixels. A
    // length of 22 gives n = 4 and dots at 4, 9 and 14; below 5, n is 0 and a single dot is drawn
    // at the start.
    const int n = extent / 5;
    for (int i = n; i <= 4 * n; i += 5) {
        if (horizontal) {
            const int p = r.top() + i;
            // Each dot is a 2 by 2 light square with a dark one over it, shifted up and left by
            // one pixel. The dark one comes second, so the light one remains as an edge at the
            // lower right.
            painter->fillRect(corners(r.left() + 4, p + 1, r.left() + 5, p + 2), m_colors.handleLight);
            painter->fillRect(corners(r.left() + 3, p, r.left() + 4, p + 1), m_colors.handleDark);
        } else {
            const int p = r.left() + i;
            painter->fillRect(corners(p + 1, r.top() + 4, p + 2, r.top() + 5), m_colors.handleLight);
            painter->fillRect(corners(p, r.top() + 3, p + 1, r.top() + 4), m_colors.handleDark);
        }
    }
}

void WindowsModernStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (!option) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    switch (element) {
    case CE_ToolBar:
        drawToolBar(option, painter, widget);
        return;
    case CE_MenuItem:
        drawMenuItem(option, painter, widget);
        return;
    case CE_MenuEmptyArea:
        painter->fillRect(option->rect, m_colors.menuBackground);
        return;
    case CE_MenuBarItem:
        drawMenuBarItem(option, painter);
        return;
    case CE_MenuBarEmptyArea:
        return;
    case CE_Splitter:
        if (inMainWindow(widget))
            return;
        break;
    case CE_DockWidgetTitle:
        drawDockWidgetTitle(option, painter);
        return;
    case CE_ToolBoxTabShape: {
        const QRect r = option->rect;
        // Ends one row early because the outline below is filled from a rectangle that is one
        // pixel shorter.
        QLinearGradient gradient(r.left(), r.top(), r.left(), r.bottom() - 1);
        QColor pen = m_colors.borderDark;
        // Pressed is asked before hovering, as the mouse is normally over a tab being pressed and
        // both states are set.
        if (option->state & State_Sunken) {
            gradient = stops(gradient, m_colors.pressedBegin, m_colors.pressedEnd);
        } else if ((option->state & State_MouseOver) && (option->state & State_Enabled)) {
            gradient = stops(gradient, m_colors.hoverBegin, m_colors.hoverEnd);
        } else {
            gradient = stops(gradient, m_colors.toolBarMiddle, m_colors.toolBarEnd);
            pen = m_colors.borderLight;
        }
        outline(painter, corners(r.left(), r.top(), r.right() - 1, r.bottom() - 1), pen, gradient);
        return;
    }
    case CE_TabBarTabShape:
        if (isMainWindowTabBar(widget)) {
            drawMainWindowTab(option, painter);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void WindowsModernStyle::drawToolBar(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const StyleColors &c = m_colors;
    const bool vertical = !(option->state & State_Horizontal);
    QRect r = option->rect;
    if (qobject_cast<const QToolBar *>(widget)) {
        // A bar may be stretched far beyond its buttons, so its painted part is cut to end two
        // pixels after the last child and the window's gradient shows behind the rest.
        const QRect children = widget->childrenRect();
        if (vertical)
            r.setBottom(children.bottom() + 2);
        else
            r.setRight(children.right() + 2);
    }
    painter->save();
    // The three rectangles together leave out three pixels at each corner, which rounds it: at the
    // upper left these are (0,0), (1,0) and (0,1). The region replaces the painter's clip, hence
    // the save and restore around it.
    QRegion clip(corners(r.left() + 2, r.top(), r.right() - 2, r.bottom()));
    clip += corners(r.left(), r.top() + 2, r.right(), r.bottom() - 2);
    clip += corners(r.left() + 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    painter->setClipRegion(clip);
    painter->fillRect(r, toolBarGradient(along(r, vertical), c));
    // The dark line goes on the long side, at the bottom of a horizontal bar and at the right of a
    // vertical one; the short side gets the light line.
    line(painter, vertical ? c.borderLight : c.borderDark, r.left() + 2, r.bottom(), r.right() - 2, r.bottom());
    line(painter, vertical ? c.borderDark : c.borderLight, r.right(), r.top() + 2, r.right(), r.bottom() - 2);
    painter->setPen(c.borderLight);
    // Both lines stop two pixels before the corner; this point joins them along the rounding.
    painter->drawPoint(r.right() - 1, r.bottom() - 1);
    painter->restore();
}

void WindowsModernStyle::drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const StyleColors &c = m_colors;
    const QRect r = option->rect;
    const bool enabled = option->state & State_Enabled;
    const bool selected = option->state & State_Selected;
    // A disabled item under the mouse is painted like one at rest, so it does not look as if it
    // could be chosen.
    if (selected && enabled) {
        outline(painter, corners(r.left() + 1, r.top(), r.right() - 3, r.bottom() - 1), c.itemBorder, c.hoverBegin);
    } else {
        // The icon strip is 25 pixels wide, 0 to 24, and the background starts at 25. The gradient
        // is fixed to the painter's origin, so the strips of items below each other show the same
        // shading.
        painter->fillRect(corners(r.left(), r.top(), r.left() + 24, r.bottom()),
                          stops(QLinearGradient(0, 0, 25, 0), c.toolBarBegin, c.toolBarEnd));
        painter->fillRect(corners(r.left() + 25, r.top(), r.right(), r.bottom()), c.menuBackground);
    }

    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // Starts at the text column, so the icon strip runs on unbroken past the separator.
        line(painter, c.separatorDark, r.left() + 32, (r.top() + r.bottom()) / 2, r.right(), (r.top() + r.bottom()) / 2);
        return;
    }

    const QRect check = corners(r.left() + 2, r.top() + 1, r.left() + 21, r.bottom() - 2);
    // An item with an icon has no room for a check mark, so this frame shows that it is checked.
    // On a selected item it takes the stronger pressed colour, to stand out from the hover colour
    // around it.
    if (item->checked && enabled)
        outline(painter, check, c.itemBorder, selected ? c.pressedBegin : c.checkedBegin);
    if (!item->icon.isNull()) {
        const int size = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : selected ? QIcon::Active : QIcon::Normal;
        const QPixmap pixmap = item->icon.pixmap(QSize(size, size), painter->device()->devicePixelRatio(), mode,
                                                 item->checked ? QIcon::On : QIcon::Off);
        const QPoint centre((check.left() + check.right()) / 2, (check.top() + check.bottom()) / 2);
        // Measured in logical pixels: on a display with ratio 2 a pixmap of 32 pixels takes up 16
        // here, and the raw size would place it wrongly.
        QRect target(QPoint(), pixmap.deviceIndependentSize().toSize());
        target.moveCenter(centre);
        painter->drawPixmap(target, pixmap);
    } else if (item->checked) {
        QStyleOption mark;
        // initFrom() takes state and palette from the whole menu, so the state of the item has to
        // be put in afterwards, and the disabled text colour as well.
        mark.initFrom(widget);
        mark.rect = check;
        mark.state = option->state;
        if (!enabled)
            mark.palette.setBrush(QPalette::Text, mark.palette.brush(QPalette::Disabled, QPalette::Text));
        proxy()->drawPrimitive(PE_IndicatorMenuCheckMark, &mark, painter, widget);
    }

    const QRect textArea = corners(r.left() + 32, r.top() + 1, r.right() - 16, r.bottom() - 1);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | mnemonicFlag(proxy(), option, widget);
    QString text = item->text;
    // A tab character divides the label from the shortcut. "Open\tCtrl+O" draws "Ctrl+O" at the
    // right edge first, then the text is cut to "Open" for the left; without a tab the whole text
    // goes left.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        proxy()->drawItemText(painter, textArea, flags | Qt::AlignRight, option->palette, enabled, text.mid(tab + 1),
                              QPalette::Text);
        text.truncate(tab);
    }
    proxy()->drawItemText(painter, textArea, flags | Qt::AlignLeft, option->palette, enabled, text, QPalette::Text);

    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        QStyleOption arrow;
        arrow.initFrom(widget);
        // Fits into the 16 pixels kept free to the right of the text area, so it cannot cover a
        // shortcut. Of the state it keeps just whether the item is enabled.
        arrow.rect = corners(r.right() - 12, r.top() + 4, r.right() - 4, r.bottom() - 4);
        arrow.state = option->state & State_Enabled;
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
}

void WindowsModernStyle::drawMenuBarItem(const QStyleOption *option, QPainter *painter) const
{
    const StyleColors &c = m_colors;
    const QRect r = option->rect;
    const bool enabled = option->state & State_Enabled;
    // An open title reaches one row lower than a hovered one: its rectangle is not shortened at
    // the bottom, so the lower border falls below the item, towards the menu.
    if ((option->state & State_Sunken) && enabled)
        outline(painter, corners(r.left(), r.top(), r.right() - 1, r.bottom()), c.menuBorder,
                stops(down(r), c.menuTitleBegin, c.menuTitleEnd));
    else if ((option->state & State_Selected) && enabled)
        outline(painter, corners(r.left(), r.top(), r.right() - 1, r.bottom() - 1), c.itemBorder,
                stops(down(r), c.hoverBegin, c.hoverEnd));

    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item)
        return;
    const int flags = Qt::AlignCenter | Qt::TextSingleLine | mnemonicFlag(proxy(), option, nullptr);
    if (!item->icon.isNull()) {
        const int size = proxy()->pixelMetric(PM_SmallIconSize, option, nullptr);
        // An item with an icon shows it in place of its text.
        proxy()->drawItemPixmap(painter, r, flags, item->icon.pixmap(QSize(size, size), QIcon::Normal, QIcon::Off));
    } else {
        proxy()->drawItemText(painter, r, flags, option->palette, true, item->text, QPalette::Text);
    }
}

void WindowsModernStyle::drawDockWidgetTitle(const QStyleOption *option, QPainter *painter) const
{
    const QRect r = option->rect;
    painter->fillRect(r, stops(down(r), m_colors.toolBarBegin, m_colors.toolBarEnd));
    const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option);
    if (!dock)
        return;
    // Room for the buttons is taken off before the text is shortened. A title bar 200 wide
    // starting at 0 gives the text 6 to 195; with close and float buttons it ends at 159, which
    // leaves 154 pixels.
    QRect title = corners(r.left() + 6, r.top(), r.right() - 4, r.bottom());
    if (dock->closable)
        title.setRight(title.right() - 20);
    if (dock->floatable)
        title.setRight(title.right() - 16);
    const QString text = option->fontMetrics.elidedText(dock->title, Qt::ElideRight, title.width());
    proxy()->drawItemText(painter, title, Qt::AlignLeft | Qt::AlignVCenter, option->palette,
                          option->state & State_Enabled, text, QPalette::WindowText);
}

void WindowsModernStyle::drawMainWindowTab(const QStyleOption *option, QPainter *painter) const
{
    const StyleColors &c = m_colors;
    bool first = false;
    bool last = false;
    bool south = false;
    if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
        // A single tab is first and last at once. With another kind of option all three flags stay
        // false, and the tab is drawn as a middle one above the page.
        first = tab->position == QStyleOptionTab::Beginning || tab->position == QStyleOptionTab::OnlyOneTab;
        last = tab->position == QStyleOptionTab::End || tab->position == QStyleOptionTab::OnlyOneTab;
        south = tab->shape == QTabBar::RoundedSouth;
    }
    QRect r = option->rect;
    painter->save();
    const bool selected = option->state & State_Selected;
    // The selected tab spreads two pixels over each neighbour, which lifts it in front of them; at
    // the ends of the row it stays within its own rectangle. On the page side its border is pushed
    // outwards.
    if (selected) {
        if (!first)
            r.setLeft(r.left() - 2);
        r.setRight(last ? r.right() - 1 : r.right() + 1);
        if (south) {
            r.setTop(r.top() - 1);
            r.setBottom(r.bottom() - 1);
        } else {
            r.setBottom(r.bottom() + 1);
        }
    } else if (south) {
        if (last)
            r.setRight(r.right() - 1);
        // The clip is set before the rectangle moves up, so the upper border falls outside it and
        // the tab is open towards the page above. The right side allows one more pixel, for the
        // border shared with the next tab.
        painter->setClipRect(corners(r.left(), r.top(), r.right() + 1, r.bottom() - 1));
        r.setTop(r.top() - 1);
        r.setBottom(r.bottom() - 2);
    } else {
        r.setTop(r.top() + 1);
        if (last)
            r.setRight(r.right() - 1);
        // Here the lower border, one row below the rectangle, is cut off by the clip, which leaves
        // the tab open towards the page below.
        painter->setClipRect(corners(r.left(), r.top(), r.right() + 1, r.bottom()));
    }
    // Runs from the outer edge towards the page, so it is turned round for tabs below the page.
    QLinearGradient gradient = south ? QLinearGradient(r.left(), r.bottom(), r.left(), r.top()) : down(r);
    QColor pen = c.borderLight;
    if (selected) {
        gradient = stops(gradient, c.hoverBegin, option->palette.color(QPalette::Window));
        pen = c.borderDark;
    } else if ((option->state & State_MouseOver) && (option->state & State_Enabled)) {
        gradient = stops(gradient, c.hoverBegin, c.hoverEnd);
    } else {
        gradient = stops(gradient, c.toolBarMiddle, c.toolBarEnd);
    }
    outline(painter, r, pen, gradient);
    painter->restore();
}

void WindowsModernStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                            QPainter *painter, const QWidget *widget) const
{
    // The three tests are what drawToolBarButton() builds on: it casts the option without asking
    // and uses the widget's parent as a tool bar.
    if (control == CC_ToolButton && onToolBar(widget) && qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
        drawToolBarButton(option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void WindowsModernStyle::drawToolBarButton(const QStyleOptionComplex *complex, QPainter *painter,
                                           const QWidget *widget) const
{
    const StyleColors &c = m_colors;
    const auto *option = static_cast<const QStyleOptionToolButton *>(complex);
    const QRect button = proxy()->subControlRect(CC_ToolButton, option, SC_ToolButton, widget);
    const bool sunken = option->state & State_Sunken;
    // Pressing is tracked apart from the other states because it may concern the arrow part alone.
    // In that case the button itself is treated as hovered, not as pressed.
    State work = option->state & ~State_Sunken;
    bool buttonPressed = false;
    if (sunken) {
        if (option->activeSubControls & SC_ToolButton)
            buttonPressed = true;
        else if (option->activeSubControls & SC_ToolButtonMenu)
            work |= State_MouseOver;
    }

    bool hovered = false;
    bool checked = false;
    bool framed = true;
    if ((work & State_MouseOver) && (option->state & State_Enabled)) {
        hovered = true;
        checked = work & State_On;
    } else if (work & State_On) {
        checked = true;
    } else if (!buttonPressed) {
        // A button at rest gets no frame, and the gradient of the bar stays visible behind it.
        framed = false;
    }
    if (framed) {
        const QLinearGradient direction = along(button, isVerticalToolBar(widget->parentWidget()));
        QLinearGradient fill;
        // A checked button under the mouse takes the pressed colours; with the hover colours it
        // could not be told from an unchecked one.
        if (buttonPressed || (hovered && checked))
            fill = stops(direction, c.pressedBegin, c.pressedMiddle, c.pressedEnd);
        else if (hovered)
            fill = stops(direction, c.hoverBegin, c.hoverMiddle, c.hoverEnd);
        else
            fill = stops(direction, c.checkedBegin, c.checkedMiddle, c.checkedEnd);
        outline(painter, corners(button.left(), button.top(), button.right() - 1, button.bottom() - 1), c.itemBorder,
                fill);
    }

    QStyleOptionToolButton label(*option);
    const int frame = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
    // The label is inset by the frame width and drawn after the fill, which would otherwise cover
    // it.
    label.rect = button.adjusted(frame, frame, -frame, -frame);
    proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);

    if (option->subControls & SC_ToolButtonMenu) {
        QStyleOptionToolButton menu(*option);
        menu.rect = proxy()->subControlRect(CC_ToolButton, option, SC_ToolButtonMenu, widget);
        menu.state = option->state & ~State_Sunken;
        // A press on the button shows on the arrow part too, while a press on the arrow leaves the
        // button merely hovered. With neither pressed, the arrow part follows the mouse state it
        // was given.
        if (sunken && (option->activeSubControls & SC_ToolButton))
            menu.state |= State_MouseOver | State_Sunken;
        else if (sunken && (option->activeSubControls & SC_ToolButtonMenu))
            menu.state |= State_Sunken;
        proxy()->drawPrimitive(PE_IndicatorButtonDropDown, &menu, painter, widget);
    } else if (option->features & QStyleOptionToolButton::HasMenu) {
        const int m = proxy()->pixelMetric(PM_MenuButtonIndicator, option, widget);
        const QRect r = option->rect;
        QStyleOptionToolButton arrow(*option);
        // A small arrow in the lower right corner, for a button whose menu has no part of its own.
        // With the indicator at 12, a button 30 wide and 24 high gets the square from (21,16) to
        // (27,22). The height serves as the lower edge, which takes the rectangle to start at row
        // 0.
        arrow.rect = corners(r.right() + 4 - m, r.height() + 4 - m, r.right() - 2, r.height() - 2);
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
}
