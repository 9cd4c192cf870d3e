/*
 * Exercises the editor of report translations against a real file in the test's folder. Before the
 * tests run, a table of three French strings is set up and saved; the editor takes no table as an
 * argument, so that setup has to come first. Tests then change grid cells, press OK or Cancel
 * through a driver, and compare the bytes on disk or a freshly loaded table with what was typed.
 * Answers to prompts are queued before the action that asks for them.
 */
#include "reporting/frmtraductor.h"

#include "reports/reporttrad.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QAction>
#include <QDataStream>
#include <QDir>
#include <QHash>
#include <QTableWidget>
#include <QtTest>

namespace TraductorTests {

using namespace KelvorTest;

/** The report strings editor: OK writes every row into the table and the table into its
 *  file (magic and version first); Cancel writes nothing; Find prefers the originals. */
class TestTraductor : public GuiTestCase
{
    Q_OBJECT

private:
    KELVOR::ReportTrad *m_strings = nullptr;

    QString folder() { return gui().folder() + QLatin1Char('/'); }
    /** The row of the original string in the editor's grid. */
    static int rowOf(QTableWidget *p_grid, const QString &p_original)
    {
        // Rows are looked up by header text, so the tests rely on no sort order. An unknown
        // original gives -1, for which the grid has no item, so callers must pass one that
        // prepare() added.
        for (int i = 0; i < p_grid->rowCount(); ++i) {
            if (p_grid->verticalHeaderItem(i)->text() == p_original)
                return i;
        }
        return -1;
    }

protected:
    void prepare() override
    {
        m_strings = KELVOR::ReportTrad::setupTrad(QStringLiteral("fr"), folder());
        m_strings->addTraduction(QStringLiteral("Invoice"), QStringLiteral("Facture"));
        m_strings->addTraduction(QStringLiteral("Total Amount"), QStringLiteral("Montant"));
        // This translation holds "total" on purpose: a search for that word must still stop at the
        // original "Total Amount".
        m_strings->addTraduction(QStringLiteral("Customer"), QStringLiteral("Client total"));
        QVERIFY(m_strings->sync());
    }

private Q_SLOTS:

    void okWritesTheFile()
    {
        frmTraductor editor;
        QVERIFY(gui().show(editor));
        auto *grid = named<QTableWidget>(&editor, "m_grid");
        QCOMPARE(grid->rowCount(), 3);
        grid->item(rowOf(grid, QStringLiteral("Invoice")), 0)->setText(QStringLiteral("Rechnung"));
        // An emptied translation must come back empty; the value() check below accepts a stored
        // empty text as well as an absent entry.
        grid->item(rowOf(grid, QStringLiteral("Customer")), 0)->setText(QString());
        DialogDriver driver(editor);
        driver.ok();
        QVERIFY(driver.accepted());

        const QByteArray bytes = readBytes(m_strings->getPath());
        // QDataStream reads big-endian by default, so the file has to start with the bytes 1A 33
        // 3A 3E and then 00 00 00 78, which is 120.
        QDataStream in(bytes);
        quint32 magic = 0;
        quint32 version = 0;
        in >> magic >> version;
        QCOMPARE(magic, 0x1A333A3Eu);
        QCOMPARE(version, 120u);
        // A second table loads the same language and folder, so the values compared come from the
        // file and not from m_strings in memory.
        KELVOR::ReportTrad reloaded(QStringLiteral("fr"), folder());
        QCOMPARE(reloaded.translate(QStringLiteral("Invoice")), QStringLiteral("Rechnung"));
        QCOMPARE(reloaded.getAllTraductions().value(QStringLiteral("Customer")), QString());
        QCOMPARE(reloaded.translate(QStringLiteral("Total Amount")), QStringLiteral("Montant"));
    }

    void cancelWritesNothing()
    {
        const QByteArray before = readBytes(m_strings->getPath());
        frmTraductor editor;
        QVERIFY(gui().show(editor));
        auto *grid = named<QTableWidget>(&editor, "m_grid");
        grid->item(0, 0)->setText(QStringLiteral("changed"));
        DialogDriver(editor).cancel();
        QCOMPARE(readBytes(m_strings->getPath()), before);
        QCOMPARE(m_strings->translate(QStringLiteral("Invoice")), QStringLiteral("Facture"));
    }

    void fileThatCannotBeWrittenKeepsTheEditorOpen()
    {
        // A folder where the file should be: the table cannot replace it.
        QFile::remove(m_strings->getPath());
        QVERIFY(QDir().mkpath(m_strings->getPath()));
        frmTraductor editor;
        QVERIFY(gui().show(editor));
        DialogDriver driver(editor);
        driver.ok();
        QVERIFY(!driver.accepted());
        QCOMPARE(gui().prompt().asked.size(), 1);
        QVERIFY(gui().prompt().asked.first().text.startsWith(QStringLiteral("Error : unable to write the translations")));
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("row");
        QTest::newRow("an original before a translation holding it") << "total" << "Total Amount";
        QTest::newRow("capitals find an original in other letters") << "INVOICE" << "Invoice";
        QTest::newRow("a translation when no original holds it") << "facture" << "Invoice";
        QTest::newRow("nothing found keeps the current cell") << "nowhere" << "";
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, row);
        frmTraductor editor;
        auto *grid = named<QTableWidget>(&editor, "m_grid");
        // With no current cell at the start, a search that finds nothing leaves the row at -1,
        // which the comparison turns into the empty string expected.
        grid->setCurrentCell(-1, -1);
        // The second search starts from the cell the first one found and must end on the same row:
        // "total" may not move on to "Client total".
        for (int twice = 0; twice < 2; ++twice) {
            gui().prompt().answer(text);
            named<QAction>(&editor, "m_find")->trigger();
            QCOMPARE(grid->currentRow() < 0 ? QString() : grid->verticalHeaderItem(grid->currentRow())->text(), row);
        }
        QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Find String"));
    }

    void screenshot()
    {
        frmTraductor editor;
        QVERIFY(gui().show(editor));
        shoot(editor, QStringLiteral("reporting/traductor"));
    }
};

KELVOR_TEST(TestTraductor)

} // namespace TraductorTests
#include "tst_traductor.moc"
