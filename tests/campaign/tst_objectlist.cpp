/*
 * Checks the object list against plain models of what it should hold: the smallest free id, lookup
 * by id, position of an object, and moving the whole content out or into another list. Most
 * position tests go through a mirror that applies the same change to the list and to a simple list
 * of pointers, then compare the two. Objects are told apart by address, because several may share
 * an id. A separate test runs the flat hash table beside a std::map through the same insertions
 * and removals.
 */
#include "support/testregistry.h"

#include "campaign/flathash.h"
#include "campaign/objectlist.h"
#include "campaign/unit.h"

#include <QTest>

#include <map>
#include <random>

namespace ObjectListTests {

using namespace KELVOR;

// The caller owns the new unit until it hands it to a list. Apart from the id the units are alike.
Unit *unitWithId(unsigned int p_id)
{
    return new Unit(p_id, QStringLiteral("U"), QStringLiteral("u"), UnitType::Each, nullptr, QString());
}

// Counts what an observer of the list is told.
struct TellingCounter : ObjectList::Observer
{
    int appended = 0;
    int taken = 0;
    int cleared = 0;
    void objectAppended(CampaignObject *) override { ++appended; }
    void objectTaken(CampaignObject *) override { ++taken; }
    void listCleared() override { ++cleared; }
};

// A list with the units it should hold beside it, in the same order.
struct MirroredList
{
    // The list holds the objects; the units beside it are bare pointers for comparison and delete
    // nothing.
    ObjectList list;
    QList<Unit *> units;

    void append(unsigned int p_id)
    {
        units.append(unitWithId(p_id));
        list.append(units.last());
    }
    // The position must exist in both lists. takeAt() hands the object back to the caller, who
    // deletes it; the pointer to it then has to leave the units as well, or later comparisons
    // would use a dead address.
    void removeAt(qsizetype p_position)
    {
        delete list.takeAt(p_position);
        units.removeAt(p_position);
    }
};

class TestObjectList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextFreeId_data()
    {
        QTest::addColumn<QList<uint>>("ids");
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("last");
        QTest::addColumn<uint>("next");
        // The largest 32-bit id. The search range includes both start and last, and a result of 0
        // means that no id is free. With 100, 101 and 103 in use, a start of 100 gives 102.
        const uint top = 0xffffffff;
        QTest::newRow("gap after the start") << QList<uint>{100, 101, 103} << 100u << top << 102u;
        QTest::newRow("start above every id") << QList<uint>{100, 101, 103} << 105u << top << 105u;
        QTest::newRow("empty list") << QList<uint>{} << 100u << top << 100u;
        QTest::newRow("ids below the start are never handed out") << QList<uint>{5, 6} << 5u << top << 7u;
        QTest::newRow("unordered ids") << QList<uint>{102, 100, 101} << 100u << top << 103u;
        QTest::newRow("the last id is free") << QList<uint>{998} << 998u << 999u << 999u;
        QTest::newRow("every id up to the last used gives none")
            << QList<uint>{998, 999} << 998u << 999u << 0u;
        QTest::newRow("a start past the last gives none") << QList<uint>{} << 1000u << 999u << 0u;
        QTest::newRow("the top of the 32-bit range is free")
            << QList<uint>{top - 1} << top - 1 << top << top;
        // One more than the top would wrap to 0 in unsigned arithmetic. The search must end there
        // instead of going on with small ids.
        QTest::newRow("no wrap past the top of the range") << QList<uint>{top} << top << top << 0u;
        QTest::newRow("a start of 0 counts from 1") << QList<uint>{1} << 0u << top << 2u;
    }

    void nextFreeId()
    {
        QFETCH(QList<uint>, ids);
        QFETCH(uint, start);
        QFETCH(uint, last);
        QFETCH(uint, next);
        ObjectList list;
        for (uint id : ids)
            list.append(unitWithId(id));
        QCOMPARE(list.nextFreeId(start, last), next);
        QCOMPARE(list.nextFreeId(start, last), next); // nothing is reserved
    }

