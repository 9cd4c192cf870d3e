/*
 * Decides whether an order may take an invoice number and words the refusal.
 */
#include "people/invoicenumber.h"

#include "campaign/campaign.h"

#include <QCoreApplication>

namespace KELVOR {

bool InvoiceNumber::isFree(const Campaign &p_campaign, quint32 p_number, quint32 p_kept)
{
    // The kept number is tested before the campaign is asked: an order holding 12 would otherwise
    // find 12 taken by itself.
    return p_number == 0 || p_number == p_kept || !p_campaign.isExisted(p_number);
}

QString InvoiceNumber::takenText(quint32 p_number)
{
    if (p_number == 0)
        return QCoreApplication::translate("KELVOR::InvoiceNumber", "Invoice number already existed.");
    return QCoreApplication::translate("KELVOR::InvoiceNumber", "Invoice number %1 already existed.").arg(p_number);
}

} // namespace KELVOR
