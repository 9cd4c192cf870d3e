#pragma once
#include <QString>

namespace KELVOR {
class Campaign;
}

/** Where the reporting windows find what they read and write, below the program's data
 *  folder. Every folder is given with a trailing slash. */
class ReportingPaths
{
public:
    /** The pictures of reports and charts, and the windows' icons. */
    static QString pictureFolder();
    static QString reportsFolder();
    static QString chartsFolder();
    /** The report themes, one ".css" file each; where the user may write (the data
     *  folder when writable, else the user's data location). Empty when neither can be
     *  made. */
    static QString themesFolder();
    /** The standard style sheet, also the template of new themes. */
    static QString standardStyleSheet();
    /** The campaign's report style when a file of that path exists, else the standard
     *  style sheet. */
    static QString styleSheetOf(const KELVOR::Campaign *p_campaign);
    /** The completion words of the query console and of the theme editor. */
    static QString queryWordList();
    static QString cssWordList();
};
