/*
 * Drives a management page through a table of data rows and checks what it asks, launches and
 * leaves in the campaign. The *_data() methods pair a page key with a Situation and the expected
 * outcome. The test of the same name logs somebody in, builds the page through open(), scripts the
 * answers and then acts by key, button or call. Scripting comes before the action, because the
 * prompts and dialogs are met while the action runs. prepare() supplies the objects, the user
 * without rights and the host that the cases share, while two tests go without data rows and check
 * the row's copy function and the form's category box directly.
 */
#include "pagehost.h"

#include "pages/objectcopies.h"
#include "pages/objectpage.h"
#include "pages/objectpagerow.h"

#include "editing/frmaddviacopy.h"
#include "foundation/amountedit.h"
#include "foundation/campaignmodel.h"
#include "foundation/frmlookup.h"
#include "foundation/kelvortable.h"
#include "foundation/kelvortableview.h"

#include "campaign/campaign.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/customercat.h"
#include "people/donator.h"
#include "people/pay.h"
#include "people/supplier.h"
#include "network/sharingprotocol.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/lookupdriver.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace ObjectPagesTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** Where a case starts: the object made current, and who is logged in. */
enum class Situation { Refused, NoRow, No, CampaignRefusal, Success };

/** The pages of the table, by the key of their rows. */
const ObjectPageRow &rowOf(const QString &p_page)
{
    using namespace PageRows;
    // The hash holds addresses, not copies, so the test works on the very rows the PageRows
    // functions return. A key that is not in it gives a null pointer, which the return below
    // dereferences: p_page must be one of these keys, and a new page needs its entry here before
    // any data row names it.
    static const QHash<QString, const ObjectPageRow *> rows{
        {QStringLiteral("customers"), &customers()}, {QStringLiteral("vendors"), &vendors()},
        {QStringLiteral("suppliers"), &suppliers()}, {QStringLiteral("products"), &products()},
        {QStringLiteral("services"), &services()},   {QStringLiteral("donators"), &donators()},
        {QStringLiteral("taxes"), &taxes()}};
    return *rows.value(p_page);
}

} // namespace

} // namespace ObjectPagesTests
// The macro must stand at global scope, which is why the namespace closes and reopens around it.
// It lets Situation travel as a column of test data, for addColumn<Situation>() and QFETCH.
Q_DECLARE_METATYPE(ObjectPagesTests::Situation)
namespace ObjectPagesTests {

/** The frame of the management pages, over the seven rows of this area: each action (find,
 *  add in the form, modify, delete, copy) in each situation a person meets, with the texts
 *  the person reads and what the campaign holds afterwards. Every page acts through its
 *  row alone, so a case that holds for one row and fails for another shows a row's fault. */
class TestObjectPages : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls the slot named like a test plus _data first, then runs the test once per row it
    // added. Renaming one of a pair without the other breaks the link.
    void deleting_data();
    void deleting();
    void modifying_data();
    void modifying();
    void copying_data();
    void copying();
    void copyCarriesEveryField();
    void finding_data();
    void finding();
    void addingInline_data();
    void addingInline();
    void inlineFormKeepsTheChosenCategory();

protected:
    // Fills m_kept, m_free, m_una and m_host, which open() and the cases rely on.
    void prepare() override;
    // The pages go before the campaign they show.
    void tidy() override { m_host.reset(); }

private:
    /** Per page: an object the campaign keeps (it is used), and one it lets go. */
    CampaignObject *kept(const QString &p_page) const { return m_kept.value(p_page); }
    // Inside the class this name hides the C library's free(). Like kept(), it gives null for a
    // page without an entry.
    CampaignObject *free(const QString &p_page) const { return m_free.value(p_page); }
    /** Makes the page with the object's row current (none: no row current), after the
     *  situation's login. */
    ObjectPage *open(const QString &p_page, const CampaignObject *p_current, Situation p_situation);
    Campaign &campaign() { return *gui().shop().campaign; }

    // Its widget is the parent of the pages the cases create, so it has to exist before open() is
    // called. It also records the editor launches and holds the result they end with.
    std::unique_ptr<PageHost> m_host;
    // Plain pointers to objects of the shop's campaign, not owned here. A case that deletes one
    // must not use its pointer afterwards.
    QHash<QString, CampaignObject *> m_kept;
    QHash<QString, CampaignObject *> m_free;
    // The user logged in for Situation::Refused, with default-constructed permissions.
    User *m_una = nullptr;
};

