#include "reports/htmlparts.h"

#include "reports/htmltags.h"

namespace KELVOR {

HtmlParts::HtmlParts(const QString &p_html, qsizetype p_partSize)
    : m_html(p_html)
{
    qsizetype body = -1;
    for (qsizetype at = p_html.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive); at >= 0;
         at = p_html.indexOf(QLatin1String("<body"), at + 1, Qt::CaseInsensitive)) {
        if (HtmlTags::tagName(p_html, at + 1) == u"body") {
            body = at;
            break;
        }
    }
    const qsizetype bodyTagEnd = body < 0 ? -1 : HtmlTags::tagEnd(p_html, body);
    if (bodyTagEnd < 0)
        return;
    m_bodyStart = bodyTagEnd + 1;
    m_bodyEnd = p_html.lastIndexOf(QLatin1String("</body"), -1, Qt::CaseInsensitive);
    if (m_bodyEnd < m_bodyStart)
        m_bodyEnd = p_html.size();

    int open = 0; // elements open that must be closed
    qsizetype partStart = m_bodyStart;
    for (std::optional<HtmlTags::Tag> tag = HtmlTags::next(p_html, m_bodyStart); tag && tag->start < m_bodyEnd;
         tag = HtmlTags::next(p_html, tag->after)) {
        const QString &name = tag->name;
        const qsizetype at = tag->after;
        if ((!tag->closing && HtmlTags::holdsRawText(name)) || HtmlTags::closesItself(name) || p_html.at(tag->end - 1) == u'/')
            continue;
        if (!tag->closing) {
            ++open;
            continue;
        }
        if (--open < 0) {
            // An end without its start: the parts could not be told apart soundly.
            m_cuts.clear();
            return;
        }
        // A top-level list closes as a block does: a long list's pieces (ListPieces) part there.
        if (open == 0 && (name == u"div" || name == u"ol" || name == u"ul") && at - partStart >= p_partSize) {
            m_cuts << at;
            partStart = at;
        }
    }
    // A last part of nothing but blanks would add an empty paragraph.
    while (!m_cuts.isEmpty() && QStringView(p_html).mid(m_cuts.last(), m_bodyEnd - m_cuts.last()).trimmed().isEmpty())
        m_cuts.removeLast();
}

QString HtmlParts::part(qsizetype p_part) const
{
    if (m_cuts.isEmpty())
        return m_html;
    const qsizetype start = p_part == 0 ? m_bodyStart : m_cuts.at(p_part - 1);
    const qsizetype end = p_part < m_cuts.size() ? m_cuts.at(p_part) : m_bodyEnd;
    QString part = m_html.left(m_bodyStart);
    part += QStringView(m_html).mid(start, end - start);
    part += QStringView(m_html).mid(m_bodyEnd);
    return part;
}

} // namespace KELVOR
