#include "support/campaignserver.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/servedwindow.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/lossyrelay.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/exchange/batchdriver.h"
#include "gui/exchange/importdriver.h"

#include "editing/frmaddviacopy.h"
#include "editing/frmobjectmodif.h"
#include "editing/kelvorobjectmodifier.h"
#include "entry/frmdelivery.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "foundation/campaignmodel.h"
#include "foundation/kelvortable.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/pageids.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "pages/objectactions.h"
#include "pages/frmoverview.h"
#include "pages/objectpage.h"
#include "setup/trustedservers.h"
#include "shell/centralview.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "network/networkcampaignclient.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/order.h"
#include "people/payment.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace WindowsInDoubtTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString Password = QStringLiteral("secret");
/** What a test names its change with: a location, a note, a customer "Tag, Tina". */
const QString Tag = QStringLiteral("Tag");
/** What the box of a change or a removal in doubt says, and what a settlement says. */
const QString InDoubt = QStringLiteral("before its answer came: the server may have");
const QString Settled = QStringLiteral("whose answer the loss cut off");
using CampaignPtr = std::unique_ptr<Campaign>;

/** The customers named Tag, Tina: "<code>" each. */
QStringList tinas(const Campaign &p_campaign)
{
    QStringList found;
    for (unsigned int i = 0; i < p_campaign.getNumberOfCustomers(); ++i) {
        const Customer *customer = p_campaign.getCustomer(i);
        if (customer->getName() == Tag && customer->getFirstName() == QStringLiteral("Tina"))
            found << customer->getSpecificID();
    }
    return found;
}

bool adding(const QString &p_window)
{
    return p_window.endsWith(QLatin1String("add"));
}

/** The objects of the type whose code is p_code. */
template <class T> QList<const T *> withCode(const Campaign &p_campaign, ObjectType p_type, const QString &p_code)
{
    QList<const T *> found;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i) {
        const auto *object = static_cast<const T *>(p_campaign.getObject(p_type, i, TypeID::ByPosition));
        if (object->getSpecificID() == p_code)
            found << object;
    }
    return found;
}

/** The PLU's lines, "<product id> x <quantity>", then its taxes' ids. */
QStringList pluContents(const PLU &p_plu)
{
    QStringList contents;
    for (uint i = 0; i < p_plu.getNumberOfItems(); ++i)
        contents << QStringLiteral("%1 x %2").arg(p_plu.getItem(i)->getProductId()).arg(p_plu.getItem(i)->getQuantity().toDouble());
    for (uint i = 0; i < p_plu.getNumberOfTaxes(); ++i)
        contents << QStringLiteral("tax %1").arg(p_plu.getTax(i)->getId());
    return contents;
}

/** What a new object's window names its copy or PLU with. */
const QString CustomerCopyCode = QStringLiteral("206");
const QString PLUCopyCode = QStringLiteral("P-206");
const QString DerivedPLUCode = QStringLiteral("C-1");
const QString BakerPhone = QStringLiteral("555-0100");
const QString BakerAddress = QStringLiteral("1 Mill Lane");

/** The objects of the type whose text (location or informations) is the tag. */
int tagged(const Campaign &p_campaign, ObjectType p_type)
{
    int count = 0;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i) {
        const CampaignObject *object = p_campaign.getObject(p_type, i, TypeID::ByPosition);
        if (p_type == ObjectType::Order)
            count += static_cast<const Order *>(object)->getLocation() == Tag ? 1 : 0;
        else if (p_type == ObjectType::Delivery)
            count += static_cast<const Delivery *>(object)->getLocation() == Tag ? 1 : 0;
        else
            count += object->getInformations() == Tag ? 1 : 0;
    }
    return count;
}

} // namespace

/** The ids of the objects a round works on, as the server holds them before it. */
struct Served
{
    quint32 order = 0;
    quint32 delivery = 0;
    quint32 payment = 0;
    quint32 baker = 0;
    quint32 mills = 0;
    quint32 alice = 0;
    QString category;
    quint32 flour = 0;
    quint32 coffee = 0;
    quint32 vat = 0;
};

/** Every window that stores a change of a campaign that kelvorserver holds, through a
 *  network that loses the change's answer (the tests' relay): after the server applied it,
 *  or before the server received it. The window says that the server may hold it; the
 *  connection comes back while that box is still open; then the main window says it is
 *  back and the window tells what became of its change, the object named as the user knows
 *  it, once, and ends on the change stored, or its OK stores it once. Every box comes alone,
 *  in that order, and can be answered; the campaign opened afresh holds the change once, or
 *  not at all, as told. */
class TestWindowsInDoubt : public GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<CampaignServer> m_server;
    std::unique_ptr<LossyRelay> m_relay;
    Served m_served;

    CampaignPtr openFresh() const
    {
        return CampaignPtr(Campaign::openCampaign_Network(Host, QStringLiteral("Shop"), m_server->port(),
                                                          QStringLiteral("ann"), Password));
    }
    /** The main window on the campaign, through the relay, at the tests' screen size. */
    bool openMain(MainWindow &p_main)
    {
        p_main.resize(1366, 768);
        p_main.show();
        const bool opened = openServedInWindow(gui().prompt(), p_main, m_relay->port(), QStringLiteral("Shop"),
                                               QStringLiteral("ann"), Password);
        // The pages come on screen as the event loop runs.
        settle();
        return opened;
    }

