/*
 * Edits either a set of contact details or a login in one dialog class; the constructor chosen
 * decides which form is built. For contacts, one table of rows drives both the filling of the
 * fields and the writing back, while validators and a check on OK guard the email and the phone
 * numbers. For logins, the name is looked up in the campaign and the two password fields are
 * compared. accept() and answer() tell the two forms apart by m_location, and the edited object is
 * written only after all checks of its form have passed.
 */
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

// The patterns name only capital letters; ignoring case lets small ones through as well.
QRegularExpression pattern(const char *p_pattern)
{
    return QRegularExpression(QString::fromLatin1(p_pattern), QRegularExpression::CaseInsensitiveOption);
}

// Top-level domains run from 2 to 63 letters (".online" is one).
const char EmailPattern[] = "^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,63}$";
// An empty text matches, and so does every beginning of a matching text, so the field can be typed
// character by character; a letter or a dot is stopped at once.
const char PhonePattern[] = "^[0-9|() #+-]{0,20}$";

/** Whether the text is whole by the field's validator. */
bool acceptable(const QLineEdit *p_field)
{
    // validate() takes the text and the position by reference and may change them, hence the local
    // copies.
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

// The dialog edits its own copy, so the caller reads the result from answer().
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

// Ties one contact field together: its label, its object name, the dialog's widget pointer and the
// getter and setter of Location. Pointers to members let the same loops serve all the rows, so a
// field added to the table is shown, loaded and written back without further code.
struct frmLocationModif::ContactRow
{
    const char *label;
    const char *name;
    QLineEdit *frmLocationModif::*field;
    QString (Location::*get)() const;
    void (Location::*set)(const QString &);
};

const QList<frmLocationModif::ContactRow> &frmLocationModif::contactRows()
{
    // QT_TR_NOOP only marks the labels for translation. createContactForm() translates them on
    // each use, so this table, built once, does not fix the language.
    static const QList<ContactRow> rows{
        {QT_TR_NOOP("&Address :"), "m_address", &frmLocationModif::m_address, &Location::getAddress, &Location::setAddress},
        {QT_TR_NOOP("C&ity :"), "m_city", &frmLocationModif::m_city, &Location::getCity, &Location::setCity},
        {QT_TR_NOOP("Co&untry :"), "m_country", &frmLocationModif::m_country, &Location::getCountry, &Location::setCountry},
        {QT_TR_NOOP("&Zipcode :"), "m_zipcode", &frmLocationModif::m_zipcode, &Location::getZipcode, &Location::setZipcode},
        {QT_TR_NOOP("&Email :"), "m_email", &frmLocationModif::m_email, &Location::getEmail, &Location::setEmail},
        {QT_TR_NOOP("&Phone 1 :"), "m_phone1", &frmLocationModif::m_phone1, &Location::getPhone, &Location::setPhone},
        {QT_TR_NOOP("&Phone 2 :"), "m_phone2", &frmLocationModif::m_phone2, &Location::getPhone2, &Location::setPhone2},
        {QT_TR_NOOP("&Cellphone :"), "m_cellphone", &frmLocationModif::m_cellphone, &Location::getCellphone,
         &Location::setCellphone},
        {QT_TR_NOOP("&Fax :"), "m_fax", &frmLocationModif::m_fax, &Location::getFax, &Location::setFax},
    };
    return rows;
}

void frmLocationModif::createContactForm()
{
    setObjectName(QStringLiteral("frmLocationModif"));
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("location.png")).pixmap(48, 48));
    setHeaderText(tr("Contact Infos"));
    setWindowTitle(headerText());

    FormBuilder form(centralWidget());
    for (const ContactRow &row : contactRows()) {
        this->*row.field = form.field<QLineEdit>(tr(row.label), row.name);
        (this->*row.field)->setText(((*m_location).*row.get)());
    }
    // The texts are already in the fields when the validators are set, so a stored value that does
    // not fit its pattern is still shown. A line edit does not own its validator; the dialog,
    // given as parent, deletes them.
    m_zipcode->setValidator(new QRegularExpressionValidator(pattern("^[A-Z0-9]{0,20}$"), this));
    m_email->setValidator(new QRegularExpressionValidator(pattern(EmailPattern), this));
    for (QLineEdit *phone : {m_phone1, m_phone2, m_cellphone, m_fax})
        phone->setValidator(new QRegularExpressionValidator(pattern(PhonePattern), this));
    m_address->setFixedWidth(250);

    m_btnMap = new QPushButton(tr("See on Map"), this);
    m_btnMap->setObjectName(QStringLiteral("m_btnMap"));
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then open
    // the map instead of confirming the form.
    m_btnMap->setAutoDefault(false);
    insertButton(m_btnMap, 0);
    connect(m_btnMap, &QPushButton::clicked, this, &frmLocationModif::seeOnMap);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmLocationModif::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmLocationModif::reject);
    setSizeFixed();
    m_address->setFocus();
}

