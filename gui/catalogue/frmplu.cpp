/*
 * Edits one PLU, new or existing: its general fields, its taxes and the products it is made of.
 * Nothing reaches the campaign before OK; until then the items live in m_lines, and description,
 * picture and POS button in members that their own dialogs replace. Each change of an item or of
 * the extra costs goes through updateItems(), which keeps m_totalCosts right for the price check.
 * On OK, accept() runs checksPass() and then either adds the PLU through addWhole() or writes into
 * the stored one, both by writeFields(). Categories and taxes are held as lists of stored ids that
 * run parallel to the entries on screen.
 */
#include "catalogue/frmplu.h"

#include "catalogue/refusal.h"

#include "catalogue/cataloguecells.h"
#include "catalogue/plulines.h"
#include "catalogue/productfiltertable.h"
#include "catalogue/shownid.h"

#include "editing/codeedit.h"
#include "editing/editconflict.h"

#include "entry/entrystorage.h"
#include "entry/entrywidgets.h"

#include "foundation/amountedit.h"
#include "foundation/changeindoubt.h"
#include "foundation/choiceentries.h"
#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/launchids.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/wholeaddition.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/tax.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTextEdit>

using namespace KELVOR;

namespace {

/** The lines the taxes and the items lists keep in sight. */
constexpr int ShownRows = 3;

/** The stored ids of the objects whose positions a choice list was filled with. */
template <class T>
QList<quint32> storedIds(const QList<unsigned int> &p_positions, T *(Campaign::*p_get)(unsigned int, TypeID) const,
                         const Campaign *p_campaign)
{
    // The result has one id per position, in the same order. An object that is not found gets 0
    // instead of being left out, since callers use the index of a list entry to find its id.
    QList<quint32> ids;
    for (unsigned int position : p_positions) {
        const T *object = (p_campaign->*p_get)(position, TypeID::ByPosition);
        ids.append(object ? object->getId() : 0);
    }
    return ids;
}

} // namespace

frmPLU::frmPLU(quint32 p_pluId, Campaign *p_campaign, QWidget *p_parent) : frmPLU(p_pluId, true, p_campaign, p_parent) {}

// The id passed on serves the header only; a new PLU has no stored id until it has been added.
frmPLU::frmPLU(Campaign *p_campaign, QWidget *p_parent) : frmPLU(shownIdOfNew(*p_campaign, ObjectType::PLU), false, p_campaign, p_parent)
{
}

// Both public constructors end here. p_pluId is a stored id when modifying, and otherwise just the
// number to show in the header; m_storedId therefore starts at 0 for a new PLU, and
// specificIDExists() and answer() get that 0.
frmPLU::frmPLU(quint32 p_pluId, bool p_modify, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, p_campaign, p_parent), m_modify(p_modify),
      m_storedId(p_modify ? p_pluId : 0), m_campaign(p_campaign), m_lines(std::make_unique<PLULines>(p_campaign))
{
    setObjectName(QStringLiteral("frmPLU"));
    createUI();
    // Null for a new PLU, and also for one deleted before the dialog opened. In the second case
    // the fields keep their defaults, and accept() reports that the PLU is gone.
    const PLU *plu = m_modify ? m_campaign->getPLU(p_pluId, TypeID::ById) : nullptr;
    setHeaderText(tr("PLU # %1").arg(plu ? plu->getFormattedId()
                                         : m_campaign->getCustomIDs()->getCustomID(p_pluId, ObjectType::PLU)));
    setWindowTitle(headerText());
    if (plu) {
        // Read together with the values loaded next. accept() hands it to the store check as the
        // revision the user's changes build on.
        m_startedFrom = m_campaign->getRevision(ObjectType::PLU, plu->getId());
        loadPLU(*plu);
    }
    // Connected once the box is filled and the PLU's category chosen, so that opening the dialog
    // cannot start the category manager.
    connect(m_category, &QComboBox::currentIndexChanged, this, &frmPLU::manageCats);
    // The panes follow the entry dialogs' rules: a pane that comes to need more room (a
    // row of buttons on two lines) takes it from the one beside.
    EntryStorage::restoreGeometry(this, "frmPLU", m_mainSplitter, m_rightSplitter);
    m_filter->setFocus();
}

