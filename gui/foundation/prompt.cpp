#include "foundation/prompt.h"

#include "foundation/dialogprompt.h"

#include <utility>

namespace {

Prompt *g_installed = nullptr;

} // namespace

Prompt::~Prompt() = default;

Prompt &Prompt::current()
{
    static DialogPrompt dialogs;
    return g_installed ? *g_installed : dialogs;
}

Prompt *Prompt::install(Prompt *p_prompt)
{
    return std::exchange(g_installed, p_prompt);
}

QMessageBox::StandardButton Prompt::ask(QWidget *p_parent, QMessageBox::Icon p_icon, const QString &p_title,
                                        const QString &p_text, QMessageBox::StandardButtons p_buttons,
                                        QMessageBox::StandardButton p_default)
{
    PromptMessage message{p_icon, p_title, p_text, {}, -1, -1};
    for (uint flag = QMessageBox::FirstButton; flag <= QMessageBox::LastButton; flag <<= 1) {
        const auto button = QMessageBox::StandardButton(flag);
        if (!p_buttons.testFlag(button))
            continue;
        if (button == p_default)
            message.defaultButton = int(message.buttons.size());
        message.buttons.append(PromptButton{button, QString(), QMessageBox::InvalidRole});
    }
    const int chosen = current().message(p_parent, message);
    return chosen < 0 ? QMessageBox::NoButton : message.buttons.at(chosen).standard;
}
