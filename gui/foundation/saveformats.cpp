/*
 * Turns a list of formats into the filter text of a save dialog and the dialog's answer back into
 * a format and a file name. The entry text is the link between the two: `entry` builds it,
 * `filter` joins it, and `formatOf` finds the format again by comparing it whole. `ask` runs
 * `choose` and then `mayWrite`, while `typed` skips the dialog and goes straight to the overwrite
 * question.
 */
#include "foundation/saveformats.h"

#include "foundation/overwritequestion.h"
#include "foundation/prompt.h"
#include <QDir>
#include <QStringList>

QString SaveFormats::entry(int p_format) const
{
    const Format &format = m_formats.at(p_format);
    // Label "PDF" with suffix ".pdf" gives "PDF (*.pdf)".
    return format.label + QStringLiteral(" (*") + format.suffix + QLatin1Char(')');
}

QString SaveFormats::filter() const
{
    QStringList entries;
    for (int i = 0; i < m_formats.size(); ++i)
        entries << entry(i);
    return entries.join(QStringLiteral(";;"));
}

int SaveFormats::formatOf(const QString &p_entry) const
{
    for (int i = 0; i < m_formats.size(); ++i) {
        // Of two formats with the same label and suffix, the first is found.
        if (entry(i) == p_entry)
            return i;
    }
    return -1;
}

QString SaveFormats::nameFor(const QString &p_name, int p_format) const
{
    if (p_format < 0 || p_format >= m_formats.size())
        return p_name;
    const QString &suffix = m_formats.at(p_format).suffix;
    return p_name.endsWith(suffix, Qt::CaseSensitive) ? p_name : p_name + suffix;
}

std::optional<SaveFormats::Choice> SaveFormats::choose(QWidget *p_parent, const QString &p_caption,
                                                        const QString &p_folder) const
{
    // Needs at least one format: `at(0)` must exist.
    QString selected = entry(0);
    const QString name = Prompt::current().saveFileName(p_parent, p_caption, p_folder, filter(), &selected);
    if (name.isEmpty())
        return std::nullopt;
    const int format = formatOf(selected);
    // Both names are kept, since `mayWrite` needs the one the dialog returned beside the one with
    // the suffix.
    return Choice{nameFor(name, format), format, name};
}

bool SaveFormats::mayWrite(QWidget *p_parent, const QString &p_caption, const QString &p_question, const Choice &p_choice)
{
    return OverwriteQuestion::mayWrite(p_parent, p_caption, p_question, p_choice.file, p_choice.chosen);
}

std::optional<SaveFormats::Choice> SaveFormats::ask(QWidget *p_parent, const QString &p_caption,
                                                     const QString &p_folder, const QString &p_overwriteQuestion,
                                                     const QString &p_questionTitle) const
{
    const auto choice = choose(p_parent, p_caption, p_folder);
    const QString title = p_questionTitle.isEmpty() ? p_caption : p_questionTitle;
    if (!choice || !mayWrite(p_parent, title, p_overwriteQuestion, *choice))
        return std::nullopt;
    return choice;
}

std::optional<QString> SaveFormats::typed(QWidget *p_parent, const QString &p_path, int p_format,
                                          const QString &p_folder, const QString &p_overwriteQuestion,
                                          const QString &p_questionTitle) const
{
    // An absolute path ignores p_folder. The suffix comes before the question, so that the user is
    // asked about the very file to be written.
    const QString path = nameFor(QDir(p_folder).absoluteFilePath(p_path), p_format);
    if (!OverwriteQuestion::mayWrite(p_parent, p_questionTitle, p_overwriteQuestion, path))
        return std::nullopt;
    return path;
}
