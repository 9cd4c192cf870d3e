/*
 * Walks an HTML text once from front to back and collects the name and content of its meta tags.
 * run() jumps from one '<' to the next and decides by what follows whether to skip to an end mark,
 * hand over to readTag() or step on. The position m_at is the shared state: skipPast() and
 * readTag() leave it behind what they consumed, so the walk moves only forward. Attribute values
 * go through decodeReferences() before they are stored.
 */
#include "reports/htmlmetareader.h"

#include <QHash>

namespace KELVOR {

namespace {

// QChar::isSpace() would also accept the no-break space, which has to stay part of a bare value
// here.
bool isSpace(QChar p_c)
{
    return p_c == QLatin1Char(' ') || p_c == QLatin1Char('\t') || p_c == QLatin1Char('\n')
        || p_c == QLatin1Char('\r') || p_c == QLatin1Char('\f');
}

/** &amp; and its kin, and numeric references; an unknown name stays as written. */
QString decodeReferences(const QString &p_text)
{
    static const QHash<QString, QChar> named = {
        {QStringLiteral("amp"), QLatin1Char('&')},   {QStringLiteral("lt"), QLatin1Char('<')},
        {QStringLiteral("gt"), QLatin1Char('>')},    {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0xA0)}};
    if (!p_text.contains(QLatin1Char('&')))
        return p_text;
    QString decoded;
    qsizetype i = 0;
    while (i < p_text.size()) {
        const qsizetype semicolon = p_text.indexOf(QLatin1Char(';'), i + 1);
        if (p_text.at(i) != QLatin1Char('&') || semicolon < 0) {
            decoded += p_text.at(i++);
            continue;
        }
        // Whatever stands before the next ';' is tried: in "a&b &amp;" that is first "b &amp",
        // which matches nothing, so the '&' is kept and the scan goes on one character later,
        // where &amp; is still found.
        const QString reference = p_text.mid(i + 1, semicolon - i - 1);
        bool ok = false;
        uint code = 0;
        if (reference.startsWith(QLatin1String("#x")) || reference.startsWith(QLatin1String("#X")))
            code = reference.mid(2).toUInt(&ok, 16);
        else if (reference.startsWith(QLatin1Char('#')))
            code = reference.mid(1).toUInt(&ok, 10);
        // Zero, numbers past the last Unicode code point and digits that do not parse stay as
        // written.
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t character = code;
            decoded += QString::fromUcs4(&character, 1);
        } else if (named.contains(reference)) {
            decoded += named.value(reference);
        } else {
            decoded += p_text.at(i++);
            continue;
        }
        // Decoded text is not looked at again: "&amp;lt;" becomes "&lt;", not "<".
        i = semicolon + 1;
    }
    return decoded;
}

class Scanner
{
public:
    explicit Scanner(const QString &p_html)
        : m_html(p_html)
    {
    }

    QList<HtmlMetaReader::Meta> run()
    {
        while (m_at < m_html.size()) {
            m_at = m_html.indexOf(QLatin1Char('<'), m_at);
            if (m_at < 0)
                break;
            const QChar next = charAt(m_at + 1);
            // Has to come before the test for '!': a comment may hold a '>', as in "<!-- a > b
            // -->", and would otherwise end there.
            if (m_html.mid(m_at, 4) == QLatin1String("<!--")) {
                skipPast(QStringLiteral("-->"), m_at + 4);
            } else if (next == QLatin1Char('!') || next == QLatin1Char('?')
                       || next == QLatin1Char('/')) {
                skipPast(QStringLiteral(">"), m_at + 2);
            } else if (next.isLetter()) {
                readTag();
            } else {
                ++m_at;
            }
        }
        return m_metas;
    }

private:
    // Past the end this gives a null QChar, which is no letter and equals none of the characters
    // it is compared with, so callers can look ahead unchecked. A negative index is not caught.
    QChar charAt(qsizetype p_index) const
    {
        return p_index < m_html.size() ? m_html.at(p_index) : QChar();
    }

