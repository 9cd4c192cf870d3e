/*
 * Drives the object editor through its widgets and checks that what was entered or shown is what
 * the campaign holds, both at once and after it is closed and opened again. For the add test,
 * `inputFor` says what the form is given, `storedFrom` which texts must come out, and `stored`
 * turns an object into a list of texts that outlives the object. The tests on modifying open the
 * editor through the launcher, so their handlers are registered before the launch and act on each
 * window while it is open. Objects are found again by id or position after a reopening, since the
 * pointers belong to the campaign that was closed.
 */
#include "support/databasecampaign.h"
#include "support/localeguard.h"
#include "support/reopenablecampaign.h"
#include "support/metatypes.h"
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"

#include "editing/frmaddviacopy.h"
#include "editing/frmobjectmodif.h"
#include "editing/kelvorobjectmodifier.h"
#include "foundation/amountedit.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "pages/frmmanageunits.h"
#include "shell/launchtable.h"

#include "campaign/currency.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "catalogue/expense.h"
#include "catalogue/plucat.h"
#include "catalogue/pluitem.h"
#include "catalogue/productcat.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendorcat.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace EditorStoreTests {

using namespace KELVOR;
using KelvorTest::DialogDriver;
using KelvorTest::EditorDriver;
using KelvorTest::named;
using KelvorTest::EditorHost;
using KelvorTest::ScriptedPrompt;
using KelvorTest::TableShop;


namespace {

// Stands for a picture by a hash of its pixels, so that two pictures can be compared, and told
// apart in a failure message, as short texts.
QString pixels(const QImage &p_image)
{
    // A null image has no bytes to hash; a readable text in its place lets a missing picture be
    // recognised in the output of a failed comparison.
    if (p_image.isNull())
        return QStringLiteral("no picture");
    // One common format comes first because the same picture may be held in another pixel format
    // after loading, and its raw bytes would then differ. ARGB32 takes four bytes a pixel, so rows
    // need no padding and no undefined bytes enter the hash.
    const QImage argb = p_image.convertToFormat(QImage::Format_ARGB32);
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes()),
                                 QCryptographicHash::Md5)
            .toHex());
}

// Joins the parts with a slash and keeps empty ones, so each part has its fixed place: a location
// with nothing but the city Springfield reads "/Springfield//". The pointer is used unchecked and
// must not be null.
QString location(const Location *p_location)
{
    return QStringList{p_location->getAddress(), p_location->getCity(), p_location->getEmail(), p_location->getPhone()}
        .join(QLatin1Char('/'));
}

