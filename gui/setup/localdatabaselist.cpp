/*
 * Fills a list widget with the local databases known to LocalDBManager and gives their numbers
 * back to callers. Both getters read the number stored with an item, never its text.
 */
#include "setup/localdatabaselist.h"

#include "foundation/installpaths.h"
#include "setup/localdatabasenames.h"

#include "storage/localdbmanager.h"

LocalDatabaseList::LocalDatabaseList(QWidget *p_parent) : QListWidget(p_parent)
{
    setIconSize(QSize(48, 48));
    reload();
}

void LocalDatabaseList::reload()
{
    // This deletes the items, so no entry is current after a reload until one is chosen again.
    clear();
    const QIcon icon = InstallPaths::icon(QStringLiteral("campaign48"));
    for (unsigned int number : KELVOR::LocalDBManager::getInstance()->getDatabaseNumbers()) {
        const QString name = LocalDatabaseNames::nameOf(number);
        auto *item = new QListWidgetItem(icon, name.isEmpty() ? QString::number(number)
                                                              : QStringLiteral("%1 - %2").arg(number).arg(name));
        // The text may read "3 - Shop", which does not convert back to a number, so the number is
        // kept beside it.
        item->setData(Qt::UserRole, number);
        addItem(item);
    }
}

std::optional<unsigned int> LocalDatabaseList::currentNumber() const
{
    // An empty optional keeps "no entry" distinct from any number, 0 included.
    const QListWidgetItem *item = currentItem();
    if (!item)
        return std::nullopt;
    return item->data(Qt::UserRole).toUInt();
}

QList<unsigned int> LocalDatabaseList::numbers() const
{
    QList<unsigned int> list;
    for (int i = 0; i < count(); ++i)
        list << item(i)->data(Qt::UserRole).toUInt();
    return list;
}