protected:
    void prepare() override
    {
        SettingKeys::OrderAddPayment.setValue(false);
        SettingKeys::OrderShowReport.setValue(false);
        gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_line) { QVERIFY(DialogDriver(p_line).ok()); });
        EntryShop shop(CampaignPtr(Campaign::newCampaign_File(QStringLiteral("Shop"), QString())));
        QVERIFY(shop.isComplete());
        Campaign &campaign = *shop.campaign;
        Order *order = campaign.addOrder();
        QVERIFY(order);
        order->setVendor(shop.victor);
        order->setCustomer(shop.alice);
        order->addItem(shop.tea, 2);
        const Payment *payment =
            campaign.addPayment(shop.alice, shop.cash, Amount(0.50), QDate::currentDate(), QStringLiteral("first"));
        Customer *baker = campaign.addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), 1);
        QVERIFY(payment && baker);
        // What a copy of her must take along with her.
        Location contact;
        contact.setAddress(BakerAddress);
        contact.setPhone(BakerPhone);
        baker->setLocation(contact);
        QVERIFY(addLoginUser(campaign, QStringLiteral("ann"), Password, TypeUser::Admin));
        m_served = {order->getId(), shop.stock->getId(), payment->getId(), baker->getId(), shop.mills->getId(),
                    shop.alice->getId(), campaign.getCustomerCat(0)->getFormattedId(), shop.flour->getId(),
                    shop.coffee->getId(), shop.vat->getId()};
        const QString served = serveBehindRelay(campaign, QStringLiteral("shop.kvl"), m_server, m_relay);
        QVERIFY2(served.isEmpty(), qPrintable(served));
    }
    void tidy() override
    {
        gui().prompt().whileBoxOpen({});
        m_relay.reset();
        m_server.reset();
    }

private Q_SLOTS:
    void everyWindowTellsItsChangeInDoubtOnce_data();
    void everyWindowTellsItsChangeInDoubtOnce();
    void theBoxStaysAnswerableWhileThePageIsReadOnly();
    void anOrderStoredInDoubtGetsItsPaymentAndInvoice_data();
    void anOrderStoredInDoubtGetsItsPaymentAndInvoice();
    void screenshot_data();
    void screenshot();

private:
    /** One round: the window of that name makes its change through the relay, which loses
     *  its answer (after the server applied it, when p_applied); the boxes it brings are
     *  left in the prompt. p_shots names the pictures to take ("area/name"), none when
     *  empty. */
    void makeTheChange(MainWindow &p_main, const QString &p_window, bool p_applied, const QString &p_shots = {});
    /** Presses the window's OK (p_press) with the relay armed, lets the connection come back
     *  while the box of the doubt is open, and waits until the window told what became of
     *  its change. Then, while the window still offers to store (p_again, by default while
     *  it is on screen), presses OK again (p_redo, by default p_press). */
    struct Press
    {
        QPointer<QWidget> window;
        std::function<void()> press;
        std::function<bool()> again;
        std::function<void()> redo;
        /** The button chosen in the box that tells the settlement, by its text; none: the
         *  box's escape button. */
        QString settledAnswer = {};
    };
    void pressThroughTheLoss(MainWindow &p_main, const Press &p_press, bool p_applied, const QString &p_shots);
};

namespace {

/** Types the text into the emptied filter field of that name and presses Return there. */
void addBy(QWidget &p_dialog, const char *p_filter, const QString &p_text)
{
    auto *filter = named<QLineEdit>(&p_dialog, p_filter);
    filter->clear();
    QTest::keyClicks(filter, p_text);
    QTest::keyClick(filter, Qt::Key_Return);
}

/** Brings the page of the main window forward in its tabs and stacks, as choosing it does:
 *  a page off screen refreshes once it is shown. */
void bringForward(MainWindow &p_main, QWidget *p_page)
{
    for (QWidget *shown = p_page; shown && shown != &p_main; shown = shown->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(shown->parentWidget());
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(shown);
        else if (stack)
            stack->setCurrentWidget(shown);
    }
}

/** The page of the type in the main window, brought forward. */
ObjectPage *pageOf(MainWindow &p_main, ObjectType p_type)
{
    for (ObjectPage *page : p_main.findChildren<ObjectPage *>()) {
        if (page->actions().type() != p_type)
            continue;
        bringForward(p_main, page);
        return page;
    }
    return nullptr;
}

ObjectPage *customersPage(MainWindow &p_main)
{
    return pageOf(p_main, ObjectType::Customer);
}

/** The page of the type in a window of its own (the products window). */
ObjectPage *windowPage(ObjectType p_type)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (ObjectPage *page : window->findChildren<ObjectPage *>()) {
            if (page->actions().type() == p_type && page->isVisible())
                return page;
        }
    }
    return nullptr;
}

