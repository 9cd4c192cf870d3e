#include "foundation/settingkeys.h"

#include "campaign/currency.h"
#include "foundation/choicelists.h"
#include "foundation/columnfit.h"
#include "foundation/stackingsplitter.h"
#include "foundation/wrapfit.h"

#include "campaign/enumerations.h"

#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace {

template <class T> SettingRow row(const SettingKey<T> &p_key, const QVariant &p_written = QVariant())
{
    return {p_key.name(), QVariant::fromValue(p_key.missing()), p_written, false,
            [&p_key] { return QVariant::fromValue(p_key.value()); }};
}

template <class T> SettingRow invoiceRow(const SettingKey<T> &p_key, const QString &p_written)
{
    SettingRow made = row(p_key, p_written);
    made.replacesXml = true;
    return made;
}

/** The stored value when it is of that kind (the store keeps sizes and points typed);
 *  nothing otherwise. */
template <class T> std::optional<T> stored(const QString &p_key)
{
    const QVariant value = QSettings().value(p_key);
    if (value.typeId() != qMetaTypeId<T>())
        return std::nullopt;
    return value.value<T>();
}

} // namespace

int localeCurrencyIndex(const QString &p_localeName)
{
    // Read before the translations are installed: the codes, not the entries, whose names
    // are translated once.
    const qsizetype listed = KELVOR::Currency::getAllISOCodes().indexOf(
        QLocale(p_localeName).currencySymbol(QLocale::CurrencyIsoCode));
    return listed < 0 ? 0 : int(listed);
}

QList<SettingRow> settingRows(const QRect &p_screen, const QString &p_localeName)
{
    using namespace SettingKeys;
    const int width = p_screen.right() - p_screen.left() + 1;
    const int height = p_screen.bottom() - p_screen.top() + 1;
    const QColor darkCyan(Qt::darkCyan);
    return {
        row(Language, p_localeName.section(QLatin1Char('_'), 0, 0)),
        row(RecentMaxCount, 5),
        row(ButtonHeight, 25),
        row(TabPosition, 0),
        row(CatChooser, true),
        row(ReportPath, QDir::homePath()),
        row(UsernameInputType, 0),
        row(Currency, localeCurrencyIndex(p_localeName)),
        row(DefaultOrderStatus, uint(KELVOR::deliveryStatusToInt(KELVOR::DeliveryStatus::NonDelivered))),
        row(DefaultDeliveryStatus, uint(KELVOR::deliveryStatusToInt(KELVOR::DeliveryStatus::Delivered))),
        row(DefaultActivityStatus, uint(KELVOR::statusToInt(true))),
        row(DefaultSex, uint(KELVOR::sexToInt(KELVOR::Sex::Unknown))),
        row(DefaultPLUInCatalogue, true),
        row(DefaultVendorLogin, true),
        row(DefaultModifIfDelivered, false),
        row(DefaultNameModif, true),
        row(DefaultIDModif, false),
        // Written as a text, read as a number.
        row(AutoSaveInterval, QStringLiteral("1")),
        row(AutoSaveState, true),
        row(BackupState, true),
        row(NewPLUCategory, 0),
        row(NewPLUTaxes, 1),
        row(NewPLUShowDialog, false),
        row(ReportsShowSeparate, false),
        row(ChartsShowSeparate, false),
        row(DialogBackgroundBlur, false),
        row(FontSize, 10),
        row(OrderAddPayment, true),
        row(OrderShowReport, true),
        invoiceRow(OrderInvoicePath, QStringLiteral("Invoices/orderinv.html")),
        row(OrderCustomerSameAsVendor, false),
        row(OrderShowVendorCat, false),
        row(OrderStandardDialog, true),
        invoiceRow(DeliveryInvoicePath, QStringLiteral("Invoices/deliveryinv.html")),
        row(POSWindowSize, QSize(width, height)),
        row(POSButtonSize, QSize(100, 65)),
        row(POSButtonCols, (width - 300) / 100),
        row(POSButtonRows, (height - 100) / 65),
        row(POSSidebarWidth, 300),
        row(POSTopbarHeight, 100),
        row(POSMainScreenColor, darkCyan),
        row(POSCheckoutBackColor, darkCyan),
        row(POSCheckoutShowDeliveryStateChooser, true),
        row(POSCheckoutShowDeliveryAddress, true),
        row(POSCheckoutShowNoPayment, false),
        // Read only: start-up and the recent list write them as they go.
        row(AppVersion),
        row(RecentList),
        // Read only: nothing writes it.
        row(DefaultPLUStatus),
        row(Order2AddPayment),
        row(Order2ShowReport),
        row(Order2InvoicePath),
        row(Order2CustomerSameAsVendor),
        row(Order2ShowVendorCat),
    };
}

