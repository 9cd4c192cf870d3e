#include "support/databasecampaign.h"
#include "support/entryshop.h"
#include "support/storageoutage.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/exchange/batchdriver.h"
#include "gui/pos/posscreendriver.h"

#include "catalogue/frmadjustment.h"
#include "entry/frmitemmodif.h"
#include "pos/posscreen.h"
#include "shell/launchtable.h"

#include "foundation/amountedit.h"
#include "foundation/campaignmodel.h"
#include "foundation/kelvortable.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "catalogue/plu.h"
#include "catalogue/poslayout.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "people/cashadjustment.h"
#include "people/discount.h"
#include "people/pay.h"
#include "people/payment.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace RefusedWritesTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** One window that stores what the user entered, as the test drives it. */
struct StoringWindow
{
    /** The window's launch id, and what it is given. */
    const char *launch;
    std::function<QVariantMap(const EntryShop &)> in;
    /** The class of the window that stores; the windows on the way to it (a list the
     *  editor is opened from) are driven by `through`. */
    const char *storing;
    std::function<void(QDialog &)> through;
    /** Types the entries; presses what stores them (OK, Add...), answering the questions
     *  on the way. */
    std::function<void(QDialog &)> fill;
    std::function<void(QDialog &, ScriptedPrompt &)> confirm;
    /** What the window shows of the entries, and what the campaign holds of the kind. */
    std::function<QString(QDialog &)> shown;
    std::function<QString(const Campaign &)> held;
    /** What the campaign needs beside the shop, made before anything is held (optional). */
    std::function<void(EntryShop &)> prepare = {};
    /** A window that is no dialog (a kept window): what opens the storing dialog from it. */
    std::function<void(QWidget &, EntryShop &)> start = {};
};

template <class T> QString text(QWidget &p_window, const char *p_name)
{
    const T *widget = named<T>(&p_window, p_name);
    if constexpr (std::is_same_v<T, QComboBox>)
        return widget ? widget->currentText() : QString();
    else if constexpr (std::is_same_v<T, QPlainTextEdit> || std::is_same_v<T, QTextEdit>)
        return widget ? widget->toPlainText() : QString();
    else
        return widget ? widget->text() : QString();
}

void type(QWidget &p_window, const char *p_name, const QString &p_text)
{
    auto *field = named<QLineEdit>(&p_window, p_name);
    field->selectAll();
    QTest::keyClicks(field, p_text);
}

void click(QWidget &p_window, const char *p_name)
{
    QTest::mouseClick(usable<QPushButton>(&p_window, p_name), Qt::LeftButton);
}

/** Adds a line as a person does: the text in the emptied filter, then Return. */
void addLine(QWidget &p_window, const char *p_filter, const QString &p_text)
{
    auto *filter = named<QLineEdit>(&p_window, p_filter);
    filter->clear();
    QTest::keyClicks(filter, p_text);
    QTest::keyClick(filter, Qt::Key_Return);
}

int rows(QWidget &p_window, const char *p_table) { return named<QTableWidget>(&p_window, p_table)->rowCount(); }

void pressOK(QDialog &p_dialog, ScriptedPrompt &) { QVERIFY(DialogDriver(p_dialog).ok()); }

/** What the order and delivery dialogs show of the entries. */
QString locationAndLines(QDialog &p_dialog)
{
    return text<QLineEdit>(p_dialog, "txtLocation") + QString::number(rows(p_dialog, "tableItems"));
}

template <class T> QString each(const Campaign &p_campaign, ObjectType p_type, const std::function<QString(const T &)> &p_describe)
{
    QStringList described;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i)
        described << p_describe(*static_cast<const T *>(p_campaign.getObject(p_type, i, TypeID::ByPosition)));
    return described.join(QStringLiteral(" | "));
}

QString customers(const Campaign &p_campaign)
{
    return each<Customer>(p_campaign, ObjectType::Customer, [](const Customer &p_customer) {
        return p_customer.getFullName() + QLatin1Char('/') + p_customer.getCategory()->getName() + QLatin1Char('/')
               + p_customer.getInformations();
    });
}

QString orders(const Campaign &p_campaign)
{
    return each<Order>(p_campaign, ObjectType::Order, [](const Order &p_order) {
        QStringList lines;
        for (unsigned int i = 0; i < p_order.getNumberOfItems(); ++i)
            lines << (p_order.itemAt(i)->getPLU() ? p_order.itemAt(i)->getPLU()->getName() : QStringLiteral("?"));
        return QStringLiteral("%1 of %2 at %3: %4")
            .arg(p_order.getId())
            .arg(p_order.getCustomer()->getFullName(), p_order.getLocation(), lines.join(QLatin1Char(',')));
    });
}

QString plus(const Campaign &p_campaign)
{
    return each<PLU>(p_campaign, ObjectType::PLU, [](const PLU &p_plu) {
        return QStringLiteral("%1 [%2] %3").arg(p_plu.getName(), p_plu.getSpecificID(), p_plu.getPriceSold().toString());
    });
}

/** The order the tests modify: Alice's, sold by Victor, one tea. */
// The pay editor's base salary, as typed and as shown; every vendor's pay as stored.
void setBaseSalary(QDialog &p_editor)
{
    named<AmountEdit>(&p_editor, "m_baseSalary")->loadText(QStringLiteral("250"));
}

