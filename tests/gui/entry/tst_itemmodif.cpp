/*
 * Checks how a customer's price is read from a product's information text, and how the line editor
 * dialog changes an order, delivery or PLU line. The price cases call the lookup directly. The
 * dialog cases build a line on the shop's products, open the editor on it, type and press as a
 * user would, then compare both the prompts that came up and the quantity and price left in the
 * line. The shop's figures tie the rows together: flour costs 1.20 a kg and 10 kg are in stock,
 * and a coffee takes 0.5 kg of it. Qt Test runs each slot once for every row its _data slot adds.
 */
#include "catalogue/frmenterinventory.h"
#include "catalogue/frminventory.h"
#include "catalogue/periodclosing.h"
#include "entry/customerpricelist.h"
#include "entry/frmitemmodif.h"

#include "foundation/amountedit.h"
#include "foundation/storecheck.h"

#include "catalogue/delivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "people/orderitem.h"
#include "gui/entry/entrytestcase.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "support/typednumbers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace CustomerPriceListTests {

using namespace KELVOR;
using KelvorTest::DialogDriver;
using KelvorTest::EntryShop;
using KelvorTest::named;

/** The prices a product's information text gives its customers. */
class TestCustomerPriceList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the grammar of the text: entries stand between semicolons, and each is a
    // customer code, an equals sign and a price. An entry that breaks the grammar is passed over
    // and gives no price, so the caller falls back on the catalogue's.
    void prices_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("customer");
        // A row with 0 expects an empty result, not a price of zero, so a text that says 0 and a
        // text without the customer look the same here.
        QTest::addColumn<int>("price"); // 0: none
        QTest::newRow("blanks and breaks anywhere") << "C0001 = 12 ;\nC0002=9" << "C0001" << 12;
        QTest::newRow("the second entry") << "C0001 = 12 ;\nC0002=9" << "C0002" << 9;
        QTest::newRow("another customer") << "C0001 = 12 ;\nC0002=9" << "C0003" << 0;
        QTest::newRow("codes compare exactly") << "c0001=12" << "C0001" << 0;
        // White space goes out from inside the number too, not just from its ends: "1\t5" is read
        // as 15.
        QTest::newRow("a tab inside the digits") << "C1=1\t5" << "C1" << 15;
        // A later entry replaces an earlier one for the same code, so the search cannot stop at
        // the first match.
        QTest::newRow("the last entry of a customer counts") << "C1=5;C1=7" << "C1" << 7;
        QTest::newRow("a price that is no number") << "C0001=abc" << "C0001" << 0;
        QTest::newRow("a price of 0") << "C0001=0" << "C0001" << 0;
        QTest::newRow("a negative price") << "C1=-5" << "C1" << 0;
        // The limit is 1000000, the largest price the editor's price field is given further down;
        // one more makes the entry count as none.
        QTest::newRow("a price beyond the price field") << "C1=1000001" << "C1" << 0;
        // Here the code matches, both being empty, but there is no price after the sign, so
        // nothing is found.
        QTest::newRow("an equals sign alone") << "=" << "" << 0;
        QTest::newRow("empty parts") << ";;C1;=;" << "C1" << 0;
        // An empty code is a code like another: it matches a line without customer and, as the
        // next row shows, is no default for customers who have no entry.
        QTest::newRow("an entry without code serves a line without customer") << "=12" << "" << 12;
        QTest::newRow("but not a customer") << "=12" << "C1" << 0;
        QTest::newRow("a third part is ignored") << "C1=8=9" << "C1" << 8;
    }

    void prices()
    {
        QFETCH(QString, text);
        QFETCH(QString, customer);
        QFETCH(int, price);
        const std::optional<Amount> found = CustomerPriceList::priceFor(text, customer);
        // Presence is compared before the value, so a lookup that returned a zero amount where
        // none is expected fails here.
        QCOMPARE(found.has_value(), price != 0);
        if (found)
            QCOMPARE(*found, Amount(price));
    }
};

