/*
 * Runs the order dialog from building the working order to handing it to OrderAcceptance. The
 * constructor makes or copies the order before createUI, because the default parties, a stored
 * order's title and OrderLines need it. Line changes then arrive through the changed signal of
 * OrderLines and end in reloadItems, which recalculates and redraws. Customer, vendor, address,
 * note and invoice number go straight into the working order. m_currentOrder is null after a
 * reject or a store, so slots that open another dialog test it again before writing.
 */
#include "entry/frmorder.h"

#include "entry/entrystorage.h"
#include "entry/entrywidgets.h"
#include "entry/notedialog.h"
#include "entry/orderacceptance.h"
#include "entry/ordercatalogue.h"
#include "entry/ordergeneralbox.h"
#include "entry/orderitemsbox.h"
#include "entry/orderlines.h"
#include "entry/ordertraits.h"

#include "foundation/campaignfollower.h"
#include "foundation/frmlookup.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/programfont.h"
#include "foundation/settingkeys.h"

#include "entry/cataloguelist.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/nextnumber.h"
#include "people/abstractorder.h"
#include "people/customer.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>

using namespace KELVOR;

namespace {

/** The first active object of the type by list position; null when none is active. */
template <class T> const T *firstActive(const Campaign &p_campaign, ObjectType p_type)
{
    // T must be the class that p_type stands for, since the cast is unchecked.
    for (uint i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i) {
        const auto *object = static_cast<const T *>(p_campaign.getObject(p_type, i, TypeID::ByPosition));
        if (object && object->isActive())
            return object;
    }
    return nullptr;
}

} // namespace

// A stored order starts with its delivery address fixed, so choosing another customer does not
// replace the address it was stored with.
frmOrder::frmOrder(const OrderTraits &p_traits, Campaign *p_campaign, std::optional<quint32> p_storedId,
                   QWidget *p_parent)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, p_campaign, p_parent), m_traits(p_traits),
      m_campaign(p_campaign), m_storedId(p_storedId), m_modify(p_storedId.has_value()),
      m_deliveryAddressFixed(p_storedId.has_value())
{
    setObjectName(QString::fromLatin1(m_traits.name));
    if (m_traits.ownFonts) {
        setFont(ProgramFont::sized(font(), 13));
        // The larger font is the form's; the frame's buttons keep the program's, at the
        // height the settings give them, and leave the form its rows.
        for (QPushButton *button : {okButton(), cancelButton()})
            button->setFont(QApplication::font());
    }
    // The revision is read together with the copy, so that OrderAcceptance can tell the store
    // check which state the entries started from. The invoice number is remembered because the
    // order's own number must not count as taken when it is stored again.
    if (const AbstractOrder *stored = m_storedId ? m_traits.stored(*m_campaign, *m_storedId) : nullptr) {
        m_currentOrder = m_traits.copy(*stored);
        m_startedFrom = m_campaign->getRevision(m_traits.type, stored->getId());
        if (m_traits.hasInvoice)
            m_storedFacture = m_traits.invoice(*stored);
    } else {
        // Its id is what the campaign would give now; the storage gives the one it is
        // stored under, which the title shows when it can be known (NextNumber).
        m_currentOrder = m_traits.make(m_campaign->getNextObjectId(m_traits.type), m_campaign);
    }
    createUI();
    if (m_modify) {
        loadOrder();
    } else {
        // createUI has chosen the default customer by now, so a new order can take that customer's
        // address.
        changeLocation();
        reloadItems();
    }
    EntryStorage::restoreGeometry(this, m_traits.name, mainSplitter, rightSplitter);
}

frmOrder::~frmOrder()
{
    // The splitters are child widgets and still exist here: Qt deletes them only in the base class
    // destructor, after this body.
    EntryStorage::saveGeometry(this, m_traits.name, mainSplitter, rightSplitter);
}

