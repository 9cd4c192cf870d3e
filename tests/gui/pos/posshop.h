#pragma once
#include "support/tableshop.h"

#include "catalogue/poslayout.h"
#include "catalogue/posbuttoncontent.h"

namespace KelvorTest {

/** The table shop with what the point of sale needs beside it: a cake of 12.50 without
 *  tax (PLU 102), a payment mode Card (3, active) after the inactive Bank, a discount with
 *  a password, and the faces of the keys. Nobody is logged in; the campaign has a user. */
struct POSShop
{
    explicit POSShop(TableShop &p_shop) : shop(p_shop), campaign(*p_shop.campaign)
    {
        using namespace KELVOR;
        cake = campaign.addPLU(QStringLiteral("Cake"), 1, Amount(12.50));
        card = shop.place(std::make_unique<PaymentMode>(3, QStringLiteral("Card"), &campaign));
        locked = campaign.addDiscount(QStringLiteral("Staff"), DiscountApplicationType::WholeOrder);
        if (locked)
            locked->setPassword(QStringLiteral("secret"));
        for (auto [plu, line] : {std::pair<PLU *, const char *>{shop.coffee, "Coffee"}, {shop.tea, "Tea"}, {cake, "Cake"}}) {
            if (plu)
                plu->setPOSButton(face(line, Qt::yellow));
        }
        shop.setup->setPOSButton(face("Setup", Qt::cyan));
        if (locked)
            locked->setPOSButton(face("Staff", Qt::magenta));
    }

    static KELVOR::POSButtonContent face(const char *p_line, const QColor &p_color)
    {
        KELVOR::POSButtonContent content;
        content.textLine1 = QString::fromLatin1(p_line);
        content.textLine2 = QStringLiteral("key");
        content.backgroundColor = p_color;
        return content;
    }

    /** A layout of rows × columns: the pages named, then the keys (page, row, column,
     *  type, id) placed; stored in the campaign. */
    struct Key
    {
        uint page;
        uint row;
        uint column;
        KELVOR::ObjectType type;
        quint32 id;
    };
    KELVOR::POSLayout layout(uint p_rows, uint p_columns, const QStringList &p_pages, const QList<Key> &p_keys)
    {
        KELVOR::POSLayout made(p_rows, p_columns, QStringLiteral("Counter"));
        const QList<QColor> colors{Qt::green, Qt::red, Qt::blue, Qt::yellow};
        for (int i = 0; i < p_pages.size(); ++i)
            made.addCategory(p_pages.at(i), colors.at(i % colors.size()));
        for (const Key &key : p_keys)
            made.setTouch(key.page, key.row, key.column, KELVOR::POSTouch{key.type, key.id});
        campaign.setPOSLayout(&made);
        return made;
    }

    bool isComplete() const { return shop.isTableShopComplete() && cake && card && locked; }

    TableShop &shop;
    KELVOR::Campaign &campaign;
    KELVOR::PLU *cake = nullptr;
    KELVOR::PaymentMode *card = nullptr;
    KELVOR::Discount *locked = nullptr;
};

} // namespace KelvorTest
