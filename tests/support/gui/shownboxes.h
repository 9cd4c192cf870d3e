#pragma once
#include "foundation/prompt.h"

#include <functional>

namespace KelvorTest {

/** While it lives it is the program's prompt, in front of the one installed before (a
 *  scripted prompt): each message box is first made as the program shows it (the real box
 *  of the program's own prompt), shown without an event loop of its own, handed to the
 *  visitor and closed; then the prompt behind answers it. Everything else goes to the
 *  prompt behind as it is. */
class ShownBoxes : public Prompt
{
public:
    explicit ShownBoxes(std::function<void(QMessageBox &)> p_visit);
    ~ShownBoxes() override;
    ShownBoxes(const ShownBoxes &) = delete;
    ShownBoxes &operator=(const ShownBoxes &) = delete;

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

private:
    Prompt *m_behind;
    /** What was installed before, put back when it goes (null: the program's own). */
    Prompt *m_previous;
    std::function<void(QMessageBox &)> m_visit;
};

} // namespace KelvorTest
