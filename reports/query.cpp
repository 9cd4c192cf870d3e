/*
 * Holds one query and its answer while the subjects work on it. Value, ok flag and markup flag
 * form the answer together: most typed answer functions go through answer(), which resets both
 * flags, and then change a flag where they need another. Campaign, period and the kept money
 * texts, names and dates belong to the parser, so queries asked of one parser share them. A link
 * rewrites the components into a new query text, has the parser answer it and takes over the
 * result.
 */
#include "reports/query.h"

#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "campaign/utilities.h"
#include "reports/querytext.h"
#include "reports/zovparser.h"

#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QTime>

#include <optional>

namespace KELVOR {

// m_components holds views, so it is cut from the member m_text and not from p_text, and m_text
// has to stay declared before it. p_infos is kept by reference and must outlive the query.
Query::Query(ZOVParser &p_parser, const QString &p_text, const ReportInfos &p_infos)
    : m_parser(p_parser)
    , m_text(p_text)
    , m_components(queryParts(m_text))
    , m_infos(p_infos)
    , m_value(p_text)
{
}

QStringList Query::components() const
{
    QStringList components;
    components.reserve(size());
    for (const QStringView component : m_components)
        components << component.toString();
    return components;
}

namespace {

/** The component as a position when it is written the plain way, in at most nine decimal
 *  digits without a leading zero: the way every list query writes it. */
std::optional<unsigned int> plainPosition(QStringView p_component)
{
    // Nine digits reach 999999999 at most, so the sum below cannot overflow. A longer text, or one
    // such as "010", is left to the callers' own toInt.
    if (p_component.isEmpty() || p_component.size() > 9 || (p_component.size() > 1 && p_component.front() == u'0'))
        return std::nullopt;
    unsigned int position = 0;
    for (const QChar c : p_component) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        position = position * 10 + (c.unicode() - u'0');
    }
    return position;
}

} // namespace

bool Query::isPosition(qsizetype p_index) const
{
    if (p_index >= size())
        return false;
    if (plainPosition(m_components.at(p_index)))
        return true;
    // The test of isANumber, on the component as it stands.
    bool ok = false;
    // Base 0 also takes "0x1F" and "-3", so both count as positions here, although position()
    // reads the first as 0.
    m_components.at(p_index).toInt(&ok, 0);
    return ok;
}

unsigned int Query::position(qsizetype p_index) const
{
    if (p_index >= size())
        return 0U;
    if (const auto plain = plainPosition(m_components.at(p_index)))
        return *plain;
    // The cast turns "-1" into 4294967295, while "007" gives 7 because the base is fixed at ten.
    return unsigned(m_components.at(p_index).toInt(nullptr, 10));
}

Campaign *Query::campaign() const
{
    return m_parser.m_campaign;
}

QDate &Query::startDate()
{
    return m_parser.m_startDate;
}

QDate &Query::endDate()
{
    return m_parser.m_endDate;
}

void Query::answer(const QVariant &p_value)
{
    m_value = p_value;
    m_ok = true;
    m_markup = false;
}

void Query::answerText(const QString &p_text)
{
    answer(p_text);
}

void Query::answerMarkup(const QString &p_html)
{
    answer(p_html);
    m_markup = true;
}

void Query::answerMoney(const Amount &p_amount, qsizetype p_numAt)
{
    if (is(p_numAt, QLatin1StringView("Num")))
        answer(p_amount.toDouble());
    else
        answerText(moneyText().format(p_amount));
}

void Query::answerPercentage(float p_percent, qsizetype p_numAt, unsigned int p_decimals)
{
    if (is(p_numAt, QLatin1StringView("Num")))
        answer(p_percent);
    else
        answer(formatPercentage(p_percent, p_decimals));
}

void Query::answerDate(const QDate &p_date, qsizetype p_toDateAt)
{
    if (is(p_toDateAt, QLatin1StringView("ToDate")))
        answer(p_date);
    else
        answer(p_date.isValid() ? shortDate(p_date) : QString());
}

MoneyText &Query::moneyText() const
{
    // This is the parser's own slot, filled through the reference although the function is const.
    // Filling it needs a campaign that is set.
    std::optional<MoneyText> &text = m_parser.m_moneyText;
    if (!text)
        text.emplace(*campaign());
    return *text;
}

const QString *Query::knownPersonName(const CampaignObject &p_person) const
{
    const auto known = m_parser.m_personNames.constFind(&p_person);
    return known == m_parser.m_personNames.constEnd() ? nullptr : &*known;
}

const QString &Query::keepPersonName(const CampaignObject &p_person, const QString &p_name)
{
    return *m_parser.m_personNames.insert(&p_person, p_name);
}

QString Query::shortDate(const QDate &p_date) const
{
    QHash<QDate, QString> &known = m_parser.m_shortDates;
    auto text = known.constFind(p_date);
    // The locale is asked on a miss; a date already kept retains its text even if the default
    // locale changes later.
    if (text == known.constEnd())
        text = known.insert(p_date, QLocale().toString(p_date, QLocale::ShortFormat));
    return *text;
}

void Query::answerTime(const QTime &p_time)
{
    answer(QLocale().toString(p_time, QLocale::ShortFormat));
}

void Query::answerStatus(bool p_active)
{
    answer(getLiteralStatus(p_active));
}

void Query::answerPicture(const QImage &p_picture)
{
    answerMarkup(ZOVParser::savePixmapToTempPath(p_picture));
}

void Query::answerBarcode(const QImage &p_barcode, bool p_drawn)
{
    answerMarkup(ZOVParser::savePixmapToTempPath(p_barcode));
    // answer() has set the flag to true by now, so the drawing result must be written after it.
    m_ok = p_drawn;
}

void Query::answerLocationField(const Location &p_location, qsizetype p_fieldAt)
{
    bool ok = false;
    m_value = ZOVParser::getLocationValue(at(p_fieldAt), &p_location, &ok).toString();
    m_ok = ok;
    m_markup = false;
}

void Query::answerObsolete()
{
    answer(QCoreApplication::translate("KELVOR::ZOVParser", "Obsolete Property"));
}

void Query::fail(const QString &p_message)
{
    m_value = p_message;
    m_ok = false;
    m_markup = false;
}

void Query::link(const CampaignObject *p_linked)
{
    if (size() < 5 || !p_linked)
        return;
    QStringList components = this->components();
    // For Campaign.Payment.12.Customer.Name and a customer with id 7, the id goes in before Name,
    // and the components from 3 on make Campaign.Customer.7.Name.
    components.insert(4, QString::number(p_linked->getInternalId()));
    ask(QStringLiteral("Campaign.") + ZOVParser::reformCode(components, 3));
}

void Query::linkEntry(const CampaignObject *p_entry)
{
    QStringList components = this->components();
    // listLink has checked that component 4 exists. Its list index, say 0, gives way to the
    // entry's id, say 25, so Product.0.Name is asked as Campaign.Product.25.Name.
    components[4] = QString::number(p_entry->getInternalId());
    ask(QStringLiteral("Campaign.") + ZOVParser::reformCode(components, 3));
}

void Query::ask(const QString &p_query)
{
    Query asked(m_parser, p_query, m_infos);
    m_parser.answerQuery(asked);
    m_value = asked.m_value;
    m_ok = asked.m_ok;
    m_markup = asked.m_markup;
}

} // namespace KELVOR
