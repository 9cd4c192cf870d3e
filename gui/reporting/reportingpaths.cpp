/*
 * Builds the paths of the reporting files from the install folders on every call, keeping nothing
 * between calls.
 */
#include "reporting/reportingpaths.h"

#include "campaign/campaign.h"
#include "foundation/installpaths.h"

#include <QFile>

QString ReportingPaths::pictureFolder()
{
    return InstallPaths::iconsFolder();
}

// The name is appended directly, so the share folder must itself end with a slash.
QString ReportingPaths::reportsFolder()
{
    return InstallPaths::shareFolder() + QStringLiteral("Reports/");
}

QString ReportingPaths::chartsFolder()
{
    return InstallPaths::shareFolder() + QStringLiteral("Charts/");
}

QString ReportingPaths::themesFolder()
{
    // No slash is added here, unlike for the other folders: the trailing one has to come from
    // writableFolder().
    return InstallPaths::writableFolder(InstallPaths::shareFolder() + QStringLiteral("Themes"), QStringLiteral("Themes"));
}

QString ReportingPaths::standardStyleSheet()
{
    return InstallPaths::shareFolder() + QStringLiteral("std.css");
}

QString ReportingPaths::styleSheetOf(const KELVOR::Campaign *p_campaign)
{
    // A null campaign counts as one without a style. The file is looked up on each call, so a
    // style deleted later falls back to the standard sheet.
    const QString style = p_campaign ? p_campaign->getReportStyle() : QString();
    return !style.isEmpty() && QFile::exists(style) ? style : standardStyleSheet();
}

QString ReportingPaths::queryWordList()
{
    return InstallPaths::shareFolder() + QStringLiteral("zovkeywords.txt");
}

QString ReportingPaths::cssWordList()
{
    return InstallPaths::shareFolder() + QStringLiteral("csskeywords.txt");
}
