/*
 * Drives the PLU and discount pages with simulated clicks and checks what follows in three places:
 * the campaign's objects, the questions recorded by the scripted prompt, and the launches recorded
 * by the host. prepare() makes a new PageHost and, except for permissions(), logs a user in;
 * tidy() drops the host with its pages. Most tests then make a page, show() it with a chosen row
 * current, script the answers, click a button and compare. Answers and dialog handlers have to be
 * in place before the click, because the page asks its questions while the click is being handled.
 * Slots ending in _data supply the rows that QFETCH reads in the slot of the same name.
 */
#include "pagehost.h"

#include "pages/discountpage.h"
#include "pages/objectpage.h"
#include "pages/objectpagewindow.h"
#include "pages/pageswindows.h"
#include "pages/plupage.h"

#include "editing/frmaddviacopy.h"
#include "foundation/campaignmodel.h"
#include "foundation/kelvortable.h"
#include "foundation/kelvortableview.h"
#include "foundation/pageids.h"
#include "foundation/pageregistry.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "people/permissions.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace CataloguePagesTests {

using namespace KELVOR;
using namespace KelvorTest;

/** The pages of PLUs and discounts: who may do what on them, the editors they open by id,
 *  their copies and removals, and the windows they keep. */
class TestCataloguePages : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void permissions_data();
    void permissions();
    void editorsById();
    void copyingAPLU_data();
    void copyingAPLU();
    void deletingAPLU_data();
    void deletingAPLU();
    void copyingADiscount_data();
    void copyingADiscount();
    void deletingADiscount();
    void addingADiscount_data();
    void addingADiscount();
    void keptWindows();
    void centralViewPages();
    void screenshot();

protected:
    // Makes the host first, since the pages are shown below it, and then logs ursula in.
    // permissions() is left out because it logs in a user of its own, whose rights differ from row
    // to row.
    void prepare() override
    {
        // The host gets the same prompt that the tests script and read, so questions asked through
        // it end up in seen() too.
        m_host = std::make_unique<PageHost>(gui().prompt());
        // currentTestFunction() gives the name of the slot without the data row, so one comparison
        // covers all rows of permissions(). Wrapping it in a QByteArray compares the text and not
        // the pointers.
        if (QByteArray(QTest::currentTestFunction()) != "permissions")
            QVERIFY(campaign().loginUser(shop().ursula, QStringLiteral("pw")));
    }
    // The pages go before the campaign they show.
    void tidy() override { m_host.reset(); }

private:
    TableShop &shop() { return gui().shop(); }
    Campaign &campaign() { return *shop().campaign; }
    /** Shows the page below the host with the object's row current (null: no row). */
    bool show(ObjectPage *p_page, const CampaignObject *p_current);
    // Any name but "plus" gives the discount page, so a misspelt name is not noticed here. The
    // page gets no parent at this point; show() puts it below the host, and that is how tidy()
    // reaches it.
    ObjectPage *makePage(const QString &p_page)
    {
        return p_page == QLatin1String("plus") ? PLUPageActions::makePage(&campaign())
                                               : DiscountPageActions::makePage(&campaign());
    }
    QStringList seen();
    /** The copy dialog types "new-1" and ticks "Show Modification Dialog" or not. */
    void answerCopyDialog(bool p_showEditor);
    /** The object of the type whose code is p_code; null when none. */
    const CampaignObject *withCode(ObjectType p_type, const QString &p_code);

    // Holds the recorded launches and the result and answer scripted for them, as well as being
    // the parent of the pages. Since prepare() replaces it, no launch is carried over from an
    // earlier test.
    std::unique_ptr<PageHost> m_host;
};

bool TestCataloguePages::show(ObjectPage *p_page, const CampaignObject *p_current)
{
    return showPage(*m_host, gui(), p_page, p_current);
}