    void freedIdsComeBackSmallestFirst()
    {
        ObjectList list;
        for (uint id = 100; id < 110; ++id) {
            // Asking before each append means that the list has an answer to keep up to date while
            // ids are used and freed.
            QCOMPARE(list.nextFreeId(100), id);
            list.append(unitWithId(id));
        }
        // The later position goes first, so that position 2 still holds id 102 afterwards.
        delete list.takeAt(5); // id 105
        delete list.takeAt(2); // id 102
        QCOMPARE(list.nextFreeId(100), 102u);
        QCOMPARE(list.nextFreeId(100, 101), 0u); // freed ids past the last do not count
        list.append(unitWithId(102));
        QCOMPARE(list.nextFreeId(100), 105u);
        list.append(unitWithId(105));
        QCOMPARE(list.nextFreeId(100), 110u);
        // A different start id rebuilds the cache.
        QCOMPARE(list.nextFreeId(95), 95u);
        // Back at the first start, the ids 95 to 99 do not count although they are free: 100 to
        // 109 are in use, which leaves 110.
        QCOMPARE(list.nextFreeId(100), 110u);
    }

    void idsFreedAndUsedAgainWithoutAsking()
    {
        ObjectList list;
        for (uint id = 100; id < 110; ++id)
            list.append(unitWithId(id));
        QCOMPARE(list.nextFreeId(100), 110u);
        // Goes from the id to its object and from there to the position. The ids are unique in
        // this test, so the object found is the one meant.
        const auto removeId = [&](quint32 p_id) { delete list.takeAt(list.indexOf(list.findById(p_id))); };
        removeId(107);
        removeId(103);
        list.append(unitWithId(107)); // taken again by an id chosen elsewhere
        QCOMPARE(list.nextFreeId(100), 103u);
        // Many rounds of one id freed and taken again while a smaller one stays free.
        removeId(101);
        // Ids 101 and 103 stay free during the rounds, and 104 ends in use. The answers afterwards
        // must be 101, then 103, then 110, without handing out 104 or 107 a second time.
        for (int round = 0; round < 300; ++round) {
            removeId(104);
            list.append(unitWithId(104));
        }
        QCOMPARE(list.nextFreeId(100), 101u);
        list.append(unitWithId(101));
        QCOMPARE(list.nextFreeId(100), 103u);
        list.append(unitWithId(103));
        QCOMPARE(list.nextFreeId(100), 110u);
    }

    void lookupKeepsListOrderWithDuplicateIds()
    {
        ObjectList list;
        Unit *first = unitWithId(7);
        Unit *second = unitWithId(7);
        list.append(first);
        list.append(unitWithId(7));
        list.append(second);
        // Of several objects with one id, the lookup gives the one that comes first in the list.
        QCOMPARE(list.findById(7), first);
        // A later holder leaving changes nothing of the lookup.
        delete list.takeAt(1);
        QCOMPARE(list.findById(7), first);
        // With the first holder gone, the next one in list order takes over the id. The id is free
        // again only when its last holder has left.
        delete list.takeAt(0);
        QCOMPARE(list.findById(7), second);
        delete list.takeAt(0);
        QVERIFY(list.findById(7) == nullptr);
        QCOMPARE(list.nextFreeId(7), 7u);
    }

    void positionsFollowAppendsAndRemovals()
    {
        MirroredList mirrored;
        ObjectList &list = mirrored.list;
        const QList<Unit *> &units = mirrored.units;
        for (uint id = 0; id < 8; ++id)
            mirrored.append(100 + id);
        // The ids 100 to 107 lose 103 and then 100, gain 103 at the end and lose the last but one,
        // 107. This leaves 101, 102, 104, 105, 106, 103, so neither ids nor old positions give the
        // new positions away.
        mirrored.removeAt(3);
        mirrored.removeAt(0);
        mirrored.append(103);
        mirrored.removeAt(list.size() - 2);
        for (qsizetype position = 0; position < units.size(); ++position) {
            QCOMPARE(list.at(position), units.at(position));
            QCOMPARE(list.indexOf(units.at(position)), position);
        }
        QCOMPARE(list.objects(), QList<CampaignObject *>(units.cbegin(), units.cend()));
        QCOMPARE(list.size(), int(units.size()));
        // Shares id 101 with a unit in the list but was never appended: a position must be given
        // by address, not by id alone.
        Unit stranger(101, QStringLiteral("U"), QStringLiteral("u"), UnitType::Each, nullptr, QString());
        QCOMPARE(list.indexOf(&stranger), qsizetype(-1));
        QCOMPARE(list.indexOf(nullptr), qsizetype(-1));
    }

