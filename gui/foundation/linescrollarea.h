#pragma once
#include <QScrollArea>

#include <functional>

/** A scroll area that shows its form in whole lines where the form is higher than the
 *  area: the viewport is as high as the lines that fit whole (the room below them stays
 *  blank), a step of the scroll bar is one line, and the form stops scrolled at the top of
 *  a line (or at its end). The form's lines start at its top, one line height apart (the
 *  height comes from the form: it follows its font). The area's least height is that
 *  many lines, or the form's least where it is lower, and as high as what the form keeps in
 *  sight at least (setLeastHeight). */
class LineScrollArea : public QScrollArea
{
public:
    LineScrollArea(std::function<int()> p_lineHeight, int p_leastLines, QWidget *p_parent = nullptr);

    /** The height from the form's top that shows without scrolling at least, whatever the
     *  lines (a list of the form's own, its rows in sight): the viewport then ends at a
     *  whole line only where that leaves it in sight. */
    void setLeastHeight(std::function<int()> p_leastHeight) { m_leastHeight = std::move(p_leastHeight); }
    /** The height of the lines that fit whole in the viewport: the room of the viewport
     *  where the whole form does not fit. */
    int lineHeight() const { return m_lineHeight(); }
    QSize minimumSizeHint() const override;
    /** As wide (with the room of a scroll bar) and as high as the whole form, as it is now
     *  (up to the toolkit's bounds of 36 and 24 lines of text). */
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *p_event) override;
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    /** Height the whole form needs at the viewport's width. */
    int formHeight() const;
    /** The viewport shows whole lines, its step one line. */
    void fitLines();
    /** A scrolled form stops at the top of a line. */
    void snap(int p_value);

    /** The least height of the viewport: that many lines, or down to what the form keeps
     *  in sight. */
    int leastViewport() const;
    /** What the form keeps in sight (setLeastHeight); 0 without. */
    int kept() const;

    std::function<int()> m_lineHeight;
    std::function<int()> m_leastHeight;
    const int m_leastLines;
    /** The least height last asked, so that a change reaches the layout holding the area. */
    int m_least = -1;
    bool m_fitting = false;
};
