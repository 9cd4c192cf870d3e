#pragma once
#include "foundation/kelvordialog.h"

#include "catalogue/periodclosing.h"

#include <optional>

class QLabel;
class QLineEdit;

/** Closes the campaign's current accounting period under a name. Every question (the
 *  orders and deliveries not delivered, what is still unpaid, the dates outside the
 *  period) is asked first; only after the last Yes are the answers applied, the period
 *  closed by the core, and the opening stock of the new period entered. Any No or Cancel
 *  leaves the campaign as it was, and so does a close that the storage or the core
 *  refused (told, see PeriodClosing). The close runs with change notices held back. */
class frmCloseCurrentPeriod : public KELVORDialog
{
    Q_OBJECT

public:
    frmCloseCurrentPeriod(KELVOR::Campaign *p_campaign, QWidget *p_parent);

public Q_SLOTS:
    void accept() override;

private:
    void createUI();
    /** What becomes of the pending operations of one kind; nothing when cancelled. */
    std::optional<PeriodClosing::Pending> askPending(const QString &p_text, const QString &p_deleteText) const;
    bool askYes(const QString &p_text) const;
    /** Every question in turn; false at the first No or Cancel. */
    bool askEverything(PeriodClosing &p_closing) const;

    KELVOR::Campaign *m_campaign;
    QLabel *m_explanation = nullptr;
    QLabel *m_range = nullptr;
    QLineEdit *m_name = nullptr;
};
