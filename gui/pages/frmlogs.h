#pragma once
#include "foundation/kelvordialog.h"

class QTextBrowser;

/** The campaign's login log, read-only, one line per login in the order the campaign keeps
 *  them, as plain text. Read once, when the dialog is made. */
class frmLogs : public KELVORDialog
{
    Q_OBJECT

public:
    /** The campaign is not owned. */
    frmLogs(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    /** The text the dialog shows: each line of the log followed by a line feed. */
    static QString logText(const QStringList &p_lines);

private:
    KELVOR::Campaign *m_campaign;
    QTextBrowser *m_text;
};
