#pragma once
#include "campaign/location.h"

#include <QPixmap>
#include <QWizardPage>

class QLineEdit;
class QPushButton;

/** The organisation that runs the campaign: its name (needed), web site, location and
 *  picture. The location and the picture live in the page until the wizard ends. */
class OrgPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit OrgPage(QWidget *p_parent = nullptr);
    int nextId() const override;

    QPixmap getPicture() const { return m_picture; }
    KELVOR::Location getLocation() const { return m_location; }

public Q_SLOTS:
    /** The location editor on the page's location; kept only when confirmed. */
    void changeOrgLocation();
    /** The picture chooser on a copy of the picture; taken only when confirmed. */
    void changeOrgPicture();

private:
    QLineEdit *m_organisation = nullptr;
    QLineEdit *m_webSite = nullptr;
    QPushButton *m_btnLocation = nullptr;
    QPushButton *m_btnPicture = nullptr;
    QPixmap m_picture;
    KELVOR::Location m_location;
};
