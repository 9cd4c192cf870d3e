#pragma once
#include <QWizardPage>

class QCheckBox;

/** The wizard's last page: Finish creates the campaign; the check box asks to open it then. */
class PageFin : public QWizardPage
{
    Q_OBJECT

public:
    explicit PageFin(QWidget *p_parent = nullptr);
    int nextId() const override;

private:
    QCheckBox *m_launchIt = nullptr;
};
