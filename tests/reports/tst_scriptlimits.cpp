#include "reports/reportshop.h"
#include "reports/zovparser.h"
#include "support/testregistry.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <unistd.h>

namespace ScriptLimitsTests {

using namespace KELVOR;

namespace {

enum class Limit { Time, Memory, None };

/** The most the program's resident memory has been since the last reset, in bytes; -1
 *  where the system does not tell it. */
qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

/** Makes the peak the present resident memory. */
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

/** Processor time of one thread of the program, in milliseconds: running its own code, and
 *  in the system on its behalf. */
struct ThreadTimes
{
    qint64 own = 0;
    qint64 system = 0;

    static ThreadTimes of(pid_t p_thread)
    {
        ThreadTimes times;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(p_thread));
        if (!stat.open(QIODevice::ReadOnly))
            return times;
        // After the name in parentheses: state, then the fields from the fourth on; the
        // times are the fourteenth and fifteenth, in clock ticks.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        const qint64 tick = ::sysconf(_SC_CLK_TCK);
        times.own = fields.value(11).toLongLong() * 1000 / tick;
        times.system = fields.value(12).toLongLong() * 1000 / tick;
        return times;
    }
    ThreadTimes operator-(const ThreadTimes &p_other) const { return {own - p_other.own, system - p_other.system}; }
};

/** The processor time that the thread which makes it spends after a deadline, until
 *  `finish`: a thread of its own reads the first thread's times when the deadline passes.
 *  Its own part is the work a script does past its time limit. A machine that other
 *  programs keep busy can only make it smaller (the reading comes late, the script gets the
 *  processor less often); unlike the time on the wall, it does not grow with the load. The
 *  system's part does: on a loaded virtual machine, memory given back waits for every
 *  processor the program ran on, spinning. */
class CpuPastDeadline
{
public:
    explicit CpuPastDeadline(QDeadlineTimer p_deadline)
        : m_thread(::gettid())
    {
        m_reader = std::thread([this, p_deadline] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, std::chrono::milliseconds(std::max<qint64>(0, p_deadline.remainingTime())),
                                 [this] { return m_finished; }))
                m_atDeadline = ThreadTimes::of(m_thread);
        });
    }
    ~CpuPastDeadline() { finish(); }

    /** The processor time since the deadline; none when it did not pass. */
    ThreadTimes finish()
    {
        const ThreadTimes now = ThreadTimes::of(m_thread);
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        if (m_reader.joinable())
            m_reader.join();
        return m_atDeadline ? now - *m_atDeadline : ThreadTimes();
    }

private:
    const pid_t m_thread;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::optional<ThreadTimes> m_atDeadline;
    std::thread m_reader;
};

