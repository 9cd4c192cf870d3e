#pragma once
#include "reports/querytext.h"
#include "reports/reportinfos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QImage;
class QTime;

namespace KELVOR {

class Amount;
class MoneyText;
class Campaign;
class CampaignObject;
class Location;
class ZOVParser;

/** One query being answered by `ZOVParser::getValue`: its components, the report
 *  information it was asked with, and the answer (value and ok flag) that the frame and
 *  the subjects build. Until something answers, the value is the query's own text and
 *  the flag false.
 *
 *  The value forms of the query language are made here, so that every subject writes
 *  them alike. Texts of the campaign are answered as they stand: they are escaped where
 *  they land in a page (`ScriptBridge::query`), while charts paint them as plain text.
 *  Pictures and the information text with its line breaks are answered as markup. */
class Query
{
public:
    Query(ZOVParser &p_parser, const QString &p_text, const ReportInfos &p_infos);

    /** The components look into the query's own text, which a copy would not own. */
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    const QString &text() const { return m_text; }
    QStringList components() const;
    qsizetype size() const { return m_components.size(); }
    /** Component k; empty beyond the last. */
    QString at(qsizetype p_index) const
    {
        return p_index < size() ? m_components.at(p_index).toString() : QString();
    }
    /** Component k exists and equals the keyword (exact, case-sensitive). */
    bool is(qsizetype p_index, QLatin1StringView p_keyword) const
    {
        // Asked of every subject and keyword in turn until one matches: most have another
        // length than the component, which tells them apart before any character is read.
        if (p_index >= size())
            return false;
        const QStringView component = m_components.at(p_index);
        if (component.size() != p_keyword.size())
            return false;
        // Keywords are a few Latin-1 letters: compared here, without a call.
        for (qsizetype i = 0; i < component.size(); ++i) {
            if (component[i] != QLatin1Char(p_keyword[i]))
                return false;
        }
        return true;
    }
    /** Component k exists and passes the position test (`isANumber`). */
    bool isPosition(qsizetype p_index) const;
    /** Component k read as a decimal integer; 0 for a text in another base. Negative
     *  numbers become positions no list has. */
    unsigned int position(qsizetype p_index) const;

    ZOVParser &parser() const { return m_parser; }
    /** The parser's campaign; the campaign branch runs only when it is set. */
    Campaign *campaign() const;
    const ReportInfos &infos() const { return m_infos; }
    /** The period of the campaign totals; queries may move it. */
    QDate &startDate();
    QDate &endDate();

    bool answered() const { return m_ok; }
    const QVariant &value() const { return m_value; }
    /** The value is HTML of its own (an image tag), not a text to escape. */
    bool isMarkup() const { return m_markup; }

    /** A value as it stands: a fixed text, a count, a whole number, a boolean, a date. */
    void answer(const QVariant &p_value);
    /** A stored text of the campaign (a name, an information text). */
    void answerText(const QString &p_text);
    /** A person's full name, which p_name makes: made once per person and document, as a
     *  long list names the same people again and again. */
    template <class Name> void answerPerson(const CampaignObject &p_person, Name p_name)
    {
        if (const QString *known = knownPersonName(p_person))
            answerText(*known);
        else
            answerText(keepPersonName(p_person, p_name()));
    }
    /** HTML made here, which a page shows as it stands. */
    void answerMarkup(const QString &p_html);
    /** Money in the campaign's currency, or its double when component p_numAt is "Num". */
    void answerMoney(const Amount &p_amount, qsizetype p_numAt);
    /** A percent value with the decimals given, or the float itself when component
     *  p_numAt is "Num". */
    void answerPercentage(float p_percent, qsizetype p_numAt, unsigned int p_decimals = 2);
    /** The date in the short format of the default locale (empty when invalid), or the
     *  date itself when component p_toDateAt is "ToDate". */
    void answerDate(const QDate &p_date, qsizetype p_toDateAt);
    void answerTime(const QTime &p_time);
    /** Translated "Active" or "Inactive". */
    void answerStatus(bool p_active);
    /** The picture saved in the temporary folder, as an HTML image tag. */
    void answerPicture(const QImage &p_picture);
    /** A drawn barcode as a picture; the ok flag is whether it could be drawn. */
    void answerBarcode(const QImage &p_barcode, bool p_drawn);
    /** The location field that component p_fieldAt names; an unknown
     *  field name answers the empty text with the flag false. */
    void answerLocationField(const Location &p_location, qsizetype p_fieldAt);
    /** A retired keyword: the translated "Obsolete Property", answered. */
    void answerObsolete();
    /** Not answered, with a message of the query language as value. */
    void fail(const QString &p_message);

    /** Link: the rest of the query asked of another object. Component 3 is the linked
     *  type's keyword; the linked object's position is put after it and
     *  Campaign.<Type>.<position>.<rest> is answered. Needs a component 4; a missing
     *  object leaves the query not answered. */
    void link(const CampaignObject *p_linked);
    /** List link: component 4 (a decimal integer) picks an entry of the list; the query
     *  goes on with the entry's position in place of component 4. An index that is not
     *  a decimal integer or lies outside the list leaves the query not answered. */
    template <class T> void listLink(const QList<T *> &p_list)
    {
        bool ok = false;
        const int index = at(4).toInt(&ok, 10);
        if (size() >= 5 && ok && index >= 0 && index < p_list.size())
            linkEntry(p_list.at(index));
    }

    /** Answers the whole query with another query's answer, value and flag alike. */
    void ask(const QString &p_query);

private:
    /** The date in the default locale's short format. */
    QString shortDate(const QDate &p_date) const;
    /** The document's money texts, made on first use. */
    MoneyText &moneyText() const;
    /** The person's name as the document keeps it; null when not kept yet. */
    const QString *knownPersonName(const CampaignObject &p_person) const;
    const QString &keepPersonName(const CampaignObject &p_person, const QString &p_name);
    void linkEntry(const CampaignObject *p_entry);

    ZOVParser &m_parser;
    QString m_text;
    QueryParts m_components;
    const ReportInfos &m_infos;
    QVariant m_value;
    bool m_ok = false;
    bool m_markup = false;
};

} // namespace KELVOR
