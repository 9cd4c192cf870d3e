#pragma once
#include "campaign/amount.h"
#include "catalogue/tax.h"

#include <QList>
#include <QTest>

namespace KelvorTest {

/** Checks the tax list of something sold (a PLU, a service) that starts without taxes, in
 *  a campaign that holds the taxes p_state (id 11, letter S) and p_goods (id 12, letter G)
 *  and no tax 13 or 14: ids kept in the order added, none twice, a tax the campaign does not
 *  hold kept by id yet found nowhere, removals. Leaves the list empty. */
template <class Sold>
void checkTaxList(Sold &p_sold, const KELVOR::Tax *p_state, const KELVOR::Tax *p_goods)
{
    using KELVOR::Tax;
    QCOMPARE(p_sold.getTaxAbbreviations(), QString());
    p_sold.addTax(12u);
    p_sold.addTax(p_state);
    p_sold.addTax(12u);
    p_sold.addTax(static_cast<const Tax *>(nullptr));
    QCOMPARE(p_sold.getTaxIds(), QList<uint>({12u, 11u}));
    QCOMPARE(p_sold.getTax(0), p_goods);
    QCOMPARE(p_sold.getTax(1), p_state);
    QVERIFY2(!p_sold.getTax(2), "the position equal to the count is past the end");
    QVERIFY(p_sold.taxIsApplicable(11u));
    QVERIFY(!p_sold.taxIsApplicable(13u));
    QCOMPARE(p_sold.getTaxAbbreviations(), QStringLiteral("GS"));

    // A listed tax the campaign no longer holds adds no letter and is not found.
    p_sold.addTax(13u);
    QCOMPARE(p_sold.getTaxAbbreviations(), QStringLiteral("GS"));
    QVERIFY(!p_sold.getTax(2));

    QVERIFY(!p_sold.removeTax(14u));
    QVERIFY(p_sold.removeTax(p_goods));
    QVERIFY(!p_sold.removeTax(static_cast<const Tax *>(nullptr)));
    QCOMPARE(p_sold.getTaxIds(), QList<uint>({11u, 13u}));
    p_sold.removeAllTaxes();
    QCOMPARE(p_sold.getNumberOfTaxes(), 0u);
    QCOMPARE(p_sold.getTaxAbbreviations(), QString());
}

/** Checks the tax figures of something sold at p_priceSold that lists p_goods (7.5 %) and
 *  p_state (5 %), in a campaign that also holds a tax 13 it does not list and no tax 14:
 *  each listed tax on the price sold by itself (p_goodsTax for the goods tax, the product
 *  truncated), unlisted and missing taxes nothing. Adds tax 14 to the list. */
template <class Sold>
void checkTaxFigures(Sold &p_sold, const KELVOR::Tax *p_goods, const KELVOR::Tax *p_state,
                     double p_priceSold, double p_goodsTax, double p_priceWithTaxes)
{
    using KELVOR::Amount;
    const Amount stateTax = Amount(p_priceSold) * Amount(0.05);
    QCOMPARE(p_sold.getTaxAmount(p_goods), Amount(p_goodsTax));
    QCOMPARE(p_sold.getTaxAmount(p_goods->getId()), Amount(p_goodsTax));
    QCOMPARE(p_sold.getTaxAmount(p_state), stateTax);
    QCOMPARE(p_sold.getTaxesAmount(), Amount(p_goodsTax) + stateTax);
    QCOMPARE(p_sold.getPriceWithTaxes(), Amount(p_priceWithTaxes));
    QCOMPARE(p_sold.getTaxAmount(13u), Amount());
    p_sold.addTax(14u);
    QCOMPARE(p_sold.getTaxAmount(14u), Amount());
    QCOMPARE(p_sold.getPriceWithTaxes(), Amount(p_priceWithTaxes));
    QCOMPARE(p_sold.getTaxAmount(static_cast<const KELVOR::Tax *>(nullptr)), Amount());
}

} // namespace KelvorTest
