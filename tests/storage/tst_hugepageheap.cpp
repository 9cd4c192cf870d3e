/*
 * Checks how a process gets its heap onto huge pages by at most one restart of itself. One test
 * feeds HugePageHeap::plan rows of environment and kernel setting and compares the step it picks:
 * restart with changed variables, go on, or put the user's variables back. The other starts this
 * test program again with a record file named in the environment; initTestCase turns that process
 * into the child, which calls arrange and writes down what it finds. The parent then reads the
 * record.
 */
#include "storage/hugepageheap.h"
#include "support/testregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace HugePageHeapTests {

using namespace KELVOR;
using Step = HugePageHeap::Plan::Step;

namespace {

// Set when this test program runs as the child of restartsOnce: it then arranges its heap
// as the program does and writes what it finds to the file named here.
constexpr char ChildRecord[] = "KELVOR_TEST_HEAP_RECORD";

// Reads to the end of the stream without asking for a size, which files under /proc and /sys do
// not tell truly. A file that can't be opened gives an empty string.
std::string fileText(const char *p_path)
{
    std::ifstream file(p_path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Opens and closes the file for each line and adds at its end, so a line written before a restart
// is on disk and stays there when the next start writes.
void append(const QByteArray &p_path, const QByteArray &p_line)
{
    QFile record(QString::fromLocal8Bit(p_path));
    if (record.open(QIODevice::Append))
        record.write(p_line + '\n');
}

/** The child's part: "entered" on each start, then what the process that goes on has: its
 *  id, GLIBC_TUNABLES (or "-" when unset), whether the marker is left, and whether the
 *  environment it was started with asked for huge pages. */
[[noreturn]] void runAsChild(const QByteArray &p_record)
{
    // Written before arrange, which may start the program over in this process. The record
    // variable is still set then, so the new start comes here again and adds a second "entered".
    append(p_record, "entered");
    static std::vector<QByteArray> words;
    static std::vector<char *> argv;
    for (const QString &argument : QCoreApplication::arguments())
        words.push_back(argument.toLocal8Bit());
    // The argument list points into the words, so all of them are in place before the first
    // pointer is taken. The null pointer added at the end closes the list, as argv requires.
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    HugePageHeap::arrange(argv.data());
    // The kernel keeps the environment the process was started with, whatever it sets since.
    const std::string started = fileText("/proc/self/environ");
    const char *tunables = std::getenv("GLIBC_TUNABLES");
    append(p_record, QByteArray::number(qint64(::getpid())) + ' ' + (tunables ? QByteArray(tunables) : "-") + ' '
                         + (std::getenv(HugePageHeap::Marker) ? "marked" : "clean") + ' '
                         + (started.find("glibc.malloc.hugetlb=1") != std::string::npos ? "huge" : "normal"));
    // _Exit runs no destructors and flushes no streams, hence the flush before it. Leaving here
    // also keeps the child from running the cases, where restartsOnce would start a child of its
    // own.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

class TestHugePageHeap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(ChildRecord))
            runAsChild(qgetenv(ChildRecord));
    }

    void plans_data()
    {
        QTest::addColumn<QByteArray>("tunables");
        QTest::addColumn<bool>("tunablesSet");
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<bool>("markerSet");
        QTest::addColumn<QByteArray>("kernel");
        QTest::addColumn<bool>("privileged");
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("newTunables");
        QTest::addColumn<bool>("newTunablesSet");
        QTest::addColumn<QByteArray>("newMarker");

        const QByteArray onRequest = "always [madvise] never\n";
        const int restart = int(Step::Restart);
        const int go = int(Step::Continue);
        const int restore = int(Step::Restore);
        QTest::newRow("nothing set: restart with the tunable")
            << QByteArray() << false << QByteArray() << false << onRequest << false << restart
            << QByteArray("glibc.malloc.hugetlb=1") << false << QByteArray();
        QTest::newRow("other tunables of the user are kept and given back")
            << QByteArray("glibc.malloc.arena_max=2") << true << QByteArray() << false << onRequest << false << restart
            << QByteArray("glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1") << true
            << QByteArray("=glibc.malloc.arena_max=2");
        // The marker carries the user's value over the restart: empty when the variable was unset,
        // otherwise an equals sign and the value. A variable that was set but empty therefore
        // gives "=" alone, and "=a=1" in a row below stands for "a=1".
        QTest::newRow("an empty GLIBC_TUNABLES is given back set and empty")
            << QByteArray("") << true << QByteArray() << false << onRequest << false << restart
            << QByteArray("glibc.malloc.hugetlb=1") << true << QByteArray("=");
        QTest::newRow("the user's choice of huge pages holds, 0 included")
            << QByteArray("glibc.malloc.hugetlb=0") << true << QByteArray() << false << onRequest << false << go
            << QByteArray() << false << QByteArray();
        QTest::newRow("transparent huge pages never: normal pages")
            << QByteArray() << false << QByteArray() << false << QByteArray("always madvise [never]\n") << false << go
            << QByteArray() << false << QByteArray();
        QTest::newRow("transparent huge pages always: given unasked")
            << QByteArray() << false << QByteArray() << false << QByteArray("[always] madvise never\n") << false << go
            << QByteArray() << false << QByteArray();
        QTest::newRow("no kernel setting to read: normal pages")
            << QByteArray() << false << QByteArray() << false << QByteArray() << false << go << QByteArray() << false
            << QByteArray();
        QTest::newRow("raised privileges: the tunable would be ignored")
            << QByteArray() << false << QByteArray() << false << onRequest << true << go << QByteArray() << false
            << QByteArray();
        QTest::newRow("started again: the unset variable is unset again")
            << QByteArray("glibc.malloc.hugetlb=1") << true << QByteArray("") << true << onRequest << false << restore
            << QByteArray() << false << QByteArray();
        QTest::newRow("started again: the user's value comes back")
            << QByteArray("a=1:glibc.malloc.hugetlb=1") << true << QByteArray("=a=1") << true << onRequest << false
            << restore << QByteArray("a=1") << true << QByteArray();
        // The marker alone decides for Restore, even though the tunable is missing and the kernel
        // would give huge pages. Without that rule a start that lost the tunable would restart
        // again and again.
        QTest::newRow("a marker without the tunable never starts a third time")
            << QByteArray() << false << QByteArray("") << true << onRequest << false << restore << QByteArray()
            << false << QByteArray();
    }

    void plans()
    {
        QFETCH(QByteArray, tunables);
        QFETCH(bool, tunablesSet);
        QFETCH(QByteArray, marker);
        QFETCH(bool, markerSet);
        QFETCH(QByteArray, kernel);
        QFETCH(bool, privileged);
        QFETCH(int, step);
        QFETCH(QByteArray, newTunables);
        QFETCH(bool, newTunablesSet);
        QFETCH(QByteArray, newMarker);

        // An unset variable has to arrive as a null pointer. constData of a null QByteArray points
        // to an empty string, which would mean set and empty, so the rows carry a separate flag.
        const HugePageHeap::Plan plan =
            HugePageHeap::plan(tunablesSet ? tunables.constData() : nullptr, markerSet ? marker.constData() : nullptr,
                               kernel.toStdString(), privileged);
        QCOMPARE(int(plan.step), step);
        // The new values matter only when the environment is to be changed; the rows for Continue
        // leave them blank.
        if (plan.step == Step::Continue)
            return;
        QCOMPARE(QByteArray::fromStdString(plan.tunables), newTunables);
        QCOMPARE(plan.tunablesWasSet, newTunablesSet);
        if (plan.step == Step::Restart)
            QCOMPARE(QByteArray::fromStdString(plan.marker), newMarker);
    }

    void restartsOnce_data()
    {
        QTest::addColumn<bool>("tunablesSet");
        QTest::addColumn<QByteArray>("tunables");
        QTest::addRow("nothing set") << false << QByteArray();
        QTest::addRow("other tunables") << true << QByteArray("glibc.malloc.arena_max=4");
        QTest::addRow("the user's own choice") << true << QByteArray("glibc.malloc.hugetlb=0");
    }

    // The real start: one restart at most, in the same process, on huge pages where the
    // kernel gives them on request, and the environment handed on as the user set it.
    void restartsOnce()
    {
        QFETCH(bool, tunablesSet);
        QFETCH(QByteArray, tunables);
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("record.txt"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildRecord), record);
        // Both variables may be left in the environment that this test itself was given. A marker
        // passed on would make the child's first start look like its second, and it would never
        // restart.
        environment.remove(QStringLiteral("GLIBC_TUNABLES"));
        environment.remove(QString::fromLatin1(HugePageHeap::Marker));
        if (tunablesSet)
            environment.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(tunables));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("TestHugePageHeap")});
        QVERIFY(child.waitForStarted());
        // Taken while the child runs, because QProcess reports 0 once it has ended. A restart that
        // replaces the program keeps the process id, so the id in the record must equal this one;
        // a second process would show another.
        const qint64 pid = child.processId();
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);

        // What should happen depends on the machine, so the expectation comes from plan with the
        // kernel's real setting. With madvise in force the first two rows restart; with another
        // mode none does, and the user's own choice never does.
        const bool expected = HugePageHeap::plan(tunablesSet ? tunables.constData() : nullptr, nullptr,
                                                 fileText("/sys/kernel/mm/transparent_hugepage/enabled"),
                                                 false)
                                  .step
                              == Step::Restart;
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        // A restart leaves two "entered" lines, otherwise there is one. The last line has four
        // fields, such as "4711 - clean huge" after a restart with nothing set: the variable is
        // unset again and the marker gone, while the environment at the start still shows the
        // tunable.
        QCOMPARE(lines.count("entered"), expected ? 2 : 1);
        const QList<QByteArray> found = lines.last().split(' ');
        QCOMPARE(found.size(), 4);
        QCOMPARE(found.at(0).toLongLong(), pid);
        QCOMPARE(found.at(1), tunablesSet ? tunables : QByteArray("-"));
        QCOMPARE(found.at(2), QByteArray("clean"));
        QCOMPARE(found.at(3), QByteArray(expected ? "huge" : "normal"));
    }
};

KELVOR_TEST(TestHugePageHeap)

} // namespace HugePageHeapTests

#include "tst_hugepageheap.moc"
