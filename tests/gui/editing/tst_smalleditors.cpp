/*
 * Drives the small editing dialogs as a user would: it types into fields found by object name,
 * presses buttons, then checks the dialog's result, the messages raised and the data behind it.
 * Most of these dialogs get a pointer to the caller's record, so the tests look both for values
 * stored on OK and for records left alone after a refusal or a cancel. Messages land in the
 * fixture's ScriptedPrompt, whose list of questions is compared afterwards. The launcher test
 * takes another path, passing values in and out through keyed maps.
 */
#include "support/tableshop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/urlcatcher.h"
#include "support/testregistry.h"


#include "editing/codeedit.h"
#include "editing/frmaddviacopy.h"
#include "editing/frmchangepermissions.h"
#include "editing/frmlocationmodif.h"
#include "editing/frmobjectmodif.h"
#include "gui/editing/editordriver.h"
#include "foundation/launchids.h"

#include "campaign/currency.h"

#include "foundation/permissioncheck.h"

#include "campaign/utilities.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

#include <array>

namespace SmallEditorsTests {

using namespace KELVOR;
using KelvorTest::ScriptedPrompt;
using KelvorTest::TableShop;

namespace {

// Logs the name when nothing matches, because callers dereference the result at once and a crash
// alone would not tell which widget was absent. The type may be a base class of the real widget.
template <class T> T *child(const QWidget &p_parent, const char *p_name)
{
    auto *found = p_parent.findChild<T *>(QString::fromLatin1(p_name));
    if (!found)
        qWarning() << "no widget named" << p_name;
    return found;
}

// A click is handled before it returns, so the outcome can be checked on the next line. A disabled
// button would ignore it.
void press(QDialog &p_dialog, const char *p_button)
{
    child<QPushButton>(p_dialog, p_button)->click();
}

// Sends key events instead of calling setText, so the field's own handling of input, such as
// validators, takes part. The old text is cleared first, or the new one would be added to it; an
// empty text just leaves the field empty.
void type(QWidget &p_parent, const char *p_field, const QString &p_text)
{
    auto *field = child<QLineEdit>(p_parent, p_field);
    field->clear();
    QTest::keyClicks(field, p_text);
}

} // namespace

// Records are declared before the dialogs that point to them, so that they outlive them. Where a
// second dialog follows, the first sits in a block of its own and is gone by then.
class TestSmallEditors : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override { m_shop = &gui().shop(); }

private Q_SLOTS:

    void codeFieldRefusesBlanksAndUpperCases();
    void copyProposesACode_data();
    void copyProposesACode();
    void copyRefusesAnExistingCodeAndCancelWritesNothing();
    void contactRefusesTheFirstBadField_data();
    void contactRefusesTheFirstBadField();
    void contactStoresOnlyOnOk();
    void mapSearchCarriesTheAddress();
    void loginRefusesTakenNamesAndMismatches_data();
    void loginRefusesTakenNamesAndMismatches();
    void loginStoresADigestOnlyOfWhatWasTyped();
    void permissionsMapBoxToPermission();
    void valueEditorsByLaunchId();
    void screenshotContactEditor();

private:
    // Borrowed from the GUI fixture; set by prepare and not owned.
    TableShop *m_shop = nullptr;
};

void TestSmallEditors::codeFieldRefusesBlanksAndUpperCases()
{
    // The space and the tab are dropped without ending the input: the letters typed after them
    // still arrive.
    CodeEdit code;
    QTest::keyClicks(&code, QStringLiteral("a b\tc"));
    QCOMPARE(code.text(), QStringLiteral("ABC"));
    QVERIFY(code.font().bold());
}

