/*
 * Drives the list pages and their dialogs on a campaign stored in MariaDB, then opens that
 * campaign again and compares what was read back. prepare() fills the campaign with a few linked
 * objects. A test queues the answers to coming dialogs, triggers an action on a page, and drops
 * the page host before reopening. Ids and expected values are taken beforehand, since the results
 * are looked up afresh in the campaign that reopen() returns. The order of steps is therefore
 * fixed: queue, act, note ids, reset the host, reopen, compare.
 */
#include "pagehost.h"

#include "pages/frmmanagepay.h"
#include "pages/objectlistdialog.h"
#include "pages/frmpay.h"
#include "pages/objectpage.h"
#include "pages/objectpagerow.h"
#include "pages/orderpage.h"

#include "entry/entrywindows.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"

#include "editing/editingwindows.h"
#include "editing/frmaddviacopy.h"
#include "editing/frmobjectmodif.h"
#include "editing/kelvorobjectmodifier.h"
#include "foundation/amountedit.h"
#include "foundation/campaignmodel.h"
#include "foundation/kelvortable.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/tax.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "campaign/utilities.h"
#include "people/pay.h"
#include "people/user.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "support/databasecampaign.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "network/sharingprotocol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace PagesDatabaseTests {

using namespace KELVOR;
using namespace KelvorTest;

/** The pages on a MariaDB campaign, checked on the rows read back after the campaign was
 *  opened again: a customer the campaign keeps, copies (a customer and a product with its
 *  taxes), an order copied through the orders page and one added through its order dialog,
 *  a vendor's pay changed, a user added through the user manager and its editor. */
class TestPagesDatabase : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void deleteAndCopy();
    void aCopyLeavesItsSourceAsItWas();
    void orderCopied();
    void orderAdded();
    void payChanged();
    void userAdded();

protected:
    void prepare() override;
    // Several tests have already reset the host before reopening; resetting an empty pointer again
    // does nothing.
    void tidy() override { m_host.reset(); }

private:
    /** Shows the page of the row with the object current. */
    ObjectPage *open(ObjectPage *p_page, const CampaignObject *p_current);
    /** The copy dialog answered with that code, the editor not opened. */
    void answerCopy(const QString &p_code);

    // Declared before m_host, so that even without tidy() the members are destroyed in the right
    // order: the pages first, then the database and its campaign.
    std::unique_ptr<DatabaseCampaign> m_database;
    std::unique_ptr<PageHost> m_host;
    // These are plain pointers into the campaign that m_database holds. prepare() sets them for
    // the campaign as first opened; after reopen() the tests go by ids and codes instead.
    Campaign *m_campaign = nullptr;
    Customer *m_alice = nullptr;
    Customer *m_free = nullptr;
    Vendor *m_victor = nullptr;
    Product *m_flour = nullptr;
    PLU *m_tea = nullptr;
    Order *m_order = nullptr;
};

