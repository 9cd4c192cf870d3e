#pragma once
#include "campaign/campaign.h"
#include "support/sqlrows.h"
#include "support/testdatabase.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

namespace KelvorTest {

/** A write of an object (p_operation "insert", "save" or "delete") that the current test
 *  database refuses half-way: every statement of p_event ("INSERT", "UPDATE", "DELETE") on
 *  p_table fails. The object, made by p_make in the database's campaign, is stored first
 *  unless it is the insert that is refused; a save first applies p_change. The operation
 *  must report false with the driver's text, announce a save once all the same, and leave
 *  the rows that `Rows` counts (counted at its construction) and the stored object (as
 *  p_verifySame compares it) as they were. A refused insert leaves the object without a
 *  button-content row id, where it has one. */
template <class T, class Rows>
void checkRefusedOperation(const QString &p_operation, const QString &p_event,
                           const QString &p_table, const std::function<std::unique_ptr<T>()> &p_make,
                           const std::function<void(T &)> &p_change,
                           const std::function<void(const T &, const T &)> &p_verifySame)
{
    KELVOR::Campaign *campaign = currentCampaign();
    const std::unique_ptr<T> stored = p_make();
    if (p_operation != QLatin1String("insert"))
        QVERIFY(stored->insertIntoDatabase());
    T before;
    before.setCampaign(campaign);
    const bool hadRow = before.loadFromDatabase(stored->getId());
    const Rows rows;
    QVERIFY(refuseWrites(*TestDatabase::current(), p_table, p_event));

    const std::unique_ptr<T> object = p_make();
    bool result = true;
    if (p_operation == QLatin1String("insert")) {
        result = object->insertIntoDatabase();
        if constexpr (requires { object->getPOSButtonContentRowId(); })
            QCOMPARE(object->getPOSButtonContentRowId(), 0u);
    } else if (p_operation == QLatin1String("save")) {
        *object = *stored;
        p_change(*object);
        QSignalSpy modified(campaign, &KELVOR::Campaign::objectModified);
        result = object->save();
        QCOMPARE(modified.count(), 1);
    } else {
        *object = *stored;
        result = object->deleteFromDatabase();
    }
    QVERIFY(!result);
    QVERIFY2(campaign->getLastDBError().contains(QLatin1String("refused")),
             qPrintable(campaign->getLastDBError()));
    QCOMPARE(Rows(), rows);
    T after;
    after.setCampaign(campaign);
    QCOMPARE(after.loadFromDatabase(stored->getId()), hadRow);
    if (hadRow)
        p_verifySame(after, before);
}

} // namespace KelvorTest
