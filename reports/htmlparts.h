#pragma once

#include <QList>
#include <QString>

namespace KELVOR {

/** A report's HTML cut into parts that the rich-text reading can read one after the other,
 *  each as a document of its own, so that a list of thousands of rows is never held whole
 *  as one rich-text document. A part is the HTML's head and body start followed by a run
 *  of the body's top-level blocks, cut only after a top-level div or list that closes every
 *  element opened before it (the report files lay a long list out in such divs, each a
 *  piece of its rows; a long list of items is read as lists of a few items, ListPieces); a
 *  part runs on until it holds at least the given number of
 *  characters. HTML without such a place to cut, or without a body, is one part. Only the
 *  tags are looked at: the text, comments, scripts and style sheets are passed over. */
class HtmlParts
{
public:
    HtmlParts(const QString &p_html, qsizetype p_partSize);

    qsizetype count() const { return m_cuts.size() + 1; }
    /** The HTML of the part, counted from 0, to be read as a document of its own. */
    QString part(qsizetype p_part) const;

private:
    const QString &m_html;
    qsizetype m_bodyStart = 0; // where the body's content starts
    qsizetype m_bodyEnd = 0;   // where it ends: at the body's end tag, or the HTML's end
    QList<qsizetype> m_cuts;   // where each part after the first starts
};

} // namespace KELVOR
