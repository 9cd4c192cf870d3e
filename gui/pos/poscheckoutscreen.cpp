/*
 * Takes the payment for one order: it shows the total, the amount given and the change, and
 * reports the result by signals. The order is not owned and may be null, so the methods fetch it
 * through order() and cope without one. Typing on the pad leads to padAmountChanged(), which
 * refreshes the labels; Done checks the pad against the amount due, then emits hideCheckoutScreen
 * and addOrderWithPayment. The delivery buttons only mirror the order's status, which is where the
 * choice is kept.
 */
#include "pos/poscheckoutscreen.h"

#include "pos/posamounttext.h"
#include "pos/poslook.h"
#include "pos/posnumericpad.h"

#include "foundation/frmlookup.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "people/customer.h"
#include "people/order.h"
#include "people/paymentmode.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace KELVOR;
using POSLook::named;

POSCheckoutScreen::POSCheckoutScreen(Order *p_order, Campaign *p_campaign, QWidget *p_parent)
    : QWidget(p_parent), m_campaign(p_campaign), m_order(p_order)
{
    createUI();
}

// Builds from top to bottom and connects last, because createModeColumn() and createAmountGrid()
// create widgets that the connections and applySettings() use.
void POSCheckoutScreen::createUI()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_title = named(new QLabel(tr("Checkout"), this), "title");
    POSLook::setFont(m_title, 22, true);
    m_customer = named(new QLabel(this), "customer");
    // Keeps a customer name that contains markup characters from being rendered as rich text.
    m_customer->setTextFormat(Qt::PlainText);
    POSLook::setFont(m_customer, 14);
    m_selectCustomer = POSLook::iconButton(QStringLiteral("find48.png"), "selectCustomer", this);
    m_selectCustomer->setFixedHeight(50);
    top->addWidget(m_title);
    top->addStretch(10);
    top->addWidget(m_customer);
    top->addWidget(m_selectCustomer);
    layout->addLayout(top);
    layout->addStretch(2);

    auto *middle = new QHBoxLayout;
    middle->addWidget(createModeColumn());
    middle->addStretch(20);
    middle->addLayout(createAmountGrid());
    middle->addStretch(1);
    layout->addLayout(middle);
    layout->addStretch(3);

    auto *bottom = new QHBoxLayout;
    m_showInvoice = named(new QCheckBox(tr("Show Invoice"), this), "showInvoice");
    m_deliveryAddress = named(new QPushButton(tr("Set Del. Address"), this), "deliveryAddress");
    m_noPayment = named(new QPushButton(tr("No Payment"), this), "noPayment");
    for (QWidget *widget : {static_cast<QWidget *>(m_showInvoice), static_cast<QWidget *>(m_deliveryAddress),
                            static_cast<QWidget *>(m_noPayment)})
        POSLook::setFont(widget, 14);
    m_deliveryAddress->setFixedHeight(50);
    m_noPayment->setFixedHeight(50);
    bottom->addWidget(m_showInvoice);
    bottom->addStretch(5);
    bottom->addWidget(m_deliveryAddress);
    bottom->addWidget(m_noPayment);
    layout->addLayout(bottom);

    connect(m_selectCustomer, &QPushButton::clicked, this, &POSCheckoutScreen::selectCustomer);
    connect(m_deliveryAddress, &QPushButton::clicked, this, &POSCheckoutScreen::selectDeliveryAddress);
    connect(m_noPayment, &QPushButton::clicked, this, &POSCheckoutScreen::noPaymentButtonPressed);
    connect(m_done, &QPushButton::clicked, this, &POSCheckoutScreen::doneButtonPressed);
    // Connects signal to signal: Back only asks for the screen to be hidden and leaves the order
    // and the pad as they are.
    connect(m_back, &QPushButton::clicked, this, &POSCheckoutScreen::hideCheckoutScreen);
    connect(m_pad, &POSNumericPad::valueChanged, this, &POSCheckoutScreen::padAmountChanged);
    applySettings();
    showCustomer();
}

