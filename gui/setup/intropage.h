#pragma once
#include <QWizardPage>

/** The new-campaign wizard's first page: what the wizard does. */
class IntroPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit IntroPage(QWidget *p_parent = nullptr);
    int nextId() const override;
};
