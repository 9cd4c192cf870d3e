#pragma once
#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "storage/sqlstatement.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace KelvorTest {

/** Rows of the table on the test database's connection; -1 when the count fails. */
inline int rowCount(const QString &p_table)
{
    KELVOR::SqlStatement count(QStringLiteral("SELECT COUNT(*) FROM ") + p_table);
    return count.exec() && count.next() ? count.value(0).toInt() : -1;
}

/** One column of the row with that id, read straight from the table. */
inline QVariant column(const QString &p_table, const QString &p_column, unsigned int p_id)
{
    KELVOR::SqlStatement select(QStringLiteral("SELECT ") + p_column + QStringLiteral(" FROM ")
                                + p_table + QStringLiteral(" WHERE ID=:id"));
    select.bind(QStringLiteral(":id"), p_id);
    return select.exec() && select.next() ? select.value(0) : QVariant();
}

/* A campaign whose storage format is the engine's. This build opens no database campaign
 * through the facade yet: creating one stops before any container is made, which leaves
 * what a save needs, a campaign that answers the database format and announces changes.
 * The rows go to the test database's connection. */
inline std::unique_ptr<KELVOR::Campaign> databaseCampaign(KELVOR::StorageFormat p_format)
{
    bool ok = true;
    return std::make_unique<KELVOR::Campaign>(QStringLiteral("Rows"), QString(), p_format,
                                              nullptr, QString(), &ok);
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
