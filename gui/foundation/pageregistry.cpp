/*
 * Keeps one factory per page id and runs it anew at each request, holding no page itself. What a
 * factory made reaches the caller only after pageOf has found a CampaignPage in it.
 */
#include "foundation/pageregistry.h"

#include "foundation/campaignpage.h"
#include "foundation/logging.h"

#include <QWidget>

CampaignPage::~CampaignPage() = default;

void PageRegistry::setFactory(const QString &p_id, PageFactory p_factory)
{
    m_factories.insert(p_id, std::move(p_factory));
}

bool PageRegistry::has(const QString &p_id) const
{
    return m_factories.contains(p_id);
}

QWidget *PageRegistry::make(const QString &p_id, KELVOR::Campaign *p_campaign) const
{
    const auto factory = m_factories.constFind(p_id);
    if (factory == m_factories.constEnd())
        return nullptr;
    QWidget *page = (*factory)(p_campaign);
    if (!page) {
        qCWarning(lcFoundation) << "the factory of the page" << p_id << "made no page";
        return nullptr;
    }
    // Deleted here because the caller gets null and could no longer free the widget.
    if (!pageOf(page)) {
        qCWarning(lcFoundation) << "the factory of the page" << p_id << "made a widget that is no page";
        delete page;
        return nullptr;
    }
    return page;
}

// The cast looks at the object's real class, so a plain widget gives null, as does a null pointer.
CampaignPage *PageRegistry::pageOf(QWidget *p_widget)
{
    return dynamic_cast<CampaignPage *>(p_widget);
}
