#pragma once
#include <QList>
#include <QString>
#include <QTest>

namespace KelvorTest {

/** The columns of a table of typed numbers: "window" first when p_window (a table that
 *  runs over several windows), then "precision", "typed", "taken" and "count". */
inline void typedNumberColumns(bool p_window = false)
{
    if (p_window)
        QTest::addColumn<QString>("window");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<qint64>("count");
}

/** The texts a person types or pastes into a field that keeps some decimals, and what the
 *  field must make of them in the C locale: the value in ten-thousandths, or a refusal
 *  (never a digit moved across the point, never the old value kept in silence). One row per
 *  text and precision, named "text @ precision" (after "window: " when one is given, for a
 *  table made with the window column). */
inline void typedNumberRows(const QList<int> &p_precisions, const QString &p_window = QString())
{
    struct Text
    {
        const char *typed;
        int decimals; // of the number typed; -1: it does not read
        qint64 count;
    };
    static const Text texts[] = {
        {"0.75", 2, 7500},
        {".5", 1, 5000},
        {"1.", 0, 10000},
        {"1,5", 1, 15000}, // a comma where no group ends is the decimal mark
        {"1 000", 0, 10000000},
        {"-0", 0, 0},
        {"1e3", -1, 0},
        {"12.345", 3, 123450},
    };
    for (const int precision : p_precisions) {
        for (const Text &text : texts) {
            const bool taken = text.decimals >= 0 && text.decimals <= precision;
            const qint64 count = taken ? text.count : 0;
            const QString typed = QString::fromLatin1(text.typed);
            if (p_window.isEmpty())
                QTest::addRow("%s @ %d", text.typed, precision) << precision << typed << taken << count;
            else
                QTest::addRow("%s: %s @ %d", qPrintable(p_window), text.typed, precision)
                    << p_window << precision << typed << taken << count;
        }
    }
}

/** The whole table for one field, at each of the precisions. */
inline void typedNumbers(const QList<int> &p_precisions)
{
    typedNumberColumns();
    typedNumberRows(p_precisions);
}

} // namespace KelvorTest
