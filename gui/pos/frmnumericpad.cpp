/*
 * Wraps the numeric pad in a dialog with OK and Cancel that checks the entry before it closes. The
 * two static functions set up the pad and the minimum, run the dialog and return the pad's value;
 * keys go to the pad first.
 */
#include "pos/frmnumericpad.h"

#include "pos/poslook.h"
#include "pos/posnumericpad.h"

#include "foundation/prompt.h"

#include <QKeyEvent>

using KELVOR::Amount;

frmNumericPad::frmNumericPad(int p_mode, const QString &p_title, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, nullptr, p_parent), m_pad(new POSNumericPad(p_mode))
{
    m_pad->setObjectName(QStringLiteral("pad"));
    setCentralWidget(m_pad);
    setHeaderText(p_title);
    setWindowTitle(p_title);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmNumericPad::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmNumericPad::reject);
    POSLook::keepKeyboard(this);
}

void frmNumericPad::keyPressEvent(QKeyEvent *p_event)
{
    // Keys the pad does not take fall through to the dialog, which keeps its usual handling of
    // them.
    if (m_pad->typeKey(*p_event))
        p_event->accept();
    else
        KELVORDialog::keyPressEvent(p_event);
}

void frmNumericPad::accept()
{
    QString refusal;
    // take must succeed before the value is compared with a minimum. Only the minimum of the pad's
    // own mode is looked at.
    if (!m_pad->take())
        refusal = m_pad->refusal();
    else if (m_pad->mode() == POSNumericPad::AmountMode && m_pad->value() < m_amountMinimum)
        refusal = tr("The amount has to be greater than %1").arg(m_amountMinimum.toString());
    else if (m_pad->mode() == POSNumericPad::IntegerMode && m_pad->intValue() < m_integerMinimum)
        refusal = tr("The value has to be greater than %1").arg(m_integerMinimum);
    // Returning without the base accept keeps the dialog open, so the user can correct the entry.
    if (!refusal.isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, headerText(), refusal, QMessageBox::Ok);
        return;
    }
    KELVORDialog::accept();
}

int frmNumericPad::getInteger(int p_start, bool p_signEnabled, int p_minimum, const QString &p_title, bool *p_ok,
                              QWidget *p_parent)
{
    frmNumericPad dialog(POSNumericPad::IntegerMode, p_title, p_parent);
    dialog.m_pad->setIntValue(p_start);
    dialog.setIntegerMinimum(p_minimum);
    dialog.m_pad->setSignEnabled(p_signEnabled);
    *p_ok = Prompt::execFitted(dialog) == QDialog::Accepted;
    // The value is returned after a cancel too, so the caller must look at p_ok first. That
    // pointer is written without a test and must not be null.
    return dialog.m_pad->intValue();
}

Amount frmNumericPad::getAmount(const Amount &p_start, bool p_signEnabled, const Amount &p_minimum,
                                const QString &p_title, bool *p_ok, QWidget *p_parent)
{
    frmNumericPad dialog(POSNumericPad::AmountMode, p_title, p_parent);
    dialog.m_pad->setValue(p_start);
    dialog.setAmountMinimum(p_minimum);
    dialog.m_pad->setSignEnabled(p_signEnabled);
    *p_ok = Prompt::execFitted(dialog) == QDialog::Accepted;
    // As in getInteger, only p_ok tells an accepted amount from a cancelled one. The amount is
    // returned by value, since the pad goes with the local dialog.
    return dialog.m_pad->value();
}
