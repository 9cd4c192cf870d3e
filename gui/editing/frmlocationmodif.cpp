#include "editing/frmlocationmodif.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/utilities.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QUrlQuery>

using namespace KELVOR;

namespace {

QRegularExpression pattern(const char *p_pattern)
{
    return QRegularExpression(QString::fromLatin1(p_pattern), QRegularExpression::CaseInsensitiveOption);
}

// Top-level domains run from 2 to 63 letters (".online" is one).
const char EmailPattern[] = "^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,63}$";
const char PhonePattern[] = "^[0-9|() #+-]{0,20}$";

/** Whether the text is whole by the field's validator. */
bool acceptable(const QLineEdit *p_field)
{
    QString text = p_field->text();
    int position = 0;
    return !p_field->validator() || p_field->validator()->validate(text, position) == QValidator::Acceptable;
}

} // namespace

frmLocationModif::frmLocationModif(Location *p_location, Campaign *p_campaign, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_location(p_location),
      m_campaign(p_campaign)
{
    createContactForm();
}

frmLocationModif::frmLocationModif(const Location &p_location, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_ownLocation(p_location),
      m_location(&m_ownLocation)
{
    createContactForm();
}

frmLocationModif::frmLocationModif(LoginInfos *p_infos, Campaign *p_campaign, bool p_modifyMode, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, p_campaign, p_parent), m_loginInfos(p_infos),
      m_modifyMode(p_modifyMode), m_campaign(p_campaign)
{
    createLoginForm();
}

void frmLocationModif::createContactForm()
{
    setObjectName(QStringLiteral("frmLocationModif"));
    applyProgramFont(this);
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("location.png")).pixmap(48, 48));
    setHeaderText(tr("Contact Infos"));
    setWindowTitle(headerText());

    FormBuilder form(centralWidget());
    const Location &record = *m_location;
    const struct
    {
        QString label;
        const char *name;
        QString value;
    } rows[] = {
        {tr("&Address :"), "m_address", record.getAddress()},   {tr("C&ity :"), "m_city", record.getCity()},
        {tr("Co&untry :"), "m_country", record.getCountry()},   {tr("&Zipcode :"), "m_zipcode", record.getZipcode()},
        {tr("&Email :"), "m_email", record.getEmail()},         {tr("&Phone 1 :"), "m_phone1", record.getPhone()},
        {tr("&Phone 2 :"), "m_phone2", record.getPhone2()},     {tr("&Cellphone :"), "m_cellphone", record.getCellphone()},
        {tr("&Fax :"), "m_fax", record.getFax()},
    };
    for (const auto &row : rows) {
        QLineEdit *field = form.field<QLineEdit>(row.label, row.name);
        field->setText(row.value);
        m_fields.append(field);
    }
    m_fields.at(3)->setValidator(new QRegularExpressionValidator(pattern("^[A-Z0-9]{0,20}$"), this));
    m_fields.at(4)->setValidator(new QRegularExpressionValidator(pattern(EmailPattern), this));
    for (int phone = 5; phone < 9; ++phone)
        m_fields.at(phone)->setValidator(new QRegularExpressionValidator(pattern(PhonePattern), this));
    m_fields.at(0)->setFixedWidth(250);

    m_btnMap = new QPushButton(tr("See on Map"), this);
    m_btnMap->setObjectName(QStringLiteral("m_btnMap"));
    m_btnMap->setAutoDefault(false);
    insertButton(m_btnMap, 0);
    connect(m_btnMap, &QPushButton::clicked, this, &frmLocationModif::seeOnMap);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmLocationModif::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmLocationModif::reject);
    setSizeFixed();
    m_fields.first()->setFocus();
}

