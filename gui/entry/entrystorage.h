#pragma once
#include <QString>

class QSplitter;
class QWidget;

namespace KELVOR {
class Campaign;
class CampaignObject;
}

/** What the order and delivery dialogs do the same way around their storing. */
namespace EntryStorage {

/** Saves the object. A database that refuses it is reported in a warning under the
 *  title, with the database's text; other campaigns keep it in memory (a file campaign
 *  until the file is saved). */
void save(const KELVOR::CampaignObject &p_object, const KELVOR::Campaign &p_campaign, QWidget *p_parent,
          const QString &p_title);

/** The window's size and position under its name ("frmOrder/size"...), and its two
 *  splitters' sizes under "MainSplitters" and "RightSplitters" (defaults 200 and 300,
 *  100 and 100; the window 800 x 600 at 30, 30); the splitters take theirs when the
 *  window first comes on screen. */
void restoreGeometry(QWidget *p_window, const char *p_name, QSplitter *p_main, QSplitter *p_right);
void saveGeometry(const QWidget *p_window, const char *p_name, const QSplitter *p_main, const QSplitter *p_right);

} // namespace EntryStorage
