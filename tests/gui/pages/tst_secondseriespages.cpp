/*
 * Clicks through the pages of the second series of orders and deliveries on an in-memory table
 * shop and checks their effect on the campaign. The host records the dialogs launched by id
 * instead of running them, so a test reads the id and the arguments from its launches, while
 * questions and messages come from the scripted prompt through seen(). Most of the tests work as
 * the shop's administrator; the permission test logs in a different person for each data row.
 * Answers must be queued before the click that needs them, because the dialogs run within it.
 */
#include "pagehost.h"

#include "pages/deliverypage.h"
#include "pages/objectpage.h"
#include "pages/order2page.h"
#include "pages/pageswindows.h"

#include "foundation/campaignmodel.h"
#include "foundation/campaignpage.h"
#include "foundation/frmlookup.h"
#include "foundation/kelvortable.h"
#include "foundation/pageids.h"
#include "foundation/pageregistry.h"
#include "foundation/permissioncheck.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "catalogue/deliveryitem.h"
#include "people/discountaction.h"
#include "people/orderitem.h"
#include "people/permissions.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/screenshot.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace SecondSeriesPagesTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

// UserWith holds just the permission in question and UserWithout all the others. The two vendors
// differ in whether the order under test is from their own sales.
enum class Login { Administrator, UserWith, UserWithout, Visitor, OwnVendor, OtherVendor };
enum class Page { Orders2, Deliveries2 };
// PaidState occurs only with deliveries; the orders page is not tested for it.
enum class Action { Add, Modify, Copy, Delete, PaidState };

} // namespace

} // namespace SecondSeriesPagesTests
// Qt needs this to carry the enum in a test data column. The macro must stand in the global
// namespace and before the first use of the type in QFETCH or addColumn, so the test namespace is
// closed and opened again around it.
Q_DECLARE_METATYPE(SecondSeriesPagesTests::Login)
namespace SecondSeriesPagesTests {
} // namespace SecondSeriesPagesTests
Q_DECLARE_METATYPE(SecondSeriesPagesTests::Page)
namespace SecondSeriesPagesTests {
} // namespace SecondSeriesPagesTests
Q_DECLARE_METATYPE(SecondSeriesPagesTests::Action)
namespace SecondSeriesPagesTests {

/** The pages of the second series of orders and deliveries: who may do what on them, the
 *  dialogs they open by id, their copies, the paid state, the invoices, and their place in
 *  the central view. */
class TestSecondSeriesPages : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void permissions_data();
    void permissions();
    void deliveredOrdersLock_data();
    void deliveredOrdersLock();
    void deletingAnOrder();
    void copyingAnOrder();
    void copyRefused();
    void addingDeliveries();
    void copyingADelivery();
    void paidState_data();
    void paidState();
    void invoicePaths_data();
    void invoicePaths();
    void centralViewPages();
    void screenshot();

protected:
    void prepare() override
    {
        m_host = std::make_unique<PageHost>(gui().prompt());
        // The shop has users: its administrator works here, unless the test logs in itself.
        const QByteArray test(QTest::currentTestFunction());
        // permissions() logs in the person of its data row, and centralViewPages() first builds
        // pages with nobody logged in. A new test that handles its own login has to be named here
        // too.
        if (test != "permissions" && test != "centralViewPages")
            QVERIFY(campaign().loginUser(shop().ursula, QStringLiteral("pw")));
    }
    // The pages go before the campaign they show.
    void tidy() override { m_host.reset(); }

private:
    TableShop &shop() { return gui().shop(); }
    Campaign &campaign() { return *shop().campaign; }
    /** Shows the page below the host, with the object's row current (none: no row). */
    bool show(ObjectPage *p_page, const CampaignObject *p_current);
    ObjectPage *makePage(Page p_page);
    QStringList seen();
    /** Logs the person in; a user is given only that permission. */
    bool login(Login p_login, PermissionType p_permission);

    // Owns the pages through its widget and holds the list of launches that the tests compare.
    std::unique_ptr<PageHost> m_host;
};

bool TestSecondSeriesPages::show(ObjectPage *p_page, const CampaignObject *p_current)
{
    return showPage(*m_host, gui(), p_page, p_current);
}

