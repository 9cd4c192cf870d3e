#pragma once
#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;
struct EditorPool;
struct EditorType;

namespace KELVOR {
struct ChangeSettlement;
}

/** What moves between the object editor form and the campaign: loading the edited object
 *  into the form, adding a new object from it, writing it back into the edited object. The
 *  checks have run before.
 *
 *  A change whose answer the loss of the connection to the campaign server cut off holds
 *  the form (`ChangeInDoubt`): it stores nothing until the server told what became of it.
 *  A new object goes to the campaign with all the form's values in one change, so that it
 *  is stored whole or not at all. Stored, the form ends as after a stored add or
 *  modification (`whenStored`); not stored, the form keeps everything for an Add or OK
 *  that stores it once. */
class EditorStore
{
public:
    /** p_form: the parent of the warnings. */
    EditorStore(EditorPool &p_pool, const EditorType &p_type, QWidget *p_form);

    /** What the form does once a change of it in doubt is known stored whole: p_id is the
     *  object added or modified. Set before add() or modify(). */
    void whenStored(std::function<void(quint32 p_id)> p_stored) { m_stored = std::move(p_stored); }

    /** Fills the form from the edited object (modify mode); false when it is gone. */
    bool load();

    enum class Outcome {
        Refused, // nothing (or not everything) stored: the form keeps what was not
        Stored   // stored and announced: the form is accepted and cleared
    };
    /** Stores one new object (or the payment rows), announced by one objectAdded after
     *  the campaign's notices are on again; a refused one is reported, with the storage's
     *  text when the storage refused it (see StoreCheck). `added()` then holds the ids of
     *  the objects the campaign took. */
    Outcome add();
    QList<unsigned int> added() const { return m_added; }

    /** Whether the campaign still holds the edited object; when not, tells the user. */
    bool isPresent() const;
    /** Writes the form into the edited object, fetched again by its stored id; false,
     *  after a warning and with nothing written, when it is gone, and false when the
     *  storage refused the change (told, the object as it was before). When another user
     *  changed the object since the form loaded it, the stored values are shown and the
     *  user chooses: load them into the form (false), store the entries over them (the
     *  outcome of that), or keep the entries (false). */
    bool modify();

    /** The warning of an object the campaign no longer holds. */
    static QString goneText();

private:
    void recalculate(int p_what) const;
    /** The form holds its changes in doubt until they are settled (see the class). */
    void holdInDoubt();
    /** What the form does once the server told what became of its change in doubt; what
     *  it tells. */
    QString settled(const KELVOR::ChangeSettlement &p_settled, const QString &p_sentence);
    /** The change was refused because the object changed meanwhile: the user's choice.
     *  p_seen: the revision the form's entries started from before the refusal. */
    bool settleConflict(quint64 p_seen);
    void warn(const QString &p_text) const;

    EditorPool &m_pool;
    const EditorType &m_type;
    QWidget *m_form;
    QList<unsigned int> m_added;
    std::function<void(quint32)> m_stored;
};
