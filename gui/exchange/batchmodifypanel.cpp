/*
 * Builds the modify form for one object type from its BatchFields entry, validates what the user
 * enabled and hands the values to the type's writer. Choice and tax entries are tied to campaign
 * objects through id lists filled in parallel with the widgets, so an entry's position leads to an
 * id and the id to the object. The accessors read the widgets live, so check, choicesExist and
 * write see whatever the form holds when they are called.
 */
#include "exchange/batchmodifypanel.h"

#include "exchange/batchmodifyfields.h"

#include "foundation/amountedit.h"
#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/prompt.h"

#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "campaign/quantity.h"
#include "catalogue/tax.h"

#include <QCheckBox>

#include <algorithm>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>

using KELVOR::ObjectType;

namespace {

/** The type of the objects a choice kind lists (see fillChoiceComboBox). */
struct ListedKind
{
    int kind;
    ObjectType type;
};
// The choice kinds whose entries are campaign objects, with the type needed to look them up. The
// numbers must equal the constants used in the rows of batchmodifyfields.cpp.
const ListedKind kListedKinds[] = {
    {9, ObjectType::CustomerCat}, {10, ObjectType::VendorCat},  {11, ObjectType::ProductCat}, {12, ObjectType::PLUCat},
    {13, ObjectType::Supplier},   {14, ObjectType::PaymentMode}, {20, ObjectType::Customer},  {21, ObjectType::Vendor},
};

// Null means the kind is a fixed list, with no objects or ids behind its entries.
const ListedKind *listedKind(int p_kind)
{
    for (const ListedKind &listed : kListedKinds) {
        if (listed.kind == p_kind)
            return &listed;
    }
    return nullptr;
}

// Provides tr in the context frmBatchProcessing, the one the table's strings are marked with;
// under another context their translations would not be found.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(frmBatchProcessing)
};

// Relies on Choice1 to Choice3 being consecutive in BatchField: Choice3 gives 2, the third box in
// m_choices. Only meaningful for a field that passes isChoice.
int choiceNumber(BatchField p_field)
{
    return int(p_field) - int(BatchField::Choice1);
}

// Works the same way for the amount editors: Amount4 gives 3.
int amountNumber(BatchField p_field)
{
    return int(p_field) - int(BatchField::Amount1);
}

// A range test, so a new enumerator placed between Choice1 and Choice3 would count as a choice
// box.
bool isChoice(BatchField p_field)
{
    return p_field >= BatchField::Choice1 && p_field <= BatchField::Choice3;
}

bool isAmount(BatchField p_field)
{
    return p_field >= BatchField::Amount1 && p_field <= BatchField::Amount4;
}

} // namespace

BatchModifyPanel::BatchModifyPanel(ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : QGroupBox(p_parent), m_type(p_type), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("m_modifyPanel"));
    createUI();
}