/** Every field of the object that the editor writes, as texts. */
QStringList stored(const CampaignObject *p_object)
{
    // A lookup that found nothing gives one telling text instead of a crash, and the checks on the
    // list then fail with "missing" in their message.
    if (!p_object)
        return {QStringLiteral("missing")};
    // These three come first for every type; the switch appends what is particular to the type. A
    // field that is not appended here is not compared after the reopening either, so a new field
    // of an editor has to be added to its case.
    QStringList fields{p_object->getName(), p_object->getInformations(), pixels(p_object->getPicture())};
    // The static casts below rest on the type number alone, so a case must name just the types
    // whose class is the one cast to, or a base of it. Ids, flags and enum values are written as
    // numbers.
    switch (p_object->getObjectType()) {
    case ObjectType::Customer: {
        const auto *customer = static_cast<const Customer *>(p_object);
        fields << customer->getFirstName() << QString::number(customer->getCategoryId())
               << QString::number(sexToInt(customer->getSex())) << QString::number(customer->isActive())
               << location(customer->getLocation()) << customer->getLoginInfos()->getLogin()
               << customer->getLoginInfos()->getPassword() << customer->getFormattedId();
        break;
    }
    case ObjectType::Vendor: {
        const auto *vendor = static_cast<const Vendor *>(p_object);
        fields << vendor->getFirstName() << QString::number(vendor->getCategoryId())
               << QString::number(vendor->isActive()) << location(vendor->getLocation()) << vendor->getFormattedId();
        break;
    }
    case ObjectType::Product: {
        const auto *product = static_cast<const Product *>(p_object);
        // The tax ids become one text joined by commas, so the list keeps its length however many
        // taxes a product has, and a change in their order counts as a difference.
        QStringList taxes;
        for (uint id : product->getTaxIds())
            taxes << QString::number(id);
        fields << product->getBasePrice().toString() << product->getPriceSold().toString()
               << QString::number(product->getCategoryId()) << QString::number(product->getIdSupplier())
               << QString::number(product->getIdUnit()) << QString::number(product->isActive())
               << QString::number(product->canBeSold()) << product->getStdDeliveryQuantity().toString()
               << product->getStdSellingQuantity().toString() << product->getSecurityStock().toString()
               << product->getFormattedId() << product->getSupplierId() << taxes.join(QLatin1Char(','));
        break;
    }
    case ObjectType::CustomerCat:
    case ObjectType::VendorCat: {
        // Both kinds of person category are read through their shared base class, which has all
        // that is compared here.
        const auto *category = static_cast<const PersonCategory *>(p_object);
        fields << QString::number(category->isActive()) << QString::number(category->getParentId())
               << category->getFormattedId();
        break;
    }
    case ObjectType::ProductCat:
    case ObjectType::PLUCat: {
        const auto *category = static_cast<const Category *>(p_object);
        fields << QString::number(category->isActive()) << QString::number(category->getParentId())
               << category->getFormattedId();
        break;
    }
    case ObjectType::Payment:
    case ObjectType::Donation:
    case ObjectType::Expense: {
        // The amount, date and payment mode are common to the three types; the casts below then
        // add the customer, the giver or the kind of expense. The date is written in ISO form,
        // which does not change with the locale.
        const auto *money = static_cast<const MoneyMovement *>(p_object);
        fields << money->getAmount().toString() << money->getDate().toString(Qt::ISODate)
               << QString::number(money->getPaymentModeId());
        if (const auto *payment = qobject_cast<const Payment *>(p_object))
            fields << QString::number(payment->getCustomerId());
        if (const auto *donation = qobject_cast<const Donation *>(p_object))
            fields << QString::number(donation->getDonatorId()) << QString::number(donation->getCustomerId());
        if (const auto *expense = qobject_cast<const Expense *>(p_object))
            fields << QString::number(int(expense->getType()));
        break;
    }
    case ObjectType::PaymentMode:
        fields << QString::number(static_cast<const PaymentMode *>(p_object)->isActive());
        break;
    case ObjectType::Supplier: {
        const auto *supplier = static_cast<const Supplier *>(p_object);
        fields << QString::number(supplier->isActive()) << supplier->getContactName() << location(supplier->getLocation());
        break;
    }
    case ObjectType::Tax: {
        const auto *tax = static_cast<const Tax *>(p_object);
        // The rate is printed with six significant digits, which gives 5.5 for a typed 5.5. The
        // abbreviation is a single character and is made a text of its own, since as a number it
        // would appear as its character code.
        fields << QString::number(double(tax->getRate())) << QString::number(tax->isDefaultSelected())
               << QString::number(tax->isActive()) << QString(QLatin1Char(tax->getSingleLetterAbbreviation()));
        break;
    }
    case ObjectType::User: {
        const auto *user = static_cast<const User *>(p_object);
        fields << user->getFirstName() << QString::number(userTypeToInt(user->getType()))
               << user->getLoginInfos()->getLogin() << user->getLoginInfos()->getPassword();
        // Each permission gets an entry of its own in index order, so a single one lost in storage
        // makes the lists differ.
        for (int i = 0; i < Permissions::NumberOfPermissions; ++i)
            fields << QString::number(user->getPermissions()->getPermission(Permissions::convertIntToPermission(i)));
        break;
    }
    case ObjectType::Unit: {
        const auto *unit = static_cast<const Unit *>(p_object);
        // Six significant digits hide the noise of a float: the float nearest 1609.34 is about
        // 1609.33997 and still reads "1609.34". Digits beyond the sixth are not told apart here;
        // the tests on factors look at the text of the field for those.
        fields << unit->getAbbreviation() << QString::number(int(unit->getType()))
               << QString::number(double(unit->getConversionFactorToBase())) << QString::number(unit->getPrecision());
        break;
    }
    case ObjectType::Service: {
        const auto *service = static_cast<const Service *>(p_object);
        QStringList taxes;
        for (uint id : service->getTaxIds())
            taxes << QString::number(id);
        fields << service->getCosts().toString() << service->getPriceSold().toString()
               << QString::number(service->isActive()) << service->getFormattedId()
               << QString::number(Service::quantityFormatToInt(service->getQuantityFormat()))
               << service->getPOSButton().textLine1 << taxes.join(QLatin1Char(','));
        break;
    }
    case ObjectType::Donator: {
        const auto *donator = static_cast<const Donator *>(p_object);
        fields << donator->getFirstName() << QString::number(sexToInt(donator->getSex()))
               << QString::number(donator->isActive()) << location(donator->getLocation());
        break;
    }
    // A type without a case is still compared by its name, its informations and its picture.
    default: break;
    }
    return fields;
}

/** The objects every add needs: categories, a supplier, a payment mode, a customer, taxes. */
void addBasics(Campaign &p_campaign)
{
    // The category is kept because the customer below is put into it, so it has to be made before
    // her.
    auto *members = p_campaign.addCustomerCat(QStringLiteral("Members"));
    p_campaign.addVendorCat(QStringLiteral("Staff"));
    p_campaign.addProductCat(QStringLiteral("Food"));
    p_campaign.addPLUCat(QStringLiteral("Drinks"));
    Location mill;
    mill.setCity(QStringLiteral("Springfield"));
    p_campaign.addSupplier(QStringLiteral("Millers"), mill);
    p_campaign.addPaymentMode(QStringLiteral("Cash"));
    p_campaign.addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"), members);
    p_campaign.addTax(QStringLiteral("VAT"), 7.5f, true);
    p_campaign.addTax(QStringLiteral("City"), 2.0f, false);
}

