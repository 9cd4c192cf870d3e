#include "pos/posscreen.h"

#include "pos/frmnumericpad.h"
#include "pos/poscheckoutscreen.h"
#include "pos/poskeypages.h"
#include "pos/poslook.h"
#include "pos/possidebar.h"

#include "foundation/campaignfollower.h"
#include "foundation/changeindoubt.h"
#include "foundation/frmlookup.h"
#include "foundation/invoicepaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "campaign/changesettlement.h"
#include "catalogue/posbutton.h"
#include "catalogue/postouch.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/vendor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

using namespace KELVOR;

namespace {

const QColor DarkRed(128, 0, 0);

} // namespace

POSScreen *POSScreen::open(Vendor *p_vendor, Campaign *p_campaign, QWidget *p_parent, const QSize &p_screen)
{
    if (!p_vendor || !p_campaign)
        return nullptr;
    auto *screen = new POSScreen(p_vendor, p_campaign, p_parent, p_screen.isEmpty() ? POSScreenMetrics::primaryScreen() : p_screen);
    if (!screen->m_sale.order()) {
        Prompt::ask(p_parent, QMessageBox::Warning, tr("POS Screen"), screen->startRefusal(), QMessageBox::Ok);
        delete screen;
        return nullptr;
    }
    return screen;
}

