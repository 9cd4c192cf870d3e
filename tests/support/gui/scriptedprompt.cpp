/*
 * Stands in for the program's prompt and answers from a queue instead of waiting for a person.
 * Messages, inputs and file dialogs each append a record to `asked` and then take the front of the
 * queue through next(), so an answer must be queued by then. Boxes and inputs also go through
 * noteAsked(), which may send a late key release. Dialogs take no queued answer: exec() finds a
 * handler by class and runs it on the shown dialog, and questions raised inside it draw on the
 * same queue.
 */
#include "support/gui/scriptedprompt.h"

#include "support/gui/widgetfinder.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace KelvorTest {

ScriptedPrompt::ScriptedPrompt() : m_previous(Prompt::install(this)) {}

ScriptedPrompt::~ScriptedPrompt()
{
    // Nested prompts must go in the reverse order of their creation, since each puts back the
    // pointer it saved.
    Prompt::install(m_previous);
}

QStringList ScriptedPrompt::titles() const
{
    QStringList list;
    for (const Asked &question : asked)
        list << question.title;
    return list;
}

QStringList ScriptedPrompt::plainTextWithMarkup() const
{
    // A lone bracket or ampersand does not count: "a < b & c" is left out, since a tag needs a
    // listed name and its closing bracket, and an entity its semicolon.
    static const QRegularExpression markup(
        QStringLiteral("</?(p|br|b|i|u|em|strong|html|head|body|qt|div|span|font|pre|h[1-6]|ul|ol|li|table|tr|td|th|a|img)"
                       "(\\s[^<>]*)?/?>|&(amp|lt|gt|quot|apos|nbsp|#[0-9]+|#x[0-9a-f]+);"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList texts;
    for (const Asked &question : asked) {
        if (question.kind == QLatin1String("message") && question.message.format == Qt::PlainText
            && question.text.contains(markup))
            texts << question.text;
    }
    return texts;
}

void ScriptedPrompt::noteAsked(const QString &p_what, QWidget *p_parent)
{
    m_prompted.append(p_what);
    if (m_closingKey == Qt::Key_unknown)
        return;
    // Held weakly, because the window may be gone by the time the timer fires.
    const QPointer<QWidget> window = p_parent ? p_parent->window() : nullptr;
    const Qt::Key key = m_closingKey;
    QTimer::singleShot(0, qApp, [key, window] {
        QWidget *focus = QApplication::focusWidget();
        // Without a visible focus widget the release goes to the asking window's own focus widget,
        // or to the window itself; if that is not visible either, it is dropped.
        if ((!focus || !focus->isVisible()) && window && window->isVisible())
            focus = window->focusWidget() ? window->focusWidget() : window.data();
        if (focus && focus->isVisible())
            QTest::keyRelease(focus, key);
    });
}

int ScriptedPrompt::showMessage(QWidget *p_owner, const PromptMessage &p_message)
{
    Asked box{QStringLiteral("message"), p_message.title, p_message.text, p_message, {}, QLineEdit::Normal, {}};
    box.owner = p_owner;
    box.openBoxes = Prompt::openBoxes();
    asked.append(box);
    // Kept as an index because the handler below may raise more questions, which append to `asked`
    // and can move its elements.
    const qsizetype index = asked.size() - 1;
    noteAsked(p_message.title, p_owner);
    if (m_whileOpen)
        m_whileOpen(asked.at(index));
    asked[index].answerable = !p_owner || p_owner->isEnabled();
    // Taken after the handler has run, so answers it adds or uses up count.
    const QVariant answer = next();
    for (qsizetype i = 0; i < p_message.buttons.size(); ++i) {
        const PromptButton &button = p_message.buttons.at(i);
        // A number is compared with the standard buttons, any other answer with the button's text.
        // With the buttons Yes and No, answer(QMessageBox::No) returns 1, the position and not the
        // button's value. An answer that fits no button is used up and ends at the escape button.
        const bool matches = answer.typeId() == QMetaType::Int
                                 ? button.standard != QMessageBox::NoButton && int(button.standard) == answer.toInt()
                                 : answer.isValid() && button.text == answer.toString();
        if (matches)
            return int(i);
    }
    // A valid answer that matched nothing does not get here. With no default button and the
    // buttons Cancel and Save, Return gives 1; when no button accepts, the escape button is
    // returned.
    if (!answer.isValid() && m_closingKey == Qt::Key_Return) {
        if (p_message.defaultButton >= 0)
            return p_message.defaultButton;
        for (qsizetype i = 0; i < p_message.buttons.size(); ++i) {
            const PromptButton &button = p_message.buttons.at(i);
            const bool accepting = button.standard != QMessageBox::NoButton
                                       ? (button.standard & (QMessageBox::Ok | QMessageBox::Save | QMessageBox::Open
                                                             | QMessageBox::Yes | QMessageBox::YesToAll))
                                             != 0
                                       : button.role == QMessageBox::AcceptRole || button.role == QMessageBox::YesRole;
            if (accepting)
                return int(i);
        }
    }
    return p_message.escapeButton;
}

std::optional<QString> ScriptedPrompt::text(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                            QLineEdit::EchoMode p_echo, const QString &)
{
    asked.append({QStringLiteral("text"), p_title, p_label, {}, {}, p_echo, {}});
    noteAsked(p_title, p_parent);
    return textAnswer();
}

std::optional<QString> ScriptedPrompt::item(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                            const QStringList &p_items, int p_current, bool)
{
    asked.append({QStringLiteral("item"), p_title, p_label, {}, p_items, QLineEdit::Normal, {}, p_current});
    noteAsked(p_title, p_parent);
    return textAnswer();
}

QString ScriptedPrompt::openFileName(QWidget *, const QString &p_caption, const QString &p_folder, const QString &)
{
    asked.append({QStringLiteral("open"), p_caption, {}, {}, {}, QLineEdit::Normal, p_folder});
    return next().toString();
}

QString ScriptedPrompt::saveFileName(QWidget *, const QString &p_caption, const QString &p_folder, const QString &,
                                     QString *p_selectedFilter)
{
    asked.append({QStringLiteral("save"), p_caption, {}, {}, {}, QLineEdit::Normal, p_folder});
    const QVariant answer = next();
    // An answer that is not a string list is the path alone, and the caller's filter stays as it
    // was.
    if (answer.typeId() != QMetaType::QStringList)
        return answer.toString();
    const QStringList pathAndFilter = answer.toStringList();
    if (p_selectedFilter && pathAndFilter.size() > 1)
        *p_selectedFilter = pathAndFilter.at(1);
    return pathAndFilter.value(0);
}

QString ScriptedPrompt::existingFolder(QWidget *, const QString &p_caption, const QString &p_folder)
{
    asked.append({QStringLiteral("folder"), p_caption, {}, {}, {}, QLineEdit::Normal, p_folder});
    return next().toString();
}

int ScriptedPrompt::exec(QDialog &p_dialog)
{
    const QString className = QString::fromLatin1(p_dialog.metaObject()->className());
    m_dialogsRun << className;
    std::function<void(QDialog &)> handler;
    // Goes from the dialog's own class up through its bases, so the nearest handler wins.
    for (const QMetaObject *type = p_dialog.metaObject(); type && !handler; type = type->superClass())
        handler = m_dialogs.value(type);
    const std::source_location here = std::source_location::current();
    if (!handler) {
        fail(QStringLiteral("the test has no answer for the dialog %1 \"%2\"").arg(className, p_dialog.windowTitle()),
             here);
        return QDialog::Rejected;
    }
    // As exec() starts: no result yet, the dialog on screen.
    p_dialog.setResult(QDialog::Rejected);
    p_dialog.show();
    // The handler may destroy the dialog, so it is touched again only while this pointer still
    // holds.
    const QPointer<QDialog> alive(&p_dialog);
    m_prompted.append(className);
    ++m_depth;
    handler(p_dialog);
    --m_depth;
    if (!alive)
        return QDialog::Rejected;
    if (p_dialog.isVisible())
        p_dialog.reject();
    if (p_dialog.isVisible()) {
        // Only its own way out closes it (a locked screen): a real exec() would never return.
        p_dialog.hide();
        fail(QStringLiteral("the dialog %1 \"%2\" stayed open after the test's handler").arg(className, p_dialog.windowTitle()),
             here);
        return QDialog::Rejected;
    }
    return p_dialog.result();
}

std::optional<QString> ScriptedPrompt::textAnswer()
{
    const QVariant answer = next();
    // A valid but empty text counts as confirmed input; an invalid QVariant or an empty queue
    // gives nullopt, which is a cancel.
    return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
}

} // namespace KelvorTest
