/*
 * Drives the administration windows through their own widgets, then checks the texts shown, the
 * windows launched and the campaign data left behind. A test opens its window below the host's
 * widget, where a launch reaches the host's launcher, and finds the child widgets by object name.
 * Messages, questions and nested dialogs go to the scripted prompt. Answers and dialog handlers
 * must therefore be set before the click that needs them, as the nested window has ended by the
 * time the click returns. Slots ending in _data supply the rows for the slot of the same name.
 */
#include "pagehost.h"

#include "pages/frmlogs.h"
#include "pages/frmmanagepay.h"
#include "pages/frmmanageunits.h"
#include "pages/frmoverview.h"
#include "pages/frmpay.h"
#include "pages/frmselectdonator.h"
#include "pages/frmunitconverter.h"
#include "pages/objectlistdialog.h"

#include "pages/pageswindows.h"

#include "editing/editingwindows.h"
#include "editing/frmobjectmodif.h"
#include "editing/kelvorobjectmodifier.h"
#include "foundation/amountedit.h"
#include "foundation/campaignmodel.h"
#include "foundation/kelvortable.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/pay.h"
#include "people/paymentmode.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace AdministrationTests {

using namespace KELVOR;
using namespace KelvorTest;

/** The administration windows: the giver of a donation, the donation, expense and user
 *  lists, units and their converter, vendor pay and the login log. */
class TestAdministration : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void donatorSelection();
    void nobodyToSelect();
    void donationFromEitherSide_data();
    void donationFromEitherSide();
    void addDonatorSide_data();
    void addDonatorSide();
    void deletingByFormattedId_data();
    void deletingByFormattedId();
    void userRefusals_data();
    void userRefusals();
    void unitConversions();
    void standardUnitsStay_data();
    void standardUnitsStay();
    void converter_data();
    void converter();
    void converterFollowsTheUnits();
    void converterSaysWhatAQuantityCannotHold();
    void vendorPayFilter_data();
    void vendorPayFilter();
    void changePay();
    void genericPay();
    void loginLog();
    void screenshots();

protected:
    // The host's constructor registers its dialog handler on the prompt, so the prompt has to
    // exist by now.
    void prepare() override { m_host = std::make_unique<PageHost>(gui().prompt()); }
    // Destroys the host's widget and with it the windows still parented below it, along with the
    // recorded launches.
    void tidy() override { m_host.reset(); }

private:
    TableShop &shop() { return gui().shop(); }
    Campaign &campaign() { return *shop().campaign; }
    QStringList seen();
    // Answers null when the window could not be shown. The caller checks this with QVERIFY, which
    // cannot be used here because it returns without a value.
    template <class Window> Window *shown(Window *p_window)
    {
        return gui().show(*p_window) ? p_window : nullptr;
    }

    std::unique_ptr<PageHost> m_host;
};

// Joins each recorded question as "title: text", in the order asked, so that one comparison checks
// wording, order and number, and also that nothing else was asked.
QStringList TestAdministration::seen()
{
    QStringList texts;
    for (const ScriptedPrompt::Asked &question : gui().prompt().asked)
        texts << question.title + QStringLiteral(": ") + question.text;
    return texts;
}

// Active donators and customers only; each list checks its side; OK answers the giver.
void TestAdministration::donatorSelection()
{
    // Inactive before the dialog is built: the count of 1 below proves that the list leaves him
    // out.
    Donator *inactive = campaign().addDonator(QStringLiteral("Gone"), QStringLiteral("Gil"));
    inactive->setStatus(false);
    auto *dialog = shown(new frmSelectDonator(false, &campaign(), m_host->widget()));
    QVERIFY(dialog);
    auto *donators = named<QComboBox>(dialog, "m_donators");
    auto *customers = named<QComboBox>(dialog, "m_customers");
    QCOMPARE(donators->count(), 1);
    QCOMPARE(donators->itemText(0), QStringLiteral("Dahl, Dora"));
    QCOMPARE(customers->count(), 1);
    QCOMPARE(customers->itemText(0), QStringLiteral("Smith, Alice"));
    QVERIFY(named<QRadioButton>(dialog, "m_customer")->isChecked());
    // Setting the index a combo box already has signals nothing. Going through -1 makes choosing
    // entry 0 a real change, which must move the check from the customer side to the donator side.
    donators->setCurrentIndex(-1);
    donators->setCurrentIndex(0);
    QVERIFY(named<QRadioButton>(dialog, "m_donator")->isChecked());
    QVERIFY(DialogDriver(*dialog).ok());
    QVERIFY(DialogDriver(*dialog).accepted());
    // The answer carries the side as well as the id, because the id alone does not say which of
    // the two lists it belongs to.
    QCOMPARE(dialog->answer().value(QStringLiteral("id")).toUInt(), shop().dora->getId());
    QCOMPARE(dialog->answer().value(QStringLiteral("isDonator")).toBool(), true);
}