// Returns a page without a parent; show() then places it below the host. Orders have a page
// factory for this series, while the delivery factory is told which series to show.
ObjectPage *TestSecondSeriesPages::makePage(Page p_page)
{
    return p_page == Page::Orders2 ? Order2PageActions::makePage(&campaign())
                                   : DeliveryPageActions::makePage(&campaign(), nullptr, DeliverySeries::second());
}

// Gives everything asked or told so far as "title: text", in order. Nothing is removed by reading,
// so later calls in a test still contain the earlier entries.
QStringList TestSecondSeriesPages::seen()
{
    QStringList texts;
    for (const ScriptedPrompt::Asked &question : std::as_const(gui().prompt().asked))
        texts << question.title + QStringLiteral(": ") + question.text;
    return texts;
}

// Returns whether the login succeeded, so callers must check it. The permission matters only for
// the user kinds: the administrator is the shop's own, and vendors are logged in without it.
bool TestSecondSeriesPages::login(Login p_login, PermissionType p_permission)
{
    // A user with only that permission, or with every other one.
    const auto user = [this, p_permission](const QString &p_name, TypeUser p_type, bool p_holds = true) {
        LoginInfos login;
        login.setLogin(p_name);
        login.setPassword(QStringLiteral("pw"));
        // The name also serves as login. A null user means that the campaign refused to add it,
        // which is reported as a failed login.
        User *user = campaign().addUser(p_name, p_name, login, p_type);
        if (!user)
            return false;
        Permissions permissions;
        // Sets the values 0 to 24 one by one, so nothing is left to a default. With p_holds true,
        // only the index equal to p_permission compares as true. With p_holds false, that index
        // gives false == true, so it is off, and the others give false == false, so they are on.
        for (int i = 0; i < 25; ++i)
            permissions.setPermission(p_holds == (PermissionType(i) == p_permission), PermissionType(i));
        // Granted before the login, so the session starts with these rights.
        user->setPermissions(permissions);
        return campaign().loginUser(user, QStringLiteral("pw"));
    };
    const auto vendor = [this](Vendor *p_vendor) {
        // The campaign must allow vendor logins before the vendor can log in below. The password
        // is handed over in plain form, as the last argument of setLoginInfos() states.
        campaign().setAllowVendorLogin(true);
        p_vendor->setLoginInfos(QStringLiteral("seller"), QStringLiteral("pw"), MD5Hashed::NotHashed);
        return campaign().loginVendor(p_vendor, QStringLiteral("pw"));
    };
    switch (p_login) {
    case Login::Administrator:
        return campaign().loginUser(shop().ursula, QStringLiteral("pw"));
    case Login::UserWith:
        return user(QStringLiteral("with"), TypeUser::User);
    case Login::UserWithout:
        return user(QStringLiteral("without"), TypeUser::User, false);
    case Login::Visitor:
        // The visitor is given the permission as well, yet the data table expects a refusal: this
        // row shows that the type of user counts, not just the right.
        return user(QStringLiteral("visitor"), TypeUser::Visitor);
    case Login::OwnVendor:
        // The second-series order 2 is Wendy's.
        return vendor(shop().wendy);
    case Login::OtherVendor:
        return vendor(shop().victor);
    }
    return false;
}

