/*
 * Remembers what became of each client's numbered changes, so that one sent again is answered from
 * the table instead of being applied twice. applied(), refused(), forsake() and forgotten() record
 * outcomes, and judge() reads them back. Clients with an applied change sit in m_clients, others
 * in m_strangers, and a key is in one of the two at most. Every use gives a new tick, and the
 * recency maps, ordered by tick, show makeRoom() and told() which entry goes first. Clients
 * dropped whole leave a trace in the m_dropped filter. write() and read() carry the clients and
 * the filter across a restart.
 */
#include "network/settledchanges.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace KELVOR {

namespace {

constexpr int ForgottenBytes = SettledChanges::ForgottenBits / 8;

/** The filter's bits of a client: drawn from a digest of its key, so that keys chosen by a
 *  peer fill it no faster than random ones. */
std::array<quint32, 4> bitsOf(const QByteArray &p_client)
{
    // The digest's first 16 bytes give four numbers of 4 bytes each. The filter is saved with the
    // table, so another derivation would no longer find the clients already in it.
    const QByteArray digest = QCryptographicHash::hash(p_client, QCryptographicHash::Sha256);
    std::array<quint32, 4> bits{};
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = qFromBigEndian<quint32>(digest.constData() + 4 * i) % quint32(SettledChanges::ForgottenBits);
    return bits;
}

} // namespace

void SettledChanges::Dropped::add(const QByteArray &p_client)
{
    if (m_bits.isEmpty())
        m_bits = QByteArray(ForgottenBytes, '\0');
    for (const quint32 bit : bitsOf(p_client))
        m_bits[bit / 8] = char(m_bits.at(bit / 8) | (1 << (bit % 8)));
}

bool SettledChanges::Dropped::mayHold(const QByteArray &p_client) const
{
    if (m_bits.isEmpty())
        return false;
    const std::array<quint32, 4> bits = bitsOf(p_client);
    // A key that was added always has its four bits set. A key never added may find all four set
    // by others, so true means only perhaps.
    return std::all_of(bits.cbegin(), bits.cend(), [this](quint32 p_bit) { return (m_bits.at(p_bit / 8) >> (p_bit % 8)) & 1; });
}

bool SettledChanges::Dropped::take(const QByteArray &p_bits)
{
    // No bits at all is a filter nothing was added to, and is accepted; any other wrong size is
    // refused before a bit changes.
    if (p_bits.isEmpty())
        return true;
    if (p_bits.size() != ForgottenBytes)
        return false;
    if (m_bits.isEmpty())
        m_bits = QByteArray(ForgottenBytes, '\0');
    // The bits are merged, so clients dropped before the call stay known as dropped.
    for (int i = 0; i < ForgottenBytes; ++i)
        m_bits[i] = char(m_bits.at(i) | p_bits.at(i));
    return true;
}

const SettledChanges::Client *SettledChanges::held(const QByteArray &p_client) const
{
    if (const auto client = m_clients.constFind(p_client); client != m_clients.cend())
        return &*client;
    if (const auto stranger = m_strangers.constFind(p_client); stranger != m_strangers.cend())
        return &*stranger;
    return nullptr;
}

SettledChanges::Judgement SettledChanges::judge(const ChangeId &p_id) const
{
    using Kind = Judgement::Kind;
    if (p_id.isNull())
        return {};
    const Client *client = held(p_id.client);
    // Without an entry, only the filter can tell a client dropped earlier from a new one. A false
    // match there answers Forgotten to a new client.
    if (!client)
        return {m_dropped.mayHold(p_id.client) ? Kind::Forgotten : Kind::Fresh, nullptr, {}};
    const quint64 number = p_id.number;
    // Applied comes before every other test: an outcome still held wins over a refusal or a floor
    // recorded for the same number.
    if (const auto applied = client->applied.find(number); applied != client->applied.end())
        return {Kind::Applied, &applied->second, {}};
    // A client sends a change once the one before it was answered or settled: the server
    // never applies a number below one it decided.
    const bool passed = number <= std::max(client->highest, client->closed);
    if (const auto refused = client->refused.find(number); refused != client->refused.end()) {
        // A refusal that was not final leaves the number open for another try, until a higher
        // number is decided; from then on it is answered as final.
        if (!refused->second.final && !passed)
            return {};
        Refusal refusal = refused->second;
        refusal.final = true;
        return {Kind::Refused, nullptr, refusal};
    }
    // With 5 and 8 applied, floor 5, highest 8 and no refusals, 8 is Applied, 3 is Forgotten, and
    // 6 falls through to the refusal below, as it would be held had it been applied. The floor
    // must be tested first, or 3 would be refused as never applied.
    if (number < client->floor)
        return {Kind::Forgotten, nullptr, {}};
    // Every number applied from the floor on is held.
    if (passed)
        return {Kind::Refused, nullptr, Refusal{VAQNetworkError::ChangeUnknown, RefusalReason::None, true}};
    return {};
}

