#pragma once
#include "campaign/location.h"
#include "storage/campaigntables.h"
#include "storage/sqltable.h"
#include "storage/sqltransaction.h"

#include <utility>

namespace KELVOR {

/** The rows of an object that keeps its address in a TLocation row of its own (a supplier,
 *  a donator): the object's row names the address row, and the two are written, changed,
 *  read and deleted together, each change in one transaction.
 *
 *  Described once in `CampaignTables` from the object's table, its address member and the
 *  member that keeps the address row's id. */
template <class Row>
class AddressedTable
{
public:
    AddressedTable(SqlTable<Row> p_table, Location Row::*p_location, quint32 Row::*p_locationRowId)
        : m_table(std::move(p_table)), m_location(p_location), m_locationRowId(p_locationRowId)
    {
    }

    const SqlTable<Row> &table() const { return m_table; }

    /** Inserts the address row, keeping its new id in the object, then the object's row;
     *  false, with no row left and the id as it was, when either fails. */
    bool insert(CampaignDatabase *p_database, Row &p_row) const
    {
        SqlTransaction transaction(p_database);
        quint32 &rowId = p_row.*m_locationRowId;
        const quint32 before = rowId;
        if (CampaignTables::locations().insert(p_database, p_row.*m_location, &rowId)
            && m_table.insert(p_database, p_row) && transaction.commit())
            return true;
        rowId = before;
        return false;
    }

    /** Rewrites the object's row and its address row; false, nothing changed, when either
     *  fails. */
    bool update(CampaignDatabase *p_database, const Row &p_row, quint32 p_id) const
    {
        SqlTransaction transaction(p_database);
        return m_table.update(p_database, p_row, p_id)
            && CampaignTables::locations().update(p_database, p_row.*m_location, p_row.*m_locationRowId)
            && transaction.commit();
    }

    /** Reads the row with that id and the address row it names; false, the object unchanged,
     *  when either is missing or cannot be read. */
    bool select(CampaignDatabase *p_database, quint32 p_id, Row &p_row) const
    {
        return readAllOrNothing(p_row, [&](Row &p_read) {
            return m_table.select(p_database, p_id, p_read)
                && CampaignTables::locations().select(p_database, p_read.*m_locationRowId,
                                                      p_read.*m_location);
        });
    }

    /** Deletes the object's row and its address row; false, nothing deleted, when either
     *  fails. */
    bool remove(CampaignDatabase *p_database, const Row &p_row, quint32 p_id) const
    {
        SqlTransaction transaction(p_database);
        return m_table.remove(p_database, p_id)
            && CampaignTables::locations().remove(p_database, p_row.*m_locationRowId)
            && transaction.commit();
    }

private:
    SqlTable<Row> m_table;
    Location Row::*m_location;
    quint32 Row::*m_locationRowId;
};

} // namespace KELVOR
