#include "reporting/sourceeditor.h"

#include "foundation/programfont.h"

#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexer.h>

#include <QFile>
#include <QTextStream>

namespace {

/** The completion words of a word list file, offered in the editor's own thread: the
 *  component's prepared word lists are made by a thread of their own, which may outlive
 *  an editor closed at once. */
class WordList : public QsciAbstractAPIs
{
public:
    WordList(QsciLexer *p_lexer, const QString &p_file, bool p_caseSensitive)
        : QsciAbstractAPIs(p_lexer), m_caseSensitive(p_caseSensitive)
    {
        QFile file(p_file);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString word = in.readLine().trimmed();
            if (!word.isEmpty())
                m_words << word;
        }
        m_words.sort();
    }

    void updateAutoCompletionList(const QStringList &p_context, QStringList &p_list) override
    {
        const QString typed = p_context.isEmpty() ? QString() : p_context.last();
        const Qt::CaseSensitivity sensitivity = m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (const QString &word : std::as_const(m_words)) {
            if (word.startsWith(typed, sensitivity))
                p_list << word;
        }
    }
    QStringList callTips(const QStringList &, int, QsciScintilla::CallTipsStyle, QList<int> &) override { return {}; }

private:
    QStringList m_words;
    bool m_caseSensitive;
};

} // namespace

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
    p_lexer->setAPIs(new WordList(p_lexer, p_wordListFile, p_caseSensitiveCompletion));

    setAutoCompletionSource(QsciScintilla::AcsAPIs);
    setAutoCompletionCaseSensitivity(p_caseSensitiveCompletion);
    setAutoCompletionThreshold(1);
    setBraceMatching(QsciScintilla::SloppyBraceMatch);
    setAutoIndent(true);
    setIndentationWidth(2);
    setLexer(p_lexer);
}

QFont SourceEditor::monoFont(qreal p_usualPoints)
{
    // The editor paints with its lexer's font, which inherits nothing: its size is set here.
    QFont font = ProgramFont::sized(QFont(QStringLiteral("mono")), p_usualPoints);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}