/** What the form is given to add one object of the type, and the giver of a donation. */
QStringList inputFor(ObjectType p_type)
{
    // Each entry is a widget's name, an equals sign and the value, and `fill` applies them in the
    // order given. A type without a case gives an empty list, which leaves the form as it opened.
    switch (p_type) {
    case ObjectType::Customer: return {"lineEdit1=Jones", "lineEdit2=Bob", "lineEdit3=C-7", "choice2=#1", "choice3=#1"};
    case ObjectType::Vendor: return {"lineEdit1=Vance", "lineEdit2=Vic", "lineEdit3=V-7"};
    case ObjectType::Product:
        return {"lineEdit1=Bread", "lineEdit2=BR-1", "lineEdit3=", "amount1=1234.56", "amount2=2345.67", "amount3=12",
                "amount4=3", "amount5=2", "check2=1", "choice4=#4"};
    case ObjectType::CustomerCat:
    case ObjectType::VendorCat:
    case ObjectType::ProductCat:
    case ObjectType::PLUCat: return {"lineEdit1=Juniors", "lineEdit2=JR", "choice2=#1"};
    // The spin box is set to 2 before the widgets of the second row are looked up, and the test
    // accordingly expects two payments from one press of Add.
    case ObjectType::Payment: return {"spinBox=2", "paymentRow1/amountEdit=1000.5", "paymentRow2/amountEdit=2"};
    case ObjectType::PaymentMode: return {"lineEdit1=Card", "choice1=#1", "choice2=#3"};
    case ObjectType::Supplier: return {"lineEdit1=Bakers", "lineEdit2=Bea"};
    case ObjectType::Tax: return {"lineEdit1=Eco", "lineEdit2=E", "amount1=5.5", "check1=1"};
    case ObjectType::User: return {"lineEdit1=Doe", "lineEdit2=Jane", "lineEdit4=pw", "lineEdit5=pw", "choice1=#1"};
    case ObjectType::Unit: return {"lineEdit1=Mile", "lineEdit2=mi", "lineEdit3=1609.34", "spinBox=2", "choice1=#1"};
    case ObjectType::Service: return {"lineEdit1=Repair", "lineEdit2=SV-1", "amount1=1500", "amount2=3000", "choice1=#1"};
    case ObjectType::Donation: return {"amount1=1250.25", "dateEdit=2024-05-06", "textEdit1=Thanks"};
    case ObjectType::Donator: return {"lineEdit1=Dahl", "lineEdit2=Dora", "choice2=#2"};
    case ObjectType::Expense: return {"amount1=1999.99", "dateEdit=2024-05-07", "choice2=#2", "textEdit1=Paper"};
    default: return {};
    }
}

/** Texts of the stored object that the input above must give (see `stored`). */
QStringList storedFrom(ObjectType p_type)
{
    // The texts are looked for anywhere in the list from `stored`, so their order is free and
    // fields left out here go unchecked at this stage. They are written as stored, not as typed:
    // an amount has two decimals and a quantity four, so 1500 becomes "1500.00" and 12 becomes
    // "12.0000".
    switch (p_type) {
    case ObjectType::Customer: return {"Jones", "Bob", "C-7"};
    case ObjectType::Vendor: return {"Vance", "Vic", "V-7"};
    case ObjectType::Product: return {"Bread", "1234.56", "2345.67", "BR-1", "12.0000", "2.0000", "3.0000"};
    case ObjectType::CustomerCat:
    case ObjectType::VendorCat:
    case ObjectType::ProductCat:
    case ObjectType::PLUCat: return {"Juniors", "JR"};
    // This is the amount of the first row, typed as 1000.5. The second payment is not looked at
    // for texts; it is covered by the comparison before and after the reopening.
    case ObjectType::Payment: return {"1000.50"};
    case ObjectType::PaymentMode: return {"Card"};
    case ObjectType::Supplier: return {"Bakers", "Bea"};
    case ObjectType::Tax: return {"Eco", "5.5", "E"};
    // No input holds the text "jane.doe": the login has to come from the first name Jane and the
    // name Doe. The password is expected as its MD5 hash and not as the "pw" that was typed.
    case ObjectType::User: return {"Doe", "Jane", "jane.doe", hashMD5(QStringLiteral("pw"))};
    case ObjectType::Unit: return {"Mile", "mi", "1609.34"};
    case ObjectType::Service: return {"Repair", "1500.00", "3000.00", "SV-1", "Repair"};
    case ObjectType::Donation: return {"1250.25", "2024-05-06", "Thanks"};
    case ObjectType::Donator: return {"Dahl", "Dora"};
    case ObjectType::Expense: return {"1999.99", "2024-05-07", "Paper", "2"};
    default: return {};
    }
}

// The types that the add test goes through. The list is built once and lives to the end of the
// program, so the reference stays valid. A type added here needs a case in `stored`, `inputFor`
// and `storedFrom` too: without them its form stays unfilled and no text of it is checked.
const QList<ObjectType> &simpleTypes()
{
    static const QList<ObjectType> types{
        ObjectType::Customer, ObjectType::Vendor,   ObjectType::Product,     ObjectType::CustomerCat,
        ObjectType::VendorCat, ObjectType::ProductCat, ObjectType::PLUCat,    ObjectType::Payment,
        ObjectType::PaymentMode, ObjectType::Supplier, ObjectType::Tax,       ObjectType::User,
        ObjectType::Unit,      ObjectType::Service,  ObjectType::Donation,    ObjectType::Donator,
        ObjectType::Expense};
    return types;
}

