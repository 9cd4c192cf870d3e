/*
 * Records a stock adjustment of a product, or adds or changes a cash adjustment, with one dialog
 * for both. The three factory methods fix the kind and the mode; the constructor then builds the
 * matching form and fills it through loadStock or loadCash. On OK, accept makes the checks both
 * kinds share and hands over to storeStock or storeCash, which write to the campaign and return
 * whether the dialog may close. The dialog keeps ids rather than pointers and looks its objects up
 * again when it stores, so one that is gone by then is noticed.
 */
#include "catalogue/frmadjustment.h"

#include "catalogue/refusal.h"

#include "editing/editconflict.h"
#include "foundation/amountedit.h"
#include "foundation/changeindoubt.h"
#include "foundation/choiceentries.h"
#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/unit.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "people/cashadjustment.h"
#include "people/paymentmode.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

using namespace KELVOR;

// The id is that of the product to adjust, as the stock adjustment itself does not exist yet.
frmAdjustment *frmAdjustment::newStock(quint32 p_productId, Campaign *p_campaign, QWidget *p_parent)
{
    return new frmAdjustment(Kind::Stock, p_productId, false, p_campaign, p_parent);
}

// The id 0 is a mere filler: loadCash and storeCash read the id only when modifying.
frmAdjustment *frmAdjustment::newCash(Campaign *p_campaign, QWidget *p_parent)
{
    return new frmAdjustment(Kind::Cash, 0, false, p_campaign, p_parent);
}

// Here the id is that of the adjustment itself, which loadCash reads and storeCash looks up again.
frmAdjustment *frmAdjustment::modifyCash(quint32 p_adjustmentId, Campaign *p_campaign, QWidget *p_parent)
{
    return new frmAdjustment(Kind::Cash, p_adjustmentId, true, p_campaign, p_parent);
}

// m_objectId names a product for stock and a cash adjustment for a change of cash, so it can be
// read only together with m_kind. The fields must exist before loadStock or loadCash fills them,
// hence createUI first.
frmAdjustment::frmAdjustment(Kind p_kind, quint32 p_id, bool p_modify, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, p_campaign, p_parent), m_kind(p_kind), m_modify(p_modify),
      m_objectId(p_id), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmAdjustment"));
    createUI();
    setHeaderText(m_modify ? tr("Modify Adjustment") : tr("New Adjustment"));
    setWindowTitle(headerText());
    if (m_kind == Kind::Stock)
        loadStock();
    else
        loadCash();
    setSizeFixed();
    connect(this, &KELVORDialog::btnOKClicked, this, &frmAdjustment::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmAdjustment::reject);
}

// Creates the fields of both kinds whatever the kind is, and places only those of the current one.
// The others are children of the dialog without a row, so they are hidden.
void frmAdjustment::createUI()
{
    m_product = new QLabel(this);
    m_quantity = new AmountEdit(4, this);
    // The range reaches below zero because an adjustment can take out as well as add, like the
    // amount below.
    m_quantity->setRange(-100000, 100000);
    m_unit = new QComboBox(this);
    m_unit->setEditable(true);
    m_amount = new AmountEdit(2, this);
    m_amount->setRange(-1000000, 1000000);
    m_paymentMode = new QComboBox(this);
    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    m_reason = new QPlainTextEdit(this);
    m_reason->setMaximumHeight(75);

    FormBuilder form(centralWidget());
    if (m_kind == Kind::Stock) {
        form.row(tr("Product :"), m_product, "m_product");
        QFont bold = m_product->font();
        bold.setBold(true);
        m_product->setFont(bold);
        // A label guesses by default whether its text is rich text; a product name that contains
        // markup has to show as it is written.
        m_product->setTextFormat(Qt::PlainText);
        auto *quantityRow = new QWidget;
        auto *layout = new QHBoxLayout(quantityRow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_quantity, 1);
        layout->addWidget(m_unit);
        form.row(tr("Quantity :"), quantityRow, "m_quantityRow");
        // The row goes by the name of its container, so the two fields inside it get their own
        // names here.
        m_quantity->setObjectName(QStringLiteral("m_quantity"));
        m_unit->setObjectName(QStringLiteral("m_unit"));
        m_amount->hide();
        m_paymentMode->hide();
    } else {
        form.row(tr("Amount :"), m_amount, "m_amount");
        form.row(tr("Payment Mode :"), m_paymentMode, "m_paymentMode");
        for (QWidget *unused : std::initializer_list<QWidget *>{m_product, m_quantity, m_unit})
            unused->hide();
    }
    form.row(tr("Date :"), m_date, "m_date");
    form.row(tr("Reason :"), m_reason, "m_reason");
}

