/*
 * Runs one form for many object types, with everything type-specific read from the EditorType
 * found in init(). A constructor first records in m_pool whether the form adds or modifies and
 * which object or owner it concerns; init() then builds the widgets, fills the choice lists and
 * connects the buttons, and a modify form loads its object last. Add and OK go through
 * checkInput() and an EditorStore, then emit accepted() and clear the form, while a refusal
 * returns before both. Each choice box has a parallel list of stored ids in the pool, so entries
 * and ids have to be changed together.
 */
#include "editing/kelvorobjectmodifier.h"

#include "editing/editorcheck.h"
#include "editing/editordialogs.h"
#include "editing/editorlayout.h"
#include "editing/editorstore.h"
#include "editing/editortype.h"
#include "editing/paymentwidget.h"

#include "foundation/amountedit.h"
#include "foundation/choicelists.h"
#include "foundation/icons.h"
#include "foundation/installpaths.h"
#include "foundation/launchids.h"
#include "foundation/permissioncheck.h"
#include "foundation/taborder.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/unit.h"
#include "campaign/utilities.h"
#include "people/customer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

using namespace KELVOR;

namespace {

/** The object type each choice kind lists, for turning list positions into stored ids. */
std::optional<ObjectType> typeOfKind(int p_kind)
{
    // The numbers are the kinds that the ChoiceList declarations carry: a payment declares
    // ChoiceList{14, 0}, which leads to PaymentMode here. For a kind that is not in the table the
    // caller gets no type, and fillChoices() then files the id 0 for every entry of a list that
    // keeps ids.
    static const QList<std::pair<int, ObjectType>> kinds{
        {9, ObjectType::CustomerCat}, {10, ObjectType::VendorCat}, {11, ObjectType::ProductCat},
        {12, ObjectType::PLUCat},     {13, ObjectType::Supplier},  {14, ObjectType::PaymentMode},
        {16, ObjectType::Unit}};
    for (const auto &[kind, type] : kinds) {
        if (kind == p_kind)
            return type;
    }
    return std::nullopt;
}

/** Selects the entry of the stored id chosen before a refill (0: "None"); nothing when
 *  nothing was chosen, or when the object is no longer listed, which the box then says
 *  with the entry's text. */
void keepChoice(QComboBox *p_box, const QList<quint32> &p_ids, std::optional<quint32> p_chosen, const QString &p_text)
{
    // The refill may have left an entry selected, so an empty choice has to be put back
    // explicitly.
    if (!p_chosen) {
        p_box->setCurrentIndex(-1);
        return;
    }
    // The ids run parallel to the entries, so the index of the id is also the index of the entry.
    // With ids {0, 7, 9} and 9 chosen, the entry is 2; once 7 is gone the ids are {0, 9} and the
    // same choice is found at entry 1.
    const qsizetype index = p_ids.indexOf(*p_chosen);
    if (index >= 0) {
        p_box->setCurrentIndex(int(index));
        return;
    }
    // Another entry in its place would silently file the object elsewhere: nothing is
    // chosen, and the box says why until the user chooses again.
    p_box->setCurrentIndex(-1);
    p_box->setPlaceholderText(KELVORObjectModifier::tr("%1: no longer offered, choose another").arg(p_text));
}

} // namespace

KELVORObjectModifier::KELVORObjectModifier(ObjectType p_type, Campaign *p_campaign, QWidget *p_owner, int p_ownerID,
                                           bool p_embedded)
    : m_embedded(p_embedded)
{
    // The mode has to be set before init(), because the layout, the connections and the type's
    // prepare step all read it there.
    m_pool.modifyMode = false;
    // The test for a negative position comes before the cast: -1 as an unsigned number would be a
    // huge position instead of "none".
    if (p_campaign && p_ownerID >= 0) {
        if (const CampaignObject *customer = p_campaign->getCustomer(unsigned(p_ownerID), TypeID::ByPosition))
            m_pool.ownerId = customer->getId();
    }
    init(p_type, p_campaign, p_owner);
}

KELVORObjectModifier::KELVORObjectModifier(ObjectType p_type, unsigned int p_objectNumber, Campaign *p_campaign,
                                           QWidget *p_owner)
{
    m_pool.modifyMode = true;
    // The object is held by its stored id from here on: a list position may change while
    // the form is open.
    if (p_campaign) {
        if (const CampaignObject *object = p_campaign->getObject(p_type, p_objectNumber, TypeID::ByPosition))
            m_pool.objectId = object->getId();
    }
    // The order matters: loadObject() returns at once while m_type is null, and only init() sets
    // it and makes the fields that are to be filled.
    init(p_type, p_campaign, p_owner);
    loadObject();
}

