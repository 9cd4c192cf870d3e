/*
 * Edits a size through two spin boxes: the constructor copies the caller's values in, and accept()
 * copies them back. The QSize pointer is used at both moments, so it must not be null and must
 * outlive the dialog.
 */
#include "reporting/frmsizechooser.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"

#include <QSpinBox>

namespace {

constexpr int SmallestSide = 100;
constexpr int LargestSide = 10000;

} // namespace

frmSizeChooser::frmSizeChooser(QSize *p_size, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_size(p_size)
{
    setHeaderText(tr("Select Picture Size"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("unit_length.png")));

    FormBuilder form(centralWidget());
    m_width = form.field<QSpinBox>(tr("Width :"), "m_width");
    m_height = form.field<QSpinBox>(tr("Heigt :"), "m_height");
    // The range comes before the values: a new QSpinBox stops at 99, so a width of 800 set first
    // would be cut to 99 and then raised to 100.
    for (QSpinBox *side : {m_width, m_height})
        side->setRange(SmallestSide, LargestSide);
    m_width->setValue(m_size->width());
    m_height->setValue(m_size->height());

    connect(this, &KELVORDialog::btnOKClicked, this, &frmSizeChooser::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmSizeChooser::reject);
}

void frmSizeChooser::accept()
{
    m_size->setWidth(m_width->value());
    m_size->setHeight(m_height->value());
    KELVORDialog::accept();
}
