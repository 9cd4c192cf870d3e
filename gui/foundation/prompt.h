#pragma once
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

/** A button of a message box: a standard button (with the toolkit's text), or a text of
 *  our own with its role. */
struct PromptButton
{
    QMessageBox::StandardButton standard = QMessageBox::NoButton;
    QString text;
    QMessageBox::ButtonRole role = QMessageBox::InvalidRole;
};

/** What a message box shows. Button indexes count in `buttons`; -1 leaves the default or
 *  the escape button to the toolkit. The text is plain unless a caller says otherwise:
 *  messages name campaign objects, whose names must never be read as markup. */
struct PromptMessage
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QList<PromptButton> buttons;
    int defaultButton = -1;
    int escapeButton = -1;
    Qt::TextFormat format = Qt::PlainText;
};

/** A box that tells what happened meanwhile rather than answers what the user just did (the
 *  connection to the campaign server lost or back, what became of a change whose answer was
 *  lost): `make` gives its message when its turn comes (nothing: no box after all), and
 *  `answered` gets the index of the button chosen. Notices of one `topic` (not null) tell
 *  the state of one thing, a campaign's connection: the latest says how it stands, and
 *  those of the topic still waiting when it comes are stale and never shown. */
struct PromptNotice
{
    std::function<std::optional<PromptMessage>()> make;
    std::function<void(int)> answered;
    const void *topic = nullptr;
};

/** The one way the program asks the user something modally: message boxes, text and item
 *  input, file dialogs, and its own dialogs run modally. The program uses
 *  `Prompt::current()`, which shows the toolkit's real boxes and runs dialogs with
 *  `QDialog::exec()`; tests install a prompt that answers from a script.
 *
 *  Every box stays answerable: it is shown over the window of the widget that asks, never
 *  as a child of a part of it that may turn read-only meanwhile (a page of a campaign whose
 *  server went greys out its controls, and would grey out a box of theirs with them). The
 *  notices (`tell`) come one at a time, in the order they were told, each once no other box
 *  is open, over the window the user has in front: never one hidden under another. */
class Prompt
{
public:
    virtual ~Prompt();

    /** Shows the box modally over the window of p_parent (none: a box of its own). Returns
     *  the index of the button chosen; closing the box chooses its escape button; -1 when no
     *  button was. While it is open, the notices told meanwhile wait for it. */
    int message(QWidget *p_parent, const PromptMessage &p_message);
    /** A line of text; nothing when cancelled. */
    virtual std::optional<QString> text(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                        QLineEdit::EchoMode p_echo = QLineEdit::Normal,
                                        const QString &p_initial = QString()) = 0;
    /** One of the items (or, when editable, a text typed); nothing when cancelled. */
    virtual std::optional<QString> item(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                        const QStringList &p_items, int p_current, bool p_editable) = 0;
    /** An existing file to open; empty when cancelled. */
    virtual QString openFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                                 const QString &p_filter) = 0;
    /** A file to write; empty when cancelled. When p_selectedFilter is given, the filter
     *  entry it holds is preselected and, once a file is chosen, it holds the entry chosen.
     *  The dialog has asked before returning a file that exists (OverwriteQuestion asks
     *  about any other name the caller writes). */
    virtual QString saveFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                                 const QString &p_filter, QString *p_selectedFilter = nullptr) = 0;
    /** An existing folder (folders only are shown); empty when cancelled. */
    virtual QString existingFolder(QWidget *p_parent, const QString &p_caption, const QString &p_folder) = 0;
    /** Runs the dialog modally until it ends; returns its result (QDialog::Accepted or
     *  Rejected, or the code given to done()). */
    virtual int exec(QDialog &p_dialog) = 0;

    /** Tells the notice: at once when no box is open, else once every box open now is
     *  answered, after the notices told before it. Its box goes over the window in front
     *  (the modal dialog, else the active window, else p_from's window), so that a notice
     *  never raises another window over the one the user works in (the full-screen till).
     *  Notices wait for the boxes of message() only, never for a dialog the user works in.
     *  The waiting notices of its topic are dropped: it overtook them. */
    static void tell(QWidget *p_from, PromptNotice p_notice);
    /** The same for a message known now. */
    static void tell(QWidget *p_from, const PromptMessage &p_message, std::function<void(int)> p_answered = {},
                     const void *p_topic = nullptr);
    /** How many boxes of message() are open now, one over the other. */
    static int openBoxes();

    /** The prompt in use: the toolkit's boxes unless another one is installed. */
    static Prompt &current();
    /** Makes the prompt the one in use, without taking it over; null brings back the
     *  toolkit's boxes. Returns the one installed before (null: the toolkit's). */
    static Prompt *install(Prompt *p_prompt);

    /** A message box of standard buttons, laid out in the toolkit's order; returns the
     *  button chosen, NoButton when none was. */
    static QMessageBox::StandardButton ask(QWidget *p_parent, QMessageBox::Icon p_icon, const QString &p_title,
                                           const QString &p_text, QMessageBox::StandardButtons p_buttons,
                                           QMessageBox::StandardButton p_default = QMessageBox::NoButton);
    /** Runs the dialog modally through the current prompt, as the launcher opens one:
     *  fitted to its form within the screen first (a long name wraps rather than take the
     *  dialog past the screen's edges). */
    static int execFitted(QDialog &p_dialog);
    /** A message of standard buttons, as ask() shows it. */
    static PromptMessage standardMessage(QMessageBox::Icon p_icon, const QString &p_title, const QString &p_text,
                                         QMessageBox::StandardButtons p_buttons,
                                         QMessageBox::StandardButton p_default = QMessageBox::NoButton);

protected:
    /** Shows the box as message() says, over p_owner: a window, or null for a box of its
     *  own. */
    virtual int showMessage(QWidget *p_owner, const PromptMessage &p_message) = 0;
};
