#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QTextTable;

namespace KELVOR {

/** A row of a table as the report shows it, where the document read holds each kind of
 *  row once (RepeatedRows): the document's row it is a copy of, and for each of the row's
 *  cells in their order, the text that stands in the cell in place of the document's, or a
 *  null text where the document's own stands. A cell given a text holds one paragraph of
 *  one run of text in the document, whose formats the text takes. */
struct ShownRow
{
    int model = 0;
    QList<QString> texts;
};

/** The rows shown, in their order, of each table whose kinds of row the document holds
 *  once; a table not named here shows the document's own rows. */
using ShownRows = QHash<const QTextTable *, QList<ShownRow>>;

} // namespace KELVOR
