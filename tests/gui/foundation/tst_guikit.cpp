/*
 * Checks the helpers that the GUI tests rest on, both where they succeed and where they must
 * refuse. Widgets are looked up by name, dialogs and messages go to a ScriptedPrompt that answers
 * them from registered handlers, and a GuiFixture shows a window and tests its models. A helper's
 * refusal is itself a failed check, so those cases announce it with QEXPECT_FAIL just before the
 * call. The helper uses up that expectation, and the comparisons after it must pass in the
 * ordinary way.
 */
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "foundation/prompt.h"

#include <QAbstractItemModelTester>

#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace GuiKitTests {

using KelvorTest::GuiFixture;
using KelvorTest::ScriptedPrompt;

namespace {

/** A dialog with a line edit "name", and a button "more" that runs a dialog of its own
 *  through the prompt and records what it returned. */
class OuterDialog : public QDialog
{
    Q_OBJECT
public:
    OuterDialog()
    {
        auto *layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("name"));
        auto *more = new QPushButton(QStringLiteral("More"), this);
        more->setObjectName(QStringLiteral("more"));
        layout->addWidget(name);
        layout->addWidget(more);
        connect(more, &QPushButton::clicked, this, [this] {
            QDialog inner(this);
            inner.setWindowTitle(QStringLiteral("Inner"));
            // innerResult starts at -1, which is neither QDialog::Rejected (0) nor
            // QDialog::Accepted (1), so the value compared later proves that this nested run took
            // place and returned.
            innerResult = Prompt::current().exec(inner);
        });
    }
    QLineEdit *name = nullptr;
    int innerResult = -1;
};

} // namespace

class TestGuiKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A hidden or disabled field is found by named() but refused by usable(); a missing name, a
    // name held by two widgets and a widget of another type are refused by both.
    void finderRefusesWhatAPersonCouldNotUse_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("usable");
        QTest::newRow("shown and enabled") << "" << true << true;
        QTest::newRow("hidden") << "hidden" << true << false;
        QTest::newRow("disabled") << "disabled" << true << false;
        QTest::newRow("missing") << "missing" << false << false;
        QTest::newRow("two of the name") << "twice" << false << false;
        QTest::newRow("another type") << "button" << false << false;
    }
    void finderRefusesWhatAPersonCouldNotUse()
    {
        QFETCH(QString, state);
        QFETCH(bool, named);
        QFETCH(bool, usable);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // The cast gives both branches a common type, as pointers to QPushButton and QLineEdit do
        // not convert to each other.
        QWidget *field = state == QLatin1String("button") ? static_cast<QWidget *>(new QPushButton) : new QLineEdit;
        field->setObjectName(state == QLatin1String("missing") ? QStringLiteral("other") : QStringLiteral("field"));
        layout->addWidget(field);
        if (state == QLatin1String("twice")) {
            auto *twin = new QLineEdit;
            twin->setObjectName(QStringLiteral("field"));
            layout->addWidget(twin);
        }
        // The layout has already made the field a child of the window, so setHidden(false) marks
        // it to appear with the window instead of opening it as a window of its own.
        field->setHidden(state == QLatin1String("hidden"));
        field->setDisabled(state == QLatin1String("disabled"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The next check to run uses up the expectation. If named() returned null without failing
        // a check, the QCOMPARE below would pass while a failure was expected, which Qt Test
        // reports as a failure too.
        if (!named)
            QEXPECT_FAIL("", "refused by named()", Continue);
        QLineEdit *found = KelvorTest::named<QLineEdit>(&window, "field");
        QCOMPARE(found != nullptr, named);
        if (!usable)
            QEXPECT_FAIL("", "refused by usable()", Continue);
        found = KelvorTest::usable<QLineEdit>(&window, "field");
        QCOMPARE(found != nullptr, usable);
    }

    void nestedDialogsRunInsideTheirHandlers()
    {
        ScriptedPrompt prompt;
        QStringList order;
        prompt.onDialog<OuterDialog>([&](OuterDialog &p_dialog) {
            order << QStringLiteral("outer");
            QVERIFY(p_dialog.isVisible());
            QTest::keyClicks(KelvorTest::usable<QLineEdit>(&p_dialog, "name"), QStringLiteral("Ann"));
            QTest::mouseClick(KelvorTest::usable<QPushButton>(&p_dialog, "more"), Qt::LeftButton);
            order << QStringLiteral("back in outer");
            QCOMPARE(p_dialog.innerResult, int(QDialog::Accepted));
            p_dialog.accept();
        });
        // Any other dialog: the handler of the base class.
        prompt.onDialog<QDialog>([&](QDialog &p_dialog) {
            order << p_dialog.windowTitle();
            p_dialog.accept();
        });
        OuterDialog dialog;
        QCOMPARE(prompt.exec(dialog), int(QDialog::Accepted));
        // The click on More does not return until the inner dialog has been answered, so Inner
        // stands between the two entries of the outer handler.
        QCOMPARE(order, (QStringList{"outer", "Inner", "back in outer"}));
        QCOMPARE(dialog.name->text(), QStringLiteral("Ann"));
        QCOMPARE(prompt.dialogs(), (QStringList{OuterDialog::staticMetaObject.className(), "QDialog"}));
        QVERIFY(prompt.asked.isEmpty());
        QVERIFY(!dialog.isVisible());
    }

    void aDialogLeftOpenIsRejected()
    {
        ScriptedPrompt prompt;
        prompt.onDialog<QDialog>([](QDialog &p_dialog) { QVERIFY(p_dialog.isVisible()); });
        QDialog dialog;
        // A new QDialog already has the result Rejected (0). Starting from Accepted makes sure
        // that the Rejected checked below was set by the run and is not just the initial value.
        dialog.setResult(QDialog::Accepted);
        QCOMPARE(prompt.exec(dialog), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    void aDialogWithoutAnswerFailsTheTest()
    {
        ScriptedPrompt prompt;
        OuterDialog dialog;
        // The failing check comes from inside exec(). The run must still end with the dialog
        // rejected and closed, so that a test without a handler does not hang.
        QEXPECT_FAIL("", "no handler for the dialog", Continue);
        const int result = prompt.exec(dialog);
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    void markupInAPlainTextMessageIsFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("found");
        // Held as an int because the column is declared as int, and Qt Test insists that the
        // streamed type is the column's own.
        const int plain = Qt::PlainText;
        QTest::newRow("paragraphs") << "<p>A PLU named 'Tea'</p><p>Price : $ 1.25</p>" << plain << true;
        QTest::newRow("a line break with a slash") << "Price :<br />$ 1.25" << plain << true;
        QTest::newRow("an escaped character") << "Salt &amp; Pepper" << plain << true;
        QTest::newRow("line breaks as characters") << "Price : $ 1.25\nSold : $ 1.00" << plain << false;
        QTest::newRow("a comparison") << "Qty < security stock, 5 > 3" << plain << false;
        QTest::newRow("an ampersand alone") << "Salt & Pepper" << plain << false;
        QTest::newRow("rich text may hold it") << "<p>Welcome</p>" << int(Qt::RichText) << false;
    }

    void markupInAPlainTextMessageIsFound()
    {
        QFETCH(QString, text);
        QFETCH(int, format);
        QFETCH(bool, found);
        ScriptedPrompt prompt;
        PromptMessage message{QMessageBox::Information, QStringLiteral("Title"), text, {}, -1, -1, Qt::TextFormat(format)};
        prompt.message(nullptr, message);
        QCOMPARE(prompt.plainTextWithMarkup(), found ? QStringList{text} : QStringList());
    }

    void fixtureTestsTheModelsOfAWindow()
    {
        GuiFixture gui;
        QCOMPARE(&Prompt::current(), &gui.prompt());
        QTableView view;
        // The view is the model's parent because setModel() does not take ownership; both go
        // together at the end of the test.
        auto *model = new QStandardItemModel(2, 2, &view);
        view.setModel(model);
        QVERIFY(gui.show(view));
        // The tester is a child of the model, so counting the children shows that show() attached
        // exactly one.
        QCOMPARE(model->findChildren<QAbstractItemModelTester *>().size(), 1);
        // Once per model, however often asked.
        GuiFixture::testModels(view);
        QCOMPARE(model->findChildren<QAbstractItemModelTester *>().size(), 1);
    }

    void shootWritesTheAreaFolder()
    {
        QLineEdit field(QStringLiteral("shot"));
        field.resize(120, 30);
        const QString path = KelvorTest::screenshotFolder() + QStringLiteral("/foundation/kit-check.png");
        // A picture left by an earlier run would let the checks below pass without anything being
        // written.
        QFile::remove(path);
        QVERIFY(KelvorTest::shoot(field, QStringLiteral("foundation/kit-check")));
        const QImage written(path);
        QCOMPARE(written.size(), field.size());
        QFile::remove(path);

        QEXPECT_FAIL("", "a name without its area", Continue);
        const bool shot = KelvorTest::shoot(field, QStringLiteral("no-area"));
        QVERIFY(!shot);
    }
};

KELVOR_TEST(TestGuiKit)

} // namespace GuiKitTests
#include "tst_guikit.moc"