// With no donator to choose, OK must give the message and leave the dialog open.
void TestAdministration::nobodyToSelect()
{
    // A campaign of its own, as the shop's already has a donator and a customer.
    std::unique_ptr<Campaign> empty(Campaign::newCampaign_File(QStringLiteral("Empty"), QString()));
    auto *dialog = shown(new frmSelectDonator(true, empty.get(), m_host->widget()));
    QVERIFY(dialog);
    QVERIFY(DialogDriver(*dialog).ok());
    QCOMPARE(seen(), QStringList{QStringLiteral("Select Donator: Please select a who.")});
    QVERIFY(dialog->isVisible());
}

void TestAdministration::donationFromEitherSide_data()
{
    // The test branches on these exact words. Any other word would check the customer side but be
    // verified as a donator's gift, so a new row needs its own branches.
    QTest::addColumn<QString>("giver");
    QTest::newRow("a donator gives") << "donator";
    QTest::newRow("a customer gives") << "customer";
    // Added behind the first donator of the list: the one added is the giver.
    QTest::newRow("a donator added in the selection gives") << "new donator";
}

// The donation editor asks this dialog for the giver; the donation it stores names that
// giver after the campaign is saved and opened again.
void TestAdministration::donationFromEitherSide()
{
    QFETCH(QString, giver);
    // Declared before the campaign, so the folder is removed after the campaign is destroyed.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fair.kvc"));
    std::unique_ptr<Campaign> fair(Campaign::newCampaign_File(QStringLiteral("Fair"), path));
    const Donator *dora = fair->addDonator(QStringLiteral("Dahl"), QStringLiteral("Dora"));
    const Customer *alice = fair->addCustomer(QStringLiteral("Smith"), QStringLiteral("Alice"),
                                              fair->addCustomerCat(QStringLiteral("Members")));
    QVERIFY(dora && alice && fair->addPaymentMode(QStringLiteral("Cash")));
    registerEditingWindows(m_host->launcher());
    registerPagesWindows(m_host->launcher());

    // Id 0 names no stored donation: the editor starts a new one, which btnAdd then stores.
    auto *editor = shown(new frmObjectModif(ObjectType::Donation, fair.get(), m_host->widget(), 0));
    QVERIFY(editor);
    // Serves the donator editor that the selection opens, so it runs in the "new donator" row
    // alone. The donation editor itself is already on screen and is driven directly below.
    gui().prompt().onDialog<frmObjectModif>([](frmObjectModif &p_donator) {
        KELVORObjectModifier *form = p_donator.editor();
        usable<QLineEdit>(form, "lineEdit1")->setText(QStringLiteral("Zeller"));
        usable<QLineEdit>(form, "lineEdit2")->setText(QStringLiteral("Zoe"));
        QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
    });
    // Runs while the click on btnSelectWho is still in progress. A failed check in here leaves
    // just this handler, not the test.
    gui().prompt().onDialog<frmSelectDonator>([giver](frmSelectDonator &p_select) {
        if (giver == QLatin1String("new donator")) {
            // The handler above fills in and adds Zoe during this click, so the list can be
            // checked straight after it. Zoe must be the current entry although Dora comes first.
            QTest::mouseClick(usable<QPushButton>(&p_select, "m_addDonator"), Qt::LeftButton);
            QCOMPARE(named<QComboBox>(&p_select, "m_donators")->currentText(), QStringLiteral("Zeller, Zoe"));
        } else {
            named<QRadioButton>(&p_select, giver == QLatin1String("donator") ? "m_donator" : "m_customer")->setChecked(true);
        }
        QVERIFY(DialogDriver(p_select).ok());
    });
    KELVORObjectModifier *form = editor->editor();
    usable<AmountEdit>(form, "amount1")->setDoubleValue(12.5);
    QTest::mouseClick(usable<QPushButton>(form, "btnSelectWho"), Qt::LeftButton);
    QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
    // No message at all is expected. Joining the texts makes a failure print what was asked.
    QCOMPARE(seen().join(QLatin1Char('|')), QString());
    QCOMPARE(fair->getNumberOfDonations(), 1u);
    // Kept as a number, because the donation object goes away with the campaign when it is opened
    // again.
    const quint32 id = fair->getDonation(0)->getId();
    const bool fromDonator = giver != QLatin1String("customer");
    // Read before the campaign is replaced, while dora and alice still point to live objects.
    // Position 1 is the donator added behind Dora, who is at 0.
    const quint32 expected = giver == QLatin1String("donator")  ? dora->getId()
                             : giver == QLatin1String("customer") ? alice->getId()
                                                                  : fair->getDonator(1)->getId();
    // The editor works on this campaign, so it has to go before the campaign does.
    delete editor;

    QVERIFY(fair->saveData());
    // The file is read first and the old campaign deleted after that. From here on dora and alice
    // must not be used.
    fair.reset(Campaign::openCampaign_File(path));
    QCOMPARE(fair->getLastFileError(), FileErrorCode::NoError);
    const Donation *donation = fair->getDonation(id, TypeID::ById);
    QVERIFY(donation);
    QCOMPARE(donation->getAmount(), Amount(12.5));
    // Just one side may be set: for Alice the donator id is 0 and the customer id is hers, for a
    // donator the reverse.
    QCOMPARE(donation->getDonatorId(), fromDonator ? expected : 0u);
    QCOMPARE(donation->getCustomerId(), fromDonator ? 0u : expected);
    if (giver == QLatin1String("new donator"))
        QCOMPARE(fair->getDonator(expected, TypeID::ById)->getFullName(), QStringLiteral("Zeller, Zoe"));
}

