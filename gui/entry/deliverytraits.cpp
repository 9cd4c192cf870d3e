/*
 * Supplies the two rows of differences between the delivery series, so that the dialog and its
 * acceptance code run the same steps for both. Callers keep a reference to a row, call its
 * functions to fetch or add a delivery, and pass its texts through text().
 */
#include "entry/deliverytraits.h"

#include "campaign/campaign.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"

#include <QCoreApplication>

using namespace KELVOR;

QString DeliveryTraits::text(const char *p_text) const
{
    // The row's texts are only marked for translation and are translated here at each use. The
    // context given to QT_TRANSLATE_NOOP therefore has to equal the row's name, or the lookup
    // misses.
    return QCoreApplication::translate(name, p_text);
}

const DeliveryTraits &DeliveryTraits::first()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    static const DeliveryTraits row{
        .type = ObjectType::Delivery,
        .name = "frmDelivery",
        .header = QT_TRANSLATE_NOOP("frmDelivery", "Delivery # %1"),
        .newHeader = QT_TRANSLATE_NOOP("frmDelivery", "New Delivery"),
        .itemsTitle = QT_TRANSLATE_NOOP("frmDelivery", "Delivery Items"),
        .addFailed = QT_TRANSLATE_NOOP("frmDelivery", "Error : unable to add delivery."),
        .gone = QT_TRANSLATE_NOOP("frmDelivery", "This delivery no longer exists in the campaign."),
        .hasStatusAndPaid = true,
        .stored = [](const Campaign &p_campaign, quint32 p_id) -> AbstractDelivery * {
            // The lambda states the base class as its return type because conversion to the row's
            // function pointer needs that exact type.
            return p_campaign.getDelivery(p_id, TypeID::ById);
        },
        .add = [](Campaign &p_campaign, const Supplier *p_supplier) -> AbstractDelivery * {
            return p_campaign.addDelivery(p_supplier);
        },
    };
    return row;
}

const DeliveryTraits &DeliveryTraits::second()
{
    static const DeliveryTraits row{
        .type = ObjectType::Delivery2,
        .name = "frmDelivery2",
        .header = QT_TRANSLATE_NOOP("frmDelivery2", "Delivery2 # %1"),
        .newHeader = QT_TRANSLATE_NOOP("frmDelivery2", "New Delivery2"),
        .itemsTitle = QT_TRANSLATE_NOOP("frmDelivery2", "Delivery2 Items"),
        .addFailed = QT_TRANSLATE_NOOP("frmDelivery2", "Error : unable to add Delivery2."),
        .gone = QT_TRANSLATE_NOOP("frmDelivery2", "This Delivery2 no longer exists in the campaign."),
        .hasStatusAndPaid = false,
        .stored = [](const Campaign &p_campaign, quint32 p_id) -> AbstractDelivery * {
            return p_campaign.getDelivery2(p_id, TypeID::ById);
        },
        .add = [](Campaign &p_campaign, const Supplier *p_supplier) -> AbstractDelivery * {
            return p_campaign.addDelivery2(p_supplier);
        },
    };
    return row;
}
