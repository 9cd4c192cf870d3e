#pragma once
#include <QLabel>

/** A one-line label that shortens what it shows with "…" when it is narrower than its
 *  text, rather than asking its window for the width: for titles that hold a name from the
 *  campaign. While it shows its whole text it paints as a QLabel (rich text included);
 *  shortened, it shows the plain text. `text()` stays the whole text, whose plain form is
 *  also the tool tip while it is shortened.
 *
 *  A title that names its name (setText with two texts) shortens that name only, keeping
 *  its own words whole ("Deliveries (2nd Series)  (Maple Gro…)"), and asks its layout for
 *  the room of those words; a text set alone shortens from its end. */
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *p_parent = nullptr);

    using QLabel::setText;
    /** The text, and the name in it (a campaign's, an object's) that shortens first. */
    void setText(const QString &p_text, const QString &p_name);
    /** What the label shows whatever its room: the plain text with its name reduced to
     *  "…" and its tabs to a space each run; empty for a text set alone. */
    QString ownWords() const;
    /** The letters of the name the label asks room for beside its own words (none by
     *  default): a layout that can stand the label below something else does so before the
     *  name shrinks to "…" alone. */
    void setLeastNameLetters(int p_letters);

    /** Its own words (with the name's least letters), or about ten characters; the whole
     *  text when it is shorter. */
    QSize minimumSizeHint() const override;
    /** Whether the label shows less than its text. */
    bool isElided() const;
    /** The text as the label paints it at its width: whole, or shortened. */
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *p_event) override;

private:
    QString plainText() const;
    /** Where the name stands in the plain text; -1 when there is none. */
    qsizetype namePosition() const;
    /** The plain text with the name cut to its first p_letters and "…", tabs collapsed;
     *  empty for a text set alone. */
    QString withNameShortened(int p_letters) const;
    /** The plain text shortened to the width: the name first, then the rest. */
    QString shortened(int p_width) const;
    int textWidth(const QString &p_text) const;
    int room() const;
    void updateTip();

    QString m_name;
    int m_leastNameLetters = 0;
};