// Gives one "title: text" entry per question, in the order asked. A comparison with a whole list
// therefore also shows that nothing else was asked or reported.
QStringList TestCataloguePages::seen()
{
    QStringList texts;
    // as_const keeps the loop from detaching the list. A "Permissions" message is cut down to its
    // title, which leaves its wording free and lets contains() find it by that one word.
    for (const ScriptedPrompt::Asked &question : std::as_const(gui().prompt().asked))
        texts << (question.title == QLatin1String("Permissions") ? question.title
                                                                  : question.title + QStringLiteral(": ") + question.text);
    return texts;
}

// Only registers the handler; the dialog opens later, during the click on Copy. The flag is
// captured by value because this method has returned by then.
void TestCataloguePages::answerCopyDialog(bool p_showEditor)
{
    gui().prompt().onDialog<frmAddViaCopy>([p_showEditor](frmAddViaCopy &p_dialog) {
        auto *code = usable<QLineEdit>(&p_dialog, "m_code");
        // The field is emptied first so that the typed text is the whole code, whatever the dialog
        // proposed.
        code->clear();
        // Real key presses go through the input handling of the field, unlike setText(). What is
        // typed as "new-1" is looked up as "NEW-1" by the copying tests.
        QTest::keyClicks(code, QStringLiteral("new-1"));
        named<QCheckBox>(&p_dialog, "m_showDialog")->setChecked(p_showEditor);
        // A failing check in here leaves only the handler, not the test; the test goes on and its
        // own comparisons run as well.
        QVERIFY(DialogDriver(p_dialog).ok());
    });
}

// Walks the objects by position and compares the formatted code with exact case: "NEW-1" finds the
// copy, "new-1" would give null. The pointer belongs to the campaign, so callers must not delete
// it.
const CampaignObject *TestCataloguePages::withCode(ObjectType p_type, const QString &p_code)
{
    for (uint i = 0; i < campaign().getNumberOfObjects(p_type); ++i) {
        const CampaignObject *object = campaign().getObject(p_type, i, TypeID::ByPosition);
        if (object->getFormattedId() == p_code)
            return object;
    }
    return nullptr;
}

// Crosses each button with and without a row, and with and without the permission: 5 PLU buttons
// and 4 discount buttons give 9 x 2 x 2 = 36 rows. A row is named, for example, "plus, m_btnCopy,
// no row, refused".
void TestCataloguePages::permissions_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<bool>("permitted");
    // m_btnCategories is listed for the PLU page alone; a button named here must exist on its
    // page, since the test looks it up and clicks it.
    const std::pair<const char *, QList<QByteArray>> pages[] = {
        {"plus", {"m_btnAdd", "m_btnCopy", "m_btnModify", "m_btnDelete", "m_btnCategories"}},
        {"discounts", {"m_btnAdd", "m_btnCopy", "m_btnModify", "m_btnDelete"}},
    };
    for (const auto &[page, buttons] : pages) {
        for (const QByteArray &button : buttons) {
            for (bool withRow : {true, false}) {
                for (bool permitted : {true, false})
                    QTest::addRow("%s, %s, %s, %s", page, button.constData(), withRow ? "a row" : "no row",
                                  permitted ? "permitted" : "refused")
                        << page << button << withRow << permitted;
            }
        }
    }
}

