/*
 * Finds the words in table cells that are too wide for their column and wraps them in a span whose
 * style lets them break anywhere. withBrokenWordsMarked lays the HTML out in a QTextDocument,
 * collects the broken words per table and column, and passes them to marked. Marker then walks the
 * original HTML, keeps track of the open tables and cells, and inserts the spans. The words are
 * compared as pieces gives them, so measuring and marking must split text alike. Everything
 * outside the inserted spans is copied unchanged.
 */
#include "reports/celltext.h"

#include "reports/columnroom.h"
#include "reports/htmltags.h"
#include "reports/repeatedrows.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace KELVOR {

namespace {

// Takes a pointer to a QChar test such as isLetter or isDigit. An empty text has no character of
// any kind and gives false.
bool has(QStringView p_text, bool (QChar::*p_kind)() const)
{
    return std::any_of(p_text.cbegin(), p_text.cend(), [p_kind](QChar p_character) { return (p_character.*p_kind)(); });
}

// Accepts the ordinary hyphen-minus and the Unicode hyphen U+2010. Dashes and the non-breaking
// hyphen are not included, so no word is split after them.
bool isHyphen(QChar p_character)
{
    return p_character == u'-' || p_character == QChar(0x2010);
}

/** A text of the HTML with its entities read, and where each of its characters stands in
 *  the HTML. */
struct ReadText
{
    QString text;
    QList<qsizetype> at; // in the HTML, for each character and one past the last

    // Reads the entities and records where each character came from. With offset 0, "A&amp;B"
    // gives the text "A&B" and the positions 0, 1, 6 and 7; the last is the end of the HTML, so a
    // piece that ends with the text also has an end position.
    ReadText(QStringView p_html, qsizetype p_offset)
    {
        static const QHash<QString, QChar> named{{QStringLiteral("amp"), u'&'},   {QStringLiteral("lt"), u'<'},
                                                 {QStringLiteral("gt"), u'>'},    {QStringLiteral("quot"), u'"'},
                                                 {QStringLiteral("apos"), u'\''}, {QStringLiteral("nbsp"), QChar::Nbsp}};
        text.reserve(p_html.size());
        at.reserve(p_html.size() + 1);
        for (qsizetype index = 0; index < p_html.size();) {
            const qsizetype semicolon = p_html.at(index) == u'&' ? p_html.indexOf(u';', index) : -1;
            // The limit of 10 keeps a plain ampersand from being paired with a semicolon far away.
            // Text that is not read as an entity falls through and is copied character by
            // character, ampersand included.
            if (semicolon > index && semicolon - index <= 10) {
                const QStringView entity = p_html.mid(index + 1, semicolon - index - 1);
                QString read;
                if (entity.startsWith(u'#')) {
                    bool ok = false;
                    const uint code = entity.startsWith(u"#x") || entity.startsWith(u"#X") ? entity.mid(2).toUInt(&ok, 16)
                                                                                            : entity.mid(1).toUInt(&ok);
                    // Zero and numbers above 0x10ffff, the last Unicode code point, are not
                    // converted, so such a reference stays in the text as it is written.
                    if (ok && code > 0 && code <= 0x10ffff) {
                        const char32_t character = code;
                        read = QString::fromUcs4(&character, 1);
                    }
                } else if (const auto found = named.constFind(entity.toString()); found != named.cend()) {
                    read = *found;
                }
                if (!read.isEmpty()) {
                    // A code point above 0xffff becomes two QChars. Both get the position of the
                    // ampersand, which keeps text and at in step.
                    for (const QChar character : std::as_const(read)) {
                        text += character;
                        at << p_offset + index;
                    }
                    index = semicolon + 1;
                    continue;
                }
            }
            text += p_html.at(index);
            at << p_offset + index;
            ++index;
        }
        at << p_offset + p_html.size();
    }
};

/** The cells' text of the HTML read, tag by tag, and the words of it that break marked. */
class Marker
{
public:
    Marker(const QString &p_html, const CellText::BrokenWords &p_broken)
        : m_html(p_html)
        , m_broken(p_broken)
    {
    }

