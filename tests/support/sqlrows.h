#pragma once
#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "storage/campaigndatabase.h"
#include "storage/sqlstatement.h"
#include "support/testdatabase.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace KelvorTest {

/** The database of the current test database (see TestDatabase::current). */
inline KELVOR::CampaignDatabase *currentDatabase()
{
    return TestDatabase::current() ? TestDatabase::current()->database() : nullptr;
}

/** The campaign that owns the current test database. */
inline KELVOR::Campaign *currentCampaign()
{
    return TestDatabase::current() ? TestDatabase::current()->campaign() : nullptr;
}

/** Rows of the table in the current test database; -1 when the count fails. */
inline int rowCount(const QString &p_table)
{
    KELVOR::SqlStatement count(currentDatabase(), QStringLiteral("SELECT COUNT(*) FROM ") + p_table);
    return count.exec() && count.next() ? count.value(0).toInt() : -1;
}

/** One column of the row with that id, read straight from the table. */
inline QVariant column(const QString &p_table, const QString &p_column, unsigned int p_id)
{
    KELVOR::SqlStatement select(currentDatabase(), QStringLiteral("SELECT ") + p_column + QStringLiteral(" FROM ")
                                + p_table + QStringLiteral(" WHERE ID=:id"));
    select.bind(QStringLiteral(":id"), p_id);
    return select.exec() && select.next() ? select.value(0) : QVariant();
}


/** Makes the test database refuse every statement of the kind (INSERT, UPDATE, DELETE) on
 *  the table with the driver text "refused", as a constraint would, so that a write fails
 *  after its first statements ran. False (with a warning) when the trigger is not made. */
inline bool refuseWrites(const TestDatabase &p_database, const QString &p_table,
                         const QString &p_statement)
{
    const QString name = QStringLiteral("Refuse") + p_table + p_statement;
    const QString trigger =
        p_database.engine() == KELVOR::StorageFormat::LocalDatabase
            ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, "
                             "'refused'); END")
            : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW SIGNAL SQLSTATE "
                             "'45000' SET MESSAGE_TEXT = 'refused'");
    if (p_database.database()->executeQuery(trigger.arg(name, p_statement, p_table)))
        return true;
    qWarning("%s", qPrintable(p_database.database()->getLastDBError()));
    return false;
}

/** A location of the nine texts in the column order of TLocation (missing ones null). */
inline KELVOR::Location location(const QStringList &p_texts)
{
    KELVOR::Location location;
    location.setAddress(p_texts.value(0));
    location.setCity(p_texts.value(1));
    location.setCountry(p_texts.value(2));
    location.setZipcode(p_texts.value(3));
    location.setPhone(p_texts.value(4));
    location.setPhone2(p_texts.value(5));
    location.setCellphone(p_texts.value(6));
    location.setFax(p_texts.value(7));
    location.setEmail(p_texts.value(8));
    return location;
}

/** The nine texts in the column order of TLocation. */
inline QStringList textsOf(const KELVOR::Location &p_location)
{
    return {p_location.getAddress(), p_location.getCity(),      p_location.getCountry(),
            p_location.getZipcode(), p_location.getPhone(),     p_location.getPhone2(),
            p_location.getCellphone(), p_location.getFax(),     p_location.getEmail()};
}

} // namespace KelvorTest