// The proposal adds one to the number at the end of the source, or appends "-2" when there is
// none, then keeps counting until no customer shows that code.
void TestSmallEditors::copyProposesACode_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("taken"); // the codes of Alice and Bob
    QTest::addColumn<QString>("proposed");
    QTest::newRow("a last digit counts on") << "CUST-1" << QStringList() << "CUST-2";
    QTest::newRow("nine becomes ten") << "CUST-9" << QStringList() << "CUST-10";
    QTest::newRow("a code that is a number") << "500" << QStringList() << "501";
    QTest::newRow("letters before the number stay") << "P100" << QStringList() << "P101";
    QTest::newRow("leading zeros kept") << "CUS-0001" << QStringList() << "CUS-0002";
    // The width is kept while the number fits: 0099 becomes 0100. With nines only, as in 9999, it
    // grows by a digit.
    QTest::newRow("a carry through the zeros") << "CUS-0099" << QStringList() << "CUS-0100";
    QTest::newRow("all nines widen") << "X-9999" << QStringList() << "X-10000";
    // These 23 digits exceed a 64-bit integer, which holds at most 20, so the count cannot go
    // through an ordinary integer type.
    QTest::newRow("longer than any integer") << "12345678901234567890129" << QStringList() << "12345678901234567890130";
    QTest::newRow("one digit alone") << "5" << QStringList() << "6";
    // Only digits at the very end count. The 1 in A1B is left alone and the code gets a suffix.
    QTest::newRow("digits inside, not at the end") << "A1B" << QStringList() << "A1B-2";
    QTest::newRow("no digit: -2, upper case") << "abc" << QStringList() << "ABC-2";
    QTest::newRow("empty") << "" << QStringList() << "-2";
    QTest::newRow("the next code taken: the one after") << "500" << QStringList{"501"} << "502";
    // Alice and Bob, without codes of their own, show their numbers (100 and 101).
    QTest::newRow("the next number taken by a customer without a code") << "100" << QStringList() << "102";
    // The taken codes are listed in reverse on purpose: CUST-2 and then CUST-3 must both be passed
    // over, whichever customer holds them.
    QTest::newRow("two taken in a row") << "CUST-1" << QStringList{"CUST-3", "CUST-2"} << "CUST-4";
    QTest::newRow("taken after a carry") << "CUS-0099" << QStringList{"CUS-0100"} << "CUS-0101";
    // The comparison uses the upper-case form: abc gives ABC-2, which is taken, so the suffix
    // counts on to 3.
    QTest::newRow("taken as the field shows it, in upper case") << "abc" << QStringList{"ABC-2"} << "ABC-3";
    // The first free code wins, so 501 is proposed although 502 is in use.
    QTest::newRow("a code taken further on does not count") << "500" << QStringList{"502"} << "501";
}

void TestSmallEditors::copyProposesACode()
{
    QFETCH(QString, source);
    QFETCH(QStringList, taken);
    QFETCH(QString, proposed);
    // There are two holders, so a data row may list at most two codes; at() throws beyond that. A
    // customer given no code goes on showing its number.
    const std::array<Customer *, 2> holders{m_shop->alice, m_shop->bob};
    for (qsizetype i = 0; i < taken.size(); ++i)
        holders.at(size_t(i))->setSpecificID(taken.at(i));
    QString code;
    bool show = false;
    // The codes must be set before this point, since the proposal is read straight after
    // construction. The dialog gets the addresses of code and show to write its answers to.
    frmAddViaCopy dialog(source, &code, &show, ObjectType::Customer, m_shop->campaign.get());
    QCOMPARE(child<QLineEdit>(dialog, "m_code")->text(), proposed);
    QCOMPARE(child<QLabel>(dialog, "m_source")->text(), source);
    // The box starts from the flag passed in: false here, true in the next test.
    QVERIFY(!child<QCheckBox>(dialog, "m_showDialog")->isChecked());
}

