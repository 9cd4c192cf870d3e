#include "reports/query.h"
#include "reports/querysubjects.h"

#include "people/customer.h"
#include "people/order.h"

// Queries on the people of a campaign: Campaign.Customer.<position>.<keyword>...

namespace KELVOR {

void answerCustomer(Query &p_query, CampaignObject &p_object)
{
    const auto &customer = static_cast<const Customer &>(p_object);
    const QString keyword = p_query.at(3);
    if (keyword == QLatin1String("Name"))
        p_query.answerText(customer.getName());
    else if (keyword == QLatin1String("Location") && p_query.size() >= 5)
        p_query.answerLocationField(*customer.getLocation(), 4);
    else if (keyword == QLatin1String("TotalAmount"))
        p_query.answerMoney(customer.getTotalAmount(), 4);
    else if (keyword == QLatin1String("Picture"))
        p_query.answerPicture(customer.getPicture());
    else if (keyword == QLatin1String("Order"))
        p_query.listLink(customer.getOrders());
}

} // namespace KELVOR
