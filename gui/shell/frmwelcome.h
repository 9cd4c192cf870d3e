#pragma once
#include <QModelIndex>
#include <QWidget>
#include <memory>

class QMenu;

namespace Ui {
class frmWelcome;
}

/** The panel the main window shows while no campaign is open: open a campaign, pick a
 *  recent one, create one, help and about. It only reports the user's choice. */
class frmWelcome : public QWidget
{
    Q_OBJECT

public:
    explicit frmWelcome(QWidget *parent = nullptr);
    ~frmWelcome() override;

    /** Lists the non-empty entries of the recent campaigns, in their order: each shows its
     *  file name, then its folder (a local database its name and file), and opens the
     *  entry exactly as stored. */
    void fillRecentList();
    /** "fair.kvl (/home/me/campaigns)"; a local database "Spring fair
     *  (/data/database/0.db)"; a path without folder as is. */
    static QString recentEntryText(const QString &p_path);
    /** The open button pops this menu up instead of asking for a file. */
    void setOpenMenu(QMenu *p_menu);
    void focusOpenButton();

Q_SIGNALS:
    void newCampaign();
    /** An empty path asks for a campaign file. */
    void openCampaign(QString p_path);
    void showHelp();
    void showAbout();

private Q_SLOTS:
    void on_btnOpen_clicked();
    void on_lstRecent_doubleClicked(QModelIndex index);
    void on_lstRecent_activated(QModelIndex index);

private:
    std::unique_ptr<Ui::frmWelcome> ui;
};