POSScreen::POSScreen(Vendor *p_vendor, Campaign *p_campaign, QWidget *p_parent, const QSize &p_screen)
    : QWidget(p_parent, Qt::Window), m_campaign(p_campaign), m_metrics(POSScreenMetrics::read(p_screen)),
      m_sale(*p_campaign, p_vendor->getId())
{
    setObjectName(QStringLiteral("POSScreen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_metrics.screen);
    // Opening removes nothing: an order of the vendor that holds nothing yet may be one
    // another program is finishing.
    if (!m_sale.start())
        return;
    createUI();
    reloadItems();
    auto *topBarLayout = static_cast<QHBoxLayout *>(m_topBar->layout());
    m_pages = new POSKeyPages(*m_campaign, m_metrics, this, topBarLayout);
    m_pages->createKeys(this, SLOT(addItem()));
    m_topBar->raise();
    m_checkout->raise();
    POSLook::keepKeyboard(this);
    // Another window may store or remove an order, or change the prefixes, while the till
    // sells: the number shown follows, so that it stays the one the sale is stored under.
    new CampaignFollower(m_campaign, this, {ObjectType::Order},
                         [this] { m_sidebar->showNumber(m_sale.order(), *m_campaign); });
    // What became of a sale whose answer was lost is known once the campaign is back.
    ChangeInDoubt::of(this, *m_campaign).onSettled([this](const ChangeSettlement &p_settled, const QString &) {
        return saleSettled(p_settled);
    });
}

POSScreen::~POSScreen()
{
    // Closed with the campaign (the launcher deletes the windows of a campaign that goes)
    // or with its parent: the sale in progress goes too.
    if (m_campaign)
        m_sale.drop();
}

void POSScreen::createUI()
{
    const int width = m_metrics.screen.width();
    const int sidebar = m_metrics.sidebarWidth;
    const int topBar = m_metrics.topbarHeight;

    m_topBar = POSLook::named(new QWidget(this), "topBar");
    m_topBar->setGeometry(sidebar, 0, width - sidebar, topBar);
    POSLook::fill(m_topBar, DarkRed);
    auto *topLayout = new QHBoxLayout(m_topBar);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addStretch(5);
    m_close = POSLook::iconButton(QStringLiteral("close.png"), "close", m_topBar);
    m_close->setToolTip(tr("Return"));
    m_close->setFixedSize(topBar, topBar);
    topLayout->addWidget(m_close);

    m_sidebar = new POSSidebar(m_metrics, this);
    m_sidebar->setGeometry(0, 0, sidebar, m_metrics.screen.height());

    m_checkout = POSLook::named(new POSCheckoutScreen(m_sale.order(), m_campaign, this), "checkoutPanel");
    m_checkout->setGeometry(sidebar, 0, width - sidebar, m_metrics.screen.height());
    m_checkout->hide();

    // Overriding a price is the line editor's right: administrators and users holding it,
    // everybody in a campaign without users.
    m_sidebar->priceOverride()->setEnabled(
        m_campaign->checkPermissions(TypeUser::User, PermissionType::AllowPriceOverride));

    connect(m_close, &QPushButton::clicked, this, &POSScreen::returnToApp);
    connect(m_sidebar->removeItem(), &QPushButton::clicked, this, &POSScreen::removeItem);
    connect(m_sidebar->changeQuantity(), &QPushButton::clicked, this, &POSScreen::changeItemQuantity);
    connect(m_sidebar->viewDiscounts(), &QPushButton::clicked, this, &POSScreen::showDiscounts);
    connect(m_sidebar->priceOverride(), &QPushButton::clicked, this, &POSScreen::priceOverride);
    connect(m_sidebar->lookup(), &QPushButton::clicked, this, &POSScreen::lookup);
    connect(m_sidebar->checkout(), &QPushButton::clicked, this, &POSScreen::showCheckout);
    connect(m_checkout, &POSCheckoutScreen::hideCheckoutScreen, this, &POSScreen::hideCheckout);
    connect(m_checkout, &POSCheckoutScreen::addOrderWithPayment, this, &POSScreen::addOrder);
}

void POSScreen::returnToApp()
{
    close();
}

void POSScreen::changePage()
{
    if (auto *toggle = qobject_cast<QPushButton *>(sender()))
        m_pages->changePage(toggle);
}

void POSScreen::reloadItems()
{
    m_sidebar->showOrder(m_sale.order(), *m_campaign);
    m_checkout->updateTotal();
}

void POSScreen::addItem()
{
    auto *key = qobject_cast<POSButton *>(sender());
    if (!key)
        return;
    const QStringList parts = key->objectName().split(QLatin1Char(' '));
    if (parts.size() != 2)
        return;
    const quint32 id = parts.at(0).toUInt();
    const ObjectType type = intToObjectType(parts.at(1).toInt());
    if (type == ObjectType::PLU)
        m_sale.addPLU(id);
    else if (type == ObjectType::Service)
        m_sale.addService(id);
    else if (type == ObjectType::Discount && !m_sale.applyDiscount(id)) {
        Prompt::ask(this, QMessageBox::Information, tr("Add Discount"),
                    tr("Impossible to add discount. Maybe :\n\n(1) A discount is already applied to this order\n(2) "
                       "The discount conditions are not met\n(3) The discount password is incorrect\n(4) The "
                       "discount has expired"),
                    QMessageBox::Ok);
        return;
    }
    reloadItems();
}

void POSScreen::removeItem()
{
    if (m_sale.removeLine(m_sidebar->currentRow()))
        reloadItems();
}

void POSScreen::changeItemQuantity()
{
    const int row = m_sidebar->currentRow();
    if (row < 0)
        return;
    bool ok = false;
    const int quantity = frmNumericPad::getInteger(0, false, 1, tr("Change Item Quantity"), &ok, this);
    if (ok && m_sale.setQuantity(row, quantity))
        reloadItems();
}

void POSScreen::priceOverride()
{
    const int row = m_sidebar->currentRow();
    const Order *order = m_sale.order();
    const OrderItem *line = order && row >= 0 ? order->itemAt(uint(row)) : nullptr;
    if (!line)
        return;
    bool ok = false;
    const Amount price = frmNumericPad::getAmount(line->getUnitAmount(), false, Amount(), tr("Price Override"), &ok, this);
    if (ok && m_sale.overridePrice(row, price))
        reloadItems();
}

void POSScreen::lookup()
{
    const CampaignObject *chosen = lookupObject(ObjectType::PLU, m_campaign, this, 0, 1, nullptr, true);
    if (chosen && chosen->getObjectType() == ObjectType::PLU && m_sale.addPLU(chosen->getId()))
        reloadItems();
}

void POSScreen::showCheckout()
{
    m_checkout->show();
    m_pages->setCurrentVisible(false);
    m_topBar->hide();
    m_pages->discountPage()->hide();
    m_pages->setTogglesVisible(true);
    m_discountsShown = false;
}

void POSScreen::hideCheckout()
{
    m_checkout->hide();
    m_pages->setCurrentVisible(true);
    m_topBar->show();
}

void POSScreen::showDiscounts()
{
    // The top bar stays with its close button, without the page toggles: hidden, it
    // would leave a bare strip above the discounts.
    if (!m_discountsShown) {
        m_checkout->hide();
        m_pages->discountPage()->show();
        m_pages->setCurrentVisible(false);
        m_pages->setTogglesVisible(false);
        m_topBar->show();
    } else {
        m_pages->discountPage()->hide();
        m_pages->setCurrentVisible(true);
        m_pages->setTogglesVisible(true);
        m_topBar->show();
    }
    m_discountsShown = !m_discountsShown;
}

void POSScreen::addOrder(Amount paymentAmount)
{
    // A sale the server could not tell about is rung up again once the person looked.
    if (!m_sale.inDoubt() && ChangeInDoubt::refusesStore(this))
        return;
    const bool alreadyInDoubt = m_sale.inDoubt();
    const POSSale::Finish outcome = m_sale.finish(paymentAmount, m_checkout->getSelectedPaymentMode());
    if (outcome == POSSale::Finish::Stored) {
        saleStored();
        return;
    }
    if (outcome == POSSale::Finish::InDoubt && !alreadyInDoubt) {
        // The loss and the sale it cut off in one message; the till tells the rest itself.
        if (Launcher *launcher = Launcher::of(this))
            launcher->tellConnectionLossTold(m_campaign);
        ChangeInDoubt::of(this, *m_campaign).hold(m_sale.changeInDoubt(), tr("Checkout"));
    }
    // The sale stays as rung up, with the amount given; the message says why.
    reloadItems();
    showCheckout();
    if (outcome == POSSale::Finish::Empty)
        tell(QMessageBox::Information, tr("Checkout"), m_sale.error());
    else
        warn(tr("Checkout"), m_sale.error());
}

void POSScreen::saleStored()
{
    if (m_checkout->isInvoiceRequested())
        showInvoice();
    Q_EMIT pleaseReload();
    if (!m_sale.start()) {
        warn(tr("POS Screen"), startRefusal());
        close();
        return;
    }
    m_checkout->setOrder(m_sale.order());
    hideCheckout();
    reloadItems();
}

QString POSScreen::saleSettled(const ChangeSettlement &p_settled)
{
    const POSSale::Finish outcome = m_sale.settle(p_settled);
    const QString told = m_sale.error();
    if (outcome == POSSale::Finish::Stored) {
        saleStored();
        return told;
    }
    reloadItems();
    showCheckout();
    return told;
}

void POSScreen::showInvoice()
{
    Launcher *launcher = Launcher::of(this);
    const Order *order = m_campaign->getOrder(m_sale.storedId(), TypeID::ById);
    if (!launcher || !order)
        return;
    LaunchArgs args;
    // The report names the order by its place in the campaign's list.
    args.in.insert(QStringLiteral("path"), InvoicePaths::reportFile(SettingKeys::OrderInvoicePath.value()));
    args.in.insert(QStringLiteral("object"), m_campaign->getPositionOfId(ObjectType::Order, order->getId()));
    launcher->launch(QString::fromLatin1(LaunchId::Report), m_campaign, this, &args);
}

void POSScreen::warn(const QString &p_title, const QString &p_text)
{
    tell(QMessageBox::Warning, p_title, p_text);
}

void POSScreen::tell(QMessageBox::Icon p_icon, const QString &p_title, const QString &p_text)
{
    Prompt::ask(this, p_icon, p_title, p_text, QMessageBox::Ok);
}

void POSScreen::keyPressEvent(QKeyEvent *p_event)
{
    if (m_checkout->isVisible() && m_checkout->typeKey(*p_event))
        p_event->accept();
    else
        QWidget::keyPressEvent(p_event);
}

void POSScreen::closeEvent(QCloseEvent *p_event)
{
    // The sale in progress goes with the screen; a sale in doubt is told of, and the main
    // window tells what became of it.
    if (m_campaign && !m_sale.drop())
        warn(tr("POS Screen"), m_sale.error());
    delete ChangeInDoubt::find(this);
    if (m_checkout)
        m_checkout->setOrder(nullptr);
    p_event->accept();
}

QString POSScreen::startRefusal() const
{
    const QString refusal = tr("Impossible to create a new order in the campaign.");
    return m_sale.error().isEmpty() ? refusal : refusal + QStringLiteral("\n") + m_sale.error();
}
