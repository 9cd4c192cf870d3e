/*
 * Builds the page of one report in memory: reads the style sheet and the report file, inserts the
 * style, lets the parser read the meta information and run the code, then reworks the parser's
 * output. The results stay in members until the next generation. Information, raw page and the
 * codeRan flag are set before the code runs, so they still describe a page whose code failed.
 */
#include "reports/reportgenerator.h"

#include "reports/amountinwords.h"
#include "reports/celltext.h"
#include "reports/pageroom.h"
#include "reports/reporttrad.h"
#include "reports/reportslog.h"
#include "reports/zovparser.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"

#include <QFile>
#include <QTextStream>

namespace KELVOR {

namespace {

const QString Head = QStringLiteral("<head>");

bool readText(const QString &p_file, QString &p_text)
{
    QFile file(p_file);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    p_text = QTextStream(&file).readAll();
    return true;
}

} // namespace

ReportGenerator::ReportGenerator(ZOVParser &p_parser, const QString &p_styleSheet)
    : m_parser(p_parser)
    , m_styleSheet(p_styleSheet)
{
}

ZOVErrorCode ReportGenerator::generate(const QString &p_file, unsigned int p_objectId)
{
    QString style;
    QString raw;
    // Both files are read before a member changes, so a failed read leaves the results of the
    // previous generation in place.
    if (!readText(m_styleSheet, style) || !readText(p_file, raw))
        return ReportFileNotAccessible;
    qCDebug(lcReports) << "report file" << p_file;

    // The tables are measured for the page the report prints on, in its theme's margins.
    const qreal bodyWidth = PageRoom::bodyWidth(PageRoom::printedPage(), style);
    // In "<html><head>" the tag is found at 6 and the style goes in at 6 + 6 = 12, right behind
    // it. A page without exactly this tag gets the style at position 0.
    const qsizetype head = raw.indexOf(Head);
    raw.insert(head < 0 ? 0 : head + Head.size(),
               QStringLiteral("<style type='text/css'>") + style + CellText::styleRules() + PageRoom::styleRules(bodyWidth)
                   + QStringLiteral("</style>"));
    m_raw = raw;

    bool ok = false;
    m_infos = m_parser.getReportInfos(m_raw, ok);
    // Taken between the two steps, because ok is passed on to parseFile: afterwards false can mean
    // a missing name or failed code.
    m_codeRan = ok;
    m_html = ok ? m_parser.parseFile(m_raw, m_infos, p_objectId, ok) : QString();
    if (!ok)
        return ReportCodeError;

    const QString amount = markedAmount(m_html);
    if (!amount.isNull()) {
        // In the program's language, naming the campaign's currency.
        const ReportTrad *strings = ReportTrad::getInstance();
        const Campaign *campaign = m_parser.campaign();
        const QString words = amountInWords(amount, strings ? strings->language() : QString(),
                                            campaign && campaign->getCurrency() ? campaign->getCurrency()->getName()
                                                                                : QString());
        // An amount too long to be written out keeps its marker.
        if (!words.isNull())
            m_html.replace(QStringLiteral("***") + amount + QStringLiteral("###"), words);
    }
    // Comes last, so that it also covers an amount's words.
    m_html = CellText::withBrokenWordsMarked(m_html, bodyWidth);
    return ReportNoError;
}

ReportInfos ReportGenerator::informationOf(const QString &p_file, const QString &p_pictureFolder, bool &p_ok)
{
    p_ok = false;
    QString text;
    if (!readText(p_file, text))
        return ReportInfos();
    ZOVParser parser(nullptr, p_pictureFolder);
    return parser.getReportInfos(text, p_ok);
}

} // namespace KELVOR