void TestSmallEditors::copyRefusesAnExistingCodeAndCancelWritesNothing()
{
    ScriptedPrompt &prompt = gui().prompt();
    m_shop->bob->setSpecificID(QStringLiteral("CUST-2"));
    // A marker text that the dialog would never propose for CUST-1, so any early write to the
    // variable shows up.
    QString code = QStringLiteral("untouched");
    bool show = true;
    {
        frmAddViaCopy dialog(QStringLiteral("CUST-1"), &code, &show, ObjectType::Customer, m_shop->campaign.get());
        QVERIFY(child<QCheckBox>(dialog, "m_showDialog")->isChecked());
        dialog.show();
        // Typed in lower case, the code still collides with Bob's CUST-2, because the field turns
        // it into upper case.
        type(dialog, "m_code", QStringLiteral("cust-2"));
        press(dialog, "btnOK");
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked.first().title, QStringLiteral("Add Via Copy"));
        QCOMPARE(prompt.asked.first().text, QStringLiteral("This code already exists."));
        // A refusal keeps the dialog open, so the same one can be corrected and accepted below.
        QVERIFY(dialog.isVisible());
        QCOMPARE(code, QStringLiteral("untouched"));

        // A vendor's code is another type's: it does not count.
        m_shop->victor->setSpecificID(QStringLiteral("CUST-3"));
        type(dialog, "m_code", QStringLiteral("cust-3"));
        // The flag is expected to come back through the pointer on OK, together with the code.
        child<QCheckBox>(dialog, "m_showDialog")->setChecked(false);
        press(dialog, "btnOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(code, QStringLiteral("CUST-3"));
        QVERIFY(!show);
    }
    // OK would have stored a code built from X, so finding CUST-3 afterwards proves that Cancel
    // wrote nothing.
    frmAddViaCopy cancelled(QStringLiteral("X"), &code, &show, ObjectType::Customer, m_shop->campaign.get());
    cancelled.show();
    press(cancelled, "btnCancel");
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QCOMPARE(code, QStringLiteral("CUST-3"));
}

void TestSmallEditors::contactRefusesTheFirstBadField_data()
{
    // A flat list of pairs, field name then text, which the test walks two entries at a time.
    QTest::addColumn<QStringList>("fieldsAndTexts");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("an e-mail ending with its at sign") << QStringList{"m_email", "anna@"}
                                                       << "The email adress you entered is invalid." << "m_email";
    QTest::newRow("a one-letter top-level domain") << QStringList{"m_email", "anna@example.c"}
                                                   << "The email adress you entered is invalid." << "m_email";
    QTest::newRow("letters in a phone") << QStringList{"m_phone1", "555-CALL"}
                                        << "The phone number you entered is invalid." << "m_phone1";
    // Digits alone are not enough: 23 of them are refused as a phone number.
    QTest::newRow("second phone") << QStringList{"m_phone2", "12345678901234567890123"}
                                  << "The phone number you entered is invalid." << "m_phone2";
    QTest::newRow("cellphone") << QStringList{"m_cellphone", "cell"} << "The cellphone number you entered is invalid."
                               << "m_cellphone";
    // The fax is filled in first, yet the e-mail is reported, so the order of the checks is the
    // dialog's own and only one message appears.
    QTest::newRow("the e-mail is told before the fax") << QStringList{"m_fax", "fax!", "m_email", "@"}
                                                       << "The email adress you entered is invalid." << "m_email";
    QTest::newRow("fax") << QStringList{"m_fax", "fax"} << "The fax number you entered is invalid." << "m_fax";
}

void TestSmallEditors::contactRefusesTheFirstBadField()
{
    QFETCH(QStringList, fieldsAndTexts);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    ScriptedPrompt &prompt = gui().prompt();
    Location record;
    // Gives the record a value whose survival shows that the refused OK stored nothing.
    record.setCity(QStringLiteral("Kept"));
    frmLocationModif dialog(&record, m_shop->campaign.get());
    dialog.show();
    // Without an active window Qt reports no focus widget, and the focus check below would
    // dereference null.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Texts that do not fit the fields are stored ones, shown as they are.
    for (qsizetype i = 0; i < fieldsAndTexts.size(); i += 2)
        child<QLineEdit>(dialog, fieldsAndTexts.at(i).toLatin1().constData())->setText(fieldsAndTexts.at(i + 1));
    press(dialog, "btnOK");
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked.first().text, message);
    QCOMPARE(prompt.asked.first().title, QStringLiteral("Contact Infos"));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QVERIFY(dialog.isVisible());
    QCOMPARE(record.getCity(), QStringLiteral("Kept"));
}

