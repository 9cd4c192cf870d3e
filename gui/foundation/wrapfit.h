#pragma once
#include <QFont>
#include <QObject>
#include <QString>

class QLabel;
class QWidget;
class QWizard;

/** Keeps a word-wrapped label at least as high as its lines need at the width it has, so
 *  that its layout, and a window whose layout does not ask its rows for their height at a
 *  width (a wizard's page), gives it the room of every line: the last line is never cut
 *  off. It follows the label as its width and text change (on its next paint). The fit is a child of the label
 *  and goes with it. */
class WrapFit : public QObject
{
public:
    explicit WrapFit(QLabel *p_label);

    /** Keeps the texts of the wizard's own header (each page's subtitle) whole: the wizard
     *  sizes its subtitle before the program's font reaches it, and a larger font left its
     *  last line out. */
    static void wizardHeader(QWizard *p_wizard);
    /** For a window wider than its screen: its labels of one long line of words (a name
     *  of any length beside its title) wrap from now on, each line whole, rather than the
     *  window running past the screen's edge. */
    static void wrapLongLines(QWidget *p_window);

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void fit();

    /** What the label's height follows. */
    struct Measure
    {
        int width = -1;
        QString text;
        QFont font;
        bool operator==(const Measure &) const = default;
    };

    QLabel *m_label;
    /** What the label's height was last fitted to. */
    Measure m_fitted;
};