KELVORObjectModifier::KELVORObjectModifier(Currency *p_currency, Campaign *p_campaign, QWidget *p_owner)
{
    m_pool.modifyMode = true;
    // The currency is held by pointer and not by a stored id, so the caller has to keep it alive
    // for as long as the form may write into it.
    m_pool.fixedObject = p_currency;
    init(ObjectType::Currency, p_campaign, p_owner);
    loadObject();
}

KELVORObjectModifier::~KELVORObjectModifier() = default;

void KELVORObjectModifier::init(ObjectType p_type, Campaign *p_campaign, QWidget *p_owner)
{
    setObjectName(QStringLiteral("KELVORObjectModifier"));
    m_pool.type = p_type;
    m_pool.campaign = p_campaign;
    m_pool.owner = p_owner ? p_owner : this;
    m_pool.posButton.backgroundColor = Qt::lightGray;
    // This may give null for a type without a declaration. The methods that read m_type test it
    // for that reason, or are reached only after such a test.
    m_type = EditorType::of(p_type);
    // The form works on its own copy of the permissions; changes made in it do not touch those of
    // the campaign until they are stored.
    if (p_campaign)
        m_pool.permissions = *p_campaign->getPermissions();
    createUI();
}

void KELVORObjectModifier::modeButtonsLast()
{
    // Rows placed after the mode buttons were made (the payment rows) come before them.
    TabOrder::moveToEnd(this, {m_pool.btnAdd, m_pool.btnClearCancel, m_pool.btnOK, m_pool.btnCancel});
}

void KELVORObjectModifier::createUI()
{
    EditorLayout::build(this, m_pool, m_type, m_embedded);
    if (m_pool.modifyMode) {
        connect(m_pool.btnOK, &QPushButton::clicked, this, &KELVORObjectModifier::modify);
        // Here close is the signal this class declares, which hides QWidget::close(). A click only
        // announces the wish; the window that hosts the form has to connect to it and close
        // itself.
        connect(m_pool.btnCancel, &QPushButton::clicked, this, &KELVORObjectModifier::close);
    } else {
        connect(m_pool.btnAdd, &QPushButton::clicked, this, &KELVORObjectModifier::add);
        // An embedded form stays on its page, so the same button empties it there, while in a
        // dialog it asks to be closed.
        if (m_embedded)
            connect(m_pool.btnClearCancel, &QPushButton::clicked, this, &KELVORObjectModifier::clear);
        else
            connect(m_pool.btnClearCancel, &QPushButton::clicked, this, &KELVORObjectModifier::close);
    }
    // Slot i is connected to action button i, so this list has to follow the order of the pool's
    // actions. Two entries swapped would still compile, but the buttons would open each other's
    // dialogs.
    const QList<void (KELVORObjectModifier::*)()> actionSlots{
        &KELVORObjectModifier::modifyLocation, &KELVORObjectModifier::modifyLoginInfos,
        &KELVORObjectModifier::changePassword, &KELVORObjectModifier::modifyPicture,
        &KELVORObjectModifier::modifyPermissions, &KELVORObjectModifier::selectDonator,
        &KELVORObjectModifier::modifyPOSButton};
    for (qsizetype i = 0; i < actionSlots.size(); ++i)
        connect(m_pool.actions.at(size_t(i)), &QPushButton::clicked, this, actionSlots.at(i));
    if (!m_type)
        return;
    // The boxes are filled before prepare, which may rely on them, and the reactions are connected
    // after both. Starting values set by prepare therefore trigger no reaction: the payment form
    // sets its spin box to 1 there and adds the first tab itself.
    fillChoices(false);
    if (m_type->prepare)
        m_type->prepare(m_pool);
    for (const EditorReaction &reaction : m_type->reactions) {
        if (!inMode(reaction.modes, m_pool.modifyMode))
            continue;
        QWidget *widget = m_pool.widget(reaction.field);
        const auto react = [this, reaction] {
            if (reaction.reaction == Reaction::Username)
                updateUsername();
            else if (reaction.reaction == Reaction::ConversionLabel)
                updateConversionLabel();
        };
        // The class of the widget decides which signal is used. A spin box is connected only for
        // PaymentCount, whose slot takes the new value as its argument; for a field of another
        // class nothing is connected.
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            connect(line, &QLineEdit::textChanged, this, react);
        else if (auto *box = qobject_cast<QComboBox *>(widget))
            connect(box, &QComboBox::currentIndexChanged, this, react);
        else if (auto *spin = qobject_cast<QSpinBox *>(widget); spin && reaction.reaction == Reaction::PaymentCount)
            connect(spin, &QSpinBox::valueChanged, this, &KELVORObjectModifier::updatePaymentCount);
    }
    modeButtonsLast();
}

