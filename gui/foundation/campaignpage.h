#pragma once
#include <QString>

/** What the central view asks of each of its pages (Customers, Orders, the Reports tab...)
 *  and of the windows the launcher keeps open beside them (the services, donators and
 *  products windows). A page is a QWidget that also implements this; its area registers a
 *  factory that makes it (foundation/pageregistry.h), and the central view gives it its
 *  place, its title in the page list and its object name.
 *
 *  Only `reloadUI()` must be written. A page that shows campaign objects follows them
 *  itself: it makes a CampaignFollower (foundation/campaignfollower.h) with the object types
 *  it shows and its reload, so that a change of one of them, the currency or the custom ids
 *  reloads it. The central view reloads every page once more where the whole campaign may
 *  look different (a closed period, the campaign's properties). The page gets its campaign
 *  from its factory and keeps it; it never outlives it (the central view goes with its
 *  campaign). */
class CampaignPage
{
public:
    virtual ~CampaignPage();

    /** Shows the campaign's objects afresh. */
    virtual void reloadUI() = 0;
    /** Adds an object through the page's own dialog: Edit > Add > Add Order on the Orders
     *  page, Add Delivery on the Deliveries page, Add PLU on the PLUs page. The page checks
     *  the rights itself. Nothing by default. */
    virtual void addObject() {}
    /** Shows the page's manager of the kinds its objects are filed under, made on first use
     *  and raised after: Edit > Payment Modes opens the Payments page's, so that the menu and
     *  the page's button share one window. Nothing by default. */
    virtual void manageCategories() {}
    /** Opens a file in the page: a report file in the Reports tab, a chart file in the
     *  Charts tab. Nothing by default. */
    virtual void openFile(const QString &p_path) { Q_UNUSED(p_path); }
};