frmPLU::~frmPLU()
{
    EntryStorage::saveGeometry(this, "frmPLU", m_mainSplitter, m_rightSplitter);
}

// Holds 0 until a new PLU has been stored; for an existing one it is the id the dialog was opened
// with.
QVariantMap frmPLU::answer() const
{
    return {{QStringLiteral("id"), m_storedId}};
}

void frmPLU::createUI()
{
    setMinimumSize(800, 600);
    auto *productsBox = new QGroupBox(tr("Products"));
    {
        FormBuilder box(productsBox);
        m_filter = box.field<QLineEdit>(tr("Filter :"), "m_filter");
        m_products = box.add(new QTableWidget, "m_products", 1);
        m_btnAdd = box.button(tr("&Add"), QStringLiteral("list-add.png"), "m_btnAdd");
    }
    auto *generalBox = new QGroupBox(tr("General Informations"));
    createGeneralBox(generalBox);
    auto *itemsBox = new QGroupBox(tr("PLU Items"));
    {
        FormBuilder box(itemsBox);
        m_items = box.add(new QTableWidget, "m_items", 1);
        m_btnModify = box.button(tr("&Modify"), QStringLiteral("modify.png"), "m_btnModify");
        m_btnDelete = box.button(tr("&Delete"), QStringLiteral("list-remove.png"), "m_btnDelete");
    }
    m_rightSplitter = new QSplitter(Qt::Vertical);
    FormBuilder form(centralWidget());
    m_mainSplitter = form.splitter("m_mainSplitter", Qt::Horizontal,
                                   {{productsBox, "m_productsBox"}, {m_rightSplitter, "m_rightSplitter"}});
    m_rightSplitter->addWidget(generalBox);
    m_rightSplitter->addWidget(itemsBox);
    generalBox->setObjectName(QStringLiteral("m_generalBox"));
    itemsBox->setObjectName(QStringLiteral("m_itemsBox"));

    m_productList = new ProductFilterTable(m_products, m_filter, ProductFilterTable::Columns::WithPrices, m_campaign);
    CatalogueCells::setUpList(m_items, {tr("SKU"), tr("Name"), tr("QTY"), tr("Cost"), tr("Rec. Price")},
                              {30, 170, 80, 40});
    // The PLU's items keep three lines in sight however the divider above them is moved.
    m_items->setMinimumHeight(m_items->horizontalHeader()->sizeHint().height()
                              + ShownRows * m_items->verticalHeader()->defaultSectionSize() + 2 * m_items->frameWidth()
                              + m_items->horizontalScrollBar()->sizeHint().height());

    auto *find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    addAction(find);
    connect(find, &QAction::triggered, this, &frmPLU::findObject);
    connect(m_products, &QTableWidget::cellDoubleClicked, this, &frmPLU::addItem);
    connect(m_items, &QTableWidget::doubleClicked, this, &frmPLU::modifyItem);
    connect(m_btnAdd, &QPushButton::clicked, this, &frmPLU::addItem);
    connect(m_btnModify, &QPushButton::clicked, this, &frmPLU::modifyItem);
    connect(m_btnDelete, &QPushButton::clicked, this, &frmPLU::removeItem);
    // Extra costs are part of the total costs, so typing them refreshes the totals just as a
    // changed item does.
    connect(m_extraCosts, &AmountEdit::valueChanged, this, &frmPLU::updateItems);
    connect(m_btnPicture, &QPushButton::clicked, this, &frmPLU::changePicture);
    connect(m_btnDescription, &QPushButton::clicked, this, &frmPLU::changeDescription);
    connect(m_btnPOSButton, &QPushButton::clicked, this, &frmPLU::setPOSButton);
    connect(m_btnManageProducts, &QPushButton::clicked, this, &frmPLU::manageProducts);
    // OK does not close the dialog by itself: accept() calls done() only after the PLU has been
    // stored.
    connect(this, &KELVORDialog::btnOKClicked, this, &frmPLU::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmPLU::reject);

    m_productList->fill();
}