// The permission comes before the row: a user without it is told even without a row; with
// it and no row, modify, copy and delete do nothing at all.
void TestCataloguePages::permissions()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, button);
    QFETCH(bool, withRow);
    QFETCH(bool, permitted);
    const bool plus = page == QLatin1String("plus");
    // An ordinary user is made for the row, so that the outcome hangs on the permission set below
    // and not on the rights of ursula.
    User *user = addLoginUser(campaign(), QStringLiteral("clerk"), QStringLiteral("pw"), TypeUser::User);
    QVERIFY(user);
    Permissions permissions;
    // Sets the one permission that belongs to the page under test: ManagePLUs for "plus",
    // ManageDiscounts otherwise. The rest stay as a new Permissions object has them.
    permissions.setPermission(permitted, plus ? PermissionType::ManagePLUs : PermissionType::ManageDiscounts);
    user->setPermissions(permissions);
    QVERIFY(campaign().loginUser(user, QStringLiteral("pw")));
    const ObjectType type = plus ? ObjectType::PLU : ObjectType::Discount;
    // Taken before the click. As each dialog is answered harmlessly, the number must be the same
    // afterwards in all rows, permitted or not.
    const uint before = campaign().getNumberOfObjects(type);
    ObjectPage *shown = makePage(page);
    // The cast gives both branches of the conditional a common type; PLU and Discount pointers do
    // not convert to each other.
    const CampaignObject *current = plus ? static_cast<const CampaignObject *>(shop().tea) : shop().springSale;
    QVERIFY(show(shown, withRow ? current : nullptr));
    // Every question gets the harmless answer: No, Cancel.
    if (button == "m_btnDelete")
        gui().prompt().answer(QMessageBox::No);
    // Registered for all rows, though only a permitted Copy with a row gets as far as the dialog.
    gui().prompt().onDialog<frmAddViaCopy>([](frmAddViaCopy &p_dialog) { QVERIFY(DialogDriver(p_dialog).cancel()); });
    // Lets a launched editor end as if it had been cancelled. The launch is still recorded, which
    // the check on Modify below relies on.
    m_host->result = QDialog::Rejected;

    QTest::mouseClick(usable<QPushButton>(shown, button.constData()), Qt::LeftButton);

    QCOMPARE(campaign().getNumberOfObjects(type), before);
    if (!permitted) {
        // The list must hold this one message and no more: a refused Delete, for instance, must
        // not go on to ask for confirmation.
        QCOMPARE(seen(), QStringList{QStringLiteral("Permissions")});
        QVERIFY(m_host->launches.isEmpty());
        // The manager does not exist until the Categories button has opened it, so null shows that
        // the refused click made nothing.
        QVERIFY(!shown->categoryManager());
        return;
    }
    // contains() looks for a whole entry equal to "Permissions", which works because seen() drops
    // the text of that message.
    QVERIFY(!seen().contains(QStringLiteral("Permissions")));
    // Add and Categories are not in this list: they act on the page as a whole and work without a
    // current row.
    const bool needsRow = button == "m_btnCopy" || button == "m_btnModify" || button == "m_btnDelete";
    if (needsRow && !withRow) {
        QCOMPARE(seen(), QStringList());
        QVERIFY(m_host->launches.isEmpty());
    }
    if (button == "m_btnModify" && withRow)
        QCOMPARE(m_host->launches.size(), qsizetype(1));
    if (button == "m_btnCategories")
        QVERIFY(shown->categoryManager() && shown->categoryManager()->isVisible());
}

// The editors open by launch id on the stored id of the current row; the main window's Add
// command adds through the page.
void TestCataloguePages::editorsById()
{
    ObjectPage *plus = makePage(QStringLiteral("plus"));
    QVERIFY(show(plus, shop().coffee));
    QTest::mouseClick(usable<QPushButton>(plus, "m_btnModify"), Qt::LeftButton);
    plus->addObject();
    QCOMPARE(m_host->launches.size(), qsizetype(2));
    QCOMPARE(m_host->launches.at(0).id, QString::fromLatin1(LaunchId::PLUEditor));
    // The id goes to the editor in the launch's input values. An editor opened to add has no "id"
    // entry at all, which is how the two uses of the same launch id are told apart.
    QCOMPARE(m_host->launches.at(0).in.value(QStringLiteral("id")).toUInt(), shop().coffee->getId());
    QCOMPARE(m_host->launches.at(1).id, QString::fromLatin1(LaunchId::PLUEditor));
    QVERIFY(!m_host->launches.at(1).in.contains(QStringLiteral("id")));

    // Clears the record so that the size and first() below speak of the discount page alone.
    m_host->launches.clear();
    plus->hide();
    ObjectPage *discounts = makePage(QStringLiteral("discounts"));
    QVERIFY(show(discounts, shop().oldOffer));
    QTest::mouseClick(usable<QPushButton>(discounts, "m_btnModify"), Qt::LeftButton);
    QCOMPARE(m_host->launches.size(), qsizetype(1));
    QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::DiscountEditor));
    QCOMPARE(m_host->launches.first().in.value(QStringLiteral("id")).toUInt(), shop().oldOffer->getId());
}

