#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"
#include "network/sharingprotocol.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <map>
#include <optional>

class QDataStream;

namespace KELVOR {

/** The changes a campaign server applied, by their identity (ChangeId), with what each of
 *  their parts changed: a change sent again after its answer was lost, or asked about
 *  (410), is answered as it was and never applied twice. The server keeps them durably:
 *  they are read back from the journal's changes and from its records of the server's
 *  bookkeeping (write()).
 *
 *  What the server refused, and the identities it was asked about and did not hold (it
 *  then never applies them: the client tells its user that they are not stored), are
 *  kept for the server's life only: a change that never reached a server before it
 *  stopped never reaches it afterwards either.
 *
 *  Each client's last KeptPerClient changes are kept, for the last KeptClients clients
 *  that changed something: a client asks about its changes as soon as its connection is
 *  back, and it has only one or two awaiting an answer at any time. */
class KELVOR2_EXPORT SettledChanges
{
public:
    static constexpr int KeptPerClient = 64;
    static constexpr int KeptClients = 4096;

    /** What one part of a change did: its message (350 to 361) and the object of that type
     *  and id it added, changed or removed (id 0 for a setting). */
    struct Part
    {
        SharingCommand command = SharingCommand::ObjectAdded;
        ObjectType type = ObjectType::Customer;
        quint32 id = 0;
    };
    using Outcome = QList<Part>;
    /** Why a change was refused; once final, the change is never applied: the client was
     *  told that it is not stored. */
    struct Refusal
    {
        VAQNetworkError error = VAQNetworkError::ChangeUnknown;
        RefusalReason reason = RefusalReason::None;
        bool final = false;
    };

    /** The change was applied with that outcome. A null identity is not kept. */
    void applied(const ChangeId &p_id, const Outcome &p_outcome);
    /** The outcome of an applied change; null when the server did not apply it. */
    const Outcome *find(const ChangeId &p_id) const;
    /** The change was refused (for the server's life). */
    void refused(const ChangeId &p_id, const Refusal &p_refusal);
    /** How the change was refused: as it was, 1420 for one asked about and not held, or
     *  nothing when the server has not met it. */
    std::optional<Refusal> refusalOf(const ChangeId &p_id) const;
    /** The server was asked about a change it does not hold: from now on it refuses it, as
     *  it was refused before or with 1420. Returns that refusal. */
    Refusal forsake(const ChangeId &p_id);

    /** An outcome as the journal keeps it: a qint32 count of parts and each part's qint32
     *  message, qint32 type and quint32 id. */
    static void writeOutcome(QDataStream &p_stream, const Outcome &p_outcome);
    /** Reads such an outcome; false when it does not read whole (a count beyond the bytes
     *  left is damage). */
    static bool readOutcome(QDataStream &p_stream, Outcome &p_outcome);

    /** The applied changes as the journal's bookkeeping keeps them: a qint32 count of
     *  clients, then each: its key, a qint32 count and, for each change, its quint64
     *  number and its outcome (writeOutcome). */
    void write(QDataStream &p_stream) const;
    /** Takes in such a table beside what is kept; false, nothing taken, when it does not
     *  read whole. */
    bool read(QDataStream &p_stream);

private:
    struct Client
    {
        std::map<quint64, Outcome> applied;
        std::map<quint64, Refusal> refused;
        /** The tick of the client's last change: the least recent client goes first. */
        quint64 lastUsed = 0;
    };
    /** The client's entry, its use noted; the least recent client makes room for a new one. */
    Client &use(const QByteArray &p_client);
    void keep(const QByteArray &p_client, quint64 p_number, const Outcome &p_outcome);

    QHash<QByteArray, Client> m_clients;
    quint64 m_tick = 0;
};

} // namespace KELVOR
