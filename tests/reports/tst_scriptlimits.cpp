#include "reports/reportshop.h"
#include "reports/zovparser.h"
#include "support/testregistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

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

constexpr int TimeLimit = 2000;
constexpr qint64 MemoryLimit = qint64(96) << 20;

} // namespace

} // namespace ScriptLimitsTests
Q_DECLARE_METATYPE(ScriptLimitsTests::Limit)
namespace ScriptLimitsTests {

/** A runaway script is stopped by the limit it passes, and soon after: it runs at most a
 *  tenth longer than its time limit, and the program's memory grows at most a tenth more
 *  than its memory bound. Each case has the other limit out of its way. */
class TestScriptLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runawayScriptsStopWithinATenth_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Limit>("limit");
        QTest::addColumn<QString>("output");
        QTest::newRow("allocation in a tight loop")
            << "var rows = []; while (true) rows.push({ n: rows.length, text: 'row ' + rows.length });"
            << Limit::Memory << QString();
        QTest::newRow("deep recursion, again and again")
            << "function deeper(n) { return deeper(n + 1) + 1; } while (true) { try { deeper(0); } catch (e) {} }"
            << Limit::Time << QString();
        QTest::newRow("a text that doubles")
            << "var s = 'abcdefgh'; while (true) { s = s + s; print(s.charAt(s.length - 1)); }" << Limit::Memory
            << QString();
        QTest::newRow("a huge text in one step") << "var s = 'report'.repeat(4e8); print(s.length);" << Limit::Memory
                                                 << QString();
        QTest::newRow("a huge text padded in one step") << "print('x'.padStart(1e9).length);" << Limit::Memory
                                                        << QString();
        QTest::newRow("an array filled to a huge length in one step")
            << "var a = new Array(1e9).fill(0); print(a.length);" << Limit::Memory << QString();
        QTest::newRow("an endless loop of native calls")
            << "while (true) { campaign.getCustomer(0).getName(); query('Campaign.Name'); print(''); }" << Limit::Time
            << QString();
        // Reports have no use for binary buffers: a script cannot make one.
        QTest::newRow("a binary buffer of a gigabyte")
            << "print('before '); var b = new ArrayBuffer(1e9); print('after');" << Limit::None
            << QStringLiteral("before ");
    }
    void runawayScriptsStopWithinATenth()
    {
        QFETCH(QString, code);
        QFETCH(Limit, limit);
        QFETCH(QString, output);
        KelvorTest::ReportShop shop;
        QVERIFY(shop.isComplete());
        ZOVParser parser(shop.campaign.get(), QString());
        const qint64 memoryLimit = limit == Limit::Time ? ZOVParser::DefaultScriptMemoryLimit : MemoryLimit;
        parser.setScriptTimeLimit(limit == Limit::Memory ? TimeLimit * 10 : TimeLimit);
        parser.setScriptMemoryLimit(memoryLimit);

        QVERIFY(resetPeakMemory());
        const qint64 before = peakMemory();
        QVERIFY(before > 0);
        QElapsedTimer clock;
        clock.start();
        bool ok = true;
        const QString printed = parser.parseCodeTag(code, ok);
        const qint64 elapsed = clock.elapsed();
        const qint64 grown = peakMemory() - before;
        qInfo("ran %lld ms, memory grew by %lld MiB: %s", elapsed, grown >> 20, qPrintable(parser.lastError()));

        QCOMPARE(printed, output);
        QCOMPARE(ok, limit == Limit::None);
        if (limit == Limit::Time) {
            QCOMPARE(parser.lastError(), QStringLiteral("The code ran longer than %1 ms and was stopped.").arg(TimeLimit));
            QVERIFY2(elapsed <= TimeLimit * 11 / 10, qPrintable(QString::number(elapsed)));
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
