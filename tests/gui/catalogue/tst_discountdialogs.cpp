/*
 * Drives the three dialogs that build the parts of a discount: a condition, an action and a
 * trigger. The tables name what is entered and either the words of the refusal or the object
 * expected; each test opens the dialog, fills it, presses OK and follows one of these two paths. A
 * refused entry must leave the dialog open with one message, an accepted one must close it and
 * hand out the object built. Further tests cover typing by keyboard, an object removed while the
 * dialog is open, and which products are offered. The stored ids are known only at run time, so
 * the tables name objects by kind and objectOf() finds the id.
 */
#include "cataloguetest.h"

#include "support/tableshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"
#include "support/typednumbers.h"

#include "catalogue/frmadddiscountaction.h"
#include "catalogue/frmadddiscountcondition.h"
#include "catalogue/frmadddiscounttrigger.h"

#include "foundation/amountedit.h"

#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/plucat.h"
#include "catalogue/service.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"

#include <QGroupBox>

namespace DiscountDialogsTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** The named widget holding the focus, or whose child does (an amount field's line). */
QString focusOf(const QWidget &p_window)
{
    // The focus often sits in an unnamed inner widget, such as the line of an amount field, so the
    // search climbs through the parents to the first name starting with "m_". The window itself is
    // included; with no match the result is empty.
    for (const QWidget *widget = p_window.focusWidget(); widget; widget = widget->parentWidget()) {
        if (widget->objectName().startsWith(QStringLiteral("m_")))
            return widget->objectName();
    }
    return QString();
}

// Puts a condition into one text: type, id of the object, minimum and maximum. A condition on any
// PLU with a minimum of 3 reads "2 #0 3.0000..0.0000".
QString conditionText(const DiscountCondition &p_condition)
{
    // A condition on the amount keeps its bounds as amounts with two decimals, the other types as
    // quantities with four, so the getters must follow the type.
    const bool amount = p_condition.getType() == DiscountConditionType::RequiredAmount;
    // A condition names one object at most, so the sum is the id of that object or 0. A second id
    // set by mistake would change the sum and fail the comparison.
    const uint object = p_condition.getPLUId() + p_condition.getPLUCatId() + p_condition.getProductId()
                        + p_condition.getProductCatId() + p_condition.getServiceId();
    return QStringLiteral("%1 #%2 %3..%4")
        .arg(int(p_condition.getType()))
        .arg(object)
        .arg(amount ? p_condition.getMinAmount().toString() : p_condition.getMinQuantity().toString(),
             amount ? p_condition.getMaxAmount().toString() : p_condition.getMaxQuantity().toString());
}

} // namespace

class TestDiscountDialogs : public GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override
    {
        m_shop = &gui().shop();
        // Makes flour the one product that the trigger dialog can offer.
        m_shop->flour->setCanBeSold(true); // salt may not be sold on its own
    }

private Q_SLOTS:
    void condition_data();
    void condition();
    void conditionObjectGoneIsRefused();
    void action_data();
    void action();
    void trigger_data();
    void trigger();
    void typedValues_data();
    void typedValues();
    void triggerListsSellableActiveProducts();
    void screenshots();

private:
    /** The stored id of the object each condition or action type names in the shop. */
    uint objectOf(const QString &p_kind) const;

    // Borrowed from the GUI fixture, which holds the shop; set in prepare().
    TableShop *m_shop = nullptr;
};

uint TestDiscountDialogs::objectOf(const QString &p_kind) const
{
    if (p_kind == QStringLiteral("plu"))
        return m_shop->coffee->getId();
    if (p_kind == QStringLiteral("plucat"))
        return m_shop->drinks->getId();
    if (p_kind == QStringLiteral("product"))
        return m_shop->flour->getId();
    if (p_kind == QStringLiteral("productcat"))
        return m_shop->groceries->getId();
    if (p_kind == QStringLiteral("service"))
        return m_shop->setup->getId();
    // Kinds with no object, the empty text among them, give 0, which is also what an unset id
    // reads.
    return 0;
}

