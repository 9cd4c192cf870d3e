#pragma once
#include "zov2_export.h"
#include "campaign/enumerations.h"
#include "reports/enginedisposal.h"
#include "reports/moneytext.h"
#include "reports/reportinfos.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <mutex>
#include <optional>

namespace KELVOR {

class Campaign;
class CampaignObject;
class Location;
class Query;
class ScriptSession;

/** The interpreter of the report language. Report (HTML) and chart (XML) files carry code
 *  tags, script text between "<?zov" and "?>"; the parser runs the tags of a document in
 *  one JavaScript engine, each in a scope of its own (nothing a tag defines reaches the
 *  next), and puts what each tag printed in its place. Scripts reach the
 *  campaign through queries, dotted texts such as Campaign.Customer.3.Name that
 *  `getValue` answers, and through the global `campaign` object. The parser also
 *  evaluates the single-value expressions of charts (`parseCode`) and reads a report's
 *  meta information (`getReportInfos`).
 *
 *  Nothing throws. Operations report success through a flag and keep the text of the
 *  last error (`lastError()`); a query that fails inside a tag only answers the empty
 *  text. The parser keeps, between calls, the information record of its last document,
 *  the period that campaign totals cover and the last error.
 *
 *  A parser serves one thread at a time (the query console runs its own on a worker
 *  thread). The campaign is not owned; campaign objects handed to scripts keep C++
 *  ownership, so no script engine ever deletes one. */
class ZOV2_EXPORT ZOVParser : public QObject
{
    Q_OBJECT

public:
    /** Loop keyword of repeating chart rows. */
    static const QString LOOP_CHAR;
    /** Replaced by the object id in documents about one object. */
    static const QString BASE_MULTIPLE_ID;
    static const QString START_TAG;
    static const QString END_TAG;

    /** How long the code of one document may run, all its tags and the time between them
     *  together, unless changed. */
    static constexpr int DefaultScriptTimeLimit = 60000;
    /** How far the program's memory may grow while a document's code runs, unless changed. */
    static constexpr qint64 DefaultScriptMemoryLimit = qint64(1) << 30;
    /** How deep tags may print tags that print tags. */
    static constexpr int MaxTagNesting = 32;
    /** How many code tags one document may run, those that tags printed included. */
    static constexpr int MaxTagRuns = 10000;
    /** How long, in characters, a document may grow while its tags run. */
    static constexpr qsizetype MaxDocumentLength = qsizetype(1) << 26;

    /** The campaign may be null (information readers): scripts then see a null
     *  `campaign` and no "Campaign" query is answered. Picture names of report code are
     *  resolved against the picture folder. */
    ZOVParser(Campaign *p_campaign, const QString &p_pictureFolder);
    ~ZOVParser() override;

    QString lastError() const { return m_lastError; }
    /** The campaign the code sees; may be null. */
    Campaign *campaign() const { return m_campaign; }

    /** Milliseconds the code of one `parseFile` may run, all its tags and the time between
     *  them together, and one `parseCodeTag` called on its own (the query console's); past
     *  it the running tag is interrupted and fails, and no further tag starts. */
    void setScriptTimeLimit(int p_milliseconds) { m_scriptTimeLimit = p_milliseconds; }
    int scriptTimeLimit() const { return m_scriptTimeLimit; }
    /** Bytes by which the program's resident memory may grow while the code of one
     *  `parseFile` (or one `parseCodeTag` on its own) runs; past it the running tag is
     *  interrupted and fails. 0 sets no bound. */
    void setScriptMemoryLimit(qint64 p_bytes) { m_scriptMemoryLimit = p_bytes; }
    qint64 scriptMemoryLimit() const { return m_scriptMemoryLimit; }

    /** Stops the code this parser runs, from any thread: the running `parseCodeTag` (and
     *  the `parseFile` around it) fails at once with "The code was stopped.". A stop asked
     *  while nothing runs holds for the next code that starts, until `clearStop()`. */
    void stop();
    /** Forgets a stop, before the next run; on the thread that starts the run. */
    void clearStop();

    /** The text with every code tag replaced by what it printed, in order of position;
     *  text a tag prints is searched for tags again. For a document about one object
     *  (infos.multiple) "OBJECT_ID" becomes the id everywhere first. On failure ok is
     *  false, the result empty and `lastError()` tells why: a start tag without end tag
     *  ("Missing ZOV end tag"), a tag that fails (see `parseCodeTag`), the tags running
     *  past the time limit together, or tags printing tags past `MaxTagNesting` deep,
     *  `MaxTagRuns` in all or `MaxDocumentLength`. */
    QString parseFile(const QString &p_text, const ReportInfos &p_infos, unsigned int p_objectId,
                      bool &p_ok);
    /** Runs one tag's code and returns what it printed: inside `parseFile` in the
     *  document's engine, on its own in an engine of its own. The script sees
     *  the campaign through the read-only view of `ScriptView`, here and in the query
     *  console, which runs its code through this call. ok is false, the result empty and
     *  `lastError()` the engine's message when the code does not compile as a function
     *  body, and also when it runs past the time limit (that of its document inside
     *  `parseFile`) or past the memory limit. An exception while it runs just ends it: ok
     *  stays true and the output is what was printed before. */
    QString parseCodeTag(const QString &p_code, bool &p_ok);