// Builds what the cases start from. A QVERIFY that fails leaves the method at once, so the members
// set after it stay unset.
void TestObjectPages::prepare()
{
    TableShop &shop = gui().shop();
    QVERIFY(shop.isTableShopComplete());
    Campaign &c = *shop.campaign;
    // The setup service is sold once, so the campaign keeps it.
    shop.firstOrder->addItem(std::make_unique<OrderItem>(shop.setup, 1, &c).get());
    // The copy texts in copying_data() spell out the names of some of these objects, such as
    // "Smith, Alice" and "Flour". Putting another object here means changing those texts too.
    m_kept = {{"customers", shop.alice}, {"vendors", shop.victor}, {"suppliers", shop.millers},
              {"products", shop.flour},  {"services", shop.setup}, {"donators", shop.dora},
              {"taxes", shop.luxury}};
    // A mix of objects created here and ones the shop already has. What matters is that nothing in
    // the campaign uses them, since the "deleted" rows expect them to go after a single question.
    m_free = {{"customers", c.addCustomer(QStringLiteral("Free"), QStringLiteral("Fay"), 1)},
              {"vendors", c.addVendor(QStringLiteral("Loose"), QStringLiteral("Lou"), 1)},
              {"suppliers", c.addSupplier(QStringLiteral("Lone"), Location())},
              {"products", shop.salt},
              {"services", c.addService(QStringLiteral("Idle"), Amount(1.0), Amount(2.0))},
              {"donators", c.addDonator(QStringLiteral("Nobody"), QStringLiteral("Ned"))},
              {"taxes", shop.eco}};
    // An object that could not be added would be null here. Checked now, it fails at its cause and
    // not later, inside a case that dereferences it.
    for (CampaignObject *object : std::as_const(m_free))
        QVERIFY(object);
    // The password has to be the one open() logs in with, which uses "pw" for both users.
    m_una = addLoginUser(c, QStringLiteral("una"), QStringLiteral("pw"), TypeUser::User);
    m_una->setPermissions(Permissions());
    m_host = std::make_unique<PageHost>(gui().prompt());
}

// The login comes before the page is built and shown. Of the situation only Refused matters here:
// it picks the user. Null comes back when the login, the showing of the window or the click on the
// row fails, so callers check the result before using it. The page belongs to the host's widget;
// callers do not delete it.
ObjectPage *TestObjectPages::open(const QString &p_page, const CampaignObject *p_current, Situation p_situation)
{
    // The shop has users: somebody logs in, a user without rights or the administrator.
    User *user = p_situation == Situation::Refused ? m_una : gui().shop().ursula;
    if (!campaign().loginUser(user, QStringLiteral("pw")))
        return nullptr;
    auto *page = new ObjectPage(rowOf(p_page), &campaign(), m_host->widget());
    if (!gui().show(*m_host->widget()))
        return nullptr;
    // The row is chosen only once the window is shown: a click needs a laid-out table, and a
    // current index cleared earlier could be set again when the table takes the focus.
    auto *table = named<KELVORTable>(page, "m_table");
    if (p_current)
        return TableDriver(*table).click(table->model()->rowOf(p_current)) ? page : nullptr;
    // A table that takes the focus first makes its first row current: no row is.
    table->view()->selectionModel()->clearCurrentIndex();
    return page;
}

