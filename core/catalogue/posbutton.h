#pragma once
#include "kelvor2_export.h"
#include "catalogue/posbuttoncontent.h"

#include <QPushButton>

namespace KELVOR {

/** The touch button of the point-of-sale screen: shows a `POSButtonContent`, the core
 *  library's one widget.
 *
 *  A text content (style 0) shows its two lines ("line 1\nline 2") on its colour, which
 *  becomes the Button colour of every colour group of the palette, and no icon. Any other
 *  style shows the picture as the icon (48 x 48 pixels) and no text; the palette is left
 *  as it was, so the colour of an earlier text content stays. The font is bold. */
class KELVOR2_EXPORT POSButton : public QPushButton
{
    Q_OBJECT

public:
    /** An empty content (empty texts, invalid colour, null picture), no text nor icon. */
    explicit POSButton(QWidget *p_parent = nullptr);
    /** The same, showing `p_content`. */
    explicit POSButton(const KELVOR::POSButtonContent &p_content, QWidget *p_parent = nullptr);

public Q_SLOTS:
    /** The button's own copy of the content it shows. */
    KELVOR::POSButtonContent content() const { return m_content; }
    /** Copies the content and shows it (see the class); repaints the button. */
    void setContent(const KELVOR::POSButtonContent &p_content);

private:
    POSButtonContent m_content;
};

} // namespace KELVOR