void KELVORObjectModifier::fillChoices(bool p_reload)
{
    for (const EditorRow &row : m_type->rows) {
        if (!row.choices)
            continue;
        const ChoiceList &list = *row.choices;
        if (p_reload && list.reload == ChoiceList::Reload::No)
            continue;
        if (list.kind == ChoiceList::Taxes) {
            QList<unsigned int> positions;
            fillTaxList(m_pool.taxList, &positions, m_pool.campaign);
            // The ids are rebuilt from the positions in the same order, so that the id at index i
            // belongs to the i-th tax reported by fillTaxList().
            QList<quint32> &ids = m_pool.idList[size_t(list.idList)];
            ids.clear();
            for (unsigned int position : std::as_const(positions))
                ids.append(m_pool.campaign->getObject(ObjectType::Tax, position, TypeID::ByPosition)->getId());
            continue;
        }
        auto *box = static_cast<QComboBox *>(m_pool.widget(row.field));
        // These entries stand for pictures and not for campaign objects, so there are no ids to
        // collect and no choice to keep.
        if (list.kind == ChoiceList::PaymentPictures) {
            box->clear();
            fillPaymentModeIconComboBox(box);
            continue;
        }
        // What the user chose is kept by its stored id: the positions of the entries move
        // whenever one is added, removed or deactivated.
        const bool keep = p_reload && list.reload == ChoiceList::Reload::Keep && list.idList >= 0;
        // The index, the ids and the text are read before the refill, which replaces all three.
        // The old index means something only together with the old ids.
        const int before = box->currentIndex();
        const QList<quint32> idsBefore = list.idList >= 0 ? m_pool.idList.at(size_t(list.idList)) : QList<quint32>();
        const QString textBefore = box->currentText();
        QList<unsigned int> positions;
        fillChoiceComboBox(box, &positions, unsigned(list.kind), m_pool.campaign);
        if (list.idList >= 0) {
            QList<quint32> &ids = m_pool.idList[size_t(list.idList)];
            ids.clear();
            const std::optional<ObjectType> type = typeOfKind(list.kind);
            for (unsigned int position : std::as_const(positions)) {
                const CampaignObject *object =
                    type ? m_pool.campaign->getObject(*type, position, TypeID::ByPosition) : nullptr;
                ids.append(object ? object->getId() : 0);
            }
            // "None" goes to the front of both lists, which keeps them parallel: ids {5, 8} become
            // {0, 5, 8}, and entry 2 still means the object 8. The id 0 therefore stands for no
            // object.
            if (list.none) {
                ids.prepend(0);
                box->insertItem(0, tr("None"));
                box->setCurrentIndex(0);
            }
        }
        if (keep) {
            // An index of -1 (nothing chosen), or one beyond the old ids, counts as no choice, and
            // keepChoice() then leaves the box empty.
            const bool chosen = before >= 0 && before < idsBefore.size();
            keepChoice(box, m_pool.idList.at(size_t(list.idList)), chosen ? std::optional(idsBefore.at(before)) : std::nullopt,
                       textBefore);
        }
    }
}

void KELVORObjectModifier::reloadChoices()
{
    if (m_type)
        fillChoices(true);
}

void KELVORObjectModifier::setSeparatorVisible(bool p_visible)
{
    m_pool.separator->setVisible(p_visible);
}

void KELVORObjectModifier::loadObject()
{
    if (!m_type)
        return;
    EditorStore(m_pool, *m_type, this).load();
}

bool KELVORObjectModifier::checkInput()
{
    if (!m_type)
        return false;
    EditorCheck check(m_pool, *m_type);
    // What is stored is what the fields show: an amount typed that cannot be taken is told
    // before any rule reads the fields.
    if (AmountEdit *refused = AmountEdit::takeAll(this))
        return check.refuse(refused->errorText(), refused, true);
    return check.run();
}

