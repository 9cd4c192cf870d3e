#pragma once
#include "zov2_export.h"

#include <QString>

namespace KELVOR {

/** PostScript output of the report library: the toolkit prints PDF only, so PostScript
 *  is made from a PDF file by poppler's `pdftops`. */
class ZOV2_EXPORT PostScript
{
public:
    /** Converts the PDF file into the PostScript file; false when `pdftops` is missing,
     *  fails or does not finish within two minutes (the reason goes to the log). */
    static bool fromPdf(const QString &p_pdfFile, const QString &p_postScriptFile);
};

} // namespace KELVOR
