/*
 * Parses a plug-in's XML description into a value object and deletes the files it lists. The
 * constructor runs load(), which gathers the fields in a copy and takes them over only when the
 * whole document is well formed and has a general part. removeFiles() first lets refusedFiles()
 * check the complete list, then deletes entry by entry, with the description last. Both turn an
 * entry into a path through resolvedFile(), where an empty result means refusal.
 */
#include "setup/plugindescription.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Unscoped, so that the values convert straight to the int that getStatus() returns.
enum Status { Read = 0, Missing = 100, Unreadable = 101, NotADescription = 200 };

/** Walks the children of the element just opened, handing each child element to
 *  p_element (which reads it to its end). The first child that is neither an element nor
 *  blank text (a comment, an instruction, text) ends the walk: the elements after it are
 *  skipped. Returns at the element's end. */
template <class Element> void readChildElements(QXmlStreamReader &p_xml, Element p_element)
{
    // Once set, it stays set until the parent element ends: later child elements are consumed but
    // no longer handed on.
    bool stopped = false;
    while (!p_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = p_xml.readNext();
        // The callback must consume its child completely. Otherwise the child's own end tag would
        // arrive here and end the walk too early. Invalid is the reader's token after a parse
        // error.
        if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::Invalid)
            return;
        if (token == QXmlStreamReader::StartElement) {
            if (stopped)
                p_xml.skipCurrentElement();
            else
                p_element(p_xml);
            continue;
        }
        // Indentation between elements does not stop the walk, but a CDATA section does, even a
        // blank one.
        if (token == QXmlStreamReader::Characters && p_xml.isWhitespace() && !p_xml.isCDATA())
            continue;
        stopped = true;
    }
}

// The added slash keeps a sibling with the same beginning out: "/data2/x" is not inside "/data".
// The folder itself does not count as inside either.
bool insideFolder(const QString &p_path, const QString &p_folder)
{
    return p_path.startsWith(p_folder + QLatin1Char('/'));
}

} // namespace

PluginDescription::PluginDescription(const QString &p_path) : m_path(p_path)
{
    m_valid = load();
}

// A failed reload clears the valid flag and sets the status, but leaves the name, type and file
// list of the earlier reading in place.
bool PluginDescription::load()
{
    m_valid = false;
    m_status = Read;
    if (!QFileInfo::exists(m_path)) {
        m_status = Missing;
        return false;
    }
    QFile file(m_path);
    // A folder exists but is no regular file, so it ends here as Unreadable and not as Missing.
    if (!QFileInfo(m_path).isFile() || !file.open(QIODevice::ReadOnly)) {
        m_status = Unreadable;
        return false;
    }

    QXmlStreamReader xml(&file);
    xml.setNamespaceProcessing(true);
    // Collects the values apart from this object until the whole document has been accepted.
    PluginDescription read(*this);
    // Entries are appended below, so without this a second load() would list the files twice.
    read.m_files.clear();
    bool general = false;
    if (xml.readNextStartElement() && xml.name() == QLatin1String("plugin")) {
        read.m_type = typeFromText(xml.attributes().value(QLatin1String("type")).toString());
        // Each branch must read its element to the end, because the next call continues from
        // there. The loop ends at the end tag of the root or at an error.
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("general")) {
                general = true;
                readChildElements(xml, [&read](QXmlStreamReader &p_xml) {
                    const QString tag = p_xml.name().toString();
                    // Text inside nested elements is joined in: "My <b>tool</b>" gives "My tool".
                    // Unknown tags are read as well, since this call is what moves the reader past
                    // the element. If a tag is repeated, the last one wins.
                    const QString text = p_xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    if (tag == QLatin1String("name"))
                        read.m_name = text;
                    else if (tag == QLatin1String("version"))
                        read.m_version = text;
                    else if (tag == QLatin1String("author"))
                        read.m_author = text;
                    else if (tag == QLatin1String("description"))
                        read.m_description = text;
                });
            } else if (xml.name() == QLatin1String("content")) {
                readChildElements(xml, [&read](QXmlStreamReader &p_xml) {
                    if (p_xml.name() == QLatin1String("file")) {
                        const QXmlStreamAttributes attributes = p_xml.attributes();
                        const PluginFile entry{attributes.value(QLatin1String("name")).toString(),
                                               attributes.value(QLatin1String("path")).toString()};
                        // An entry without a name is dropped. An empty path is kept and stands for
                        // the data folder itself.
                        if (!entry.name.isEmpty())
                            read.m_files.append(entry);
                    }
                    p_xml.skipCurrentElement();
                });
            } else {
                xml.skipCurrentElement();
            }
        }
    } else {
        general = false;
    }
    // The rest of the document must be well formed too.
    while (!xml.atEnd())
        xml.readNext();
    // Checked before the general part, as an error near the end of the document also rejects
    // values that were already read.
    if (xml.hasError() && xml.error() != QXmlStreamReader::NoError) {
        m_status = NotADescription;
        return false;
    }
    if (!general) {
        m_status = NotADescription;
        return false;
    }
    m_name = read.m_name;
    m_version = read.m_version;
    m_author = read.m_author;
    m_description = read.m_description;
    m_type = read.m_type;
    m_files = read.m_files;
    m_valid = true;
    return true;
}

