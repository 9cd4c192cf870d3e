#pragma once
#include "zov2_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

struct QMetaObject;

namespace KELVOR {

/** The read-only view of a campaign that scripts get: the code of reports and charts, and
 *  the query console, which runs its code through the same parser. Of the campaign and of
 *  every object reached from it, a script may call only the public slots that read:
 *  getters, figures, counts, tests and formatting. Nothing that adds, removes, modifies,
 *  saves, copies, closes a period, logs in or announces changes is offered, no signal,
 *  nothing QObject itself has, and neither the printer nor the web site's handle.
 *
 *  A name is offered when every method of that name is a public slot or invokable method
 *  that reads; a name shared with a method that does not read is withheld whole. */
class ZOV2_EXPORT ScriptView
{
public:
    static bool offers(const QMetaObject &p_meta, QByteArrayView p_name);
    /** Every name the class offers, sorted. */
    static QList<QByteArray> offeredNames(const QMetaObject &p_meta);
};

} // namespace KELVOR
