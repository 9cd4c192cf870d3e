/*
 * Edits the quantity and, except for a PLU's product line, the unit price of one line of a
 * delivery, an order or a PLU. Each public constructor stores its line, then runs createUI() and
 * loadItem(), so the widgets can be built to suit that line. Edits go through updatePrice(), which
 * works out the effective price and the total in the product's own unit. accept() runs the checks
 * and writes to the line only once they have all passed, so a cancelled dialog leaves the line as
 * it was.
 */
#include "entry/frmitemmodif.h"

#include "entry/customerpricelist.h"
#include "entry/entrywidgets.h"

#include "foundation/amountedit.h"
#include "foundation/choiceentries.h"
#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/storedrange.h"
#include "campaign/unit.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/plu.h"
#include "catalogue/pluitem.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/orderitem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace KELVOR;
using EntryWidgets::keepUnseen;

namespace {

QFont boldFont(QFont p_font)
{
    p_font.setBold(true);
    return p_font;
}

/** "[id] name" of a product or PLU. */
QString codeAndName(const CampaignObject *p_object)
{
    return p_object ? QStringLiteral("[%1] %2").arg(p_object->getFormattedId(), p_object->getName()) : QString();
}

} // namespace

// The shared part of the constructors. It can't build the form itself, because createUI() and
// loadItem() read the line, which the delegating constructor stores only afterwards.
frmItemModif::frmItemModif(LineKind p_kind, bool p_modify, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, p_campaign, p_parent), m_type(p_kind), m_modify(p_modify),
      m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("frmItemModif"));
}

frmItemModif::frmItemModif(PLUItem *p_item, bool p_modify, Campaign *p_campaign, QWidget *p_parent)
    : frmItemModif(LineKind::PLUProduct, p_modify, p_campaign, p_parent)
{
    m_pluItem = p_item;
    createUI();
    loadItem();
}

// For a line that belongs to the dialog. The delegated constructor works on the raw pointer while
// the parameter still owns the line; m_ownedItem then takes it over, so m_pluItem stays valid as
// long as the dialog lives.
frmItemModif::frmItemModif(std::unique_ptr<PLUItem> p_item, bool p_modify, Campaign *p_campaign, QWidget *p_parent)
    : frmItemModif(p_item.get(), p_modify, p_campaign, p_parent)
{
    m_ownedItem = std::move(p_item);
}

frmItemModif::frmItemModif(OrderItem *p_item, bool p_modify, Campaign *p_campaign, const QString &p_customer,
                           QWidget *p_parent)
    : frmItemModif(LineKind::Order, p_modify, p_campaign, p_parent)
{
    m_orderItem = p_item;
    m_currentCustomer = p_customer;
    createUI();
    loadItem();
}

// An order line without a customer name: the price lookup in updatePrice() then runs with an empty
// name.
frmItemModif::frmItemModif(OrderItem *p_item, bool p_modify, Campaign *p_campaign, QWidget *p_parent)
    : frmItemModif(p_item, p_modify, p_campaign, QString(), p_parent)
{
}

frmItemModif::frmItemModif(DeliveryItem *p_item, bool p_modify, Campaign *p_campaign, QWidget *p_parent)
    : frmItemModif(LineKind::Delivery, p_modify, p_campaign, p_parent)
{
    m_deliveryItem = p_item;
    createUI();
    loadItem();
}

frmItemModif::~frmItemModif() = default;

// The quantity is read from the line, not from the field, so it is the new one, in the product's
// unit, only after accept() has written it back. The other kinds give an empty map.
QVariantMap frmItemModif::answer() const
{
    if (m_type != LineKind::PLUProduct)
        return {};
    return {{QStringLiteral("quantity"), QVariant::fromValue(m_pluItem->getQuantity())}};
}

// Null for an order line that holds a PLU or a service, and whenever the line itself returns no
// product, so callers check the result.
const Product *frmItemModif::product() const
{
    switch (m_type) {
    case LineKind::Delivery:
        return m_deliveryItem->getProduct();
    case LineKind::PLUProduct:
        return m_pluItem->getProduct();
    case LineKind::Order:
        return m_orderItem->isProduct() ? m_orderItem->getProduct() : nullptr;
    }
    return nullptr;
}

// Tells whether the line is of a kind that counts in a product's unit. It can be true while
// product() is null, so it doesn't replace that check.
bool frmItemModif::isProductBased() const
{
    return m_type != LineKind::Order || m_orderItem->isProduct();
}

