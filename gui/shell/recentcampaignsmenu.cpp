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
        // A path may hold an ampersand, which a menu text would take for a mnemonic.
        QAction *action = m_menu->addAction(icon, QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(action, &QAction::triggered, this, [this, path] { Q_EMIT campaignChosen(path); });
    }
}
