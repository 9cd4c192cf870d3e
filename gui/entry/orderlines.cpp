/*
 * Turns the clicks and choices of the order dialog into changes of its working order. Each
 * catalogue source ends in addFrom, which builds a line, lets the line editor finish it and hands
 * it to the order; the other slots change or remove the line of the current table row, or apply a
 * discount. A slot that changes the order emits changed() so that the rows are shown again. The
 * order pointer is shared with the dialog and may become null while a question is open. For a
 * series with invoices, the number field decides the taxes of PLU and product lines.
 */
#include "entry/orderlines.h"

#include "entry/cataloguelist.h"
#include "entry/dialogcheckproduct.h"
#include "entry/entrytables.h"
#include "entry/frmitemmodif.h"
#include "entry/ordercatalogue.h"
#include "entry/ordergeneralbox.h"
#include "entry/orderitemsbox.h"
#include "entry/ordertraits.h"

#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/abstractorder.h"
#include "people/customer.h"
#include "people/discount.h"
#include "people/orderitem.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

using namespace KELVOR;

// The traits and the order are kept as references. The order member is the dialog's own
// unique_ptr, so a released or replaced order is seen by the next slot that runs; both referenced
// objects must outlive this one.
OrderLines::OrderLines(const OrderTraits &p_traits, Campaign *p_campaign, std::unique_ptr<AbstractOrder> &p_order,
                       OrderCatalogue *p_catalogue, OrderItemsBox *p_items, OrderGeneralBox *p_general,
                       QWidget *p_dialog)
    : QObject(p_dialog), m_traits(p_traits), m_campaign(p_campaign), m_order(p_order), m_catalogue(p_catalogue),
      m_items(p_items), m_general(p_general), m_dialog(p_dialog)
{
    connect(p_catalogue->plus(), &CatalogueList::chosen, this, &OrderLines::addItem);
    connect(p_catalogue->btnAddPLU, &QPushButton::clicked, this, &OrderLines::addItem);
    connect(p_catalogue->products(), &CatalogueList::chosen, this, &OrderLines::addProduct);
    connect(p_catalogue->btnAddProduct, &QPushButton::clicked, this, &OrderLines::addProduct);
    connect(p_catalogue->services(), &CatalogueList::chosen, this, &OrderLines::addService);
    connect(p_catalogue->btnAddService, &QPushButton::clicked, this, &OrderLines::addService);
    connect(p_catalogue->discounts(), &CatalogueList::chosen, this, &OrderLines::addDiscount);
    connect(p_catalogue->btnAddDiscount, &QPushButton::clicked, this, &OrderLines::addDiscount);
    connect(p_catalogue->btnDiscountInfos, &QPushButton::clicked, this, &OrderLines::showDiscountDescription);
    // The button is optional and is null when the catalogue has no such check.
    if (p_catalogue->btnCheckProduct)
        connect(p_catalogue->btnCheckProduct, &QPushButton::clicked, this, &OrderLines::checkProduct);
    // The clicked index is not used: modifyItem reads the table's current row, so double click,
    // Return and the button share one path.
    connect(p_items->tableItems, &QTableWidget::doubleClicked, this, &OrderLines::modifyItem);
    // Return on a line opens it as a double click does; OK is Return's only from the fields.
    EntryTables::openOnReturn(p_items->tableItems, [this] { modifyItem(); });
    connect(p_items->btnModifyItem, &QPushButton::clicked, this, &OrderLines::modifyItem);
    if (m_traits.hasInvoice)
        connect(p_general->spinFacture, &QSpinBox::valueChanged, this, &OrderLines::invoiceChanged);
    connect(p_items->btnRemoveItem, &QPushButton::clicked, this, &OrderLines::removeItem);
}

void OrderLines::addItem()
{
    addFrom(m_catalogue->plus(), Source::PLU);
}

void OrderLines::addProduct()
{
    addFrom(m_catalogue->products(), Source::Product);
}

void OrderLines::addService()
{
    addFrom(m_catalogue->services(), Source::Service);
}

std::unique_ptr<OrderItem> OrderLines::newLine(quint32 p_id, Source p_source) const
{
    // The lookup is repeated by id because the list hands over only a number. A failed lookup
    // leaves the switch and gives null, which addFrom takes as nothing to add. A product's amount
    // is passed as a Quantity, the others' as an unsigned 1.
    switch (p_source) {
    case Source::PLU:
        if (const PLU *plu = m_campaign->getPLU(p_id, TypeID::ById))
            return std::make_unique<OrderItem>(plu, 1u, m_campaign);
        break;
    case Source::Product:
        if (const Product *product = m_campaign->getProduct(p_id, TypeID::ById))
            return std::make_unique<OrderItem>(product, Quantity(1), m_campaign);
        break;
    case Source::Service:
        if (const Service *service = m_campaign->getService(p_id, TypeID::ById))
            return std::make_unique<OrderItem>(service, 1u, m_campaign);
        break;
    }
    return nullptr;
}