void KELVORObjectModifier::add()
{
    // Without a declared type, and for the currency, there is nothing to add: the form goes
    // straight to the signal and the clearing.
    if (m_type && m_type->type != ObjectType::Currency) {
        if (!checkInput())
            return;
        EditorStore store(m_pool, *m_type, this);
        store.whenStored([this](quint32 p_id) { storedAfterAll(p_id); });
        const EditorStore::Outcome outcome = store.add();
        // The ids are taken before the outcome is tested, since a refused add may have stored a
        // part: addPayments() can store its first rows and still return false. If nothing was
        // stored, m_lastAdded keeps the id of an earlier add.
        m_added = store.added();
        if (!m_added.isEmpty())
            m_lastAdded = m_added.last();
        if (outcome == EditorStore::Outcome::Refused)
            return;
    }
    // The signal comes before clear(), so a directly connected slot still finds the fields filled.
    // m_added and m_lastAdded are not reset by clear() and can be asked for afterwards.
    Q_EMIT accepted();
    clear();
}

void KELVORObjectModifier::modify()
{
    if (m_type) {
        EditorStore store(m_pool, *m_type, this);
        store.whenStored([this](quint32 p_id) { storedAfterAll(p_id); });
        // An object removed meanwhile is reported before any check.
        if (!store.isPresent() || !checkInput() || !store.modify())
            return;
    }
    Q_EMIT accepted();
    clear();
}

void KELVORObjectModifier::storedAfterAll(quint32 p_id)
{
    // Only an add has new ids to remember; in modify mode objectId() answers from the pool.
    if (!m_pool.modifyMode) {
        m_added = {p_id};
        m_lastAdded = p_id;
    }
    Q_EMIT accepted();
    clear();
}

void KELVORObjectModifier::clear()
{
    // The edited object's id and the mode are left alone here; only what the user entered or chose
    // is reset.
    m_pool.location = Location();
    m_pool.loginInfos = LoginInfos();
    m_pool.permissions = m_pool.campaign ? *m_pool.campaign->getPermissions() : Permissions();
    // No owner is chosen again; the donation rules refuse an add while this is 0.
    m_pool.ownerId = 0;
    m_pool.ownerIsDonator = true;
    m_pool.posButton = POSButtonContent();
    m_pool.posButton.backgroundColor = Qt::lightGray;
    for (QLineEdit *line : m_pool.lineEdit)
        line->clear();
    m_pool.textEdit1->clear();
    for (AmountEdit *amount : m_pool.amount)
        amount->setDoubleValue(0);
    if (m_pool.tabWidget->count() >= 2)
        m_pool.tabWidget->setCurrentIndex(0);
    focusFirstField();
    // The type's own clearing runs after the general one, so it can put back starting values that
    // differ from empty. The picture is reset after it and ends up empty whatever that step did.
    if (m_type && m_type->clear)
        m_type->clear(m_pool);
    // A new object has a picture only when the user chooses one.
    m_pool.picture = QImage();
}

QWidget *KELVORObjectModifier::firstField() const
{
    if (!m_type)
        return nullptr;
    // The rows are walked in their declared order and the first usable field is remembered, but an
    // enabled Line1 wins even when it comes later. In a payment add the Info row is skipped and
    // the spin box is the result; in a payment modification the spin box and the tabs are out of
    // mode, and the result is the amount.
    QWidget *first = nullptr;
    for (const EditorRow &row : m_type->rows) {
        if (!inMode(row.modes, m_pool.modifyMode) || row.field == Field::Info || row.field == Field::Buttons)
            continue;
        QWidget *field = m_pool.widget(row.field);
        if (!field || !field->isEnabled())
            continue;
        if (row.field == Field::Line1)
            return field;
        if (!first)
            first = field;
    }
    return first;
}

void KELVORObjectModifier::focusFirstField()
{
    if (QWidget *field = firstField())
        field->setFocus(Qt::OtherFocusReason);
}

void KELVORObjectModifier::modifyLocation()
{
    EditorDialogs::location(m_pool);
}

void KELVORObjectModifier::modifyLoginInfos()
{
    EditorDialogs::loginInfos(m_pool);
}

void KELVORObjectModifier::changePassword()
{
    EditorDialogs::password(m_pool);
}

void KELVORObjectModifier::modifyPicture()
{
    EditorDialogs::picture(m_pool, this);
}

void KELVORObjectModifier::modifyPermissions()
{
    EditorDialogs::permissions(m_pool);
}