/** Chooses the row of the object in the page's list. */
bool choose(ObjectPage &p_page, const CampaignObject *p_object)
{
    auto *table = named<KELVORTable>(&p_page, "m_table");
    return p_object && TableDriver(*table).click(table->model()->rowOf(p_object));
}

/** Gives the copy or new PLU its code in the dialog that asks it, with no editor after. */
void giveCode(frmAddViaCopy &p_dialog, const QString &p_code)
{
    named<QLineEdit>(&p_dialog, "m_code")->setText(p_code);
    named<QCheckBox>(&p_dialog, "m_showDialog")->setChecked(false);
}

/** Long enough for the program to connect again after a loss, on a busy machine. */
constexpr int ReconnectWait = 5 * LoadedMachineWait;

/** The index of the first box from p_from on whose text holds p_text; -1 when none. */
qsizetype boxWith(const QList<ScriptedPrompt::Asked> &p_asked, const QString &p_text, qsizetype p_from = 0)
{
    for (qsizetype i = p_from; i < p_asked.size(); ++i) {
        if (p_asked.at(i).text.contains(p_text))
            return i;
    }
    return -1;
}

} // namespace

void TestWindowsInDoubt::pressThroughTheLoss(MainWindow &p_main, const Press &p_press, bool p_applied,
                                             const QString &p_shots)
{
    ScriptedPrompt &prompt = gui().prompt();
    QSignalSpy lost(p_main.getCampaign(), &Campaign::connectionLost);
    QSignalSpy restored(p_main.getCampaign(), &Campaign::connectionRestored);
    // The user reads the box of the doubt while the campaign turns read-only and while the
    // connection comes back: nothing may show over it, nor grey it out.
    prompt.whileBoxOpen([&](const ScriptedPrompt::Asked &p_box) {
        if (!p_box.text.contains(InDoubt))
            return;
        if (!p_shots.isEmpty() && p_press.window)
            QVERIFY(shootWithBox(*p_press.window->window(), p_box.message, p_shots + QStringLiteral("-1-indoubt")));
        QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty() || !restored.isEmpty(), ReconnectWait);
        QVERIFY2(!p_box.owner || p_box.owner->isEnabled(), "the box of the doubt is greyed out with the read-only page");
        QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
    });
    const qsizetype from = prompt.asked.size();
    if (p_applied)
        m_relay->dropNextDownstream();
    else
        m_relay->dropNextUpstream();
    p_press.press();
    prompt.whileBoxOpen([&prompt, answer = p_press.settledAnswer](const ScriptedPrompt::Asked &p_box) {
        if (!answer.isEmpty() && p_box.text.contains(Settled))
            prompt.answer(QVariant(answer));
    });
    QVERIFY(m_relay->waitDropped());
    QVERIFY2(boxWith(prompt.asked, InDoubt, from) >= 0, qPrintable(prompt.titles().mid(from).join(QLatin1Char('|'))));
    QTRY_VERIFY_WITH_TIMEOUT(boxWith(prompt.asked, Settled, from) >= 0, ReconnectWait);
    if (!p_shots.isEmpty()) {
        QWidget *shown = p_press.window && p_press.window->isVisible() ? p_press.window->window() : &p_main;
        QVERIFY(shootWithBox(*shown, prompt.asked.at(boxWith(prompt.asked, Settled, from)).message,
                             p_shots + QStringLiteral("-2-settled")));
    }
    prompt.whileBoxOpen({});
    const bool again = p_press.again ? p_press.again() : p_press.window && p_press.window->isVisible();
    if (again)
        (p_press.redo ? p_press.redo : p_press.press)();
}