// Sets the widgets one assignment after another, going through a driver for the inner widget where
// a name has a path.
void fill(const EditorDriver &p_driver, const QStringList &p_input)
{
    for (const QString &assignment : p_input) {
        const qsizetype slash = assignment.indexOf(QLatin1Char('/'));
        // A slash makes a path only when it stands before the equals sign; one inside a value
        // belongs to the value. In "paymentRow1/amountEdit=1000.5" the slash is at 11 and the
        // equals sign at 22, so "amountEdit=1000.5" is set inside paymentRow1.
        if (slash < 0 || slash > assignment.indexOf(QLatin1Char('=')))
            p_driver.set({assignment});
        else
            EditorDriver(*p_driver.widget(assignment.left(slash))).set({assignment.mid(slash + 1)});
    }
}

} // namespace

// Qt Test pairs each test with the function of the same name ending in _data and runs it once for
// each row. Every run builds its own campaign, so no row depends on what another one left behind.
class TestEditorStore : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override { KelvorTest::answerStandIns(gui().prompt()); }

private Q_SLOTS:

    void addsEveryType_data();
    void addsEveryType();
    void confirmedAmountIsWhatIsShown_data();
    void confirmedAmountIsWhatIsShown();
    void anUntouchedFactorStaysAsStored_data();
    void anUntouchedFactorStaysAsStored();
    void aTypedFactorConvertsByWhatIsKept_data();
    void aTypedFactorConvertsByWhatIsKept();

private:
};

// Four ways of adding times seventeen types make 68 rows. The editor inside its dialog is run with
// file storage alone; the other three ways place the form directly in a host window.
void TestEditorStore::addsEveryType_data()
{
    QTest::addColumn<QString>("storage");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<ObjectType>("type");
    for (const auto &[storage, dialog] : {std::pair{"file", false}, std::pair{"file", true}, std::pair{"sqlite", false},
                                          std::pair{"mariadb", false}}) {
        for (ObjectType type : simpleTypes())
            QTest::addRow("%s%s: %s", storage, dialog ? ", dialog" : "", qPrintable(getLiteralObjectType(type)))
                << QString::fromLatin1(storage) << dialog << type;
    }
}

// Adds one object of the type through the form, checks the signals, the boxes and the stored
// texts, then reopens the campaign and expects the same texts again.
void TestEditorStore::addsEveryType()
{
    QFETCH(QString, storage);
    QFETCH(bool, dialog);
    QFETCH(ObjectType, type);

    // Declared ahead of the campaign so that it is destroyed after it: the folder with the saved
    // file must still be there when the campaign is reopened and when it goes away.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fair.kvc"));
    // One of these two owners is filled for a row, according to its storage; `campaign` merely
    // points at what that owner holds and has to be set again after every reopening.
    std::unique_ptr<KelvorTest::DatabaseCampaign> database;
    std::unique_ptr<Campaign> file;
    Campaign *campaign = nullptr;
    if (storage == QStringLiteral("file")) {
        file.reset(Campaign::newCampaign_File(QStringLiteral("Fair"), path));
        campaign = file.get();
    } else {
        database = std::make_unique<KelvorTest::DatabaseCampaign>(storage);
        // Ends the run with the database's own error text before the campaign pointer is taken
        // from it.
        QVERIFY2(database->isReady(), qPrintable(database->errorText()));
        campaign = database->campaign.get();
    }
    addBasics(*campaign);
    const Customer *alice = campaign->getCustomer(0);
    // Counted after the basics, because some of them are of the type under test: the two taxes,
    // for example, must not be taken for the one the form adds. The count is also the position of
    // the first new object.
    const unsigned int before = campaign->getNumberOfObjects(type);

    EditorHost host;
    host.standIn(LaunchId::DonatorSelection, {{"id", alice->getId()}, {"isDonator", false}});
    // Declared after the host, so that the dialog is destroyed before the window that is its
    // parent. The other way round the parent would delete it as a child and the pointer would then
    // delete it again.
    std::unique_ptr<frmObjectModif> window;
    KELVORObjectModifier *form = nullptr;
    if (dialog) {
        window = std::make_unique<frmObjectModif>(type, campaign, &host.window, 0);
        form = window->editor();
    } else {
        form = host.place(new KELVORObjectModifier(type, campaign, &host.window, 0, true));
    }
    EditorDriver driver(*form);
    fill(driver, inputFor(type));
    // The giver cannot be given as a text in `inputFor`; the click asks for the selection that the
    // host answers above.
    if (type == ObjectType::Donation)
        driver.click(QStringLiteral("btnSelectWho"));

    // The spies start after the form is filled, so what they count comes from the press of Add and
    // not from the preparation.
    QSignalSpy added(campaign, &Campaign::objectAdded);
    QSignalSpy accepted(form, &KELVORObjectModifier::accepted);
    // Alice owes nothing: paying more is asked, and confirmed.
    if (type == ObjectType::Payment)
        gui().prompt().answer(QMessageBox::Yes);
    // The answer is queued before this click because the question comes up while the click is
    // being handled.
    driver.click(QStringLiteral("btnAdd"));
    // The campaign's first user logs its maker in, and says so.
    const QStringList told = type == ObjectType::Payment ? QStringList{QStringLiteral("New Payment")}
                             : type == ObjectType::User  ? QStringList{QStringLiteral("First User")}
                                                         : QStringList();
    // The list of titles has to match as a whole: besides the box expected for a payment or a
    // user, it shows that no other type brought up a warning or a question.
    QCOMPARE(gui().prompt().titles(), told);
    if (type == ObjectType::User)
        QVERIFY(campaign->getCurrentUser());
    // One signal is expected even for a payment, where two objects are made by the same press.
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().first().value<ObjectType>(), type);
    QCOMPARE(accepted.size(), 1);
    if (dialog)
        QCOMPARE(window->result(), int(QDialog::Accepted));
    const unsigned int count = type == ObjectType::Payment ? 2 : 1;
    QCOMPARE(campaign->getNumberOfObjects(type), before + count);
    // The form is ready for the next one.
    if (type != ObjectType::Payment && type != ObjectType::Expense && type != ObjectType::Donation)
        QCOMPARE(driver.get<QLineEdit>(QStringLiteral("lineEdit1"))->text(), QString());

    // Texts rather than pointers are kept here, because the objects disappear with their campaign
    // when it is reopened below.
    QList<QStringList> made;
    // New objects follow the existing ones by position: with two taxes there before, the added one
    // is read at position 2.
    for (unsigned int i = before; i < before + count; ++i)
        made << stored(campaign->getObject(type, i, TypeID::ByPosition));
    for (const QString &text : storedFrom(type))
        QVERIFY2(made.first().contains(text), qPrintable(text + QStringLiteral(" in ") + made.first().join(QLatin1Char('|'))));

    // A file campaign has to be saved first. A database gets no save here, so whatever is found
    // after its reopening was written by the add itself.
    if (file) {
        QVERIFY(campaign->saveData());
        // The new campaign is opened before the old one is deleted by the reset. Pointers into the
        // old one, such as `alice`, must not be used from here on.
        file.reset(Campaign::openCampaign_File(path));
        QCOMPARE(file->getLastFileError(), FileErrorCode::NoError);
        campaign = file.get();
    } else {
        campaign = database->reopen();
        QVERIFY(campaign);
        QCOMPARE(campaign->getLastFileError(), FileErrorCode::NoError);
    }
    QCOMPARE(campaign->getNumberOfObjects(type), before + count);
    for (unsigned int i = before; i < before + count; ++i) {
        // Positions start at `before` while the kept lists start at 0, hence the subtraction. This
        // compares every field in its order, unlike the search for single texts above.
        QCOMPARE(stored(campaign->getObject(type, i, TypeID::ByPosition)), made.at(int(i - before)));
        // No picture was chosen: none is stored (a payment mode's form shows the picture it
        // stores in a box of its own).
        if (type != ObjectType::PaymentMode)
            QVERIFY(campaign->getObject(type, i, TypeID::ByPosition)->getPicture().isNull());
    }
}

