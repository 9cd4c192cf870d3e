#pragma once
#include <Qsci/qsciscintilla.h>

class QsciLexer;

/** The source editor of the query console and the report theme editor: UTF-8 text, line
 *  numbers in margin 1, circled-tree folding in margin 2, the lexer drawn in one font for
 *  every style, completion from a word list file (one word a line) offered after one
 *  character, sloppy brace matching, automatic indentation of width 2. A missing word list
 *  leaves the editor without completion words. */
class SourceEditor : public QsciScintilla
{
    Q_OBJECT

public:
    /** Takes the lexer over. */
    SourceEditor(QsciLexer *p_lexer, const QString &p_wordListFile, const QFont &p_font,
                 bool p_caseSensitiveCompletion, QWidget *p_parent = nullptr);

    /** The "mono" family with the typewriter hint, p_usualPoints at the program's usual 10
     *  points (see ProgramFont::points). */
    static QFont monoFont(qreal p_usualPoints = 10);
};