SettledChanges::Client &SettledChanges::use(const QByteArray &p_client, quint64 p_number)
{
    auto client = m_clients.find(p_client);
    if (client == m_clients.end()) {
        // What the server told a stranger holds on once it is a client.
        const auto stranger = m_strangers.find(p_client);
        if (stranger != m_strangers.end()) {
            // The recency entry goes first, while the stranger's tick can still be read, and the
            // stranger is copied before it is erased.
            m_strangersByRecency.erase(stranger->tick);
            client = m_clients.insert(p_client, *stranger);
            m_strangers.erase(stranger);
        } else {
            client = m_clients.insert(p_client, met(p_client, p_number));
        }
    } else {
        // The entries under the old tick must go before a new one is given, or the client would be
        // listed twice and dropped too early.
        m_byRecency.erase(client->tick);
        m_holdingByRecency.erase(client->tick);
    }
    client->tick = ++m_tick;
    m_byRecency.emplace(client->tick, p_client);
    // Lists the client only for outcomes it already holds; one added by the caller afterwards is
    // listed by trim().
    if (!client->applied.empty() || !client->refused.empty())
        m_holdingByRecency.emplace(client->tick, p_client);
    return *client;
}

SettledChanges::Client SettledChanges::met(const QByteArray &p_client, quint64 p_number) const
{
    Client client;
    // Met again after it was dropped: what came before this number is not known.
    if (m_dropped.mayHold(p_client))
        client.floor = p_number;
    return client;
}

SettledChanges::Client &SettledChanges::told(const QByteArray &p_client, quint64 p_number)
{
    if (m_clients.contains(p_client))
        return use(p_client, p_number);
    auto stranger = m_strangers.find(p_client);
    if (stranger == m_strangers.end()) {
        stranger = m_strangers.insert(p_client, met(p_client, p_number));
    } else {
        m_strangersByRecency.erase(stranger->tick);
    }
    stranger->tick = ++m_tick;
    m_strangersByRecency.emplace(stranger->tick, p_client);
    // The least recent strangers go whole: they never push a client out, nor into the filter.
    while (m_strangersByRecency.size() > std::size_t(KeptStrangers)) {
        const auto oldest = m_strangersByRecency.begin();
        m_strangers.remove(oldest->second);
        m_strangersByRecency.erase(oldest);
    }
    // Looked up again because removing others from a QHash may invalidate the iterator found
    // before.
    return *m_strangers.find(p_client);
}

bool SettledChanges::isClient(const QByteArray &p_client) const
{
    return m_clients.contains(p_client);
}

void SettledChanges::dropOutcomes(Client &p_client)
{
    // Raised before the outcomes are cleared: with highest 8 the floor becomes 9, so 8 is answered
    // Forgotten. Without that, judge() would call an applied change refused.
    p_client.floor = std::max(p_client.floor, p_client.highest + 1);
    p_client.applied.clear();
    p_client.refused.clear();
}

void SettledChanges::makeRoom()
{
    // The client just used is the most recent: it never goes here.
    while (m_holdingByRecency.size() > std::size_t(KeptClients)) {
        const auto oldest = m_holdingByRecency.begin();
        dropOutcomes(m_clients[oldest->second]);
        m_holdingByRecency.erase(oldest);
    }
    // Second limit: whole clients go, leaving only their bits in the filter. The entry of
    // m_byRecency is erased last, since its tick and key serve the lines before.
    while (m_byRecency.size() > std::size_t(KnownClients)) {
        const auto oldest = m_byRecency.begin();
        m_dropped.add(oldest->second);
        m_holdingByRecency.erase(oldest->first);
        m_clients.remove(oldest->second);
        m_byRecency.erase(oldest);
    }
}

