#pragma once
#include "foundation/prompt.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>

namespace KelvorTest {

/** Answers the program's modal questions from a script, and keeps what was asked. While it
 *  lives it is the program's prompt (the one installed before comes back when it goes).
 *
 *  Answers are taken in order: for a message box, a standard button or the text of a button
 *  of our own; for text and item input a text, or an invalid QVariant to cancel; for a file
 *  or folder dialog a path (empty cancels). A question without an answer left is cancelled: the box's
 *  escape button, no text, no file.
 *
 *  The program's own dialogs are answered by class: `onDialog<frmLookup>(handler)`. Such a
 *  dialog is shown without an event loop of its own and the handler drives it, so that a
 *  dialog it opens runs the same way, inside the handler. A dialog still open when its
 *  handler returns is rejected; a dialog of a class without a handler fails the test. */
class ScriptedPrompt : public Prompt
{
public:
    struct Asked
    {
        QString kind; // "message", "text", "item", "open", "save", "folder"
        QString title;
        QString text; // the message, or the input's label
        PromptMessage message;
        QStringList items;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        QString folder; // where a file dialog starts
        int current = -1; // the item an item input starts on
        /** A message box: the window it was shown over (null: none), and how many boxes
         *  were open, itself included, when it came (1: no box hid under another). */
        QPointer<QWidget> owner;
        int openBoxes = 0;
        /** Whether the person could answer it when it was answered: its window enabled. A
         *  box shown over a disabled widget is greyed out, its buttons and keys dead. */
        bool answerable = true;
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt &) = delete;
    ScriptedPrompt &operator=(const ScriptedPrompt &) = delete;

    ScriptedPrompt &answer(QMessageBox::StandardButton p_button)
    {
        m_answers.append(QVariant::fromValue(int(p_button)));
        return *this;
    }
    ScriptedPrompt &answer(const QVariant &p_answer)
    {
        m_answers.append(p_answer);
        return *this;
    }
    /** Every dialog of class T (or of a class derived from it without a handler of its own)
     *  is handed to p_handler, a callable taking T&. */
    template <class T, class Handler> ScriptedPrompt &onDialog(Handler p_handler)
    {
        m_dialogs.insert(&T::staticMetaObject, [p_handler](QDialog &p_dialog) { p_handler(static_cast<T &>(p_dialog)); });
        return *this;
    }

    /** From now on each box and input is closed from the keyboard with that key, as a person
     *  does: Return takes a box's default button (else its first accepting one), Escape its
     *  escape button; an answer of the script still comes first. The key's release, which
     *  the box no longer sees, goes to the widget that has the keyboard focus once the box
     *  is gone, when the event loop next runs. Qt::Key_unknown (at first): the script alone
     *  closes them. */
    void closeBoxesWith(Qt::Key p_key) { m_closingKey = p_key; }
    /** Called with each message box while it is open, before the script answers it: what a
     *  person does meanwhile (the server comes back) happens there, under the box. */
    void whileBoxOpen(std::function<void(const Asked &)> p_handler) { m_whileOpen = std::move(p_handler); }
    /** How many dialogs run by handlers hold each other now: 0 while none runs. */
    int depth() const { return m_depth; }

    QList<Asked> asked;
    /** Everything asked or run, in order, at any depth: a message's title, an input's
     *  title, a dialog's class. */
    QStringList prompted() const { return m_prompted; }
    /** The titles of what was asked, in order. */
    QStringList titles() const;
    /** The texts of the plain-text messages asked so far that hold markup (a tag such as
     *  <p> or <br>, or an entity such as &lt;), in order. A plain-text box shows markup as it
     *  stands: the program built rich text for a box that does not render it. */
    QStringList plainTextWithMarkup() const;
    /** The classes of the dialogs run, in order. */
    QStringList dialogs() const { return m_dialogsRun; }
    qsizetype unanswered() const { return m_answers.size(); }

    std::optional<QString> text(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                QLineEdit::EchoMode p_echo, const QString &) override;
    std::optional<QString> item(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                const QStringList &p_items, int, bool) override;
    QString openFileName(QWidget *, const QString &p_caption, const QString &p_folder, const QString &) override;
    /** The answer is a path, or a list of a path and the filter entry chosen (without one,
     *  the entry preselected stays). */
    QString saveFileName(QWidget *, const QString &p_caption, const QString &p_folder, const QString &,
                         QString *p_selectedFilter) override;
    QString existingFolder(QWidget *, const QString &p_caption, const QString &p_folder) override;
    int exec(QDialog &p_dialog) override;

protected:
    int showMessage(QWidget *p_owner, const PromptMessage &p_message) override;

private:
    QVariant next() { return m_answers.isEmpty() ? QVariant() : m_answers.takeFirst(); }
    std::optional<QString> textAnswer();

    /** Notes what was asked, and sends the closing key's release once the box is gone. */
    void noteAsked(const QString &p_what, QWidget *p_parent);

    Prompt *m_previous = nullptr;
    Qt::Key m_closingKey = Qt::Key_unknown;
    int m_depth = 0;
    QStringList m_prompted;
    QList<QVariant> m_answers;
    QHash<const QMetaObject *, std::function<void(QDialog &)>> m_dialogs;
    std::function<void(const Asked &)> m_whileOpen;
    QStringList m_dialogsRun;
};

} // namespace KelvorTest
