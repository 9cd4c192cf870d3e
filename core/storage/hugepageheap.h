#pragma once
#include "kelvor2_export.h"

#include <string>

namespace KELVOR {

/** Puts the process's heap on transparent huge pages where the system offers them, without
 *  the user setting anything. Opening a campaign makes hundreds of thousands of small
 *  objects in fresh memory; on a virtual machine each first touch of a 4 KiB page costs
 *  tens of microseconds, and a heap on 2 MiB pages is touched some sixty times less often.
 *
 *  The C library's allocator takes huge pages only from its tunable
 *  "glibc.malloc.hugetlb=1", which it reads when the process starts. So `arrange` called
 *  first thing in `main` starts the program again in the same process (same id, same
 *  arguments) with that tunable added to GLIBC_TUNABLES, and a marker of its own beside
 *  it; the program started again finds the marker, gives its environment back as the user
 *  had it (its children see no trace of the restart) and goes on. It never restarts twice:
 *  the marker and the tunable each stop it. It does not restart when GLIBC_TUNABLES names
 *  glibc.malloc.hugetlb already (the user's choice holds, 0 included), when the kernel
 *  offers no huge pages on request (transparent huge pages "never", "always", or unknown:
 *  the heap stays on normal pages, or the kernel gives huge ones unasked), or for a
 *  program run with raised privileges (the C library ignores the tunable then). When the
 *  restart fails the program goes on with normal pages and its environment as it was. */
class KELVOR2_EXPORT HugePageHeap
{
public:
    /** What a start decides, from GLIBC_TUNABLES (null when unset), the marker (null when
     *  unset), the kernel's setting of transparent huge pages (the text of
     *  /sys/kernel/mm/transparent_hugepage/enabled, empty when unknown) and whether the
     *  program runs with raised privileges. */
    struct Plan
    {
        enum class Step {
            /** Go on as started. */
            Continue,
            /** Set GLIBC_TUNABLES and the marker to the values below and start again. */
            Restart,
            /** Started again: give GLIBC_TUNABLES back (unset it unless `tunablesWasSet`)
             *  and remove the marker. */
            Restore
        };
        Step step = Step::Continue;
        std::string tunables;
        bool tunablesWasSet = false;
        std::string marker;
    };
    static Plan plan(const char *p_tunables, const char *p_marker, const std::string &p_transparentHugePages,
                     bool p_privileged);

    /** Carries out the plan of this process; returns unless the program starts again.
     *  Call it before anything else in `main`, with main's argv. */
    static void arrange(char **argv);

    /** The environment variable that marks a program started again. */
    static const char *const Marker;
};

} // namespace KELVOR
