#include "foundation/frmlookup.h"

#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/objectstatus.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/expense.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/productcat.h"
#include "catalogue/product.h"
#include "catalogue/stockadjustment.h"
#include "people/cashadjustment.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donator.h"
#include "people/vendorcat.h"
#include "people/donation.h"
#include "people/order.h"
#include "people/payment.h"
#include "people/supplier.h"
#include "people/vendor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace KELVOR;

namespace {

template <class T> const T *as(const CampaignObject *p_object) { return static_cast<const T *>(p_object); }

QString fullNameOf(const CampaignObject *p_object) { return p_object ? p_object->getFullName() : QString(); }

/** Whether the lookup lists objects of the type: every type the core holds a list of.
 *  Second-series orders have no class in the core yet. */
bool isListed(ObjectType p_type)
{
    const int type = objectTypeToInt(p_type);
    return type >= 0 && type <= objectTypeToInt(ObjectType::Expense) && p_type != ObjectType::Order2
        && type != 17 && p_type != ObjectType::Currency;
}

bool hasDeliveryStatus(ObjectType p_type)
{
    return p_type == ObjectType::Order || p_type == ObjectType::Order2 || p_type == ObjectType::Delivery
        || p_type == ObjectType::Delivery2;
}

bool showsPicture(ObjectType p_type)
{
    switch (p_type) {
    case ObjectType::Customer:
    case ObjectType::Vendor:
    case ObjectType::Product:
    case ObjectType::PaymentMode:
    case ObjectType::Supplier:
    case ObjectType::Tax:
    case ObjectType::User:
    case ObjectType::PLU:
    case ObjectType::Unit:
    case ObjectType::Discount:
    case ObjectType::Service:
    case ObjectType::Donator: return true;
    default: return false;
    }
}

/** The position of the object's category in the campaign's list of its kind; -1 when it
 *  has none the campaign holds. */
int categoryPosition(ObjectType p_type, const CampaignObject *p_object)
{
    const CampaignObject *category = nullptr;
    switch (p_type) {
    case ObjectType::Customer: category = as<Customer>(p_object)->getCategory(); break;
    case ObjectType::Vendor: category = as<Vendor>(p_object)->getCategory(); break;
    case ObjectType::Product: category = as<Product>(p_object)->getCategory(); break;
    case ObjectType::PLU: category = as<PLU>(p_object)->getCategory(); break;
    default: return -1;
    }
    return category ? int(category->getInternalId()) : -1;
}

ObjectType categoryTypeOf(ObjectType p_type)
{
    switch (p_type) {
    case ObjectType::Customer: return ObjectType::CustomerCat;
    case ObjectType::Vendor: return ObjectType::VendorCat;
    case ObjectType::Product: return ObjectType::ProductCat;
    default: return ObjectType::PLUCat;
    }
}

QString donorOf(const Donation *p_donation)
{
    return p_donation->isCustomer() ? fullNameOf(p_donation->getCustomer()) : fullNameOf(p_donation->getDonator());
}

QStringList locationTexts(const Location *p_location)
{
    return {p_location->getAddress(), p_location->getCity(),  p_location->getCountry(),
            p_location->getZipcode(), p_location->getPhone(), p_location->getPhone2(),
            p_location->getCellphone(), p_location->getEmail(), p_location->getFax()};
}

/** The texts the filter searches. */
QStringList searchedTexts(ObjectType p_type, const CampaignObject *p_object)
{
    const QStringList own{p_object->getFullName(), p_object->getFormattedId()};
    switch (p_type) {
    case ObjectType::Customer: return locationTexts(as<Customer>(p_object)->getLocation()) + own;
    case ObjectType::Supplier: {
        const Location *location = as<Supplier>(p_object)->getLocation();
        return own + QStringList{location->getCellphone(), location->getPhone(), location->getPhone2(),
                                 location->getEmail(), location->getFax(), location->getAddress()};
    }
    case ObjectType::Order: {
        const Order *order = as<Order>(p_object);
        return QStringList{order->getInformations(), order->getDate().toString(QStringLiteral("yyyy-MM-dd"))} + own
               + QStringList{fullNameOf(order->getCustomer()), fullNameOf(order->getVendor())};
    }
    case ObjectType::Payment: return own + QStringList{fullNameOf(as<Payment>(p_object)->getCustomer())};
    case ObjectType::Delivery:
    case ObjectType::Delivery2: return own + QStringList{fullNameOf(as<AbstractDelivery>(p_object)->getSupplier())};
    case ObjectType::StockAdjustment: return own + QStringList{fullNameOf(as<StockAdjustment>(p_object)->getProduct())};
    case ObjectType::Donation: return own + QStringList{donorOf(as<Donation>(p_object))};
    default: return own;
    }
}

/** The entry of the object: its formatted id, a tab, and what tells it apart. */
QString entryText(ObjectType p_type, const CampaignObject *p_object)
{
    const QString prefix = p_object->getFormattedId() + QStringLiteral("\t ");
    switch (p_type) {
    case ObjectType::Order: {
        const Order *order = as<Order>(p_object);
        return prefix + frmLookup::tr("Customer : ") + fullNameOf(order->getCustomer()) + QStringLiteral("\t ")
               + frmLookup::tr("Vendor : ") + fullNameOf(order->getVendor());
    }
    case ObjectType::Payment:
        return prefix + frmLookup::tr("Customer : ") + fullNameOf(as<Payment>(p_object)->getCustomer());
    case ObjectType::Delivery:
    case ObjectType::Delivery2:
        return prefix + frmLookup::tr("Supplier : ") + fullNameOf(as<AbstractDelivery>(p_object)->getSupplier());
    case ObjectType::StockAdjustment:
        return prefix + frmLookup::tr("Product : ") + fullNameOf(as<StockAdjustment>(p_object)->getProduct());
    case ObjectType::CashAdjustment:
        return prefix + QLocale().toString(as<CashAdjustment>(p_object)->getDate(), QLocale::ShortFormat);
    case ObjectType::Expense:
        return prefix + QLocale().toString(as<Expense>(p_object)->getDate(), QLocale::ShortFormat);
    case ObjectType::Donation: return prefix + frmLookup::tr("Donator :") + donorOf(as<Donation>(p_object));
    default: return prefix + p_object->getFullName();
    }
}

/** 0 passes all, 1 the active or delivered objects, 2 the others. */
bool passesStatus(ObjectType p_type, const CampaignObject *p_object, int p_status)
{
    if (p_status == 0)
        return true;
    const std::optional<bool> has = hasDeliveryStatus(p_type) ? ObjectStatus::delivered(p_type, p_object)
                                                              : ObjectStatus::active(p_type, p_object);
    return !has || *has == (p_status == 1);
}

} // namespace

