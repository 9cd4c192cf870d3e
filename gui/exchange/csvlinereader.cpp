#include "exchange/csvlinereader.h"

#include "campaign/csvwriter.h"

#include <QStringDecoder>

QStringList CSVLineReader::fields(const QString &p_line)
{
    QStringList result;
    QString field;
    bool quoted = false;
    const QChar quote = QLatin1Char('"');
    for (qsizetype i = 0; i < p_line.size(); ++i) {
        const QChar c = p_line.at(i);
        if (c == quote) {
            if (i > 0 && p_line.at(i - 1) == QLatin1Char('\\')) {
                field += c;
            } else if (quoted && i + 1 < p_line.size() && p_line.at(i + 1) == quote) {
                field += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && (c == QLatin1Char(',') || c == QLatin1Char(';'))) {
            result.append(KELVOR::CSVWriter::fromFormulaSafe(field));
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty())
        result.append(KELVOR::CSVWriter::fromFormulaSafe(field));
    return result;
}

QStringList CSVLineReader::lines(const QByteArray &p_content)
{
    QString text;
    if (const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(p_content)) {
        // The decoder drops the mark itself.
        QStringDecoder decoder(*encoding);
        text = decoder.decode(p_content);
    } else {
        text = QString::fromLocal8Bit(p_content);
    }
    if (text.isEmpty())
        return {};
    QStringList result = text.split(QLatin1Char('\n'));
    if (result.last().isEmpty())
        result.removeLast();
    for (QString &line : result) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return result;
}
