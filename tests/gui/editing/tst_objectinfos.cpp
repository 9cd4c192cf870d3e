/*
 * Builds KELVORObjectInfos panels over objects of a sample campaign and compares the texts they
 * lay out with expected ones. The helpers turn a panel into string lists by looking up its child
 * widgets by object name, so the tests lean on those names and on the row numbering, not on the
 * panel's members. A panel gets a type, a position in the campaign's list of that type and the
 * campaign; the later tests then move, rename or remove the object behind it. The expected names
 * and amounts come from the shop's data, so changing that data means changing the texts here.
 */
#include "support/metatypes.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"


#include "editing/kelvorobjectinfos.h"

#include "catalogue/service.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/vendorcat.h"

#include <QFormLayout>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace ObjectInfosTests {

using namespace KELVOR;
using KelvorTest::TableShop;


namespace {

/** The panel's title, then "label value" for each row, in order. */
QStringList shown(const KELVORObjectInfos &p_panel)
{
    // The title label must exist even on a panel that shows nothing, because the lookup is
    // dereferenced directly.
    QStringList texts{p_panel.findChild<QLabel *>(QStringLiteral("m_title"))->text()};
    // Rows count from 1 and the loop stops at the first missing m_value, so a gap in the numbering
    // would hide the rows after it. Each value needs an m_label with the same number.
    for (int row = 1; auto *value = p_panel.findChild<QLabel *>(QStringLiteral("m_value%1").arg(row)); ++row)
        texts << p_panel.findChild<QLabel *>(QStringLiteral("m_label%1").arg(row))->text() + QLatin1Char(' ')
                     + value->text();
    return texts;
}

// Gives one string for each table row, its first three cells joined by bars, such as
// "100|Coffee|1".
QStringList itemRows(const KELVORObjectInfos &p_panel)
{
    // Needs the m_items table and an item in each of the three cells read, as QTableWidget returns
    // null for a cell that was never filled.
    const auto *table = p_panel.findChild<QTableWidget *>(QStringLiteral("m_items"));
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << table->item(row, 0)->text() + QLatin1Char('|') + table->item(row, 1)->text() + QLatin1Char('|')
                    + table->item(row, 2)->text();
    return rows;
}

} // namespace

// Some tests rename or extend the shop's objects in place, while showsEveryType expects their
// starting values, so it needs a shop no other test has altered.
class TestObjectInfos : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override { m_shop = &gui().shop(); }

private Q_SLOTS:

    void showsEveryType_data();
    void showsEveryType();
    void itemLines();
    void keepsWhatItShowedWhenTheObjectIsGone();
    void refreshReadsTheSameObjectAfresh();
    void showsCampaignTextsAsPlainText();
    void screenshotPanel();

private:
    // Borrowed from the GUI fixture and never deleted here; null until prepare has run.
    TableShop *m_shop = nullptr;
};

