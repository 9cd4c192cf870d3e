#include "network/settledchanges.h"

#include <QDataStream>

#include <algorithm>

namespace KELVOR {

void SettledChanges::applied(const ChangeId &p_id, const Outcome &p_outcome)
{
    if (!p_id.isNull())
        keep(p_id.client, p_id.number, p_outcome);
}

void SettledChanges::keep(const QByteArray &p_client, quint64 p_number, const Outcome &p_outcome)
{
    Client &client = m_clients[p_client];
    client.applied[p_number] = p_outcome;
    client.lastUsed = std::max(client.lastUsed, ++m_tick);
    while (client.applied.size() > std::size_t(KeptPerClient))
        client.applied.erase(client.applied.begin());
    if (m_clients.size() <= KeptClients)
        return;
    const auto oldest = std::min_element(m_clients.cbegin(), m_clients.cend(), [](const Client &p_a, const Client &p_b) {
        return p_a.lastUsed < p_b.lastUsed;
    });
    m_clients.erase(oldest);
}

const SettledChanges::Outcome *SettledChanges::find(const ChangeId &p_id) const
{
    const auto client = m_clients.constFind(p_id.client);
    if (p_id.isNull() || client == m_clients.cend())
        return nullptr;
    const auto change = client->applied.find(p_id.number);
    return change == client->applied.end() ? nullptr : &change->second;
}

void SettledChanges::refused(const ChangeId &p_id, const Refusal &p_refusal)
{
    if (p_id.isNull())
        return;
    auto &refused = m_refused[p_id.client];
    refused[p_id.number] = p_refusal;
    while (refused.size() > std::size_t(KeptPerClient))
        refused.erase(refused.begin());
    // Keys are a client's for its life: those of long gone clients make room.
    if (m_refused.size() > KeptClients)
        m_refused.erase(std::find_if(m_refused.begin(), m_refused.end(),
                                     [&](const auto &p_kept) { return &p_kept != &refused; }));
}

std::optional<SettledChanges::Refusal> SettledChanges::refusalOf(const ChangeId &p_id) const
{
    const auto client = m_refused.constFind(p_id.client);
    if (p_id.isNull() || client == m_refused.cend())
        return std::nullopt;
    const auto change = client->find(p_id.number);
    if (change == client->end())
        return std::nullopt;
    return change->second;
}

SettledChanges::Refusal SettledChanges::forsake(const ChangeId &p_id)
{
    Refusal refusal = refusalOf(p_id).value_or(Refusal{});
    refusal.final = true;
    refused(p_id, refusal);
    return refusal;
}

void SettledChanges::write(QDataStream &p_stream) const
{
    p_stream << qint32(m_clients.size());
    for (auto client = m_clients.cbegin(); client != m_clients.cend(); ++client) {
        p_stream << client.key() << qint32(client->applied.size());
        for (const auto &[number, outcome] : client->applied) {
            p_stream << number << qint32(outcome.size());
            for (const Part &part : outcome)
                p_stream << qint32(part.command) << qint32(part.type) << part.id;
        }
    }
}

bool SettledChanges::read(QDataStream &p_stream)
{
    // Read whole first: a table that breaks off takes nothing in.
    struct Read
    {
        QByteArray client;
        quint64 number;
        Outcome outcome;
    };
    QList<Read> changes;
    qint32 clients = -1;
    p_stream >> clients;
    for (qint32 c = 0; c < clients && p_stream.status() == QDataStream::Ok; ++c) {
        QByteArray key;
        qint32 count = -1;
        p_stream >> key >> count;
        if (key.size() != ChangeId::KeyBytes || count < 0)
            return false;
        for (qint32 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i) {
            Read change{key, 0, {}};
            qint32 parts = -1;
            p_stream >> change.number >> parts;
            // No part is smaller than its type and id: a count beyond the bytes left is damage.
            if (parts < 0 || qint64(parts) * 12 > p_stream.device()->bytesAvailable())
                return false;
            for (qint32 p = 0; p < parts && p_stream.status() == QDataStream::Ok; ++p) {
                qint32 command = 0;
                qint32 type = -1;
                Part part;
                p_stream >> command >> type >> part.id;
                part.command = SharingCommand(command);
                part.type = intToObjectType(uint(type));
                change.outcome.append(part);
            }
            changes.append(change);
        }
    }
    if (clients < 0 || p_stream.status() != QDataStream::Ok)
        return false;
    for (const Read &change : std::as_const(changes))
        keep(change.client, change.number, change.outcome);
    return true;
}

} // namespace KELVOR
