/*
 * Runs the dialog that enters a new delivery from a supplier or edits a stored one. The public
 * constructor and forSupplier both build the widgets with createUI before they fill or restore
 * anything. The lines live in m_items; after a change reloadItems rewrites the table from them and
 * sums the totals, which updateCosts shows together with the extra costs. m_linesEntered records
 * that there is something to lose, for the question asked on Cancel. OK passes the dialog to
 * DeliveryAcceptance.
 */
#include "entry/frmdelivery.h"

#include "entry/cataloguelist.h"
#include "entry/deliveryacceptance.h"
#include "entry/deliverytraits.h"
#include "entry/entrystorage.h"
#include "entry/entrytables.h"
#include "entry/entrywidgets.h"
#include "entry/frmitemmodif.h"
#include "entry/notedialog.h"

#include "foundation/amountedit.h"
#include "foundation/campaignfollower.h"
#include "foundation/choicelists.h"
#include "foundation/elidedlabel.h"
#include "foundation/formbuilder.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/nextnumber.h"
#include "campaign/unit.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/product.h"
#include "people/supplier.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>

using namespace KELVOR;

namespace {

// The cast holds because the catalogue list that calls this is created for ObjectType::Product.
bool isActiveProduct(const CampaignObject &p_object)
{
    return static_cast<const Product &>(p_object).isActive();
}

// Gives the one cell that follows SKU and name in the list, so it must stay in step with the
// "Price" heading set in createUI.
QStringList basePrice(const Campaign &p_campaign, const CampaignObject &p_object)
{
    return {p_campaign.formatCurrency(static_cast<const Product &>(p_object).getBasePrice())};
}

QFont bold(QFont p_font)
{
    p_font.setBold(true);
    return p_font;
}

} // namespace

// Sets the members and the object name only. The widgets wait for createUI, whose title differs
// between a new and a stored delivery, so nothing may touch a field before that call.
frmDelivery::frmDelivery(const DeliveryTraits &p_traits, Campaign *p_campaign, std::optional<quint32> p_deliveryId,
                         quint32 p_supplierId, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, p_campaign, p_parent), m_traits(p_traits),
      m_campaign(p_campaign), m_deliveryId(p_deliveryId), m_supplierId(p_supplierId)
{
    setObjectName(QString::fromLatin1(m_traits.name));
}

// Passes 0 for the supplier, as loadDelivery takes the name from the delivery itself. If the
// delivery is gone, the window still opens, with no number in its title and no lines.
frmDelivery::frmDelivery(const DeliveryTraits &p_traits, Campaign *p_campaign, quint32 p_deliveryId,
                         QWidget *p_parent)
    : frmDelivery(p_traits, p_campaign, p_deliveryId, 0, p_parent)
{
    const AbstractDelivery *delivery = m_traits.stored(*m_campaign, p_deliveryId);
    createUI(m_traits.text(m_traits.header).arg(delivery ? delivery->getFormattedId() : QString()));
    if (delivery) {
        // The revision is read together with the values loaded below, so it marks the state the
        // editing began from.
        m_startedFrom = m_campaign->getRevision(m_traits.type, p_deliveryId);
        loadDelivery(*delivery);
    }
    EntryStorage::restoreGeometry(this, m_traits.name, mainSplitter, rightSplitter);
}

std::unique_ptr<frmDelivery> frmDelivery::forSupplier(const DeliveryTraits &p_traits, Campaign *p_campaign,
                                                      quint32 p_supplierId, QWidget *p_parent)
{
    std::unique_ptr<frmDelivery> dialog(new frmDelivery(p_traits, p_campaign, std::nullopt, p_supplierId, p_parent));
    dialog->createUI(dialog->newTitle());
    // Another window may store or remove a delivery of the series meanwhile: the number
    // shown follows, until this one is stored.
    frmDelivery *shown = dialog.get();
    new CampaignFollower(p_campaign, shown, {p_traits.type}, [shown] {
        if (!shown->m_answerId)
            shown->showTitle(shown->newTitle());
    });
    // The splitters exist only once createUI has run, so the geometry comes after it.
    EntryStorage::restoreGeometry(dialog.get(), p_traits.name, dialog->mainSplitter, dialog->rightSplitter);
    return dialog;
}

// Saves the geometry however the dialog was closed. The splitters are still alive here: Qt deletes
// child widgets in the base destructor, after this body.
frmDelivery::~frmDelivery()
{
    EntryStorage::saveGeometry(this, m_traits.name, mainSplitter, rightSplitter);
}

// Empty until m_answerId is set, so a caller can tell a cancelled dialog from a stored delivery by
// the missing "id".
QVariantMap frmDelivery::answer() const
{
    if (!m_answerId)
        return {};
    return {{QStringLiteral("id"), *m_answerId}};
}

