#pragma once
#include "foundation/prompt.h"

#include <memory>

/** The prompt of the running program: the toolkit's own message box, input dialog and file
 *  dialog, shown modally with exactly the title, text, buttons and default given; the
 *  program's own dialogs run in their own event loop. */
class DialogPrompt : public Prompt
{
public:
    /** The box message() shows, made and not yet shown: the title, text, icon, buttons,
     *  default and escape button given, the box at least as wide as its title needs in the
     *  frame's title bar (a narrower box has its title cut by the window manager). Each
     *  button holds its index in the message's list in the property "promptButton". */
    static std::unique_ptr<QMessageBox> messageBox(QWidget *p_parent, const PromptMessage &p_message);

    std::optional<QString> text(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                QLineEdit::EchoMode p_echo, const QString &p_initial) override;
    std::optional<QString> item(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                const QStringList &p_items, int p_current, bool p_editable) override;
    QString openFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                         const QString &p_filter) override;
    QString saveFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                         const QString &p_filter, QString *p_selectedFilter) override;
    QString existingFolder(QWidget *p_parent, const QString &p_caption, const QString &p_folder) override;
    int exec(QDialog &p_dialog) override;

protected:
    int showMessage(QWidget *p_owner, const PromptMessage &p_message) override;
};
