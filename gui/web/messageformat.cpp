/*
 * Renders one message as a name line, a date, an HTML fragment, a whole HTML page or plain text.
 * The larger forms are built from the smaller ones: htmlDocument wraps html, and both html and
 * plainText call author and date. Those two return unescaped text, so html escapes their results
 * itself.
 */
#include "web/messageformat.h"

#include "campaign/message.h"

#include <QCoreApplication>
#include <QLocale>

namespace MessageFormat {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MessagesTab)
};

// Escaping comes first, or the inserted break tags would be escaped too. CR LF is folded to LF
// before the last step, so that one break gives one tag: "a<b\r\nc" becomes "a&lt;b<br />c".
QString escapedLines(const QString &p_text)
{
    QString escaped = p_text.toHtmlEscaped();
    escaped.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    escaped.replace(u'\n', QLatin1String("<br />"));
    return escaped;
}

} // namespace

QString author(const KELVOR::Message &p_message)
{
    if (p_message.getAuthorEmail().isEmpty())
        return p_message.getAuthor();
    return p_message.getAuthor() + u'<' + p_message.getAuthorEmail() + u'>';
}

QString date(const KELVOR::Message &p_message)
{
    return QLocale().toString(p_message.getDateTime(), QLocale::LongFormat);
}

// The subject and the text go through escapedLines because they may hold several lines; the author
// and the date need only plain escaping.
QString html(const KELVOR::Message &p_message)
{
    return QStringLiteral("<table cellpadding=\"3\" border=\"0\" style=\"background-color: #d9d9d9; min-width:400px;\">"
                          "<tr style=\"background-color: #3399ff;\"><td colspan=\"2\">")
           + escapedLines(p_message.getSubject()) + QStringLiteral("</td></tr><tr><td>") + Text::tr("From :")
           + QStringLiteral("</td><td>") + author(p_message).toHtmlEscaped() + QStringLiteral("</td></tr><tr><td>")
           + Text::tr("Date :") + QStringLiteral("</td><td>") + date(p_message).toHtmlEscaped()
           + QStringLiteral("</td></tr></table><br />") + escapedLines(p_message.getText());
}

QString htmlDocument(const KELVOR::Message &p_message)
{
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\" /><title>")
           + p_message.getSubject().toHtmlEscaped() + QStringLiteral("</title></head><body>\n") + html(p_message)
           + QStringLiteral("\n</body></html>\n");
}

QString plainText(const KELVOR::Message &p_message)
{
    return Text::tr("Subject : %1").arg(p_message.getSubject()) + u'\n' + Text::tr("Author : %1").arg(author(p_message))
           + u'\n' + Text::tr("Date : %1").arg(date(p_message)) + u'\n' + p_message.getText();
}

} // namespace MessageFormat
