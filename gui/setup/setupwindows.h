#pragma once
#include <functional>

class Launcher;

/** Registers the launch factories of the windows of creating and opening campaigns, their
 *  properties and the options. p_resetSettings empties the settings store and writes the
 *  first start's defaults: the options' Clear Settings runs it. */
void registerSetupWindows(Launcher &p_launcher, std::function<void()> p_resetSettings = {});