void SettledChanges::keep(const QByteArray &p_client, quint64 p_number, const Outcome &p_outcome)
{
    Client &client = use(p_client, p_number);
    client.applied[p_number] = p_outcome;
    client.highest = std::max(client.highest, p_number);
    trim(p_client, client);
    // Comes last, because it may remove clients and so end the validity of the reference held
    // above.
    makeRoom();
}

void SettledChanges::trim(const QByteArray &p_key, Client &p_client)
{
    // The lowest numbers go first and the floor follows: when 3 goes from 3, 4 and 7, it becomes
    // 4, and 3 is answered Forgotten.
    while (p_client.applied.size() > std::size_t(KeptPerClient)) {
        p_client.floor = std::max(p_client.floor, p_client.applied.begin()->first + 1);
        p_client.applied.erase(p_client.applied.begin());
    }
    // Refusals go without moving the floor: the number of a final one is still covered by closed,
    // so judge() goes on refusing it, with ChangeUnknown.
    while (p_client.refused.size() > std::size_t(KeptPerClient))
        p_client.refused.erase(p_client.refused.begin());
    // Strangers are kept out of this map, as makeRoom() looks its keys up in m_clients. Listing a
    // client already there under the same tick changes nothing.
    if (isClient(p_key) && (!p_client.applied.empty() || !p_client.refused.empty()))
        m_holdingByRecency.emplace(p_client.tick, p_key);
}

void SettledChanges::applied(const ChangeId &p_id, const Outcome &p_outcome)
{
    if (!p_id.isNull())
        keep(p_id.client, p_id.number, p_outcome);
}

const SettledChanges::Outcome *SettledChanges::find(const ChangeId &p_id) const
{
    const Judgement judged = judge(p_id);
    return judged.kind == Judgement::Kind::Applied ? judged.outcome : nullptr;
}

void SettledChanges::refused(const ChangeId &p_id, const Refusal &p_refusal)
{
    if (p_id.isNull())
        return;
    // A refusal alone does not make a client of a stranger, so a peer that only gets refusals
    // cannot push out those with applied changes.
    Client &client = told(p_id.client, p_id.number);
    client.refused[p_id.number] = p_refusal;
    // Only a final refusal closes the number and those below it; after any other the client may
    // send it again.
    if (p_refusal.final)
        client.closed = std::max(client.closed, p_id.number);
    trim(p_id.client, client);
    makeRoom();
}

SettledChanges::Refusal SettledChanges::forsake(const ChangeId &p_id)
{
    Refusal refusal;
    // Keeps the error and reason of a refusal already held and only makes it final. An applied
    // change is not undone by this: judge() looks at applied first.
    if (const Client *client = held(p_id.client)) {
        if (const auto refused = client->refused.find(p_id.number); refused != client->refused.end())
            refusal = refused->second;
    }
    refusal.final = true;
    refused(p_id, refusal);
    return refusal;
}

void SettledChanges::forgotten(const ChangeId &p_id)
{
    if (p_id.isNull())
        return;
    Client &client = told(p_id.client, p_id.number);
    // Puts the number itself below the floor: forgetting 6 makes the floor 7.
    client.floor = std::max(client.floor, p_id.number + 1);
    client.closed = std::max(client.closed, p_id.number);
    makeRoom();
}

void SettledChanges::writeOutcome(QDataStream &p_stream, const Outcome &p_outcome)
{
    p_stream << qint32(p_outcome.size());
    for (const Part &part : p_outcome)
        p_stream << qint32(part.command) << qint32(part.type) << part.id;
}

