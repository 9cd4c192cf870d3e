/*
 * Runs the print callback directly when the printer has no output file name; otherwise points the
 * printer at a temporary path while the callback runs, then commits the result as a PDF.
 */
#include "foundation/safeprinting.h"

#include "foundation/logging.h"
#include "storage/safefilebeside.h"

#include <QPrinter>

namespace SafePrinting {

bool print(QPrinter *p_printer, const std::function<bool(QPrinter *)> &p_print)
{
    const QString chosen = p_printer ? p_printer->outputFileName() : QString();
    // A null printer ends here too: false, without calling p_print.
    if (chosen.isEmpty())
        return p_printer && p_print(p_printer);
    KELVOR::SafeFileBeside file(chosen);
    if (!file.open()) {
        qCWarning(lcFoundation) << "printed file not written:" << file.errorString();
        return false;
    }
    // A name without the ".pdf" suffix keeps the printer's output format.
    p_printer->setOutputFileName(file.temporaryPath());
    const bool printed = p_print(p_printer);
    // Set back before the result is looked at, so a failed print restores the name as well.
    p_printer->setOutputFileName(chosen);
    if (!printed)
        return false;
    if (!file.commit(KELVOR::SafeFileBeside::Pdf)) {
        qCWarning(lcFoundation) << "printed file not written:" << file.errorString();
        return false;
    }
    return true;
}

} // namespace SafePrinting