// Categories, payment mode and supplier come first because the customers, vendor, product, PLU and
// payment are created from them. The names and numbers here are the expected values of the tests
// below, so a change here must be followed there.
void TestPagesDatabase::prepare()
{
    m_database = std::make_unique<DatabaseCampaign>(QStringLiteral("mariadb"));
    QVERIFY2(m_database->isReady(), qPrintable(m_database->errorText()));
    m_campaign = m_database->campaign.get();
    Campaign &c = *m_campaign;
    const CustomerCat *regulars = c.addCustomerCat(QStringLiteral("Regulars"));
    const VendorCat *staff = c.addVendorCat(QStringLiteral("Staff"));
    const ProductCat *groceries = c.addProductCat(QStringLiteral("Groceries"));
    const PLUCat *drinks = c.addPLUCat(QStringLiteral("Drinks"));
    const PaymentMode *cash = c.addPaymentMode(QStringLiteral("Cash"));
    const Supplier *mills = c.addSupplier(QStringLiteral("Mills"), Location());
    m_alice = c.addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), regulars);
    m_free = c.addCustomer(QStringLiteral("Free"), QStringLiteral("Fay"), regulars);
    m_victor = c.addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), staff);
    m_flour = c.addProduct(QStringLiteral("Flour"), groceries, mills, Amount(0.8), Amount(1.2));
    QVERIFY(m_alice && m_free && m_victor && m_flour && cash && drinks);
    const Tax *luxury = c.addTax(QStringLiteral("Luxury"), 20.0f, false);
    const Tax *vat = c.addTax(QStringLiteral("VAT"), 7.5f, true);
    // In this order: the copy keeps it.
    m_flour->addTax(luxury);
    m_flour->addTax(vat);
    // Flour and Alice get codes of their own, while Fay gets none: aCopyLeavesItsSourceAsItWas()
    // depends on a source without a code.
    m_flour->setSpecificID(QStringLiteral("FL"));
    m_flour->save();
    m_tea = c.addPLU(QStringLiteral("Tea"), drinks, Amount(1.0));
    m_tea->addTax(vat);
    m_tea->save();
    // Alice needs a login so that deleteAndCopy() can show that her copy has none.
    m_alice->setLoginInfos(QStringLiteral("alice"), QStringLiteral("secret"), MD5Hashed::NotHashed);
    m_alice->setSpecificID(QStringLiteral("AL"));
    m_alice->save();
    // Alice has paid: the campaign keeps her.
    QVERIFY(c.addPayment(m_alice, cash, Amount(5.0)));
    // One line of two teas with the text "Desk": orderCopied() expects one item and that text in
    // the copy. This order is at position 0 of the campaign.
    m_order = c.addOrder(QStringLiteral("Desk"));
    QVERIFY(m_order);
    m_order->addItem(m_tea, 2);
    m_order->save();
    m_host = std::make_unique<PageHost>(gui().prompt());
    // The dialogs launched through the host end as cancelled, so what a test finds stored does not
    // depend on an accepted editor.
    m_host->result = QDialog::Rejected;
}

// Puts the page below the host's widget, which then owns it, and clicks the row of the object,
// since the page's actions work on the current row. The result is null if the window could not be
// shown or the row not clicked, so callers must check it before using the page.
ObjectPage *TestPagesDatabase::open(ObjectPage *p_page, const CampaignObject *p_current)
{
    p_page->setParent(m_host->widget());
    // Changing the parent hides a widget in Qt, so show() has to come after setParent().
    p_page->show();
    if (!gui().show(*m_host->widget()))
        return nullptr;
    auto *table = named<KELVORTable>(p_page, "m_table");
    return TableDriver(*table).click(table->model()->rowOf(p_current)) ? p_page : nullptr;
}

// Only queues the answer, so it must be called before addViaCopy(). The code is captured by value
// because the handler runs after this function has returned.
void TestPagesDatabase::answerCopy(const QString &p_code)
{
    gui().prompt().onDialog<frmAddViaCopy>([p_code](frmAddViaCopy &p_dialog) {
        auto *code = usable<QLineEdit>(&p_dialog, "m_code");
        // Emptied first, so that the typed code replaces whatever the field held instead of being
        // added to it.
        code->clear();
        QTest::keyClicks(code, p_code);
        named<QCheckBox>(&p_dialog, "m_showDialog")->setChecked(false);
        QVERIFY(DialogDriver(p_dialog).ok());
    });
}

