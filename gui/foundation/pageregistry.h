#pragma once
#include <QHash>
#include <QString>

#include <functional>

class QWidget;
class CampaignPage;

namespace KELVOR {
class Campaign;
}

/** Makes the page of an id with the campaign it shows; null when it cannot. The page is a
 *  QWidget that implements CampaignPage (foundation/campaignpage.h). */
using PageFactory = std::function<QWidget *(KELVOR::Campaign *p_campaign)>;

/** The factories of the central view's pages by page id (foundation/pageids.h). An area
 *  registers its page in `register<Area>Windows(Launcher &)` through the launcher's
 *  registry:
 *      p_launcher.pages().setFactory(PageId::Customers, [](KELVOR::Campaign *c) { return new frmManageCustomers(c); });
 *  The central view then shows it in place of the placeholder it shows until then. */
class PageRegistry
{
public:
    /** A second factory for an id replaces the first. */
    void setFactory(const QString &p_id, PageFactory p_factory);
    bool has(const QString &p_id) const;

    /** The page of the id, without parent; null when no factory is registered, or the
     *  factory made nothing or a widget that is no CampaignPage (then deleted; both are
     *  reported in the log). */
    QWidget *make(const QString &p_id, KELVOR::Campaign *p_campaign) const;

    /** The CampaignPage of a widget that a factory made (or a placeholder); null for
     *  another widget. */
    static CampaignPage *pageOf(QWidget *p_widget);

private:
    QHash<QString, PageFactory> m_factories;
};