QString baseSalaryShown(QDialog &p_editor)
{
    return text<AmountEdit>(p_editor, "m_baseSalary");
}

QString vendorPays(const Campaign &p_campaign)
{
    return each<Vendor>(p_campaign, ObjectType::Vendor, [](const Vendor &p_vendor) {
        return p_vendor.getFullName() + QLatin1Char(' ')
               + (p_vendor.getPay() ? p_vendor.getPay()->getBaseSalary().toString() : QString());
    });
}

quint32 placeOrder(EntryShop &p_shop)
{
    Order *order = p_shop.campaign->addOrder(QString());
    if (!order)
        return 0;
    order->setCustomer(p_shop.alice);
    order->setVendor(p_shop.victor);
    order->setLocation(QStringLiteral("Hall"));
    order->addItem(p_shop.tea, 1);
    order->save();
    return order->getId();
}

/** The order dialog, on a new order or a stored one: a line of coffee and a location. */
StoringWindow orderDialog(std::function<QVariantMap(const EntryShop &)> p_in)
{
    return {LaunchId::OrderDialog, std::move(p_in), "frmOrder", {},
            [](QDialog &p_dialog) {
                addLine(p_dialog, "txtFilterPLUs", QStringLiteral("Coffee"));
                type(p_dialog, "txtLocation", QStringLiteral("Gym"));
            },
            pressOK, locationAndLines, orders};
}