QVariantMap frmOrder::answer() const
{
    // OrderAcceptance sets the id once the order is stored, so a cancelled dialog answers an empty
    // map.
    if (!m_answerId)
        return {};
    return {{QStringLiteral("id"), *m_answerId}};
}

void frmOrder::createUI()
{
    showTitle();
    // Another window may store or remove an order of the series meanwhile: the number
    // shown follows, until this one is stored.
    if (!m_modify)
        new CampaignFollower(m_campaign, this, {m_traits.type}, [this] {
            if (m_currentOrder)
                showTitle();
        });
    setMinimumSize(800, 600);

    // These widgets are made without a parent; the splitters take ownership when they are added.
    toolBoxCatalogue = new OrderCatalogue(m_traits, m_campaign);
    grpGeneral = new OrderGeneralBox(m_traits, m_campaign, m_modify);
    grpItems = new OrderItemsBox(m_traits, m_campaign);
    rightSplitter = new QSplitter(Qt::Vertical);
    rightSplitter->setObjectName(QStringLiteral("rightSplitter"));
    rightSplitter->addWidget(grpGeneral);
    rightSplitter->addWidget(grpItems);
    mainSplitter = new QSplitter(Qt::Horizontal);
    mainSplitter->setObjectName(QStringLiteral("mainSplitter"));
    mainSplitter->addWidget(toolBoxCatalogue);
    mainSplitter->addWidget(rightSplitter);
    setCentralWidget(mainSplitter);
    // The invoice field may be null, hence the test. For a stored order the number starts locked;
    // OrderAcceptance has it reopened when the number turns out to be taken.
    if (grpGeneral->spinFacture) {
        grpGeneral->spinFacture->setEnabled(!m_modify);
        grpGeneral->btnAutoFacture->setEnabled(!m_modify);
    }
    m_lines = new OrderLines(m_traits, m_campaign, m_currentOrder, toolBoxCatalogue, grpItems, grpGeneral, this);

    toolBoxCatalogue->fillAll();
    // Must run before addShortcuts, which puts the session's vendor on the order in a vendor
    // session. In the reverse order the first active vendor would replace it on a new order.
    chooseDefaultParties();
    addShortcuts();
    connectUI();
    toolBoxCatalogue->plus()->filterField()->setFocus();
}

void frmOrder::showTitle()
{
    // An empty number selects the header that names the campaign alone. The two-argument arg()
    // fills both places in one pass, so a "%1" inside a campaign name stays as it is.
    const QString number = m_modify ? m_currentOrder->getFormattedId() : NextNumber::text(*m_campaign, m_traits.type);
    const QString header = number.isEmpty()
                               ? m_traits.text(m_traits.newHeader).arg(m_campaign->getCampaignName())
                               : m_traits.text(m_traits.header).arg(number, m_campaign->getCampaignName());
    setHeaderText(header);
    setWindowTitle(header);
}

void frmOrder::addShortcuts()
{
    auto *findCustomerAction = new QAction(this);
    findCustomerAction->setObjectName(QStringLiteral("findCustomerAction"));
    findCustomerAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    addAction(findCustomerAction);
    connect(findCustomerAction, &QAction::triggered, this, &frmOrder::findCustomer);
    // In a vendor's session the order is the vendor's; otherwise anybody may be chosen.
    if (m_campaign->getCurrentVendor() && !m_campaign->getCurrentUser()) {
        m_currentOrder->setVendor(m_campaign->getCurrentVendor());
        grpGeneral->btnVendor->setEnabled(false);
        // Leaves before the vendor shortcut is made: the shortcut calls findVendor directly and
        // would work in spite of the disabled button.
        return;
    }
    auto *findVendorAction = new QAction(this);
    findVendorAction->setObjectName(QStringLiteral("findVendorAction"));
    findVendorAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    addAction(findVendorAction);
    connect(findVendorAction, &QAction::triggered, this, &frmOrder::findVendor);
}

