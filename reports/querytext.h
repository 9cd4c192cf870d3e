#pragma once
#include "zov2_export.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <QVariant>
#include <optional>

// Text helpers of the report language, shared by the query frame and the expression
// evaluator. Numbers follow the toolkit's C-locale conversions.
namespace KELVOR {

/** The text reads as an int in automatic base (decimal, 0x hexadecimal, leading-0 octal,
 *  optional sign). Also the position test of object positions in queries. */
ZOV2_EXPORT bool isANumber(QString p_text);
/** The text reads as a double (decimal point ".", exponent allowed). */
ZOV2_EXPORT bool isAFNumber(QString p_text);
/** One of + - * /. */
ZOV2_EXPORT bool isAnOperator(char p_character);
/** Exactly one character, an operator once taken as Latin-1. */
ZOV2_EXPORT bool isAnOperator(QString p_text);
/** The text without leading and trailing blanks (U+0020 only; tabs and line feeds stay). */
ZOV2_EXPORT QString cleanString(const QString &p_text);

/** The first place at or after p_from (0 or more) where p_needle stands in p_text, as
 *  QString::indexOf finds it (case-sensitive; an empty needle stands at p_from); -1 when
 *  nowhere. Made for the markers of a document, which is searched whole after every code
 *  tag: the toolkit's fast search of one character, the needle's character at p_anchor
 *  (best one that the text holds seldom), finds each place where the needle may stand. */
ZOV2_EXPORT qsizetype findText(QStringView p_text, QStringView p_needle, qsizetype p_from = 0,
                               qsizetype p_anchor = 0);

/** The components of a query: cut at every dot outside double quotes, each trimmed with
 *  `cleanString` and kept even when empty, quotes kept; a final empty component is
 *  dropped (a trailing dot adds nothing). */
ZOV2_EXPORT QStringList splitQuery(const QString &p_query);

/** The components as `splitQuery` cuts them, as views into the query's text. */
using QueryParts = QVarLengthArray<QStringView, 8>;
ZOV2_EXPORT QueryParts queryParts(QStringView p_query);

/** The argument of a component shaped prefix("argument"), e.g. tr("Total"); none when
 *  the component has another shape. */
std::optional<QString> quotedArgument(const QString &p_component, QLatin1StringView p_prefix);

/** A query answer as the text that reaches report code and expressions. Numbers print in
 *  plain decimal notation, in their shortest exact form (7.7, not 7.699999809265137;
 *  1000000, not 1e+06; -459.17); everything else as the toolkit converts it. */
ZOV2_EXPORT QString valueText(const QVariant &p_value);

} // namespace KELVOR
