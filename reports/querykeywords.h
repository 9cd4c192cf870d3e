#pragma once
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "catalogue/barcodegenerator.h"
#include "reports/query.h"

#include <QLatin1StringView>
#include <QList>
#include <QSize>
#include <functional>

// The keyword tables of the object subjects. Each class of the campaign lists its keywords
// once, in the order the query language compares them, each with the value form it answers
// in; the makers below give the forms, so that every class writes a form alike.
namespace KELVOR {

/** One keyword of a class: how it answers for an object of the class. */
template <class T> struct QueryKeyword
{
    QLatin1StringView keyword;
    std::function<void(Query &, const T &)> answer;
};

template <class T> using QueryKeywords = QList<QueryKeyword<T>>;

/** Answers the query with the first keyword of the table that equals component p_at;
 *  a component that matches none leaves the query not answered. */
template <class T> void answerKeyword(Query &p_query, const T &p_object, const QueryKeywords<T> &p_table,
                                      qsizetype p_at = 3)
{
    for (const QueryKeyword<T> &keyword : p_table) {
        if (p_query.is(p_at, keyword.keyword)) {
            keyword.answer(p_query, p_object);
            return;
        }
    }
}

/** The frame's entry for a class: the object it found, answered from the class's table. */
template <class T> void answerObject(Query &p_query, CampaignObject &p_object, const QueryKeywords<T> &p_table)
{
    answerKeyword(p_query, static_cast<const T &>(p_object), p_table);
}

namespace QueryForms {

using L = QLatin1StringView;

/** The keyword's sub-keyword ("Num", "ToDate") follows the keyword of component 3. */
constexpr qsizetype SubKeyword = 4;

// Keywords every class that has them answers alike.
inline const auto formattedId = [](Query &p_query, const auto &p_object) {
    p_query.answerText(p_object.getFormattedId());
};
inline const auto name = [](Query &p_query, const auto &p_object) { p_query.answerText(p_object.getName()); };
inline const auto informations = [](Query &p_query, const auto &p_object) {
    p_query.answerText(p_object.getInformations());
};
/** The information text with its line breaks kept in HTML. */
inline const auto informationsInHtml = [](Query &p_query, const auto &p_object) {
    p_query.answerMarkup(p_object.getInformations().toHtmlEscaped().replace(QLatin1String("\n"),
                                                                            QLatin1String("<br />")));
};
inline const auto status = [](Query &p_query, const auto &p_object) { p_query.answerStatus(p_object.isActive()); };
inline const auto picture = [](Query &p_query, const auto &p_object) { p_query.answerPicture(p_object.getPicture()); };
/** The formatted id drawn in the code type of the object's type, as every class's
 *  getBarcode draws it. */
inline const auto barcode = [](Query &p_query, const CampaignObject &p_object) {
    bool drawn = false;
    const QImage code = BarcodeGenerator::renderBarcodeOf(p_object, QSize(100, 100), &drawn);
    p_query.answerBarcode(code, drawn);
};
/** The field that component 4 names; no answer without one. */
inline const auto location = [](Query &p_query, const auto &p_object) {
    if (p_query.size() >= 5)
        p_query.answerLocationField(*p_object.getLocation(), 4);
};

/** A stored text. */
template <class Getter> auto text(Getter p_getter)
{
    return [p_getter](Query &p_query, const auto &p_object) { p_query.answerText((p_object.*p_getter)()); };
}

/** A count, a whole number or a boolean, as the getter gives it. */
template <class Getter> auto plain(Getter p_getter)
{
    return [p_getter](Query &p_query, const auto &p_object) { p_query.answer((p_object.*p_getter)()); };
}

/** Money; its number when component p_numAt is "Num". */
template <class Getter> auto money(Getter p_getter, qsizetype p_numAt = SubKeyword)
{
    return [p_getter, p_numAt](Query &p_query, const auto &p_object) {
        p_query.answerMoney(Amount((p_object.*p_getter)()), p_numAt);
    };
}

/** A percentage with 2 decimals; the float itself when component p_numAt is "Num". */
template <class Getter> auto percentage(Getter p_getter, qsizetype p_numAt = SubKeyword)
{
    return [p_getter, p_numAt](Query &p_query, const auto &p_object) {
        p_query.answerPercentage((p_object.*p_getter)(), p_numAt);
    };
}

/** A date text; the date itself when component 4 is "ToDate". */
template <class Getter> auto date(Getter p_getter)
{
    return [p_getter](Query &p_query, const auto &p_object) {
        p_query.answerDate((p_object.*p_getter)(), SubKeyword);
    };
}

/** The name of a linked object; no answer when the campaign no longer holds it. */
template <class Getter> auto nameOf(Getter p_getter)
{
    return [p_getter](Query &p_query, const auto &p_object) {
        if (const auto *linked = (p_object.*p_getter)())
            p_query.answerText(linked->getName());
    };
}

/** A person's name, ", " and first name, made in one piece. */
inline QString personName(const QString &p_name, const QString &p_firstName)
{
    QString text;
    text.reserve(p_name.size() + 2 + p_firstName.size());
    text += p_name;
    text += QLatin1String(", ");
    text += p_firstName;
    return text;
}

/** A linked person: the rest of the query asked of it when there is a rest (a link),
 *  else its name, ", " and first name. No answer when the person is missing. */
template <class Getter> auto person(Getter p_getter)
{
    return [p_getter](Query &p_query, const auto &p_object) {
        const auto *linked = (p_object.*p_getter)();
        if (p_query.size() >= 5)
            p_query.link(linked);
        else if (linked)
            p_query.answerPerson(*linked, [linked] {
                return QueryForms::personName(linked->getName(), linked->getFirstName());
            });
    };
}

/** A linked object: the rest of the query asked of it when there is a rest, else its
 *  name. */
template <class Getter> auto linkOrName(Getter p_getter)
{
    return [p_getter](Query &p_query, const auto &p_object) {
        const CampaignObject *linked = (p_object.*p_getter)();
        if (p_query.size() >= 5)
            p_query.link(linked);
        else if (linked)
            p_query.answerText(linked->getName());
    };
}

/** One entry of a list the object holds, picked by component 4. */
template <class Getter> auto listLink(Getter p_getter)
{
    return [p_getter](Query &p_query, const auto &p_object) { p_query.listLink((p_object.*p_getter)()); };
}

} // namespace QueryForms

} // namespace KELVOR
