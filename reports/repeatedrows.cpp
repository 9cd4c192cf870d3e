#include "reports/repeatedrows.h"

#include "reports/htmltags.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace KELVOR {

namespace {

// The text of a cell of plain text in the row kept of each kind, and what the reading makes
// of it where it collapses the blanks to blanks, and where to no-break spaces (a line kept
// from wrapping); any other reading, and the texts are not set as the probe says.
const QString Probe = QStringLiteral(" a \n b ");
const QString ReadAsBlanks = QStringLiteral("a b ");
const QString ReadAsNoBreaks = QStringLiteral("a\u00a0b\u00a0");

/** A blank that the reading collapses with those beside it; a no-break space is none. */
bool collapses(QChar p_character)
{
    return p_character.isSpace() && p_character != QChar::Nbsp && p_character != QChar::ParagraphSeparator;
}

/** The characters of a text without tags, its entities read; nothing when an entity is
 *  not one of the few that every reading reads alike, or a character is neither a blank
 *  nor one that prints. */
std::optional<QString> decoded(QStringView p_text)
{
    QString text;
    text.reserve(p_text.size());
    for (qsizetype at = 0; at < p_text.size(); ++at) {
        QChar character = p_text.at(at);
        if (character == u'&') {
            const qsizetype end = p_text.indexOf(u';', at + 1);
            if (end < 0 || end - at > 10)
                return std::nullopt;
            const QStringView name = p_text.mid(at + 1, end - at - 1);
            at = end;
            if (name == u"amp") {
                character = u'&';
            } else if (name == u"lt") {
                character = u'<';
            } else if (name == u"gt") {
                character = u'>';
            } else if (name == u"quot") {
                character = u'"';
            } else if (name == u"nbsp") {
                character = QChar::Nbsp;
            } else if (name.startsWith(u'#')) {
                bool ok = false;
                const uint code = name.size() > 1 && (name.at(1) == u'x' || name.at(1) == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                                                 : name.mid(1).toUInt(&ok, 10);
                // Below 160 only the printing ASCII: a reading may take 128 to 159 for
                // another code page's characters.
                if (!ok || (code < 0x20) || (code > 0x7e && code < 0xa0) || code > 0xfffd)
                    return std::nullopt;
                character = QChar(char16_t(code));
            } else {
                return std::nullopt;
            }
        }
        if (!collapses(character) && (!character.isPrint() || character.isSurrogate()))
            return std::nullopt;
        text += character;
    }
    return text;
}

/** The text of a cell of plain text as the reading sets it, its blanks collapsed to one,
 *  as p_blank, dropped at the start and kept at the end, as the probe showed. */
QString asRead(const QString &p_text, QChar p_blank)
{
    QString text;
    text.reserve(p_text.size());
    bool dropBlank = true;
    for (const QChar character : p_text) {
        if (collapses(character)) {
            if (!dropBlank)
                text += p_blank;
            dropBlank = true;
        } else {
            text += character;
            dropBlank = false;
        }
    }
    return text;
}

/** The characters of a text of a cell (decoded) where it is plain text that shows
 *  something beside its blanks; nothing where it is not. */
std::optional<QString> plainText(QStringView p_content)
{
    if (p_content.contains(u'<'))
        return std::nullopt;
    std::optional<QString> text = decoded(p_content);
    if (text && std::any_of(text->cbegin(), text->cend(), [](QChar p_character) {
            return !collapses(p_character) && p_character != QChar::Nbsp;
        }))
        return text;
    return std::nullopt;
}

/** A stretch of the HTML: text, a start tag, an end tag, or anything else (a comment, a
 *  declaration). */
struct Token
{
    enum Kind { Text, Start, End, Other };
    Kind kind = Text;
    qsizetype start = 0;
    qsizetype end = 0; // past its last character
    QString name;      // a tag's, in lower case
};

} // namespace

struct RepeatedRows::Cell
{
    qsizetype tagStart = 0;       // where its start tag starts
    qsizetype contentStart = 0;   // past its start tag
    qsizetype contentEnd = 0;     // where the tag that ends it starts
    std::optional<QString> plain; // its characters read (plainText), where it is plain text
};

struct RepeatedRows::Row
{
    qsizetype start = 0;  // its start tag
    qsizetype tagEnd = 0; // past its start tag
    qsizetype end = 0;    // where the next row starts, or the end tag of the table
    QList<Cell> cells;
};

struct RepeatedRows::Table
{
    QList<Row> rows;
    bool keepsEveryRow = false; // holds what is no row, or a cell across rows
    qsizetype end = 0;          // its end tag
    QList<int> kept;            // the rows kept, one of each kind, in their order; none where no row is left out
    QList<int> modelOf;         // of each row: the index in kept of the row of its kind
};

/** Reads the tags of the HTML one after the other, and the tables' rows and cells. */
class RepeatedRows::Scanner
{
public:
    explicit Scanner(const QString &p_html) : m_html(p_html) {}

