#include "support/loginpeople.h"
#include "support/tableshop.h"
#include "support/gui/focuspath.h"
#include "support/gui/guitestcase.h"
#include "support/testregistry.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/objecttypes.h"
#include "shell/launchtable.h"

#include <QDialog>
#include <QVariantMap>

#include <optional>
#include <QTest>

namespace FormFocusTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** A form as its opener reaches it, and the field the cursor starts in. An editor made to
 *  modify gets the shop's first object of its type. */
struct Form
{
    const char *launch;
    QVariantMap in;
    const char *first;
    std::optional<ObjectType> modified;
};

/** Where the cursor starts in the editor of a type: the name where the form has one,
 *  else the first field it shows (the amount of money movements, how many payments to
 *  add); the order and delivery dialogs and the PLU editor start in their catalogue's
 *  filter, as their own descriptions say. */
const char *editorStart(ObjectType p_type, bool p_modify)
{
    switch (p_type) {
    case ObjectType::Payment: return p_modify ? "amount1" : "spinBox";
    case ObjectType::Donation:
    case ObjectType::Expense: return "amount1";
    case ObjectType::Order:
    case ObjectType::Order2: return "txtFilterPLUs";
    case ObjectType::Delivery:
    case ObjectType::Delivery2: return "txtFilter";
    case ObjectType::PLU: return "m_filter";
    case ObjectType::Discount: return "m_name";
    default: return "lineEdit1";
    }
}

} // namespace

} // namespace FormFocusTests
Q_DECLARE_METATYPE(FormFocusTests::Form)
namespace FormFocusTests {

/** Where the cursor starts in each form and where Tab takes it: the forms the program opens
 *  by id, on the real windows, each checked with the kit's focus path (the first field, and
 *  Tab in reading order). */
class TestFormFocus : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void formsStartInTheirFirstField_data();
    void formsStartInTheirFirstField();
};

void TestFormFocus::formsStartInTheirFirstField_data()
{
    QTest::addColumn<Form>("form");
    for (const ObjectTypeInfo &info : ObjectTypes::all()) {
        if (!info.editorLaunch)
            continue;
        // What a new object of the windows of their own needs: a supplier, a kind.
        QVariantMap add{{"mode", "add"}, {"supplier", 7}};
        if (info.type == ObjectType::Discount)
            add = {{"applicationType", 0}};
        QTest::addRow("%s, new", info.editorLaunch) << Form{info.editorLaunch, add, editorStart(info.type, false), std::nullopt};
        QTest::addRow("%s, modified", info.editorLaunch)
            << Form{info.editorLaunch, {{"mode", "modify"}}, editorStart(info.type, true), info.type};
    }
    for (ObjectType type : {ObjectType::CustomerCat, ObjectType::VendorCat, ObjectType::ProductCat, ObjectType::PLUCat,
                            ObjectType::PaymentMode})
        QTest::addRow("category manager of type %d", objectTypeToInt(type))
            << Form{LaunchId::CategoryManager, {{"type", objectTypeToInt(type)}}, "lineEdit1", std::nullopt};
    QTest::newRow("stock adjustments") << Form{LaunchId::StockAdjustments, {}, "m_filter", std::nullopt};
    // The other windows start where they read first (their descriptions name the filter of
    // vendor pay and the first contact field), and so does Tab.
    const std::pair<const char *, const char *> windows[] = {
        {LaunchId::LocationEditor, "m_address"},   {LaunchId::PermissionsEditor, "m_permission0"},
        {LaunchId::CurrencyEditor, "lineEdit1"},   {LaunchId::DonatorSelection, "m_donator"},
        {LaunchId::VendorPay, "m_filter"},         {LaunchId::CashAdjustments, "m_table"},
        {LaunchId::Units, "m_unitType"},           {LaunchId::Users, "table"},
        {LaunchId::Donations, "table"},            {LaunchId::Expenses, "table"},
        {LaunchId::Taxes, "lineEdit1"},            {LaunchId::POSButtonEditor, "textMode"},
        {LaunchId::LoginLogs, "m_text"},           {LaunchId::CampaignProperties, "m_pageList"},
        {LaunchId::ApplicationSettings, "m_pageList"}, {LaunchId::BatchProcessing, "m_notProcessed"},
        {LaunchId::ExportObjects, "m_objectType"}, {LaunchId::ImportObjects, "m_objectType"},
        {LaunchId::CloseCurrentPeriod, "m_name"},  {LaunchId::POSLayout, "pluFilter"},
        // Kept windows of objects with a form to add one start in that form.
        {LaunchId::Products, "lineEdit1"},         {LaunchId::Services, "lineEdit1"},
        {LaunchId::Donators, "lineEdit1"},
    };
    for (const auto &[id, first] : windows)
        QTest::newRow(id) << Form{id, {{"type", 0}}, first, std::nullopt};
}

void TestFormFocus::formsStartInTheirFirstField()
{
    QFETCH(Form, form);
    TableShop &shop = gui().shop();
    QVERIFY(shop.campaign->loginUser(shop.ursula, QStringLiteral("pw")));
    QVariantMap in = form.in;
    if (form.modified) {
        const CampaignObject *object = shop.campaign->getObject(*form.modified, 0, TypeID::ByPosition);
        QVERIFY(object);
        in.insert(QStringLiteral("id"), object->getId());
    }
    // A payment is added for a customer.
    in.insert(QStringLiteral("owner"), shop.alice->getId());
    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    QString found = QStringLiteral("never opened");
    gui().prompt().onDialog<QDialog>([&](QDialog &p_dialog) {
        const FocusPath path(p_dialog);
        found = path.check(QString::fromLatin1(form.first));
    });
    LaunchArgs args{in, {}, QDialog::Rejected};
    launcher.launch(QString::fromLatin1(form.launch), shop.campaign.get(), &host, &args);
    // A window the program keeps open beside the others is shown, not run.
    if (QWidget *kept = launcher.keptWindow(QString::fromLatin1(form.launch))) {
        QVERIFY(gui().show(*kept));
        found = FocusPath(*kept).check(QString::fromLatin1(form.first));
    }
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

KELVOR_TEST(TestFormFocus)

} // namespace FormFocusTests
#include "tst_formfocus.moc"
