#pragma once

class Launcher;

/** Registers the launch factories of the windows of the web interface. */
void registerWebWindows(Launcher &p_launcher);
