#pragma once
#include <QList>
#include <QScrollArea>

/** A scroll area for a form whose fields scroll down, never across. It would like the
 *  width its form would like as the form is now (a list of long names whole), where the
 *  toolkit's area keeps the width the form first asked for, and no more than 36
 *  characters' height of it. Where the form is higher than the area, the viewport shows
 *  its rows whole: it is as high as the rows that fit from the one at its top (the room
 *  below them stays blank), a step of the scroll bar is a row, and the form stops scrolled
 *  at the top of a row (or at its end). A row is what stands side by side in the form (a
 *  label and its field, a row of buttons), within the form's own parts too (the pages of
 *  a tab widget). */
class FormScrollArea : public QScrollArea
{
public:
    explicit FormScrollArea(QWidget *p_parent = nullptr);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *p_event) override;
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    /** The rows of the form, top to bottom: where each starts and ends. */
    QList<std::pair<int, int>> rows() const;
    /** The form stands scrolled at the top of a row, the viewport ending below the last row
     *  it shows whole from there. */
    void fitRows();
    /** A scrolled form stops at the top of a row. */
    void snap(int p_value);

    /** The value the form last stood scrolled at: which way it is being scrolled. */
    int m_top = 0;
    bool m_fitting = false;
};
