#include "storage/heaproom.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define KELVOR_HEAP_ROOM 1
#endif

namespace KELVOR {

#ifdef KELVOR_HEAP_ROOM

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below a few huge pages the advice saves nothing worth a call.
constexpr std::size_t SmallestRoom = 4 * HugePage;
// The C library takes its pads as an int: a larger room would wrap.
constexpr std::size_t LargestRoom = std::size_t(1) << 30;
// The C library's own values, given back when the room ends.
constexpr int UsualTopPad = 128 * 1024;
constexpr int UsualMmapThreshold = 128 * 1024;

bool hugePagesOnRequest()
{
    // Only "madvise" gives huge pages where asked; "always" gives them unasked.
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && setting.readAll().contains("[madvise]");
}

std::uintptr_t alignedUp(std::uintptr_t p_address)
{
    return (p_address + HugePage - 1) & ~(HugePage - 1);
}

/** The user's own choice of the C library's heap pages holds (glibc.malloc.hugetlb in
 *  GLIBC_TUNABLES, 0 included); with 1 the library advises every growth itself. */
bool heapPagesChosen()
{
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && std::strstr(tunables, "glibc.malloc.hugetlb") != nullptr;
}

} // namespace

HeapRoom::HeapRoom(std::size_t p_bytes)
{
    if (p_bytes < SmallestRoom || heapPagesChosen() || !hugePagesOnRequest())
        return;
    // The next growth of the heap takes the room at once. A request larger than all the
    // heap's free memory together cannot be served from it: it makes that growth now, in
    // place, where the brk heap can grow (a heap with more free memory than a single
    // request may take from it needs no room).
    const struct mallinfo2 heap = mallinfo2();
    const std::size_t request = std::max(heap.keepcost, heap.fordblks) + 1;
    if (mallopt(M_MMAP_THRESHOLD, int(request + UsualMmapThreshold)) == 0)
        return;
    m_padded = mallopt(M_TOP_PAD, int(std::min(p_bytes, LargestRoom))) != 0;
    const auto before = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    void *growth = m_padded ? std::malloc(request) : nullptr;
    const auto after = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    mallopt(M_MMAP_THRESHOLD, UsualMmapThreshold);
    // The allocator wrote its own bookkeeping at the start of the new piece: the advice
    // begins at the first whole huge page after it.
    const std::uintptr_t start = alignedUp(before + 1);
    const std::uintptr_t end = after & ~(HugePage - 1);
    if (growth && end > start && ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE) == 0)
        m_advised = end - start;
    std::free(growth);
}

HeapRoom::~HeapRoom()
{
    if (!m_padded)
        return;
    mallopt(M_TOP_PAD, UsualTopPad);
    // What the read left of the room serves what follows it (the pages opened on the
    // campaign), rather than being given back at the next free and touched afresh.
    if (m_advised > 0)
        mallopt(M_TRIM_THRESHOLD, int(m_advised));
}

#else

HeapRoom::HeapRoom(std::size_t) {}
HeapRoom::~HeapRoom() = default;

#endif

} // namespace KELVOR
