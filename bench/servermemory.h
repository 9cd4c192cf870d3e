#pragma once
#include "support/campaignserver.h"

#include <QThread>
#include <chrono>
#include <cstdlib>

namespace KelvorBench {

/** Waits until the server's resident memory stays the same for a second (at most 60 s):
 *  the server is idle. Its resident memory then, in KiB. */
inline qint64 settledMemory(const KelvorTest::CampaignServer &p_server)
{
    using Clock = std::chrono::steady_clock;
    qint64 last = -1;
    int steady = 0;
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (steady < 10 && Clock::now() < end) {
        QThread::msleep(100);
        const qint64 now = p_server.status(QStringLiteral("VmRSS"));
        // Within 1 MiB: a page here and there is not the memory of a login.
        steady = std::abs(now - last) < 1024 ? steady + 1 : 0;
        last = now;
    }
    return last;
}

inline double mib(qint64 p_kib)
{
    return double(p_kib) / 1024.0;
}

} // namespace KelvorBench