void TestDiscountDialogs::condition_data()
{
    // The number is cast to DiscountConditionType in the test, and it returns as the first number
    // in the expected text.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("refusal");
    // "%1" stands for the stored id, filled in by the test; the text is empty where a refusal is
    // expected.
    QTest::addColumn<QString>("built");

    const QString none = QStringLiteral("Please enter a minimum or a maximum.");
    // A bound of 0 means no bound: this condition has a minimum of 12.50 and no maximum. At least
    // one of the two must be set.
    QTest::newRow("amount") << 0 << "" << 2 << "m_minimum" << "12.5" << "0" << "" << "0 #0 12.50..0.00";
    QTest::newRow("amount up to 9,999,999") << 0 << "" << 2 << "m_minimum" << "0" << "9999999" << ""
                                            << "0 #0 0.00..9999999.00";
    // One above the largest amount the field takes. The field then counts as empty, and with a
    // minimum of 0 the refusal is the one for missing bounds.
    QTest::newRow("an amount over 9,999,999 is not taken") << 0 << "" << 2 << "m_minimum" << "0" << "10000000" << none
                                                           << "";
    QTest::newRow("amount, no bounds") << 0 << "" << 2 << "m_minimum" << "0" << "0" << none << "";
    // The one type here that starts with the focus on the list of objects; PLUs are counted whole,
    // so there are no decimals.
    QTest::newRow("PLU") << 1 << "plu" << 0 << "m_objects" << "2" << "5" << "" << "1 #%1 2.0000..5.0000";
    QTest::newRow("PLU, no bounds") << 1 << "plu" << 0 << "m_objects" << "0" << "0" << none << "";
    QTest::newRow("any PLU") << 2 << "" << 0 << "m_minimum" << "3" << "0" << "" << "2 #0 3.0000..0.0000";
    QTest::newRow("PLU category") << 3 << "plucat" << 0 << "m_minimum" << "0" << "4" << "" << "3 #%1 0.0000..4.0000";
    // Products can be sold in fractions, so their quantities keep four decimals where those of
    // PLUs and services have none.
    QTest::newRow("product, four decimals") << 4 << "product" << 4 << "m_minimum" << "0.1234" << "0" << ""
                                            << "4 #%1 0.1234..0.0000";
    QTest::newRow("product category") << 5 << "productcat" << 4 << "m_minimum" << "1.5" << "2.25" << ""
                                      << "5 #%1 1.5000..2.2500";
    QTest::newRow("service") << 6 << "service" << 0 << "m_minimum" << "1" << "0" << "" << "6 #%1 1.0000..0.0000";
}

void TestDiscountDialogs::condition()
{
    QFETCH(int, type);
    QFETCH(QString, object);
    QFETCH(int, decimals);
    QFETCH(QString, focus);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, refusal);
    QFETCH(QString, built);
    frmAddDiscountCondition dialog(DiscountConditionType(type), m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Condition"));
    // The list of objects is shown just for the types that name one.
    QCOMPARE(named<QWidget>(&dialog, "m_objects")->isVisibleTo(&dialog), !object.isEmpty());
    QCOMPARE(named<AmountEdit>(&dialog, "m_minimum")->precision(), decimals);
    QCOMPARE(focusOf(dialog), focus);
    // The first object is chosen from the start; the test leaves it so, and the id expected at the
    // end is the one of that first entry.
    if (!object.isEmpty())
        QCOMPARE(named<QComboBox>(&dialog, "m_objects")->currentIndex(), 0);
    named<AmountEdit>(&dialog, "m_minimum")->loadText(minimum);
    named<AmountEdit>(&dialog, "m_maximum")->loadText(maximum);
    QVERIFY(DialogDriver(dialog).ok());
    if (!refusal.isEmpty()) {
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().text, refusal);
        QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Add Condition"));
        QVERIFY(dialog.isVisible());
        // After the refusal the focus goes to the minimum, even for the PLU type, which started on
        // the list.
        QCOMPARE(focusOf(dialog), QStringLiteral("m_minimum"));
        return;
    }
    QVERIFY(DialogDriver(dialog).accepted());
    // The id is filled in only where the text has a place for it, since arg() on a text without
    // one prints a warning.
    QCOMPARE(conditionText(*dialog.getCondition()), built.contains(QStringLiteral("%1")) ? built.arg(objectOf(object)) : built);
}

