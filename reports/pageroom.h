#pragma once
#include "zov2_export.h"

#include <QPageLayout>
#include <QString>
#include <QStringView>

namespace KELVOR {

/** The room a report's HTML has across the page the program prints it on: the page of its
 *  PDF (the default printer's, as the toolkit gives it) less the margins and padding that
 *  its theme gives the body. Its tables are measured for that width (CellText), and the
 *  report view shows the document at it, so that the view, print and the PDF set each cell
 *  alike. */
class ZOV2_EXPORT PageRoom
{
public:
    /** The page the program prints a report's HTML on, into its PDF too. */
    static QPageLayout printedPage();

    /** The width of the body of a page in p_page, in pixels of the page's layout, with the
     *  body's margins and padding of the theme p_style (a CSS style sheet). */
    static qreal bodyWidth(const QPageLayout &p_page, QStringView p_style);

    /** The style rules that show a document on screen as it prints: its body no wider than
     *  p_bodyWidth (bodyWidth), so that a view wider than the page lays each table out as the
     *  page does. */
    static QString styleRules(qreal p_bodyWidth);

    /** The body's margins and padding on its left and right together, in pixels, as the
     *  style sheet's rules for the body set them (the last one that names each side wins),
     *  the web engine's own margin where none does. A length in a unit of its own (px, pt,
     *  pc, mm, cm, in) or a percentage of the page's width p_across (in pixels); any other
     *  (auto, em) counts as none. */
    static qreal bodySides(QStringView p_style, qreal p_across);
};

} // namespace KELVOR
