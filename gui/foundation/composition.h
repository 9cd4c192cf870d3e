#pragma once

class QWidget;

// Desktop composition: a glass background that covers a whole dialog, where the desktop
// draws window frames itself. This desktop offers none, so every helper reports "not
// available" and changes nothing; callers then keep a plain window.

/** Whether the desktop's composition functions were found: never here. */
bool resolveDwmFunctions();
/** Whether the desktop composes windows now: never here. */
bool isCompositionEnabled();
/** Extends the window frame over the widget by the four margins (-1: the whole client
 *  area). Returns whether it did; here it never does and leaves the widget untouched. */
bool extendFrameIntoClientArea(QWidget *p_widget, int p_left, int p_right, int p_top, int p_bottom);
