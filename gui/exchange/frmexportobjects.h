#pragma once
#include "foundation/kelvordialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

/** Writes all customers, vendors or donators of the campaign to a CSV file (the campaign
 *  core writes it), with a comma or a semicolon between the values. The file is chosen with
 *  Browse or typed into the path field; a typed path is checked on OK as a chosen one is
 *  (the ".csv" suffix, the question before replacing a file). OK writes the file and
 *  closes, or shows why it could not and stays open. */
class frmExportObjects : public KELVORDialog
{
    Q_OBJECT

public:
    frmExportObjects(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

public Q_SLOTS:
    void accept() override;
    void browsePath();

private:
    void createUI();

    KELVOR::Campaign *m_campaign;
    QComboBox *m_objectType = nullptr;
    QComboBox *m_separator = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
    /** The path in the field as it was last checked (chosen, or typed and checked). */
    QString m_checkedPath;
};
