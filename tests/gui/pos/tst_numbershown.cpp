#include "support/campaignserver.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/standins.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/pos/posscreendriver.h"

#include "entry/frmdelivery.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "pos/posscreen.h"

#include "campaign/campaign.h"
#include "campaign/quantity.h"
#include "catalogue/poslayout.h"
#include "catalogue/postouch.h"
#include "network/networkcampaignclient.h"
#include "people/order.h"
#include "people/order2.h"
#include "people/supplier.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace NumberShownTests {

enum class Window { Order, Order2, Delivery, Delivery2, Till };
/** What befell the campaign: before the window opened, or while it is open. */
enum class Befell { Removal, TillSale, AdditionMeanwhile, TillSaleMeanwhile };

} // namespace NumberShownTests

Q_DECLARE_METATYPE(NumberShownTests::Window)
Q_DECLARE_METATYPE(NumberShownTests::Befell)

namespace NumberShownTests {

using namespace KELVOR;
using KelvorTest::EditorHost;
using KelvorTest::named;
using KelvorTest::POSScreenDriver;

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QSize Screen(1366, 768);

ObjectType typeOf(Window p_window)
{
    switch (p_window) {
    case Window::Order2: return ObjectType::Order2;
    case Window::Delivery: return ObjectType::Delivery;
    case Window::Delivery2: return ObjectType::Delivery2;
    default: return ObjectType::Order;
    }
}

/** The number a title or the till shows after "# "; empty when it shows none. */
QString numberIn(const QString &p_title)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("# (\\S+)")).match(p_title);
    return match.hasMatch() ? match.captured(1) : QString();
}

/** Lets the windows follow what the campaign told. */
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

/** The entry shop with three objects of each series (ids 100 to 102), the coffee on the
 *  till's one page, held in memory ("file") or by kelvorserver ("served", which holds no
 *  second series). `program` is the campaign of the program whose window is tried, `second`
 *  a second program's (on a file, another window of the same program). */
struct Stand
{
    KelvorTest::EntryShop shop;
    KelvorTest::CampaignServer server;
    std::unique_ptr<Campaign> mine;
    std::unique_ptr<Campaign> other;
    Campaign *program = nullptr;
    Campaign *second = nullptr;
    bool served = false;

    bool start(bool p_served)
    {
        served = p_served;
        Campaign &campaign = *shop.campaign;
        // The shop's stock is the delivery 100.
        for (int i = 0; i < 3; ++i) {
            Order *order = campaign.addOrder();
            if (!order || (i > 0 && !campaign.addDelivery(shop.mills)))
                return false;
            order->addItem(shop.tea, 1);
            order->save();
            if (!served && (!campaign.addOrder2() || !campaign.addDelivery2(shop.mills)))
                return false;
        }
        POSLayout layout(4, 4, QStringLiteral("Counter"));
        layout.addCategory(QStringLiteral("Stand"), Qt::green);
        layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, shop.coffee->getId()});
        campaign.setPOSLayout(&layout);
        if (!served) {
            program = second = &campaign;
            return true;
        }
        if (!server.addCampaign(campaign, QStringLiteral("shop.kvl")) || !server.start())
            return false;
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        mine = open();
        other = open();
        program = mine.get();
        second = other.get();
        return program->getLastFileError() == FileErrorCode::NoError
               && second->getLastFileError() == FileErrorCode::NoError;
    }

    /** A fresh client of the server, or the campaign itself on a file. */
    std::unique_ptr<Campaign> open() const
    {
        return std::unique_ptr<Campaign>(
            Campaign::openCampaign_Network(Host, QStringLiteral("Shop"), server.port(), QString(), QString()));
    }
};

} // namespace

/** The number a window shows for a new order, delivery (both series) or till sale is the
 *  number it is stored under, on a file and on a served campaign, after a removal, after a
 *  till's sale, and while a second program or till adds meanwhile; where the campaign server
 *  gives the number, the window shows none. The invoice the window prints carries it. */
class TestNumberShown : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override
    {
        SettingKeys::OrderShowReport.setValue(true);
        SettingKeys::Order2ShowReport.setValue(true);
        SettingKeys::OrderAddPayment.setValue(false);
        SettingKeys::Order2AddPayment.setValue(false);
        KelvorTest::answerStandIns(gui().prompt());
        gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_editor) {
            QVERIFY(KelvorTest::DialogDriver(p_editor).ok());
        });
    }

private Q_SLOTS:
    void theNumberShownIsTheNumberStored_data();
    void theNumberShownIsTheNumberStored();
    void aClosedPeriodsInvoiceNumberIsRefusedByTheServedDialog();

private:
    /** One sale of a coffee on a till of the campaign, paid; the id it was stored under. */
    quint32 sellOnAnotherTill(Campaign &p_campaign);
    /** What a second program (or another window) does while the window is open. */
    void meanwhile(Stand &p_stand, Befell p_befell, ObjectType p_type);
};

