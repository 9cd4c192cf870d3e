/*
 * Shows a campaign's settings on several pages and writes them back when the user confirms. The
 * constructor builds the pages, loads the values and only then connects the signals, so filling
 * the boxes triggers no slot. Currency, permissions, location and picture are held as copies that
 * the sub-editors change; the campaign itself is written in appliquer(). That method makes its
 * checks and asks its question before the first write, then stores the settings, switches the web
 * interface and last stores the connection data.
 */
#include "setup/frmcampaignproperties.h"

#include "foundation/choicelists.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/launchids.h"
#include "foundation/logging.h"
#include "foundation/prompt.h"
#include "setup/dbinfoswidget.h"
#include "setup/frmpicture.h"
#include "setup/idfieldspage.h"
#include "setup/pagebook.h"
#include "setup/valueediting.h"

#include "campaign/campaign.h"
#include "campaign/customids.h"
#include "campaign/dbinfos.h"
#include "campaign/organization.h"
#include "storage/campaigndatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>


namespace {

using KELVOR::Campaign;

// Shared by the spin boxes of the start IDs and by loadValues(), which cuts stored numbers to the
// same limit.
constexpr int kMaxStartID = 100000;

/** A flag of the "Other" page, whose box offers "Allow" (0) and "Deny" (1). */
struct AllowFlag
{
    // Kept untranslated in the table and translated by otherPage() when the row is made, since the
    // table is built before a translator can be relied on.
    const char *label;
    const char *name;
    // Getter and setter are member pointers, so loadValues() and appliquer() each handle every
    // flag in one loop.
    bool (Campaign::*get)() const;
    void (Campaign::*set)(bool);
};

// The position in this table is also the index into m_allowFlags and the order of the rows.
// otherPage() addresses the third entry by its number, so a row inserted above it would move that
// tooltip to another flag. The context named in each label must be the class name, under which
// tr() looks it up.
const AllowFlag kAllowFlags[] = {
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "&Modification If Delivered :"), "m_modifIfDelivered",
     &Campaign::allowModifIfDelivered, &Campaign::setAllowModifIfDelivered},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "&Vendor Login :"), "m_vendorLogin", &Campaign::allowVendorLogin,
     &Campaign::setAllowVendorLogin},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "&Name Modification :"), "m_nameModif",
     &Campaign::allowNameModification, &Campaign::setAllowNameModification},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "&Object Code Modification :"), "m_idModif",
     &Campaign::allowIDModification, &Campaign::setAllowIDModification},
    {QT_TRANSLATE_NOOP("frmCampaignProperties", "&Sell Products Directly :"), "m_sellProducts",
     &Campaign::allowSellingProducts, &Campaign::setAllowSellingProducts},
};
// Stops the build when an entry is added without enlarging the count that sizes the loops.
static_assert(std::size(kAllowFlags) == frmCampaignProperties::AllowFlagCount);

} // namespace