// Drives the editor dialog on real lines. The dialog is given a bare pointer to the line, so each
// case creates the line first and lets it outlive the dialog, then reads the result from the line
// itself.
class TestItemModif : public KelvorTest::EntryTestCase
{
    Q_OBJECT

private:
    // The fields are found by their object names, so renaming one in the dialog breaks these
    // helpers and the cases that use them.
    static AmountEdit *quantity(QWidget &p_dialog) { return named<AmountEdit>(&p_dialog, "spinQuantity"); }
    static AmountEdit *price(QWidget &p_dialog) { return named<AmountEdit>(&p_dialog, "spinPrice"); }

    /** Types the text over the quantity field's text. */
    static void typeQuantity(QWidget &p_dialog, const QString &p_text)
    {
        // Without the selection the keys would be added to the text already there: 500 typed into
        // a field that shows 1 would not give 500.
        QLineEdit *field = quantity(p_dialog)->lineEdit();
        field->selectAll();
        QTest::keyClicks(field, p_text);
    }

private Q_SLOTS:
    // The quantity is entered in any unit of the product's kind and stored in its own.
    void unitsConvert_data()
    {
        // The typed text is in the chosen unit, while stored is in kg and total is stored times
        // 1.20. For 100 oz the weight is 2.83495 kg, kept to four decimals as 2.8350, and 2.8350 x
        // 1.20 = 3.402; rounding to 2.83 would give 3.396.
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("total");
        QTest::newRow("500 g of a kg product are 0.5 kg") << "g" << "500" << 0 << 0.5 << 0.60;
        QTest::newRow("kg with its 3 decimals") << "kg" << "1.25" << 3 << 1.25 << 1.50;
        QTest::newRow("100 oz are 2.8350 kg, not 2.83") << "oz" << "100" << 4 << 2.835 << 3.402;
    }

    // The unit is chosen before the typing because it changes the decimals the field accepts, from
    // the 3 of kg to the row's own. The total is read before OK, which shows that it follows the
    // typing and does not wait for the line to be stored.
    void unitsConvert()
    {
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(double, stored);
        QFETCH(double, total);
        OrderItem line(shop->flour, Quantity(1), campaign());
        frmItemModif dialog(&line, false, campaign(), QString(), nullptr);
        QVERIFY(gui().show(dialog));
        QCOMPARE(quantity(dialog)->precision(), 3);
        named<QComboBox>(&dialog, "cboUnit")->setCurrentText(unit);
        QCOMPARE(quantity(dialog)->precision(), decimals);
        typeQuantity(dialog, typed);
        QCOMPARE(named<QLabel>(&dialog, "lblItemPrice")->text(), money(Amount(total)));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(line.getQuantity(), Quantity(stored));
        QCOMPARE(line.getAmount(), Amount(total));
    }