    /** The tables of the HTML that stand in no other; false when the HTML cannot be read
     *  soundly (a tag, a comment or a table that does not end) or a style sheet may tell a
     *  row from another by the rows around it. */
    bool tables(std::vector<Table> &p_tables)
    {
        Token token;
        while (next(token)) {
            if (token.kind != Token::Start)
                continue;
            if (token.name == u"link")
                return false;
            if (token.name == u"table") {
                Table table;
                if (!readTable(table))
                    return false;
                p_tables.push_back(std::move(table));
            }
        }
        return !m_broken && !m_siblingSelectors;
    }

private:
    bool next(Token &p_token)
    {
        if (m_pending) {
            p_token = *m_pending;
            m_pending.reset();
            return true;
        }
        const qsizetype size = m_html.size();
        if (m_at >= size || m_broken)
            return false;
        const qsizetype tag = tagStart(m_at);
        if (tag != m_at) {
            p_token = Token{Token::Text, m_at, tag < 0 ? size : tag, QString()};
            m_at = p_token.end;
            return true;
        }
        const QChar after = m_html.at(m_at + 1);
        qsizetype end = -1;
        if (after == u'!' || after == u'?') {
            end = QStringView(m_html).mid(m_at, 4) == u"<!--" ? HtmlTags::commentEnd(m_html, m_at) : HtmlTags::tagEnd(m_html, m_at);
            p_token = Token{Token::Other, m_at, end + 1, QString()};
        } else {
            const bool closing = after == u'/';
            end = HtmlTags::tagEnd(m_html, m_at);
            p_token = Token{closing ? Token::End : Token::Start, m_at, end + 1,
                            HtmlTags::tagName(m_html, m_at + (closing ? 2 : 1))};
        }
        if (end < 0) {
            m_broken = true;
            return false;
        }
        m_at = end + 1;
        if (p_token.kind == Token::Start && HtmlTags::holdsRawText(p_token.name) && m_html.at(end - 1) != u'/') {
            const auto [close, closeEnd] = HtmlTags::rawTextEnd(m_html, m_at, p_token.name);
            if (closeEnd < 0) {
                m_broken = true;
                return false;
            }
            // A sibling selector, or a pseudo-class of a child's place, may tell a row from
            // the rows around it.
            if (p_token.name == u"style") {
                const QStringView sheet = QStringView(m_html).mid(m_at, close - m_at);
                m_siblingSelectors = m_siblingSelectors || sheet.contains(u'+') || sheet.contains(u'~')
                    || sheet.contains(QLatin1String("-child"), Qt::CaseInsensitive)
                    || sheet.contains(QLatin1String("-of-type"), Qt::CaseInsensitive);
            }
            m_at = closeEnd + 1;
            p_token.end = m_at;
        }
        return true;
    }

    /** Where the next tag, comment or declaration starts from p_from; a '<' that starts
     *  none is text. -1 when none follows. */
    qsizetype tagStart(qsizetype p_from) const
    {
        const qsizetype size = m_html.size();
        for (qsizetype at = m_html.indexOf(u'<', p_from); at >= 0; at = m_html.indexOf(u'<', at + 1)) {
            if (at + 1 >= size)
                return -1;
            const QChar after = m_html.at(at + 1);
            if (after.isLetter() || after == u'!' || after == u'?' || (after == u'/' && at + 2 < size && m_html.at(at + 2).isLetter()))
                return at;
        }
        return -1;
    }

    bool blank(const Token &p_token) const
    {
        return QStringView(m_html).mid(p_token.start, p_token.end - p_token.start).trimmed().isEmpty();
    }

