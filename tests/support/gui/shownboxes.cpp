/*
 * Stands in front of the current prompt so that a visitor can inspect each message box before the
 * prompt behind answers it. Construction installs the object and destruction takes it out again;
 * in between, the other kinds of request are forwarded unchanged.
 */
#include "support/gui/shownboxes.h"

#include "foundation/dialogprompt.h"

namespace KelvorTest {

// Members are initialised in declaration order, so current() is read before install(this); the
// other way round, requests would be forwarded back to this object.
ShownBoxes::ShownBoxes(std::function<void(QMessageBox &)> p_visit)
    : m_behind(&Prompt::current()), m_previous(Prompt::install(this)), m_visit(std::move(p_visit))
{
}

ShownBoxes::~ShownBoxes()
{
    // Puts m_previous back whatever is installed by then, so nested instances must be destroyed in
    // the reverse order of their making.
    Prompt::install(m_previous);
}

int ShownBoxes::showMessage(QWidget *p_owner, const PromptMessage &p_message)
{
    const std::unique_ptr<QMessageBox> box = DialogPrompt::messageBox(p_owner, p_message);
    // The box takes its size as it is shown.
    box->show();
    // The box is destroyed when this function returns, so the visitor must not keep the reference.
    m_visit(*box);
    box->hide();
    // The result comes from the prompt behind, whatever the visitor did to the box.
    return m_behind->message(p_owner, p_message);
}

std::optional<QString> ShownBoxes::text(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                        QLineEdit::EchoMode p_echo, const QString &p_initial)
{
    return m_behind->text(p_parent, p_title, p_label, p_echo, p_initial);
}

std::optional<QString> ShownBoxes::item(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                        const QStringList &p_items, int p_current, bool p_editable)
{
    return m_behind->item(p_parent, p_title, p_label, p_items, p_current, p_editable);
}

QString ShownBoxes::openFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                                 const QString &p_filter)
{
    return m_behind->openFileName(p_parent, p_caption, p_folder, p_filter);
}

QString ShownBoxes::saveFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                                 const QString &p_filter, QString *p_selectedFilter)
{
    return m_behind->saveFileName(p_parent, p_caption, p_folder, p_filter, p_selectedFilter);
}

QString ShownBoxes::existingFolder(QWidget *p_parent, const QString &p_caption, const QString &p_folder)
{
    return m_behind->existingFolder(p_parent, p_caption, p_folder);
}

int ShownBoxes::exec(QDialog &p_dialog)
{
    return m_behind->exec(p_dialog);
}

} // namespace KelvorTest
