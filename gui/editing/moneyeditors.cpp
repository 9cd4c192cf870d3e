// The object editor's declarations of money: payments, payment modes, donations and
// expenses.
#include "editing/editorbindings.h"
#include "editing/editorcheck.h"
#include "editing/editortype.h"
#include "editing/paymentwidget.h"

#include "foundation/changenoticepause.h"
#include "foundation/icons.h"
#include "foundation/textroom.h"

#include "catalogue/expense.h"
#include "people/customer.h"
#include "people/donation.h"
#include "people/donator.h"
#include "people/payment.h"
#include "people/paymentmode.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QPushButton>

using namespace KELVOR;
using namespace Rules;

namespace {

// Gives the free functions here a tr() in the context KELVORObjectModifier, the same one the
// QT_TRANSLATE_NOOP marks below name. In another context the marked texts would not be found and
// would appear untranslated.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(KELVORObjectModifier)
};

// Serves customers and donators alike, as any class with these two getters fits. Null gives an
// empty text, so a caller may pass the result of a lookup without testing it.
template <class Person> QString nameAndFirstName(const Person *p_person)
{
    return p_person ? p_person->getName() + QStringLiteral(", ") + p_person->getFirstName() : QString();
}

void showInBold(QLabel *p_label, const QString &p_text)
{
    // The label's own font is copied and only its weight changed, so the family and the size stay
    // as they were.
    QFont bold = p_label->font();
    bold.setWeight(QFont::Bold);
    p_label->setFont(bold);
    p_label->setText(p_text);
}

// The binding works on MoneyMovement, so the payment, donation and expense forms can share it. The
// cast names the setPaymentMode that takes a PaymentMode pointer, since an overloaded method
// cannot be passed without saying which one is meant.
Binding paymentModeOf(int p_choice)
{
    return Bind::reference<MoneyMovement, PaymentMode>(p_choice, 0, ObjectType::PaymentMode, &MoneyMovement::getPaymentMode,
                                                       static_cast<void (MoneyMovement::*)(const PaymentMode *)>(
                                                           &MoneyMovement::setPaymentMode));
}

// Like the payment mode, the amount and the date are read and written through MoneyMovement, so
// one declaration serves all three kinds of movement.
Binding amountOf() { return Bind::money<MoneyMovement>(Field::Amount1, &MoneyMovement::getAmount, &MoneyMovement::setAmount); }
Binding dateOf() { return Bind::date<MoneyMovement>(&MoneyMovement::getDate, &MoneyMovement::setDate); }

// The customer is looked up by stored id at each call and never kept, since another user may
// remove it while the form is open. Callers have to be ready for null.
const Customer *payingCustomer(const EditorPool &p_pool)
{
    return static_cast<const Customer *>(p_pool.byId(ObjectType::Customer, p_pool.ownerId));
}

/** The payment rows an add stores: the first "Payments to add :". */
int rowCount(const EditorPool &p_pool) { return qBound(1, p_pool.spinBox->value(), 4); }

/** The rules of the payment rows: the total against the amount due, then each row. */
bool checkRows(EditorCheck &p_check)
{
    EditorPool &pool = p_check.pool();
    const Customer *customer = payingCustomer(pool);
    // Another user of a shared campaign may have removed the customer meanwhile.
    if (!customer)
        return p_check.refuse(Payment::withoutCustomerText(), nullptr);
    Amount balance = customer ? customer->getAmountDue() : Amount(0);
    // All rows are taken off the amount due before anything is asked, so the question concerns
    // their total. With 100 due and rows of 60 and 50 the balance is -10 and the user is asked,
    // although neither row alone exceeds what is due; rows of 60 and 40 leave 0 and pass without a
    // question.
    for (int row = 0; row < rowCount(pool); ++row)
        balance = balance - pool.paymentRow.at(size_t(row))->amountEdit->amount();
    if (balance < Amount(0)) {
        // The first tab is brought to the front before the question, because the amount field
        // handed over with it lies on that tab.
        pool.tabWidget->setCurrentIndex(0);
        if (!p_check.ask(Text::tr("The amount you entered is higher than the customer's total amount due. Are you sure you want "
                                  "to continue ?"),
                         pool.paymentRow.at(0)->amountEdit, true))
            return false;
    }
    for (int row = 0; row < rowCount(pool); ++row) {
        const PaymentWidget *payment = pool.paymentRow.at(size_t(row));
        // The tab of the faulty row is shown first, so that the field to correct is in view. The
        // texts arrive only marked for translation and are translated here, when a refusal really
        // happens.
        const auto refuse = [&](const char *p_text, QWidget *p_focus, bool p_select) {
            pool.tabWidget->setCurrentIndex(row);
            return p_check.refuse(Text::tr(p_text), p_focus, p_select);
        };
        if (payment->amountEdit->amount() == Amount(0))
            return refuse(QT_TRANSLATE_NOOP("KELVORObjectModifier", "The payment amount cannot be null."),
                          payment->amountEdit, true);
        if (payment->paymentModeBox->currentIndex() < 0)
            return refuse(QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select a payment mode."),
                          payment->paymentModeBox, false);
        if (!payment->dateEdit->date().isValid())
            return refuse(QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select a valid date."), payment->dateEdit,
                          false);
    }
    return true;
}