void frmPLU::createGeneralBox(QGroupBox *p_box)
{
    const QString sign = m_campaign->getCurrency()->getSign() + QLatin1Char(' ');
    // Gives a field the range, currency prefix and width common to the price and the extra costs,
    // and returns it so that it can be used inside the call that adds the row.
    const auto money = [&sign](AmountEdit *p_field) {
        p_field->setRange(0, 100000);
        p_field->setPrefix(sign);
        p_field->setMinimumWidth(100);
        return p_field;
    };
    FormBuilder box(p_box);
    QBoxLayout *columns = nullptr;
    box.beside([&](FormBuilder &p_strip) {
        // Kept in a variable outside the lambda because the columns are arranged further down,
        // once both of them have been filled.
        columns = p_strip.layout();
        p_strip.below([&](FormBuilder &p_left) {
            m_code = p_left.field<CodeEdit>(tr("P&LU Code :"), "m_code");
            m_name = p_left.field<QLineEdit>(tr("&Name :"), "m_name");
            m_price = p_left.row(tr("&Price Sold :"), money(new AmountEdit(2)), "m_price");
            m_extraCosts = p_left.row(tr("E&xtra Costs :"), money(new AmountEdit(2)), "m_extraCosts");
            m_category = p_left.field<QComboBox>(tr("C&ategory :"), "m_category");
            m_status = p_left.field<QComboBox>(tr("&Status :"), "m_status");
            // The buttons below the fields, not beside the taxes (there they made the box
            // wider than a small screen holds in a large font) nor below both columns (the
            // box taller than it holds): a row that goes on on a second line where the
            // column is narrower than it.
            p_left.flowingButtons();
            m_btnPOSButton = p_left.button(tr("POS Button"), QStringLiteral("button.png"), "m_btnPOSButton");
            m_btnPicture = p_left.button(tr("Picture"), QStringLiteral("image.png"), "m_btnPicture");
            m_btnDescription = p_left.button(tr("&Description"), QStringLiteral("modify.png"), "m_btnDescription");
            m_btnManageProducts =
                p_left.button(tr("Manage &Products"), QStringLiteral("manage_product.png"), "m_btnManageProducts");
            p_left.stretch();
        });
        p_strip.below([&](FormBuilder &p_right) {
            m_recPrice = p_right.field<QLabel>(tr("Rec. Price :"), "m_recPrice");
            m_recPrice->setToolTip(tr("Recommended Price"));
            m_totalCostsLabel = p_right.field<QLabel>(tr("Total Costs :"), "m_totalCostsLabel");
            m_numItems = p_right.field<QLabel>(tr("Num. of items :"), "m_numItems");
            m_inCatalogue = p_right.field<QCheckBox>(tr("&In Catalogue :"), "m_inCatalogue");
            // The taxes below their label, across the column: their names are long beside
            // the figures above.
            m_taxes = p_right.rowBelowLabel(tr("&Taxes :"), new QListWidget, "m_taxes");
        });
    });
    EntryWidgets::sideBySide(columns, EntryWidgets::formOf(m_recPrice));
    EntryWidgets::standAcross(EntryWidgets::formOf(m_inCatalogue), m_inCatalogue);

    QFont bold = m_code->font();
    bold.setBold(true);
    m_code->setFont(bold);
    // A new PLU can always be given a code; an existing one only where the campaign allows ids to
    // be modified.
    m_code->setEnabled(!m_modify || m_campaign->allowIDModification());
    fillChoiceComboBox(m_status, nullptr, 2, nullptr);
    // The defaults from the settings, here and for the catalogue box below, are what a new PLU
    // starts with; loadPLU() overwrites them for an existing one.
    m_status->setCurrentIndex(int(SettingKeys::DefaultPLUStatus.value()));
    fillCategories();
    QList<unsigned int> taxPositions;
    fillTaxList(m_taxes, &taxPositions, m_campaign);
    // Three taxes in sight in the program's font, the list scrolling through more.
    const int taxRow = m_taxes->count() > 0 ? m_taxes->sizeHintForRow(0) : m_taxes->fontMetrics().height();
    m_taxes->setFixedHeight(ShownRows * taxRow + 2 * m_taxes->frameWidth());
    // The positions are turned into stored ids in place: a position can come to name another tax
    // while the dialog is open, an id does not. Entry n belongs to row n of the tax list, so a tax
    // that is not found keeps its place with a 0.
    m_taxIds = taxPositions;
    for (unsigned int &id : m_taxIds) {
        const Tax *tax = m_campaign->getTax(id, TypeID::ByPosition);
        id = tax ? tax->getId() : 0;
    }
    m_inCatalogue->setChecked(SettingKeys::DefaultPLUInCatalogue.value());
    // A new PLU has no items and updateItems() has not run for it yet, so the three figures are
    // given their zero values here.
    m_recPrice->setText(m_campaign->formatCurrency(Amount()));
    m_totalCostsLabel->setText(m_campaign->formatCurrency(Amount()));
    m_numItems->setText(QStringLiteral("0"));
}

