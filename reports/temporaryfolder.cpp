#include "reports/temporaryfolder.h"
#include "reports/reportslog.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace KELVOR {

Q_LOGGING_CATEGORY(lcReports, "kelvor.reports", QtInfoMsg)

QString TemporaryFolder::path()
{
    // Made once; the static's destructor removes it at exit.
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kelvorvaq-XXXXXX"));
    if (!folder.isValid()) {
        qCWarning(lcReports) << "temporary folder not made:" << folder.errorString();
        return QString();
    }
    return folder.path();
}

} // namespace KELVOR
