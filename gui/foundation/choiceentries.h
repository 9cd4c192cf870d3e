#pragma once
#include <QIcon>
#include <QString>

class QAbstractItemModel;
class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace KELVOR {
class CampaignObject;
}

/** Entries of choice boxes and lists that stand for campaign objects. Each entry carries its
 *  object's stored id, and a window acts on that id, never on the text it shows: two units
 *  share the abbreviation "gal", two categories may share a name.
 *
 *  Entries that would show the same text are told apart: a unit by its name beside its
 *  abbreviation ("gal (US Gallon)"), a closed period by its dates, any other object by its
 *  formatted id ("Drinks (PCAT-101)"); where that still leaves two alike, every distinction
 *  is shown. Entries of a shown text of their own keep it plain. */
namespace ChoiceEntries {

/** Appends an entry for the object (text, icon, id) as it is; tellApart() then tells alike
 *  entries apart once the box is filled. */
void add(QComboBox *p_box, const KELVOR::CampaignObject &p_object, const QString &p_text, const QIcon &p_icon = {});
/** The same at that entry. */
void insert(QComboBox *p_box, int p_entry, const KELVOR::CampaignObject &p_object, const QString &p_text,
            const QIcon &p_icon = {});
/** Appends an entry for the object to a filled box and tells its entries apart again: an
 *  object the box does not list (an inactive one that the edited object names). */
void addApart(QComboBox *p_box, const KELVOR::CampaignObject &p_object, const QString &p_text);
/** A list item for the object, appended to the list. */
QListWidgetItem *add(QListWidget *p_list, const KELVOR::CampaignObject &p_object, const QString &p_text);

/** Shows the entries that share a text with their distinction; the others plainly. Entries
 *  that stand for no object are left as they are. */
void tellApart(QComboBox *p_box);
void tellApart(QListWidget *p_list);

/** The stored id of the object the entry stands for; 0 for none or an entry of no object. */
quint32 id(const QComboBox &p_box, int p_entry);
/** The stored id of the current entry's object; 0 without one. */
quint32 chosenId(const QComboBox &p_box);
/** The stored id of the object the list item stands for; 0 for none. */
quint32 id(const QListWidgetItem *p_item);
/** The first entry that stands for the object of that stored id; -1 when none does. */
int entryOf(const QComboBox &p_box, quint32 p_id);
/** Makes the entry of that object current; false (and the box as it was) when it lists none. */
bool select(QComboBox *p_box, quint32 p_id);

/** The entry whose shown text is that text, exactly; -1 when none is. */
int entryShowing(const QComboBox &p_box, const QString &p_text);
/** The plain text of the entry (its object's text, before any distinction). */
QString plainText(const QComboBox &p_box, int p_entry);

} // namespace ChoiceEntries
