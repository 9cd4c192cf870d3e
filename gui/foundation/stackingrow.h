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

    /** The room between the parts while they stand one below the other; by default the
     *  same as side by side. A label below its button reads as one with it. */
    void setStackedSpacing(int p_spacing);

    QSize minimumSize() const override;
    void setGeometry(const QRect &p_rect) override;

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    /** The width the parts need side by side, and the width of the widest. */
    int sideBySideWidth() const;
    int widestWidth() const;

    int m_stackedSpacing = -1;
    /** Whether the row waits for its holder to be shown to take its stance. */
    bool m_waitingForShow = false;
    /** The spacing side by side, kept while the parts stand below each other. */
    int m_sideBySideSpacing = -1;
};
