/*
 * Keeps the recent campaign list in the settings and works out how local database entries are
 * shown. Each function that changes the list reads it whole, edits a copy and writes it back.
 * Reading through recentCampaigns() first takes over the older numbered keys, which replaces the
 * stored list and does not merge with it.
 */
#include "shell/recentcampaigns.h"
#include "foundation/settingkeys.h"
#include "setup/localdatabasenames.h"

#include "storage/localdbmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {


void trimToMaxCount(const QSettings &p_settings, QStringList &p_list)
{
    // A missing or non-numeric count reads as 0 and a negative one is raised to 0; both empty the
    // list, so the count has to be stored before entries are added.
    const qsizetype maxCount = std::max(0, p_settings.value(SettingKeys::RecentMaxCount.name()).toInt());
    if (p_list.size() > maxCount)
        p_list.resize(maxCount);
}

QString olderKey(int p_number)
{
    return QStringLiteral("RecentCampaigns/%1").arg(p_number);
}

} // namespace

QStringList recentCampaigns()
{
    QSettings settings;
    // The first numbered key alone decides whether there is anything to take over. The loop
    // removes it with the others, so the next call skips this block.
    if (!settings.value(olderKey(1)).toString().isEmpty()) {
        QStringList older;
        for (int number = 1; number <= 5; ++number) {
            older.append(settings.value(olderKey(number)).toString());
            settings.remove(olderKey(number));
        }
        trimToMaxCount(settings, older);
        settings.setValue(SettingKeys::RecentList.name(), older);
        settings.sync();
    }
    return settings.value(SettingKeys::RecentList.name()).toStringList();
}

void addRecentCampaign(const QString &p_path)
{
    QSettings settings;
    QStringList list = settings.value(SettingKeys::RecentList.name()).toStringList();
    // With A, B, C stored, adding C gives C, A, B, while adding D gives D, A, B, C before
    // trimming.
    const qsizetype found = list.indexOf(p_path);
    if (found >= 0)
        list.move(found, 0);
    else
        list.prepend(p_path);
    // Done before trimming, so that empty entries do not use up places. It also drops an empty
    // p_path just put at the head.
    list.removeAll(QString());
    trimToMaxCount(settings, list);
    settings.setValue(SettingKeys::RecentList.name(), list);
}

void removeRecentCampaign(const QString &p_path)
{
    QSettings settings;
    QStringList list = settings.value(SettingKeys::RecentList.name()).toStringList();
    list.removeAll(p_path);
    settings.setValue(SettingKeys::RecentList.name(), list);
}

std::optional<int> localDatabaseOf(const QString &p_entry)
{
    bool number = false;
    // Works on a copy because remove() edits in place. "localdb:12" leaves "12" and gives 12; a
    // file path does not convert and gives nothing.
    const int given = QString(p_entry).remove(QStringLiteral("localdb:")).toInt(&number, 10);
    return number ? std::optional<int>(given) : std::nullopt;
}

std::optional<QString> localDatabaseText(const QString &p_entry)
{
    const std::optional<int> number = localDatabaseOf(p_entry);
    // A text such as "-1" does read as a number, and the unsigned casts below would turn it into a
    // huge one.
    if (!number || *number < 0)
        return std::nullopt;
    QString name = LocalDatabaseNames::nameOf(unsigned(*number));
    if (name.isEmpty())
        name = QCoreApplication::translate("RecentCampaigns", "Local database %1").arg(*number);
    const QString file = KELVOR::LocalDBManager::getInstance()->getDatabaseFullPath(unsigned(*number));
    // Both texts go in through one arg() call, so a "%2" inside a campaign name is not taken for a
    // placeholder.
    return QCoreApplication::translate("RecentCampaigns", "%1 (%2)").arg(name, QDir::toNativeSeparators(file));
}

void addExampleCampaigns(const QString &p_folder)
{
    const QFileInfoList entries = QDir(p_folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                               QDir::Name | QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName().endsWith(QLatin1String(".kvl")))
            addRecentCampaign(entry.absoluteFilePath());
    }
}
