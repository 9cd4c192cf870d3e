#pragma once

class Launcher;

/** Registers the launch factories of the windows of PLUs, discounts, stock, periods and the product catalogue. */
void registerCatalogueWindows(Launcher &p_launcher);