// Creates every widget for every kind of line and keeps the ones that don't apply unseen, so
// loadItem(), updatePrice() and accept() can use them without null checks. The line must already
// be stored.
void frmItemModif::createUI()
{
    const QString title = m_modify ? tr("Modify Item") : tr("New Item");
    setHeaderText(title);
    setWindowTitle(title);
    const QFont font = this->font();

    auto *central = new QWidget;
    FormBuilder form(central);
    QString nameLabel = tr("Product :");
    QString name = codeAndName(product());
    if (m_type == LineKind::Order && m_orderItem->isService()) {
        nameLabel = tr("Service");
        name = m_orderItem->getService() ? m_orderItem->getService()->getName() : QString();
    } else if (m_type == LineKind::Order && !m_orderItem->isProduct()) {
        nameLabel = tr("PLU :");
        name = codeAndName(m_orderItem->getPLU());
    }
    lblName = form.row(nameLabel, new QLabel(name), "lblName");
    lblName->setTextFormat(Qt::PlainText);
    lblName->setFont(boldFont(font));

    const bool priced = m_type != LineKind::PLUProduct;
    spinPrice = new AmountEdit(2);
    spinPrice->setRange(0, HighestPrice);
    // The price can be edited only while the override button is down; toggleOverride() and the
    // code that checks the button itself switch this.
    spinPrice->setEnabled(false);
    btnOverride = new QPushButton(tr("Override Price"));
    btnOverride->setObjectName(QStringLiteral("btnOverride"));
    btnOverride->setCheckable(true);
    if (priced) {
        auto *priceRow = new QWidget;
        auto *priceLayout = new QHBoxLayout(priceRow);
        priceLayout->setContentsMargins(0, 0, 0, 0);
        priceLayout->addWidget(spinPrice);
        priceLayout->addWidget(btnOverride);
        form.row(tr("Unit Price :"), priceRow, "priceRow");
    } else {
        // A PLU's product line has no price.
        keepUnseen(spinPrice, this);
        keepUnseen(btnOverride, this);
    }
    spinPrice->setObjectName(QStringLiteral("spinPrice"));

    // Starts with the decimals of the product's own unit, or with whole numbers when there is no
    // product or unit. followPrecision() adapts them once another unit is chosen.
    const int decimals = isProductBased() && product() && product()->getUnit() ? product()->getUnit()->getPrecision() : 0;
    spinQuantity = new AmountEdit(decimals);
    // Delivery lines and a PLU's product lines may go negative. An order line starts at 0 for a
    // product and at 1 for a PLU or service, which is sold in whole pieces.
    double lowest = -HighestQuantity;
    if (m_type == LineKind::Order)
        lowest = m_orderItem->isProduct() ? 0 : 1;
    spinQuantity->setRange(lowest, HighestQuantity);
    cboUnit = new QComboBox;
    cboUnit->setEditable(true);
    cboUnit->setObjectName(QStringLiteral("cboUnit"));
    auto *quantityRow = new QWidget;
    auto *quantityLayout = new QHBoxLayout(quantityRow);
    quantityLayout->setContentsMargins(0, 0, 0, 0);
    quantityLayout->addWidget(spinQuantity);
    if (isProductBased())
        quantityLayout->addWidget(cboUnit);
    else
        keepUnseen(cboUnit, this);
    form.row(tr("Quantity :"), quantityRow, "quantityRow");
    spinQuantity->setObjectName(QStringLiteral("spinQuantity"));

    lblItemPrice = new QLabel;
    lblItemPrice->setObjectName(QStringLiteral("lblItemPrice"));
    lblItemPrice->setFont(boldFont(font));
    if (priced)
        form.row(tr("Item Price :"), lblItemPrice, "lblItemPrice");
    else
        keepUnseen(lblItemPrice, this);
    setCentralWidget(central);
    setSizeFixed();

    // A person who may not override keeps the catalogue, stored or customer price. The
    // core's rule: administrators and users with the permission may, visitors and vendor
    // sessions may not, and a campaign without users lets everybody.
    if (!m_campaign->checkPermissions(TypeUser::User, PermissionType::AllowPriceOverride)) {
        btnOverride->setEnabled(false);
        // Disabling the button isn't enough: loadItem() and updatePrice() enable the price field
        // themselves for a stored override or a customer price, and read-only keeps it from being
        // typed over then.
        spinPrice->setReadOnly(true);
    }

    connect(this, &KELVORDialog::btnOKClicked, this, &frmItemModif::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmItemModif::reject);
    connect(btnOverride, &QPushButton::toggled, this, &frmItemModif::toggleOverride);
    connect(spinQuantity, &AmountEdit::valueChanged, this, &frmItemModif::updatePrice);
    connect(spinQuantity, &AmountEdit::textChanged, this, &frmItemModif::updatePrice);
    connect(spinPrice, &AmountEdit::valueChanged, this, &frmItemModif::updatePrice);
    // The unit can be typed as well as picked, so both signals lead to updatePrice().
    connect(cboUnit, &QComboBox::editTextChanged, this, &frmItemModif::updatePrice);
    connect(cboUnit, &QComboBox::currentIndexChanged, this, &frmItemModif::updatePrice);
}

