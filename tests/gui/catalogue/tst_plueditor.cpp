/*
 * Drives the PLU editor by its named widgets and then reads the campaign behind it, to tell what
 * the window shows from what was really stored. Answers to dialogs and questions are scripted on
 * the shared prompt, and each one must be in place before the click that raises it. The helpers
 * turn typed texts into field values and stored PLUs back into lists of texts, so that one
 * comparison covers a whole PLU. Two tests are table driven: their data slots describe steps or
 * field values as plain words, and the test slot interprets them. Pressing OK and being accepted
 * are checked apart, because a refused editor stays open.
 */
#include "cataloguetest.h"

#include "support/databasecampaign.h"
#include "support/fullcampaign.h"
#include "support/tableshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "catalogue/frmplu.h"

#include "entry/frmitemmodif.h"

#include "foundation/amountedit.h"
#include "foundation/launchids.h"

#include "catalogue/barcodetypes.h"
#include "catalogue/plucat.h"
#include "catalogue/tax.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPixmap>
#include <QTextEdit>

namespace PLUEditorTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

/** The widget that has (or would get) the window's focus, or the named widget holding it. */
QString focusName(const QWidget &p_window)
{
    // Focus often sits on an unnamed inner widget, such as the line edit inside a spin box, so the
    // walk goes up the parents until a name starts with "m_". With no focus widget, or no such
    // ancestor, the result is empty.
    for (const QWidget *widget = p_window.focusWidget(); widget; widget = widget->parentWidget()) {
        if (widget->objectName().startsWith(QStringLiteral("m_")))
            return widget->objectName();
    }
    return QString();
}

// An empty text leaves the field as the editor set it, which is not the same as "0": that writes a
// real zero. The data rows rely on this to leave the extra costs alone.
void setAmount(QWidget &p_window, const char *p_field, const QString &p_value)
{
    if (!p_value.isEmpty())
        named<AmountEdit>(&p_window, p_field)->setAmount(Amount(p_value.toDouble()));
}

// Changes each row whose text matches exactly. A text that matches no row changes nothing and
// raises no failure here, so a misspelt name shows up only in a later comparison.
void tick(QWidget &p_window, const char *p_list, const QString &p_text, bool p_ticked)
{
    auto *list = named<QListWidget>(&p_window, p_list);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == p_text)
            list->item(row)->setCheckState(p_ticked ? Qt::Checked : Qt::Unchecked);
    }
}

/** The line editor that the PLU editor launches, as a person uses it: it must show the
 *  product with the quantity the line starts from; the quantity is typed over, then OK. */
void answerLineEditor(ScriptedPrompt &p_prompt, const QString &p_title, const QString &p_product, double p_from,
                      const QString &p_typed)
{
    // The handler runs later, when the dialog opens, so it captures copies: the caller's strings
    // may be gone by then. A failed check inside it returns from the handler only, not from the
    // test that registered it.
    p_prompt.onDialog<frmItemModif>([=](frmItemModif &p_line) {
        QCOMPARE(p_line.windowTitle(), p_title);
        // The space before the product makes the match start at a word: a label ending in
        // "Sea-Salt" would not pass for "Salt".
        QVERIFY2(named<QLabel>(&p_line, "lblName")->text().endsWith(QLatin1Char(' ') + p_product),
                 qPrintable(named<QLabel>(&p_line, "lblName")->text()));
        auto *quantity = named<AmountEdit>(&p_line, "spinQuantity");
        QCOMPARE(quantity->quantity(), Quantity(p_from));
        // Without the selection the typed digits would join the quantity already shown instead of
        // replacing it.
        quantity->lineEdit()->selectAll();
        QTest::keyClicks(quantity->lineEdit(), p_typed);
        QVERIFY(DialogDriver(p_line).ok());
    });
}

/** Picks the product and adds it with the quantity typed into the line editor. */
void addLine(ScriptedPrompt &p_prompt, QWidget &p_editor, const QString &p_product, const QString &p_typed)
{
    // The answer is registered before the click because the click opens the line editor. A new
    // line is expected to start from quantity 1, whatever is typed afterwards.
    answerLineEditor(p_prompt, QStringLiteral("New Item"), p_product, 1, p_typed);
    QVERIFY(pickRow(p_editor, "m_products", p_product));
    clickNamed(p_editor, "m_btnAdd");
}