void BatchModifyPanel::createUI()
{
    // Every editor is made; only the type's are placed, the others stay hidden children.
    const auto named = [this](auto *p_widget, const QString &p_name) {
        p_widget->setObjectName(p_name);
        p_widget->hide();
        return p_widget;
    };
    m_name = named(new QLineEdit(this), QStringLiteral("m_name"));
    m_firstName = named(new QLineEdit(this), QStringLiteral("m_firstName"));
    for (int i = 0; i < 3; ++i) {
        // The box is created without a parent, so the panel takes ownership here.
        QComboBox *choice = FormBuilder::newChoiceBox();
        choice->setParent(this);
        m_choices << named(choice, QStringLiteral("m_choice%1").arg(i + 1));
        m_choiceIds << QList<quint32>();
        // TimePeriod marks a box that lists no campaign objects; choicesExist skips such boxes.
        // Rows with an object kind replace it below.
        m_choiceTypes << ObjectType::TimePeriod;
    }
    const QString prefix = m_campaign ? m_campaign->getCurrency()->getSign() + QLatin1Char(' ') : QString();
    for (int i = 0; i < 4; ++i) {
        AmountEdit *amount = named(new AmountEdit(2, this), QStringLiteral("m_amount%1").arg(i + 1));
        amount->setTop(100000);
        amount->setPrefix(prefix);
        amount->setAmount(KELVOR::Amount(0));
        m_amounts << amount;
    }
    m_date = named(new QDateEdit(QDate::currentDate(), this), QStringLiteral("m_date"));
    m_date->setCalendarPopup(true);
    m_taxes = named(new QListWidget(this), QStringLiteral("m_taxes"));
    m_taxes->setSelectionMode(QAbstractItemView::MultiSelection);
    m_taxes->setMaximumHeight(75);
    m_inCatalogue = named(new QCheckBox(this), QStringLiteral("m_inCatalogue"));

    auto *grid = new QGridLayout(this);
    const BatchFields *fields = BatchFields::of(m_type);
    // A type without an entry gets an empty list and thus an empty form.
    for (const BatchRow &row : fields ? fields->rows : QList<BatchRow>()) {
        // Taken before the row is appended, so the first row is 0. The number is the grid line and
        // also the index in m_enable and m_placed, which must grow together.
        const int number = int(m_placed.size());
        QWidget *field = editor(row.field);
        auto *enable = new QCheckBox(Text::tr(row.label), this);
        enable->setObjectName(QStringLiteral("m_enable%1").arg(number));
        grid->addWidget(enable, number, 0);
        grid->addWidget(field, number, 1);
        field->show();
        // Matches the unchecked enable box; from here on the toggled signal keeps the two in step.
        field->setEnabled(false);
        connect(enable, &QCheckBox::toggled, field, &QWidget::setEnabled);
        m_enable << enable;
        m_placed << row.field;

        if (row.field == BatchField::Taxes) {
            QList<unsigned int> positions;
            fillTaxList(m_taxes, &positions, m_campaign);
            // fillTaxList reports positions in the campaign, which can shift when taxes are added
            // or removed, so ids are stored instead.
            for (unsigned int position : positions)
                m_taxIds << m_campaign->getTax(position)->getId();
        } else if (isChoice(row.field)) {
            const int choice = choiceNumber(row.field);
            if (row.kind == -1) {
                m_choices[choice]->addItems({Text::tr(QT_TRANSLATE_NOOP("frmBatchProcessing", "Paid")),
                                             Text::tr(QT_TRANSLATE_NOOP("frmBatchProcessing", "Not Paid"))});
            } else if (const ListedKind *listed = listedKind(row.kind)) {
                // Entry n of the box belongs to positions[n] and so to id n of this choice. chosen
                // depends on that match, so the entries must not be sorted or extended afterwards.
                QList<unsigned int> positions;
                fillChoiceComboBox(m_choices[choice], &positions, unsigned(row.kind), m_campaign);
                m_choiceTypes[choice] = listed->type;
                for (unsigned int position : positions)
                    m_choiceIds[choice] << m_campaign->getObjectByType(listed->type, position)->getId();
            } else {
                fillChoiceComboBox(m_choices[choice], nullptr, unsigned(row.kind), nullptr);
            }
        }
    }
    grid->setColumnStretch(1, 1);
}

QWidget *BatchModifyPanel::editor(BatchField p_field) const
{
    if (isChoice(p_field))
        return m_choices.at(choiceNumber(p_field));
    if (isAmount(p_field))
        return m_amounts.at(amountNumber(p_field));
    switch (p_field) {
    case BatchField::Name: return m_name;
    case BatchField::FirstName: return m_firstName;
    case BatchField::Date: return m_date;
    case BatchField::Taxes: return m_taxes;
    default: return m_inCatalogue;
    }
}

// A field the type has no row for is not found and counts as not enabled, so writers and checks
// may ask about any field.
bool BatchModifyPanel::enabled(BatchField p_field) const
{
    const qsizetype row = m_placed.indexOf(p_field);
    return row >= 0 && m_enable.at(row)->isChecked();
}

QString BatchModifyPanel::text(BatchField p_field) const
{
    return p_field == BatchField::FirstName ? m_firstName->text() : m_name->text();
}

int BatchModifyPanel::index(BatchField p_field) const
{
    return m_choices.at(choiceNumber(p_field))->currentIndex();
}

// Resolves the current entry through its stored id at each call. Boxes with fixed lists have no
// ids, so the range test returns null for them.
KELVOR::CampaignObject *BatchModifyPanel::chosen(BatchField p_field) const
{
    const int choice = choiceNumber(p_field);
    const int entry = m_choices.at(choice)->currentIndex();
    if (entry < 0 || entry >= m_choiceIds.at(choice).size())
        return nullptr;
    return m_campaign->getObject(m_choiceTypes.at(choice), m_choiceIds.at(choice).at(entry), KELVOR::TypeID::ById);
}

KELVOR::Amount BatchModifyPanel::amount(BatchField p_field) const
{
    return m_amounts.at(amountNumber(p_field))->amount();
}

KELVOR::Quantity BatchModifyPanel::quantity(BatchField p_field) const
{
    return m_amounts.at(amountNumber(p_field))->quantity();
}

QDate BatchModifyPanel::date() const
{
    return m_date->date();
}

bool BatchModifyPanel::inCatalogue() const
{
    return m_inCatalogue->isChecked();
}

