/*
 * Fills the payments page's panel with the current customer's payments and the buttons that act on
 * them. A new current row in the customers' table, or the page's reloadChilds signal, leads to
 * reloadPaymentTable, which rebuilds the table and the list of stored ids side by side. Modifying
 * and deleting go back from the table's current row to an id through that list, so the two must be
 * filled together and in the same order. Each of the three actions asks for permission first and
 * then hands the work to the page's ObjectActions.
 */
#include "pages/paymentpage.h"

#include "pages/objectpage.h"

#include "foundation/columnfit.h"
#include "foundation/currentobjectkeeper.h"
#include "foundation/formbuilder.h"
#include "foundation/kelvortable.h"
#include "foundation/permissioncheck.h"
#include "foundation/tablerows.h"
#include "foundation/textroom.h"

#include "campaign/campaign.h"
#include "people/customer.h"
#include "people/payment.h"
#include "people/paymentmode.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace KELVOR;

namespace {

/** The customer's payments: a few of them whole, with a scroll bar across, wherever the
 *  panel stands and however low it is, so that its buttons below stand with them. */
class PaymentTable : public QTableWidget
{
public:
    PaymentTable() : QTableWidget(0, 4) {}
    QSize minimumSizeHint() const override
    {
        return {QTableWidget::minimumSizeHint().width(), TableRows::heightFor(*this, TableRows::Least, true)};
    }
};

} // namespace

// The page is passed on as the QObject parent, so it deletes this object and m_page stays valid
// for as long as the slots can run.
PaymentPageActions::PaymentPageActions(ObjectPage *p_page) : QObject(p_page), m_page(p_page)
{
    setObjectName(QStringLiteral("paymentActions"));
    auto *group = new QGroupBox(tr("Payments"));
    FormBuilder form(group);
    m_paymentTable = form.add(new PaymentTable, "m_paymentTable", 1);
    m_btnAdd = form.button(tr("&Add"), QStringLiteral("list-add.png"), "m_btnAdd");
    m_btnModify = form.button(tr("&Modify"), QStringLiteral("modify.png"), "m_btnModify");
    m_btnDelete = form.button(tr("&Delete"), QStringLiteral("bad48.png"), "m_btnDelete");
    group->setObjectName(QStringLiteral("m_paymentGroup"));
    m_page->addToPanel(group);

    m_paymentTable->setHorizontalHeaderLabels({tr("ID"), tr("Mode"), tr("Amount"), tr("Date")});
    m_paymentTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_paymentTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_paymentTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_paymentTable->verticalHeader()->hide();
    // Each column starts at its title's width; the fit widens it to its values, the mode to
    // what the table has beyond them: the panel below a list on a small screen holds it.
    for (int column = 0; column < m_paymentTable->columnCount(); ++column)
        m_paymentTable->horizontalHeader()->resizeSection(column, ColumnFit::titleWidth(*m_paymentTable->horizontalHeader(), column));
    holdFigureWidths();
    // Column 1 is the mode, the free column that takes up or gives back width. Its index must
    // follow the order of the header labels and of cellsOf.
    ColumnFit::withFreeColumn(m_paymentTable, 1)->askWidthForAllColumns();
    m_btnAdd->setToolTip(tr("Make a new payment"));
    m_btnModify->setToolTip(tr("Modify the current payment"));
    m_btnDelete->setToolTip(tr("Delete the current payment"));
    for (QWidget *control : {m_btnAdd, m_btnModify, m_btnDelete})
        offerWhileWritable(control, m_page->campaign());

    // Qt drops the arguments these slots do not take, such as the index that doubleClicked
    // carries. modifyPayment therefore reads the table's current row, which the double click has
    // already set, and serves the button and the double click alike.
    connect(m_btnAdd, &QPushButton::clicked, this, &PaymentPageActions::addPayment);
    connect(m_btnModify, &QPushButton::clicked, this, &PaymentPageActions::modifyPayment);
    connect(m_btnDelete, &QPushButton::clicked, this, &PaymentPageActions::deletePayment);
    connect(m_page->table(), &KELVORTable::rowDoubleClicked, this, &PaymentPageActions::addPayment);
    connect(m_page->table(), &KELVORTable::rowChanged, this, &PaymentPageActions::reloadPaymentTable);
    connect(m_page, &ObjectPage::reloadChilds, this, &PaymentPageActions::reloadPaymentTable);
    connect(m_paymentTable, &QTableWidget::doubleClicked, this, &PaymentPageActions::modifyPayment);
}

ObjectPage *PaymentPageActions::makePage(Campaign *p_campaign, QWidget *p_parent)
{
    auto *page = new ObjectPage(PageRows::payments(), p_campaign, p_parent);
    // The pointer need not be kept: the new object is a child of the page and is deleted with it.
    new PaymentPageActions(page);
    return page;
}

