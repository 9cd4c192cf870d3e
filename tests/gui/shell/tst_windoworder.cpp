#include "support/campaignserver.h"
#include "support/entryshop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/servedwindow.h"
#include "support/gui/widgetfinder.h"
#include "support/loginpeople.h"
#include "support/lossyrelay.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"
#include "gui/pos/posscreendriver.h"

#include "editing/frmobjectmodif.h"
#include "entry/frmdelivery.h"
#include "entry/frmitemmodif.h"
#include "entry/frmorder.h"
#include "foundation/amountedit.h"
#include "foundation/dialogprompt.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "pos/posscreen.h"
#include "setup/trustedservers.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "catalogue/poslayout.h"
#include "catalogue/postouch.h"
#include "network/networkcampaignclient.h"
#include "people/customer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace WindowOrderTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

const QString Password = QStringLiteral("secret");
const QString Tag = QStringLiteral("Tag");
/** What the box of a change in doubt says (a window's, the till's), and a settlement. */
const QString InDoubt = QStringLiteral("may have stored it");
const QString Settled = QStringLiteral("whose answer the loss cut off");
/** Long enough for the program to connect again after a loss, on a busy machine. */
constexpr int ReconnectWait = 5 * LoadedMachineWait;

/** The program's windows as the window manager stacks them, and the one it made active:
 *  what the person sees, which the toolkit's own idea of the active window may not be. */
struct ManagedWindows
{
    QList<WId> bottomToTop;
    WId active = 0;

    static ManagedWindows read()
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-notype"),
                                              QStringLiteral("_NET_CLIENT_LIST_STACKING"),
                                              QStringLiteral("_NET_ACTIVE_WINDOW")});
        ManagedWindows windows;
        if (!xprop.waitForFinished(LoadedMachineWait) || xprop.exitCode() != 0)
            return windows;
        static const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
        for (const QString &line : QString::fromLatin1(xprop.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            QList<WId> ids;
            for (const QRegularExpressionMatch &match : id.globalMatch(line))
                ids << WId(match.captured().toULongLong(nullptr, 16));
            if (line.startsWith(QLatin1String("_NET_CLIENT_LIST_STACKING")))
                windows.bottomToTop = ids;
            else if (line.startsWith(QLatin1String("_NET_ACTIVE_WINDOW")) && !ids.isEmpty())
                windows.active = ids.first();
        }
        return windows;
    }

    /** Of the program's windows on screen, the one stacked highest; null when none is. */
    QWidget *top() const
    {
        QWidget *top = nullptr;
        qsizetype highest = -1;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            const qsizetype at = window->isVisible() ? bottomToTop.indexOf(window->internalWinId()) : -1;
            if (at > highest) {
                highest = at;
                top = window;
            }
        }
        return top;
    }
};

/** The window is the one the user works in: active for the toolkit and for the window
 *  manager, and on top of the program's windows. */
bool inFront(const QWidget *p_window)
{
    if (!p_window || !p_window->isVisible() || QApplication::activeWindow() != p_window)
        return false;
    const ManagedWindows windows = ManagedWindows::read();
    return windows.active == p_window->internalWinId() && windows.top() == p_window;
}

/** "<title of the window in front>" of the program's windows, for a failure's message. */
QString whatIsInFront()
{
    const ManagedWindows windows = ManagedWindows::read();
    const QWidget *top = windows.top();
    const QWidget *active = QApplication::activeWindow();
    return QStringLiteral("on top: %1 (%2), active: %3 (%4)")
        .arg(top ? top->windowTitle() : QStringLiteral("none"), top ? QString::fromLatin1(top->metaObject()->className()) : QString(),
             active ? active->windowTitle() : QStringLiteral("none"),
             active ? QString::fromLatin1(active->metaObject()->className()) : QString());
}

/** The program's boxes as a person meets them under the window manager: each is the real
 *  box, shown modally over its window, and answered by the script once it came in front
 *  (or did not). Dialogs run modally as exec() runs them, driven by the script. */
class ManagedBoxes : public Prompt
{
public:
    struct Seen
    {
        QString title;
        QPointer<QWidget> owner;
        bool inFront = false;
        QString front;
    };

    explicit ManagedBoxes(ScriptedPrompt &p_script) : m_script(p_script), m_previous(Prompt::install(this)) {}
    ~ManagedBoxes() override { Prompt::install(m_previous); }
    ManagedBoxes(const ManagedBoxes &) = delete;
    ManagedBoxes &operator=(const ManagedBoxes &) = delete;

    QList<Seen> seen;