void frmOrder::connectUI()
{
    // The flag is what lets reject ask before entered lines are lost; header changes do not set
    // it.
    connect(m_lines, &OrderLines::changed, this, [this] {
        m_linesEntered = true;
        reloadItems();
    });
    connect(grpGeneral->btnSameAsVendor, &QPushButton::clicked, this, &frmOrder::updateCustomerName);
    connect(grpGeneral->btnCustomer, &QPushButton::clicked, this, &frmOrder::findCustomer);
    connect(grpGeneral->btnVendor, &QPushButton::clicked, this, &frmOrder::findVendor);
    connect(grpGeneral->btnDeliveryAddress, &QPushButton::clicked, this, &frmOrder::modifyLocation);
    if (grpGeneral->btnNote)
        connect(grpGeneral->btnNote, &QPushButton::clicked, this, &frmOrder::changeInformations);
    if (grpGeneral->spinFacture) {
        connect(grpGeneral->btnAutoFacture, &QPushButton::clicked, this, &frmOrder::autoFacture);
        // Typing and autoFacture both reach the working order through this signal, and the stored
        // order later takes its number from there.
        connect(grpGeneral->spinFacture, &QSpinBox::valueChanged, this, [this](int p_value) {
            if (m_currentOrder)
                m_traits.setInvoice(*m_currentOrder, quint32(p_value));
        });
    }
    connect(this, &KELVORDialog::btnOKClicked, this, &frmOrder::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmOrder::reject);
}

void frmOrder::chooseDefaultParties()
{
    // A stored order keeps its own customer and vendor. The flags are read later by changeLocation
    // and by the checks of OrderAcceptance.
    if (m_modify) {
        m_hasVendor = true;
        m_hasCustomer = true;
        return;
    }
    if (const Customer *customer = firstActive<Customer>(*m_campaign, ObjectType::Customer)) {
        m_currentOrder->setCustomer(customer);
        m_hasCustomer = true;
    }
    if (const Vendor *vendor = firstActive<Vendor>(*m_campaign, ObjectType::Vendor)) {
        m_currentOrder->setVendor(vendor);
        m_hasVendor = true;
    }
}

void frmOrder::loadOrder()
{
    grpGeneral->loadHeader(*m_currentOrder);
    reloadItems();
}

void frmOrder::reloadItems()
{
    if (!m_currentOrder)
        return;
    // Comes before the two boxes are filled, so that lines and totals show the same fresh amounts.
    m_currentOrder->recalculateAmounts();
    grpItems->showLines(*m_currentOrder);
    grpGeneral->showTotals(*m_currentOrder);
    updateCustomerName();
    updateVendorName();
}

void frmOrder::findCustomer()
{
    const CampaignObject *chosen = lookupObject(ObjectType::Customer, m_campaign, this, 0, 1, nullptr, true);
    if (!chosen || !m_currentOrder)
        return;
    // Left checked, the button would make OrderAcceptance replace the chosen customer with the
    // vendor's own customer record. setChecked does not emit clicked, so updateCustomerName does
    // not run and the name is shown directly below.
    grpGeneral->btnSameAsVendor->setChecked(false);
    m_currentOrder->setCustomer(chosen->getId());
    OrderGeneralBox::showPerson(grpGeneral->lblCustomer, *chosen);
    changeLocation();
}

void frmOrder::findVendor()
{
    const CampaignObject *chosen = lookupObject(ObjectType::Vendor, m_campaign, this, 0, 1, nullptr, true);
    if (!chosen || !m_currentOrder)
        return;
    m_currentOrder->setVendor(chosen->getId());
    updateVendorName();
    // With "same as vendor" checked, the customer label shows the vendor and has to follow the new
    // choice.
    updateCustomerName();
}