void TestWindowsInDoubt::makeTheChange(MainWindow &p_main, const QString &p_window, bool p_applied,
                                       const QString &p_shots)
{
    ScriptedPrompt &prompt = gui().prompt();
    Campaign *campaign = p_main.getCampaign();
    const bool adds = adding(p_window);
    bool ran = false;
    const auto launch = [&](const char *p_id, const QVariantMap &p_in) {
        LaunchArgs args{p_in, {}, QDialog::Rejected};
        p_main.launcher()->launch(QString::fromLatin1(p_id), campaign, &p_main, &args);
        QVERIFY2(ran, p_id);
    };
    const QVariantMap add{{QStringLiteral("mode"), QStringLiteral("add")}};
    const auto modify = [](quint32 p_id) {
        return QVariantMap{{QStringLiteral("mode"), QStringLiteral("modify")}, {QStringLiteral("id"), p_id}};
    };
    const auto dialogOK = [](QDialog &p_dialog) { return [&p_dialog] { QVERIFY(DialogDriver(p_dialog).ok()); }; };

    if (p_window.startsWith(QLatin1String("order dialog"))) {
        prompt.onDialog<frmOrder>([&](frmOrder &p_dialog) {
            ran = true;
            if (adds)
                addBy(p_dialog, "txtFilterPLUs", QStringLiteral("Tea"));
            named<QLineEdit>(&p_dialog, "txtLocation")->setText(Tag);
            pressThroughTheLoss(p_main, {&p_dialog, dialogOK(p_dialog), {}, {}}, p_applied, p_shots);
        });
        launch(LaunchId::OrderDialog, adds ? add : modify(m_served.order));
    } else if (p_window.startsWith(QLatin1String("delivery dialog"))) {
        prompt.onDialog<frmDelivery>([&](frmDelivery &p_dialog) {
            ran = true;
            if (adds)
                addBy(p_dialog, "txtFilter", QStringLiteral("Flour"));
            named<QLineEdit>(&p_dialog, "txtLocation")->setText(Tag);
            pressThroughTheLoss(p_main, {&p_dialog, dialogOK(p_dialog), {}, {}}, p_applied, p_shots);
        });
        launch(LaunchId::DeliveryDialog,
               adds ? QVariantMap{{QStringLiteral("supplier"), m_served.mills}} : modify(m_served.delivery));
    } else if (p_window.startsWith(QLatin1String("customer editor")) || p_window.startsWith(QLatin1String("payment"))) {
        const bool payment = p_window.startsWith(QLatin1String("payment"));
        prompt.onDialog<frmObjectModif>([&](frmObjectModif &p_dialog) {
            ran = true;
            auto *form = named<QWidget>(&p_dialog, "m_editor");
            if (payment && adds) {
                auto *row = named<QWidget>(form, "paymentRow1");
                named<AmountEdit>(row, "amountEdit")->setText(QStringLiteral("1"));
                named<QTextEdit>(row, "infosEdit")->setPlainText(Tag);
            } else if (adds) {
                EditorDriver(*form).set({QStringLiteral("lineEdit1=Tag"), QStringLiteral("lineEdit2=Tina"),
                                         QStringLiteral("lineEdit3=T-1")});
            } else {
                EditorDriver(*form).set(QStringLiteral("textEdit1"), Tag);
            }
            const auto press = [form, adds] {
                QTest::mouseClick(usable<QPushButton>(form, adds ? "btnAdd" : "btnOK"), Qt::LeftButton);
            };
            pressThroughTheLoss(p_main, {&p_dialog, press, {}, {}}, p_applied, p_shots);
        });
        if (payment)
            launch(LaunchId::PaymentEditor,
                   adds ? QVariantMap{{QStringLiteral("mode"), QStringLiteral("add")}, {QStringLiteral("owner"), m_served.alice}}
                          : modify(m_served.payment));
        else
            launch(LaunchId::CustomerEditor, adds ? add : modify(m_served.baker));
    } else if (p_window.startsWith(QLatin1String("New form")) || p_window.startsWith(QLatin1String("page"))) {
        ObjectPage *page = customersPage(p_main);
        QVERIFY(page);
        if (adds) {
            auto *form = named<KELVORObjectModifier>(page, "m_newForm");
            EditorDriver(*form).set({QStringLiteral("lineEdit1=Tag"), QStringLiteral("lineEdit2=Tina"),
                                     QStringLiteral("lineEdit3=T-1")});
            const auto press = [form] { QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton); };
            // The form stays on the page: its Add stores what the server did not.
            pressThroughTheLoss(p_main, {form, press, [] { return true; }, {}}, p_applied, p_shots);
        } else {
            auto *table = named<KELVORTable>(page, "m_table");
            QVERIFY(TableDriver(*table).click(table->model()->rowOf(campaign->getCustomer(m_served.baker, TypeID::ById))));
            const auto press = [&prompt, page] {
                prompt.answer(QMessageBox::Yes);
                QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
            };
            // A page has no entries: told, the user may remove it again or not.
            pressThroughTheLoss(p_main, {page, press, [] { return false; }, {}}, p_applied, p_shots);
        }
    } else if (p_window.endsWith(QLatin1String("copy"))) {
        const bool plu = p_window.startsWith(QLatin1String("PLU"));
        ObjectPage *page = pageOf(p_main, plu ? ObjectType::PLU : ObjectType::Customer);
        QVERIFY(page);
        QVERIFY(choose(*page, plu ? static_cast<const CampaignObject *>(campaign->getPLU(m_served.coffee, TypeID::ById))
                                  : campaign->getCustomer(m_served.baker, TypeID::ById)));
        prompt.onDialog<frmAddViaCopy>([plu](frmAddViaCopy &p_dialog) {
            giveCode(p_dialog, plu ? PLUCopyCode : CustomerCopyCode);
            QVERIFY(DialogDriver(p_dialog).ok());
        });
        const auto press = [page] { QTest::mouseClick(usable<QPushButton>(page, "m_btnCopy"), Qt::LeftButton); };
        // A page has no entries: told, the user may copy again or not.
        pressThroughTheLoss(p_main, {page, press, [] { return false; }, {}}, p_applied, p_shots);
    } else if (p_window.startsWith(QLatin1String("product window"))) {
        SettingKeys::NewPLUShowDialog.setValue(false);
        SettingKeys::NewPLUTaxes.setValue(1); // the taxes selected by default: VAT
        LaunchArgs args;
        p_main.launcher()->launch(QString::fromLatin1(LaunchId::Products), campaign, &p_main, &args);
        ObjectPage *page = nullptr;
        QTRY_VERIFY((page = windowPage(ObjectType::Product)) != nullptr);
        QVERIFY(choose(*page, campaign->getProduct(m_served.flour, TypeID::ById)));
        prompt.onDialog<frmAddViaCopy>([&](frmAddViaCopy &p_dialog) {
            ran = true;
            giveCode(p_dialog, DerivedPLUCode);
            pressThroughTheLoss(p_main, {&p_dialog, dialogOK(p_dialog), {}, {}}, p_applied, p_shots);
        });
        QTest::mouseClick(usable<QPushButton>(page, "m_btnCreatePLU"), Qt::LeftButton);
        QVERIFY(ran);
    } else if (p_window.startsWith(QLatin1String("batch"))) {
        prompt.onDialog<frmBatchProcessing>([&](frmBatchProcessing &p_dialog) {
            ran = true;
            BatchDriver batch(p_dialog);
            batch.chooseDelete();
            for (int row = 0; row < batch.notProcessed()->model()->rowCount(); ++row) {
                if (BatchDriver::row(batch.notProcessed(), row).join(QLatin1Char(' ')).contains(QStringLiteral("Baker")))
                    batch.select(batch.notProcessed(), {row});
            }
            batch.click("m_addSelected");
            QCOMPARE(batch.processed()->model()->rowCount(), 1);
            const auto press = [&prompt, &p_dialog] {
                prompt.answer(QMessageBox::Yes);
                QVERIFY(DialogDriver(p_dialog).ok());
            };
            pressThroughTheLoss(p_main, {&p_dialog, press, {}, {}}, p_applied, p_shots);
        });
        launch(LaunchId::BatchProcessing, {{QStringLiteral("type"), int(ObjectType::Customer)}});
    } else if (p_window.startsWith(QLatin1String("import"))) {
        prompt.onDialog<frmBatchImport>([&](frmBatchImport &p_dialog) {
            ran = true;
            ImportDriver grid(p_dialog);
            grid.setType(0);
            grid.setColumns({ImportColumn::Code, ImportColumn::Name, ImportColumn::FirstName, ImportColumn::CategoryCode});
            grid.setRow(1, {QStringLiteral("T-1"), Tag, QStringLiteral("Tina"), m_served.category});
            pressThroughTheLoss(p_main, {&p_dialog, [&grid] { grid.ok(); }, {}, {}}, p_applied, p_shots);
        });
        launch(LaunchId::ImportObjects, {});
    } else {
        QFAIL(qPrintable(QStringLiteral("no such window: ") + p_window));
    }
}

