#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QString>

#include <functional>

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** What the information panel shows of one object type: how the object is found by its
 *  list position, its title, its labelled values and, for orders and deliveries, the
 *  kind of its item table. Texts are translated in the context "KELVORObjectInfos". */
struct ObjectInfoLayout
{
    using Value = std::function<QString(const KELVOR::CampaignObject *, const KELVOR::Campaign *)>;

    struct Row
    {
        const char *label;
        Value value;
    };

    /** Which lines the item table lists. */
    enum class Items { None, OrderLines, DeliveryLines };

    /** The object the panel shows for a list position; null when there is none. */
    std::function<KELVOR::CampaignObject *(const KELVOR::Campaign *, unsigned int)> fetch;
    /** The bold title. */
    std::function<QString(const KELVOR::CampaignObject *)> title;
    QList<Row> rows;
    Items items = Items::None;
    /** The panel shows another object than one of the type (the customer of payments). */
    bool showsOwner = false;

    /** The layout of the type; a type the panel shows nothing of gets one without rows. */
    static const ObjectInfoLayout &of(KELVOR::ObjectType p_type);
};
