#pragma once
#include <QLabel>

/** The name of the layout editor's current key, as plain text on at most three lines: it
 *  breaks between words, and inside a word wider than the label; a name longer than the
 *  lines ends with "…" and is whole in the tool tip. It asks for the width of a few letters
 *  and the height of its three lines whatever the name, so that no name widens the editor
 *  and choosing another key, or none, moves nothing.
 *  `text()` stays the whole name. */
class POSCurrentKeyName : public QLabel
{
    Q_OBJECT

public:
    static constexpr int MostLines = 3;

    explicit POSCurrentKeyName(QWidget *p_parent = nullptr);

    /** The lines as the label paints them at its width. */
    QStringList shownLines() const;
    /** Whether the lines leave some of the name out. */
    bool isCut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int p_width) const override;

protected:
    void paintEvent(QPaintEvent *p_event) override;

private:
    /** The name laid out on lines of that width in pixels; p_cut (may be null) tells
     *  whether the last line was shortened. */
    QStringList lines(int p_room, bool *p_cut = nullptr) const;
    /** The room for the text inside a label of that width. */
    int room(int p_width) const;
    /** Frame, margins and contents margins, across and down. */
    QSize chrome() const;
};
