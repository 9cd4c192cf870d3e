#pragma once
#include "kelvor2_export.h"
#include "network/sharingprotocol.h"

#include <functional>
#include <optional>

class QDataStream;

namespace KELVOR {

class AbstractDataContainer;

/** One change of the campaign's settings as the messages 353 to 361 carry it: read whole
 *  first, then stored through the container's setters. */
class KELVOR2_EXPORT SettingsChange
{
public:
    /** The campaign's switches as 361 carries them: vendor login, modification if
     *  delivered, name modification, ID modification, then selling products. Selling
     *  products was added within the protocol's version, so it trails the four: an older
     *  peer reads the four and stops, and a message of an older peer, without it, leaves
     *  the campaign's own as it is. */
    struct Allows
    {
        bool vendorLogin = true;
        bool modifIfDelivered = false;
        bool nameModification = true;
        bool idModification = false;
        std::optional<bool> sellingProducts;

        static Allows of(const AbstractDataContainer &p_container);
        void write(QDataStream &p_stream) const;
        /** False when the four do not read whole; selling products is read when the
         *  message holds it. */
        bool read(QDataStream &p_stream);
    };

    /** True for the messages 353 to 361. */
    static bool carries(SharingCommand p_command);
    /** Writes the container's present value of that message's setting (its arguments after
     *  the campaign name). */
    static void writeCurrent(QDataStream &p_stream, SharingCommand p_command, const AbstractDataContainer &p_container);

    /** Reads the message's arguments, their records at that data version; false, nothing
     *  kept, when they do not read whole. */
    bool read(SharingCommand p_command, QDataStream &p_stream, qint32 p_version = CurrentDataVersion);
    /** Stores what was read through the container's setters. */
    void applyTo(AbstractDataContainer &p_container) const;

private:
    std::function<void(AbstractDataContainer &)> m_store;
};

} // namespace KELVOR
