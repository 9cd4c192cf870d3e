#pragma once
#include "exchange/importcheck.h"

#include <QList>

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** Creates the customers, vendors or donators of checked import rows, in row order, with
 *  the campaign's change notices held back and the whole batch announced once with one
 *  `objectAdded`. On a database campaign the rows are written in one transaction.
 *
 *  All or nothing on a file or a database: when the campaign refuses a row (its object or
 *  its values), or the database does not keep the batch, every object the import made is
 *  removed again and the campaign is left as it was. A campaign server stores each row
 *  apart, the object and then its values: the rows before the one refused stay stored, and
 *  an object made for the refused row is named, so that its values go there at the next
 *  try rather than into a second object. */
class ImportCreator
{
public:
    /** The object made for a grid row whose values may not all be stored (0: none). */
    struct Made
    {
        int row = 0;
        quint32 id = 0;
    };
    struct Result
    {
        /** The objects the campaign holds now: every row's, or none (on a campaign server,
         *  those of `storedRows`). */
        int created = 0;
        /** The rows stored apart, each by a change of its own (a campaign server). */
        bool apart = false;
        /** The grid rows whose objects the campaign holds now, whole. */
        QList<int> storedRows;
        /** Stored apart: the object made for the refused row, if one was. */
        Made made;
        /** The grid row whose object the campaign refused (creation stopped there and
         *  nothing was kept); 0 when every row was created. */
        int refusedRow = 0;
        /** Why the database did not keep the batch (nothing was kept); empty when it did
         *  (or for a file). */
        QString storageError;
    };

    /** p_defaultCategory: the stored id of the category of rows without a category code
     *  (customers and vendors). */
    ImportCreator(KELVOR::Campaign &p_campaign, KELVOR::ObjectType p_type, quint32 p_defaultCategory);

    /** p_made: an object an earlier try made for that row, which takes its values. */
    Result create(const QList<ImportRow> &p_rows, const Made &p_made);

private:
    /** The object of one row: the one made before for it (p_made, when the campaign still
     *  holds it), or a new one; null when the campaign refused it. */
    KELVOR::CampaignObject *make(const ImportRow &p_row, quint32 p_made);
    /** Gives the row's values to its object. */
    void fill(KELVOR::CampaignObject &p_object, const ImportRow &p_row) const;
    /** Removes the objects of those stored ids. */
    void withdraw(const QList<quint32> &p_made);

    KELVOR::Campaign &m_campaign;
    KELVOR::ObjectType m_type;
    quint32 m_defaultCategory;
};