// Crosses nine page actions with six persons, which makes 54 rows, and works out for each whether
// the action may succeed.
void TestSecondSeriesPages::permissions_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Login>("login");
    QTest::addColumn<bool>("allowed");

    struct PageAction
    {
        Page page;
        Action action;
        const char *name;
        PermissionType permission;
    };
    const PageAction actions[] = {
        {Page::Orders2, Action::Add, "order add", PermissionType::AddModifyOrders},
        {Page::Orders2, Action::Modify, "order modify", PermissionType::AddModifyOrders},
        {Page::Orders2, Action::Copy, "order copy", PermissionType::AddModifyOrders},
        {Page::Orders2, Action::Delete, "order delete", PermissionType::DeleteOrders},
        {Page::Deliveries2, Action::Add, "delivery add", PermissionType::ManageDeliveries},
        {Page::Deliveries2, Action::Modify, "delivery modify", PermissionType::ManageDeliveries},
        {Page::Deliveries2, Action::Copy, "delivery copy", PermissionType::ManageDeliveries},
        {Page::Deliveries2, Action::Delete, "delivery delete", PermissionType::ManageDeliveries},
        {Page::Deliveries2, Action::PaidState, "delivery paid state", PermissionType::ManageDeliveries},
    };
    const std::pair<Login, const char *> logins[] = {
        {Login::Administrator, "administrator"}, {Login::UserWith, "user with the permission"},
        {Login::UserWithout, "user without it"}, {Login::Visitor, "visitor"},
        {Login::OwnVendor, "vendor of the order"}, {Login::OtherVendor, "another vendor"},
    };
    for (const PageAction &action : actions) {
        for (const auto &[login, name] : logins) {
            // The general rule, valid for both pages; the two conditions below adjust it for
            // vendors on the orders page. On deliveries both vendors keep false.
            bool allowed = login == Login::Administrator || login == Login::UserWith;
            // A vendor acts on the orders of its own sales, never on deliveries; a new
            // order is its own.
            if (action.page == Page::Orders2 && login == Login::OwnVendor)
                allowed = true;
            // So "order add, another vendor" is allowed, while "order modify, another vendor" is
            // not.
            if (action.page == Page::Orders2 && login == Login::OtherVendor)
                allowed = action.action == Action::Add;
            QTest::addRow("%s, %s", action.name, name) << action.page << action.action << login << allowed;
        }
    }
}

// Clicks one button as one person and checks four results: the refusal message, the number of
// objects, the launched editor and, for deliveries, the paid state. The expected count is built up
// step by step from the count before the click.
void TestSecondSeriesPages::permissions()
{
    QFETCH(Page, page);
    QFETCH(Action, action);
    QFETCH(Login, login);
    QFETCH(bool, allowed);
    // Must agree with the permission of the action in the data table: it decides both what the
    // user is given and which right the refusal has to name.
    const PermissionType needed = page == Page::Deliveries2 ? PermissionType::ManageDeliveries
                                  : action == Action::Delete ? PermissionType::DeleteOrders
                                                             : PermissionType::AddModifyOrders;
    // The fetched variable hides the method of the same name, hence this->.
    QVERIFY(this->login(login, needed));
    // The current row: Wendy's order, not delivered; the delivery of the second series.
    const CampaignObject *current = page == Page::Orders2 ? static_cast<const CampaignObject *>(shop().secondOrder2)
                                                          : shop().deliveries.at(1);
    // Type and id are read now because a permitted deletion removes the object.
    const ObjectType type = current->getObjectType();
    const quint32 id = current->getId();
    const uint count = campaign().getNumberOfObjects(type);
    // The delivery used here is already delivered. Without this setting, a refused change could
    // come from the lock on delivered objects instead of from the permission.
    campaign().setAllowModifIfDelivered(true);
    const bool vendorsOtherOrder = login == Login::OtherVendor && page == Page::Orders2;
    uint expectedCount = count;
    if (vendorsOtherOrder) {
        // Victor sells nothing but Wendy's order is there: a vendor's session does not list
        // it, and leaves no row to act on.
        QVERIFY(campaign().removeOrder2(shop().firstOrder2->getId(), TypeID::ById));
        --expectedCount;
    }
    ObjectPage *shown = makePage(page);
    QVERIFY(show(shown, vendorsOtherOrder ? nullptr : current));
    // The table is empty in exactly one situation, that of the other vendor on the orders page;
    // everyone else has rows.
    QCOMPARE(shown->table()->model()->rowCount() > 0, !vendorsOtherOrder);
    // Adding a delivery asks for a supplier before the editor opens. The handler is queued for
    // every row and stays unused where no lookup appears.
    gui().prompt().onDialog<frmLookup>([](frmLookup &p_lookup) {
        QVERIFY(LookupDriver(p_lookup).choose(QStringLiteral("7\t Millers")));
    });
    const char *button = nullptr;
    switch (action) {
    case Action::Add:
        button = "m_btnAdd";
        break;
    case Action::Modify:
        button = "m_btnModify";
        break;
    case Action::Copy:
        button = "m_btnCopy";
        break;
    case Action::Delete:
        button = "m_btnDelete";
        // Deleting asks for confirmation first. When the action is refused, the queued answer is
        // simply left over.
        gui().prompt().answer(QMessageBox::Yes);
        break;
    case Action::PaidState:
        button = "m_btnPaidState";
        gui().prompt().answer(QStringLiteral("Not Paid"));
        break;
    }
    QTest::mouseClick(usable<QPushButton>(shown, button), Qt::LeftButton);

    // The full text is compared, including the name of the right, so a refusal for the wrong
    // permission does not pass.
    const bool refusedByPermission = seen().contains(
        QStringLiteral("Permissions: Your level of permissions is insufficient to complete the required task.\n\n")
        + QStringLiteral("Required Level : User\nRequired Permissions : ") + permissionName(needed));
    // A vendor's session asks no user's rights: another vendor's order is simply not there.
    QCOMPARE(refusedByPermission, !allowed && !vendorsOtherOrder);
    // Starting from two orders, a permitted copy gives 3 and a permitted deletion 1. Adding
    // changes nothing: its editor is only recorded by the host, so no object is created.
    if (allowed && action == Action::Copy)
        ++expectedCount;
    if (allowed && action == Action::Delete)
        --expectedCount;
    QCOMPARE(campaign().getNumberOfObjects(type), expectedCount);
    const QString editor = QString::fromLatin1(page == Page::Orders2 ? LaunchId::Order2Dialog : LaunchId::Delivery2Dialog);
    const bool opensEditor = action == Action::Add || action == Action::Modify || action == Action::Copy;
    QCOMPARE(m_host->launches.size(), qsizetype(allowed && opensEditor ? 1 : 0));
    if (allowed && opensEditor) {
        QCOMPARE(m_host->launches.first().id, editor);
        // A copy is already in the campaign when its dialog opens, so it is opened for
        // modification, like an existing object.
        QCOMPARE(m_host->launches.first().in.value(QStringLiteral("mode")).toString(),
                 action == Action::Add ? QStringLiteral("add") : QStringLiteral("modify"));
    }
    // The shop's delivery starts as paid and the queued answer is "Not Paid". It therefore ends as
    // not paid if the action was allowed and stays paid if it was refused.
    if (action == Action::PaidState)
        QCOMPARE(static_cast<const AbstractDelivery *>(campaign().getObject(type, id, TypeID::ById))->isPaid(), !allowed);
}

