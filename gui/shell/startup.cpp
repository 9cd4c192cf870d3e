#include "shell/startup.h"

#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "shell/settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

/** The release whose welcome page was shown last. */
constexpr int kRelease = 260;

} // namespace

void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("VAQ"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.2"));
    QCoreApplication::setOrganizationName(QStringLiteral("KELVORTech"));
}

void offerOldSettingsTakeover()
{
    if (!oldSettingsFound())
        return;
    enum { Convert, Delete, Ignore };
    const PromptMessage message{
        QMessageBox::NoIcon,
        QCoreApplication::translate("main", "Import Old Settings"),
        QCoreApplication::translate("main", "General settings from a previous KELVOR version (1.x) have been found. "
                                            "Do you want to convert them to the new format ? Note that it won't be "
                                            "possible to use them in a previous version of KELVOR anymore."),
        {PromptButton{QMessageBox::NoButton, QCoreApplication::translate("main", "Convert Settings"), QMessageBox::AcceptRole},
         PromptButton{QMessageBox::NoButton, QCoreApplication::translate("main", "Delete Settings"), QMessageBox::DestructiveRole},
         PromptButton{QMessageBox::Ignore, QString(), QMessageBox::InvalidRole}},
        Convert,
        Ignore};
    switch (Prompt::current().message(nullptr, message)) {
    case Convert:
        convertOldSettings();
        qCInfo(lcShell) << "settings of the previous version converted";
        break;
    case Delete:
        deleteOldSettings();
        qCInfo(lcShell) << "settings of the previous version deleted";
        break;
    default:
        break;
    }
}

void installTranslators(const QString &p_language, QObject *p_owner)
{
    const QString folder = InstallPaths::translationsFolder();
    const QList<std::pair<QString, QString>> files = {
        {QStringLiteral("kelvor_") + p_language + QStringLiteral(".qm"), folder},
        {QStringLiteral("libkelvor_") + p_language + QStringLiteral(".qm"), folder},
        {QStringLiteral("qt_") + p_language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
    };
    for (const auto &[file, fileFolder] : files) {
        auto *translator = new QTranslator(p_owner);
        if (!translator->load(file, fileFolder))
            qCDebug(lcShell) << "no translation" << file;
        QCoreApplication::installTranslator(translator);
    }
}

QString welcomePagePath(const QString &p_language)
{
    const QString pattern = InstallPaths::translationsFolder() + QStringLiteral("welcome_%1.html");
    const QString page = pattern.arg(p_language);
    return QFile::exists(page) ? page : pattern.arg(QStringLiteral("en"));
}

void showUpgradeWelcome(const QString &p_language)
{
    QFile page(welcomePagePath(p_language));
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    Prompt::ask(nullptr, QMessageBox::Information,
                QCoreApplication::translate("main", "Welcome to KELVOR VAQ 2.6 !"),
                QString::fromUtf8(page.readAll()), QMessageBox::Ok);
}

void showUpgradeWelcomeOnce(const QString &p_language)
{
    if (SettingKeys::AppVersion.value() >= kRelease)
        return;
    showUpgradeWelcome(p_language);
    SettingKeys::AppVersion.setValue(kRelease);
}