// Five situations for each page. "asked" lists the expected prompts in order as "title: text",
// except a permission refusal, which is given by its title alone. The column names and types must
// match the QFETCH lines of deleting().
void TestObjectPages::deleting_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("removed");
    const QString refusedTitle = QStringLiteral("Permissions");
    struct Texts
    {
        const char *page, *title, *question, *refused;
    };
    // The %1 and %2 stay open here and are filled in deleting(), where the target object and its
    // names are at hand. Customers and vendors are asked about with two names, the other pages
    // with one.
    const Texts pages[] = {
        {"customers", "Delete Customer", "Are you sure you really want to delete '%1, %2' ?",
         "Error - Unable to delete customer."},
        {"vendors", "Delete Vendor", "Are you sure you really want to delete '%1, %2' ?",
         "Error - Unable to delete vendor."},
        {"suppliers", "Delete Supplier", "Are you sure you really want to delete '%1' ?",
         "Error - Unable to delete supplier."},
        {"products", "Delete Product", "Are you sure you really want to delete '%1' ?",
         "Error - Unable to delete product."},
        {"services", "Delete Service", "Are you sure you really want to delete '%1' ?",
         "Error - Unable to delete Service."},
        {"donators", "Delete Donator", "Are you sure you really want to delete '%1' ?",
         "Error - Unable to delete donator."},
        {"taxes", "Delete Tax", "Are you sure you really want to delete '%1' ?", "Error - Unable to delete tax."},
    };
    // For taxes, "kept by the campaign" expects two prompts, the question and then "Delete Tax:
    // Error - Unable to delete tax.", whereas "deleted" expects the question alone.
    for (const Texts &texts : pages) {
        const QString title = QString::fromLatin1(texts.title);
        const QString question = title + QStringLiteral(": ") + QString::fromLatin1(texts.question);
        // QtTest turns a const char * streamed into a row into a QString, so the page key fits its
        // QString column.
        QTest::addRow("%s, refused", texts.page) << texts.page << Situation::Refused << QStringList{refusedTitle} << false;
        QTest::addRow("%s, no row", texts.page) << texts.page << Situation::NoRow << QStringList() << false;
        QTest::addRow("%s, answered no", texts.page) << texts.page << Situation::No << QStringList{question} << false;
        QTest::addRow("%s, kept by the campaign", texts.page)
            << texts.page << Situation::CampaignRefusal
            << QStringList{question, title + QStringLiteral(": ") + QString::fromLatin1(texts.refused)} << false;
        QTest::addRow("%s, deleted", texts.page) << texts.page << Situation::Success << QStringList{question} << true;
    }
}

// Runs one deletion and compares the prompts first, then whether the object is still in the
// campaign.
void TestObjectPages::deleting()
{
    QFETCH(QString, page);
    QFETCH(Situation, situation);
    QFETCH(QStringList, asked);
    QFETCH(bool, removed);
    // Only the campaign's refusal needs an object in use. The other situations take the free one,
    // so that a deletion which fails to happen is due to the rights, the missing row or the
    // answer.
    CampaignObject *target = situation == Situation::CampaignRefusal ? kept(page) : free(page);
    // Read before the deletion: afterwards the pointer may no longer be valid, and the final check
    // looks the object up by this id.
    const quint32 id = target->getId();
    // The question names the object: its name, and a person's first name.
    const QStringList names = ObjectTypes::of(rowOf(page).type).deleteNames(target);
    // arg() fills the lowest marker left, so with two names the first goes to %1 and the second to
    // %2. The test for "%" leaves alone the texts without a marker, such as the error lines, and
    // ignores names beyond the last marker.
    for (QString &text : asked) {
        for (const QString &name : names) {
            if (text.contains(QLatin1String("%")))
                text = text.arg(name);
        }
    }
    ObjectPage *shown = open(page, situation == Situation::NoRow ? nullptr : target, situation);
    QVERIFY(shown);
    // Yes is the answer in each situation but No, so where nothing is removed it is not for want
    // of consent.
    gui().prompt().answer(situation == Situation::No ? QMessageBox::No : QMessageBox::Yes);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // The key without a current row would make the first row current as it focuses the
    // table: the button acts then.
    if (situation == Situation::NoRow)
        QTest::mouseClick(usable<QPushButton>(shown, "m_btnDelete"), Qt::LeftButton);
    else
        QVERIFY(TableDriver(*named<KELVORTable>(shown, "m_table")).press(Qt::Key_Delete));

    // Brings the prompts into the form of the "asked" column. The text of a permission refusal is
    // left out here; addingInline() is where it is compared in full.
    QStringList seen;
    for (const ScriptedPrompt::Asked &question : gui().prompt().asked)
        seen << (question.title == QLatin1String("Permissions") ? question.title
                                                                 : question.title + QStringLiteral(": ") + question.text);
    QCOMPARE(seen, asked);
    // The object is looked up by id, since its position could have changed. "Found no more" must
    // equal "removed", so this also catches a deletion in the cases where nothing may go.
    QCOMPARE(campaign().getObject(rowOf(page).type, id, TypeID::ById) == nullptr, removed);
}

