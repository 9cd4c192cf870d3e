#pragma once
#include "exchange/importcheck.h"

#include <QList>

namespace KELVOR {
class Campaign;
}

/** Creates the customers, vendors or donators of checked import rows, in row order, with
 *  the campaign's change notices held back and the whole batch announced once with one
 *  `objectAdded`. On a database campaign the rows are written in one transaction.
 *
 *  All or nothing, on every storage: when the campaign refuses a row (its object or its
 *  values), or the database does not keep the batch, every object the import made is
 *  removed again and the campaign is left as it was. */
class ImportCreator
{
public:
    struct Result
    {
        /** The objects the campaign holds now: every row's, or none. */
        int created = 0;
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
    /** Makes the object of one row and gives it the row's values; the stored id of an
     *  object made joins p_made. False when the campaign refused the object or its values. */
    bool createOne(const ImportRow &p_row, QList<quint32> &p_made);
    /** Removes the objects of those stored ids. */
    void withdraw(const QList<quint32> &p_made);

    KELVOR::Campaign &m_campaign;
    KELVOR::ObjectType m_type;
    quint32 m_defaultCategory;
};