void TestSmallEditors::contactStoresOnlyOnOk()
{
    ScriptedPrompt &prompt = gui().prompt();
    Location record;
    record.setAddress(QStringLiteral("Old"));
    {
        frmLocationModif dialog(&record, m_shop->campaign.get());
        dialog.show();
        // The typed text must stay in the field and never reach the record when the dialog is
        // cancelled.
        type(dialog, "m_address", QStringLiteral("New street"));
        press(dialog, "btnCancel");
        QCOMPARE(record.getAddress(), QStringLiteral("Old"));
    }
    frmLocationModif dialog(&record, m_shop->campaign.get());
    dialog.show();
    // Pairs of field and text again. They cover what must pass: an empty second phone, and signs
    // such as plus, brackets, hash and bar in numbers.
    const QStringList valid{"m_address", "2 Rue", "m_city", "Lyon", "m_country", "France", "m_zipcode", "69001",
                            "m_email", "info@example.online", "m_phone1", "+33 (4) 12#34", "m_phone2", "",
                            "m_cellphone", "06-12", "m_fax", "1|2"};
    for (qsizetype i = 0; i < valid.size(); i += 2)
        type(dialog, valid.at(i).toLatin1().constData(), valid.at(i + 1));
    press(dialog, "btnOK");
    // On failure the titles of the unexpected messages are printed, which tells what was refused.
    QVERIFY2(prompt.asked.isEmpty(), qPrintable(prompt.titles().join(',')));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The texts must come back exactly as typed, with no reformatting. The extra parentheses are
    // needed because the macro would split its arguments at the commas inside the braces.
    QCOMPARE((QStringList{record.getAddress(), record.getCity(), record.getCountry(), record.getZipcode(),
                          record.getEmail(), record.getPhone(), record.getPhone2(), record.getCellphone(), record.getFax()}),
             (QStringList{"2 Rue", "Lyon", "France", "69001", "info@example.online", "+33 (4) 12#34", "", "06-12", "1|2"}));
}

void TestSmallEditors::mapSearchCarriesTheAddress()
{
    // Catches https addresses that would otherwise be opened outside the test, and keeps them for
    // inspection.
    KelvorTest::UrlCatcher catcher({QStringLiteral("https")});
    Location record;
    // The signs in this address have a meaning in a URL: left unencoded, the ampersand would end
    // the query value and the hash would start a fragment.
    record.setAddress(QStringLiteral("1 Main St & Sons #2?"));
    record.setZipcode(QStringLiteral("H2X"));
    record.setCity(QStringLiteral("Montreal"));
    record.setCountry(QStringLiteral("Canada"));
    frmLocationModif dialog(&record, m_shop->campaign.get());
    QCOMPARE(child<QPushButton>(dialog, "m_btnMap")->text(), QStringLiteral("See on Map"));
    QVERIFY(catcher.opened.isEmpty());
    press(dialog, "m_btnMap");
    QCOMPARE(catcher.opened.size(), 1);
    const QUrl url = catcher.opened.first();
    QCOMPARE(url.host(), QStringLiteral("www.openstreetmap.org"));
    // The search text is the address, a comma, then zip code and city. The country is set on the
    // record but left out of it.
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
             QStringLiteral("1 Main St & Sons #2?, H2X Montreal"));
    QVERIFY(url.isValid());
    // An empty fragment confirms that the hash was encoded as part of the query.
    QCOMPARE(url.fragment(), QString());
}

// An empty message marks a row that must be accepted. The stored column is the login the record
// holds before the dialog opens.
void TestSmallEditors::loginRefusesTakenNamesAndMismatches_data()
{
    QTest::addColumn<bool>("modifyMode");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("message");
    const QString taken = QStringLiteral("This username already exist. Please choose something else.");
    const QString mismatch = QStringLiteral("The passwords do not match.");
    // Vendors and users share one set of login names, so a name held by either kind is refused.
    QTest::newRow("adding a vendor's login") << false << "" << "vic" << "" << "" << taken;
    QTest::newRow("adding a user's login") << false << "" << "ursula" << "" << "" << taken;
    QTest::newRow("modifying into another's login") << true << "anna" << "vic" << "" << "" << taken;
    // In modify mode a record's own unchanged login does not count as taken, even though a vendor
    // holds it.
    QTest::newRow("modifying keeps its own login") << true << "vic" << "vic" << "" << "" << "";
    QTest::newRow("a free login") << false << "" << "anna" << "" << "" << "";
    QTest::newRow("passwords differing in case") << false << "" << "anna" << "Secret" << "secret" << mismatch;
}

