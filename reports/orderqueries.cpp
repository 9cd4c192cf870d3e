#include "reports/query.h"
#include "reports/querysubjects.h"

#include "people/customer.h"
#include "people/order.h"

// Queries on orders: Campaign.Order.<position>.<keyword>...

namespace KELVOR {

void answerOrder(Query &p_query, CampaignObject &p_object)
{
    const auto &order = static_cast<const Order &>(p_object);
    const QString keyword = p_query.at(3);
    if (keyword == QLatin1String("Customer")) {
        const Customer *customer = order.getCustomer();
        if (p_query.size() >= 5)
            p_query.link(customer);
        else if (customer)
            p_query.answerText(customer->getName() + QStringLiteral(", ") + customer->getFirstName());
    } else if (keyword == QLatin1String("Date")) {
        p_query.answerDate(order.getDate(), 4);
    }
}

} // namespace KELVOR
