// Loaded into the real program by bench_startup (LD_PRELOAD), so that the program is timed
// as it is built, with no hook of its own. When the program makes its application object,
// the probe watches every widget's events and writes to the file that
// KELVOR_STARTUP_PROBE names one line per step, "<step> <steady clock in ns>":
//   splash     the splash screen painted
//   welcome    the welcome screen painted (in the main window)
// and, when KELVOR_STARTUP_PROBE_CAMPAIGN names a campaign file, as a user opening it from
// the welcome screen (its recent list does the same):
//   open       the main window asked to open the file
//   loaded     the login dialog shown: the campaign is read
//   login      the password (KELVOR_STARTUP_PROBE_PASSWORD) given and the dialog accepted
//   page       the campaign's first page painted
//   lowstock   the low-stock window painted, when there is something to reorder
// then "done", and the program ends at once. A message box (the welcome after an upgrade)
// is answered with its default button.
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>

namespace {

qint64 now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool within(const QObject *p_object, const char *p_className)
{
    for (const QObject *object = p_object; object; object = object->parent()) {
        if (object->inherits(p_className))
            return true;
    }
    return false;
}

class StartupProbe : public QObject
{
public:
    explicit StartupProbe(QObject *p_parent)
        : QObject(p_parent)
        , m_output(qEnvironmentVariable("KELVOR_STARTUP_PROBE"))
        , m_campaign(qEnvironmentVariable("KELVOR_STARTUP_PROBE_CAMPAIGN"))
        , m_password(qEnvironmentVariable("KELVOR_STARTUP_PROBE_PASSWORD"))
    {
        m_output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    }

protected:
    bool eventFilter(QObject *p_object, QEvent *p_event) override
    {
        if (!p_object->isWidgetType())
            return false;
        if (p_event->type() == QEvent::Show) {
            if (p_object->inherits("frmIdentification") && !m_seen.count("loaded"))
                loginShown(static_cast<QWidget *>(p_object));
            else if (auto *box = qobject_cast<QMessageBox *>(p_object))
                QTimer::singleShot(0, box, [box] { box->done(box->defaultButton() ? box->buttonRole(box->defaultButton()) : 0); });
        } else if (p_event->type() == QEvent::Paint) {
            // The step counts once the whole window is painted: after the event that
            // paints it.
            if (p_object->inherits("QSplashScreen"))
                painted("splash");
            else if (within(p_object, "frmWelcome"))
                painted("welcome");
            else if (within(p_object, "CentralView") && m_seen.count("login"))
                painted("page");
            else if (within(p_object, "DialogCheckProduct"))
                painted("lowstock");
        }
        return false;
    }

private:
    void record(const char *p_step)
    {
        if (!m_seen.insert(p_step).second)
            return;
        m_output.write(QByteArray(p_step) + ' ' + QByteArray::number(now()) + '\n');
    }

    void painted(const char *p_step)
    {
        if (m_seen.count(p_step) || m_pending.count(p_step))
            return;
        m_pending.insert(p_step);
        QTimer::singleShot(0, this, [this, p_step] {
            record(p_step);
            next(p_step);
        });
    }

    void next(const std::string &p_step)
    {
        if (p_step == "welcome" && !m_campaign.isEmpty()) {
            QWidget *window = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->inherits("MainWindow"))
                    window = top;
            }
            record("open");
            QMetaObject::invokeMethod(window, "openCampaign", Qt::QueuedConnection, Q_ARG(QString, m_campaign));
            return;
        }
        if (p_step == "welcome" || p_step == "lowstock") {
            finish();
            return;
        }
        // Nothing to reorder shows no window: a second after the page is enough to know.
        if (p_step == "page")
            QTimer::singleShot(1000, this, [this] { finish(); });
    }

    void loginShown(QWidget *p_dialog)
    {
        record("loaded");
        QPointer<QWidget> dialog(p_dialog);
        QTimer::singleShot(0, this, [this, dialog] {
            if (!dialog)
                return;
            if (auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("passwordField")))
                password->setText(m_password);
            record("login");
            QMetaObject::invokeMethod(dialog, "authentifier");
        });
    }

    void finish()
    {
        record("done");
        m_output.close();
        // The measure is taken: nothing of the program's end counts.
        std::_Exit(0);
    }

    QFile m_output;
    QString m_campaign;
    QString m_password;
    std::set<std::string> m_seen;
    std::set<std::string> m_pending;
};

void installProbe()
{
    if (qEnvironmentVariableIsEmpty("KELVOR_STARTUP_PROBE"))
        return;
    // The program's own children (the web engine's processes, tools) run without it.
    qunsetenv("LD_PRELOAD");
    auto *probe = new StartupProbe(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