void TestCataloguePages::copyingAPLU_data()
{
    QTest::addColumn<bool>("showEditor");
    QTest::newRow("then the editor") << true;
    QTest::newRow("no editor") << false;
}

// The copy has every field of the source, its code and lines of its own; the box names the
// source; the editor opens on the copy only when asked.
void TestCataloguePages::copyingAPLU()
{
    QFETCH(bool, showEditor);
    // The fields set here are the ones looked for on the copy further down. Switching status and
    // catalogue off and giving the button its own lines makes a field that was not copied show up.
    PLU *source = shop().coffee;
    source->setStatus(false);
    source->setInCatalogue(false);
    source->setInformations(QStringLiteral("Strong"));
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    source->setPicture(picture);
    // look is a value of its own; changing its lines has no effect on the PLU until setPOSButton()
    // hands it back.
    POSButtonContent look = source->getPOSButton();
    look.textLine1 = QStringLiteral("Java");
    look.textLine2 = QStringLiteral("hot");
    source->setPOSButton(look);
    ObjectPage *page = makePage(QStringLiteral("plus"));
    QVERIFY(show(page, source));
    // A spy counts from its construction on, so it is made after the page is shown and before the
    // click. One successful copy must ask for exactly one reload.
    QSignalSpy reloads(page, &ObjectPage::pleaseReload);
    answerCopyDialog(showEditor);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnCopy"), Qt::LeftButton);

    QCOMPARE(seen(), QStringList{QStringLiteral("Add Via Copy: PLU Coffee has been copied succesfully.")});
    QCOMPARE(reloads.count(), 1);
    // withCode() gives a const object, while this test changes a line of the copy below, hence the
    // const_cast. A null result is caught by the next check before anything is read from it.
    auto *copy = const_cast<PLU *>(static_cast<const PLU *>(withCode(ObjectType::PLU, QStringLiteral("NEW-1"))));
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->getName(), QStringLiteral("Coffee"));
    QCOMPARE(copy->getCategoryId(), source->getCategoryId());
    QCOMPARE(copy->getPriceSold(), Amount(2.50));
    QCOMPARE(copy->getInformations(), QStringLiteral("Strong"));
    QVERIFY(!copy->isActive());
    QVERIFY(!copy->isInCatalogue());
    QCOMPARE(copy->getPicture(), picture);
    QCOMPARE(copy->getPOSButton().textLine1, QStringLiteral("Java"));
    QCOMPARE(copy->getPOSButton().textLine2, QStringLiteral("hot"));
    QCOMPARE(copy->getExtraCosts(), Amount(0.10));
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE(copy->getTaxIds(), (QList<uint>{shop().vat->getId(), shop().luxury->getId()}));
    QCOMPARE(copy->getNumberOfItems(), 1u);
    // Checks that the line is an object of its own, though it points to the same product: the copy
    // is deep for lines and shared for products.
    QVERIFY(copy->getItem(0) != source->getItem(0));
    QCOMPARE(copy->getItem(0)->getProduct(), shop().flour);
    // Writing 3 into the copy's line must leave the source's line at 0.5; this would fail if both
    // PLUs shared the line.
    copy->getItem(0)->setQuantity(Quantity(3));
    QCOMPARE(source->getItem(0)->getQuantity(), Quantity(0.5));
    QCOMPARE(m_host->launches.size(), qsizetype(showEditor ? 1 : 0));
    if (showEditor) {
        QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::PLUEditor));
        QCOMPARE(m_host->launches.first().in.value(QStringLiteral("id")).toUInt(), copy->getId());
    }
}

