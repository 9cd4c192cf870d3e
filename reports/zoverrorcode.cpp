/*
 * Turns the outcome of a load into the translated sentence for the user, filling in the number
 * and, for XML and code errors, the details the caller passes.
 */
#include "reports/zoverrorcode.h"

#include <QCoreApplication>

namespace KELVOR {

QString getLiteralZOVErrorCode(ZOVErrorCode p_code, XMLError p_xmlError, QString p_codeError)
{
    // An int, so that arg() formats the number the user sees, 510 for instance.
    const int code = p_code;
    switch (p_code) {
    case ReportNoError:
        return QObject::tr("No error occured.");
    case ReportFileNotAccessible:
        return QObject::tr("Error %1 : Report file not accessible. Check that the file exists and "
                           "that you have the required permissions to access it.")
            .arg(code);
    case ReportXMLError:
        return QObject::tr("Error %1 : XML error : '%2' on line %3. Check the report file.")
            .arg(code)
            .arg(p_xmlError.message)
            .arg(p_xmlError.line);
    case ReportMissingXMLTags:
        return QObject::tr("Error %1 : Missing XML tags. Check the report file.").arg(code);
    case ReportUnsupportedCodeVersion:
        return QObject::tr("Error %1 : Unknown code version. This report may have been designed for "
                           "a newer version of the software.")
            .arg(code);
    case ReportCodeError:
        return QObject::tr("Error %1 : Error in code : %2").arg(code).arg(p_codeError);
    }
    // Reached by a value outside the enumeration; as the switch has no default label, a compiler
    // can warn of an enumerator left out.
    return QString();
}

} // namespace KELVOR