void TestSmallEditors::loginRefusesTakenNamesAndMismatches()
{
    QFETCH(bool, modifyMode);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(QString, message);
    // Gives the vendor the login that the "vic" rows run into, so it has to be in place before OK
    // is pressed.
    m_shop->victor->setLoginInfos(QStringLiteral("vic"), QStringLiteral("pw"), MD5Hashed::NotHashed);
    ScriptedPrompt &prompt = gui().prompt();
    LoginInfos record;
    record.setLogin(stored);
    // Given a LoginInfos instead of a Location, the same dialog class edits a login; the last
    // argument chooses between adding and modifying.
    frmLocationModif dialog(&record, m_shop->campaign.get(), modifyMode);
    dialog.show();
    type(dialog, "m_username", typed);
    // Rows about login names leave both password fields untouched, which must not count as a
    // mismatch.
    if (!password.isEmpty() || !repeated.isEmpty()) {
        type(dialog, "m_password", password);
        type(dialog, "m_repeatPassword", repeated);
    }
    press(dialog, "btnOK");
    if (message.isEmpty()) {
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(record.getLogin(), typed);
        return;
    }
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked.first().title, QStringLiteral("Login Informations"));
    QCOMPARE(prompt.asked.first().text, message);
    // A refused login leaves the record with the one it had, which is empty when adding.
    QCOMPARE(record.getLogin(), stored);
}

void TestSmallEditors::loginStoresADigestOnlyOfWhatWasTyped()
{
    LoginInfos record;
    record.setLogin(QStringLiteral("anna"));
    record.setPassword(hashMD5(QStringLiteral("old")));
    {
        frmLocationModif untouched(&record, m_shop->campaign.get(), true);
        QCOMPARE(child<QLineEdit>(untouched, "m_password")->echoMode(), QLineEdit::Password);
        // Leaving the password fields empty keeps the old digest; it must not be replaced by the
        // digest of an empty text.
        press(untouched, "btnOK");
        QCOMPARE(untouched.result(), int(QDialog::Accepted));
        QCOMPARE(record.getPassword(), hashMD5(QStringLiteral("old")));
    }
    frmLocationModif dialog(&record, m_shop->campaign.get(), true);
    dialog.show();
    type(dialog, "m_password", QStringLiteral("new secret"));
    type(dialog, "m_repeatPassword", QStringLiteral("new secret"));
    press(dialog, "btnOK");
    QCOMPARE(record.getPassword(), hashMD5(QStringLiteral("new secret")));
    // Checks as well that no part of the typed text was stored as it stands.
    QVERIFY(!record.getPassword().contains(QStringLiteral("secret")));
}

