#pragma once

class Launcher;

/** Registers the launch factories of the windows of the management pages. */
void registerPagesWindows(Launcher &p_launcher);
