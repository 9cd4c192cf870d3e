#include "cataloguetest.h"

#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/launchhost.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/widgetfinder.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "catalogue/frminventory.h"
#include "catalogue/frmstockadjustments.h"

#include "foundation/frmlookup.h"
#include "foundation/kelvordialog.h"
#include "foundation/launchids.h"

#include "campaign/unit.h"
#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/product.h"
#include "people/order.h"
#include "people/permissions.h"
#include "people/user.h"
#include "people/supplier.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>

namespace InventoryTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** A row of the page's main table or of a detail table, as texts. */
QStringList rowOf(QTableWidget *p_table, int p_row, int p_from = 0)
{
    // A cell without an item gives an empty text, so the list keeps one entry per column. p_from
    // skips leading columns, such as the captions of the detail tables.
    QStringList texts;
    for (int column = p_from; column < p_table->columnCount(); ++column)
        texts << (p_table->item(p_row, column) ? p_table->item(p_row, column)->text() : QString());
    return texts;
}

// Returns the first row with this name in column 1, or -1. The caller uses the row without
// checking it, so the name must be one that is in the table.
int rowNamed(QTableWidget *p_table, const QString &p_name)
{
    for (int row = 0; row < p_table->rowCount(); ++row) {
        if (p_table->item(row, 1)->text() == p_name)
            return row;
    }
    return -1;
}

} // namespace

// All tests start from the stock movements laid down in prepare(); changing a quantity there
// shifts the expected figures in several of them.
class TestInventory : public GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override;

private Q_SLOTS:
    void figuresAreTheProducts();
    void zeroStockRowsHidden();
    void missingStock_data();
    void missingStock();
    void addDeliveryPresetsTheMissingStock();
    void theDeliveryDialogShowsThePresets();
    void adjustmentsThenReload();
    void rightsAreAskedFirst();
    void columnWidthsPersist();
    void screenshotPage();

private:
    // Formats with the product's own unit, as the page does, so the expected texts follow its
    // precision. The product must have a unit.
    QString qty(const Product *p_product, double p_quantity) const
    {
        return p_product->getUnit()->formatQuantity(Quantity(p_quantity));
    }
    QString money(double p_amount) const { return m_shop->campaign->formatCurrency(Amount(p_amount)); }

    TableShop *m_shop = nullptr;
};

void TestInventory::prepare()
{
    // Flour (kg, base price 0.80): 1 at the start; received 3 of 5 ordered; -1.5 adjusted;
    // coffee holds 0.5 of it: 1 coffee sold undelivered, 4 delivered (2.5 sold, 2 delivered).
    // Salt (base price 0.30): 2 at the start; brine holds 3 of it, 2 brines sold undelivered.
    m_shop = &gui().shop();
    Campaign *campaign = m_shop->campaign.get();
    QVERIFY(campaign->loginUser(m_shop->ursula, QStringLiteral("pw")));
    m_shop->flour->setStockAtBeginOfPeriod(Quantity(1));
    m_shop->salt->setStockAtBeginOfPeriod(Quantity(2));
    Delivery *pending = campaign->addDelivery(m_shop->millers);
    QVERIFY(pending);
    pending->addItem(m_shop->flour, Quantity(2));
    // Ordered but not received: this adds 2 to the 3 already received, giving 5 ordered in all.
    pending->setStatus(DeliveryStatus::NonDelivered);
    Order *served = campaign->addOrder();
    QVERIFY(served);
    // Four coffees with 0.5 of flour each use 2. Together with the one undelivered coffee, 2.5 of
    // flour are sold.
    served->addItem(m_shop->coffee, 4);
    served->setStatus(DeliveryStatus::Delivered);
    PLU *brine = campaign->addPLU(QStringLiteral("Brine"), m_shop->drinks, Amount(3));
    QVERIFY(brine);
    // Two brines with 3 of salt each need 6, against a stock of only 2.
    brine->addItem(m_shop->salt, Quantity(3));
    m_shop->secondOrder->addItem(brine, 2);
    // Comes last, once all movements are entered, so that the figures take them all in.
    campaign->recalculateAmounts();
}

