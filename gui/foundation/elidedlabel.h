#pragma once
#include <QLabel>

/** A one-line label that shortens what it shows with "…" when it is narrower than its
 *  text, rather than asking its window for the width: for titles that hold a name from the
 *  campaign. While it shows its whole text it paints as a QLabel (rich text included);
 *  shortened, it shows the plain text. `text()` stays the whole text, whose plain form is
 *  also the tool tip while it is shortened. */
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *p_parent = nullptr);

    /** About ten characters, or the whole text when it is shorter. */
    QSize minimumSizeHint() const override;
    /** Whether the label shows less than its text. */
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *p_event) override;

private:
    QString plainText() const;
    int room() const;
    void updateTip();
};
