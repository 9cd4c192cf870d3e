/*
 * Turns numbers, amounts, booleans and pictures into texts and blobs, and checks passwords and
 * dates. The functions keep no state; those that format numbers read the default locale at every
 * call. The money texts share one path: a float becomes an Amount, the Amount its locale text, and
 * currencyText sets the decimals and places the sign.
 */
#include "campaign/utilities.h"
#include "campaign/md5.h"
#include "storage/safefilewriter.h"

#include <QDataStream>
#include <QIODevice>
#include <QLocale>

#include <cmath>
#include <string>

namespace KELVOR {

float decimalRound(float value, unsigned int decimals)
{
    // The value is scaled up, floored after adding one half, and scaled back: 1.25 with 1 decimal
    // gives 12.5, then 13, then 1.3; -1.25 gives -12.5, then -12, then -1.2.
    const float factor = std::pow(10.0f, float(decimals));
    // The product is formed in double so that the float's exact value decides the
    // rounding: 1.005f * 100 would otherwise round up to 100.5 in single precision.
    return float(std::floor(double(value) * double(factor) + 0.5)) / factor;
}

QString formatPercentage(float value, unsigned int decimals)
{
    const QString notAvailable = QStringLiteral("NA");
    if (!std::isfinite(value))
        return notAvailable;

    const QLocale locale;
    const double factor = std::pow(10.0, double(decimals)); // a whole number
    // As in decimalRound, the product is exact in double: 0.005f lies below one half
    // of a hundredth and must round down.
    const float rounded = float(std::round(double(value) * factor));
    QString text = locale.toString(double(rounded / float(factor)), 'f', int(decimals));

    const QString separator = locale.decimalPoint();
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        text += separator;
    } else {
        const qsizetype start = at + separator.size();
        if (text.size() - start > qsizetype(decimals))
            text.truncate(start + qsizetype(decimals));
    }
    const qsizetype start = text.indexOf(separator) + separator.size();
    while (text.size() - start < qsizetype(decimals))
        text += QLatin1Char('0');
    text += QStringLiteral(" %");

    // A finite value can still overflow on the way: 1e38 with 2 decimals is 1e40 in double, which
    // is infinite as a float.
    if (text.contains(QLatin1String("nan")) || text.contains(QLatin1String("inf")))
        return notAvailable;
    return text;
}

QString formatCurrency(const Amount &amount, QString sign, bool signBefore)
{
    return currencyText(amount.toString(), QLocale().decimalPoint(), sign, signBefore);
}

QString currencyText(QString text, const QString &decimalPoint, const QString &sign, bool signBefore)
{
    // With "." as the mark, "12" gets the mark and two zeros, "12.5" gets one zero, and "12.349"
    // is cut to "12.34", not rounded.
    const qsizetype at = text.indexOf(decimalPoint);
    if (at < 0) {
        text += decimalPoint + QStringLiteral("00");
    } else {
        const qsizetype decimals = text.size() - at - decimalPoint.size();
        if (decimals > 2)
            text.truncate(at + decimalPoint.size() + 2);
        else if (decimals == 1)
            text += QLatin1Char('0');
    }
    // Made in one piece: amounts are formatted by the thousand in reports.
    if (!signBefore) {
        text += QLatin1Char(' ');
        text += sign;
        return text;
    }
    QString formatted;
    formatted.reserve(sign.size() + 1 + text.size());
    formatted += sign;
    formatted += QLatin1Char(' ');
    formatted += text;
    return formatted;
}

QString formatCurrency(float amount, QString sign, bool signBefore)
{
    // The argument is an Amount by now, so this calls the other overload and not itself.
    return formatCurrency(Amount(amount), sign, signBefore);
}

QString boolToString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool stringToBool(const QString &text)
{
    return text.toLower() == QLatin1String("true");
}

QImage byteArrayToImage(const QByteArray &blob)
{
    QImage image;
    if (blob.isEmpty())
        return image;
    QDataStream stream(blob);
    // The same stream version as in imageToByteArray: the two must change together, or pictures
    // already stored may no longer be readable.
    stream.setVersion(QDataStream::Qt_4_5);
    stream >> image;
    if (stream.status() != QDataStream::Ok)
        return QImage();
    return image;
}

QByteArray imageToByteArray(const QImage &image)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_5);
    stream << image;
    return blob;
}

QString hashMD5(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The length is passed along, so a zero character inside the text does not end it early.
    return QString::fromStdString(md5(std::string(bytes.constData(), std::size_t(bytes.size()))));
}

bool passwordMatches(const QString &password, const QString &storedDigest)
{
    const QByteArray given = hashMD5(password).toLatin1();
    const QByteArray stored = storedDigest.toLatin1();
    // A difference in length is noted here and cannot be lost, since |= only adds bits. The loop
    // runs over the whole given digest and takes 0 past the end of a shorter stored one.
    unsigned char difference = given.size() == stored.size() ? 0 : 1;
    for (qsizetype i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given.at(i) ^ (i < stored.size() ? stored.at(i) : 0));
    return difference == 0;
}

QString safeSQL(const QString &text)
{
    QString quoted = text;
    return quoted.replace(QLatin1Char('\''), QStringLiteral("\\'"));
}

QString getUsernamePattern(const QString &name, const QString &firstName)
{
    QString login = firstName.toLower() + QLatin1Char('.') + name.toLower();
    // Spaces go from both parts: name "A B" with first name "C D" gives "cd.ab".
    return login.remove(QLatin1Char(' '));
}

bool isWithinDates(const QDate &date, const QDate &from, const QDate &to)
{
    if (from.isValid() && (!date.isValid() || date < from))
        return false;
    // An invalid date gets this far only when `from` is open, and then passes whatever `to` is.
    return !(to.isValid() && date.isValid() && date > to);
}

bool writeTextFile(const QString &path, const QString &text, QString *errorString)
{
    return SafeFileWriter::writeFile(path, text.toUtf8(), errorString);
}

} // namespace KELVOR