// Modify Payment stores the amount its field shows when OK is pressed, by Return in the
// field or by a click, also past the question about an amount above what is due; a text
// the field cannot take keeps the window open, says why, and changes nothing stored.
void TestEditorStore::confirmedAmountIsWhatIsShown_data()
{
    // An accepted and a refused text are each confirmed in both ways, since Return in the field
    // and a click on OK reach the editor by different paths.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("refusal"); // empty: stored
    QTest::newRow("150000, Return, Yes") << "150000" << "return" << "";
    QTest::newRow("150000, a click on OK, Yes") << "150000" << "click" << "";
    QTest::newRow("two decimal marks, Return") << "1.2.3" << "return" << "more than one decimal mark";
    QTest::newRow("two decimal marks, a click on OK") << "1.2.3" << "click" << "more than one decimal mark";
}

// Opens Modify Payment on a payment of 5.00, types another amount with real key events and
// confirms it, then reads the payment from the reopened database.
void TestEditorStore::confirmedAmountIsWhatIsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, refusal);
    KelvorTest::DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    Campaign &campaign = *database.campaign;
    addBasics(campaign);
    const Payment *payment =
        campaign.addPayment(campaign.getCustomer(0), campaign.getPaymentMode(0), Amount(5.00), QDate(2024, 3, 1));
    QVERIFY(payment);
    // The id is what the payment is found by later, in the open window's campaign and again in the
    // reopened one.
    const quint32 id = payment->getId();

    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    // A failed check inside the handler leaves the handler only, not the test. The flag is set at
    // its very end, so the check after the launch fails both when the window never came and when
    // the handler stopped halfway.
    bool driven = false;
    gui().prompt().onDialog<frmObjectModif>([&](frmObjectModif &p_window) {
        EditorDriver driver(*p_window.editor());
        QLineEdit *line = driver.get<AmountEdit>(QStringLiteral("amount1"))->lineEdit();
        line->setFocus();
        // With the old amount selected, the first key replaces it instead of adding to it. The
        // comparison after the typing makes sure that the field took the keys as they are, also
        // the second decimal mark.
        line->selectAll();
        QTest::keyClicks(line, typed);
        QCOMPARE(line->text(), typed);
        // The number of boxes so far is noted, so that exactly one more can be demanded after the
        // confirmation.
        const qsizetype asked = gui().prompt().asked.size();
        // The question about a higher amount comes only for a text that is a valid amount; a
        // refused text brings an information box, for which no Yes is queued.
        if (refusal.isEmpty())
            gui().prompt().answer(QMessageBox::Yes);
        if (how == QLatin1String("return")) {
            QTest::keyClick(line, Qt::Key_Return);
        } else {
            auto *ok = driver.get<QPushButton>(QStringLiteral("btnOK"));
            // The focus goes to the button first, so the amount field has already lost it when OK
            // is pressed, as it would for a person using the mouse.
            ok->setFocus();
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        QCOMPARE(gui().prompt().asked.size(), asked + 1);
        const KelvorTest::ScriptedPrompt::Asked &box = gui().prompt().asked.constLast();
        QCOMPARE(box.title, QStringLiteral("Modify Payment"));
        // An accepted amount closes the window with Accepted. A refused one leaves it open with
        // the typed text still in the field, ready to be corrected, and the payment still at 5.00.
        if (refusal.isEmpty()) {
            QVERIFY2(box.text.startsWith(QStringLiteral("The amount you entered is higher")), qPrintable(box.text));
            QVERIFY(!p_window.isVisible());
            QCOMPARE(p_window.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(box.message.icon, QMessageBox::Information);
            QVERIFY2(box.text.contains(refusal), qPrintable(box.text));
            QVERIFY(p_window.isVisible());
            QCOMPARE(line->text(), typed);
            QCOMPARE(campaign.getPayment(id, TypeID::ById)->getAmount(), Amount(5.00));
        }
        driven = true;
    });
    LaunchArgs args{{{"mode", "modify"}, {"id", id}}, {}, QDialog::Rejected};
    QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::PaymentEditor), &campaign, &host, &args),
             Launcher::Outcome::Opened);
    QVERIFY(driven);

    // Reading from the reopened database shows what was really written, which the campaign in
    // memory could not prove.
    const Campaign *reopened = database.reopen();
    QVERIFY(reopened && reopened->getLastFileError() == FileErrorCode::NoError);
    const Payment *stored = reopened->getPayment(id, TypeID::ById);
    QVERIFY(stored);
    // For 150000 the typed amount must be stored; for 1.2.3 the payment must still be the 5.00 it
    // was made with.
    QCOMPARE(stored->getAmount(), refusal.isEmpty() ? Amount(typed.toDouble()) : Amount(5.00));
}

