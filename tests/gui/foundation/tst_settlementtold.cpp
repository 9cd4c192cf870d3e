#include "support/campaigntestaccess.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/personcategories.h"
#include "support/testregistry.h"

#include "foundation/changeindoubt.h"
#include "foundation/launcher.h"
#include "shell/connectionstatus.h"
#include "shell/launchtable.h"

#include "campaign/campaign.h"
#include "campaign/changesettlement.h"
#include "people/customer.h"
#include "storage/filedatacontainer.h"

#include <QDialog>
#include <QMainWindow>
#include <QTest>

namespace SettlementToldTests {

using namespace KELVOR;
using namespace KelvorTest;
using Part = ChangeSettlement::Part;

/** A campaign in memory whose storage tells what became of changes as a test says, as a
 *  campaign server tells of the changes whose answer the loss of the connection cut off. */
class SettlingContainer : public FileDataContainer
{
public:
    explicit SettlingContainer(Campaign *p_campaign) : FileDataContainer(QString(), p_campaign) {}
    // The two ways of not knowing differ: no entry for the number gives nullopt, and the change
    // stays in doubt, while an entry whose known is false is a settlement and ends the wait.
    // Numbers are taken as unique; of two equal ones the first in the list counts.
    std::optional<ChangeSettlement> settlementOf(quint64 p_number) const override
    {
        for (const ChangeSettlement &settled : settlements) {
            if (settled.number == p_number)
                return settled;
        }
        return std::nullopt;
    }
    // Gives the whole list at each call and forgets nothing, so a change told only once is the
    // work of the code under test, not of this storage.
    QList<ChangeSettlement> recentSettlements() const override { return settlements; }

    // Replaced as a whole by the tests, and before connectionRestored is emitted, since the return
    // of the connection is when it is looked up. Empty until then, so no change is settled.
    QList<ChangeSettlement> settlements;
};

namespace {

// The data rows carry it as an int, and the tests cast it back.
enum class Outcome { Stored, NotStored, NotKnown };

// Turns one outcome into the two flags: Stored gives known and stored, NotStored gives known
// alone, NotKnown neither. So stored being false means a refusal only where known is true. The
// refusal text is filled in for Stored as well, where no expected text mentions it.
ChangeSettlement settlement(quint64 p_number, Outcome p_outcome, Part p_part)
{
    ChangeSettlement settled;
    settled.number = p_number;
    settled.known = p_outcome != Outcome::NotKnown;
    settled.stored = p_outcome == Outcome::Stored;
    settled.refusal = p_outcome == Outcome::NotKnown ? QStringLiteral("The server no longer remembers it.")
                                                     : QStringLiteral("The server refused it.");
    settled.parts = {p_part};
    return settled;
}

} // namespace

/** What a window and the main window tell of a change whose answer was lost, once the
 *  storage told what became of it: the object named as the user knows it; stored, not
 *  stored, or, where the storage cannot tell, never "not stored", with what the campaign
 *  holds now, and a question before the same entries are stored again. */
class TestSettlementTold : public GuiTestCase
{
    Q_OBJECT

