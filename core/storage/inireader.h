#pragma once
#include "kelvor2_export.h"

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;
class QTemporaryDir;

namespace KELVOR {

/** A thin reader over the toolkit's settings store in INI format; a key is addressed by its
 *  section and its name.
 *
 *  Files of the program's first version were written in Latin-1 and hold texts with
 *  unquoted commas: a file that is not valid UTF-8 is read as Latin-1, and an unquoted value
 *  holding a comma (which the store would split into a list) reads back verbatim, both
 *  through a readable copy in a private temporary folder. */
class KELVOR2_EXPORT IniReader
{
public:
    explicit IniReader(const QString &p_path);
    ~IniReader();

    IniReader(const IniReader &) = delete;
    IniReader &operator=(const IniReader &) = delete;

    /** Writes pending changes and reloads. */
    void sync();
    bool contains(const QString &p_section, const QString &p_key) const;
    /** The value as text, or p_defaultValue when the key is absent. */
    QString read(const QString &p_section, const QString &p_key,
                 const QString &p_defaultValue = QString()) const;
    QVariant readVariant(const QString &p_section, const QString &p_key,
                         const QString &p_defaultValue = QString()) const;
    void write(const QString &p_section, const QString &p_key, const QVariant &p_value);
    /** The first n (0, 1, 2, ...) for which the key of the section named p_prefix followed
     *  by n is empty or absent. */
    int getNumberOfCategoriesFile(const QString &p_prefix, const QString &p_key) const;

private:
    std::unique_ptr<QTemporaryDir> m_readableCopy;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace KELVOR
