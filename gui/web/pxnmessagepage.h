#pragma once
#include <QWizardPage>

/** A page of the web interface's setup wizard that only says something: the introduction
 *  and the last page, with the wizard's side picture. */
class PXNMessagePage : public QWizardPage
{
    Q_OBJECT

public:
    PXNMessagePage(const QString &p_title, const QString &p_text, QWidget *p_parent);
};
