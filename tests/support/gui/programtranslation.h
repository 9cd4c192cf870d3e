#pragma once
#include "foundation/installpaths.h"

#include <QCoreApplication>
#include <QTranslator>

namespace KelvorTest {

/** The program's translation of a language (translations/kelvor_<language>.ts, built into
 *  the staged data folder), installed while this lives: the texts as the person reads them
 *  where the source's own need mending. */
class ProgramTranslation
{
public:
    explicit ProgramTranslation(const QString &p_language = QStringLiteral("en"))
    {
        m_installed = m_translator.load(QStringLiteral("kelvor_") + p_language, InstallPaths::translationsFolder())
                      && QCoreApplication::installTranslator(&m_translator);
    }
    ~ProgramTranslation()
    {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_translator);
    }
    ProgramTranslation(const ProgramTranslation &) = delete;
    ProgramTranslation &operator=(const ProgramTranslation &) = delete;

    /** False when the staged folder holds no such translation. */
    bool isInstalled() const { return m_installed; }

private:
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace KelvorTest
