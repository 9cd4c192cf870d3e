#pragma once
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

/** What a window that stores many objects in one action (an import, a batch change or
 *  removal, an inventory, a period's closing) tells when the action stops at a refusal:
 *  the object refused and why, which objects were stored and which were not. One sentence
 *  for every such window, so that a user told "not stored" knows of which object, and
 *  does not enter again what is stored already. The window then shows only the objects
 *  not stored.
 *
 *      BatchOutcome outcome(names);          // in the order they are stored
 *      ... outcome.stored(i) for each one stored; outcome.refused(k) where it stopped
 *      check.tellAsBatch(&outcome);          // a refusal of the storage is told in it
 *
 *  An object neither stored nor refused was not reached, or was undone with the batch
 *  (`undone`): it counts as not stored. */
class BatchOutcome
{
    Q_DECLARE_TR_FUNCTIONS(BatchOutcome)

public:
    /** How many names each list shows before it counts the rest. */
    static constexpr qsizetype NamesShown = 10;

    /** p_objects: the names the user knows the objects by ("Row 2 (R-31 Imptwo Ben)",
     *  "# C-12 Smith John"), in the order the action stores them. */
    explicit BatchOutcome(QStringList p_objects = {});

    void setObjects(QStringList p_objects);
    /** One more object, after the others, for an action that learns its objects as it
     *  goes; its index. */
    qsizetype add(const QString &p_name);
    const QStringList &objects() const { return m_objects; }

    /** The object at that index is stored, whole. An index outside the list is ignored. */
    void stored(qsizetype p_index);
    /** The action stopped at the object at that index: it was not stored. */
    void refused(qsizetype p_index);
    /** The storage undid the whole batch (a database transaction rolled back, a campaign
     *  file's batch withdrawn): nothing is stored, the refused object still named. */
    void undone();

    /** Whether the action stopped at an object. */
    bool hasRefused() const { return m_refused >= 0; }
    qsizetype refusedIndex() const { return m_refused; }
    bool isStored(qsizetype p_index) const;
    /** The indexes of the objects stored, ascending. */
    QList<qsizetype> storedIndexes() const;

    /** The sentence: the refused object (or, when none is known, the action) and
     *  p_reason, what was stored, what was not, and what the window shows now. */
    QString text(const QString &p_reason) const;

private:
    /** The names at those indexes, at most NamesShown of them, then the count of the rest. */
    QString listed(const QList<qsizetype> &p_indexes) const;

    QStringList m_objects;
    QList<bool> m_stored;
    qsizetype m_refused = -1;
};