void TestWindowsInDoubt::everyWindowTellsItsChangeInDoubtOnce_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("change"); // what the settlement names
    QTest::addColumn<QString>("button"); // the window's button that stores what it keeps
    const QList<std::tuple<const char *, const char *, const char *>> windows{
        {"order dialog: add", "the addition of the order ", "OK"},
        {"order dialog: modify", "the change of the order ", "OK"},
        {"delivery dialog: add", "the addition of the delivery ", "OK"},
        {"delivery dialog: modify", "the change of the delivery ", "OK"},
        {"customer editor: add", "the addition of the customer Tag, Tina", "Add"},
        {"customer editor: modify", "the change of the customer Baker, Bea", "OK"},
        {"payment form: add", "the addition of the payment ", "Add"},
        {"payment form: modify", "the change of the payment ", "OK"},
        {"New form of the page: add", "the addition of the customer Tag, Tina", "Add"},
        {"page: remove", "the removal of the customer Baker, Bea", ""},
        {"batch: remove", "the removal of the customer Baker, Bea", ""},
        {"import: add", "the addition of the customer Tag, Tina", "OK"},
        {"customer page: copy", "the addition of the customer Baker, Bea", ""},
        {"PLU page: copy", "the addition of the PLU Coffee", ""},
        {"product window: create PLU, add", "the addition of the PLU Flour", "OK"},
    };
    QTest::addColumn<bool>("applied");
    for (const auto &[window, change, button] : windows) {
        QTest::addRow("%s, applied, its answer lost", window)
            << QString::fromLatin1(window) << QString::fromLatin1(change) << QString::fromLatin1(button) << true;
        QTest::addRow("%s, lost before the server", window)
            << QString::fromLatin1(window) << QString::fromLatin1(change) << QString::fromLatin1(button) << false;
    }
}

