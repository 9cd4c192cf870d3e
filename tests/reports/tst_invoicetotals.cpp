/*
 * Sells goods on a fresh campaign, generates the shipped invoice for that order and reads the
 * figures back out of its HTML. Each data row gives tax rates, order lines, an optional discount
 * and the expected total, and the test builds all of it through the campaign's own calls. The
 * printed rows are then looked up by label, summed, and compared with the order and the customer.
 * The English strings have to be set up first, as the labels are matched in English.
 */
#include "campaign/currency.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "reports/reportgenerator.h"
#include "reports/reporttrad.h"
#include "reports/zovparser.h"
#include "support/ordershop.h"
#include "support/sharefolder.h"
#include "support/testregistry.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace InvoiceTotalsTests {

using namespace KELVOR;

namespace {

const QString Share = KelvorTest::shareFolder();

/** The amount a printed money text shows: its digits, point and sign, the currency's sign
 *  left out. */
Amount printed(const QString &p_text)
{
    QString digits = p_text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9.\\-]")));
    return Amount(digits.toDouble());
}

} // namespace

/** Money a user reads adds up: on the shipped invoice, the amount (and, with a whole-order
 *  discount, the amount before it and the discount) and each tax line add up to the total
 *  printed, for amounts and sets of taxes whose exact shares fall between cents; and the
 *  printed figures are those the order, the Order List, the till and the customer's
 *  balance hold. */
class TestInvoiceTotals : public QObject
{
    Q_OBJECT

    QTemporaryDir m_strings;

private Q_SLOTS:
    // The labels looked up later, such as "Amount With Taxes", are English, so the language is
    // fixed here. The folder is a member so that it lasts as long as the tests do, and its path
    // needs the slash added.
    void initTestCase()
    {
        QVERIFY(ReportTrad::setupTrad(QStringLiteral("en"), m_strings.path() + QLatin1Char('/')));
    }

