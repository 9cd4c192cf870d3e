#include "shell/settingsstore.h"

#include "campaign/enumerations.h"
#include "foundation/installpaths.h"
#include "shell/recentcampaigns.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <utility>

namespace {

const QString kMaxCount = QStringLiteral("RecentCampaigns/MaxCount");

std::unique_ptr<QSettings> oldStore()
{
    return std::make_unique<QSettings>(QStringLiteral("Orvin Dask Melloway"), QStringLiteral("KELVOR"));
}

/** The keys with a default, in the order in which they are written. */
QList<std::pair<QString, QVariant>> defaults(const QRect &p_screen, const QString &p_localeName)
{
    const int width = p_screen.right() - p_screen.left() + 1;
    const int height = p_screen.bottom() - p_screen.top() + 1;
    const QColor darkCyan(Qt::darkCyan);
    return {
        {QStringLiteral("General/Language"), p_localeName.section(QLatin1Char('_'), 0, 0)},
        {kMaxCount, 5},
        {QStringLiteral("General/ButtonHeight"), 25},
        {QStringLiteral("General/TabPosition"), 0},
        {QStringLiteral("General/CatChooser"), true},
        {QStringLiteral("General/ReportPath"), QDir::homePath()},
        {QStringLiteral("General/Username/InputType"), 0},
        {QStringLiteral("General/Currency"), 2},
        {QStringLiteral("General/Default/Order"), uint(KELVOR::deliveryStatusToInt(KELVOR::DeliveryStatus::NonDelivered))},
        {QStringLiteral("General/Default/Delivery"), uint(KELVOR::deliveryStatusToInt(KELVOR::DeliveryStatus::Delivered))},
        {QStringLiteral("General/Default/ActivityStatus"), uint(KELVOR::statusToInt(true))},
        {QStringLiteral("General/Default/Sex"), uint(KELVOR::sexToInt(KELVOR::Sex::Unknown))},
        {QStringLiteral("General/Default/PLUInCatalogue"), true},
        {QStringLiteral("General/Default/VendorLogin"), true},
        {QStringLiteral("General/Default/ModifIfDelivered"), false},
        {QStringLiteral("General/Default/NameModif"), true},
        {QStringLiteral("General/Default/IDModif"), false},
        {QStringLiteral("General/AutoSave/Interval"), QStringLiteral("1")},
        {QStringLiteral("General/AutoSave/State"), true},
        {QStringLiteral("General/Backup/State"), true},
        {QStringLiteral("General/NewPLU/Category"), 0},
        {QStringLiteral("General/NewPLU/Taxes"), 1},
        {QStringLiteral("General/NewPLU/ShowDialog"), false},
        {QStringLiteral("General/Reports/ShowSeparate"), false},
        {QStringLiteral("General/Charts/ShowSeparate"), false},
        {QStringLiteral("General/DialogBackgroundBlur"), false},
        {QStringLiteral("Order/AddPayment"), true},
        {QStringLiteral("Order/ShowReport"), true},
        {QStringLiteral("Order/InvoicePath"), QStringLiteral("Invoices/orderinv.html")},
        {QStringLiteral("Order/CustomerSameAsVendor"), false},
        {QStringLiteral("Order/ShowVendorCat"), false},
        {QStringLiteral("Order/StandartDialog"), true},
        {QStringLiteral("Delivery/InvoicePath"), QStringLiteral("Invoices/deliveryinv.html")},
        {QStringLiteral("POSScreen/WindowSize"), QSize(width, height)},
        {QStringLiteral("POSScreen/ButtonSize"), QSize(100, 65)},
        {QStringLiteral("POSScreen/ButtonCols"), (width - 300) / 100},
        {QStringLiteral("POSScreen/ButtonRows"), (height - 100) / 65},
        {QStringLiteral("POSScreen/SidebarWidth"), 300},
        {QStringLiteral("POSScreen/TopbarHeight"), 100},
        {QStringLiteral("POSScreen/MainScreenColor"), darkCyan},
        {QStringLiteral("POSCheckoutScreen/BackColor"), darkCyan},
        {QStringLiteral("POSCheckoutScreen/ShowDeliveryStateChooser"), true},
        {QStringLiteral("POSCheckoutScreen/ShowDeliveryAddress"), true},
        {QStringLiteral("POSCheckoutScreen/ShowNoPayment"), false},
    };
}

/** The invoice reports were XML files once; a stored XML path names a file that is gone. */
bool isInvoicePath(const QString &p_key)
{
    return p_key == QLatin1String("Order/InvoicePath") || p_key == QLatin1String("Delivery/InvoicePath");
}

} // namespace

void initDefaultSettings()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    initDefaultSettings(screen ? screen->geometry() : QRect(), QLocale::system().name(),
                        InstallPaths::examplesFolder());
}

void initDefaultSettings(const QRect &p_primaryScreen, const QString &p_systemLocaleName,
                         const QString &p_examplesFolder)
{
    QSettings settings;
    for (const auto &[key, value] : defaults(p_primaryScreen, p_systemLocaleName)) {
        const QString stored = settings.value(key).toString();
        if (!stored.isEmpty() && !(isInvoicePath(key) && stored.endsWith(QLatin1String(".xml"))))
            continue;
        settings.setValue(key, value);
        if (key == kMaxCount)
            addExampleCampaigns(p_examplesFolder);
    }
}

bool oldSettingsFound()
{
    return !oldStore()->value(QStringLiteral("general/language")).toString().isEmpty();
}

void convertOldSettings()
{
    QSettings settings;
    const auto old = oldStore();
    settings.setValue(QStringLiteral("General/Language"), old->value(QStringLiteral("general/language")));
    settings.setValue(QStringLiteral("General/ReportPath"), old->value(QStringLiteral("general/reportPath")));
    settings.setValue(QStringLiteral("General/Currency"), old->value(QStringLiteral("general/currency")));
    QStringList recent;
    for (int number = 1; number <= 5; ++number) {
        const QString path = old->value(QStringLiteral("frmStart/recente%1").arg(number)).toString();
        if (!path.isEmpty())
            recent.append(path);
    }
    settings.setValue(QStringLiteral("RecentCampaigns/List"), recent);
    old->clear();
}

void deleteOldSettings()
{
    oldStore()->clear();
}

void clearAllSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}
