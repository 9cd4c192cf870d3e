#pragma once
#include <QScrollArea>

#include <functional>

/** A scroll area that shows its form in whole lines where the form is higher than the
 *  area: the viewport is as high as the lines that fit whole (the room below them stays
 *  blank), a step of the scroll bar is one line, and the form stops scrolled at the top of
 *  a line (or at its end). The form's lines start at its top, one line height apart (the
 *  height comes from the form: it follows its font). The area's least height is that
 *  many lines, or the whole form where it is lower. */
class LineScrollArea : public QScrollArea
{
public:
    LineScrollArea(std::function<int()> p_lineHeight, int p_leastLines, QWidget *p_parent = nullptr);

    /** The height of the lines that fit whole in the viewport: the room of the viewport
     *  where the whole form does not fit. */
    int lineHeight() const { return m_lineHeight(); }
    QSize minimumSizeHint() const override;
    /** As high as the whole form, as it is now (up to the toolkit's bound of 24 lines of
     *  text). */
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

    std::function<int()> m_lineHeight;
    const int m_leastLines;
    bool m_fitting = false;
};
