/*
 * Lets a person build or change a discount on a private copy, m_working, and hands that copy to
 * the campaign at the end. The public constructors prepare the copy and delegate to the private
 * one, which builds the widgets and, for a stored discount, loads them. Conditions, actions,
 * triggers, the password and the button change the copy at once, while the plain fields stay in
 * their widgets until takeFields(). On OK, accept() runs checksPass(), then takeFields(), then
 * either addWhole() or an update of the stored discount. Both of those paths go through
 * writeInto(), and a refusal leaves the dialog open.
 */
#include "catalogue/frmdiscount.h"

#include "catalogue/cataloguecells.h"
#include "catalogue/discountfields.h"
#include "catalogue/discounttables.h"
#include "catalogue/shownid.h"
#include "catalogue/frmadddiscountaction.h"
#include "catalogue/frmadddiscountcondition.h"
#include "catalogue/frmdiscounttriggers.h"

#include "editing/codeedit.h"
#include "editing/editconflict.h"

#include "foundation/changeindoubt.h"
#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/launchids.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/wholeaddition.h"
#include "catalogue/barcodetypes.h"
#include "people/discount.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>

using namespace KELVOR;

namespace {

// Built at the first call and then shared by all editors, so the constructor, createUI() and the
// destructor read and write under the same "frmDiscount" name.
const WindowGeometry &savedGeometry()
{
    // A function static is constructed when the first editor asks for it, not while the program is
    // still loading.
    static const WindowGeometry stored(QStringLiteral("frmDiscount"));
    return stored;
}

/** One of the texts, or nothing when the person cancelled. */
std::optional<int> askItem(QWidget *p_parent, const QString &p_title, const QString &p_label, const QStringList &p_items,
                           bool *p_ok)
{
    // The list opens on its first entry (index 0), and the last argument keeps free text out.
    const std::optional<QString> chosen = Prompt::current().item(p_parent, p_title, p_label, p_items, 0, false);
    *p_ok = chosen.has_value();
    if (!chosen)
        return std::nullopt;
    // The prompt returns the text, so the position is looked up again. The texts must differ from
    // each other: with two equal ones the first index would be returned for both.
    return int(p_items.indexOf(*chosen));
}

} // namespace

// Copies the stored discount, so later edits do not touch the campaign's object. If the id is not
// found, an unnamed WholeOrder discount with that id stands in and the editor can still open;
// accept() looks the id up again before it stores anything.
frmDiscount::frmDiscount(quint32 p_discountId, Campaign *p_campaign, QWidget *p_parent)
    : frmDiscount(
          [&]() -> std::unique_ptr<Discount> {
              const Discount *stored = p_campaign->getDiscount(p_discountId, TypeID::ById);
              return stored ? std::make_unique<Discount>(*stored)
                            : std::make_unique<Discount>(p_discountId, QString(), DiscountApplicationType::WholeOrder,
                                                         p_campaign);
          }(),
          true, p_campaign, p_parent)
{
}

// The name "TEMP" is a placeholder for the copy. It does not reach the name field, because
// loadDiscount() runs in modify mode only, and takeFields() replaces it with the typed name.
frmDiscount::frmDiscount(DiscountApplicationType p_type, Campaign *p_campaign, QWidget *p_parent)
    : frmDiscount(std::make_unique<Discount>(shownIdOfNew(*p_campaign, ObjectType::Discount), QStringLiteral("TEMP"), p_type, p_campaign),
                  false, p_campaign, p_parent)
{
}

// m_storedId is read from m_working, not from p_working, which is already moved from at that
// point. This relies on m_working being declared before m_storedId in the class, since members are
// initialised in declaration order. A new discount starts with the stored id 0.
frmDiscount::frmDiscount(std::unique_ptr<Discount> p_working, bool p_modify, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, nullptr, p_parent), m_working(std::move(p_working)),
      m_modify(p_modify), m_storedId(p_modify ? m_working->getId() : 0), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmDiscount"));
    createUI();
    if (m_modify) {
        // Noted when the editor opens and handed to the store check in accept(). A new discount
        // has no stored revision: the value stays 0 and accept() returns before using it.
        m_startedFrom = m_campaign->getRevision(ObjectType::Discount, m_storedId);
        loadDiscount();
    }
    // The code comes first on the form, but a discount is known by its name.
    m_name->setFocus(Qt::OtherFocusReason);
    savedGeometry().restore(this, QPoint(30, 30), QSize(550, 550));
    connect(this, &KELVORDialog::btnOKClicked, this, &frmDiscount::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmDiscount::reject);
}