constexpr int TimeLimit = 2000;
constexpr qint64 MemoryLimit = qint64(96) << 20;

} // namespace

} // namespace ScriptLimitsTests
Q_DECLARE_METATYPE(ScriptLimitsTests::Limit)
namespace ScriptLimitsTests {

/** A runaway script is stopped by the limit it passes, and soon after: past its time limit
 *  it works at most a tenth of that limit longer (its own processor time, which a loaded
 *  machine does not stretch as it does the time on the wall and the system's time in giving
 *  memory back after a deep recursion, up to half the limit there), and the program's memory
 *  grows at most a tenth more than its memory bound. Each case has the other limit out of
 *  its way. A document is one run: the limit holds between its tags as within them. */
class TestScriptLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runawayScriptsStopWithinATenth_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("document");
        QTest::addColumn<Limit>("limit");
        QTest::addColumn<QString>("output");
        QTest::newRow("allocation in a tight loop")
            << "var rows = []; while (true) rows.push({ n: rows.length, text: 'row ' + rows.length });" << false
            << Limit::Memory << QString();
        QTest::newRow("deep recursion, again and again")
            << "function deeper(n) { return deeper(n + 1) + 1; } while (true) { try { deeper(0); } catch (e) {} }"
            << false << Limit::Time << QString();
        QTest::newRow("a text that doubles")
            << "var s = 'abcdefgh'; while (true) { s = s + s; print(s.charAt(s.length - 1)); }" << false
            << Limit::Memory << QString();
        QTest::newRow("a huge text in one step") << "var s = 'report'.repeat(4e8); print(s.length);" << false
                                                 << Limit::Memory << QString();
        QTest::newRow("a huge text padded in one step") << "print('x'.padStart(1e9).length);" << false << Limit::Memory
                                                        << QString();
        QTest::newRow("an array filled to a huge length in one step")
            << "var a = new Array(1e9).fill(0); print(a.length);" << false << Limit::Memory << QString();
        QTest::newRow("an endless loop of native calls")
            << "while (true) { campaign.getCustomer(0).getName(); query('Campaign.Name'); print(''); }" << false
            << Limit::Time << QString();
        // Reports have no use for binary buffers: a script cannot make one.
        QTest::newRow("a binary buffer of a gigabyte")
            << "print('before '); var b = new ArrayBuffer(1e9); print('after');" << false << Limit::None
            << QStringLiteral("before ");
        // Ten thousand tags, each busy for a millisecond beside a little text: some twenty
        // seconds whatever the machine, in the tags and between them, in putting the page
        // together. (The page stays small: the engine joins a printed page of megabytes in
        // one step, which on a loaded machine may itself take longer than a tenth.)
        QTest::newRow("a tag bomb: a tag that prints ten thousand tags")
            << "<?zov var tag = '<' + '?zov var t = Date.now(); while (Date.now() - t < 1) {} ?' + '>';"
               " for (var i = 0; i < 10000; ++i) print(tag + 'x'.repeat(200)); ?>"
            << true << Limit::Time << QString();
    }
    void runawayScriptsStopWithinATenth()
    {
        QFETCH(QString, code);
        QFETCH(bool, document);
        QFETCH(Limit, limit);
        QFETCH(QString, output);
        KelvorTest::ReportShop shop;
        QVERIFY(shop.isComplete());
        ZOVParser parser(shop.campaign.get(), QString());
        const qint64 memoryLimit = limit == Limit::Time ? ZOVParser::DefaultScriptMemoryLimit : MemoryLimit;
        const int timeLimit = limit == Limit::Memory ? TimeLimit * 10 : TimeLimit;
        parser.setScriptTimeLimit(timeLimit);
        parser.setScriptMemoryLimit(memoryLimit);

        QVERIFY(resetPeakMemory());
        const qint64 before = peakMemory();
        QVERIFY(before > 0);
        QElapsedTimer clock;
        clock.start();
        CpuPastDeadline pastLimit{QDeadlineTimer(timeLimit)};
        bool ok = true;
        const QString printed =
            document ? parser.parseFile(code, ReportInfos(), 0, ok) : parser.parseCodeTag(code, ok);
        const ThreadTimes overrun = pastLimit.finish();
        const qint64 elapsed = clock.elapsed();
        const qint64 grown = peakMemory() - before;
        qInfo("ran %lld ms; past the time limit, %lld ms of its own processor time and %lld ms of the "
              "system's; memory grew by %lld MiB: %s",
              elapsed, overrun.own, overrun.system, grown >> 20, qPrintable(parser.lastError()));

        QCOMPARE(printed, output);
        QCOMPARE(ok, limit == Limit::None);
        if (limit == Limit::Time) {
            QCOMPARE(parser.lastError(), QStringLiteral("The code ran longer than %1 ms and was stopped.").arg(timeLimit));
            QVERIFY2(overrun.own <= timeLimit / 10, qPrintable(QString::number(overrun.own)));
        } else if (limit == Limit::Memory) {
            QCOMPARE(parser.lastError(),
                     QStringLiteral("The code used more than %1 MiB of memory and was stopped.").arg(MemoryLimit >> 20));
        }
        QVERIFY2(grown <= memoryLimit * 11 / 10, qPrintable(QStringLiteral("%1 MiB").arg(grown >> 20)));
    }
};

KELVOR_TEST(TestScriptLimits)

} // namespace ScriptLimitsTests
#include "tst_scriptlimits.moc"
