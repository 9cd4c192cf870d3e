#pragma once
#include <QAbstractItemView>
#include <QTest>

namespace KelvorTest {

/** Double-clicks the view at that point of its viewport as a person does: a view takes a
 *  double click on the index its press was on, so the first click comes before. */
inline void doubleClickAt(QAbstractItemView &p_view, const QPoint &p_point)
{
    QTest::mousePress(p_view.viewport(), Qt::LeftButton, {}, p_point);
    QTest::mouseRelease(p_view.viewport(), Qt::LeftButton, {}, p_point);
    QTest::mouseDClick(p_view.viewport(), Qt::LeftButton, {}, p_point);
}

} // namespace KelvorTest