bool SettledChanges::readOutcome(QDataStream &p_stream, Outcome &p_outcome)
{
    qint32 parts = -1;
    p_stream >> parts;
    // No part is smaller than its message, type and id.
    if (parts < 0 || qint64(parts) * 12 > p_stream.device()->bytesAvailable())
        return false;
    for (qint32 p = 0; p < parts && p_stream.status() == QDataStream::Ok; ++p) {
        qint32 command = 0;
        qint32 type = -1;
        Part part;
        p_stream >> command >> type >> part.id;
        part.command = SharingCommand(command);
        part.type = intToObjectType(uint(type));
        p_outcome.append(part);
    }
    return p_stream.status() == QDataStream::Ok;
}

void SettledChanges::write(QDataStream &p_stream) const
{
    // Refusals are kept for the server's life only: a client that tells nothing else is left out.
    const auto tells = [](const Client &p_client) { return p_client.highest > 0 || p_client.floor > 1; };
    qint32 count = 0;
    // Counted with the same test as the loop below, since the reader relies on the count matching
    // the records.
    for (const auto &[tick, key] : m_byRecency)
        count += tells(*m_clients.constFind(key)) ? 1 : 0;
    p_stream << RecencyLayout << count;
    // Least recent first: read() takes the clients in file order and gives each a new tick, which
    // restores their order of recency. Strangers are not written.
    for (const auto &[tick, key] : m_byRecency) {
        const Client &client = *m_clients.constFind(key);
        if (!tells(client))
            continue;
        p_stream << key << client.highest << client.floor << qint32(client.applied.size());
        for (const auto &[number, outcome] : client.applied) {
            p_stream << number;
            writeOutcome(p_stream, outcome);
        }
    }
    p_stream << m_dropped.bits();
}

namespace {

/** A client of a table read, before it is taken in. */
struct ReadClient
{
    QByteArray key;
    quint64 highest = 0;
    quint64 floor = 1;
    std::map<quint64, SettledChanges::Outcome> applied;
};

} // namespace

bool SettledChanges::read(QDataStream &p_stream)
{
    // Read whole first: a table that breaks off takes nothing in.
    qint32 clients = -1;
    p_stream >> clients;
    // The marker stands where the layout before had its client count, so it must be a value that
    // is never a count.
    const bool recency = clients == RecencyLayout;
    if (recency)
        p_stream >> clients;
    // No client is smaller than its key and its count.
    if (clients < 0 || qint64(clients) * (4 + ChangeId::KeyBytes + 4) > p_stream.device()->bytesAvailable())
        return false;
    QList<ReadClient> read;
    for (qint32 c = 0; c < clients && p_stream.status() == QDataStream::Ok; ++c) {
        ReadClient client;
        qint32 count = -1;
        p_stream >> client.key;
        if (recency)
            p_stream >> client.highest >> client.floor;
        p_stream >> count;
        if (client.key.size() != ChangeId::KeyBytes || count < 0 || client.floor < 1)
            return false;
        for (qint32 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i) {
            quint64 number = 0;
            Outcome outcome;
            p_stream >> number;
            if (!readOutcome(p_stream, outcome))
                return false;
            client.applied[number] = outcome;
        }
        // The layout before kept no more: what came before the lowest number held may
        // have been dropped.
        if (!recency && !client.applied.empty()) {
            client.highest = client.applied.rbegin()->first;
            client.floor = client.applied.begin()->first;
        }
        if (recency || !client.applied.empty())
            read.append(client);
    }
    QByteArray dropped;
    if (recency)
        p_stream >> dropped;
    // The filter's size is tried on a temporary, so a wrong one is found before m_dropped or a
    // client changes.
    if (p_stream.status() != QDataStream::Ok || !Dropped().take(dropped))
        return false;
    m_dropped.take(dropped);
    for (const ReadClient &client : std::as_const(read)) {
        // The stored floor is passed as the number, so a match in the filter, merged just above,
        // cannot raise a new entry's floor beyond it.
        Client &kept = use(client.key, client.floor);
        // The higher value wins on both sides, so reading into a table already in use never
        // reopens a number it had decided.
        kept.highest = std::max(kept.highest, client.highest);
        kept.floor = std::max(kept.floor, client.floor);
        for (const auto &[number, outcome] : client.applied)
            kept.applied[number] = outcome;
        // Lists the client among those holding outcomes, which use() could not do before they were
        // filled in, and applies the present limit to what was stored.
        trim(client.key, kept);
        makeRoom();
    }
    return true;
}

} // namespace KELVOR
