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
 *  (410), is answered as it was and never applied twice, and a change the server applied
 *  is never told "not stored". A client numbers its changes from 1 and sends each after
 *  the last was answered or settled, so that a client's highest applied number tells which
 *  of its changes came before.
 *
 *  Kept for each client: its highest applied number, the outcomes of its last
 *  KeptPerClient applied changes, and the number below which outcomes may have been
 *  dropped (its floor). What the server cannot tell (a number below the floor that it does
 *  not hold, a client it dropped), it says so (judge() gives Forgotten), and never applies
 *  it. Outcomes are kept for the KeptClients clients that changed something last, highest
 *  numbers for the KnownClients last; a client dropped whole is noted in a filter of fixed
 *  size that may take a client never met for a dropped one (then judged Forgotten too),
 *  never the other way round. No operation walks the clients but writing the table.
 *
 *  The table is kept durably: the journal's changes carry their identity, and its records
 *  of the server's bookkeeping carry the table (write()), the clients in the order of their
 *  last change, so that the least recent client makes room first across restarts too.
 *  Refusals (what the server refused, and the identities it was asked about and did not
 *  hold) are kept for the server's life only: after a restart such a change is told "not
 *  stored" (1420) without its reason, which is true.
 *
 *  Only an applied change makes a client of the table. What the server told a client it
 *  holds no applied change of (a stranger: a refusal, a question answered "not stored" or
 *  "cannot tell") is kept apart, for the KeptStrangers least recent such strangers: they
 *  never push a client out of the table nor into the filter, so that refusals and questions,
 *  however many, never make the server forget a change it applied, nor tell a client it
 *  never met that it cannot tell. A stranger dropped is judged as one never met. */
class KELVOR2_EXPORT SettledChanges
{
public:
    static constexpr int KeptPerClient = 64;
    static constexpr int KeptClients = 4096;
    static constexpr int KnownClients = 65536;
    /** Strangers whose refusals and questions are kept (see above). */
    static constexpr int KeptStrangers = 4096;
    /** The bits of the filter of the clients dropped whole. */
    static constexpr int ForgottenBits = 1 << 19;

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
    /** What the server can tell of a change by its identity. */
    struct Judgement
    {
        enum class Kind {
            /** Applied: answered with its outcome. */
            Applied,
            /** Not applied, and never to be: answered with the refusal. */
            Refused,
            /** Not met, or refused for a reason that may pass: it may be applied now. */
            Fresh,
            /** The server no longer knows whether it applied it: it never applies it, and
             *  answers ChangeForgotten. */
            Forgotten
        };
        Kind kind = Kind::Fresh;
        /** Applied: its outcome, valid until the table changes. */
        const Outcome *outcome = nullptr;
        Refusal refusal;
    };

    /** What became of the change; a null identity is Fresh. */
    Judgement judge(const ChangeId &p_id) const;
    /** The change was applied with that outcome. A null identity is not kept. */
    void applied(const ChangeId &p_id, const Outcome &p_outcome);
    /** The outcome of an applied change the table holds; null otherwise. */
    const Outcome *find(const ChangeId &p_id) const;
    /** The change was refused (for the server's life). */
    void refused(const ChangeId &p_id, const Refusal &p_refusal);
    /** The server was asked about a change it does not hold (judged Fresh): from now on it
     *  refuses it, as it was refused before or with 1420. Returns that refusal. */
    Refusal forsake(const ChangeId &p_id);
    /** The server told the client that it cannot tell what became of the change (judged
     *  Forgotten): the client's later changes are judged as those of a client met now. */
    void forgotten(const ChangeId &p_id);

    /** An outcome as the journal keeps it: a qint32 count of parts and each part's qint32
     *  message, qint32 type and quint32 id. */
    static void writeOutcome(QDataStream &p_stream, const Outcome &p_outcome);
    /** Reads such an outcome; false when it does not read whole (a count beyond the bytes
     *  left is damage). */
    static bool readOutcome(QDataStream &p_stream, Outcome &p_outcome);

    /** The table as the journal's bookkeeping keeps it: the qint32 RecencyLayout, a qint32
     *  count of clients, then each, the least recent first: its key, its quint64 highest
     *  applied number and quint64 floor, a qint32 count and, for each change kept, its
     *  quint64 number and its outcome (writeOutcome); then the filter of the clients
     *  dropped (a QByteArray, empty while none was). */
    void write(QDataStream &p_stream) const;
    /** Takes in such a table beside what is kept, or one of the layout before (a qint32
     *  count of clients, then each: its key, a qint32 count and its changes; outcomes below
     *  the lowest number held may have been dropped); false, nothing taken, when it does
     *  not read whole. */
    bool read(QDataStream &p_stream);

    /** Marks the layout written since the table kept highest numbers and recency. */
    static constexpr qint32 RecencyLayout = -2;

private:
    struct Client
    {
        /** The highest number applied; 0 for none. */
        quint64 highest = 0;
        /** Outcomes of numbers below it may have been dropped. */
        quint64 floor = 1;
        /** The highest number the server will never apply unless it did (applied, or
         *  forsaken): for the server's life. */
        quint64 closed = 0;
        /** The tick of the client's last change: the least recent client goes first. */
        quint64 tick = 0;
        std::map<quint64, Outcome> applied;
        std::map<quint64, Refusal> refused;
    };
    /** The filter of the clients dropped whole: a client it does not hold was never met
     *  before, or is still kept. */
    class Dropped
    {
    public:
        void add(const QByteArray &p_client);
        bool mayHold(const QByteArray &p_client) const;
        const QByteArray &bits() const { return m_bits; }
        bool take(const QByteArray &p_bits);

    private:
        QByteArray m_bits;
    };

    /** The client's or the stranger's entry, or null. */
    const Client *held(const QByteArray &p_client) const;
    bool isClient(const QByteArray &p_client) const;
    /** A client's entry as it is met now: with a floor past p_number when the filter may
     *  hold it. */
    Client met(const QByteArray &p_client, quint64 p_number) const;
    /** The client's entry, its use noted (a stranger's entry becomes the client's; one met
     *  now gets a floor past p_number when the filter may hold it); the least recent clients
     *  make room. */
    Client &use(const QByteArray &p_client, quint64 p_number);
    /** The entry of a client of the table, its use noted, or else of a stranger, made when
     *  missing; the least recent strangers make room. */
    Client &told(const QByteArray &p_client, quint64 p_number);
    /** Its outcomes and refusals go: what it told is no longer known below its next number. */
    static void dropOutcomes(Client &p_client);
    /** Its oldest outcomes go beyond KeptPerClient, the floor past them; it then holds
     *  outcomes or refusals (it was used last). */
    void trim(const QByteArray &p_key, Client &p_client);
    /** The least recent clients lose their outcomes beyond KeptClients, and go beyond
     *  KnownClients. */
    void makeRoom();
    void keep(const QByteArray &p_client, quint64 p_number, const Outcome &p_outcome);

    QHash<QByteArray, Client> m_clients;
    /** Every client by its tick, and those holding outcomes or refusals. */
    std::map<quint64, QByteArray> m_byRecency;
    std::map<quint64, QByteArray> m_holdingByRecency;
    Dropped m_dropped;
    /** The strangers, for the server's life, and by their tick. */
    QHash<QByteArray, Client> m_strangers;
    std::map<quint64, QByteArray> m_strangersByRecency;
    quint64 m_tick = 0;
};

} // namespace KELVOR
