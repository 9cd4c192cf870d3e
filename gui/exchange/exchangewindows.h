#pragma once

class Launcher;

/** Registers the launch factories of the windows of import, export and batch processing. */
void registerExchangeWindows(Launcher &p_launcher);
