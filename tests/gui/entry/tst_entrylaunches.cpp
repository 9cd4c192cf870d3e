/*
 * Opens the order and delivery dialogs through the Launcher, by launch id and a map of arguments,
 * and checks the outcome, the message of a refusal and the answer handed back. The launch does not
 * return until the dialog has closed, so each dialog is driven by a handler registered beforehand.
 * The handlers set in prepare() note the window title and cancel; tests that need more register
 * their own for the same dialog type. What a handler sees is kept in variables and compared after
 * the launch.
 */
#include "entry/entrywindows.h"
#include "entry/frmdelivery.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"

#include "shell/launchtable.h"

#include "catalogue/abstractdelivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/product.h"
#include "people/order2.h"
#include "support/campaigntestaccess.h"
#include "gui/entry/entrytestcase.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace EntryLaunchesTests {

using namespace KELVOR;
using KelvorTest::EntryShop;

/** The order and delivery dialogs as other windows open them: by launch id, with the
 *  stored id of what they show. */
class TestEntryLaunches : public KelvorTest::EntryTestCase
{
    Q_OBJECT

private:
    // The parent for every launch. Declared before m_launcher, so it is destroyed after the
    // launcher that was given its address.
    QWidget m_host;
    std::unique_ptr<Launcher> m_launcher;
    // Filled by the handlers of prepare(). If it is still empty after a launch, no order or
    // delivery dialog came up.
    QStringList m_titles;

    // The base goes first, as it makes the shop and sets up the line editor's handler. The
    // launcher can open the entry windows once registerEntryWindows() has run on it.
    void prepare() override
    {
        EntryTestCase::prepare();
        m_launcher = std::make_unique<Launcher>(launchTable(), &m_host);
        registerEntryWindows(*m_launcher);
        m_titles.clear();
        gui().prompt().onDialog<frmOrder>([this](frmOrder &p_dialog) {
            m_titles << p_dialog.windowTitle();
            QVERIFY(KelvorTest::DialogDriver(p_dialog).cancel());
        });
        gui().prompt().onDialog<frmDelivery>([this](frmDelivery &p_dialog) {
            m_titles << p_dialog.windowTitle();
            QVERIFY(KelvorTest::DialogDriver(p_dialog).cancel());
        });
    }
    // The reverse of prepare(): the launcher goes before the shop and its campaign.
    void tidy() override
    {
        m_launcher.reset();
        EntryTestCase::tidy();
    }

    // For tests that need just the outcome: `args` is local, so the dialog's result and answer are
    // dropped. Tests that read them build their own LaunchArgs.
    Launcher::Outcome launch(const char *p_id, const QVariantMap &p_in)
    {
        LaunchArgs args{p_in, {}, QDialog::Rejected};
        return m_launcher->launch(QString::fromLatin1(p_id), shop->campaign.get(), &m_host, &args);
    }

    // The arguments that open a stored record. The id need not exist, which the rows about removed
    // records rely on.
    static QVariantMap modify(quint32 p_id) { return {{"mode", "modify"}, {"id", p_id}}; }

private Q_SLOTS:
    void opening_data()
    {
        // The expected numbers follow from what is stored first. Orders 100 and 101 are placed, so
        // a new order is 102; the shop has delivery 100, so a new one is 101; the second order
        // series is empty and starts at 100. Order 7 and supplier 9 do not exist.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariantMap>("in");
        QTest::addColumn<QString>("title"); // empty: refused
        QTest::addColumn<QString>("refusal");
        // Enough for a new order. A new delivery also needs the supplier's id.
        const QVariantMap add{{"mode", "add"}};
        const QString gone = QStringLiteral("This order no longer exists in the campaign.");
        const QString another = QStringLiteral(
            "This order was sold by another vendor: a vendor opens only the orders of his own sales.");
        QTest::newRow("a new order") << "nobody" << LaunchId::OrderDialog << add << "Order # 102\t\tCampain: Shop" << "";
        QTest::newRow("a stored order") << "nobody" << LaunchId::OrderDialog << modify(100) << "Order # 100\t\tCampain: Shop" << "";
        QTest::newRow("a removed order") << "nobody" << LaunchId::OrderDialog << modify(7) << "" << gone;
        QTest::newRow("a vendor's own order") << "vendor" << LaunchId::OrderDialog << modify(101) << "Order # 101\t\tCampain: Shop" << "";
        QTest::newRow("another vendor's order") << "vendor" << LaunchId::OrderDialog << modify(100) << "" << another;
        QTest::newRow("a new second-series order") << "nobody" << LaunchId::Order2Dialog << add << "Order2 # 100\t\tCampain: Shop" << "";
        QTest::newRow("a new delivery from a supplier")
            << "nobody" << LaunchId::DeliveryDialog << QVariantMap{{"mode", "add"}, {"supplier", 100u}} << "Delivery # 101" << "";
        QTest::newRow("a supplier that is gone") << "nobody" << LaunchId::DeliveryDialog
                                                 << QVariantMap{{"mode", "add"}, {"supplier", 9u}} << ""
                                                 << "This supplier no longer exists in the campaign.";
        QTest::newRow("a stored delivery") << "nobody" << LaunchId::DeliveryDialog << modify(100) << "Delivery # 100" << "";
        QTest::newRow("a removed second-series delivery")
            << "nobody" << LaunchId::Delivery2Dialog << modify(100) << "" << "This Delivery2 no longer exists in the campaign.";
    }

