#pragma once
#include "foundation/kelvordialog.h"

#include <QImage>

class ColorButton;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace KELVOR {
class POSButton;
class POSButtonContent;
} // namespace KELVOR

/** Edits the face of one point-of-sale key: two text lines on a colour, or a picture, with
 *  a preview at the screen's key size. The caller's face changes only on a successful OK. */
class frmPOSButton : public KELVORDialog
{
    Q_OBJECT

public:
    /** The face must outlive the dialog. */
    frmPOSButton(KELVOR::POSButtonContent *p_content, QWidget *p_parent = nullptr);

    /** The face the form shows now (what OK would write). */
    KELVOR::POSButtonContent formContent() const;
    KELVOR::POSButton *preview() const { return m_preview; }

public Q_SLOTS:
    void accept() override;
    void toggleTextImage();
    void updateButton();
    void choosePicture();

private:
    void createUI();

    KELVOR::POSButtonContent *m_content;
    QImage m_picture;
    QRadioButton *m_textMode = nullptr;
    QRadioButton *m_pictureMode = nullptr;
    QGroupBox *m_textGroup = nullptr;
    QLineEdit *m_line1 = nullptr;
    QLineEdit *m_line2 = nullptr;
    ColorButton *m_color = nullptr;
    QGroupBox *m_pictureGroup = nullptr;
    QPushButton *m_choosePicture = nullptr;
    QGroupBox *m_result = nullptr;
    KELVOR::POSButton *m_preview = nullptr;
};
