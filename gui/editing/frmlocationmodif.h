#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include "campaign/location.h"
#include "campaign/logininfos.h"

#include <QList>
#include <QString>
#include <QUrl>

class QLineEdit;
class QPushButton;

/** Edits, in place, a contact record (address, city, country, zipcode, e-mail, two
 *  phones, cellphone, fax) or a login record (user name and password). The record changes
 *  only on OK, once the input passes the checks; Cancel leaves it as it was.
 *
 *  Contact mode refuses an e-mail, phone or fax that is not empty and not well formed,
 *  the first such field in that order, and focuses it. Login mode refuses a user name
 *  held by another user, customer or vendor (when adding, and when a modification changes
 *  the name) and passwords that differ; a password typed anew is stored as its digest,
 *  and OK without typing keeps the stored digest. */
class frmLocationModif : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** Contact mode on the caller's record. */
    frmLocationModif(KELVOR::Location *p_location, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    /** Contact mode on a copy of the record; the edited record is in `answer()`. */
    frmLocationModif(const KELVOR::Location &p_location, QWidget *p_parent = nullptr);
    /** Login mode; p_modifyMode: the calling editor modifies an existing object. */
    frmLocationModif(KELVOR::LoginInfos *p_infos, KELVOR::Campaign *p_campaign, bool p_modifyMode,
                     QWidget *p_parent = nullptr);

    /** The map search of an address: its address, zip code and city as a query. */
    static QUrl mapUrl(const QString &p_address, const QString &p_zipcode, const QString &p_city);

    /** "location" (KELVOR::Location) or "loginInfos" (KELVOR::LoginInfos): the record. */
    QVariantMap answer() const override;

public Q_SLOTS:
    void accept() override;
    void seeOnMap();

private:
    void createContactForm();
    void createLoginForm();
    bool contactAccepted();
    bool loginAccepted();
    void refuse(const QString &p_title, const QString &p_text, QLineEdit *p_focus);

    /** The contact fields, label and record field of each (contact mode). */
    struct ContactRow;
    static const QList<ContactRow> &contactRows();

    QLineEdit *m_address = nullptr;
    QLineEdit *m_city = nullptr;
    QLineEdit *m_country = nullptr;
    QLineEdit *m_zipcode = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_phone1 = nullptr;
    QLineEdit *m_phone2 = nullptr;
    QLineEdit *m_cellphone = nullptr;
    QLineEdit *m_fax = nullptr;
    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_repeatPassword = nullptr;
    QPushButton *m_btnMap = nullptr;
    KELVOR::Location m_ownLocation;
    KELVOR::Location *m_location = nullptr;
    KELVOR::LoginInfos *m_loginInfos = nullptr;
    QString m_storedLogin;
    bool m_passwordTyped = false;
    bool m_modifyMode = false;
    KELVOR::Campaign *m_campaign = nullptr;
};
