/*
 * Builds a discount trigger from an object, a quantity and an optional reduction. createUI fills
 * the object list for PLUs, and changeType later refills it and adapts the decimals of the
 * quantity together. accept makes its checks in the order of the form, builds the trigger from the
 * object's kind and adds the reduction last. The result is held by value, so the pointer from
 * getTrigger is good only as long as the dialog lives.
 */
#include "catalogue/frmadddiscounttrigger.h"

#include "catalogue/refusal.h"

#include "catalogue/objectchoice.h"

#include "foundation/amountedit.h"
#include "foundation/formbuilder.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace KELVOR;

namespace {

using Kind = ObjectChoice::Kind;

/** The object types of the list, in its order, and the decimals of their quantities. */
struct TriggerRow
{
    Kind kind;
    int decimals;
};
// The rows follow the entries of the object type list, whose index changeType uses here: index 1
// is a product, with four decimals.
constexpr TriggerRow rows[] = {{Kind::PLU, 0}, {Kind::Product, 4}, {Kind::Service, 0}};

} // namespace

frmAddDiscountTrigger::frmAddDiscountTrigger(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, p_campaign, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmAddDiscountTrigger"));
    createUI();
    connect(this, &KELVORDialog::btnOKClicked, this, &frmAddDiscountTrigger::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmAddDiscountTrigger::reject);
}

void frmAddDiscountTrigger::createUI()
{
    setHeaderText(tr("Add Trigger"));
    setWindowTitle(headerText());
    m_objects = new QComboBox(this);
    m_objects->setObjectName(QStringLiteral("m_objects"));
    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("m_find"));
    m_choice = new ObjectChoice(m_objects, m_find, m_campaign);
    // PLU is the first entry of the type list, so the objects and the quantity without decimals
    // agree with it before any change of type.
    m_choice->fill(Kind::PLU);

    FormBuilder form(centralWidget());
    m_objectType = form.field<QComboBox>(tr("&Object Type :"), "m_objectType");
    m_objectType->addItems({tr("PLU"), tr("Product"), tr("Service")});
    form.row(tr("&Object :"), ObjectChoice::row(m_objects, m_find), "m_objectRow");
    if (auto *label = centralWidget()->findChild<QLabel *>(QStringLiteral("m_objectRowLabel")))
        label->setBuddy(m_objects);
    // The check of OK refuses what rounds below one; the field takes any quantity so that
    // half a kilogram can be given.
    m_quantity = form.row(tr("Quantity :"), new AmountEdit(0), "m_quantity");
    m_quantity->setIntValue(1);
    // The callback creates the type list and the value field that the lines below use, so they
    // have to come after this call.
    m_discountBox = form.group(tr("Discount on item"), "m_discountBox", [this](FormBuilder &p_box) {
        m_discountType = p_box.field<QComboBox>(tr("&Type :"), "m_discountType");
        m_value = p_box.row(tr("&Value :"), new AmountEdit(2), "m_value");
    });
    // An unchecked group box disables the fields inside it, so the reduction cannot be edited
    // until the box is checked.
    m_discountBox->setCheckable(true);
    m_discountBox->setChecked(false);
    // The list is read back by casting its index to DiscountType, so this order has to match the
    // values of the enumeration.
    for (DiscountType type : {DiscountType::Percentage, DiscountType::FixedRebate, DiscountType::PriceOverride})
        m_discountType->addItem(getLiteralDiscountType(type));
    // A percentage takes the decimals it is typed with; money takes cents.
    const auto followType = [this] {
        m_value->setPrecision(DiscountType(m_discountType->currentIndex()) == DiscountType::Percentage
                                  ? AmountEdit::PercentPrecision
                                  : 2);
    };
    // Called once by hand because the signal is connected only after the list is filled, and the
    // first type needs its decimals too.
    followType();
    connect(m_discountType, &QComboBox::currentIndexChanged, this, followType);

    auto *find = new QAction(this);
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    addAction(find);
    connect(find, &QAction::triggered, this, &frmAddDiscountTrigger::findObject);
    connect(m_objectType, &QComboBox::currentIndexChanged, this, &frmAddDiscountTrigger::changeType);
}

void frmAddDiscountTrigger::changeType()
{
    const int index = m_objectType->currentIndex();
    if (index < 0 || index >= int(std::size(rows)))
        return;
    // The list and the decimals change together, since a quantity typed for products may have
    // decimals that PLUs and services do not take.
    m_choice->fill(rows[index].kind);
    m_quantity->setPrecision(rows[index].decimals);
}

void frmAddDiscountTrigger::findObject()
{
    m_choice->find();
}

bool frmAddDiscountTrigger::refuse(const QString &p_text, QWidget *p_focus)
{
    return Refusal::refuse(this, headerText(), p_text, p_focus);
}

void frmAddDiscountTrigger::accept()
{
    // A quantity below 1 is refused here, which also keeps the conversion to unsigned for PLUs
    // further down from meeting a negative number.
    if (m_quantity->intValue() < 1) {
        refuse(tr("The quantity cannot be 0."), m_quantity);
        return;
    }
    CampaignObject *object = m_choice->current();
    if (!object) {
        refuse(tr("Please select an object."), m_objects);
        return;
    }
    // The type and value are read even when the box is unchecked, but they are checked and used
    // only when it is checked.
    const bool ownDiscount = m_discountBox->isChecked();
    const auto reduction = DiscountType(m_discountType->currentIndex());
    const double value = m_value->doubleValue();
    if (ownDiscount && value == 0 && reduction != DiscountType::PriceOverride) {
        refuse(tr("The value cannot be 0."), m_value);
        return;
    }
    // The limit holds for percentages only: 150 is refused as a percentage but accepted as a
    // rebate of 150 in money.
    if (ownDiscount && value > 100 && reduction == DiscountType::Percentage) {
        refuse(tr("The value cannot be over 100 %."), m_value);
        return;
    }
    // The class of the object selects the constructor. Products keep the decimals of their
    // quantity, while services and PLUs take the whole number; the default branch serves PLUs.
    switch (m_choice->kind()) {
    case Kind::Product:
        m_result = DiscountTrigger(static_cast<Product *>(object), m_quantity->quantity(), m_campaign);
        break;
    case Kind::Service:
        m_result = DiscountTrigger(static_cast<Service *>(object), Quantity(m_quantity->intValue()), m_campaign);
        break;
    default:
        m_result = DiscountTrigger(static_cast<PLU *>(object), uint(m_quantity->intValue()), m_campaign);
        break;
    }
    // The reduction is set after the trigger is assigned, as the assignment replaces the whole
    // object and would wipe out one set before.
    if (ownDiscount) {
        if (reduction == DiscountType::Percentage)
            m_result.setPercentage(float(value));
        else if (reduction == DiscountType::FixedRebate)
            m_result.setFixedAmount(m_value->amount());
        else
            m_result.setPriceOverride(m_value->amount());
    }
    KELVORDialog::accept();
}