void TestWindowsInDoubt::everyWindowTellsItsChangeInDoubtOnce()
{
    QFETCH(QString, window);
    QFETCH(QString, change);
    QFETCH(QString, button);
    QFETCH(bool, applied);
    MainWindow main;
    QVERIFY(openMain(main));
    const unsigned int orders = main.getCampaign()->getNumberOfOrders();
    const unsigned int deliveries = main.getCampaign()->getNumberOfDeliveries();
    const qsizetype from = gui().prompt().asked.size();
    makeTheChange(main, window, applied);
    if (QTest::currentTestFailed())
        return;

    // From the doubt on: the doubt, the connection back (without the change), what became
    // of the change; then only what a second OK asks. None over another, all answerable.
    const QList<ScriptedPrompt::Asked> asked = gui().prompt().asked.mid(from);
    const QString titles = gui().prompt().titles().mid(from).join(QLatin1Char('|'));
    const qsizetype doubt = boxWith(asked, InDoubt);
    QVERIFY2(doubt >= 0 && asked.size() >= doubt + 3, qPrintable(titles));
    // The doubt and what became of the change under the window's own name, never "Error";
    // a removal keeps no entries, and says none.
    QCOMPARE(asked.at(doubt).title, asked.at(doubt + 2).title);
    QVERIFY2(asked.at(doubt).title != QStringLiteral("Error"), qPrintable(titles));
    QCOMPARE(asked.at(doubt).text.contains(QStringLiteral("What you entered")), !button.isEmpty());
    QCOMPARE(asked.at(doubt + 1).title, QStringLiteral("Connection Back"));
    QVERIFY2(!asked.at(doubt + 1).text.contains(Settled), qPrintable(asked.at(doubt + 1).text));
    const QString told = asked.at(doubt + 2).text;
    QVERIFY2(told.contains(Settled) && told.contains(change), qPrintable(told));
    QVERIFY2(told.contains(applied ? QStringLiteral(") is stored.") : QStringLiteral(") is not stored:")), qPrintable(told));
    QVERIFY2(!told.contains(QChar(0x201c)), qPrintable(told));
    // What stores the rest is named as the window's button reads.
    if (told.contains(QStringLiteral(" stores it")))
        QVERIFY2(told.contains(button + QStringLiteral(" stores it")), qPrintable(told));
    if (!applied && !button.isEmpty())
        QVERIFY2(told.contains(QStringLiteral("What you entered is still here")), qPrintable(told));
    int settlements = 0;
    for (const ScriptedPrompt::Asked &box : asked) {
        QVERIFY2(box.openBoxes == 1, qPrintable(box.title + QStringLiteral(" came over another box: ") + titles));
        QVERIFY2(box.answerable, qPrintable(box.title + QStringLiteral(" could not be answered")));
        settlements += box.text.contains(Settled) ? 1 : 0;
    }
    QCOMPARE(settlements, 1);
    // The settlement told that it is stored: no second box tells it again.
    if (applied)
        QVERIFY2(boxWith(asked, QStringLiteral("has been created succesfully")) < 0, qPrintable(titles));
    QVERIFY2(boxWith(asked, InDoubt, doubt + 1) < 0, qPrintable(titles));
    // A new object goes whole: nothing of it is left for a second OK to complete.
    QVERIFY2(boxWith(asked, QStringLiteral("not stored yet")) < 0, qPrintable(titles));
    QVERIFY2(!titles.contains(QStringLiteral("Connection Lost")), qPrintable(titles));

    // Once, or not at all, as told: as the server holds it and as the window shows it.
    CampaignPtr fresh = openFresh();
    QVERIFY2(fresh->getLastFileError() == FileErrorCode::NoError, qPrintable(fresh->getLastNetworkError()));
    // The pages of the main window list what the server holds, once the change is settled.
    for (const ObjectType type : {ObjectType::Customer, ObjectType::PLU, ObjectType::Order, ObjectType::Delivery}) {
        ObjectPage *page = pageOf(main, type);
        QVERIFY(page);
        const CampaignModel *model = named<KELVORTable>(page, "m_table")->model();
        QTRY_COMPARE(unsigned(model->rowCount()), fresh->getNumberOfObjects(type));
    }
    // So do the Overview's figures.
    QWidget *overviewPage = main.centralView()->page(QString::fromLatin1(PageId::Overview));
    auto *overview = qobject_cast<frmOverview *>(overviewPage);
    if (!overview && overviewPage)
        overview = overviewPage->findChild<frmOverview *>();
    QVERIFY(overview);
    bringForward(main, overviewPage);
    const frmOverview held(fresh.get());
    const auto figures = [](const QTableWidget *p_table) {
        QStringList texts;
        for (int row = 0; row < p_table->rowCount(); ++row)
            texts << p_table->item(row, 1)->text();
        return texts;
    };
    QTRY_COMPARE(figures(overview->currentTable()), figures(held.currentTable()));
    QTRY_COMPARE(figures(overview->expectedTable()), figures(held.expectedTable()));
    for (const Campaign *campaign : {static_cast<const Campaign *>(fresh.get()), static_cast<const Campaign *>(main.getCampaign())}) {
        if (window.startsWith(QLatin1String("order dialog"))) {
            QCOMPARE(tagged(*campaign, ObjectType::Order), 1);
            QCOMPARE(campaign->getNumberOfOrders(), orders + (adding(window) ? 1 : 0));
        } else if (window.startsWith(QLatin1String("delivery dialog"))) {
            QCOMPARE(tagged(*campaign, ObjectType::Delivery), 1);
            QCOMPARE(campaign->getNumberOfDeliveries(), deliveries + (adding(window) ? 1 : 0));
        } else if (window.startsWith(QLatin1String("payment form"))) {
            QCOMPARE(tagged(*campaign, ObjectType::Payment), 1);
        } else if (window == QLatin1String("customer editor: modify")) {
            QCOMPARE(tagged(*campaign, ObjectType::Customer), 1);
        } else if (window == QLatin1String("page: remove")) {
            // Not stored, it stays: the page leaves it to the user to remove it again.
            QCOMPARE(campaign->getCustomer(m_served.baker, TypeID::ById) != nullptr, !applied);
        } else if (window == QLatin1String("batch: remove")) {
            QVERIFY(!campaign->getCustomer(m_served.baker, TypeID::ById));
        } else if (window == QLatin1String("customer page: copy")) {
            // Whole, with her address and phone under the code given, or not at all.
            const QList<const Customer *> copies = withCode<Customer>(*campaign, ObjectType::Customer, CustomerCopyCode);
            QCOMPARE(copies.size(), applied ? 1 : 0);
            for (const Customer *copy : copies) {
                QCOMPARE(copy->getLocation()->getPhone(), BakerPhone);
                QCOMPARE(copy->getLocation()->getAddress(), BakerAddress);
                QCOMPARE(copy->getName(), QStringLiteral("Baker"));
            }
        } else if (window == QLatin1String("PLU page: copy")) {
            const QList<const PLU *> copies = withCode<PLU>(*campaign, ObjectType::PLU, PLUCopyCode);
            QCOMPARE(copies.size(), applied ? 1 : 0);
            const PLU *coffee = campaign->getPLU(m_served.coffee, TypeID::ById);
            QVERIFY(coffee);
            for (const PLU *copy : copies)
                QCOMPARE(pluContents(*copy), pluContents(*coffee));
        } else if (window.startsWith(QLatin1String("product window"))) {
            // Stored by the lost change or by the OK after it: once, with its product line
            // and tax, so that its sales take from the stock.
            const QList<const PLU *> made = withCode<PLU>(*campaign, ObjectType::PLU, DerivedPLUCode);
            QCOMPARE(made.size(), 1);
            QCOMPARE(pluContents(*made.first()),
                     (QStringList{QStringLiteral("%1 x 1").arg(m_served.flour), QStringLiteral("tax %1").arg(m_served.vat)}));
        } else {
            // One customer, with the code given after its name: the rest of what was entered.
            QCOMPARE(tinas(*campaign), QStringList{QStringLiteral("T-1")});
        }
    }
}

