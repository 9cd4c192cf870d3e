#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

/** The About box: the release, what the program is for, who made it, its licence. A fixed
 *  size modal dialog; links open in the desktop's mail program or web browser. */
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

public Q_SLOTS:
    /** Opens the address with the desktop's handler; an address it cannot open is ignored. */
    void launchBrowser(QString address);

private:
    void createUI();
    /** Fills the licence page from share/gpl.txt; an unreadable file leaves it empty. */
    void loadLicense();

    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_version = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_about = nullptr;
    QLabel *m_authors = nullptr;
    QPlainTextEdit *m_license = nullptr;
    QPushButton *m_close = nullptr;
};
