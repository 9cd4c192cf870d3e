#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace KELVOR {

/** What the readers of a report's HTML that look at its tags only (HtmlParts,
 *  RepeatedRows) need to know of a tag, found where it starts. */
class HtmlTags
{
public:
    /** Where the tag that starts at p_at ends (its '>'), a '>' in a quoted value passed
     *  over; -1 when it does not end. */
    static qsizetype tagEnd(const QString &p_html, qsizetype p_at);
    /** Where the comment that starts at p_at ("<!--") ends (the '>' of its "-->"); -1 when
     *  it does not end. */
    static qsizetype commentEnd(const QString &p_html, qsizetype p_at);
    /** Where the end tag of an element p_name whose content is no markup (holdsRawText),
     *  its content from p_from, starts, and where that tag ends (its '>'); the end -1 when
     *  the element does not end. */
    static std::pair<qsizetype, qsizetype> rawTextEnd(const QString &p_html, qsizetype p_from, const QString &p_name);
    /** The name of a tag, from p_at where it starts, in lower case; empty where none
     *  starts. */
    static QString tagName(const QString &p_html, qsizetype p_at);
    /** Elements whose end tag may be left out: those that never have one, and those that a
     *  later tag ends (a paragraph, a list item, a table's rows and cells). */
    static bool closesItself(const QString &p_name);
    /** Elements whose content is no markup: passed over to their end tag. */
    static bool holdsRawText(const QString &p_name);

    /** A tag, as next() finds it. */
    struct Tag
    {
        qsizetype start = 0; // its '<'
        qsizetype end = 0;   // its '>'
        QString name;        // in lower case
        bool closing = false;
        qsizetype after = 0; // where the next tag is looked for: past the end tag of an element holding raw text
    };
    /** The first tag from p_from: comments, declarations and a '<' of the text passed over,
     *  and the content of an element holding raw text with its end tag. Nothing where no
     *  tag follows, or where what follows does not end. */
    static std::optional<Tag> next(const QString &p_html, qsizetype p_from);
};

} // namespace KELVOR
