/*
 * Runs a SourceEditor on small word files and reads back what it offers, how it indents and how
 * its margins are set. Completion is looked at from two sides: offered() asks the lexer's word
 * list directly, while typing() sends key presses to an editor on screen and looks for the open
 * list. Each test builds its own editor, so no state passes from one to the next, and a word file
 * is written before the editor that gets its path.
 */
#include "reporting/sourceeditor.h"

#include "support/gui/guitestcase.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerjavascript.h>

#include <QtTest>

namespace SourceEditorTests {

using namespace KelvorTest;

/** The source editor that the query console and the theme editor share: completion from
 *  its word list after one typed character, in the case the caller asks for; indentation
 *  of two; line numbers and folding in their margins. */
class TestSourceEditor : public GuiTestCase
{
    Q_OBJECT

private:
    /** The words the editor's list offers for what was typed. */
    static QStringList offered(SourceEditor &p_editor, const QString &p_typed)
    {
        QStringList words;
        // QScintilla takes the words before the cursor as a list and completes the last of them;
        // with one entry that is p_typed itself. The matches land in words without a popup being
        // opened.
        p_editor.lexer()->apis()->updateAutoCompletionList({p_typed}, words);
        return words;
    }

private Q_SLOTS:
    void completionWords_data()
    {
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("the words that start with what was typed, sorted")
            << true << "Cu" << QStringList{"Customer", "CustomerCat"};
        QTest::newRow("case-sensitive: another case offers nothing") << true << "cu" << QStringList();
        QTest::newRow("case-insensitive: another case offers them") << false << "cu" << QStringList{"Customer", "CustomerCat"};
        // An empty start matches every word, so this row shows the whole list: the file's empty
        // line gives no entry, and CustomerCat comes out without its blanks.
        QTest::newRow("blank lines and surrounding blanks are no words") << true << "" << QStringList{"Customer", "CustomerCat", "Order"};
    }

    void completionWords()
    {
        QFETCH(bool, caseSensitive);
        QFETCH(QString, typed);
        QFETCH(QStringList, words);
        // The file holds the words in the reverse of their sorted order, so the expected lists
        // also prove the sorting.
        const QString list = writeText(gui().folder(), QStringLiteral("words.txt"),
                                       QStringLiteral("Order\n\n  CustomerCat \nCustomer\n"));
        SourceEditor editor(new QsciLexerJavaScript, list, SourceEditor::monoFont(9), caseSensitive);
        QCOMPARE(offered(editor, typed), words);
    }

    void missingWordListOffersNothing()
    {
        SourceEditor editor(new QsciLexerCSS, gui().path(QStringLiteral("missing.txt")), SourceEditor::monoFont(), false);
        QCOMPARE(offered(editor, QString()), QStringList());
    }

    /** One typed character opens the completion list; Return keeps the indentation. */
    void typing()
    {
        const QString list = writeText(gui().folder(), QStringLiteral("words.txt"), QStringLiteral("Customer\nOrder\n"));
        SourceEditor editor(new QsciLexerJavaScript, list, SourceEditor::monoFont(9), true);
        QVERIFY(gui().show(editor));
        QCOMPARE(editor.autoCompletionThreshold(), 1);
        QCOMPARE(editor.autoCompletionSource(), QsciScintilla::AcsAPIs);
        QTest::keyClicks(&editor, QStringLiteral("C"));
        QVERIFY(editor.isListActive());
        // An open list would take the Return and Tab keys sent below for itself.
        editor.cancelList();

        editor.setText(QStringLiteral("if (a) {"));
        editor.setCursorPosition(0, 8);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClick(&editor, Qt::Key_Tab);
        // No word in the list starts with b, so no completion list is open to swallow the next
        // Return.
        QTest::keyClicks(&editor, QStringLiteral("b;"));
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(editor.indentationWidth(), 2);
        QCOMPARE(editor.indentation(1), 2);
        QCOMPARE(editor.indentation(2), 2);
    }

    void margins()
    {
        SourceEditor editor(new QsciLexerCSS, gui().path(QStringLiteral("none.txt")), SourceEditor::monoFont(), false);
        QVERIFY(editor.marginLineNumbers(1));
        // A margin set to show line numbers stays invisible at width 0, so the width is checked as
        // well.
        QVERIFY(editor.marginWidth(1) > 0);
        QCOMPARE(editor.folding(), QsciScintilla::CircledTreeFoldStyle);
        QCOMPARE(editor.braceMatching(), QsciScintilla::SloppyBraceMatch);
        QVERIFY(editor.isUtf8());
        QCOMPARE(editor.lexer()->defaultFont().family(), SourceEditor::monoFont().family());
    }
};

KELVOR_TEST(TestSourceEditor)

} // namespace SourceEditorTests
#include "tst_sourceeditor.moc"
