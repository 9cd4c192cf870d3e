#pragma once
#include "zov2_export.h"

#include <QString>

namespace KELVOR {

/** The process's private folder for temporary files (the pictures of generated reports):
 *  made on first use under the system's temporary folder, readable by the user only, and
 *  removed with everything in it when the process ends. Safe to call from any thread. */
class ZOV2_EXPORT TemporaryFolder
{
public:
    /** The folder's path without a trailing slash; empty when it could not be made (the
     *  reason goes to the "kelvor.reports" log). */
    static QString path();
};

} // namespace KELVOR