    /** Reads a table, its start tag read, to its end tag. */
    bool readTable(Table &p_table)
    {
        Token token;
        while (next(token)) {
            const QString &name = token.name;
            if (token.kind == Token::Text) {
                p_table.keepsEveryRow = p_table.keepsEveryRow || !blank(token);
            } else if (token.kind == Token::Other) {
                p_table.keepsEveryRow = true;
            } else if (token.kind == Token::End && name == u"table") {
                if (!p_table.rows.isEmpty())
                    p_table.rows.last().end = token.start;
                p_table.end = token.start;
                return true;
            } else if (token.kind == Token::Start && name == u"tr") {
                if (!p_table.rows.isEmpty())
                    p_table.rows.last().end = token.start;
                p_table.rows.append(Row{token.start, token.end, 0, {}});
            } else if (token.kind == Token::Start && (name == u"td" || name == u"th")) {
                if (p_table.rows.isEmpty()) {
                    // A cell without its row: the reading makes one, kept as it is.
                    p_table.keepsEveryRow = true;
                    p_table.rows.append(Row{token.start, token.start, 0, {}});
                }
                if (!readCell(token, p_table))
                    return false;
            } else if (token.kind == Token::Start && name == u"table") {
                // A table beside the rows, outside any cell.
                p_table.keepsEveryRow = true;
                Table inner;
                if (!readTable(inner))
                    return false;
            } else if (!(token.kind == Token::End && name == u"tr")
                       && !((name == u"colgroup" || name == u"col") && p_table.rows.isEmpty())) {
                p_table.keepsEveryRow = true;
            }
        }
        return false;
    }

    /** Reads a cell, its start tag p_start read, to the tag that ends it. */
    bool readCell(const Token &p_start, Table &p_table)
    {
        Cell cell{p_start.start, p_start.end, 0, std::nullopt};
        if (QStringView(m_html).mid(p_start.start, p_start.end - p_start.start).contains(u"rowspan", Qt::CaseInsensitive))
            p_table.keepsEveryRow = true;
        bool tags = false;
        Token token;
        while (next(token)) {
            const QString &name = token.name;
            const bool ends = token.kind == Token::End && (name == u"td" || name == u"th");
            const bool endsBefore = (token.kind == Token::Start
                                     && (name == u"td" || name == u"th" || name == u"tr" || name == u"tbody" || name == u"thead"
                                         || name == u"tfoot" || name == u"caption" || name == u"colgroup" || name == u"col"))
                || (token.kind == Token::End
                    && (name == u"tr" || name == u"table" || name == u"tbody" || name == u"thead" || name == u"tfoot"));
            if (ends || endsBefore) {
                cell.contentEnd = token.start;
                if (endsBefore)
                    m_pending = token;
                if (!tags)
                    cell.plain = plainText(QStringView(m_html).mid(cell.contentStart, cell.contentEnd - cell.contentStart));
                p_table.rows.last().cells.append(cell);
                return true;
            }
            if (token.kind == Token::Text)
                continue;
            tags = true;
            if (token.kind == Token::Start && name == u"table") {
                Table inner;
                if (!readTable(inner))
                    return false;
            }
        }
        return false;
    }