void TestInventory::figuresAreTheProducts()
{
    const Product *flour = m_shop->flour;
    const Product *salt = m_shop->salt;
    frmInventory page(m_shop->campaign.get());
    QVERIFY(gui().show(page));
    auto *table = named<QTableWidget>(&page, "m_table");
    QCOMPARE(table->rowCount(), 2);
    // Flour in stock is 1 + 3 - 1.5 - 2 = 0.5. The 0.5 still to be delivered is covered, so
    // nothing more is required.
    QCOMPARE(rowOf(table, 0), (QStringList{flour->getFormattedId(), "Flour", qty(flour, 3), qty(flour, 2.5), qty(flour, 0.5), qty(flour, 0)}));
    // Salt still has its 2 because no brine was delivered; 6 sold less 2 in stock leaves 4
    // required.
    QCOMPARE(rowOf(table, 1), (QStringList{salt->getFormattedId(), "Salt", qty(salt, 0), qty(salt, 6), qty(salt, 2), qty(salt, 4)}));
    // Rows with something still required are bold across their columns: salt with 4 is, flour with
    // 0 is not.
    QVERIFY(!table->item(0, 5)->font().bold());
    QVERIFY(table->item(1, 5)->font().bold());
    QVERIFY(table->item(1, 0)->font().bold());

    // Selecting the row fills the caption and both detail tables read below.
    table->setCurrentCell(0, 0);
    QCOMPARE(named<QLabel>(&page, "m_caption")->text(), QStringLiteral("Product : %1 - Flour").arg(flour->getFormattedId()));
    // Pairs of quantity and value at the base price of 0.80: 3 received are worth 2.40. The fifth
    // pair is the actual stock, 0.5 worth 0.40.
    const QStringList current{qty(flour, 1), money(0.80), qty(flour, 3), money(2.40), qty(flour, -1.5), money(-1.20),
                              qty(flour, 2), money(1.60), qty(flour, 0.5), money(0.40), qty(flour, 2.5), money(2.00),
                              qty(flour, -1.5), money(-1.20), qty(flour, 3), money(2.40), qty(flour, 0), money(0)};
    // The same rows counted with everything ordered and sold: 1 + 5 - 1.5 - 2.5 = 2, worth 1.60.
    const QStringList expected{qty(flour, 1), money(0.80), qty(flour, 5), money(4.00), qty(flour, -1.5), money(-1.20),
                               qty(flour, 2.5), money(2.00), qty(flour, 2), money(1.60), qty(flour, 2.5), money(2.00),
                               qty(flour, -1.5), money(-1.20), qty(flour, 5), money(4.00), qty(flour, 0), money(0)};
    QStringList shownCurrent, shownExpected;
    for (int row = 0; row < 9; ++row) {
        // Reads from column 1, because column 0 holds the caption of the row.
        shownCurrent << rowOf(named<QTableWidget>(&page, "m_currentTable"), row, 1);
        shownExpected << rowOf(named<QTableWidget>(&page, "m_expectedTable"), row, 1);
    }
    QCOMPARE(shownCurrent, current);
    QCOMPARE(shownExpected, expected);
    QCOMPARE(named<QTableWidget>(&page, "m_currentTable")->item(8, 0)->text(), QStringLiteral("= Actual Required Stock"));
    QCOMPARE(named<QTableWidget>(&page, "m_expectedTable")->item(1, 0)->text(), QStringLiteral("+ Ordered Stock"));

    Campaign *campaign = m_shop->campaign.get();
    QCOMPARE(named<QLabel>(&page, "m_actualTotal")->text(),
             QStringLiteral("Total Actual Stock Value : %1").arg(campaign->formatCurrency(campaign->getActualStockValue(true))));
    QCOMPARE(named<QLabel>(&page, "m_expectedTotal")->text(),
             QStringLiteral("Total Expected Stock Value : %1").arg(campaign->formatCurrency(campaign->getExpectedStockValue(true))));
}

// A row counts as zero when its stock is shown as zero. Dust at 0.004 reads "0.00 g" and is
// hidden, while pepper at -1 stays.
void TestInventory::zeroStockRowsHidden()
{
    Campaign *campaign = m_shop->campaign.get();
    Unit *grams = campaign->getUnitByAbbreviation(QStringLiteral("g"));
    grams->setPrecision(2);
    Product *dust = campaign->addProduct(QStringLiteral("Dust"), 1, 0, Amount(1), Amount(1));
    dust->setUnit(grams);
    dust->setStockAtBeginOfPeriod(Quantity(0.004));
    Product *pepper = campaign->addProduct(QStringLiteral("Pepper"), 1, 0, Amount(1), Amount(1));
    pepper->setStatus(false); // inactive products are listed too
    pepper->setStockAtBeginOfPeriod(Quantity(-1));
    frmInventory page(campaign);
    QVERIFY(gui().show(page));
    auto *table = named<QTableWidget>(&page, "m_table");
    QCOMPARE(table->item(rowNamed(table, "Dust"), 4)->text(), QStringLiteral("0.00 g"));
    named<QCheckBox>(&page, "m_showZero")->setChecked(false);
    QStringList shown;
    // Hidden rows stay in the table, so they still count in rowCount() and have to be skipped
    // here.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!table->isRowHidden(row))
            shown << table->item(row, 1)->text();
    }
    QCOMPARE(shown, (QStringList{"Flour", "Salt", "Pepper"}));
    named<QCheckBox>(&page, "m_showZero")->setChecked(true);
    for (int row = 0; row < table->rowCount(); ++row)
        QVERIFY(!table->isRowHidden(row));
}