/** Moves the rows from p_first on to the front, so that the form keeps only what was not
 *  stored. */
void keepRowsFrom(EditorPool &p_pool, int p_first)
{
    // The count is read once, before the spin box changes, as rowCount() takes it from there. The
    // rows are copied in ascending order, so each one is read before a later row overwrites it.
    // With 4 rows and p_first 1, rows 1, 2 and 3 move to 0, 1 and 2.
    const int count = rowCount(p_pool);
    for (int row = p_first; row < count; ++row) {
        PaymentWidget *from = p_pool.paymentRow.at(size_t(row));
        PaymentWidget *to = p_pool.paymentRow.at(size_t(row - p_first));
        to->amountEdit->setAmount(from->amountEdit->amount());
        to->paymentModeBox->setCurrentIndex(from->paymentModeBox->currentIndex());
        to->dateEdit->setDate(from->dateEdit->date());
        to->infosEdit->setPlainText(from->infosEdit->toPlainText());
    }
    // Setting the spin box also takes the surplus tabs away, through updatePaymentCount(). At
    // least one row has to remain, so p_first must be below the count: the box does not go under
    // 1, and a stored row would stay in the form as if it were still to be added.
    p_pool.spinBox->setValue(count - p_first);
}

// Stores the rows in order and stops at the first that fails, so the number stored is also the
// index of the first row left. If the second of 3 rows fails, one id is in p_added, the last two
// rows move to the front, the spin box shows 2 and the result is false. Without a customer nothing
// is stored and the rows stay as they are.
bool addPayments(EditorPool &p_pool, QList<unsigned int> &p_added)
{
    Campaign *campaign = p_pool.campaign;
    const Customer *customer = payingCustomer(p_pool);
    int stored = 0;
    {
        // The pause lasts to the end of this block, so it covers every row and the recalculation,
        // and is over before the signal below is sent.
        ChangeNoticePause pause(*campaign);
        for (; stored < rowCount(p_pool); ++stored) {
            const PaymentWidget *row = p_pool.paymentRow.at(size_t(stored));
            Payment *payment = customer ? campaign->addPayment(customer, row->paymentMode(), row->amountEdit->amount(),
                                                               row->dateEdit->date(), row->infosEdit->toPlainText())
                                        : nullptr;
            // Made whole: one change of the storage, which a lost answer leaves in doubt alone.
            if (!payment)
                break;
            p_added.append(payment->getId());
        }
        // The amounts are recalculated once for all rows, and also when a later row failed,
        // because the earlier ones are stored and count already.
        if (stored > 0)
            campaign->recalculatePaymentsAmounts();
    }
    // One signal announces the whole group, however many rows were stored.
    if (stored > 0)
        campaign->sendSignal_objectAdded(ObjectType::Payment);
    if (stored == rowCount(p_pool))
        return true;
    // Stored rows have to leave the form before it is shown again; otherwise the next Add would
    // store them a second time.
    keepRowsFrom(p_pool, stored);
    return false;
}

