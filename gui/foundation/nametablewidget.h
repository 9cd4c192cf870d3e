#pragma once
#include <QTableWidget>

/** A table widget of a small window that lists names (units, products): it would like the
 *  width that shows every column and every name in view whole, as its column fit measures
 *  them, so that the window opens that wide where the screen holds it; its least width
 *  stays what the fit asks, the names giving way where the screen is narrower. Without a
 *  column fit, it is a plain table widget. */
class NameTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;

    QSize sizeHint() const override;
};
