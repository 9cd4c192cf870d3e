#pragma once
#include "zov2_export.h"

#include <QString>

namespace KELVOR {

/** Whether the web engine, which shows and prints reports and web pages, can start in this
 *  process. Run by the administrator (root, as on a server or in a container), the engine
 *  refuses to start without its sandbox and ends the whole process, with nothing said and
 *  any unsaved work lost; it starts when the sandbox is switched off by the environment
 *  (QTWEBENGINE_DISABLE_SANDBOX set to anything, or --no-sandbox among
 *  QTWEBENGINE_CHROMIUM_FLAGS). Ask before making a web view. */
class ZOV2_EXPORT WebEngineStart
{
public:
    /** What decides it. */
    struct Facts
    {
        bool root = false;
        bool sandboxDisabled = false;
        /** The engine's own flags, as the environment gives them. */
        QString engineFlags;
    };

    /** The facts of this process. */
    static Facts ofThisProcess();
    /** Why the engine cannot start, for the user; empty when it can. */
    static QString refusal(const Facts &p_facts);
    /** The same for this process. */
    static QString refusal() { return refusal(ofThisProcess()); }
};

} // namespace KELVOR
