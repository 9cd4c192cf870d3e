#pragma once
#include "foundation/launcher.h"

/** Every window the main window's commands open, with the rights it asks for and how it
 *  opens; the factories come from the areas (`registerAreaWindows`). */
QList<LaunchRow> launchTable();

/** Registers the factories of every area that has windows built. */
void registerAreaWindows(Launcher &p_launcher);
