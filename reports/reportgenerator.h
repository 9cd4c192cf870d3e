#pragma once
#include "zov2_export.h"
#include "reports/reportinfos.h"
#include "reports/zoverrorcode.h"

#include <QString>

namespace KELVOR {

class ZOVParser;

/** Makes the document of one report file for one object, without showing it: puts the
 *  style sheet and the rules of a cell's text (CellText::styleRules) into the page, reads
 *  the report's information, runs its code with the parser (its campaign, picture folder
 *  and limits), writes the marked amount in words and marks the words of its tables that
 *  break in print (CellText), measured for the page it prints on (PageRoom). The report widget shows what it makes; the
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
