#pragma once
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QSplitter;
class QTableView;
class QWidget;

// The keys of the application settings store, each named once here with the value it reads
// as when missing. The first-start writer (`initDefaultSettings`) walks `settingRows()`, the
// same table, so a key's written default and its missing default stand side by side: where
// they differ (General/ButtonHeight: 25 written, 0 when missing) the table shows both.
//
// A new window's keys: add a `SettingKey` below (or a `WindowGeometry` prefix for its
// position, size and splitters), and a row in `settingRows()` when start-up writes a default.

/** One key of the store and the value it reads as when it is absent or holds a value of
 *  another kind. Present values convert as the toolkit converts them (a text that is no
 *  number reads as 0). Every call makes its own short-lived QSettings. */
template <class T> class SettingKey
{
public:
    SettingKey(const char *p_name, T p_missing) : m_name(QString::fromLatin1(p_name)), m_missing(std::move(p_missing)) {}
    SettingKey(QString p_name, T p_missing) : m_name(std::move(p_name)), m_missing(std::move(p_missing)) {}

    const QString &name() const { return m_name; }
    const T &missing() const { return m_missing; }

    T value() const
    {
        const QVariant stored = QSettings().value(m_name);
        return stored.isValid() && stored.canConvert<T>() ? stored.value<T>() : m_missing;
    }
    void setValue(const T &p_value) const
    {
        QSettings store;
        setValue(store, p_value);
    }
    /** Into a store the caller holds: several keys written at once reach the file together. */
    void setValue(QSettings &p_store, const T &p_value) const { p_store.setValue(m_name, QVariant::fromValue(p_value)); }

private:
    QString m_name;
    T m_missing;
};