// The refusal texts are in the "title: text" form of seen(). Where the campaign allows the change,
// no text is expected.
void TestSecondSeriesPages::deliveredOrdersLock_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("refusal");
    const QString order = QStringLiteral("Modify Order: You cannot modify an order that is delivered. Note that this "
                                         "setting can be changed in the Campaign Properties dialog.");
    const QString delivery = QStringLiteral("Modify Delivery2: You cannot modify a Delivery2 that is delivered. Note "
                                            "that this setting can be changed in the Campaign Properties dialog.");
    QTest::newRow("order, the campaign forbids it") << Page::Orders2 << false << order;
    QTest::newRow("order, the campaign allows it") << Page::Orders2 << true << QString();
    QTest::newRow("delivery, the campaign forbids it") << Page::Deliveries2 << false << delivery;
    QTest::newRow("delivery, the campaign allows it") << Page::Deliveries2 << true << QString();
}

// Works as the administrator, so rights play no part and the campaign's setting alone decides.
// Either the editor is launched or the refusal is shown, not both.
void TestSecondSeriesPages::deliveredOrdersLock()
{
    QFETCH(Page, page);
    QFETCH(bool, allowed);
    QFETCH(QString, refusal);
    campaign().setAllowModifIfDelivered(allowed);
    // Both delivered.
    const CampaignObject *current = page == Page::Orders2 ? static_cast<const CampaignObject *>(shop().firstOrder2)
                                                          : shop().deliveries.at(1);
    ObjectPage *shown = makePage(page);
    QVERIFY(show(shown, current));
    QTest::mouseClick(usable<QPushButton>(shown, "m_btnModify"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(allowed ? 1 : 0));
    QCOMPARE(seen(), allowed ? QStringList() : QStringList{refusal});
}

// The question names the order; the row goes at once, without a reload of all pages; No
// keeps it.
void TestSecondSeriesPages::deletingAnOrder()
{
    ObjectPage *page = Order2PageActions::makePage(&campaign());
    QVERIFY(show(page, shop().secondOrder2));
    // Id and question are prepared while the order still exists; after the second click its
    // pointer must not be used.
    const quint32 id = shop().secondOrder2->getId();
    const QString question =
        QStringLiteral("Delete Order2: Are you sure you really want to delete the order2 # '%1' ?")
            .arg(shop().secondOrder2->getFormattedId());
    gui().prompt().answer(QMessageBox::No);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    QVERIFY(campaign().getOrder2(id, TypeID::ById));
    QCOMPARE(page->table()->model()->rowCount(), 2);

    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    // Two equal entries: the one answered with No is still in the list.
    QCOMPARE(seen(), (QStringList{question, question}));
    QVERIFY(!campaign().getOrder2(id, TypeID::ById));
    // Checked before settle(), so the row has to be gone without waiting for the event loop. The
    // count label may follow later, so it is compared after settle().
    QCOMPARE(page->table()->model()->rowCount(), 1);
    settle();
    QCOMPARE(named<QLabel>(page, "m_count")->text(), QStringLiteral("Number of Orders2 : 1"));
}

// The copy enters the campaign before its dialog opens, with every field, lines of its own
// and the whole-order discount as the source holds it (no password asked again).
void TestSecondSeriesPages::copyingAnOrder()
{
    // A discount on the whole order with a password of its own: copying must carry it over without
    // asking for that password.
    Discount *discount = campaign().addDiscount(QStringLiteral("Staff"), DiscountApplicationType::WholeOrder);
    QVERIFY(discount);
    DiscountAction tenPercent(DiscountType::Percentage);
    tenPercent.setPercentage(10);
    QVERIFY(discount->addAction(&tenPercent));
    discount->setPassword(QStringLiteral("secret"));

    Order2 *source = shop().secondOrder2;
    // The fields get values of their own, so that one forgotten by the copy shows as a difference
    // below.
    source->setTime(QTime(14, 30));
    source->setLocation(QStringLiteral("Stand B"));
    Location address;
    address.setAddress(QStringLiteral("2 Side St"));
    source->setDeliveryAdress(address);
    source->setInformations(QStringLiteral("Gift"));
    QVERIFY(source->addDiscount(discount, QStringLiteral("secret")));
    const Amount discounted = source->getAmount();
    // Makes sure that the discount takes effect on the source, so the later check of its id is
    // about a discount in use.
    QVERIFY(discounted < source->getAmountBeforeDiscount());

    ObjectPage *page = Order2PageActions::makePage(&campaign());
    QVERIFY(show(page, source));
    // Cancelled: the copy stays.
    m_host->result = QDialog::Rejected;
    QTest::mouseClick(usable<QPushButton>(page, "m_btnCopy"), Qt::LeftButton);
    QCOMPARE(seen(), QStringList{QStringLiteral("Add Via Copy: Order2 %1 has been copied succesfully.")
                                     .arg(source->getFormattedId())});
    // The shop has two orders of this series; the copy is the third, at position 2.
    QCOMPARE(campaign().getNumberOfOrders2(), 3u);
    const Order2 *copy = campaign().getOrder2(2);
    QVERIFY(copy && copy != source);
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::Order2Dialog));
    // The dialog must be opened on the copy; with the source's id, the person would edit the
    // original.
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("id")).toUInt(), copy->getId());

    QCOMPARE(copy->getStatus(), source->getStatus());
    QCOMPARE(copy->getVendorId(), source->getVendorId());
    QCOMPARE(copy->getCustomerId(), source->getCustomerId());
    QCOMPARE(copy->getTime(), QTime(14, 30));
    QCOMPARE(copy->getDate(), source->getDate());
    QCOMPARE(copy->getLocation(), QStringLiteral("Stand B"));
    QCOMPARE(copy->getDeliveryAdress()->getAddress(), QStringLiteral("2 Side St"));
    QCOMPARE(copy->getInformations(), QStringLiteral("Gift"));
    QCOMPARE(copy->getNumberOfItems(), source->getNumberOfItems());
    QVERIFY(copy->itemAt(0) != source->itemAt(0));
    QCOMPARE(copy->itemAt(0)->getQuantity(), source->itemAt(0)->getQuantity());
    // Sets the copy's quantity to 9 and expects the source to keep 2, which proves that the lines
    // are not shared.
    copy->itemAt(0)->setQuantity(Quantity(9));
    QCOMPARE(source->itemAt(0)->getQuantity(), Quantity(2));
    QCOMPARE(copy->getDiscountId(), discount->getId());
    // The one entry is the message about the finished copy.
    QVERIFY(gui().prompt().asked.size() == 1); // no password asked
    // The page shows the copy at once.
    QCOMPARE(page->table()->model()->rowCount(), 3);
}

