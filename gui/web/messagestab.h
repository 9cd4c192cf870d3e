#pragma once
#include <QModelIndex>
#include <QWidget>

class MessageViewer;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTableView;
class frmManagePXN;

namespace KELVOR {
class Campaign;
}

/** The "Messages" tab: the messages visitors left on the site, listed by their stored ids;
 *  the one clicked is shown, and can be saved as text or HTML, printed or deleted. The list
 *  is read again each time the tab is shown and on Refresh, so that messages left since
 *  appear without opening the campaign again. */
class MessagesTab : public QWidget
{
    Q_OBJECT

public:
    MessagesTab(frmManagePXN *p_page, KELVOR::Campaign *p_campaign);

    /** Lists the messages the database holds now. */
    void reloadMessages();
    /** The stored id of the message shown; -1 when none. */
    qint64 currentMessage() const { return m_currentMessage; }

public Q_SLOTS:
    void showMessage(const QModelIndex &p_index);
    void enregistrer();
    void imprimer();
    void supprimer();

protected:
    void showEvent(QShowEvent *p_event) override;

private:
    void createUI();
    void initTable();
    QPushButton *makeButton(const QString &p_text, const QString &p_icon, const char *p_name);

    frmManagePXN *m_page;
    KELVOR::Campaign *m_campaign;
    qint64 m_currentMessage = -1;
    QStandardItemModel *m_model = nullptr;
    QSplitter *m_splitter = nullptr;
    QTableView *m_messages = nullptr;
    MessageViewer *m_viewer = nullptr;
    QPushButton *m_btnSaveAs = nullptr;
    QPushButton *m_btnPrint = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnRefresh = nullptr;
};
