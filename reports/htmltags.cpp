#include "reports/htmltags.h"

#include <QSet>

namespace KELVOR {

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

bool HtmlTags::holdsRawText(const QString &p_name)
{
    return p_name == u"script" || p_name == u"style" || p_name == u"textarea" || p_name == u"title";
}

} // namespace KELVOR
