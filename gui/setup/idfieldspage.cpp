/*
 * Builds a page with one field for every object type, each made by the caller's function, and lays
 * out those named in two tables as two columns of labelled rows. The constructor first creates all
 * the fields hidden and stores them by slot, then each row picks its field by its type and shows
 * it. A field without a row stays a hidden child that fieldAt() can still return.
 */
#include "setup/idfieldspage.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <span>

namespace {

using KELVOR::ObjectType;

// The type's numeric value is the slot of its field in m_fields. The label is the untranslated
// source text: QT_TRANSLATE_NOOP only marks it for the translation tools, and the constructor
// translates it when the page is built.
struct IdRow
{
    const char *label;
    ObjectType type;
};

// Two columns of rows, as the pages show them.
const IdRow kLeft[] = {
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Customers :"), ObjectType::Customer},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Vendors :"), ObjectType::Vendor},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Donators :"), ObjectType::Donator},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "PLUs :"), ObjectType::PLU},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Products :"), ObjectType::Product},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Services :"), ObjectType::Service},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Customers Categories :"), ObjectType::CustomerCat},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Vendors Categories :"), ObjectType::VendorCat},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Products Categories :"), ObjectType::ProductCat},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "PLU Cats :"), ObjectType::PLUCat},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Orders :"), ObjectType::Order},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Orders2 :"), ObjectType::Order2},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Payments :"), ObjectType::Payment},
};
// Rows appear in the order written here. A type belongs in one row of one table only, since it has
// a single field.
const IdRow kRight[] = {
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Donations :"), ObjectType::Donation},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Payment Modes :"), ObjectType::PaymentMode},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Suppliers :"), ObjectType::Supplier},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Taxes :"), ObjectType::Tax},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Users :"), ObjectType::User},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Deliveries:"), ObjectType::Delivery},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Deliveries2:"), ObjectType::Delivery2},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Stock Adjustments :"), ObjectType::StockAdjustment},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Cash Adjustments :"), ObjectType::CashAdjustment},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Other Expenses :"), ObjectType::Expense},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Units :"), ObjectType::Unit},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "Discounts :"), ObjectType::Discount},
};

} // namespace

IdFieldsPage::IdFieldsPage(const QString &p_explanation, const char *p_prefix, const MakeField &p_make,
                           QWidget *p_parent)
    : QWidget(p_parent)
{
    // p_make is called once per slot and has to return a new widget each time, which the page then
    // owns. Prefix and slot form the object name: "id" and slot 3 would give "id3".
    for (int slot = 0; slot < KELVOR::NumberOfObjectTypes; ++slot) {
        QWidget *field = p_make();
        field->setObjectName(QString::fromLatin1(p_prefix) + QString::number(slot));
        field->setParent(this);
        // A child outside every layout would otherwise be drawn in the page's top left corner,
        // over the explanation.
        field->hide();
        m_fields[size_t(slot)] = field;
    }

    auto *column = new QVBoxLayout(this);
    auto *explanation = new QLabel(p_explanation);
    explanation->setObjectName(QString::fromLatin1(p_prefix) + QStringLiteral("Explanation"));
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    column->addSpacing(5);
    auto *forms = new QHBoxLayout;
    column->addLayout(forms);
    // Spans let one loop serve both arrays, though they differ in length: 13 rows on the left, 12
    // on the right.
    for (const std::span<const IdRow> rows : {std::span<const IdRow>(kLeft), std::span<const IdRow>(kRight)}) {
        auto *form = new QFormLayout;
        forms->addLayout(form);
        for (const IdRow &row : rows) {
            QWidget *field = m_fields[size_t(row.type)];
            // The context has to be the one given in the tables' QT_TRANSLATE_NOOP, or the
            // translation is not found and the source text is shown.
            form->addRow(QCoreApplication::translate("frmCampaignProperties", row.label), field);
            // Undoes the explicit hide() above, which would otherwise keep the field invisible
            // even when the page is shown.
            field->show();
        }
    }
    // Takes up the spare height, so the rows stay together at the top.
    column->addStretch(30);
}

// The slot is the number used in the object name. Values outside the range, such as -1 or
// NumberOfObjectTypes itself, give a null pointer, so callers have to check for it.
QWidget *IdFieldsPage::fieldAt(int p_slot) const
{
    return p_slot >= 0 && p_slot < KELVOR::NumberOfObjectTypes ? m_fields[size_t(p_slot)] : nullptr;
}