// The source's supplier is gone: the campaign makes no copy, and the person is told.
void TestSecondSeriesPages::copyRefused()
{
    // Placed in the campaign directly by the test access, with no supplier given, to reach a state
    // in which copying fails.
    AbstractDelivery *orphan =
        CampaignTestAccess::place(campaign(), newDelivery(ObjectType::Delivery2, 2, nullptr, &campaign()));
    QVERIFY(orphan);
    ObjectPage *page = DeliveryPageActions::makePage(&campaign(), nullptr, DeliverySeries::second());
    QVERIFY(show(page, orphan));
    QTest::mouseClick(usable<QPushButton>(page, "m_btnCopy"), Qt::LeftButton);
    QCOMPARE(seen().size(), qsizetype(1));
    QVERIFY2(seen().first().startsWith(QStringLiteral("Add Via Copy: Error - Unable to copy ")), qPrintable(seen().first()));
    // The shop's delivery and the orphan make two; the failed copy must add nothing and open no
    // dialog.
    QCOMPARE(campaign().getNumberOfDeliveries2(), 2u);
    QVERIFY(m_host->launches.isEmpty());
}

// Clicks Add twice with the same lookup handler: the first lookup is cancelled and must launch
// nothing, the second picks a supplier and must launch the editor for it.
void TestSecondSeriesPages::addingDeliveries()
{
    ObjectPage *page = DeliveryPageActions::makePage(&campaign(), nullptr, DeliverySeries::second());
    // No row is made current, as adding does not depend on one.
    QVERIFY(show(page, nullptr));
    QCOMPARE(usable<QPushButton>(page, "m_btnAdd")->text(), QStringLiteral("&Add Delivery2"));
    // Captured by reference, so changing it between the clicks changes what the queued handler
    // does the second time.
    bool cancel = true;
    gui().prompt().onDialog<frmLookup>([&cancel](frmLookup &p_lookup) {
        // Active suppliers only, and the status chooser locked.
        QVERIFY(!p_lookup.statusBox()->isEnabled());
        QCOMPARE(p_lookup.statusBox()->currentIndex(), 1);
        LookupDriver lookup(p_lookup);
        QVERIFY(cancel ? lookup.cancel() : lookup.choose(QStringLiteral("7\t Millers")));
    });
    QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
    QVERIFY(m_host->launches.isEmpty());
    cancel = false;
    QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::Delivery2Dialog));
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("mode")).toString(), QStringLiteral("add"));
    // The supplier chosen in the lookup reaches the editor as its id.
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("supplier")).toUInt(), shop().millers->getId());
}