void TestAdministration::addDonatorSide_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a donator added") << true;
    QTest::newRow("the addition cancelled") << false;
}

// "Add Donator" refills the list; the donator side is checked even when it was cancelled.
void TestAdministration::addDonatorSide()
{
    QFETCH(bool, accepted);
    QVERIFY(campaign().loginUser(shop().ursula, QStringLiteral("pw")));
    auto *dialog = shown(new frmSelectDonator(false, &campaign(), m_host->widget()));
    QVERIFY(dialog);
    m_host->result = accepted ? QDialog::Accepted : QDialog::Rejected;
    if (accepted)
        QVERIFY(campaign().addDonator(QStringLiteral("Newly"), QStringLiteral("Nia")));
    QTest::mouseClick(usable<QPushButton>(dialog, "m_addDonator"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::DonatorEditor));
    QCOMPARE(named<QComboBox>(dialog, "m_donators")->count(), accepted ? 2 : 1);
    QVERIFY(named<QRadioButton>(dialog, "m_donator")->isChecked());
}

// The %1 in the question is replaced by the object's formatted id, which exists once the shop's
// object is known.
void TestAdministration::deletingByFormattedId_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("asked");
    QTest::newRow("donations") << "donations" << "Delete Donation: Are you sure you want to delete donation %1 ?";
    QTest::newRow("expenses") << "expenses" << "Delete Expense: Are you sure you want to delete expense %1 ?";
}

// Runs the same steps on either list: select the object's row, add, modify, then delete and
// confirm. The question must name the formatted id, while the launch carries the plain one.
void TestAdministration::deletingByFormattedId()
{
    QFETCH(QString, list);
    QFETCH(QString, asked);
    QVERIFY(campaign().loginUser(shop().ursula, QStringLiteral("pw")));
    const bool donations = list == QLatin1String("donations");
    // The cast gives both branches one type, as the two pointer types do not convert to each
    // other.
    CampaignObject *object = donations ? static_cast<CampaignObject *>(shop().fromDora) : shop().expense;
    auto *dialog = shown(new ObjectListDialog(donations ? ListRows::donations() : ListRows::expenses(), &campaign(),
                                              m_host->widget()));
    QVERIFY(dialog);
    auto *table = named<KELVORTable>(dialog, "m_table");
    QVERIFY(TableDriver(*table).click(table->model()->rowOf(object)));
    // Formatted id, type and id are copied now, because the object is gone after the deletion.
    const QString formatted = object->getFormattedId();
    const ObjectType type = object->getObjectType();
    const quint32 id = object->getId();
    QTest::mouseClick(usable<QPushButton>(dialog, "m_btnAdd"), Qt::LeftButton);
    QTest::mouseClick(usable<QPushButton>(dialog, "m_btnModify"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(2));
    // Entry 0 is the launch from Add, entry 1 the one from Modify, which must pass the id of the
    // selected row.
    QCOMPARE(m_host->launches.at(1).in.value(QStringLiteral("id")).toUInt(), id);
    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(dialog, "m_btnDelete"), Qt::LeftButton);
    QCOMPARE(seen(), QStringList{asked.arg(formatted)});
    // Looked up by type and id, not through the old pointer.
    QVERIFY(!campaign().getObject(type, id, TypeID::ById));
}

