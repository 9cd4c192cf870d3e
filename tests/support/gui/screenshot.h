#pragma once
#include <QString>
#include <source_location>

class QWidget;
struct PromptMessage;

namespace KelvorTest {

/** Writes what the widget shows to build/screenshots/<area>/<name>.png, p_name being
 *  "area/name" (the gallery groups the pictures by area). The widget is shown first when it
 *  is not on screen. Fails the test at the caller's line when it cannot be written. */
bool shoot(QWidget &p_widget, const QString &p_name, std::source_location p_where = std::source_location::current());

/** The same with the box of the message over the middle of the window, as the person sees
 *  it (the program's own box, made as its prompt makes it). */
bool shootWithBox(QWidget &p_window, const PromptMessage &p_message, const QString &p_name,
                  std::source_location p_where = std::source_location::current());

/** Waits until the widget shows more than one colour: the web engine paints a loaded page
 *  on its own schedule after the window is shown or resized, so a picture taken at once
 *  may still be blank. */
bool waitForPaint(QWidget &p_widget);

/** The folder the pictures go to: build/screenshots on the tests' 1366 x 768 screen,
 *  build/screenshots/<width>x<height> on another. */
QString screenshotFolder();

} // namespace KelvorTest