/** What the editor writes into a PLU, as texts. */
QStringList fieldsOf(const PLU *p_plu)
{
    // A missing PLU becomes a one-word list, so the caller's comparison fails with a readable text
    // instead of reading through a null pointer.
    if (!p_plu)
        return {QStringLiteral("missing")};
    const POSButtonContent &button = p_plu->getPOSButton();
    QStringList taxes;
    for (uint id : p_plu->getTaxIds())
        taxes << QString::number(id);
    // The order here must match the expected list in newPLUIsStoredWholeAndRoundTrips(), which is
    // compared position by position. Taxes and lines are each joined into one text, so a wrong
    // order among them is caught too. One pixel, in hexadecimal, stands for the whole picture.
    return {p_plu->getName(), p_plu->getPriceSold().toString(), QString::number(p_plu->getCategoryId()),
            p_plu->getInformations(), p_plu->getFormattedId(), QString::number(p_plu->isActive()),
            QString::number(p_plu->isInCatalogue()), p_plu->getExtraCosts().toString(), taxes.join(QLatin1Char(',')),
            linesOf(p_plu).join(QLatin1Char(',')), button.textLine1, button.backgroundColor.name(),
            QString::number(button.buttonStyle), QString::number(p_plu->getPicture().pixel(1, 1), 16)};
}

} // namespace

// Tests of the editor on a shop prepared by the GUI fixture. Qt Test runs a slot that has a
// matching _data slot once for each row of its table.
class TestPLUEditor : public GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override
    {
        // Borrowed from the fixture, not owned. The tests reach the campaign, products, taxes and
        // categories through this pointer, so it has to be set before any of them starts.
        m_shop = &gui().shop();
        answerStandIns(gui().prompt());
    }

private Q_SLOTS:
    void newPLUIsStoredWholeAndRoundTrips();
    void linesChangeOnlyOnOk_data();
    void linesChangeOnlyOnOk();
    void okChecksInOrder_data();
    void okChecksInOrder();
    void inactiveCategoryKeptInactiveTaxDropped();
    void goneOrRefusedChangesNothing();
    void screenshotEditor();

private:
    TableShop *m_shop = nullptr;
};