frmCampaignProperties::frmCampaignProperties(KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_campaign(p_campaign)
{
    createUI();
    // Called by hand because the currency was selected before its signal was connected; otherwise
    // the button would stay disabled for a campaign that already has a custom currency.
    checkIfCustomCurrencyIsEnabled();
}

QString frmCampaignProperties::themesFolder()
{
    // The result can be empty, which loadThemes() takes as no themes to offer.
    return InstallPaths::writableFolder(InstallPaths::shareFolder() + QStringLiteral("Themes"), QStringLiteral("Themes"));
}

bool frmCampaignProperties::isMySQL() const
{
    // Decides whether the Database page exists, whether the web interface can be switched and
    // whether connection data are stored.
    return m_campaign->getStorageFormat() == KELVOR::StorageFormat::MySQLDatabase;
}

void frmCampaignProperties::createUI()
{
    setObjectName(QStringLiteral("frmCampaignProperties"));
    setHeaderText(tr("Properties - %1").arg(m_campaign->getCampaignName()), m_campaign->getCampaignName());
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("campaign48")));

    m_book = new PageBook;
    m_book->addPage(QStringLiteral("general48.png"), tr("General"), generalPage());
    m_book->addPage(QStringLiteral("home.png"), tr("Organization"), organizationPage());
    // The page calls the given function to make its fields, and they are fetched again by slot
    // with field<QLineEdit>(). The type made here and the type asked for in loadValues() and
    // appliquer() must stay the same.
    m_customIDs = new IdFieldsPage(
        tr("You can add custom prefixes to the IDs in the fields below. If a custom ID is specified, it will have the "
           "sheme ABC-123, where ABC is the suffix you entered and 123 is the number."),
        "m_customID", [] {
            auto *field = new QLineEdit;
            field->setMaximumWidth(50);
            return field;
        });
    m_customIDs->setObjectName(QStringLiteral("m_customIDs"));
    m_book->addPage(QStringLiteral("id48.png"), tr("Custom IDs"), m_customIDs);
    m_startIDs = new IdFieldsPage(tr("You can set the first ID of each object category in the fields below. For "
                                     "example, if you set the <i>Order</i>`field to 1000, your first order will be "
                                     "#1000."),
                                  "m_startID", [] {
                                      auto *field = new QSpinBox;
                                      // The lower bound of 1 keeps the value positive, so the
                                      // conversion to an unsigned number in appliquer() does not
                                      // change it.
                                      field->setRange(1, kMaxStartID);
                                      return field;
                                  });
    m_startIDs->setObjectName(QStringLiteral("m_startIDs"));
    m_book->addPage(QStringLiteral("id48.png"), tr("Start IDs"), m_startIDs);
    // m_dbInfos is created for MySQL campaigns only; code that uses it has to ask isMySQL() first,
    // as appliquer() does.
    if (isMySQL()) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("m_databasePage"));
        FormBuilder form(page);
        form.add(new QLabel(tr("You can set the database connexion settings in the fields below. The changes will "
                               "apply only the next time the campaign is opened. Please be careful in these "
                               "settings, because you won't be able to open the campaign anymore if the "
                               "information you enter here is wrong.")),
                 "m_databaseExplanation")
            ->setWordWrap(true);
        form.spacing(5);
        m_dbInfos = form.add(new DBInfosWidget(*m_campaign->getDatabase()->getDBInformations()), "m_dbInfos");
        form.stretch(30);
        m_book->addPage(QStringLiteral("database48.png"), tr("Database"), page);
    }
    m_book->addPage(QStringLiteral("modify.png"), tr("Other"), otherPage());
    m_book->start();
    setCentralWidget(m_book);
    setSizeFixed();

    // Placed after all pages are built, since it writes into their fields, and before the
    // connections below, so that no slot runs on half-loaded values.
    loadValues();

    connect(m_btnLocation, &QPushButton::clicked, this, &frmCampaignProperties::changeOrgLocation);
    connect(m_btnPicture, &QPushButton::clicked, this, &frmCampaignProperties::changeOrgPicture);
    connect(m_btnPermissions, &QPushButton::clicked, this, &frmCampaignProperties::changePermissions);
    connect(m_btnSetCustom, &QPushButton::clicked, this, &frmCampaignProperties::changeCurrency);
    connect(m_cboCurrency, &QComboBox::currentIndexChanged, this, &frmCampaignProperties::checkIfCustomCurrencyIsEnabled);
    connect(m_theme, &QComboBox::currentIndexChanged, this, &frmCampaignProperties::changeCboTooltip);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmCampaignProperties::reject);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmCampaignProperties::appliquer);
}