CampaignObject *lookupObject(ObjectType p_type, Campaign *p_campaign, QWidget *p_parent, int, int p_status,
                             int *p_chosen, bool p_allowNew)
{
    int chosen = -1;
    frmLookup dialog(p_type, &chosen, p_campaign, p_parent);
    dialog.setAddEnabled(p_allowNew);
    if (p_status != 0)
        dialog.lockStatus(p_status);
    if (Prompt::current().exec(dialog) != QDialog::Accepted || chosen == -1)
        return nullptr;
    if (p_chosen)
        *p_chosen = chosen;
    return p_campaign->getObject(p_type, uint(chosen), TypeID::ByPosition);
}

frmLookup::frmLookup(ObjectType p_type, int *p_chosen, Campaign *p_campaign, QWidget *p_parent)
    : QDialog(p_parent), m_type(p_type), m_chosen(p_chosen), m_campaign(p_campaign)
{
    QFont smaller = font();
    smaller.setPointSize(10);
    setFont(smaller);
    createUI();
    reloadItems();
    m_filter->setFocus(Qt::OtherFocusReason);
}

bool frmLookup::hasCategoryRow(ObjectType p_type)
{
    return p_type == ObjectType::Customer || p_type == ObjectType::Vendor || p_type == ObjectType::Product
        || p_type == ObjectType::PLU;
}

bool frmLookup::hasStatusRow(ObjectType p_type)
{
    switch (p_type) {
    case ObjectType::Payment:
    case ObjectType::User:
    case ObjectType::StockAdjustment:
    case ObjectType::CashAdjustment:
    case ObjectType::Unit:
    case ObjectType::Donation:
    case ObjectType::Expense: return false;
    default: return true;
    }
}