// Fills in a new PLU with a picture, a description, two lines and an extra tax, then compares it
// twice with the same expected texts: in the open campaign and in one read back from a file.
void TestPLUEditor::newPLUIsStoredWholeAndRoundTrips()
{
    Campaign *campaign = m_shop->campaign.get();
    LaunchHost host;
    const QImage picture = smallPicture(Qt::red);
    host.standIn(LaunchId::Picture, {{"picture", QPixmap::fromImage(picture)}});
    // The text contains an ampersand and tags but is set as plain text. It must come back
    // character for character, neither read as markup nor escaped.
    gui().prompt().onDialog<KELVORDialog>([](KELVORDialog &p_description) {
        named<QTextEdit>(&p_description, "descriptionText")->setPlainText(QStringLiteral("Two & <b>one</b>"));
        DialogDriver(p_description).ok();
    });
    auto editor = std::make_unique<frmPLU>(campaign, &host.window);
    QVERIFY(gui().show(*editor));
    // The title already carries a number before anything is stored: one above tea's id.
    QCOMPARE(editor->windowTitle(), QStringLiteral("PLU # %1").arg(m_shop->tea->getId() + 1));
    QCOMPARE(columnOf(*editor, "m_products", 1), (QStringList{"Flour", "Salt"}));
    named<QLineEdit>(editor.get(), "m_name")->setText(QStringLiteral("Breakfast"));
    setAmount(*editor, "m_price", QStringLiteral("9"));
    addLine(gui().prompt(), *editor, QStringLiteral("Flour"), QStringLiteral("2"));
    addLine(gui().prompt(), *editor, QStringLiteral("Salt"), QStringLiteral("3"));
    QCOMPARE(gui().prompt().dialogs(), (QStringList{"frmItemModif", "frmItemModif"}));
    // The total is the cost of two flour and three salt. The label below it counts lines, not
    // units, so it shows 2 and not 5.
    QCOMPARE(named<QLabel>(editor.get(), "m_totalCostsLabel")->text(), campaign->formatCurrency(Amount(2.50)));
    QCOMPARE(named<QLabel>(editor.get(), "m_numItems")->text(), QStringLiteral("2"));
    // Only Luxury is ticked here, yet VAT is expected as well in the stored PLU: a new PLU starts
    // with VAT ticked.
    tick(*editor, "m_taxes", QStringLiteral("Luxury"), true);
    clickNamed(*editor, "m_btnPicture");
    clickNamed(*editor, "m_btnDescription");
    QVERIFY(DialogDriver(*editor).ok());
    QVERIFY(DialogDriver(*editor).accepted());

    // The id has to be read before the editor is destroyed. Destroying it first makes sure the
    // fields compared below come from the campaign and not from the window.
    const quint32 id = editor->pluId();
    editor.reset();
    // Several values were not entered and are the editor's defaults: the drinks category, the
    // active and catalogue flags, the button's text taken from the name, its light grey colour and
    // its style 0. With no code typed, the formatted id is the bare number, so an id of 103 gives
    // "103".
    const QStringList expected{"Breakfast", "9.00", QString::number(m_shop->drinks->getId()), "Two & <b>one</b>",
                               QStringLiteral("PLU-%1").arg(id).remove(QStringLiteral("PLU-")), "1", "1", "0.00",
                               QStringLiteral("%1,%2").arg(m_shop->vat->getId()).arg(m_shop->luxury->getId()),
                               QStringLiteral("%1x2,%2x3").arg(m_shop->flour->getId()).arg(m_shop->salt->getId()),
                               "Breakfast", QColor(Qt::lightGray).name(), "0", QString::number(picture.pixel(1, 1), 16)};
    QCOMPARE(fieldsOf(campaign->getPLU(id, TypeID::ById)), expected);

    // Writing the campaign to a file and opening it as a second object shows that every compared
    // field survives storage, not just the objects in memory.
    const QString path = gui().path(QStringLiteral("shop.kvl"));
    QVERIFY(campaign->saveData(path));
    const std::unique_ptr<Campaign> reopened(Campaign::openCampaign_File(path));
    QCOMPARE(reopened->getLastFileError(), FileErrorCode::NoError);
    QCOMPARE(fieldsOf(reopened->getPLU(id, TypeID::ById)), expected);
}

void TestPLUEditor::linesChangeOnlyOnOk_data()
{
    // A step is a verb and its words: "remove row", "add product quantity" or "modify row quantity
    // product from". So "modify 0 5 Flour 1" selects row 0, expects Flour with quantity 1 and
    // types 5.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("lines");
    // The PLU holds flour x1, salt x2, flour x3 (products 100 and 101).
    QTest::newRow("the middle line removed") << QStringList{"remove 1"} << true << QStringList{"100x1", "100x3"};
    QTest::newRow("a line added") << QStringList{"add Salt 4"} << true
                                  << QStringList{"100x1", "101x2", "100x3", "101x4"};
    // Rows move up after each removal, so removing row 0 three times empties the list.
    QTest::newRow("every line removed") << QStringList{"remove 0", "remove 0", "remove 0"} << true << QStringList{};
    QTest::newRow("a quantity changed") << QStringList{"modify 0 5 Flour 1"} << true << QStringList{"100x5", "101x2", "100x3"};
    // All three kinds of edit are made and then cancelled; the expected lines are the ones the PLU
    // started with.
    QTest::newRow("changed, removed and added, then Cancel")
        << QStringList{"modify 0 5 Flour 1", "remove 2", "add Salt 4"} << false << QStringList{"100x1", "101x2", "100x3"};
}

