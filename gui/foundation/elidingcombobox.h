#pragma once
#include <QComboBox>

/** A choice box that shortens its current text with "…" when it is narrower than the text
 *  (the style would cut it off): for boxes that hold names from the campaign. The text is
 *  whole in the drop-down list. */
class ElidingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ElidingComboBox(QWidget *p_parent = nullptr);

    /** The current text as the box paints it at its width: whole, or shortened. */
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *p_event) override;

private:
    /** The width the style gives the current text beside its icon. */
    int textRoom() const;
};
