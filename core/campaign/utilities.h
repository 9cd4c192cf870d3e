#pragma once
#include "kelvor2_export.h"

#include "campaign/amount.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>

// Small stateless helpers shared by the whole program: number and money texts,
// boolean texts, picture blobs, the password digest and the proposed login name.
namespace KELVOR {

/** `value` rounded to `decimals` decimals, halves toward plus infinity (2.5 gives 3,
 *  -2.5 gives -2). The float's exact value counts: 1.005f lies below 1.005 and gives 1. */
KELVOR2_EXPORT float decimalRound(float value, unsigned int decimals);

/** The value in the default locale with exactly `decimals` decimals (halves away from
 *  zero), then " %". An infinite or not-a-number value gives "NA". */
KELVOR2_EXPORT QString formatPercentage(float value, unsigned int decimals);

/** The amount with two decimals in the default locale, and the currency sign before it
 *  ("$ 12.50") when `signBefore`, else after it ("12.50 $"). */
KELVOR2_EXPORT QString formatCurrency(const Amount &amount, QString sign, bool signBefore);
/** An amount already written in the locale (`Amount::toString`) with the sign added as
 *  formatCurrency adds it: two decimals after the first decimal mark, the sign on its
 *  side, one space between. */
KELVOR2_EXPORT QString currencyText(QString amountText, const QString &decimalPoint, const QString &sign,
                                    bool signBefore);
/** As above, the float first made an Amount (rounded half away from zero). */
KELVOR2_EXPORT QString formatCurrency(float amount, QString sign, bool signBefore);

/** "true" or "false", never translated. */
KELVOR2_EXPORT QString boolToString(bool value);
/** True exactly when the lower-cased text is "true". */
KELVOR2_EXPORT bool stringToBool(const QString &text);

/** The picture read from a blob (a qint32 flag, then PNG, in a version 11 stream); an
 *  empty or unreadable blob gives a null image. */
KELVOR2_EXPORT QImage byteArrayToImage(const QByteArray &blob);
/** The blob of a picture; a null image gives the flag 0 alone. */
KELVOR2_EXPORT QByteArray imageToByteArray(const QImage &image);
// The names the database code knows these by; pictures are QImage in the core.
inline QImage byteArrayToPixmap(const QByteArray &blob) { return byteArrayToImage(blob); }
inline QByteArray pixmapToByteArray(const QImage &image) { return imageToByteArray(image); }

/** The stored form of a password: the MD5 digest of its UTF-8 bytes as 32 lower-case
 *  hexadecimal digits, unsalted, as campaign files, databases and the web site expect. */
KELVOR2_EXPORT QString hashMD5(const QString &text);
/** True when hashMD5(password) equals the stored digest, compared in a time that does not
 *  depend on where they differ, so that timing tells nothing of the stored digest. */
KELVOR2_EXPORT bool passwordMatches(const QString &password, const QString &storedDigest);

/** The text with every ' replaced by \'. Not a defence for SQL: values are bound. */
KELVOR2_EXPORT QString safeSQL(const QString &text);

/** True when the date lies in the window: not before a valid `from`, not after a valid `to`
 *  (both ends count; an invalid bound leaves its side open). An invalid date fails a valid
 *  `from` and passes a valid `to`. */
KELVOR2_EXPORT bool isWithinDates(const QDate &date, const QDate &from, const QDate &to);

/** The proposed login: first name, ".", name, lower-cased, without spaces. */
KELVOR2_EXPORT QString getUsernamePattern(const QString &name, const QString &firstName);

/** Writes the text to the file as UTF-8 without byte-order mark, whole or not at all
 *  (`SafeFileWriter`). False, with the reason in *errorString (when given) and the old
 *  file as it was, when it cannot be written. */
KELVOR2_EXPORT bool writeTextFile(const QString &path, const QString &text, QString *errorString);

} // namespace KELVOR
