/*
 * Finds the help document for the language of the settings, falls back to the English one, and
 * hands it to the desktop's viewer. The two failures, a missing file and a viewer that did not
 * start, end in the same message box with different texts.
 */
#include "shell/helpcontents.h"

#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

// Puts the texts below in the MainWindow translation context, where their translations are looked
// up.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

} // namespace

QString HelpContents::document(const QString &p_folder, const QString &p_language)
{
    const QDir folder(p_folder);
    const QString own = folder.filePath(QStringLiteral("help_%1.pdf").arg(p_language));
    return QFile::exists(own) ? own : folder.filePath(QStringLiteral("help_en.pdf"));
}

void HelpContents::show(QWidget *p_parent)
{
    show(p_parent, InstallPaths::shareFolder() + QStringLiteral("help/"));
}

void HelpContents::show(QWidget *p_parent, const QString &p_folder)
{
    const QString path = document(p_folder, SettingKeys::Language.value());
    QString problem;
    // Checked again because document returns the English path without testing it.
    if (!QFile::exists(path))
        problem = Text::tr("The help document \"%1\" is not installed.");
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        problem = Text::tr("No program of this computer could show the help document \"%1\".");
    if (!problem.isEmpty())
        Prompt::ask(p_parent, QMessageBox::Information, Text::tr("Help Contents"),
                    problem.arg(QDir::toNativeSeparators(path)), QMessageBox::Ok);
}