namespace SettingKeys {

inline const SettingKey<QString> Language{"General/Language", QString()};
inline const SettingKey<int> AppVersion{"General/AppVersion", 0};
inline const SettingKey<int> RecentMaxCount{"RecentCampaigns/MaxCount", 0};
inline const SettingKey<QStringList> RecentList{"RecentCampaigns/List", QStringList()};
inline const SettingKey<int> ButtonHeight{"General/ButtonHeight", 0};
inline const SettingKey<int> TabPosition{"General/TabPosition", 0};
inline const SettingKey<bool> CatChooser{"General/CatChooser", false};
inline const SettingKey<QString> ReportPath{"General/ReportPath", QString()};
inline const SettingKey<int> UsernameInputType{"General/Username/InputType", 0};
inline const SettingKey<int> Currency{"General/Currency", 0};
inline const SettingKey<uint> DefaultOrderStatus{"General/Default/Order", 0};
inline const SettingKey<uint> DefaultDeliveryStatus{"General/Default/Delivery", 0};
inline const SettingKey<uint> DefaultActivityStatus{"General/Default/ActivityStatus", 0};
inline const SettingKey<uint> DefaultSex{"General/Default/Sex", 0};
inline const SettingKey<bool> DefaultPLUInCatalogue{"General/Default/PLUInCatalogue", false};
// The status a new PLU starts with (0 active, 1 inactive).
inline const SettingKey<uint> DefaultPLUStatus{"General/Default/PLU", 0};
inline const SettingKey<bool> DefaultVendorLogin{"General/Default/VendorLogin", false};
inline const SettingKey<bool> DefaultModifIfDelivered{"General/Default/ModifIfDelivered", false};
inline const SettingKey<bool> DefaultNameModif{"General/Default/NameModif", false};
inline const SettingKey<bool> DefaultIDModif{"General/Default/IDModif", false};
inline const SettingKey<int> AutoSaveInterval{"General/AutoSave/Interval", 0};
inline const SettingKey<bool> AutoSaveState{"General/AutoSave/State", false};
inline const SettingKey<bool> BackupState{"General/Backup/State", false};
inline const SettingKey<int> NewPLUCategory{"General/NewPLU/Category", 0};
inline const SettingKey<int> NewPLUTaxes{"General/NewPLU/Taxes", 0};
inline const SettingKey<bool> NewPLUShowDialog{"General/NewPLU/ShowDialog", false};
inline const SettingKey<bool> ReportsShowSeparate{"General/Reports/ShowSeparate", false};
inline const SettingKey<bool> ChartsShowSeparate{"General/Charts/ShowSeparate", false};
inline const SettingKey<bool> DialogBackgroundBlur{"General/DialogBackgroundBlur", false};
// The point size of the text of the program's windows; the options offer LeastFontSize to
// MostFontSize, and a size stored outside them reads as the nearest offered one.
inline const SettingKey<int> FontSize{"General/FontSize", 10};
constexpr int LeastFontSize = 8;
constexpr int MostFontSize = 14;
inline const SettingKey<bool> OrderAddPayment{"Order/AddPayment", false};
inline const SettingKey<bool> OrderShowReport{"Order/ShowReport", false};
inline const SettingKey<QString> OrderInvoicePath{"Order/InvoicePath", QString()};
inline const SettingKey<bool> OrderCustomerSameAsVendor{"Order/CustomerSameAsVendor", false};
inline const SettingKey<bool> OrderShowVendorCat{"Order/ShowVendorCat", false};
inline const SettingKey<bool> OrderStandardDialog{"Order/StandartDialog", false};
inline const SettingKey<QString> DeliveryInvoicePath{"Delivery/InvoicePath", QString()};
// The second order series' dialog: nothing writes these but the user's own settings file.
inline const SettingKey<bool> Order2AddPayment{"Order2/AddPayment", false};
inline const SettingKey<bool> Order2ShowReport{"Order2/ShowReport", false};
inline const SettingKey<QString> Order2InvoicePath{"Order2/InvoicePath", QString()};
inline const SettingKey<bool> Order2CustomerSameAsVendor{"Order2/CustomerSameAsVendor", false};
inline const SettingKey<bool> Order2ShowVendorCat{"Order2/ShowVendorCat", false};
inline const SettingKey<QSize> POSWindowSize{"POSScreen/WindowSize", QSize()};
inline const SettingKey<QSize> POSButtonSize{"POSScreen/ButtonSize", QSize()};
inline const SettingKey<int> POSButtonCols{"POSScreen/ButtonCols", 0};
inline const SettingKey<int> POSButtonRows{"POSScreen/ButtonRows", 0};
inline const SettingKey<int> POSSidebarWidth{"POSScreen/SidebarWidth", 0};
inline const SettingKey<int> POSTopbarHeight{"POSScreen/TopbarHeight", 0};
inline const SettingKey<QColor> POSMainScreenColor{"POSScreen/MainScreenColor", QColor()};
inline const SettingKey<QColor> POSCheckoutBackColor{"POSCheckoutScreen/BackColor", QColor()};
inline const SettingKey<bool> POSCheckoutShowDeliveryStateChooser{"POSCheckoutScreen/ShowDeliveryStateChooser", false};
inline const SettingKey<bool> POSCheckoutShowDeliveryAddress{"POSCheckoutScreen/ShowDeliveryAddress", false};
inline const SettingKey<bool> POSCheckoutShowNoPayment{"POSCheckoutScreen/ShowNoPayment", false};
// 0 "Cannot Be Sold", 1 "Can Be Sold": a number, not a switch.
inline const SettingKey<int> DefaultProductCanBeSold{"General/Default/ProductCanBeSold", 0};
// Entry n names local database number n ("n.db"); empty entries stand for no database.
inline const SettingKey<QStringList> LocalDatabaseNames{"LocalDatabases/Names", QStringList()};
// The MySQL hosts typed before, the last one first.
inline const SettingKey<QStringList> PreviousHosts{"Database/PreviousHosts", QStringList()};
// SHA-256 digests (hex) of the campaign-server certificates the user chose to trust.
inline const SettingKey<QStringList> TrustedCertificates{"Network/TrustedCertificates", QStringList()};

/** Where the user left the divider between a page's list and its panel (the page named by
 *  its row): the panel's width while it stands beside the list, its height while it stands
 *  below ("ObjectPages/<page>/PanelBeside", ".../PanelBelow"); 0 while the divider was
 *  never moved. */
inline SettingKey<int> panelExtent(const QString &p_page, Qt::Orientation p_placement)
{
    return {QStringLiteral("ObjectPages/%1/%2")
                .arg(p_page, p_placement == Qt::Horizontal ? QStringLiteral("PanelBeside") : QStringLiteral("PanelBelow")),
            0};
}

} // namespace SettingKeys