// Builds one button for each active payment mode, then the two delivery buttons. m_modeButtons and
// m_paymentModeIds grow together, so one index serves both.
QWidget *POSCheckoutScreen::createModeColumn()
{
    auto *column = named(new QWidget(this), "modeColumn");
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    const uint count = m_campaign->getNumberOfPaymentModes(ActivityFilter::All);
    for (uint i = 0; i < count; ++i) {
        const PaymentMode *mode = m_campaign->getPaymentMode(i, TypeID::ByPosition);
        if (!mode || !mode->isActive())
            continue;
        auto *button = new QPushButton(mode->getName(), column);
        // The name is the button's index, which togglePaymentMode() reads back. It is not the
        // mode's position: if the second of three modes is inactive, the third gets the button
        // named "1".
        button->setObjectName(QString::number(m_modeButtons.size()));
        button->setCheckable(true);
        // The first button starts checked. This happens before the connection below, so
        // togglePaymentMode() does not run for it.
        button->setChecked(m_modeButtons.isEmpty());
        POSLook::setFont(button, 14);
        connect(button, &QPushButton::toggled, this, &POSCheckoutScreen::togglePaymentMode);
        layout->addWidget(button);
        m_modeButtons.append(button);
        m_paymentModeIds.append(mode->getId());
    }
    layout->addStretch(2);
    m_delivered = named(new QPushButton(tr("Delivered"), column), "delivered");
    m_nonDelivered = named(new QPushButton(tr("Non Delivered"), column), "nonDelivered");
    for (QPushButton *button : {m_delivered, m_nonDelivered}) {
        button->setCheckable(true);
        button->setFixedHeight(50);
        POSLook::setFont(button, 14);
        connect(button, &QPushButton::toggled, this, &POSCheckoutScreen::toggleDeliveryState);
        layout->addWidget(button);
    }
    return column;
}

QLayout *POSCheckoutScreen::createAmountGrid()
{
    auto *grid = new QGridLayout;
    auto amountLabel = [this](const char *p_name, const QColor &p_color) {
        auto *label = named(new QLabel(QStringLiteral("0.00"), this), p_name);
        label->setFixedHeight(60);
        label->setMinimumWidth(150);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMargin(5);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        POSLook::setFont(label, 20, true);
        POSLook::fill(label, p_color);
        return label;
    };
    m_total = amountLabel("total", Qt::white);
    m_given = amountLabel("given", Qt::white);
    m_change = amountLabel("change", Qt::yellow);
    const QList<std::pair<QString, QLabel *>> rows{
        {tr("TOTAL :"), m_total}, {tr("GIVEN :"), m_given}, {tr("CHANGE :"), m_change}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(rows.at(row).first, this), row, 0);
        grid->addWidget(rows.at(row).second, row, 1, 1, 3);
    }
    // The pad's own display is hidden because m_given shows what is typed, and the sign is
    // switched off so that no negative payment can be entered.
    m_pad = named(new POSNumericPad(POSNumericPad::AmountMode), "pad");
    m_pad->hideDisplay();
    m_pad->setSignEnabled(false);
    grid->addWidget(m_pad, 3, 1, 1, 3);
    m_done = POSLook::iconButton(QStringLiteral("ok48.png"), "done", this);
    m_back = POSLook::iconButton(QStringLiteral("close.png"), "back", this);
    m_done->setFixedHeight(75);
    m_back->setFixedHeight(75);
    grid->addWidget(m_done, 4, 1, 1, 2);
    grid->addWidget(m_back, 4, 3);
    return grid;
}

// Besides colours and visibility this also resets the order's delivery status to the default, so
// calling it in the middle of a sale overrides a choice already made.
void POSCheckoutScreen::applySettings()
{
    POSLook::fill(this, SettingKeys::POSCheckoutBackColor.value());
    const bool chooser = SettingKeys::POSCheckoutShowDeliveryStateChooser.value();
    m_delivered->setVisible(chooser);
    m_nonDelivered->setVisible(chooser);
    m_deliveryAddress->setVisible(SettingKeys::POSCheckoutShowDeliveryAddress.value());
    m_noPayment->setVisible(SettingKeys::POSCheckoutShowNoPayment.value());
    setDefaultDeliveryState();
    m_showInvoice->setChecked(SettingKeys::OrderShowReport.value());
}