void frmDelivery::showTitle(const QString &p_header)
{
    setHeaderText(p_header);
    setWindowTitle(p_header);
}

// With a next number, a new delivery uses the same heading as a stored one; without it, the
// heading that has no place for a number.
QString frmDelivery::newTitle() const
{
    const QString number = NextNumber::text(*m_campaign, m_traits.type);
    return number.isEmpty() ? m_traits.text(m_traits.newHeader) : m_traits.text(m_traits.header).arg(number);
}

void frmDelivery::createUI(const QString &p_header)
{
    showTitle(p_header);
    setMinimumSize(800, 600);

    auto *productsBox = new QGroupBox(tr("Supplier Products"));
    productsBox->setObjectName(QStringLiteral("grpProducts"));
    m_products = new CatalogueList({ObjectType::Product, {tr("SKU"), tr("Name"), tr("Price")}, isActiveProduct, basePrice},
                                   m_campaign, "pageProducts", "txtFilter", "tableProducts");
    FormBuilder products(productsBox);
    products.add(m_products, "pageProducts", 1);
    QPushButton *add = products.button(tr("&Add"), QStringLiteral("list-add.png"), "btnAdd");

    rightSplitter = new QSplitter(Qt::Vertical);
    rightSplitter->setObjectName(QStringLiteral("rightSplitter"));
    rightSplitter->addWidget(createGeneralBox());
    rightSplitter->addWidget(createItemsBox());
    mainSplitter = new QSplitter(Qt::Horizontal);
    mainSplitter->setObjectName(QStringLiteral("mainSplitter"));
    mainSplitter->addWidget(productsBox);
    mainSplitter->addWidget(rightSplitter);
    setCentralWidget(mainSplitter);

    m_products->setCodeFont(bold(m_products->table()->font()));
    m_products->load();
    m_products->filterField()->setFocus();

    // Choosing in the list and pressing Add lead to the same method, which asks the list for its
    // current product itself.
    connect(m_products, &CatalogueList::chosen, this, &frmDelivery::addItem);
    connect(add, &QPushButton::clicked, this, &frmDelivery::addItem);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmDelivery::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmDelivery::reject);
}

QWidget *frmDelivery::createGeneralBox()
{
    auto *box = new QGroupBox(tr("General Informations"));
    box->setObjectName(QStringLiteral("grpGeneral"));
    FormBuilder form(box);
    const QString zero = m_campaign->formatCurrency(Amount(0));
    // Caught from inside the lambda below, because sideBySide needs the layout of both columns
    // once they are filled.
    QBoxLayout *columns = nullptr;
    form.beside([&](FormBuilder &p_columns) {
        columns = p_columns.layout();
        p_columns.below([&](FormBuilder &p_left) {
            lblSupplier = p_left.field<ElidedLabel>(tr("Supplier :"), "lblSupplier");
            dtDate = p_left.row(tr("Date :"), new QDateTimeEdit(QDateTime::currentDateTime()), "dtDate");
            txtLocation = p_left.field<QLineEdit>(tr("Location :"), "txtLocation");
            // Only a series with these traits has the two lists. Elsewhere both pointers stay
            // null, and the code below and loadDelivery test cboStatus for the pair.
            if (m_traits.hasStatusAndPaid) {
                cboStatus = p_left.field<QComboBox>(tr("Status :"), "cboStatus");
                cboPaid = p_left.field<QComboBox>(tr("Paid State :"), "cboPaid");
            }
            spinExtraCosts = p_left.row(tr("Extra Costs :"), new AmountEdit(2), "spinExtraCosts");
            QPushButton *note = p_left.button(tr("&Note"), QStringLiteral("modify.png"), "btnNote");
            connect(note, &QPushButton::clicked, this, &frmDelivery::changeInformations);
        });
        p_columns.below([&](FormBuilder &p_right) {
            lblCostsWithoutExtras = p_right.row(tr("Costs Without Extras :"), new QLabel(zero), "lblCostsWithoutExtras");
            lblTotalCosts = p_right.row(tr("Total Costs :"), new QLabel(zero), "lblTotalCosts");
            lblNumItems = p_right.row(tr("Num. of items :"), new QLabel(QStringLiteral("0")), "lblNumItems");
            lblNumProducts = p_right.row(tr("Num. of products :"), new QLabel(QStringLiteral("0")), "lblNumProducts");
            p_right.stretch();
        });
    });
    // The totals are the column that gives way; their form is found through one of its labels.
    EntryWidgets::sideBySide(columns, EntryWidgets::formOf(lblCostsWithoutExtras));
    // A supplier's name is shown literally, even if it contains something that looks like markup.
    lblSupplier->setTextFormat(Qt::PlainText);
    lblSupplier->setFont(bold(font()));
    lblTotalCosts->setFont(bold(font()));
    if (const Supplier *supplier = m_campaign->getSupplier(m_supplierId, TypeID::ById))
        lblSupplier->setText(supplier->getName());
    dtDate->setCalendarPopup(true);
    if (cboStatus) {
        fillChoiceComboBox(cboStatus, nullptr, 4, m_campaign);
        cboStatus->setCurrentIndex(int(SettingKeys::DefaultDeliveryStatus.value()));
        // The order matters: loadDelivery selects index 0 for paid and 1 for not paid. A new
        // delivery starts at "Paid", as a combo box selects its first entry when filled.
        cboPaid->addItems({tr("Paid"), tr("Not Paid")});
    }
    spinExtraCosts->setRange(0, 9999999);
    spinExtraCosts->setAmount(Amount(0));
    // Both signals refresh the totals, so they follow the text while it is typed as well as a
    // changed value.
    connect(spinExtraCosts, &AmountEdit::valueChanged, this, &frmDelivery::updateCosts);
    connect(spinExtraCosts, &AmountEdit::textChanged, this, &frmDelivery::updateCosts);
    return box;
}