EditorType payment()
{
    EditorType type;
    type.type = ObjectType::Payment;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Payment");
    // The two modes share only the customer's name. An add shows the spin box and the tabs, whose
    // rows have no binding here because addPayments() reads the payment widgets itself. A
    // modification concerns one payment and uses the single fields, each with a binding.
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Customer :"), Field::Info},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Payments to add :"), Field::Spin, Modes::Add},
        {nullptr, Field::Tabs, Modes::Add},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Amount :"), Field::Amount1, Modes::Modify, Page::Form, Lock::None,
         false, {}, amountOf()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Payment Mode :"), Field::Choice1, Modes::Modify, Page::Form,
         Lock::None, false, ChoiceList{14, 0},
         paymentModeOf(0)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Date :"), Field::Date, Modes::Modify, Page::Form, Lock::None, false,
         {}, dateOf()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
    };
    // A change of the spin box leads to updatePaymentCount(), which shows as many tabs as there
    // are payments to add.
    type.reactions = {{Field::Spin, Reaction::PaymentCount, Modes::Add}};
    type.prepare = [](EditorPool &p_pool) {
        // A payment settles what a customer owes, however large: up to the field's own
        // bound, as the rows of an add take it.
        p_pool.amount.at(0)->setTop(1000000000);
        // A modify form is opened with the payment's id alone, so the customer has to be taken
        // from the payment. The name shown below and the question about the amount due depend on
        // it.
        if (p_pool.modifyMode) {
            if (const auto *payment = static_cast<const Payment *>(p_pool.object()))
                p_pool.ownerId = payment->getCustomerId();
        } else {
            // This range has to agree with the bounds in rowCount(), and the pool has to hold as
            // many payment rows. Raising only this one would show a number of payments that is
            // never stored.
            p_pool.spinBox->setRange(1, 4);
            p_pool.spinBox->setValue(1);
            // The first tab is added by hand, because the reaction that adds tabs is connected
            // only after this step has run.
            p_pool.tabWidget->addTab(p_pool.paymentRow.at(0), QStringLiteral("1"));
            // Only the first row starts with the amount due. Were the others filled with it too, a
            // second row would already bring the total above what the customer owes.
            if (const Customer *customer = payingCustomer(p_pool))
                p_pool.paymentRow.at(0)->amountEdit->setAmount(customer->getAmountDue());
        }
        showInBold(p_pool.infoLabel, nameAndFirstName(payingCustomer(p_pool)));
    };
    type.rules = {
        {Modes::Add, checkRows},
        refuseAmountIf(amountIsZero(Field::Amount1),
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "The payment amount cannot be null."), Field::Amount1,
                       Modes::Modify),
        refuseIf(noSelection(Field::Choice1),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select a payment mode."), Field::Choice1,
                 Modes::Modify),
        // The payment's own amount is part of what the customer paid: only the change counts.
        askIf([](const EditorPool &p_pool) {
            // Suppose 20 is still due after this payment of 50: up to 70 may then be entered.
            // Changing the amount to 70 leaves 0 and passes, while 80 leaves -10 and brings the
            // question. A missing customer or payment counts as 0.
            const Customer *customer = payingCustomer(p_pool);
            const auto *payment = static_cast<const Payment *>(p_pool.object());
            const Amount due = (customer ? customer->getAmountDue() : Amount(0)) + (payment ? payment->getAmount() : Amount(0));
            return due - p_pool.amount.at(0)->amount() < Amount(0);
        },
              QT_TRANSLATE_NOOP("KELVORObjectModifier",
                                "The amount you entered is higher than the customer's total amount due. Are you sure you want to "
                   "continue ?"),
              Field::Amount1, Modes::Modify),
        refuseIf(invalidDate(), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select a valid date."), Field::Date,
                 Modes::Modify),
    };
    // Payments have no create step as the other types here do: one Add may make several objects,
    // so a function of their own stores them all.
    type.addAll = addPayments;
    type.rowStored = [](EditorPool &p_pool) {
        // When addPayments() stops, it has already moved the row that failed to the front, so a
        // row found stored afterwards is row 0. With 3 rows, the other two move up and true tells
        // that there are still rows to add; with a single row nothing remains and the result is
        // false.
        const int count = rowCount(p_pool);
        if (count <= 1)
            return false;
        keepRowsFrom(p_pool, 1);
        return true;
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to add the payment.");
    type.recalculate = EditorType::Recalculate::Payments;
    return type;
}

EditorType paymentMode()
{
    EditorType type;
    type.type = ObjectType::PaymentMode;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Payment Mode");
    // The picture is chosen in two ways: an add offers the list of ready pictures, while a
    // modification has the picture button in its place. The additional infos can be entered only
    // once the mode exists.
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::None, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Status :"), Field::Choice1, Modes::Both, Page::Form, Lock::None,
         false, ChoiceList{2},
         Bind::status<PaymentMode>(0)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
        {nullptr, Field::Buttons, Modes::Modify},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Picture :"), Field::Choice2, Modes::Add, Page::Form, Lock::None,
         false, ChoiceList{ChoiceList::PaymentPictures}},
    };
    type.buttons = {{Action::Picture, Modes::Modify}};
    // The picture belongs to no row, so its binding stands among the records. It is limited to
    // modify mode because in an add completeAdd sets the picture from the list.
    Binding picture = Bind::picture();
    picture.modes = Modes::Modify;
    type.records = {picture};
    type.rules = {refuseIf(empty(Field::Line1),
                           QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the mode."),
                           Field::Line1)};
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        return p_pool.campaign->addPaymentMode(Bind::line(p_pool, Field::Line1)->text());
    };
    type.completeAdd = [](EditorPool &p_pool, CampaignObject *p_object) {
        const QComboBox *pictures = Bind::choice(p_pool, 1);
        // The first entry, like an empty choice, leaves the new mode without a call to
        // setPicture(). Each later entry carries in its data the path from which the image is
        // loaded.
        if (pictures->currentIndex() > 0)
            p_object->setPicture(QImage(pictures->currentData().toString()));
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create the payment mode.");
    return type;
}