    void printedLinesAddUp_data()
    {
        QTest::addColumn<QList<float>>("rates");     // the taxes T0, T1, ... in percent
        QTest::addColumn<QStringList>("lines");      // "price quantity tax-indices...": a
                                                     // PLU line, a product line when the
                                                     // quantity has decimals
        QTest::addColumn<float>("discount");         // a whole-order discount in percent
        QTest::addColumn<bool>("taxDropped");        // T0 taken off the lines' entries later
        QTest::addColumn<QString>("total");

        // Each tax is rounded to the cent by itself: 0.045 becomes 0.05 twice, so the total is
        // 1.10, not the 1.09 that the exact sum gives.
        QTest::newRow("1.00 with two taxes of 4.5 %")
            << QList<float>{4.5f, 4.5f} << QStringList{"1.00 1 0 1"} << 0.0f << false << "1.10";
        // Here the rounding goes down: 0.04455 becomes 0.04 twice, giving 1.07, while rounding the
        // exact 1.0791 once would give 1.08.
        QTest::newRow("0.99 with two taxes of 4.5 %")
            << QList<float>{4.5f, 4.5f} << QStringList{"0.99 1 0 1"} << 0.0f << false << "1.07";
        QTest::newRow("three of 1.99 at 7.25 %") << QList<float>{7.25f} << QStringList{"1.99 3 0"} << 0.0f << false
                                                 << "6.40";
        // A tax is taken on the sum of the lines that carry it: 5 % of 4.99 + 0.35 is 0.27, 9.5 %
        // of 4.99 + 6.45 is 1.09, and with the 11.79 of goods this makes 13.15.
        QTest::newRow("lines sharing one of two taxes")
            << QList<float>{5.0f, 9.5f} << QStringList{"4.99 1 0 1", "2.15 3 1", "0.35 1 0"} << 0.0f << false << "13.15";
        // The amount is rounded before it is added: 4.975 becomes 4.98, and with 0.37 of tax the
        // total is 5.35.
        QTest::newRow("2.5 kg at 1.99 with 7.5 %") << QList<float>{7.5f} << QStringList{"1.99 2.5 0"} << 0.0f << false
                                                   << "5.35";
        // The taxes are those of the full price: 19.99 less 2.50 is 17.49, and 4.5 % of 19.99 is
        // 0.90, twice, which gives 19.29. Taxes on the reduced price would give 19.07.
        QTest::newRow("12.5 % off 19.99 with 4.5 % twice")
            << QList<float>{4.5f, 4.5f} << QStringList{"19.99 1 0 1"} << 12.5f << false << "19.29";
        // Rates of three decimals, applied as typed (9.975 % is not 9.98 %).
        QTest::newRow("4.06 with 9.975 %") << QList<float>{9.975f} << QStringList{"4.06 1 0"} << 0.0f << false << "4.46";
        QTest::newRow("19.99 with 5 % and 9.975 %")
            << QList<float>{5.0f, 9.975f} << QStringList{"19.99 1 0 1"} << 0.0f << false << "22.98";
        QTest::newRow("1.07 with 8.875 %") << QList<float>{8.875f} << QStringList{"1.07 1 0"} << 0.0f << false << "1.16";
        QTest::newRow("2.76 with 5 % and 8.875 %")
            << QList<float>{5.0f, 8.875f} << QStringList{"2.76 1 0 1"} << 0.0f << false << "3.14";
        QTest::newRow("2.69 with 6.875 %") << QList<float>{6.875f} << QStringList{"2.69 1 0"} << 0.0f << false << "2.87";
        QTest::newRow("2.98 with 5 % and 6.875 %")
            << QList<float>{5.0f, 6.875f} << QStringList{"2.98 1 0 1"} << 0.0f << false << "3.33";
        // Rounding each line's tax would give 0.00 + 0.36; the exact sum, 0.365085, rounds to
        // 0.37, and 3.66 + 0.37 is 4.03.
        QTest::newRow("lines of 0.01 and 3.65 with 9.975 %: their exact tax rounded once")
            << QList<float>{9.975f} << QStringList{"0.01 1 0", "3.65 1 0"} << 0.0f << false << "4.03";
        // The total still holds both taxes: 9.99 + 0.45 + 0.89 is 11.33, the 0.45 being the tax
        // taken off the PLU after the sale.
        QTest::newRow("a tax the line still charges, though its PLU no longer names it")
            << QList<float>{4.5f, 8.875f} << QStringList{"3.33 3 0 1"} << 0.0f << true << "11.33";
    }

    void printedLinesAddUp()
    {
        QFETCH(QList<float>, rates);
        QFETCH(QStringList, lines);
        QFETCH(float, discount);
        QFETCH(bool, taxDropped);
        QFETCH(QString, total);
        KelvorTest::OrderShop shop;
        QVERIFY(shop.isComplete());
        Campaign &campaign = *shop.campaign;
        const Currency euro(100, QStringLiteral("Euro"), QStringLiteral("EUR"), QStringLiteral("€"),
                            Currency::SignAfter);
        campaign.setCurrency(&euro);
        QList<Tax *> taxes;
        for (qsizetype i = 0; i < rates.size(); ++i)
            taxes << campaign.addTax(QStringLiteral("Tax %1").arg(i), rates.at(i), false);
        // Checked before the lines are built, since they pick their taxes from this list by index
        // and use them unchecked.
        QVERIFY(!taxes.contains(nullptr));

        Order *order = campaign.addOrder();
        QVERIFY(order);
        order->setCustomer(shop.bob);
        QList<PLU *> sold;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList fields = lines.at(i).split(QLatin1Char(' '));
            const Amount price(fields.at(0).toDouble());
            const double quantity = fields.at(1).toDouble();
            // Chooses the kind of goods: 2.5 differs from its whole part 2 and is sold as a
            // product by Quantity, while 3 is sold as a PLU with a whole count.
            if (quantity != double(int(quantity))) {
                Product *product = campaign.addProduct(QStringLiteral("Goods %1").arg(i), 1, 0, Amount(0.5), price);
                for (const QString &tax : fields.mid(2))
                    product->addTax(taxes.at(tax.toInt()));
                const OrderItem line(product, Quantity(quantity), &campaign);
                order->addItem(&line);
            } else {
                PLU *plu = campaign.addPLU(QStringLiteral("Goods %1").arg(i), 1, price);
                for (const QString &tax : fields.mid(2))
                    plu->addTax(taxes.at(tax.toInt()));
                order->addItem(plu, uint(quantity));
                // Only PLUs are remembered, so a row that drops a tax must use whole quantities;
                // with a product line alone nothing would be removed.
                sold << plu;
            }
        }
        if (discount > 0.0f) {
            Discount *off = campaign.addDiscount(QStringLiteral("Off"), DiscountApplicationType::WholeOrder);
            DiscountAction action(DiscountType::Percentage);
            action.setPercentage(discount);
            QVERIFY(off && off->addAction(&action));
            QVERIFY(order->addDiscount(off));
        }
        order->save();
        // Has to come after the sale and the save, as the point is that the order keeps charging a
        // tax its PLU has since lost.
        if (taxDropped) {
            for (PLU *plu : std::as_const(sold))
                QVERIFY(plu->removeTax(taxes.first()));
        }

