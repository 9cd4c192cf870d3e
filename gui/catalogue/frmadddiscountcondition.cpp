/*
 * Asks for the bounds of a discount condition and, where its type needs one, for the object they
 * apply to, then makes a DiscountCondition of them on OK. The rows table drives the form: rowOf
 * gives the object kind, label and decimals from which createUI lays out the fields, and
 * namesObject reads the same table for the checks. accept refuses incomplete entries before build
 * picks the constructor for the type, so build can count on an object wherever the type names one.
 */
#include "catalogue/frmadddiscountcondition.h"

#include "catalogue/refusal.h"

#include "catalogue/objectchoice.h"

#include "foundation/amountedit.h"
#include "foundation/formbuilder.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "people/discountcondition.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

using namespace KELVOR;

namespace {

using Type = DiscountConditionType;

/** What each condition type asks: its object (and the label of its row), the decimals of
 *  its bounds. */
struct ConditionRow
{
    Type type;
    // Empty when the condition applies to no particular object; namesObject and createUI go by
    // this alone.
    std::optional<ObjectChoice::Kind> object;
    // Null when there is no object. Otherwise it is marked for translation in the dialog's own
    // context, so that tr finds it when the form is built.
    const char *label;
    int decimals;
};

// The rows stand in the order of the enumerators' values, because rowOf uses the value as an
// index. A type added to the enumeration needs its row at the same place.
constexpr ConditionRow rows[] = {
    {Type::RequiredAmount, std::nullopt, nullptr, 2},
    {Type::RequiredPLU, ObjectChoice::Kind::PLU, QT_TRANSLATE_NOOP("frmAddDiscountCondition", "PLU :"), 0},
    {Type::RequiredAnyPLU, std::nullopt, nullptr, 0},
    {Type::RequiredPLUCategory, ObjectChoice::Kind::PLUCategory,
     QT_TRANSLATE_NOOP("frmAddDiscountCondition", "PLU Category :"), 0},
    {Type::RequiredProduct, ObjectChoice::Kind::Product, QT_TRANSLATE_NOOP("frmAddDiscountCondition", "Product :"), 4},
    {Type::RequiredProductCategory, ObjectChoice::Kind::ProductCategory,
     QT_TRANSLATE_NOOP("frmAddDiscountCondition", "Product Category :"), 4},
    {Type::RequiredService, ObjectChoice::Kind::Service, QT_TRANSLATE_NOOP("frmAddDiscountCondition", "Service :"), 0},
};

// A value outside the table falls back to the first row, the required amount: with seven rows, 7
// or -1 gives row 0 and so a form without an object.
const ConditionRow &rowOf(Type p_type)
{
    const int index = int(p_type);
    return rows[index >= 0 && index < int(std::size(rows)) ? index : 0];
}

} // namespace

// The focus is set after createUI, which creates the fields. It goes to the object list for a
// single PLU and to the minimum for the other types.
frmAddDiscountCondition::frmAddDiscountCondition(DiscountConditionType p_type, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, nullptr, p_parent), m_type(p_type),
      m_result(std::make_unique<DiscountCondition>()), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmAddDiscountCondition"));
    createUI();
    connect(this, &KELVORDialog::btnOKClicked, this, &frmAddDiscountCondition::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmAddDiscountCondition::reject);
    if (m_type == Type::RequiredPLU)
        m_objects->setFocus();
    else
        m_minimum->focusAndSelectAll();
}

// Defined where DiscountCondition is complete, as the unique_ptr in the header must be able to
// delete it.
frmAddDiscountCondition::~frmAddDiscountCondition() = default;

bool frmAddDiscountCondition::namesObject(DiscountConditionType p_type)
{
    return rowOf(p_type).object.has_value();
}

