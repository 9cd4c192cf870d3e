#pragma once
#include "storage/webinterface.h"

#include <QList>
#include <optional>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class frmManagePXN;

namespace KELVOR {
class Campaign;
}

/** The "Preferences" tab: the texts of three pages of the site, the FTP access, the style,
 *  the site's address and its permission switches, each stored as the web interface's
 *  setting, raw (the database binds every value). The options are applied together;
 *  Cancel puts back what is stored. A write the database refuses is told (StoreCheck), and
 *  the tab keeps what was entered for another try. */
class PreferencesTab : public QWidget
{
    Q_OBJECT

public:
    PreferencesTab(frmManagePXN *p_page, KELVOR::Campaign *p_campaign);

public Q_SLOTS:
    void saveText();
    void changerText(int p_index);
    void loadOptions();
    void saveOptions();

private:
    struct Switch
    {
        QCheckBox *box;
        KELVOR::PXNProperty property;
    };

    void createUI();
    QWidget *createContentPage();
    QWidget *createOptionsPage();
    void fillStyles();
    void fillTexts();
    KELVOR::WebInterface *web() const;
    /** The setting of the page text at that index of the page combo; none out of range. */
    static std::optional<KELVOR::PXNProperty> textProperty(int p_index);

    frmManagePXN *m_page;
    KELVOR::Campaign *m_campaign;
    QStringList m_styles;
    QTabWidget *m_tabs = nullptr;
    QComboBox *m_cboPage = nullptr;
    QPushButton *m_btnSaveText = nullptr;
    QPlainTextEdit *m_txtPage = nullptr;
    QLineEdit *m_txtServer = nullptr;
    QLineEdit *m_txtPath = nullptr;
    QLineEdit *m_txtUser = nullptr;
    QLineEdit *m_txtPassword = nullptr;
    QComboBox *m_cboStyle = nullptr;
    QLineEdit *m_txtUrl = nullptr;
    QCheckBox *m_chkAnonymousComments = nullptr;
    QCheckBox *m_chkPersonalInfos = nullptr;
    QCheckBox *m_chkPassword = nullptr;
    QCheckBox *m_chkOrders = nullptr;
    QCheckBox *m_chkHtml = nullptr;
    QList<Switch> m_switches;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnApply = nullptr;
};