    std::unique_ptr<Campaign> m_campaign;
    // Borrowed: prepare hands the owning pointer on to the campaign's side. It is not to be used
    // once tidy has destroyed the campaign, until prepare sets it again.
    SettlingContainer *m_container = nullptr;
    // The id, not the pointer, because the parts of a settlement name their object by id.
    quint32 m_baker = 0;

protected:
    void prepare() override
    {
        m_campaign = fileCampaign();
        auto container = std::make_unique<SettlingContainer>(m_campaign.get());
        // Taken before the move below, which leaves the unique_ptr empty.
        m_container = container.get();
        CampaignTestAccess::giveContainer(*m_campaign, std::move(container));
        placePeopleCategories(*m_campaign, 1);
        const Customer *baker = m_campaign->addCustomer(QStringLiteral("Baker"), QStringLiteral("Bea"), 1);
        // A failed QVERIFY returns from prepare here, so the next line never reads the id through
        // a null pointer.
        QVERIFY(baker);
        m_baker = baker->getId();
    }
    void tidy() override { m_campaign.reset(); }

private Q_SLOTS:
    // Each string in "told" is a fragment the box must contain, not its whole text. "closed"
    // speaks of the dialog alone, so it is false in the rows for a page.
    void aWindowTellsWhatBecameOfItsChange_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<bool>("closed");
        // Begins in lower case and ends at "is" because it stands in the middle of a sentence: the
        // row for an unknown outcome puts "cannot tell whether" before it and "stored" after it.
        const QString change = QStringLiteral("your change whose answer the loss cut off (the change of the customer "
                                              "Baker, Bea) is");
        QTest::newRow("stored: the dialog ends and says so")
            << true << int(Outcome::Stored) << QStringList{QStringLiteral("Your change whose answer the loss cut off "
                                                                          "(the change of the customer Baker, Bea) is "
                                                                          "stored.")}
            << true;
        QTest::newRow("not stored: the dialog keeps the entries for OK")
            << true << int(Outcome::NotStored)
            << QStringList{QStringLiteral("the change of the customer Baker, Bea) is not stored: The server refused it."),
                           QStringLiteral("What you entered is still here: OK stores it.")}
            << false;
        // The line after "Stored now:" is what the test's own showStoredWith function returns for
        // the customer: first name Bea, a space, name Baker, then "as stored".
        QTest::newRow("not known: the dialog shows what is stored now and keeps the entries")
            << true << int(Outcome::NotKnown)
            << QStringList{QStringLiteral("The campaign server cannot tell whether ") + change + QStringLiteral(" stored"),
                           QStringLiteral("The server no longer remembers it."),
                           QStringLiteral("Stored now:\nBea Baker as stored"), QStringLiteral("look there before")}
            << false;
        QTest::newRow("stored: a page says so") << false << int(Outcome::Stored)
                                                << QStringList{QStringLiteral("Baker, Bea) is stored.")} << false;
        QTest::newRow("not stored: a page says it may be made again")
            << false << int(Outcome::NotStored) << QStringList{QStringLiteral("You may make it again.")} << false;
        QTest::newRow("not known: a page says where to look")
            << false << int(Outcome::NotKnown)
            << QStringList{QStringLiteral("cannot tell whether"),
                           QStringLiteral("The campaign shows what the server holds now: look there before you make "
                                          "the change again.")}
            << false;
    }
    void aWindowTellsWhatBecameOfItsChange()
    {
        QFETCH(bool, dialog);
        QFETCH(int, outcome);
        QFETCH(QStringList, told);
        QFETCH(bool, closed);
        QDialog editor;
        editor.setWindowTitle(QStringLiteral("Modify Customer"));
        QWidget page;
        // Both widgets exist in each row, but only the chosen one is shown and holds the change.
        // The page gets no window title, so the title expected of its box has to come from the
        // text given to hold.
        QWidget &window = dialog ? static_cast<QWidget &>(editor) : page;
        QVERIFY(gui().show(window));
        ChangeInDoubt &held = ChangeInDoubt::of(&window, *m_campaign);
        // One object is kept for each window: asking again gives the same one. The static
        // refusesStore relies on this, as it is given nothing but the window.
        QCOMPARE(&ChangeInDoubt::of(&window, *m_campaign), &held);
        // Closing is something the window asks for. Without this line the dialog would have no
        // rule that ends it once its change is stored.
        if (dialog)
            held.onSettled(ChangeInDoubt::closesWhenStored(&editor));
        // The cast to Customer holds because the settlement below names a part of type Customer
        // with the id of one.
        held.showStoredWith([](const CampaignObject &p_stored) {
            return static_cast<const Customer &>(p_stored).getFirstName() + QLatin1Char(' ') + p_stored.getName()
                   + QStringLiteral(" as stored");
        });
        held.hold(7, QStringLiteral("Modify Customer"));

        // While the answer is unknown, OK stores nothing and says why.
        QVERIFY(ChangeInDoubt::refusesStore(&window));
        QCOMPARE(gui().prompt().asked.last().text, ChangeInDoubt::waitingText());
        // Back, the server not knowing yet: still in doubt, nothing told.
        const qsizetype from = gui().prompt().asked.size();
        // The list of settlements is still empty, so the look-up for change 7 finds nothing. The
        // count taken just before leaves out the box refusesStore showed, so that from here on it
        // grows only by what the return of the connection tells.
        Q_EMIT m_campaign->connectionRestored(0);
        QCOMPARE(gui().prompt().asked.size(), from);
        QVERIFY(held.waiting());

        // The number has to be the 7 given to hold; it is what joins the settlement to the waiting
        // window.
        m_container->settlements = {settlement(7, Outcome(outcome), {Part::Kind::Modified, ObjectType::Customer, m_baker,
                                                                     QStringLiteral("Baker, Bea")})};
        Q_EMIT m_campaign->connectionRestored(0);
        QCOMPARE(gui().prompt().asked.size(), from + 1);
        const ScriptedPrompt::Asked box = gui().prompt().asked.last();
        QCOMPARE(box.title, QStringLiteral("Modify Customer"));
        QCOMPARE(box.message.icon, outcome == int(Outcome::Stored) ? QMessageBox::Information : QMessageBox::Warning);
        for (const QString &part : told)
            QVERIFY2(box.text.contains(part), qPrintable(box.text));
        // The fragments above can only prove that words are there, so the absence of a false "not
        // stored" needs its own check.
        if (outcome == int(Outcome::NotKnown))
            QVERIFY2(!box.text.contains(QStringLiteral("not stored")), qPrintable(box.text));
        QVERIFY(!held.waiting());
        // Being hidden is not enough: in the rows for a page the editor was never shown, and only
        // its result, still Rejected, keeps this false.
        QCOMPARE(editor.result() == QDialog::Accepted && !editor.isVisible(), closed);
        // Told once.
        Q_EMIT m_campaign->connectionRestored(0);
        // Settlement 7 is still in the list, so a window that had not let go of its change would
        // tell it a second time here.
        QCOMPARE(gui().prompt().asked.size(), from + 1);

        // The next OK: stores at once, or, where the server could not tell, once the user
        // looked and chose to.
        if (outcome != int(Outcome::NotKnown)) {
            QVERIFY(!ChangeInDoubt::refusesStore(&window));
            return;
        }
        // The answer is set before the call because the box opens and closes inside refusesStore.
        // Cancel leaves the question standing, so the next call asks it again.
        gui().prompt().answer(QMessageBox::Cancel);
        QVERIFY(ChangeInDoubt::refusesStore(&window));
        QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Modify Customer"));
        QVERIFY2(gui().prompt().asked.last().text.contains(QStringLiteral("Stored now:")),
                 qPrintable(gui().prompt().asked.last().text));
        gui().prompt().answer(QStringLiteral("Store Anyway"));
        QVERIFY(!ChangeInDoubt::refusesStore(&window));
        // The second call passes as well: "Store Anyway" ends the doubt and does not let just one
        // store through.
        QVERIFY(!ChangeInDoubt::refusesStore(&window));
    }