// Ids are compared only within one kind: PLU 7 and product 7 do not clash. A service line never
// matches, so the same service can be entered twice.
bool OrderLines::alreadyOnOrder(const OrderItem &p_line) const
{
    for (uint i = 0; i < m_order->getNumberOfItems(); ++i) {
        const OrderItem *line = m_order->itemAt(i);
        if ((p_line.isProduct() && line->isProduct() && line->getProductId() == p_line.getProductId())
            || (p_line.isPLU() && line->isPLU() && line->getPLUId() == p_line.getPLUId()))
            return true;
    }
    return false;
}

QString OrderLines::customerCode(Source p_source) const
{
    // A product line is priced from the customer's entry of the product's price list; an
    // order without customer uses the entries without a code.
    const Customer *customer = m_order->getCustomer();
    // An empty code stands for no customer pricing: the series does not use it, the line is a PLU,
    // or the order has no customer.
    if (!m_traits.pricesForCustomer || p_source == Source::PLU || !customer)
        return QString();
    // The two kinds use different forms of the same customer: products its formatted id, services
    // the bare number, such as "12" for id 12.
    return p_source == Source::Product ? customer->getFormattedId() : QString::number(customer->getId());
}

void OrderLines::addFrom(CatalogueList *p_list, Source p_source)
{
    const std::optional<quint32> id = p_list->currentId();
    // Both the id and the order are needed before newLine runs; with no row to take, no order or a
    // vanished object, the slot ends without a message.
    std::unique_ptr<OrderItem> line = id && m_order ? newLine(*id, p_source) : nullptr;
    if (!line)
        return;
    // Services are left out of both rules below: they keep their taxes at invoice number 0 and may
    // be repeated.
    if (p_source != Source::Service && m_traits.hasInvoice) {
        // Taxes are switched off before the editor opens, so that it already works on an untaxed
        // line.
        if (m_general->spinFacture->value() == 0)
            line->setTaxesActivated(false);
        if (m_traits.refusesSameLine && alreadyOnOrder(*line)) {
            inform(m_dialog->windowTitle(), tr("Error : Le produit est déja existe."));
            return;
        }
    }
    frmItemModif editor(line.get(), false, m_campaign, customerCode(p_source), m_dialog);
    // The editor runs an event loop in which the order may be released, hence the second test of
    // m_order.
    if (Prompt::execFitted(editor) == QDialog::Accepted && m_order) {
        // The unique_ptr still owns the line and deletes it when this method returns, so the order
        // must not hold on to this pointer.
        m_order->addItem(line.get());
        Q_EMIT changed();
    }
    p_list->filterField()->setFocus();
    if (m_traits.hasInvoice)
        setInvoiceEditable(false);
}

void OrderLines::modifyItem()
{
    const int row = m_items->tableItems->currentRow();
    // currentRow() is -1 when no cell is current; the test must come before the cast, which would
    // turn -1 into a huge index.
    OrderItem *line = m_order && row >= 0 ? m_order->itemAt(uint(row)) : nullptr;
    if (!line)
        return;
    frmItemModif editor(line, true, m_campaign, m_dialog);
    if (Prompt::execFitted(editor) == QDialog::Accepted) {
        // The editor was given the line and not the order, so the whole-order discount is dropped
        // here by hand, before changed() has the lines shown again.
        m_order->removeWholeOrderDiscount();
        Q_EMIT changed();
    }
    m_catalogue->plus()->filterField()->setFocus();
}

