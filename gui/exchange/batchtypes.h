#pragma once
#include "campaign/enumerations.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace KELVOR {
class CampaignObject;
}

/** What batch processing shows of one object type: its name and the columns of its two
 *  tables. One row per type the batch dialog takes. */
struct BatchType
{
    KELVOR::ObjectType type;
    /** The plural name, untranslated (context "frmBatchProcessing"). */
    const char *name;
    /** Column titles, untranslated (same context). */
    QList<const char *> columns;
    /** The texts of the object's cells, in column order; a reference to an object the
     *  campaign no longer holds shows an empty cell. */
    QStringList (*cells)(const KELVOR::CampaignObject &p_object);
};

class BatchTypes
{
public:
    /** The row of the type; null for a type batch processing does not take. */
    static const BatchType *of(KELVOR::ObjectType p_type);
    static QString translatedName(const BatchType &p_type);
    static QStringList translatedColumns(const BatchType &p_type);
};
