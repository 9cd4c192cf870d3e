#pragma once
#include "zov2_export.h"
#include "reports/reportinfos.h"
#include "reports/zoverrorcode.h"

#include <QString>

namespace KELVOR {

class ZOVParser;

/** Makes the document of one report file for one object, without showing it: puts the
 *  style sheet and the figure rules (`figureRules`) into the page, reads the report's
 *  information, runs its code with the parser (its campaign, picture folder and limits)
 *  and writes the marked amount in words. The report widget shows what it makes; the
 *  benchmarks measure it alone.
 *
 *  `generate` returns 0, 500 (the style sheet or the report file cannot be read; nothing
 *  else is read) or 530 (no report name, or the code failed: the parser's last error
 *  tells why). */
class ZOV2_EXPORT ReportGenerator
{
public:
    ReportGenerator(ZOVParser &p_parser, const QString &p_styleSheet);

    ZOVErrorCode generate(const QString &p_file, unsigned int p_objectId);

    /** The information of a report file, read without a campaign and without running its
     *  code; an empty record with ok false when the file cannot be read, ok false also
     *  when the report has no name. */
    static ReportInfos informationOf(const QString &p_file, const QString &p_pictureFolder, bool &p_ok);

    /** What every document keeps whatever its style sheet, put in after it: a figure (an
     *  id, an amount, a date, a time, a phone number, a code, a percentage), which the
     *  report files mark as a cell of class "num" or "fig" or as text of class "fig", never
     *  breaks, and its column is as wide as its widest figure; the text of other cells and
     *  of the headings gives way first, a word too long for its column breaking inside it,
     *  so that no table is pushed past the page's edge; a cell of class "word" (a status)
     *  keeps its words whole. */
    static QString figureRules();

    /** The report's information, read by the last generation that could read the files. */
    const ReportInfos &infos() const { return m_infos; }
    /** The report had a name, so its code ran. */
    bool codeRan() const { return m_codeRan; }
    /** The finished document; empty when the code failed or did not run. */
    const QString &html() const { return m_html; }
    /** The page with its style sheet and its code unrun. */
    const QString &raw() const { return m_raw; }

private:
    ZOVParser &m_parser;
    QString m_styleSheet;
    ReportInfos m_infos;
    QString m_html;
    QString m_raw;
    bool m_codeRan = false;
};

} // namespace KELVOR