    // A window that goes before its change is settled hands it to the main window, which
    // tells it with the rest; the changes a window tells itself it leaves out.
    void theMainWindowTellsWhatNoWindowTells()
    {
        QMainWindow main;
        Launcher launcher(launchTable(), &main);
        ConnectionStatus status(*m_campaign, &main);
        // Connected before any window holds a change, so nothing the launcher tells can be missed
        // by the status.
        connect(&launcher, &Launcher::settlementTold, &status, &ConnectionStatus::settlementTold);
        QWidget staying(&main);
        ChangeInDoubt::of(&staying, *m_campaign).hold(7, QStringLiteral("Modify Customer"));
        {
            // The inner scope destroys this window while change 8 is still unsettled. Change 7
            // keeps its window, and change 9 below never had one.
            QWidget gone(&main);
            ChangeInDoubt::of(&gone, *m_campaign).hold(8, QStringLiteral("Delete Customer"));
        }
        m_container->settlements = {
            settlement(7, Outcome::Stored, {Part::Kind::Modified, ObjectType::Customer, m_baker, QString()}),
            settlement(8, Outcome::NotKnown, {Part::Kind::Removed, ObjectType::Customer, m_baker, QString()}),
            settlement(9, Outcome::NotStored, {Part::Kind::Added, ObjectType::Customer, 0, QStringLiteral("Tag, Tina")}),
        };
        Q_EMIT m_campaign->connectionRestored(0);
        // The order matters for the checks below: first() is the main window's box and last() the
        // one of the window that stayed. No box is titled "Delete Customer", as that window is
        // gone.
        QCOMPARE(gui().prompt().titles(), (QStringList{QStringLiteral("Connection Back"), QStringLiteral("Modify Customer")}));
        const QString own = gui().prompt().asked.last().text;
        QVERIFY2(own.contains(QStringLiteral("the change of the customer Baker, Bea) is stored.")), qPrintable(own));
        const QString text = gui().prompt().asked.first().text;
        // "the change of" is the wording for a modified object, here change 7 alone; 8 reads "the
        // removal of" and 9 "the addition of". Its absence shows that 7 was left out.
        QVERIFY2(!text.contains(QStringLiteral("the change of")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("The campaign server cannot tell whether your change whose answer the loss "
                                              "cut off (the removal of the customer Baker, Bea) is stored: The server no "
                                              "longer remembers it. The campaign holds the customer Baker, Bea.")),
                 qPrintable(text));
        // The name belongs in the searched text: "is not stored" by itself does appear, rightly,
        // for Tag, Tina.
        QVERIFY2(!text.contains(QStringLiteral("Baker, Bea) is not stored")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("the addition of the customer Tag, Tina) is not stored: The server "
                                              "refused it. You may make it again.")),
                 qPrintable(text));
    }