// Modify on a unit, a new name and OK without touching its factor: the field shows the
// factor as it is stored, every digit the float holds, whatever its size, and the factor
// read back from the storage is the same float; the converter then counts with it, or says
// that the quantity is too large to be counted.
void TestEditorStore::anUntouchedFactorStaysAsStored_data()
{
    // Each storage gets the same eleven factors. What the converter says is worked out for 1,000
    // of the unit and has four decimals: 1,000 times 0.45359236 is 453.59236, shown as 453.5924.
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("typeNumber"); // a UnitType
    QTest::addColumn<float>("factor");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("converted"); // 1,000 of the unit in the base unit, as the converter tells it
    const QLocale english = KelvorTest::LocaleGuard::english();
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const char *storage : {"file", "sqlite", "mariadb"}) {
        const QString in = QString::fromLatin1(storage);
        // The float nearest 0.45359237 stands for 0.45359236, the shortest decimal it reads back from.
        QTest::addRow("%s: pound", storage) << in << english << int(UnitType::Mass) << 0.45359237f << "0.45359236"
                                            << "453.5924 kg";
        QTest::addRow("%s: mile", storage) << in << english << int(UnitType::Length) << 1609.344f << "1609.344"
                                           << "1,609,344.0000 m";
        // The number written here has more digits than a float can hold; 158.98729 is the shortest
        // decimal that gives the same float back, and a thousand of it is 158,987.29.
        QTest::addRow("%s: barrel, many digits", storage)
            << in << english << int(UnitType::Volume) << 158.987294928f << "158.98729" << "158,987.2900 L";
        // A very small factor has to appear with all its zeros and without an exponent, though a
        // general number format would write it as 1e-07.
        QTest::addRow("%s: a ten-millionth", storage) << in << english << int(UnitType::Mass) << 1e-7f << "0.0000001"
                                                      << "0.0001 kg";
        // The factor keeps the C form whatever the language; the converter speaks the person's.
        QTest::addRow("%s: mile, in German", storage) << in << german << int(UnitType::Length) << 1609.344f << "1609.344"
                                                      << "1.609.344,0000 m";
        // Factors beyond the count an amount is kept in read all the same.
        const QString tooLarge = QStringLiteral("This quantity of own is too large to be counted in kg.");
        QTest::addRow("%s: 1e15", storage) << in << english << int(UnitType::Mass) << 1e15f << "1000000000000000"
                                           << tooLarge;
        QTest::addRow("%s: 1e20", storage) << in << english << int(UnitType::Mass) << 1e20f
                                           << "100000000000000000000" << tooLarge;
        // The upper end of the range: the shortest digits are 34028235, and zeros fill the rest,
        // again without an exponent.
        QTest::addRow("%s: the largest float", storage)
            << in << english << int(UnitType::Mass) << std::numeric_limits<float>::max()
            << "340282350000000000000000000000000000000" << tooLarge;
        QTest::addRow("%s: a millionth", storage) << in << english << int(UnitType::Mass) << 1e-6f << "0.000001"
                                                  << "0.0010 kg";
        QTest::addRow("%s: twelve", storage) << in << english << int(UnitType::Mass) << 12.0f << "12"
                                             << "12,000.0000 kg";
        QTest::addRow("%s: a thousandth", storage) << in << english << int(UnitType::Mass) << 0.001f << "0.001"
                                                   << "1.0000 kg";
    }
}

