#pragma once
#include "foundation/launcher.h"

#include <QWizard>

class OrgPage;

/** The new-campaign wizard: the campaign's name and currency, its organisation, its first
 *  administrator, then Finish creates it as a local database campaign. Cancel creates
 *  nothing. When "Launch campaign after creation" is checked, the caller's string receives
 *  "localdb:" and the new database's number, which the program then opens. */
class frmNouvelleCampagne : public QWizard, public LaunchAnswer
{
    Q_OBJECT

public:
    /** p_launchPath: the caller's string, written only by a successful Finish. */
    frmNouvelleCampagne(QString *p_launchPath, QWidget *p_parent = nullptr);

    /** "launchPath": what the caller's string received. */
    QVariantMap answer() const override;

public Q_SLOTS:
    /** Creates the campaign; a failure is shown and the wizard stays open with its entries. */
    void accept() override;

private:
    QString *m_launchPath;
    QString m_launchPathGiven;
    OrgPage *m_orgPage = nullptr;
};