// Leaves the box with one entry more than m_categoryIds: with three categories, indexes 0 to 2
// have an id and index 3 is the entry that opens the category manager. That entry must stay last,
// because isCategoryAdder() knows it by its place. Signals are blocked as filling the box changes
// its current index, which would run manageCats().
void frmPLU::fillCategories()
{
    const QSignalBlocker quiet(m_category);
    QList<unsigned int> positions;
    fillChoiceComboBox(m_category, &positions, 12, m_campaign);
    m_categoryIds = storedIds(positions, &Campaign::getPLUCat, m_campaign);
    m_category->addItem(tr("Add New Category"));
}

void frmPLU::loadPLU(const PLU &p_plu)
{
    m_name->setText(p_plu.getName());
    m_price->setAmount(p_plu.getPriceSold());
    m_extraCosts->setAmount(p_plu.getExtraCosts());
    m_status->setCurrentIndex(statusToInt(p_plu.isActive()));
    m_code->setText(p_plu.getFormattedId());
    m_inCatalogue->setChecked(p_plu.isInCatalogue());
    // These three have no field in the dialog itself. They wait in members, which their own
    // dialogs start from and replace, until writeFields() stores them.
    m_description = p_plu.getInformations();
    m_picture = p_plu.getPicture();
    m_posButton = p_plu.getPOSButton();
    {
        const QSignalBlocker quiet(m_category);
        const PLUCat *category = p_plu.getCategory();
        const qsizetype index = category ? m_categoryIds.indexOf(category->getId()) : -1;
        if (index >= 0) {
            m_category->setCurrentIndex(int(index));
        } else if (category) {
            // An inactive category is not listed: it is kept as an entry of its own.
            ChoiceEntries::insert(m_category, m_category->count() - 1, *category, category->getName());
            ChoiceEntries::tellApart(m_category);
            // The id list has to grow in step with the box. With three listed categories the adder
            // is at 3; the new entry is inserted there and pushes the adder to 4. The id appended
            // gets index 3 too, and count - 2 = 5 - 2 selects that entry.
            m_categoryIds.append(category->getId());
            m_category->setCurrentIndex(m_category->count() - 2);
        }
    }
    for (int row = 0; row < m_taxes->count(); ++row)
        m_taxes->item(row)->setCheckState(p_plu.taxIsApplicable(m_taxIds.value(row)) ? Qt::Checked : Qt::Unchecked);
    // The lines must be loaded before the totals are worked out from them.
    m_lines->load(p_plu);
    updateItems();
}

// m_lines fills the table and returns the sums of its lines in one go. Items costing 12.00 with
// extra costs of 3.00 give a total of 15.00, the figure checksPass() compares the price with. The
// recommended price is shown as the lines return it, with no extra costs added here. Call this
// after every change to m_lines, or table, labels and m_totalCosts fall behind.
void frmPLU::updateItems()
{
    const PLULines::Totals totals = m_lines->show(m_items);
    m_totalCosts = totals.costs + m_extraCosts->amount();
    m_recPrice->setText(m_campaign->formatCurrency(totals.recommendedPrice));
    m_totalCostsLabel->setText(m_campaign->formatCurrency(m_totalCosts));
    m_numItems->setText(QString::number(m_lines->count()));
}

