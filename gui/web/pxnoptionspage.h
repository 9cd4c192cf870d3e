#pragma once
#include <QWizardPage>

class QComboBox;
class QTextEdit;

namespace KELVOR {
class Campaign;
}

/** The setup wizard's page of the site's style and the text of its front page. */
class PXNOptionsPage : public QWizardPage
{
    Q_OBJECT

public:
    PXNOptionsPage(KELVOR::Campaign *p_campaign, QWidget *p_parent);

private:
    /** Offers the styles of the web site. */
    void loadStyles();

    KELVOR::Campaign *m_campaign;
    QComboBox *m_cboStyle;
    QTextEdit *m_txtTextHomePage;
};
