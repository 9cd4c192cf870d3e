/*
 * Checks the message and the state that BatchOutcome gives after storing a list of objects stopped
 * at a refusal. Each row of a data table says how many objects there were, which were stored,
 * which was refused and whether the work was undone. The test replays that on a fresh outcome,
 * then compares the full text and asks about each index. A second test lets the outcome learn its
 * names one by one instead of taking them at construction.
 */
#include "foundation/batchoutcome.h"

#include "support/testregistry.h"

#include <QtTest>

namespace BatchOutcomeTests {

/** The one sentence of an action over many objects that stopped at a refusal: the refused
 *  object named with the reason, what was stored and what was not, and what the window
 *  shows now. */
class TestBatchOutcome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sentence_data()
    {
        QTest::addColumn<int>("objects");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("refused"); // -1: none known
        QTest::addColumn<bool>("undone");
        QTest::addColumn<QString>("text");
        // sentence() passes the same words to text() as a literal of its own, so a change here has
        // to be made there as well.
        const QString reason = QStringLiteral("The code R-31 already exists.");
        const QString someStored = QStringLiteral("\n\nWhat was stored has left this window: what it still shows was "
                                                  "not stored, so that you can try again without storing anything "
                                                  "twice.");
        const QString noneStored = QStringLiteral("\n\nNothing was kept in the campaign: everything you entered is "
                                                  "still here, so that you can try again.");
        QTest::newRow("stored apart, refused at the first")
            << 3 << QList<int>{} << 0 << false
            << "R-1 was not stored: " + reason + "\n\nStored: nothing.\nNot stored (3): R-1, R-2, R-3." + noneStored;
        QTest::newRow("stored apart, refused in the middle")
            << 3 << QList<int>{0} << 1 << false
            << "R-2 was not stored: " + reason + "\n\nStored (1): R-1.\nNot stored (2): R-2, R-3." + someStored;
        QTest::newRow("stored apart, refused at the last")
            << 3 << QList<int>{0, 1} << 2 << false
            << "R-3 was not stored: " + reason + "\n\nStored (2): R-1, R-2.\nNot stored (1): R-3." + someStored;
        // Index 0 was stored and then taken back, so R-1 moves to the list of what was not stored
        // and the closing words are those for nothing kept.
        QTest::newRow("undone whole, refused in the middle")
            << 3 << QList<int>{0} << 1 << true
            << "R-2 was not stored: " + reason + "\n\nStored: nothing.\nNot stored (3): R-1, R-2, R-3." + noneStored;
        // With -1 no name opens the sentence, yet both objects still count as not stored.
        QTest::newRow("no object known")
            << 2 << QList<int>{} << -1 << true
            << "Not everything could be stored: " + reason + "\n\nStored: nothing.\nNot stored (2): R-1, R-2."
                   + noneStored;
        // Ten names are written out and the rest counted: 12 stored give 12 - 10 = 2 more, and 25
        // - 12 = 13 not stored give 3 more.
        QTest::newRow("long lists are counted past ten")
            << 25 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 12 << false
            << "R-13 was not stored: " + reason
                   + "\n\nStored (12): R-1, R-2, R-3, R-4, R-5, R-6, R-7, R-8, R-9, R-10 and 2 more."
                     "\nNot stored (13): R-13, R-14, R-15, R-16, R-17, R-18, R-19, R-20, R-21, R-22 and 3 more."
                   + someStored;
    }
    void sentence()
    {
        QFETCH(int, objects);
        QFETCH(QList<int>, stored);
        QFETCH(int, refused);
        QFETCH(bool, undone);
        QFETCH(QString, text);
        QStringList names;
        // Names count from 1 and indexes from 0, so index 1 is R-2.
        for (int i = 1; i <= objects; ++i)
            names << QStringLiteral("R-%1").arg(i);
        BatchOutcome outcome(names);
        for (int index : stored)
            outcome.stored(index);
        // Also called with -1, which must leave hasRefused() false.
        outcome.refused(refused);
        // Undoing comes last: it clears the stored marks set above but keeps the refused object
        // for the text.
        if (undone)
            outcome.undone();
        QCOMPARE(outcome.text(QStringLiteral("The code R-31 already exists.")), text);
        QCOMPARE(outcome.hasRefused(), refused >= 0);
        for (int i = 0; i < objects; ++i)
            QCOMPARE(outcome.isStored(i), !undone && stored.contains(i));
    }

    // An action that learns its objects as it goes (a period's closing) names them the same.
    void objectsAddedAsTheyCome()
    {
        BatchOutcome outcome;
        // add() returns the index of the new name, which stored() and refused() take.
        outcome.stored(outcome.add(QStringLiteral("Order # 1")));
        outcome.refused(outcome.add(QStringLiteral("Order # 2")));
        QCOMPARE(outcome.text(QStringLiteral("locked.")),
                 QStringLiteral("Order # 2 was not stored: locked.\n\nStored (1): Order # 1.\nNot stored (1): Order # 2."
                                "\n\nWhat was stored has left this window: what it still shows was not stored, so that "
                                "you can try again without storing anything twice."));
        QCOMPARE(outcome.storedIndexes(), QList<qsizetype>{0});
    }
};

KELVOR_TEST(TestBatchOutcome)

} // namespace BatchOutcomeTests

#include "tst_batchoutcome.moc"
