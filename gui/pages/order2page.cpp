/*
 * Adds the order2 buttons to a generic ObjectPage and connects them to the page's shared actions.
 * Clicking the add button and the page's own add action both end in addOrder, so both meet the
 * same permission check.
 */
#include "pages/order2page.h"

#include "pages/objectpage.h"

#include "foundation/installpaths.h"
#include "foundation/invoicepaths.h"
#include "foundation/permissioncheck.h"

#include "campaign/campaign.h"
#include "people/vendor.h"

#include <QPushButton>

using namespace KELVOR;

Order2PageActions::Order2PageActions(ObjectPage *p_page)
    : QObject(p_page), m_page(p_page), m_btnAdd(ObjectPage::pageButton(tr("&Add Order2"), "list-add.png", "m_btnAdd")),
      m_btnShow(ObjectPage::pageButton(tr("&Show Invoice"), "invoice.png", "m_btnShow"))
{
    setObjectName(QStringLiteral("order2Actions"));
    m_page->addAbovePanel(m_btnAdd);
    offerWhileWritable(m_btnAdd, m_page->campaign());
    m_btnCopy = m_page->addCopyAbovePanel();
    // Position 0 puts it ahead of the shared buttons already in the row.
    m_page->addButton(m_btnShow, 0);
    connect(m_btnAdd, &QPushButton::clicked, this, &Order2PageActions::addOrder);
    connect(m_btnShow, &QPushButton::clicked, this, &Order2PageActions::showInvoice);
    m_page->setAddAction([this] { addOrder(); });
}

ObjectPage *Order2PageActions::makePage(Campaign *p_campaign, QWidget *p_parent)
{
    auto *page = new ObjectPage(PageRows::orders2(), p_campaign, p_parent);
    // Not leaked: the constructor makes the page its QObject parent, which deletes it.
    new Order2PageActions(page);
    const Vendor *vendor = p_campaign->getCurrentVendor();
    // With a current user set, the row's title stays, even if there is also a current vendor.
    if (vendor && !p_campaign->getCurrentUser()) {
        const QString name = vendor->getName() + QStringLiteral(", ") + vendor->getFirstName();
        page->setTitle(tr("Orders2 for  %1").arg(name), name);
    }
    return page;
}

void Order2PageActions::addOrder()
{
    if (m_page->actions().permitted())
        m_page->actions().add();
}

void Order2PageActions::showInvoice()
{
    // Without a current row there is no id, and no report opens.
    if (const std::optional<quint32> id = m_page->currentId())
        m_page->actions().showReport(InvoicePaths::order2(), *id);
}