void frmLookup::createUI()
{
    const QString title = tr("%1 Lookup").arg(getLiteralObjectType(m_type));
    setWindowTitle(title);

    // The header of the dialog frame: its icon and title.
    auto *header = new QWidget;
    auto *headerIcon = new QLabel;
    headerIcon->setPixmap(InstallPaths::icon(QStringLiteral("find48.png")).pixmap(48, 48));
    m_title = new QLabel(title);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    m_title->setFont(bold);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(headerIcon);
    headerLayout->addWidget(m_title, 1);

    m_filter = new QLineEdit;
    m_category = new QComboBox;
    m_categoryReset = new QPushButton(InstallPaths::icon(QStringLiteral("clear.png")), tr("Reset"));
    m_status = new QComboBox;
    m_statusReset = new QPushButton(InstallPaths::icon(QStringLiteral("clear.png")), tr("Reset"));
    m_results = new QListWidget;
    m_new = new QPushButton(InstallPaths::icon(QStringLiteral("list-add.png")),
                            tr("New %1").arg(getLiteralObjectType(m_type)));
    m_filter->setObjectName(QStringLiteral("m_filter"));
    m_category->setObjectName(QStringLiteral("m_category"));
    m_categoryReset->setObjectName(QStringLiteral("m_categoryReset"));
    m_status->setObjectName(QStringLiteral("m_status"));
    m_statusReset->setObjectName(QStringLiteral("m_statusReset"));
    m_results->setObjectName(QStringLiteral("m_results"));
    m_new->setObjectName(QStringLiteral("m_new"));
    m_results->setIconSize(QSize(24, 24));

    m_status->addItem(tr("All"));
    if (hasDeliveryStatus(m_type)) {
        m_status->addItem(getLiteralDeliveryStatus(DeliveryStatus::Delivered));
        m_status->addItem(getLiteralDeliveryStatus(DeliveryStatus::NonDelivered));
    } else {
        m_status->addItem(getLiteralStatus(true));
        m_status->addItem(getLiteralStatus(false));
    }
    QFont large = m_filter->font();
    large.setPointSize(14);
    m_filter->setFont(large);
    m_category->addItem(tr("All Categories"));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Return and Enter choose, wherever the focus is.
    for (QPushButton *button : {m_categoryReset, m_statusReset, m_new})
        button->setAutoDefault(false);
    okButton()->setDefault(true);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_new);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_buttons);
    // The add forms are not part of the program yet; only the payments' refusal is.
    m_new->setVisible(m_type == ObjectType::Payment);

    auto *form = new QFormLayout;
    form->addRow(tr("&Filter :"), m_filter);
    if (hasCategoryRow(m_type)) {
        auto *label = new QLabel(tr("C&ategory :"));
        label->setBuddy(m_category);
        auto *row = new QHBoxLayout;
        row->addWidget(m_category, 1);
        row->addWidget(m_categoryReset);
        form->addRow(label, row);
        loadCategories();
    } else {
        m_category->setParent(this);
        m_categoryReset->setParent(this);
        m_category->hide();
        m_categoryReset->hide();
    }
    if (hasStatusRow(m_type)) {
        auto *label = new QLabel(tr("&Status :"));
        label->setBuddy(m_status);
        auto *row = new QHBoxLayout;
        row->addWidget(m_status, 1);
        row->addWidget(m_statusReset);
        form->addRow(label, row);
    } else {
        m_status->setParent(this);
        m_statusReset->setParent(this);
        m_status->hide();
        m_statusReset->hide();
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(form);
    layout->addWidget(m_results, 1);
    layout->addLayout(buttonRow);
    setMinimumSize(500, 450);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &frmLookup::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &frmLookup::reject);
    connect(m_results, &QListWidget::itemDoubleClicked, this, &frmLookup::accept);
    connect(m_filter, &QLineEdit::textChanged, this, &frmLookup::reloadItems);
    m_filter->installEventFilter(this);
    connect(m_category, &QComboBox::currentIndexChanged, this, &frmLookup::reloadItems);
    connect(m_status, &QComboBox::currentIndexChanged, this, &frmLookup::reloadItems);
    connect(m_categoryReset, &QPushButton::clicked, this, &frmLookup::resetCat);
    connect(m_statusReset, &QPushButton::clicked, this, &frmLookup::resetStatus);
    connect(m_new, &QPushButton::clicked, this, &frmLookup::addObject);
}

QPushButton *frmLookup::okButton() const { return m_buttons->button(QDialogButtonBox::Ok); }

void frmLookup::setAddEnabled(bool p_enabled) { m_new->setEnabled(p_enabled); }

bool frmLookup::isAddEnabled() const { return m_new->isEnabled(); }