// An empty loggedIn means that nobody logs in. The refusals have removed false and the confirmed
// deletions true.
void TestAdministration::userRefusals_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("loggedIn");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("removed");
    QTest::newRow("the last administrator") << "ursula" << QString()
                                            << "Manage Users: You cannot delete the last Campaign Administrator." << false;
    QTest::newRow("an administrator among two") << "ada" << QString()
                                                << "Manage Users: Are you sure you want to remove ada ?" << true;
    QTest::newRow("the administrator logged in") << "ada" << "ada"
                                                 << "Manage Users: You cannot delete the a user that is currently logged in."
                                                 << false;
    QTest::newRow("a user, nobody logged in") << "una" << QString() << "Manage Users: Are you sure you want to remove una ?"
                                              << true;
}

// Ursula comes with the shop, Ada is a second administrator and Una an ordinary user. Each row
// then removes Ada or logs her in as it needs before the list opens.
void TestAdministration::userRefusals()
{
    QFETCH(QString, deleted);
    QFETCH(QString, loggedIn);
    QFETCH(QString, asked);
    QFETCH(bool, removed);
    User *ada = addLoginUser(campaign(), QStringLiteral("ada"), QStringLiteral("pw"), TypeUser::Admin);
    User *una = addLoginUser(campaign(), QStringLiteral("una"), QStringLiteral("pw"), TypeUser::User);
    // Taking Ada away again leaves Ursula as the last administrator.
    if (deleted == QLatin1String("ursula"))
        QVERIFY(campaign().removeUser(ada->getId(), TypeID::ById));
    if (!loggedIn.isEmpty())
        QVERIFY(campaign().loginUser(ada, QStringLiteral("pw")));
    const User *target = deleted == QLatin1String("ursula") ? shop().ursula : deleted == QLatin1String("ada") ? ada : una;
    // The target may be deleted below, so the check at the end works from the id.
    const quint32 id = target->getId();
    auto *dialog = shown(new ObjectListDialog(ListRows::users(), &campaign(), m_host->widget()));
    QVERIFY(dialog);
    auto *table = named<KELVORTable>(dialog, "m_table");
    QVERIFY(TableDriver(*table).click(table->model()->rowOf(target)));
    // Yes stands ready in the refusal rows too, so a user who stays does so through the refusal
    // and not through a No.
    gui().prompt().answer(QMessageBox::Yes);
    QVERIFY(TableDriver(*table).press(Qt::Key_Delete));
    QCOMPARE(seen(), QStringList{asked});
    // Checks both directions: a removed user is no longer found, a refused one still is.
    QCOMPARE(campaign().getUser(id, TypeID::ById) == nullptr, removed);
}