QWidget *frmDelivery::createItemsBox()
{
    auto *box = new QGroupBox(m_traits.text(m_traits.itemsTitle));
    box->setObjectName(QStringLiteral("grpItems"));
    FormBuilder form(box);
    tableItems = form.add(new QTableWidget, "tableItems", 1);
    // The five headings and widths follow the order of the cells that reloadItems writes; a column
    // added here needs its cell there.
    EntryTables::setUp(tableItems, {tr("SKU"), tr("Name"), tr("Unit Price"), tr("QTY"), tr("Line Total")},
                       {60, 130, 75, 65, 75});
    QPushButton *modify = form.button(tr("&Modify"), QStringLiteral("modify.png"), "btnModify");
    QPushButton *remove = form.button(tr("&Delete"), QStringLiteral("list-remove.png"), "btnDelete");
    connect(tableItems, &QTableWidget::doubleClicked, this, &frmDelivery::modifyItem);
    // Return on a line opens it as a double click does; OK is Return's only from the fields.
    EntryTables::openOnReturn(tableItems, [this] { modifyItem(); });
    connect(modify, &QPushButton::clicked, this, &frmDelivery::modifyItem);
    connect(remove, &QPushButton::clicked, this, &frmDelivery::removeItem);
    return box;
}

// Leaves m_linesEntered alone, so a stored delivery that is opened and not changed closes without
// a question.
void frmDelivery::loadDelivery(const AbstractDelivery &p_delivery)
{
    dtDate->setDateTime(QDateTime(p_delivery.getDate(), p_delivery.getTime()));
    txtLocation->setText(p_delivery.getLocation());
    if (cboStatus) {
        cboStatus->setCurrentIndex(deliveryStatusToInt(p_delivery.getStatus()));
        cboPaid->setCurrentIndex(p_delivery.isPaid() ? 0 : 1);
    }
    // This can already refresh the totals while there are no lines; the reloadItems call at the
    // end sets them right.
    spinExtraCosts->setAmount(p_delivery.getExtraCosts());
    m_informations = p_delivery.getInformations();
    if (const Supplier *supplier = p_delivery.getSupplier())
        lblSupplier->setText(supplier->getName());
    // The dialog edits clones, so the stored delivery keeps its own lines if the changes are
    // cancelled.
    for (uint i = 0; i < p_delivery.getNumberOfItems(); ++i)
        m_items.push_back(p_delivery.getItem(i)->clone());
    reloadItems();
}

// Adds a line without opening the editor, and with no price override on it. The table is not
// refreshed: presetLines does that once, after its last line.
void frmDelivery::addProductItem(const Product *p_product, const Quantity &p_quantity)
{
    auto line = std::make_unique<DeliveryItem>(p_product, p_quantity, m_campaign);
    line->removePriceOverride();
    m_items.push_back(std::move(line));
}

void frmDelivery::presetLines(const QVariantList &p_lines)
{
    for (const QVariant &entry : p_lines) {
        const QVariantMap line = entry.toMap();
        // A product that has since been removed, or a quantity of zero or less, drops the entry
        // silently. Of three entries, one for a missing product and one with quantity 0, a single
        // line remains.
        const Product *product = m_campaign->getProduct(line.value(QStringLiteral("product")).toUInt(), TypeID::ById);
        const Quantity quantity = line.value(QStringLiteral("quantity")).value<Quantity>();
        if (product && quantity > Quantity(0))
            addProductItem(product, quantity);
    }
    // Lines nobody has stored yet: closing loses them.
    m_linesEntered = !m_items.empty();
    reloadItems();
}

