#pragma once
#include <QStringList>

class QFont;
class QPaintDevice;

/** A text broken into lines no wider than a width: between words where they fit, inside a
 *  word only where it alone is wider than the line. */
namespace TextLines {

/** The lines of the text in that font (measured on the device, as painted there, where one
 *  is given). With p_mostLines > 0, the last of that many lines holds the rest of the text
 *  whole, however wide: the caller shortens it. */
QStringList broken(const QString &p_text, const QFont &p_font, int p_width, const QPaintDevice *p_device = nullptr,
                   int p_mostLines = 0);

} // namespace TextLines
