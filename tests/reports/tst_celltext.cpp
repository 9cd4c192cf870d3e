/*
 * Builds HTML lists of 300 orders and checks two ways of finding words that break in their cells
 * against each other: the full measure of the tables and the quick question whether there is room
 * for every word. Each data row sets the number of columns and the texts that fill them, and the
 * list is then shortened to the rows worth showing and laid out in a text document. The full
 * measure runs at the page's width and at narrower ones, and wherever the quick answer is yes it
 * must have found no broken word. Last, marking the whole list directly must give the same HTML as
 * marking it with the words measured at the page's width.
 */
#include "reports/celltext.h"
#include "reports/columnroom.h"
#include "reports/repeatedrows.h"
#include "support/sharefolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>
#include <QTextDocument>

namespace CellTextTests {

using namespace KELVOR;

/** The words of a list's cells marked as breaking are those the full measure of its tables
 *  finds, also where the list is found to have the room for every word without measuring. */
class TestCellText : public QObject
{
    Q_OBJECT

private:
    // The standard theme's margins of the page's body, on both sides.
    static constexpr qreal BodyMargins = 24;

    /** A list of p_rows orders in p_columns columns, as the shipped lists and the tests of
     *  the writers make it, the names taking turns through p_names. */
    static QString list(int p_columns, int p_rows, const QStringList &p_names, const QString &p_city, const QString &p_vendor)
    {
        // A theme that cannot be opened gives an empty style, so the list is still made, with only
        // the rules of CellText in its style element.
        QFile theme(KelvorTest::shareFolder() + QStringLiteral("/std.css"));
        const QString style = theme.open(QIODevice::ReadOnly) ? QString::fromUtf8(theme.readAll()) : QString();
        struct Kind
        {
            QString heading;
            // Empty for columns of plain text, whose cells are then written without a class
            // attribute.
            QString cellClass;
        };
        // The order here must match that of the texts built for each row below, because both are
        // picked by the column's number. Past ten columns the kinds begin again: column 10 is
        // another ID, column 13 another Amount.
        const QList<Kind> kinds{{QStringLiteral("ID"), QStringLiteral("fig")},      {QStringLiteral("Date"), QStringLiteral("fig")},
                                {QStringLiteral("Customer"), QString()},            {QStringLiteral("Amount"), QStringLiteral("num")},
                                {QStringLiteral("Phone"), QStringLiteral("fig")},   {QStringLiteral("Vendor"), QString()},
                                {QStringLiteral("Status"), QStringLiteral("word")}, {QStringLiteral("City"), QString()},
                                {QStringLiteral("Amount With Taxes"), QStringLiteral("num")},
                                {QStringLiteral("Address"), QString()}};
        QString html = QStringLiteral("<html><head><style type='text/css'>") + style + CellText::styleRules()
                       + QStringLiteral("</style></head><body><table><tr>");
        for (int column = 0; column < p_columns; ++column) {
            const Kind &kind = kinds.at(column % kinds.size());
            // Among the headings only those of amounts carry their class; the cells below carry
            // whichever class their kind has.
            html += (kind.cellClass == u"num" ? QStringLiteral("<th class=\"num\">") : QStringLiteral("<th>")) + kind.heading
                    + QStringLiteral("</th>");
        }
        html += QStringLiteral("</tr>");
        for (int row = 0; row < p_rows; ++row) {
            // One text per kind, in the order of the kinds. Row 299 gives ID 1299, date 2024-12-20
            // and amount 2093.99; the day stays within 1 to 28, so that it exists in every month.
            // The &nbsp; leaves no ordinary space at which an amount could wrap.
            const QStringList texts{QString::number(1000 + row),
                                    QStringLiteral("2024-%1-%2").arg(row % 12 + 1, 2, 10, QLatin1Char('0')).arg(row % 28 + 1, 2, 10, QLatin1Char('0')),
                                    p_names.at(row % p_names.size()),
                                    QStringLiteral("$&nbsp;%1.%2").arg(row * 7 % 100000).arg(row % 100, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("+1 (514) 555-%1").arg(row % 10000, 4, 10, QLatin1Char('0')),
                                    p_vendor,
                                    row % 3 ? QStringLiteral("Delivered") : QStringLiteral("Waiting"),
                                    p_city,
                                    QStringLiteral("$&nbsp;%1.%2").arg(row * 8 % 100000).arg(row % 100, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("%1 Main Street").arg(row % 500)};
            html += QStringLiteral("<tr>");
            for (int column = 0; column < p_columns; ++column) {
                const Kind &kind = kinds.at(column % kinds.size());
                html += (kind.cellClass.isEmpty() ? QStringLiteral("<td>") : QStringLiteral("<td class=\"%1\">").arg(kind.cellClass))
                        + texts.at(column % texts.size()) + QStringLiteral("</td>");
            }
            html += QStringLiteral("</tr>");
        }
        return html + QStringLiteral("</table></body></html>");
    }

private Q_SLOTS:
    void markedAsMeasured_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<int>("unmeasured"); // at the page's width: 1 the list has the room told, 0 not, -1 either
        const QString town = QStringLiteral("Llanfairpwllgwyngyllgogerychwyrndrobwllllantysiliogogogoch");
        const QString surname = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff");
        const QStringList ordinary{QStringLiteral("Nguyen, Minh"), QStringLiteral("Smith, John"), QStringLiteral("Tremblay, Marie")};
        const QString city = QStringLiteral("Montréal");
        const QString vendor = QStringLiteral("Roy, Paul");
        QTest::newRow("an ordinary list") << 8 << ordinary << city << vendor << 1;
        // The + binds tighter than <<, so the long name and the three ordinary ones go in as one
        // list of four. Every fourth row of the list then carries the long name.
        QTest::newRow("an ordinary longer name")
            << 8 << QStringList{QStringLiteral("Fitzgerald-Smith, Mary Elizabeth")} + ordinary << city << vendor << 1;
        // With -1 the quick answer at the page's width is left open, but the row still goes
        // through the comparison at every width and that of the marked HTML.
        QTest::newRow("accented names") << 8 << QStringList{QStringLiteral("Østergård-Lefèvre, Émilie-Françoise"),
                                                            QStringLiteral("Müller-Lüdenscheidt, Zoë Anaïs")}
                                        << city << vendor << -1;
        QTest::newRow("CJK names") << 8 << QStringList{QStringLiteral("欧阳, 娜娜"), QStringLiteral("司马, 相如")} << city << vendor << 1;
        QTest::newRow("a surname of 35 letters") << 8 << QStringList{surname + QStringLiteral(", Mary")} + ordinary << city
                                                 << vendor << -1;
        QTest::newRow("a town of 58 letters") << 8 << ordinary << town << vendor << 0;
        QTest::newRow("a long hyphenated vendor name")
            << 8 << ordinary << city << QStringLiteral("Featherstonehaugh-Cholmondeley-Marjoribanks, Maximiliano Alejandro") << -1;
        QTest::newRow("a long product name in few columns")
            << 3 << QStringList{QStringLiteral("Organic Fair-Trade Darjeeling First Flush Whole-Leaf Tea")} << city << vendor << 1;
        // The same long texts in ever more columns, from a single ID column to each of the ten
        // kinds twice. The name appears from 3 columns on, the vendor from 6 and the town from 8.
        for (int columns = 1; columns <= 20; ++columns)
            QTest::addRow("%d columns", columns) << columns << QStringList{surname + QStringLiteral(", Mary Elizabeth")} + ordinary
                                                 << town << QStringLiteral("Vanderhoeven-Castellanos, Maximiliano Alejandro") << -1;
    }

    // Where the list is told to have the room for every word without measuring, the full
    // measure finds no word that breaks, at the page's width and narrower; and the words
    // marked in the report are those the full measure finds.
    void markedAsMeasured()
    {
        QFETCH(int, columns);
        QFETCH(QStringList, names);
        QFETCH(QString, city);
        QFETCH(QString, vendor);
        QFETCH(int, unmeasured);
        const QString html = list(columns, 300, names, city, vendor);
        const RepeatedRows rows(html);
        // The list must be long enough for rows to be left out, otherwise the document would hold
        // the whole list and the shortened one would go untested.
        QVERIFY(rows.leavesRowsOut());
        QTextDocument document;
        // The document gets the shortened HTML, not the full list, and has to be filled before
        // shownIn looks up the rows in it.
        document.setHtml(rows.html());
        const std::optional<ShownRows> shown = rows.shownIn(document);
        QVERIFY(shown);
        const qreal page = ColumnRoom::printedWidth() - BodyMargins;
        CellText::BrokenWords atPage;
        // The first pass uses the page's width itself, unchanged by any subtraction, so the exact
        // comparison of floating-point widths further down holds for that pass.
        for (qreal width = page; width > 100; width -= 60) {
            ColumnRoom::Measures measures;
            const std::optional<QList<ColumnRoom::TableRoom>> tables = ColumnRoom::tablesOf(document, *shown, measures, width, 1.0, {});
            QVERIFY(tables);
            // One entry per table, in the order of the tables, which is the form CellText::marked
            // takes at the end.
            CellText::BrokenWords broken;
            for (const ColumnRoom::TableRoom &table : *tables)
                broken << table.brokenWords;
            if (width == page)
                atPage = broken;
            // A separate object from the one used by the full measure, so the quick question
            // cannot draw on anything gathered there.
            ColumnRoom::Measures told;
            // Only a yes is a promise. A no means that measuring is needed, not that a word
            // breaks, so there is nothing to compare at this width.
            if (!ColumnRoom::roomForEveryWord(document, *shown, told, width, 1.0))
                continue;
            for (const QList<QSet<QString>> &table : std::as_const(broken)) {
                for (const QSet<QString> &words : table)
                    QVERIFY2(words.isEmpty(), qPrintable(QStringLiteral("%1 break at %2 px").arg(words.values().join(u' ')).arg(width)));
            }
        }
        // Fresh again, so the answer at the page's width does not depend on the widths tried in
        // the loop.
        ColumnRoom::Measures measures;
        if (unmeasured >= 0)
            QCOMPARE(ColumnRoom::roomForEveryWord(document, *shown, measures, page, 1.0), unmeasured == 1);
        // Both calls get the full HTML, though the words of atPage were found in the shortened
        // document. Equal results therefore also show that the rows left out hold no further word
        // to mark.
        QCOMPARE(CellText::withBrokenWordsMarked(html, page), CellText::marked(html, atPage));
    }
};

// The class declares Q_OBJECT in a source file, so the generated .moc has to be included after it,
// at the end.
KELVOR_TEST(TestCellText)

} // namespace CellTextTests
#include "tst_celltext.moc"
