#pragma once
#include "campaign/enumerations.h"

#include <QImage>
#include <QString>

namespace KELVOR {

/** What a report or chart file says about itself: a report from its `meta` elements, a
 *  chart from its `general` element. The parser keeps a copy of the record of the
 *  document it runs and answers the "Report" queries from it. A plain record. */
struct ReportInfos
{
    QString name;
    /** Held as an image so that the record can be built off the GUI thread. */
    QImage icon;
    QString version;
    QString author;
    QString description;
    /** The document is about one object, whose id replaces "OBJECT_ID" in its text. */
    bool multiple = false;
    ObjectType objectType = ObjectType::Customer;
};

} // namespace KELVOR
