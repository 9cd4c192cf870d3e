#pragma once
#include "foundation/prompt.h"

#include "campaign/changesettlement.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QLabel;
class QMainWindow;

namespace KELVOR {
class Campaign;
}

/** What the main window shows of a shared campaign's connection to its server. When it is
 *  lost: a lasting label in the status bar ("connectionState") and a warning that the
 *  campaign is read-only until it is back, which the program seeks by itself. When it is
 *  back: a status message and a box that tells how many objects and settings had changed
 *  meanwhile, and what became of each change whose answer the loss cut off that no window
 *  tells itself (the object named as the user knows it; where the server cannot tell, it
 *  says so). When the server refuses the session on its return (a login no longer valid),
 *  the label says so and one box offers to log in again or to close the campaign, which
 *  the window does once the box is gone (loginAsked, closeAsked). These boxes are the
 *  prompt's notices: they come in order, once the box open before them is answered, over
 *  the window the user has in front (the full-screen till), and only the latest of them
 *  that waited shows (back when the connection was lost again meanwhile is stale; the loss
 *  then tells what became of the changes settled on that return). It also asks before the
 *  campaign closes with changes that were refused for want of the server. The campaign
 *  must outlive it. */
class ConnectionStatus : public QObject
{
    Q_OBJECT

public:
    ConnectionStatus(KELVOR::Campaign &p_campaign, QMainWindow *p_window);
    ~ConnectionStatus() override;

    /** True when closing loses nothing the user made, or the user agrees to close. */
    bool mayClose() const;
    /** A window told the loss of the campaign's connection with the change it refused (one
     *  message for both): the next loss shows in the status bar only. Another campaign's is
     *  ignored. */
    void lossTold(const KELVOR::Campaign *p_campaign);
    /** A window tells itself what became of that change, once the connection is back (or
     *  no longer: p_told false). */
    void settlementTold(const KELVOR::Campaign *p_campaign, quint64 p_change, bool p_told);

Q_SIGNALS:
    void loginAsked();
    void closeAsked();

private:
    void lost(const QString &p_reason);
    void restored(int p_changes);
    void refused(const QString &p_reason, bool p_login);
    /** The lasting label, made when missing. */
    QLabel *stateLabel();
    /** What became of those changes whose answer was lost, one sentence each; empty when
     *  there were none (or windows told them). */
    QString settlementsText(const QList<KELVOR::ChangeSettlement> &p_settled) const;
    /** The message that tells the loss, with what became of the changes settled while the
     *  connection was briefly back, when no box told them. */
    PromptMessage lossMessage(const QString &p_reason, const QList<KELVOR::ChangeSettlement> &p_settled) const;

    KELVOR::Campaign &m_campaign;
    QMainWindow *m_window;
    QLabel *m_label = nullptr;
    /** A window has told the loss that is announced next. */
    bool m_lossTold = false;
    /** The changes whose settlement windows tell themselves. */
    QSet<quint64> m_settlementsTold;
    /** The changes settled on the connection's return that its box has not told yet: the
     *  box of a loss that overtook it tells them. */
    QList<KELVOR::ChangeSettlement> m_backNews;
};