frmDiscount::~frmDiscount()
{
    // Saved however the dialog was closed, OK or Cancel. The splitters can still be read here
    // because Qt deletes child widgets in the base class destructors, which run after this body.
    // The two splitter keys must match those in createUI().
    savedGeometry().save(this);
    savedGeometry().saveSplitter(m_mainSplitter, QStringLiteral("MainSplitters"));
    savedGeometry().saveSplitter(m_bottomSplitter, QStringLiteral("BottomSplitters"));
}

QVariantMap frmDiscount::answer() const
{
    return {{QStringLiteral("id"), m_storedId}};
}

// The answer's position picks the type: 0 gives Percentage, 1 FixedRebate and 2 PriceOverride, so
// the texts must stay in this order. A cancel also ends in PriceOverride, through value_or(2), so
// the caller must look at *p_ok before using the result.
DiscountType frmDiscount::askActionType(QWidget *p_parent, bool *p_ok)
{
    const std::optional<int> chosen =
        askItem(p_parent, tr("Discount Action Type"), tr("Please choose the discount action type."),
                {getLiteralDiscountType(DiscountType::Percentage), getLiteralDiscountType(DiscountType::FixedRebate),
                 getLiteralDiscountType(DiscountType::PriceOverride)},
                p_ok);
    return chosen.value_or(2) == 0 ? DiscountType::Percentage
           : chosen.value_or(2) == 1 ? DiscountType::FixedRebate
                                     : DiscountType::PriceOverride;
}

// Texts are generated from the same list that translates the answer back, so the two cannot drift
// apart: choosing the fourth text gives index 3 and RequiredProduct. New types need adding to that
// list alone. A cancel returns RequiredAnyPLU with *p_ok false, so the flag decides, not the
// value.
DiscountConditionType frmDiscount::askConditionType(QWidget *p_parent, bool *p_ok)
{
    using T = DiscountConditionType;
    const QList<T> order{T::RequiredAmount, T::RequiredPLU,     T::RequiredPLUCategory, T::RequiredProduct,
                         T::RequiredProductCategory, T::RequiredService, T::RequiredAnyPLU};
    QStringList texts;
    for (T type : order)
        texts << getLiteralDiscountConditionType(type);
    const std::optional<int> chosen =
        askItem(p_parent, tr("Discount Condition Type"), tr("Please choose the discount condition type."), texts, p_ok);
    return chosen && *chosen >= 0 ? order.at(*chosen) : T::RequiredAnyPLU;
}

