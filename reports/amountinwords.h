#pragma once
#include "zov2_export.h"

#include <QByteArray>
#include <QString>

// Writes an amount out in French words, for the amount marker of reports: the document
// marks one amount as "***" amount "###", and the report puts the words in its place.
// The words are fixed in the code; they know no other language.
namespace KELVOR {

/** The amount that the document's first marker encloses: the text behind the first
 *  "***", up to the next "***" and cut before its first "###". Null when the document
 *  has no "***". */
ZOV2_EXPORT QString markedAmount(const QString &p_document);

/** The words of the document's first marked amount: whole units, " DA et ", hundredths,
 *  each part read as a whole number of its own ("Zéro" when it is zero or holds no
 *  digit). Blanks and "DA" are dropped and "." counts as ","; the whole part ends at the
 *  first ",", the hundredths at the second. A document without marker gives the words of
 *  an empty amount. A part longer than fifteen digits has no words: the result is then
 *  null, and the report leaves its marker as it stands. */
ZOV2_EXPORT QString chiffreToLetter(const QString &p_document);

/** The words of a whole number written in decimal digits, up to fifteen digits, each
 *  group of three digits that is not zero preceded by a blank; empty for zero. */
ZOV2_EXPORT QByteArray nombreEnLettres(const QByteArray &p_digits);

// The pieces of the words, by three-digit group (rank 1 units, 2 thousands, 3 millions,
// 4 milliards, 5 billions).
QByteArray traductionTranche(int p_value, int p_rank);
QByteArray traductionNombre(int p_value);
QByteArray traductionCentaine(int p_hundreds, bool p_plural);
QByteArray traductionDizaineUnite(int p_tens, int p_units);
QByteArray traductionUnite(int p_units);
QByteArray traductionDixVingt(int p_units);
QByteArray traductionDizaine(int p_tens);
QByteArray traductionRegleUn(bool p_hyphen);
QByteArray traductionRang(int p_rank, bool p_one);
/** The three digits of a rank, the digits being left-padded with "0" to fifteen. */
QByteArray extractionTranche(const QByteArray &p_digits, int p_rank);
/** Digit by digit, value * 10 + (code - 48); characters that are no digits are not
 *  refused. */
int evalNombre(const QByteArray &p_digits);
int asciiEnChiffre(char p_character);

} // namespace KELVOR
