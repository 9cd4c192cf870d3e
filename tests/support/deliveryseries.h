#pragma once
#include "campaign/enumerations.h"
#include "catalogue/abstractdelivery.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <memory>

namespace KelvorTest {

/** The two delivery series by their object type, for tests that run one table on both. */
inline QList<KELVOR::ObjectType> deliverySeries()
{
    return {KELVOR::ObjectType::Delivery, KELVOR::ObjectType::Delivery2};
}

inline QString seriesName(KELVOR::ObjectType p_series)
{
    return p_series == KELVOR::ObjectType::Delivery ? QStringLiteral("Delivery")
                                                    : QStringLiteral("Delivery2");
}

/** A new delivery of the series (Delivery or Delivery2) from the supplier, dated now. */
inline std::unique_ptr<KELVOR::AbstractDelivery>
newDelivery(KELVOR::ObjectType p_series, unsigned int p_id, const KELVOR::CampaignObject *p_supplier,
            KELVOR::Campaign *p_campaign, const QString &p_informations = QString())
{
    if (p_series == KELVOR::ObjectType::Delivery2)
        return std::make_unique<KELVOR::Delivery2>(p_id, p_supplier, p_campaign, p_informations);
    return std::make_unique<KELVOR::Delivery>(p_id, p_supplier, p_campaign, p_informations);
}

/** A default delivery of the series: the form the readers fill. */
inline std::unique_ptr<KELVOR::AbstractDelivery> emptyDelivery(KELVOR::ObjectType p_series)
{
    return newDelivery(p_series, 0, nullptr, nullptr);
}

/** Reads a delivery record of that data version into the delivery, then gives it (and its
 *  lines) the campaign, as the campaign file reader does. */
inline QDataStream::Status readDeliveryRecord(const QByteArray &p_bytes, qint32 p_version,
                                              KELVOR::AbstractDelivery &p_delivery,
                                              KELVOR::Campaign *p_campaign)
{
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    p_delivery.setDataVersion(p_version);
    in >> p_delivery;
    p_delivery.setCampaign(p_campaign);
    return in.status();
}

} // namespace KelvorTest
