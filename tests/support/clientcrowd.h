#pragma once
#include "campaign/campaign.h"
#include "support/loadedwait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <barrier>
#include <functional>
#include <memory>
#include <vector>

namespace KelvorTest {

/** Clients of a campaign server, each in a thread of its own with its own connection, as
 *  the program's users are: each opens the campaign, does its work, then keeps taking in
 *  the others' changes until it holds what the server holds. The clients' campaigns live
 *  in their threads; only snapshots (texts) cross. */
class ClientCrowd
{
public:
    using Open = std::function<std::unique_ptr<KELVOR::Campaign>()>;
    /** The work of client p_index; its result is kept as that client's outcome. */
    using Work = std::function<bool(int p_index, KELVOR::Campaign &p_campaign)>;
    using Snapshot = std::function<QString(const KELVOR::Campaign &p_campaign)>;

    ClientCrowd(int p_clients, Open p_open, Snapshot p_snapshot)
        : m_open(std::move(p_open)), m_snapshot(std::move(p_snapshot)), m_outcomes(size_t(p_clients)),
          m_finals(size_t(p_clients)), m_opened(p_clients)
    {
    }

    ~ClientCrowd() { wait(); }

    /** Starts every client on its work, all at once once each has opened the campaign. */
    void start(Work p_work)
    {
        for (size_t k = 0; k < m_outcomes.size(); ++k) {
            m_threads.emplace_back(QThread::create([this, k, p_work] { run(int(k), p_work); }));
            m_threads.back()->start();
        }
    }

    /** Blocks until every client finished its work (the server answered all of it), at
     *  most p_ms. */
    bool waitWorked(int p_ms = 120000)
    {
        return m_worked.tryAcquire(int(m_outcomes.size()), p_ms);
    }

    /** Tells every client what the server holds; each takes in changes until it holds the
     *  same, for at most p_ms. Then waits for the threads. */
    void settle(const QString &p_serverSnapshot, int p_ms = LoadedMachineWait)
    {
        {
            QMutexLocker lock(&m_lock);
            m_expected = p_serverSnapshot;
            m_settleMs = p_ms;
        }
        m_settling.store(true);
        wait();
    }

    bool outcome(int p_index) const { return m_outcomes[size_t(p_index)] != 0; }
    /** What client p_index held at the end. */
    QString finalSnapshot(int p_index) const
    {
        QMutexLocker lock(&m_lock);
        return m_finals[size_t(p_index)];
    }

private:
    void wait()
    {
        m_settling.store(true);
        for (auto &thread : m_threads)
            thread->wait();
        m_threads.clear();
    }

    static void spin(int p_ms)
    {
        QEventLoop loop;
        QTimer::singleShot(p_ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    void run(int p_index, const Work &p_work)
    {
        std::unique_ptr<KELVOR::Campaign> campaign = m_open();
        const bool opened = campaign && campaign->getLastFileError() == KELVOR::FileErrorCode::NoError;
        // Together from here: their changes meet on the server, as when people work at once.
        m_opened.arrive_and_wait();
        m_outcomes[size_t(p_index)] = opened && p_work(p_index, *campaign);
        m_worked.release();
        // The others' changes arrive through this thread's event loop.
        while (!m_settling.load())
            spin(5);
        QString expected;
        int settleMs = 0;
        {
            QMutexLocker lock(&m_lock);
            expected = m_expected;
            settleMs = m_settleMs;
        }
        QString held;
        QDeadlineTimer deadline(settleMs);
        for (;;) {
            held = opened ? m_snapshot(*campaign) : QString();
            if (held == expected || deadline.hasExpired())
                break;
            spin(5);
        }
        QMutexLocker lock(&m_lock);
        m_finals[size_t(p_index)] = held;
    }

    Open m_open;
    Snapshot m_snapshot;
    // Written by one thread each, read after they ended.
    std::vector<char> m_outcomes;
    std::vector<QString> m_finals;
    std::vector<std::unique_ptr<QThread>> m_threads;
    QSemaphore m_worked;
    std::barrier<> m_opened;
    std::atomic<bool> m_settling{false};
    mutable QMutex m_lock;
    QString m_expected;
    int m_settleMs = 0;
};

} // namespace KelvorTest
