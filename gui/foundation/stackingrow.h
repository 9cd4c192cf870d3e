#pragma once
#include <QBoxLayout>

/** A row that stands its parts side by side while it has the width for all of them at
 *  their least, and one below the other otherwise (a large font, a small screen). It asks
 *  what holds it for no more width than its widest part, so that a window can narrow down
 *  to where the parts stand below each other. */
class StackingRow : public QBoxLayout
{
public:
    StackingRow();

    QSize minimumSize() const override;
    void setGeometry(const QRect &p_rect) override;

private:
    /** The width the parts need side by side, and the width of the widest. */
    int sideBySideWidth() const;
    int widestWidth() const;
};