    void opening()
    {
        QFETCH(QString, who);
        QFETCH(QString, id);
        QFETCH(QVariantMap, in);
        QFETCH(QString, title);
        QFETCH(QString, refusal);
        // Both orders are placed for every row, including those about deliveries, so that the
        // order numbers are the same throughout.
        auto victors = shop->order(100);
        victors->addItem(shop->tea, 1);
        // Placing moves the order into the campaign; `victors` is empty afterwards and must not be
        // used.
        QVERIFY(CampaignTestAccess::place(*shop->campaign, std::move(victors)));
        auto wendys = shop->order(101);
        // Order 101 is Wendy's and order 100 keeps the vendor it was made with. That is the
        // difference between the two rows in which a vendor logs in.
        wendys->setVendor(shop->wendy);
        wendys->addItem(shop->tea, 1);
        QVERIFY(CampaignTestAccess::place(*shop->campaign, std::move(wendys)));
        QVERIFY(shop->logIn(who));
        const Launcher::Outcome outcome = launch(qPrintable(id), in);
        // An empty title stands for a refusal: the launch is Unavailable and no dialog has noted a
        // title.
        QCOMPARE(outcome, title.isEmpty() ? Launcher::Outcome::Unavailable : Launcher::Outcome::Opened);
        QCOMPARE(m_titles, title.isEmpty() ? QStringList() : QStringList{title});
        if (!refusal.isEmpty()) {
            // Exactly one message, so a refusal neither stays silent nor asks anything further.
            QCOMPARE(gui().prompt().asked.size(), 1);
            QCOMPARE(gui().prompt().asked.first().text, refusal);
        }
    }

    // A new delivery opens with the lines its caller preset (the inventory page's missing
    // stock), in their order; a product that is gone or a quantity not above 0 is left
    // out. OK stores exactly what was shown.
    void presetLines_data()
    {
        QTest::addColumn<QVariantList>("lines");
        QTest::addColumn<QStringList>("shown"); // product names of the table's rows
        QTest::addColumn<QList<double>>("quantities");
        // Builds one preset line in the form the dialog's caller passes it: a product id and a
        // Quantity wrapped in a QVariant.
        const auto line = [](quint32 p_product, double p_quantity) {
            return QVariantMap{{"product", p_product}, {"quantity", QVariant::fromValue(Quantity(p_quantity))}};
        };
        QTest::newRow("none") << QVariantList() << QStringList() << QList<double>();
        // Salt, 101, comes before Flour, 100, so sorting by id would fail the test.
        QTest::newRow("two products, in order")
            << QVariantList{line(101, 4), line(100, 2.5)} << QStringList{"Salt", "Flour"} << QList<double>{4, 2.5};
        // Of the four lines, product 999 does not exist and the quantities 0 and -2 are not above
        // 0. What remains is Salt with 1, although an earlier Salt line was dropped.
        QTest::newRow("a gone product and a zero left out")
            << QVariantList{line(999, 1), line(100, 0), line(101, -2), line(101, 1)} << QStringList{"Salt"}
            << QList<double>{1};
    }

