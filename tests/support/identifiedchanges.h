#pragma once
#include "network/sharingprotocol.h"
#include "support/loadedwait.h"
#include "support/rawsharingclient.h"

#include <QtEndian>

#include <algorithm>
#include <functional>

namespace KelvorTest {

/** Identified changes (400) of a campaign as a raw peer sends them, the identities of as
 *  many clients as a test needs. */
class IdentifiedChanges
{
public:
    explicit IdentifiedChanges(const QString &p_campaign) : m_campaign(p_campaign) {}

    /** The key of client p_index of a group of clients (p_group tells the groups apart). */
    static QByteArray clientKey(char p_group, quint32 p_index)
    {
        QByteArray key(KELVOR::ChangeId::KeyBytes, p_group);
        qToBigEndian(p_index, key.data() + KELVOR::ChangeId::KeyBytes - 4);
        return key;
    }

    /** The body of one part: a request as it would be sent alone. */
    template <class Write> QByteArray part(KELVOR::SharingCommand p_command, Write p_write) const
    {
        return KELVOR::SharingProtocol::body(p_command, [&](QDataStream &p_out) {
            p_out << m_campaign;
            p_write(p_out);
        });
    }

    /** A change of those parts, none keeping its id unless p_keepFirst. */
    QByteArray change(const KELVOR::ChangeId &p_id, const QList<QByteArray> &p_parts, bool p_keepFirst = false) const
    {
        return KELVOR::SharingProtocol::frame(KELVOR::SharingCommand::Change, [&](QDataStream &p_out) {
            p_out << m_campaign << p_id << qint32(p_parts.size());
            for (qsizetype i = 0; i < p_parts.size(); ++i)
                p_out << p_parts.at(i)
                      << quint8(i == 0 && p_keepFirst ? KELVOR::PartFlag::KeepId : KELVOR::PartFlag::None);
        });
    }

    /** A change of the report style, by an administrator: one part, which leaves the
     *  campaign file as large. */
    QByteArray styleChange(const KELVOR::ChangeId &p_id) const
    {
        return change(p_id, {part(KELVOR::SharingCommand::ReportStyleChanged, [&](QDataStream &p_out) {
                          p_out << QStringLiteral("style %1").arg(p_id.number);
                      })});
    }

    /** Sends frames a batch at a time, without waiting for each answer, then reads the
     *  batch's answers; the number of them that accepted, or that p_counts counts (the
     *  session loaded no campaign, so that nothing else comes). */
    static int sendAll(RawSharingClient &p_raw, const std::function<QByteArray(int)> &p_frame, int p_count,
                       const std::function<bool(const QByteArray &)> &p_counts = accepted)
    {
        constexpr int Batch = 512;
        int counted = 0;
        for (int from = 0; from < p_count; from += Batch) {
            QByteArray bytes;
            const int to = std::min(p_count, from + Batch);
            for (int n = from; n < to; ++n)
                bytes += p_frame(n);
            p_raw.send(bytes);
            for (int n = from; n < to; ++n)
                counted += p_counts(p_raw.next(LoadedMachineWait)) ? 1 : 0;
        }
        return counted;
    }
    static bool accepted(const QByteArray &p_answer)
    {
        return RawSharingClient::answerOf(p_answer).first == KELVOR::SharingCommand::Done;
    }

    /** p_clients clients of the group change the report style p_each times each, numbered
     *  from 1, one client after the other, as an administrator's session p_raw: the server
     *  keeps what became of them. The number of changes accepted. */
    int fill(RawSharingClient &p_raw, char p_group, int p_clients, int p_each) const
    {
        return sendAll(p_raw, [&](int p_n) {
            return styleChange(KELVOR::ChangeId{clientKey(p_group, quint32(p_n / p_each)), quint64(p_n % p_each + 1)});
        }, p_clients * p_each);
    }

private:
    QString m_campaign;
};

} // namespace KelvorTest