QWidget *frmCampaignProperties::generalPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("m_generalPage"));
    FormBuilder form(page);
    m_theme = form.field<QComboBox>(tr("Report Theme :"), "m_theme");
    m_theme->setMaximumWidth(200);
    // Its longest name whole: adjusting to its contents, the window's layout could squeeze
    // it two pixels short.
    fitChoiceToEntries(m_theme);
    m_theme->setToolTip(tr("Theme to use when generating the reports"));
    auto *currencyRow = new QWidget;
    auto *strip = new QHBoxLayout(currencyRow);
    strip->setContentsMargins(0, 0, 0, 0);
    m_cboCurrency = new QComboBox;
    m_cboCurrency->setObjectName(QStringLiteral("m_cboCurrency"));
    m_btnSetCustom = new QPushButton(InstallPaths::icon(QStringLiteral("money.png")), tr("Set Custom"));
    m_btnSetCustom->setObjectName(QStringLiteral("m_btnSetCustom"));
    strip->addWidget(m_cboCurrency);
    strip->addWidget(m_btnSetCustom);
    form.row(tr("Currency :"), currencyRow, "m_currencyRow");
    m_btnPermissions = form.add(new QPushButton(InstallPaths::icon(QStringLiteral("permissions.png")),
                                                tr("Default P&ermissions")),
                                "m_btnPermissions");
    // The group is built for every storage format; loadValues() disables it and leaves the reason
    // visible when the campaign is not in MySQL.
    m_pxnState = form.group(tr("PXN State (MySQL campaigns only)"), "m_pxnState", [this](FormBuilder &p_group) {
        m_pxnEnabled = p_group.add(new QRadioButton(tr("Enabled")), "m_pxnEnabled");
        m_pxnDisabled = p_group.add(new QRadioButton(tr("Disabled")), "m_pxnDisabled");
        m_pxnReason = p_group.add(new QLabel(tr("Only a campaign kept in a MySQL database can have a web interface: "
                                                "its web site reads the campaign there.")),
                                  "m_pxnReason");
        m_pxnReason->setWordWrap(true);
    });
    form.stretch();
    // The editors of other areas open only where the program has them.
    m_btnPermissions->setEnabled(canEditValue(parentWidget(), LaunchId::PermissionsEditor));
    // Only a starting state: checkIfCustomCurrencyIsEnabled() sets the real one at the end of the
    // constructor.
    m_btnSetCustom->setEnabled(false);
    return page;
}

QWidget *frmCampaignProperties::organizationPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("m_organizationPage"));
    FormBuilder form(page);
    m_organisation = form.field<QLineEdit>(tr("&Organization Name :"), "m_organisation");
    m_organisation->setToolTip(tr("The campaign organisation"));
    m_webSite = form.field<QLineEdit>(tr("&Website :"), "m_webSite");
    m_btnLocation = form.row(tr("Location :"),
                             new QPushButton(InstallPaths::icon(QStringLiteral("location.png")), tr("Location")),
                             "m_btnLocation");
    m_btnPicture = form.row(tr("Picture :"), new QPushButton(InstallPaths::icon(QStringLiteral("image.png")), tr("Picture")),
                            "m_btnPicture");
    form.stretch();
    m_btnLocation->setEnabled(canEditValue(parentWidget(), LaunchId::LocationEditor));
    return page;
}

QWidget *frmCampaignProperties::otherPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("m_otherPage"));
    FormBuilder form(page);
    for (size_t i = 0; i < AllowFlagCount; ++i) {
        auto *box = new QComboBox;
        // The order of the two entries carries the meaning: index 0 stands for true when the flags
        // are loaded and stored.
        box->addItems({tr("Allow"), tr("Deny")});
        m_allowFlags[i] = form.row(tr(kAllowFlags[i].label), box, kAllowFlags[i].name);
    }
    // Index 2 is the name modification flag of kAllowFlags.
    m_allowFlags[2]->setToolTip(tr("If this setting is set to Deny, it won't be possible to modify the Customer, "
                                   "Vendor and Donator names."));
    form.stretch();
    return page;
}