void TestSecondSeriesPages::copyingADelivery()
{
    auto *source = static_cast<Delivery2 *>(shop().deliveries.at(1));
    // Paid on purpose: if the source were unpaid, the check that the copy is not paid would prove
    // nothing.
    source->setIsPaid(true);
    source->setExtraCosts(Amount(2.5));
    source->setTime(QTime(9, 15));
    source->setLocation(QStringLiteral("Dock"));
    source->setInformations(QStringLiteral("Early"));
    ObjectPage *page = DeliveryPageActions::makePage(&campaign(), nullptr, DeliverySeries::second());
    QVERIFY(show(page, source));
    QTest::mouseClick(usable<QPushButton>(page, "m_btnCopy"), Qt::LeftButton);
    QCOMPARE(seen(), QStringList{QStringLiteral("Add Via Copy: Delivery2 %1 has been copied succesfully.")
                                     .arg(source->getFormattedId())});
    QCOMPARE(campaign().getNumberOfDeliveries2(), 2u);
    // The shop has one delivery of this series, so the copy is at position 1.
    const Delivery2 *copy = campaign().getDelivery2(1);
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->getSupplierId(), source->getSupplierId());
    QCOMPARE(copy->getStatus(), source->getStatus());
    QCOMPARE(copy->getDate(), source->getDate());
    QCOMPARE(copy->getTime(), QTime(9, 15));
    QCOMPARE(copy->getLocation(), QStringLiteral("Dock"));
    QCOMPARE(copy->getInformations(), QStringLiteral("Early"));
    QCOMPARE(copy->getExtraCosts(), Amount(2.5));
    // Not the source's paid state: a copy is a new delivery, not paid yet.
    QVERIFY(!copy->isPaid());
    QCOMPARE(copy->getNumberOfItems(), 1u);
    // The line must be an object of its own, not the source's.
    QVERIFY(copy->getItem(0) != source->getItem(0));
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("id")).toUInt(), copy->getId());
}

