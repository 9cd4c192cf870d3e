#pragma once
#include <QList>
#include <QString>

#include <optional>

class QWidget;

/** A filter of a save dialog: its text ("CSV File (*.csv)") and the suffix it gives a name. */
struct SaveFilter
{
    QString text;
    QString suffix;
};

/** The file an export writes, as the person chose it. */
struct SavePath
{
    QString path;
    /** The filter chosen, as an index of the filters given. */
    int filter = 0;
};

/** Asks where to write a file, starting in the home folder, and makes the answer ready as
 *  checkSavePath does with the chosen filter's suffix, except that the file the dialog
 *  returned is not asked about again (the dialog did). Nothing when the dialog was
 *  cancelled or the person said No. */
std::optional<SavePath> chooseSavePath(QWidget *p_parent, const QString &p_caption, const QList<SaveFilter> &p_filters,
                                       const QString &p_overwriteTitle);
/** A path the person typed, made ready to write: a relative one is taken from the home
 *  folder (where the file dialog starts), the suffix is appended to a name that does not
 *  end with it (compared case-sensitively), and an existing file is replaced only when the
 *  person says Yes (no file dialog has asked). Nothing when the person said No. */
std::optional<QString> checkSavePath(QWidget *p_parent, const QString &p_path, const QString &p_suffix,
                                     const QString &p_overwriteTitle);
