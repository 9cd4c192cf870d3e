/*
 * Holds the separate steps of starting the program: naming it, taking over old settings, loading
 * translations, showing the welcome page, checking the number format and closing the splash
 * screen. setApplicationIdentity() has to run before any step that touches the settings, because a
 * plain QSettings finds its store through the names and format set there. Texts shown by the
 * prompts are translated only if installTranslators() has run before them.
 */
#include "shell/startup.h"

#include "campaign/amount.h"
#include "campaign/decimaltext.h"
#include "foundation/installpaths.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "shell/settingsstore.h"
#include "storage/safesettingsformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSplashScreen>
#include <QThread>
#include <QTranslator>

namespace {

/** The release whose welcome page was shown last. */
constexpr int kRelease = 260;

} // namespace

// The default format applies only to QSettings objects created after this call, so one made
// earlier would use another format.
void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("VAQ"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.2"));
    QCoreApplication::setOrganizationName(QStringLiteral("KELVORTech"));
    // Settings are written whole or not at all, in the native format's file.
    QSettings::setDefaultFormat(KELVOR::SafeSettingsFormat::format());
}

void offerOldSettingsTakeover()
{
    // Converting and deleting both empty the old store, so after either choice the question does
    // not come back.
    if (!oldSettingsFound())
        return;
    // The values follow the order of the buttons in the message: Convert is 0, Delete 1 and Ignore
    // 2. Reordering one without the other would make the switch carry out the wrong choice.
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
    // Ignoring leaves the old store as it is, so the question is asked again the next time this
    // runs.
    default:
        break;
    }
}

