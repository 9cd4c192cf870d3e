#pragma once
#include "foundation/kelvordialog.h"

#include "campaign/currency.h"
#include "campaign/location.h"
#include "people/permissions.h"

#include <QPixmap>

#include <array>

class DBInfosWidget;
class IdFieldsPage;
class PageBook;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

/** The settings kept in the open campaign itself: report theme, currency, default
 *  permissions, web-interface state, organisation, id prefixes and first ids, the database
 *  connection of a MySQL campaign and five allow flags. The location, permissions, currency
 *  and picture are edited on copies: the campaign changes only on OK, and Cancel leaves it
 *  as it was. The MySQL password never reaches the link file OK rewrites. The web interface
 *  of a MySQL campaign is switched on through its setup wizard, and off after a question;
 *  other campaigns have none, and the dialog says why. */
class frmCampaignProperties : public KELVORDialog
{
    Q_OBJECT

public:
    /** The page list's entries. The Database page exists for MySQL campaigns only; "Other"
     *  comes after it, or in its place. */
    enum Page { General = 0, Organization = 1, CustomIDs = 2, StartIDs = 3, Database = 4 };
    static constexpr size_t AllowFlagCount = 5;

    frmCampaignProperties(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** Where the report themes are kept (made when missing). */
    static QString themesFolder();
    int currentPage() const;

public Q_SLOTS:
    /** Checks the organisation name (and the MySQL connection), writes every value to the
     *  campaign and closes; a refusal keeps the dialog open and writes nothing. */
    void appliquer();
    void changeOrgLocation();
    void changeOrgPicture();
    void changePermissions();
    void changeCurrency();
    void checkIfCustomCurrencyIsEnabled();
    void changeCboTooltip();

private:
    void createUI();
    QWidget *generalPage();
    QWidget *organizationPage();
    QWidget *otherPage();
    void loadValues();
    void loadThemes();
    /** The report style the theme entry stands for; empty for the default theme. */
    QString chosenReportStyle() const;
    void refuse(const QString &p_text);
    bool isMySQL() const;
    /** Runs the web site's setup wizard; whether it was accepted. */
    bool runWebWizard();

    KELVOR::Campaign *m_campaign;
    KELVOR::Location m_location;
    KELVOR::Permissions m_permissions;
    KELVOR::Currency m_currency;
    QPixmap m_picture;
    /** The style file outside the themes folder that the last theme entry stands for. */
    QString m_outsideTheme;

    PageBook *m_book = nullptr;
    QComboBox *m_theme = nullptr;
    QComboBox *m_cboCurrency = nullptr;
    QPushButton *m_btnSetCustom = nullptr;
    QPushButton *m_btnPermissions = nullptr;
    QGroupBox *m_pxnState = nullptr;
    QRadioButton *m_pxnEnabled = nullptr;
    QRadioButton *m_pxnDisabled = nullptr;
    /** Why a campaign of another storage has no web interface to switch on. */
    QLabel *m_pxnReason = nullptr;
    QLineEdit *m_organisation = nullptr;
    QLineEdit *m_webSite = nullptr;
    QPushButton *m_btnLocation = nullptr;
    QPushButton *m_btnPicture = nullptr;
    IdFieldsPage *m_customIDs = nullptr;
    IdFieldsPage *m_startIDs = nullptr;
    DBInfosWidget *m_dbInfos = nullptr;
    /** Modification if delivered, vendor login, name and code modification, selling
     *  products directly: m_modifIfDelivered, m_vendorLogin, m_nameModif, m_idModif,
     *  m_sellProducts. */
    std::array<QComboBox *, AllowFlagCount> m_allowFlags{};
};