// "opened" and "changed" are separate columns because of the cancelled editor: it is launched
// (true) but must not count as a change (false).
void TestObjectPages::modifying_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("changed");
    for (const char *page : {"customers", "vendors", "suppliers", "products", "services", "donators", "taxes"}) {
        QTest::addRow("%s, refused", page) << page << Situation::Refused << false << false;
        QTest::addRow("%s, no row", page) << page << Situation::NoRow << false << false;
        QTest::addRow("%s, editor cancelled", page) << page << Situation::No << true << false;
        QTest::addRow("%s, modified", page) << page << Situation::Success << true << true;
    }
}

// The editor runs on the object the row shows, by its stored id; the page counts a
// modification only when the editor was accepted.
void TestObjectPages::modifying()
{
    QFETCH(QString, page);
    QFETCH(Situation, situation);
    QFETCH(bool, opened);
    QFETCH(bool, changed);
    // Nothing is deleted here, so the object in use serves for every situation.
    CampaignObject *target = kept(page);
    ObjectPage *shown = open(page, situation == Situation::NoRow ? nullptr : target, situation);
    QVERIFY(shown);
    // The spy has to be attached before the key is pressed, as it records only the signals sent
    // from then on.
    QSignalSpy reported(shown, &ObjectPage::pleaseReload);
    // Set before the action, because the page reads the editor's result as soon as the launch
    // returns.
    m_host->result = situation == Situation::No ? QDialog::Rejected : QDialog::Accepted;
    if (situation == Situation::NoRow)
        QTest::mouseClick(usable<QPushButton>(shown, "m_btnModify"), Qt::LeftButton);
    else
        QVERIFY(TableDriver(*named<KELVORTable>(shown, "m_table")).press(Qt::Key_Return));

    // No launch at all is expected when the right or the row is missing. Otherwise it is exactly
    // one, so an editor opened twice fails as well.
    QCOMPARE(m_host->launches.size(), qsizetype(opened ? 1 : 0));
    if (opened) {
        QCOMPARE(m_host->launches.first().id, QString::fromLatin1(ObjectTypes::of(rowOf(page).type).editorLaunch));
        QCOMPARE(m_host->launches.first().in.value(QStringLiteral("mode")).toString(), QStringLiteral("modify"));
        QCOMPARE(m_host->launches.first().in.value(QStringLiteral("id")).toUInt(), target->getId());
    }
    // The signal and the flag are checked separately: a page could report a change without
    // remembering it, or the reverse.
    QCOMPARE(reported.size(), changed ? 1 : 0);
    QCOMPARE(shown->hasChanged(), changed);
    QCOMPARE(gui().prompt().titles(),
             situation == Situation::Refused ? QStringList{QStringLiteral("Permissions")} : QStringList());
}

// Only these four pages are covered here. "added" is the number of objects the campaign gains, 1
// in the "copied" row and 0 in the others.
void TestObjectPages::copying_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("added");
    struct Texts
    {
        const char *page, *copied, *refused;
    };
    // The texts hold the names of the shop's objects and are compared character for character with
    // what the page shows.
    const Texts pages[] = {
        {"customers", "Customer Smith, Alice has been copied succesfully.", "Error - Unable to copy Customer."},
        {"vendors", "Vendor Vance, Victor has been copied succesfully.", "Error - Unable to copy Vendor."},
        {"products", "Product Flour has been copied succesfully.", "Error - Unable to copy Product."},
        {"services", "Service Setup has been copied succesfully.", "Error - Unable to copy Service."},
    };
    const QString title = QStringLiteral("Add Via Copy: ");
    for (const Texts &texts : pages) {
        QTest::addRow("%s, refused", texts.page)
            << texts.page << Situation::Refused << QStringList{QStringLiteral("Permissions")} << 0;
        QTest::addRow("%s, no row", texts.page) << texts.page << Situation::NoRow << QStringList() << 0;
        // Cancelling the code dialog is silent: no prompt, and nothing added.
        QTest::addRow("%s, code cancelled", texts.page) << texts.page << Situation::No << QStringList() << 0;
        QTest::addRow("%s, refused by the campaign", texts.page)
            << texts.page << Situation::CampaignRefusal << QStringList{title + QLatin1String(texts.refused)} << 0;
        QTest::addRow("%s, copied", texts.page)
            << texts.page << Situation::Success << QStringList{title + QLatin1String(texts.copied)} << 1;
    }
}