// Builds the widgets first, then restores the splitters, then connects the buttons. The
// connections have to come last because the button members are null until createGeneralBox() and
// listBox have filled them.
void frmDiscount::createUI()
{
    setHeaderText(tr("Discount # %1").arg(m_working->getFormattedId()));
    setWindowTitle(headerText());
    auto *general = new QGroupBox(tr("General Infos"));
    createGeneralBox(general);
    // Conditions and actions share one layout: a table with Add and Remove below it. The pointers
    // are taken by reference, so the call fills the members directly.
    const auto listBox = [this](const QString &p_title, QTableWidget *&p_table, const char *p_tableName,
                                QPushButton *&p_add, const char *p_addName, QPushButton *&p_remove,
                                const char *p_removeName) {
        auto *box = new QGroupBox(p_title);
        FormBuilder form(box);
        p_table = form.add(new QTableWidget, p_tableName, 1);
        p_add = form.button(tr("Add"), QStringLiteral("list-add.png"), p_addName);
        p_remove = form.button(tr("Remove"), QStringLiteral("list-remove.png"), p_removeName);
        return box;
    };
    QGroupBox *conditions = listBox(tr("Conditions"), m_conditions, "m_conditions", m_btnAddCondition,
                                    "m_btnAddCondition", m_btnRemoveCondition, "m_btnRemoveCondition");
    QGroupBox *actions = listBox(tr("Actions"), m_actions, "m_actions", m_btnAddAction, "m_btnAddAction",
                                 m_btnRemoveAction, "m_btnRemoveAction");
    // Conditions and actions sit side by side in the bottom splitter, which is itself the lower
    // pane of the main one.
    m_bottomSplitter = new QSplitter(Qt::Horizontal);
    m_bottomSplitter->addWidget(conditions);
    m_bottomSplitter->addWidget(actions);
    m_mainSplitter = FormBuilder(centralWidget())
                         .splitter("m_mainSplitter", Qt::Vertical,
                                   {{general, "m_generalBox"}, {m_bottomSplitter, "m_bottomSplitter"}});
    // The splitter call above is given names for its own two panes only, so the boxes nested in
    // the bottom one are named here.
    conditions->setObjectName(QStringLiteral("m_conditionsBox"));
    actions->setObjectName(QStringLiteral("m_actionsBox"));
    CatalogueCells::setUpList(m_conditions, {tr("Type"), tr("Name"), tr("Min"), tr("Max")}, {55, 85, 51, 51});
    CatalogueCells::setUpList(m_actions, {tr("Type"), tr("Name"), tr("Value")}, {70, 85, 55});
    // Equal sizes are the starting layout. They must be set before the saved positions are
    // restored, or they would overwrite them.
    for (QSplitter *splitter : {m_mainSplitter, m_bottomSplitter})
        splitter->setSizes({100, 100});
    savedGeometry().restoreSplitter(m_mainSplitter, QStringLiteral("MainSplitters"));
    savedGeometry().restoreSplitter(m_bottomSplitter, QStringLiteral("BottomSplitters"));

    connect(m_btnAddCondition, &QPushButton::clicked, this, &frmDiscount::addCondition);
    connect(m_btnRemoveCondition, &QPushButton::clicked, this, &frmDiscount::removeCondition);
    connect(m_btnAddAction, &QPushButton::clicked, this, &frmDiscount::addAction);
    connect(m_btnRemoveAction, &QPushButton::clicked, this, &frmDiscount::removeAction);
    connect(m_btnPOSButton, &QPushButton::clicked, this, &frmDiscount::setPOSButton);
    connect(m_btnTriggers, &QPushButton::clicked, this, &frmDiscount::showTriggers);
    connect(m_btnSetPassword, &QPushButton::clicked, this, &frmDiscount::setPassword);
}

// Lays out two columns: the identifying fields and the button and trigger buttons on the left, the
// description with the password and expiration groups on the right. It needs m_working, for the
// type label, and m_campaign, for the code field.
void frmDiscount::createGeneralBox(QGroupBox *p_box)
{
    FormBuilder box(p_box);
    box.beside([this](FormBuilder &p_strip) {
        p_strip.below([this](FormBuilder &p_left) {
            m_code = p_left.field<CodeEdit>(tr("&Discount Code :"), "m_code");
            m_name = p_left.field<QLineEdit>(tr("&Name :"), "m_name");
            m_status = p_left.field<QComboBox>(tr("&Status :"), "m_status");
            m_typeLabel = p_left.field<QLabel>(tr("Type :"), "m_typeLabel");
            m_btnPOSButton = p_left.button(tr("&POS Button"), QStringLiteral("button.png"), "m_btnPOSButton");
            m_btnTriggers = p_left.button(tr("&Triggers"), QStringLiteral("triggers.png"), "m_btnTriggers");
            p_left.stretch();
        });
        p_strip.below([this](FormBuilder &p_right) {
            auto *label = p_right.add(new QLabel(tr("&Description :")), "m_descriptionLabel");
            m_description = p_right.add(new QTextEdit, "m_description");
            // Pasted text loses its formatting, so what is seen is what takeFields() reads with
            // toPlainText().
            m_description->setAcceptRichText(false);
            m_description->setMaximumHeight(100);
            label->setBuddy(m_description);
            p_right.beside([this](FormBuilder &p_groups) {
                m_passwordBox = p_groups.group(tr("Password Protected"), "m_passwordBox", [this](FormBuilder &p_group) {
                    m_btnSetPassword = p_group.button(tr("Set Password"), QStringLiteral("logininfos.png"),
                                                      "m_btnSetPassword");
                });
                m_expirationBox = p_groups.group(tr("Expiration Date"), "m_expirationBox", [this](FormBuilder &p_group) {
                    m_expirationDate = p_group.add(new QDateEdit(QDate::currentDate().addYears(1)), "m_expirationDate");
                    m_expirationDate->setCalendarPopup(true);
                });
            });
            p_right.stretch(2);
        });
    });
    // An unticked checkable group disables its contents, so a password can be set or a date chosen
    // only once its box is ticked. Both start unticked, which is what a new discount keeps.
    for (QGroupBox *group : {m_passwordBox, m_expirationBox}) {
        group->setCheckable(true);
        group->setChecked(false);
    }
    QFont bold = m_typeLabel->font();
    bold.setBold(true);
    m_typeLabel->setFont(bold);
    m_typeLabel->setText(getLiteralDiscountApplicationType(m_working->getApplicationType()));
    // The code of a new discount can be typed freely; that of a stored one only if the campaign
    // allows ids to be modified.
    m_code->setEnabled(!m_modify || m_campaign->allowIDModification());
    fillChoiceComboBox(m_status, nullptr, 2, nullptr);
}