Order *POSCheckoutScreen::order() const
{
    return m_order;
}

// The amount with taxes, or zero without an order.
Amount POSCheckoutScreen::amountDue() const
{
    const Order *current = order();
    return current ? current->getAmountWithTaxes() : Amount();
}

// Starts the payment for another order, or for none, with an empty pad. The total label is not
// written here; updateTotal() does that.
void POSCheckoutScreen::setOrder(Order *p_order)
{
    m_order = p_order;
    setDefaultDeliveryState();
    showCustomer();
    m_pad->setValue(Amount());
}

// Writes the default into the order itself and not only onto the buttons: a setting of 0 means
// delivered, any other value non delivered.
void POSCheckoutScreen::setDefaultDeliveryState()
{
    if (Order *current = order())
        current->setStatus(SettingKeys::DefaultOrderStatus.value() == 0 ? DeliveryStatus::Delivered
                                                                       : DeliveryStatus::NonDelivered);
    showDeliveryState();
}

void POSCheckoutScreen::showDeliveryState()
{
    const Order *current = order();
    const bool delivered = current && current->getStatus() == DeliveryStatus::Delivered;
    // Without the blockers, setChecked() would emit toggled, and toggleDeliveryState() would flip
    // the status that is just being shown.
    const QSignalBlocker deliveredQuiet(m_delivered);
    const QSignalBlocker nonDeliveredQuiet(m_nonDelivered);
    m_delivered->setChecked(delivered);
    // Without an order neither button is checked.
    m_nonDelivered->setChecked(current && !delivered);
}

void POSCheckoutScreen::showCustomer()
{
    const Order *current = order();
    const Customer *customer = current ? current->getCustomer() : nullptr;
    m_customer->setText(tr("Customer : %1").arg(customer ? customer->getFullName() : QString()));
}

PaymentMode *POSCheckoutScreen::getSelectedPaymentMode() const
{
    for (int i = 0; i < m_modeButtons.size(); ++i) {
        // Looked up by id, because the button's index skips inactive modes and so may differ from
        // the campaign's position. Without any active mode the result is null.
        if (m_modeButtons.at(i)->isChecked())
            return m_campaign->getPaymentMode(m_paymentModeIds.at(i), TypeID::ById);
    }
    return nullptr;
}

bool POSCheckoutScreen::isInvoiceRequested() const
{
    return m_showInvoice->isChecked();
}

// Offers the key to the pad first and treats Return or Enter as Done only if the pad did not take
// it. Enter also counts with the keypad modifier, which the numeric block sends. False tells the
// caller that the key is still unused.
bool POSCheckoutScreen::typeKey(const QKeyEvent &p_event)
{
    if (m_pad->typeKey(p_event))
        return true;
    const bool plain = p_event.modifiers() == Qt::NoModifier;
    const bool keypad = p_event.modifiers() == Qt::KeypadModifier;
    if ((p_event.key() == Qt::Key_Return && plain) || (p_event.key() == Qt::Key_Enter && (plain || keypad))) {
        doneButtonPressed();
        return true;
    }
    return false;
}

void POSCheckoutScreen::setAmountText(QLabel *p_label, const Amount &p_amount)
{
    p_label->setText(POSAmountText::fromAmount(p_amount));
}

// A new total also changes the change, so the pad's amount is worked through again.
void POSCheckoutScreen::updateTotal()
{
    setAmountText(m_total, amountDue());
    padAmountChanged();
}

void POSCheckoutScreen::padAmountChanged()
{
    const Order *current = order();
    const Amount given = m_pad->value();
    // A pad at zero passes even without an order, so an empty sale shows its zero amounts without
    // a message.
    if (given > Amount() && (!current || current->getAmount() == Amount())) {
        Prompt::ask(this, QMessageBox::Information, tr("Checkout"), tr("There is no amount due."), QMessageBox::Ok);
        // This may call the slot again through valueChanged; the value is zero by then, so the
        // message does not appear twice.
        m_pad->setValue(Amount());
        return;
    }
    // A typed text that does not read is shown as typed, with no change worked out from it.
    if (!m_pad->take()) {
        m_given->setText(m_pad->typed());
        m_change->clear();
        return;
    }
    setAmountText(m_given, given);
    // With 12.34 due, 20.00 given shows 7.66 and 10.00 given shows -2.34, so a negative change is
    // what is still missing.
    setAmountText(m_change, given - amountDue());
}

