#pragma once

class Launcher;

/** Registers the launch factories of the windows of the point of sale. */
void registerPosWindows(Launcher &p_launcher);