namespace {

/** The window property that says its size came from the settings: the user's own. */
constexpr char ChosenSizeProperty[] = "kelvorChosenSize";

// Every value set, even one equal to the stored one, makes the store write its whole file
// anew and sync it to disk: a window closed as it was opened writes nothing.
void storeIfChanged(QSettings &p_settings, const QString &p_key, int p_value)
{
    bool number = false;
    const int stored = p_settings.value(p_key).toInt(&number);
    if (!number || stored != p_value)
        p_settings.setValue(p_key, p_value);
}

template <class T> void storeIfChanged(QSettings &p_settings, const QString &p_key, const T &p_value)
{
    const QVariant stored = p_settings.value(p_key);
    if (stored.typeId() != qMetaTypeId<T>() || stored.value<T>() != p_value)
        p_settings.setValue(p_key, p_value);
}

} // namespace

void WindowGeometry::restore(QWidget *p_window, const QPoint &p_pos, const QSize &p_size) const
{
    // A window first opens large enough for its whole form.
    const std::optional<QSize> size = stored<QSize>(sizeKey());
    p_window->setProperty(ChosenSizeProperty, size.has_value());
    place(p_window, stored<QPoint>(posKey()).value_or(p_pos), size.value_or(p_size.expandedTo(p_window->sizeHint())));
}

bool WindowGeometry::sizeChosen(const QWidget *p_window)
{
    return p_window->property(ChosenSizeProperty).toBool();
}

void WindowGeometry::place(QWidget *p_window, QPoint p_pos, QSize p_size)
{
    // Never larger than the screen it opens on (a stored size from a larger screen
    // included), nor past its edges.
    if (const QScreen *screen = p_window->screen()) {
        const QRect room = screen->availableGeometry().adjusted(0, 0, -FrameRoom.width(), -FrameRoom.height());
        p_size = p_size.boundedTo(room.size()).expandedTo(p_window->minimumSize());
    }
    p_window->resize(p_size);
    p_window->move(p_pos);
    // Placed by the size it took: a form that needs more than was asked keeps its edge on
    // the screen as far as the screen holds it.
    keepOnScreen(p_window);
}

