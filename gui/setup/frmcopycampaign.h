#pragma once
#include "foundation/kelvordialog.h"

#include <QMessageBox>

class QLineEdit;
class QPushButton;

/** Starts a new campaign file from the open campaign: its settings, people, catalogue and
 *  reference data, none of its operations. The open campaign is not changed, and the new
 *  file is neither opened nor written over the open campaign's own file or its backup. */
class frmCopyCampaign : public KELVORDialog
{
    Q_OBJECT

public:
    frmCopyCampaign(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    /** Checks the name and the path, then writes the copy; a failure keeps the dialog open. */
    void accept() override;
    void browsePath();

private:
    void createUI();
    void inform(QMessageBox::Icon p_icon, const QString &p_text);
    /** Whether the path names the open campaign's file or its backup. */
    bool isOpenCampaignFile(const QString &p_path) const;

    KELVOR::Campaign *m_campaign;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
};