void TestInventory::missingStock_data()
{
    // The columns are flour's security stock, its stock at the start, and the quantities expected
    // to be missing.
    QTest::addColumn<double>("security");
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<double>>("lines");
    // Flour's expected stock is its start + 2.5 - 1.5 - 2.5 (ordered 5 in all, so start + 1).
    QTest::newRow("below the security stock") << 5.0 << 1.0 << QList<double>{3.0};
    // Start 1 gives an expected stock of 2, so a security stock of exactly 2 needs no delivery.
    // With 5 in the row above, 3 are missing.
    QTest::newRow("at the security stock") << 2.0 << 1.0 << QList<double>{};
    QTest::newRow("above the security stock") << 1.0 << 1.0 << QList<double>{};
    // Start -4 gives -3; reaching the security stock of 1 takes 4.
    QTest::newRow("a negative expected stock") << 1.0 << -4.0 << QList<double>{4.0};
}

void TestInventory::missingStock()
{
    QFETCH(double, security);
    QFETCH(double, start);
    QFETCH(QList<double>, lines);
    m_shop->flour->setSecurityStock(Quantity(security));
    m_shop->flour->setStockAtBeginOfPeriod(Quantity(start));
    QList<QPair<quint32, Quantity>> wanted;
    for (double quantity : lines)
        wanted.append({m_shop->flour->getId(), Quantity(quantity)});
    // Product ids and quantities are compared as a whole list, so a line for any other product
    // would fail too.
    QCOMPARE(frmInventory::missingStock(*m_shop->millers), wanted);
}

void TestInventory::addDeliveryPresetsTheMissingStock()
{
    m_shop->flour->setSecurityStock(Quantity(5));
    answerStandIns(gui().prompt());
    LaunchHost host;
    host.standIn(LaunchId::DeliveryDialog, {{"id", 1}});
    auto *page = host.place(new frmInventory(m_shop->campaign.get()));
    QVERIFY(gui().show(host.window));
    QSignalSpy reloads(page, &frmInventory::pleaseReload);

    // Cancelling the choice of supplier must stop there, without launching the delivery dialog.
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) { LookupDriver(p_lookup).cancel(); });
    clickNamed(*page, "m_btnAddDelivery");
    QVERIFY(host.given.value(LaunchId::DeliveryDialog).isEmpty());

    // Replaces the cancelling handler, so the second click goes through with a supplier chosen.
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) { LookupDriver(p_lookup).choose(QStringLiteral("7\t Millers")); });
    clickNamed(*page, "m_btnAddDelivery");
    QCOMPARE(host.given.value(LaunchId::DeliveryDialog).size(), 1);
    const QVariantMap given = host.given.value(LaunchId::DeliveryDialog).first();
    QCOMPARE(given.value("mode").toString(), QStringLiteral("add"));
    QCOMPARE(given.value("supplier").toUInt(), m_shop->millers->getId());
    const QVariantList lines = given.value("lines").toList();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().toMap().value("product").toUInt(), m_shop->flour->getId());
    // Security stock 5 less the expected stock of 2.
    QCOMPARE(lines.first().toMap().value("quantity").value<Quantity>(), Quantity(3));
    // The cancelled first click has asked for no reload; only the finished delivery does.
    QCOMPARE(reloads.size(), 1);
}

// With the program's own delivery dialog: it opens on the missing stock's lines, and OK
// stores them.
void TestInventory::theDeliveryDialogShowsThePresets()
{
    m_shop->flour->setSecurityStock(Quantity(5));
    LaunchHost host;
    auto *page = host.place(new frmInventory(m_shop->campaign.get()));
    QVERIFY(gui().show(host.window));
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) { LookupDriver(p_lookup).choose(QStringLiteral("7\t Millers")); });
    QStringList shown;
    // Registered for the base dialog class, as the test does not need the delivery dialog's own
    // type. It reads the name and quantity of each line and then stores them with OK.
    gui().prompt().onDialog<KELVORDialog>([&shown](KELVORDialog &p_dialog) {
        auto *lines = named<QTableWidget>(&p_dialog, "tableItems");
        QVERIFY(lines);
        for (int row = 0; row < lines->rowCount(); ++row)
            shown << lines->item(row, 1)->text() + QLatin1Char(' ') + lines->item(row, 3)->text();
        QVERIFY(DialogDriver(p_dialog).ok());
    });
    const uint before = m_shop->campaign->getNumberOfDeliveries();
    clickNamed(*page, "m_btnAddDelivery");
    QCOMPARE(shown.size(), 1);
    // Only the start is compared, since the rest of the text depends on how the quantity is
    // formatted.
    QVERIFY2(shown.first().startsWith(QStringLiteral("Flour 3")), qPrintable(shown.first()));
    QCOMPARE(m_shop->campaign->getNumberOfDeliveries(), before + 1);
    // Positions count from 0, so the number of deliveries before the click is the position of the
    // new one.
    const Delivery *added = m_shop->campaign->getDelivery(before);
    QVERIFY(added);
    QCOMPARE(added->getNumberOfItems(), 1u);
    QCOMPARE(added->getItem(0)->getQuantity(), Quantity(3));
}

