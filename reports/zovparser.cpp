/*
 * Answers the report language. parseFile() replaces each code tag of a document by what its code
 * prints, and parseCodeTag() runs that code in a ScriptSession. Beside them, parseCode() works out
 * short expressions: it cuts them into terms, asks getValue() for those that are not numbers, and
 * folds the terms into one value. Dotted queries go through answerQuery(), which hands them on by
 * their first word; one that stays unanswered counts as failed. stop() and the running code share
 * the session and the stop flag under m_runMutex.
 */
#include "reports/zovparser.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/location.h"
#include "campaign/organization.h"
#include "reports/htmlmetareader.h"
#include "reports/query.h"
#include "reports/querysubjects.h"
#include "reports/querytext.h"
#include "reports/reportslog.h"
#include "reports/reporttrad.h"
#include "reports/scriptsession.h"
#include "reports/temporaryfolder.h"
#include "storage/safefilewriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <utility>
#include <vector>

namespace KELVOR {

// Stands for the current position in a loop; replaceLoopInCode() swaps it only where it is a whole
// component of a query.
const QString ZOVParser::LOOP_CHAR = QStringLiteral("row");
// Replaced by the object's number wherever it occurs, before any tag or term is read, so it works
// in code and in plain text alike.
const QString ZOVParser::BASE_MULTIPLE_ID = QStringLiteral("OBJECT_ID");
// Its length also sets how far parseFile() steps back after a replacement.
const QString ZOVParser::START_TAG = QStringLiteral("<?zov");
const QString ZOVParser::END_TAG = QStringLiteral("?>");

namespace {

// Counts the pictures of the whole process, so that two saved in the same second get
// different names; parsers of several threads share it.
std::atomic<int> pictureSavedCount{0};

/** The + or - at p_index begins a signed number rather than an operation: it stands
 *  where an operand begins (first, or after an operator) and a digit follows it, so that
 *  a negative figure such as -459.17 is a value of its own. */
bool isSign(const QString &p_expression, qsizetype p_index, const QString &p_current, const QStringList &p_terms)
{
    // In 5--3 the first minus follows the pending 5 and is an operation; the second has nothing
    // pending and an operator before it, so it signs the 3. A point may come before the digit: -.5
    // is a number too.
    const QChar c = p_expression.at(p_index);
    if ((c != QLatin1Char('-') && c != QLatin1Char('+')) || !cleanString(p_current).isEmpty()
        || (!p_terms.isEmpty() && !isAnOperator(p_terms.last())))
        return false;
    const QStringView rest = QStringView(p_expression).mid(p_index + 1);
    const qsizetype digit = rest.startsWith(QLatin1Char('.')) ? 1 : 0;
    return rest.size() > digit && rest.at(digit).isDigit();
}

/** Where the text that code tags printed lies in the document, so that a tag found
 *  inside it is known to be printed by a tag of the depth below. */
class TagNesting
{
public:
    /** The depth of a tag starting at p_start: 0 in the document's own text. */
    int depthAt(qsizetype p_start)
    {
        // Regions that end at or before the tag cannot hold it. The last one left is the
        // innermost, so its depth is the tag's.
        while (!m_regions.empty() && m_regions.back().end <= p_start)
            m_regions.pop_back();
        return m_regions.empty() ? 0 : m_regions.back().depth;
    }

