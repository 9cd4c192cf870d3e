#pragma once
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace KelvorTest {

/** One run of text as the widget painted it: the characters drawn (an elided text with its
 *  ellipsis) and where its line starts, in the widget's coordinates. */
struct PaintedText
{
    QString text;
    QPoint at;
};

/** The texts the widget paints, children included, in the order it paints them: what a
 *  person sees, after the style and the delegates have shortened what did not fit. */
QList<PaintedText> paintedTexts(QWidget &p_widget);

} // namespace KelvorTest