    void presetLines()
    {
        QFETCH(QVariantList, lines);
        QFETCH(QStringList, shown);
        // Hides the base's member of the same name. These are expected values and are not typed
        // into a line editor; the member stays empty.
        QFETCH(QList<double>, quantities);
        QStringList seen;
        // Registered again to read the rows before the dialog closes. `seen` is captured by
        // reference and outlives the launch.
        gui().prompt().onDialog<frmDelivery>([&seen](frmDelivery &p_dialog) {
            auto *table = KelvorTest::named<QTableWidget>(&p_dialog, "tableItems");
            for (int row = 0; row < table->rowCount(); ++row)
                seen << table->item(row, 1)->text();
            // A delivery without lines is refused by the dialog's own check.
            KelvorTest::DialogDriver driver(p_dialog);
            QVERIFY(seen.isEmpty() ? driver.cancel() : driver.ok());
        });
        // Kept in a variable because the result and the stored id are read from it after the
        // launch.
        LaunchArgs args{{{"mode", "add"}, {"supplier", shop->mills->getId()}, {"lines", lines}}, {}, QDialog::Rejected};
        // Opened says that the dialog was shown, not how it ended: the row without lines is
        // cancelled and still expects it.
        QCOMPARE(m_launcher->launch(QString::fromLatin1(LaunchId::DeliveryDialog), shop->campaign.get(), &m_host, &args),
                 Launcher::Outcome::Opened);
        QCOMPARE(seen, shown);
        // The dialog was cancelled in this case, so there is no stored delivery to look at.
        if (shown.isEmpty())
            return;
        QCOMPARE(args.result, int(QDialog::Accepted));
        const AbstractDelivery *stored =
            shop->campaign->getDelivery(args.out.value(QStringLiteral("id")).toUInt(), TypeID::ById);
        QVERIFY(stored);
        // Checked before the loop, which uses the record's line numbers as positions in the
        // expected lists.
        QCOMPARE(stored->getNumberOfItems(), uint(shown.size()));
        for (uint i = 0; i < stored->getNumberOfItems(); ++i) {
            QCOMPARE(stored->getItem(i)->getProduct()->getName(), shown.at(i));
            QCOMPARE(stored->getItem(i)->getQuantity(), Quantity(quantities.at(i)));
        }
    }

    // Return on a line of the lines table opens the line editor as a double click does,
    // and nothing without a line chosen; it never presses OK, which Return presses from
    // the form's fields.
    void returnOnALineOpensIt_data()
    {
        // The type travels as an int and is cast back in the test. The filter's name differs
        // between the order and the delivery dialogs.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::newRow("order") << LaunchId::OrderDialog << "txtFilterPLUs" << "tea" << int(ObjectType::Order);
        QTest::newRow("second-series order") << LaunchId::Order2Dialog << "txtFilterPLUs" << "tea" << int(ObjectType::Order2);
        QTest::newRow("delivery") << LaunchId::DeliveryDialog << "txtFilter" << "flour" << int(ObjectType::Delivery);
        QTest::newRow("second-series delivery")
            << LaunchId::Delivery2Dialog << "txtFilter" << "flour" << int(ObjectType::Delivery2);
    }