void POSCheckoutScreen::selectCustomer()
{
    auto *customer = static_cast<Customer *>(lookupObject(ObjectType::Customer, m_campaign, this, 0, 1, nullptr, true));
    // Fetched after the lookup has returned, so that an order replaced or dropped meanwhile is not
    // used.
    Order *current = order();
    if (!customer || !current)
        return;
    current->setCustomer(customer);
    showCustomer();
}

void POSCheckoutScreen::selectDeliveryAddress()
{
    Launcher *launcher = Launcher::of(this);
    if (!order() || !launcher)
        return;
    LaunchArgs args;
    // The editor gets a copy of the address; the order's own changes only below, when an accepted
    // answer carries one.
    args.in.insert(QStringLiteral("location"), QVariant::fromValue(*order()->getDeliveryAdress()));
    launcher->launch(QString::fromLatin1(LaunchId::LocationEditor), m_campaign, this, &args);
    // The editor ran modally: the sale may have been dropped meanwhile.
    Order *current = order();
    if (args.result == QDialog::Accepted && current && args.out.contains(QStringLiteral("location")))
        current->setDeliveryAdress(args.out.value(QStringLiteral("location")).value<Location>());
}

// Makes the mode buttons act as a group with exactly one checked. Clicking the checked button
// unchecks it, which lands here too, and the loop checks it again. The slot relies on sender(), so
// calling it directly does nothing.
void POSCheckoutScreen::togglePaymentMode()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    m_selectedMode = button->objectName().toInt();
    for (int i = 0; i < m_modeButtons.size(); ++i) {
        // Keeps the setChecked() calls from starting this slot again for the other buttons.
        const QSignalBlocker quiet(m_modeButtons.at(i));
        m_modeButtons.at(i)->setChecked(i == m_selectedMode);
    }
}

// Either button flips the order's status, whichever was clicked: pressing Delivered on a delivered
// order makes it non delivered. showDeliveryState() then sets both buttons to match.
void POSCheckoutScreen::toggleDeliveryState()
{
    if (Order *current = order())
        current->setStatus(current->getStatus() == DeliveryStatus::Delivered ? DeliveryStatus::NonDelivered
                                                                            : DeliveryStatus::Delivered);
    showDeliveryState();
}

void POSCheckoutScreen::doneButtonPressed()
{
    if (!order())
        return;
    // Must come before the comparison: a text that does not read as an amount is refused with the
    // pad's own message, not measured against the total.
    if (!m_pad->take()) {
        Prompt::ask(this, QMessageBox::Information, tr("Checkout"), m_pad->refusal(), QMessageBox::Ok);
        return;
    }
    // Taken before the signals, so that nothing a receiver does to the order while hiding the
    // screen changes the amount reported.
    const Amount total = amountDue();
    // An exact amount passes. With 12.34 due and 10.00 on the pad, the message asks for another
    // 2.34.
    if (total > m_pad->value()) {
        Prompt::ask(this, QMessageBox::Information, tr("Checkout"),
                    tr("An additionnal %1 should be entered.").arg(m_campaign->formatCurrency(total - m_pad->value())),
                    QMessageBox::Ok);
        return;
    }
    Q_EMIT hideCheckoutScreen();
    // Reports the amount due and not the amount handed over: 20.00 given for 12.34 is a payment of
    // 12.34, and the change is only shown.
    Q_EMIT addOrderWithPayment(total);
}

// Closes the sale with a payment of zero. The pad is not consulted, so an unfinished or too small
// amount on it does not hold this up.
void POSCheckoutScreen::noPaymentButtonPressed()
{
    Q_EMIT hideCheckoutScreen();
    Q_EMIT addOrderWithPayment(Amount());
}
