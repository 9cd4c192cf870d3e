/*
 * Adds the making of a new discount to a shared ObjectPage frame: the button and the page's add
 * action both run addDiscount(), which hands the chosen way of applying to the page's editor.
 */
#include "pages/discountpage.h"

#include "pages/objectpage.h"

#include "editing/discountapplicationchoice.h"

#include "foundation/permissioncheck.h"

#include <QPushButton>

using namespace KELVOR;

DiscountPageActions::DiscountPageActions(ObjectPage *p_page)
    : QObject(p_page), m_page(p_page),
      m_btnAdd(ObjectPage::pageButton(tr("&Add Discount"), "list-add.png", "m_btnAdd"))
{
    setObjectName(QStringLiteral("discountActions"));
    m_page->addAbovePanel(m_btnAdd);
    offerWhileWritable(m_btnAdd, m_page->campaign());
    m_btnCopy = m_page->addCopyAbovePanel();
    connect(m_btnAdd, &QPushButton::clicked, this, &DiscountPageActions::addDiscount);
    m_page->setAddAction([this] { addDiscount(); });
}

ObjectPage *DiscountPageActions::makePage(Campaign *p_campaign, QWidget *p_parent)
{
    auto *page = new ObjectPage(PageRows::discounts(), p_campaign, p_parent);
    // Owned by the page, its QObject parent.
    new DiscountPageActions(page);
    return page;
}

void DiscountPageActions::addDiscount()
{
    if (!m_page->actions().permitted())
        return;
    // The type is settled before the editor opens; without an answer no editor opens.
    if (const std::optional<DiscountApplicationType> type = DiscountApplicationChoice::ask(m_page))
        m_page->addThroughEditor({{QStringLiteral("applicationType"), discountApplicationTypeToInt(*type)}});
}
