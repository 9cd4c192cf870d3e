/*
 * Runs the application's settings window: pages for the settings themselves, plus the report
 * installer and the plugin manager. The constructor builds the pages, then loads the stored
 * settings into them. OK goes through appliquer, which checks the input, notes whether auto-save
 * changed, announces what takes effect at the next start and then writes the settings. Cancel and
 * Clear Settings leave without that write. The language and the report folder are handled by hand,
 * the remaining fields through the form's bindings.
 */
#include "setup/frmoptions.h"

#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "setup/frmplugins.h"
#include "setup/frmreportinstaller.h"
#include "setup/optionpages.h"
#include "setup/pagebook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Counts only the characters kept from the folder; the " ..." that shortened adds makes a cut text
// 24 characters long.
constexpr int kShownPathLength = 20;

QString languageName(const QString &p_code)
{
    // The static table keeps the untranslated names, which QT_TRANSLATE_NOOP only marks for
    // translation. They are translated at each call, so the result follows the translator
    // installed at that time. A code outside the table, such as "it", gives "Unknown : it".
    static const QHash<QString, const char *> names{{QStringLiteral("fr"), QT_TRANSLATE_NOOP("frmOptions", "French")},
                                                    {QStringLiteral("en"), QT_TRANSLATE_NOOP("frmOptions", "English")},
                                                    {QStringLiteral("es"), QT_TRANSLATE_NOOP("frmOptions", "Spanish")},
                                                    {QStringLiteral("de"), QT_TRANSLATE_NOOP("frmOptions", "German")},
                                                    {QStringLiteral("tr"), QT_TRANSLATE_NOOP("frmOptions", "Turkish")}};
    const auto found = names.constFind(p_code);
    return found != names.cend() ? QCoreApplication::translate("frmOptions", *found)
                                 : QCoreApplication::translate("frmOptions", "Unknown : %1").arg(p_code);
}

} // namespace

// Without a caller's flag, m_autoSaveChanged points to the dialog's own, so appliquer and answer
// can dereference it without a test. A given data folder is cleaned and then gets exactly one
// closing slash ("/opt/data//" becomes "/opt/data/"), because subfolder names are appended to it
// directly. An empty one means the share folder.
frmOptions::frmOptions(bool *p_autoSaveChanged, QWidget *p_parent, ResetSettings p_resetSettings,
                       const QString &p_dataFolder)
    : KELVORDialog(IconMode::Hidden, ButtonSet::OkCancel, nullptr, p_parent),
      m_autoSaveChanged(p_autoSaveChanged ? p_autoSaveChanged : &m_autoSaveFlag),
      m_resetSettings(std::move(p_resetSettings)),
      m_dataFolder(p_dataFolder.isEmpty() ? InstallPaths::shareFolder() : QDir::cleanPath(p_dataFolder) + QLatin1Char('/')),
      m_form(std::make_unique<OptionPages>())
{
    // The pages have to be built before loadSettings puts the stored values into them.
    createUI();
    loadSettings();
}

frmOptions::~frmOptions() = default;

// The result is never empty, as English is put in first; loadSettings relies on this when it picks
// a row.
QList<frmOptions::Language> frmOptions::languages(const QString &p_translationsFolder)
{
    QList<Language> entries{{languageName(QStringLiteral("en")), QStringLiteral("en")}};
    const QString prefix = QStringLiteral("kelvor_");
    const QString suffix = QStringLiteral(".qm");
    for (const QString &file : QDir(p_translationsFolder).entryList(QDir::Files, QDir::Unsorted)) {
        if (!file.startsWith(prefix) || !file.endsWith(suffix))
            continue;
        // For "kelvor_fr.qm", 12 characters less 7 for the prefix and 3 for the suffix leave 2,
        // taken from position 7: "fr".
        const QString code = file.mid(prefix.size(), file.size() - prefix.size() - suffix.size());
        // English heads the list whether or not its translation is installed.
        if (code != entries.constFirst().code)
            entries.append({languageName(code), code});
    }
    return entries;
}

QString frmOptions::shortened(const QString &p_folder)
{
    // A folder of exactly 20 characters is shown whole; one of 21 is cut to its first 20 and the
    // dots. The result is for display only and must not be stored as a path.
    return p_folder.size() > kShownPathLength ? p_folder.left(kShownPathLength) + QStringLiteral(" ...") : p_folder;
}

// Also sets the window title from the title label, so the two texts agree. It stands in for the
// dialog's own header, which createUI hides.
QWidget *frmOptions::header()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("m_header"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("m_picture"));
    picture->setMaximumSize(80, 80);
    picture->setPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("kelvor80.png")));
    auto *title = new QLabel(tr("%1 Settings").arg(QStringLiteral("KELVOR++")));
    title->setObjectName(QStringLiteral("m_title"));
    title->setFont(ProgramFont::sized(title->font(), 18, true));
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addSpacing(10);
    layout->addWidget(title, 1, Qt::AlignTop);
    setWindowTitle(title->text());
    return row;
}