// "which" selects how the PLU is set up and "removed" is the expected outcome; the two refusals
// differ only in who holds on to the PLU.
void TestCataloguePages::deletingAPLU_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("removed");
    QTest::newRow("in no order nor discount") << "new" << true;
    QTest::newRow("sold") << "sold" << false;
    QTest::newRow("used by a discount") << "discounted" << false;
}

// The campaign keeps a PLU that was sold or that a discount uses: the warning, and the PLU
// stays.
void TestCataloguePages::deletingAPLU()
{
    QFETCH(QString, which);
    QFETCH(bool, removed);
    PLU *plu = shop().tea; // two sold in the first order
    // The other two rows start from a new PLU that no order contains, so a refusal in the
    // "discounted" row can only come from the discount.
    if (which != QLatin1String("sold")) {
        plu = campaign().addPLU(QStringLiteral("Cake"), 1u, Amount(3.00));
        QVERIFY(plu);
    }
    if (which == QLatin1String("discounted")) {
        Discount *discount = campaign().addDiscount(QStringLiteral("Cake day"), DiscountApplicationType::ByItem);
        QVERIFY(discount);
        DiscountAction half(plu, DiscountType::Percentage, &campaign());
        QVERIFY(half.setPercentage(50));
        QVERIFY(discount->addAction(&half));
    }
    // Id and name are read before the click because a successful removal leaves plu unusable; from
    // there on the test works with these two values.
    const quint32 id = plu->getId();
    const QString name = plu->getName();
    ObjectPage *page = makePage(QStringLiteral("plus"));
    QVERIFY(show(page, plu));
    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    // The confirmation is expected in all rows and the error follows it in the refused ones, so
    // the campaign is asked to remove the PLU only after Yes.
    QStringList expected{QStringLiteral("Delete PLU: Are you sure you really want to delete '%1' ?").arg(name)};
    if (!removed)
        expected << QStringLiteral("Delete PLU: Error - Unable to delete PLU.");
    QCOMPARE(seen(), expected);
    // One comparison serves both outcomes: the lookup by id must give null exactly when the row
    // expects the removal.
    QCOMPARE(campaign().getPLU(id, TypeID::ById) == nullptr, removed);
}

void TestCataloguePages::copyingADiscount_data()
{
    QTest::addColumn<bool>("withAction");
    QTest::newRow("condition, action, trigger and password") << true;
    QTest::newRow("a trigger only, no password") << false;
}