    /** The tag [p_start, p_end) of that depth was replaced by p_printed characters. */
    void replaced(qsizetype p_start, qsizetype p_end, qsizetype p_printed, int p_depth)
    {
        // A tag at [10, 30) that prints 50 characters leaves a region ending at 60 with depth 1.
        // If a tag at [20, 40) inside it then prints 5, the shift is -15: the outer region now
        // ends at 45, and a new one of depth 2 ends at 25.
        const qsizetype shift = p_printed - (p_end - p_start);
        // The lower bound matters when a tag begins inside a region and closes beyond it: with the
        // region's end at 60, a tag [55, 80) printing 3 characters would move it to 38; the bound
        // makes it 58, the end of the printed text.
        for (Region &region : m_regions)
            region.end = std::max(region.end + shift, p_start + p_printed);
        if (p_printed > 0)
            m_regions.push_back({p_start + p_printed, p_depth + 1});
    }

private:
    struct Region
    {
        // One past the last printed character, counted in the document as it now stands.
        qsizetype end;
        int depth;
    };
    // Nested: each region ends no later than the one before it.
    std::vector<Region> m_regions;
};

} // namespace

// p_campaign may be null; Campaign queries then stay unanswered. p_pictureFolder comes without a
// closing slash, since pictureFile() adds one.
ZOVParser::ZOVParser(Campaign *p_campaign, const QString &p_pictureFolder)
    : m_campaign(p_campaign)
    , m_pictureFolder(p_pictureFolder)
{
}

// Defined here, where ScriptSession is a complete type, as destroying m_session needs.
ZOVParser::~ZOVParser() = default;

// Works on a copy of the text and scans again what each tag printed, so that code may print
// further tags. Limits on depth, number of runs and length, and the shared deadline, bound this; a
// tag that prints itself would otherwise never end. On failure the result is empty and m_lastError
// tells why.
QString ZOVParser::parseFile(const QString &p_text, const ReportInfos &p_infos,
                             unsigned int p_objectId, bool &p_ok)
{
    // One time limit for all the tags of the document, those its tags print included, and
    // one engine for them all (made at the first tag).
    m_documentDeadline = QDeadlineTimer(m_scriptTimeLimit);
    // Runs on every way out. A deadline left set would make a later parseCodeTag() take itself for
    // part of a document and keep its session open.
    const auto finished = qScopeGuard([this] {
        closeSession();
        m_documentDeadline.reset();
    });
    QString result = p_text;
    p_ok = true;
    m_infos = p_infos;
    // The locale may have changed since the last document; the dates are kept only
    // while one document or expression is answered.
    forgetDocumentTexts();
    if (p_infos.multiple)
        result.replace(BASE_MULTIPLE_ID, QString::number(p_objectId));

    TagNesting nesting;
    int runs = 0;
    qsizetype from = 0;
    while (true) {
        // A page holds a '<' in every tag, and seldom a '?'.
        const qsizetype start = findText(result, START_TAG, from, 1);
        if (start < 0)
            break;
        const qsizetype end = findText(result, END_TAG, start);
        if (end < 0) {
            p_ok = false;
            m_lastError = QObject::tr("Missing ZOV end tag");
            break;
        }
        // Both limits are checked before the tag runs: depths 0 to MaxTagNesting - 1 are allowed,
        // and at most MaxTagRuns tags in one document.
        const int depth = nesting.depthAt(start);
        if (depth >= MaxTagNesting || runs >= MaxTagRuns) {
            p_ok = false;
            m_lastError = depth >= MaxTagNesting
                ? QObject::tr("Code tags print code tags more than %1 levels deep.").arg(MaxTagNesting)
                : QObject::tr("The document runs more than %1 code tags.").arg(MaxTagRuns);
            break;
        }
        ++runs;
        const qsizetype tagEnd = end + END_TAG.size();
        const QString output =
            parseCodeTag(result.mid(start + START_TAG.size(), end - start - START_TAG.size()), p_ok);
        result.replace(start, tagEnd - start, output);
        // Takes the bounds the tag had before the replacement; the shift of the outer regions is
        // worked out from them.
        nesting.replaced(start, tagEnd, output.size(), depth);
        if (!p_ok)
            break;
        if (result.size() > MaxDocumentLength) {
            p_ok = false;
            m_lastError = QObject::tr("The document grows past %1 characters.").arg(MaxDocumentLength);
            break;
        }
        // The text before the tag holds no tag; only the printed text may begin one that
        // reaches back over the join.
        from = std::max<qsizetype>(0, start - (START_TAG.size() - 1));
    }
    return p_ok ? result : QString();
}

void ZOVParser::forgetDocumentTexts()
{
    m_shortDates.clear();
    m_personNames.clear();
    m_moneyText.reset();
}

// Runs the code of one tag and gives what it printed. Within parseFile() the deadline is set and
// the engine stays open for the next tag; otherwise a session is opened for this code alone and
// closed on return.
QString ZOVParser::parseCodeTag(const QString &p_code, bool &p_ok)
{
    // Run on its own (the query console's), a tag is a document of its own.
    const bool alone = !m_documentDeadline;
    if (alone)
        forgetDocumentTexts();
    const auto finished = qScopeGuard([this, alone] {
        if (alone)
            closeSession();
    });
    const ScriptSession::Outcome outcome = session().run(p_code);
    p_ok = outcome.failure == ScriptSession::Failure::None;
    if (p_ok)
        return outcome.output;
    // A stop that was asked for is reported as such, whatever failure the engine itself names.
    bool stopped = false;
    {
        std::lock_guard lock(m_runMutex);
        stopped = m_stopRequested;
    }
    switch (stopped ? ScriptSession::Failure::Interrupted : outcome.failure) {
    case ScriptSession::Failure::Time:
        m_lastError = QObject::tr("The code ran longer than %1 ms and was stopped.").arg(m_scriptTimeLimit);
        break;
    case ScriptSession::Failure::Memory:
        // The limit is kept in bytes; the shift by 20 turns 67108864 into 64 MiB.
        m_lastError = QObject::tr("The code used more than %1 MiB of memory and was stopped.").arg(m_scriptMemoryLimit >> 20);
        break;
    case ScriptSession::Failure::Interrupted:
        m_lastError = QObject::tr("The code was stopped.");
        break;
    case ScriptSession::Failure::SetUp:
    case ScriptSession::Failure::Syntax:
    case ScriptSession::Failure::None:
        m_lastError = outcome.message;
        break;
    }
    return QString();
}

// Opens the engine at the first need and gives the same one until closeSession(). Outside a
// document there is no shared deadline, so the time limit starts now.
ScriptSession &ZOVParser::session()
{
    if (!m_session) {
        auto made = std::make_unique<ScriptSession>(*this, m_disposal, m_campaign,
                                                    m_documentDeadline.value_or(QDeadlineTimer(m_scriptTimeLimit)),
                                                    m_scriptMemoryLimit);
        // The flag is read and the session stored under one lock. A stop() thus comes either
        // before, and is seen here, or after, and finds m_session; without the lock it could fall
        // between the two and be missed.
        std::lock_guard lock(m_runMutex);
        if (m_stopRequested)
            made->interrupt();
        m_session = std::move(made);
    }
    return *m_session;
}

void ZOVParser::closeSession()
{
    // Made before the lock, so that the session ends after the lock is let go.
    std::unique_ptr<ScriptSession> closing;
    std::lock_guard lock(m_runMutex);
    closing = std::move(m_session);
}

// Interrupts the running code, if there is any. The flag outlives the session: one opened later is
// interrupted at once, until clearStop() is called.
void ZOVParser::stop()
{
    std::lock_guard lock(m_runMutex);
    m_stopRequested = true;
    if (m_session)
        m_session->interrupt();
}

void ZOVParser::clearStop()
{
    std::lock_guard lock(m_runMutex);
    m_stopRequested = false;
}

// Works an expression out strictly from left to right, no operator binding tighter than another:
// 2+3*4 is 20. A group in parentheses is worked out first, by a call of its own. p_ok must not be
// null. An empty expression succeeds with empty text; a failed one returns the expression, or a
// syntax message when the closing parenthesis is missing.
QVariant ZOVParser::parseCode(const QString &p_expression, const ReportInfos &p_infos,
                              unsigned int p_objectId, bool *p_ok)
{
    *p_ok = true;
    if (p_expression.isEmpty())
        return QString();
    m_infos = p_infos;
    forgetDocumentTexts();
    QString expression = p_expression;
    if (p_infos.multiple)
        expression.replace(BASE_MULTIPLE_ID, QString::number(p_objectId));

    QStringList terms;
    QString current;
    bool inQuotes = false;
    for (qsizetype i = 0; i < expression.size(); ++i) {
        const QChar c = expression.at(i);
        if (c == QLatin1Char('\n'))
            continue;
        const QChar before = i > 0 ? expression.at(i - 1) : QChar();
        // A parenthesis opens a group only at the start or after a blank, a digit or an operator.
        // After a letter, as in tr("..."), it belongs to the term.
        if (c == QLatin1Char('(') && !inQuotes
            && (i == 0 || before == QLatin1Char(' ') || isANumber(QString(before))
                || isAnOperator(before.toLatin1()))) {
            const qsizetype close = expression.lastIndexOf(QLatin1Char(')'));
            if (close < 0) {
                *p_ok = false;
                return QStringLiteral("Syntax Error : missing token ')'");
            }
            const QString inner = close > i ? expression.mid(i + 1, close - i - 1) : QString();
            // For 2*(3+4) the inner text is 3+4; its value 7 replaces the five characters from the
            // opening parenthesis on, and the scan continues in 2*7.
            const QString value = valueText(parseCode(inner, p_infos, p_objectId, p_ok));
            expression.replace(i, inner.size() + 2, value);
            // The group's first character is taken as it stands, operator or not.
            current += i < expression.size() ? expression.at(i) : QChar(0);
            continue;
        }
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        // An operator inside quotes is text, and a sign belongs to its number. Any other operator
        // closes the term before it, so that operands and operators alternate in the list, as the
        // folding below expects.
        if (isAnOperator(c.toLatin1()) && !inQuotes && !isSign(expression, i, current, terms)) {
            terms << cleanString(current) << QString(c);
            current.clear();
        } else if (before == QLatin1Char('\\') && (c == QLatin1Char('n') || c == QLatin1Char('t'))) {
            // The backslash was taken in on the turn before, so it is removed before the real line
            // break or tab is added.
            current.chop(1);
            current += c == QLatin1Char('n') ? QLatin1Char('\n') : QLatin1Char('\t');
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        terms << cleanString(current);

    const auto isNumber = [](const QString &p_term) { return isANumber(p_term) || isAFNumber(p_term); };
    // What is neither an operator nor a number is a query or a quoted text, and gives way to its
    // value. The first failure ends the loop, so a later success cannot hide it.
    for (QString &term : terms) {
        if (!*p_ok)
            break;
        if (!isAnOperator(term) && !isNumber(term))
            term = valueText(getValue(term, p_infos, p_ok));
    }
    if (!*p_ok) {
        // The whole expression takes the place of the single query that answerQuery() noted.
        m_lastError = expression;
        return expression;
    }

    const auto number = [](const QString &p_term) {
        bool ok = false;
        const double value = p_term.toDouble(&ok);
        return ok ? value : double(p_term.toInt(nullptr, 0));
    };
    // Each turn folds the first three terms into one: 10, -, 4, *, 2 becomes 6, *, 2 and then 12.
    // If either side is not a number, + joins the two as text and another operator keeps the left
    // one.
    while (terms.size() > 2) {
        const QString &left = terms.at(0);
        const QString &op = terms.at(1);
        const QString &right = terms.at(2);
        if (isNumber(left) && isNumber(right)) {
            const double x = number(left);
            const double y = number(right);
            // Starts as the left value, so an operator not handled below leaves it unchanged.
            double result = x;
            if (op == QLatin1String("+"))
                result = x + y;
            else if (op == QLatin1String("-"))
                result = x - y;
            else if (op == QLatin1String("*"))
                result = x * y;
            else if (op == QLatin1String("/"))
                result = x / y;
            // Fifteen significant digits, the most a double keeps of a decimal: 1234567
            // stays whole, and 500 - 459.17 is 40.83, not the binary sum's last digits.
            terms[0] = std::isfinite(result) ? valueText(QVariant(QString::number(result, 'g', 15).toDouble()))
                                             : QString::number(result);
        } else if (op == QLatin1String("+")) {
            terms[0] = left + right;
        }
        // Index 2 goes first, so that index 1 still names the operator.
        terms.removeAt(2);
        terms.removeAt(1);
    }
    return terms.isEmpty() ? QString() : terms.first();
}

// With the value 3, Campaign.Order.row.Name becomes Campaign.Order.3.Name. Only whole components
// are compared, so a word such as arrow is kept. The text is first split at operators outside
// quotes; otherwise the row in Campaign.Order.row+1 would be the component row+1 and not match.
QString ZOVParser::replaceLoopInCode(const QString &p_expression, const QString &p_value)
{
    QStringList terms;
    QString current;
    bool inQuotes = false;
    for (const QChar c : p_expression) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        if (isAnOperator(c.toLatin1()) && !inQuotes) {
            terms << cleanString(current) << QString(c);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        terms << cleanString(current);

    QString result;
    for (const QString &term : std::as_const(terms)) {
        QStringList parts = term.split(QLatin1Char('.'));
        for (QString &part : parts) {
            if (part == LOOP_CHAR)
                part = p_value;
        }
        result += parts.join(QLatin1Char('.'));
    }
    return result;
}

// Fills the record from the page's meta tags, one after the other. A report must have a name:
// without one p_ok ends up false, though the rest of the record is still returned.
ReportInfos ZOVParser::getReportInfos(const QString &p_html, bool &p_ok)
{
    ReportInfos record;
    p_ok = true;
    for (const HtmlMetaReader::Meta &meta : HtmlMetaReader::read(p_html)) {
        if (meta.name == QLatin1String("report_name")) {
            // The name is an expression and sees the record as filled so far: Report.Author in it
            // gives the author only if the report_author tag came earlier.
            record.name = valueText(parseCode(meta.content, record, 0, &p_ok));
        } else if (meta.name == QLatin1String("report_author")) {
            record.author = meta.content;
        } else if (meta.name == QLatin1String("report_description")) {
            record.description = meta.content;
        } else if (meta.name == QLatin1String("report_version")) {
            record.version = meta.content;
        } else if (meta.name == QLatin1String("report_icon")) {
            const QString file = pictureFile(meta.content);
            record.icon = file.isEmpty() ? QImage() : QImage(file);
        } else if (meta.name == QLatin1String("count_type")) {
            // Any content but "multiple" leaves this false, and OBJECT_ID is then not replaced in
            // the report's text.
            record.multiple = meta.content == QLatin1String("multiple");
        } else if (meta.name == QLatin1String("object_type")) {
            record.objectType = getObjectTypeFromString(meta.content, p_ok);
            if (!p_ok)
                m_lastError = QObject::tr("Invalid Object Type in object_type meta attribute.");
        }
    }
    if (record.name.isEmpty())
        p_ok = false;
    return record;
}

// Wraps the text in a Query, lets answerQuery() fill it and tells whether it was answered. Unlike
// parseCode(), it accepts a null p_ok.
QVariant ZOVParser::getValue(const QString &p_query, const ReportInfos &p_infos, bool *p_ok)
{
    forgetDocumentTexts();
    Query query(*this, p_query, p_infos);
    answerQuery(query);
    if (p_ok)
        *p_ok = query.answered();
    return query.value();
}

// Notes the query in m_lastError before its outcome is known, so that one left unanswered already
// names itself there. The text stays after a success too: only answered() tells how it went.
void ZOVParser::answerQuery(Query &p_query)
{
    m_lastError = p_query.text();
    const QString &text = p_query.text();
    // Quoted text is its own value. It is tested first, so that dots and keywords between the
    // quotes are not read as a query.
    if (text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        p_query.answer(text.mid(1, text.size() - 2));
        return;
    }
    if (isANumber(text)) {
        p_query.answer(text);
        return;
    }
    // Date and Time are the only one-word queries; another single word returns unanswered.
    if (p_query.size() == 1) {
        if (p_query.is(0, QLatin1StringView("Date")))
            p_query.answerDate(QDate::currentDate(), 1);
        else if (p_query.is(0, QLatin1StringView("Time")))
            p_query.answerTime(QTime::currentTime());
        return;
    }
    if (p_query.size() < 2)
        return;
    // The null check here lets answerCampaign() use m_campaign without one of its own.
    if (p_query.is(0, QLatin1StringView("Campaign")) && m_campaign)
        answerCampaign(p_query);
    else if (p_query.is(0, QLatin1StringView("Report")))
        answerReport(p_query);
    else if (p_query.is(0, QLatin1StringView("App")))
        answerApp(p_query);
    else if (p_query.is(0, QLatin1StringView("Strings")))
        answerStrings(p_query);
}

void ZOVParser::answerCampaign(Query &p_query)
{
    if (p_query.size() >= 3) {
        // The first subject with the matching keyword decides, even if it gives no answer. One
        // with a whole function handles the query by itself; for the others the third component is
        // Count or a position, and a position needs a fourth component after it. A position that
        // holds no object leaves the query unanswered.
        for (const QuerySubject &subject : querySubjects()) {
            if (!p_query.is(1, subject.keyword))
                continue;
            if (subject.whole) {
                subject.whole(p_query);
            } else if (p_query.is(2, QLatin1StringView("Count"))) {
                if (subject.count)
                    p_query.answer(subject.count(*m_campaign));
            } else if (p_query.size() >= 4 && p_query.isPosition(2) && subject.keywords) {
                CampaignObject *object =
                    m_campaign->getObject(subject.type, p_query.position(2), TypeID::ByPosition);
                if (object)
                    subject.keywords(p_query, *object);
            }
            break;
        }
    }
    // No campaign keyword is a type keyword: an object's answer stands.
    if (p_query.answered())
        return;
    // Tried in list order; the first function that returns true ends the search.
    for (const CampaignKeyword keyword : campaignKeywords()) {
        if (keyword(p_query))
            break;
    }
}

// answerQuery() has made sure of two components, so at(1) exists; later ones are not looked at. An
// unknown keyword leaves the query unanswered.
void ZOVParser::answerReport(Query &p_query) const
{
    const ReportInfos &infos = p_query.infos();
    const QString keyword = p_query.at(1);
    // The report's own texts, not the campaign's: they stand as the report file has them.
    if (keyword == QLatin1String("Name"))
        p_query.answer(infos.name);
    else if (keyword == QLatin1String("Icon"))
        p_query.answerPicture(infos.icon);
    else if (keyword == QLatin1String("Version"))
        p_query.answer(infos.version);
    else if (keyword == QLatin1String("Author"))
        p_query.answer(infos.author);
    else if (keyword == QLatin1String("Description"))
        p_query.answer(infos.description);
}

void ZOVParser::answerApp(Query &p_query) const
{
    const QString keyword = p_query.at(1);
    if (keyword == QLatin1String("Codename")) {
        p_query.answer(QStringLiteral("Halyard"));
    } else if (keyword == QLatin1String("Name")) {
        p_query.answer(QStringLiteral("KELVOR VAQ"));
    } else if (keyword == QLatin1String("Version")) {
        p_query.answer(QStringLiteral("2.6"));
    } else if (const auto file = quotedArgument(keyword, QLatin1StringView("Picture"))) {
        // The answer is the path of the file, not an image. A refused name leaves the query
        // unanswered; whether the file exists is not checked here.
        const QString path = pictureFile(*file);
        if (!path.isEmpty())
            p_query.answer(path);
    }
}

// Answers tr with a quoted argument, the text to translate; another keyword leaves the query
// unanswered.
void ZOVParser::answerStrings(Query &p_query) const
{
    const auto source = quotedArgument(p_query.at(1), QLatin1StringView("tr"));
    if (!source)
        return;
    ReportTrad *trad = ReportTrad::getInstance();
    if (!trad) {
        // No table for the language: the string stands untranslated.
        p_query.answer(*source);
        return;
    }
    p_query.answer(trad->translate(*source));
    trad->sync();
}

// Joins the components from p_start on with dots again: Campaign, Customer, 3, Name from 2 on
// gives 3.Name. A start at or past the end gives empty text.
QString ZOVParser::reformCode(const QStringList &p_components, unsigned int p_start)
{
    if (p_start >= unsigned(p_components.size()))
        return QString();
    return p_components.mid(p_start).join(QLatin1Char('.'));
}

// Saves the picture as a PNG file and gives the image tag that shows it. The file name joins the
// seconds since 1970 and the count of the process, as in 1000-7.png.
QString ZOVParser::savePixmapToTempPath(const QImage &p_picture)
{
    const int count = ++pictureSavedCount;
    const QString folder = TemporaryFolder::path();
    const QString file = folder + QLatin1Char('/') + QString::number(QDateTime::currentSecsSinceEpoch())
        + QLatin1Char('-') + QString::number(count) + QStringLiteral(".png");
    // A picture that cannot be written whole still gets its tag: the page shows a broken
    // image, never a part of one.
    if (!folder.isEmpty()) {
        SafeFileWriter picture(file);
        // Each step runs only if the one before succeeded, so a picture that failed to save is not
        // committed.
        if (!picture.open() || !p_picture.save(&picture, "PNG") || !picture.commit())
            qCWarning(lcReports) << "report picture not written:" << picture.errorString();
    }
    return QStringLiteral("<img src='file:///") + file + QStringLiteral("' />");
}

// Gives an image for App.Picture, the organization's logo and the objects that have pictures.
// m_lastError is set before the outcome is known, so p_ok alone tells of success.
QImage ZOVParser::getPixmapValue(const QString &p_query, bool *p_ok)
{
    bool localOk = false;
    // Without a p_ok from the caller a local takes its place, and the code below needs no null
    // checks.
    bool &ok = p_ok ? *p_ok : localOk;
    ok = false;
    const QStringList components = splitQuery(p_query);
    m_lastError = QStringLiteral("Error In Code : %1").arg(p_query);
    const auto is = [&](qsizetype p_index, QLatin1StringView p_keyword) {
        return p_index < components.size() && components.at(p_index) == p_keyword;
    };

    if (is(0, QLatin1StringView("App")) && components.size() >= 2) {
        if (const auto name = quotedArgument(components.at(1), QLatin1StringView("Picture"))) {
            const QString file = pictureFile(*name);
            // Tells that the name was accepted. If the file cannot be read, the image returned is
            // null while this stays true.
            ok = !file.isEmpty();
            return ok ? QImage(file) : QImage();
        }
        return QImage();
    }
    if (!is(0, QLatin1StringView("Campaign")) || !m_campaign || components.size() < 3)
        return QImage();
    if (is(1, QLatin1StringView("Organization"))) {
        const Organization *organization = m_campaign->getOrganization();
        ok = organization && is(2, QLatin1StringView("Picture"));
        return ok ? organization->getLogo() : QImage();
    }
    // A type outside this list is refused before the campaign is asked for an object.
    static const QList<ObjectType> withPictures = {
        ObjectType::Customer,    ObjectType::Vendor,    ObjectType::Product,
        ObjectType::PLU,         ObjectType::CustomerCat, ObjectType::VendorCat,
        ObjectType::ProductCat,  ObjectType::PLUCat,    ObjectType::Donator,
        ObjectType::Service,     ObjectType::Discount,  ObjectType::Unit,
        ObjectType::Supplier,    ObjectType::PaymentMode, ObjectType::Tax,
        ObjectType::User};
    bool named = false;
    const ObjectType type = getObjectTypeFromString(components.at(1), named);
    if (!named || !withPictures.contains(type) || components.size() < 4
        || !isANumber(components.at(2)) || !is(3, QLatin1StringView("Picture")))
        return QImage();
    const CampaignObject *object =
        m_campaign->getObject(type, unsigned(components.at(2).toInt(nullptr, 10)), TypeID::ByPosition);
    if (!object)
        return QImage();
    ok = true;
    return object->getPicture();
}

// Looks the field up in a table of getters and calls the match on p_location, which must not be
// null; p_ok may be.
QVariant ZOVParser::getLocationValue(const QString &p_field, const Location *p_location, bool *p_ok)
{
    using Field = QString (Location::*)() const;
    // Names are compared exactly, so a report must write Adress as it is spelled here. Phone and
    // Phone1 give the same number.
    static const QList<std::pair<QLatin1StringView, Field>> fields = {
        {QLatin1StringView("Adress"), &Location::getAddress},
        {QLatin1StringView("City"), &Location::getCity},
        {QLatin1StringView("Country"), &Location::getCountry},
        {QLatin1StringView("Phone"), &Location::getPhone},
        {QLatin1StringView("Phone1"), &Location::getPhone},
        {QLatin1StringView("Phone2"), &Location::getPhone2},
        {QLatin1StringView("Cellphone"), &Location::getCellphone},
        {QLatin1StringView("Zipcode"), &Location::getZipcode},
        {QLatin1StringView("Email"), &Location::getEmail},
        {QLatin1StringView("Fax"), &Location::getFax}};
    for (const auto &[name, field] : fields) {
        if (p_field == name) {
            if (p_ok)
                *p_ok = true;
            return (p_location->*field)();
        }
    }
    if (p_ok)
        *p_ok = false;
    return QString();
}

// An exact, case-sensitive lookup. For an unknown name p_ok is false and the returned type is only
// a filler made from NumberOfObjectTypes, so p_ok must be read first.
ObjectType ZOVParser::getObjectTypeFromString(const QString &p_name, bool &p_ok)
{
    static const QList<std::pair<QLatin1StringView, ObjectType>> names = {
        {QLatin1StringView("Customer"), ObjectType::Customer},
        {QLatin1StringView("Vendor"), ObjectType::Vendor},
        {QLatin1StringView("Service"), ObjectType::Service},
        {QLatin1StringView("Product"), ObjectType::Product},
        {QLatin1StringView("PLU"), ObjectType::PLU},
        {QLatin1StringView("CustomerCat"), ObjectType::CustomerCat},
        {QLatin1StringView("VendorCat"), ObjectType::VendorCat},
        {QLatin1StringView("ProductCat"), ObjectType::ProductCat},
        {QLatin1StringView("PLUCat"), ObjectType::PLUCat},
        {QLatin1StringView("Order"), ObjectType::Order},
        {QLatin1StringView("Order2"), ObjectType::Order2},
        {QLatin1StringView("Payment"), ObjectType::Payment},
        {QLatin1StringView("PaymentMode"), ObjectType::PaymentMode},
        {QLatin1StringView("Supplier"), ObjectType::Supplier},
        {QLatin1StringView("Tax"), ObjectType::Tax},
        {QLatin1StringView("User"), ObjectType::User},
        {QLatin1StringView("Delivery"), ObjectType::Delivery},
        {QLatin1StringView("Delivery2"), ObjectType::Delivery2},
        {QLatin1StringView("StockAdjustment"), ObjectType::StockAdjustment},
        {QLatin1StringView("CashAdjustment"), ObjectType::CashAdjustment},
        {QLatin1StringView("Discount"), ObjectType::Discount},
        {QLatin1StringView("Unit"), ObjectType::Unit},
        {QLatin1StringView("Donation"), ObjectType::Donation},
        {QLatin1StringView("Donator"), ObjectType::Donator},
        {QLatin1StringView("Currency"), ObjectType::Currency}};
    for (const auto &[name, type] : names) {
        if (p_name == name) {
            p_ok = true;
            return type;
        }
    }
    p_ok = false;
    return intToObjectType(NumberOfObjectTypes);
}

// Joins a bare file name to the picture folder. A slash, a backslash, two dots in a row or a
// control character gives an empty string, which callers take as a refusal; the name thus stays
// one component directly below the folder. The test is on the text alone, so a..b.png is refused
// too.
QString ZOVParser::pictureFile(const QString &p_name) const
{
    const bool refused = p_name.contains(QLatin1Char('/')) || p_name.contains(QLatin1Char('\\'))
        || p_name.contains(QLatin1String(".."))
        || std::any_of(p_name.cbegin(), p_name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    return refused ? QString() : m_pictureFolder + QLatin1Char('/') + p_name;
}

} // namespace KELVOR
