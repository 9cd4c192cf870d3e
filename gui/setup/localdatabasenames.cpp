#include "setup/localdatabasenames.h"

#include "foundation/settingkeys.h"

#include "storage/localdbmanager.h"

#include <QStringList>

QString LocalDatabaseNames::nameOf(unsigned int p_number)
{
    // The settings may have lost the name (another user's settings, a database copied in
    // from elsewhere) or keep one of a database that went: the database knows its own.
    const QString stored = KELVOR::LocalDBManager::getInstance()->getCampaignName(p_number);
    return stored.isEmpty() ? SettingKeys::LocalDatabaseNames.value().value(qsizetype(p_number)) : stored;
}

void LocalDatabaseNames::setName(unsigned int p_number, const QString &p_name)
{
    QStringList names = SettingKeys::LocalDatabaseNames.value();
    while (names.size() <= qsizetype(p_number))
        names.append(QString());
    names[qsizetype(p_number)] = p_name;
    SettingKeys::LocalDatabaseNames.setValue(names);
}

void LocalDatabaseNames::forget(unsigned int p_number)
{
    QStringList names = SettingKeys::LocalDatabaseNames.value();
    if (qsizetype(p_number) >= names.size())
        return;
    names[qsizetype(p_number)].clear();
    // Blank names at the end stand for nothing.
    while (!names.isEmpty() && names.constLast().isEmpty())
        names.removeLast();
    SettingKeys::LocalDatabaseNames.setValue(names);
}