// The copy has every field, conditions, actions and triggers of its own, and the stored
// password digest; a discount whose trigger is its only effect gives a valid copy.
void TestCataloguePages::copyingADiscount()
{
    QFETCH(bool, withAction);
    Discount *source = campaign().addDiscount(QStringLiteral("Happy hour"), DiscountApplicationType::WholeOrder,
                                              QStringLiteral("Evenings"));
    QVERIFY(source);
    source->setStatus(false);
    source->setExpirationDate(QDate(2031, 1, 31));
    POSButtonContent look = source->getPOSButton();
    look.textLine2 = QStringLiteral("-10 %");
    source->setPOSButton(look);
    // The trigger is added in both rows. In the second it is all the discount has, which is the
    // case where the copy must still be valid without any action.
    DiscountTrigger freeTea(shop().tea, 1, &campaign());
    QVERIFY(source->addTrigger(&freeTea));
    if (withAction) {
        source->setPassword(QStringLiteral("secret"));
        DiscountCondition atLeast(Amount(10), Amount(100));
        QVERIFY(source->addCondition(&atLeast));
        DiscountAction tenPercent(DiscountType::Percentage);
        QVERIFY(tenPercent.setPercentage(10));
        QVERIFY(source->addAction(&tenPercent));
    }
    ObjectPage *page = makePage(QStringLiteral("discounts"));
    QVERIFY(show(page, source));
    QSignalSpy reloads(page, &ObjectPage::pleaseReload);
    // The editor is not asked for here, so the list of launches has to stay empty; copyingAPLU()
    // covers the choice between the two.
    answerCopyDialog(false);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnCopy"), Qt::LeftButton);

    QCOMPARE(seen(), QStringList{QStringLiteral("Add Via Copy: Discount Happy hour has been copied succesfully.")});
    QCOMPARE(reloads.count(), 1);
    QVERIFY(m_host->launches.isEmpty());
    auto *copy =
        const_cast<Discount *>(static_cast<const Discount *>(withCode(ObjectType::Discount, QStringLiteral("NEW-1"))));
    QVERIFY(copy && copy != source);
    QCOMPARE(copy->getName(), QStringLiteral("Happy hour"));
    QCOMPARE(copy->getApplicationType(), DiscountApplicationType::WholeOrder);
    QCOMPARE(copy->getInformations(), QStringLiteral("Evenings"));
    QVERIFY(!copy->isActive());
    QCOMPARE(copy->getExpirationDate(), QDate(2031, 1, 31));
    QCOMPARE(copy->getPOSButton().textLine2, QStringLiteral("-10 %"));
    QCOMPARE(copy->hasPassword(), withAction);
    // Compares the stored values of both discounts. Hashing a digest a second time while copying
    // would make them differ, and the password would no longer open the copy.
    QCOMPARE(copy->getPassword(), source->getPassword());
    QCOMPARE(copy->getNumberOfConditions(), source->getNumberOfConditions());
    QCOMPARE(copy->getNumberOfActions(), source->getNumberOfActions());
    QCOMPARE(copy->getNumberOfTriggers(), 1u);
    QVERIFY(copy->getTrigger(0) != source->getTrigger(0));
    QVERIFY(copy->isValid());
    // Without the action row there is no condition at index 0, so these checks must stay inside
    // the branch.
    if (withAction) {
        QVERIFY(copy->getCondition(0) != source->getCondition(0));
        // Removing the condition from the copy must leave the source with its one condition, which
        // proves that the lists are separate.
        QVERIFY(copy->removeCondition(0));
        QCOMPARE(source->getNumberOfConditions(), 1u);
    }
}

// A discount an order carries stays, with the warning; No keeps it; an unused one goes.
void TestCataloguePages::deletingADiscount()
{
    Discount *used = campaign().addDiscount(QStringLiteral("Ten off"), DiscountApplicationType::WholeOrder);
    QVERIFY(used);
    DiscountAction tenPercent(DiscountType::Percentage);
    QVERIFY(tenPercent.setPercentage(10));
    QVERIFY(used->addAction(&tenPercent));
    // Puts the discount on an order, which is what makes the campaign refuse to remove it even
    // though the answer is Yes.
    QVERIFY(shop().secondOrder->addDiscount(used));
    ObjectPage *page = makePage(QStringLiteral("discounts"));
    QVERIFY(show(page, used));
    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    const QString question = QStringLiteral("Delete Discount: Are you sure you really want to delete the discount %1 ?");
    QCOMPARE(seen(), (QStringList{question.arg(QStringLiteral("Ten off")),
                                  QStringLiteral("Delete Discount: Error - Unable to delete discount.")}));
    QVERIFY(campaign().getDiscount(used->getId(), TypeID::ById));

    // Forgets the question and error of the first part, so that the last comparison sees just the
    // two questions about the old offer.
    gui().prompt().asked.clear();
    // The id is kept because the object is gone after the second click and must not be read any
    // more.
    const quint32 unused = shop().oldOffer->getId();
    // The page still has the first discount as its current row. Clicking the row that the model
    // gives for the old offer makes that one current, as Delete works on the current row.
    QVERIFY(TableDriver(*page->table()).click(page->table()->model()->rowOf(shop().oldOffer)));
    // Made after the refused removal, so it counts this second part only: 0 reloads after No and 1
    // after Yes.
    QSignalSpy reloads(page, &ObjectPage::pleaseReload);
    gui().prompt().answer(QMessageBox::No);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    QVERIFY(campaign().getDiscount(unused, TypeID::ById));
    QCOMPARE(reloads.count(), 0);
    gui().prompt().answer(QMessageBox::Yes);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnDelete"), Qt::LeftButton);
    QVERIFY(!campaign().getDiscount(unused, TypeID::ById));
    QCOMPARE(reloads.count(), 1);
    // The same question appears twice, once for No and once for Yes, with no error after either.
    QCOMPARE(seen(), (QStringList{question.arg(QStringLiteral("Old offer")), question.arg(QStringLiteral("Old offer"))}));
}

