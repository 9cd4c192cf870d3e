#pragma once
#include "kelvor2_export.h"
#include "catalogue/posbuttoncontent.h"

#include <QPushButton>

namespace KELVOR {

/** The touch button of the point-of-sale screen: shows a `POSButtonContent`, the core
 *  library's one widget.
 *
 *  A text content (style 0) shows its two lines ("line 1\nline 2") on its colour, which
 *  becomes the Button colour of every colour group of the palette, and no icon. A line
 *  wider than the button breaks between its words onto more lines, and where the lines
 *  are still too wide or too many for the button the text is written smaller: a key
 *  shows its whole text, never a middle part of it (a text broken or written smaller
 *  leaves out an empty second line); an ampersand shows as itself. Any
 *  other style shows the picture as the icon (48 x 48 pixels) and no text; the palette is
 *  left as it was, so the colour of an earlier text content stays. The font is bold. */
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

protected:
    void resizeEvent(QResizeEvent *p_event) override;
    void changeEvent(QEvent *p_event) override;

private:
    /** Lays the content's text out in the button's room (see the class). */
    void fitText();

    POSButtonContent m_content;
    /** The font the button was given; the text may be written smaller. */
    QFont m_font;
    /** A new button shows no text until it is given a content. */
    bool m_hasContent = false;
    bool m_fitting = false;
};

} // namespace KELVOR
