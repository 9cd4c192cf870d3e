#pragma once
#include <QString>

class QWidget;

namespace Refusal {

/** Tells why the window's input is refused (an information box with an OK button, titled
 *  p_title) and puts the focus back on the field to correct, its whole text selected
 *  when it is an amount field. Returns false, for `return refuse(...)`. */
bool refuse(QWidget *p_window, const QString &p_title, const QString &p_text, QWidget *p_focus);

} // namespace Refusal