/** The giver of a donation, as the form holds it. */
QString giverText(const EditorPool &p_pool)
{
    // The id alone does not say who gave: customers and donators are separate lists, and the same
    // number may occur in both. ownerIsDonator therefore has to be changed together with ownerId.
    if (p_pool.ownerIsDonator)
        return nameAndFirstName(static_cast<const Donator *>(p_pool.byId(ObjectType::Donator, p_pool.ownerId)));
    return nameAndFirstName(static_cast<const Customer *>(p_pool.byId(ObjectType::Customer, p_pool.ownerId)));
}

/** The active people of a kind as the form names a giver. */
template <class Person> void addGivers(const EditorPool &p_pool, ObjectType p_type, QStringList &p_givers)
{
    // The loop runs over all positions of the list, the inactive people included, and leaves those
    // out one by one; a count of the active ones would end it too early.
    for (unsigned int i = 0; i < p_pool.campaign->getNumberOfObjects(p_type); ++i) {
        const auto *person = static_cast<const Person *>(p_pool.campaign->getObject(p_type, i, TypeID::ByPosition));
        if (person && person->isActive())
            p_givers << nameAndFirstName(person);
    }
}

EditorType donation()
{
    EditorType type;
    type.type = ObjectType::Donation;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Donation");
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Who :"), Field::Info},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Amount :"), Field::Amount1, Modes::Both, Page::Form, Lock::None,
         false, {}, amountOf()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Payment Mode :"), Field::Choice1, Modes::Both, Page::Form,
         Lock::None, false, ChoiceList{14, 0},
         paymentModeOf(0)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Date :"), Field::Date, Modes::Both, Page::Form, Lock::None, false,
         {}, dateOf()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Both, Page::Form,
         Lock::None, false, {}, Bind::informations()},
        {nullptr, Field::Buttons},
    };
    type.buttons = {{Action::SelectWho}};
    type.prepare = [](EditorPool &p_pool) {
        // An add starts without a giver, whatever owner the form was opened with, and the rule
        // below refuses it until one is chosen.
        p_pool.ownerId = 0;
        p_pool.ownerIsDonator = true;
        // The object is asked for only in modify mode. In an add, or when the donation is gone,
        // the pointer is null and the empty giver set above stays.
        if (const auto *donation = p_pool.modifyMode ? static_cast<const Donation *>(p_pool.object()) : nullptr) {
            p_pool.ownerIsDonator = donation->isDonator();
            p_pool.ownerId = donation->isDonator() ? donation->getDonatorId() : donation->getCustomerId();
        }
        showInBold(p_pool.infoLabel, giverText(p_pool));
        // Select Who may name any active giver: the name keeps the room of the widest, as
        // far as half the screen, so that choosing one moves none of the form's buttons.
        QStringList givers{giverText(p_pool)};
        // The list already starts with the present giver, who may be inactive by now and would
        // then be missed by these two calls. Both kinds are measured because either may be chosen.
        addGivers<Donator>(p_pool, ObjectType::Donator, givers);
        addGivers<Customer>(p_pool, ObjectType::Customer, givers);
        TextRoom::reserve(*p_pool.infoLabel, givers, p_pool.infoLabel->screen()->availableGeometry().width() / 2);
    };
    type.rules = {
        refuseAmountIf(amountIsZero(Field::Amount1),
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "The donation amount cannot be null."),
                       Field::Amount1),
        refuseIf(noSelection(Field::Choice1),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select a payment mode."), Field::Choice1),
        {Modes::Both,
         [](EditorCheck &p_check) {
             // The test stops at a known giver, so the refusal is reached only with the id 0. It
             // passes on the Select Who button, the place where the missing giver can be chosen.
             return p_check.pool().ownerId != 0
                    || p_check.refuse(Text::tr("Please select a donator."), p_check.pool().action(Action::SelectWho));
         }},
        refuseIf(invalidDate(), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select a valid date."), Field::Date),
    };
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        const Amount amount = p_pool.amount.at(0)->amount();
        const auto *mode = static_cast<const PaymentMode *>(p_pool.chosen(ObjectType::PaymentMode, 0, 0));
        const QString infos = p_pool.textEdit1->toPlainText();
        // The type of the pointer selects the addDonation() overload, so the flag decides whether
        // the id is looked up among the donators or the customers. No date is passed here: the
        // Date row carries it with its own binding, declared for both modes.
        if (p_pool.ownerIsDonator)
            return p_pool.campaign->addDonation(
                amount, static_cast<const Donator *>(p_pool.byId(ObjectType::Donator, p_pool.ownerId)), mode, infos);
        return p_pool.campaign->addDonation(
            amount, static_cast<const Customer *>(p_pool.byId(ObjectType::Customer, p_pool.ownerId)), mode, infos);
    };
    // The giver is shown in an Info row without a binding, so a changed one has to be written
    // here. The flag picks the setter, for the id means nothing without its kind.
    type.completeModify = [](EditorPool &p_pool, CampaignObject *p_object) {
        auto *donation = static_cast<Donation *>(p_object);
        if (p_pool.ownerIsDonator)
            donation->setDonator(p_pool.ownerId);
        else
            donation->setCustomer(p_pool.ownerId);
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to add the donation.");
    type.recalculate = EditorType::Recalculate::Amounts;
    // The donation needs this for an add as well, whereas a payment declares no such step because
    // addPayments() recalculates on its own.
    type.recalculateOnAdd = EditorType::Recalculate::Amounts;
    return type;
}