// Asks for a copy with the button, answers the code dialog from a handler, and checks the prompts,
// the number of objects, the source and the editor launch.
void TestObjectPages::copying()
{
    QFETCH(QString, page);
    QFETCH(Situation, situation);
    QFETCH(QStringList, asked);
    QFETCH(int, added);
    const ObjectType type = rowOf(page).type;
    CampaignObject *source = kept(page);
    // A source the campaign cannot add again: its category is gone (services: a negative
    // cost).
    if (situation == Situation::CampaignRefusal) {
        // All four sources are spoiled whatever the page, which spares a branch per type; the case
        // looks only at its own.
        TableShop &shop = gui().shop();
        shop.alice->setCategory(999u);
        shop.victor->setCategory(999u);
        shop.flour->setCategory(999u);
        shop.setup->setCosts(Amount(-1.0));
    }
    // Counted after the source was spoiled and before the page opens, so the difference comes from
    // the copy alone.
    const uint before = campaign().getNumberOfObjects(type);
    // The object as the bytes of its stream record. Comparing two such records covers each field
    // the record holds, without naming them here.
    const auto recordOf = [type](const CampaignObject *p_object) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writeObjectToStream(out, type, p_object);
        return bytes;
    };
    const QByteArray sourceBefore = recordOf(source);
    ObjectPage *shown = open(page, situation == Situation::NoRow ? nullptr : source, situation);
    QVERIFY(shown);
    // The handler must be registered before the click: the dialog runs inside it, and the code
    // after the click is reached only when the dialog has closed.
    gui().prompt().onDialog<frmAddViaCopy>([situation](frmAddViaCopy &p_dialog) {
        if (situation == Situation::No) {
            QVERIFY(DialogDriver(p_dialog).cancel());
            return;
        }
        auto *code = usable<QLineEdit>(&p_dialog, "m_code");
        // Cleared first, so that the typed code replaces whatever the dialog proposes and is not
        // added to it.
        code->clear();
        QTest::keyClicks(code, QStringLiteral("new-1"));
        QVERIFY(DialogDriver(p_dialog).ok());
    });
    QVERIFY(usable<QPushButton>(shown, "m_btnCopy"));
    QTest::mouseClick(named<QPushButton>(shown, "m_btnCopy"), Qt::LeftButton);

    QStringList seen;
    for (const ScriptedPrompt::Asked &question : gui().prompt().asked)
        seen << (question.title == QLatin1String("Permissions") ? question.title
                                                                 : question.title + QStringLiteral(": ") + question.text);
    QCOMPARE(seen, asked);
    QCOMPARE(campaign().getNumberOfObjects(type), before + uint(added));
    // A copy leaves its source as it was: its code too, when it has none of its own.
    if (situation != Situation::CampaignRefusal)
        QCOMPARE(recordOf(source).toHex(' '), sourceBefore.toHex(' '));
    if (added) {
        const CampaignObject *copy = nullptr;
        // The copy's id is not known beforehand, so the objects are walked by position and told
        // apart by code. It was typed as "new-1" and is looked for as "NEW-1": the code ends up in
        // upper case.
        for (uint i = 0; i < campaign().getNumberOfObjects(type); ++i) {
            const CampaignObject *object = campaign().getObject(type, i, TypeID::ByPosition);
            if (object->getFormattedId() == QLatin1String("NEW-1"))
                copy = object;
        }
        QVERIFY(copy);
        // A source without a supplier's code gives none: the copy shows its own code there.
        if (type == ObjectType::Product)
            QCOMPARE(static_cast<const Product *>(copy)->getSupplierId(), QStringLiteral("NEW-1"));
        // The editor opens on the copy, the box "Show Modification Dialog" being ticked.
        QCOMPARE(m_host->launches.size(), qsizetype(1));
        QCOMPARE(m_host->launches.first().in.value(QStringLiteral("id")).toUInt(), copy->getId());
    } else {
        // Without a copy there is nothing to modify, so no editor may open, not even on the
        // source.
        QVERIFY(m_host->launches.isEmpty());
    }
}

