#pragma once
#include "foundation/launcher.h"
#include "pos/frmposbutton.h"

#include "catalogue/posbuttoncontent.h"

/** The key face editor as the launcher opens it: on its own copy of the face handed in
 *  ("posButton"), which it answers once accepted. The face is a base, so that it exists
 *  before the dialog is built on it. */
class POSButtonLaunch : private KELVOR::POSButtonContent, public frmPOSButton, public LaunchAnswer
{
public:
    POSButtonLaunch(const KELVOR::POSButtonContent &p_face, QWidget *p_parent)
        : KELVOR::POSButtonContent(p_face), frmPOSButton(static_cast<KELVOR::POSButtonContent *>(this), p_parent)
    {
    }

    QVariantMap answer() const override
    {
        return {{QStringLiteral("posButton"), QVariant::fromValue(static_cast<const KELVOR::POSButtonContent &>(*this))}};
    }
};