// Looks at the check marks, not at the list's selection. A tax whose id is no longer found is left
// out; choicesExist reports that case.
QList<const KELVOR::Tax *> BatchModifyPanel::checkedTaxes() const
{
    QList<const KELVOR::Tax *> taxes;
    for (int row = 0; row < m_taxes->count() && row < m_taxIds.size(); ++row) {
        if (m_taxes->item(row)->checkState() != Qt::Checked)
            continue;
        if (const KELVOR::Tax *tax = m_campaign->getTax(m_taxIds.at(row), KELVOR::TypeID::ById))
            taxes << tax;
    }
    return taxes;
}

bool BatchModifyPanel::choicesExist() const
{
    for (int choice = 0; choice < m_choices.size(); ++choice) {
        const BatchField field = BatchField(int(BatchField::Choice1) + choice);
        // Fixed lists keep the TimePeriod mark and are passed over, since chosen would return null
        // for them although nothing is missing.
        if (enabled(field) && m_choiceTypes.at(choice) != ObjectType::TimePeriod && !chosen(field))
            return false;
    }
    if (!enabled(BatchField::Taxes))
        return true;
    for (int row = 0; row < m_taxes->count() && row < m_taxIds.size(); ++row) {
        if (m_taxes->item(row)->checkState() == Qt::Checked
            && !m_campaign->getTax(m_taxIds.at(row), KELVOR::TypeID::ById))
            return false;
    }
    return true;
}

// Amount editors also get their content selected, ready to be typed over.
void BatchModifyPanel::focus(BatchField p_field) const
{
    if (isAmount(p_field))
        m_amounts.at(amountNumber(p_field))->focusAndSelectAll();
    else
        editor(p_field)->setFocus();
}

bool BatchModifyPanel::check(const QString &p_title) const
{
    const auto inform = [&](const QString &p_text) {
        Prompt::ask(parentWidget(), QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
    };
    // Also true when no rows were placed, as none_of holds for an empty list. Past this point the
    // type is known to have an entry, which is why the lookup below needs no null test.
    if (std::none_of(m_enable.begin(), m_enable.end(), [](const QCheckBox *p_box) { return p_box->isChecked(); })) {
        inform(tr("Please enable at least one field to be modified."));
        return false;
    }
    // The amounts checked and written are those the fields show.
    if (AmountEdit *refused = AmountEdit::takeAll(this)) {
        inform(refused->errorText());
        refused->focusAndSelectAll();
        return false;
    }
    const BatchFields *fields = BatchFields::of(m_type);
    for (const BatchCheck &check : fields->checks) {
        // A comparison counts only if both amounts are to be written: with the cost price not
        // enabled, a price sold of 8 is not measured against it.
        if (!enabled(check.field) || (check.kind == BatchCheck::LowerAmount && !enabled(check.other)))
            continue;
        bool failing = false;
        bool question = false;
        switch (check.kind) {
        case BatchCheck::EmptyText: failing = text(check.field).isEmpty(); break;
        case BatchCheck::NegativeAmount: failing = amount(check.field) < KELVOR::Amount(0); break;
        case BatchCheck::ZeroAmount:
            question = true;
            failing = amount(check.field) == KELVOR::Amount(0);
            break;
        case BatchCheck::LowerAmount:
            question = true;
            failing = amount(check.field) < amount(check.other);
            break;
        case BatchCheck::NotPositive: failing = quantity(check.field) <= KELVOR::Quantity(0); break;
        case BatchCheck::NegativeQuantity: failing = quantity(check.field) < KELVOR::Quantity(0); break;
        // Tests only that an entry is selected; whether its object still exists is for
        // choicesExist to say.
        case BatchCheck::NoEntry: failing = index(check.field) < 0; break;
        case BatchCheck::InvalidDate: failing = !date().isValid(); break;
        }
        if (!failing)
            continue;
        // A confirmed question lets the remaining checks run.
        if (question
            && Prompt::ask(parentWidget(), QMessageBox::Question, p_title, Text::tr(check.message),
                           QMessageBox::Yes | QMessageBox::No)
                   == QMessageBox::Yes)
            continue;
        if (!question)
            inform(Text::tr(check.message));
        // Reached after a refusal or a question answered No; the latter shows no second message.
        focus(check.field);
        return false;
    }
    return true;
}

// Does not validate, so check has to succeed beforehand. The const panel can be applied to one
// object after another with the same values.
void BatchModifyPanel::write(KELVOR::CampaignObject &p_object) const
{
    if (const BatchFields *fields = BatchFields::of(m_type))
        fields->write(p_object, *this);
}