// Table row i always shows m_items[i]; modifyItem and removeItem rely on this to turn the current
// row into a line, so every change to the vector must end here.
void frmDelivery::reloadItems()
{
    // The rows must exist before setRow fills them, and a smaller count drops the rows of removed
    // lines.
    tableItems->setRowCount(int(m_items.size()));
    // The sums start again from zero, since the loop adds every line and not just the changed one.
    m_totalAmount = Amount(0);
    m_totalQuantity = Quantity(0);
    const QFont codeFont = bold(tableItems->font());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const DeliveryItem &line = *m_items[i];
        // A line whose product is not found keeps its row, with empty SKU and name, and still
        // counts in the totals. Without a unit the quantity is written plainly.
        const Product *product = line.getProduct();
        const Unit *unit = product ? product->getUnit() : nullptr;
        EntryTables::setRow(tableItems, int(i),
                            {product ? product->getFormattedId() : QString(), product ? product->getName() : QString(),
                             m_campaign->formatCurrency(line.getUnitAmount()),
                             unit ? unit->formatQuantity(line.getQuantity()) : line.getQuantity().toString(),
                             m_campaign->formatCurrency(line.getAmount())},
                            codeFont);
        m_totalQuantity = m_totalQuantity + line.getQuantity();
        m_totalAmount = m_totalAmount + line.getAmount();
    }
    tableItems->resizeColumnsToContents();
    updateCosts();
}

// Items are lines, products are summed quantities. Two lines with quantities 3 and 4 and line
// totals 30 and 20, with extra costs of 5, show 50 without extras, 55 in total, 2 items and 7
// products.
void frmDelivery::updateCosts()
{
    lblCostsWithoutExtras->setText(m_campaign->formatCurrency(m_totalAmount));
    lblTotalCosts->setText(m_campaign->formatCurrency(m_totalAmount + spinExtraCosts->amount()));
    lblNumItems->setText(QString::number(m_items.size()));
    lblNumProducts->setText(m_totalQuantity.toShortString());
}

void frmDelivery::addItem()
{
    const std::optional<quint32> id = m_products->currentId();
    const Product *product = id ? m_campaign->getProduct(*id, TypeID::ById) : nullptr;
    if (!product)
        return;
    // The line stays owned here while the editor works on it through a plain pointer. It joins
    // m_items only when accepted; otherwise it is destroyed on return. Adding a product already
    // listed makes a second line, as nothing is merged.
    auto line = std::make_unique<DeliveryItem>(product, product->getStdDeliveryQuantity(), m_campaign);
    frmItemModif editor(line.get(), false, m_campaign, this);
    if (Prompt::execFitted(editor) == QDialog::Accepted) {
        m_items.push_back(std::move(line));
        m_linesEntered = true;
        reloadItems();
    }
    // Back to the filter after either answer, ready for the next product to be typed.
    m_products->filterField()->setFocus();
}

void frmDelivery::modifyItem()
{
    const int row = tableItems->currentRow();
    // currentRow() is -1 when no row is current, for instance in an empty table.
    if (row < 0 || row >= int(m_items.size()))
        return;
    // The editor gets the line held in m_items, not a copy, so after acceptance only the table and
    // totals need renewing.
    frmItemModif editor(m_items[std::size_t(row)].get(), true, m_campaign, this);
    if (Prompt::execFitted(editor) == QDialog::Accepted) {
        m_linesEntered = true;
        reloadItems();
    }
    m_products->filterField()->setFocus();
}

void frmDelivery::removeItem()
{
    const int row = tableItems->currentRow();
    if (row < 0 || row >= int(m_items.size()))
        return;
    const Product *product = m_items[std::size_t(row)]->getProduct();
    if (Prompt::ask(this, QMessageBox::Question, headerText(),
                    tr("Are you sure you want to remove this item (%1) ?").arg(product ? product->getName() : QString()),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Erasing destroys the line and moves the later ones up by one, so the table is out of step
    // until reloadItems has run.
    m_items.erase(m_items.begin() + row);
    m_linesEntered = true;
    reloadItems();
    m_products->filterField()->setFocus();
}

void frmDelivery::changeInformations()
{
    // No value means the note editor gave nothing back and the old note stays; an empty text that
    // is returned does replace it.
    if (const std::optional<QString> note = editNote(this, tr("Delivery Note"), m_informations))
        m_informations = *note;
}

void frmDelivery::warn(const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Warning, windowTitle(), p_text, QMessageBox::Ok);
}

void frmDelivery::reject()
{
    // Asks only when lines were added, changed or removed and some remain. Five stored lines left
    // untouched close at once; after one of them is removed, the question comes.
    if (EntryWidgets::mayDiscardLines(this, m_linesEntered && !m_items.empty()))
        KELVORDialog::reject();
}

void frmDelivery::accept()
{
    // The acceptance object lives for this one call and works on the dialog itself; nothing after
    // it closes the window here.
    DeliveryAcceptance(*this).run();
}