// Stores a unit with the row's factor, renames it through the units window and its editor, then
// follows the factor through the field, the campaign, the storage and at last the converter.
void TestEditorStore::anUntouchedFactorStaysAsStored()
{
    QFETCH(QString, storage);
    QFETCH(QLocale, locale);
    QFETCH(int, typeNumber);
    // The data row carries the type as an int, which is turned back here; the same number later
    // serves as the index in the type boxes of both windows.
    const UnitType type = intToUnitType(unsigned(typeNumber));
    QFETCH(float, factor);
    QFETCH(QString, shown);
    QFETCH(QString, converted);
    // Lives for the whole test, so the units window, the editor and the converter all work under
    // the row's locale.
    const KelvorTest::LocaleGuard guard(locale);
    KelvorTest::ReopenableCampaign stored(storage);
    QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
    // The campaign is handed over here and given back by the move into `reopen`, which returns the
    // one read anew. The unit pointer is of no use after that, so the id is kept.
    std::unique_ptr<Campaign> campaign = stored.take();
    Unit *unit = campaign->addUnit(QStringLiteral("Own"), QStringLiteral("own"), type);
    QVERIFY(unit);
    // The factor is set on the unit and not typed, so the editor meets a stored float that it did
    // not format itself.
    unit->setConversionFactorToBase(factor);
    // Only a database has to report success for this save; a row with file storage goes on
    // whatever it returns.
    QVERIFY(unit->save() || storage == QLatin1String("file"));
    const quint32 id = unit->getId();

    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    QString seen;
    // The handler for the editor is registered inside the one for the units window and before the
    // click on Modify, since the editor is opened and dealt with during that click. Control then
    // returns here to close the units window.
    gui().prompt().onDialog<frmManageUnits>([&](frmManageUnits &p_units) {
        named<QComboBox>(&p_units, "m_unitType")->setCurrentIndex(int(type));
        auto *table = named<QTableWidget>(&p_units, "m_table");
        const QList<QTableWidgetItem *> own = table->findItems(QStringLiteral("Own"), Qt::MatchExactly);
        QCOMPARE(own.size(), 1);
        table->setCurrentCell(own.first()->row(), 0);
        gui().prompt().onDialog<frmObjectModif>([&](frmObjectModif &p_editor) {
            EditorDriver driver(*p_editor.editor());
            // The field is read before anything is changed. After that only the name is edited, so
            // the editor has a change to save while the factor stays as it was loaded.
            seen = driver.get<QLineEdit>(QStringLiteral("lineEdit3"))->text();
            driver.get<QLineEdit>(QStringLiteral("lineEdit1"))->setText(QStringLiteral("Renamed"));
            driver.click(QStringLiteral("btnOK"));
            QCOMPARE(p_editor.result(), int(QDialog::Accepted));
        });
        QTest::mouseClick(named<QPushButton>(&p_units, "m_btnModify"), Qt::LeftButton);
        QVERIFY(DialogDriver(p_units).close());
    });
    QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::Units), campaign.get(), &host), Launcher::Outcome::Opened);
    // The two windows must have come in this order and no message box at all: a factor that the
    // editor could not read back from its own field would show up here as a warning.
    QCOMPARE(gui().prompt().dialogs(), (QStringList{"frmManageUnits", "frmObjectModif"}));
    QCOMPARE(gui().prompt().asked.size(), qsizetype(0));
    QCOMPARE(seen, shown);
    QCOMPARE(campaign->getUnit(id, TypeID::ById)->getName(), QStringLiteral("Renamed"));
    QCOMPARE(campaign->getUnit(id, TypeID::ById)->getConversionFactorToBase(), factor);

    // The lookup by id and the new name prove that the unit was really written again, so the
    // factor compared next has passed through the editor and the storage.
    campaign = stored.reopen(std::move(campaign));
    QVERIFY(campaign && campaign->getLastFileError() == FileErrorCode::NoError);
    const Unit *read = campaign->getUnit(id, TypeID::ById);
    QVERIFY(read);
    QCOMPARE(read->getName(), QStringLiteral("Renamed"));
    QCOMPARE(read->getConversionFactorToBase(), factor);

    QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::UnitConverter), campaign.get(), &host),
             Launcher::Outcome::Opened);
    // The launcher keeps the converter open after the launch returns, so the window is fetched
    // from it and driven here instead of in a handler.
    auto *converter = launcher.keptWindow(QString::fromLatin1(LaunchId::UnitConverter));
    QVERIFY(converter);
    // The type is chosen before the two units are typed, and the amount is set last. No button is
    // pressed: the outcome is read directly after the last change.
    named<QComboBox>(converter, "m_type")->setCurrentIndex(int(type));
    named<QComboBox>(converter, "m_from")->setEditText(QStringLiteral("own"));
    named<QComboBox>(converter, "m_to")->setEditText(campaign->getBaseUnit(type)->getAbbreviation());
    named<QLineEdit>(converter, "m_amount")->setText(QStringLiteral("1000"));
    const auto *refusal = named<QLabel>(converter, "m_refusal");
    // The converter shows either a refusal or a result. Both sides of the comparison go by the
    // same label, so an unexpected refusal is compared with a plain text such as "453.5924 kg" and
    // fails with its own words. `isVisibleTo` asks about the label within the window, whether or
    // not the window itself is on screen.
    QCOMPARE(refusal->isVisibleTo(converter) ? refusal->text() : named<QLabel>(converter, "m_result")->text(),
             refusal->isVisibleTo(converter) ? converted : QStringLiteral("<b>own = %1</b>").arg(converted));
    launcher.closeCampaignWindows(campaign.get());
}