// What a copy takes from its source, and what it never takes: the login.
void TestObjectPages::copyCarriesEveryField()
{
    // The sources first get values that set them apart, such as 150.0 or "MIL-7". A copy that left
    // a field at its default would otherwise pass unnoticed.
    TableShop &shop = gui().shop();
    shop.alice->setLoginInfos(QStringLiteral("alice"), QStringLiteral("secret"), MD5Hashed::NotHashed);
    // The pay is changed in a local copy and handed back with setPay(); without that call the
    // vendor would keep the old one. The button's content below is handled the same way.
    Pay pay = *shop.victor->getPay();
    pay.setBaseSalary(Amount(150.0));
    shop.victor->setPay(pay);
    shop.victor->setLoginInfos(QStringLiteral("victor"), QStringLiteral("secret"), MD5Hashed::NotHashed);
    shop.flour->addTax(shop.vat);
    shop.flour->setSupplierID(QStringLiteral("MIL-7"));
    POSButtonContent look = shop.setup->getPOSButton();
    look.textLine1 = QStringLiteral("Set up");
    shop.setup->setPOSButton(look);
    shop.setup->addTax(shop.eco);

    // Calls the row's copy function directly, with no page, dialog or login between, so a failure
    // here points at the copying itself.
    const auto copy = [this](const char *p_page, CampaignObject *p_source) {
        return rowOf(QLatin1String(p_page)).copy(campaign(), *p_source, QStringLiteral("C-2"));
    };
    // qobject_cast gives null both for a copy that failed and for one of another type, so the
    // QVERIFY after it covers the two cases.
    const auto *customer = qobject_cast<Customer *>(copy("customers", shop.alice));
    QVERIFY(customer);
    QCOMPARE(customer->getFullName(), shop.alice->getFullName());
    QCOMPARE(customer->getLocation()->getCity(), QStringLiteral("Springfield"));
    QCOMPARE(customer->getFormattedId(), QStringLiteral("C-2"));
    QVERIFY(customer->getLoginInfos()->getLogin().isEmpty());

    const auto *vendor = qobject_cast<Vendor *>(copy("vendors", shop.victor));
    QVERIFY(vendor);
    QCOMPARE(vendor->getPay()->getBaseSalary(), Amount(150.0));
    // The scheme counts the copy's sales, not its source's.
    QCOMPARE(vendor->getPay()->getVendorId(), qint32(vendor->getId()));
    QVERIFY(vendor->getLoginInfos()->getLogin().isEmpty());

    const auto *product = qobject_cast<Product *>(copy("products", shop.flour));
    QVERIFY(product);
    QCOMPARE(product->getTaxIds(), shop.flour->getTaxIds());
    // The counterpart of the check in copying(): here the source has a supplier's code, "MIL-7",
    // and the copy keeps it instead of showing its own "C-2".
    QCOMPARE(product->getSupplierId(), QStringLiteral("MIL-7"));
    QCOMPARE(product->getUnit(), shop.flour->getUnit());

    const auto *service = qobject_cast<Service *>(copy("services", shop.setup));
    QVERIFY(service);
    QCOMPARE(service->getTaxIds(), shop.setup->getTaxIds());
    QCOMPARE(service->getPOSButton().textLine1, QStringLiteral("Set up"));
}

void TestObjectPages::finding_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("chosen");
    for (const char *page : {"customers", "vendors", "suppliers", "products", "services", "donators", "taxes"}) {
        QTest::addRow("%s, lookup cancelled", page) << page << false;
        QTest::addRow("%s, object chosen", page) << page << true;
    }
}

