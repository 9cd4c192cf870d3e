#pragma once
#include "kelvor2_export.h"

#include <QString>

class QSqlError;

namespace KELVOR {

/** The text a failure of the campaign's database leaves for the user: the driver's own,
 *  except where it names a state the user can act on and the driver's words do not say
 *  so (a database another program holds locked: "database is locked Unable to fetch
 *  row"). */
class KELVOR2_EXPORT SqlErrorText
{
public:
    static QString of(const QSqlError &p_error);
    /** Whether the failure is a wait for another program's write that did not end in
     *  time (SQLite's busy and locked states). */
    static bool isLocked(const QSqlError &p_error);
};

} // namespace KELVOR