// Gives no value both when the editor was cancelled and when its answer lacks a quantity, so a
// caller changes its lines only on a real answer. p_modify tells the editor whether the line
// exists already.
std::optional<Quantity> frmPLU::askQuantity(quint32 p_productId, const Quantity &p_quantity, bool p_modify)
{
    const std::optional<QVariantMap> answer =
        Launcher::runModal(this, LaunchId::PLUItemEditor, m_campaign,
                           {{QStringLiteral("product"), p_productId},
                            {QStringLiteral("quantity"), QVariant::fromValue(p_quantity)},
                            {QStringLiteral("modify"), p_modify}});
    if (!answer || !answer->contains(QStringLiteral("quantity")))
        return std::nullopt;
    return answer->value(QStringLiteral("quantity")).value<Quantity>();
}

// The quantity offered is 1, and the line is added only once the editor has answered. The focus
// goes back to the filter in every case, ready for typing the next product.
void frmPLU::addItem()
{
    if (const Product *product = m_productList->currentProduct()) {
        if (const std::optional<Quantity> quantity = askQuantity(product->getId(), Quantity(1), false)) {
            m_lines->append(product->getId(), *quantity);
            updateItems();
        }
    }
    m_filter->setFocus();
}

void frmPLU::modifyItem()
{
    const int row = m_items->currentRow();
    // With no current row the index is -1; the code counts on at() returning null for it, here and
    // in removeItem().
    if (const PLUItem *line = m_lines->at(row)) {
        if (const std::optional<Quantity> quantity = askQuantity(line->getProductId(), line->getQuantity(), true)) {
            m_lines->setQuantity(row, *quantity);
            updateItems();
        }
    }
    m_filter->setFocus();
}