    // Where p_end does not follow, the rest of the text counts as skipped, which ends run()'s
    // loop.
    void skipPast(const QString &p_end, qsizetype p_from, Qt::CaseSensitivity p_case = Qt::CaseSensitive)
    {
        const qsizetype end = m_html.indexOf(p_end, p_from, p_case);
        m_at = end < 0 ? m_html.size() : end + p_end.size();
    }

    void readTag()
    {
        qsizetype i = m_at + 1;
        while (i < m_html.size() && !isSpace(m_html.at(i)) && m_html.at(i) != QLatin1Char('/')
               && m_html.at(i) != QLatin1Char('>'))
            ++i;
        const QString tag = m_html.mid(m_at + 1, i - m_at - 1).toLower();
        QHash<QString, QString> attributes;
        while (i < m_html.size() && m_html.at(i) != QLatin1Char('>')) {
            if (isSpace(m_html.at(i)) || m_html.at(i) == QLatin1Char('/')) {
                ++i;
                continue;
            }
            const qsizetype nameStart = i;
            while (i < m_html.size() && !isSpace(m_html.at(i)) && m_html.at(i) != QLatin1Char('/')
                   && m_html.at(i) != QLatin1Char('>') && m_html.at(i) != QLatin1Char('='))
                ++i;
            const QString name = m_html.mid(nameStart, i - nameStart).toLower();
            // Blanks may stand around the '='. Without a '=' the value stays null and i is already
            // at the next attribute or the '>'.
            while (i < m_html.size() && isSpace(m_html.at(i)))
                ++i;
            QString value;
            if (charAt(i) == QLatin1Char('=')) {
                ++i;
                while (i < m_html.size() && isSpace(m_html.at(i)))
                    ++i;
                const QChar quote = charAt(i);
                if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                    // If the quote never closes, the value takes the rest of the text and i ends
                    // up past its size, which the bounds checks here and in run() allow for.
                    qsizetype end = m_html.indexOf(quote, i + 1);
                    if (end < 0)
                        end = m_html.size();
                    value = m_html.mid(i + 1, end - i - 1);
                    i = end + 1;
                } else {
                    const qsizetype valueStart = i;
                    // A bare value keeps its slashes, so content=text/html is read whole.
                    while (i < m_html.size() && !isSpace(m_html.at(i)) && m_html.at(i) != QLatin1Char('>'))
                        ++i;
                    value = m_html.mid(valueStart, i - valueStart);
                }
            }
            // The first of two equal attributes counts, as in a browser.
            if (!attributes.contains(name))
                attributes.insert(name, decodeReferences(value));
        }
        m_at = i + 1;

        if (tag == QLatin1String("meta")) {
            const auto name = attributes.constFind(QStringLiteral("name"));
            m_metas.append({name == attributes.constEnd() ? QString() : name.value(),
                            attributes.value(QStringLiteral("content"))});
        } else if (rawTextElements().contains(tag)) {
            // Keeps a "<meta" in a script's string from being taken for an element. m_at stops
            // right after the end tag's name, and run() looks for the next '<' from there.
            skipPast(QStringLiteral("</") + tag, m_at, Qt::CaseInsensitive);
        }
    }

    static const QStringList &rawTextElements()
    {
        static const QStringList elements = {
            QStringLiteral("script"),   QStringLiteral("style"),   QStringLiteral("textarea"),
            QStringLiteral("title"),    QStringLiteral("xmp"),     QStringLiteral("iframe"),
            QStringLiteral("noembed"),  QStringLiteral("noframes"), QStringLiteral("plaintext")};
        return elements;
    }

    // Refers to the caller's text, which must outlive the scanner.
    const QString &m_html;
    qsizetype m_at = 0;
    QList<HtmlMetaReader::Meta> m_metas;
};

} // namespace

QList<HtmlMetaReader::Meta> HtmlMetaReader::read(const QString &p_html)
{
    return Scanner(p_html).run();
}

} // namespace KELVOR

