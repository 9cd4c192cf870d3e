#include "foundation/formscrollarea.h"

#include <QScrollBar>

#include <algorithm>

QSize FormScrollArea::sizeHint() const
{
    QSize hint = QScrollArea::sizeHint();
    if (const QWidget *form = widget(); form && widgetResizable()) {
        const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
        hint.setWidth(std::max(hint.width(), form->sizeHint().width() + 2 * frameWidth() + bar));
    }
    return hint;
}