// Works through two deletions and two copies on the same campaign before reopening it once. Alice
// has a payment, so deleting her is refused and she must still be there afterwards; Fay has none
// and must be gone. The copies are found again by their new codes.
void TestPagesDatabase::deleteAndCopy()
{
    // Taken now because Fay's object does not outlast her deletion.
    const quint32 aliceId = m_alice->getId();
    const quint32 freeId = m_free->getId();
    ObjectPage *customers = open(new ObjectPage(PageRows::customers(), m_campaign), m_alice);
    QVERIFY(customers);
    gui().prompt().answer(QMessageBox::Yes);
    customers->deleteObject();
    // The deletion was confirmed with Yes, so the last thing shown is the campaign's refusal, not
    // the question.
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Error - Unable to delete customer."));
    answerCopy(QStringLiteral("AL-2"));
    customers->addViaCopy();
    auto *table = named<KELVORTable>(customers, "m_table");
    // The page was opened on Alice's row. Without this click the second deletion would not be
    // aimed at Fay.
    QVERIFY(TableDriver(*table).click(table->model()->rowOf(m_free)));
    gui().prompt().answer(QMessageBox::Yes);
    customers->deleteObject();

    ObjectPage *products = open(new ObjectPage(PageRows::products(), m_campaign), m_flour);
    QVERIFY(products);
    answerCopy(QStringLiteral("FL-2"));
    products->addViaCopy();
    // Luxury, then VAT, as prepare() added them. The comparison of the two lists below covers the
    // order as well as the contents.
    const QList<uint> taxes = m_flour->getTaxIds();
    m_host.reset();

    Campaign *reopened = m_database->reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    QVERIFY(reopened->getCustomer(aliceId, TypeID::ById));
    QVERIFY(!reopened->getCustomer(freeId, TypeID::ById));
    // The cast relies on the object type passed to the lookup. A missing object stays null through
    // it and is caught by the next check.
    const auto *copy = static_cast<Customer *>(reopened->getObjectBySpecificID(QStringLiteral("AL-2"), ObjectType::Customer));
    QVERIFY(copy);
    QCOMPARE(copy->getFullName(), QStringLiteral("Smith, Alice"));
    // The source logs in as "alice"; the copy takes her name but not her login.
    QVERIFY(copy->getLoginInfos()->getLogin().isEmpty());
    const auto *product = static_cast<Product *>(reopened->getObjectBySpecificID(QStringLiteral("FL-2"), ObjectType::Product));
    QVERIFY(product);
    QCOMPARE(product->getTaxIds(), taxes);
    QCOMPARE(product->getPriceSold(), Amount(1.2));
}

// A source without a code of its own keeps none: the copy's code is the copy's alone.
void TestPagesDatabase::aCopyLeavesItsSourceAsItWas()
{
    const quint32 freeId = m_free->getId();
    // Writes the customer with the sharing protocol's own writer and compares the bytes, so that a
    // change to any field it writes shows up without listing the fields. Hex with spaces keeps a
    // failed comparison readable.
    const auto record = [](const CampaignObject *p_object) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writeObjectToStream(out, ObjectType::Customer, p_object);
        return bytes.toHex(' ');
    };
    const QByteArray before = record(m_free);
    ObjectPage *customers = open(new ObjectPage(PageRows::customers(), m_campaign), m_free);
    QVERIFY(customers);
    answerCopy(QStringLiteral("FR-2"));
    customers->addViaCopy();
    // Proves that a copy was really made; without it, an unchanged source would say nothing.
    QVERIFY(m_campaign->getObjectBySpecificID(QStringLiteral("FR-2"), ObjectType::Customer));
    // Compared twice: here on the object in memory, and after the reopening on the stored row. A
    // change could be in one and not in the other.
    QCOMPARE(record(m_campaign->getCustomer(freeId, TypeID::ById)), before);
    m_host.reset();
    Campaign *reopened = m_database->reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    QCOMPARE(record(reopened->getCustomer(freeId, TypeID::ById)), before);
}