// Runs in modify mode only and is the counterpart of takeFields(): a field added to one usually
// needs its line in the other.
void frmDiscount::loadDiscount()
{
    m_name->setText(m_working->getName());
    // Shown as it is stored: markup in a description stays text.
    m_description->setPlainText(m_working->getInformations());
    m_code->setText(m_working->getFormattedId());
    m_status->setCurrentIndex(statusToInt(m_working->isActive()));
    // The box shows only whether there is a password. Left ticked, the copy keeps the one it has;
    // unticked, takeFields() removes it.
    m_passwordBox->setChecked(m_working->hasPassword());
    const QDate expiration = m_working->getExpirationDate();
    // An invalid date means no expiration. The date field then keeps its default of one year from
    // today, ready for when the box is ticked.
    m_expirationBox->setChecked(expiration.isValid());
    if (expiration.isValid())
        m_expirationDate->setDate(expiration);
    reloadTables();
}

// Must run after each change to the copy's lists, since removeRow() uses the table's row number as
// the index into them. A table that is out of step would make it remove the wrong entry.
void frmDiscount::reloadTables()
{
    DiscountTables::fillConditions(m_conditions, *m_working, *m_campaign);
    DiscountTables::fillActions(m_actions, *m_working, *m_campaign);
}

void frmDiscount::inform(const QString &p_title, const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
}

// Asks for the type, then opens the dialog for that type. Cancelling either step leaves the copy
// unchanged, and the condition reaches the campaign only with OK on the editor.
void frmDiscount::addCondition()
{
    bool ok = false;
    const DiscountConditionType type = askConditionType(this, &ok);
    if (!ok)
        return;
    frmAddDiscountCondition dialog(type, m_campaign, this);
    if (Prompt::execFitted(dialog) != QDialog::Accepted)
        return;
    if (!m_working->addCondition(dialog.getCondition()))
        inform(tr("Add Condition"), tr("Error : Impossible to add the condition."));
    reloadTables();
}

void frmDiscount::addAction()
{
    // A WholeOrder discount holds at most one action: with one present the count is 1, and the
    // person is told before any question is asked. Other application types pass on.
    if (m_working->getApplicationType() == DiscountApplicationType::WholeOrder && m_working->getNumberOfActions() > 0) {
        inform(tr("Add Action"), tr("You cannot add more than one action to a Whole Order discount"));
        return;
    }
    bool ok = false;
    const DiscountType type = askActionType(this, &ok);
    if (!ok)
        return;
    // The action dialog needs the application type as well as the action type, unlike the
    // condition dialog.
    frmAddDiscountAction dialog(type, m_working->getApplicationType(), m_campaign, this);
    if (Prompt::execFitted(dialog) != QDialog::Accepted)
        return;
    if (!m_working->addAction(dialog.getAction()))
        inform(tr("Add Action"), tr("Error : Impossible to add the action."));
    reloadTables();
}

