/*
 * Builds the input row of one payment and, on request, turns the chosen entry of the mode box back
 * into the campaign's PaymentMode.
 */
#include "editing/paymentwidget.h"

#include "foundation/amountedit.h"
#include "foundation/choiceentries.h"
#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "people/paymentmode.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTextEdit>

using namespace KELVOR;

PaymentWidget::PaymentWidget(Campaign *p_campaign, QWidget *p_parent) : QWidget(p_parent), m_campaign(p_campaign)
{
    FormBuilder form(this);
    amountEdit = form.row(tr("Amount :"), new AmountEdit(2), "amountEdit");
    paymentModeBox = form.field<QComboBox>(tr("Payment Mode :"), "paymentModeBox");
    dateEdit = form.field<QDateEdit>(tr("Date :"), "dateEdit");
    infosEdit = form.field<QTextEdit>(tr("Additional Infos :"), "infosEdit");

    // Up to the field's own bound: a payment settles what is owed, however large.
    if (p_campaign)
        amountEdit->setPrefix(p_campaign->getCurrency()->getSign() + QLatin1Char(' '));
    // Needed only as an output of the fill call; the choice is read back by id in paymentMode().
    QList<unsigned int> positions;
    fillChoiceComboBox(paymentModeBox, &positions, 14, p_campaign);
    dateEdit->setCalendarPopup(true);
    dateEdit->setDate(QDate::currentDate());
    // Tab moves on to the next field and is not typed into the text.
    infosEdit->setTabChangesFocus(true);
    infosEdit->setAcceptRichText(false);
    infosEdit->setMaximumHeight(75);
}

const PaymentMode *PaymentWidget::paymentMode() const
{
    // Looked up afresh at each call, so no pointer to a mode is kept here.
    return m_campaign ? m_campaign->getPaymentMode(ChoiceEntries::chosenId(*paymentModeBox), TypeID::ById) : nullptr;
}