// The lookup makes the chosen object's row current; cancelled, the row stays.
void TestObjectPages::finding()
{
    QFETCH(QString, page);
    QFETCH(bool, chosen);
    const ObjectType type = rowOf(page).type;
    // The page starts on the free object and the lookup aims at the kept one. As the two differ, a
    // lookup that does nothing cannot pass for one that chose.
    ObjectPage *shown = open(page, free(page), Situation::Success);
    QVERIFY(shown);
    CampaignObject *wanted = kept(page);
    // The line as the lookup lists it: the code, a tab and a space, then the object's text.
    // choose() is given this whole entry, so a change of the lookup's format has to be followed
    // here.
    const QString entry = wanted->getFormattedId() + QStringLiteral("\t ") + ObjectTypes::of(type).lookupText(wanted);
    gui().prompt().onDialog<frmLookup>([chosen, entry](frmLookup &p_lookup) {
        LookupDriver lookup(p_lookup);
        QVERIFY(chosen ? lookup.choose(entry) : lookup.cancel());
    });
    shown->findObject();
    // The expected id is wrapped in an optional, so a page left without a current row fails the
    // comparison too.
    QCOMPARE(shown->currentId(), std::optional<quint32>((chosen ? wanted : free(page))->getId()));
}

// Each entry of "typed" reads "field=value", the field being the name of a widget in the form. An
// empty "asked" means that no prompt may appear.
void TestObjectPages::addingInline_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("asked");
    // Fields of the form (line edits, amounts), what is typed in them, and the right a
    // person needs.
    struct Page
    {
        const char *page;
        QStringList typed;
        const char *right;
    };
    const Page pages[] = {
        {"customers", {"lineEdit1=Newman", "lineEdit2=Nina"}, "Manage Customers"},
        {"vendors", {"lineEdit1=Novak", "lineEdit2=Noel"}, "Manage Vendors"},
        {"suppliers", {"lineEdit1=Northmill"}, "Manage Suppliers"},
        {"products", {"lineEdit1=Bread", "lineEdit2=BR-1", "amount1=0.5", "amount2=1.5"}, "Manage Products"},
        {"services", {"lineEdit1=Repair", "lineEdit2=SV-1", "amount1=15", "amount2=30"}, "Manage Services"},
        {"donators", {"lineEdit1=Dahl", "lineEdit2=Dora"}, "Manage Donators"},
        {"taxes", {"lineEdit1=Eco2", "lineEdit2=Z", "amount1=5"}, "Manage Taxes"},
    };
    for (const Page &page : pages) {
        // The refusal is given in full, with the right it names, so a row that asks for another
        // page's right fails here.
        QTest::addRow("%s, refused", page.page)
            << page.page << Situation::Refused << page.typed
            << QStringLiteral("Permissions: Your level of permissions is insufficient to complete the required "
                              "task.\n\nRequired Level : User\nRequired Permissions : ")
                   + QLatin1String(page.right);
        QTest::addRow("%s, added", page.page) << page.page << Situation::Success << page.typed << QString();
    }
}

// The page's form adds what is typed in it, and the page counts the change; a person
// without the right gets the refusal and the campaign keeps what it had.
void TestObjectPages::addingInline()
{
    QFETCH(QString, page);
    QFETCH(Situation, situation);
    QFETCH(QStringList, typed);
    QFETCH(QString, asked);
    const ObjectType type = rowOf(page).type;
    const uint before = campaign().getNumberOfObjects(type);
    // The kept object's row is current only because open() selects one; the form adds a new object
    // whatever the row.
    ObjectPage *shown = open(page, kept(page), situation);
    QVERIFY(shown);
    QSignalSpy reported(shown, &ObjectPage::pleaseReload);
    auto *form = named<QWidget>(shown, "m_newForm");
    for (const QString &field : std::as_const(typed)) {
        // "amount1=0.5" gives the field amount1 and the value 0.5. The value is the part after the
        // last "=", so it must not contain that character itself.
        const QStringList parts = field.split(QLatin1Char('='));
        // The prefix of the name decides: amounts are set as numbers on their AmountEdit, the
        // other fields receive key presses as from a person.
        if (parts.first().startsWith(QLatin1String("amount"))) {
            usable<AmountEdit>(form, qPrintable(parts.first()))->setDoubleValue(parts.last().toDouble());
            continue;
        }
        QTest::keyClicks(usable<QLineEdit>(form, qPrintable(parts.first())), parts.last());
    }
    QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);

    const bool added = situation == Situation::Success;
    QStringList seen;
    for (const ScriptedPrompt::Asked &question : gui().prompt().asked)
        seen << question.title + QStringLiteral(": ") + question.text;
    // Joined into one string, no prompt gives an empty text, equal to the expected empty one, and
    // a second prompt adds a "|" that makes the comparison fail.
    QCOMPARE(seen.join(QLatin1Char('|')), asked);
    QCOMPARE(campaign().getNumberOfObjects(type), before + (added ? 1u : 0u));
    QCOMPARE(reported.size(), added ? 1 : 0);
    QCOMPARE(shown->hasChanged(), added);
}

