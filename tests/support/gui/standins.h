#pragma once
#include "foundation/launcher.h"
#include "support/gui/scriptedprompt.h"
#include "shell/launchtable.h"

#include <QDialog>
#include <QHash>
#include <QTest>
#include <QWidget>

namespace KelvorTest {

/** A dialog of another area, played by the test: accepted or rejected as the test says,
 *  answering what the test set. */
class StandInDialog : public QDialog, public LaunchAnswer
{
public:
    StandInDialog(QVariantMap p_answer, bool p_accepts, QWidget *p_parent)
        : QDialog(p_parent), m_answer(std::move(p_answer)), m_accepts(p_accepts)
    {
    }
    QVariantMap answer() const override { return m_answer; }
    bool accepts() const { return m_accepts; }

private:
    QVariantMap m_answer;
    bool m_accepts;
};

/** The prompt closes the stand-ins as they say; any other dialog without a handler of its
 *  own fails the test. */
inline void answerStandIns(ScriptedPrompt &p_prompt)
{
    p_prompt.onDialog<QDialog>([](QDialog &p_dialog) {
        if (auto *standIn = dynamic_cast<StandInDialog *>(&p_dialog))
            p_dialog.done(standIn->accepts() ? QDialog::Accepted : QDialog::Rejected);
        else
            QTest::qFail(qPrintable(QStringLiteral("no answer for the dialog %1").arg(p_dialog.metaObject()->className())),
                         __FILE__, __LINE__);
    });
}

/** A window with a launcher of the program's rows and windows below it, so that a window
 *  made with it as parent reaches them; the windows of other areas are played by the test
 *  (`standIn`), and what each was given is kept in `given`. */
class StandInHost
{
public:
    StandInHost() : launcher(new Launcher(launchTable(), &window)) { registerAreaWindows(*launcher); }

    /** The window of that id accepts with that answer (or is rejected when p_accept is
     *  false); the launch's values are kept. */
    void standIn(const char *p_id, QVariantMap p_answer, bool p_accept = true)
    {
        launcher->setFactory(QString::fromLatin1(p_id),
                             [this, p_id, p_answer, p_accept](KELVOR::Campaign *, QWidget *p_parent, const QVariantMap &p_in) {
                                 given[QString::fromLatin1(p_id)].append(p_in);
                                 return new StandInDialog(p_answer, p_accept, p_parent);
                             });
    }

    QWidget window;
    Launcher *launcher;
    QHash<QString, QList<QVariantMap>> given;
};

} // namespace KelvorTest