    void returnOnALineOpensIt()
    {
        QFETCH(QString, id);
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(int, type);
        SettingKeys::OrderAddPayment.setValue(false);
        SettingKeys::OrderShowReport.setValue(false);
        const ObjectType stored = ObjectType(type);
        // Taken before the launch, because the shop may already hold records of this type: with
        // one delivery, the count must go from 1 to 2.
        const uint before = shop->campaign->getNumberOfObjects(stored);
        // Set at the very end of the handler. A check that fails inside a lambda leaves just the
        // lambda, so this tells the test whether all the steps were reached.
        bool driven = false;
        // Takes a plain QDialog, so that one handler serves both the order and the delivery
        // dialog.
        const auto drive = [&](QDialog &p_dialog) {
            // Later counts are relative to this one. Adding the line opens the editor once, run +
            // 1; Return on the line opens it again, run + 2; Enter without a line must leave it at
            // run + 2.
            const qsizetype run = gui().prompt().dialogs().size();
            addBy(p_dialog, qPrintable(filter), typed);
            auto *lines = KelvorTest::named<QTableWidget>(&p_dialog, "tableItems");
            QCOMPARE(lines->rowCount(), 1);
            QCOMPARE(gui().prompt().dialogs().size(), run + 1);

            // visualRect() gives viewport coordinates, so the click goes to the viewport. It makes
            // the line current before Return is sent to the table.
            const QRect cell = lines->visualRect(lines->model()->index(0, 1));
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::keyClick(lines, Qt::Key_Return);
            QVERIFY(p_dialog.isVisible());
            QCOMPARE(gui().prompt().dialogs().size(), run + 2);
            QCOMPARE(gui().prompt().dialogs().constLast(), QStringLiteral("frmItemModif"));
            // No record yet, so Return did not get through to the OK button.
            QCOMPARE(shop->campaign->getNumberOfObjects(stored), before);

            // An invalid index leaves no line current. The keypad's Enter is a key of its own in
            // Qt, so it is tried here beside Return.
            lines->setCurrentIndex(QModelIndex());
            QTest::keyClick(lines, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(p_dialog.isVisible());
            QCOMPARE(gui().prompt().dialogs().size(), run + 2);
            QCOMPARE(shop->campaign->getNumberOfObjects(stored), before);

            auto *location = KelvorTest::named<QLineEdit>(&p_dialog, "txtLocation");
            // Return in a form field does press OK. The dialog must close as accepted, in contrast
            // to the two keys sent to the table.
            location->setFocus();
            QTest::keyClicks(location, QStringLiteral("Hall"));
            QTest::keyClick(location, Qt::Key_Return);
            QVERIFY(!p_dialog.isVisible());
            QCOMPARE(p_dialog.result(), int(QDialog::Accepted));
            driven = true;
        };
        // Both types are registered; the launch id decides which of the two handlers runs.
        gui().prompt().onDialog<frmOrder>(drive);
        gui().prompt().onDialog<frmDelivery>(drive);
        QVariantMap in{{"mode", "add"}};
        if (stored == ObjectType::Delivery || stored == ObjectType::Delivery2)
            in.insert(QStringLiteral("supplier"), shop->mills->getId());
        LaunchArgs args{in, {}, QDialog::Rejected};
        QCOMPARE(m_launcher->launch(id, shop->campaign.get(), &m_host, &args), Launcher::Outcome::Opened);
        // Also catches a launch in which the handler was not called at all.
        QVERIFY(driven);
        // One more in all, so the keys pressed in the table stored nothing besides what OK stored.
        QCOMPARE(shop->campaign->getNumberOfObjects(stored), before + 1);
        const CampaignObject *made = shop->campaign->getObject(stored, args.out.value(QStringLiteral("id")).toUInt(), TypeID::ById);
        QVERIFY(made);
    }

    // The answer names what was stored.
    void theAnswerIsTheStoredId()
    {
        // Takes over from the handler that cancels. Return in the filter adds the tea line, and
        // the line editor it opens is answered by the base's handler.
        gui().prompt().onDialog<frmOrder>([this](frmOrder &p_dialog) {
            QTest::keyClicks(KelvorTest::named<QLineEdit>(&p_dialog, "txtFilterPLUs"), QStringLiteral("tea"));
            QTest::keyClick(KelvorTest::named<QLineEdit>(&p_dialog, "txtFilterPLUs"), Qt::Key_Return);
            QVERIFY(KelvorTest::DialogDriver(p_dialog).ok());
        });
        SettingKeys::OrderAddPayment.setValue(false);
        SettingKeys::OrderShowReport.setValue(false);
        LaunchArgs args{{{"mode", "add"}}, {}, QDialog::Rejected};
        QCOMPARE(m_launcher->launch(QString::fromLatin1(LaunchId::OrderDialog), shop->campaign.get(), &m_host, &args),
                 Launcher::Outcome::Opened);
        QCOMPARE(args.result, int(QDialog::Accepted));
        // toUInt() gives 0 if the answer holds no id, so the lookup that follows also covers a
        // missing answer.
        const quint32 id = args.out.value(QStringLiteral("id")).toUInt();
        QVERIFY(shop->campaign->getOrder(id, TypeID::ById));
    }
};

KELVOR_TEST(TestEntryLaunches)

} // namespace EntryLaunchesTests
#include "tst_entrylaunches.moc"
