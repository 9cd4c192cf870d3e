/*
 * Closes the campaign's current period under a name the user types. Building the dialog already
 * tests whether a close is possible and disables OK if not. On OK, accept tests again, collects
 * the answers about pending orders, pending deliveries, unpaid sums and dates into a
 * PeriodClosing, and only then applies it. What follows depends on the outcome: a refusal leaves
 * the dialog open, a close the database did not keep ends it with a warning, and a success leads
 * to the inventory editor.
 */
#include "catalogue/frmclosecurrentperiod.h"

#include "catalogue/frmenterinventory.h"

#include "foundation/changenoticepause.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/utilities.h"
#include "catalogue/delivery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace KELVOR;

frmCloseCurrentPeriod::frmCloseCurrentPeriod(Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmCloseCurrentPeriod"));
    createUI();
    connect(this, &KELVORDialog::btnOKClicked, this, &frmCloseCurrentPeriod::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmCloseCurrentPeriod::reject);
    m_name->setFocus();
}

void frmCloseCurrentPeriod::createUI()
{
    setHeaderText(tr("Close Current Period"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("close_period.png")).pixmap(48, 48));
    setMinimumWidth(400);
    FormBuilder form(centralWidget());
    m_explanation = form.add(new QLabel(tr("If you close the current period, a new empty period will be created. All the "
                                           "operations (orders, deliveries, expenses, payments, etc. will stay in the "
                                           "closed period. That means the new period will not contain any of these "
                                           "operations. The previous periods can be accessed (but not modified) in the "
                                           "<i>Tools &#62; Browse Previous Periods</i> menu. To continue, please provide a "
                                           "name for the period to close and click OK.")),
                             "m_explanation");
    m_explanation->setWordWrap(true);
    m_explanation->setTextFormat(Qt::RichText);
    form.spacing(20);
    // Used only to read the range and the possible obstacles while the dialog is built; accept
    // makes its own, so its answers rest on the campaign as it is then.
    const PeriodClosing closing(*m_campaign);
    m_range = form.field<QLabel>(tr("Period Date Range :"), "m_range");
    // The period ends today: the end shown is the current date, not a stored one.
    m_range->setText(QStringLiteral("%1 - %2").arg(QLocale().toString(closing.start(), QLocale::ShortFormat),
                                                   QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    QFont bold = m_range->font();
    bold.setBold(true);
    m_range->setFont(bold);
    m_name = form.field<QLineEdit>(tr("Period Name :"), "m_name");
    form.spacing(20);
    // A period of exactly the range of a closed one (closed and begun today) cannot be closed.
    okButton()->setEnabled(!closing.rangeTaken());
    // Nor one whose storage keeps no closed period: said before anything is typed.
    const QString refusal = closing.refusal();
    // The refusal takes the place of the explanation. That label shows rich text, so the message
    // is escaped, or a "<" in it would be read as markup.
    if (!refusal.isEmpty()) {
        m_explanation->setText(refusal.toHtmlEscaped());
        okButton()->setEnabled(false);
    }
}

// Offers the same three ways out for orders and for deliveries; only the question and the label of
// the delete button differ. No value means the whole close is to be given up.
std::optional<PeriodClosing::Pending> frmCloseCurrentPeriod::askPending(const QString &p_text,
                                                                       const QString &p_deleteText) const
{
    PromptMessage message;
    message.icon = QMessageBox::Question;
    message.title = windowTitle();
    message.text = p_text;
    // The buttons carry no standard code, so the answer is their position in this list. The
    // default button, the escape button and the cases below rely on this order.
    message.buttons = {{QMessageBox::NoButton, tr("Set Delivered"), QMessageBox::AcceptRole},
                       {QMessageBox::NoButton, p_deleteText, QMessageBox::AcceptRole},
                       {QMessageBox::NoButton, tr("Cancel the operation"), QMessageBox::RejectRole}};
    message.defaultButton = 0;
    // Escape counts as the third button, which falls to the default case and cancels; an
    // unexpected answer ends there too.
    message.escapeButton = 2;
    switch (Prompt::current().message(nullptr, message)) {
    case 0:
        return PeriodClosing::Pending::SetDelivered;
    case 1:
        return PeriodClosing::Pending::Delete;
    default:
        return std::nullopt;
    }
}

// Any answer other than Yes counts as no. The cast is needed because this method is const while
// the prompt takes the dialog as a non-const parent.
bool frmCloseCurrentPeriod::askYes(const QString &p_text) const
{
    return Prompt::ask(const_cast<frmCloseCurrentPeriod *>(this), QMessageBox::Question, windowTitle(), p_text,
                       QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

// Asks in a fixed order and returns false at the first answer that declines, which leaves the
// remaining questions unasked. The choices are only noted in p_closing: no order or delivery is
// changed or deleted here, so giving up halfway is possible. A kind with nothing pending is not
// asked about and keeps the value p_closing already had.
bool frmCloseCurrentPeriod::askEverything(PeriodClosing &p_closing) const
{
    if (m_campaign->getNumberOfOrders(DeliveryStatusFilter::NotDeliveredOnly) != 0) {
        const auto answer = askPending(
            tr("To close a period, all orders must be delivered. This period has some non-delivered orders. Do you want "
               "to :\n\nA) Set non-delivered orders as delivered and continue\nB) Delete non-delivered orders (cannot be "
               "undone !)\nC) Cancel the operation"),
            tr("Delete Orders"));
        if (!answer)
            return false;
        p_closing.orders = *answer;
    }
    if (m_campaign->getNumberOfDeliveries(DeliveryStatusFilter::NotDeliveredOnly) != 0) {
        const auto answer = askPending(
            tr("To close a period, all deliveries must be delivered. This period has some non-delivered deliveries. Do "
               "you want to :\n\nA) Set non-delivered deliveries as delivered and continue\nB) Delete non-delivered "
               "deliveries (cannot be undone !)\nC) Cancel the operation"),
            tr("Delete Deliveries"));
        if (!answer)
            return false;
        p_closing.deliveries = *answer;
    }
    // The questions quote the campaign's figures as they are now.
    m_campaign->recalculateAmounts();
    Amount deliveries;
    for (unsigned int i = 0; i < m_campaign->getNumberOfDeliveries(); ++i)
        deliveries += m_campaign->getDelivery(i)->getAmount();
    // What the deliveries amount to beyond the delivery costs counted so far: deliveries of 300
    // and 200 against costs of 350 leave 150 unpaid.
    const Amount unpaid = deliveries - m_campaign->getTotalDeliveryCosts(QDate(), QDate(), false);
    // Asks on any difference from zero, negative ones included, unlike the amount due below, which
    // is raised only when it is above zero.
    if (!(unpaid == Amount(0))
        && !askYes(tr("There are still unpaid deliveries for the current period. If you close the period with unpaid "
                      "deliveries, you won't be able to set them as paid after and the Total Delivery Costs item of the "
                      "closed period will not include the unpaid deliveries. Are you sure you want to continue ?\n\nTotal "
                      "Delivery Amount Not Paid : %1")
                       .arg(m_campaign->formatCurrency(unpaid))))
        return false;
    const Amount due = m_campaign->getTotalAmountDue(QDate(), QDate());
    if (Amount(0) < due
        && !askYes(tr("There are still unpaid orders for the current period. If you close the period with unpaid orders, "
                      "you won't be able to add new payments for the closed period, and the total amount due by the "
                      "customers will be reset at 0. Are you sure you want to continue ?\n\nTotal amount due : "
                      "%1\nPercentage paid : %2")
                       .arg(m_campaign->formatCurrency(due), formatPercentage(m_campaign->getPercentagePaid(QDate(), QDate()), 2))))
        return false;
    // Reached even when nothing is pending or unpaid, so no period is closed without at least this
    // one confirmation.
    return askYes(tr("To close the current period, all dates must be inside the period's time range. If dates are before "
                     "the period's start date, they will be set to the period's start date, and if dates are after the "
                     "period's end date, they will be set to the period's end date (today). Are you sure you want to "
                     "continue ?\n\nPeriod's Start Date : %1\nPeriod's End Date : %2")
                      .arg(QLocale().toString(p_closing.start(), QLocale::LongFormat),
                           QLocale().toString(QDate::currentDate(), QLocale::LongFormat)));
}

// Runs from cheap checks to lasting change: name, refusal, questions, then the close itself. Up to
// the call of apply, each return leaves the dialog open with the name still typed.
void frmCloseCurrentPeriod::accept()
{
    if (m_name->text().isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("Please enter a name for the period to close."),
                    QMessageBox::Ok);
        m_name->setFocus();
        return;
    }
    // One object for the whole run: it carries the answers from askEverything to apply and
    // afterwards supplies the stock for the inventory editor.
    PeriodClosing closing(*m_campaign);
    // What can be known before any question is told before the first one.
    const QString refusal = closing.refusal();
    if (!refusal.isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), refusal, QMessageBox::Ok);
        return;
    }
    if (!askEverything(closing))
        return;
    QString error;
    StoreCheck check(*m_campaign, this, windowTitle());
    // The check is given the address of an outcome held inside closing. As closing is declared
    // first, it is destroyed last and the address stays valid for the life of the check.
    check.tellAsBatch(&closing.outcome());
    PeriodClosing::Outcome outcome = PeriodClosing::Outcome::Refused;
    {
        // The inner block limits the pause to the close itself, so it has ended before any of the
        // messages below opens.
        const ChangeNoticePause quiet(*m_campaign);
        outcome = closing.apply(m_name->text(), error, check);
    }
    if (outcome == PeriodClosing::Outcome::Refused) {
        // A refusal of the storage is told with its text; the campaign is as it was.
        if (!check.refused()) {
            check.takeBack();
            Prompt::ask(this, QMessageBox::Information, windowTitle(), error, QMessageBox::Ok);
        }
        // The dialog is not ended here, so the user can correct the cause or cancel.
        return;
    }
    if (outcome == PeriodClosing::Outcome::NotCommitted) {
        Prompt::ask(this, QMessageBox::Warning, windowTitle(),
                    tr("The period was closed in this window, but the database did not keep the close:\n%1\n\nThe "
                       "database holds the campaign as it was before. Close the campaign and open it again to work on "
                       "what it holds.")
                        .arg(m_campaign->getLastDBError()),
                    QMessageBox::Ok);
        // Ends the dialog as accepted because the campaign in memory has been closed, and skips
        // the inventory. done() is called directly, since accept() is overridden here and would
        // start the whole close again.
        done(QDialog::Accepted);
        return;
    }
    // Opened only after a close that was kept. Its result is not looked at: leaving the inventory
    // editor by Cancel does not undo the close, and the success message follows either way.
    frmEnterInventory inventory(m_campaign, closing.stock(), this);
    Prompt::execFitted(inventory);
    Prompt::ask(this, QMessageBox::Information, windowTitle(),
                tr("The period %1 has been succesfully closed and a new period has been created.").arg(m_name->text()),
                QMessageBox::Ok);
    done(QDialog::Accepted);
}