// Checks the entry's text first, then where the file system really leads. With the data folder
// "/data", path "Reports" and name "a.js" give "/data/Reports/a.js" when no links are involved.
QString PluginDescription::resolvedFile(const PluginFile &p_file, const QString &p_dataFolder)
{
    const auto unsafe = [](const QString &p_text) {
        // Splitting at both kinds of slash compares whole steps: "a/../b" is refused, while "a..b"
        // passes. Control characters are refused as well.
        return QDir::isAbsolutePath(p_text) || p_text.split(QRegularExpression(QStringLiteral("[/\\\\]"))).contains(QStringLiteral(".."))
               || std::any_of(p_text.cbegin(), p_text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    };
    if (unsafe(p_file.path) || unsafe(p_file.name) || p_file.name.contains(QLatin1Char('/'))
        || p_file.name.contains(QLatin1Char('\\')) || p_file.name == QLatin1String("."))
        return QString();
    // The canonical path is empty when the data folder does not exist, so then every entry is
    // refused.
    const QString root = QFileInfo(p_dataFolder).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(p_dataFolder + QLatin1Char('/') + p_file.path);
    // The folder as the file system resolves it, links included.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realFolder.isEmpty())
        return folder + QLatin1Char('/') + p_file.name; // nothing there: nothing to remove
    // The data folder itself is allowed, for entries with an empty path.
    if (realFolder != root && !insideFolder(realFolder, root))
        return QString();
    const QString file = realFolder + QLatin1Char('/') + p_file.name;
    const QFileInfo info(file);
    // A link whose target lies outside the data folder is refused. A dangling link has no
    // canonical path and passes, so the link itself can be removed.
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty() && !insideFolder(target, root))
            return QString();
    }
    return file;
}

QStringList PluginDescription::refusedFiles(const QString &p_dataFolder) const
{
    QStringList refused;
    for (const PluginFile &file : m_files) {
        if (resolvedFile(file, p_dataFolder).isEmpty())
            refused << file.path + QLatin1Char('/') + file.name;
    }
    return refused;
}

// The object becomes invalid whatever the outcome, also when an entry is refused and nothing has
// been deleted.
bool PluginDescription::removeFiles(const QString &p_dataFolder)
{
    m_valid = false;
    if (!refusedFiles(p_dataFolder).isEmpty())
        return false;
    for (const PluginFile &entry : std::as_const(m_files)) {
        const QString file = resolvedFile(entry, p_dataFolder);
        const QFileInfo info(file);
        // exists() follows links and is false for a dangling one, hence the second test: such a
        // link still has to be removed.
        if (!info.exists() && !info.isSymLink())
            continue;
        // An entry that names a folder stops the removal, just as a failed deletion does.
        if (info.isDir() || !QFile::remove(file))
            return false;
    }
    // Comes last, so a removal that stopped halfway still has its description with the list of
    // files.
    return QFile::remove(m_path);
}

PluginType PluginDescription::typeFromText(const QString &p_text)
{
    const QString keyword = p_text.toLower();
    if (keyword == QLatin1String("report"))
        return PluginType::Report;
    if (keyword == QLatin1String("translation"))
        return PluginType::Translation;
    if (keyword == QLatin1String("help"))
        return PluginType::Help;
    return PluginType::Other;
}

QString PluginDescription::typeToText(PluginType p_type)
{
    switch (p_type) {
    case PluginType::Report: return QStringLiteral("Report");
    case PluginType::Translation: return QStringLiteral("Translation");
    case PluginType::Help: return QStringLiteral("Help");
    case PluginType::Other: break;
    }
    return QStringLiteral("Other");
}

PluginDescription PluginDescription::installFromArchive(const QString &p_archive, bool *p_ok)
{
    Q_UNUSED(p_archive);
    if (p_ok)
        *p_ok = false;
    return PluginDescription(QString());
}