// The page's form keeps the category chosen while the campaign's categories change under
// it (a peer deactivates one): the customer is filed where the user said, as the campaign
// saved and opened again shows; a category that went leaves the choice empty, and the form
// refuses to add until the user chooses again.
void TestObjectPages::inlineFormKeepsTheChosenCategory()
{
    // The test uses a campaign of its own in a file, as it must save it, close it and open it
    // again. open() is not used, since it shows the shop's campaign.
    const QString path = gui().path(QStringLiteral("fair.kvc"));
    std::unique_ptr<Campaign> fair(Campaign::newCampaign_File(QStringLiteral("Fair"), path));
    CustomerCat *members = fair->addCustomerCat(QStringLiteral("Members"));
    CustomerCat *staff = fair->addCustomerCat(QStringLiteral("Staff"));
    QVERIFY(members && staff && fair->addCustomerCat(QStringLiteral("Guests")));
    auto *page = new ObjectPage(PageRows::customers(), fair.get(), m_host->widget());
    QVERIFY(gui().show(*m_host->widget()));
    auto *form = named<QWidget>(page, "m_newForm");
    auto *category = usable<QComboBox>(form, "choice1");
    category->setCurrentIndex(category->findText(QStringLiteral("Staff")));
    // The box lists Members, Staff and Guests, so Staff is at 1. The position matters for the next
    // step.
    QCOMPARE(category->currentIndex(), 1);

    // Members stands before Staff. Once it leaves the list, position 1 belongs to Guests, so a
    // form that remembered the position and not the category would file Nina there.
    members->setStatus(false);
    members->save();
    // Pending events are handled before the box is read, so that the form has had its chance to
    // follow the change.
    KelvorTest::settle();
    QCOMPARE(category->currentText(), QStringLiteral("Staff"));
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit1"), QStringLiteral("Newman"));
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit2"), QStringLiteral("Nina"));
    QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
    QCOMPARE(fair->getNumberOfCustomers(), 1u);
    // The id is kept, not the pointer: the customer object goes with the campaign when that is
    // opened anew below.
    const quint32 nina = fair->getCustomer(0)->getId();

    staff->setStatus(false);
    staff->save();
    KelvorTest::settle();
    // -1 is the box without a choice. The placeholder still names the category that went, so the
    // user sees why the choice is empty.
    QCOMPARE(category->currentIndex(), -1);
    QCOMPARE(category->placeholderText(), QStringLiteral("Staff: no longer offered, choose another"));
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit1"), QStringLiteral("Nolan"));
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit2"), QStringLiteral("Ned"));
    QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("You need to choose a category for the customer."));
    // Still 1: Nolan was refused, and Nina stays although her category is no longer active.
    QCOMPARE(fair->getNumberOfCustomers(), 1u);
    // The page shows fair, which is replaced below, and its parent widget would keep it alive
    // beyond that. Deleting a child takes it out of its parent, so the host does not delete it
    // again.
    delete page;

    QVERIFY(fair->saveData());
    // The argument is evaluated before reset() lets the old campaign go, so for a moment both are
    // open on the same path. What is read from here on comes from the file.
    fair.reset(Campaign::openCampaign_File(path));
    QCOMPARE(fair->getLastFileError(), FileErrorCode::NoError);
    QCOMPARE(fair->getNumberOfCustomers(), 1u);
    const Customer *stored = fair->getCustomer(nina, TypeID::ById);
    QVERIFY(stored);
    QCOMPARE(stored->getFullName(), QStringLiteral("Newman, Nina"));
    // The customer still has Staff after the reload, although it was deactivated before the save:
    // deactivating a category does not take it from those already filed under it.
    QCOMPARE(stored->getCategory()->getName(), QStringLiteral("Staff"));
}

// The class declares Q_OBJECT in a .cpp file, so its .moc is included at the end, where the class
// is complete.
KELVOR_TEST(TestObjectPages)

} // namespace ObjectPagesTests
#include "tst_objectpages.moc"
#include "moc_pagehost.cpp"
