#include "pages/orderpage.h"

#include "pages/objectpage.h"

#include "foundation/choicelists.h"
#include "foundation/frmlookup.h"
#include "foundation/installpaths.h"
#include "foundation/kelvortable.h"
#include "foundation/launchids.h"
#include "foundation/permissioncheck.h"
#include "foundation/settingkeys.h"

#include "campaign/campaign.h"
#include "people/vendor.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

using namespace KELVOR;

OrderPageActions::OrderPageActions(ObjectPage *p_page)
    : QObject(p_page), m_page(p_page), m_btnAdd(ObjectPage::pageButton(tr("&Add Order"), "list-add.png", "m_btnAdd")),
      m_btnShow(ObjectPage::pageButton(tr("&Show"), "invoice.png", "m_btnShow"))
{
    setObjectName(QStringLiteral("orderActions"));
    m_page->addAbovePanel(m_btnAdd);
    offerWhileWritable(m_btnAdd, m_page->campaign());
    m_btnCopy = m_page->addCopyAbovePanel();
    m_btnCopy->hide();
    m_page->addButton(m_btnShow, 0);
    // The box makes its list when it is opened: it is made inside the page, whose font it
    // has from the start (a later change of font makes the list), after the buttons that
    // come before it in the order of the Tab key. Its two items never change: it keeps
    // their width whole (a change of the adjusting policy would make the list too).
    m_reportType = new QComboBox(m_page);
    m_reportType->setObjectName(QStringLiteral("m_reportType"));
    // The names of the two reports, as the report files are named; the entry's position
    // chooses the report.
    m_reportType->addItems({tr("Bon de Livraison"), tr("Facture")});
    keepEntriesWhole(m_reportType);
    m_page->addButton(m_reportType, 1);

    auto *add = new QAction(m_page);
    add->setObjectName(QStringLiteral("m_addAction"));
    add->setShortcut(QKeySequence(Qt::Key_F4));
    m_page->addAction(add);
    connect(add, &QAction::triggered, m_btnAdd, &QPushButton::click);
    connect(m_btnAdd, &QPushButton::clicked, this, &OrderPageActions::addOrder);
    connect(m_btnShow, &QPushButton::clicked, this, &OrderPageActions::showInvoice);
    m_page->setAddAction([this] { addOrder(); });
    m_page->table()->toggleFilterWidget();
}

ObjectPage *OrderPageActions::makePage(Campaign *p_campaign, QWidget *p_parent)
{
    auto *page = new ObjectPage(PageRows::orders(), p_campaign, p_parent);
    new OrderPageActions(page);
    const Vendor *vendor = p_campaign->getCurrentVendor();
    if (vendor && !p_campaign->getCurrentUser()) {
        const QString name = vendor->getName() + QStringLiteral(", ") + vendor->getFirstName();
        page->setTitle(tr("Orders for  %1").arg(name), name);
    }
    return page;
}

QString OrderPageActions::reportPath(const QString &p_stored, int p_type)
{
    QString path = p_stored;
    if (p_type > 0)
        path.replace(QStringLiteral(".html"), QString::number(p_type) + QStringLiteral(".html"));
    return path;
}

void OrderPageActions::addOrder()
{
    const ObjectActions &actions = m_page->actions();
    Campaign *campaign = m_page->campaign();
    if (!actions.permitted())
        return;
    if (SettingKeys::OrderStandardDialog.value()) {
        actions.add();
        return;
    }
    if (campaign->getNumberOfCustomers(ActivityFilter::All) == 0) {
        actions.inform(tr("Open POS Screen"),
                       tr("Error : You cannot open the POS Screen if there is no customer in the campaign."));
        return;
    }
    const CampaignObject *seller = campaign->getCurrentUser()
                                       ? lookupObject(ObjectType::Vendor, campaign, m_page, 0, 1, nullptr, true)
                                       : campaign->getCurrentVendor();
    if (seller)
        actions.launch(LaunchId::POSScreen, {{QStringLiteral("vendor"), seller->getId()}});
}

void OrderPageActions::showInvoice()
{
    if (const std::optional<quint32> id = m_page->currentId())
        m_page->actions().showReport(reportPath(SettingKeys::OrderInvoicePath.value(), m_reportType->currentIndex()),
                                     *id);
}