// Uses its own campaign in an SQLite database instead of the fixture's shop, so the lines can be
// checked after reopening the database as well as in memory.
void TestPLUEditor::linesChangeOnlyOnOk()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, ok);
    QFETCH(QStringList, lines);
    DatabaseCampaign database(QStringLiteral("sqlite"));
    QVERIFY2(database.isReady(), qPrintable(database.errorText()));
    // The campaign moves into the shop, which owns it until it is handed back for the reopening
    // below. In between, database.campaign must not be used.
    OrderShop shop(std::move(database.campaign));
    QVERIFY(shop.isComplete());
    PLU *trio = shop.campaign->addPLU(QStringLiteral("Trio"), shop.drinks, Amount(9));
    QVERIFY(trio);
    // Flour appears twice on purpose: the editor has to work on the chosen row, since the product
    // alone does not tell the first line from the third.
    trio->addItem(shop.flour, Quantity(1));
    trio->addItem(shop.salt, Quantity(2));
    trio->addItem(shop.flour, Quantity(3));
    QVERIFY(trio->save());
    const quint32 id = trio->getId();

    LaunchHost host;
    {
        // The inner scope destroys the editor, which holds a pointer to the campaign, before the
        // campaign is moved back and the database reopened.
        frmPLU editor(id, shop.campaign.get(), &host.window);
        QVERIFY(gui().show(editor));
        for (const QString &step : steps) {
            // Steps are split at single spaces, so a product name used in them cannot contain one.
            const QStringList words = step.split(QLatin1Char(' '));
            if (words[0] == QStringLiteral("remove")) {
                named<QTableWidget>(&editor, "m_items")->setCurrentCell(words[1].toInt(), 0);
                // Deleting a line asks for confirmation. The Yes is queued first because the
                // question comes up during the click.
                gui().prompt().answer(QMessageBox::Yes);
                clickNamed(editor, "m_btnDelete");
            } else if (words[0] == QStringLiteral("add")) {
                addLine(gui().prompt(), editor, words[1], words[2]);
            } else {
                named<QTableWidget>(&editor, "m_items")->setCurrentCell(words[1].toInt(), 0);
                // The words are not in argument order: words[4] is the quantity the line starts
                // from and words[2] the one typed over it.
                answerLineEditor(gui().prompt(), QStringLiteral("Modify Item"), words[3], words[4].toDouble(), words[2]);
                clickNamed(editor, "m_btnModify");
            }
        }
        // Nothing reaches the PLU before OK.
        QCOMPARE(linesOf(shop.campaign->getPLU(id, TypeID::ById)), (QStringList{"100x1", "101x2", "100x3"}));
        if (ok)
            QVERIFY(DialogDriver(editor).ok());
        else
            QVERIFY(DialogDriver(editor).cancel());
    }
    QCOMPARE(linesOf(shop.campaign->getPLU(id, TypeID::ById)), lines);
    // The first comparison read the objects in memory. The campaign goes back to its database here
    // so that the last one reads lines loaded again after reopening.
    database.campaign = std::move(shop.campaign);
    QVERIFY(database.reopen());
    QCOMPARE(linesOf(database.campaign->getPLU(id, TypeID::ById)), lines);
}

void TestPLUEditor::okChecksInOrder_data()
{
    // The setup names a change made before the editor opens or a line added to it; name, price,
    // extra and code are typed in. Answers go to the questions in turn, and asked lists the exact
    // texts expected. An empty focus means the PLU is accepted; otherwise it names the field that
    // must have the focus after the refusal.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("focus");

    const QString isNull = QStringLiteral("The price you entered is null. Are you sure you want to continue ?");
    const QString isLow = QStringLiteral("The price you entered is lower than the costs. Are you sure you want to continue ?");
    QTest::newRow("an empty name") << "" << "" << "2" << "" << "" << QStringList{}
                                   << QStringList{"Please enter a name for the PLU."} << "m_name";
    // The name is not trimmed before the check: a single space counts as a name and no question is
    // asked.
    QTest::newRow("blanks are a name") << "" << " " << "2" << "" << "" << QStringList{} << QStringList{} << "";
    // Negative prices and extra costs never reach OK: both fields have the bottom 0.
    QTest::newRow("a zero price, No") << "" << "P" << "0" << "" << "" << QStringList{"No"} << QStringList{isNull}
                                      << "m_price";
    // Yes to the null price is enough. With no lines and no extra costs the costs are 0, and 0 is
    // not lower than 0, so the second question does not follow.
    QTest::newRow("a zero price, Yes: no costs to be below") << "" << "P" << "0" << "" << "" << QStringList{"Yes"}
                                                            << QStringList{isNull} << "";
    QTest::newRow("below the costs, No") << "flour x10" << "P" << "5" << "" << "" << QStringList{"No"}
                                         << QStringList{isLow} << "m_price";
    // The extra costs count towards the costs even without lines: 5 is lower than 6, so the
    // question comes, and Yes stores the PLU.
    QTest::newRow("below the extra costs, Yes") << "" << "P" << "5" << "6" << "" << QStringList{"Yes"}
                                               << QStringList{isLow} << "";
    QTest::newRow("no category to choose") << "no category" << "P" << "2" << "" << "" << QStringList{}
                                           << QStringList{"You need to choose a category for the PLU."} << "m_category";
    QTest::newRow("another PLU's code") << "" << "P" << "2" << "" << "TEA-1" << QStringList{}
                                        << QStringList{"This code already exists."} << "m_code";
    // The editor is opened on tea, which already has this code, so a PLU must not be reported as a
    // duplicate of itself.
    QTest::newRow("its own code") << "on tea" << "Tea" << "2" << "" << "TEA-1" << QStringList{} << QStringList{} << "";
    QTest::newRow("a code the barcode type refuses") << "EAN" << "P" << "2" << "" << "ABC" << QStringList{}
                                                     << QStringList{"This code is not valid."} << "m_code";
    QTest::newRow("a code the barcode type takes") << "EAN" << "P" << "2" << "" << "123456789012" << QStringList{}
                                                   << QStringList{} << "";
}

