/*
 * Ties the shared delivery model to the second series' tables and supplies its own step for
 * inserting the lines on save, which logs the outcome of each insert.
 */
#include "catalogue/delivery2.h"

#include "campaign/logging.h"
#include "storage/campaigndatabase.h"
#include "storage/campaigntables.h"

namespace KELVOR {

Delivery2::Delivery2() = default;

Delivery2::Delivery2(unsigned int p_id, const CampaignObject *p_supplier, Campaign *p_campaign,
                     const QString &p_informations)
    : AbstractDelivery(p_id, p_supplier, p_campaign, p_informations)
{
}

const SqlTable<AbstractDelivery> &Delivery2::rows() const
{
    return CampaignTables::deliveries2();
}

const SqlTable<DeliveryItem> &Delivery2::itemRows() const
{
    return CampaignTables::delivery2Items();
}

bool Delivery2::insertItemRowsOnSave(CampaignDatabase *p_database) const
{
    const SqlTable<DeliveryItem> &table = itemRows();
    for (const auto &item : m_items) {
        // The line holds no reference to its delivery, so the delivery's id is passed beside it.
        const bool written = table.insert(p_database, *item, nullptr, m_id);
        // The statement text holds placeholders only: no stored value reaches the log.
        qCDebug(lcCatalogue).noquote() << "libKELVOR Delivery2 lastQuery" << table.insertStatement()
                                       << "last error" << (written ? QString() : p_database->getLastDBError());
        // The first failed insert ends the loop and later lines are not tried; a delivery without
        // lines succeeds.
        if (!written)
            return false;
    }
    return true;
}

} // namespace KELVOR
