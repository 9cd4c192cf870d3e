#pragma once
#include "campaign/campaign.h"
#include "campaign/storagewatch.h"
#include "people/customer.h"

#include <QStringList>
#include <optional>

namespace KelvorTest {

/** Every customer as "id name first-name informations", in list order: what two clients
 *  of one served campaign, or a client and the server, must agree on. */
inline QStringList customerRows(const KELVOR::Campaign &p_campaign)
{
    QStringList rows;
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i) {
        const KELVOR::Customer *customer = p_campaign.getCustomer(i);
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(customer->getId())
                    .arg(customer->getName(), customer->getFirstName(), customer->getInformations());
    }
    return rows;
}

/** Changes the customer in place as a window does: kept first (from the revision the window
 *  loaded, when given), changed by p_change, saved; true when the campaign stored it. A
 *  refusal takes the customer back to what the campaign's storage holds. */
template <class Change>
bool modifyCustomer(KELVOR::Campaign &p_campaign, quint32 p_id, Change p_change,
                    std::optional<quint64> p_startedFrom = std::nullopt)
{
    KELVOR::Customer *customer = p_campaign.getCustomer(p_id, KELVOR::TypeID::ById);
    if (!customer)
        return false;
    KELVOR::StorageWatch watch(p_campaign);
    if (p_startedFrom)
        watch.keep(*customer, *p_startedFrom);
    else
        watch.keep(*customer);
    p_change(*customer);
    customer->save();
    if (!watch.refused())
        return true;
    watch.takeBack();
    return false;
}

} // namespace KelvorTest