// "answer" is what the prompt gives back, an invalid QVariant standing for Cancel; "type" is the
// number the editor should receive for the chosen text.
void TestCataloguePages::addingADiscount_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("type"); // -1: no editor
    QTest::newRow("cancelled") << QVariant() << -1;
    QTest::newRow("by item") << QVariant(getLiteralDiscountApplicationType(DiscountApplicationType::ByItem))
                             << discountApplicationTypeToInt(DiscountApplicationType::ByItem);
    QTest::newRow("whole order") << QVariant(getLiteralDiscountApplicationType(DiscountApplicationType::WholeOrder))
                                 << discountApplicationTypeToInt(DiscountApplicationType::WholeOrder);
}

// The application type is asked first; the editor opens for a new discount of that type.
void TestCataloguePages::addingADiscount()
{
    QFETCH(QVariant, answer);
    QFETCH(int, type);
    ObjectPage *page = makePage(QStringLiteral("discounts"));
    // No row is made current, since adding does not depend on one.
    QVERIFY(show(page, nullptr));
    QSignalSpy reloads(page, &ObjectPage::pleaseReload);
    // Scripted before the click, as the values the launched editor gives back. The cancelled row
    // never gets to use them because no editor is launched.
    m_host->answer = {{QStringLiteral("id"), 1234u}};
    gui().prompt().answer(answer);
    QTest::mouseClick(usable<QPushButton>(page, "m_btnAdd"), Qt::LeftButton);
    QCOMPARE(gui().prompt().asked.size(), qsizetype(1));
    QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Discount Application Type"));
    // Fixes the choices and their order: by item first, then whole order. The texts come from the
    // same function that supplies the scripted answers.
    QCOMPARE(gui().prompt().asked.first().items,
             (QStringList{getLiteralDiscountApplicationType(DiscountApplicationType::ByItem),
                          getLiteralDiscountApplicationType(DiscountApplicationType::WholeOrder)}));
    // A cancelled question must lead to neither a launch nor a reload; a chosen type leads to one
    // of each.
    QCOMPARE(m_host->launches.size(), qsizetype(type < 0 ? 0 : 1));
    QCOMPARE(reloads.count(), type < 0 ? 0 : 1);
    if (type >= 0) {
        QCOMPARE(m_host->launches.first().id, QString::fromLatin1(LaunchId::DiscountEditor));
        QCOMPARE(m_host->launches.first().in.value(QStringLiteral("applicationType")).toInt(), type);
    }
}

