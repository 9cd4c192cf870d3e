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
 *  apart, its object with all its values in one change: the rows before the one refused
 *  stay stored, and the refused row's object is whole or absent. */
class ImportCreator
{
public:
    struct Result
    {
        /** The objects the campaign holds now: every row's, or none (on a campaign server,
         *  those of `storedRows`). */
        int created = 0;
        /** The rows stored apart, each by a change of its own (a campaign server). */
        bool apart = false;
        /** The grid rows whose objects the campaign holds now, whole. */
        QList<int> storedRows;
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

    Result create(const QList<ImportRow> &p_rows);

private:
    /** The object of one row, with all its values, added in one change; null when the
     *  campaign refused it (nothing of it stored). */
    KELVOR::CampaignObject *make(const ImportRow &p_row);
    /** Gives the row's values to its object. */
    void fill(KELVOR::CampaignObject &p_object, const ImportRow &p_row) const;
    /** Removes the objects of those stored ids. */
    void withdraw(const QList<quint32> &p_made);

    KELVOR::Campaign &m_campaign;
    KELVOR::ObjectType m_type;
    quint32 m_defaultCategory;
};