void frmCampaignProperties::loadValues()
{
    const KELVOR::Organization *organization = m_campaign->getOrganization();
    m_organisation->setText(organization->getName());
    m_webSite->setText(organization->getWebSite());
    // Copies, like the picture, currency and permissions below: the sub-editors work on them, and
    // cancelling the dialog leaves the campaign as it was.
    m_location = organization->getLocation();
    m_picture = QPixmap::fromImage(organization->getLogo());

    m_currency = *m_campaign->getCurrency();
    // Row i of this box has to stand for entry i of getAllISOCurrencies(), because both the
    // selection below and appliquer() use the row as an index into that list. The custom entry
    // follows the last of them.
    fillChoiceComboBox(m_cboCurrency, nullptr, 18, nullptr);
    m_cboCurrency->addItem(tr("Custom Currency"));
    const QList<const KELVOR::Currency *> iso = KELVOR::Currency::getAllISOCurrencies();
    // Starts on the custom entry and moves only if a match is found. With 150 ISO currencies that
    // entry is row 150.
    m_cboCurrency->setCurrentIndex(int(iso.size()));
    for (qsizetype i = 0; i < iso.size(); ++i) {
        // Code and sign must both match, so an ISO currency whose sign was changed counts as
        // custom and keeps its own sign.
        if (iso.at(i)->getISOCode() == m_currency.getISOCode() && iso.at(i)->getSign() == m_currency.getSign()) {
            m_cboCurrency->setCurrentIndex(int(i));
            break;
        }
    }

    loadThemes();
    for (size_t i = 0; i < AllowFlagCount; ++i)
        m_allowFlags[i]->setCurrentIndex((m_campaign->*kAllowFlags[i].get)() ? 0 : 1);
    // The theme box is not connected yet, so its tooltip is set directly.
    changeCboTooltip();

    if (isMySQL()) {
        (m_campaign->isPXNEnabled() ? m_pxnEnabled : m_pxnDisabled)->setChecked(true);
        // Switching the web interface on needs its setup wizard, where the program has it.
        m_pxnEnabled->setEnabled(m_campaign->isPXNEnabled() || canEditValue(parentWidget(), LaunchId::WebWizard));
        // The label explains why other campaigns cannot have a web interface and has no use here.
        m_pxnReason->hide();
    } else {
        m_pxnState->setEnabled(false);
        // Shows the off state although the user cannot change it; appliquer() then finds the
        // Enabled button unchecked and runs no wizard.
        m_pxnDisabled->setChecked(true);
    }
    m_permissions = *m_campaign->getPermissions();
    const KELVOR::CustomIDs *prefixes = m_campaign->getCustomIDs();
    for (int slot = 0; slot < KELVOR::NumberOfObjectTypes; ++slot) {
        const auto type = KELVOR::ObjectType(slot);
        m_customIDs->field<QLineEdit>(slot)->setText(prefixes->getPrefix(type));
        // The minimum is taken on the unsigned value before the conversion to int, so a very large
        // number becomes the limit and not a negative value.
        m_startIDs->field<QSpinBox>(slot)->setValue(int(qMin<quint32>(m_campaign->getStartID(type), kMaxStartID)));
    }
}

void frmCampaignProperties::loadThemes()
{
    // Row 0 is the default, so theme i of the folder sits in row i + 1. A style from elsewhere, if
    // there is one, comes last. chosenReportStyle() relies on this layout.
    m_theme->addItem(tr("Default Theme"));
    const QString folder = themesFolder();
    const QStringList themes =
        folder.isEmpty() ? QStringList() : QDir(folder).entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name);
    m_theme->addItems(themes);
    const QFileInfo style(m_campaign->getReportStyle());
    // With no style set, or one whose file is gone, row 0 stays selected, and confirming the
    // dialog stores an empty style.
    if (m_campaign->getReportStyle().isEmpty() || !style.isFile())
        return;
    for (qsizetype i = 0; i < themes.size(); ++i) {
        // Only the file names are compared, and without regard to case.
        if (themes.at(i).compare(style.fileName(), Qt::CaseInsensitive) == 0) {
            m_theme->setCurrentIndex(int(i) + 1);
            return;
        }
    }
    // Set only when the style matched no theme of the folder; from then on a non-empty value means
    // that the last row stands for this path.
    m_outsideTheme = style.absoluteFilePath();
    m_theme->addItem(style.fileName());
    m_theme->setCurrentIndex(m_theme->count() - 1);
}

