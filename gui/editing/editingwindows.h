#pragma once

class Launcher;

/** Registers the launch factories of the windows of the object editor and the small editors. */
void registerEditingWindows(Launcher &p_launcher);