// Shared by conditions and actions; p_remove is the Discount method that drops the entry at an
// index. The table is rebuilt only when that method reports success.
void frmDiscount::removeRow(QTableWidget *p_table, const QString &p_title, const QString &p_question,
                            const QString &p_error, bool (Discount::*p_remove)(uint))
{
    const int row = p_table->currentRow();
    // Qt gives -1 when no row is current. Returning here also protects the cast below, where -1
    // would become a huge unsigned index.
    if (row < 0)
        return;
    if (Prompt::ask(this, QMessageBox::Question, p_title, p_question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    // A unique_ptr has no ->* operator, hence get(). The outer parentheses are needed because a
    // call binds tighter than ->*.
    if ((m_working.get()->*p_remove)(uint(row)))
        reloadTables();
    else
        inform(p_title, p_error);
}

void frmDiscount::removeCondition()
{
    removeRow(m_conditions, tr("Remove Condition"), tr("Are you sure you want to remove this condition ?"),
              tr("Error : Impossible to remove the condition."), &Discount::removeCondition);
}

void frmDiscount::removeAction()
{
    removeRow(m_actions, tr("Remove Action"), tr("Are you sure you want to remove this action ?"),
              tr("Error : Impossible to remove the action."), &Discount::removeAction);
}

// Changes the working copy only. Cancelling either prompt, or typing two different texts, leaves
// the copy's previous password in place.
void frmDiscount::setPassword()
{
    const QString title = tr("Set Discount Password");
    const std::optional<QString> first =
        Prompt::current().text(this, title, tr("Enter the discount password :"), QLineEdit::Password);
    if (!first)
        return;
    const std::optional<QString> second =
        Prompt::current().text(this, title, tr("Repeat the discount password :"), QLineEdit::Password);
    if (!second)
        return;
    if (*first == *second)
        m_working->setPassword(*first);
    else
        inform(title, tr("Error : Passwords do not match."));
}

// The button travels to the editor and back in a map under the key "posButton", so both uses of
// the key must match. Without an answer the copy keeps its button.
void frmDiscount::setPOSButton()
{
    const std::optional<QVariantMap> answer =
        Launcher::runModal(this, LaunchId::POSButtonEditor, m_campaign,
                           {{QStringLiteral("posButton"), QVariant::fromValue(m_working->getPOSButton())}});
    if (answer)
        m_working->setPOSButton(answer->value(QStringLiteral("posButton")).value<POSButtonContent>());
}

// The dialog works directly on the working copy, so its result is not looked at: triggers added or
// removed there stay whichever way it is closed. Cancelling this editor still drops them with the
// copy.
void frmDiscount::showTriggers()
{
    frmDiscountTriggers dialog(m_working.get(), m_campaign, this);
    Prompt::execFitted(dialog);
}

// Stops at the first failure, so the person sees one message at a time. Name, description and code
// are read from the widgets, as takeFields() has not run yet; actions and triggers are counted on
// the copy, which already has them.
bool frmDiscount::checksPass()
{
    // Returns false in each case, so a check can report, move the focus and end the method in one
    // statement. A null p_focus is for failures that belong to no single field.
    const auto refuse = [this](const QString &p_text, QWidget *p_focus) {
        inform(windowTitle(), p_text);
        if (p_focus)
            p_focus->setFocus();
        return false;
    };
    const QString code = m_code->text();
    if (m_name->text().isEmpty())
        return refuse(tr("Please enter a name for the discount."), m_name);
    if (m_description->toPlainText().isEmpty())
        return refuse(tr("Please enter a description for the discount."), m_description);
    // Either kind is enough: no action and one trigger passes, none of both is refused.
    if (m_working->getNumberOfActions() == 0 && m_working->getNumberOfTriggers() == 0)
        return refuse(tr("Please enter at least one action or trigger."), nullptr);
    if (!m_working->isValid())
        return refuse(tr("Error : the discount is not valid. Check your settings."), nullptr);
    // An empty code is not looked up for duplicates, since writeInto() will use the formatted id
    // in its place.
    if (!code.isEmpty() && m_campaign->specificIDExists(code, ObjectType::Discount, m_working->getId()))
        return refuse(tr("This code already exists."), m_code);
    if (!m_campaign->getCodeTypes()->codeIsValid(code, ObjectType::Discount))
        return refuse(tr("This code is not valid."), m_code);
    return true;
}

// Called by accept() after the checks have passed, so a failed check leaves these values of the
// copy untouched.
void frmDiscount::takeFields()
{
    POSButtonContent button = m_working->getPOSButton();
    // A button with neither text nor picture would be blank, so it gets the discount's name: for
    // "Summer" its first line becomes "Summer". A button with any of the three set is left alone.
    if (button.textLine1.isEmpty() && button.textLine2.isEmpty() && button.picture.isNull())
        button.textLine1 = m_name->text();
    m_working->setPOSButton(button);
    m_working->setName(m_name->text());
    m_working->setSpecificID(m_code->text());
    m_working->setInformations(m_description->toPlainText());
    m_working->setStatus(intToStatus(uint(m_status->currentIndex())));
    // Nothing is done for a ticked box, because setPassword() has already put a new password into
    // the copy and an old one is still there.
    if (!m_passwordBox->isChecked())
        m_working->removePassword();
    // An invalid QDate clears the expiration, matching how loadDiscount() reads it.
    m_working->setExpirationDate(m_expirationBox->isChecked() ? m_expirationDate->date() : QDate());
}

// Used for both a new and a stored discount, so the two paths store the same set of values.
// takeFields() must have run before, as the values come from the copy.
void frmDiscount::writeInto(Discount &p_discount) const
{
    p_discount.setName(m_working->getName());
    DiscountFields::copy(p_discount, *m_working);
    // Without a code of its own the discount keeps its formatted id as its code.
    if (m_code->text().isEmpty()) {
        // The copied code is cleared before the formatted id is read. The id is that of
        // p_discount, not of the copy, because a new discount's copy carries just the id shown
        // when the editor opened.
        p_discount.setSpecificID(QString());
        p_discount.setSpecificID(p_discount.getFormattedId());
    }
}

bool frmDiscount::addWhole()
{
    // With its conditions, actions and triggers in one change: a lost answer leaves it whole
    // or absent.
    WholeAddition whole(*m_campaign);
    // Name and application type are given at creation; writeInto() brings the rest before
    // whole.add() sends the lot.
    Discount *added = m_campaign->addDiscount(m_working->getName(), m_working->getApplicationType());
    if (!added)
        return false;
    writeInto(*added);
    if (!whole.add())
        return false;
    // Set only once the addition went through, so discountId() remains 0 after a refusal and the
    // person can press OK again.
    m_storedId = added->getId();
    return true;
}

// Nothing reaches the campaign until the checks have passed and the fields are in the copy. From
// there a new discount goes through addWhole(), and a stored one is fetched, overwritten and
// saved. Each failure returns without closing, so the entries remain on screen.
void frmDiscount::accept()
{
    // The change in doubt is looked at first; when it refuses, the checks are skipped and show no
    // messages.
    if (ChangeInDoubt::refusesStore(this) || !checksPass())
        return;
    takeFields();
    StoreCheck check(*m_campaign, this, windowTitle());
    // Registered before anything is stored. The callback takes over the id it is given, as
    // addWhole() does when the addition succeeds directly.
    ChangeInDoubt::of(this, *m_campaign)
        .onSettled(ChangeInDoubt::closesWhenStored(this, {ObjectType::Discount, [this](quint32 p_id) {
                                                           m_storedId = p_id;
                                                       }}));
    // takeFields() fills in only an entirely blank button, so a first line still holding the
    // placeholder "TEMP" gets past it. It is replaced here, after takeFields(), because the copy
    // has its real name by then.
    if (m_working->getPOSButton().textLine1 == QStringLiteral("TEMP")) {
        POSButtonContent button = m_working->getPOSButton();
        button.textLine1 = m_working->getName();
        m_working->setPOSButton(button);
    }
    if (!m_modify) {
        if (addWhole())
            done(QDialog::Accepted);
        else
            check.fail(tr("Error : unable to add the discount."));
        return;
    }
    // Fetched afresh by id instead of keeping a pointer from the opening, since the discount may
    // have been removed while the dialog was open.
    Discount *discount = m_campaign->getDiscount(m_storedId, TypeID::ById);
    if (!discount) {
        inform(windowTitle(), tr("This discount no longer exists in the campaign."));
        return;
    }
    check.showStoredWith(EditConflict::describer(*m_campaign));
    // Must come before writeInto(): the check is given the discount while it still holds its
    // stored values, along with the revision the entries started from.
    check.keep(discount, m_startedFrom);
    writeInto(*discount);
    discount->save();
    // Refused: the stored discount is as it was; the dialog keeps what was entered.
    if (check.refused())
        return;
    // done() closes the dialog directly; calling accept() here would enter this override again.
    done(QDialog::Accepted);
}