QString frmCampaignProperties::chosenReportStyle() const
{
    const int index = m_theme->currentIndex();
    // Covers the default theme as well as -1, the index of a box without a selection.
    if (index <= 0)
        return QString();
    // A style kept outside the themes folder stays where it is.
    if (!m_outsideTheme.isEmpty() && index == m_theme->count() - 1)
        return m_outsideTheme;
    // The name is appended directly, so the folder's path has to end with a separator.
    return themesFolder() + m_theme->currentText();
}

int frmCampaignProperties::currentPage() const
{
    return m_book->currentPage();
}

void frmCampaignProperties::checkIfCustomCurrencyIsEnabled()
{
    // The custom entry is always added last, so its row is found from the count and not from the
    // number of ISO currencies.
    const bool custom = m_cboCurrency->currentIndex() == m_cboCurrency->count() - 1;
    m_btnSetCustom->setEnabled(custom && canEditValue(parentWidget(), LaunchId::CurrencyEditor));
}

void frmCampaignProperties::changeCboTooltip()
{
    m_theme->setToolTip(m_theme->currentText());
}

void frmCampaignProperties::changeCurrency()
{
    // Edits the dialog's copy. It reaches the campaign only through appliquer(), and only if the
    // custom entry is selected then.
    editValue(this, LaunchId::CurrencyEditor, "currency", m_campaign, m_currency);
}

void frmCampaignProperties::changePermissions()
{
    // Changes m_permissions alone; appliquer() hands it to the campaign.
    editValue(this, LaunchId::PermissionsEditor, "permissions", m_campaign, m_permissions);
}

void frmCampaignProperties::changeOrgLocation()
{
    editValue(this, LaunchId::LocationEditor, "location", m_campaign, m_location);
}

void frmCampaignProperties::changeOrgPicture()
{
    // The chooser gets a pointer and may change what it points to, so it works on a copy that
    // replaces the picture only when accepted.
    QPixmap copy = m_picture;
    frmPicture chooser(&copy, this);
    if (Prompt::execFitted(chooser) == QDialog::Accepted)
        m_picture = copy;
}

// Shows the message and nothing more: the caller has to return afterwards, which keeps the dialog
// open with the user's entries.
void frmCampaignProperties::refuse(const QString &p_text)
{
    Prompt::ask(this, QMessageBox::Information, windowTitle(), p_text, QMessageBox::Ok);
}

// True only when the wizard opened and the user finished it. On false the web interface stays off,
// while the settings that appliquer() stored before the call remain.
bool frmCampaignProperties::runWebWizard()
{
    Launcher *launcher = Launcher::of(this);
    // Carries the wizard's dialog result back; it has a meaning only when launch() reports Opened.
    LaunchArgs args;
    if (!launcher
        || launcher->launch(QString::fromLatin1(LaunchId::WebWizard), m_campaign, this, &args) != Launcher::Outcome::Opened) {
        qCWarning(lcSetup) << "the web interface's setup wizard could not be opened";
        return false;
    }
    return args.result == QDialog::Accepted;
}