void frmLocationModif::createLoginForm()
{
    setObjectName(QStringLiteral("frmLocationModif"));
    applyProgramFont(this);
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("logininfos.png")).pixmap(48, 48));
    setHeaderText(tr("Login Informations"));
    setWindowTitle(headerText());

    FormBuilder form(centralWidget());
    m_fields.append(form.field<QLineEdit>(tr("&Username :"), "m_username"));
    m_fields.append(form.field<QLineEdit>(tr("&Password :"), "m_password"));
    m_fields.append(form.field<QLineEdit>(tr("&Repeat password :"), "m_repeatPassword"));
    m_storedLogin = m_loginInfos->getLogin();
    m_fields.at(0)->setText(m_storedLogin);
    for (int field : {1, 2}) {
        m_fields.at(field)->setEchoMode(QLineEdit::Password);
        m_fields.at(field)->setText(m_loginInfos->getPassword());
        connect(m_fields.at(field), &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
    }
    setMinimumWidth(300);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmLocationModif::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmLocationModif::reject);
    setSizeFixed();
    m_fields.first()->setFocus();
}

QUrl frmLocationModif::mapUrl(const QString &p_address, const QString &p_zipcode, const QString &p_city)
{
    QUrl url(QStringLiteral("https://www.openstreetmap.org/search"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("query"), QStringLiteral("%1, %2 %3").arg(p_address, p_zipcode, p_city));
    url.setQuery(query);
    return url;
}

void frmLocationModif::seeOnMap()
{
    const QUrl url = mapUrl(m_fields.at(0)->text(), m_fields.at(3)->text(), m_fields.at(1)->text());
    if (!QDesktopServices::openUrl(url))
        Prompt::ask(this, QMessageBox::Warning, tr("See on Map"), tr("Error : unable to open the browser."),
                    QMessageBox::Ok);
}

void frmLocationModif::refuse(const QString &p_title, const QString &p_text, QLineEdit *p_focus)
{
    Prompt::ask(this, QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
    if (p_focus)
        p_focus->setFocus();
}

bool frmLocationModif::contactAccepted()
{
    const struct
    {
        int field;
        QString message;
    } checks[] = {
        {4, tr("The email adress you entered is invalid.")},   {5, tr("The phone number you entered is invalid.")},
        {6, tr("The phone number you entered is invalid.")},   {7, tr("The cellphone number you entered is invalid.")},
        {8, tr("The fax number you entered is invalid.")},
    };
    for (const auto &check : checks) {
        QLineEdit *field = m_fields.at(check.field);
        if (!field->text().isEmpty() && !acceptable(field)) {
            refuse(windowTitle(), check.message, field);
            return false;
        }
    }
    Location &record = *m_location;
    record.setAddress(m_fields.at(0)->text());
    record.setCity(m_fields.at(1)->text());
    record.setCountry(m_fields.at(2)->text());
    record.setZipcode(m_fields.at(3)->text());
    record.setEmail(m_fields.at(4)->text());
    record.setPhone(m_fields.at(5)->text());
    record.setPhone2(m_fields.at(6)->text());
    record.setCellphone(m_fields.at(7)->text());
    record.setFax(m_fields.at(8)->text());
    return true;
}

bool frmLocationModif::loginAccepted()
{
    const QString title = tr("Login Informations");
    const QString login = m_fields.at(0)->text();
    const bool nameToCheck = !m_modifyMode || login != m_storedLogin;
    if (nameToCheck && m_campaign && m_campaign->usernameExists(login)) {
        refuse(title, tr("This username already exist. Please choose something else."), nullptr);
        return false;
    }
    if (m_fields.at(1)->text() != m_fields.at(2)->text()) {
        refuse(title, tr("The passwords do not match."), nullptr);
        return false;
    }
    m_loginInfos->setLogin(login);
    if (m_passwordTyped)
        m_loginInfos->setPassword(hashMD5(m_fields.at(1)->text()));
    return true;
}

void frmLocationModif::accept()
{
    if (m_location ? contactAccepted() : loginAccepted())
        KELVORDialog::accept();
}

QVariantMap frmLocationModif::answer() const
{
    if (m_location)
        return {{QStringLiteral("location"), QVariant::fromValue(*m_location)}};
    return {{QStringLiteral("loginInfos"), QVariant::fromValue(*m_loginInfos)}};
}