// "1 ft = " and one foot in the base unit, as the base unit writes it.
void TestAdministration::unitConversions()
{
    auto *dialog = shown(new frmManageUnits(&campaign(), m_host->widget()));
    QVERIFY(dialog);
    // The enum value serves as the index, so the entries of the box must keep the order of
    // UnitType.
    named<QComboBox>(dialog, "m_unitType")->setCurrentIndex(int(UnitType::Length));
    auto *table = named<QTableWidget>(dialog, "m_table");
    const Unit *foot = campaign().getUnitByAbbreviation(QStringLiteral("ft"));
    const Unit *base = campaign().getBaseUnit(UnitType::Length);
    QVERIFY(foot && base);
    QStringList conversions;
    for (int row = 0; row < table->rowCount(); ++row)
        conversions << table->item(row, 2)->text();
    // Looks for the text in any row, so the order of the units does not matter. The number goes
    // through the base unit's own formatting, as in the window.
    QVERIFY2(conversions.contains(QStringLiteral("1 ft = ") + base->formatQuantity(Quantity(0.3048))),
             qPrintable(conversions.join(QLatin1Char('|'))));
    QVERIFY(conversions.contains(QStringLiteral("1 m = ") + base->formatQuantity(Quantity(1))));

    // A milligram makes no ten-thousandth of a kilogram: its factor shows, every digit of it.
    Unit *milligram = campaign().addUnit(QStringLiteral("Milligram"), QStringLiteral("mg"), UnitType::Mass);
    QVERIFY(milligram);
    // Set before the type changes to Mass, because that change fills the table with the texts read
    // below.
    milligram->setConversionFactorToBase(0.000001f);
    named<QComboBox>(dialog, "m_unitType")->setCurrentIndex(int(UnitType::Mass));
    conversions.clear();
    for (int row = 0; row < table->rowCount(); ++row)
        conversions << table->item(row, 2)->text();
    QVERIFY2(conversions.contains(QStringLiteral("1 mg = 0.000001 kg")), qPrintable(conversions.join(QLatin1Char('|'))));
    // The other side of the limit: 0.001 can be held in ten-thousandths, so it is written with
    // four decimals, as 0.0010.
    QVERIFY2(conversions.contains(QStringLiteral("1 g = 0.0010 kg")), qPrintable(conversions.join(QLatin1Char('|'))));
}

// An empty question means that no message may appear; in that row the editor is launched instead.
void TestAdministration::standardUnitsStay_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("asked");
    QTest::newRow("a standard unit is not modified") << false << "m_btnModify" << "Units: You cannot modify a Standart Unit";
    QTest::newRow("a standard unit is not removed") << false << "m_btnDelete" << "Units: You cannot remove a Standart Unit";
    QTest::newRow("an own unit is modified") << true << "m_btnModify" << "";
    QTest::newRow("an own unit is removed") << true << "m_btnDelete" << "Units: Are you sure you want to remove Span ?";
}

// Adds Span as the user's own unit beside the standard ones, selects one or the other by name and
// presses the row's button. The message and the number of launches together show whether the
// action was let through.
void TestAdministration::standardUnitsStay()
{
    QFETCH(bool, own);
    QFETCH(QString, button);
    QFETCH(QString, asked);
    // Units are the administrators'.
    QVERIFY(campaign().loginUser(shop().ursula, QStringLiteral("pw")));
    Unit *span = campaign().addUnit(QStringLiteral("Span"), QStringLiteral("sp"), UnitType::Length);
    // The ground the test stands on: the id of an added unit lies below the range of the standard
    // units, which tells the two kinds apart.
    QVERIFY(span && span->getId() < Unit::FirstDefaultUnitId);
    auto *dialog = shown(new frmManageUnits(&campaign(), m_host->widget()));
    QVERIFY(dialog);
    named<QComboBox>(dialog, "m_unitType")->setCurrentIndex(int(UnitType::Length));
    auto *table = named<QTableWidget>(dialog, "m_table");
    const QString name = own ? QStringLiteral("Span") : campaign().getBaseUnit(UnitType::Length)->getName();
    // Finds the row by the name in column 1, so the test does not depend on the order of the
    // table.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 1)->text() == name)
            table->setCurrentCell(row, 0);
    }
    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(dialog, qPrintable(button)), Qt::LeftButton);
    QCOMPARE(seen(), asked.isEmpty() ? QStringList() : QStringList{asked});
    // One launch for modifying Span. The refusals and the removal open no editor.
    QCOMPARE(m_host->launches.size(), qsizetype(own && button == QLatin1String("m_btnModify") ? 1 : 0));
}

// The last column is the number expected in the label, in metres: 2.5 ft is 2.5 × 0.3048 = 0.762.
// The two rows that keep the last result expect 0.3048, from the 1 ft entered first.
void TestAdministration::converter_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("metres");
    QTest::newRow("feet in metres") << "2.5" << "m" << 0.762;
    QTest::newRow("an empty amount is 0") << "" << "m" << 0.0;
    QTest::newRow("an unknown unit keeps the last result") << "2.5" << "zz" << 0.3048;
    QTest::newRow("a unit of another type keeps it") << "2.5" << "kg" << 0.3048;
}