const QList<std::pair<const char *, StoringWindow>> &storingWindows()
{
    static const QList<std::pair<const char *, StoringWindow>> windows{
        {"object editor, new customer",
         {LaunchId::CustomerEditor, [](const EntryShop &) { return QVariantMap{{"mode", "add"}}; }, "frmObjectModif", {},
          [](QDialog &p_editor) {
              type(p_editor, "lineEdit1", QStringLiteral("Nguyen"));
              type(p_editor, "lineEdit2", QStringLiteral("Minh"));
          },
          [](QDialog &p_editor, ScriptedPrompt &) { click(p_editor, "btnAdd"); },
          [](QDialog &p_editor) {
              return text<QLineEdit>(p_editor, "lineEdit1") + text<QLineEdit>(p_editor, "lineEdit2")
                     + text<QComboBox>(p_editor, "choice1");
          },
          customers}},
        {"object editor, modified customer",
         {LaunchId::CustomerEditor, [](const EntryShop &p_shop) { return QVariantMap{{"mode", "modify"}, {"id", p_shop.alice->getId()}}; },
          "frmObjectModif", {},
          [](QDialog &p_editor) {
              named<QTextEdit>(&p_editor, "textEdit1")->setPlainText(QStringLiteral("Pays at the end of the month"));
          },
          [](QDialog &p_editor, ScriptedPrompt &) { click(*named<QWidget>(&p_editor, "m_editor"), "btnOK"); },
          [](QDialog &p_editor) { return text<QTextEdit>(p_editor, "textEdit1"); },
          customers}},
        {"order dialog, new order", orderDialog([](const EntryShop &) { return QVariantMap{{"mode", "add"}}; })},
        {"order dialog, modified order", orderDialog([](const EntryShop &p_shop) {
             return QVariantMap{{"mode", "modify"}, {"id", p_shop.campaign->getOrder(0)->getId()}};
         })},
        {"delivery dialog, new delivery",
         {LaunchId::DeliveryDialog, [](const EntryShop &p_shop) { return QVariantMap{{"supplier", p_shop.mills->getId()}}; },
          "frmDelivery", {},
          [](QDialog &p_dialog) {
              addLine(p_dialog, "txtFilter", QStringLiteral("salt"));
              type(p_dialog, "txtLocation", QStringLiteral("Dock"));
          },
          pressOK,
          locationAndLines,
          [](const Campaign &p_campaign) {
              return each<Delivery>(p_campaign, ObjectType::Delivery, [](const Delivery &p_delivery) {
                  return QStringLiteral("%1 at %2: %3 lines").arg(p_delivery.getId()).arg(p_delivery.getLocation()).arg(p_delivery.getNumberOfItems());
              });
          }}},
        {"stock adjustment",
         {LaunchId::StockAdjustments, [](const EntryShop &) { return QVariantMap(); }, "frmAdjustment",
          [](QDialog &p_list) {
              auto *products = named<QTableWidget>(&p_list, "m_products");
              for (int row = 0; row < products->rowCount(); ++row) {
                  if (products->item(row, 1) && products->item(row, 1)->text() == QLatin1String("Flour"))
                      products->setCurrentCell(row, 0);
              }
              click(p_list, "m_btnAdd");
          },
          [](QDialog &p_editor) {
              named<AmountEdit>(&p_editor, "m_quantity")->loadText(QStringLiteral("-2"));
              named<QPlainTextEdit>(&p_editor, "m_reason")->setPlainText(QStringLiteral("Spilt"));
          },
          pressOK,
          [](QDialog &p_editor) {
              return text<AmountEdit>(p_editor, "m_quantity") + text<QPlainTextEdit>(p_editor, "m_reason");
          },
          [](const Campaign &p_campaign) {
              return each<StockAdjustment>(p_campaign, ObjectType::StockAdjustment, [](const StockAdjustment &p_adjustment) {
                  return QStringLiteral("%1 %2").arg(p_adjustment.getAdjustmentQuantity().toString(), p_adjustment.getInformations());
              });
          }}},
        {"cash adjustment",
         {LaunchId::CashAdjustments, [](const EntryShop &) { return QVariantMap(); }, "frmAdjustment",
          [](QDialog &p_list) { click(p_list, "m_btnAdd"); },
          [](QDialog &p_editor) {
              named<AmountEdit>(&p_editor, "m_amount")->loadText(QStringLiteral("-40"));
              named<QPlainTextEdit>(&p_editor, "m_reason")->setPlainText(QStringLiteral("Float"));
          },
          pressOK,
          [](QDialog &p_editor) {
              return text<AmountEdit>(p_editor, "m_amount") + text<QPlainTextEdit>(p_editor, "m_reason");
          },
          [](const Campaign &p_campaign) {
              return each<CashAdjustment>(p_campaign, ObjectType::CashAdjustment, [](const CashAdjustment &p_adjustment) {
                  return QStringLiteral("%1 %2").arg(p_adjustment.getAmount().toString(), p_adjustment.getInformations());
              });
          }}},
        {"PLU editor, modified PLU",
         {LaunchId::PLUEditor, [](const EntryShop &p_shop) { return QVariantMap{{"id", p_shop.tea->getId()}}; }, "frmPLU", {},
          [](QDialog &p_editor) { type(p_editor, "m_name", QStringLiteral("Green tea")); },
          pressOK,
          [](QDialog &p_editor) { return text<QLineEdit>(p_editor, "m_name"); },
          [](const Campaign &p_campaign) {
              return each<PLU>(p_campaign, ObjectType::PLU, [](const PLU &p_plu) { return p_plu.getName(); });
          }}},
        {"discount editor, modified discount",
         {LaunchId::DiscountEditor, [](const EntryShop &p_shop) { return QVariantMap{{"id", p_shop.tenOff->getId()}}; },
          "frmDiscount", {},
          [](QDialog &p_editor) {
              type(p_editor, "m_name", QStringLiteral("Eleven off"));
              named<QTextEdit>(&p_editor, "m_description")->setPlainText(QStringLiteral("For members"));
          },
          pressOK,
          [](QDialog &p_editor) { return text<QLineEdit>(p_editor, "m_name") + text<QTextEdit>(p_editor, "m_description"); },
          [](const Campaign &p_campaign) {
              return each<Discount>(p_campaign, ObjectType::Discount, [](const Discount &p_discount) {
                  return p_discount.getName() + QLatin1Char('/') + p_discount.getInformations();
              });
          }}},
        {"vendor pay",
         {LaunchId::VendorPay, [](const EntryShop &) { return QVariantMap(); }, "frmPay",
          [](QDialog &p_list) {
              named<QTableWidget>(&p_list, "m_table")->setCurrentCell(0, 0);
              click(p_list, "m_btnChangePay");
          },
          setBaseSalary, pressOK, baseSalaryShown, vendorPays}},
        {"create new PLU of a product",
         {LaunchId::Products, [](const EntryShop &) { return QVariantMap(); }, "frmAddViaCopy", {},
          [](QDialog &p_dialog) { type(p_dialog, "m_code", QStringLiteral("SALT-1")); },
          pressOK,
          [](QDialog &p_dialog) { return text<QLineEdit>(p_dialog, "m_code"); },
          plus,
          [](EntryShop &) { SettingKeys::NewPLUShowDialog.setValue(false); },
          [](QWidget &p_window, EntryShop &p_shop) {
              auto *table = named<KELVORTable>(&p_window, "m_table");
              QVERIFY(TableDriver(*table).click(table->model()->rowOf(p_shop.salt)));
              click(p_window, "m_btnCreatePLU");
          }}},
        {"object editor, product repriced with its PLU",
         {LaunchId::ProductEditor, [](const EntryShop &p_shop) { return QVariantMap{{"mode", "modify"}, {"id", p_shop.salt->getId()}}; },
          "frmObjectModif", {},
          [](QDialog &p_editor) { named<AmountEdit>(&p_editor, "amount2")->loadText(QStringLiteral("0.60")); },
          [](QDialog &p_editor, ScriptedPrompt &p_prompt) {
              // "A PLU named 'Salt bag' ... Do you want to modify the price of this PLU ...?"
              p_prompt.answer(QMessageBox::Yes);
              click(*named<QWidget>(&p_editor, "m_editor"), "btnOK");
          },
          [](QDialog &p_editor) { return text<AmountEdit>(p_editor, "amount2"); },
          [](const Campaign &p_campaign) {
              return each<Product>(p_campaign, ObjectType::Product, [](const Product &p_product) {
                         return p_product.getName() + QLatin1Char(' ') + p_product.getPriceSold().toString();
                     })
                     + QStringLiteral(" / ") + plus(p_campaign);
          },
          [](EntryShop &p_shop) {
              PLU *bag = p_shop.campaign->addPLU(QStringLiteral("Salt bag"), 1, p_shop.salt->getPriceSold());
              QVERIFY(bag);
              bag->addItem(p_shop.salt, Quantity(1));
              QVERIFY(bag->save());
          }}},
        {"close the current period, deleting the orders not delivered",
         {LaunchId::CloseCurrentPeriod, [](const EntryShop &) { return QVariantMap(); }, "frmCloseCurrentPeriod",
          // After the close: the opening inventory, confirmed as it is (it has no Cancel).
          [](QDialog &p_inventory) {
              static_cast<ScriptedPrompt &>(Prompt::current()).answer(QMessageBox::Ok);
              QVERIFY(DialogDriver(p_inventory).ok());
          },
          [](QDialog &p_dialog) { type(p_dialog, "m_name", QStringLiteral("Spring")); },
          [](QDialog &p_dialog, ScriptedPrompt &p_prompt) {
              // Alice's order is not delivered (delete it), nor paid (go on), then the dates.
              p_prompt.answer(QStringLiteral("Delete Orders")).answer(QMessageBox::Yes).answer(QMessageBox::Yes);
              QVERIFY(DialogDriver(p_dialog).ok());
          },
          [](QDialog &p_dialog) { return text<QLineEdit>(p_dialog, "m_name"); },
          [](const Campaign &p_campaign) {
              return QStringLiteral("%1 periods; ").arg(p_campaign.getNumberOfPreviousPeriods()) + orders(p_campaign);
          }}},
        {"batch modification",
         {LaunchId::BatchProcessing, [](const EntryShop &) { return QVariantMap{{"type", objectTypeToInt(ObjectType::Customer)}}; },
          "frmBatchProcessing", {},
          [](QDialog &p_dialog) {
              BatchDriver batch(static_cast<frmBatchProcessing &>(p_dialog));
              batch.click("m_addAll");
              batch.set({"enable1=1", "firstName=Same"});
          },
          [](QDialog &p_dialog, ScriptedPrompt &p_prompt) {
              // "This will modify 2 objects. Are you sure ...?"
              p_prompt.answer(QMessageBox::Yes);
              QVERIFY(DialogDriver(p_dialog).ok());
          },
          [](QDialog &p_dialog) {
              return text<QLineEdit>(p_dialog, "m_firstName")
                     + QString::number(named<QTableView>(&p_dialog, "m_processed")->model()->rowCount());
          },
          customers}},
    };
    return windows;
}