        ZOVParser parser(&campaign, Share + QStringLiteral("/Icons"));
        ReportGenerator generator(parser, Share + QStringLiteral("/std.css"));
        QCOMPARE(generator.generate(Share + QStringLiteral("/Reports/Invoices/orderinv1.html"), 0), ReportNoError);
        const QString html = generator.html();
        // Reading starts at the totals heading, so the rows of goods above it cannot be taken for
        // totals.
        const qsizetype totals = html.indexOf(QStringLiteral("Totals</h2>"));
        QVERIFY(totals > 0);
        // Each line of the totals: its label, its printed figure.
        QList<std::pair<QString, Amount>> printedLines;
        // Matches only rows of exactly two cells without markup inside, the second of class "num".
        // A change to that layout in the invoice leaves the list of figures short.
        const QRegularExpression row(QStringLiteral("<tr(?: class=\"total\")?><td>([^<]*)</td><td class=\"num\">([^<]*)</td></tr>"));
        for (auto match = row.globalMatch(html, totals); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            printedLines.append({found.captured(1), printed(found.captured(2))});
        }
        const auto figure = [&printedLines](const QString &p_label) {
            for (const auto &[label, amount] : std::as_const(printedLines)) {
                if (label == p_label)
                    return amount;
            }
            // A label that was not printed gives a figure far from any real one, so a missing tax
            // line breaks the sums instead of counting as zero.
            return Amount(-999999);
        };
        // Adds the tax figures as printed, already rounded, because a reader of the invoice adds
        // those.
        Amount taxesPrinted;
        for (const Tax *tax : std::as_const(taxes))
            taxesPrinted += figure(tax->getName());
        const Amount totalPrinted = figure(QStringLiteral("Amount With Taxes"));
        const QString shown = QStringLiteral("\n") + html.mid(totals);

        QCOMPARE(totalPrinted, Amount(total.toDouble()));
        QVERIFY2(figure(QStringLiteral("Amount")) + taxesPrinted == totalPrinted, qPrintable(shown));
        // The discount is printed as a negative figure, so it is added: 19.99 + (-2.50) = 17.49.
        if (discount > 0.0f)
            QVERIFY2(figure(QStringLiteral("Amount Before Discount")) + figure(QStringLiteral("Discount"))
                         == figure(QStringLiteral("Amount")),
                     qPrintable(shown));
        // The figures everyone else reads: the order (the Order List, the order dialog, the
        // till) and what the customer owes.
        QCOMPARE(order->getAmount(), figure(QStringLiteral("Amount")));
        QCOMPARE(order->getTotalTaxes(), taxesPrinted);
        QCOMPARE(order->getAmountWithTaxes(), totalPrinted);
        // Holds because the customer owes nothing but this order.
        QCOMPARE(shop.bob->getAmountDue(), totalPrinted);
    }
};

KELVOR_TEST(TestInvoiceTotals)

} // namespace InvoiceTotalsTests
#include "tst_invoicetotals.moc"
