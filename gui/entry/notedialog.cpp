/*
 * Builds the dialog on the stack, runs it modally and reads the text before dialog and editor are
 * destroyed on return.
 */
#include "entry/notedialog.h"

#include "foundation/installpaths.h"
#include "foundation/kelvordialog.h"
#include "foundation/prompt.h"

#include <QTextEdit>

std::optional<QString> editNote(QWidget *p_parent, const QString &p_header, const QString &p_note)
{
    KELVORDialog dialog(KELVORDialog::IconMode::Shown, KELVORDialog::ButtonSet::OkCancel, nullptr, p_parent);
    dialog.setObjectName(QStringLiteral("noteDialog"));
    dialog.setHeaderText(p_header);
    dialog.setWindowTitle(p_header);
    dialog.setHeaderPixmap(InstallPaths::icon(QStringLiteral("modify.png")).pixmap(48, 48));
    auto *editor = new QTextEdit;
    editor->setObjectName(QStringLiteral("txtNote"));
    // Pasted formatting is dropped, so the editor shows just what toPlainText returns.
    editor->setAcceptRichText(false);
    editor->setPlainText(p_note);
    dialog.setCentralWidget(editor);
    editor->setFocus();
    QObject::connect(&dialog, &KELVORDialog::btnOKClicked, &dialog, &QDialog::accept);
    QObject::connect(&dialog, &KELVORDialog::btnCancelClicked, &dialog, &QDialog::reject);
    if (Prompt::execFitted(dialog) != QDialog::Accepted)
        return std::nullopt;
    // An emptied editor gives an empty string, not nullopt, so the caller can tell clearing from
    // cancelling.
    return editor->toPlainText();
}