/** Another program holding a write lock on a local database: the sqlite3 tool inside a
 *  transaction begun with BEGIN IMMEDIATE, until `release()`. */
class HeldLock
{
public:
    ~HeldLock()
    {
        if (m_tool.state() != QProcess::NotRunning) {
            m_tool.kill();
            m_tool.waitForFinished(20000);
        }
    }

    /** True once the tool holds the lock of the database file. */
    bool take(const QString &p_file)
    {
        m_tool.start(QStringLiteral("sqlite3"), {p_file});
        if (!m_tool.waitForStarted())
            return false;
        m_tool.write("BEGIN IMMEDIATE;\nSELECT 'held';\n");
        // Gathered, as a wait may end with part of the answer.
        QByteArray heard;
        while (!heard.contains("held")) {
            if (!m_tool.waitForReadyRead(20000))
                return false;
            heard += m_tool.readAllStandardOutput();
        }
        return true;
    }

    /** Ends the tool's transaction, changing nothing, and the tool. */
    bool release()
    {
        m_tool.write("ROLLBACK;\n.quit\n");
        m_tool.closeWriteChannel();
        return m_tool.waitForFinished(20000);
    }

private:
    QProcess m_tool;
};

/** The long actions of the program: each writes many objects, all or none. The close of a
 *  period and the batch modification are the rows of storingWindows() of these names. */
const QList<std::pair<const char *, StoringWindow>> &longActions()
{
    static const QList<std::pair<const char *, StoringWindow>> windows{
        {"batch deletion",
         {LaunchId::BatchProcessing, [](const EntryShop &) { return QVariantMap{{"type", objectTypeToInt(ObjectType::Order)}}; },
          "frmBatchProcessing", {},
          [](QDialog &p_dialog) {
              BatchDriver batch(static_cast<frmBatchProcessing &>(p_dialog));
              batch.chooseDelete();
              batch.click("m_addAll");
          },
          [](QDialog &p_dialog, ScriptedPrompt &p_prompt) {
              // "Are you sure you want to PERMANENTLY delete these 6 objects ?", then "Deleted 6 objects."
              p_prompt.answer(QMessageBox::Yes).answer(QMessageBox::Ok);
              QVERIFY(DialogDriver(p_dialog).ok());
          },
          [](QDialog &p_dialog) { return QString::number(named<QTableView>(&p_dialog, "m_processed")->model()->rowCount()); },
          orders}},
        {"generic pay of every vendor",
         {LaunchId::VendorPay, [](const EntryShop &) { return QVariantMap(); }, "frmPay",
          [](QDialog &p_list) {
              // "Are you sure you want to change the pay for ALL vendors ?"
              static_cast<ScriptedPrompt &>(Prompt::current()).answer(QMessageBox::Yes);
              click(p_list, "m_btnGenericPay");
          },
          setBaseSalary, pressOK, baseSalaryShown, vendorPays}},
    };
    return windows;
}