// The box of the doubt is the program's real box: the page behind it turns read-only as
// the connection goes, and the box stays enabled, Return closes it.
void TestWindowsInDoubt::theBoxStaysAnswerableWhileThePageIsReadOnly()
{
    MainWindow main;
    QVERIFY(openMain(main));
    ObjectPage *page = customersPage(main);
    QVERIFY(page);
    auto *form = named<KELVORObjectModifier>(page, "m_newForm");
    auto *group = named<QGroupBox>(page, "m_newGroup");
    EditorDriver(*form).set({QStringLiteral("lineEdit1=Tag"), QStringLiteral("lineEdit2=Tina"), QStringLiteral("lineEdit3=T-1")});
    Prompt *scripted = Prompt::install(nullptr);
    bool readOnlySeen = false;
    bool enabled = false;
    bool closedByReturn = false;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || group->isEnabled())
            return;
        watch.stop();
        readOnlySeen = true;
        enabled = box->isEnabled();
        Prompt::install(scripted);
        QTest::keyClick(box, Qt::Key_Return);
        closedByReturn = !box->isVisible();
        if (!closedByReturn)
            box->done(0);
    });
    watch.start();
    m_relay->dropNextDownstream();
    QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
    watch.stop();
    Prompt::install(scripted);
    QVERIFY(readOnlySeen);
    QVERIFY(enabled);
    QVERIFY(closedByReturn);
    // The rest follows as it does with the script: back, and what became of the customer.
    QTRY_VERIFY_WITH_TIMEOUT(boxWith(gui().prompt().asked, Settled) >= 0, ReconnectWait);
}

void TestWindowsInDoubt::anOrderStoredInDoubtGetsItsPaymentAndInvoice_data()
{
    QTest::addColumn<bool>("pay");
    QTest::addColumn<bool>("invoice");
    QTest::addColumn<QString>("answer"); // chosen in the box that tells the order stored
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("shots"); // the pictures taken, none when empty
    const QString payment = QString::fromLatin1(LaunchId::PaymentEditor);
    const QString report = QString::fromLatin1(LaunchId::Report);
    QTest::newRow("Add New Payment: told that none was taken, its form opens from the box")
        << true << false << QStringLiteral("Add Payment") << QStringList{payment}
        << QStringLiteral("setup/orderindoubt-payment");
    QTest::newRow("Add New Payment, not now: no payment")
        << true << false << QStringLiteral("Not Now") << QStringList() << QString();
    QTest::newRow("Show Invoice: the invoice opens") << false << true << QString() << QStringList{report} << QString();
    QTest::newRow("both: the payment, then the invoice")
        << true << true << QStringLiteral("Add Payment") << QStringList{payment, report} << QString();
}