    const QString &m_html;
    qsizetype m_at = 0;
    std::optional<Token> m_pending; // read, to be read again
    bool m_broken = false;
    bool m_siblingSelectors = false;
};

namespace {

/** The tables of the frame and the frames within it that stand in no other table, in the
 *  order of the document. */
void topTables(QTextFrame *p_frame, QList<const QTextTable *> &p_tables)
{
    for (auto it = p_frame->begin(); !it.atEnd(); ++it) {
        QTextFrame *child = it.currentFrame();
        if (!child)
            continue;
        if (const auto *table = qobject_cast<const QTextTable *>(child))
            p_tables << table;
        else
            topTables(child, p_tables);
    }
}

/** How the reading set the probe in the cell: the blank it collapses blanks to; nothing
 *  when the cell holds anything but one paragraph of one run of text set as expected. */
std::optional<QChar> probed(const QTextTableCell &p_cell)
{
    auto it = p_cell.begin();
    if (it.atEnd() || it.currentFrame())
        return std::nullopt;
    const QTextBlock block = it.currentBlock();
    if (!(++it).atEnd())
        return std::nullopt;
    auto run = block.begin();
    if (run.atEnd() || run.fragment().charFormat().isImageFormat() || !(++run).atEnd())
        return std::nullopt;
    const QString text = block.text();
    if (text == ReadAsBlanks)
        return QChar(u' ');
    if (text == ReadAsNoBreaks)
        return QChar(QChar::Nbsp);
    return std::nullopt;
}

} // namespace

RepeatedRows::RepeatedRows(const QString &p_html)
    : m_html(p_html)
{
    Scanner scanner(p_html);
    if (!scanner.tables(m_tables))
        return;
    QString made;
    qsizetype copied = 0;
    for (Table &table : m_tables) {
        if (table.keepsEveryRow || table.rows.isEmpty())
            continue;
        // Each kind's first row and its last are kept, in their order: what the reading
        // takes of a table from the first row or the last that says it (a column's width)
        // is then what it takes of the whole table.
        QHash<QString, std::pair<int, int>> kinds; // the first row of each, and the last
        QList<int> kindOf;
        for (qsizetype index = 0; index < table.rows.size(); ++index) {
            const Row &row = table.rows.at(index);
            QString kind = p_html.mid(row.start, row.tagEnd - row.start);
            for (const Cell &cell : row.cells) {
                kind += QChar(1);
                kind += QStringView(p_html).mid(cell.tagStart, cell.contentStart - cell.tagStart);
                kind += QChar(2);
                kind += cell.plain ? QStringView() : QStringView(p_html).mid(cell.contentStart, cell.contentEnd - cell.contentStart);
                kind += cell.plain ? QChar(3) : QChar(4);
            }
            auto found = kinds.find(kind);
            if (found == kinds.end())
                found = kinds.insert(kind, {int(index), int(index)});
            found->second = int(index);
            kindOf << found->first;
        }
        QList<bool> keep(table.rows.size(), false);
        for (const auto &[first, last] : std::as_const(kinds)) {
            keep[first] = true;
            keep[last] = true;
        }
        QList<int> modelOfKept(table.rows.size(), -1);
        for (qsizetype index = 0; index < table.rows.size(); ++index) {
            if (keep.at(index)) {
                modelOfKept[index] = int(table.kept.size());
                table.kept << int(index);
            }
        }
        if (table.kept.size() == table.rows.size()) {
            table.kept.clear();
            continue;
        }
        for (qsizetype index = 0; index < table.rows.size(); ++index)
            table.modelOf << modelOfKept.at(keep.at(index) ? index : kindOf.at(index));
        if (made.isNull())
            made.reserve(p_html.size() / 8);
        made += QStringView(p_html).mid(copied, table.rows.first().start - copied);
        for (const int index : std::as_const(table.kept)) {
            const Row &row = table.rows.at(index);
            qsizetype at = row.start;
            for (const Cell &cell : row.cells) {
                if (!cell.plain)
                    continue;
                made += QStringView(p_html).mid(at, cell.contentStart - at);
                made += Probe;
                at = cell.contentEnd;
            }
            made += QStringView(p_html).mid(at, row.end - at);
        }
        copied = table.end;
    }
    if (!made.isNull())
        m_short = made.append(QStringView(p_html).mid(copied));
}

RepeatedRows::~RepeatedRows() = default;

std::optional<ShownRows> RepeatedRows::shownIn(const QTextDocument &p_document) const
{
    ShownRows shown;
    if (!leavesRowsOut())
        return shown;
    QList<const QTextTable *> tables;
    topTables(p_document.rootFrame(), tables);
    if (tables.size() != qsizetype(m_tables.size()))
        return std::nullopt;
    for (qsizetype number = 0; number < tables.size(); ++number) {
        const Table &table = m_tables.at(std::size_t(number));
        if (table.kept.isEmpty())
            continue;
        const QTextTable &read = *tables.at(number);
        if (read.rows() != table.kept.size())
            return std::nullopt;
        // The blank each cell of plain text of each row kept collapses blanks to.
        QList<QList<QChar>> blanks;
        for (qsizetype model = 0; model < table.kept.size(); ++model) {
            const Row &row = table.rows.at(table.kept.at(model));
            const QList<QTextTableCell> cells = cellsStartingIn(read, int(model));
            if (cells.size() < row.cells.size())
                return std::nullopt;
            QList<QChar> ofRow;
            for (qsizetype cell = 0; cell < row.cells.size(); ++cell) {
                if (!row.cells.at(cell).plain) {
                    ofRow << QChar();
                    continue;
                }
                const std::optional<QChar> blank = probed(cells.at(cell));
                if (!blank)
                    return std::nullopt;
                ofRow << *blank;
            }
            blanks << ofRow;
        }
        QList<ShownRow> rows;
        rows.reserve(table.rows.size());
        for (qsizetype index = 0; index < table.rows.size(); ++index) {
            const Row &row = table.rows.at(index);
            ShownRow shownRow;
            shownRow.model = table.modelOf.at(index);
            shownRow.texts.reserve(row.cells.size());
            for (qsizetype cell = 0; cell < row.cells.size(); ++cell) {
                const Cell &at = row.cells.at(cell);
                shownRow.texts << (at.plain ? asRead(*at.plain, blanks.at(shownRow.model).at(cell)) : QString());
            }
            rows << shownRow;
        }
        shown.insert(&read, rows);
    }
    return shown;
}

} // namespace KELVOR