// The position is an index into the list of that type, not an id: order 0 is the one titled "Order
// # 100". Column names and types must match the QFETCH calls in showsEveryType.
void TestObjectInfos::showsEveryType_data()
{
    QTest::addColumn<ObjectType>("type");
    QTest::addColumn<unsigned int>("position");
    QTest::addColumn<QStringList>("texts");
    // An empty value keeps its row. The helper puts a space between label and value, which is why
    // such entries end with one, as in "Email : ".
    QTest::newRow("customer") << ObjectType::Customer << 0u
                              << QStringList{"Alice Smith", "Status : Active", "Category : Members", "Sex : Unknown",
                                             "Address : 1 Main St", "City : Springfield, Utopia", "Phone : 555-0100",
                                             "Email : ", "Total Amount : T 2.00"};
    QTest::newRow("vendor") << ObjectType::Vendor << 1u
                            << QStringList{"Wendy Wu", "Status : Active", "Category : Members", "Sex : Unknown",
                                           "Address : ", "City : ", "Phone : ", "Email : ", "Total Sales : T 2.50"};
    QTest::newRow("product whose supplier the campaign lacks")
        << ObjectType::Product << 1u
        << QStringList{"Salt", "Status : Active", "Category : Groceries", "Supplier : ", "Base Price : T 0.30",
                       "Rec. Price Sold : T 0.50", "Unit : Each"};
    QTest::newRow("product") << ObjectType::Product << 0u
                             << QStringList{"Flour", "Status : Active", "Category : Groceries", "Supplier : Millers",
                                            "Base Price : T 0.80", "Rec. Price Sold : T 1.20", "Unit : Kilogram"};
    QTest::newRow("order") << ObjectType::Order << 0u
                           << QStringList{"Order # 100", "Status : Delivered", "Customer : Smith, Alice",
                                          "Vendor : Vance, Victor", "Amount : T 2.00", "Amount + taxes : T 2.15"};
    // For payments the position picks a customer. The amount due is gross sales less what was
    // paid: 2.15 - 1.00 = 1.15.
    QTest::newRow("payments of a customer")
        << ObjectType::Payment << 0u
        << QStringList{"Payments of Alice Smith", "Gross Sales : T 2.15", "Amount Paid : T 1.00", "Amount Due : T 1.15"};
    QTest::newRow("tax rate with four decimals")
        << ObjectType::Tax << 0u << QStringList{"VAT", "Status : Active", "Rate : 7.5000 %", "Total Amount : T 0.34"};
    QTest::newRow("user") << ObjectType::User << 0u
                          << QStringList{"Ursula Ursin", "Username : ursula", "Type : Admin"};
    // Dates are formatted with the default locale, as a fixed text would fail on machines with
    // other settings.
    QTest::newRow("delivery") << ObjectType::Delivery << 0u
                              << QStringList{"Delivery # 1", "Status : Delivered", "Paid State : Paid",
                                             "Date : " + QLocale().toString(QDate(2024, 2, 1), QLocale::ShortFormat),
                                             "Num. of products : 3", "Amount : T 2.40"};
    // The profit is the unit price less the costs: 10.00 - 4.00 = 6.00.
    QTest::newRow("service") << ObjectType::Service << 0u
                             << QStringList{"Setup", "Status : Active", "Costs : T 4.00", "Unit Price : T 10.00",
                                            "Profit : T 6.00", "Taxes : L"};
    QTest::newRow("donation of a donator")
        << ObjectType::Donation << 0u
        << QStringList{"Donation # 1", "Amount : T 5.00", "Who : Dahl, Dora (donator)",
                       "Date : " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), "Payment Mode : Cash"};
    // Donators and customers share one list of donations, so the giver's kind follows the name in
    // brackets.
    QTest::newRow("donation of a customer")
        << ObjectType::Donation << 1u
        << QStringList{"Donation # 2", "Amount : T 7.00", "Who : Smith, Alice (customer)",
                       "Date : " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), "Payment Mode : Bank"};
    QTest::newRow("donator") << ObjectType::Donator << 0u
                             << QStringList{"Dora Dahl", "Status : Active", "Sex : Unknown", "Address : ", "City : ",
                                            "Phone : ", "Email : ", "Total Donated : T 5.00"};
    QTest::newRow("discount") << ObjectType::Discount << 0u
                              << QStringList{"Discount # 100", "Status : Active", "Type : Whole Order Discount", "Description : "};
}

void TestObjectInfos::showsEveryType()
{
    QFETCH(ObjectType, type);
    QFETCH(unsigned int, position);
    QFETCH(QStringList, texts);
    KELVORObjectInfos panel(type, int(position), m_shop->campaign.get());
    QCOMPARE(shown(panel), texts);
}

void TestObjectInfos::itemLines()
{
    const OrderItem line(m_shop->setup, 2, m_shop->campaign.get());
    m_shop->secondOrder->addItem(&line);
    KELVORObjectInfos order(ObjectType::Order, 1, m_shop->campaign.get());
    // The order already held the coffee line, so the added service comes second. Its quantity of 2
    // reads as hours, and its row is told apart by bold type.
    QCOMPARE(itemRows(order), (QStringList{"100|Coffee|1", m_shop->setup->getFormattedId() + "|Setup|2 hours"}));
    QVERIFY(order.findChild<QTableWidget *>(QStringLiteral("m_items"))->item(1, 0)->font().bold());

    m_shop->deliveries[1]->removeAllItems();
    KELVORObjectInfos empty(ObjectType::Delivery2, 0, m_shop->campaign.get());
    const auto *table = empty.findChild<QTableWidget *>(QStringLiteral("m_items"));
    QCOMPARE(table->rowCount(), 0);
    // The headers stay in place when the table has no rows.
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("QTY"));

    KELVORObjectInfos customer(ObjectType::Customer, 0, m_shop->campaign.get());
    // The panel is never shown, so isVisible would be false for any child. isHidden is true here
    // only if the table was hidden explicitly.
    QVERIFY(customer.findChild<QTableWidget *>(QStringLiteral("m_items"))->isHidden());
}