void TestPagesDatabase::orderCopied()
{
    ObjectPage *orders = open(OrderPageActions::makePage(m_campaign), m_order);
    QVERIFY(orders);
    orders->addViaCopy();
    QCOMPARE(m_campaign->getNumberOfOrders(), 2u);
    // Position 0 is the order from prepare(), so the copy is at position 1.
    const quint32 copyId = m_campaign->getOrder(1)->getId();
    m_host.reset();
    Campaign *reopened = m_database->reopen();
    const Order *copy = reopened->getOrder(copyId, TypeID::ById);
    QVERIFY(copy);
    // Counts lines, not pieces: the two teas are one line.
    QCOMPARE(copy->getNumberOfItems(), 1u);
    QCOMPARE(copy->getInformations(), QStringLiteral("Desk"));
}

// "&Add Order" runs the real order dialog: a line typed in, the agent, OK.
void TestPagesDatabase::orderAdded()
{
    // With the real windows registered on the launcher, the button runs frmOrder itself instead of
    // ending with the host's preset result.
    registerEntryWindows(m_host->launcher());
    SettingKeys::OrderStandardDialog.setValue(true);
    // Payment and report are switched off so that the order dialog and its line dialog are the
    // only two to open, as the list of dialogs below requires.
    SettingKeys::OrderAddPayment.setValue(false);
    SettingKeys::OrderShowReport.setValue(false);
    // The id the new order will receive, so it must be read before the order is added. It finds
    // the order again after the reopening.
    const quint32 id = m_campaign->getNextObjectId(ObjectType::Order);
    ObjectPage *orders = open(OrderPageActions::makePage(m_campaign), m_order);
    QVERIFY(orders);
    // Queued first although it opens second: the handlers are told apart by dialog type.
    gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_line) {
        QLineEdit *quantity = named<AmountEdit>(&p_line, "spinQuantity")->lineEdit();
        // With the present quantity selected, the typed 3 replaces it; otherwise the digit would
        // join the number already there.
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("3"));
        QVERIFY(DialogDriver(p_line).ok());
    });
    gui().prompt().onDialog<frmOrder>([](frmOrder &p_dialog) {
        auto *filter = usable<QLineEdit>(&p_dialog, "txtFilterPLUs");
        QTest::keyClicks(filter, QStringLiteral("Tea"));
        // Tea is the one PLU in the campaign. Return takes it and brings up the line dialog
        // answered above, so the order has its line before OK is pressed.
        QTest::keyClick(filter, Qt::Key_Return);
        usable<QLineEdit>(&p_dialog, "txtAgent")->setText(QStringLiteral("Counter"));
        QVERIFY(DialogDriver(p_dialog).ok());
        QVERIFY(DialogDriver(p_dialog).accepted());
    });
    QTest::mouseClick(usable<QPushButton>(orders, "m_btnAdd"), Qt::LeftButton);
    QCOMPARE(gui().prompt().dialogs(), (QStringList{QStringLiteral("frmOrder"), QStringLiteral("frmItemModif")}));
    QCOMPARE(gui().prompt().asked.size(), qsizetype(0));
    QCOMPARE(m_campaign->getNumberOfOrders(), 2u);
    // The handlers choose neither customer nor vendor. The order is expected to carry Alice, the
    // first customer added, and Victor, the only vendor.
    const quint32 customerId = m_alice->getId();
    const quint32 vendorId = m_victor->getId();
    const quint32 teaId = m_tea->getId();
    m_host.reset();

    Campaign *reopened = m_database->reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    const Order *added = reopened->getOrder(id, TypeID::ById);
    QVERIFY(added);
    QCOMPARE(added->getInformations(), QStringLiteral("Counter"));
    QCOMPARE(added->getCustomerId(), customerId);
    QCOMPARE(added->getVendorId(), vendorId);
    QCOMPARE(added->getNumberOfItems(), 1u);
    const OrderItem *line = added->itemAt(0);
    QVERIFY(line->isPLU());
    QCOMPARE(line->getPLUId(), teaId);
    QCOMPARE(line->getQuantity(), Quantity(3.0));
}