// Converts 1 ft to metres first, so that there is a last result to keep, and then enters the row's
// unit and amount.
void TestAdministration::converter()
{
    QFETCH(QString, amount);
    QFETCH(QString, to);
    QFETCH(double, metres);
    auto *converter = shown(new frmUnitConverter(&campaign(), m_host->widget()));
    QVERIFY(converter);
    named<QComboBox>(converter, "m_type")->setCurrentIndex(int(UnitType::Length));
    auto *from = named<QComboBox>(converter, "m_from");
    auto *target = named<QComboBox>(converter, "m_to");
    from->setEditText(QStringLiteral("ft"));
    target->setEditText(QStringLiteral("m"));
    auto *field = named<QLineEdit>(converter, "m_amount");
    field->setText(QStringLiteral("1"));
    // The unit has to change before the amount. The other way round, 2.5 ft would be converted to
    // metres first, and the result kept would be 0.762 instead of 0.3048.
    target->setEditText(to);
    field->setText(amount);
    // The label names metres in every row, also where the target now reads "zz" or "kg", because
    // the whole earlier result stays.
    QCOMPARE(named<QLabel>(converter, "m_result")->text(),
             QStringLiteral("<b>ft = %1 m</b>").arg(Quantity(metres).toString()));
}

// The converter stays open beside the windows that change the units: a unit added there is
// offered, and a changed factor converts again, the units chosen staying chosen.
void TestAdministration::converterFollowsTheUnits()
{
    auto *converter = shown(new frmUnitConverter(&campaign(), m_host->widget()));
    QVERIFY(converter);
    named<QComboBox>(converter, "m_type")->setCurrentIndex(int(UnitType::Length));
    auto *from = named<QComboBox>(converter, "m_from");
    auto *to = named<QComboBox>(converter, "m_to");
    from->setCurrentIndex(from->findText(QStringLiteral("ft")));
    to->setCurrentIndex(to->findText(QStringLiteral("m")));
    named<QLineEdit>(converter, "m_amount")->setText(QStringLiteral("2"));
    auto *result = named<QLabel>(converter, "m_result");
    // 2 × 0.3048 = 0.6096, the result before the factor changes.
    QCOMPARE(result->text(), QStringLiteral("<b>ft = %1 m</b>").arg(Quantity(0.6096).toString()));
    // Makes sure that finding "sp" later is due to the unit added below.
    QCOMPARE(from->findText(QStringLiteral("sp")), -1);

    QVERIFY(campaign().addUnit(QStringLiteral("Span"), QStringLiteral("sp"), UnitType::Length));
    Unit *foot = campaign().getUnitByAbbreviation(QStringLiteral("ft"));
    QVERIFY(foot);
    // Changed before the signal goes out, so that a window refreshing on it reads the new factor.
    foot->setConversionFactorToBase(0.5f);
    campaign().sendSignal_objectModified(ObjectType::Unit);
    // Lets the pending events run, so the converter has caught up before it is checked.
    KelvorTest::settle();
    QVERIFY(from->findText(QStringLiteral("sp")) >= 0);
    QVERIFY(to->findText(QStringLiteral("sp")) >= 0);
    // The lists now hold one more unit, so the choice must be kept by unit, not by its position.
    QCOMPARE(from->currentText(), QStringLiteral("ft"));
    QCOMPARE(to->currentText(), QStringLiteral("m"));
    // The amount of 2 was not touched: 2 × 0.5 = 1 comes from the new factor alone.
    QCOMPARE(result->text(), QStringLiteral("<b>ft = %1 m</b>").arg(Quantity(1.0).toString()));
}

// A result too small for the quantity is refused in words, not shown as 0.
void TestAdministration::converterSaysWhatAQuantityCannotHold()
{
    auto *converter = shown(new frmUnitConverter(&campaign(), m_host->widget()));
    QVERIFY(converter);
    named<QComboBox>(converter, "m_type")->setCurrentIndex(int(UnitType::Volume));
    named<QComboBox>(converter, "m_from")->setEditText(QStringLiteral("mL"));
    named<QComboBox>(converter, "m_to")->setEditText(QStringLiteral("m³"));
    auto *field = named<QLineEdit>(converter, "m_amount");
    auto *result = named<QLabel>(converter, "m_result");
    auto *refusal = named<QLabel>(converter, "m_refusal");
    // 0.0001 mL is 0.0000000001 m³, far below the 0.0001 that the message gives as the smallest
    // amount.
    field->setText(QStringLiteral("0.0001"));
    QVERIFY(refusal->isVisible());
    QCOMPARE(refusal->text(), QStringLiteral("This quantity of mL is less than 0.0001 m³: it cannot be counted in m³."));
    // Not the result of another amount, nor 0.
    QCOMPARE(result->text(), QString());
    // 1000 mL is 0.001 m³, which can be held again: the result must return and the refusal
    // disappear without the window being reopened.
    field->setText(QStringLiteral("1000"));
    QCOMPARE(result->text(), QStringLiteral("<b>mL = %1 m³</b>").arg(Quantity(0.001).toString()));
    QVERIFY(!refusal->isVisible());
}