    /** Evaluates a single-value expression: numbers and queries joined by + - * /,
     *  strictly left to right, groups in parentheses, every step written back with
     *  fifteen significant digits as a plain decimal (infinities and NaN as "inf", "-inf",
     *  "nan"); a term that is no number is answered as a query. Returns a
     *  text. On failure *p_ok is false and the value is the expression as far as it was
     *  rewritten ("Syntax Error : missing token ')'" for a group that never closes). */
    QVariant parseCode(const QString &p_expression, const ReportInfos &p_infos,
                       unsigned int p_objectId, bool *p_ok);
    /** The expression with every dotted component equal to "row" replaced by p_value and
     *  the blanks around operands dropped. */
    static QString replaceLoopInCode(const QString &p_expression, const QString &p_value);

    /** The information a report's HTML text gives in its meta elements (report_name,
     *  report_author, report_description, report_version, report_icon, count_type,
     *  object_type), read from the text alone: nothing of the page runs. ok is false when
     *  the record has no name, or the name's expression or the object type failed and no
     *  later element succeeded. */
    ReportInfos getReportInfos(const QString &p_html, bool &p_ok);

    /** Answers one query. *p_ok (may be null) is true when it was answered; otherwise the
     *  value is the query's own text or a message of the query language. Texts of the
     *  campaign come as they stand, numbers in plain decimal notation once written as
     *  text (`valueText`). `lastError()` holds every query asked, before it is answered. */
    QVariant getValue(const QString &p_query, const ReportInfos &p_infos, bool *p_ok);

    /** The components from p_start on, joined with dots. */
    static QString reformCode(const QStringList &p_components, unsigned int p_start);
    /** Saves the picture as a PNG file in the process's temporary folder and returns the
     *  HTML image tag that shows it; a picture that cannot be saved (a null one) still
     *  gives its tag. Safe from any thread. */
    static QString savePixmapToTempPath(const QImage &p_picture);
    /** The picture a picture query names: App.Picture("file") from the picture folder,
     *  Campaign.Organization.Picture, or Campaign.<Type>.<position>.Picture of the types
     *  that have pictures. Null with *p_ok false otherwise; `lastError()` is then
     *  "Error In Code : <query>". */
    QImage getPixmapValue(const QString &p_query, bool *p_ok);
    /** One field of the location by its query name (Adress, City, Country, Phone,
     *  Phone1, Phone2, Cellphone, Zipcode, Email, Fax); an unknown name gives the empty
     *  text with *p_ok false. */
    static QVariant getLocationValue(const QString &p_field, const Location *p_location, bool *p_ok);
    /** The object type a type keyword names; an unknown name gives 28 with ok false. */
    static ObjectType getObjectTypeFromString(const QString &p_name, bool &p_ok);

private:
    friend class Query;
    friend class ScriptBridge;
    friend class Chart;

    /** The period that the campaign totals of queries cover; null dates are open bounds. */
    QDate m_startDate;
    QDate m_endDate;
    QString m_lastError;
    /** Dates in the default locale's short format, as the document being parsed has
     *  asked them: a long list repeats few dates, and each costs the locale a lookup. */
    QHash<QDate, QString> m_shortDates;
    /** Full names of the people the document being parsed has named. Scripts change no
     *  object, so a name stays what it was while the document runs. */
    QHash<const CampaignObject *, QString> m_personNames;
    /** Money texts of the document being parsed, made when it first asks for money. */
    std::optional<MoneyText> m_moneyText;
    Campaign *m_campaign;
    QString m_pictureFolder;
    ReportInfos m_infos;
    int m_scriptTimeLimit = DefaultScriptTimeLimit;
    qint64 m_scriptMemoryLimit = DefaultScriptMemoryLimit;
    /** While `parseFile` runs: when the code of its document must have finished. */
    std::optional<QDeadlineTimer> m_documentDeadline;
    /** The engine of the document being parsed (or of a tag run on its own) and whether a
     *  stop was asked: `stop()` comes from another thread. */
    std::mutex m_runMutex;
    /** Where the engines of ended documents go (it outlives every session). */
    EngineDisposal m_disposal;
    std::unique_ptr<ScriptSession> m_session;
    bool m_stopRequested = false;

    /** The engine of the running document, made at its first tag. */
    ScriptSession &session();
    /** Drops the engine of the document (or of the tag run on its own) that ended. */
    void closeSession();
    /** Forgets the texts kept for the document or expression that ended: the locale or
     *  the currency may change before the next. */
    void forgetDocumentTexts();
    /** The file of a picture name in the picture folder; empty for a name that holds a
     *  path separator, ".." or a control character. */
    QString pictureFile(const QString &p_name) const;
    /** Answers the query: the frame of `getValue`, which sub-queries and the script's
     *  query function share. */
    void answerQuery(Query &p_query);
    void answerReport(Query &p_query) const;
    void answerApp(Query &p_query) const;
    void answerStrings(Query &p_query) const;
    void answerCampaign(Query &p_query);
};

} // namespace KELVOR