// Changes the pay through two nested dialogs, the list of vendors and frmPay on top of it, and
// reads the new base salary from the reopened campaign.
void TestPagesDatabase::payChanged()
{
    const quint32 id = m_victor->getId();
    auto *dialog = new frmManagePay(m_campaign, m_host->widget());
    QVERIFY(gui().show(*dialog));
    gui().prompt().onDialog<frmPay>([](frmPay &p_pay) {
        named<AmountEdit>(&p_pay, "m_baseSalary")->setDoubleValue(75.0);
        QVERIFY(DialogDriver(p_pay).ok());
    });
    // Victor is the only vendor, so row 0 is his. The button works on the current row, which must
    // be set before the click.
    named<QTableWidget>(dialog, "m_table")->setCurrentCell(0, 0);
    QTest::mouseClick(usable<QPushButton>(dialog, "m_btnChangePay"), Qt::LeftButton);
    m_host.reset();
    Campaign *reopened = m_database->reopen();
    QCOMPARE(reopened->getVendor(id, TypeID::ById)->getPay()->getBaseSalary(), Amount(75.0));
}

// The user manager's Add runs the real editor; the stored row holds the password's digest,
// never the password.
void TestPagesDatabase::userAdded()
{
    registerEditingWindows(m_host->launcher());
    auto *users = new ObjectListDialog(ListRows::users(), m_campaign, m_host->widget());
    QVERIFY(gui().show(*users));
    const QString password = QStringLiteral("s3cret-pw");
    // Capturing the password by reference works because the handler runs during the click below,
    // while this function's variables still exist.
    gui().prompt().onDialog<frmObjectModif>([&password](frmObjectModif &p_editor) {
        QWidget *form = p_editor.editor();
        QTest::keyClicks(usable<QLineEdit>(form, "lineEdit1"), QStringLiteral("Doe"));
        QTest::keyClicks(usable<QLineEdit>(form, "lineEdit2"), QStringLiteral("Jane"));
        QTest::keyClicks(usable<QLineEdit>(form, "lineEdit4"), password);
        // The password goes into two fields, and both must match for the form to be accepted.
        QTest::keyClicks(usable<QLineEdit>(form, "lineEdit5"), password);
        // Uses the enum's value as the index, so the entries of the chooser must stay in the order
        // of TypeUser.
        usable<QComboBox>(form, "choice1")->setCurrentIndex(int(TypeUser::User));
        QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
        // Checked inside the handler: the form's own Add button, not an OK button, has to end the
        // dialog as accepted.
        QCOMPARE(p_editor.result(), int(QDialog::Accepted));
    });
    QTest::mouseClick(usable<QPushButton>(users, "m_btnAdd"), Qt::LeftButton);
    // The campaign's first user: its maker is logged in as that user, and told so.
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("First User")});
    QCOMPARE(m_campaign->getNumberOfUsers(), 1u);
    QCOMPARE(m_campaign->getCurrentUser(), m_campaign->getUser(0));
    const quint32 id = m_campaign->getUser(0)->getId();
    m_host.reset();

    Campaign *reopened = m_database->reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    const User *user = reopened->getUser(id, TypeID::ById);
    QVERIFY(user);
    QCOMPARE(user->getFullName(), QStringLiteral("Doe, Jane"));
    QCOMPARE(user->getType(), TypeUser::User);
    // Reads the column directly with SQL, because the point is what the table holds, not what the
    // campaign makes of it.
    const QString stored = m_database
                               ->scalar(QStringLiteral("SELECT l.Password FROM TUser u JOIN TLoginInfos l "
                                                       "ON l.ID = u.IDLoginInfos WHERE u.ID = %1")
                                            .arg(id))
                               .toString();
    QCOMPARE(stored, hashMD5(password));
    // The digest must also work in practice: the reopened campaign accepts the plain password for
    // this user.
    QVERIFY(reopened->loginUser(reopened->getUser(id, TypeID::ById), password));
}

KELVOR_TEST(TestPagesDatabase, mariadb)

} // namespace PagesDatabaseTests
#include "tst_pagesdatabase.moc"