// The names are listed in the order the table must show them, as the lists are compared entry by
// entry.
void TestAdministration::vendorPayFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("every active vendor") << "" << QStringList{"Vance, Victor", "Wu, Wendy"};
    QTest::newRow("a first name in other letters") << "WEN" << QStringList{"Wu, Wendy"};
    QTest::newRow("letters in the middle") << "anc" << QStringList{"Vance, Victor"};
    QTest::newRow("an inactive vendor never") << "old" << QStringList();
}

// Types the filter key by key and reads the names from column 1. An empty filter types nothing, so
// that row checks the list as it opens.
void TestAdministration::vendorPayFilter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);
    Vendor *old = campaign().addVendor(QStringLiteral("Oldham"), QStringLiteral("Olga"), 1);
    // "old" does match Oldham, so the empty list in that row can come from her status alone.
    old->setStatus(false);
    auto *dialog = shown(new frmManagePay(&campaign(), m_host->widget()));
    QVERIFY(dialog);
    QTest::keyClicks(usable<QLineEdit>(dialog, "m_filter"), filter);
    auto *table = named<QTableWidget>(dialog, "m_table");
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 1)->text();
    QCOMPARE(names, listed);
}

// The ten figures written, the totals recalculated: the overview's first expense row shows
// the vendors' pay.
void TestAdministration::changePay()
{
    // Brings the totals up to date first, so that the difference measured below is the new pay and
    // nothing left over.
    campaign().recalculateAmounts();
    const Amount before = campaign().getExpensesOfType(ExpenseType::SellingGeneralAdministrative);
    auto *dialog = shown(new frmManagePay(&campaign(), m_host->widget()));
    QVERIFY(dialog);
    // Set before the button is pressed. The title proves that the dialog was opened for the
    // selected row, Victor's.
    gui().prompt().onDialog<frmPay>([](frmPay &p_pay) {
        QCOMPARE(p_pay.windowTitle(), QStringLiteral("Change Pay for Vance, Victor"));
        named<AmountEdit>(&p_pay, "m_baseSalary")->setDoubleValue(120.0);
        named<AmountEdit>(&p_pay, "m_numberOfHours")->setDoubleValue(2.0);
        named<AmountEdit>(&p_pay, "m_hourlyRate")->setDoubleValue(10.0);
        // A percentage is typed with the decimals it has, and kept so.
        named<AmountEdit>(&p_pay, "m_ownGrossSales")->loadText(QStringLiteral("12.345"));
        QVERIFY(DialogDriver(p_pay).ok());
    });
    auto *table = named<QTableWidget>(dialog, "m_table");
    table->setCurrentCell(0, 0);
    QTest::mouseClick(usable<QPushButton>(dialog, "m_btnChangePay"), Qt::LeftButton);
    QCOMPARE(shop().victor->getPay()->getBaseSalary(), Amount(120.0));
    QCOMPARE(shop().victor->getPay()->getTotalAmount_HourlySalary(), Amount(20.0));
    QCOMPARE(shop().victor->getPay()->getOwnGrossSalesPercentage(), 12.345f);
    // 120 base salary plus 2 hours at 10 makes 140. The share of his own sales depends on what he
    // sold, so it is taken from the pay itself.
    const Amount pay = Amount(140.0) + shop().victor->getPay()->getTotalAmount_OwnGrossSales();
    QCOMPARE(campaign().getExpensesOfType(ExpenseType::SellingGeneralAdministrative), before + pay);
    // Built after the change, so its table is filled from the new totals.
    frmOverview overview(&campaign(), m_host->widget());
    QCOMPARE(overview.currentTable()->item(12, 1)->text(), campaign().formatCurrency(before + pay));
}

