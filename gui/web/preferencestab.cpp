/*
 * Edits the web site's stored settings on two inner tabs, page texts and options. Values travel
 * straight between the controls and the web interface's properties: loadOptions and changerText
 * read them, saveOptions and saveText write them. The order of construction matters, because the
 * combos are filled before their signals are connected, and the styles and switches are set up
 * before loadOptions uses them. m_styles and the style combo share the same indexes, as do the
 * page combo and the list in textProperty.
 */
#include "web/preferencestab.h"

#include "campaign/utilities.h"
#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "foundation/scrollfit.h"
#include "foundation/storecheck.h"
#include "storage/webinterface.h"
#include "web/frmmanagepxn.h"
#include "web/ftpmessages.h"
#include "web/webtabheader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using KELVOR::PXNProperty;

// createUI reads the stored settings at once, so p_page must already be able to give its web
// interface.
PreferencesTab::PreferencesTab(frmManagePXN *p_page, KELVOR::Campaign *p_campaign) : m_page(p_page), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("preferencesTab"));
    createUI();
}

KELVOR::WebInterface *PreferencesTab::web() const
{
    // The page is asked each time and the pointer is not kept here, so the tab follows whatever
    // web interface the page returns at that moment.
    return m_page->getWebInterface();
}

std::optional<PXNProperty> PreferencesTab::textProperty(int p_index)
{
    // The order must match the entries that fillTexts puts in the page combo: index 1 is "About Us
    // Page" there and AboutUsPageText here. If only one of them is reordered, a text is saved
    // under another page's setting. An empty combo gives -1, which yields no property.
    static const QList<PXNProperty> pages = {PXNProperty::MainPageText, PXNProperty::AboutUsPageText,
                                             PXNProperty::ProductsPageText};
    if (p_index < 0 || p_index >= pages.size())
        return std::nullopt;
    return pages.at(p_index);
}

void PreferencesTab::createUI()
{
    auto *header = new WebTabHeader(QStringLiteral("preferences.png"), tr("Preferences"));
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("preferencesTabs"));
    m_tabs->addTab(createContentPage(), tr("Content"));
    m_tabs->addTab(createOptionsPage(), tr("Options"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_tabs, 1);
}

