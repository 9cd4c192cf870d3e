#pragma once

class Launcher;

/** Registers the launch factories of the windows of creating and opening campaigns, their properties and the options. */
void registerSetupWindows(Launcher &p_launcher);
