#pragma once
#include "foundation/kelvordialog.h"

#include "campaign/campaign.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;

/** Writes the campaign's money transactions (payments, expenses, donations, cash
 *  adjustments) to a QIF or CSV file under an account name, optionally within a date range;
 *  the campaign core writes the file. The range and the file type live only in the dialog. */
class frmExportTransactions : public KELVORDialog
{
    Q_OBJECT

public:
    frmExportTransactions(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** "No limits", "%1 to ...", "... to %1" or "From %1 to %2", dates in the short format
     *  of the default locale. */
    static QString rangeCaption(const QDate &p_start, const QDate &p_end);

public Q_SLOTS:
    void accept() override;
    void selectDateRange();
    void browsePath();

private:
    void createUI();
    void updateRangeLabel();

    KELVOR::Campaign *m_campaign;
    QLineEdit *m_accountName = nullptr;
    QLabel *m_range = nullptr;
    QPushButton *m_selectRange = nullptr;
    QLineEdit *m_path = nullptr;
    QPushButton *m_browse = nullptr;
    KELVOR::Campaign::TransactionFileType m_fileType = KELVOR::Campaign::QIFFile;
    QDate m_startDate;
    QDate m_endDate;
};