void frmLocationModif::createLoginForm()
{
    setObjectName(QStringLiteral("frmLocationModif"));
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("logininfos.png")).pixmap(48, 48));
    setHeaderText(tr("Login Informations"));
    setWindowTitle(headerText());

    FormBuilder form(centralWidget());
    m_username = form.field<QLineEdit>(tr("&Username :"), "m_username");
    m_password = form.field<QLineEdit>(tr("&Password :"), "m_password");
    m_repeatPassword = form.field<QLineEdit>(tr("&Repeat password :"), "m_repeatPassword");
    m_storedLogin = m_loginInfos->getLogin();
    m_username->setText(m_storedLogin);
    // The fields show the stored digest; only a password typed anew replaces it.
    for (QLineEdit *field : {m_password, m_repeatPassword}) {
        field->setEchoMode(QLineEdit::Password);
        field->setText(m_loginInfos->getPassword());
        // textEdited comes only from the user's typing and not from setText(), so filling in the
        // stored digest leaves the flag unset.
        connect(field, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
    }
    setMinimumWidth(300);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmLocationModif::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmLocationModif::reject);
    setSizeFixed();
    m_username->setFocus();
}

QUrl frmLocationModif::mapUrl(const QString &p_address, const QString &p_zipcode, const QString &p_city)
{
    QUrl url(QStringLiteral("https://www.openstreetmap.org/search"));
    QUrlQuery query;
    // The three texts are put in by one arg() call, so a "%2" typed in the address is not taken
    // for a placeholder. "1 Main St", "1000" and "Town" give "1 Main St, 1000 Town".
    query.addQueryItem(QStringLiteral("query"), QStringLiteral("%1, %2 %3").arg(p_address, p_zipcode, p_city));
    url.setQuery(query);
    return url;
}

void frmLocationModif::seeOnMap()
{
    const QUrl url = mapUrl(m_address->text(), m_zipcode->text(), m_city->text());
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
    // A validator lets an unfinished text such as "ann@example" stay in the field while it is
    // typed, so the texts are tested again here. The empty text is let through separately, because
    // the email pattern does not match it and these fields are optional.
    const std::pair<QLineEdit *, QString> checks[] = {
        {m_email, tr("The email adress you entered is invalid.")},
        {m_phone1, tr("The phone number you entered is invalid.")},
        {m_phone2, tr("The phone number you entered is invalid.")},
        {m_cellphone, tr("The cellphone number you entered is invalid.")},
        {m_fax, tr("The fax number you entered is invalid.")},
    };
    for (const auto &[field, message] : checks) {
        if (!field->text().isEmpty() && !acceptable(field)) {
            refuse(windowTitle(), message, field);
            return false;
        }
    }
    // Reached only when no check refused, so a refusal leaves the location entirely as it was.
    for (const ContactRow &row : contactRows())
        ((*m_location).*row.set)((this->*row.field)->text());
    return true;
}

bool frmLocationModif::loginAccepted()
{
    const QString title = tr("Login Informations");
    const QString login = m_username->text();
    // An existing login that keeps its name would be found in the campaign as its own duplicate.
    // With "bob" stored, "bob" is therefore not looked up in modify mode, but "bobby" is, and a
    // new login is looked up whatever its name.
    const bool nameToCheck = !m_modifyMode || login != m_storedLogin;
    if (nameToCheck && m_campaign && m_campaign->usernameExists(login)) {
        refuse(title, tr("This username already exist. Please choose something else."), nullptr);
        return false;
    }
    // Both fields start with the same digest, so an untouched pair matches, and changing one field
    // alone is refused.
    if (m_password->text() != m_repeatPassword->text()) {
        refuse(title, tr("The passwords do not match."), nullptr);
        return false;
    }
    m_loginInfos->setLogin(login);
    // Untouched, the field still holds the stored digest; hashing that once more would replace the
    // password with one the user never chose.
    if (m_passwordTyped)
        m_loginInfos->setPassword(hashMD5(m_password->text()));
    return true;
}

void frmLocationModif::accept()
{
    // A refused check has already told the user why, and the dialog stays open with the entries.
    if (m_location ? contactAccepted() : loginAccepted())
        KELVORDialog::accept();
}

QVariantMap frmLocationModif::answer() const
{
    if (m_location)
        return {{QStringLiteral("location"), QVariant::fromValue(*m_location)}};
    return {{QStringLiteral("loginInfos"), QVariant::fromValue(*m_loginInfos)}};
}