void TestObjectInfos::keepsWhatItShowedWhenTheObjectIsGone()
{
    // Position -1 stands for no object; a refresh must cope with it and leave the title empty.
    KELVORObjectInfos blank(ObjectType::Customer, -1, m_shop->campaign.get());
    blank.refresh();
    QCOMPARE(shown(blank).first(), QString());

    KELVORObjectInfos panel(ObjectType::Customer, 1, m_shop->campaign.get());
    const QStringList before = shown(panel);
    // Pointing the panel at a position without a customer leaves the earlier texts standing,
    // unlike a refresh after a removal, which clears them.
    panel.setObject(7);
    QCOMPARE(shown(panel), before);

    // A type the panel has no rows for shows nothing at all.
    KELVORObjectInfos currency(ObjectType::Currency, 0, m_shop->campaign.get());
    // One empty string means that the title label is there but empty, and that no m_value1 exists.
    QCOMPARE(shown(currency), QStringList{QString()});
}

// The panel holds the object it shows by its stored id: a refresh shows its facts as they
// are now wherever the list has moved it, and nothing once it is removed.
void TestObjectInfos::refreshReadsTheSameObjectAfresh()
{
    Campaign &campaign = *m_shop->campaign;
    // Ames is added before Bird so that removing him later shifts Bird's position.
    const Customer *ames = campaign.addCustomer(QStringLiteral("Ames"), QStringLiteral("Al"), 1);
    Customer *bird = campaign.addCustomer(QStringLiteral("Bird"), QStringLiteral("Bo"), 1);
    QVERIFY(ames && bird);
    // The id is read while the customer still exists, as it serves for the removal and the
    // comparison below.
    const quint32 birdId = bird->getId();
    KELVORObjectInfos panel(ObjectType::Customer, int(bird->getInternalId()), &campaign);
    QCOMPARE(shown(panel).first(), QStringLiteral("Bo Bird"));

    QVERIFY(campaign.removeCustomer(ames->getId(), TypeID::ById));
    bird->setName(QStringLiteral("Byrd"));
    // A panel that remembered the position would now miss Bird, and one that kept its texts would
    // still say "Bo Bird".
    panel.refresh();
    QCOMPARE(shown(panel).first(), QStringLiteral("Bo Byrd"));
    QCOMPARE(panel.objectId(), std::optional<quint32>(birdId));

    QVERIFY(campaign.removeCustomer(birdId, TypeID::ById));
    panel.refresh();
    QCOMPARE(shown(panel).first(), QString());
    QVERIFY(!panel.objectId());
}

void TestObjectInfos::showsCampaignTextsAsPlainText()
{
    // A QLabel left on automatic format would take this name for markup and draw an image. Row 2
    // of an order is its customer, so the tag must appear there letter for letter.
    m_shop->alice->setName(QStringLiteral("<img src=x>"));
    KELVORObjectInfos panel(ObjectType::Order, 0, m_shop->campaign.get());
    const auto *customer = panel.findChild<QLabel *>(QStringLiteral("m_value2"));
    QCOMPARE(customer->text(), QStringLiteral("<img src=x>, Alice"));
    QCOMPARE(customer->textFormat(), Qt::PlainText);
    QCOMPARE(panel.findChild<QLabel *>(QStringLiteral("m_title"))->textFormat(), Qt::PlainText);
}

void TestObjectInfos::screenshotPanel()
{
    KELVORObjectInfos panel(ObjectType::Order, 0, m_shop->campaign.get());
    // A fixed size keeps the picture from depending on the panel's preferred size.
    panel.resize(360, 360);
    QVERIFY(KelvorTest::shoot(panel, QStringLiteral("editing/objectinfos")));
}

KELVOR_TEST(TestObjectInfos)

} // namespace ObjectInfosTests
#include "tst_objectinfos.moc"
