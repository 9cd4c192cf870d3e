#pragma once
#include <QList>
#include <QString>
#include <QStringList>

/** The kind of a plug-in, as its description file names it. */
enum class PluginType { Report = 0, Translation = 1, Help = 2, Other = 3 };

/** One file a plug-in placed in the program's data folder: its name and its folder,
 *  relative to that data folder. */
struct PluginFile
{
    QString name;
    QString path;
};

/** The description of one installed plug-in, read from its XML file in the data folder's
 *  "Plugins" folder: root `plugin` (attribute `type`), a `general` part (name, version,
 *  author, description) and a `content` part listing its files. A plain value.
 *
 *  Status after reading: 0 read, 100 no such file, 101 the file cannot be read, 200 the
 *  file is no plug-in description (not XML, another root, no `general` part). */
class PluginDescription
{
public:
    /** Reads the description at the path. */
    explicit PluginDescription(const QString &p_path);

    /** Reads the file again; whether it is a plug-in description. */
    bool load();

    bool isValid() const { return m_valid; }
    int getStatus() const { return m_status; }
    QString getPath() const { return m_path; }
    QString getName() const { return m_name; }
    QString getAuthor() const { return m_author; }
    QString getVersion() const { return m_version; }
    QString getDescription() const { return m_description; }
    PluginType getType() const { return m_type; }
    int getNumberOfFiles() const { return int(m_files.size()); }
    QList<PluginFile> getFiles() const { return m_files; }

    /** The file entries that do not name a place inside the data folder: an absolute path
     *  or name, a ".." step, a separator in the name, or a place that resolves (symbolic
     *  links followed) outside it. Each as "path/name". */
    QStringList refusedFiles(const QString &p_dataFolder) const;
    /** Removes the plug-in's files, in list order, then its description file; true when
     *  all are gone (a file already missing counts as gone). Nothing is removed when an
     *  entry is refused (see refusedFiles); the first file that cannot be removed stops the
     *  removal there. The description is no longer valid afterwards. */
    bool removeFiles(const QString &p_dataFolder);

    /** "report", "translation", "help" in any letter case; anything else is Other. */
    static PluginType typeFromText(const QString &p_text);
    /** "Report", "Translation", "Help", "Other" (also for a value out of range). */
    static QString typeToText(PluginType p_type);
    /** Installing from an archive is not offered: always a description of no file (status
     *  100, not valid), with *p_ok (may be null) false. */
    static PluginDescription installFromArchive(const QString &p_archive, bool *p_ok);

private:
    /** The place of the file in the data folder; empty when the entry is refused. */
    static QString resolvedFile(const PluginFile &p_file, const QString &p_dataFolder);

    QString m_path;
    bool m_valid = false;
    int m_status = 0;
    QString m_name;
    QString m_author;
    QString m_version;
    QString m_description;
    PluginType m_type = PluginType::Other;
    QList<PluginFile> m_files;
};
