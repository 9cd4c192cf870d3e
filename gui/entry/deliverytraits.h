#pragma once
#include "campaign/enumerations.h"

#include <QString>

namespace KELVOR {
class AbstractDelivery;
class Campaign;
class Supplier;
}

/** What the delivery dialog does differently for each delivery series. Texts are
 *  translated in the context `name`. */
struct DeliveryTraits
{
    KELVOR::ObjectType type;
    /** "frmDelivery": the dialog's object name, geometry prefix and translation context. */
    const char *name;
    const char *header;       // "%1" the delivery's formatted id
    /** A new delivery whose number is not known before it is stored (a campaign server
     *  gives it). */
    const char *newHeader;
    const char *itemsTitle;
    const char *addFailed;
    const char *gone;
    /** The status and paid state are fields of the dialog (first series). The second
     *  series stores every delivery Non Delivered: a new one unpaid, an existing one with
     *  its paid state kept. */
    bool hasStatusAndPaid;

    /** The stored delivery with that id; null when the campaign holds none. */
    KELVOR::AbstractDelivery *(*stored)(const KELVOR::Campaign &p_campaign, quint32 p_id);
    /** A new stored delivery from the supplier; null when refused. */
    KELVOR::AbstractDelivery *(*add)(KELVOR::Campaign &p_campaign, const KELVOR::Supplier *p_supplier);

    QString text(const char *p_text) const;

    static const DeliveryTraits &first();
    static const DeliveryTraits &second();
};