EditorType expense()
{
    EditorType type;
    type.type = ObjectType::Expense;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Expense");
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Amount :"), Field::Amount1, Modes::Both, Page::Form, Lock::None,
         false, {}, amountOf()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Payment Mode :"), Field::Choice1, Modes::Both, Page::Form,
         Lock::None, false, ChoiceList{14, 0},
         paymentModeOf(0)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Date :"), Field::Date, Modes::Both, Page::Form, Lock::None, false,
         {}, dateOf()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Type :"), Field::Choice2, Modes::Both, Page::Form, Lock::None,
         false, ChoiceList{19},
         {[](EditorPool &p_pool, const CampaignObject *p_object) {
              // The index of the entry and the value of ExpenseType are the same number, here and
              // in the writing below. The entries of this list therefore have to keep the order of
              // the enumeration; a type inserted in only one of them would shift the meaning of
              // those after it.
              Bind::choice(p_pool, 1)->setCurrentIndex(int(static_cast<const Expense *>(p_object)->getType()));
          },
          [](EditorPool &p_pool, CampaignObject *p_object) {
              // An index of -1 would become a value outside the enumeration, so it is raised to 0.
              // The rule on Choice2 refuses an empty choice, which leaves this as a second guard.
              static_cast<Expense *>(p_object)->setType(ExpenseType(qMax(0, Bind::choice(p_pool, 1)->currentIndex())));
          }}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Reason :"), Field::Text1, Modes::Both, Page::Form, Lock::None,
         false, {}, Bind::informations()},
    };
    type.rules = {
        refuseAmountIf(amountIsZero(Field::Amount1),
                       QT_TRANSLATE_NOOP("KELVORObjectModifier", "The amount cannot be null."), Field::Amount1),
        refuseIf(noSelection(Field::Choice1),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select a payment mode."), Field::Choice1),
        refuseIf(noSelection(Field::Choice2),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select an expense type."), Field::Choice2),
        refuseIf(invalidDate(), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please select a valid date."), Field::Date),
        refuseIf([](const EditorPool &p_pool) { return p_pool.textEdit1->toPlainText().isEmpty(); },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "You need to enter a reason for the expense."),
                 Field::Text1),
    };
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        // The expense type is not among the arguments; it reaches the object through the binding
        // of the Type row. The payment mode is found by the stored id behind the chosen entry and
        // not by its position, which may have moved since the list was filled.
        return p_pool.campaign->addExpense(p_pool.amount.at(0)->amount(),
                                           static_cast<const PaymentMode *>(p_pool.chosen(ObjectType::PaymentMode, 0, 0)),
                                           p_pool.dateEdit->date(), p_pool.textEdit1->toPlainText());
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to add the expense.");
    type.recalculate = EditorType::Recalculate::Amounts;
    type.recalculateOnAdd = EditorType::Recalculate::Amounts;
    return type;
}

} // namespace

void addMoneyEditors(QList<EditorType> &p_types)
{
    // The declarations are appended, so those already in the list stay. A further kind of money
    // object needs its function called here too, since the functions above are visible only in
    // this namespace.
    p_types << payment() << paymentMode() << donation() << expense();
}