void frmAddDiscountCondition::createUI()
{
    setHeaderText(tr("Add Condition"));
    setWindowTitle(headerText());
    const ConditionRow &row = rowOf(m_type);
    m_objects = new QComboBox(this);
    m_objects->setObjectName(QStringLiteral("m_objects"));
    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("m_find"));
    m_choice = new ObjectChoice(m_objects, m_find, m_campaign);

    FormBuilder form(centralWidget());
    m_typeLabel = form.field<QLabel>(tr("&Type :"), "m_typeLabel");
    m_typeLabel->setText(getLiteralDiscountConditionType(m_type));
    QFont bold = m_typeLabel->font();
    bold.setBold(true);
    m_typeLabel->setFont(bold);
    if (row.object) {
        m_choice->fill(*row.object);
        form.row(tr(row.label), ObjectChoice::row(m_objects, m_find), "m_objectRow");
        // The row holds a container with the list and the button, so the label is tied to the list
        // itself.
        if (auto *label = qobject_cast<QLabel *>(centralWidget()->findChild<QLabel *>(QStringLiteral("m_objectRowLabel"))))
            label->setBuddy(m_objects);
    } else {
        m_objects->hide();
        m_find->hide();
    }
    // Both bounds take the decimals of the row: a PLU is counted in whole units, while a product
    // can be bounded at 0.25, for example.
    m_minimum = form.row(tr("M&inimum :"), new AmountEdit(row.decimals), "m_minimum");
    m_maximum = form.row(tr("M&aximum :"), new AmountEdit(row.decimals), "m_maximum");
    for (AmountEdit *bound : {m_minimum, m_maximum}) {
        bound->setToolTip(tr("0 if none"));
        if (m_type == Type::RequiredAmount) {
            // The sign is read without a check, so the dialog needs a campaign that has a currency
            // when it asks for an amount.
            bound->setPrefix(m_campaign->getCurrency()->getSign() + QLatin1Char(' '));
            bound->setTop(9999999);
        }
    }
    auto *find = new QAction(this);
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    addAction(find);
    connect(find, &QAction::triggered, this, &frmAddDiscountCondition::findObject);
}

void frmAddDiscountCondition::findObject()
{
    // Ctrl+F works in the whole dialog, so a type without an object has to be stopped here: its
    // list is hidden and was not filled.
    if (namesObject(m_type))
        m_choice->find();
}

bool frmAddDiscountCondition::refuse(const QString &p_text, QWidget *p_focus)
{
    return Refusal::refuse(this, headerText(), p_text, p_focus);
}

std::unique_ptr<DiscountCondition> frmAddDiscountCondition::build() const
{
    // Negative input becomes 0 before the conversion to unsigned; -1 would otherwise turn into
    // 4294967295 on a 32-bit uint.
    const auto whole = [](const AmountEdit *p_field) { return uint(qMax(0, p_field->intValue())); };
    CampaignObject *object = m_choice->current();
    // The type of the arguments selects the constructor, and with it the kind of condition:
    // amounts, plain quantities, or an object with its bounds. That is why any PLU is given as
    // Quantity, and why each object is cast to its own class.
    switch (m_type) {
    case Type::RequiredAmount:
        return std::make_unique<DiscountCondition>(m_minimum->amount(), m_maximum->amount());
    case Type::RequiredAnyPLU:
        return std::make_unique<DiscountCondition>(Quantity(m_minimum->intValue()), Quantity(m_maximum->intValue()));
    case Type::RequiredPLU:
        return std::make_unique<DiscountCondition>(static_cast<PLU *>(object), whole(m_minimum), whole(m_maximum),
                                                   m_campaign);
    case Type::RequiredPLUCategory:
        return std::make_unique<DiscountCondition>(static_cast<PLUCat *>(object), whole(m_minimum),
                                                   whole(m_maximum), m_campaign);
    case Type::RequiredProduct:
        return std::make_unique<DiscountCondition>(static_cast<Product *>(object), m_minimum->quantity(),
                                                   m_maximum->quantity(), m_campaign);
    case Type::RequiredProductCategory:
        return std::make_unique<DiscountCondition>(static_cast<ProductCat *>(object), m_minimum->quantity(),
                                                   m_maximum->quantity(), m_campaign);
    case Type::RequiredService:
        return std::make_unique<DiscountCondition>(static_cast<Service *>(object), whole(m_minimum),
                                                   whole(m_maximum), m_campaign);
    }
    return std::make_unique<DiscountCondition>();
}

void frmAddDiscountCondition::accept()
{
    // One bound is enough: 0 and 5 passes as a maximum alone, 5 and 0 as a minimum alone.
    if (m_minimum->doubleValue() == 0 && m_maximum->doubleValue() == 0) {
        refuse(tr("Please enter a minimum or a maximum."), m_minimum);
        return;
    }
    // build casts the object and passes it on without a test, so a missing one has to be refused
    // before.
    if (namesObject(m_type) && !m_choice->current()) {
        refuse(tr("Please select an object."), m_objects);
        return;
    }
    m_result = build();
    KELVORDialog::accept();
}