// Starts from a quantity of 1 in the product's own unit. If the product is gone, its name stays
// empty and no units are listed, and convertedQuantity refuses the entry on OK.
void frmAdjustment::loadStock()
{
    const Product *product = m_campaign->getProduct(m_objectId, TypeID::ById);
    const Unit *unit = product ? product->getUnit() : nullptr;
    m_product->setText(product ? product->getName() : QString());
    if (unit) {
        // The decimals come from the product's unit and are set before the quantity is put into
        // the field.
        m_quantity->setPrecision(unit->getPrecision());
        fillUnitComboBox(m_unit, &m_unitIds, unit->getType(), m_campaign);
        ChoiceEntries::select(m_unit, unit->getId());
    }
    m_quantity->setQuantity(Quantity(1));
    m_date->setDate(QDate::currentDate());
    m_quantity->focusAndSelectAll();
}

// Fills the form from the stored adjustment when modifying, and otherwise with an amount of 1 and
// today's date. An adjustment that cannot be found gives the same starting values, and storeCash
// then reports that it is gone.
void frmAdjustment::loadCash()
{
    QList<unsigned int> positions;
    fillChoiceComboBox(m_paymentMode, &positions, 14, m_campaign);
    const CashAdjustment *stored = m_modify ? m_campaign->getCashAdjustment(m_objectId, TypeID::ById) : nullptr;
    // The revision is taken when the form is filled, so that storeCash can tell the check which
    // state the user's changes started from.
    if (stored)
        m_startedFrom = m_campaign->getRevision(ObjectType::CashAdjustment, stored->getId());
    // A new adjustment starts in the first payment mode, active or not.
    const PaymentMode *mode = stored ? stored->getPaymentMode() : m_campaign->getPaymentMode(0, TypeID::ByPosition);
    m_amount->setAmount(stored ? stored->getAmount() : Amount(1));
    m_date->setDate(stored ? stored->getDate() : QDate::currentDate());
    m_reason->setPlainText(stored ? stored->getInformations() : QString());
    // An inactive mode is not listed: it is kept as an entry of its own.
    if (mode && !ChoiceEntries::select(m_paymentMode, mode->getId())) {
        ChoiceEntries::addApart(m_paymentMode, *mode, mode->getName());
        // The entry just added is the last one: with three modes listed, the count is now 4 and
        // the index 3.
        m_paymentMode->setCurrentIndex(m_paymentMode->count() - 1);
    }
    m_amount->focusAndSelectAll();
}

bool frmAdjustment::refuse(const QString &p_title, const QString &p_text, QWidget *p_focus)
{
    return Refusal::refuse(this, p_title, p_text, p_focus);
}

// Converts the entered quantity to the product's unit, in which the adjustment is stored. An empty
// result means that the user has already been told why, so the caller just stops.
std::optional<Quantity> frmAdjustment::convertedQuantity()
{
    const Product *product = m_campaign->getProduct(m_objectId, TypeID::ById);
    // The unit list is editable, so its text may match no unit; the null that results is refused
    // below.
    const Unit *chosen = chosenUnit(*m_unit, *m_campaign);
    if (!chosen || !product) {
        refuse(windowTitle(), tr("Error : the unit is not valid."), m_unit);
        return std::nullopt;
    }
    const UnitConversion converted = chosen->conversionTo(m_quantity->quantity(), product->getUnit());
    if (!converted.ok()) {
        // The focus goes to the field that caused the fault. The cast gives both branches a common
        // type, which two different widget pointers lack.
        refuse(windowTitle(), converted.faultText(),
               converted.quantityAtFault() ? static_cast<QWidget *>(m_quantity) : m_unit);
        return std::nullopt;
    }
    return converted.quantity();
}

