#pragma once

class Launcher;

/** Registers the launch factories of the windows of the order and delivery dialogs of both series and the second-series pages. */
void registerEntryWindows(Launcher &p_launcher);
