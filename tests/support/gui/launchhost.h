#pragma once
#include "foundation/launcher.h"
#include "support/gui/scriptedprompt.h"
#include "shell/launchtable.h"

#include <QDialog>
#include <QVBoxLayout>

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

/** A window of the program for the windows a test drives, with a launcher of the program's
 *  rows whose windows of other areas the test plays (`standIn`): what each was given is
 *  kept in `given`. */
class LaunchHost
{
public:
    LaunchHost() : launcher(new Launcher(launchTable(), &window))
    {
        registerAreaWindows(*launcher);
        new QVBoxLayout(&window);
    }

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

    /** Puts the form into the window. */
    template <class T> T *place(T *p_form)
    {
        window.layout()->addWidget(p_form);
        return p_form;
    }

    QWidget window;
    Launcher *launcher;
    QHash<QString, QList<QVariantMap>> given;
};

} // namespace KelvorTest