void KELVORObjectModifier::modifyPOSButton()
{
    EditorDialogs::posButton(m_pool, this);
}

void KELVORObjectModifier::selectDonator()
{
    EditorDialogs::giver(m_pool);
}

void KELVORObjectModifier::updateUsername()
{
    // Each change of one of the first two lines writes the third anew, so a username typed by hand
    // is replaced as soon as a name changes again.
    m_pool.lineEdit.at(2)->setText(getUsernamePattern(m_pool.lineEdit.at(0)->text(), m_pool.lineEdit.at(1)->text()));
}

void KELVORObjectModifier::updateConversionLabel()
{
    // With nothing selected the index is -1, which qMax turns into 0, the first unit type, before
    // the cast to unsigned could make a huge number of it.
    const Unit *base =
        m_pool.campaign ? m_pool.campaign->getBaseUnit(intToUnitType(unsigned(qMax(0, m_pool.choice.at(0)->currentIndex()))))
                        : nullptr;
    // The three texts go into one arg() call, which fills all places in one pass, so a "%1" typed
    // by the user is not taken for a place to fill. With "box", "12" and a base unit "kg" the
    // label reads "1 box = 12 kg"; without a base unit the end stays empty.
    m_pool.infoLabel->setText(tr("1 %1 = %2 %3")
                                  .arg(m_pool.lineEdit.at(1)->text(), m_pool.lineEdit.at(2)->text(),
                                       base ? base->getAbbreviation() : QString()));
}

void KELVORObjectModifier::updatePaymentCount(int p_count)
{
    QTabWidget *tabs = m_pool.tabWidget;
    // The count stays between one row and the rows the pool holds. Going from 1 to 3 adds
    // paymentRow 1 as tab "2" and paymentRow 2 as tab "3".
    const int count = qBound(1, p_count, int(m_pool.paymentRow.size()));
    // A row taken away keeps what was typed in it, and comes back with it.
    while (tabs->count() < count)
        tabs->addTab(m_pool.paymentRow.at(size_t(tabs->count())), QString::number(tabs->count() + 1));
    // removeTab() takes a page out without deleting it, which is why its content survives. Taking
    // pages from the end keeps tab i equal to paymentRow i, as the loop above expects.
    while (tabs->count() > count)
        tabs->removeTab(tabs->count() - 1);
    modeButtonsLast();
}

void KELVORObjectModifier::showEvent(QShowEvent *p_event)
{
    updateActions();
    QWidget::showEvent(p_event);
}

void KELVORObjectModifier::keyPressEvent(QKeyEvent *p_event)
{
    // The Enter of the keypad carries the keypad modifier, which is masked out so that both keys
    // count as pressed alone. With Shift, Ctrl or Alt the key goes on to QWidget.
    const Qt::KeyboardModifiers modifiers = p_event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = p_event->key() == Qt::Key_Return || p_event->key() == Qt::Key_Enter;
    QPushButton *button = m_pool.modifyMode ? m_pool.btnOK : m_pool.btnAdd;
    if (enter && modifiers == Qt::NoModifier && button && button->isVisible()) {
        // A held key repeats, and without this test it would press the button again and again. The
        // event is accepted even when nothing is pressed, so that it does not travel on to a
        // parent, where it could trigger another button.
        if (button->isEnabled() && !p_event->isAutoRepeat())
            button->click();
        p_event->accept();
        return;
    }
    QWidget::keyPressEvent(p_event);
}

void KELVORObjectModifier::updateActions()
{
    // The buttons of sub-dialogs that other areas bring stay off until the program has them.
    const std::pair<Action, const char *> others[] = {{Action::Picture, LaunchId::Picture},
                                                      {Action::POSButton, LaunchId::POSButtonEditor},
                                                      {Action::SelectWho, LaunchId::DonatorSelection}};
    // A sub-dialog counts as present when it is found from either the owner or the form itself;
    // the owner is the form where none was given.
    for (const auto &[action, id] : others)
        m_pool.action(action)->setEnabled(EditorDialogs::available(m_pool.owner, id) || EditorDialogs::available(this, id));
    // Asked at each showing: the person logged in may have changed since.
    if (m_type) {
        // The cast is unchecked, so a right may be declared only for a field whose widget is a
        // QAbstractButton.
        for (const EditorRight &right : m_type->rights)
            offerWithRight(static_cast<QAbstractButton *>(m_pool.widget(right.field)), m_pool.campaign, TypeUser::User,
                           right.permission);
    }
}