void WindowGeometry::keepOnScreen(QWidget *p_window)
{
    const QScreen *screen = p_window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry().adjusted(0, 0, -FrameRoom.width(), -FrameRoom.height());
    const QSize size = p_window->size();
    const QPoint pos = p_window->pos();
    const QPoint kept(std::clamp(pos.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
                      std::clamp(pos.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    if (kept != pos)
        p_window->move(kept);
}

namespace {

/** On a screen narrower than the window's forms, long names give their width back (wrapped
 *  in their labels, cut in their boxes and rows, whole in their drop-down lists), and then
 *  panes that may stand below each other do (StackingSplitter), before the window runs past
 *  the screen's edge. Whether they had to, the form being p_formWidth wide. */
bool narrowToScreen(QWidget *p_window, int p_formWidth)
{
    const QScreen *screen = p_window->screen();
    const int excess = screen ? p_formWidth - (screen->availableGeometry().width() - WindowGeometry::FrameRoom.width()) : 0;
    if (excess <= 0)
        return false;
    // The window's least size follows the widths given back before it takes a size.
    const auto measureAgain = [p_window] {
        WindowGeometry::measureAgain(p_window);
        if (QLayout *layout = p_window->layout())
            layout->activate();
    };
    WrapFit::wrapLongLines(p_window);
    narrowChoices(p_window, excess);
    ColumnFit::narrowFreeColumns(p_window);
    measureAgain();
    const auto tooWide = [p_window, screen] {
        return p_window->minimumSizeHint().width() > screen->availableGeometry().width() - WindowGeometry::FrameRoom.width();
    };
    // Lists of figures that may scroll across do so before panes leave their places.
    if (tooWide() && ColumnFit::scrollAcrossWhereShort(p_window))
        measureAgain();
    // Panes side by side that are still wider than the screen stand below each other.
    if (tooWide() && StackingSplitter::standAllBelow(p_window))
        measureAgain();
    return true;
}

/** Widens a window whose form comes to need more than the window has (a name filled in, a
 *  list's rows): a window with a minimum size of its own does not follow its layout. */
class FormFollower : public QObject
{
public:
    explicit FormFollower(QWidget *p_window) : QObject(p_window), m_window(p_window)
    {
        setObjectName(QStringLiteral("formFollower"));
        p_window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override
    {
        const bool laidOut = p_event->type() == QEvent::LayoutRequest || p_event->type() == QEvent::Show;
        if (p_watched == m_window && laidOut && m_window->isVisible()) {
            QSize needed = m_window->minimumSizeHint();
            if (narrowToScreen(m_window, needed.width()))
                needed = m_window->minimumSizeHint();
            // Shown, a window of no chosen size widens once more to its form: its panes'
            // lists and names are measured in full only now.
            if (p_event->type() == QEvent::Show && !WindowGeometry::sizeChosen(m_window))
                needed = needed.expandedTo(m_window->sizeHint());
            if (needed.width() > m_window->width() || needed.height() > m_window->height())
                WindowGeometry::place(m_window, m_window->pos(), m_window->size().expandedTo(needed));
            lowerToForm();
            m_seen = m_window->size();
        }
        return QObject::eventFilter(p_watched, p_event);
    }

private:
    /** Widened (by its layout, to a longer text, or above), a window of no chosen size that
     *  stood at its form's height comes to the form's height at its new width: a text that
     *  wraps in fewer lines leaves no blank band below the form. */
    void lowerToForm()
    {
        const QLayout *layout = m_window->layout();
        if (!m_seen.isValid() || WindowGeometry::sizeChosen(m_window) || !layout || !layout->hasHeightForWidth()
            || m_window->width() <= m_seen.width() || m_window->height() != m_seen.height()
            || m_seen.height() > layout->totalHeightForWidth(m_seen.width()))
            return;
        const int height = std::max(m_window->minimumSizeHint().height(), layout->totalHeightForWidth(m_window->width()));
        if (height < m_window->height())
            WindowGeometry::place(m_window, m_window->pos(), QSize(m_window->width(), height));
    }

    QWidget *m_window;
    /** The window's size as the follower last saw it. */
    QSize m_seen;
};

/** Drops the size a combo box measured before its items came, so that the window's size
 *  hint counts with them (it would measure again only once shown). */
void measureCombosAgain(QWidget *p_window)
{
    const QList<QComboBox *> combos = p_window->findChildren<QComboBox *>();
    for (QComboBox *combo : combos) {
        if (combo->sizeAdjustPolicy() != QComboBox::AdjustToContentsOnFirstShow || combo->isVisible())
            continue;
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    }
}

} // namespace

void WindowGeometry::measureAgain(QWidget *p_widget)
{
    // A layout hears of a change within a widget it holds only through that widget's
    // events, one level at a time; a layout within another is measured anew only as the
    // outer one is laid out.
    const QList<QLayout *> layouts = p_widget->findChildren<QLayout *>();
    for (QLayout *layout : layouts)
        layout->invalidate();
    const QList<QWidget *> widgets = p_widget->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        widget->updateGeometry();
    p_widget->updateGeometry();
}

void WindowGeometry::fitToForm(QWidget *p_window)
{
    ColumnFit::fitPending(p_window);
    measureCombosAgain(p_window);
    narrowToScreen(p_window, p_window->minimumSizeHint().width());
    // A dialog of a fixed size takes its size hint as it is now, its lists filled, within
    // the screen: a long name in it does not push it past the screen's edges.
    if (p_window->minimumSize() == p_window->maximumSize() && p_window->sizeHint().isValid()) {
        QSize fixed = p_window->sizeHint();
        if (const QScreen *screen = p_window->screen())
            fixed = fixed.boundedTo(screen->availableGeometry().size() - FrameRoom).expandedTo(p_window->minimumSizeHint());
        p_window->setFixedSize(fixed);
    }
    if (!p_window->findChild<QObject *>(QStringLiteral("formFollower"), Qt::FindDirectChildrenOnly))
        new FormFollower(p_window);
    // A window placed from its stored geometry keeps the user's size; another opens at
    // least at its size hint, measured now that it is polished and its lists are filled
    // (a default size was given before).
    if (p_window->testAttribute(Qt::WA_Moved)) {
        QSize size = p_window->size().expandedTo(p_window->minimumSizeHint());
        if (!sizeChosen(p_window))
            size = size.expandedTo(p_window->sizeHint());
        place(p_window, p_window->pos(), size);
        return;
    }
    const QSize hint = p_window->sizeHint();
    const QSize size = (p_window->testAttribute(Qt::WA_Resized) ? p_window->size().expandedTo(hint) : hint)
                           .expandedTo(p_window->minimumSizeHint());
    const QScreen *screen = p_window->screen();
    p_window->resize(screen ? size.boundedTo(screen->availableGeometry().size() - FrameRoom) : size);
}

void WindowGeometry::save(const QWidget *p_window) const
{
    QSettings settings;
    storeIfChanged(settings, posKey(), p_window->pos());
    storeIfChanged(settings, sizeKey(), QSize(p_window->geometry().width(), p_window->geometry().height()));
}

void WindowGeometry::shareOut(QSplitter *p_splitter, const QList<int> &p_weights)
{
    const bool across = p_splitter->orientation() == Qt::Horizontal;
    QList<int> sizes = p_splitter->sizes();
    int room = 0;
    for (int size : std::as_const(sizes))
        room += size;
    QList<int> wanted;
    int wantedAll = 0;
    int weights = 0;
    for (int pane = 0; pane < sizes.size(); ++pane) {
        const QSize hint = p_splitter->widget(pane)->sizeHint();
        wanted << std::max(0, across ? hint.width() : hint.height());
        wantedAll += wanted.last();
        weights += p_weights.value(pane, 1);
    }
    if (room <= 0 || wantedAll <= 0)
        return;
    for (int pane = 0; pane < sizes.size(); ++pane) {
        sizes[pane] = wantedAll <= room ? wanted.at(pane) + (room - wantedAll) * p_weights.value(pane, 1) / std::max(1, weights)
                                        : int(qint64(room) * wanted.at(pane) / wantedAll);
    }
    p_splitter->setSizes(sizes);
}

void WindowGeometry::restoreSplitter(QSplitter *p_splitter, const QString &p_group) const
{
    QList<int> sizes = p_splitter->sizes();
    const QSettings settings;
    for (int pane = 0; pane < sizes.size(); ++pane) {
        bool number = false;
        const int size = settings.value(splitterKey(p_group, pane)).toInt(&number);
        if (number)
            sizes[pane] = size;
    }
    p_splitter->setSizes(sizes);
}

void WindowGeometry::saveSplitter(const QSplitter *p_splitter, const QString &p_group) const
{
    QSettings settings;
    const QList<int> sizes = p_splitter->sizes();
    for (int pane = 0; pane < sizes.size(); ++pane)
        storeIfChanged(settings, splitterKey(p_group, pane), sizes.at(pane));
}

void WindowGeometry::restoreColumns(QTableView *p_table, const QString &p_group, const QList<int> &p_defaults) const
{
    const QSettings settings;
    for (int column = 0; column < p_defaults.size(); ++column) {
        bool number = false;
        const int width = settings.value(splitterKey(p_group, column)).toInt(&number);
        p_table->setColumnWidth(column, number ? width : p_defaults.at(column));
    }
}

void WindowGeometry::saveColumns(const QTableView *p_table, const QString &p_group) const
{
    QSettings settings;
    const int columns = p_table->model() ? p_table->model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column)
        storeIfChanged(settings, splitterKey(p_group, column), p_table->columnWidth(column));
}