    std::optional<QString> text(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                QLineEdit::EchoMode p_echo, const QString &p_initial) override
    {
        return m_script.text(p_parent, p_title, p_label, p_echo, p_initial);
    }
    std::optional<QString> item(QWidget *p_parent, const QString &p_title, const QString &p_label,
                                const QStringList &p_items, int p_current, bool p_editable) override
    {
        return m_script.item(p_parent, p_title, p_label, p_items, p_current, p_editable);
    }
    QString openFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder,
                         const QString &p_filter) override
    {
        return m_script.openFileName(p_parent, p_caption, p_folder, p_filter);
    }
    QString saveFileName(QWidget *p_parent, const QString &p_caption, const QString &p_folder, const QString &p_filter,
                         QString *p_selectedFilter) override
    {
        return m_script.saveFileName(p_parent, p_caption, p_folder, p_filter, p_selectedFilter);
    }
    QString existingFolder(QWidget *p_parent, const QString &p_caption, const QString &p_folder) override
    {
        return m_script.existingFolder(p_parent, p_caption, p_folder);
    }
    int exec(QDialog &p_dialog) override
    {
        p_dialog.setWindowModality(Qt::ApplicationModal);
        return m_script.exec(p_dialog);
    }

protected:
    int showMessage(QWidget *p_owner, const PromptMessage &p_message) override
    {
        const std::unique_ptr<QMessageBox> box = DialogPrompt::messageBox(p_owner, p_message);
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
        Seen shown{p_message.title, p_owner, QTest::qWaitFor([&box] { return inFront(box.get()); }, LoadedMachineWait), {}};
        shown.front = whatIsInFront();
        seen << shown;
        const int chosen = m_script.message(p_owner, p_message);
        box->hide();
        return chosen;
    }

private:
    ScriptedPrompt &m_script;
    Prompt *m_previous;
};

/** Types the text into the emptied filter field of that name and presses Return there. */
void addBy(QWidget &p_dialog, const char *p_filter, const QString &p_text)
{
    auto *filter = named<QLineEdit>(&p_dialog, p_filter);
    filter->clear();
    QTest::keyClicks(filter, p_text);
    QTest::keyClick(filter, Qt::Key_Return);
}

} // namespace

/** Window order and focus where a window manager stacks and activates windows (the tests'
 *  X display with openbox): the window the user works in, the full-screen till or a dialog
 *  whose change waits on the server's answer, stays active and on top while the connection
 *  to the campaign server goes and comes back. Each box of that news comes in front, over
 *  that window, and once it is answered that window is in front again, never the main
 *  window behind it. */
class TestWindowOrder : public GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<CampaignServer> m_server;
    std::unique_ptr<LossyRelay> m_relay;
    quint32 m_victor = 0;
    quint32 m_tea = 0;
    quint32 m_mills = 0;
    quint32 m_alice = 0;

protected:
    void prepare() override
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
                 "window order is tested on the display of the fixture windowmanager, not offscreen");
        SettingKeys::OrderAddPayment.setValue(false);
        SettingKeys::OrderShowReport.setValue(false);
        gui().prompt().onDialog<frmItemModif>([](frmItemModif &p_line) { QVERIFY(DialogDriver(p_line).ok()); });
        EntryShop shop(std::unique_ptr<Campaign>(Campaign::newCampaign_File(QStringLiteral("Shop"), QString())));
        QVERIFY(shop.isComplete());
        Campaign &campaign = *shop.campaign;
        POSLayout layout(4, 4, QStringLiteral("Counter"));
        layout.addCategory(QStringLiteral("Stand"), Qt::green);
        layout.setTouch(0, 0, 0, POSTouch{ObjectType::PLU, shop.tea->getId()});
        campaign.setPOSLayout(&layout);
        QVERIFY(campaign.addPaymentMode(QStringLiteral("Card")));
        QVERIFY(addLoginUser(campaign, QStringLiteral("ann"), Password, TypeUser::Admin));
        m_victor = shop.victor->getId();
        m_tea = shop.tea->getId();
        m_mills = shop.mills->getId();
        m_alice = shop.alice->getId();
        const QString served = serveBehindRelay(campaign, QStringLiteral("shop.kvl"), m_server, m_relay);
        QVERIFY2(served.isEmpty(), qPrintable(served));
    }
    void tidy() override
    {
        gui().prompt().whileBoxOpen({});
        m_relay.reset();
        m_server.reset();
    }

private Q_SLOTS:
    void theWindowInFrontStaysInFront_data();
    void theWindowInFrontStaysInFront();

