/*
 * Keeps a name and a stored flag for each object of a batch, in two lists that grow together so
 * that one index means the same object in both, and beside them the index of the object the batch
 * stopped at. The names are set or added first, the indexes are marked while the action runs, and
 * text() is asked for at the end: it splits the indexes by their flag and lets listed() turn each
 * group into names.
 */
#include "foundation/batchoutcome.h"

BatchOutcome::BatchOutcome(QStringList p_objects)
{
    setObjects(std::move(p_objects));
}

void BatchOutcome::setObjects(QStringList p_objects)
{
    m_objects = std::move(p_objects);
    // Sized from the list just moved in, so this line must come after the one above; the marks of
    // an earlier batch are lost with it.
    m_stored = QList<bool>(m_objects.size(), false);
    m_refused = -1;
}

qsizetype BatchOutcome::add(const QString &p_name)
{
    m_objects.append(p_name);
    m_stored.append(false);
    return m_objects.size() - 1;
}

void BatchOutcome::stored(qsizetype p_index)
{
    if (p_index >= 0 && p_index < m_stored.size())
        m_stored[p_index] = true;
}

void BatchOutcome::refused(qsizetype p_index)
{
    if (p_index < 0 || p_index >= m_objects.size())
        return;
    m_refused = p_index;
    // Takes back an earlier stored() mark for the same object. Only the latest refusal is
    // remembered: a second call replaces the index of the first.
    m_stored[p_index] = false;
}

void BatchOutcome::undone()
{
    m_stored.fill(false);
}

bool BatchOutcome::isStored(qsizetype p_index) const
{
    return p_index >= 0 && p_index < m_stored.size() && m_stored.at(p_index);
}

QList<qsizetype> BatchOutcome::storedIndexes() const
{
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < m_stored.size(); ++i) {
        if (m_stored.at(i))
            indexes.append(i);
    }
    return indexes;
}

QString BatchOutcome::listed(const QList<qsizetype> &p_indexes) const
{
    QStringList names;
    for (qsizetype i = 0; i < p_indexes.size() && i < NamesShown; ++i)
        names << m_objects.at(p_indexes.at(i));
    QString list = names.join(QStringLiteral(", "));
    // With 13 indexes the loop has taken 10 names and this adds the count of the other 3; with
    // exactly 10 the list stays as it is.
    if (p_indexes.size() > NamesShown)
        list = tr("%1 and %2 more").arg(list).arg(p_indexes.size() - NamesShown);
    return list;
}

QString BatchOutcome::text(const QString &p_reason) const
{
    const QString reason = p_reason.isEmpty() ? tr("the campaign's storage gave no reason.") : p_reason;
    QList<qsizetype> notStored;
    for (qsizetype i = 0; i < m_stored.size(); ++i) {
        if (!m_stored.at(i))
            notStored.append(i);
    }
    const QList<qsizetype> stored = storedIndexes();
    // Name and reason go in through one arg() call, which fills both places in a single pass: a
    // "%2" inside an object's name is not taken for the place of the reason.
    QString text = hasRefused() ? tr("%1 was not stored: %2").arg(m_objects.at(m_refused), reason)
                                : tr("Not everything could be stored: %1").arg(reason);
    text += QStringLiteral("\n\n");
    text += stored.isEmpty() ? tr("Stored: nothing.") : tr("Stored (%1): %2.").arg(stored.size()).arg(listed(stored));
    if (!notStored.isEmpty())
        text += QStringLiteral("\n") + tr("Not stored (%1): %2.").arg(notStored.size()).arg(listed(notStored));
    text += QStringLiteral("\n\n");
    text += stored.isEmpty() ? tr("Nothing was kept in the campaign: everything you entered is still here, so that you "
                                  "can try again.")
                             : tr("What was stored has left this window: what it still shows was not stored, so that "
                                  "you can try again without storing anything twice.");
    return text;
}