void TestSmallEditors::permissionsMapBoxToPermission()
{
    // The default set shows exactly its six permissions checked.
    Permissions defaults = Permissions::getDefaultPermissions();
    QStringList checked;
    {
        frmChangePermissions dialog(&defaults);
        // Boxes are read in the order of permission numbers, so the names below follow that order.
        // The doubled ampersand is how Qt labels show a single one.
        for (int i = 0; i < Permissions::NumberOfPermissions; ++i) {
            const auto type = Permissions::convertIntToPermission(i);
            if (dialog.box(type)->isChecked())
                checked << permissionName(type);
        }
        QCOMPARE(checked, (QStringList{"Add && Modify Orders", "Delete Orders", "Manage Payments", "Manage Deliveries",
                                       "Manage Stock Adjustments", "Allow Price Override"}));
        // Cancel writes nothing.
        dialog.box(PermissionType::ManageTaxes)->setChecked(true);
        // ManageTaxes is not among the six defaults, so the comparison would fail if the box had
        // been written through.
        press(dialog, "btnCancel");
        QCOMPARE(defaults, Permissions::getDefaultPermissions());
    }
    // Box i is permission i, wherever it stands.
    for (int i = 0; i < Permissions::NumberOfPermissions; ++i) {
        // A fresh, empty set for each round makes sure that the one permission found afterwards
        // came from this box.
        Permissions none;
        frmChangePermissions dialog(&none);
        auto *box = child<QCheckBox>(dialog, QByteArray("m_permission" + QByteArray::number(i)).constData());
        // Compares the widgets themselves: the number in the object name and box() must lead to
        // the same check box.
        QCOMPARE(box, dialog.box(Permissions::convertIntToPermission(i)));
        box->setChecked(true);
        press(dialog, "btnOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Checking the whole set, not just permission i, also catches swapped boxes and a box that
        // sets more than one.
        for (int j = 0; j < Permissions::NumberOfPermissions; ++j)
            QCOMPARE(none.getPermission(Permissions::convertIntToPermission(j)), i == j);
    }
}

void TestSmallEditors::valueEditorsByLaunchId()
{
    // Other areas edit a value through the launcher: it goes in and comes back by its key.
    KelvorTest::EditorHost host;
    QVERIFY(m_shop->campaign->loginUser(m_shop->ursula, QStringLiteral("pw")));
    // The handlers are registered before any launch, because each launch returns only after its
    // dialog has been answered and closed.
    gui().prompt().onDialog<frmLocationModif>([](frmLocationModif &p_dialog) {
        type(p_dialog, "m_city", QStringLiteral("Lyon"));
        press(p_dialog, "btnOK");
    });
    gui().prompt().onDialog<frmChangePermissions>([](frmChangePermissions &p_dialog) {
        p_dialog.box(PermissionType::ManageTaxes)->setChecked(true);
        press(p_dialog, "btnOK");
    });
    // The currency has no dialog class of its own here: it opens in the general object editor,
    // filled in through its numbered line edits.
    gui().prompt().onDialog<frmObjectModif>([](frmObjectModif &p_dialog) {
        KelvorTest::EditorDriver driver(*p_dialog.editor());
        driver.set({"lineEdit1=Euro", "lineEdit2=EUR", "lineEdit3=E"});
        driver.click(QStringLiteral("btnOK"));
    });
    Location home;
    home.setAddress(QStringLiteral("2 Rue"));
    LaunchArgs location;
    location.in = {{"location", QVariant::fromValue(home)}};
    // The location editor is launched without a campaign, while the two launches below pass one.
    QCOMPARE(host.launcher->launch(LaunchId::LocationEditor, nullptr, &host.window, &location), Launcher::Outcome::Opened);
    QCOMPARE(location.result, int(QDialog::Accepted));
    // A missing key would yield a default Location, so the address set beforehand also proves that
    // unedited fields make the round trip.
    const Location edited = location.out.value(QStringLiteral("location")).value<Location>();
    QCOMPARE(edited.getCity(), QStringLiteral("Lyon"));
    QCOMPARE(edited.getAddress(), QStringLiteral("2 Rue"));

    LaunchArgs permissions;
    permissions.in = {{"permissions", QVariant::fromValue(Permissions::getDefaultPermissions())}};
    QCOMPARE(host.launcher->launch(LaunchId::PermissionsEditor, m_shop->campaign.get(), &host.window, &permissions),
             Launcher::Outcome::Opened);
    QVERIFY(permissions.out.value(QStringLiteral("permissions")).value<Permissions>().getPermission(PermissionType::ManageTaxes));

    LaunchArgs currency;
    // The currency travels as a copy. The edited one comes back as EUR while the campaign's own
    // must keep its code, as the last check confirms.
    currency.in = {{"currency", QVariant::fromValue(*m_shop->campaign->getCurrency())}};
    QCOMPARE(host.launcher->launch(LaunchId::CurrencyEditor, m_shop->campaign.get(), &host.window, &currency),
             Launcher::Outcome::Opened);
    QCOMPARE(currency.out.value(QStringLiteral("currency")).value<Currency>().getISOCode(), QStringLiteral("EUR"));
    QVERIFY(m_shop->campaign->getCurrency()->getISOCode() != QStringLiteral("EUR"));
}

void TestSmallEditors::screenshotContactEditor()
{
    // A customer may have no location, in which case a blank one is shown. The dialog gets a value
    // here, not a pointer, as nothing is read back.
    frmLocationModif dialog(m_shop->alice->getLocation() ? *m_shop->alice->getLocation() : Location());
    QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("editing/contacteditor")));
    Permissions permissions = Permissions::getDefaultPermissions();
    frmChangePermissions permissionDialog(&permissions);
    QVERIFY(KelvorTest::shoot(permissionDialog, QStringLiteral("editing/permissions")));
}

KELVOR_TEST(TestSmallEditors)

} // namespace SmallEditorsTests
#include "tst_smalleditors.moc"