void TestPLUEditor::okChecksInOrder()
{
    QFETCH(QString, setup);
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, extra);
    QFETCH(QString, code);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, asked);
    QFETCH(QString, focus);
    Campaign *campaign = m_shop->campaign.get();
    // Set for every row, so that a code in use exists whenever a row types it.
    m_shop->tea->setSpecificID(QStringLiteral("TEA-1"));
    // With drinks inactive, a new PLU has no category to be given.
    if (setup == QStringLiteral("no category"))
        m_shop->drinks->setStatus(false);
    if (setup == QStringLiteral("EAN")) {
        // The campaign's barcode types are copied, the type for PLUs alone is changed to EAN, and
        // the copy is set back through the test access.
        BarcodeTypes types = *campaign->getCodeTypes();
        types.setCodeType(CodeType::EAN, ObjectType::PLU);
        CampaignTestAccess::container(*campaign)->setBarcodeTypes(&types);
    }
    const unsigned int before = campaign->getNumberOfPLUs();
    LaunchHost host;
    auto editor = setup == QStringLiteral("on tea") ? std::make_unique<frmPLU>(m_shop->tea->getId(), campaign, &host.window)
                                                    : std::make_unique<frmPLU>(campaign, &host.window);
    QVERIFY(gui().show(*editor));
    if (setup == QStringLiteral("flour x10"))
        addLine(gui().prompt(), *editor, QStringLiteral("Flour"), QStringLiteral("10"));
    named<QLineEdit>(editor.get(), "m_name")->setText(name);
    setAmount(*editor, "m_price", price);
    setAmount(*editor, "m_extraCosts", extra);
    // The extra costs were set from code, so the items are updated by hand before OK compares the
    // price with the costs.
    if (!extra.isEmpty())
        editor->updateItems();
    if (!code.isEmpty())
        named<QLineEdit>(editor.get(), "m_code")->setText(code);
    for (const QString &answer : answers)
        gui().prompt().answer(answer == QStringLiteral("Yes") ? QMessageBox::Yes : QMessageBox::No);

    // This verifies only that OK could be pressed. Whether the editor accepted is compared further
    // down, since refused rows pass here as well.
    QVERIFY(DialogDriver(*editor).ok());
    QStringList texts;
    for (const ScriptedPrompt::Asked &question : gui().prompt().asked) {
        texts << question.text;
        QCOMPARE(question.title, editor->windowTitle());
    }
    QCOMPARE(texts, asked);
    // An empty focus column and an accepted editor must go together: a row that names a field
    // expects the window to stay open.
    QCOMPARE(DialogDriver(*editor).accepted(), focus.isEmpty());
    if (!focus.isEmpty()) {
        QCOMPARE(focusName(*editor), focus);
        // A refusal must leave the number of PLUs alone, and an accepted new PLU adds exactly one.
        // The row that edits tea is left out of the count.
        QCOMPARE(campaign->getNumberOfPLUs(), before);
    } else if (setup != QStringLiteral("on tea")) {
        QCOMPARE(campaign->getNumberOfPLUs(), before + 1);
    }
}