private:
    /** Presses p_press with the relay armed to lose what it sends, the connection coming
     *  back while the box of the doubt is open; returns once the window told what became
     *  of its change. */
    void pressThroughTheLoss(MainWindow &p_main, const std::function<void()> &p_press,
                             const std::function<bool()> &p_settled);
    /** Checks that every box came in front over p_front, and that p_front is in front once
     *  they are answered. */
    void checkInFront(const ManagedBoxes &p_boxes, QWidget *p_front, const QStringList &p_titles);
};

void TestWindowOrder::pressThroughTheLoss(MainWindow &p_main, const std::function<void()> &p_press,
                                          const std::function<bool()> &p_settled)
{
    ScriptedPrompt &prompt = gui().prompt();
    QSignalSpy restored(p_main.getCampaign(), &Campaign::connectionRestored);
    // The user reads the box of the doubt while the connection comes back.
    prompt.whileBoxOpen([&](const ScriptedPrompt::Asked &p_box) {
        if (p_box.text.contains(InDoubt))
            QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
    });
    m_relay->dropNextUpstream();
    p_press();
    prompt.whileBoxOpen({});
    QVERIFY(m_relay->waitDropped());
    QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
    QTRY_VERIFY_WITH_TIMEOUT(p_settled(), ReconnectWait);
}

void TestWindowOrder::checkInFront(const ManagedBoxes &p_boxes, QWidget *p_front, const QStringList &p_titles)
{
    QVERIFY(p_front);
    QTRY_VERIFY2_WITH_TIMEOUT(inFront(p_front), qPrintable(whatIsInFront()), LoadedMachineWait);
    QStringList titles;
    for (const ManagedBoxes::Seen &box : p_boxes.seen) {
        titles << box.title;
        QVERIFY2(box.inFront, qPrintable(box.title + QStringLiteral(" did not come in front: ") + box.front));
        // Over the window, or over a widget of it (the payment form's own question).
        QVERIFY2(box.owner && box.owner->window() == p_front,
                 qPrintable(box.title + QStringLiteral(" came over another window: ")
                            + (box.owner ? QString::fromLatin1(box.owner->window()->metaObject()->className()) + QLatin1Char(' ')
                                               + box.owner->window()->windowTitle()
                                         : QStringLiteral("none"))));
    }
    // The boxes of the connection came, in that order, among the window's own.
    qsizetype at = 0;
    for (const QString &title : p_titles) {
        at = titles.indexOf(title, at);
        QVERIFY2(at >= 0, qPrintable(titles.join(QLatin1Char('|'))));
        ++at;
    }
}

void TestWindowOrder::theWindowInFrontStaysInFront_data()
{
    // The boxes of the connection that come, in that order, among the window's own (the
    // doubt before them, what became of the change after them).
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("boxes");
    const QStringList back{QStringLiteral("Connection Back")};
    QTest::newRow("the till, the connection reset") << QStringLiteral("till: reset")
                                                    << QStringList{QStringLiteral("Connection Lost"), back.first()};
    QTest::newRow("the till, a sale's answer lost") << QStringLiteral("till: sale") << back;
    QTest::newRow("the order dialog, its answer lost") << QStringLiteral("order dialog") << back;
    QTest::newRow("the delivery dialog, its answer lost") << QStringLiteral("delivery dialog") << back;
    QTest::newRow("the payment form, its answer lost") << QStringLiteral("payment form") << back;
    QTest::newRow("the customer editor, its answer lost") << QStringLiteral("customer editor") << back;
}

