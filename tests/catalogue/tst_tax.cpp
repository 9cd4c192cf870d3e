/*
 * Checks a tax on its own, inside a campaign and on orders: its one-letter abbreviation, validity,
 * equality, record layout, the objects that use it and the amounts it charges. Loose taxes with a
 * null campaign serve where only the object or its bytes matter; newCampaign gives a file-backed
 * campaign under the shared temporary folder, and OrderShop supplies goods and orders for the
 * money tests. The record tests start from vat() and VatRecord, which describe the same tax, so a
 * change to one needs the same change in the other. Amounts follow one path: an exact rate, exact
 * tax per line, then one rounding per tax and order.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "catalogue/taxsum.h"
#include "people/order.h"
#include "support/campaigntestaccess.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QColor>
#include <QDataStream>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>
#include <optional>

namespace TaxTests {

using namespace KELVOR;

namespace {

using KelvorTest::Fault;
using KelvorTest::compareFault;
using KelvorTest::validityFault;
using KelvorTest::streamRecord;
using KelvorTest::hex;

// Reads one record as p_version laid it out. Both out pointers may be null; p_atEnd tells whether
// the reader consumed the whole record, which a good status alone does not show.
Tax readRecord(const QByteArray &p_bytes, int p_version, QDataStream::Status *p_status = nullptr,
               bool *p_atEnd = nullptr)
{
    Tax tax;
    // Must precede the read, which decides by this version whether a letter follows the status.
    // Without a letter in the record, the one from the default constructor stays.
    tax.setDataVersion(p_version);
    QDataStream in(p_bytes);
    // This stream format writes a float in four bytes and a null picture as a zero word. From
    // Qt_4_6 on a float takes eight bytes by default, and the rate in VatRecord would be misread.
    in.setVersion(QDataStream::Qt_4_5);
    in >> tax;
    if (p_status)
        *p_status = in.status();
    if (p_atEnd)
        *p_atEnd = in.atEnd();
    return tax;
}

// The name also becomes the file name, so tests that pass different names do not share a file; the
// rows of one data-driven test do reuse theirs. The caller owns the campaign and must keep it
// alive while its taxes are in use.
std::unique_ptr<Campaign> newCampaign(const QTemporaryDir &p_folder, const QString &p_name)
{
    return KelvorTest::fileCampaign(p_name, p_folder.filePath(p_name + QStringLiteral(".kvl")));
}

// A value added tax with one letter of informations, selected by default and inactive, so
// that every field of the record differs from the defaults.
Tax vat()
{
    Tax tax(3, QStringLiteral("VAT"), 7.5f, true, nullptr, QStringLiteral("N"));
    // The constructors make an active tax and take no status, so the inactive one needs this call.
    tax.setStatus(false);
    return tax;
}

// The fields in stream order, big-endian. The rate 0x40f00000 is 1.875 times 4, or 7.5. The last
// two bytes are the letter, which readsEveryVersion_data cuts off or replaces, so the letter has
// to stay at the end.
const QByteArray VatRecord = QByteArray::fromHex(
    "00000003"                 // id 3
    "00000006005600410054"     // "VAT"
    "00000002004e"             // "N"
    "00000000"                 // no picture
    "40f00000"                 // rate 7.5 as a 32-bit float
    "01"                       // selected by default
    "00"                       // inactive
    "0056");                   // 'V' as a QChar, from version 201

} // namespace

class TestTax : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed. The campaigns are local to the
    // tests and are gone by then.
    QTemporaryDir m_folder;

private Q_SLOTS:
    // If this check fails, Qt Test skips the other test functions, so they can use the folder
    // without testing it again.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void constructors()
    {
        const Tax empty;
        QCOMPARE(empty.getId(), 0u);
        QCOMPARE(empty.getRate(), 0.0f);
        QVERIFY(!empty.isDefaultSelected());
        QVERIFY(empty.isActive());
        QCOMPARE(empty.getSingleLetterAbbreviation(), 'T');
        QVERIFY(!empty.getCampaign());

        // This local hides the helper vat() for the rest of the function. The constructor without
        // the bool leaves the tax unselected, and the letter is the first of the name in upper
        // case.
        const Tax vat(4, QStringLiteral("vat"), 7.5f, nullptr, QStringLiteral("standard"));
        QCOMPARE(vat.getId(), 4u);
        QCOMPARE(vat.getFullName(), QStringLiteral("vat"));
        QCOMPARE(vat.getRate(), 7.5f);
        QCOMPARE(vat.getSingleLetterAbbreviation(), 'V');
        QVERIFY(vat.isActive());
        QVERIFY(!vat.isDefaultSelected());
        QCOMPARE(vat.getInformations(), QStringLiteral("standard"));

        const Tax selected(5, QStringLiteral("gst"), 5.0f, true, nullptr);
        QVERIFY(selected.isDefaultSelected());
        QVERIFY(selected.isActive());
        QCOMPARE(selected.getSingleLetterAbbreviation(), 'G');
    }

    // The first character is raised to upper case first and converted to Latin-1 second. U+00E9
    // becomes U+00C9, byte 0xc9; U+00FF fits Latin-1 itself, but its upper case U+0178 does not
    // and gives 0.
    void abbreviationFromTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("letter");
        QTest::newRow("lower-case letter is raised") << "sales" << int('S');
        QTest::newRow("a digit stays") << "5 percent" << int('5');
        QTest::newRow("Latin-1 letter keeps its byte after raising")
            << QString::fromUtf8("\u00e9co") << 0xc9;
        QTest::newRow("a letter whose upper case lies beyond Latin-1 gives 0")
            << QString::fromUtf8("\u00ffz") << 0;
        QTest::newRow("a letter beyond Latin-1 gives 0") << QString::fromUtf8("\u017eit") << 0;
        QTest::newRow("an empty name keeps the default T") << QString() << int('T');
    }

    void abbreviationFromTheName()
    {
        QFETCH(QString, name);
        QFETCH(int, letter);
        const Tax tax(1, name, 1.0f, nullptr);
        // A plain char may be signed, and 0xc9 would then widen to -55 instead of 201. The cast to
        // quint8 keeps the byte value.
        QCOMPARE(int(quint8(tax.getSingleLetterAbbreviation())), letter);
    }

    void abbreviationIsUniqueInTheCampaign()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("letters"));
        QVERIFY(campaign->addTax(QStringLiteral("VAT"), 20.0f, true));
        QVERIFY(campaign->addTax(QStringLiteral("Sales"), 5.0f, false));
        Tax *third = campaign->addTax(QStringLiteral("Duty"), 2.0f, false);
        QVERIFY(third);
        QCOMPARE(third->getSingleLetterAbbreviation(), 'D');

        // Letters are compared with case, so 'V' and 'v' can stand side by side in one campaign. A
        // refused letter leaves the old one in place, and an accepted one frees the old one for
        // others.
        QVERIFY(campaign->taxAbbreviationExists('V'));
        QVERIFY(!campaign->taxAbbreviationExists('v'));
        QVERIFY(!third->setSingleLetterAbbreviation('V'));
        QCOMPARE(third->getSingleLetterAbbreviation(), 'D');
        QVERIFY(!third->setSingleLetterAbbreviation(' '));
        // Its own letter is taken too, by itself.
        QVERIFY(!third->setSingleLetterAbbreviation('D'));
        QVERIFY(third->setSingleLetterAbbreviation('v'));
        QCOMPARE(third->getSingleLetterAbbreviation(), 'v');
        QVERIFY(campaign->taxAbbreviationExists('v'));
        QVERIFY(!campaign->taxAbbreviationExists('D'));

        // Without a campaign there are no other taxes to clash with, so 'V' is accepted; the blank
        // is refused all the same.
        Tax loose(9, QStringLiteral("Loose"), 1.0f, nullptr);
        QVERIFY(loose.setSingleLetterAbbreviation('V'));
        QVERIFY(!loose.setSingleLetterAbbreviation(' '));
    }

    void validity_data()
    {
        KelvorTest::commonValidityRows(6u, QStringLiteral("Duty"), QStringLiteral("tax"),
                                       QStringLiteral("a named tax of a campaign is valid, whatever its rate"));
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(bool, inCampaign);
        const auto campaign = newCampaign(m_folder, QStringLiteral("validity"));
        // The negative rate is used for every row, including the valid one, because validity does
        // not look at the rate. Campaign::addTax is stricter and refuses it. The tax is declared
        // after the campaign, so it is destroyed first.
        Tax tax(id, name, -3.0f, inCampaign ? campaign.get() : nullptr);
        KelvorTest::compareRowFault(tax, ObjectType::Tax);
    }

    void repairFillsOnlyTheName()
    {
        Tax tax(6, QString(), 4.0f, nullptr);
        tax.repairObject();
        QCOMPARE(tax.getName(), QStringLiteral("Unknown"));
        QCOMPARE(tax.getRate(), 4.0f);
        // The letter is not derived again from the repaired name: it stays the default T and does
        // not become U.
        QCOMPARE(tax.getSingleLetterAbbreviation(), 'T');
    }

    // Equality leaves out the status and the letter, so a test that cares about them has to check
    // them separately, as the record tests do.
    void comparisonIgnoresStatusAndLetter()
    {
        const Tax original = vat();
        Tax copy(original);
        QVERIFY(copy == original);
        copy.setStatus(true);
        // Accepted without a clash because the copy has no campaign.
        QVERIFY(copy.setSingleLetterAbbreviation('X'));
        QVERIFY(copy == original);
        copy.setDefaultSelected(false);
        QVERIFY(!(copy == original));

        Tax other = original;
        // The difference of 0.00001 is about twenty steps of a float near 7.5, yet small enough
        // for qFuzzyCompare to call the rates equal. The comparison of rates must therefore be
        // stricter than that.
        other.setRate(7.50001f);
        QVERIFY(!(other == original));
    }

    // The rate has to lie strictly between 0 and 100. Not a number needs its own row: it fails
    // every ordered comparison, so a test for "too low or too high" would let it through.
    void addTaxChecksNameAndRate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("rate");
        QTest::addColumn<bool>("added");
        QTest::newRow("99.9 is below 100") << "VAT" << 99.9f << true;
        QTest::newRow("a small positive rate") << "VAT" << 0.001f << true;
        QTest::newRow("100 is refused") << "VAT" << 100.0f << false;
        QTest::newRow("0 is refused") << "VAT" << 0.0f << false;
        QTest::newRow("a negative rate is refused") << "VAT" << -5.0f << false;
        QTest::newRow("not a number is refused")
            << "VAT" << std::numeric_limits<float>::quiet_NaN() << false;
        QTest::newRow("an empty name is refused") << QString() << 5.0f << false;
    }

    void addTaxChecksNameAndRate()
    {
        QFETCH(QString, name);
        QFETCH(float, rate);
        QFETCH(bool, added);
        const auto campaign = newCampaign(m_folder, QStringLiteral("adds"));
        // The spy has to exist before the call, since it records only signals sent after it was
        // connected. A refused tax must send none.
        QSignalSpy spy(campaign.get(), &Campaign::objectAdded);
        Tax *tax = campaign->addTax(name, rate, true, QStringLiteral("info"));
        QCOMPARE(tax != nullptr, added);
        QCOMPARE(campaign->getNumberOfTaxes(), added ? 1u : 0u);
        QCOMPARE(spy.count(), added ? 1 : 0);
        // The pointer is null for a refused tax, so the checks below would have nothing to read.
        if (!added)
            return;
        // The first tax of a new campaign gets id 100. The same tax is found by that id and by
        // position 0, which is what getTax takes when no type is given.
        QCOMPARE(tax->getId(), 100u);
        QCOMPARE(tax->getCampaign(), campaign.get());
        QCOMPARE(tax->getRate(), rate);
        QVERIFY(tax->isDefaultSelected());
        QCOMPARE(tax->getInformations(), QStringLiteral("info"));
        QCOMPARE(campaign->getTax(100, TypeID::ById), tax);
        QCOMPARE(campaign->getTax(0), tax);
    }

    void countsByActivity()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("counts"));
        campaign->addTax(QStringLiteral("A"), 1.0f, false);
        campaign->addTax(QStringLiteral("B"), 2.0f, false)->setStatus(false);
        campaign->addTax(QStringLiteral("C"), 3.0f, false);
        QCOMPARE(campaign->getNumberOfTaxes(), 3u);
        QCOMPARE(campaign->getNumberOfTaxes(ActivityFilter::ActiveOnly), 2u);
        QCOMPARE(campaign->getNumberOfTaxes(ActivityFilter::InactiveOnly), 1u);
        // A filter value of 3 matches neither the active nor the inactive taxes, so the count is 0
        // and not the total.
        QCOMPARE(campaign->getNumberOfTaxes(ActivityFilter(3)), 0u);
        QCOMPARE(campaign->getTax(1)->getInternalId(), 1u);
        QCOMPARE(campaign->getTax(7), nullptr);
    }

    // A tax can be removed from the campaign only when no product, PLU or service uses it, active
    // or not. The users are taken away step by step to show that a single one left is enough to
    // block the removal.
    void usersOfTheTaxBlockItsRemoval()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("users"));
        Tax *vat = campaign->addTax(QStringLiteral("VAT"), 20.0f, true);
        Tax *unused = campaign->addTax(QStringLiteral("Duty"), 2.0f, false);
        QVERIFY(vat && unused);
        QCOMPARE(vat->getNumberOfObjects(), 0u);
        QVERIFY(vat->getProducts().isEmpty());

        // Ink, Menu and Repair stay without taxes as a counter-check. VAT is selected by default,
        // yet goods placed this way get it only through addTax.
        auto *pen = CampaignTestAccess::place(
            *campaign, std::make_unique<Product>(1, QStringLiteral("Pen"), 0, 0, Amount(1),
                                                 Amount(2), nullptr));
        auto *ink = CampaignTestAccess::place(
            *campaign, std::make_unique<Product>(2, QStringLiteral("Ink"), 0, 0, Amount(1),
                                                 Amount(2), nullptr));
        auto *cap = CampaignTestAccess::place(
            *campaign, std::make_unique<Product>(3, QStringLiteral("Cap"), 0, 0, Amount(1),
                                                 Amount(2), nullptr));
        QVERIFY(pen && ink && cap);
        pen->addTax(vat);
        cap->addTax(vat);
        cap->setStatus(false);

        auto *menu = CampaignTestAccess::place(
            *campaign, std::make_unique<PLU>(1, QStringLiteral("Menu"), 0, Amount(5), nullptr));
        auto *box = CampaignTestAccess::place(
            *campaign, std::make_unique<PLU>(2, QStringLiteral("Box"), 0, Amount(5), nullptr));
        QVERIFY(menu && box);
        box->addTax(vat);
        box->setStatus(false);

        auto *repair = CampaignTestAccess::place(
            *campaign, std::make_unique<Service>(1, QStringLiteral("Repair"), Amount(1),
                                                 Amount(5), nullptr));
        auto *rental = CampaignTestAccess::place(
            *campaign, std::make_unique<Service>(2, QStringLiteral("Rental"), Amount(1),
                                                 Amount(5), nullptr));
        QVERIFY(repair && rental);
        rental->addTax(vat);
        rental->addTax(unused);
        rental->setStatus(false);

        // The users are listed in the order they were placed, inactive ones included. Pen, Cap,
        // Box and Rental make the 4 objects counted below.
        QCOMPARE(vat->getProducts(), (QList<Product *>{pen, cap}));
        QCOMPARE(vat->getNumberOfProducts(), 2u);
        QCOMPARE(vat->getPLUs(), (QList<PLU *>{box}));
        QCOMPARE(vat->getNumberOfPLUs(), 1u);
        QCOMPARE(vat->getServices(), (QList<Service *>{rental}));
        QCOMPARE(vat->getNumberOfServices(), 1u);
        QVERIFY2(!rental->isActive(), "inactive users count");
        QCOMPARE(vat->getNumberOfObjects(), 4u);
        QCOMPARE(unused->getNumberOfObjects(), 1u);
        QVERIFY(!campaign->removeTax(unused->getId(), TypeID::ById));
        QVERIFY(rental->removeTax(unused));
        QCOMPARE(unused->getNumberOfObjects(), 0u);

        QVERIFY(!campaign->removeTax(vat->getId(), TypeID::ById));
        QCOMPARE(campaign->getNumberOfTaxes(), 2u);
        QVERIFY(pen->removeTax(vat));
        QVERIFY(cap->removeTax(vat->getId()));
        QVERIFY(rental->removeTax(vat));
        // Only the inactive Box is left, and it still blocks the removal, this time asked for by
        // position instead of id.
        QCOMPARE(vat->getNumberOfObjects(), 1u);
        QVERIFY(!campaign->removeTax(0));
        QVERIFY(box->removeTax(vat));
        // Position 0 was VAT. Once it is gone, Duty moves up from position 1, and the local vat
        // must not be used any more. A position outside the list, such as 5, is refused.
        QVERIFY(campaign->removeTax(0));
        QCOMPARE(campaign->getNumberOfTaxes(), 1u);
        QCOMPARE(campaign->getTax(0), unused);
        QVERIFY(!campaign->removeTax(5));
    }

    // The total sums what the orders charge, each rounded to cents by itself. The delivered order
    // gives 0.375 + 0.075 = 0.45 and the pending one 0.225, charged as 0.23, together 0.68.
    void totalAmountKeepsTheFrozenRates()
    {
        KelvorTest::OrderShop shop;
        QVERIFY(shop.isComplete());
        QCOMPARE(shop.vat->getTotalAmount(), Amount());

        Order *delivered = shop.campaign->addOrder();
        Order *pending = shop.campaign->addOrder();
        QVERIFY(delivered && pending);
        delivered->setStatus(DeliveryStatus::Delivered);
        delivered->addItem(shop.coffee, 2);
        delivered->addItem(shop.tea, 1);
        pending->addItem(shop.tea, 3);
        // 7.5 % of 5.00 and 1.00 (0.45), and of 3.00 (0.225, charged as 0.23), whatever the
        // delivery status.
        QCOMPARE(shop.vat->getTotalAmount(), Amount(0.68));
        QCOMPARE(shop.eco->getTotalAmount(), Amount());

        // Lines priced before the change keep the old rate; a new line takes the new one and
        // counts at once, saved or not.
        shop.vat->setRate(10.0f);
        QCOMPARE(shop.vat->getTotalAmount(), Amount(0.68));
        // The same PLU is ordered again, but the three earlier units keep 7.5 %. The pending order
        // then owes 0.225 + 0.10 = 0.325, charged as 0.33, and with the 0.45 of the delivered one
        // the total is 0.78.
        pending->addItem(shop.tea, 1);
        // The pending order charges 0.225 + 0.10, as 0.33.
        QCOMPARE(shop.vat->getTotalAmount(), Amount(0.78));
        pending->save();
        QCOMPARE(shop.vat->getTotalAmount(), Amount(0.78));
    }

    // A rate is applied as it was typed, and each tax of an order is rounded once, on the
    // exact tax of its lines: what hand arithmetic gives. A factor kept to four decimals
    // (9.975 % taken as 9.98 %) gives a cent more on most rows.
    void exactRates_data()
    {
        QTest::addColumn<QList<float>>("rates");    // the taxes, each on every line
        QTest::addColumn<QList<double>>("prices");  // one line of one PLU each
        QTest::addColumn<QStringList>("atRate");    // amountAtRate of the first price, per tax
        QTest::addColumn<QStringList>("taxes");     // what the order charges, per tax
        QTest::addColumn<QString>("total");
        // At 9.98 % the tax would be 0.405188 and round to 0.41. The exact 0.404985 stays below
        // the half cent. amountAtRate cuts it to 0.4049, while the order rounds it to 0.40.
        QTest::newRow("9.975 % on 4.06: 0.404985 is 0.40")
            << QList<float>{9.975f} << QList<double>{4.06} << QStringList{"0.4049"} << QStringList{"0.40"} << "4.46";
        QTest::newRow("5 % and 9.975 % on 19.99: 0.9995 and 1.994 are 1.00 and 1.99")
            << QList<float>{5.0f, 9.975f} << QList<double>{19.99} << QStringList{"0.9995", "1.9940"}
            << QStringList{"1.00", "1.99"} << "22.98";
        QTest::newRow("8.875 % on 1.07: 0.0949625 is 0.09")
            << QList<float>{8.875f} << QList<double>{1.07} << QStringList{"0.0949"} << QStringList{"0.09"} << "1.16";
        QTest::newRow("5 % and 8.875 % on 2.76")
            << QList<float>{5.0f, 8.875f} << QList<double>{2.76} << QStringList{"0.138", "0.2449"}
            << QStringList{"0.14", "0.24"} << "3.14";
        QTest::newRow("6.875 % on 2.69: 0.1849375 is 0.18")
            << QList<float>{6.875f} << QList<double>{2.69} << QStringList{"0.1849"} << QStringList{"0.18"} << "2.87";
        QTest::newRow("5 % and 6.875 % on 2.98")
            << QList<float>{5.0f, 6.875f} << QList<double>{2.98} << QStringList{"0.149", "0.2048"}
            << QStringList{"0.15", "0.20"} << "3.33";
        // 0.0009975 and 0.3640875 make 0.365085: cut to ten-thousandths line by line they
        // would make 0.3649, a cent less.
        QTest::newRow("9.975 % on two lines: their exact sum is rounded")
            << QList<float>{9.975f} << QList<double>{0.01, 3.65} << QStringList{"0.0009"} << QStringList{"0.37"}
            << "4.03";
        QTest::newRow("a rate given with six places")
            << QList<float>{7.123456f} << QList<double>{100.00} << QStringList{"7.1234"} << QStringList{"7.12"}
            << "107.12";
        // Cutting toward zero gives -0.4049; rounding down would give -0.4050.
        QTest::newRow("a negative line owes a negative tax, cut toward zero")
            << QList<float>{9.975f} << QList<double>{-4.06} << QStringList{"-0.4049"} << QStringList{"-0.40"} << "-4.46";
    }

    // A 32-bit float holds 9.975 only nearly; the rate applied is the decimal typed.
    void exactRateIsTheDecimalTyped_data()
    {
        QTest::addColumn<float>("rate");
        QTest::addColumn<qint64>("billionths");
        QTest::newRow("9.975") << 9.975f << qint64(9975000000);
        QTest::newRow("8.875") << 8.875f << qint64(8875000000);
        QTest::newRow("6.875") << 6.875f << qint64(6875000000);
        QTest::newRow("19.6") << 19.6f << qint64(19600000000);
        QTest::newRow("99.999") << 99.999f << qint64(99999000000);
        QTest::newRow("a thousandth") << 0.001f << qint64(1000000);
        // 1.5 billionths is rounded to 2, not cut to 1. The next rows show that the sign is kept
        // and that not a number counts as a rate of 0.
        QTest::newRow("beyond billionths: rounded") << 1.5e-9f << qint64(2);
        QTest::newRow("negative") << -7.25f << qint64(-7250000000);
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << qint64(0);
    }

    void exactRateIsTheDecimalTyped()
    {
        QFETCH(float, rate);
        QFETCH(qint64, billionths);
        QCOMPARE(TaxSum::exactRate(rate), billionths);
    }

    void exactRates()
    {
        QFETCH(QList<float>, rates);
        QFETCH(QList<double>, prices);
        QFETCH(QStringList, atRate);
        QFETCH(QStringList, taxes);
        QFETCH(QString, total);
        KelvorTest::OrderShop shop;
        QVERIFY(shop.isComplete());
        Campaign &campaign = *shop.campaign;
        QList<Tax *> added;
        for (qsizetype i = 0; i < rates.size(); ++i) {
            added << campaign.addTax(QStringLiteral("Tax %1").arg(i), rates.at(i), false);
            QVERIFY(added.last());
            // Checks the static helper on the first price only, which is why the row with two
            // lines lists 0.0009 here but 0.37 for the order.
            QCOMPARE(Tax::amountAtRate(Amount(prices.first()), rates.at(i)), Amount(atRate.at(i)));
        }
        Order *order = campaign.addOrder();
        QVERIFY(order);
        for (qsizetype i = 0; i < prices.size(); ++i) {
            PLU *plu = campaign.addPLU(QStringLiteral("Goods %1").arg(i), 1, Amount(prices.at(i)));
            QVERIFY(plu);
            // The taxes are attached before the PLU is ordered, because an order line keeps the
            // rates it was priced with. The new taxes are not selected by default, so they apply
            // through this call.
            for (Tax *tax : std::as_const(added))
                plu->addTax(tax);
            order->addItem(plu, 1);
        }
        Amount charged;
        for (qsizetype i = 0; i < added.size(); ++i) {
            QCOMPARE(order->getTaxAmount(added.at(i)), Amount(taxes.at(i)));
            // The tax was made for this test and has a single order, so its total must equal what
            // that order charges.
            QCOMPARE(added.at(i)->getTotalAmount(), Amount(taxes.at(i)));
            charged += Amount(taxes.at(i));
        }
        // The total of the taxes is the sum of the amounts already rounded per tax: 1.00 + 1.99 =
        // 2.99 on 19.99, which makes 22.98.
        QCOMPARE(order->getTotalTaxes(), charged);
        QCOMPARE(order->getAmountWithTaxes(), Amount(total));
    }

    // A tax list is a 32-bit count followed by the ids, 0x64 for VAT and 0x65 for Luxury. The
    // repeated form raises the count along with the extra id, so the record itself stays well
    // formed.
    void aTaxListedTwiceInARecordCountsOnce_data()
    {
        QTest::addColumn<bool>("product");
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QByteArray>("repeated");
        QTest::newRow("product: Luxury twice")
            << true << hex("00000001 00000065") << hex("00000002 00000065 00000065");
        QTest::newRow("PLU: VAT, Luxury, VAT")
            << false << hex("00000002 00000064 00000065") << hex("00000003 00000064 00000065 00000064");
    }

    // The link tables hold one row per tax: a record that repeats a tax must still store.
    void aTaxListedTwiceInARecordCountsOnce()
    {
        QFETCH(bool, product);
        QFETCH(QByteArray, listed);
        QFETCH(QByteArray, repeated);
        KelvorTest::OrderShop shop;
        const QByteArray record = product ? streamRecord(*shop.flour) : streamRecord(*shop.coffee);
        // The list is located by its bytes. The check that first and last match coincide makes
        // sure that the replacement hits the tax list and not an equal run of bytes elsewhere in
        // the record.
        const qsizetype at = record.indexOf(listed);
        QVERIFY(at >= 0);
        QCOMPARE(record.lastIndexOf(listed), at);
        QByteArray withRepeat = record;
        withRepeat.replace(at, listed.size(), repeated);

        QDataStream in(withRepeat);
        in.setVersion(QDataStream::Qt_4_5);
        // Read back, the record is the one written, and one removal takes the tax away.
        const auto readOnce = [&](auto &p_read, uint p_idTax) {
            in >> p_read;
            QCOMPARE(in.status(), QDataStream::Ok);
            QVERIFY(in.atEnd());
            QCOMPARE(streamRecord(p_read).toHex(' '), record.toHex(' '));
            // Had the repeat been kept, one removal would leave the second entry and the tax would
            // still apply.
            QVERIFY(p_read.removeTax(p_idTax));
            QVERIFY(!p_read.taxIsApplicable(p_idTax));
        };
        if (product) {
            Product read;
            readOnce(read, shop.luxury->getId());
        } else {
            PLU read;
            readOnce(read, shop.vat->getId());
        }
    }

    // The prefix shows in the formatted id alone; a tax with a name keeps that name as its full
    // name.
    void formattedIdUsesTheCustomPrefix()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("prefix"));
        Tax *tax = campaign->addTax(QStringLiteral("VAT"), 20.0f, false);
        QCOMPARE(tax->getFormattedId(), QStringLiteral("100"));
        CustomIDs ids = *campaign->getCustomIDs();
        ids.setCustomID(QStringLiteral("TX"), ObjectType::Tax);
        campaign->setCustomIDs(&ids);
        QCOMPARE(tax->getFormattedId(), QStringLiteral("TX-100"));
        QCOMPARE(tax->getFullName(), QStringLiteral("VAT"));
    }

    void saveInFileCampaignAnnouncesTheChange()
    {
        const auto campaign = newCampaign(m_folder, QStringLiteral("save"));
        Tax *tax = campaign->addTax(QStringLiteral("VAT"), 20.0f, false);
        KelvorTest::checkSaveInFileCampaign(*campaign, *tax, ObjectType::Tax);
    }

    // Pins the bytes written for a tax with no default values, so a changed order or width of a
    // field shows here. The hex form keeps a failure readable.
    void writesTheCurrentRecord()
    {
        QCOMPARE(streamRecord(vat()).toHex(), VatRecord.toHex());
    }

    void recordRoundTripsWithAPicture()
    {
        Tax tax = vat();
        QImage picture(2, 3, QImage::Format_ARGB32);
        picture.fill(QColor(10, 20, 30, 40));
        tax.setPicture(picture);
        QVERIFY(tax.setSingleLetterAbbreviation(char(0xc9)));
        const QByteArray bytes = streamRecord(tax);

        // Status and atEnd start from failing values, so the checks pass only if readRecord really
        // sets them.
        QDataStream::Status status = QDataStream::ReadCorruptData;
        bool atEnd = false;
        const Tax read = readRecord(bytes, 269, &status, &atEnd);
        QCOMPARE(status, QDataStream::Ok);
        QVERIFY(atEnd);
        QVERIFY(read == tax);
        // Status and letter are checked by hand because operator== ignores them. The letter 0xc9
        // lies above 127, where a signed char could go wrong on its way through the two-byte
        // QChar.
        QVERIFY(!read.isActive());
        QCOMPARE(read.getSingleLetterAbbreviation(), char(0xc9));
        // Compared with the picture held by the tax, not with the local image, so any conversion
        // done by setPicture does not matter here.
        QCOMPARE(read.getPicture(), tax.getPicture());
        QCOMPARE(streamRecord(read).toHex(), bytes.toHex());
    }

    void readsEveryVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("letter");
        // Drops the two bytes of the letter, giving the layout of version 200. Such a tax reads as
        // T although its name begins with V, since reading a name does not derive the letter.
        const QByteArray withoutLetter = VatRecord.left(VatRecord.size() - 2);
        QTest::newRow("200 has no letter: a new tax keeps T") << 200 << withoutLetter << int('T');
        QTest::newRow("201 reads the letter") << 201 << VatRecord << int('V');
        QTest::newRow("current version") << 269 << VatRecord << int('V');
        QByteArray wide = withoutLetter;
        // U+0141 has no Latin-1 form, so the letter becomes 0 while the rest of the record is
        // still read in full.
        wide.append(QByteArray::fromHex("0141"));
        QTest::newRow("a letter beyond Latin-1 reads as 0") << 268 << wide << 0;
    }

    void readsEveryVersion()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(int, letter);
        QDataStream::Status status = QDataStream::ReadCorruptData;
        bool atEnd = false;
        const Tax tax = readRecord(bytes, version, &status, &atEnd);
        QCOMPARE(status, QDataStream::Ok);
        QVERIFY(atEnd);
        QCOMPARE(tax.getId(), 3u);
        QCOMPARE(tax.getName(), QStringLiteral("VAT"));
        QCOMPARE(tax.getInformations(), QStringLiteral("N"));
        QCOMPARE(tax.getRate(), 7.5f);
        QVERIFY(tax.isDefaultSelected());
        QVERIFY(!tax.isActive());
        QCOMPARE(int(quint8(tax.getSingleLetterAbbreviation())), letter);
        // The tax keeps the version it was read with and is not raised to the current one by the
        // read.
        QCOMPARE(tax.getDataVersion(), version);
    }
};

KELVOR_TEST(TestTax)

} // namespace TaxTests
#include "tst_tax.moc"