bool frmAdjustment::storeStock()
{
    const std::optional<Quantity> quantity = convertedQuantity();
    if (!quantity)
        return false;
    const Product *product = m_campaign->getProduct(m_objectId, TypeID::ById);
    // Created before the campaign is changed, so that it is there while the adjustment is added.
    StoreCheck check(*m_campaign, this, windowTitle());
    const StockAdjustment *added =
        m_campaign->addStockAdjustment(product, *quantity, m_date->date(), m_reason->toPlainText());
    // Asked before the null test, so that a refused store ends here without the general message as
    // well.
    if (check.refused())
        return false;
    // The result of refuse is returned as that of the store, so it has to be false for the dialog
    // to stay open.
    if (!added)
        return refuse(windowTitle(), tr("Error : unable to add the adjustment."), m_quantity);
    m_adjustmentId = added->getId();
    m_campaign->recalculateAmounts();
    return true;
}

bool frmAdjustment::storeCash()
{
    const PaymentMode *mode = m_campaign->getPaymentMode(ChoiceEntries::chosenId(*m_paymentMode), TypeID::ById);
    StoreCheck check(*m_campaign, this, windowTitle());
    if (!m_modify) {
        const CashAdjustment *added =
            m_campaign->addCashAdjustment(m_amount->amount(), mode, m_date->date(), m_reason->toPlainText());
        if (check.refused())
            return false;
        if (!added)
            return refuse(windowTitle(), tr("Error : unable to add the adjustment."), m_amount);
        m_adjustmentId = added->getId();
        m_campaign->recalculateAmounts();
        return true;
    }
    // Looked up again because the adjustment may have been removed while the dialog was open.
    CashAdjustment *stored = m_campaign->getCashAdjustment(m_objectId, TypeID::ById);
    if (!stored) {
        Prompt::ask(this, QMessageBox::Warning, windowTitle(), tr("This adjustment no longer exists in the campaign."),
                    QMessageBox::Ok);
        return false;
    }
    check.showStoredWith(EditConflict::describer(*m_campaign));
    // The check gets the object before the first setter changes it, with the revision noted by
    // loadCash.
    check.keep(stored, m_startedFrom);
    stored->setAmount(m_amount->amount());
    stored->setPaymentMode(mode);
    stored->setDate(m_date->date());
    stored->setInformations(m_reason->toPlainText());
    // The amounts are recalculated once all four values are set, and the adjustment is saved after
    // that.
    m_campaign->recalculateAmounts();
    stored->save();
    if (check.refused())
        return false;
    m_adjustmentId = stored->getId();
    return true;
}

// Closes the dialog only when the store succeeds; after a refusal it stays open with what was
// typed.
void frmAdjustment::accept()
{
    if (ChangeInDoubt::refusesStore(this))
        return;
    const ObjectType type = m_kind == Kind::Stock ? ObjectType::StockAdjustment : ObjectType::CashAdjustment;
    // Registered before anything is stored, with the kind of object this dialog creates and a
    // callback that takes over its id.
    ChangeInDoubt::of(this, *m_campaign)
        .onSettled(ChangeInDoubt::closesWhenStored(this, {type, [this](quint32 p_id) { m_adjustmentId = p_id; }}));
    if (m_reason->toPlainText().isEmpty()) {
        refuse(headerText(), tr("You must enter a reason for the adjustment."), m_reason);
        return;
    }
    AmountEdit *value = m_kind == Kind::Stock ? m_quantity : m_amount;
    // Only zero is refused: -3 is a valid adjustment that takes three out.
    if (value->doubleValue() == 0) {
        refuse(headerText(), tr("You cannot enter a null adjustment."), value);
        return;
    }
    if (m_kind == Kind::Stock ? storeStock() : storeCash())
        KELVORDialog::accept();
}
