/*
 * Drives the theme editor through its buttons, keys and close box, and checks both what it shows
 * and what lies in the themes folder. prepare() writes a standard sheet and opens an editor on it
 * for each test, and tidy() destroys that editor. Answers to the prompts are queued before the
 * click that raises them, in the order the questions come, and questions() then gives back the
 * texts asked. Tests that need a theme on disk first create the folder, then the file.
 */
#include "reporting/frmthemecreator.h"
#include "reporting/sourceeditor.h"

#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace ThemeEditorTests {

using namespace KelvorTest;

namespace {

// Serves twice: as the content of the standard sheet and as the text a new theme must start with.
const QString Template = QStringLiteral("body { color: black; }\n");
const QString Question = QStringLiteral("The current theme has been modified.\nDo you want to save your changes or discard them ?");

} // namespace

/** The report theme editor: a new theme reaches its file only when saved; every way of
 *  leaving a changed theme asks Save, Discard or Cancel, and a save that fails stops it;
 *  names that would leave the themes folder are refused. */
class TestThemeEditor : public GuiTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<frmThemeCreator> m_editor;

    QString themes() { return gui().path(QStringLiteral("Themes")); }
    QString theme(const QString &p_name) { return QDir(themes()).filePath(p_name); }
    SourceEditor *text() const { return named<SourceEditor>(m_editor.get(), "m_editor"); }
    // The default for p_where is evaluated at the call, so it carries the line of the test that
    // clicked and not of this helper.
    void click(const char *p_button, std::source_location p_where = std::source_location::current())
    {
        if (auto *button = usable<QPushButton>(m_editor.get(), p_button, p_where))
            button->click();
    }
    /** A new theme of that name, loaded in the editor. */
    void newTheme(const QString &p_name)
    {
        // Queued first, because the click runs the name prompt before it returns.
        gui().prompt().answer(p_name);
        click("m_btnNew");
    }
    // The texts of everything asked so far, oldest first. The prompt for a name or a file counts
    // too, so it comes before any later question.
    QStringList questions()
    {
        QStringList texts;
        for (const auto &asked : gui().prompt().asked)
            texts << asked.text;
        return texts;
    }

protected:
    void prepare() override
    {
        writeText(gui().folder(), QStringLiteral("std.css"), Template);
        m_editor = std::make_unique<frmThemeCreator>(nullptr, themes(), gui().path(QStringLiteral("std.css")));
        QVERIFY(gui().show(*m_editor));
    }
    void tidy() override
    {
        m_editor.reset();
    }