void PaymentPageActions::reloadPaymentTable()
{
    const Campaign *campaign = m_page->campaign();
    const std::optional<quint32> customerId = m_page->currentId();
    const Customer *customer = customerId ? campaign->getCustomer(*customerId, TypeID::ById) : nullptr;
    // Leaving before anything is cleared keeps the table and m_payments in step, so the rows still
    // shown keep their right ids.
    if (!customer)
        return;
    const QList<Payment *> payments = customer->getPayments();
    // The keeper is made from the old ids, so it must come before m_payments is cleared. After the
    // refill, restore gets the new ids, as the same payment may now stand in another row.
    CurrentObjectKeeper kept(*m_paymentTable, m_payments);
    m_payments.clear();
    // Rows beyond the new count are dropped with their items. The rows that remain get new items
    // below, and setItem deletes the ones they replace.
    m_paymentTable->setRowCount(int(payments.size()));
    for (int row = 0; row < payments.size(); ++row) {
        const Payment *payment = payments.at(row);
        const QStringList cells = cellsOf(*campaign, *payment);
        for (int column = 0; column < cells.size(); ++column)
            m_paymentTable->setItem(row, column, new QTableWidgetItem(cells.at(column)));
        // One id is added per row, so the index in m_payments is the row number: payments with the
        // ids 7 and 12 give row 0 the id 7 and row 1 the id 12.
        m_payments.append(payment->getId());
    }
    kept.restore(m_payments);
}

QStringList PaymentPageActions::cellsOf(const Campaign &p_campaign, const Payment &p_payment)
{
    // A payment may have no mode, and its cell is then empty. The four texts stand in the order of
    // the header labels, and holdFigureWidths measures these same texts, so the widths fit what
    // the table shows.
    const PaymentMode *mode = p_payment.getPaymentMode();
    return {p_payment.getFormattedId(), mode ? mode->getName() : QString(), p_campaign.formatCurrency(p_payment.getAmount()),
            p_payment.getDate().toString(QStringLiteral("yyyy-MM-dd"))};
}

void PaymentPageActions::holdFigureWidths()
{
    // The figures of every payment of the campaign: the columns start as wide as the
    // widest, so that the panel asks the same width whichever customer is chosen. The mode
    // is the free column: it asks for its widest name too, and gives way first where the
    // panel lacks the room.
    const Campaign &campaign = *m_page->campaign();
    QList<QStringList> rows;
    // Runs once, from the constructor, over the payments of all customers that the campaign holds
    // at that time. Positions count from 0, and one that yields no payment is skipped.
    for (unsigned int i = 0; i < campaign.getNumberOfPayments(); ++i) {
        if (const Payment *payment = campaign.getPayment(i, TypeID::ByPosition))
            rows << cellsOf(campaign, *payment);
    }
    TextRoom::reserve(*m_paymentTable, rows, {0, 1, 2, 3});
}

std::optional<quint32> PaymentPageActions::currentPayment() const
{
    // currentRow is -1 when no cell is current. The upper bound keeps at() inside the list, since
    // a row outside it would be an invalid access: with two ids, rows 0 and 1 pass and row 2 gives
    // none.
    const int row = m_paymentTable->currentRow();
    if (row < 0 || row >= m_payments.size())
        return std::nullopt;
    return m_payments.at(row);
}

void PaymentPageActions::addPayment()
{
    const ObjectActions &payments = m_page->actions();
    if (!payments.permitted())
        return;
    const std::optional<quint32> customer = m_page->currentId();
    if (!customer)
        return;
    // Only active modes count, so a campaign whose modes are all inactive stops here with the
    // message, before the add is started.
    if (m_page->campaign()->getNumberOfPaymentModes(ActivityFilter::ActiveOnly) == 0) {
        payments.inform(tr("Add Adjustment"),
                        tr("Impossible to create a new payment : there is no active payment mode in the campaign."));
        return;
    }
    // The customer's stored id goes along as the owner. The table is filled again only when add
    // reports success, so otherwise the rows stay as they are.
    if (payments.add({{QStringLiteral("owner"), *customer}}))
        reloadPaymentTable();
}

void PaymentPageActions::modifyPayment()
{
    const ObjectActions &payments = m_page->actions();
    if (!payments.permitted())
        return;
    // Without a current payment row nothing happens and nothing is said. The id is passed rather
    // than a Payment pointer, so this class holds no pointer to a payment between calls.
    if (const std::optional<quint32> id = currentPayment())
        payments.modify(*id, tr("Modify Payment"));
}

void PaymentPageActions::deletePayment()
{
    const ObjectActions &payments = m_page->actions();
    if (!payments.permitted())
        return;
    if (const std::optional<quint32> id = currentPayment())
        payments.remove(*id);
}