void OrderLines::removeItem()
{
    const int row = m_items->tableItems->currentRow();
    const OrderItem *line = m_order && row >= 0 ? m_order->itemAt(uint(row)) : nullptr;
    if (!line)
        return;
    // Stays empty when the object sold is gone; the line can still be removed, and the question
    // then shows empty brackets.
    QString name;
    if (const PLU *plu = line->getPLU())
        name = plu->getName();
    else if (const Service *service = line->getService())
        name = service->getName();
    else if (const Product *product = line->getProduct())
        name = product->getName();
    // True for a discount on the order or on at least one line; it only decides whether the
    // question carries the extra warning.
    bool discounted = m_order->hasDiscount();
    for (uint i = 0; i < m_order->getNumberOfItems(); ++i)
        discounted = discounted || m_order->itemAt(i)->hasDiscount();
    // The space belongs to the warning because "%2" directly follows the question mark: without a
    // discount the question ends cleanly at "?".
    const QString extra = discounted ? QLatin1Char(' ') + m_traits.text(m_traits.alsoRemovesDiscounts) : QString();
    // The cast is unchecked, so the widget given to the constructor has to be a KELVORDialog.
    const auto *dialog = static_cast<const KELVORDialog *>(m_dialog);
    if (Prompt::ask(m_dialog, QMessageBox::Question, dialog->headerText(),
                    tr("Are you sure you want to remove this item (%1) ?%2").arg(name, extra),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The order is tested again after the question, and a removal it refuses ends here without
    // changed().
    if (!m_order || !m_order->removeItem(uint(row)))
        return;
    Q_EMIT changed();
    // With the last line gone there are no taxes left that depend on the number, so it may be
    // chosen afresh.
    if (m_traits.hasInvoice && m_order->getNumberOfItems() == 0)
        setInvoiceEditable(true);
    m_catalogue->plus()->filterField()->setFocus();
}

void OrderLines::addDiscount()
{
    const std::optional<quint32> id = m_catalogue->discounts()->currentId();
    const Discount *discount = id && m_order ? m_campaign->getDiscount(*id, TypeID::ById) : nullptr;
    if (!discount)
        return;
    QString password;
    if (discount->hasPassword()) {
        const std::optional<QString> typed = Prompt::current().text(
            m_dialog, tr("Add Discount"), tr("Enter the discount password :"), QLineEdit::Password);
        // A cancelled prompt gives no value and ends quietly, while an empty entry goes on as a
        // password and is left to the order to judge.
        if (!typed)
            return;
        password = *typed;
        // The question ran an event loop: the discount may be gone since.
        discount = m_campaign->getDiscount(*id, TypeID::ById);
    }
    // The order itself decides whether the discount applies. A refusal, a discount deleted during
    // the question and a released order all end in the same message below.
    if (discount && m_order && m_order->addDiscount(discount, password)) {
        Q_EMIT changed();
        return;
    }
    inform(tr("Add Discount"), m_traits.text(m_traits.discountRefused));
}

void OrderLines::showDiscountDescription()
{
    // Only a row the person chose: a single match is not taken for one here.
    const bool chosen = m_catalogue->discounts()->table()->currentIndex().isValid();
    const std::optional<quint32> id = chosen ? m_catalogue->discounts()->currentId() : std::nullopt;
    const Discount *discount = id ? m_campaign->getDiscount(*id, TypeID::ById) : nullptr;
    if (!discount)
        return;
    // A discount without a valid expiration date is shown with "None".
    const QDate expires = discount->getExpirationDate();
    inform(tr("Discount Informations"),
           tr("Discount %1\n\nName :\t %2\nType :\t %3\nExp. Date :\t %4\nPassword ? :\t %5\nDescription :\t %6\n")
               .arg(discount->getFormattedId(), discount->getName(),
                    getLiteralDiscountApplicationType(discount->getApplicationType()),
                    expires.isValid() ? QLocale().toString(expires, QLocale::LongFormat) : tr("None"),
                    discount->hasPassword() ? tr("Yes") : tr("No"), discount->getInformations()));
}

void OrderLines::checkProduct()
{
    DialogCheckProduct::run(QStringList(), m_campaign, m_dialog);
}

void OrderLines::reopenInvoice()
{
    // Enabling comes first because a disabled widget can't take the focus. It also lets
    // invoiceChanged act on the corrected number, which it ignores while the field is disabled.
    setInvoiceEditable(true);
    m_general->spinFacture->setFocus(Qt::OtherFocusReason);
    m_general->spinFacture->selectAll();
}

void OrderLines::invoiceChanged(int p_number)
{
    // Only a number the person corrects over lines: one loaded with a stored order is not.
    if (!m_order || m_order->getNumberOfItems() == 0 || !m_general->spinFacture->isEnabled())
        return;
    bool followed = false;
    for (uint i = 0; i < m_order->getNumberOfItems(); ++i) {
        OrderItem *line = m_order->itemAt(i);
        // Skips services and lines whose taxes already fit. Going from 5 to 6 changes no line, so
        // nothing is recalculated or signalled; going from 5 to 0 switches off the taxes of each
        // taxed PLU and product line.
        if (!(line->isPLU() || line->isProduct()) || line->areTaxesActivated() == (p_number != 0))
            continue;
        line->setTaxesActivated(p_number != 0);
        followed = true;
    }
    if (!followed)
        return;
    // Amounts are recalculated once after the loop and before changed(), so that the rows shown
    // again carry the new totals.
    m_order->recalculateAmounts();
    Q_EMIT changed();
}

void OrderLines::setInvoiceEditable(bool p_editable)
{
    // The enabled state is more than looks: invoiceChanged reads it to tell a person's correction
    // from a number that was merely loaded.
    m_general->spinFacture->setEnabled(p_editable);
    m_general->btnAutoFacture->setEnabled(p_editable);
}

void OrderLines::inform(const QString &p_title, const QString &p_text) const
{
    Prompt::ask(m_dialog, QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
}
