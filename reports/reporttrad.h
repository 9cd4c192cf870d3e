#pragma once
#include "zov2_export.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace KELVOR {

/** The translations of report strings for the user's language: the names of installed
 *  reports and the texts report code passes to `tr`. Every string asked for joins the
 *  table with itself as translation, so the table grows into the list of what needs
 *  translating; the translation editor fills in the translations.
 *
 *  The table lives in memory and reaches its file ("reports_<language>.trad" in the
 *  translations folder) only through `sync()`. A missing, foreign (wrong magic), newer
 *  (version above 120) or truncated file gives an empty table. One instance serves the
 *  process; it may be used from the GUI thread and the query console's worker thread at
 *  once (every member locks). */
class ZOV2_EXPORT ReportTrad
{
public:
    /** Makes the process's instance for the language and the folder (a path ending in a
     *  slash) and loads its file. A later call points the same instance at the new
     *  language and folder and reloads, so pointers to the instance stay valid. */
    static ReportTrad *setupTrad(const QString &p_language, const QString &p_folder);
    /** Null before `setupTrad`. */
    static ReportTrad *getInstance();

    /** The file is p_folder + "reports_" + p_language + ".trad"; loads it. */
    ReportTrad(const QString &p_language, const QString &p_folder);

    /** The translation of the source string; a string not in the table is added with
     *  itself as translation and returned unchanged. The file is not written. */
    QString translate(const QString &p_source);
    /** Inserts the pair, replacing the translation of a source already present. */
    void addTraduction(const QString &p_source, const QString &p_translation);
    /** Sets the translation of the source, adding it when missing. In memory only. */
    void modifyTraduction(const QString &p_source, const QString &p_translation);
    /** A copy of the table (shared until changed): safe to read while another thread
     *  adds strings. */
    QHash<QString, QString> getAllTraductions() const;
    /** Every source string, in table order. */
    QStringList getListOriginal() const;
    /** The file this table is read from and written to. */
    QString getPath() const;
    /** The language the table translates into, as `setupTrad` named it ("en", "fr"...). */
    QString language() const;

    /** Writes the whole table to the file through a temporary file, so that a failed
     *  write leaves the old file whole. False when the file could not be written. */
    bool sync() const;
    /** Replaces the table by the file's contents (see the class note for bad files). */
    void loadStrings();

private:
    static QString pathFor(const QString &p_language, const QString &p_folder);

    mutable QMutex m_mutex;
    QHash<QString, QString> m_table;
    QString m_path;
    QString m_language;
};

} // namespace KELVOR