QWidget *PreferencesTab::createContentPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("contentPage"));
    m_cboPage = new QComboBox;
    m_cboPage->setObjectName(QStringLiteral("cboPage"));
    m_btnSaveText = new QPushButton(InstallPaths::icon(QStringLiteral("save.png")), QString());
    m_btnSaveText->setObjectName(QStringLiteral("btnSaveText"));
    m_btnSaveText->setFlat(true);
    m_btnSaveText->setToolTip(tr("Save Text"));
    m_txtPage = new QPlainTextEdit;
    m_txtPage->setObjectName(QStringLiteral("txtPage"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Text to modify :")));
    row->addWidget(m_cboPage);
    row->addWidget(m_btnSaveText);
    row->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(m_txtPage);
    // Filling comes before connecting: adding items to an empty combo selects the first one and
    // emits currentIndexChanged, which would run changerText. fillTexts loads the first page's
    // text itself.
    fillTexts();
    connect(m_cboPage, &QComboBox::currentIndexChanged, this, &PreferencesTab::changerText);
    connect(m_btnSaveText, &QPushButton::clicked, this, &PreferencesTab::saveText);
    return page;
}

QWidget *PreferencesTab::createOptionsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("optionsPage"));
    auto *groups = new QWidget;
    auto *grid = new QGridLayout(groups);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each group in a cell of its own: FTP access, theme and address above, the switches below.
    auto place = [grid](int p_row, int p_column, const QString &p_title, const char *p_name, const FormBuilder::Build &p_build) {
        auto *cell = new QWidget;
        FormBuilder(cell).group(p_title, p_name, p_build);
        cell->layout()->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(cell, p_row, p_column, Qt::AlignTop);
    };
    place(0, 0, tr("FTP Access"), "ftpAccess", [this](FormBuilder &p_group) {
        m_txtServer = p_group.field<QLineEdit>(tr("Server Adress :"), "txtServer");
        m_txtServer->setPlaceholderText(FtpMessages::serverPlaceholder());
        m_txtServer->setToolTip(FtpMessages::serverHint());
        m_txtPath = p_group.field<QLineEdit>(tr("Server Path :"), "txtPath");
        m_txtUser = p_group.field<QLineEdit>(tr("Username :"), "txtUser");
        m_txtPassword = p_group.field<QLineEdit>(tr("Password :"), "txtPassword");
    });
    place(0, 1, tr("Theme"), "theme",
          [this](FormBuilder &p_group) { m_cboStyle = p_group.field<QComboBox>(tr("Website Style :"), "cboStyle"); });
    place(1, 1, tr("Other"), "other",
          [this](FormBuilder &p_group) { m_txtUrl = p_group.field<QLineEdit>(tr("Website URL :"), "txtUrl"); });
    place(1, 0, tr("Permissions"), "permissions", [this](FormBuilder &p_group) {
        m_chkAnonymousComments = p_group.add(new QCheckBox(tr("Allow anonymous comments")), "chkAnonymousComments");
        m_chkPersonalInfos = p_group.add(new QCheckBox(tr("Allow personnal infos modification")), "chkPersonalInfos");
        m_chkPassword = p_group.add(new QCheckBox(tr("Allow password modification")), "chkPassword");
        m_chkOrders = p_group.add(new QCheckBox(tr("Allow new orders")), "chkOrders");
        m_chkHtml = p_group.add(new QCheckBox(tr("Allow HTML in customer's messages")), "chkHtml");
    });
    // Both columns share the width equally. Row 2 holds nothing and takes the spare height, which
    // keeps the groups together at the top.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    // Pairs each box with its setting, so that loading and saving walk one list; a new permission
    // needs its box and a line here. The list copies the pointers, so it has to be filled after
    // the boxes exist.
    m_switches = {{m_chkAnonymousComments, PXNProperty::AllowAnonymousComments},
                  {m_chkPersonalInfos, PXNProperty::AllowPersonalInfoChange},
                  {m_chkPassword, PXNProperty::AllowPasswordChange},
                  {m_chkOrders, PXNProperty::AllowOnlineOrders},
                  {m_chkHtml, PXNProperty::AllowHtmlInMessages}};

    // The groups scroll in the page's room, its buttons in sight: the main window holding
    // this page keeps to a small screen in a large font.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("optionsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which is why the horizontal scroll bar can
    // stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(groups);
    new ScrollFit(scroll);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(scroll, 1);
    FormBuilder buttons(page);
    m_btnCancel = buttons.button(tr("Cancel Changes"), QStringLiteral("close.png"), "btnCancel");
    m_btnApply = buttons.button(tr("Apply Changes"), QStringLiteral("ok.png"), "btnApply");
    // The styles must be in place before loadOptions, which looks up the stored style's index in
    // m_styles. Connecting last means that no click can reach a half-built page.
    fillStyles();
    loadOptions();
    connect(m_btnCancel, &QPushButton::clicked, this, &PreferencesTab::loadOptions);
    connect(m_btnApply, &QPushButton::clicked, this, &PreferencesTab::saveOptions);
    return page;
}

void PreferencesTab::fillStyles()
{
    // The styles the uploaded site holds, as the setup wizard offers them.
    m_styles = KELVOR::WebInterface::getStyles();
    // The combo takes the list in its own order, so an index in one is valid in the other. Sorting
    // the combo alone would make saveOptions store the wrong style.
    m_cboStyle->addItems(m_styles);
}

void PreferencesTab::fillTexts()
{
    // The combo starts on its first entry, so the editor is given the main page's text to match.
    m_cboPage->addItems({tr("Main Page"), tr("About Us Page"), tr("Products Page")});
    m_txtPage->setPlainText(web()->getProperty(PXNProperty::MainPageText));
}