    void positionsOfObjectsSharingAnId()
    {
        // Only the first holder of an id is found through the id table; the others are
        // ranked on demand, also when some left the list before being asked for.
        MirroredList mirrored;
        const ObjectList &list = mirrored.list;
        const QList<Unit *> &units = mirrored.units;
        for (uint n = 0; n < 12; ++n)
            mirrored.append(n % 3 == 0 ? 5 : 200 + n);
        // Id 5 starts at positions 0, 3, 6 and 9. Taking out 9 and then 3 leaves its holders at
        // positions 0 and 5.
        mirrored.removeAt(9);
        mirrored.removeAt(3);
        for (qsizetype position = 0; position < units.size(); ++position) {
            QCOMPARE(list.indexOf(units.at(position)), position);
            QVERIFY(list.contains(units.at(position)));
        }
        // The first holder leaves, so the one at position 5 moves to 4 and becomes the one found
        // by id. Two more holders are appended in turn, and the first of these leaves before its
        // position is ever asked for.
        mirrored.removeAt(0);
        mirrored.append(5);
        mirrored.removeAt(units.size() - 1);
        mirrored.append(5);
        for (qsizetype position = 0; position < units.size(); ++position)
            QCOMPARE(list.indexOf(units.at(position)), position);
        QCOMPARE(list.findById(5), units.at(4));
        Unit stranger(5, QStringLiteral("U"), QStringLiteral("u"), UnitType::Each, nullptr, QString());
        QVERIFY(!list.contains(&stranger));
        QCOMPARE(list.indexOf(&stranger), qsizetype(-1));
    }

    void positionsFoundWhereverTheLastChangeWas()
    {
        // The search starts where the last removal or append took place: every object is
        // found again from a change at the start, in the middle, at the end, after sweeps
        // in both directions and after changes at random places.
        MirroredList mirrored;
        const ObjectList &list = mirrored.list;
        const QList<Unit *> &units = mirrored.units;
        for (uint id = 1; id <= 300; ++id)
            mirrored.append(id);
        // Returns a bool because QCOMPARE inside a lambda would leave only the lambda, not the
        // test; the caller checks the result.
        const auto everyPositionFound = [&] {
            for (qsizetype position = 0; position < units.size(); ++position) {
                if (list.indexOf(units.at(position)) != position)
                    return false;
            }
            return true;
        };
        // Each removal shifts the rest down by one, so a step of 9 takes every tenth unit of the
        // original list: ids 1, 11, 21 and so on up to 291, leaving 270.
        for (qsizetype position = 0; position < units.size(); position += 9)
            mirrored.removeAt(position);
        QVERIFY(everyPositionFound());
        // Going backwards, a removal does not shift the positions still to come, so this takes
        // exactly every seventh unit counted from the end.
        for (qsizetype position = units.size() - 1; position >= 0; position -= 7)
            mirrored.removeAt(position);
        QVERIFY(everyPositionFound());
        mirrored.removeAt(0);
        QVERIFY(everyPositionFound());
        mirrored.removeAt(units.size() / 2);
        QVERIFY(everyPositionFound());
        mirrored.removeAt(units.size() - 1);
        QVERIFY(everyPositionFound());
        // The fixed seed gives the same sequence in each run, so a failing round can be repeated.
        std::mt19937 random(20261214);
        // The list enters with 228 units; 20 rounds append and 40 remove, so it never runs empty
        // and the modulo never divides by zero. The new ids start at 1000, above those already
        // used.
        for (int round = 0; round < 60; ++round) {
            if (round % 3 == 0)
                mirrored.append(1000 + uint(round));
            else
                mirrored.removeAt(qsizetype(random() % std::uint32_t(units.size())));
            QVERIFY2(everyPositionFound(), qPrintable(QStringLiteral("round %1").arg(round)));
        }
        while (units.size() > 1)
            mirrored.removeAt(units.size() - 1);
        QVERIFY(everyPositionFound());
    }

