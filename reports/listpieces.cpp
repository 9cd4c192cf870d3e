#include "reports/listpieces.h"

#include "reports/htmltags.h"

#include <QList>

#include <algorithm>

namespace KELVOR {

namespace {

/** A list of the HTML: its start tag and where its items start. */
struct ListFound
{
    qsizetype tagStart = 0;
    qsizetype tagEnd = 0; // its '>'
    QList<qsizetype> items;
};

/** The start tag from p_start to its '>' at p_end, given one more style: the toolkit reads
 *  a second style attribute after the first, so the tag's own stays as it was. */
QString withStyle(const QString &p_html, qsizetype p_start, qsizetype p_end, const QString &p_style)
{
    const bool empty = p_html.at(p_end - 1) == u'/';
    const qsizetype length = p_end - p_start - (empty ? 1 : 0);
    return p_html.mid(p_start, length) + QStringLiteral(" style=\"") + p_style
           + (empty ? QStringLiteral("\"/>") : QStringLiteral("\">"));
}

} // namespace

QString ListPieces::of(const QString &p_html, int p_pieceItems)
{
    // The elements open, those a later tag may close left out, each with its list where it
    // is one.
    QList<std::pair<QString, qsizetype>> open; // name, index in lists or -1
    QList<ListFound> lists;
    for (std::optional<HtmlTags::Tag> tag = HtmlTags::next(p_html, 0); tag; tag = HtmlTags::next(p_html, tag->after)) {
        const QString &name = tag->name;
        const bool closing = tag->closing;
        if (!closing && HtmlTags::holdsRawText(name))
            continue;
        if (!closing && name == u"li") {
            if (!open.isEmpty() && open.last().second >= 0)
                lists[open.last().second].items << tag->start;
            continue;
        }
        if (HtmlTags::closesItself(name) || p_html.at(tag->end - 1) == u'/')
            continue;
        if (!closing) {
            qsizetype list = -1;
            if (name == u"ol" || name == u"ul") {
                list = lists.size();
                lists.append({tag->start, tag->end, {}});
            }
            open.append({name, list});
            continue;
        }
        // An end tag closes its element and those left open within it; one without its
        // start is passed over.
        const auto match = std::find_if(open.crbegin(), open.crend(), [&name](const auto &p_open) { return p_open.first == name; });
        if (match != open.crend())
            open.resize(open.size() - (match - open.crbegin()) - 1);
    }

    // What is rewritten, in the order of the HTML: a long list's start tag, given no margin
    // where its first piece meets the next; before each piece's first item, the list closed
    // and opened again, the item holding the number of the list's items before it.
    struct Edit
    {
        qsizetype at;
        qsizetype end; // the last character replaced
        QString text;
    };
    QList<Edit> edits;
    for (const ListFound &list : std::as_const(lists)) {
        if (list.items.size() <= p_pieceItems)
            continue;
        edits.append({list.tagStart, list.tagEnd, withStyle(p_html, list.tagStart, list.tagEnd, QStringLiteral("margin-bottom:0px"))});
        const QString close = QStringLiteral("</") + HtmlTags::tagName(p_html, list.tagStart + 1) + QLatin1Char('>');
        for (qsizetype item = p_pieceItems; item < list.items.size(); item += p_pieceItems) {
            const bool last = item + p_pieceItems >= list.items.size();
            const qsizetype itemStart = list.items.at(item);
            const qsizetype itemEnd = HtmlTags::tagEnd(p_html, itemStart);
            edits.append({itemStart, itemEnd,
                          close
                              + withStyle(p_html, list.tagStart, list.tagEnd,
                                          last ? QStringLiteral("margin-top:0px") : QStringLiteral("margin-top:0px; margin-bottom:0px"))
                              + withStyle(p_html, itemStart, itemEnd, QStringLiteral("-qt-user-state:%1").arg(item))});
        }
    }
    if (edits.isEmpty())
        return p_html;
    std::sort(edits.begin(), edits.end(), [](const Edit &p_one, const Edit &p_other) { return p_one.at < p_other.at; });
    QString html;
    html.reserve(p_html.size() + p_html.size() / 8);
    qsizetype copied = 0;
    for (const Edit &edit : std::as_const(edits)) {
        html += QStringView(p_html).mid(copied, edit.at - copied);
        html += edit.text;
        copied = edit.end + 1;
    }
    html += QStringView(p_html).mid(copied);
    return html;
}

} // namespace KELVOR