/** The till of the shop: a key of tea and one of coffee, and no invoice shown after a sale. */
// The order dialog stores and ends (no payment editor or invoice after it), the window's
// own needs are made; what the campaign holds of the window's kind before it is driven.
QString prepared(const StoringWindow &p_window, EntryShop &p_shop)
{
    SettingKeys::OrderAddPayment.setValue(false);
    SettingKeys::OrderShowReport.setValue(false);
    if (p_window.prepare)
        p_window.prepare(p_shop);
    return p_window.held(*p_shop.campaign);
}

void layOutTheTill(EntryShop &p_shop)
{
    POSLayout layout(3, 3, QStringLiteral("Counter"));
    layout.addCategory(QStringLiteral("Drinks"), Qt::green);
    layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, p_shop.tea->getId()});
    layout.setTouch(0, 0, 1, POSTouch{ObjectType::PLU, p_shop.coffee->getId()});
    p_shop.campaign->setPOSLayout(&layout);
    SettingKeys::OrderShowReport.setValue(false);
}

} // namespace

} // namespace RefusedWritesTests
Q_DECLARE_METATYPE(RefusedWritesTests::StoringWindow)
namespace RefusedWritesTests {

/** Every window that stores, when the campaign's storage refuses the write (a SQLite file
 *  turned read-only, the MariaDB server gone): the window tells the storage's own text and
 *  stays open with everything entered, the campaign in memory holds what it held; once the
 *  storage is back the same entries are stored by confirming again, and the campaign opened
 *  again holds them. */
class TestRefusedWrites : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        QVERIFY2(StorageOutage::useOutageServer(error), qPrintable(error));
    }
    void windowsKeepWhatTheStorageRefused_data();
    void windowsKeepWhatTheStorageRefused();
    void theTillKeepsTheSale_data() { TestDatabase::addEngineRows(); }
    void theTillKeepsTheSale();
    void aSaleIsStoredWithItsPaymentOrNotAtAll_data() { TestDatabase::addEngineRows(); }
    void aSaleIsStoredWithItsPaymentOrNotAtAll();
    void thePaidStateTellsWhatTheStorageRefused_data() { TestDatabase::addEngineRows(); }
    void thePaidStateTellsWhatTheStorageRefused();
    void aLockedLocalDatabaseIsToldInWords();
    void aLockEndsALongActionAtItsFirstWait_data();
    void aLockEndsALongActionAtItsFirstWait();

private:
    /** The refusal, as the window's warning names it. */
    void refusalTold(const Campaign &p_campaign, qsizetype p_askedBefore, const char *p_window);
};

void TestRefusedWrites::refusalTold(const Campaign &p_campaign, qsizetype p_askedBefore, const char *p_window)
{
    const QString refusal = p_campaign.getLastRefusal();
    QVERIFY2(!refusal.isEmpty(), p_window);
    const QList<ScriptedPrompt::Asked> asked = gui().prompt().asked.mid(p_askedBefore);
    const auto told = std::find_if(asked.begin(), asked.end(), [&](const ScriptedPrompt::Asked &p_box) {
        // A window that stores many objects names the one refused.
        return p_box.message.icon == QMessageBox::Warning && p_box.text.contains(refusal)
               && (p_box.text.startsWith(QStringLiteral("The change could not be stored:"))
                   || p_box.text.contains(QStringLiteral(" was not stored: "))
                   || p_box.text.startsWith(QStringLiteral("Not everything could be stored: ")));
    });
    QStringList texts;
    // The last first: a failure's message is cut short.
    for (auto box = asked.rbegin(); box != asked.rend(); ++box)
        texts << box->text;
    QVERIFY2(told != asked.end(), qPrintable(QStringLiteral("%1: no warning names \"%2\": %3")
                                                 .arg(QString::fromLatin1(p_window), refusal, texts.join(QLatin1String(" | ")))));
}

void TestRefusedWrites::windowsKeepWhatTheStorageRefused_data()
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<StoringWindow>("window");
    for (const QString &engine : TestDatabase::engines()) {
        for (const auto &[name, window] : storingWindows())
            TestDatabase::newRow(engine, name) << window;
    }
}

