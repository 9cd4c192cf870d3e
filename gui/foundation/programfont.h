#pragma once
#include <QFont>

/** The program's one font. The settings' font size becomes the application's font once, at
 *  start, so that every window, dialog, list and box follows it; no window sets a size of its
 *  own. A font a window shows larger or smaller (a title, a total) is given as the points it
 *  has at the usual 10 and grows with the program's font: 13 points are 1.3 times it. */
namespace ProgramFont {

/** The size the program's font is at in the design of every window. */
constexpr int UsualPointSize = 10;

/** The font size the settings hold, within the sizes the options offer (a stored size
 *  outside them reads as the nearest offered one). */
int settingPointSize();
/** Makes the settings' font size the application's font, which every widget made from then
 *  on inherits; start-up calls it once, before the first window is made. */
void install();
/** The points of a font given as p_usualPoints at the usual 10, for the program's font. */
qreal points(qreal p_usualPoints);
/** p_font at points(p_usualPoints); p_bold makes it bold as well. */
QFont sized(QFont p_font, qreal p_usualPoints, bool p_bold = false);
/** A form laid down at the usual 10 points (a designer's form): every size it gives a widget
 *  of p_form, p_form included, becomes points() of it. */
void growForm(QWidget *p_form);
/** Rich text whose spans give sizes in points ("font-size:16pt") at the usual 10, with those
 *  sizes made points() of them. */
QString grownRichText(const QString &p_text);

} // namespace ProgramFont