// The filter limits what the generic pay reaches: with "wu" typed, Wendy alone is listed and gets
// the 50, while Victor's base salary stays 0.
void TestAdministration::genericPay()
{
    auto *dialog = shown(new frmManagePay(&campaign(), m_host->widget()));
    QVERIFY(dialog);
    QTest::keyClicks(usable<QLineEdit>(dialog, "m_filter"), QStringLiteral("wu"));
    gui().prompt().answer(QMessageBox::Yes);
    gui().prompt().onDialog<frmPay>([](frmPay &p_pay) {
        // The form starts at zero.
        QCOMPARE(named<AmountEdit>(&p_pay, "m_baseSalary")->doubleValue(), 0.0);
        named<AmountEdit>(&p_pay, "m_baseSalary")->setDoubleValue(50.0);
        QVERIFY(DialogDriver(p_pay).ok());
    });
    QTest::mouseClick(usable<QPushButton>(dialog, "m_btnGenericPay"), Qt::LeftButton);
    QCOMPARE(seen(), QStringList{QStringLiteral("Vendor Pay: Are you sure you want to change the pay for ALL vendors ?")});
    QCOMPARE(shop().wendy->getPay()->getBaseSalary(), Amount(50.0));
    QCOMPARE(shop().victor->getPay()->getBaseSalary(), Amount());
    // The scheme stays the vendor's own.
    QCOMPARE(shop().wendy->getPay()->getVendorId(), qint32(shop().wendy->getId()));
}

// Logs in first to give the log an entry, then compares the window's text with the campaign's own
// log line by line.
void TestAdministration::loginLog()
{
    QVERIFY(campaign().loginUser(shop().ursula, QStringLiteral("pw")));
    auto *logs = shown(new frmLogs(&campaign(), m_host->widget()));
    QVERIFY(logs);
    QCOMPARE(logs->windowTitle(), QStringLiteral("Login Logs - ") + campaign().getCampaignName());
    const QString text = named<QTextBrowser>(logs, "m_text")->toPlainText();
    // Empty parts are skipped, because a line break after the last entry would otherwise count as
    // one more line.
    QCOMPARE(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts), campaign().getLoginLogs());
    // Markup in an entry has to come out as typed, not as formatting, and each entry ends with a
    // line break.
    QCOMPARE(frmLogs::logText({QStringLiteral("<b>a</b>"), QStringLiteral("b")}), QStringLiteral("<b>a</b>\nb\n"));
}

// Takes pictures of the user list, the converter, the unit list and the pay dialog. Beyond the
// windows opening and the pictures being taken, nothing about their content is checked.
void TestAdministration::screenshots()
{
    auto *users = shown(new ObjectListDialog(ListRows::users(), &campaign(), m_host->widget()));
    QVERIFY(users);
    QVERIFY(shoot(*users, QStringLiteral("pages/users")));
    auto *converter = shown(new frmUnitConverter(&campaign(), m_host->widget()));
    QVERIFY(converter);
    named<QComboBox>(converter, "m_type")->setCurrentIndex(int(UnitType::Length));
    named<QComboBox>(converter, "m_from")->setEditText(QStringLiteral("ft"));
    named<QComboBox>(converter, "m_to")->setEditText(QStringLiteral("m"));
    named<QLineEdit>(converter, "m_amount")->setText(QStringLiteral("12"));
    QVERIFY(shoot(*converter, QStringLiteral("pages/unitconverter")));
    auto *units = shown(new frmManageUnits(&campaign(), m_host->widget()));
    QVERIFY(units);
    named<QComboBox>(units, "m_unitType")->setCurrentIndex(int(UnitType::Mass));
    QVERIFY(shoot(*units, QStringLiteral("pages/units")));
    // A scheme with a percentage of three decimals, as typed.
    Pay scheme = *shop().victor->getPay();
    // Changes a copy, so Victor's pay in the shop keeps its values.
    scheme.setBaseSalary(Amount(1234567.89));
    scheme.setOwnGrossSalesPercentage(12.345f);
    auto *pay = shown(new frmPay(&scheme, &campaign(), QStringLiteral("Change Pay for Vance, Victor"), m_host->widget()));
    QVERIFY(pay);
    QVERIFY(shoot(*pay, QStringLiteral("pages/vendorpay")));
}

KELVOR_TEST(TestAdministration)

} // namespace AdministrationTests
#include "tst_administration.moc"