// A second press brings the products window and the category manager to the front; no
// second window is made.
void TestCataloguePages::keptWindows()
{
    // Without this the host's launcher would not know how to make the products window, so it has
    // to come before the first click.
    registerPagesWindows(m_host->launcher());
    ObjectPage *page = makePage(QStringLiteral("plus"));
    QVERIFY(show(page, nullptr));
    // The products window below the page has buttons of the same names.
    QPushButton *categoriesButton = usable<QPushButton>(page, "m_btnCategories");
    QPushButton *productsButton = usable<QPushButton>(page, "m_btnProducts");
    // Both buttons were looked up before this click; once the products window is open, a search by
    // name could find its buttons instead.
    QTest::mouseClick(productsButton, Qt::LeftButton);
    QWidget *products = m_host->launcher().keptWindow(QString::fromLatin1(LaunchId::Products));
    QVERIFY(products && products->isVisible());
    // The window is hidden, not destroyed, so the second press has something to bring back: the
    // pointer must be the same and the window visible again.
    products->hide();
    QTest::mouseClick(productsButton, Qt::LeftButton);
    QCOMPARE(m_host->launcher().keptWindow(QString::fromLatin1(LaunchId::Products)), products);
    QVERIFY(products->isVisible());

    QTest::mouseClick(categoriesButton, Qt::LeftButton);
    // The category manager is kept by the page itself, not by the launcher, and so is asked for
    // through the page.
    ObjectPageWindow *categories = page->categoryManager();
    QVERIFY(categories && categories->isVisible());
    QCOMPARE(categories->page()->row().type, ObjectType::PLUCat);
    categories->hide();
    QTest::mouseClick(categoriesButton, Qt::LeftButton);
    QCOMPARE(page->categoryManager(), categories);
    QVERIFY(categories->isVisible());
}

// The central view finds both pages by their ids; the counts take inactive objects too.
void TestCataloguePages::centralViewPages()
{
    // Uses a launcher of its own with the real launch table, not the one of the host. It is
    // declared before the pages, so it outlives them when the test ends.
    Launcher launcher(launchTable(), m_host->widget());
    registerPagesWindows(launcher);
    const auto label = [](QWidget *p_page, const char *p_name) {
        return p_page->findChild<QLabel *>(QLatin1String(p_name))->text();
    };
    // Makes one of the two PLUs inactive; the count expected below is still 2.
    shop().tea->setStatus(false);
    // make() hands over a widget that the test then owns; the unique_ptr deletes it at the end of
    // the test, while the campaign still exists.
    std::unique_ptr<QWidget> plus(launcher.pages().make(QString::fromLatin1(PageId::PLUs), &campaign()));
    QVERIFY(plus && PageRegistry::pageOf(plus.get()));
    QCOMPARE(label(plus.get(), "m_title"), QStringLiteral("PLUs\t\t(%1)").arg(campaign().getCampaignName()));
    QCOMPARE(label(plus.get(), "m_count"), QStringLiteral("Number of PLUs : 2"));
    QCOMPARE(label(plus.get(), "m_figure"), QStringLiteral("Number of Categories : 1"));
    std::unique_ptr<QWidget> discounts(launcher.pages().make(QString::fromLatin1(PageId::Discounts), &campaign()));
    QVERIFY(discounts && PageRegistry::pageOf(discounts.get()));
    QCOMPARE(label(discounts.get(), "m_title"), QStringLiteral("Discounts"));
    QCOMPARE(label(discounts.get(), "m_count"), QStringLiteral("Number of Discounts : 2"));
    // The discount page has the figure label as well, but leaves it empty; the PLU page uses it
    // for the number of categories.
    QCOMPARE(label(discounts.get(), "m_figure"), QString());
}

void TestCataloguePages::screenshot()
{
    ObjectPage *plus = makePage(QStringLiteral("plus"));
    QVERIFY(show(plus, shop().coffee));
    QVERIFY(shoot(*plus, QStringLiteral("pages/plus")));
    // Both pages lie below the same host, so the first is hidden before the second is shown and
    // photographed.
    plus->hide();
    ObjectPage *discounts = makePage(QStringLiteral("discounts"));
    QVERIFY(show(discounts, shop().springSale));
    QVERIFY(shoot(*discounts, QStringLiteral("pages/discounts")));
}

KELVOR_TEST(TestCataloguePages)

} // namespace CataloguePagesTests
#include "tst_cataloguepages.moc"
