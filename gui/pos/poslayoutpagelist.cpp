/*
 * Sizes the box by a letter count, not its entries; the tool tip follows the current text.
 */
#include "pos/poslayoutpagelist.h"

POSLayoutPageList::POSLayoutPageList(QWidget *p_parent) : ElidingComboBox(p_parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
}
