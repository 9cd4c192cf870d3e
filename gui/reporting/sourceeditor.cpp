#include "reporting/sourceeditor.h"

#include <Qsci/qsciapis.h>
#include <Qsci/qscilexer.h>

SourceEditor::SourceEditor(QsciLexer *p_lexer, const QString &p_wordListFile, const QFont &p_font,
                           bool p_caseSensitiveCompletion, QWidget *p_parent)
    : QsciScintilla(p_parent)
{
    setUtf8(true);
    setMarginLineNumbers(1, true);
    setMarginWidth(1, QStringLiteral("000"));
    setFolding(QsciScintilla::CircledTreeFoldStyle, 2);

    p_lexer->setParent(this);
    p_lexer->setDefaultFont(p_font);
    p_lexer->setFont(p_font);
    auto *words = new QsciAPIs(p_lexer);
    words->load(p_wordListFile);
    words->prepare();
    p_lexer->setAPIs(words);

    setAutoCompletionSource(QsciScintilla::AcsAPIs);
    setAutoCompletionCaseSensitivity(p_caseSensitiveCompletion);
    setAutoCompletionThreshold(1);
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
    setAutoIndent(true);
    setIndentationWidth(2);
    setLexer(p_lexer);
}

QFont SourceEditor::monoFont(int p_pointSize)
{
    QFont font(QStringLiteral("mono"));
    font.setStyleHint(QFont::TypeWriter);
    if (p_pointSize > 0)
        font.setPointSize(p_pointSize);
    return font;
}