void frmLookup::lockStatus(int p_entry)
{
    m_status->setCurrentIndex(p_entry);
    m_status->setEnabled(false);
    m_statusReset->setEnabled(false);
}

void frmLookup::unlockStatus()
{
    m_status->setEnabled(true);
    m_statusReset->setEnabled(true);
}

void frmLookup::loadCategories()
{
    const QSignalBlocker quiet(m_category);
    m_category->clear();
    m_category->addItem(tr("All Categories"));
    if (!hasCategoryRow(m_type))
        return;
    const ObjectType kind = categoryTypeOf(m_type);
    for (unsigned int i = 0; i < m_campaign->getNumberOfObjects(kind); ++i)
        if (const CampaignObject *category = m_campaign->getObject(kind, i, TypeID::ByPosition))
            m_category->addItem(category->getFullName());
}

void frmLookup::reloadItems()
{
    const int status = m_status->currentIndex();
    const QString filter = m_filter->text();
    const int category = m_category->currentIndex() - 1;
    const int previous = m_results->currentRow() >= 0 ? m_positions.value(m_results->currentRow(), -1) : -1;

    m_results->clear();
    m_positions.clear();
    if (!isListed(m_type))
        return;
    QPixmap blank(24, 24);
    blank.fill(Qt::white);
    const unsigned int count = m_campaign->getNumberOfObjects(m_type);
    for (unsigned int i = 0; i < count; ++i) {
        const CampaignObject *object = m_campaign->getObject(m_type, i, TypeID::ByPosition);
        if (!object || !passesStatus(m_type, object, status))
            continue;
        const QStringList texts = searchedTexts(m_type, object);
        if (std::none_of(texts.begin(), texts.end(),
                         [&](const QString &p_text) { return p_text.contains(filter, Qt::CaseInsensitive); }))
            continue;
        if (category != -1 && categoryPosition(m_type, object) != category)
            continue;
        QPixmap icon = blank;
        if (showsPicture(m_type) && !object->getPicture().isNull())
            icon = QPixmap::fromImage(object->getPicture());
        m_results->addItem(new QListWidgetItem(
            QIcon(icon.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::FastTransformation)), entryText(m_type, object)));
        m_positions << int(i);
    }
    qCDebug(lcFoundation) << "void frmLookup::reloadItems() " << m_positions.size() << "listed";

    const int again = previous == -1 ? -1 : int(m_positions.indexOf(previous));
    if (again >= 0)
        m_results->setCurrentRow(again);
    else if (m_results->count() > 0)
        m_results->setCurrentRow(0);
}

void frmLookup::accept()
{
    const int row = m_results->currentRow();
    if (row < 0 || row >= m_positions.size())
        return;
    *m_chosen = m_positions.at(row);
    done(QDialog::Accepted);
}

void frmLookup::resetCat() { m_category->setCurrentIndex(0); }

void frmLookup::resetStatus() { m_status->setCurrentIndex(0); }

void frmLookup::addObject()
{
    if (m_type == ObjectType::Payment) {
        PromptMessage message;
        message.icon = QMessageBox::Information;
        message.title = windowTitle();
        message.text = tr("You cannot add a new payment in this dialog.");
        message.buttons = {PromptButton{QMessageBox::Ok, QString(), QMessageBox::AcceptRole}};
        Prompt::current().message(this, message);
    }
}

bool frmLookup::moveCurrent(int p_key)
{
    const int row = m_results->currentRow();
    // The list moves itself on the key press when it has the focus.
    if (row < 0 || focusWidget() == m_results)
        return false;
    if (p_key == Qt::Key_Up && row > 0) {
        m_results->setCurrentRow(row - 1);
        return true;
    }
    if (p_key == Qt::Key_Down && row < m_results->count() - 1) {
        m_results->setCurrentRow(row + 1);
        return true;
    }
    return false;
}

bool frmLookup::eventFilter(QObject *p_watched, QEvent *p_event)
{
    // The filter field keeps its key releases to itself; Up and Down still move the list.
    if (p_watched == m_filter && p_event->type() == QEvent::KeyRelease)
        return moveCurrent(static_cast<QKeyEvent *>(p_event)->key());
    return QDialog::eventFilter(p_watched, p_event);
}

void frmLookup::keyReleaseEvent(QKeyEvent *p_event)
{
    if (moveCurrent(p_event->key()))
        p_event->accept();
    else
        p_event->ignore();
}
