#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "foundation/wheelrule.h"
#include "reports/reporttrad.h"
#include "reports/temporaryfolder.h"
#include "shell/mainwindow.h"
#include "shell/settingsstore.h"
#include "shell/startup.h"
#include "storage/localdbmanager.h"
#include "foundation/settingkeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSplashScreen>
#include <QtPlugin>

// The application style is linked in, not loaded from a plug-in folder.
Q_IMPORT_PLUGIN(WindowsModernStylePlugin)

// The order of the steps is the design: settings, the program's font, language and
// translations are settled before the main window is made, so that everything it shows is
// translated and in that font.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("windowsmodernstyle"));

    QSplashScreen splash(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("promo.png")));
    splash.show();
    QElapsedTimer splashTime;
    splashTime.start();
    QApplication::processEvents();

    setApplicationIdentity();
    QCoreApplication::addLibraryPath(InstallPaths::pluginsFolder());
    offerOldSettingsTakeover();
    initDefaultSettings();
    ProgramFont::install();
    WheelRule::install();
    const QString language = SettingKeys::Language.value();
    installTranslators(language, &application);
    KELVOR::ReportTrad::setupTrad(
        language, InstallPaths::writableFolder(InstallPaths::translationsFolder(), QStringLiteral("Translations")));

    KELVOR::LocalDBManager::getInstance()->setPath(
        InstallPaths::writableFolder(InstallPaths::databaseFolder(), QStringLiteral("database")));

    MainWindow *window = MainWindow::getInstance();
    window->loadSettings();
    KELVOR::TemporaryFolder::path();

    closeSplashOnto(splash, *window, splashTime.elapsed());

    showUpgradeWelcomeOnce(language, window->getCampaign() != nullptr);
    return QApplication::exec();
}
