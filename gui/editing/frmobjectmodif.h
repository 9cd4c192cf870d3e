#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include "campaign/enumerations.h"

#include <memory>

class KELVORObjectModifier;

namespace KELVOR {
class Currency;
}

/** The dialog that hosts one object editor form, to add an object, modify one, or edit
 *  the campaign's currency in a window of its own. The form does the work and carries the
 *  only buttons; the dialog is accepted when the form stored its object and rejected when
 *  the form is cancelled. */
class frmObjectModif : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** Add mode; p_owner: for a payment, the customer's list position. */
    frmObjectModif(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent, int p_owner);
    /** Modify mode for the object at that position of its type's list. */
    frmObjectModif(KELVOR::ObjectType p_type, unsigned int p_number, KELVOR::Campaign *p_campaign, QWidget *p_parent);
    /** Currency mode on the caller's currency. */
    frmObjectModif(KELVOR::Currency *p_currency, KELVOR::Campaign *p_campaign, QWidget *p_parent);
    /** Currency mode on a copy; the edited currency is in `answer()`. */
    frmObjectModif(const KELVOR::Currency &p_currency, KELVOR::Campaign *p_campaign, QWidget *p_parent);
    ~frmObjectModif() override;

    KELVORObjectModifier *editor() const { return m_editor; }
    /** "id": the stored id of the object added or modified; "ids": every stored id the add
     *  made (one per payment row); currency mode: "currency" (KELVOR::Currency). */
    QVariantMap answer() const override;

private:
    void frame(const QString &p_title);

    std::unique_ptr<KELVOR::Currency> m_ownCurrency;
    KELVORObjectModifier *m_editor = nullptr;
};