    // Flour's information text prices it for Alice (customer "100") and for orders without
    // customer.
    void customerPrices_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("overridden");
        QTest::addColumn<double>("unitPrice");
        QTest::newRow("the customer's own price") << "100" << true << 12.0;
        QTest::newRow("another customer: the catalogue's") << "101" << false << 1.20;
        QTest::newRow("no customer: the entry without code") << "" << true << 9.0;
    }

    // A price from the information text counts as an override: the button comes up checked and the
    // line is stored as overridden, although nobody pressed anything. With the catalogue's price
    // the button stays off.
    void customerPrices()
    {
        QFETCH(QString, customer);
        QFETCH(bool, overridden);
        QFETCH(double, unitPrice);
        // Two entries: 12 for code 100 and 9 for the empty code. Customer 101 matches neither and
        // gets flour's 1.20.
        shop->flour->setInformations(QStringLiteral("100 = 12 ;\n=9"));
        OrderItem line(shop->flour, Quantity(1), campaign());
        frmItemModif dialog(&line, false, campaign(), customer, nullptr);
        QVERIFY(gui().show(dialog));
        auto *override = named<QPushButton>(&dialog, "btnOverride");
        QCOMPARE(override->isChecked(), overridden);
        QCOMPARE(price(dialog)->amount(), Amount(unitPrice));
        // Switching the override off gives the customer's price back at once.
        override->setChecked(false);
        // For a customer with a price of their own the button is checked again straight after
        // being switched off, so the catalogue's price cannot be reached this way.
        QCOMPARE(override->isChecked(), overridden);
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(line.priceIsOverrided(), overridden);
        QCOMPARE(line.getUnitAmount(), Amount(unitPrice));
    }

    // The permission decides for an ordinary user alone: the administrator and a shop with nobody
    // logged in may override without it, and a visitor may not even with it.
    void overridePermission_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("granted");
        QTest::newRow("nobody logged in, no users") << "nobody" << false << true;
        QTest::newRow("administrator") << "admin" << false << true;
        QTest::newRow("user with the permission") << "user" << true << true;
        QTest::newRow("user without it") << "user" << false << false;
        QTest::newRow("visitor, even with it") << "visitor" << true << false;
        QTest::newRow("vendor session") << "vendor" << false << false;
    }

    // The login comes before the dialog is made, since the state is read right after construction.
    // Enabled and read-only can be read from a dialog that was never shown, unlike visibility.
    void overridePermission()
    {
        QFETCH(QString, who);
        QFETCH(bool, allowed);
        QFETCH(bool, granted);
        Permissions permissions;
        permissions.setPermission(allowed, PermissionType::AllowPriceOverride);
        QVERIFY(shop->logIn(who, permissions));
        OrderItem line(shop->coffee, 1, campaign());
        frmItemModif dialog(&line, false, campaign(), nullptr);
        QCOMPARE(named<QPushButton>(&dialog, "btnOverride")->isEnabled(), granted);
        QCOMPARE(price(dialog)->lineEdit()->isReadOnly(), !granted);
    }

    // Both answers are queued before the first OK, because the question comes up while OK is being
    // handled. No keeps the dialog open and the line at its 2.50; the second OK asks again, gets
    // Yes and stores the zero price as an override.
    void aPriceOfZeroIsConfirmed()
    {
        OrderItem line(shop->coffee, 1, campaign());
        frmItemModif dialog(&line, false, campaign(), nullptr);
        QVERIFY(gui().show(dialog));
        named<QPushButton>(&dialog, "btnOverride")->setChecked(true);
        price(dialog)->setAmount(Amount(0));
        gui().prompt().answer(QMessageBox::No).answer(QMessageBox::Yes);
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());
        QCOMPARE(line.getUnitAmount(), Amount(2.50));
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("The unit price is %1. Are you sure you want to continue ?").arg(money(Amount(0))));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QVERIFY(line.priceIsOverrided());
        QCOMPARE(line.getAmount(), Amount(0));
    }

    // What OK refuses and what it takes, line by line: the focus goes to the field at fault.
    void checksOnOk_data()
    {
        // An empty refusal means that OK must accept without a prompt, and an empty unit leaves
        // the unit field alone, as in the PLU and service rows.
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("focus");
        const QString stock = QStringLiteral("La quantité est supérieure au stock");
        QTest::newRow("product: no quantity") << "flour" << "kg" << "0" << "Error : the quantity cannot be 0." << "spinQuantity";
        QTest::newRow("product: a unit that is none") << "flour" << "xx" << "1" << "Error : the unit is not valid." << "cboUnit";
        QTest::newRow("product: a unit of another kind")
            << "flour" << "L" << "1" << "A quantity in L cannot be counted in kg: they measure different things." << "cboUnit";
        // Exactly the 10 kg in stock are still taken. The two rows after it go over by one gram,
        // once typed in kg and once in grams, so the comparison has to be made after conversion to
        // the product's unit.
        QTest::newRow("product: all the stock") << "flour" << "kg" << "10" << "" << "";
        QTest::newRow("product: above the stock") << "flour" << "kg" << "10.001" << stock << "spinQuantity";
        QTest::newRow("product: above the stock in grams") << "flour" << "g" << "10001" << stock << "spinQuantity";
        // 10 kg of flour at 0.5 kg a coffee make 20; the 21st would need 10.5 kg.
        QTest::newRow("PLU: the whole PLUs the stock makes") << "coffee" << "" << "20" << "" << "";
        QTest::newRow("PLU: one more") << "coffee" << "" << "21" << stock << "spinQuantity";
        QTest::newRow("PLU without products: no stock to check") << "tea" << "" << "500" << "" << "";
        QTest::newRow("service: never short") << "setup" << "" << "1000" << "" << "";
        // A delivery line brings goods in, so 500 kg pass although the stock is 10.
        QTest::newRow("delivery: any quantity of a product") << "delivery" << "kg" << "500" << "" << "";
        QTest::newRow("delivery: no quantity") << "delivery" << "kg" << "0" << "Error : the quantity cannot be 0." << "spinQuantity";
        // A thousandth of an ounce is about 0.000028 kg, which would round to 0 at the four
        // decimals a quantity keeps.
        QTest::newRow("delivery: a thousandth of an ounce is no ten-thousandth of a kilogram, refused rather than 0")
            << "delivery" << "oz" << "0.001" << "This quantity of oz is less than 0.0001 kg: it cannot be counted in kg."
            << "spinQuantity";
    }

    void checksOnOk()
    {
        QFETCH(QString, sold);
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, focus);
        Campaign *campaign = this->campaign();
        // The lines are declared before the dialog, so they are destroyed after it and the pointer
        // it was given stays valid for its whole life. One of the two line pointers stays null,
        // which the last comparison uses to pick the line.
        std::unique_ptr<OrderItem> orderLine;
        std::unique_ptr<DeliveryItem> deliveryLine;
        std::unique_ptr<frmItemModif> dialog;
        if (sold == QLatin1String("delivery")) {
            deliveryLine = std::make_unique<DeliveryItem>(shop->flour, Quantity(1), campaign);
            dialog = std::make_unique<frmItemModif>(deliveryLine.get(), true, campaign, nullptr);
        } else {
            if (sold == QLatin1String("flour"))
                orderLine = std::make_unique<OrderItem>(shop->flour, Quantity(1), campaign);
            else if (sold == QLatin1String("setup"))
                orderLine = std::make_unique<OrderItem>(shop->setup, 1u, campaign);
            else
                orderLine = std::make_unique<OrderItem>(sold == QLatin1String("coffee") ? shop->coffee : shop->tea, 1u,
                                                        campaign);
            dialog = std::make_unique<frmItemModif>(orderLine.get(), true, campaign, nullptr);
        }
        QVERIFY(gui().show(*dialog));
        if (!unit.isEmpty())
            named<QComboBox>(dialog.get(), "cboUnit")->setCurrentText(unit);
        typeQuantity(*dialog, typed);
        QVERIFY(DialogDriver(*dialog).ok());
        if (refusal.isEmpty()) {
            QVERIFY(gui().prompt().asked.isEmpty());
            QVERIFY(DialogDriver(*dialog).accepted());
            return;
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Modify Item"));
        QCOMPARE(gui().prompt().asked.first().text, refusal);
        QWidget *field = named<QWidget>(dialog.get(), qPrintable(focus));
        // The focus may be on the line edit inside the field and not on the field itself, so a
        // child of the field counts as well.
        QVERIFY(dialog->focusWidget() == field || field->isAncestorOf(dialog->focusWidget()));
        QCOMPARE(orderLine ? orderLine->getQuantity() : deliveryLine->getQuantity(), Quantity(1));
    }

    // A PLU is in stock as far as the inventory's actual stock of its products goes: the
    // opening stock of the period, deliveries received, adjustments, orders delivered.
    // Coffee holds 0.5 kg of flour; the shop has received 10 kg.
    void pluStockIsTheInventorys_data()
    {
        // Coffees are the stock in kg divided by 0.5. The adjustment leaves 10 - 6 = 4 kg, so 8;
        // the opening stock adds 5 to the 10 received, so 30; 6 sold and 2 returned use 4 x 0.5 =
        // 2 kg, so 16.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("coffees");
        QTest::newRow("the shop's delivery") << "" << 20;
        QTest::newRow("4 kg more received") << "received" << 28;
        QTest::newRow("4 kg more not yet received") << "pending" << 20;
        QTest::newRow("an adjustment took 6 kg") << "adjustment" << 8;
        QTest::newRow("5 kg at the opening of the period") << "opening" << 30;
        QTest::newRow("a period closed after 2 coffees delivered") << "close" << 18;
        QTest::newRow("6 coffees delivered, 2 returned") << "returns" << 16;
    }

    void pluStockIsTheInventorys()
    {
        QFETCH(QString, change);
        QFETCH(int, coffees);
        Campaign *campaign = this->campaign();
        const auto deliver = [&](double p_kilograms, DeliveryStatus p_status) {
            Delivery *delivery = campaign->addDelivery(shop->mills);
            QVERIFY(delivery);
            delivery->addItem(shop->flour, Quantity(p_kilograms));
            delivery->setStatus(p_status);
        };
        // The count goes through setQuantity so that it can be negative: a return is a delivered
        // order of -2 coffees, which puts 1 kg back.
        const auto sell = [&](int p_coffees) {
            Order *order = campaign->addOrder();
            QVERIFY(order);
            OrderItem line(shop->coffee, 1u, campaign);
            line.setQuantity(Quantity(p_coffees));
            order->addItem(&line);
            order->setStatus(DeliveryStatus::Delivered);
        };
        if (change == QLatin1String("received")) {
            deliver(4, DeliveryStatus::Delivered);
        } else if (change == QLatin1String("pending")) {
            deliver(4, DeliveryStatus::NonDelivered);
        } else if (change == QLatin1String("adjustment")) {
            QVERIFY(campaign->addStockAdjustment(shop->flour, Quantity(-6)));
        } else if (change == QLatin1String("opening")) {
            shop->flour->setStockAtBeginOfPeriod(Quantity(5));
        } else if (change == QLatin1String("returns")) {
            sell(6);
            sell(-2);
        } else if (change == QLatin1String("close")) {
            // Two coffees leave 9 kg. Closing the period removes the deliveries, and the inventory
            // dialog then enters the closing stock as the new opening stock, so the 18 coffees
            // rest on that figure and no longer on the delivery of 10 kg.
            sell(2);
            PeriodClosing closing(*campaign);
            QString error;
            StoreCheck check(*campaign, nullptr, QStringLiteral("Close"));
            QVERIFY2(closing.apply(QStringLiteral("Spring"), error, check) == PeriodClosing::Outcome::Closed, qPrintable(error));
            frmEnterInventory opening(campaign, closing.stock(), nullptr);
            QVERIFY(gui().show(opening));
            gui().prompt().answer(QMessageBox::Ok);
            QVERIFY(DialogDriver(opening).ok());
            QVERIFY(DialogDriver(opening).accepted());
            QCOMPARE(campaign->getNumberOfDeliveries(), 0u);
            // The prompts of the closing are dropped because the editor checks below count from an
            // empty list: none for the first quantity, one for the second.
            gui().prompt().asked.clear();
        }
        campaign->recalculateAmounts();

        // The whole coffees the inventory's actual stock of flour makes.
        {
            frmInventory inventory(campaign);
            QVERIFY(gui().show(inventory));
            const auto *table = named<QTableWidget>(&inventory, "m_table");
            // The row is the product's internal id and the column is counted from 0. The cell
            // holds the number, a blank and the unit, so the part before the first blank is
            // parsed, in the locale's own notation.
            const QTableWidgetItem *cell = table->item(shop->flour->getInternalId(), 4);
            QVERIFY(cell);
            bool read = false;
            const double kilograms = QLocale().toDouble(cell->text().section(QLatin1Char(' '), 0, 0), &read);
            QVERIFY2(read, qPrintable(cell->text()));
            QCOMPARE(int(kilograms / 0.5), coffees);
        }
        // The inventory window and the PLU each give the figure in their own way, and both must
        // agree with the row.
        QCOMPARE(shop->coffee->getActualAvaibleStock(), coffees);

        // The line editor takes all of them and refuses one more.
        for (const int typed : {coffees, coffees + 1}) {
            // Each pass has a fresh line of 1 that is not added to an order. The refused pass can
            // therefore be told by its quantity still being 1.
            OrderItem line(shop->coffee, 1u, campaign);
            frmItemModif editor(&line, false, campaign, nullptr);
            QVERIFY(gui().show(editor));
            typeQuantity(editor, QString::number(typed));
            QVERIFY(DialogDriver(editor).ok());
            if (typed == coffees) {
                QVERIFY2(gui().prompt().asked.isEmpty(), qPrintable(gui().prompt().titles().join(u',')));
                QVERIFY(DialogDriver(editor).accepted());
                QCOMPARE(line.getQuantity(), Quantity(typed));
            } else {
                QVERIFY(editor.isVisible());
                QCOMPARE(gui().prompt().asked.size(), 1);
                QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("La quantité est supérieure au stock"));
                QCOMPARE(line.getQuantity(), Quantity(1));
            }
        }
    }

    // The price, the unit and the quantity are all changed before Cancel, so a change written to
    // the line ahead of OK would show in one of the last three checks.
    void cancelLeavesTheLineAsItWas()
    {
        OrderItem line(shop->flour, Quantity(2), campaign());
        line.addPriceOverride(Amount(1.10));
        frmItemModif dialog(&line, true, campaign(), nullptr);
        QVERIFY(gui().show(dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Modify Item"));
        QCOMPARE(price(dialog)->amount(), Amount(1.10));
        named<QPushButton>(&dialog, "btnOverride")->setChecked(false);
        named<QComboBox>(&dialog, "cboUnit")->setCurrentText(QStringLiteral("g"));
        typeQuantity(dialog, QStringLiteral("700"));
        QVERIFY(DialogDriver(dialog).cancel());
        QVERIFY(DialogDriver(dialog).rejected());
        QCOMPARE(line.getQuantity(), Quantity(2));
        QVERIFY(line.priceIsOverrided());
        QCOMPARE(line.getUnitAmount(), Amount(1.10));
    }

    // The fields' limits: a million a unit times a hundred thousand units is exact.
    void largestLineIsExact()
    {
        // A delivery line is used because an order line of this size would be checked against the
        // stock. The expected amount is built from its count of ten-thousandths, 1000000 x 100000
        // x 10000 = 10^15, so no floating-point value takes part in the comparison.
        DeliveryItem line(shop->salt, Quantity(1), campaign());
        frmItemModif dialog(&line, false, campaign(), nullptr);
        QVERIFY(gui().show(dialog));
        named<QPushButton>(&dialog, "btnOverride")->setChecked(true);
        price(dialog)->setText(QStringLiteral("1000000"));
        typeQuantity(dialog, QStringLiteral("100000"));
        const Amount largest = Amount::fromCount(Q_INT64_C(1000000000000000));
        QCOMPARE(named<QLabel>(&dialog, "lblItemPrice")->text(), money(largest));
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(line.getAmount(), largest);
    }

    // The dialog must be shown before the visibility checks, as a child of a hidden window is
    // never visible and they would pass for the wrong reason. This kind of line also takes a
    // negative quantity: -250 g are stored as -0.25 kg.
    void aPLUsProductLineHasNoPrice()
    {
        PLUItem line(shop->flour, Quantity(0.5), campaign());
        frmItemModif dialog(&line, true, campaign(), nullptr);
        QVERIFY(gui().show(dialog));
        QVERIFY(!price(dialog)->isVisible());
        QVERIFY(!named<QLabel>(&dialog, "lblItemPrice")->isVisible());
        named<QComboBox>(&dialog, "cboUnit")->setCurrentText(QStringLiteral("g"));
        typeQuantity(dialog, QStringLiteral("-250"));
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(line.getQuantity(), Quantity(-0.25));
    }

    // A quantity typed over the one shown and confirmed with Return is stored as typed, or
    // refused in words with the line untouched and the text kept: order lines of a PLU or
    // a service (whole numbers from 1), delivery lines and a PLU's product lines (the
    // decimals of the product's unit).
    void typedQuantities_data()
    {
        // The numbers in braces are the decimals to run through. Order lines get 0 alone, being
        // whole, while the other two kinds follow the precision set on the kilogram.
        KelvorTest::typedNumberColumns(true);
        KelvorTest::typedNumberRows({0}, QStringLiteral("PLU order line"));
        KelvorTest::typedNumberRows({0}, QStringLiteral("service order line"));
        KelvorTest::typedNumberRows({0, 2, 4}, QStringLiteral("delivery line"));
        KelvorTest::typedNumberRows({0, 2, 4}, QStringLiteral("PLU product line"));
    }

    void typedQuantities()
    {
        QFETCH(QString, window);
        QFETCH(int, precision);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(qint64, count);
        Campaign *campaign = this->campaign();
        // Set before the dialog is made, because the field takes its decimals from the product's
        // unit.
        shop->kilogram->setPrecision(precision);
        std::unique_ptr<OrderItem> orderLine;
        std::unique_ptr<DeliveryItem> deliveryLine;
        std::unique_ptr<PLUItem> pluLine;
        std::unique_ptr<frmItemModif> dialog;
        // Tea has no products and setup is a service, so neither has a stock to check and a large
        // number cannot be refused for that reason.
        if (window == QLatin1String("PLU order line") || window == QLatin1String("service order line")) {
            orderLine = window.startsWith(QLatin1String("PLU")) ? std::make_unique<OrderItem>(shop->tea, 1u, campaign)
                                                                 : std::make_unique<OrderItem>(shop->setup, 1u, campaign);
            dialog = std::make_unique<frmItemModif>(orderLine.get(), false, campaign, nullptr);
        } else if (window == QLatin1String("delivery line")) {
            deliveryLine = std::make_unique<DeliveryItem>(shop->flour, Quantity(1), campaign);
            dialog = std::make_unique<frmItemModif>(deliveryLine.get(), false, campaign, nullptr);
        } else {
            pluLine = std::make_unique<PLUItem>(shop->flour, Quantity(1), campaign);
            dialog = std::make_unique<frmItemModif>(pluLine.get(), false, campaign, nullptr);
        }
        const auto stored = [&] {
            return orderLine ? orderLine->getQuantity() : deliveryLine ? deliveryLine->getQuantity() : pluLine->getQuantity();
        };
        QVERIFY(gui().show(*dialog));
        QCOMPARE(quantity(*dialog)->precision(), precision);
        // Typed over the selected 1, as the dialog opens.
        QTest::keyClicks(quantity(*dialog)->lineEdit(), typed);
        // The keys before this went in without selecting anything first, so the case also proves
        // that the dialog opens with its quantity selected; otherwise the digits would join the 1.
        QVERIFY(DialogDriver(*dialog).press(Qt::Key_Return));
        // Counts are in ten-thousandths, so 10000 is one whole unit. A count of -10000 is stored
        // on a delivery or product line but refused on an order line, and 0 is refused on all of
        // them.
        const bool stores = taken && count != 0 && (count >= 10000 || !orderLine);
        if (stores) {
            QCOMPARE(gui().prompt().titles(), QStringList());
            QVERIFY(DialogDriver(*dialog).accepted());
            QCOMPARE(stored().count(), count);
            return;
        }
        // Zero, or below the whole 1 of an order line: the field or the editor says why.
        QVERIFY(dialog->isVisible());
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("New Item")});
        // A text the field itself refuses stays as typed, with a message on what the field takes.
        // A number it takes but the editor refuses, such as 0, gets a prompt too, whose words are
        // not compared here.
        if (!taken) {
            QVERIFY2(gui().prompt().asked.first().text.contains(QStringLiteral("This field takes")),
                     qPrintable(gui().prompt().asked.first().text));
            QCOMPARE(quantity(*dialog)->text(), typed);
        }
        QCOMPARE(dialog->focusWidget(), quantity(*dialog)->lineEdit());
        QCOMPARE(stored(), Quantity(1));
    }

    // Needs no expected figures: the case passes once the picture is made.
    void screenshot()
    {
        OrderItem line(shop->flour, Quantity(1.5), campaign());
        frmItemModif dialog(&line, false, campaign(), QString(), nullptr);
        QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("entry/itemmodif")));
    }
};

// Both classes are registered here for the test program. The include at the end brings in their
// meta-object code, which Q_OBJECT classes defined in a source file need to link.
KELVOR_TEST(TestCustomerPriceList)
KELVOR_TEST(TestItemModif)

} // namespace CustomerPriceListTests
#include "tst_itemmodif.moc"
