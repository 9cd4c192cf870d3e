// Drives the real program from inside its own process, for the start-up test: loaded by the
// toolkit as a generic plug-in (QT_QPA_GENERIC_PLUGINS=kelvordriver), it answers every
// message box with its default button and, once the main window shows with no box open,
// notes what the temporary folder holds, optionally grabs the window, and closes it.
//
// Everything it sees goes, one line each, to the file named by KELVOR_DRIVER_LOG:
//   box <TAB> title          a message box that was answered
//   text <TAB> text          its text, line breaks written as \n
//   running <TAB> entries    the main window showed; the entries of QDir::tempPath()
//   closed                   the main window was asked to close
// KELVOR_DRIVER_SHOT names a PNG file to write the main window's picture into.
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

class StartupDriver : public QObject
{
public:
    StartupDriver()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &StartupDriver::step);
        timer->start(50);
    }

private:
    void log(const QString &p_line)
    {
        QFile file(qEnvironmentVariable("KELVOR_DRIVER_LOG"));
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write(p_line.toUtf8() + '\n');
    }

    void step()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            log(QStringLiteral("box\t") + box->windowTitle());
            log(QStringLiteral("text\t") + QString(box->text()).replace(QLatin1Char('\n'), QStringLiteral("\\n")));
            QAbstractButton *button = box->defaultButton();
            if (!button)
                button = box->escapeButton();
            if (!button && !box->buttons().isEmpty())
                button = box->buttons().constFirst();
            if (button)
                button->click();
            return;
        }
        if (m_closed || QApplication::activeModalWidget())
            return;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("MainWindow") || !window->isVisible())
                continue;
            const QStringList entries = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            log(QStringLiteral("running\t") + entries.join(QLatin1Char(' ')));
            const QString shot = qEnvironmentVariable("KELVOR_DRIVER_SHOT");
            if (!shot.isEmpty())
                window->grab().save(shot);
            m_closed = true;
            log(QStringLiteral("closed"));
            window->close();
            return;
        }
    }

    bool m_closed = false;
};

} // namespace

class StartupDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startupdriver.json")

public:
    QObject *create(const QString &p_key, const QString &) override
    {
        return p_key.compare(QLatin1String("kelvordriver"), Qt::CaseInsensitive) == 0 ? new StartupDriver : nullptr;
    }
};

#include "startupdriver.moc"
