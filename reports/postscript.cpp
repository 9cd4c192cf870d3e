/*
 * Converts a PDF file to PostScript by running the external `pdftops`, blocking the caller until
 * it ends and logging why when it fails.
 */
#include "reports/postscript.h"
#include "reports/reportslog.h"

#include <QProcess>

namespace KELVOR {

bool PostScript::fromPdf(const QString &p_pdfFile, const QString &p_postScriptFile)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral("pdftops"), {p_pdfFile, p_postScriptFile});
    // False when the program cannot start as well as when 120 seconds run out; the kill below is
    // for the second case.
    if (!process.waitForFinished(120000)) {
        qCWarning(lcReports) << "pdftops did not run:" << process.errorString();
        process.kill();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qCWarning(lcReports) << "pdftops failed:" << process.readAllStandardError();
        return false;
    }
    return true;
}

} // namespace KELVOR