// A factor typed with more digits than a float keeps: a database keeps them, and a million
// of the unit converts by them; a campaign file keeps the float, and the field shows the
// factor kept as soon as it is typed, the factor a million converts by.
void TestEditorStore::aTypedFactorConvertsByWhatIsKept_data()
{
    // A million is counted because a thousand would not tell the two pounds apart: 453.59237 and
    // 453.59236 both round to 453.5924 at four decimals, while a million gives 453592.37 and
    // 453592.36.
    QTest::addColumn<QString>("storage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("million"); // 1,000,000 of the unit in kilograms
    for (const char *storage : {"file", "sqlite", "mariadb"}) {
        const bool database = QLatin1String(storage) != QLatin1String("file");
        QTest::addRow("%s: pound", storage) << QString::fromLatin1(storage) << "0.45359237"
                                            << (database ? "0.45359237" : "0.45359236")
                                            << (database ? "453592.37" : "453592.36");
        // The float nearest 6.35029318 reads back from 6.350293, so a file loses the last digits
        // and a million of the unit comes to 6350293 instead of 6350293.18.
        QTest::addRow("%s: stone", storage) << QString::fromLatin1(storage) << "6.35029318"
                                            << (database ? "6.35029318" : "6.350293")
                                            << (database ? "6350293.18" : "6350293");
        // One half is exact in binary, so here all storages must agree.
        QTest::addRow("%s: half", storage) << QString::fromLatin1(storage) << "0.5" << "0.5" << "500000";
    }
}

// Types a factor into the editor, reads what the field makes of it, and counts a million of the
// unit before and after the reopening.
void TestEditorStore::aTypedFactorConvertsByWhatIsKept()
{
    QFETCH(QString, storage);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, million);
    KelvorTest::ReopenableCampaign stored(storage);
    QVERIFY2(stored.errorText().isEmpty(), qPrintable(stored.errorText()));
    std::unique_ptr<Campaign> campaign = stored.take();
    Unit *unit = campaign->addUnit(QStringLiteral("Own"), QStringLiteral("own"), UnitType::Mass);
    QVERIFY(unit);
    const quint32 id = unit->getId();

    QWidget host;
    Launcher launcher(launchTable(), &host);
    registerAreaWindows(launcher);
    QString shown;
    gui().prompt().onDialog<frmManageUnits>([&](frmManageUnits &p_units) {
        named<QComboBox>(&p_units, "m_unitType")->setCurrentIndex(int(UnitType::Mass));
        auto *table = named<QTableWidget>(&p_units, "m_table");
        table->setCurrentCell(table->findItems(QStringLiteral("Own"), Qt::MatchExactly).value(0)->row(), 0);
        gui().prompt().onDialog<frmObjectModif>([&](frmObjectModif &p_editor) {
            EditorDriver driver(*p_editor.editor());
            auto *factor = driver.get<QLineEdit>(QStringLiteral("lineEdit3"));
            // Setting the text from code does not emit `editingFinished`, which is why the signal
            // is raised separately on the field.
            factor->setText(typed);
            // Leaving the field, as the person does before OK.
            QVERIFY(QMetaObject::invokeMethod(factor, "editingFinished"));
            // Read after the signal and before OK, because the field has to show the kept factor
            // already at this point: in a file campaign a typed 0.45359237 turns into 0.45359236.
            shown = factor->text();
            driver.click(QStringLiteral("btnOK"));
            QCOMPARE(p_editor.result(), int(QDialog::Accepted));
        });
        QTest::mouseClick(named<QPushButton>(&p_units, "m_btnModify"), Qt::LeftButton);
        QVERIFY(DialogDriver(p_units).close());
    });
    QCOMPARE(launcher.launch(QString::fromLatin1(LaunchId::Units), campaign.get(), &host), Launcher::Outcome::Opened);
    QCOMPARE(gui().prompt().asked.size(), qsizetype(0));
    QCOMPARE(shown, kept);
    // The windows that work on this campaign are closed before it is given away for the reopening.
    launcher.closeCampaignWindows(campaign.get());

    // Converts through the unit itself, without the converter window. The campaign is a parameter
    // so that the same count can be made on the one in memory and on the reopened one; a
    // conversion that fails gives "refused", which matches no expected quantity.
    const auto converted = [&](const Campaign &p_campaign) {
        const Unit *own = p_campaign.getUnit(id, TypeID::ById);
        const UnitConversion conversion = own->conversionTo(Quantity(1000000), p_campaign.getBaseUnit(UnitType::Mass));
        return conversion.ok() ? conversion.quantity().toString() : QStringLiteral("refused");
    };
    // The expected number passes through `Quantity` as well, so both texts have the same decimals.
    // Checked here and again after the reopening, it shows that the campaign already counted by
    // the factor that the storage keeps.
    QCOMPARE(converted(*campaign), Quantity(million).toString());
    campaign = stored.reopen(std::move(campaign));
    QVERIFY(campaign && campaign->getLastFileError() == FileErrorCode::NoError);
    QCOMPARE(converted(*campaign), Quantity(million).toString());
}

KELVOR_TEST(TestEditorStore, mariadb)

} // namespace EditorStoreTests
#include "tst_editorstore.moc"
