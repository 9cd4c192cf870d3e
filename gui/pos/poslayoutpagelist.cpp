#include "pos/poslayoutpagelist.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

POSLayoutPageList::POSLayoutPageList(QWidget *p_parent) : QComboBox(p_parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
}

void POSLayoutPageList::paintEvent(QPaintEvent *)
{
    // As the box paints itself, with the name shortened to the room the style gives it
    // beside the icon (the style would cut it off).
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - icon - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
