#pragma once
#include "kelvor2_export.h"

#include <cstddef>

namespace KELVOR {

/** Room on the heap, while it lives, for a read that makes a great many small objects at
 *  once (a campaign file): the C library's main heap grows in one piece of about the size
 *  asked, advised for transparent huge pages, so that the objects land in memory the
 *  kernel hands out 2 MiB at a time rather than a 4 KiB page at every first touch. On a
 *  virtual machine each such touch is expensive, and opening a campaign makes its whole
 *  memory at once.
 *
 *  Only the read pays: the program does not start again on a heap of huge pages (which
 *  would load every library twice at each start). Nothing happens when the kernel does not
 *  give huge pages on request (transparent huge pages "never" or "always"), off the GNU C
 *  library, or when the heap cannot grow in place; what was asked is a hint, never a
 *  limit. When it ends the heap grows as usual again. */
class KELVOR2_EXPORT HeapRoom
{
public:
    explicit HeapRoom(std::size_t p_bytes);
    ~HeapRoom();
    HeapRoom(const HeapRoom &) = delete;
    HeapRoom &operator=(const HeapRoom &) = delete;

    /** The bytes advised for huge pages (0 when nothing was done). */
    std::size_t advisedBytes() const { return m_advised; }

private:
    bool m_padded = false;
    std::size_t m_advised = 0;
};

} // namespace KELVOR