    // The news of the connection waits while a box is open (a batch change stores, a window
    // asks); what came meanwhile is told once the box is answered, and only how the
    // connection stands then: a box that went stale while it waited never shows. What
    // became of a change settled on a return that a loss overtook is told with the loss.
    void onlyTheLatestNewsOfTheConnectionIsTold_data()
    {
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QStringList>("titles");
        const QString lost = QStringLiteral("Connection Lost");
        const QString back = QStringLiteral("Connection Back");
        QTest::newRow("lost, then back: back") << QStringList{QStringLiteral("lost"), QStringLiteral("back")} << false
                                               << QStringList{back};
        QTest::newRow("back, then lost again: lost") << QStringList{QStringLiteral("back"), QStringLiteral("lost")}
                                                     << false << QStringList{lost};
        QTest::newRow("lost, back, lost: lost")
            << QStringList{QStringLiteral("lost"), QStringLiteral("back"), QStringLiteral("lost")} << false
            << QStringList{lost};
        QTest::newRow("back with a settled change, lost again: lost, with the change")
            << QStringList{QStringLiteral("back"), QStringLiteral("lost")} << true << QStringList{lost};
        QTest::newRow("lost alone: lost") << QStringList{QStringLiteral("lost")} << false << QStringList{lost};
    }
    void onlyTheLatestNewsOfTheConnectionIsTold()
    {
        QFETCH(QStringList, meanwhile);
        QFETCH(bool, settled);
        QFETCH(QStringList, titles);
        QMainWindow main;
        ConnectionStatus status(*m_campaign, &main);
        QVERIFY(gui().show(main));
        if (settled) {
            m_container->settlements = {settlement(9, Outcome::NotStored, {Part::Kind::Added, ObjectType::Customer, 0,
                                                                             QStringLiteral("Tag, Tina")})};
        }
        const QString asking = QStringLiteral("Batch Processing");
        // The function is called for other boxes too, so it checks the title: without that, the
        // box telling the news would emit the same news again.
        gui().prompt().whileBoxOpen([&](const ScriptedPrompt::Asked &p_box) {
            if (p_box.title != asking)
                return;
            for (const QString &news : meanwhile) {
                if (news == QLatin1String("lost"))
                    Q_EMIT m_campaign->connectionLost(QStringLiteral("The remote host closed the connection"));
                else
                    Q_EMIT m_campaign->connectionRestored(0);
            }
        });
        Prompt::ask(&main, QMessageBox::Question, asking, QStringLiteral("Modify 2 customers?"),
                    QMessageBox::Yes | QMessageBox::No);
        // Cleared because the function refers to local variables of this test and the boxes still
        // to come need nothing from it.
        gui().prompt().whileBoxOpen({});
        // The news comes after the question is answered, hence the waiting compare. For "back",
        // then "lost", the titles are "Batch Processing" and "Connection Lost", with no
        // "Connection Back" between them.
        QTRY_COMPARE(gui().prompt().titles(), QStringList{asking} + titles);
        // Nothing more comes.
        settle();
        // The waiting compare ends at the first match and would miss a box that came later, so the
        // titles are compared again once events have settled.
        QCOMPARE(gui().prompt().titles(), QStringList{asking} + titles);
        const QString text = gui().prompt().asked.last().text;
        // Checks both ways: the row with a settled change must tell it under "Connection Lost",
        // and the others must not mention it.
        QCOMPARE(text.contains(QStringLiteral("(the addition of the customer Tag, Tina) is not stored: The server refused "
                                              "it. You may make it again.")),
                 settled);
    }
};

KELVOR_TEST(TestSettlementTold)

} // namespace SettlementToldTests
#include "tst_settlementtold.moc"
