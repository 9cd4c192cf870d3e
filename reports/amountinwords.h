#pragma once
#include "zov2_export.h"

#include <QByteArray>
#include <QString>

// Writes an amount out in words, for the amount marker of reports: the document marks one
// amount as "***" amount "###", and the report puts the words in its place. The words are
// those of the program's language (French for French, English for every other language)
// and name the campaign's currency.
namespace KELVOR {

/** The amount that the document's first marker encloses: the text behind the first
 *  "***", up to the next "***" and cut before its first "###". Null when the document
 *  has no "***". */
ZOV2_EXPORT QString markedAmount(const QString &p_document);

/** The amount written out as a cheque writes it: the whole units in words, then the
 *  hundredths as a fraction of 100, then the currency's name when there is one, in the
 *  plural unless the amount is one (in French, unless it is below two), the first letter a
 *  capital: "One hundred twenty-five and 05/100 Euros"; in French "Cent vingt-cinq et
 *  05/100 Euros". The amount is read whole as the program and the campaign format it:
 *  its decimal point is the one `decimalPointOf` finds in it for the program's locale, the
 *  other marks group its thousands; the hundredths are the first two digits after the
 *  point (a missing digit is 0); a leading "-" is said ("minus", "moins"); any other
 *  character that is no digit (a currency sign, blanks) is dropped. p_language is a
 *  language code ("fr", "fr_CA", "en"...). Whole units of more than fifteen digits have
 *  no words: the result is then null, and the report leaves its marker as it stands. */
ZOV2_EXPORT QString amountInWords(const QString &p_amount, const QString &p_language, const QString &p_currency);
/** The position of the decimal point in an amount as a program formats it ("1,234.56",
 *  "1.234,56", "12 500,00 DA", "$5.13"), -1 when it has none: of "." and ",", the last
 *  when both are there; one that comes twice or more groups thousands; one alone is the
 *  point unless three digits follow it and p_localePoint is the other mark ("1,234" is a
 *  thousand and more where the point is "."). */
ZOV2_EXPORT qsizetype decimalPointOf(const QString &p_amount, const QString &p_localePoint);
/** A currency's name in the plural: "dollar" gives "dollars", "Pound sterling" "Pounds
 *  sterling", "krone" "kroner", and "yen", "won" and "rand" stay. */
ZOV2_EXPORT QString pluralCurrencyName(const QString &p_name);

/** The words of a whole number written in decimal digits, up to fifteen digits, each
 *  group of three digits that is not zero preceded by a blank; empty for zero. */
ZOV2_EXPORT QByteArray nombreEnLettres(const QByteArray &p_digits);
/** The same in English: "one million two hundred thirty-four thousand five", with no
 *  leading blank; empty for zero and beyond fifteen digits. */
ZOV2_EXPORT QByteArray numberInEnglish(const QByteArray &p_digits);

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
