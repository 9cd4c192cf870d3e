#pragma once
#include <QColor>
#include <QSize>

/** The measures of the point-of-sale screen: the screen it fills and what the settings
 *  store says of its keys, bars and background, read once when the screen opens. */
struct POSScreenMetrics
{
    QSize screen;
    QSize buttonSize;
    int columns = 0;
    int rows = 0;
    int sidebarWidth = 0;
    int topbarHeight = 0;
    QColor mainColor;

    /** The settings' values for a screen of that size. */
    static POSScreenMetrics read(const QSize &p_screen);
    /** The size of the primary screen. */
    static QSize primaryScreen();

    /** Width of each of the six tool buttons: three in a row in the sidebar. */
    int toolWidth() const { return (sidebarWidth - 20) / 3; }
};
