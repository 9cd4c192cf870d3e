#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class OptionPages;
class PageBook;
class QListWidgetItem;
class QPushButton;
class frmPlugins;
class frmReportInstaller;

/** The application's own settings (the settings store, never a campaign): language, recent
 *  campaigns, backup and auto-save, how windows show, the defaults of new objects and
 *  campaigns, the report folder; and the pages of the installed reports and plug-ins. OK
 *  checks and writes every key; Cancel writes none (what the reports and plug-in pages did
 *  to files stays done); Clear Settings brings the store back to its first-start defaults. */
class frmOptions : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** One entry of the language list. */
    struct Language
    {
        QString name;
        QString code;
    };
    /** Empties the settings store and writes the first start's defaults. */
    using ResetSettings = std::function<void()>;

    /** p_autoSaveChanged (may be null): set on OK to whether the auto-save settings
     *  changed. p_dataFolder: the folder of translations, reports and plug-ins (the
     *  program's share folder unless a test names another). */
    frmOptions(bool *p_autoSaveChanged, QWidget *p_parent = nullptr, ResetSettings p_resetSettings = {},
               const QString &p_dataFolder = QString());
    ~frmOptions() override;

    /** "English" first, then one entry per "kelvor_<code>.qm" of the folder, as the folder
     *  lists them. */
    static QList<Language> languages(const QString &p_translationsFolder);
    /** The report folder as its button shows it: cut after 20 characters, " ..." added. */
    static QString shortened(const QString &p_folder);

    /** "autoSaveChanged": whether auto-saving is to be set up again; "reportsChanged":
     *  whether the installed reports changed (the Reports menu is to be built again). */
    QVariantMap answer() const override;

Q_SIGNALS:
    void reloadReportsMenu();

public Q_SLOTS:
    /** Checks and writes the settings; false, with nothing written, at the first refusal. */
    bool appliquer();
    void btn_ok();
    void choisirDossier();
    void clearSettings();

private:
    void createUI();
    QWidget *header();
    void loadSettings();
    void refuse(const QString &p_text);

    bool *m_autoSaveChanged;
    bool m_autoSaveFlag = false;
    bool m_reportsChanged = false;
    ResetSettings m_resetSettings;
    QString m_dataFolder;
    QStringList m_languageCodes;
    /** The language the list showed when the dialog opened: the one the program speaks
     *  (English when the stored one has no translation). */
    QString m_shownLanguage;
    std::unique_ptr<OptionPages> m_form;
    PageBook *m_book = nullptr;
    QPushButton *m_clearSettings = nullptr;
    frmReportInstaller *m_reports = nullptr;
    frmPlugins *m_plugins = nullptr;
};