    void idsAscendUntilASmallerOneJoins()
    {
        MirroredList mirrored;
        const ObjectList &list = mirrored.list;
        QVERIFY(list.idsAscend());
        for (uint id : {3, 5, 9})
            mirrored.append(id);
        QVERIFY(list.idsAscend());
        mirrored.removeAt(1);
        QVERIFY(list.idsAscend());
        mirrored.append(4); // below the last one: the list no longer ascends
        QVERIFY(!list.idsAscend());
        // The ids are now 3, 9 and 12 and do ascend, but the list still answers no: it does not
        // look through its ids again after a removal.
        mirrored.removeAt(list.size() - 1);
        mirrored.append(12);
        QVERIFY(!list.idsAscend()); // not known again until the list empties
        while (list.size() > 0)
            mirrored.removeAt(0);
        mirrored.append(7);
        QVERIFY(list.idsAscend());
        mirrored.append(7); // the same id twice does not ascend
        QVERIFY(!list.idsAscend());
        ObjectList other;
        // The answer moves along with the objects, while the emptied source starts afresh and
        // ascends again.
        QVERIFY(other.takeOver(mirrored.list, nullptr));
        QVERIFY(!other.idsAscend());
        QVERIFY(mirrored.list.idsAscend());
        // takeAll() passes the objects to the caller, who must delete them. The mirror's pointers
        // to them are dropped right after, as they no longer point to anything.
        qDeleteAll(other.takeAll());
        mirrored.units.clear();
        QVERIFY(other.idsAscend());
    }

    void flatHashMatchesAMap_data()
    {
        QTest::addColumn<quint32>("first");
        QTest::addColumn<quint32>("step");
        QTest::newRow("consecutive ids") << 100u << 1u;
        // These keys agree in their lowest twelve bits, so a table that picks a place from the low
        // bits alone would pile them up.
        QTest::newRow("ids a power of two apart") << 0u << 4096u;
        // Unsigned arithmetic wraps: entry 85 has the key 0xFFFFFFFF and entry 86 the key 2. The
        // 3000 keys still differ from each other.
        QTest::newRow("ids wrapping past the largest") << 0xFFFFFF00u << 3u;
    }

    void flatHashMatchesAMap()
    {
        // Removals move later entries back into the hole: every key must stay findable,
        // through growth and through removals in every order.
        QFETCH(quint32, first);
        QFETCH(quint32, step);
        FlatHash<quint32, int> table;
        std::map<quint32, int> expected;
        for (int n = 0; n < 3000; ++n) {
            const quint32 key = first + quint32(n) * step;
            table[key] = n;
            expected[key] = n;
        }
        int n = 0;
        // The walk follows the map's key order, which after a wrap differs from the order of
        // insertion. It removes 1286 of the 3000 entries and leaves 1714.
        for (auto entry = expected.begin(); entry != expected.end(); ++n) {
            if (n % 3 == 0 || n % 7 == 0) {
                // The key is read from the map's entry, so the table goes first and the map erases
                // after. The second removal must report that nothing was there.
                QVERIFY(table.remove(entry->first));
                QVERIFY(!table.remove(entry->first));
                entry = expected.erase(entry);
            } else {
                ++entry;
            }
        }
        QCOMPARE(table.size(), qsizetype(expected.size()));
        // Asks for each key ever inserted: a removed one must be missing, and a remaining one must
        // still have its own value.
        for (int k = 0; k < 3000; ++k) {
            const quint32 key = first + quint32(k) * step;
            const auto found = expected.find(key);
            const int *value = table.find(key);
            QCOMPARE(value != nullptr, found != expected.end());
            if (value)
                QCOMPARE(*value, found->second);
        }
        table.clear();
        QVERIFY(table.find(first) == nullptr);
        QVERIFY(!table.remove(first));
    }