    // Walks from tag to tag: the text before a tag is given to markText, and the tag itself
    // updates the open tables. Comments and raw-text elements are skipped whole, so a "<td>"
    // inside them does not count as a cell.
    QString marked()
    {
        m_out.reserve(m_html.size() + 1024);
        const qsizetype size = m_html.size();
        qsizetype at = 0;
        while (at < size) {
            const qsizetype tag = m_html.indexOf(u'<', at);
            const qsizetype textEnd = tag < 0 ? size : tag;
            if (textEnd > at)
                markText(at, textEnd);
            if (tag < 0)
                break;
            if (QStringView(m_html).mid(tag, 4) == u"<!--") {
                const qsizetype end = HtmlTags::commentEnd(m_html, tag);
                at = end < 0 ? size : end + 1;
                continue;
            }
            const bool closing = tag + 1 < size && m_html.at(tag + 1) == u'/';
            const QString name = HtmlTags::tagName(m_html, tag + (closing ? 2 : 1));
            const qsizetype end = HtmlTags::tagEnd(m_html, tag);
            // A tag that never ends stops the walk. Nothing is lost, because the copy after the
            // loop takes everything from m_copied on.
            if (end < 0)
                break;
            at = end + 1;
            if (!closing && HtmlTags::holdsRawText(name)) {
                const qsizetype rawEnd = HtmlTags::rawTextEnd(m_html, at, name).second;
                at = rawEnd < 0 ? size : rawEnd + 1;
            } else {
                tagRead(name, closing, QStringView(m_html).mid(tag, end + 1 - tag));
            }
        }
        // Adds what follows the last marked word. If no word was marked, m_copied is still 0 and
        // this is the whole HTML.
        m_out += QStringView(m_html).mid(m_copied);
        return m_out;
    }

private:
    struct OpenTable
    {
        // The table's index in order of opening tags, nested tables included. It selects the
        // table's entry in BrokenWords, so that list must be in the same order.
        int number = 0;
        int column = -1; // of the cell open; -1 outside a cell, or in a cell across columns
        int next = 0;    // the column of the row's next cell
    };

