#pragma once

class Launcher;

/** Registers the launch factories of the foundation's tool windows (the calculator). */
void registerFoundationWindows(Launcher &p_launcher);
