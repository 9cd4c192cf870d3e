#include "reporting/frmexecutequeries.h"
#include "reporting/queryexecuterthread.h"
#include "reporting/sourceeditor.h"

#include "foundation/prompt.h"
#include "reports/zovparser.h"

#include "support/gui/guitestcase.h"
#include "support/gui/modalwatch.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"
#include "gui/reporting/reportingfiles.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace QueryConsoleTests {

using namespace KelvorTest;

namespace {

const QString Endless = QStringLiteral("print('started'); while (true) {}");

/** Counts the times a widget is shown. */
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget *p_widget) { p_widget->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *, QEvent *p_event) override
    {
        shown += p_event->type() == QEvent::Show;
        return false;
    }
};

} // namespace

/** The query console: a query or a script run on the worker, what it printed shown; a
 *  run stopped through the script engine leaves the output as it was and the next run
 *  works; while a run reads the campaign the program takes no input. */
class TestQueryConsole : public GuiTestCase
{
    Q_OBJECT

private:
    std::unique_ptr<frmExecuteQueries> m_console;

    SourceEditor *editor() const { return named<SourceEditor>(m_console.get(), "m_editor"); }
    QPlainTextEdit *output() const { return named<QPlainTextEdit>(m_console.get(), "m_output"); }
    QProgressDialog *progress() const { return named<QProgressDialog>(m_console.get(), "m_progress"); }
    /** Presses the progress dialog's Cancel button. */
    void pressCancel() const { QTest::mouseClick(progress()->findChild<QPushButton *>(), Qt::LeftButton); }

    /** Runs the text in the mode and waits for its result. */
    QString run(const QString &p_text, bool p_fullScript)
    {
        named<QRadioButton>(m_console.get(), p_fullScript ? "m_fullScript" : "m_queryOnly")->setChecked(true);
        editor()->setText(p_text);
        QSignalSpy shown(output(), &QPlainTextEdit::textChanged);
        usable<QPushButton>(m_console.get(), "m_btnExecute")->click();
        if (!shown.wait(30000))
            return QStringLiteral("<no result>");
        return output()->toPlainText();
    }
    /** Starts the endless script and waits for the progress dialog. */
    bool startEndless()
    {
        named<QRadioButton>(m_console.get(), "m_fullScript")->setChecked(true);
        editor()->setText(Endless);
        auto *execute = usable<QPushButton>(m_console.get(), "m_btnExecute");
        if (!execute)
            return false;
        execute->click();
        return m_console->isRunning()
            && QTest::qWaitFor([this] { return progress()->isVisible(); }, KelvorTest::LoadedMachineWait);
    }

protected:
    void prepare() override
    {
        m_console = std::make_unique<frmExecuteQueries>(gui().shop().campaign.get());
        QVERIFY(gui().show(*m_console));
    }
    void tidy() override
    {
        m_console.reset();
    }

private Q_SLOTS:

