/*
 * Shows the message first and moves the focus afterwards, leaving it alone when no field is given;
 * each path returns false.
 */
#include "catalogue/refusal.h"

#include "foundation/amountedit.h"
#include "foundation/prompt.h"

namespace Refusal {

bool refuse(QWidget *p_window, const QString &p_title, const QString &p_text, QWidget *p_focus)
{
    Prompt::ask(p_window, QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
    if (auto *amount = qobject_cast<AmountEdit *>(p_focus))
        amount->focusAndSelectAll();
    else if (p_focus)
        p_focus->setFocus();
    return false;
}

} // namespace Refusal