// Runs once while the page is built and again on Cancel, where it overwrites each option control
// with the stored value.
void PreferencesTab::loadOptions()
{
    m_txtServer->setText(web()->getProperty(PXNProperty::FtpHost));
    m_txtPath->setText(web()->getProperty(PXNProperty::FtpFolder));
    m_txtUser->setText(web()->getProperty(PXNProperty::FtpUser));
    m_txtPassword->setText(web()->getProperty(PXNProperty::FtpPassword));
    // indexOf gives -1 for a style that is not in the list, and the combo then shows no choice.
    // With styles A and B and a stored C, the index is -1, saveOptions adds no SiteStyle entry,
    // and C stays stored.
    m_cboStyle->setCurrentIndex(int(m_styles.indexOf(web()->getProperty(PXNProperty::SiteStyle))));
    m_txtUrl->setText(web()->getWebsiteUrl().toString());
    for (const Switch &option : std::as_const(m_switches))
        option.box->setChecked(KELVOR::stringToBool(web()->getProperty(option.property)));
}

// Collects all the values first, then writes them one by one and stops at the first refusal, so
// the settings after it are not tried. The site's address goes last, through its own call, and is
// reached only if every property was accepted.
void PreferencesTab::saveOptions()
{
    QList<std::pair<PXNProperty, QString>> values = {{PXNProperty::FtpHost, m_txtServer->text()},
                                                     {PXNProperty::FtpFolder, m_txtPath->text()},
                                                     {PXNProperty::FtpUser, m_txtUser->text()},
                                                     {PXNProperty::FtpPassword, m_txtPassword->text()}};
    // A style this program does not offer stays as it is stored.
    const int style = m_cboStyle->currentIndex();
    // An index of -1 means that no offered style is chosen; the check also keeps at() within the
    // list.
    if (style >= 0 && style < m_styles.size())
        values.append({PXNProperty::SiteStyle, m_styles.at(style)});
    for (const Switch &option : std::as_const(m_switches))
        values.append({option.property, KELVOR::boolToString(option.box->isChecked())});

    // A refused write is told, and the controls keep what was entered for another try.
    KELVOR::WebInterface *site = web();
    // The check is created before the first write, and each way out of the method ends with either
    // fail() or refused() on it.
    StoreCheck check(*m_campaign, this, m_btnApply->text());
    for (const auto &[property, value] : std::as_const(values)) {
        if (!site->setProperty(property, value)) {
            check.fail(tr("The options of the web site could not be stored."));
            return;
        }
    }
    // The address is trimmed because spaces around it, as left by a paste, are no part of a URL.
    // The other fields are stored exactly as typed.
    if (!site->changeWebsiteUrl(QUrl(m_txtUrl->text().trimmed()))) {
        check.fail(tr("The options of the web site could not be stored."));
        return;
    }
    check.refused();
}

void PreferencesTab::changerText(int p_index)
{
    // The slot needs the parameter to fit the signal, but the combo is asked for its index, as in
    // saveText, so both settle on the same page.
    Q_UNUSED(p_index);
    const std::optional<PXNProperty> property = textProperty(m_cboPage->currentIndex());
    // setPlainText replaces the whole text and clears the undo history, so Undo cannot bring one
    // page's text into another.
    m_txtPage->setPlainText(property ? web()->getProperty(*property) : QString());
}

void PreferencesTab::saveText()
{
    const std::optional<PXNProperty> property = textProperty(m_cboPage->currentIndex());
    // No property means that the combo has no valid entry chosen, so there is no setting to write
    // to.
    if (!property) {
        Prompt::ask(this, QMessageBox::Warning, tr("Save Text"),
                    tr("Unable to save the text. Please check your connection to the database"), QMessageBox::Ok);
        return;
    }
    // A refused write is told, and the editor keeps the text for another try.
    StoreCheck check(*m_campaign, this, tr("Save Text"));
    if (!web()->setProperty(*property, m_txtPage->toPlainText()))
        check.fail(tr("The text of the page could not be stored."));
    else
        check.refused();
}
