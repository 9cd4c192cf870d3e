#pragma once
#include <QScrollArea>

/** A scroll area for a form whose fields scroll down, never across: it would like the
 *  width its form would like as the form is now (a list of long names whole), where the
 *  toolkit's area keeps the width the form first asked for, and no more than 36 characters'
 *  height of it. */
class FormScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override;
};