    void results_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fullScript");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a count query") << "Campaign.Customer.Count" << false << "2";
        QTest::newRow("a query holding quotes") << "Strings.tr(\"Total\")" << false << "Total";
        QTest::newRow("a query holding a backslash and a line break") << "Strings.tr(\"a\\b\nc\")" << false << "a\\b\nc";
        QTest::newRow("a script") << "print(1 + 1); print(query('Campaign.Customer.0.Name'));" << true << "2Smith";
        QTest::newRow("an empty script") << "" << true << "";
        QTest::newRow("a syntax error shows the checker's message") << "print((" << true << "SyntaxError";
    }

    void results()
    {
        QFETCH(QString, text);
        QFETCH(bool, fullScript);
        QFETCH(QString, shown);
        output()->setPlainText(QStringLiteral("before"));
        const QString result = run(text, fullScript);
        QVERIFY2(shown.isEmpty() ? result.isEmpty() : result.startsWith(shown), qPrintable(result));
    }

    /** Cancel ends an endless run itself (long before the script's time limit would),
     *  keeps the previous output, and the next run works with the same parser. How soon it
     *  ends is measured by bench_reporting. */
    void cancelStopsTheRun()
    {
        QCOMPARE(run(QStringLiteral("print('previous')"), true), QStringLiteral("previous"));
        QVERIFY(startEndless());
        QElapsedTimer clock;
        clock.start();
        pressCancel();
        QVERIFY2(clock.elapsed() < KELVOR::ZOVParser::DefaultScriptTimeLimit / 4, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!m_console->isRunning());
        QVERIFY(!progress()->isVisible());
        QCOMPARE(output()->toPlainText(), QStringLiteral("previous"));
        QCOMPARE(run(QStringLiteral("print(3)"), true), QStringLiteral("3"));
    }

    void shortRunShowsNoProgress()
    {
        ShowCounter counter(progress());
        QCOMPARE(run(QStringLiteral("Campaign.Customer.Count"), false), QStringLiteral("2"));
        QVERIFY(!m_console->isRunning());
        QCOMPARE(counter.shown, 0);
    }

    /** While a run reads the campaign, Execute is off and no other window takes input. */
    void runHoldsTheProgramStill()
    {
        QPushButton elsewhere(QStringLiteral("Change the campaign"));
        QVERIFY(gui().show(elsewhere));
        QSignalSpy clicked(&elsewhere, &QPushButton::clicked);
        QVERIFY(startEndless());
        QVERIFY(!named<QPushButton>(m_console.get(), "m_btnExecute")->isEnabled());
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
        QTest::keyClick(&elsewhere, Qt::Key_Space);
        QCOMPARE(clicked.count(), 0);
        pressCancel();
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    void closingStopsTheRun()
    {
        QVERIFY(startEndless());
        QElapsedTimer clock;
        clock.start();
        m_console->close();
        QVERIFY2(clock.elapsed() < KELVOR::ZOVParser::DefaultScriptTimeLimit / 4, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!m_console->isRunning());
        // Destroying it stops the run and waits for it too.
        QVERIFY(gui().show(*m_console));
        QVERIFY(startEndless());
        m_console.reset();
    }

    /** The console opens with the cursor in the query editor; Return while the completion
     *  list is open takes the word offered and runs nothing, in either mode. */
    void completionTakesReturn_data()
    {
        QTest::addColumn<bool>("fullScript");
        QTest::newRow("query only") << false;
        QTest::newRow("full script") << true;
    }

    void completionTakesReturn()
    {
        QFETCH(bool, fullScript);
        QCOMPARE(m_console->focusWidget(), editor());
        named<QRadioButton>(m_console.get(), fullScript ? "m_fullScript" : "m_queryOnly")->setChecked(true);
        output()->setPlainText(QStringLiteral("before"));
        QTest::keyClicks(editor(), QStringLiteral("Camp"));
        QVERIFY(editor()->isListActive());
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(!editor()->isListActive());
        QCOMPARE(editor()->text(), QStringLiteral("Campaign"));
        QVERIFY(!m_console->isRunning());
        QTest::qWait(50);
        QCOMPARE(output()->toPlainText(), QStringLiteral("before"));
    }

    /** In query-only mode Return runs the query and the keypad's Enter starts a line; in
     *  script mode Return starts a line. */
    void keys()
    {
        named<QRadioButton>(m_console.get(), "m_queryOnly")->setChecked(true);
        editor()->setText(QStringLiteral("Campaign.Customer.Count"));
        editor()->setCursorPosition(0, 23);
        QSignalSpy shown(output(), &QPlainTextEdit::textChanged);
        QTest::keyClick(editor(), Qt::Key_Return);
        QVERIFY(shown.wait(30000));
        QCOMPARE(output()->toPlainText(), QStringLiteral("2"));
        QCOMPARE(editor()->text(), QStringLiteral("Campaign.Customer.Count"));

        QTest::keyClick(editor(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(editor()->lines(), 2);
        named<QRadioButton>(m_console.get(), "m_fullScript")->setChecked(true);
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(editor()->lines(), 3);
        QVERIFY(!m_console->isRunning());
    }

    void scriptFiles()
    {
        editor()->setText(QStringLiteral("print(1);\nprint(2);"));
        gui().prompt().answer(QStringList{gui().path(QStringLiteral("script")), QStringLiteral("ZOV Script File (*.zov)")});
        usable<QPushButton>(m_console.get(), "m_btnSave")->click();
        const QString file = gui().path(QStringLiteral("script.zov"));
        QCOMPARE(readBytes(file), QByteArray("print(1);\nprint(2);"));

        // The name without its suffix names an existing file the file dialog did not ask about.
        editor()->setText(QStringLiteral("changed"));
        gui().prompt().answer(QStringList{gui().path(QStringLiteral("script")), QStringLiteral("ZOV Script File (*.zov)")})
            .answer(QMessageBox::No);
        usable<QPushButton>(m_console.get(), "m_btnSave")->click();
        QCOMPARE(gui().prompt().asked.last().text,
                 QStringLiteral("A file named %1 already exists. Are you sure you want to continue ?").arg(file));
        QCOMPARE(readBytes(file), QByteArray("print(1);\nprint(2);"));
        // The file the dialog returned it has asked about itself.
        const qsizetype asked = gui().prompt().asked.size();
        gui().prompt().answer(QStringList{file, QStringLiteral("ZOV Script File (*.zov)")});
        usable<QPushButton>(m_console.get(), "m_btnSave")->click();
        QCOMPARE(gui().prompt().asked.size(), asked + 1);
        QCOMPARE(readBytes(file), QByteArray("changed"));

        const QString windows = writeText(gui().folder(), QStringLiteral("windows.zov"), QStringLiteral("a\r\nb\r\n"));
        gui().prompt().answer(windows);
        usable<QPushButton>(m_console.get(), "m_btnOpen")->click();
        QCOMPARE(editor()->text(), QStringLiteral("a\nb\n"));
    }

    /** With the program's own prompt: saving over a script asks once, in the file dialog,
     *  and the file is written. */
    void savingOverAFileAsksOnce()
    {
        const QString file = writeText(gui().folder(), QStringLiteral("kept.zov"), QStringLiteral("old"));
        editor()->setText(QStringLiteral("print(4);"));
        Prompt *scripted = Prompt::install(nullptr);
        const auto restore = qScopeGuard([scripted] { Prompt::install(scripted); });
        std::optional<ModalWatch> secondQuestion;
        QString secondText;
        ModalWatch fileDialog([&](QWidget *p_modal) {
            auto *dialog = qobject_cast<QFileDialog *>(p_modal);
            QVERIFY(dialog);
            if (QWidget *focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(file);
            ModalWatch question([](QWidget *p_box) {
                auto *box = qobject_cast<QMessageBox *>(p_box);
                QVERIFY(box);
                box->button(QMessageBox::Yes)->click();
            });
            static_cast<QDialog *>(dialog)->accept();
            QVERIFY(question.ran());
            // Whatever the program shows next is a question too many.
            secondQuestion.emplace([&secondText](QWidget *p_box) {
                secondText = p_box->windowTitle();
                QTest::keyClick(p_box, Qt::Key_Escape);
            });
        });
        usable<QPushButton>(m_console.get(), "m_btnSave")->click();
        QVERIFY(fileDialog.ran());
        QVERIFY(secondQuestion);
        QVERIFY2(!secondQuestion->ran(), qPrintable(secondText));
        QCOMPARE(readBytes(file), QByteArray("print(4);"));
    }

    void queryScriptIsAStringLiteral_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("script");
        QTest::newRow("plain") << "Campaign.Name" << "print(query(\"Campaign.Name\"));";
        QTest::newRow("quotes, backslashes, line ends")
            << "a\"b\\c\r\nd" << "print(query(\"a\\\"b\\\\c\\r\\nd\"));";
        QTest::newRow("a line separator") << QString(QChar(0x2028)) << "print(query(\"\\u2028\"));";
    }

    void queryScriptIsAStringLiteral()
    {
        QFETCH(QString, query);
        QFETCH(QString, script);
        QCOMPARE(QueryExecuterThread::queryScript(query), script);
    }

    void screenshot()
    {
        editor()->setText(QStringLiteral("Campaign.Customer.0.Name"));
        run(editor()->text(), false);
        m_console->resize(700, 560);
        shoot(*m_console, QStringLiteral("reporting/queryconsole"));
    }
};

KELVOR_TEST(TestQueryConsole)

} // namespace QueryConsoleTests
#include "tst_queryconsole.moc"
