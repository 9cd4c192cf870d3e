#include "storage/sqlerrortext.h"

#include <QCoreApplication>
#include <QSqlError>

namespace KELVOR {

namespace {

// SQLite's primary result codes; its extended codes keep them in their low byte.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;

} // namespace

bool SqlErrorText::isLocked(const QSqlError &p_error)
{
    bool number = false;
    const int code = p_error.nativeErrorCode().toInt(&number);
    // MySQL's codes start at 1000: none of them is read as one of SQLite's.
    if (!number || p_error.type() == QSqlError::NoError || code >= 1000)
        return false;
    return (code & 0xff) == SqliteBusy || (code & 0xff) == SqliteLocked;
}

QString SqlErrorText::of(const QSqlError &p_error)
{
    if (isLocked(p_error))
        return QCoreApplication::translate("SqlErrorText",
                                           "Another program is writing to this campaign, and it did not finish in "
                                           "time. Try again in a moment.");
    return p_error.text();
}

} // namespace KELVOR
