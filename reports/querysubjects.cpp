#include "reports/querysubjects.h"

namespace KELVOR {

const QList<QuerySubject> &querySubjects()
{
    using L = QLatin1StringView;
    static const QList<QuerySubject> subjects = {
        {L("Customer"), ObjectType::Customer, nullptr, &answerCustomer},
        {L("Donator"), ObjectType::Donator},
        {L("Vendor"), ObjectType::Vendor},
        {L("Product"), ObjectType::Product},
        {L("PLU"), ObjectType::PLU},
        {L("Service"), ObjectType::Service},
        {L("CustomerCat"), ObjectType::CustomerCat},
        {L("VendorCat"), ObjectType::VendorCat},
        {L("ProductCat"), ObjectType::ProductCat},
        {L("PLUCat"), ObjectType::PLUCat},
        {L("Discount"), ObjectType::Discount},
        {L("Order"), ObjectType::Order, nullptr, &answerOrder},
        {L("Order2"), ObjectType::Order2},
        {L("Payment"), ObjectType::Payment},
        {L("Donation"), ObjectType::Donation},
        {L("PaymentMode"), ObjectType::PaymentMode},
        {L("Supplier"), ObjectType::Supplier},
        {L("Tax"), ObjectType::Tax},
        {L("User"), ObjectType::User},
        {L("Delivery"), ObjectType::Delivery},
        {L("Delivery2"), ObjectType::Delivery2},
        {L("StockAdjustment"), ObjectType::StockAdjustment},
        {L("CashAdjustment"), ObjectType::CashAdjustment},
        {L("Expense"), ObjectType::Expense},
    };
    return subjects;
}

const QList<CampaignKeyword> &campaignKeywords()
{
    static const QList<CampaignKeyword> keywords;
    return keywords;
}

} // namespace KELVOR
