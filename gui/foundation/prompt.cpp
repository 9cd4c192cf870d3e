#include "foundation/prompt.h"

#include "foundation/dialogprompt.h"
#include "foundation/settingkeys.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <utility>

namespace {

Prompt *g_installed = nullptr;

/** The notices waiting for the boxes open now, and those boxes. */
struct Notices
{
    struct Waiting
    {
        QPointer<QWidget> from;
        PromptNotice notice;
    };
    std::deque<Waiting> waiting;
    /** The window the last box was shown over. */
    QPointer<QWidget> lastOwner;
    int open = 0;
    bool showing = false;
    bool due = false;
};

Notices &notices()
{
    static Notices queue;
    return queue;
}

/** The window the user has in front: the modal dialog, else the active window, else the
 *  window the last box was shown over, else the window of p_from that is on screen. Once a
 *  box is gone no window is active until the window manager hands the focus back: the box
 *  that follows at once goes over the window the user answered the last one in (the
 *  full-screen till), never over p_from's main window, which the window manager would
 *  raise with it. */
QWidget *frontWindow(QWidget *p_from)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (QWidget *last = notices().lastOwner; last && last->isVisible())
        return last;
    for (QWidget *widget = p_from; widget; widget = widget->parentWidget()) {
        if (widget->window()->isVisible())
            return widget->window();
    }
    return p_from ? p_from->window() : nullptr;
}

void showNotices();

/** The next notices come from the event loop, once the code that asked the last box has
 *  gone on: never in the middle of what that box was asked for. */
void showNoticesSoon()
{
    Notices &queue = notices();
    if (queue.due || queue.showing || queue.waiting.empty() || !qApp)
        return;
    queue.due = true;
    QTimer::singleShot(0, qApp, [] {
        notices().due = false;
        showNotices();
    });
}

void showNotices()
{
    Notices &queue = notices();
    if (queue.showing || queue.open > 0)
        return;
    queue.showing = true;
    while (queue.open == 0 && !queue.waiting.empty()) {
        Notices::Waiting next = std::move(queue.waiting.front());
        queue.waiting.pop_front();
        const std::optional<PromptMessage> message = next.notice.make ? next.notice.make() : std::nullopt;
        if (!message)
            continue;
        const QPointer<QWidget> front = frontWindow(next.from);
        const int chosen = Prompt::current().message(front, *message);
        // The window the user worked in stays in front once the news is read (the
        // full-screen till): never the one another window would hand the focus to.
        if (front && front->isVisible()) {
            front->raise();
            front->activateWindow();
        }
        if (next.notice.answered)
            next.notice.answered(chosen);
    }
    queue.showing = false;
    showNoticesSoon();
}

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

int Prompt::message(QWidget *p_parent, const PromptMessage &p_message)
{
    Notices &queue = notices();
    ++queue.open;
    QWidget *owner = p_parent ? p_parent->window() : nullptr;
    if (owner)
        queue.lastOwner = owner;
    const int chosen = showMessage(owner, p_message);
    if (--queue.open == 0)
        showNoticesSoon();
    return chosen;
}

void Prompt::tell(QWidget *p_from, PromptNotice p_notice)
{
    Notices &queue = notices();
    if (p_notice.topic) {
        std::erase_if(queue.waiting,
                      [topic = p_notice.topic](const Notices::Waiting &p_waiting) { return p_waiting.notice.topic == topic; });
    }
    queue.waiting.push_back(Notices::Waiting{p_from, std::move(p_notice)});
    showNotices();
}

void Prompt::tell(QWidget *p_from, const PromptMessage &p_message, std::function<void(int)> p_answered,
                  const void *p_topic)
{
    tell(p_from,
         PromptNotice{[p_message] { return std::optional<PromptMessage>(p_message); }, std::move(p_answered), p_topic});
}

int Prompt::openBoxes()
{
    return notices().open;
}

PromptMessage Prompt::standardMessage(QMessageBox::Icon p_icon, const QString &p_title, const QString &p_text,
                                      QMessageBox::StandardButtons p_buttons, QMessageBox::StandardButton p_default)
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
    return message;
}

QMessageBox::StandardButton Prompt::ask(QWidget *p_parent, QMessageBox::Icon p_icon, const QString &p_title,
                                        const QString &p_text, QMessageBox::StandardButtons p_buttons,
                                        QMessageBox::StandardButton p_default)
{
    const PromptMessage message = standardMessage(p_icon, p_title, p_text, p_buttons, p_default);
    const int chosen = current().message(p_parent, message);
    return chosen < 0 ? QMessageBox::NoButton : message.buttons.at(chosen).standard;
}

int Prompt::execFitted(QDialog &p_dialog)
{
    WindowGeometry::fitToForm(&p_dialog);
    return current().exec(p_dialog);
}
