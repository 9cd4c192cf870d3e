#pragma once
#include <QStringList>

class QGroupBox;
class QLabel;

/** The room a widget keeps for the widest of the texts it may come to show (the title that
 *  names the product chosen, the name of the giver chosen), so that showing another moves
 *  nothing beside it. Each is measured in the widget's own font and style, the widest text
 *  put in for a moment and the one shown put back. */
namespace TextRoom {

/** The label's least width: its width showing the widest of the texts, at most p_most. */
void reserve(QLabel &p_label, const QStringList &p_texts, int p_most);
/** The box's least width: its least width titled with the widest of the titles, at most
 *  p_most. */
void reserve(QGroupBox &p_box, const QStringList &p_titles, int p_most);

} // namespace TextRoom
