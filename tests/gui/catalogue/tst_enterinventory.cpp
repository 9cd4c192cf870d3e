/*
 * Checks the dialog that writes counted quantities as the products' stock at the beginning of the
 * period. The dialog gets one figure per product, in the campaign's order, shows them in fields
 * named by row, and writes them after OK and a confirmation. The tests cover the single change
 * notice, the refusal to close early, rounding by unit precision, and a product removed while the
 * dialog is open. The longest test runs two network clients against a local server, where a count
 * changed by another user must be reported before it is overwritten.
 */
#include "cataloguetest.h"

#include "support/campaignserver.h"
#include "support/tableshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "catalogue/frmenterinventory.h"

#include "foundation/amountedit.h"
#include "foundation/storecheck.h"

#include "campaign/location.h"
#include "campaign/storagewatch.h"
#include "campaign/unit.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "network/networkcampaignclient.h"
#include "people/supplier.h"

#include <QSignalSpy>

namespace EnterInventoryTests {

using namespace KELVOR;
using namespace KelvorTest;

class TestEnterInventory : public GuiTestCase
{
    Q_OBJECT

protected:
    // Leaves salt measured in "g" with no decimals, while flour keeps its own unit. The precision
    // belongs to the unit, so it holds for any product measured in it.
    void prepare() override
    {
        m_shop = &gui().shop();
        m_shop->salt->setUnit(m_shop->campaign->getUnitByAbbreviation(QStringLiteral("kg")));
        Unit *pieces = m_shop->campaign->getUnitByAbbreviation(QStringLiteral("g"));
        pieces->setPrecision(0);
        m_shop->salt->setUnit(pieces);
    }

private Q_SLOTS:
    void writesEveryFigureWithOneNotice();
    void cannotBeLeftBeforeOk();
    void wholeNumbersForPrecisionZero();
    void writesByTheProductsItWasBuiltWith();
    void aServedCountDoesNotUndoAnotherUsersChange();
    void screenshotDialog();

private:
    TableShop *m_shop = nullptr;
};

// Answers the confirmation with Cancel first and with OK the second time, to show that only the
// confirmed run writes anything.
void TestEnterInventory::writesEveryFigureWithOneNotice()
{
    Campaign *campaign = m_shop->campaign.get();
    frmEnterInventory dialog(campaign, {Quantity(1.5), Quantity(7)}, nullptr);
    QVERIFY(gui().show(dialog));
    QCOMPARE(columnOf(dialog, "m_table", 1), (QStringList{"Flour", "Salt"}));
    QCOMPARE(named<AmountEdit>(&dialog, "m_stock0")->quantity(), Quantity(1.5));
    named<AmountEdit>(&dialog, "m_stock1")->loadText(QStringLiteral("-10000000"));
    // Starts counting after the dialog is shown, so only notices sent from here on are included.
    QSignalSpy notices(campaign, &Campaign::objectModified);

    // Cancel at the question must leave the dialog open and the stock at 0, so the user can go on
    // correcting.
    gui().prompt().answer(QMessageBox::Cancel);
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(dialog.isVisible());
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("The inventory will now be adjusted to these new quantities. Click on OK to continue."));
    QCOMPARE(m_shop->salt->getStockAtBeginOfPeriod(), Quantity(0));

    gui().prompt().answer(QMessageBox::Ok);
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(DialogDriver(dialog).accepted());
    QCOMPARE(m_shop->flour->getStockAtBeginOfPeriod(), Quantity(1.5));
    QCOMPARE(m_shop->salt->getStockAtBeginOfPeriod(), Quantity(-10000000));
    // Two products were written but only one notice went out, so listeners reload once for the
    // whole inventory.
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().value<ObjectType>(), ObjectType::Product);
}

// Tries the Cancel button, Escape and closing the window. None may end the dialog, and the stock
// must still be 0.
void TestEnterInventory::cannotBeLeftBeforeOk()
{
    frmEnterInventory dialog(m_shop->campaign.get(), {Quantity(1), Quantity(2)}, nullptr);
    QVERIFY(gui().show(dialog));
    QVERIFY(!dialog.cancelButton()->isEnabled());
    QVERIFY(DialogDriver(dialog).press(Qt::Key_Escape));
    QVERIFY(dialog.isVisible());
    // close() returns false when the window refuses the close event.
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_shop->flour->getStockAtBeginOfPeriod(), Quantity(0));
}

void TestEnterInventory::wholeNumbersForPrecisionZero()
{
    frmEnterInventory dialog(m_shop->campaign.get(), {Quantity(1), Quantity(2)}, nullptr);
    auto *salt = named<AmountEdit>(&dialog, "m_stock1");
    QCOMPARE(salt->precision(), 0);
    // With precision 0 the decimals are cut off, not rounded: 2.6 becomes 2, in the text as well
    // as in the quantity.
    salt->loadText(QStringLiteral("2.6"));
    QCOMPARE(salt->text(), QStringLiteral("2"));
    QCOMPARE(salt->quantity(), Quantity(2));
    QCOMPARE(named<AmountEdit>(&dialog, "m_stock0")->precision(), 4);
}

