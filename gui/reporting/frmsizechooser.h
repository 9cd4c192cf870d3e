#pragma once
#include "foundation/kelvordialog.h"

class QSpinBox;

/** Asks for the width and height of a picture, each 100 to 10,000 pixels. The caller's
 *  size is shown (a value outside the range at the nearest limit) and written on OK only. */
class frmSizeChooser : public KELVORDialog
{
    Q_OBJECT

public:
    frmSizeChooser(QSize *p_size, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void accept() override;

private:
    QSize *m_size;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
};
