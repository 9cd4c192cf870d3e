#pragma once
#include "foundation/prompt.h"

#include <QList>
#include <QVariant>

namespace KelvorTest {

/** Answers the program's modal questions from a script, and keeps what was asked. While it
 *  lives it is the program's prompt (the toolkit's boxes come back when it goes).
 *
 *  Answers are taken in order: for a message box, a standard button or the text of a button
 *  of our own; for text and item input a text, or an invalid QVariant to cancel; for a file
 *  dialog a path (empty cancels). A question without an answer left is cancelled: the box's
 *  escape button, no text, no file. */
class ScriptedPrompt : public Prompt
{
public:
    struct Asked
    {
        QString kind; // "message", "text", "item", "open", "save"
        QString title;
        QString text; // the message, or the input's label
        PromptMessage message;
        QStringList items;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        QString folder; // where a file dialog starts
    };

    ScriptedPrompt() { Prompt::install(this); }
    ~ScriptedPrompt() override { Prompt::install(nullptr); }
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

    QList<Asked> asked;
    /** The titles of what was asked, in order. */
    QStringList titles() const
    {
        QStringList list;
        for (const Asked &question : asked)
            list << question.title;
        return list;
    }
    qsizetype unanswered() const { return m_answers.size(); }

    int message(QWidget *, const PromptMessage &p_message) override
    {
        asked.append({QStringLiteral("message"), p_message.title, p_message.text, p_message, {}, QLineEdit::Normal, {}});
        const QVariant answer = next();
        for (qsizetype i = 0; i < p_message.buttons.size(); ++i) {
            const PromptButton &button = p_message.buttons.at(i);
            const bool matches = answer.typeId() == QMetaType::Int
                                     ? button.standard != QMessageBox::NoButton && int(button.standard) == answer.toInt()
                                     : answer.isValid() && button.text == answer.toString();
            if (matches)
                return int(i);
        }
        return p_message.escapeButton;
    }
    std::optional<QString> text(QWidget *, const QString &p_title, const QString &p_label,
                                QLineEdit::EchoMode p_echo, const QString &) override
    {
        asked.append({QStringLiteral("text"), p_title, p_label, {}, {}, p_echo, {}});
        return textAnswer();
    }
    std::optional<QString> item(QWidget *, const QString &p_title, const QString &p_label, const QStringList &p_items,
                                int, bool) override
    {
        asked.append({QStringLiteral("item"), p_title, p_label, {}, p_items, QLineEdit::Normal, {}});
        return textAnswer();
    }
    QString openFileName(QWidget *, const QString &p_caption, const QString &p_folder, const QString &) override
    {
        asked.append({QStringLiteral("open"), p_caption, {}, {}, {}, QLineEdit::Normal, p_folder});
        return next().toString();
    }
    QString saveFileName(QWidget *, const QString &p_caption, const QString &p_folder, const QString &) override
    {
        asked.append({QStringLiteral("save"), p_caption, {}, {}, {}, QLineEdit::Normal, p_folder});
        return next().toString();
    }
    QString existingFolder(QWidget *, const QString &p_caption, const QString &p_folder) override
    {
        asked.append({QStringLiteral("folder"), p_caption, {}, {}, {}, QLineEdit::Normal, p_folder});
        return next().toString();
    }

private:
    QVariant next() { return m_answers.isEmpty() ? QVariant() : m_answers.takeFirst(); }
    std::optional<QString> textAnswer()
    {
        const QVariant answer = next();
        return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
    }

    QList<QVariant> m_answers;
};

} // namespace KelvorTest
