/*
 * Fills the settings store with defaults and takes over or discards the settings of the previous
 * major version. The defaults come as rows from settingRows() and are written only where the
 * stored value does not count. The older settings live in a separate store, which oldStore() opens
 * afresh for each call.
 */
#include "shell/settingsstore.h"

#include "foundation/installpaths.h"
#include "foundation/settingkeys.h"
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

// This constructor uses the native format whatever default format has been set, unlike the plain
// QSettings objects in the functions below.
std::unique_ptr<QSettings> oldStore()
{
    return std::make_unique<QSettings>(QStringLiteral("Orvin Dask Melloway"), QStringLiteral("KELVOR"));
}

} // namespace

void initDefaultSettings()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the rows are computed from a null rectangle.
    initDefaultSettings(screen ? screen->geometry() : QRect(), QLocale::system().name(),
                        InstallPaths::examplesFolder());
}

void initDefaultSettings(const QRect &p_primaryScreen, const QString &p_systemLocaleName,
                         const QString &p_examplesFolder)
{
    QSettings settings;
    for (const SettingRow &row : settingRows(p_primaryScreen, p_systemLocaleName)) {
        // A row without a valid default is never written.
        if (!row.written.isValid())
            continue;
        const QString stored = settings.value(row.name).toString();
        // A stored text is kept, except in a row with replacesXml set, where a value ending in
        // ".xml" gives way to the default.
        if (!stored.isEmpty() && !(row.replacesXml && stored.endsWith(QLatin1String(".xml"))))
            continue;
        settings.setValue(row.name, row.written);
        // Must follow the setValue() above: adding a campaign trims the list to this count, and a
        // count still missing would trim it to nothing.
        if (row.name == SettingKeys::RecentMaxCount.name())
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
    settings.setValue(SettingKeys::Language.name(), old->value(QStringLiteral("general/language")));
    settings.setValue(SettingKeys::ReportPath.name(), old->value(QStringLiteral("general/reportPath")));
    settings.setValue(SettingKeys::Currency.name(), old->value(QStringLiteral("general/currency")));
    QStringList recent;
    for (int number = 1; number <= 5; ++number) {
        const QString path = old->value(QStringLiteral("frmStart/recente%1").arg(number)).toString();
        if (!path.isEmpty())
            recent.append(path);
    }
    // Replaces the current list. The old entries keep their order, and empty ones are left out.
    settings.setValue(SettingKeys::RecentList.name(), recent);
    // Comes last because every value above is read from this store.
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
