/*
 * Finds the tags of an HTML text by scanning characters, without building a tree. next() does the
 * main work: it goes from '<' to '<', uses commentEnd(), tagName(), tagEnd() and rawTextEnd() to
 * measure what starts there, and returns the first real tag. No state is kept between calls, so a
 * caller walks the text by passing each tag's `after` as the next start.
 */
#include "reports/htmltags.h"

#include <QSet>

namespace KELVOR {

// Only the kind of quote that opened a value closes it. In <a title="x>y"> the '>' at 11 is passed
// over and 14 is returned; a quote left open gives -1.
qsizetype HtmlTags::tagEnd(const QString &p_html, qsizetype p_at)
{
    QChar quote;
    for (qsizetype at = p_at; at < p_html.size(); ++at) {
        const QChar character = p_html.at(at);
        if (!quote.isNull()) {
            if (character == quote)
                quote = QChar();
        } else if (character == u'"' || character == u'\'') {
            quote = character;
        } else if (character == u'>') {
            return at;
        }
    }
    return -1;
}

qsizetype HtmlTags::commentEnd(const QString &p_html, qsizetype p_at)
{
    const qsizetype end = p_html.indexOf(QLatin1String("-->"), p_at + 4);
    return end < 0 ? -1 : end + 2;
}

std::pair<qsizetype, qsizetype> HtmlTags::rawTextEnd(const QString &p_html, qsizetype p_from, const QString &p_name)
{
    const qsizetype close = p_html.indexOf(QLatin1String("</") + p_name, p_from, Qt::CaseInsensitive);
    return {close, close < 0 ? -1 : tagEnd(p_html, close)};
}

QString HtmlTags::tagName(const QString &p_html, qsizetype p_at)
{
    qsizetype end = p_at;
    while (end < p_html.size() && (p_html.at(end).isLetterOrNumber()))
        ++end;
    return p_html.mid(p_at, end - p_at).toLower();
}

// Callers that track open elements leave these out, since their end tags may never come.
// ListPieces handles li before it asks here.
bool HtmlTags::closesItself(const QString &p_name)
{
    static const QSet<QString> names{
        QStringLiteral("area"),  QStringLiteral("base"),  QStringLiteral("br"),       QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),    QStringLiteral("img"),      QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),  QStringLiteral("param"),    QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),   QStringLiteral("p"),        QStringLiteral("li"),
        QStringLiteral("dt"),    QStringLiteral("dd"),    QStringLiteral("tr"),       QStringLiteral("td"),
        QStringLiteral("th"),    QStringLiteral("thead"), QStringLiteral("tbody"),    QStringLiteral("tfoot"),
        QStringLiteral("option"), QStringLiteral("optgroup"), QStringLiteral("colgroup"), QStringLiteral("caption"),
    };
    return names.contains(p_name);
}

// next() never returns the end tag of these elements, so a caller that tracks open elements must
// not count their start tag either.
bool HtmlTags::holdsRawText(const QString &p_name)
{
    return p_name == u"script" || p_name == u"style" || p_name == u"textarea" || p_name == u"title";
}

std::optional<HtmlTags::Tag> HtmlTags::next(const QString &p_html, qsizetype p_from)
{
    qsizetype at = p_from;
    while ((at = p_html.indexOf(u'<', at)) >= 0) {
        if (QStringView(p_html).mid(at, 4) == u"<!--") {
            const qsizetype end = commentEnd(p_html, at);
            if (end < 0)
                return std::nullopt;
            at = end + 1;
            continue;
        }
        const bool closing = at + 1 < p_html.size() && p_html.at(at + 1) == u'/';
        QString name = tagName(p_html, at + (closing ? 2 : 1));
        if (name.isEmpty()) {
            // A declaration, or a '<' of the text.
            const bool declaration = at + 1 < p_html.size() && (p_html.at(at + 1) == u'!' || p_html.at(at + 1) == u'?');
            // A declaration leaves the position on its '>', which the search for the next '<'
            // passes by itself.
            at = declaration ? tagEnd(p_html, at) : at + 1;
            if (at < 0)
                return std::nullopt;
            continue;
        }
        const qsizetype end = tagEnd(p_html, at);
        if (end < 0)
            return std::nullopt;
        // For "<style>p>a{}</style><p>" end is 6 and after becomes 20, the '<' of the p tag.
        qsizetype after = end + 1;
        if (!closing && holdsRawText(name)) {
            const qsizetype closeEnd = rawTextEnd(p_html, after, name).second;
            if (closeEnd < 0)
                return std::nullopt;
            after = closeEnd + 1;
        }
        // The name is not empty here, so end is at least start + 2 and callers may look at the
        // character before the '>' for a '/'.
        return Tag{at, end, std::move(name), closing, after};
    }
    return std::nullopt;
}

} // namespace KELVOR