void TestRefusedWrites::windowsKeepWhatTheStorageRefused()
{
    QFETCH(QString, engine);
    QFETCH(StoringWindow, window);
    DatabaseCampaign database(engine);
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    auto shop = std::make_unique<EntryShop>(std::move(database.campaign));
    QVERIFY(shop->isComplete());
    Campaign &campaign = *shop->campaign;
    QVERIFY(placeOrder(*shop));
    const QString before = prepared(window, *shop);
    const char *row = QTest::currentDataTag();

    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    StorageOutage outage(campaign);
    bool refusedAndStored = false;
    gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_line) { QVERIFY(DialogDriver(p_line).ok()); });
    gui().prompt().onDialog<QDialog>([&](QDialog &p_dialog) {
        if (QLatin1String(p_dialog.metaObject()->className()) != QLatin1String(window.storing)) {
            QVERIFY2(window.through, qPrintable(QStringLiteral("%1 opened %2").arg(QString::fromLatin1(row),
                                                                                   QString::fromLatin1(p_dialog.metaObject()->className()))));
            window.through(p_dialog);
            return;
        }
        window.fill(p_dialog);
        const QString entries = window.shown(p_dialog);
        QString error;
        QVERIFY2(outage.begin(error), qPrintable(error));
        const qsizetype asked = gui().prompt().asked.size();
        window.confirm(p_dialog, gui().prompt());
        refusalTold(campaign, asked, row);
        QVERIFY2(p_dialog.isVisible(), row);
        QCOMPARE(window.shown(p_dialog), entries);
        QCOMPARE(window.held(campaign), before);

        QVERIFY2(outage.end(error), qPrintable(error));
        window.confirm(p_dialog, gui().prompt());
        QVERIFY2(!p_dialog.isVisible(), qPrintable(gui().prompt().titles().join(QLatin1Char('|'))));
        refusedAndStored = true;
    });
    LaunchArgs args{window.in(*shop), {}, QDialog::Rejected};
    launcher.launch(QString::fromLatin1(window.launch), &campaign, &host, &args);
    if (window.start) {
        QWidget *kept = launcher.keptWindow(QString::fromLatin1(window.launch));
        QVERIFY(kept);
        window.start(*kept, *shop);
        launcher.closeCampaignWindows(&campaign);
    }
    QVERIFY(refusedAndStored);
    const QString after = window.held(campaign);
    QVERIFY(after != before);

    shop.reset();
    const Campaign *reopened = database.reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    QCOMPARE(window.held(*reopened), after);
}

// The till is no dialog: the sale refused at "done" stays rung up, and the checkout again
// stores it.
void TestRefusedWrites::theTillKeepsTheSale()
{
    QFETCH(QString, engine);
    DatabaseCampaign database(engine);
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    auto shop = std::make_unique<EntryShop>(std::move(database.campaign));
    QVERIFY(shop->isComplete());
    Campaign &campaign = *shop->campaign;
    layOutTheTill(*shop);

    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    LaunchArgs args{{{"vendor", shop->wendy->getId()}}, {}, QDialog::Rejected};
    launcher.launch(QString::fromLatin1(LaunchId::POSScreen), &campaign, &host, &args);
    QPointer<POSScreen> screen;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<POSScreen *>(window))
            screen = found;
    }
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    const quint32 sold = screen->sale().orderId();
    POSScreenDriver driver(*screen);
    QVERIFY(driver.key(shop->tea->getId(), ObjectType::PLU));
    QVERIFY(driver.key(shop->coffee->getId(), ObjectType::PLU));
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.pay(QStringLiteral("10000")));
    const QList<QStringList> lines = driver.lines();
    QCOMPARE(lines.size(), 2);

    StorageOutage outage(campaign);
    QString error;
    QVERIFY2(outage.begin(error), qPrintable(error));
    const qsizetype asked = gui().prompt().asked.size();
    QVERIFY(driver.button("done"));
    refusalTold(campaign, asked, "till");
    QCOMPARE(screen->sale().orderId(), sold);
    QCOMPARE(driver.lines(), lines);

    QVERIFY2(outage.end(error), qPrintable(error));
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.pay(QStringLiteral("10000")));
    QVERIFY(driver.button("done"));
    QVERIFY(screen->sale().orderId() != sold);
    screen->close();

    shop.reset();
    const Campaign *reopened = database.reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    const Order *order = reopened->getOrder(sold, TypeID::ById);
    QVERIFY(order);
    QCOMPARE(order->getNumberOfItems(), 2u);
    QCOMPARE(order->getVendor()->getFullName(), QStringLiteral("Wu, Wendy"));
}

