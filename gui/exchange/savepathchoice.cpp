#include "exchange/savepathchoice.h"

#include "foundation/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

std::optional<SavePath> chooseSavePath(QWidget *p_parent, const QString &p_caption, const QList<SaveFilter> &p_filters,
                                       const QString &p_overwriteTitle)
{
    QStringList texts;
    for (const SaveFilter &filter : p_filters)
        texts << filter.text;
    QString chosenFilter;
    const QString path = Prompt::current().saveFileName(p_parent, p_caption, QDir::homePath(),
                                                        texts.join(QStringLiteral(";;")), &chosenFilter);
    if (path.isEmpty())
        return std::nullopt;
    const int filter = int(qMax<qsizetype>(0, texts.indexOf(chosenFilter)));
    const std::optional<QString> checked = checkSavePath(p_parent, path, p_filters.at(filter).suffix, p_overwriteTitle);
    if (!checked)
        return std::nullopt;
    return SavePath{*checked, filter};
}

std::optional<QString> checkSavePath(QWidget *p_parent, const QString &p_path, const QString &p_suffix,
                                     const QString &p_overwriteTitle)
{
    QString path = QDir::home().absoluteFilePath(p_path);
    if (!path.endsWith(p_suffix))
        path += p_suffix;
    if (QFileInfo::exists(path)
        && Prompt::ask(p_parent, QMessageBox::Question, p_overwriteTitle,
                       QCoreApplication::translate("SavePathChoice",
                                                   "A file named %1 already exists. Are you sure you want to continue ?")
                           .arg(path),
                       QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return std::nullopt;
    return path;
}