void TestSecondSeriesPages::paidState_data()
{
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("paid, made not paid") << true << QVariant(QStringLiteral("Not Paid")) << false;
    QTest::newRow("not paid, made paid") << false << QVariant(QStringLiteral("Paid")) << true;
    // The invalid QVariant stands for Cancel; the delivery then keeps the state it had.
    QTest::newRow("paid, cancelled") << true << QVariant() << true;
}

// The chooser starts on the present state; Cancel stores nothing.
void TestSecondSeriesPages::paidState()
{
    QFETCH(bool, paid);
    QFETCH(QVariant, answer);
    QFETCH(bool, stored);
    auto *delivery = static_cast<Delivery2 *>(shop().deliveries.at(1));
    // Set before the click, because the chooser takes its starting entry from it.
    delivery->setIsPaid(paid);
    ObjectPage *page = DeliveryPageActions::makePage(&campaign(), nullptr, DeliverySeries::second());
    QVERIFY(show(page, delivery));
    gui().prompt().answer(answer);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnPaidState"), Qt::LeftButton);
    const ScriptedPrompt::Asked &asked = gui().prompt().asked.first();
    QCOMPARE(asked.title, QStringLiteral("Change Paid State"));
    QCOMPARE(asked.text, QStringLiteral("Enter the paid state for Delivery2 # %1 :").arg(delivery->getFormattedId()));
    QCOMPARE(asked.items, (QStringList{QStringLiteral("Paid"), QStringLiteral("Not Paid")}));
    // The entries are "Paid" at 0 and "Not Paid" at 1, so a paid delivery starts on 0.
    QCOMPARE(asked.current, paid ? 0 : 1);
    QCOMPARE(delivery->isPaid(), stored);

}

// Without a setting of its own, a page takes the first series' path and puts a 2 before the final
// ".html": "Invoices/orderinv.html" becomes "Invoices/orderinv2.html". In "a.html/orderinv.html"
// the folder stays as it is, and a path without ".html" is used unchanged. The separate order
// setting is used as given, with no 2 added.
void TestSecondSeriesPages::invoicePaths_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("opened");
    QTest::newRow("order, from the first series' setting")
        << Page::Orders2 << QString() << "Invoices/orderinv.html" << "/Reports/Invoices/orderinv2.html";
    QTest::newRow("order, its own setting") << Page::Orders2 << "Invoices/second.html" << "Invoices/orderinv.html"
                                            << "/Reports/Invoices/second.html";
    QTest::newRow("order, only the last .html") << Page::Orders2 << QString() << "a.html/orderinv.html"
                                                << "/Reports/a.html/orderinv2.html";
    QTest::newRow("delivery") << Page::Deliveries2 << QString() << "Invoices/deliveryinv.html"
                              << "/Reports/Invoices/deliveryinv2.html";
    QTest::newRow("delivery, no .html kept") << Page::Deliveries2 << QString() << "Invoices/deliveryinv"
                                             << "/Reports/Invoices/deliveryinv";
}

