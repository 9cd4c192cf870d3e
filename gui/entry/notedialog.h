#pragma once
#include <QString>
#include <optional>

class QWidget;

/** The note of an order or a delivery in a dialog of its own: the header (also the window
 *  title) with the modify icon, a text editor holding the note, OK and Cancel. The new text
 *  when OK was pressed; none when the dialog was cancelled. */
std::optional<QString> editNote(QWidget *p_parent, const QString &p_header, const QString &p_note);