// Offers the units of the same type as the product's and selects the product's own. Without a
// product or unit the list stays empty.
void frmItemModif::fillUnits()
{
    const Product *sold = product();
    const Unit *unit = sold ? sold->getUnit() : nullptr;
    if (!unit)
        return;
    // Filling the list would otherwise run updatePrice() on a half-filled list; loadItem() calls
    // it once afterwards.
    const QSignalBlocker blocker(cboUnit);
    fillUnitComboBox(cboUnit, &m_unitIds, unit->getType(), m_campaign);
    ChoiceEntries::select(cboUnit, unit->getId());
}

// Copies the line into the widgets. The units come after the quantity and the override, and the
// closing updatePrice() needs all three.
void frmItemModif::loadItem()
{
    bool overridden = false;
    Amount override;
    switch (m_type) {
    case LineKind::Delivery:
        spinQuantity->setQuantity(m_deliveryItem->getQuantity());
        overridden = m_deliveryItem->priceIsOverrided();
        override = m_deliveryItem->getOverrideAmount();
        break;
    case LineKind::PLUProduct:
        spinQuantity->setQuantity(m_pluItem->getQuantity());
        break;
    case LineKind::Order:
        if (m_orderItem->isProduct())
            spinQuantity->setQuantity(m_orderItem->getQuantity());
        else
            spinQuantity->setIntValue(m_orderItem->getQuantity().roundToInt());
        overridden = m_orderItem->priceIsOverrided();
        override = m_orderItem->getOverrideAmount();
        break;
    }
    if (overridden) {
        // With the signal blocked toggleOverride() doesn't run, so the price field is enabled by
        // hand here, and the stored price is in place before the total is worked out.
        const QSignalBlocker blocker(btnOverride);
        btnOverride->setChecked(true);
        spinPrice->setEnabled(true);
        spinPrice->setAmount(override);
    }
    if (isProductBased())
        fillUnits();
    updatePrice();
    spinQuantity->focusAndSelectAll();
}

// The price without an override: the base price for a delivery, the selling price for an order,
// and 0 when the object is gone. It reads m_orderItem for anything but a delivery, so it must not
// be called for a PLU's product line; updatePrice() returns before that.
Amount frmItemModif::cataloguePrice() const
{
    if (m_type == LineKind::Delivery)
        return product() ? product()->getBasePrice() : Amount(0);
    if (const PLU *plu = m_orderItem->getPLU())
        return plu->getPriceSold();
    if (const Service *service = m_orderItem->getService())
        return service->getPriceSold();
    if (const Product *sold = m_orderItem->getProduct())
        return sold->getPriceSold();
    return Amount(0);
}

const Unit *frmItemModif::chosenUnit() const
{
    return ::chosenUnit(*cboUnit, *m_campaign);
}

// Converts the entered quantity to the product's own unit, in which prices, stock and the stored
// line are counted. Callers must check ok() before using the quantity.
UnitConversion frmItemModif::convertedQuantity(const Unit &p_from) const
{
    return p_from.conversionTo(spinQuantity->quantity(), product() ? product()->getUnit() : nullptr);
}

void frmItemModif::followPrecision(const Unit &p_unit)
{
    // Changed only when it differs, because the field's signals lead back to updatePrice(), which
    // calls this again.
    if (spinQuantity->precision() != p_unit.getPrecision())
        spinQuantity->setPrecision(p_unit.getPrecision());
}

void frmItemModif::updatePrice()
{
    if (m_type == LineKind::PLUProduct) {
        if (const Unit *unit = chosenUnit())
            followPrecision(*unit);
        return;
    }
    Amount price = cataloguePrice();
    const Product *sold = product();
    if (m_type == LineKind::Order && sold && !sold->getInformations().isEmpty()) {
        if (const std::optional<Amount> own = CustomerPriceList::priceFor(sold->getInformations(), m_currentCustomer)) {
            const QSignalBlocker blocker(btnOverride);
            // A customer price is entered as an override, so writeBack() stores it with the line
            // instead of leaving the line on the catalogue price.
            btnOverride->setChecked(true);
            spinPrice->setEnabled(true);
            spinPrice->setAmount(*own);
        }
    }
    if (!btnOverride->isChecked())
        spinPrice->setAmount(price);

    Quantity quantity = spinQuantity->quantity();
    if (isProductBased()) {
        const Unit *unit = chosenUnit();
        if (!unit)
            return;
        followPrecision(*unit);
        const UnitConversion converted = convertedQuantity(*unit);
        if (!converted.ok())
            return;
        quantity = converted.quantity();
    }
    lblItemPrice->setText(m_campaign->formatCurrency(spinPrice->amount() * Amount(quantity)));
}