void TestNumberShown::theNumberShownIsTheNumberStored_data()
{
    QTest::addColumn<bool>("served");
    QTest::addColumn<Befell>("befell");
    QTest::addColumn<Window>("window");
    const QList<std::pair<Befell, const char *>> befalls{{Befell::Removal, "after a removal"},
                                                         {Befell::TillSale, "after a till's sale"},
                                                         {Befell::AdditionMeanwhile, "a second program adds meanwhile"},
                                                         {Befell::TillSaleMeanwhile, "a second till sells meanwhile"}};
    const QList<std::pair<Window, const char *>> windows{{Window::Order, "order dialog"},
                                                         {Window::Order2, "second-series order dialog"},
                                                         {Window::Delivery, "delivery dialog"},
                                                         {Window::Delivery2, "second-series delivery dialog"},
                                                         {Window::Till, "till"}};
    for (const bool served : {false, true}) {
        for (const auto &[befell, what] : befalls) {
            for (const auto &[window, which] : windows) {
                // A served campaign holds no second series (nor does a campaign file).
                if (served && (window == Window::Order2 || window == Window::Delivery2))
                    continue;
                QTest::addRow("%s, %s, %s", served ? "served" : "file", what, which) << served << befell << window;
            }
        }
    }
}

quint32 TestNumberShown::sellOnAnotherTill(Campaign &p_campaign)
{
    EditorHost host;
    host.standIn(LaunchId::Report, {});
    QPointer<POSScreen> till = POSScreen::open(p_campaign.getVendor(0), &p_campaign, &host.window, Screen);
    if (!till || !gui().show(*till))
        return 0;
    POSScreenDriver driver(*till);
    if (!driver.key(p_campaign.getPLU(0)->getId(), ObjectType::PLU) || !driver.button("checkout")
        || !driver.pay(QStringLiteral("1000")) || !driver.button("done"))
        return 0;
    const quint32 sold = till->sale().storedId();
    delete till.data();
    return sold;
}

void TestNumberShown::meanwhile(Stand &p_stand, Befell p_befell, ObjectType p_type)
{
    Campaign &second = *p_stand.second;
    if (p_befell == Befell::TillSaleMeanwhile) {
        QVERIFY(sellOnAnotherTill(second));
    } else if (p_befell == Befell::AdditionMeanwhile) {
        const Supplier *mills = second.getSupplier(p_stand.shop.mills->getId(), TypeID::ById);
        const bool added = p_type == ObjectType::Order      ? second.addOrder() != nullptr
                           : p_type == ObjectType::Order2   ? second.addOrder2() != nullptr
                           : p_type == ObjectType::Delivery ? second.addDelivery(mills) != nullptr
                                                            : second.addDelivery2(mills) != nullptr;
        QVERIFY(added);
    }
    settle();
}

