/*
 * Lets tests check what a PDF shows, by running pdftotext and parsing its output line by line.
 * PdfWords::of() fills the word list in output order or sets error, and wholeCount() then searches
 * that list for a figure. Callers should look at error first, since a failed run leaves the list
 * empty, just like a PDF without words.
 */
#pragma once
#include "support/loadedwait.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

namespace KelvorTest {

/** The words of a PDF as pdftotext -bbox gives them, each cut at its blanks, with the box of
 *  its word in points and the width of its page. */
struct PdfWords
{
    struct Word
    {
        QString text;
        int page = 0;
        // Pieces cut from one word share its box, so left and right are those of the uncut word.
        double left = 0, top = 0, right = 0, pageWidth = 0;
    };
    QList<Word> words;
    QString error;

    static PdfWords of(const QString &p_path)
    {
        PdfWords read;
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), p_path, QStringLiteral("-")});
        // Also taken when the program cannot be started or runs past the wait; the error text may
        // then end after the colon.
        if (!text.waitForFinished(KelvorTest::LoadedMachineWait) || text.exitCode() != 0) {
            read.error = QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(text.readAllStandardError());
            return read;
        }
        static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\""));
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"[0-9.-]+\">([^<]*)</word>"));
        int pages = 0;
        double pageWidth = 0;
        for (const QString &line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (const QRegularExpressionMatch started = page.match(line); started.hasMatch()) {
                // Pages count from 1, and the page's width holds for all words until the next page
                // line.
                ++pages;
                pageWidth = started.captured(1).toDouble();
            } else if (const QRegularExpressionMatch found = word.match(line); found.hasMatch()) {
                QString shown = found.captured(4);
                // The ampersand is decoded last: "&amp;lt;" must become "&lt;", not "<".
                shown.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                    .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                    .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                // No-break spaces become blanks so that the split below also cuts there.
                shown.replace(QChar::Nbsp, QLatin1Char(' '));
                // Read as a person reads it: a ligature ("ﬀ") as its letters.
                shown = shown.normalized(QString::NormalizationForm_KC);
                for (const QString &piece : shown.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    read.words << Word{piece, pages, found.captured(1).toDouble(), found.captured(2).toDouble(),
                                       found.captured(3).toDouble(), pageWidth};
            }
        }
        return read;
    }

    /** How often the figure stands whole: its words one after the other on one line. */
    qsizetype wholeCount(const QString &p_figure) const
    {
        const QStringList pieces = p_figure.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        qsizetype count = 0;
        // Tries every starting word, so "1 250.00" in the words "Total", "1", "250.00" is found
        // once, at index 1. Expects a figure with at least one word.
        for (qsizetype first = 0; first + pieces.size() <= words.size(); ++first) {
            bool whole = true;
            for (qsizetype at = 0; at < pieces.size() && whole; ++at) {
                const Word &word = words.at(first + at);
                // Words must match in full, so "250" does not match "250.00". Tops may differ by
                // less than 2 points from the first word's.
                whole = word.text == pieces.at(at) && word.page == words.at(first).page
                     && qAbs(word.top - words.at(first).top) < 2.0;
            }
            count += whole ? 1 : 0;
        }
        return count;
    }
};

} // namespace KelvorTest