/** A row of the settings table: a key, what it reads as when missing, and what the
 *  first-start writer stores when it is missing (invalid: the writer leaves it alone). */
struct SettingRow
{
    QString name;
    QVariant missing;
    QVariant written;
    /** The writer also replaces a stored text ending with ".xml" (the invoice reports were
     *  XML files once). */
    bool replacesXml = false;
    /** What a reader of the key gets now, converted to the key's kind. */
    std::function<QVariant()> read;
};

/** The position in the built-in currency list of the currency of a locale ("en_US": the US
 *  dollar, "fr_FR": the euro); the first entry where the list does not hold it. New
 *  campaigns start in that currency unless the user chose another in the options. */
int localeCurrencyIndex(const QString &p_localeName);

/** Every key of `SettingKeys`, in the order the first-start writer handles them, with the
 *  written defaults for a machine whose primary screen and system locale are given. */
QList<SettingRow> settingRows(const QRect &p_primaryScreen, const QString &p_systemLocaleName);

/** Stores and restores a window's position, size and splitter sizes under its key prefix
 *  ("frmOrder" gives "frmOrder/pos", "frmOrder/size" and "frmOrder/MainSplitters/0"...). A
 *  value missing or of another kind leaves the window or splitter as it is. */
class WindowGeometry
{
public:
    /** What a window manager's frame and title bar add to a window. */
    static constexpr QSize FrameRoom{8, 32};

    explicit WindowGeometry(QString p_prefix) : m_prefix(std::move(p_prefix)) {}

    QString posKey() const { return m_prefix + QStringLiteral("/pos"); }
    QString sizeKey() const { return m_prefix + QStringLiteral("/size"); }
    QString splitterKey(const QString &p_group, int p_pane) const
    {
        return QStringLiteral("%1/%2/%3").arg(m_prefix, p_group).arg(p_pane);
    }

    /** Places the window; `p_pos` and `p_size` are taken when nothing is stored, the size
     *  widened to the window's size hint. The window is kept inside its screen's available
     *  area, with room for the frame and title bar (FrameRoom). */
    void restore(QWidget *p_window, const QPoint &p_pos, const QSize &p_size) const;
    void save(const QWidget *p_window) const;
    /** Gives the window that place and size, kept inside its screen's available area with
     *  room for the frame and title bar. */
    static void place(QWidget *p_window, QPoint p_pos, QSize p_size);
    /** Whether the window's size came from the settings: the user's own. */
    static bool sizeChosen(const QWidget *p_window);
    /** Moves the window, at its size, back inside its screen's available area with room
     *  for the frame and title bar, as far as the area holds it. */
    static void keepOnScreen(QWidget *p_window);
    /** Before a window is first shown: a window placed from stored settings (moved) keeps
     *  its size, widened to what its form needs at least, and is kept on its screen; any
     *  other opens at least at its size hint, within its screen, where the toolkit places
     *  it. */
    static void fitToForm(QWidget *p_window);
    /** Drops what the layouts of the widget and of all within it measured, so that their
     *  size hints count a change made now (a box narrowed, a label wrapped) rather than only
     *  once their events come. */
    static void measureAgain(QWidget *p_widget);
    /** Shares the splitter's room out: each pane first gets the size it would like (its
     *  size hint), the rest goes by the weights; short of room, the panes get what they
     *  would like in proportion. For a splitter on screen, before stored sizes are put. */
    static void shareOut(QSplitter *p_splitter, const QList<int> &p_weights);
    /** Splitter sizes pane by pane under "<prefix>/<group>/<pane>". */
    void restoreSplitter(QSplitter *p_splitter, const QString &p_group) const;
    void saveSplitter(const QSplitter *p_splitter, const QString &p_group) const;
    /** Column widths column by column under "<prefix>/<group>/<column>"; p_defaults
     *  where nothing is stored. */
    void restoreColumns(QTableView *p_table, const QString &p_group, const QList<int> &p_defaults) const;
    void saveColumns(const QTableView *p_table, const QString &p_group) const;

private:
    QString m_prefix;
};
