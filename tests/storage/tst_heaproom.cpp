/*
 * Checks that a HeapRoom gets heap memory advised for huge pages only for a large request, on a
 * kernel that gives them on request, and with no page choice by the user. Each row sets
 * GLIBC_TUNABLES before the room is made, compares advisedBytes with the expectation, then fills
 * and checks many small blocks while the room exists.
 */
#include "storage/heaproom.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace HeapRoomTests {

using namespace KELVOR;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// The kernel puts brackets around the mode in force, so "always [madvise] never" counts and
// "[always] madvise never" does not. A missing file counts as no.
bool kernelGivesHugePagesOnRequest()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && setting.readAll().contains("[madvise]");
}

/** GLIBC_TUNABLES as the row sets it (unset for a null value), given back afterwards. */
class Tunables
{
public:
    // The old value and whether there was one are both read before set changes the variable. The
    // flag lets the destructor tell an empty variable from an unset one.
    explicit Tunables(const QByteArray &p_value) : m_before(qgetenv("GLIBC_TUNABLES")), m_wasSet(qEnvironmentVariableIsSet("GLIBC_TUNABLES"))
    {
        set(p_value.isNull() ? std::nullopt : std::optional<QByteArray>(p_value));
    }
    ~Tunables() { set(m_wasSet ? std::optional<QByteArray>(m_before) : std::nullopt); }

private:
    static void set(const std::optional<QByteArray> &p_value)
    {
        if (p_value)
            qputenv("GLIBC_TUNABLES", *p_value);
        else
            qunsetenv("GLIBC_TUNABLES");
    }

    QByteArray m_before;
    bool m_wasSet;
};

} // namespace

class TestHeapRoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void advice_data()
    {
        QTest::addColumn<QByteArray>("tunables");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("advised");
        QTest::newRow("a campaign's read, nothing chosen: the heap grows advised") << QByteArray() << 64 * MiB << true;
        QTest::newRow("other tunables of the user: advised all the same")
            << QByteArray("glibc.malloc.arena_max=2") << 64 * MiB << true;
        QTest::newRow("a small read: nothing done") << QByteArray() << 1 * MiB << false;
        QTest::newRow("the user chose normal pages: the choice holds")
            << QByteArray("glibc.malloc.hugetlb=0") << 64 * MiB << false;
        QTest::newRow("the user chose huge pages: the library advises itself")
            << QByteArray("glibc.malloc.hugetlb=1") << 64 * MiB << false;
    }

    // Where the kernel gives huge pages on request, the heap grows by about the room asked,
    // advised for them, unless the user chose the heap's pages; the room serves small
    // objects as the heap does.
    void advice()
    {
        QFETCH(QByteArray, tunables);
        QFETCH(qint64, bytes);
        QFETCH(bool, advised);
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The address sanitizer's allocator replaces the C library's heap.");
#endif
        const Tunables chosen(tunables);
        const bool expected = advised && kernelGivesHugePagesOnRequest();
        {
            const HeapRoom room{std::size_t(bytes)};
            QCOMPARE(room.advisedBytes() > 0, expected);
            QVERIFY(qint64(room.advisedBytes()) <= bytes);
            if (expected) {
                // For 64 MiB asked, between 56 and 64 MiB must be advised.
                QVERIFY(qint64(room.advisedBytes()) >= bytes - 8 * MiB);
            }
            std::vector<char *> blocks;
            // Sizes run from 48 to 247 bytes, about 29.5 million bytes in all. Only the first 48
            // bytes are filled, which fit the smallest block, and byte 47 is the last of them.
            // Block 300 has 148 bytes and holds the value 49; an overlap with a neighbour would
            // change it.
            for (int i = 0; i < 200000; ++i) {
                blocks.push_back(static_cast<char *>(std::malloc(48 + i % 200)));
                std::memset(blocks.back(), i % 251, 48);
            }
            for (size_t i = 0; i < blocks.size(); ++i) {
                QCOMPARE(int(uchar(blocks[i][47])), int(i % 251));
                std::free(blocks[i]);
            }
        }
    }
};

KELVOR_TEST(TestHeapRoom)

} // namespace HeapRoomTests

#include "tst_heaproom.moc"
