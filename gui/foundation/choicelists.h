#pragma once
#include "campaign/enumerations.h"

#include <QList>

class QComboBox;
class QListWidget;
class QWidget;

namespace KELVOR {
class Campaign;
class Unit;
}

/** The choices every form offers the same way. Kinds of `fillChoiceComboBox`, in entry order:
 *  0 sex (current: setting "General/Default/Sex"), 1 user level (current: User),
 *  2 activity status (current: setting "General/Default/ActivityStatus"), 3 activity filter,
 *  4 delivery status (Delivered first), 5 delivery filter, 6 service quantity format,
 *  7 barcode type, 8 currency sign position, 9 to 12 active customer, vendor, product and
 *  PLU categories, 13 active suppliers, 14 active payment modes, 15 unit types, 16 every
 *  unit, 17 active PLUs, 18 ISO currencies, 19 expense types, 20 active customers, 21
 *  active vendors, 22 active products, 23 active services.
 *
 *  The box (and the id list, when given) is emptied first. For the object kinds (9 to 14,
 *  16, 17, 20 to 23) entry i stands for the object whose internal id (its position in the
 *  campaign's list) is element i of the id list; they need the list and the campaign. Their
 *  entries also carry the objects' stored ids, and entries of one text are told apart
 *  (ChoiceEntries). The fixed kinds fill no ids. A kind above 23 leaves the box empty. */
void fillChoiceComboBox(QComboBox *p_box, QList<unsigned int> *p_ids, unsigned int p_kind,
                        KELVOR::Campaign *p_campaign);

/** The units of that type, by abbreviation with the type's icon (two of one abbreviation
 *  with their names beside it), and their internal ids. Each entry carries its unit's stored
 *  id; a text typed into the box is not added to it. */
void fillUnitComboBox(QComboBox *p_box, QList<unsigned int> *p_ids, KELVOR::UnitType p_type,
                      KELVOR::Campaign *p_campaign);

/** The unit a box filled by fillUnitComboBox names: the entry chosen, or the entry whose
 *  text was typed, by the stored id it carries; else a typed abbreviation of exactly one of
 *  the listed units, or of the campaign's (one of another type, which the caller refuses to
 *  count). Null when the text names no unit, or two (the list tells them apart). */
const KELVOR::Unit *chosenUnit(const QComboBox &p_box, const KELVOR::Campaign &p_campaign);

/** The active taxes by name, each ticked when it is selected by default, and their
 *  internal ids; the person can tick and untick them. Each item carries its tax's stored id,
 *  and taxes of one name are told apart (ChoiceEntries). */
void fillTaxList(QListWidget *p_list, QList<unsigned int> *p_ids, KELVOR::Campaign *p_campaign);

/** A choice among names of any length: the box takes the width its form gives, and needs
 *  at least its longest entry whole (never less than about a dozen characters), so that its
 *  window opens wide enough; only where the screen is too narrow for that window does the
 *  box give width back (narrowChoices). Its drop-down list shows every entry whole,
 *  whatever width the box has. Follows the entries as the box is filled again. */
void fitChoiceToEntries(QComboBox *p_box);

/** The width the box needs to show each of its first p_entries entries whole, and text of
 *  p_least pixels at least, in its font and style (the box's own size hint can fall short
 *  of it by a pixel or two). */
int choiceWidth(const QComboBox &p_box, int p_entries, int p_least = 0);

/** A box of a few fixed entries that never shortens them: it needs each of them whole as
 *  its font measures them (its own size hint can fall short by a pixel or two), in
 *  whatever font it comes to have. */
void keepEntriesWhole(QComboBox *p_box);

/** For a window p_excess pixels wider than its screen: its boxes fitted to their entries
 *  need no more than the widest of them less that excess from now on (a dozen characters at
 *  least), so that a long name is cut in the box (and whole in its list) only as far as the
 *  screen needs, rather than the window running past the screen's edge; its other boxes
 *  sized to an entry of over two dozen characters need a dozen. */
void narrowChoices(QWidget *p_window, int p_excess);
