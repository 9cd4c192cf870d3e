#pragma once
#include <QObject>

class QMenu;

/** The File menu's Recent Campaigns: an entry per campaign of the recent list (empty
 *  entries left out), in list order, its path as text. Built afresh whenever it opens, so
 *  that it always shows the list as it is. */
class RecentCampaignsMenu : public QObject
{
    Q_OBJECT

public:
    /** Fills the menu at once; the menu is the window's and outlives this. */
    explicit RecentCampaignsMenu(QMenu *p_menu, QObject *p_parent = nullptr);

    void fill();

Q_SIGNALS:
    /** An entry was chosen: open the campaign at the path. */
    void campaignChosen(const QString &p_path);

private:
    QMenu *m_menu;
};
