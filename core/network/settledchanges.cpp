#include "network/settledchanges.h"

#include <QDataStream>

#include <algorithm>

namespace KELVOR {

void SettledChanges::applied(const ChangeId &p_id, const Outcome &p_outcome)
{
    if (!p_id.isNull())
        keep(p_id.client, p_id.number, p_outcome);
}

SettledChanges::Client &SettledChanges::use(const QByteArray &p_client)
{
    // Evicted before the entry is taken: an erase may move the others.
    if (m_clients.size() >= KeptClients && !m_clients.contains(p_client)) {
        m_clients.erase(std::min_element(m_clients.cbegin(), m_clients.cend(), [](const Client &p_a, const Client &p_b) {
            return p_a.lastUsed < p_b.lastUsed;
        }));
    }
    Client &client = m_clients[p_client];
    client.lastUsed = ++m_tick;
    return client;
}

void SettledChanges::keep(const QByteArray &p_client, quint64 p_number, const Outcome &p_outcome)
{
    Client &client = use(p_client);
    client.applied[p_number] = p_outcome;
    while (client.applied.size() > std::size_t(KeptPerClient))
        client.applied.erase(client.applied.begin());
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
    Client &client = use(p_id.client);
    client.refused[p_id.number] = p_refusal;
    while (client.refused.size() > std::size_t(KeptPerClient))
        client.refused.erase(client.refused.begin());
}

std::optional<SettledChanges::Refusal> SettledChanges::refusalOf(const ChangeId &p_id) const
{
    const auto client = m_clients.constFind(p_id.client);
    if (p_id.isNull() || client == m_clients.cend())
        return std::nullopt;
    const auto change = client->refused.find(p_id.number);
    if (change == client->refused.end())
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
    // Refusals are kept for the server's life only: a client that has none applied is left out.
    const auto withApplied = [](const Client &p_client) { return !p_client.applied.empty(); };
    p_stream << qint32(std::count_if(m_clients.cbegin(), m_clients.cend(), withApplied));
    for (auto client = m_clients.cbegin(); client != m_clients.cend(); ++client) {
        if (!withApplied(*client))
            continue;
        p_stream << client.key() << qint32(client->applied.size());
        for (const auto &[number, outcome] : client->applied) {
            p_stream << number;
            writeOutcome(p_stream, outcome);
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
            p_stream >> change.number;
            if (!readOutcome(p_stream, change.outcome))
                return false;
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