// Installs one translator per file family. Qt asks the translator installed last first, so the
// order of the list decides which one wins when two know the same text. The translators belong to
// p_owner and stop translating once it deletes them, so it must live as long as translated texts
// are needed.
void installTranslators(const QString &p_language, QObject *p_owner)
{
    const QString folder = InstallPaths::translationsFolder();
    const QString english = QStringLiteral("en");
    // The texts of the sources are English in need of mending: a language without a
    // translation of its own reads the English one.
    const QList<std::pair<QString, QString>> files = {
        {QStringLiteral("kelvor_"), folder},
        {QStringLiteral("libkelvor_"), folder},
        {QStringLiteral("qt_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
    };
    for (const auto &[prefix, fileFolder] : files) {
        auto *translator = new QTranslator(p_owner);
        // For "fr" this tries kelvor_fr and then kelvor_en. The qt_ files get no English fallback,
        // since Qt's own source texts are already English. load() also tries shorter names by
        // itself, so "de_DE" can be served by a file for "de". The message is logged only when
        // every attempt has failed.
        if (!translator->load(prefix + p_language, fileFolder)
            && !(prefix != QLatin1String("qt_") && translator->load(prefix + english, fileFolder)))
            qCDebug(lcShell) << "no translation" << prefix + p_language;
        QCoreApplication::installTranslator(translator);
    }
}

QString welcomePagePath(const QString &p_language)
{
    // No separator is put in between, so the folder path must end with one.
    const QString pattern = InstallPaths::translationsFolder() + QStringLiteral("welcome_%1.html");
    const QString page = pattern.arg(p_language);
    // The English path is returned without a check that it exists; showUpgradeWelcome() copes with
    // a missing file when it opens it.
    return QFile::exists(page) ? page : pattern.arg(QStringLiteral("en"));
}

void showUpgradeWelcome(const QString &p_language, bool p_campaignOpen)
{
    QFile page(welcomePagePath(p_language));
    // Without a readable page no message is shown.
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QString text = QString::fromUtf8(page.readAll());
    // A campaign opened from the command line is open already: how to open one is not
    // for now.
    static const QRegularExpression withoutCampaign(QStringLiteral("<p class=\"without-campaign\">.*?</p>\\s*"),
                                                    QRegularExpression::DotMatchesEverythingOption);
    // The lazy match ends at the first closing tag, so each marked paragraph is removed by itself
    // and the text between two of them stays. The dot option lets a paragraph run over several
    // lines.
    if (p_campaignOpen)
        text.remove(withoutCampaign);
    // The page is an installed HTML file of ours, not campaign data: it is shown rendered.
    PromptMessage message{QMessageBox::Information, QCoreApplication::translate("main", "Welcome to KELVOR VAQ 2.6 !"),
                          text, {PromptButton{QMessageBox::Ok, QString(), QMessageBox::InvalidRole}},
                          0, 0, Qt::RichText};
    Prompt::current().message(nullptr, message);
}

void showUpgradeWelcomeOnce(const QString &p_language, bool p_campaignOpen)
{
    // A stored 250 shows the page and is then raised to 260; a stored 260 or more returns here.
    if (SettingKeys::AppVersion.value() >= kRelease)
        return;
    showUpgradeWelcome(p_language, p_campaignOpen);
    // Stored only after the message has been closed, so a program that ends while it is open shows
    // it again next time. It is also stored when the page could not be opened.
    SettingKeys::AppVersion.setValue(kRelease);
}

// Writes sample amounts the way the program would and reads them back. The samples cover a value
// below one, a whole number, a small negative and numbers long enough for one or two group
// separators. The first failure ends the check.
bool numberFormatReadable(const QLocale &p_locale, const AmountFormat &p_format)
{
    const KELVOR::DecimalText reader(p_locale);
    for (const double value : {0.5, 7.0, -0.07, 1234.5, -1234567.89, 999999999.99}) {
        // An empty p_format falls back to the locale's own notation with two decimals, so 7.0 is
        // written with two zeros after the decimal sign.
        const QString written = p_format ? p_format(p_locale, value) : p_locale.toString(value, 'f', 2);
        const KELVOR::DecimalText::Reading reading = reader.read(written);
        // Both tests are needed, since a text can be read without an error and still give another
        // amount. Comparing counts avoids comparing doubles.
        if (!reading.ok() || reading.count != KELVOR::Amount(value).count()) {
            qCInfo(lcShell) << "the locale" << p_locale.name() << "writes" << value << "as" << written
                            << "which does not read back";
            return false;
        }
    }
    return true;
}

void warnAboutUnreadableNumberFormat(const AmountFormat &p_format)
{
    // Tests the default locale of the program, not one passed in, so a changed default must be set
    // before this call.
    if (numberFormatReadable(QLocale(), p_format))
        return;
    // The answer is not used: the message only informs, and the start goes on.
    Prompt::ask(nullptr, QMessageBox::Warning, QCoreApplication::translate("main", "Avertissement "),
                QCoreApplication::translate("main", "Vous devez Changer les paramètres de votre ordinateur pour obtenir les "
                                                    "configurations suivantes :\n 1/ Panneau de configuration\n2/ Région et langue\n"
                                                    "3/ Paramètres supplémentaires\n4/ Changer Symbole décimal à  (point)\n"
                                                    "5/ Changer Symbole groupement à   (espace)"),
                QMessageBox::Ok);
}

void closeSplashOnto(QSplashScreen &p_splash, QWidget &p_window, qint64 p_upMilliseconds)
{
    // Keeps the splash up for at least SplashMilliseconds: if it has been up 300 ms less than
    // that, the thread sleeps 300 ms. A longer start gives zero or less and skips the wait, which
    // also keeps a negative number out of the unsigned cast. The sleep blocks the calling thread,
    // so it handles no events meanwhile.
    if (const qint64 left = SplashMilliseconds - p_upMilliseconds; left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
    // Not QSplashScreen::finish: it waits up to a second for the window to be exposed and
    // runs events meanwhile, before the program's event loop (a window closed then would
    // leave the program running with no window).
    p_window.show();
    // Closed after the window is shown, so that the program is not left without a window in
    // between.
    p_splash.close();
}