void frmOrder::updateCustomerName()
{
    if (!m_currentOrder)
        return;
    // Only the display changes here: the working order keeps its customer until OK, when
    // OrderAcceptance finds or makes the vendor's customer record. Unchecking the button therefore
    // brings the earlier customer back.
    if (grpGeneral->btnSameAsVendor->isChecked()) {
        if (const Vendor *vendor = m_currentOrder->getVendor())
            OrderGeneralBox::showPerson(grpGeneral->lblCustomer, *vendor);
        grpGeneral->btnCustomer->setEnabled(false);
    } else if (const Customer *customer = m_currentOrder->getCustomer()) {
        OrderGeneralBox::showPerson(grpGeneral->lblCustomer, *customer);
        grpGeneral->btnCustomer->setEnabled(true);
    }
}

void frmOrder::updateVendorName()
{
    const Vendor *vendor = m_currentOrder ? m_currentOrder->getVendor() : nullptr;
    if (!vendor)
        return;
    OrderGeneralBox::showPerson(grpGeneral->lblVendor, *vendor);
    const VendorCat *category = vendor->getCategory();
    // A vendor without a category empties the label, so the previous vendor's category does not
    // stay beside the new name.
    grpGeneral->lblVendorCat->setText(
        category ? QStringLiteral("%1 (%2)").arg(category->getName(), category->getFormattedId()) : QString());
}

void frmOrder::changeLocation()
{
    const Customer *customer = m_currentOrder ? m_currentOrder->getCustomer() : nullptr;
    // Copies the customer's address into the order, unless the address is fixed: from the start
    // for a stored order, or once the user has edited it.
    if (m_hasCustomer && !m_deliveryAddressFixed && customer)
        m_currentOrder->setDeliveryAdress(*customer->getLocation());
}

void frmOrder::modifyLocation()
{
    Launcher *launcher = Launcher::of(this);
    if (!launcher || !m_currentOrder)
        return;
    const QString key = QStringLiteral("location");
    // The result starts as Rejected, so a launch that sets nothing counts as cancelled. The same
    // key carries the address in and the edited one back.
    LaunchArgs args{{{key, QVariant::fromValue(*m_currentOrder->getDeliveryAdress())}}, {}, QDialog::Rejected};
    launcher->launch(QString::fromLatin1(LaunchId::LocationEditor), m_campaign, this, &args);
    if (args.result != QDialog::Accepted || !args.out.contains(key) || !m_currentOrder)
        return;
    // From here on, choosing another customer no longer overwrites the address entered by hand.
    m_deliveryAddressFixed = true;
    m_currentOrder->setDeliveryAdress(args.out.value(key).value<Location>());
}

void frmOrder::changeInformations()
{
    if (!m_currentOrder)
        return;
    const std::optional<QString> note =
        editNote(this, m_traits.text(m_traits.noteHeader), m_currentOrder->getInformations());
    // An empty note is still a value and clears the old one; only a cancelled dialog leaves the
    // note alone.
    if (note && m_currentOrder)
        m_currentOrder->setInformations(*note);
}

void frmOrder::autoFacture()
{
    // If the campaign answers 41, the field gets 42, and its valueChanged signal passes that on to
    // the working order.
    grpGeneral->spinFacture->setValue(int(m_campaign->getNumberOfOrdersFacture() + 1));
}

void frmOrder::reject()
{
    // A stored order of three lines that was only looked at closes without the question, and so
    // does one whose entered lines were all removed again.
    const bool holdsEnteredLines = m_linesEntered && m_currentOrder && m_currentOrder->getNumberOfItems() > 0;
    if (!EntryWidgets::mayDiscardLines(this, holdsEnteredLines))
        return;
    m_currentOrder.reset();
    done(QDialog::Rejected);
}

void frmOrder::accept()
{
    // After a refused payment the order is stored and released: nothing is left to store.
    if (!m_currentOrder) {
        done(QDialog::Accepted);
        return;
    }
    // run() closes the dialog itself once the order is stored. When a check or the store fails, it
    // returns with the dialog open and the working order kept for another try.
    OrderAcceptance(*this).run();
}