// An order whose answer the loss cut off and that the server stored ends as an OK that saw
// its store ends: what the dialog was asked to do next is told and done once the user read
// that the order is stored.
void TestWindowsInDoubt::anOrderStoredInDoubtGetsItsPaymentAndInvoice()
{
    QFETCH(bool, pay);
    QFETCH(bool, invoice);
    QFETCH(QString, answer);
    QFETCH(QStringList, opened);
    QFETCH(QString, shots);
    MainWindow main;
    QVERIFY(openMain(main));
    ScriptedPrompt &prompt = gui().prompt();
    QStringList launched;
    connect(main.launcher(), &Launcher::launched, this, [&launched](const QString &p_id, Launcher::Outcome p_outcome) {
        if (p_id == QLatin1String(LaunchId::PaymentEditor) && p_outcome == Launcher::Outcome::Opened)
            launched << p_id;
    });
    // The invoice is the report window's: what it is asked to show is enough here.
    QVariant invoiceOf;
    main.launcher()->setFactory(QString::fromLatin1(LaunchId::Report),
                                [&launched, &invoiceOf](Campaign *, QWidget *, const QVariantMap &p_in) -> QWidget * {
                                    launched << QString::fromLatin1(LaunchId::Report);
                                    invoiceOf = p_in.value(QStringLiteral("object"));
                                    return nullptr;
                                });
    prompt.onDialog<frmObjectModif>([](frmObjectModif &p_form) {
        auto *row = named<QWidget>(named<QWidget>(&p_form, "m_editor"), "paymentRow1");
        named<AmountEdit>(row, "amountEdit")->setText(QStringLiteral("1"));
        named<QTextEdit>(row, "infosEdit")->setPlainText(Tag);
        QTest::mouseClick(usable<QPushButton>(&p_form, "btnAdd"), Qt::LeftButton);
    });
    const qsizetype from = prompt.asked.size();
    bool ran = false;
    prompt.onDialog<frmOrder>([&](frmOrder &p_dialog) {
        ran = true;
        addBy(p_dialog, "txtFilterPLUs", QStringLiteral("Tea"));
        named<QLineEdit>(&p_dialog, "txtLocation")->setText(Tag);
        named<QCheckBox>(&p_dialog, "chkAddPayment")->setChecked(pay);
        named<QCheckBox>(&p_dialog, "chkShowInvoice")->setChecked(invoice);
        pressThroughTheLoss(main, {&p_dialog, [&p_dialog] { QVERIFY(DialogDriver(p_dialog).ok()); }, {}, {}, answer},
                            true, shots);
    });
    LaunchArgs args{{{QStringLiteral("mode"), QStringLiteral("add")}}, {}, QDialog::Rejected};
    main.launcher()->launch(QString::fromLatin1(LaunchId::OrderDialog), main.getCampaign(), &main, &args);
    QVERIFY(ran);
    if (QTest::currentTestFailed())
        return;

    const QList<ScriptedPrompt::Asked> asked = prompt.asked.mid(from);
    const qsizetype told = boxWith(asked, Settled);
    QVERIFY(told >= 0);
    const PromptMessage &box = asked.at(told).message;
    QVERIFY2(box.text.contains(QStringLiteral(") is stored.")), qPrintable(box.text));
    QCOMPARE(box.text.contains(QStringLiteral("No payment was taken")), pay);
    QCOMPARE(box.buttons.size(), qsizetype(pay ? 2 : 1));
    if (pay)
        QCOMPARE(box.buttons.first().text, QStringLiteral("Add Payment"));
    QCOMPARE(launched, opened);
    if (invoice) {
        // The invoice of the order stored: the report names it by its place in the list.
        const Campaign &campaign = *main.getCampaign();
        qint64 stored = -1;
        for (unsigned int i = 0; i < campaign.getNumberOfOrders(); ++i) {
            if (campaign.getOrder(i)->getLocation() == Tag)
                stored = i;
        }
        QCOMPARE(invoiceOf.toLongLong(), stored);
    }

    // The payment taken from the box is the order's customer's, stored once.
    CampaignPtr fresh = openFresh();
    QVERIFY2(fresh->getLastFileError() == FileErrorCode::NoError, qPrintable(fresh->getLastNetworkError()));
    QCOMPARE(tagged(*fresh, ObjectType::Order), 1);
    QCOMPARE(tagged(*fresh, ObjectType::Payment), opened.contains(QString::fromLatin1(LaunchId::PaymentEditor)) ? 1 : 0);
}

void TestWindowsInDoubt::screenshot_data()
{
    QTest::addColumn<bool>("applied");
    QTest::newRow("stored: the dialog closes and says so") << true;
    QTest::newRow("not stored: the dialog keeps the order for OK") << false;
}

// The order dialog whose answer was lost, then what it says once the server told.
void TestWindowsInDoubt::screenshot()
{
    QFETCH(bool, applied);
    MainWindow main;
    QVERIFY(openMain(main));
    makeTheChange(main, QStringLiteral("order dialog: add"), applied,
                  applied ? QStringLiteral("setup/orderindoubt-stored") : QStringLiteral("setup/orderindoubt-notstored"));
}

KELVOR_TEST(TestWindowsInDoubt)

} // namespace WindowsInDoubtTests
#include "tst_windowsindoubt.moc"