// The dialog is closed without any adjustment, and the page still asks for one reload.
void TestInventory::adjustmentsThenReload()
{
    frmInventory page(m_shop->campaign.get());
    QVERIFY(gui().show(page));
    QSignalSpy reloads(&page, &frmInventory::pleaseReload);
    gui().prompt().onDialog<frmStockAdjustments>([](frmStockAdjustments &p_dialog) { p_dialog.close(); });
    clickNamed(page, "m_btnAdjustments");
    QCOMPARE(gui().prompt().dialogs(), (QStringList{"frmStockAdjustments"}));
    QCOMPARE(reloads.size(), 1);
}

// Logs in a user with an empty set of permissions in place of ursula. Each button must then show a
// "Permissions" message and neither open a dialog nor ask for a reload.
void TestInventory::rightsAreAskedFirst()
{
    LoginInfos login;
    login.setLogin(QStringLiteral("clerk"));
    login.setPassword(QStringLiteral("pw"));
    User *clerk = m_shop->campaign->addUser(QStringLiteral("Clerk"), QStringLiteral("Carl"), login, TypeUser::User);
    clerk->setPermissions(Permissions());
    QVERIFY(m_shop->campaign->loginUser(clerk, QStringLiteral("pw")));
    frmInventory page(m_shop->campaign.get());
    QVERIFY(gui().show(page));
    QSignalSpy reloads(&page, &frmInventory::pleaseReload);
    clickNamed(page, "m_btnAddDelivery");
    clickNamed(page, "m_btnAdjustments");
    QCOMPARE(gui().prompt().titles(), (QStringList{"Permissions", "Permissions"}));
    QVERIFY(gui().prompt().dialogs().isEmpty());
    QCOMPARE(reloads.size(), 0);
}

// The widths are written by the time the first page is destroyed at the end of the inner block, so
// the settings are read only after it.
void TestInventory::columnWidthsPersist()
{
    {
        frmInventory page(m_shop->campaign.get());
        // These are the widths with nothing stored yet; leftover settings from another run would
        // break the test here.
        QCOMPARE(named<QTableWidget>(&page, "m_table")->columnWidth(1), 180);
        QCOMPARE(named<QTableWidget>(&page, "m_expectedTable")->columnWidth(0), 165);
        named<QTableWidget>(&page, "m_table")->setColumnWidth(1, 222);
        named<QTableWidget>(&page, "m_currentTable")->setColumnWidth(2, 99);
    }
    QSettings settings;
    QCOMPARE(settings.value("frmInventory/MainTable/1").toInt(), 222);
    // Column 5 was never changed and is stored all the same, with its width of 150.
    QCOMPARE(settings.value("frmInventory/MainTable/5").toInt(), 150);
    QCOMPARE(settings.value("frmInventory/CurrentTable/2").toInt(), 99);
    QCOMPARE(settings.value("frmInventory/ExpectedTable/0").toInt(), 165);
    frmInventory again(m_shop->campaign.get());
    QCOMPARE(named<QTableWidget>(&again, "m_table")->columnWidth(1), 222);
    QCOMPARE(named<QTableWidget>(&again, "m_currentTable")->columnWidth(2), 99);
}

void TestInventory::screenshotPage()
{
    const QString path = gui().path(QStringLiteral("Example.kvl"));
    // Works on a copy, so opening and recalculating cannot change the example campaign itself.
    // QFile::copy() fails if the target already exists.
    QVERIFY(QFile::copy(QStringLiteral(KELVOR_EXAMPLE_CAMPAIGN), path));
    // Declared before the page, so it is destroyed after it; the page uses the campaign for as
    // long as it lives.
    const std::unique_ptr<Campaign> example(Campaign::openCampaign_File(path));
    QCOMPARE(example->getLastFileError(), FileErrorCode::NoError);
    example->recalculateAmounts();
    frmInventory page(example.get());
    page.resize(1000, 700);
    QVERIFY(gui().show(page));
    // Selects a product so that the picture shows filled detail tables.
    named<QTableWidget>(&page, "m_table")->setCurrentCell(0, 0);
    QVERIFY(shoot(page, QStringLiteral("catalogue/inventory")));
}

KELVOR_TEST(TestInventory)

} // namespace InventoryTests
#include "tst_inventory.moc"