// Opens coffee after its category and one tax were made inactive and presses OK without editing
// anything, to see what merely saving does to each.
void TestPLUEditor::inactiveCategoryKeptInactiveTaxDropped()
{
    Campaign *campaign = m_shop->campaign.get();
    PLUCat *spare = campaign->addPLUCat(QStringLiteral("Spare"));
    QVERIFY(spare);
    m_shop->drinks->setStatus(false);
    m_shop->luxury->setStatus(false);
    LaunchHost host;
    frmPLU editor(m_shop->coffee->getId(), campaign, &host.window);
    QVERIFY(gui().show(editor));
    auto *categories = named<QComboBox>(&editor, "m_category");
    QCOMPARE(categories->count(), 3);
    // Drinks is inactive but stays listed and selected because coffee belongs to it. Otherwise
    // pressing OK would move coffee to another category.
    QCOMPARE(categories->itemText(1), QStringLiteral("Drinks"));
    QCOMPARE(categories->currentIndex(), 1);
    // Luxury, now inactive, is not offered, so the taxes collected at OK leave it out and coffee
    // ends with VAT alone.
    QCOMPARE(named<QListWidget>(&editor, "m_taxes")->count(), 2); // VAT and Eco
    QVERIFY(DialogDriver(editor).ok());
    QVERIFY(DialogDriver(editor).accepted());
    QCOMPARE(m_shop->coffee->getCategoryId(), m_shop->drinks->getId());
    QCOMPARE(m_shop->coffee->getTaxIds(), (QList<uint>{m_shop->vat->getId()}));
    QCOMPARE(m_shop->coffee->getFormattedId(), QStringLiteral("100"));
}

void TestPLUEditor::goneOrRefusedChangesNothing()
{
    Campaign *campaign = m_shop->campaign.get();
    LaunchHost host;
    {
        // A PLU removed while its editor is open (by a peer of a shared campaign).
        PLU *gone = campaign->addPLU(QStringLiteral("Gone"), m_shop->drinks, Amount(1));
        // The editor is given the id, not the pointer: the object behind gone must not be used
        // once removePLU() has run.
        frmPLU editor(gone->getId(), campaign, &host.window);
        QVERIFY(gui().show(editor));
        QVERIFY(campaign->removePLU(gone->getId(), TypeID::ById));
        // Counted after the removal, so that an OK which added the PLU again would be noticed.
        const unsigned int count = campaign->getNumberOfPLUs();
        QVERIFY(DialogDriver(editor).ok());
        // The prompt keeps what was asked earlier, and both halves of this test share it, so only
        // the last question is looked at.
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("This PLU no longer exists in the campaign."));
        QVERIFY(editor.isVisible());
        QCOMPARE(campaign->getNumberOfPLUs(), count);
    }
    {
        // The chosen category went before OK: the campaign refuses the PLU.
        PLUCat *spare = campaign->addPLUCat(QStringLiteral("Spare"));
        frmPLU editor(campaign, &host.window);
        QVERIFY(gui().show(editor));
        named<QLineEdit>(&editor, "m_name")->setText(QStringLiteral("Orphan"));
        setAmount(editor, "m_price", QStringLiteral("2"));
        named<QComboBox>(&editor, "m_category")->setCurrentIndex(1);
        // The category is removed after it was chosen, so the editor still holds a choice the
        // campaign no longer knows.
        QVERIFY(campaign->removePLUCat(spare->getId(), TypeID::ById));
        const unsigned int count = campaign->getNumberOfPLUs();
        QVERIFY(DialogDriver(editor).ok());
        QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Error : unable to add PLU."));
        QCOMPARE(gui().prompt().asked.last().message.icon, QMessageBox::Warning);
        QVERIFY(editor.isVisible());
        // The window stays open with the typed name, so the person can correct the category
        // without starting over.
        QCOMPARE(named<QLineEdit>(&editor, "m_name")->text(), QStringLiteral("Orphan"));
        QCOMPARE(campaign->getNumberOfPLUs(), count);
    }
}

void TestPLUEditor::screenshotEditor()
{
    LaunchHost host;
    // Opened on an existing PLU, so the picture shows a filled-in editor rather than an empty
    // form.
    frmPLU editor(m_shop->coffee->getId(), m_shop->campaign.get(), &host.window);
    QVERIFY(gui().show(editor));
    QVERIFY(shoot(editor, QStringLiteral("catalogue/plueditor")));
}

KELVOR_TEST(TestPLUEditor)

} // namespace PLUEditorTests
#include "tst_plueditor.moc"