    void tagRead(const QString &p_name, bool p_closing, QStringView p_tag)
    {
        if (p_name == u"table") {
            // A nested table goes on top of its parent. When it closes, the parent is last again
            // with its column intact, so text after the inner table is still matched to the right
            // cell.
            if (!p_closing)
                m_tables.append(OpenTable{m_tablesSeen++, -1, 0});
            else if (!m_tables.isEmpty())
                m_tables.removeLast();
            return;
        }
        if (m_tables.isEmpty())
            return;
        OpenTable &table = m_tables.last();
        if (p_name == u"tr") {
            // Both tr tags end the open cell, which covers HTML that leaves out the closing td.
            // Only an opening tr starts again at column 0.
            table.column = -1;
            if (!p_closing)
                table.next = 0;
        } else if (p_name == u"td" || p_name == u"th") {
            table.column = -1;
            if (p_closing)
                return;
            static const QRegularExpression spanned(QStringLiteral("\\scolspan\\s*=\\s*[\"']?\\s*([0-9]+)"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch span = spanned.match(p_tag);
            // Without a colspan, or with one of 0, the cell counts as one column. Cells spanning
            // 1, 2 and 1 columns get the columns 0, -1 and 3: the middle one is not marked, but it
            // still moves next from 1 to 3.
            const int columns = span.hasMatch() ? std::max(1, span.captured(1).toInt()) : 1;
            // A cell across columns has the room of all of them: its words are not measured.
            if (columns == 1)
                table.column = table.next;
            table.next += columns;
        }
    }

    void markText(qsizetype p_from, qsizetype p_to)
    {
        if (m_tables.isEmpty())
            return;
        const OpenTable &table = m_tables.last();
        // Tables or columns beyond the measured ones are left unmarked; the test also keeps the at
        // calls below within range.
        if (table.column < 0 || table.number >= m_broken.size() || table.column >= m_broken.at(table.number).size())
            return;
        const QSet<QString> &broken = m_broken.at(table.number).at(table.column);
        if (broken.isEmpty())
            return;
        const ReadText read(QStringView(m_html).mid(p_from, p_to - p_from), p_from);
        // Each run of text between two tags is split by itself, so a word with a tag inside it is
        // compared in parts. Figures are passed over, since styleRules keeps them on one line.
        for (const CellText::Piece &piece : CellText::pieces(read.text, false)) {
            if (piece.figure || !broken.contains(read.text.mid(piece.start, piece.end - piece.start)))
                continue;
            // First copies the HTML between the last marked word and this one, then the word from
            // the source and not from read.text, so its entities stay written as entities. Moving
            // m_copied to the end of the word keeps it from being copied twice.
            m_out += QStringView(m_html).mid(m_copied, read.at.at(piece.start) - m_copied);
            m_out += QStringLiteral("<span class=\"brk\">");
            m_out += QStringView(m_html).mid(read.at.at(piece.start), read.at.at(piece.end) - read.at.at(piece.start));
            m_out += QStringLiteral("</span>");
            m_copied = read.at.at(piece.end);
        }
    }

    const QString &m_html;
    const CellText::BrokenWords &m_broken;
    QString m_out;
    // The position in m_html up to which the source is already in m_out. It only moves forward,
    // because pieces and runs of text come in order.
    qsizetype m_copied = 0;
    QList<OpenTable> m_tables;
    int m_tablesSeen = 0;
};

} // namespace

// Splits a line into the parts that may stand on separate lines, as start and end positions with
// the end excluded. A part is a figure if it has a digit or has no letter: "12 kg" gives the
// figure "12" and the word "kg".
QList<CellText::Piece> CellText::pieces(QStringView p_line, bool p_noBreakSpacesBreak)
{
    QList<Piece> pieces;
    // A line without letters is one figure, trimmed at both ends but with its inner spaces kept,
    // so "1 234,50" is not split in two. A line of spaces gives no piece.
    if (!has(p_line, &QChar::isLetter)) {
        qsizetype first = 0;
        qsizetype last = p_line.size();
        while (first < last && p_line.at(first).isSpace())
            ++first;
        while (last > first && p_line.at(last - 1).isSpace())
            --last;
        if (first < last)
            pieces.append({first, last, true});
        return pieces;
    }
    qsizetype word = 0;
    // The loop runs one step past the last character so that the end of the line closes the last
    // word. A no-break space separates words only when p_noBreakSpacesBreak is set.
    for (qsizetype at = 0; at <= p_line.size(); ++at) {
        if (at < p_line.size()
            && !(p_line.at(at).isSpace() && (p_line.at(at) != QChar::Nbsp || p_noBreakSpacesBreak)))
            continue;
        if (word < at) {
            const QStringView text = p_line.mid(word, at - word);
            const bool figure = has(text, &QChar::isDigit) || !has(text, &QChar::isLetter);
            qsizetype start = word;
            // A word breaks after its hyphens, as a page and a word processor break it.
            for (qsizetype hyphen = word + 1; !figure && hyphen + 1 < at; ++hyphen) {
                // "well-known" gives "well-" and "known". A hyphen at either end of the word makes
                // no break, and in a row of hyphens only the first can, so "a--b" gives "a-" and
                // "-b".
                if (isHyphen(p_line.at(hyphen)) && !isHyphen(p_line.at(hyphen - 1)) && hyphen > start) {
                    pieces.append({start, hyphen + 1, false});
                    start = hyphen + 1;
                }
            }
            pieces.append({start, at, figure});
        }
        word = at + 1;
    }
    return pieces;
}

// The page needs these rules for the marking to have an effect: the brk class is the one that
// Marker puts on its spans, and the nowrap rule holds figures together.
QString CellText::styleRules()
{
    return QStringLiteral("\ntd.num, td.fig, .fig { white-space: nowrap; }\n"
                          ".brk { overflow-wrap: anywhere; }\n");
}

QString CellText::marked(const QString &p_html, const BrokenWords &p_broken)
{
    // An empty list, or one with only empty sets, counts as none. The HTML is then returned
    // without being walked.
    const bool none = std::all_of(p_broken.cbegin(), p_broken.cend(), [](const QList<QSet<QString>> &p_table) {
        return std::all_of(p_table.cbegin(), p_table.cend(), [](const QSet<QString> &p_words) { return p_words.isEmpty(); });
    });
    if (none)
        return p_html;
    return Marker(p_html, p_broken).marked();
}

QString CellText::withBrokenWordsMarked(const QString &p_html, qreal p_bodyWidth)
{
    if (!p_html.contains(QLatin1String("<table"), Qt::CaseInsensitive))
        return p_html;
    // Measures the HTML that RepeatedRows gives in place of the full one. If its rows cannot be
    // matched to the document, the full HTML is loaded instead, with an empty ShownRows.
    const RepeatedRows rows(p_html);
    QTextDocument document;
    document.setHtml(rows.html());
    std::optional<ShownRows> shown = rows.shownIn(document);
    if (!shown) {
        document.setHtml(p_html);
        shown = ShownRows();
    }
    ColumnRoom::Measures measures;
    // A list whose every word has the room is not measured whole: no word of it breaks.
    if (ColumnRoom::roomForEveryWord(document, *shown, measures, p_bodyWidth, 1.0))
        return p_html;
    const std::optional<QList<ColumnRoom::TableRoom>> tables =
        ColumnRoom::tablesOf(document, *shown, measures, p_bodyWidth, 1.0, {});
    BrokenWords broken;
    // The tables are added in the order given, since Marker finds them by index. Without a result
    // the list stays empty and marked returns the HTML as it came.
    for (const ColumnRoom::TableRoom &table : tables.value_or(QList<ColumnRoom::TableRoom>()))
        broken << table.brokenWords;
    return marked(p_html, broken);
}

} // namespace KELVOR
