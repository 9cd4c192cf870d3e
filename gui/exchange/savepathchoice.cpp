/*
 * Turns a file name picked in a dialog or typed by hand into the full path to write. Both entry
 * points end in `checked`, which completes the path first and puts the overwrite question second,
 * so that the question concerns the file that would really be written. An empty optional tells the
 * caller to write nothing.
 */
#include "exchange/savepathchoice.h"

#include "foundation/overwritequestion.h"
#include "foundation/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace {

/** The path to write: a relative one taken from the home folder, the suffix appended where
 *  the name does not end with it. */
QString pathToWrite(const QString &p_path, const QString &p_suffix)
{
    QString path = QDir::home().absoluteFilePath(p_path);
    // The comparison is case-sensitive: with the suffix .csv, out.csv stays as it is, while
    // out.CSV becomes out.CSV.csv.
    if (!path.endsWith(p_suffix))
        path += p_suffix;
    return path;
}

/** p_confirmed: the name the file dialog returned (and asked about), empty when none ran. */
std::optional<QString> checked(QWidget *p_parent, const QString &p_path, const QString &p_suffix,
                               const QString &p_overwriteTitle, const QString &p_confirmed)
{
    const QString path = pathToWrite(p_path, p_suffix);
    // Once a suffix was appended, `path` differs from `p_confirmed`: the file dialog's own
    // question was then about another name.
    if (!OverwriteQuestion::mayWrite(p_parent, p_overwriteTitle,
                                     QCoreApplication::translate(
                                         "SavePathChoice", "A file named %1 already exists. Are you sure you want to continue ?"),
                                     path, p_confirmed))
        return std::nullopt;
    return path;
}

} // namespace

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
    // A filter text not found in the list gives -1, raised here to 0, the first filter;
    // `p_filters` must therefore hold at least one entry.
    const int filter = int(qMax<qsizetype>(0, texts.indexOf(chosenFilter)));
    const std::optional<QString> ready = checked(p_parent, path, p_filters.at(filter).suffix, p_overwriteTitle, path);
    if (!ready)
        return std::nullopt;
    return SavePath{*ready, filter};
}

std::optional<QString> checkSavePath(QWidget *p_parent, const QString &p_path, const QString &p_suffix,
                                     const QString &p_overwriteTitle)
{
    return checked(p_parent, p_path, p_suffix, p_overwriteTitle, QString());
}
