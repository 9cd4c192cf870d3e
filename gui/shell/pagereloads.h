#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QString>

/** One thing the central view reloads: a page of its own (a page id) or a window the
 *  launcher keeps open (a launch id: the services, donators and products windows). */
struct ReloadTarget
{
    enum class Kind { Page, Window };
    Kind kind;
    const char *id;

    bool operator==(const ReloadTarget &p_other) const
    {
        return kind == p_other.kind && QString::fromLatin1(id) == QString::fromLatin1(p_other.id);
    }
};

/** Which pages and windows show objects of a type, and so reload when the campaign
 *  announces a change of that type, in the order they reload. Second-series orders and
 *  deliveries reload the first series' pages (their own pages reload themselves after
 *  their own changes). */
class PageReloads
{
public:
    /** An object of the type was added or removed. Nothing for a type no page shows
     *  (payment modes, taxes, users, currencies, periods, 17 and anything above 27). */
    static QList<ReloadTarget> onAddedOrRemoved(KELVOR::ObjectType p_type);
    /** An object of the type was modified. */
    static QList<ReloadTarget> onModified(KELVOR::ObjectType p_type);
    /** Every page reloaded when the whole campaign may look different (its currency, its
     *  custom ids, a closed period, its properties), in order. The web interface page, the
     *  browsers and the kept windows are not among them. */
    static QList<const char *> allPages();
};
