/*
 * Adds the PLU page's buttons above and below its panel and connects them to the two slots. Adding
 * goes through the page's editor after a permission check, and the products window is opened by
 * the launcher.
 */
#include "pages/plupage.h"

#include "pages/objectpage.h"

#include "foundation/launchids.h"
#include "foundation/permissioncheck.h"

#include <QPushButton>

using namespace KELVOR;

PLUPageActions::PLUPageActions(ObjectPage *p_page)
    : QObject(p_page), m_page(p_page), m_btnAdd(ObjectPage::pageButton(tr("&Add PLU"), "list-add.png", "m_btnAdd")),
      m_btnProducts(ObjectPage::pageButton(tr("Manage &Products"), "manage_product.png", "m_btnProducts"))
{
    setObjectName(QStringLiteral("pluActions"));
    m_page->addAbovePanel(m_btnAdd);
    offerWhileWritable(m_btnAdd, m_page->campaign());
    // The page makes the copy button itself, and this class connects nothing to it.
    m_btnCopy = m_page->addCopyAbovePanel();
    m_page->addBelowPanel(m_btnProducts);
    connect(m_btnAdd, &QPushButton::clicked, this, &PLUPageActions::addPLU);
    connect(m_btnProducts, &QPushButton::clicked, this, &PLUPageActions::manageProducts);
    // The page's own add action runs the same slot as the button, so both pass the permission
    // check in addPLU.
    m_page->setAddAction([this] { addPLU(); });
}

ObjectPage *PLUPageActions::makePage(Campaign *p_campaign, QWidget *p_parent)
{
    auto *page = new ObjectPage(PageRows::plus(), p_campaign, p_parent);
    new PLUPageActions(page);
    return page;
}

void PLUPageActions::addPLU()
{
    if (m_page->actions().permitted())
        m_page->addThroughEditor();
}

void PLUPageActions::manageProducts()
{
    // The launcher asks the permission to manage products, and raises the window when
    // it is open already.
    m_page->actions().launch(LaunchId::Products, {});
}
