#pragma once
#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/quantity.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/vendor.h"
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"
#include "support/recordbytes.h"

#include <QByteArray>
#include <QDataStream>
#include <memory>

namespace KelvorTest {

/** A small file campaign to sell from, the same in every order test:
 *  - customers Alice (100) and Bob (101) of customer category 1, vendors Victor (100) and
 *    Wendy (101) of vendor category 1;
 *  - taxes VAT 7.5 % (100), Luxury 20 % (101) and Eco 5 % (102, carried by nothing);
 *  - flour (product 100: costs 0.80, sold 1.20 a kilogram, Luxury) and salt (product 101:
 *    costs 0.30, sold 0.50, no tax);
 *  - coffee (PLU 100: 2.50, VAT and Luxury, half a kilogram of flour and 0.10 of extra
 *    costs, so it costs 0.50) and tea (PLU 101: 1.00, VAT);
 *  - setup (service 100: costs 4.00, sold 10.00 by the hour, Luxury).
 *  The products sit in the category groceries (1), the PLUs in drinks (1), the customers
 *  and vendors in categories of id 1; the campaign has no path and is never saved. */
struct OrderShop
{
    OrderShop() : OrderShop(std::unique_ptr<KELVOR::Campaign>(
                      KELVOR::Campaign::newCampaign_File(QStringLiteral("Shop"), QString())))
    {
    }

    /** The same shop in a campaign of any storage format (a database campaign, for one);
     *  changes made after adding (units, taxes, items) are in memory until saved. */
    explicit OrderShop(std::unique_ptr<KELVOR::Campaign> p_campaign) : campaign(std::move(p_campaign))
    {
        using KELVOR::Amount;
        using KELVOR::Quantity;
        groceries = placeProductCat(*campaign, 1, QStringLiteral("Groceries"));
        drinks = placePLUCat(*campaign, 1, QStringLiteral("Drinks"));
        placePeopleCategories(*campaign, 1);
        alice = campaign->addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), 1);
        bob = campaign->addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), 1);
        victor = campaign->addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), 1);
        wendy = campaign->addVendor(QStringLiteral("Wu"), QStringLiteral("Wendy"), 1);
        vat = campaign->addTax(QStringLiteral("VAT"), 7.5f, true);
        luxury = campaign->addTax(QStringLiteral("Luxury"), 20.0f, false);
        eco = campaign->addTax(QStringLiteral("Eco"), 5.0f, false);
        flour = campaign->addProduct(QStringLiteral("Flour"), 1, 0, Amount(0.80), Amount(1.20));
        flour->setUnit(campaign->getUnitByAbbreviation(QStringLiteral("kg")));
        flour->addTax(luxury);
        salt = campaign->addProduct(QStringLiteral("Salt"), 1, 0, Amount(0.30), Amount(0.50));
        coffee = campaign->addPLU(QStringLiteral("Coffee"), 1, Amount(2.50));
        coffee->addTax(vat);
        coffee->addTax(luxury);
        coffee->addItem(flour, Quantity(0.5));
        coffee->setExtraCosts(Amount(0.10));
        tea = campaign->addPLU(QStringLiteral("Tea"), 1, Amount(1.00));
        tea->addTax(vat);
        setup = KELVOR::CampaignTestAccess::place(
            *campaign, std::make_unique<KELVOR::Service>(100, QStringLiteral("Setup"), Amount(4.00),
                                                         Amount(10.00), campaign.get()));
        if (setup)
            setup->addTax(luxury);
    }

    /** True when every object above was made. */
    bool isComplete() const
    {
        return groceries && drinks && alice && bob && victor && wendy && vat && luxury && eco
            && flour && salt && coffee && tea && setup;
    }

    /** A standalone order (not in the campaign's list) of Alice sold by Victor. */
    std::unique_ptr<KELVOR::Order> order(unsigned int p_id = 7) const
    {
        auto made = std::make_unique<KELVOR::Order>(p_id, campaign.get());
        made->setCustomer(alice);
        made->setVendor(victor);
        return made;
    }

    std::unique_ptr<KELVOR::Campaign> campaign;
    KELVOR::ProductCat *groceries = nullptr;
    KELVOR::PLUCat *drinks = nullptr;
    KELVOR::Customer *alice = nullptr;
    KELVOR::Customer *bob = nullptr;
    KELVOR::Vendor *victor = nullptr;
    KELVOR::Vendor *wendy = nullptr;
    KELVOR::Tax *vat = nullptr;
    KELVOR::Tax *luxury = nullptr;
    KELVOR::Tax *eco = nullptr;
    KELVOR::Product *flour = nullptr;
    KELVOR::Product *salt = nullptr;
    KELVOR::PLU *coffee = nullptr;
    KELVOR::PLU *tea = nullptr;
    KELVOR::Service *setup = nullptr;
};

/** Reads an order record of that data version, then gives the order and its lines the
 *  campaign, as the campaign file reader does. */
inline QDataStream::Status readOrderRecord(const QByteArray &p_bytes, qint32 p_version,
                                           KELVOR::Order &p_order, KELVOR::Campaign *p_campaign)
{
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    p_order.setDataVersion(p_version);
    in >> p_order;
    p_order.setCampaign(p_campaign);
    return in.status();
}

/** The order's record as the discount engine leaves it: the whole-order discount id and
 *  the after-discount amount in place of the order's own. */
inline QByteArray withWholeOrderDiscount(const KELVOR::Order &p_order, quint32 p_discountId,
                                         const KELVOR::Amount &p_amount)
{
    QByteArray bytes = streamRecord(p_order);
    QByteArray tail;
    {
        QDataStream out(&tail, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_5);
        out << *p_order.getDeliveryAdress() << p_order.getInvoiceId();
    }
    QByteArray discount;
    {
        QDataStream out(&discount, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_5);
        out << qint32(p_discountId) << p_amount;
    }
    bytes.replace(bytes.size() - tail.size() - discount.size(), discount.size(), discount);
    return bytes;
}

/** A line read from its current record and given the campaign: how a test holds what only
 *  the discount engine or an old file gives (a per-item discount, a rate of a tax that is
 *  gone, rates in an order no pricing gives). */
inline std::unique_ptr<KELVOR::OrderItem> lineFromRecord(const QByteArray &p_bytes,
                                                         KELVOR::Campaign *p_campaign)
{
    auto line = std::make_unique<KELVOR::OrderItem>();
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    line->setDataVersion(269);
    in >> *line;
    line->setCampaign(p_campaign);
    return line;
}

/** One coffee (PLU 100) that discount 12 lowered to 2.00, as its record holds it. */
inline QByteArray discountedCoffeeRecord()
{
    return QByteArray::fromHex("00000064 0000000000002710 00 0000000000000000 ffffffff"
                               "0000000c 0000000000004e20 ffffffff 00000000"
                               "00000000 00000000");
}

} // namespace KelvorTest
