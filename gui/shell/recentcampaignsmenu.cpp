#include "shell/recentcampaignsmenu.h"

#include "foundation/installpaths.h"
#include "shell/recentcampaigns.h"

#include <QAction>
#include <QMenu>

RecentCampaignsMenu::RecentCampaignsMenu(QMenu *p_menu, QObject *p_parent) : QObject(p_parent), m_menu(p_menu)
{
    connect(m_menu, &QMenu::aboutToShow, this, &RecentCampaignsMenu::fill);
    fill();
}

void RecentCampaignsMenu::fill()
{
    m_menu->clear();
    const QIcon icon = InstallPaths::icon(QStringLiteral("kelvor_mime.png"));
    for (const QString &path : recentCampaigns()) {
        if (path.isEmpty())
            continue;
        // A local database shows its name, a file its path. Either may hold an ampersand,
        // which a menu text would take for a mnemonic.
        const QString text = localDatabaseText(path).value_or(path);
        QAction *action = m_menu->addAction(icon, QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(action, &QAction::triggered, this, [this, path] { Q_EMIT campaignChosen(path); });
    }
}