void TestSecondSeriesPages::invoicePaths()
{
    QFETCH(Page, page);
    QFETCH(QString, own);
    QFETCH(QString, first);
    QFETCH(QString, opened);
    SettingKeys::Order2InvoicePath.setValue(own);
    (page == Page::Orders2 ? SettingKeys::OrderInvoicePath : SettingKeys::DeliveryInvoicePath).setValue(first);
    const CampaignObject *current = page == Page::Orders2 ? static_cast<const CampaignObject *>(shop().firstOrder2)
                                                          : shop().deliveries.at(1);
    ObjectPage *shown = makePage(page);
    QVERIFY(show(shown, current));
    QTest::mouseClick(usable<QPushButton>(shown, "m_btnShow"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::Report));
    const QString path = m_host->launches.first().in.value(QStringLiteral("path")).toString();
    // Compares only the end, because the folder in front of "/share" depends on where the program
    // is installed.
    QVERIFY2(path.endsWith(QStringLiteral("/share") + opened), qPrintable(path));
    // The report gets the object's position in the campaign, not its id, unlike the order and
    // delivery dialogs.
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("object")).toUInt(),
             campaign().getPositionOfId(current->getObjectType(), current->getId()));
}

// The central view finds both pages by their ids; a vendor's title names the vendor.
void TestSecondSeriesPages::centralViewPages()
{
    // Uses a launcher of its own, on which the pages are registered before any is made by id.
    Launcher launcher(launchTable(), m_host->widget());
    registerPagesWindows(launcher);
    for (const char *id : {PageId::Orders2, PageId::Deliveries2}) {
        // The pages made here are held by this test and deleted at the end of each pass. pageOf()
        // checks that the widget counts as a page for the central view.
        std::unique_ptr<QWidget> page(launcher.pages().make(QString::fromLatin1(id), &campaign()));
        QVERIFY2(page && PageRegistry::pageOf(page.get()), id);
    }
    std::unique_ptr<QWidget> orders(launcher.pages().make(QString::fromLatin1(PageId::Orders2), &campaign()));
    QCOMPARE(orders->findChild<QLabel *>(QStringLiteral("m_title"), Qt::FindDirectChildrenOnly)->text(),
             QStringLiteral("Orders2\t\t(%1)").arg(campaign().getCampaignName()));
    QCOMPARE(orders->findChild<QLabel *>(QStringLiteral("m_count"), Qt::FindDirectChildrenOnly)->text(),
             QStringLiteral("Number of Orders2 : 2"));
    // The first page goes before the login changes whose orders are to be listed.
    orders.reset();

    QVERIFY(login(Login::OwnVendor, PermissionType::AddModifyOrders));
    std::unique_ptr<QWidget> vendors(launcher.pages().make(QString::fromLatin1(PageId::Orders2), &campaign()));
    QCOMPARE(vendors->findChild<QLabel *>(QStringLiteral("m_title"), Qt::FindDirectChildrenOnly)->text(),
             QStringLiteral("Orders2 for  Wu, Wendy"));
    // One of the two orders is Wendy's, so her page lists a single row.
    QCOMPARE(static_cast<ObjectPage *>(vendors.get())->table()->model()->rowCount(), 1);
    // The deliveries page keeps the campaign's name in its title even in a vendor's session.
    std::unique_ptr<QWidget> deliveries(launcher.pages().make(QString::fromLatin1(PageId::Deliveries2), &campaign()));
    QCOMPARE(deliveries->findChild<QLabel *>(QStringLiteral("m_title"), Qt::FindDirectChildrenOnly)->text(),
             QStringLiteral("Deliveries2\t\t(%1)").arg(campaign().getCampaignName()));
}

void TestSecondSeriesPages::screenshot()
{
    QVERIFY(campaign().loginUser(shop().ursula, QStringLiteral("pw")));
    shop().secondOrder2->setCustomer(shop().alice);
    // Brings the campaign's amounts up to date before the page is made and its picture taken.
    campaign().recalculateAmounts();
    ObjectPage *page = Order2PageActions::makePage(&campaign());
    QVERIFY(show(page, shop().secondOrder2));
    QVERIFY(shoot(*page, QStringLiteral("pages/orders2")));
    ObjectPage *deliveries = DeliveryPageActions::makePage(&campaign(), nullptr, DeliverySeries::second());
    // Both pages lie below the same host widget, so the first is hidden to leave the second alone
    // in view.
    page->hide();
    QVERIFY(show(deliveries, shop().deliveries.at(1)));
    QVERIFY(shoot(*deliveries, QStringLiteral("pages/deliveries2")));
}

KELVOR_TEST(TestSecondSeriesPages)

} // namespace SecondSeriesPagesTests
#include "tst_secondseriespages.moc"
