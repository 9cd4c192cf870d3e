#pragma once
#include "gui/reporting/reportingfiles.h"

namespace KelvorTest {

/** A chart file: its name, its code version and the content of its rows. */
inline QString chartText(const QString &p_name, const QString &p_rows, const QString &p_version = QStringLiteral("1.0"))
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chart codeVersion=\"%1\">"
               "<general><type count=\"single\"/><name>\"%2\"</name><icon>App.Picture(\"chart48.png\")</icon></general>"
               "<head><title>\"Sales\"</title><subtitle>\"by PLU\"</subtitle><xlabel>\"PLU\"</xlabel>"
               "<ylabel>\"Amount\"</ylabel><type>ColumnDisplay</type>"
               "<visible legend=\"false\" xgrid=\"true\" ygrid=\"false\" datalabels=\"true\" average=\"false\"/></head>"
               "<content>%3</content></chart>")
        .arg(p_version, p_name, p_rows);
}

/** Three rows in file order: Tea 2, Coffee 5, Cake 3. */
inline QString threeRows()
{
    return QStringLiteral("<row label='\"Tea\"' value=\"2\"/><row label='\"Coffee\"' value=\"5\" color=\"#FF3E0E\"/>"
                          "<row label='\"Cake\"' value=\"3\" color=\"#589D1B\"/>");
}

} // namespace KelvorTest