// The payment refused after the order was stored: the order goes back to what it was, so
// that the storage holds nothing of the sale; the till says so and shows the sale with the
// amount given, and Done stores it whole once the storage takes payments again.
void TestRefusedWrites::aSaleIsStoredWithItsPaymentOrNotAtAll()
{
    QFETCH(QString, engine);
    DatabaseCampaign database(engine);
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    auto shop = std::make_unique<EntryShop>(std::move(database.campaign));
    QVERIFY(shop->isComplete());
    Campaign &campaign = *shop->campaign;
    layOutTheTill(*shop);
    const unsigned int payments = campaign.getNumberOfPayments();
    // What the database holds, read past the campaign in memory.
    const auto count = [&](const QString &p_select) {
        SqlStatement statement(campaign.getDatabase(), p_select);
        return statement.exec() && statement.next() ? statement.value(0).toInt() : -1;
    };
    const auto storedLines = [&](quint32 p_order) {
        return count(QStringLiteral("SELECT COUNT(*) FROM TOrderItem WHERE IDOrder = %1").arg(p_order));
    };
    const auto storedPayments = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TPayment")); };

    QWidget host;
    QPointer<POSScreen> screen = POSScreen::open(shop->wendy, &campaign, &host, QSize(1024, 768));
    QVERIFY(screen);
    QVERIFY(gui().show(*screen));
    const quint32 sold = screen->sale().orderId();
    POSScreenDriver driver(*screen);
    QVERIFY(driver.key(shop->tea->getId(), ObjectType::PLU));
    QVERIFY(driver.key(shop->coffee->getId(), ObjectType::PLU));
    const QList<QStringList> lines = driver.lines();
    QVERIFY(driver.button("checkout"));
    QVERIFY(driver.pay(QStringLiteral("1000")));

    QVERIFY(database.refuse(campaign, QStringLiteral("TPayment"), QStringLiteral("INSERT")));
    const qsizetype asked = gui().prompt().asked.size();
    QVERIFY(driver.button("done"));
    refusalTold(campaign, asked, "till");
    QCOMPARE(screen->sale().orderId(), sold);
    QCOMPARE(driver.lines(), lines);
    QVERIFY(screen->checkoutPanel()->isVisible());
    QCOMPARE(named<QLabel>(screen.data(), "given")->text(), QStringLiteral("10.00"));
    QCOMPARE(storedLines(sold), 0);
    QCOMPARE(storedPayments(), int(payments));
    QCOMPARE(campaign.getNumberOfPayments(), payments);

    QVERIFY(database.allow(campaign, QStringLiteral("TPayment"), QStringLiteral("INSERT")));
    QVERIFY(driver.button("done"));
    QVERIFY(screen->sale().orderId() != sold);
    screen->close();

    shop.reset();
    const Campaign *reopened = database.reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    const Order *order = reopened->getOrder(sold, TypeID::ById);
    QVERIFY(order);
    QCOMPARE(order->getNumberOfItems(), 2u);
    QCOMPARE(reopened->getNumberOfPayments(), payments + 1);
    QCOMPARE(reopened->getPayment(payments)->getAmount(), order->getAmountWithTaxes());
}

// A page's own store: the paid state of a delivery, chosen in a list.
void TestRefusedWrites::thePaidStateTellsWhatTheStorageRefused()
{
    QFETCH(QString, engine);
    DatabaseCampaign database(engine);
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    auto shop = std::make_unique<EntryShop>(std::move(database.campaign));
    QVERIFY(shop->isComplete());
    Campaign &campaign = *shop->campaign;
    const quint32 delivery = shop->stock->getId();
    QVERIFY(shop->stock->isPaid());

    QWidget host;
    host.resize(1000, 700);
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    QWidget *page = launcher.pages().make(QString::fromLatin1(PageId::Deliveries), &campaign);
    QVERIFY(page);
    page->setParent(&host);
    page->resize(host.size());
    page->show();
    QVERIFY(gui().show(host));
    auto *table = named<KELVORTable>(page, "m_table");
    QVERIFY(TableDriver(*table).click(table->model()->rowOf(shop->stock)));

    StorageOutage outage(campaign);
    QString error;
    QVERIFY2(outage.begin(error), qPrintable(error));
    const qsizetype asked = gui().prompt().asked.size();
    gui().prompt().answer(QStringLiteral("Not Paid"));
    QTest::mouseClick(usable<QPushButton>(page, "m_btnPaidState"), Qt::LeftButton);
    refusalTold(campaign, asked, "paid state");
    QVERIFY(campaign.getDelivery(delivery, TypeID::ById)->isPaid());

    QVERIFY2(outage.end(error), qPrintable(error));
    gui().prompt().answer(QStringLiteral("Not Paid"));
    QTest::mouseClick(usable<QPushButton>(page, "m_btnPaidState"), Qt::LeftButton);
    QVERIFY(!campaign.getDelivery(delivery, TypeID::ById)->isPaid());
    delete page;

    shop.reset();
    const Campaign *reopened = database.reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    QVERIFY(!reopened->getDelivery(delivery, TypeID::ById)->isPaid());
}

// Another program holds a write lock on a local database (the sqlite3 tool in a
// transaction): the store waits briefly under the wait cursor, then says in words what
// happened and what to do; the editor keeps what was typed, and stores it once the lock
// is gone.
void TestRefusedWrites::aLockedLocalDatabaseIsToldInWords()
{
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    auto shop = std::make_unique<EntryShop>(std::move(database.campaign));
    QVERIFY(shop->isComplete());
    Campaign &campaign = *shop->campaign;
    const quint32 alice = shop->alice->getId();

    HeldLock other;
    QVERIFY(other.take(campaign.getDatabase()->getDBInformations()->getDatabase()));

    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    std::optional<Qt::CursorShape> storingCursor;
    QObject::connect(&campaign, &Campaign::objectModified, &host, [&] {
        storingCursor = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    });
    bool toldAndStored = false;
    gui().prompt().onDialog<QDialog>([&](QDialog &p_editor) {
        named<QTextEdit>(&p_editor, "textEdit1")->setPlainText(QStringLiteral("Pays at the end of the month"));
        click(*named<QWidget>(&p_editor, "m_editor"), "btnOK");
        QVERIFY(p_editor.isVisible());
        QCOMPARE(storingCursor, std::optional(Qt::WaitCursor));
        const QString told = gui().prompt().asked.last().text;
        QVERIFY2(told.contains(QStringLiteral("Another program is writing to this campaign")) && told.contains(QStringLiteral("Try again")),
                 qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("database is locked")), qPrintable(told));
        QCOMPARE(named<QTextEdit>(&p_editor, "textEdit1")->toPlainText(), QStringLiteral("Pays at the end of the month"));
        QCOMPARE(campaign.getCustomer(alice, TypeID::ById)->getInformations(), QString());

        QVERIFY(other.release());
        click(*named<QWidget>(&p_editor, "m_editor"), "btnOK");
        QVERIFY(!p_editor.isVisible());
        toldAndStored = true;
    });
    LaunchArgs args{{{"mode", "modify"}, {"id", alice}}, {}, QDialog::Rejected};
    launcher.launch(QString::fromLatin1(LaunchId::CustomerEditor), &campaign, &host, &args);
    QVERIFY(toldAndStored);
    QVERIFY(!QGuiApplication::overrideCursor());

    shop.reset();
    const Campaign *reopened = database.reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    QCOMPARE(reopened->getCustomer(alice, TypeID::ById)->getInformations(), QStringLiteral("Pays at the end of the month"));
}

