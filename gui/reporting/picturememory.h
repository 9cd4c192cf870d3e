#pragma once
#include <QSize>

/** Whether a picture of a size can be made here: an image of four bytes a pixel, twice
 *  over for writing it out, must fit in the memory the system can still give. */
class PictureMemory
{
public:
    /** Bytes the system can still give; -1 where it does not tell. */
    static qint64 available();
    /** Whether the picture fits in that many bytes (-1: unknown, taken as fitting). */
    static bool fits(const QSize &p_size, qint64 p_available);
};