void frmOptions::createUI()
{
    setObjectName(QStringLiteral("frmOptions"));
    hideHeader();

    m_book = new PageBook;
    m_book->addPage(QStringLiteral("general48.png"), tr("General"), m_form->general());
    m_book->addPage(QStringLiteral("gui_settings48.png"), tr("Interface"), m_form->userInterface());
    m_book->addPage(QStringLiteral("document-new.png"), tr("New Objects"), m_form->newObjects());
    m_book->addPage(QStringLiteral("campaign48"), tr("New Campaign"), m_form->newCampaign());
    m_book->addPage(QStringLiteral("barcode.png"), tr("Barcode Scanner"), m_form->barcodeScanner());
    // The report installer is created before the plugin page, whose constructor takes it.
    m_reports = new frmReportInstaller(nullptr, m_dataFolder);
    m_book->addPage(QStringLiteral("invoice48.png"), tr("Reports"), m_reports);
    m_plugins = new frmPlugins(m_reports, nullptr, m_dataFolder);
    m_book->addPage(QStringLiteral("plugin.png"), tr("Plugins"), m_plugins);
    m_book->start();

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("m_content"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(header());
    column->addSpacing(7);
    column->addWidget(m_book, 1);
    setCentralWidget(content);

    m_clearSettings = new QPushButton(InstallPaths::icon(QStringLiteral("clear.png")), tr("&Clear Settings"));
    m_clearSettings->setObjectName(QStringLiteral("m_clearSettings"));
    insertButton(m_clearSettings, 0);
    okButton()->setToolTip(tr("Save the changes and close the window"));
    setSizeFixed();

    connect(m_clearSettings, &QPushButton::clicked, this, &frmOptions::clearSettings);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmOptions::btn_ok);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmOptions::reject);
    connect(m_form->reportPath, &QPushButton::clicked, this, &frmOptions::choisirDossier);
    connect(m_reports, &frmReportInstaller::reloadMenus, this, &frmOptions::reloadReportsMenu);
    // The change is remembered as well as passed on, so answer reports it even when the dialog is
    // cancelled afterwards.
    connect(m_reports, &frmReportInstaller::reloadMenus, this, [this] { m_reportsChanged = true; });
}

void frmOptions::loadSettings()
{
    // Names and codes are appended in step, so a row of the combo box is also the index of its
    // code in m_languageCodes. Both must be changed together.
    for (const Language &language : languages(m_dataFolder + QStringLiteral("Translations/"))) {
        m_form->language->addItem(language.name);
        m_languageCodes.append(language.code);
    }
    // A stored language without an entry gives -1, which becomes row 0, English.
    const int shown = qMax(0, int(m_languageCodes.indexOf(SettingKeys::Language.value())));
    m_form->language->setCurrentIndex(shown);
    m_shownLanguage = m_languageCodes.at(shown);
    m_form->bindings().load();
    // With no stored folder, the program's own directory is offered.
    QString folder = SettingKeys::ReportPath.value();
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    // The tooltip holds the full folder and is the value that is read back and stored; the
    // button's text may be cut. Whoever changes one must set the other.
    m_form->reportPath->setToolTip(folder);
    m_form->reportPath->setText(shortened(folder));
}

QVariantMap frmOptions::answer() const
{
    return {{QStringLiteral("autoSaveChanged"), *m_autoSaveChanged},
            {QStringLiteral("reportsChanged"), m_reportsChanged}};
}

// Only shows a text. In appliquer it serves both for refusals, where the caller returns false, and
// for notices, after which the saving goes on.
void frmOptions::refuse(const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Information, windowTitle(), p_text, QMessageBox::Ok);
}

// All checks come before the first write, so a false result leaves the stored settings as they
// were. The auto-save and font size comparisons set the form against the stored values and
// therefore must run before the store.
bool frmOptions::appliquer()
{
    const int language = m_form->language->currentIndex();
    if (language < 0 || language >= m_languageCodes.size()) {
        refuse(tr("You need to select a valid language."));
        return false;
    }
    if (m_form->currency->currentIndex() < 0) {
        refuse(tr("You need to select a valid currency."));
        return false;
    }
    if (m_form->reportPath->text().isEmpty()) {
        refuse(tr("You need to select a valid repertory for your reports."));
        return false;
    }
    *m_autoSaveChanged = SettingKeys::AutoSaveInterval.value() != m_form->autoSaveInterval->value()
                         || SettingKeys::AutoSaveState.value() != m_form->autoSave->isChecked();
    const QString code = m_languageCodes.at(language);
    // Only a choice made in the list changes the language: a stored one without its
    // translation already runs in English.
    if (code != m_shownLanguage)
        refuse(tr("The language for this application has been changed. The change will take effect the next time "
                  "the application is started."));
    // The program's one font is set at start, for every window at once.
    if (m_form->fontSize->value() != ProgramFont::settingPointSize())
        refuse(tr("The font size has been changed. The change will take effect the next time the application is "
                  "started."));

    QSettings store;
    // The code is stored rather than the translated name shown in the list, and the folder from
    // the tooltip rather than the shortened text.
    SettingKeys::Language.setValue(store, code);
    SettingKeys::ReportPath.setValue(store, m_form->reportPath->toolTip());
    m_form->bindings().store(store);
    return true;
}

void frmOptions::btn_ok()
{
    // After a refusal the dialog stays open with its entries.
    if (appliquer())
        accept();
}

void frmOptions::choisirDossier()
{
    const QString chosen = Prompt::current().existingFolder(
        this, tr("Choose the default path where the reports will be saved to"), m_form->reportPath->toolTip());
    // An empty answer means that no folder was chosen, so the present one is kept.
    const QString folder = chosen.isEmpty() ? m_form->reportPath->toolTip() : chosen;
    m_form->reportPath->setToolTip(folder);
    m_form->reportPath->setText(shortened(folder));
}

void frmOptions::clearSettings()
{
    if (Prompt::ask(this, QMessageBox::Question, tr("Clear Settings"),
                    tr("Are you sure you want to reset all the application settings ? Note that this action cannot "
                       "be undone."),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The reset itself is the caller's callback; when none was given, the dialog just closes.
    if (m_resetSettings)
        m_resetSettings();
    // Leaving by reject bypasses appliquer, which would write the values still shown back over the
    // reset ones.
    reject();
}
