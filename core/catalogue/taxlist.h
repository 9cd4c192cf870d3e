#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"

#include <QList>
#include <QString>

class QDataStream;

namespace KELVOR {

class Campaign;
class CampaignDatabase;
class Tax;
template <class Row>
class SqlTable;

/** The taxes of something sold (a product, a PLU): tax ids in the order they were added,
 *  no id twice, resolved through the campaign at every call. It also reads and writes the
 *  owner's tax link rows and the list's part of the owner's record. */
class KELVOR2_EXPORT TaxList
{
public:
    const QList<unsigned int> &ids() const { return m_ids; }
    uint count() const { return uint(m_ids.size()); }
    bool contains(uint p_idTax) const { return m_ids.contains(p_idTax); }
    /** Adds the id at the end unless it is there already. */
    void add(uint p_idTax);
    /** False when the id was not in the list. */
    bool remove(uint p_idTax) { return m_ids.removeOne(p_idTax); }
    void clear() { m_ids.clear(); }
    /** Drops the ids the campaign holds no tax for. */
    void removeMissing(const Campaign &p_campaign);

    /** The tax whose id stands at position p_n; null when p_n is not below the count, there
     *  is no campaign or it holds no tax with that id. */
    Tax *at(uint p_n, const Campaign *p_campaign) const;
    /** The letters of the taxes in list order, without separator; a tax the campaign does
     *  not hold, or without a letter (0), adds nothing. */
    QString abbreviations(const Campaign *p_campaign) const;
    /** The tax on p_price at the tax's rate (`Tax::amountAtRate`) when the tax is in the
     *  list and the campaign holds it; else 0. */
    Amount amountOf(uint p_idTax, const Amount &p_price, const Campaign *p_campaign) const;
    /** The sum of amountOf over the list. */
    Amount totalOn(const Amount &p_price, const Campaign *p_campaign) const;

    /** Replaces the owner's link rows in `p_links` by one per id, in list order. Run it
     *  inside the owner's transaction. */
    bool saveRows(CampaignDatabase *p_database, const SqlTable<quint32> &p_links,
                  uint p_ownerId) const;
    /** Replaces the list by the tax ids of the owner's link rows, in the order they were
     *  written (an id stored twice counts once); false, the list unchanged, when the
     *  statement fails. */
    bool loadRows(CampaignDatabase *p_database, const SqlTable<quint32> &p_links, uint p_ownerId);

    /** Record part: quint32 count, then each id as 32 bits. */
    void write(QDataStream &p_stream) const;
    /** Reads what `write` wrote. The count comes from the file: it is trusted only as far
     *  as the stream holds data, and an id cut short is not kept. An id listed twice is
     *  kept once, where it first stands. */
    void read(QDataStream &p_stream);

    bool operator==(const TaxList &p_other) const { return m_ids == p_other.m_ids; }

private:
    QList<unsigned int> m_ids;
};

} // namespace KELVOR