void TestRefusedWrites::aLockEndsALongActionAtItsFirstWait_data()
{
    QTest::addColumn<StoringWindow>("window");
    for (const auto &[name, window] : storingWindows()) {
        const QLatin1String row(name);
        if (row.startsWith(QLatin1String("close the current period")) || row == QLatin1String("batch modification"))
            QTest::newRow(name) << window;
    }
    for (const auto &[name, window] : longActions())
        QTest::newRow(name) << window;
}

// Another program holds a write lock on a local database while the user starts a long
// action (a close of the period, a batch of changes or removals, the pay of every vendor):
// its first write waits for the lock once, in vain; that refusal ends the whole action at
// once, with nothing of it stored, and the user is told in words. The waits are counted,
// not timed. Once the lock is gone the same confirmation stores the action whole.
void TestRefusedWrites::aLockEndsALongActionAtItsFirstWait()
{
    QFETCH(StoringWindow, window);
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    auto shop = std::make_unique<EntryShop>(std::move(database.campaign));
    QVERIFY(shop->isComplete());
    Campaign &campaign = *shop->campaign;
    // Many objects for each action to write: without an end at the first refusal, each
    // write would wait for the lock in its turn.
    for (int i = 0; i < 6; ++i)
        QVERIFY(placeOrder(*shop));
    for (const char *name : {"Ames", "Brook", "Cole", "Dunn"}) {
        QVERIFY(campaign.addCustomer(QString::fromLatin1(name), QStringLiteral("Kim"), 1));
        QVERIFY(campaign.addVendor(QString::fromLatin1(name), QStringLiteral("Lee"), 1));
    }
    const QString before = prepared(window, *shop);
    const char *row = QTest::currentDataTag();

    HeldLock other;
    QVERIFY(other.take(campaign.getDatabase()->getDBInformations()->getDatabase()));
    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    bool toldAndStored = false;
    gui().prompt().onDialog<QDialog>([&](QDialog &p_dialog) {
        if (QLatin1String(p_dialog.metaObject()->className()) != QLatin1String(window.storing)) {
            QVERIFY2(window.through, row);
            window.through(p_dialog);
            return;
        }
        window.fill(p_dialog);
        const QString entries = window.shown(p_dialog);
        const quint64 waitsBefore = campaign.getDatabase()->getLockWaits();
        const qsizetype askedBefore = gui().prompt().asked.size();
        window.confirm(p_dialog, gui().prompt());
        QCOMPARE(campaign.getDatabase()->getLockWaits() - waitsBefore, quint64(1));
        QStringList warnings;
        for (const ScriptedPrompt::Asked &asked : gui().prompt().asked.mid(askedBefore)) {
            if (asked.message.icon == QMessageBox::Warning)
                warnings << asked.text;
        }
        QCOMPARE(warnings.size(), 1);
        // Nor is the user asked, object by object, whether to go on.
        for (const ScriptedPrompt::Asked &asked : gui().prompt().asked.mid(askedBefore))
            QVERIFY2(!asked.text.startsWith(QStringLiteral("Impossible to delete")), qPrintable(asked.text));
        QVERIFY2(warnings.first().contains(QStringLiteral("Another program is writing to this campaign")),
                 qPrintable(warnings.first()));
        QVERIFY2(p_dialog.isVisible(), row);
        QCOMPARE(window.shown(p_dialog), entries);
        QCOMPARE(window.held(campaign), before);

        QVERIFY(other.release());
        window.confirm(p_dialog, gui().prompt());
        QVERIFY2(!p_dialog.isVisible(), qPrintable(gui().prompt().titles().join(QLatin1Char('|'))));
        toldAndStored = true;
    });
    LaunchArgs args{window.in(*shop), {}, QDialog::Rejected};
    launcher.launch(QString::fromLatin1(window.launch), &campaign, &host, &args);
    QVERIFY(toldAndStored);
    const QString after = window.held(campaign);
    QVERIFY(after != before);

    shop.reset();
    const Campaign *reopened = database.reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    QCOMPARE(window.held(*reopened), after);
}

KELVOR_TEST(TestRefusedWrites, mariadb_outage)

} // namespace RefusedWritesTests
#include "tst_refusedwrites.moc"
