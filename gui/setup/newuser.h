#pragma once
#include <QWizardPage>

class QLineEdit;

/** The campaign's first administrator: name, first name, login (proposed from the two
 *  names) and password, typed twice. */
class NewUser : public QWizardPage
{
    Q_OBJECT

public:
    explicit NewUser(QWidget *p_parent = nullptr);
    int nextId() const override;
    /** The two passwords are equal (both empty counts), and name, first name and login
     *  are given. */
    bool isComplete() const override;

public Q_SLOTS:
    /** Proposes the login for the names, replacing what the login field held. */
    void updateLogin();

private:
    QLineEdit *m_adminName = nullptr;
    QLineEdit *m_adminFirstName = nullptr;
    QLineEdit *m_login = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_retypePassword = nullptr;
};