    void takeAllHandsOutTheListInOrderAndForgetsIt()
    {
        // Declared before the list, so it outlives the list that keeps a pointer to it.
        TellingCounter counter;
        ObjectList list;
        list.addObserver(&counter);
        QList<CampaignObject *> units;
        for (uint id = 100; id < 106; ++id) {
            units.append(unitWithId(id));
            list.append(units.last());
        }
        delete list.takeAt(2); // a gap inside the list, and a freed id
        units.removeAt(2);
        QCOMPARE(list.nextFreeId(100), 102u);

        const QList<CampaignObject *> taken = list.takeAll();
        QCOMPARE(taken, units);
        // Observers hear of the whole list going in one call, not once for each object.
        QCOMPARE(counter.cleared, 1);
        QCOMPARE(counter.taken, 1); // the one taken alone
        QCOMPARE(list.size(), 0);
        // The objects are still alive and owned by this test, so asking for them is valid. The
        // list must have dropped its id table, its positions and the freed id 102 alike.
        QVERIFY(list.findById(100) == nullptr);
        QCOMPARE(list.indexOf(taken.first()), qsizetype(-1));
        QVERIFY(!list.contains(taken.first()));
        QCOMPARE(list.nextFreeId(100), 100u);
        QVERIFY(list.takeAll().isEmpty());
        QCOMPARE(counter.cleared, 1); // nothing left to tell

        // The objects come back in their order, found by id and position as before.
        for (CampaignObject *unit : taken)
            list.append(unit);
        QCOMPARE(list.objects(), taken);
        QCOMPARE(list.findById(103), taken.at(2));
        QCOMPARE(list.indexOf(taken.last()), qsizetype(taken.size() - 1));
        QCOMPARE(list.nextFreeId(100), 102u);
    }

    void takeOverMovesTheListWithItsIndexes()
    {
        // A gap inside the list, an id shared by two objects and a freed id: the moved
        // list answers every question as the list it came from did.
        TellingCounter fromCounter;
        TellingCounter toCounter;
        MirroredList mirrored;
        ObjectList &from = mirrored.list;
        from.addObserver(&fromCounter);
        for (uint id : {100u, 101u, 102u, 7u, 103u, 7u, 104u})
            mirrored.append(id);
        // Takes out id 102, leaving 100, 101, 7, 103, 7, 104.
        mirrored.removeAt(2);
        QCOMPARE(from.nextFreeId(100), 102u);
        const QList<CampaignObject *> units(mirrored.units.cbegin(), mirrored.units.cend());

        ObjectList to;
        to.addObserver(&toCounter);
        QList<CampaignObject *> joined;
        // The callback runs once for each object in list order, ahead of objectAppended() for the
        // same object. At the third call, two objects have joined and the observers have heard of
        // two.
        QVERIFY(to.takeOver(from, [&](CampaignObject &p_unit) {
            // Each object joins before the observers hear of it.
            QCOMPARE(toCounter.appended, int(joined.size()));
            joined.append(&p_unit);
        }));
        QCOMPARE(joined, units);
        QCOMPARE(toCounter.appended, int(units.size()));
        QCOMPARE(fromCounter.cleared, 1);
        QCOMPARE(to.objects(), units);
        for (qsizetype position = 0; position < units.size(); ++position)
            QCOMPARE(to.indexOf(units.at(position)), position);
        QCOMPARE(to.findById(7), units.at(2));
        QCOMPARE(to.findById(103), units.at(3));
        QCOMPARE(to.nextFreeId(100), 102u);
        // The moved list goes on working: the freed id is used up and the new unit takes the
        // position after the six that moved.
        to.append(unitWithId(102));
        QCOMPARE(to.indexOf(to.findById(102)), qsizetype(units.size()));

        QCOMPARE(from.size(), 0);
        QVERIFY(from.findById(100) == nullptr);
        QCOMPARE(from.indexOf(units.first()), qsizetype(-1));
        QCOMPARE(from.nextFreeId(100), 100u);
        // Only into an empty list.
        from.append(unitWithId(100));
        // A refused takeover returns false and leaves both lists as they were.
        QVERIFY(!to.takeOver(from, {}));
        QCOMPARE(from.size(), 1);
        QCOMPARE(to.size(), int(units.size()) + 1);
    }

    void positionsOutsideTheListGiveNull()
    {
        ObjectList list;
        QVERIFY(list.at(0) == nullptr);
        list.append(unitWithId(1));
        // With one object, position 0 is the only valid one. Others give null, and takeAt() then
        // leaves the list as it is.
        QVERIFY(list.at(1) == nullptr);
        QVERIFY(list.at(-1) == nullptr);
        QVERIFY(list.takeAt(1) == nullptr);
        QCOMPARE(list.size(), 1);
    }
};

KELVOR_TEST(TestObjectList)

} // namespace ObjectListTests
#include "tst_objectlist.moc"
