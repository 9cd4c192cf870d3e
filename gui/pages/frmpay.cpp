/*
 * Edits the figures of a pay scheme through one static table, whose entries each tie a form row to
 * the getter and setter it works on. The fields are made in table order, so one index names both a
 * field and its entry when the form is filled and when OK writes it back. Copying between two
 * schemes walks the same table without a dialog, so a figure added there is shown, written and
 * copied alike.
 */
#include "pages/frmpay.h"

#include "foundation/amountedit.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"

#include "campaign/amount.h"
#include "people/pay.h"

#include <QPushButton>

using namespace KELVOR;

namespace {

/** One figure of the scheme: an amount, or a number (hours, per cent) kept as a float,
 *  with the decimals its field takes. */
struct PayField
{
    const char *label;
    const char *name;
    // An entry has either the amount pair or the number pair set, and the other pair null. The
    // loops test one pointer and, when it is null, call through the other pair, so an entry with
    // neither would call a null member pointer.
    Amount (Pay::*getAmount)() const;
    void (Pay::*setAmount)(const Amount &);
    float (Pay::*getNumber)() const;
    void (Pay::*setNumber)(float);
    int decimals;
};

PayField amountField(const char *p_label, const char *p_name, Amount (Pay::*p_get)() const,
                     void (Pay::*p_set)(const Amount &))
{
    return {p_label, p_name, p_get, p_set, nullptr, nullptr, 2};
}

PayField numberField(const char *p_label, const char *p_name, float (Pay::*p_get)() const, void (Pay::*p_set)(float))
{
    return {p_label, p_name, nullptr, nullptr, p_get, p_set, 2};
}

/** A percentage applies as typed: its field takes the decimals of a tax rate. */
PayField percentField(const char *p_label, const char *p_name, float (Pay::*p_get)() const, void (Pay::*p_set)(float))
{
    return {p_label, p_name, nullptr, nullptr, p_get, p_set, AmountEdit::PercentPrecision};
}

// The order here is the order of the rows and of m_fields. The labels are only marked for
// translation: the list is built once, while tr() in createUI looks them up for each dialog, which
// needs the context given here to be the class name.
const QList<PayField> &payFields()
{
    // Static, so that the references to entries taken by the loops stay valid after the call.
    static const QList<PayField> fields{
        amountField(QT_TRANSLATE_NOOP("frmPay", "Hourly Rate :"), "m_hourlyRate", &Pay::getHourlyRate,
                    &Pay::setHourlyRate),
        numberField(QT_TRANSLATE_NOOP("frmPay", "Number Of Hours :"), "m_numberOfHours", &Pay::getNumberOfHours,
                    &Pay::setNumberOfHours),
        amountField(QT_TRANSLATE_NOOP("frmPay", "Base Salary :"), "m_baseSalary", &Pay::getBaseSalary,
                    &Pay::setBaseSalary),
        percentField(QT_TRANSLATE_NOOP("frmPay", "Own Gross Sales Percentage :"), "m_ownGrossSales",
                    &Pay::getOwnGrossSalesPercentage,
                    &Pay::setOwnGrossSalesPercentage),
        percentField(QT_TRANSLATE_NOOP("frmPay", "Own Profits Percentage :"), "m_ownProfits",
                    &Pay::getOwnProfitsPercentage,
                    &Pay::setOwnProfitsPercentage),
        percentField(QT_TRANSLATE_NOOP("frmPay", "Gross Sales Percentage :"), "m_allGrossSales",
                    &Pay::getAllGrossSalesPercentage,
                    &Pay::setAllGrossSalesPercentage),
        amountField(QT_TRANSLATE_NOOP("frmPay", "Amount On Each Own Product Sold :"), "m_eachOwnPLU",
                    &Pay::getAmountOnEachOwnPLU,
                    &Pay::setAmountOnEachOwnPLU),
        amountField(QT_TRANSLATE_NOOP("frmPay", "Amount On Each Own Order Sold :"), "m_eachOwnOrder",
                    &Pay::getAmountOnEachOwnOrder,
                    &Pay::setAmountOnEachOwnOrder),
        amountField(QT_TRANSLATE_NOOP("frmPay", "Amount On Each Product Sold :"), "m_eachPLU", &Pay::getAmountOnEachPLU,
                    &Pay::setAmountOnEachPLU),
        amountField(QT_TRANSLATE_NOOP("frmPay", "Amount On Each Order Sold :"), "m_eachOrder",
                    &Pay::getAmountOnEachOrder,
                    &Pay::setAmountOnEachOrder),
    };
    return fields;
}

} // namespace

// The scheme is read during construction and written on OK, so p_pay must not be null and must
// outlive the dialog. A store is set afterwards with setStore.
frmPay::frmPay(Pay *p_pay, Campaign *p_campaign, const QString &p_title, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, p_campaign, p_parent), m_pay(p_pay), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmPay"));
    setHeaderText(p_title);
    setWindowTitle(p_title);
    // loadPay walks m_fields, which is empty until createUI has run; in the other order no figure
    // would be loaded.
    createUI();
    loadPay();
}

void frmPay::createUI()
{
    FormBuilder form(centralWidget());
    for (const PayField &field : payFields()) {
        auto *edit = form.row(tr(field.label), new AmountEdit(field.decimals), field.name);
        edit->setTop(1000000);
        m_fields.append(edit);
    }
    m_btnReset = new QPushButton(InstallPaths::icon(QStringLiteral("clear.png")), tr("&Reset"));
    m_btnReset->setObjectName(QStringLiteral("m_btnReset"));
    insertButton(m_btnReset, 0);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmPay::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmPay::reject);
    connect(m_btnReset, &QPushButton::clicked, this, &frmPay::resetPay);
}

void frmPay::loadPay()
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const PayField &field = payFields().at(i);
        // Entry 0, the hourly rate, has an amount getter and goes through setAmount. Entry 1, the
        // number of hours, has none there, so its float goes through setDoubleValue.
        if (field.getAmount)
            m_fields.at(i)->setAmount((m_pay->*field.getAmount)());
        else
            m_fields.at(i)->setDoubleValue((m_pay->*field.getNumber)());
    }
}

void frmPay::resetPay()
{
    // A zero is the same for amounts and numbers, so the table is not needed here. as_const keeps
    // the loop from detaching the list.
    for (AmountEdit *field : std::as_const(m_fields))
        field->setDoubleValue(0);
}

void frmPay::accept()
{
    // The store takes no arguments, so the figures must be in the scheme before it is called.
    // After a refusal, the next OK writes every field again and asks the store again.
    for (int i = 0; i < m_fields.size(); ++i) {
        const PayField &field = payFields().at(i);
        if (field.setAmount)
            (m_pay->*field.setAmount)(m_fields.at(i)->amount());
        else
            (m_pay->*field.setNumber)(float(m_fields.at(i)->doubleValue()));
    }
    // An empty std::function tests false, so without a store the dialog simply closes; calling it
    // unset would throw.
    if (m_store && !m_store())
        return;
    KELVORDialog::accept();
}

void frmPay::copyFigures(const Pay &p_from, Pay &p_to)
{
    // Values pass straight from getter to setter, so neither the decimals nor the upper limit of
    // the fields applies to them.
    for (const PayField &field : payFields()) {
        if (field.setAmount)
            (p_to.*field.setAmount)((p_from.*field.getAmount)());
        else
            (p_to.*field.setNumber)((p_from.*field.getNumber)());
    }
}
