#pragma once
#include "zov2_export.h"

#include <QString>

namespace KELVOR {

/** The outcome of loading a report or a chart. The numbers are fixed: windows show them
 *  to the user. */
enum ZOVErrorCode : int {
    ReportNoError = 0,
    /** The report, chart or style-sheet file cannot be opened for reading. */
    ReportFileNotAccessible = 500,
    /** The chart text, once its code tags have run, is not well-formed XML. */
    ReportXMLError = 510,
    /** The chart text has no `chart` root element. */
    ReportMissingXMLTags = 511,
    /** The chart's code version is not one this library reads. */
    ReportUnsupportedCodeVersion = 520,
    /** Report-language code failed; the parser's last error tells how. */
    ReportCodeError = 530
};

/** Where an XML reader stopped and why; filled only when a chart's text is not
 *  well-formed. */
struct ZOV2_EXPORT XMLError
{
    QString message;
    int line = 0;
    int column = 0;
};

/** The translated message (context "QObject") for the code, %1 being the code. 510 puts
 *  the XML message and line in %2 and %3, 530 the code error in %2; placeholders are
 *  filled one after the other, so a message holding "%3" receives the line as well.
 *  Codes outside the enumeration give the empty text. */
ZOV2_EXPORT QString getLiteralZOVErrorCode(ZOVErrorCode p_code, XMLError p_xmlError,
                                           QString p_codeError);

} // namespace KELVOR
