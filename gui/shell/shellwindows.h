#pragma once

class Launcher;

/** Registers the launch factories of the shell's own windows (the About box). */
void registerShellWindows(Launcher &p_launcher);
