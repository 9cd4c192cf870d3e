/*
 * Keeps the taxes of a sold item as bare ids and looks each one up in the campaign when a letter
 * or an amount is asked for, so a changed rate shows at the next call. Amounts run from `totalOn`
 * through `amountOf` to `Tax::amountAtRate`. Both ways of loading, from link rows and from a
 * record, gather the ids in a local list before touching the member, and both drop repeated ids.
 */
#include "catalogue/taxlist.h"

#include "campaign/campaign.h"
#include "campaign/countedlist.h"
#include "catalogue/tax.h"
#include "storage/sqltable.h"

#include <QDataStream>

namespace KELVOR {

void TaxList::add(uint p_idTax)
{
    if (!m_ids.contains(p_idTax))
        m_ids.append(p_idTax);
}

void TaxList::removeMissing(const Campaign &p_campaign)
{
    // Until this runs, an id without a tax still counts in `count()`, though `at` gives null for
    // it.
    m_ids.removeIf([&p_campaign](unsigned int p_idTax) {
        return !p_campaign.getTax(p_idTax, TypeID::ById);
    });
}

Tax *TaxList::at(uint p_n, const Campaign *p_campaign) const
{
    if (p_n >= count() || !p_campaign)
        return nullptr;
    return p_campaign->getTax(m_ids.at(p_n), TypeID::ById);
}

QString TaxList::abbreviations(const Campaign *p_campaign) const
{
    QString letters;
    for (uint i = 0; i < count(); ++i) {
        // Skipped taxes leave no gap, so a letter's position need not be the position of its id.
        const Tax *tax = at(i, p_campaign);
        // A tax without a letter (0) adds nothing either.
        if (tax && tax->getSingleLetterAbbreviation() != 0)
            letters += QChar(ushort(quint8(tax->getSingleLetterAbbreviation())));
    }
    return letters;
}

Amount TaxList::amountOf(uint p_idTax, const Amount &p_price, const Campaign *p_campaign) const
{
    if (!contains(p_idTax) || !p_campaign)
        return Amount();
    const Tax *tax = p_campaign->getTax(p_idTax, TypeID::ById);
    if (!tax)
        return Amount();
    return Tax::amountAtRate(p_price, tax->getRate());
}

Amount TaxList::totalOn(const Amount &p_price, const Campaign *p_campaign) const
{
    Amount total;
    // Each tax is taken on p_price itself, not on a price already taxed, and is cut before it is
    // added: two taxes of 8.875 % on 0.01 give 0.0008 each, 0.0016 together.
    for (const unsigned int idTax : m_ids)
        total += amountOf(idTax, p_price, p_campaign);
    return total;
}

bool TaxList::saveRows(CampaignDatabase *p_database, const SqlTable<quint32> &p_links,
                       uint p_ownerId) const
{
    return p_links.replaceChildren(p_database, p_ownerId, m_ids);
}

bool TaxList::loadRows(CampaignDatabase *p_database, const SqlTable<quint32> &p_links,
                       uint p_ownerId)
{
    QList<quint32> ids;
    // The callback hands out a fresh slot for a row's id. The reference holds only until the next
    // append, which may move the list's storage.
    if (!p_links.selectChildren(p_database, p_ownerId, [&ids]() -> quint32 & {
            ids.append(0);
            return ids.last();
        }))
        return false;
    m_ids.clear();
    for (const quint32 id : std::as_const(ids))
        add(id);
    return true;
}

void TaxList::write(QDataStream &p_stream) const
{
    p_stream << quint32(m_ids.size());
    for (const unsigned int idTax : m_ids)
        p_stream << quint32(idTax);
}

void TaxList::read(QDataStream &p_stream)
{
    qint64 taxCount = 0;
    // A refused count leaves the present list as it was.
    if (!readListCount<quint32>(p_stream, taxCount, 4))
        return;
    QList<unsigned int> ids;
    for (qint64 i = 0; i < taxCount && p_stream.status() == QDataStream::Ok; ++i) {
        quint32 idTax = 0;
        p_stream >> idTax;
        // A tax listed twice counts once, as `add` keeps it: the link rows allow one.
        if (p_stream.status() == QDataStream::Ok && !ids.contains(idTax))
            ids.append(idTax);
    }
    // Also reached when the stream fails midway: the ids read whole until then replace the list,
    // and the stream's status carries the failure.
    m_ids = ids;
}

} // namespace KELVOR