// Removes a product under the open dialog, so that positions and rows no longer match.
void TestEnterInventory::writesByTheProductsItWasBuiltWith()
{
    Campaign *campaign = m_shop->campaign.get();
    Product *pepper = campaign->addProduct(QStringLiteral("Pepper"), 1, 0, Amount(1), Amount(1));
    QVERIFY(pepper);
    frmEnterInventory dialog(campaign, {Quantity(4), Quantity(5), Quantity(6)}, nullptr);
    QVERIFY(gui().show(dialog));
    // Salt goes while the dialog is open, so pepper moves up into its place in the list:
    // pepper still gets its own figure.
    QVERIFY(campaign->removeProduct(m_shop->salt->getId(), TypeID::ById));
    // Confirms that the positions really moved; otherwise the check on pepper would prove nothing.
    // Written by position, pepper would get salt's 5 instead of its own 6.
    QCOMPARE(campaign->getProduct(1, TypeID::ByPosition), pepper);
    gui().prompt().answer(QMessageBox::Ok);
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(DialogDriver(dialog).accepted());
    QCOMPARE(m_shop->flour->getStockAtBeginOfPeriod(), Quantity(4));
    QCOMPARE(pepper->getStockAtBeginOfPeriod(), Quantity(6));
}

// Ann has the dialog open while Zoe stores a count of 9 for salt. Ann's first OK stores pepper and
// reports salt; her second OK stores salt as well.
void TestEnterInventory::aServedCountDoesNotUndoAnotherUsersChange()
{
    std::unique_ptr<Campaign> made(Campaign::newCampaign_File(QStringLiteral("Stock"), QString()));
    const ProductCat *spices = made->addProductCat(QStringLiteral("Spices"));
    const Supplier *millers = made->addSupplier(QStringLiteral("Millers"), Location());
    for (const char *name : {"Pepper", "Salt"})
        QVERIFY(made->addProduct(QString::fromLatin1(name), spices, millers, Amount(1), Amount(2)));
    // Each client has product objects of its own, so salt is followed by its id, not by a pointer.
    const quint32 salt = made->getProduct(1, TypeID::ByPosition)->getId();
    CampaignServer server;
    QVERIFY2(server.addCampaign(*made, QStringLiteral("stock.kvl")) && server.start(), qPrintable(server.errorText()));
    // Set before the first open(), and once for all clients made in this test.
    NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
    const auto open = [&] {
        return std::unique_ptr<Campaign>(
            Campaign::openCampaign_Network(QStringLiteral("127.0.0.1"), QStringLiteral("Stock"), server.port()));
    };
    // Lists the counts by position, pepper first and salt second, so one comparison covers both
    // products.
    const auto counts = [](const Campaign &p_campaign) {
        QStringList figures;
        for (unsigned int i = 0; i < p_campaign.getNumberOfProducts(ActivityFilter::All); ++i)
            figures << p_campaign.getProduct(i, TypeID::ByPosition)->getStockAtBeginOfPeriod().toString();
        return figures;
    };
    std::unique_ptr<Campaign> ann = open();
    std::unique_ptr<Campaign> zoe = open();
    QVERIFY2(ann->getLastFileError() == FileErrorCode::NoError, qPrintable(ann->getLastNetworkError()));
    QVERIFY2(zoe->getLastFileError() == FileErrorCode::NoError, qPrintable(zoe->getLastNetworkError()));

    frmEnterInventory dialog(ann.get(), {Quantity(4), Quantity(5)}, nullptr);
    QVERIFY(gui().show(dialog));
    // Another user counts the salt while this dialog is open.
    {
        Product *counted = zoe->getProduct(salt, TypeID::ById);
        // The watch has to take in the product before it is changed. After save(), refused() tells
        // whether the server turned the change down, which must not happen here.
        StorageWatch watch(*zoe);
        watch.keep(*counted);
        counted->setStockAtBeginOfPeriod(Quantity(9));
        counted->save();
        QVERIFY(!watch.refused());
    }
    // Zoe's change reaches Ann through the event loop, so this waits for it. Without the wait, OK
    // could run before Ann's campaign knows of the 9.
    QTRY_COMPARE(ann->getProduct(salt, TypeID::ById)->getStockAtBeginOfPeriod(), Quantity(9));

    gui().prompt().answer(QMessageBox::Ok);
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(dialog.isVisible());
    const QString told = gui().prompt().asked.last().text;
    // Only the first line of the reason is compared; section() cuts it at the first line break.
    QVERIFY2(told.startsWith(QStringLiteral("# %1 Salt was not stored: ").arg(ann->getProduct(salt, TypeID::ById)->getFormattedId())
                             + StoreCheck::changedMeanwhileReason().section(QLatin1Char('\n'), 0, 0)),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("Stored now:\nSalt\n")), qPrintable(told));
    // Pepper's count is stored: only the salt is left to count.
    QCOMPARE(columnOf(dialog, "m_table", 1), QStringList{QStringLiteral("Salt")});
    const QStringList shown{Quantity(4).toString(), Quantity(9).toString()};
    // Ann's own view shows 9 for salt, not the refused 5, and a freshly opened client confirms
    // that the server holds the same.
    QCOMPARE(counts(*ann), shown);
    QCOMPARE(counts(*open()), shown);

    // Told, the user stores the count over it.
    gui().prompt().answer(QMessageBox::Ok);
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(DialogDriver(dialog).accepted());
    const QStringList entered{Quantity(4).toString(), Quantity(5).toString()};
    QCOMPARE(counts(*open()), entered);
    // A fresh client reads the new counts at once, while Zoe's open one has to wait for them to
    // arrive.
    QTRY_COMPARE(counts(*zoe), entered);
}

void TestEnterInventory::screenshotDialog()
{
    frmEnterInventory dialog(m_shop->campaign.get(), {Quantity(1.5), Quantity(7)}, nullptr);
    QVERIFY(gui().show(dialog));
    QVERIFY(shoot(dialog, QStringLiteral("catalogue/enterinventory")));
}

KELVOR_TEST(TestEnterInventory)

} // namespace EnterInventoryTests
#include "tst_enterinventory.moc"