void TestDiscountDialogs::conditionObjectGoneIsRefused()
{
    frmAddDiscountCondition dialog(DiscountConditionType::RequiredService, m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    // A valid minimum, so that the missing object is the only reason left to refuse.
    named<AmountEdit>(&dialog, "m_minimum")->loadText(QStringLiteral("1"));
    // Removed after the dialog was built, so the choice made at opening no longer leads to a
    // service when OK is pressed.
    QVERIFY(m_shop->campaign->removeService(m_shop->setup->getId(), TypeID::ById));
    QVERIFY(DialogDriver(dialog).ok());
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("Please select an object."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(focusOf(dialog), QStringLiteral("m_objects"));
}

void TestDiscountDialogs::action_data()
{
    QTest::addColumn<int>("type");
    // 0 is the whole order, 1 is by item; the choice of an object is shown for 1 alone.
    QTest::addColumn<int>("application");
    QTest::addColumn<QString>("value");
    // The position in the list of object types: 0 is a PLU, 2 a product, 4 a service. It has no
    // effect for a whole order.
    QTest::addColumn<int>("objectType"); // -1: the list emptied
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("built");

    // 100 is the highest percentage accepted; the next row, at 100.01, is the first one refused.
    QTest::newRow("percentage, whole order") << 0 << 0 << "100" << 0 << "" << "0 #0 100";
    QTest::newRow("percentage over 100") << 0 << 0 << "100.01" << 0 << "The value cannot be over 100 %." << "";
    QTest::newRow("percentage 0") << 0 << 1 << "0" << 0 << "The value cannot be 0." << "";
    QTest::newRow("percentage by PLU") << 0 << 1 << "15" << 0 << "" << "0 #plu 15";
    QTest::newRow("fixed rebate, whole order") << 1 << 0 << "250" << 0 << "" << "1 #0 250.00";
    QTest::newRow("fixed rebate 0") << 1 << 0 << "0" << 0 << "The value cannot be 0." << "";
    QTest::newRow("fixed rebate by product") << 1 << 1 << "2" << 2 << "" << "1 #product 2.00";
    // A price of 0 is a valid override, unlike a percentage or a rebate of 0, which would change
    // nothing.
    QTest::newRow("price override 0, whole order") << 2 << 0 << "0" << 0 << "" << "2 #0 0.00";
    QTest::newRow("price override by service") << 2 << 1 << "3" << 4 << "" << "2 #service 3.00";
    QTest::newRow("by item with no object") << 2 << 1 << "3" << -1 << "Please select an object." << "";
}

void TestDiscountDialogs::action()
{
    QFETCH(int, type);
    QFETCH(int, application);
    QFETCH(QString, value);
    QFETCH(int, objectType);
    QFETCH(QString, refusal);
    QFETCH(QString, built);
    if (objectType < 0) {
        // The service is removed before the dialog is built, and position 4 then selects the
        // service type, whose list has nothing to choose.
        QVERIFY(m_shop->campaign->removeService(m_shop->setup->getId(), TypeID::ById));
        objectType = 4;
    }
    frmAddDiscountAction dialog(DiscountType(type), DiscountApplicationType(application), m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    QCOMPARE(named<QWidget>(&dialog, "m_objectType")->isVisibleTo(&dialog), application == 1);
    // The object type is set first, as the entry of the value is the last step before OK.
    if (application == 1)
        named<QComboBox>(&dialog, "m_objectType")->setCurrentIndex(objectType);
    named<AmountEdit>(&dialog, "m_value")->loadText(value);
    QVERIFY(DialogDriver(dialog).ok());
    if (!refusal.isEmpty()) {
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().text, refusal);
        QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Add Action"));
        QVERIFY(dialog.isVisible());
        return;
    }
    QVERIFY(DialogDriver(dialog).accepted());
    const DiscountAction &made = *dialog.getAction();
    // Each type of discount keeps its value behind a getter of its own, so the value is read
    // according to the type: 100 as a plain number, 250 as "250.00".
    const QString amount = made.getDiscountType() == DiscountType::Percentage ? QString::number(made.getPercentage())
                         : made.getDiscountType() == DiscountType::FixedRebate ? made.getFixedAmount().toString()
                                                                                 : made.getPriceOverride().toString();
    // Names the kind whose id is set, to be compared with the kind in the table; "0" means the
    // whole order.
    const QString object = made.getPLUId() ? QStringLiteral("plu")
                         : made.getProductId() ? QStringLiteral("product")
                         : made.getServiceId() ? QStringLiteral("service") : QStringLiteral("0");
    QCOMPARE(QStringLiteral("%1 #%2 %3").arg(int(made.getDiscountType())).arg(object, amount), built);
    // The sum equals the expected id only if the other two ids are 0, so an action naming two
    // objects would fail here.
    if (object != QStringLiteral("0"))
        QCOMPARE(made.getPLUId() + made.getProductId() + made.getServiceId(), objectOf(object));
}

void TestDiscountDialogs::trigger_data()
{
    QTest::addColumn<int>("objectType");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("reduction"); // -1: none
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");
    // The quantity expected in the trigger; it is not read in the rows with a refusal.
    QTest::addColumn<double>("kept");

    // The two sides of the lower limit for a product: 0.4 is refused as 0, while 0.5 is taken and
    // kept as 0.5, not rounded to 1.
    QTest::newRow("a product, 0.4") << 1 << "0.4" << -1 << "" << "The quantity cannot be 0." << 0.0;
    QTest::newRow("a product, 0.5 kept") << 1 << "0.5" << -1 << "" << "" << 0.5;
    QTest::newRow("a PLU, whole") << 0 << "2" << -1 << "" << "" << 2.0;
    // The reduction is 0 for a percentage, 1 for a rebate and 2 for a price override; the limits
    // are those of the action dialog, an override of 0 included.
    QTest::newRow("100 %") << 0 << "1" << 0 << "100" << "" << 1.0;
    QTest::newRow("100.01 %") << 0 << "1" << 0 << "100.01" << "The value cannot be over 100 %." << 0.0;
    QTest::newRow("a rebate of 0") << 2 << "1" << 1 << "0" << "The value cannot be 0." << 0.0;
    QTest::newRow("an override of 0") << 2 << "1" << 2 << "0" << "" << 1.0;
}

void TestDiscountDialogs::trigger()
{
    QFETCH(int, objectType);
    QFETCH(QString, quantity);
    QFETCH(int, reduction);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    QFETCH(double, kept);
    frmAddDiscountTrigger dialog(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    named<QComboBox>(&dialog, "m_objectType")->setCurrentIndex(objectType);
    named<AmountEdit>(&dialog, "m_quantity")->loadText(quantity);
    if (reduction >= 0) {
        // The box is checked first, because the fields inside an unchecked group box are disabled.
        named<QGroupBox>(&dialog, "m_discountBox")->setChecked(true);
        named<QComboBox>(&dialog, "m_discountType")->setCurrentIndex(reduction);
        named<AmountEdit>(&dialog, "m_value")->loadText(value);
    }
    QVERIFY(DialogDriver(dialog).ok());
    if (!refusal.isEmpty()) {
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().text, refusal);
        QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Add Trigger"));
        QVERIFY(dialog.isVisible());
        return;
    }
    QVERIFY(DialogDriver(dialog).accepted());
    const DiscountTrigger &made = *dialog.getTrigger();
    QCOMPARE(made.getQuantity(), Quantity(kept));
    // A trigger carries a discount just when the box was checked; left unchecked, the trigger
    // stands without one.
    QCOMPARE(made.hasDiscount(), reduction >= 0);
    if (reduction >= 0)
        QCOMPARE(int(made.getDiscountType()), reduction);
    // Whatever the type chosen, the trigger must point to an object, as its list was left at the
    // entry chosen by the dialog.
    QVERIFY(made.getPLU() || made.getProduct() || made.getService());
}

void TestDiscountDialogs::typedValues_data()
{
    // The columns and the rows come from shared helpers, so these fields face the same typed
    // numbers as others that use them.
    typedNumberColumns(true);
    // The number in braces is the precision of the field, and the text says which dialog and field
    // the test opens: 2 decimals for a rebate, 4 for a percentage, 0 for a PLU quantity.
    typedNumberRows({2}, QStringLiteral("fixed rebate"));
    typedNumberRows({4}, QStringLiteral("percentage"));
    typedNumberRows({0}, QStringLiteral("quantity of a PLU trigger"));
}

/** A value typed over the one shown and confirmed with Return is taken as typed, or refused
 *  in words: the dialog stays open with the text typed. A percentage goes up to 100. */
void TestDiscountDialogs::typedValues()
{
    QFETCH(QString, window);
    QFETCH(int, precision);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(qint64, count);
    const bool trigger = window.startsWith(QLatin1String("quantity"));
    const bool percentage = window == QLatin1String("percentage");
    // Held by the base class, because the window named in the row decides which dialog is built;
    // the casts further down repeat the same choice.
    std::unique_ptr<KELVORDialog> dialog;
    if (trigger)
        dialog = std::make_unique<frmAddDiscountTrigger>(m_shop->campaign.get(), nullptr);
    else
        dialog = std::make_unique<frmAddDiscountAction>(percentage ? DiscountType::Percentage : DiscountType::FixedRebate,
                                                        DiscountApplicationType::WholeOrder, m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(*dialog));
    auto *field = named<AmountEdit>(dialog.get(), trigger ? "m_quantity" : "m_value");
    QCOMPARE(field->precision(), precision);
    // With the whole text selected, the first key replaces the value shown instead of adding to
    // it.
    field->focusAndSelectAll();
    QTest::keyClicks(field->lineEdit(), typed);
    // Return is pressed right after the last key, so the value must be read from the typed text
    // without the field losing the focus first.
    QVERIFY(DialogDriver(*dialog).press(Qt::Key_Return));
    // count is in ten-thousandths, so 100 % is 1000000; 100.01 % would be 1000100 and out of
    // range.
    const bool inRange = !percentage || count <= 100 * 10000;
    // Accepted only if the field takes the text, the value is not 0 and a percentage is within its
    // limit; everything else must end in the refusal below.
    if (taken && count != 0 && inRange) {
        QCOMPARE(gui().prompt().titles(), QStringList());
        QVERIFY(DialogDriver(*dialog).accepted());
        if (trigger)
            QCOMPARE(static_cast<frmAddDiscountTrigger &>(*dialog).getTrigger()->getQuantity().count(), count);
        else if (percentage)
            QCOMPARE(static_cast<frmAddDiscountAction &>(*dialog).getAction()->getPercentage(), float(count) / 10000);
        else
            QCOMPARE(static_cast<frmAddDiscountAction &>(*dialog).getAction()->getFixedAmount().count(), count);
        return;
    }
    QVERIFY(dialog->isVisible());
    QCOMPARE(gui().prompt().titles(), QStringList{trigger ? QStringLiteral("Add Trigger") : QStringLiteral("Add Action")});
    // Two kinds of refusal: a text the field cannot take, or a percentage over the limit, is
    // answered with what the field takes; a plain 0 gets other words.
    QCOMPARE(gui().prompt().asked.first().text.contains(QStringLiteral("This field takes")), !taken || !inRange);
    if (!taken)
        QCOMPARE(field->text(), typed);
    // The focus must return to the line typed in, so that the person can correct it at once.
    QCOMPARE(dialog->focusWidget(), field->lineEdit());
}

void TestDiscountDialogs::triggerListsSellableActiveProducts()
{
    Product *retired = m_shop->campaign->addProduct(QStringLiteral("Retired"), 1, 0, Amount(1), Amount(2));
    retired->setCanBeSold(true);
    // Sellable but not active, while salt is active but not sellable: each fails one of the two
    // conditions, and flour alone meets both.
    retired->setStatus(false);
    frmAddDiscountTrigger dialog(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(dialog));
    // The dialog opens on PLUs, which take whole quantities; changing to products must raise the
    // precision to 4, as checked at the end.
    QCOMPARE(named<AmountEdit>(&dialog, "m_quantity")->precision(), 0);
    named<QComboBox>(&dialog, "m_objectType")->setCurrentIndex(1);
    auto *objects = named<QComboBox>(&dialog, "m_objects");
    QStringList listed;
    for (int i = 0; i < objects->count(); ++i)
        listed << objects->itemText(i);
    QCOMPARE(listed, QStringList{"Flour"});
    QCOMPARE(named<AmountEdit>(&dialog, "m_quantity")->precision(), 4);
}

void TestDiscountDialogs::screenshots()
{
    // The three dialogs are shown one after the other and none is confirmed, so the pictures show
    // them as they open.
    frmAddDiscountCondition condition(DiscountConditionType::RequiredProduct, m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(condition));
    QVERIFY(shoot(condition, QStringLiteral("catalogue/discountcondition")));
    frmAddDiscountAction action(DiscountType::Percentage, DiscountApplicationType::ByItem, m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(action));
    QVERIFY(shoot(action, QStringLiteral("catalogue/discountaction")));
    frmAddDiscountTrigger trigger(m_shop->campaign.get(), nullptr);
    QVERIFY(gui().show(trigger));
    QVERIFY(shoot(trigger, QStringLiteral("catalogue/discounttrigger")));
}

KELVOR_TEST(TestDiscountDialogs)

} // namespace DiscountDialogsTests
#include "tst_discountdialogs.moc"
