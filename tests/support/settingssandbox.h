#pragma once
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace KelvorTest {

/** A user settings store of the test's own: while it lives, every QSettings of the user scope
 *  (native or INI format) keeps its file in a fresh temporary folder, as XDG_CONFIG_HOME
 *  would place it. */
class SettingsSandbox
{
public:
    SettingsSandbox()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder.path());
    }

    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

} // namespace KelvorTest
