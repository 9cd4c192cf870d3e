/*
 * Copies the stored settings into one plain value beside the given screen size, so later layout
 * works from that copy.
 */
#include "pos/posscreenmetrics.h"

#include "foundation/settingkeys.h"

#include <QGuiApplication>
#include <QScreen>

POSScreenMetrics POSScreenMetrics::read(const QSize &p_screen)
{
    POSScreenMetrics metrics;
    metrics.screen = p_screen;
    metrics.buttonSize = SettingKeys::POSButtonSize.value();
    metrics.columns = SettingKeys::POSButtonCols.value();
    metrics.rows = SettingKeys::POSButtonRows.value();
    metrics.sidebarWidth = SettingKeys::POSSidebarWidth.value();
    metrics.topbarHeight = SettingKeys::POSTopbarHeight.value();
    metrics.mainColor = SettingKeys::POSMainScreenColor.value();
    return metrics;
}

// The null check covers an application without a screen: the size is then empty instead of read
// through a null pointer.
QSize POSScreenMetrics::primaryScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
