#pragma once
#include <QWidget>

class frmManagePXN;
class QPushButton;

/** Stands in the file manager's tab until the FTP client has logged in: a warning, a word
 *  of explanation and the Connect button, which runs the page's login. */
class FtpConnexionRequired : public QWidget
{
    Q_OBJECT

public:
    explicit FtpConnexionRequired(frmManagePXN *p_page);

private:
    QPushButton *m_btnConnect;
};