void TestWindowOrder::theWindowInFrontStaysInFront()
{
    QFETCH(QString, window);
    QFETCH(QStringList, boxes);
    MainWindow main;
    main.resize(1366, 768);
    main.show();
    QVERIFY(openServedInWindow(gui().prompt(), main, m_relay->port(), QStringLiteral("Shop"), QStringLiteral("ann"),
                               Password));
    settle();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    Campaign *campaign = main.getCampaign();
    ManagedBoxes managed(gui().prompt());
    bool ran = false;
    const auto launch = [&](const char *p_id, const QVariantMap &p_in) {
        LaunchArgs args{p_in, {}, QDialog::Rejected};
        main.launcher()->launch(QString::fromLatin1(p_id), campaign, &main, &args);
        QVERIFY2(ran, p_id);
    };
    // A dialog: its change made and sent, the server's answer lost; it stays for an OK that
    // stores it, in front, once told what became of the change.
    const auto throughTheLoss = [&](QDialog &p_dialog, const std::function<void()> &p_press) {
        ran = true;
        QTRY_VERIFY2(inFront(&p_dialog), qPrintable(whatIsInFront()));
        const qsizetype from = gui().prompt().asked.size();
        pressThroughTheLoss(main, p_press, [&] {
            const QList<ScriptedPrompt::Asked> asked = gui().prompt().asked.mid(from);
            return std::any_of(asked.begin(), asked.end(),
                               [](const ScriptedPrompt::Asked &p_box) { return p_box.text.contains(Settled); });
        });
        checkInFront(managed, &p_dialog, boxes);
        // Not stored, the dialog keeps what was entered: its OK stores it now.
        if (p_dialog.isVisible())
            p_press();
    };

    if (window.startsWith(QLatin1String("till"))) {
        LaunchArgs args{{{QStringLiteral("vendor"), m_victor}}, {}, QDialog::Rejected};
        QCOMPARE(main.launcher()->launch(QString::fromLatin1(LaunchId::POSScreen), campaign, &main, &args),
                 Launcher::Outcome::Opened);
        QPointer<POSScreen> till = main.findChild<POSScreen *>();
        QVERIFY(till);
        QTRY_VERIFY2(inFront(till), qPrintable(whatIsInFront()));
        if (window == QLatin1String("till: reset")) {
            // The user reads the loss while the connection comes back: the news of its return
            // comes at once when that box is answered.
            QSignalSpy restored(campaign, &Campaign::connectionRestored);
            gui().prompt().whileBoxOpen([&](const ScriptedPrompt::Asked &p_box) {
                if (p_box.title == QLatin1String("Connection Lost"))
                    QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
            });
            m_relay->cutAll();
            QTRY_VERIFY_WITH_TIMEOUT(!restored.isEmpty(), ReconnectWait);
            QTRY_VERIFY(gui().prompt().titles().contains(QStringLiteral("Connection Back")));
            gui().prompt().whileBoxOpen({});
        } else {
            POSScreenDriver driver(*till);
            QVERIFY(driver.key(m_tea, ObjectType::PLU));
            QVERIFY(driver.button("checkout"));
            QVERIFY(driver.pay(QStringLiteral("500")));
            pressThroughTheLoss(main, [&driver] { QVERIFY(driver.button("done")); },
                                [&till] { return till && !till->sale().inDoubt(); });
        }
        checkInFront(managed, till, boxes);
        till->close();
    } else if (window == QLatin1String("order dialog")) {
        gui().prompt().onDialog<frmOrder>([&](frmOrder &p_dialog) {
            addBy(p_dialog, "txtFilterPLUs", QStringLiteral("Tea"));
            named<QLineEdit>(&p_dialog, "txtLocation")->setText(Tag);
            throughTheLoss(p_dialog, [&p_dialog] { QVERIFY(DialogDriver(p_dialog).ok()); });
        });
        launch(LaunchId::OrderDialog, {{QStringLiteral("mode"), QStringLiteral("add")}});
    } else if (window == QLatin1String("delivery dialog")) {
        gui().prompt().onDialog<frmDelivery>([&](frmDelivery &p_dialog) {
            addBy(p_dialog, "txtFilter", QStringLiteral("Flour"));
            named<QLineEdit>(&p_dialog, "txtLocation")->setText(Tag);
            throughTheLoss(p_dialog, [&p_dialog] { QVERIFY(DialogDriver(p_dialog).ok()); });
        });
        launch(LaunchId::DeliveryDialog, {{QStringLiteral("supplier"), m_mills}});
    } else {
        const bool payment = window == QLatin1String("payment form");
        gui().prompt().onDialog<frmObjectModif>([&](frmObjectModif &p_dialog) {
            auto *form = named<QWidget>(&p_dialog, "m_editor");
            if (payment) {
                auto *row = named<QWidget>(form, "paymentRow1");
                named<AmountEdit>(row, "amountEdit")->setText(QStringLiteral("1"));
                named<QTextEdit>(row, "infosEdit")->setPlainText(Tag);
            } else {
                EditorDriver(*form).set({QStringLiteral("lineEdit1=Tag"), QStringLiteral("lineEdit2=Tina"),
                                         QStringLiteral("lineEdit3=T-1")});
            }
            throughTheLoss(p_dialog, [this, form, payment] {
                // Alice owes nothing yet: the form asks whether she pays more than she owes.
                if (payment)
                    gui().prompt().answer(QMessageBox::Yes);
                QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
            });
        });
        if (payment)
            launch(LaunchId::PaymentEditor, {{QStringLiteral("mode"), QStringLiteral("add")}, {QStringLiteral("owner"), m_alice}});
        else
            launch(LaunchId::CustomerEditor, {{QStringLiteral("mode"), QStringLiteral("add")}});
    }
}

KELVOR_TEST(TestWindowOrder, windowmanager)

} // namespace WindowOrderTests
#include "tst_windoworder.moc"