void frmPLU::removeItem()
{
    const int row = m_items->currentRow();
    const PLUItem *line = m_lines->at(row);
    if (!line)
        return;
    // The line may name a product that can no longer be found; it can still be removed, and the
    // question then shows an empty name.
    const Product *product = line->getProduct();
    if (Prompt::ask(this, QMessageBox::Question, headerText(),
                    tr("Are you sure you want to remove this item (%1) ?").arg(product ? product->getName() : QString()),
                    QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    m_lines->remove(row);
    updateItems();
    m_filter->setFocus();
}

void frmPLU::findObject()
{
    m_productList->find(this);
}

// Edits a copy of the text in a dialog built on the spot. OK puts it in m_description, Cancel
// drops it, and the PLU itself gets it only when this dialog is accepted.
void frmPLU::changeDescription()
{
    KELVORDialog dialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, this);
    dialog.setObjectName(QStringLiteral("descriptionDialog"));
    auto *text = new QTextEdit;
    text->setObjectName(QStringLiteral("descriptionText"));
    text->setPlainText(m_description);
    FormBuilder(dialog.centralWidget()).add(text, "descriptionText");
    dialog.setHeaderText(tr("PLU Description"));
    dialog.setWindowTitle(dialog.headerText());
    dialog.setHeaderPixmap(InstallPaths::icon(QStringLiteral("modify.png")).pixmap(48, 48));
    connect(&dialog, &KELVORDialog::btnOKClicked, &dialog, &QDialog::accept);
    connect(&dialog, &KELVORDialog::btnCancelClicked, &dialog, &QDialog::reject);
    text->setFocus();
    if (Prompt::execFitted(dialog) == QDialog::Accepted)
        m_description = text->toPlainText();
}

void frmPLU::changePicture()
{
    const std::optional<QVariantMap> answer =
        Launcher::runModal(this, LaunchId::Picture, m_campaign,
                           {{QStringLiteral("picture"), QPixmap::fromImage(m_picture)}});
    // The picture is held as an image and travels as a pixmap, hence the conversion both ways. An
    // answer without a picture yields a null image, which clears the one held here.
    if (answer)
        m_picture = answer->value(QStringLiteral("picture")).value<QPixmap>().toImage();
}

void frmPLU::setPOSButton()
{
    const std::optional<QVariantMap> answer = Launcher::runModal(
        this, LaunchId::POSButtonEditor, m_campaign, {{QStringLiteral("posButton"), QVariant::fromValue(m_posButton)}});
    // The answer replaces the whole button content, not single properties of it.
    if (answer)
        m_posButton = answer->value(QStringLiteral("posButton")).value<POSButtonContent>();
}

void frmPLU::manageProducts()
{
    if (Launcher *launcher = Launcher::of(this))
        launcher->launch(QString::fromLatin1(LaunchId::Products), m_campaign, this);
}

// Relies on fillCategories() adding that entry last and on loadPLU() inserting before it.
bool frmPLU::isCategoryAdder() const
{
    return m_category->currentIndex() == m_category->count() - 1;
}

// Runs on every change of the category but acts only on the last entry. The list is refilled only
// when the manager reports a change.
void frmPLU::manageCats()
{
    if (!isCategoryAdder())
        return;
    const std::optional<QVariantMap> answer = Launcher::runModal(
        this, LaunchId::CategoryManager, m_campaign, {{QStringLiteral("type"), int(ObjectType::PLUCat)}});
    if (answer && answer->value(QStringLiteral("modified")).toBool())
        fillCategories();
    // The box goes back to its first entry even when nothing was changed, so that the adder does
    // not stay selected beside real categories. Blocked because the new index would call this
    // method again; with no category in the box, the first entry is the adder itself and the
    // manager would reopen.
    const QSignalBlocker quiet(m_category);
    m_category->setCurrentIndex(0);
}

// The adder's index equals the size of m_categoryIds, so it falls outside the range and gives
// null. A category that is no longer found by its id gives null as well.
PLUCat *frmPLU::chosenCategory() const
{
    const int index = m_category->currentIndex();
    return index >= 0 && index < m_categoryIds.size() ? m_campaign->getPLUCat(m_categoryIds.at(index), TypeID::ById)
                                                        : nullptr;
}

// The return value is passed on by checksPass() as its own result, so it has to stay false for the
// refusal to stop the storing.
bool frmPLU::refuse(const QString &p_text, QWidget *p_focus)
{
    return Refusal::refuse(this, windowTitle(), p_text, p_focus);
}

bool frmPLU::confirm(const QString &p_text)
{
    if (Prompt::ask(this, QMessageBox::Question, windowTitle(), p_text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        return true;
    // Both questions asked through this method concern the price, so a No leads the user straight
    // to that field.
    m_price->focusAndSelectAll();
    return false;
}

// Stops at the first check that fails. A price of zero can raise two questions: with costs of
// 5.00, 0.00 is first asked about as null and then as lower than the costs, while with no costs
// only the first appears. m_totalCosts comes from the last updateItems() and includes the extra
// costs.
bool frmPLU::checksPass()
{
    const Amount price = m_price->amount();
    const QString code = m_code->text();
    if (m_name->text().isEmpty())
        return refuse(tr("Please enter a name for the PLU."), m_name);
    if (price < Amount())
        return refuse(tr("Please enter a valid price"), m_price);
    if (m_extraCosts->amount() < Amount())
        return refuse(tr("Please enter a valid extra cost."), m_extraCosts);
    if (price == Amount() && !confirm(tr("The price you entered is null. Are you sure you want to continue ?")))
        return false;
    if (price < m_totalCosts
        && !confirm(tr("The price you entered is lower than the costs. Are you sure you want to continue ?")))
        return false;
    if (isCategoryAdder())
        return refuse(tr("You need to choose a category for the PLU."), m_category);
    // m_storedId is given so that an existing PLU is not refused for its own code; it is 0 for a
    // new one. An empty code skips this comparison but still has to pass codeIsValid().
    if (!code.isEmpty() && m_campaign->specificIDExists(code, ObjectType::PLU, m_storedId))
        return refuse(tr("This code already exists."), m_code);
    if (!m_campaign->getCodeTypes()->codeIsValid(code, ObjectType::PLU))
        return refuse(tr("This code is not valid."), m_code);
    return true;
}

// Shared by adding and modifying, so a new property of the PLU needs writing only here. It changes
// the object in memory; storing is left to the caller, through save() or WholeAddition.
void frmPLU::writeFields(PLU &p_plu) const
{
    p_plu.setName(m_name->text());
    p_plu.setCategory(chosenCategory());
    p_plu.setPriceSold(m_price->amount());
    p_plu.setInformations(m_description);
    p_plu.setPicture(m_picture);
    p_plu.setStatus(intToStatus(uint(m_status->currentIndex())));
    p_plu.setSpecificID(m_code->text());
    p_plu.setInCatalogue(m_inCatalogue->isChecked());
    p_plu.setExtraCosts(m_extraCosts->amount());
    p_plu.setPOSButton(m_posButton);
    // Cleared first, so that the ticked rows alone decide: an unticked tax disappears and a ticked
    // one is not added twice.
    p_plu.removeAllTaxes();
    for (int row = 0; row < m_taxes->count(); ++row) {
        if (m_taxes->item(row)->checkState() == Qt::Checked)
            p_plu.addTax(m_taxIds.value(row));
    }
    m_lines->writeInto(p_plu);
}

void frmPLU::accept()
{
    if (ChangeInDoubt::refusesStore(this) || !checksPass())
        return;
    StoreCheck check(*m_campaign, this, windowTitle());
    // Set before anything is stored, so it is in place if the result of that store stays unknown
    // for a while. When the PLU turns out to be stored, the dialog closes, and the lambda has put
    // the id where answer() reads it.
    ChangeInDoubt::of(this, *m_campaign)
        .onSettled(ChangeInDoubt::closesWhenStored(this, {ObjectType::PLU, [this](quint32 p_id) {
                                                              m_storedId = p_id;
                                                          }}));
    if (!m_modify) {
        // addWhole() shows no message of its own, so its failure is reported here and the dialog
        // stays open with what was entered.
        if (addWhole())
            done(QDialog::Accepted);
        else
            check.fail(tr("Error : unable to add PLU."));
        return;
    }
    // Fetched again by id rather than kept since the dialog was opened, as the PLU may have been
    // deleted in the meantime.
    PLU *plu = m_campaign->getPLU(m_storedId, TypeID::ById);
    if (!plu) {
        Prompt::ask(this, QMessageBox::Warning, windowTitle(), tr("This PLU no longer exists in the campaign."),
                    QMessageBox::Ok);
        return;
    }
    check.showStoredWith(EditConflict::describer(*m_campaign));
    // Must come before writeFields(), while the PLU still holds its stored values. The revision is
    // the one from when the fields were loaded, so a change made by another user since then can be
    // noticed.
    check.keep(plu, m_startedFrom);
    writeFields(*plu);
    plu->save();
    // Refused: the stored PLU is as it was; the dialog keeps what was entered.
    if (check.refused())
        return;
    done(QDialog::Accepted);
}

// Adds the PLU as a single change and returns false, with m_storedId untouched, if any step fails,
// so that another OK starts afresh. It relies on checksPass() having accepted the fields.
bool frmPLU::addWhole()
{
    // A category deleted since the list was filled is not found and ends the attempt before
    // anything is created.
    const PLUCat *category = chosenCategory();
    if (!category)
        return false;
    // A button without a first line of text would show nothing unless it has a picture, so it
    // takes the PLU's name on light grey. A button in picture style, or one with its own text, is
    // left as the user made it.
    if (m_posButton.textLine1.isEmpty() && m_posButton.buttonStyle != POSButtonContent::PictureStyle) {
        m_posButton.textLine1 = m_name->text();
        m_posButton.buttonStyle = POSButtonContent::TextStyle;
        m_posButton.backgroundColor = QColor(Qt::lightGray);
    }
    // With its items, taxes and button in one change: a lost answer leaves it whole or absent.
    WholeAddition whole(*m_campaign);
    PLU *plu = m_campaign->addPLU(m_name->text(), category, m_price->amount(), m_description);
    if (!plu)
        return false;
    // The fields go in before add(), because items, taxes and button have to be on the PLU when
    // the addition is stored.
    writeFields(*plu);
    if (!whole.add())
        return false;
    // Read only after add() has succeeded; answer() then gives the opener of the dialog this id.
    m_storedId = plu->getId();
    return true;
}
