#pragma once
#include "kelvor2_export.h"
#include "network/sharingprotocol.h"

#include <functional>

class QDataStream;

namespace KELVOR {

class AbstractDataContainer;

/** One change of the campaign's settings as the messages 353 to 361 carry it: read whole
 *  first, then stored through the container's setters. */
class KELVOR2_EXPORT SettingsChange
{
public:
    /** True for the messages 353 to 361. */
    static bool carries(SharingCommand p_command);
    /** Writes the container's present value of that message's setting (its arguments after
     *  the campaign name). */
    static void writeCurrent(QDataStream &p_stream, SharingCommand p_command, const AbstractDataContainer &p_container);

    /** Reads the message's arguments; false, nothing kept, when they do not read whole. */
    bool read(SharingCommand p_command, QDataStream &p_stream);
    /** Stores what was read through the container's setters. */
    void applyTo(AbstractDataContainer &p_container) const;

private:
    std::function<void(AbstractDataContainer &)> m_store;
};

} // namespace KELVOR
