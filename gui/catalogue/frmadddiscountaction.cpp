/*
 * Collects the value of a discount action and, for a discount by item, the object it applies to,
 * and makes a DiscountAction of them on OK. The constructor has createUI build the form once for
 * the given type and application. A change of object type goes through changeType to ObjectChoice,
 * whose current object and kind build reads later. accept checks the entries, takes the action
 * from build, sets the percentage or money on it and closes the dialog last, so a refused entry
 * leaves m_result as it was.
 */
#include "catalogue/frmadddiscountaction.h"

#include "catalogue/refusal.h"

#include "catalogue/objectchoice.h"

#include "foundation/amountedit.h"
#include "foundation/formbuilder.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "catalogue/service.h"
#include "people/discountaction.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace KELVOR;

namespace {

using Kind = ObjectChoice::Kind;

/** The object types an action can name, in the order of the list. */
const Kind kinds[] = {Kind::PLU, Kind::PLUCategory, Kind::Product, Kind::ProductCategory, Kind::Service};

} // namespace

// The type and application are fixed for the life of the dialog, as the form is laid out for them
// only once. createUI must run before the focus call, since it creates m_value.
frmAddDiscountAction::frmAddDiscountAction(DiscountType p_type, DiscountApplicationType p_application,
                                           Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, nullptr, p_parent), m_type(p_type),
      m_application(p_application), m_result(std::make_unique<DiscountAction>()), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmAddDiscountAction"));
    createUI();
    connect(this, &KELVORDialog::btnOKClicked, this, &frmAddDiscountAction::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmAddDiscountAction::reject);
    m_value->focusAndSelectAll();
}

// Defined here because the header only declares DiscountAction, while the unique_ptr needs the
// complete type to delete it.
frmAddDiscountAction::~frmAddDiscountAction() = default;

void frmAddDiscountAction::createUI()
{
    setHeaderText(tr("Add Action"));
    setWindowTitle(headerText());
    const bool byItem = m_application == DiscountApplicationType::ByItem;
    m_objectType = new QComboBox(this);
    m_objectType->setObjectName(QStringLiteral("m_objectType"));
    // The entries follow the order of kinds, as changeType uses the list's index to look up the
    // kind. A new entry has to take the same place in both.
    m_objectType->addItems({tr("PLU"), tr("PLU Category"), tr("Product"), tr("Product Category"), tr("Service")});
    m_objects = new QComboBox(this);
    m_objects->setObjectName(QStringLiteral("m_objects"));
    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("m_find"));
    m_choice = new ObjectChoice(m_objects, m_find, m_campaign);

    FormBuilder form(centralWidget());
    m_typeLabel = form.field<QLabel>(tr("&Type :"), "m_typeLabel");
    m_typeLabel->setText(getLiteralDiscountType(m_type));
    QFont bold = m_typeLabel->font();
    bold.setBold(true);
    m_typeLabel->setFont(bold);
    if (byItem) {
        m_choice->fill(Kind::PLU);
        form.row(tr("&Object Type :"), m_objectType, "m_objectType");
        form.row(tr("&Object :"), ObjectChoice::row(m_objects, m_find), "m_objectRow");
        if (auto *label = centralWidget()->findChild<QLabel *>(QStringLiteral("m_objectRowLabel")))
            label->setBuddy(m_objects);
    } else {
        // These widgets are children of the dialog but stand in no row of the form, so they would
        // show on top of it if they were not hidden.
        for (QWidget *unused : std::initializer_list<QWidget *>{m_objectType, m_objects, m_find})
            unused->hide();
    }
    m_value = form.row(tr("&Value :"), new AmountEdit(2), "m_value");
    if (m_type == DiscountType::Percentage) {
        m_value->setTop(100);
        m_value->setPrecision(AmountEdit::PercentPrecision);
    }
    auto *find = new QAction(this);
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    addAction(find);
    connect(find, &QAction::triggered, this, &frmAddDiscountAction::findObject);
    // Connected after the entries are added, so that adding them does not call changeType; the
    // fill for PLUs above matches the entry selected first.
    connect(m_objectType, &QComboBox::currentIndexChanged, this, &frmAddDiscountAction::changeType);
}

void frmAddDiscountAction::changeType()
{
    const int index = m_objectType->currentIndex();
    // The index is -1 when nothing is selected, and the list then stays as it is. Index 3, for
    // example, lists the product categories.
    if (index >= 0 && index < int(std::size(kinds)))
        m_choice->fill(kinds[index]);
}

void frmAddDiscountAction::findObject()
{
    m_choice->find();
}

bool frmAddDiscountAction::refuse(const QString &p_text, QWidget *p_focus)
{
    return Refusal::refuse(this, headerText(), p_text, p_focus);
}

std::unique_ptr<DiscountAction> frmAddDiscountAction::build() const
{
    CampaignObject *object = m_choice->current();
    if (m_application != DiscountApplicationType::ByItem || !object)
        return std::make_unique<DiscountAction>(m_type);
    // The casts check nothing at run time, so the kind has to be the one the list was last filled
    // with.
    switch (m_choice->kind()) {
    case Kind::PLU:
        return std::make_unique<DiscountAction>(static_cast<PLU *>(object), m_type, m_campaign);
    case Kind::PLUCategory:
        return std::make_unique<DiscountAction>(static_cast<PLUCat *>(object), m_type, m_campaign);
    case Kind::Product:
        return std::make_unique<DiscountAction>(static_cast<Product *>(object), m_type, m_campaign);
    case Kind::ProductCategory:
        return std::make_unique<DiscountAction>(static_cast<ProductCat *>(object), m_type, m_campaign);
    case Kind::Service:
        return std::make_unique<DiscountAction>(static_cast<Service *>(object), m_type, m_campaign);
    }
    return std::make_unique<DiscountAction>(m_type);
}

void frmAddDiscountAction::accept()
{
    const double value = m_value->doubleValue();
    // Zero is accepted for a price override, where it means a price of nothing; a rebate or
    // percentage of zero would lower nothing.
    if (value == 0 && m_type != DiscountType::PriceOverride) {
        refuse(tr("The value cannot be 0."), m_value);
        return;
    }
    if (value > 100 && m_type == DiscountType::Percentage) {
        refuse(tr("The value cannot be over 100 %."), m_value);
        return;
    }
    if (m_application == DiscountApplicationType::ByItem && !m_choice->current()) {
        refuse(tr("Please select an object."), m_objects);
        return;
    }
    // build gives the action its type and object but no value, so the value has to be set
    // afterwards, through the setter that matches the type.
    m_result = build();
    if (m_type == DiscountType::Percentage)
        m_result->setPercentage(float(value));
    else if (m_type == DiscountType::FixedRebate)
        m_result->setFixedAmount(m_value->amount());
    else
        m_result->setPriceOverride(m_value->amount());
    KELVORDialog::accept();
}
