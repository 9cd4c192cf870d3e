#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

namespace KELVOR {
class Campaign;
}

/** Keeps a view (a page, a window that lists objects) in step with the campaign objects it
 *  shows. The view names the object types it shows; the campaign's notice that an object of
 *  one of them was added, modified or removed (an import or a batch edit sends one notice for
 *  all its objects), and a change of the currency or of the custom ids, refresh it once the
 *  change is over: as soon as the program's event loop runs again while the view is on
 *  screen, otherwise when it is shown next; once, however many notices came meanwhile.
 *
 *  The follower is a child of the view and goes with it; the campaign must outlive it. */
class CampaignFollower : public QObject
{
    Q_OBJECT

public:
    using Refresh = std::function<void()>;

    CampaignFollower(KELVOR::Campaign *p_campaign, QWidget *p_view, const QList<KELVOR::ObjectType> &p_shown,
                     Refresh p_refresh);

    /** Every object type: for a view whose figures may read any object of the campaign
     *  (a chart's code, the statistics). */
    static QList<KELVOR::ObjectType> everyType();

    /** The follower of the view; null for a view that follows nothing. */
    static CampaignFollower *of(const QWidget *p_view);

    /** Whether a notice of the type refreshes the view. */
    bool follows(KELVOR::ObjectType p_type) const;

    /** Refreshes the view when the event loop runs again (on screen), or when it is shown
     *  next (off screen). */
    void refresh();

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    void notice(KELVOR::ObjectType p_type);
    void refreshNow();

    QWidget *m_view;
    /** One bit per object type shown. */
    quint32 m_shown = 0;
    Refresh m_refresh;
    /** A refresh is still to come. */
    bool m_pending = false;
};
