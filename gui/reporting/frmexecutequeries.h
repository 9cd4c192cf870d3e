#pragma once
#include "foundation/kelvordialog.h"

#include <QTimer>

#include <memory>

class InputBlock;
class QGroupBox;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QueryExecuterThread;
class SourceEditor;

namespace KELVOR {
class Campaign;
}

/** The query console: one query of the report language, or a whole script, run against
 *  the campaign on a worker thread; the output pane shows what it printed. While a run
 *  reads the campaign, Execute is off and the program takes no input (so nothing changes
 *  the campaign under it); after a second a progress dialog offers Cancel, which stops the
 *  run through the script engine and keeps the previous output. Scripts are saved to and
 *  opened from ".zov" files. Closing or destroying the console stops a run and waits for
 *  its end. */
class frmExecuteQueries : public KELVORDialog
{
    Q_OBJECT

public:
    /** The campaign is not owned; the console must go before it. */
    frmExecuteQueries(KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~frmExecuteQueries() override;

    bool isRunning() const { return m_busy; }

public Q_SLOTS:
    void executeQuery();
    void clear();
    void load();
    void save();
    /** The Close button: empties the editor and the output, then hides the window. */
    void closeConsole();
    void displayResult(const QString &p_result);
    void showProgressDialog();
    void stopExecution();
    /** Escape: stops a run, then hides the window. */
    void reject() override;

protected:
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;
    void closeEvent(QCloseEvent *p_event) override;

private:
    void createUI();
    /** Back to idle after a result or a stop. */
    void endRun();

    SourceEditor *m_editor = nullptr;
    QPlainTextEdit *m_output = nullptr;
    QPushButton *m_btnExecute = nullptr;
    QPushButton *m_btnClear = nullptr;
    QPushButton *m_btnOpen = nullptr;
    QPushButton *m_btnSave = nullptr;
    QGroupBox *m_queryBox = nullptr;
    QGroupBox *m_outputBox = nullptr;
    QRadioButton *m_queryOnly = nullptr;
    QRadioButton *m_fullScript = nullptr;
    QString m_scriptPath;
    QProgressDialog *m_progress = nullptr;
    QueryExecuterThread *m_worker = nullptr;
    QTimer m_progressTimer;
    std::unique_ptr<InputBlock> m_block;
    bool m_busy = false;
};
