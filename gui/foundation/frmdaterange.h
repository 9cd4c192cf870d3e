#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include <QDate>

class QDateEdit;
class QGroupBox;

/** Chooses an optional start date and an optional end date: a checked box uses its date,
 *  an unchecked one leaves that side open (a null date). Edits two dates its caller owns,
 *  writing them only on OK; never returns a start later than the end (equal dates pass).
 *  An open bound shows a suggestion (the campaign's creation date, today) that checking
 *  its box takes. Used by the operations overview and the transaction export. */
class frmDateRange : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** Both dates must outlive the dialog; the campaign is read for its creation date. */
    frmDateRange(QDate *p_start, QDate *p_end, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    /** On dates of its own, for a caller that reads the range from `answer()`. */
    frmDateRange(const QDate &p_start, const QDate &p_end, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** "from" and "to": the dates as the dialog holds them (written on OK only). */
    QVariantMap answer() const override;

public Q_SLOTS:
    void accept() override;

private:
    void createUI();

    QGroupBox *m_startBox = nullptr;
    QGroupBox *m_endBox = nullptr;
    QDateEdit *m_startDate = nullptr;
    QDateEdit *m_endDate = nullptr;
    QDate m_ownStart;
    QDate m_ownEnd;
    QDate *m_start;
    QDate *m_end;
    KELVOR::Campaign *m_campaign;
};
