#pragma once
#include "foundation/elidingcombobox.h"

/** The layout editor's list of pages. The box is about twenty letters wide whatever the
 *  pages are named: a longer name is shortened with "…" in the box and is whole in its
 *  drop-down list and in its tool tip, so that no page name widens the editor. */
class POSLayoutPageList : public ElidingComboBox
{
    Q_OBJECT

public:
    explicit POSLayoutPageList(QWidget *p_parent = nullptr);
};
