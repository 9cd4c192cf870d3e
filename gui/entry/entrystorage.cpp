#include "entry/entrystorage.h"

#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

#include <QCoreApplication>
#include <QSplitter>

using namespace KELVOR;

namespace EntryStorage {

void save(const CampaignObject &p_object, const Campaign &p_campaign, QWidget *p_parent, const QString &p_title)
{
    const bool database = p_campaign.getStorageFormat() == StorageFormat::LocalDatabase
                          || p_campaign.getStorageFormat() == StorageFormat::MySQLDatabase;
    if (!p_object.save() && database)
        Prompt::ask(p_parent, QMessageBox::Warning, p_title,
                    QCoreApplication::translate("EntryStorage", "Error : the database did not store %1 (%2).")
                        .arg(p_object.getFormattedId(), p_campaign.getLastDBError()),
                    QMessageBox::Ok);
}

void restoreGeometry(QWidget *p_window, const char *p_name, QSplitter *p_main, QSplitter *p_right)
{
    const WindowGeometry geometry(QString::fromLatin1(p_name));
    p_main->setSizes({200, 300});
    p_right->setSizes({100, 100});
    geometry.restoreSplitter(p_main, QStringLiteral("MainSplitters"));
    geometry.restoreSplitter(p_right, QStringLiteral("RightSplitters"));
    geometry.restore(p_window, QPoint(30, 30), QSize(800, 600));
}

void saveGeometry(const QWidget *p_window, const char *p_name, const QSplitter *p_main, const QSplitter *p_right)
{
    const WindowGeometry geometry(QString::fromLatin1(p_name));
    geometry.save(p_window);
    geometry.saveSplitter(p_main, QStringLiteral("MainSplitters"));
    geometry.saveSplitter(p_right, QStringLiteral("RightSplitters"));
}

} // namespace EntryStorage