void frmItemModif::toggleOverride(bool p_value)
{
    spinPrice->setEnabled(p_value);
    updatePrice();
}

// Only shows the message and moves the focus; the caller must return so that the dialog stays
// open.
void frmItemModif::refuse(const QString &p_text, QWidget *p_focus)
{
    Prompt::ask(this, QMessageBox::Information, windowTitle(), p_text, QMessageBox::Ok);
    p_focus->setFocus();
}

void frmItemModif::accept()
{
    // Only an override of 0 is questioned; a catalogue price of 0 passes without asking.
    if (m_type != LineKind::PLUProduct && btnOverride->isChecked() && spinPrice->amount() == Amount(0)
        && Prompt::ask(this, QMessageBox::Question, windowTitle(),
                       tr("The unit price is %1. Are you sure you want to continue ?")
                           .arg(m_campaign->formatCurrency(Amount(0))),
                       QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // The ranges for product lines include 0, so it can be entered and is turned down here.
    if (spinQuantity->quantity() == Quantity(0)) {
        refuse(tr("Error : the quantity cannot be 0."), spinQuantity);
        return;
    }
    const Unit *unit = isProductBased() ? chosenUnit() : nullptr;
    if (isProductBased() && !unit) {
        refuse(tr("Error : the unit is not valid."), cboUnit);
        return;
    }
    // A line without unit (a PLU or service) counts in whole units.
    const Quantity entered = isProductBased() ? spinQuantity->quantity() : Quantity(spinQuantity->intValue());
    const std::optional<UnitConversion> conversion = unit ? std::optional(convertedQuantity(*unit)) : std::nullopt;
    // Three outcomes: the entered number when there is no unit, the converted quantity when the
    // conversion worked, and empty when it failed.
    const std::optional<Quantity> converted =
        !conversion ? std::optional(entered) : conversion->ok() ? std::optional(conversion->quantity()) : std::nullopt;
    if (m_type == LineKind::Order) {
        const Product *sold = m_orderItem->getProduct();
        const PLU *plu = m_orderItem->getPLU();
        // Stock is compared in the product's unit: 1500 grams against a stock of 1 kilogram is 1.5
        // > 1 and is refused, while exactly the stock passes. A failed conversion counts as 0 here
        // and gets its own message further down.
        const bool productShort = m_orderItem->isProduct() && sold && converted.value_or(Quantity(0)) > sold->getActualStock();
        // A PLU made of no product has no stock to run short of.
        const bool pluShort = plu && plu->getNumberOfItems() > 0 && spinQuantity->intValue() > plu->getActualAvaibleStock();
        if (productShort || pluShort) {
            refuse(tr("La quantité est supérieure au stock"), spinQuantity);
            return;
        }
    }
    // Empty only after a conversion was tried and failed, so conversion holds a value here. The
    // focus goes to whichever field caused the failure.
    if (!converted) {
        refuse(conversion->faultText(),
               conversion->quantityAtFault() ? static_cast<QWidget *>(spinQuantity) : cboUnit);
        return;
    }
    // Sums of such a line would overflow wherever it is counted.
    if (m_type != LineKind::PLUProduct
        && (!StoredRange::holds(*converted) || !StoredRange::holds(spinPrice->amount() * Amount(*converted)))) {
        refuse(tr("Error : the amount of this item is beyond what a campaign holds (%1 at most).")
                   .arg(m_campaign->formatCurrency(Amount::fromCount(StoredRange::MaxCount))),
               spinQuantity);
        return;
    }
    // The first change to the line; every refusal above returns before it.
    writeBack(*converted);
    done(QDialog::Accepted);
}

void frmItemModif::writeBack(const Quantity &p_converted)
{
    // An order line and a delivery line take the quantity and the price override alike.
    const auto write = [&](auto &p_line) {
        p_line.setQuantity(p_converted);
        if (btnOverride->isChecked())
            p_line.addPriceOverride(spinPrice->amount());
        else
            p_line.removePriceOverride();
    };
    switch (m_type) {
    case LineKind::Delivery:
        write(*m_deliveryItem);
        break;
    case LineKind::Order:
        write(*m_orderItem);
        break;
    case LineKind::PLUProduct:
        m_pluItem->setQuantity(p_converted);
        break;
    }
}
