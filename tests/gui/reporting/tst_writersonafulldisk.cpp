#include "catalogue/frmproductlist.h"
#include "foundation/installpaths.h"
#include "reporting/frmexecutequeries.h"
#include "reporting/frmreport.h"
#include "reporting/frmthemecreator.h"
#include "reporting/sourceeditor.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "support/filesizelimit.h"
#include "support/gui/guitestcase.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include <functional>

namespace WritersOnAFullDiskTests {

using namespace KelvorTest;

namespace {

/** Drives a window, as a person does, to write the file at the path. */
using Writer = std::function<void(GuiFixture &, const QString &)>;

const QByteArray OldBytes("the file as it was before the disk filled up");

/** The campaign's printer sends its pages to the file; the print dialog is accepted as it
 *  stands. */
void printTo(GuiFixture &p_gui, const QString &p_path)
{
    QPrinter *printer = p_gui.shop().campaign->getPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(p_path);
    p_gui.prompt().onDialog<QPrintDialog>([](QPrintDialog &p_dialog) { p_dialog.done(QDialog::Accepted); });
}

void catalogued(GuiFixture &p_gui)
{
    p_gui.shop().campaign->getPLU(0)->setInCatalogue(true);
}

} // namespace

} // namespace WritersOnAFullDiskTests
Q_DECLARE_METATYPE(WritersOnAFullDiskTests::Writer)
namespace WritersOnAFullDiskTests {

/** Every file the program's windows write, written where files cannot grow beyond a few
 *  bytes, as on a full disk: the window tells the failure, the file that was there stays as
 *  it was and nothing is left beside it. (The files of the core and of the report library
 *  have tables of their own, the web site's windows theirs beside their servers.) */
class TestWritersOnAFullDisk : public GuiTestCase
{
    Q_OBJECT

protected:
    void tidy() override { deleteTopLevel<frmReport>(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    void keepTheOldFile_data()
    {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("told");
        QTest::newRow("query console script") << Writer([](GuiFixture &p_gui, const QString &p_path) {
            frmExecuteQueries console(p_gui.shop().campaign.get());
            p_gui.show(console);
            named<SourceEditor>(&console, "m_editor")->setText(QStringLiteral("print(query('Campaign.Name'));"));
            p_gui.prompt().answer(QStringList{p_path, QStringLiteral("ZOV Script File (*.zov)")}).answer(QMessageBox::Yes);
            usable<QPushButton>(&console, "m_btnSave")->click();
        }) << QStringLiteral("script.zov") << QStringLiteral("An error has occured while saving the file :\n");
        QTest::newRow("report theme") << Writer([](GuiFixture &p_gui, const QString &p_path) {
            frmThemeCreator editor(nullptr, QFileInfo(p_path).absolutePath(), QString());
            p_gui.show(editor);
            p_gui.prompt().answer(QFileInfo(p_path).fileName());
            usable<QPushButton>(&editor, "m_btnOpen")->click();
            named<SourceEditor>(&editor, "m_editor")->setText(QStringLiteral("h1 { color: #123456; }"));
            usable<QPushButton>(&editor, "m_btnSave")->click();
        }) << QStringLiteral("blue.css") << QStringLiteral("Error : unable to open the file.\n");
        QTest::newRow("product catalogue as PDF") << Writer([](GuiFixture &p_gui, const QString &p_path) {
            catalogued(p_gui);
            frmProductList window(p_gui.shop().campaign.get());
            p_gui.show(window);
            p_gui.prompt().answer(p_path).answer(QMessageBox::Yes);
            usable<QPushButton>(&window, "m_btnSave")->click();
        }) << QStringLiteral("catalogue.pdf") << QStringLiteral("Error : impossible to save the catalogue.");
        QTest::newRow("product catalogue printed to a file") << Writer([](GuiFixture &p_gui, const QString &p_path) {
            catalogued(p_gui);
            printTo(p_gui, p_path);
            frmProductList window(p_gui.shop().campaign.get());
            p_gui.show(window);
            usable<QPushButton>(&window, "m_btnPrint")->click();
        }) << QStringLiteral("printed.pdf") << QStringLiteral("Error : impossible to print the catalogue.");
        QTest::newRow("report printed to a file by the web engine") << Writer([](GuiFixture &p_gui, const QString &p_path) {
            printTo(p_gui, p_path);
            std::unique_ptr<frmReport> window(
                frmReport::open(InstallPaths::shareFolder() + QStringLiteral("Reports/Invoices/orderinv1.html"),
                                p_gui.shop().campaign.get(), 1));
            QVERIFY(window);
            p_gui.show(*window);
            usable<QPushButton>(window.get(), "m_btnPrint")->click();
        }) << QStringLiteral("invoice.pdf") << QStringLiteral("Error : impossible to print the report.");
    }
    void keepTheOldFile()
    {
        QFETCH(Writer, write);
        QFETCH(QString, fileName);
        QFETCH(QString, told);
        const QString folder = gui().path(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(fileName);

        // With room on the disk the window writes the file and tells no failure.
        QVERIFY(writeFileBytes(path, OldBytes));
        write(gui(), path);
        QVERIFY(!bytesOf(path).isEmpty() && bytesOf(path) != OldBytes);
        for (const ScriptedPrompt::Asked &asked : std::as_const(gui().prompt().asked))
            QVERIFY2(!asked.text.startsWith(told), qPrintable(asked.text));

        QVERIFY(writeFileBytes(path, OldBytes));
        gui().prompt().asked.clear();
        QVERIFY(withinFileSizeLimit(4, [&] {
            write(gui(), path);
            return true;
        }));
        QVERIFY(!gui().prompt().asked.isEmpty());
        QVERIFY2(gui().prompt().asked.last().text.startsWith(told), qPrintable(gui().prompt().asked.last().text));
        QCOMPARE(bytesOf(path), OldBytes);
        QCOMPARE(folderEntries(folder), QStringList{fileName});
    }
};

KELVOR_TEST(TestWritersOnAFullDisk)

} // namespace WritersOnAFullDiskTests
#include "tst_writersonafulldisk.moc"
