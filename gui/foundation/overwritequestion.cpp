/*
 * Goes from the answers that need nobody to the one that does: a free name, a confirmed file, then
 * the question.
 */
#include "foundation/overwritequestion.h"

#include "foundation/prompt.h"

#include <QFileInfo>

bool OverwriteQuestion::mayWrite(QWidget *p_parent, const QString &p_title, const QString &p_question,
                                 const QString &p_file, const QString &p_confirmed)
{
    const QFileInfo file(p_file);
    if (!file.exists())
        return true;
    // Both paths are made absolute first, so a relative and a full spelling of one file match.
    if (!p_confirmed.isEmpty() && QFileInfo(p_confirmed).absoluteFilePath() == file.absoluteFilePath())
        return true;
    return Prompt::ask(p_parent, QMessageBox::Question, p_title, p_question.arg(p_file), QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}