void TestNumberShown::theNumberShownIsTheNumberStored()
{
    QFETCH(bool, served);
    QFETCH(Befell, befell);
    QFETCH(Window, window);
    const ObjectType type = typeOf(window);
    Stand stand;
    QVERIFY2(stand.start(served), qPrintable(stand.server.errorText()));
    Campaign &program = *stand.program;

    if (befell == Befell::Removal) {
        const bool removed = type == ObjectType::Order      ? program.removeOrder(101, TypeID::ById)
                             : type == ObjectType::Order2   ? program.removeOrder2(101, TypeID::ById)
                             : type == ObjectType::Delivery ? program.removeDelivery(101, TypeID::ById)
                                                            : program.removeDelivery2(101, TypeID::ById);
        QVERIFY(removed);
    } else if (befell == Befell::TillSale) {
        QVERIFY(sellOnAnotherTill(*stand.second));
    }
    settle();

    EditorHost host;
    host.standIn(LaunchId::Report, {});
    QString shown;
    quint32 stored = 0;
    if (window == Window::Till) {
        QPointer<POSScreen> till = POSScreen::open(program.getVendor(0), &program, &host.window, Screen);
        QVERIFY(till);
        QVERIFY(gui().show(*till));
        POSScreenDriver driver(*till);
        QVERIFY(driver.key(stand.shop.coffee->getId(), ObjectType::PLU));
        meanwhile(stand, befell, type);
        if (QTest::currentTestFailed())
            return;
        shown = named<QLabel>(till.data(), "orderLabel")->text();
        QVERIFY(driver.button("checkout"));
        QVERIFY(driver.pay(QStringLiteral("1000")));
        QVERIFY(driver.button("done"));
        stored = till->sale().storedId();
        delete till.data();
    } else if (window == Window::Order || window == Window::Order2) {
        gui().prompt().onDialog<frmOrder>([&](frmOrder &p_dialog) {
            auto *filter = named<QLineEdit>(&p_dialog, "txtFilterPLUs");
            QTest::keyClicks(filter, QStringLiteral("coffee"));
            QTest::keyClick(filter, Qt::Key_Return);
            meanwhile(stand, befell, type);
            shown = p_dialog.windowTitle();
            QVERIFY(KelvorTest::DialogDriver(p_dialog).ok());
            QVERIFY(KelvorTest::DialogDriver(p_dialog).accepted());
            stored = p_dialog.answer().value(QStringLiteral("id")).toUInt();
        });
        LaunchArgs args{{{QStringLiteral("mode"), QStringLiteral("add")}}, {}, QDialog::Rejected};
        host.launcher->launch(QString::fromLatin1(window == Window::Order ? LaunchId::OrderDialog : LaunchId::Order2Dialog),
                              &program, &host.window, &args);
    } else {
        gui().prompt().onDialog<frmDelivery>([&](frmDelivery &p_dialog) {
            meanwhile(stand, befell, type);
            shown = p_dialog.windowTitle();
            QVERIFY(KelvorTest::DialogDriver(p_dialog).ok());
            QVERIFY(KelvorTest::DialogDriver(p_dialog).accepted());
            stored = p_dialog.answer().value(QStringLiteral("id")).toUInt();
        });
        const QVariantMap flour{{QStringLiteral("product"), stand.shop.flour->getId()},
                                {QStringLiteral("quantity"), QVariant::fromValue(Quantity(2))}};
        LaunchArgs args{{{QStringLiteral("mode"), QStringLiteral("add")},
                         {QStringLiteral("supplier"), stand.shop.mills->getId()},
                         {QStringLiteral("lines"), QVariantList{flour}}},
                        {},
                        QDialog::Rejected};
        host.launcher->launch(QString::fromLatin1(window == Window::Delivery ? LaunchId::DeliveryDialog
                                                                             : LaunchId::Delivery2Dialog),
                              &program, &host.window, &args);
    }
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(stored != 0, qPrintable(shown));
    const CampaignObject *object = program.getObject(type, stored, TypeID::ById);
    QVERIFY(object);
    // Where the server gives the number, the window shows none; elsewhere, the number shown
    // is the one stored.
    QCOMPARE(numberIn(shown), served ? QString() : object->getFormattedId());
    QVERIFY2(!served || shown.startsWith(QStringLiteral("New ")), qPrintable(shown));
    // The invoice printed is the stored object's, which carries its number.
    if (type == ObjectType::Order || type == ObjectType::Order2) {
        const QList<QVariantMap> invoices = host.given.value(QString::fromLatin1(LaunchId::Report));
        QCOMPARE(invoices.size(), 1);
        const uint position = invoices.first().value(QStringLiteral("object")).toUInt();
        QCOMPARE(position, object->getInternalId());
    }
    // Stored under that number for everybody: a program that opens the campaign now.
    if (served) {
        std::unique_ptr<Campaign> fresh = stand.open();
        QVERIFY(fresh->getObject(type, stored, TypeID::ById));
    }
}

// A served client knows the invoice numbers of the closed periods (its server tells them):
// the order dialog refuses one as it does on a file, in its own words.
void TestNumberShown::aClosedPeriodsInvoiceNumberIsRefusedByTheServedDialog()
{
    Stand stand;
    Campaign &campaign = *stand.shop.campaign;
    for (const quint32 invoice : {2u, 5u}) {
        Order *order = campaign.addOrder();
        QVERIFY(order);
        order->addItem(stand.shop.tea, 1);
        order->setFacture(invoice);
        order->setStatus(DeliveryStatus::Delivered);
        order->save();
    }
    QString error;
    QVERIFY2(campaign.closeCurrentPeriod(QStringLiteral("Spring"), error), qPrintable(error));
    QVERIFY(campaign.isExisted(2));
    QVERIFY2(stand.start(true), qPrintable(stand.server.errorText()));
    Campaign &program = *stand.program;
    QCOMPARE(program.getNumberOfPreviousPeriods(), 0u);
    for (const quint32 number : {2u, 5u})
        QVERIFY(program.isExisted(number));
    QVERIFY(!program.isExisted(3));
    QCOMPARE(program.getNumberOfOrdersFacture(), 5u);

    EditorHost host;
    host.standIn(LaunchId::Report, {});
    const unsigned int before = program.getNumberOfOrders();
    gui().prompt().onDialog<frmOrder>([&](frmOrder &p_dialog) {
        named<QSpinBox>(&p_dialog, "spinFacture")->setValue(2);
        auto *filter = named<QLineEdit>(&p_dialog, "txtFilterPLUs");
        QTest::keyClicks(filter, QStringLiteral("coffee"));
        QTest::keyClick(filter, Qt::Key_Return);
        QVERIFY(KelvorTest::DialogDriver(p_dialog).ok());
        QVERIFY(!KelvorTest::DialogDriver(p_dialog).accepted());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Invoice number 2 already existed."));
        QCOMPARE(gui().prompt().asked.last().title, p_dialog.windowTitle());
        QVERIFY(p_dialog.workingOrder());
    });
    LaunchArgs args{{{QStringLiteral("mode"), QStringLiteral("add")}}, {}, QDialog::Rejected};
    host.launcher->launch(QString::fromLatin1(LaunchId::OrderDialog), &program, &host.window, &args);
    QCOMPARE(program.getNumberOfOrders(), before);
}

KELVOR_TEST(TestNumberShown)

} // namespace NumberShownTests

#include "tst_numbershown.moc"
