#pragma once
#include <QLayout>
#include <QList>

/** A row of buttons on the right, one line while the width holds them all, continuing on
 *  a line below where it does not (a large font, a small screen): it asks what holds it for
 *  no more width than its widest button, and for the height of the lines it stands in, so
 *  that a window narrows down to where the row stands in two lines rather than cut a
 *  button's text. */
class FlowRow : public QLayout
{
public:
    FlowRow() = default;
    ~FlowRow() override;

    void addItem(QLayoutItem *p_item) override;
    int count() const override;
    QLayoutItem *itemAt(int p_index) const override;
    QLayoutItem *takeAt(int p_index) override;
    Qt::Orientations expandingDirections() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &p_rect) override;

private:
    /** The items shown, each line's from left to right, in the width. */
    QList<QList<QLayoutItem *>> lines(int p_width) const;
    /** The height of those lines, with the spacing between them. */
    int height(const QList<QList<QLayoutItem *>> &p_lines) const;
    int gap() const;

    QList<QLayoutItem *> m_items;
    /** The lines the row stands in at the width it was last given. */
    int m_lines = 1;
};