// Everything that can turn the request down comes first, so a refusal or a "No" leaves the
// campaign untouched. After the first write the method runs to its end and closes the dialog.
void frmCampaignProperties::appliquer()
{
    if (m_organisation->text().isEmpty()) {
        refuse(tr("The organization name is not valid."));
        m_organisation->setFocus();
        return;
    }
    if (isMySQL()) {
        const QString missing = DBInfosWidget::missingField(m_dbInfos->getDBInfos());
        if (!missing.isEmpty()) {
            refuse(missing);
            m_book->showPage(Database);
            return;
        }
    }

    // Both parts are needed: the Disabled button is also checked when the interface was off all
    // along, and then there is nothing to ask. The answer is kept for the step after the other
    // settings are stored.
    const bool switchWebOff = m_pxnDisabled->isChecked() && m_campaign->isPXNEnabled();
    if (switchWebOff
        && Prompt::ask(this, QMessageBox::Question, windowTitle(),
                       tr("Switch the web interface off?\n\nPXN Manager closes, and the web site tells its visitors "
                          "that it is not available. Switching the web interface on again runs its setup wizard "
                          "again, filled in with the settings stored now."),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;

    // Override cursors are stacked, so this call needs exactly one restore. A return added between
    // the two would leave the wait cursor on; the restore comes before the wizard so that it opens
    // with the normal one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_campaign->setReportStyle(chosenReportStyle());
    const QList<const KELVOR::Currency *> iso = KELVOR::Currency::getAllISOCurrencies();
    const int currency = m_cboCurrency->currentIndex();
    // A row inside the ISO list selects that entry; the custom row, one past the end, selects the
    // edited copy.
    m_campaign->setCurrency(currency >= 0 && currency < iso.size() ? iso.at(currency) : &m_currency);
    for (size_t i = 0; i < AllowFlagCount; ++i)
        (m_campaign->*kAllowFlags[i].set)(m_allowFlags[i]->currentIndex() == 0);

    // Starts from the campaign's present organization and replaces four values, so whatever else
    // it holds is kept. The prefixes below are handled the same way.
    KELVOR::Organization organization = *m_campaign->getOrganization();
    organization.setName(m_organisation->text());
    organization.setWebSite(m_webSite->text());
    organization.setLocation(m_location);
    organization.setLogo(m_picture.toImage());
    m_campaign->setOrganization(&organization);
    m_campaign->setPermissions(&m_permissions);
    KELVOR::CustomIDs prefixes = *m_campaign->getCustomIDs();
    for (int slot = 0; slot < KELVOR::NumberOfObjectTypes; ++slot)
        prefixes.setCustomID(m_customIDs->field<QLineEdit>(slot)->text(), KELVOR::ObjectType(slot));
    m_campaign->setCustomIDs(&prefixes);
    // Slots are object type numbers, the same mapping loadValues() used to fill the fields.
    for (int slot = 0; slot < KELVOR::NumberOfObjectTypes; ++slot)
        m_campaign->setStartID(quint32(m_startIDs->field<QSpinBox>(slot)->value()), KELVOR::ObjectType(slot));
    QApplication::restoreOverrideCursor();

    // Switching the web interface on runs its setup first.
    if (m_pxnEnabled->isChecked() && !m_campaign->isPXNEnabled() && runWebWizard())
        m_campaign->setPXNState(true);
    else if (switchWebOff)
        m_campaign->setPXNState(false);

    if (isMySQL()) {
        // Left until the other settings are stored; the new connection data count from the next
        // opening of the campaign.
        m_campaign->getDatabase()->setDBInformations(m_dbInfos->getDBInfos());
        // The settings are in the database already: only a link file, when the campaign was
        // opened through one, is behind. Opened from the connection typed, it has none.
        const QString link = m_campaign->getPathCampaign();
        // An empty path skips the save altogether. A failed save only warns, and the dialog still
        // closes, because the settings themselves are already stored.
        if (!link.isEmpty() && !m_campaign->saveData())
            Prompt::ask(this, QMessageBox::Warning, windowTitle(),
                        tr("The settings are stored, but the campaign's link file %1 could not be written : %2")
                            .arg(QDir::toNativeSeparators(link),
                                 KELVOR::getLiteralFileErrorCode(m_campaign->getLastFileError())),
                        QMessageBox::Ok);
    }
    KELVORDialog::accept();
}