private Q_SLOTS:

    void newThemeIsWrittenOnSave()
    {
        newTheme(QStringLiteral("Blue"));
        QCOMPARE(text()->text(), Template);
        // The name was typed as Blue; the editor adds the suffix.
        QCOMPARE(named<QLabel>(m_editor.get(), "m_themeLabel")->text(), QStringLiteral("Blue.css"));
        QVERIFY(!QFile::exists(theme(QStringLiteral("Blue.css"))));
        // Unchanged: closing asks nothing and writes nothing.
        QVERIFY(m_editor->close());
        // The one entry is the prompt for the name, so closing added none.
        QVERIFY(gui().prompt().asked.size() == 1);
        QVERIFY(!QFile::exists(theme(QStringLiteral("Blue.css"))));

        // Closing only hid the editor; it still belongs to m_editor and keeps its theme loaded, so
        // the test goes on with it.
        m_editor->show();
        text()->setText(QStringLiteral("h1 { color: blue; }"));
        click("m_btnSave");
        QCOMPARE(readBytes(theme(QStringLiteral("Blue.css"))), QByteArray("h1 { color: blue; }"));
        QVERIFY(!m_editor->isModified());
    }

    /** A changed theme asks before it goes: Save writes, Discard drops, Cancel keeps it
     *  all, and Escape asks like the close box. */
    void leaving_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QByteArray>("file");
        // Three ways times three answers make nine rows. Only Save changes the file, from "old" to
        // "p { }"; only Cancel leaves gone false.
        for (const char *way : {"close box", "Escape", "unload"}) {
            QTest::addRow("%s, Save", way) << way << int(QMessageBox::Save) << true << QByteArray("p { }");
            QTest::addRow("%s, Discard", way) << way << int(QMessageBox::Discard) << true << QByteArray("old");
            QTest::addRow("%s, Cancel", way) << way << int(QMessageBox::Cancel) << false << QByteArray("old");
        }
    }

    void leaving()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, gone);
        QFETCH(QByteArray, file);
        // writeText() gets the folder only once mkpath() has made it, since prepare() does not
        // create it.
        writeText(QDir().mkpath(themes()) ? themes() : QString(), QStringLiteral("Old.css"), QStringLiteral("old"));
        gui().prompt().answer(QStringLiteral("Old.css"));
        click("m_btnOpen");
        // Now the text differs from the file, which is what makes the editor ask on leaving.
        text()->setText(QStringLiteral("p { }"));
        gui().prompt().answer(QMessageBox::StandardButton(answer));
        if (way == QLatin1String("close box"))
            m_editor->close();
        else if (way == QLatin1String("Escape"))
            QTest::keyClick(m_editor.get(), Qt::Key_Escape);
        else
            click("m_btnUnload");
        QCOMPARE(questions().last(), Question);
        QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("KELVOR++"));
        QCOMPARE(readBytes(theme(QStringLiteral("Old.css"))), file);
        // Unloading leaves the window open, so there a disabled text field tells that the theme is
        // gone; the other two ways hide the window itself.
        if (way == QLatin1String("unload"))
            QCOMPARE(text()->isEnabled(), !gone);
        else
            QCOMPARE(m_editor->isVisible(), !gone);
        if (!gone)
            QCOMPARE(text()->text(), QStringLiteral("p { }"));
    }

    /** A save that fails inside the question stops the step as Cancel would. */
    void failedSaveStops()
    {
        newTheme(QStringLiteral("Red"));
        text()->setText(QStringLiteral("p { color: red; }"));
        // A folder where the file should go: it cannot be written.
        QVERIFY(QDir().mkpath(theme(QStringLiteral("Red.css"))));
        // Save is chosen, the write fails on the folder, and the error becomes the last text
        // asked. The window must stay up with the edited text, which exists nowhere else.
        gui().prompt().answer(QMessageBox::Save);
        m_editor->close();
        QVERIFY(m_editor->isVisible());
        QVERIFY(questions().last().startsWith(QStringLiteral("Error : unable to open the file.")));
        QCOMPARE(text()->text(), QStringLiteral("p { color: red; }"));
    }

    void deleteThenSaveWritesAgain()
    {
        writeText(QDir().mkpath(themes()) ? themes() : QString(), QStringLiteral("Green.css"), QStringLiteral("old"));
        gui().prompt().answer(QStringLiteral("Green.css"));
        click("m_btnOpen");
        text()->setText(QStringLiteral("new"));
        // Two answers for one click: Yes confirms the deletion, then Save answers the question
        // about the unsaved text. The file therefore ends up holding "new" although it was just
        // deleted.
        gui().prompt().answer(QMessageBox::Yes).answer(QMessageBox::Save);
        click("m_btnDelete");
        // mid(1) skips the prompt in which Green.css was chosen.
        QCOMPARE(questions().mid(1),
                 (QStringList{"Are you sure you want to delete the current theme ? Note that this action cannot be undone.", Question}));
        QCOMPARE(readBytes(theme(QStringLiteral("Green.css"))), QByteArray("new"));
        QVERIFY(!text()->isEnabled());
    }

    void namesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString path = QStringLiteral("Error : a theme name cannot hold a path separator, '..' or a control character.");
        QTest::newRow("empty") << "" << "Error : the theme name cannot be empty.";
        QTest::newRow("a slash") << "../evil" << path;
        QTest::newRow("a backslash") << "a\\b" << path;
        // The row with ../evil holds two dots as well, but also a slash; this one has the dots
        // alone, so it shows that they are refused by themselves.
        QTest::newRow("two dots") << "a..b" << path;
        QTest::newRow("a control character") << "a\tb" << path;
        // Typed without a suffix, yet it collides with Taken.css, so the check must look at the
        // completed file name.
        QTest::newRow("an existing theme") << "Taken" << "Error : a theme named 'Taken' already exists.";
    }

    void namesRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        writeText(QDir().mkpath(themes()) ? themes() : QString(), QStringLiteral("Taken.css"), QStringLiteral("x"));
        newTheme(name);
        QCOMPARE(questions().last(), refusal);
        QVERIFY(!text()->isEnabled());
        // The folder must hold the same single file as before, so a refused name leaves nothing
        // behind.
        QCOMPARE(QDir(themes()).entryList(QDir::Files), QStringList{QStringLiteral("Taken.css")});
    }

    void missingStandardSheetGivesAnEmptyTheme()
    {
        // Replaces the editor from prepare() with one whose standard sheet was never written. A
        // new theme must still open, ready for typing, only without any text.
        m_editor = std::make_unique<frmThemeCreator>(nullptr, themes(), gui().path(QStringLiteral("missing.css")));
        QVERIFY(gui().show(*m_editor));
        newTheme(QStringLiteral("Bare"));
        QVERIFY(text()->isEnabled());
        QCOMPARE(text()->text(), QString());
    }

    void screenshot()
    {
        newTheme(QStringLiteral("Report"));
        shoot(*m_editor, QStringLiteral("reporting/themeeditor"));
    }
};

KELVOR_TEST(TestThemeEditor)

} // namespace ThemeEditorTests
#include "tst_themeeditor.moc"
