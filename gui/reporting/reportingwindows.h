#pragma once

class Launcher;

/** Registers the launch factories of the windows of reports, statistics and charts. */
void registerReportingWindows(Launcher &p_launcher);
