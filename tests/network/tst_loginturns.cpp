#include "campaign/campaign.h"
#include "network/loginthrottle.h"
#include "network/sharingprotocol.h"
#include "support/campaignserver.h"
#include "support/loginpeople.h"
#include "support/personcategories.h"
#include "support/rawsharingclient.h"
#include "support/testregistry.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTest>
#include <QThread>
#include <atomic>
#include <vector>

namespace LoginTurnsTests {

using namespace KELVOR;
using KelvorTest::RawSharingClient;

const QString School = QStringLiteral("School");
/** Short for a test; the throttle's longest gap, as the server's own, is most of the login
 *  time, so that logins held one per turn would outlast it. */
constexpr int LoginTimeout = 5000;
constexpr int LoginDelay = 4000;
const LoginThrottle::Delays Delays = LoginThrottle::Delays::forLimits(LoginDelay, LoginTimeout);
/** The guesser's connections at once. */
constexpr int Guessers = 8;
/** Connections a guesser or a till may make before the test gives up on the server. */
constexpr int MaxTries = 400;

struct Person
{
    QString login;
    QString password;
};
// The one guessed, and another behind the same router.
const Person Ann{QStringLiteral("ann"), QStringLiteral("secret")};
const Person Bob{QStringLiteral("bob"), QStringLiteral("b2")};

QByteArray loginFrame(const QString &p_login, const QString &p_password)
{
    return SharingProtocol::frame(SharingCommand::Login,
                                  [&](QDataStream &p_out) { p_out << School << p_login << p_password; });
}

/** A connection from that address that opened the campaign, or null. */
std::unique_ptr<RawSharingClient> openedFrom(quint16 p_port, const QHostAddress &p_from)
{
    auto raw = std::make_unique<RawSharingClient>();
    if (!raw->connectTo(p_port, p_from))
        return nullptr;
    const auto opened =
        raw->ask(SharingProtocol::frame(SharingCommand::OpenCampaign, [](QDataStream &p_out) { p_out << School; }));
    return opened.first == SharingCommand::Done ? std::move(raw) : nullptr;
}

enum class Outcome { Admitted, Refused, Paused, Closed };

/** What became of a login, from its answer (empty when the connection ended first). */
Outcome outcomeOf(const QByteArray &p_answer, quint32 *p_seconds = nullptr)
{
    if (p_answer.isEmpty())
        return Outcome::Closed;
    if (RawSharingClient::answerOf(p_answer).first == SharingCommand::Done)
        return Outcome::Admitted;
    const RawSharingClient::Refusal refusal = RawSharingClient::refusalOf(p_answer);
    if (refusal.code != qint32(VAQNetworkError::LoginRequired))
        return Outcome::Closed;
    if (refusal.reason != qint32(RefusalReason::LoginsPaused))
        return Outcome::Refused;
    if (p_seconds)
        *p_seconds = refusal.number;
    return Outcome::Paused;
}

/** Each address of the loopback network stands for a school's router: the rows share no
 *  failures. */
QHostAddress nextRouter()
{
    static quint32 last = 0x7f000010;
    return QHostAddress(++last);
}

/** Runs p_work(i) for i from 0 to p_count - 1, each in a thread of its own, at once. */
template <class Work> void together(int p_count, Work p_work)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < p_count; ++i) {
        threads.emplace_back(QThread::create([&p_work, i] { p_work(i); }));
        threads.back()->start();
    }
    for (const auto &thread : threads)
        thread->wait();
}

/** p_wrong wrong passwords of ann from that address, on up to Guessers connections at once;
 *  false when the server did not refuse them all. One counts once the server checked and
 *  refused it; one held back unchecked, or cut by its connection's end, is sent again. */
bool guess(quint16 p_port, const QHostAddress &p_from, int p_wrong)
{
    std::atomic<int> claimed{0};
    std::atomic<bool> failed{false};
    together(std::min(Guessers, p_wrong), [&](int) {
        std::unique_ptr<RawSharingClient> raw;
        int tries = 0;
        while (!failed && claimed.fetch_add(1) < p_wrong) {
            for (;;) {
                if (++tries > MaxTries) {
                    failed = true;
                    return;
                }
                if (!raw)
                    raw = openedFrom(p_port, p_from);
                if (!raw)
                    continue;
                raw->send(loginFrame(Ann.login, QStringLiteral("guess %1").arg(tries)));
                const Outcome outcome = outcomeOf(raw->next(KelvorTest::LoadedMachineWait));
                if (outcome == Outcome::Refused)
                    break;
                if (outcome == Outcome::Admitted) {
                    failed = true;
                    return;
                }
                raw.reset();
            }
        }
    });
    return !failed;
}

/** Wrong passwords from an address slow the guesser, never the right logins that come from
 *  the same address (the tills of a school behind one router): each is admitted, held at
 *  most the throttle's hold, and a login held back is answered, never closed unanswered. */
class TestLoginTurns : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KelvorTest::CampaignServer> m_server;

private Q_SLOTS:
    void initTestCase()
    {
        m_server = std::make_unique<KelvorTest::CampaignServer>();
        std::unique_ptr<Campaign> school = KelvorTest::peopleCampaign(KelvorTest::fileCampaign(School));
        QVERIFY(KelvorTest::addLoginUser(*school, Ann.login, Ann.password, TypeUser::Admin));
        QVERIFY(KelvorTest::addLoginUser(*school, Bob.login, Bob.password, TypeUser::User));
        QVERIFY2(m_server->addCampaign(*school, QStringLiteral("school.kvl")), qPrintable(m_server->errorText()));
        m_server->setLoginLimits(LoginTimeout, LoginDelay);
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
    }

    void rightLoginsFromAGuessersAddress_data()
    {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("right");
        for (const int wrong : {0, 6, 9, 12, 50}) {
            for (const int right : {1, 4, 8})
                QTest::addRow("%d wrong, then %d right at once", wrong, right) << wrong << right;
        }
    }
    void rightLoginsFromAGuessersAddress()
    {
        QFETCH(int, wrong);
        QFETCH(int, right);
        const QHostAddress router = nextRouter();
        QElapsedTimer guessing;
        guessing.start();
        QVERIFY(guess(m_server->port(), router, wrong));
        const qint64 guessed = guessing.elapsed();

        // The right logins of ann, the one guessed, and of bob, all started together.
        std::vector<Outcome> outcomes(size_t(right), Outcome::Closed);
        std::vector<qint64> waits(size_t(right), 0);
        together(right, [&](int p_till) {
            std::unique_ptr<RawSharingClient> raw = openedFrom(m_server->port(), router);
            if (!raw)
                return;
            const Person &person = p_till % 2 == 0 ? Ann : Bob;
            QElapsedTimer answered;
            answered.start();
            raw->send(loginFrame(person.login, person.password));
            outcomes[size_t(p_till)] = outcomeOf(raw->next(KelvorTest::LoadedMachineWait));
            waits[size_t(p_till)] = answered.elapsed();
        });
        for (int till = 0; till < right; ++till)
            QVERIFY2(outcomes[size_t(till)] == Outcome::Admitted,
                     qPrintable(QStringLiteral("login %1 of %2: outcome %3").arg(till).arg(right).arg(int(outcomes[size_t(till)]))));

        // The guesser stays slowed: once ann's gap reached the hold, each connection gets a
        // check at most once a hold, and the address one more in its turn.
        int free = 0;
        while (LoginThrottle::delayAfter(free, Delays) < Delays.hold)
            ++free;
        const qint64 slowed = qint64(wrong - free) / (Guessers + 1) - 1;
        QVERIFY2(slowed <= 0 || guessed >= slowed * Delays.hold - 100, qPrintable(QString::number(guessed)));
        qInfo("%d wrong passwords took %lld ms; the right logins waited up to %lld ms (hold %lld ms)", wrong, guessed,
              *std::max_element(waits.begin(), waits.end()), Delays.hold);
    }

    void heldLoginIsAnsweredBeforeItsTimeEnds()
    {
        const QHostAddress router = nextRouter();
        QVERIFY(guess(m_server->port(), router, 12));
        // A till that logs in when its login time is nearly over: no turn fits before it ends.
        std::unique_ptr<RawSharingClient> late = openedFrom(m_server->port(), router);
        QVERIFY(late);
        QTest::qWait(LoginTimeout * 8 / 10);
        late->send(loginFrame(Ann.login, Ann.password));
        quint32 seconds = 0;
        const Outcome outcome = outcomeOf(late->next(KelvorTest::LoadedMachineWait), &seconds);
        QVERIFY2(outcome == Outcome::Admitted || outcome == Outcome::Paused, qPrintable(QString::number(int(outcome))));
        if (outcome == Outcome::Paused) {
            QVERIFY(seconds >= 1);
            const QString told = SharingProtocol::errorText(VAQNetworkError::LoginRequired,
                                                            RefusalReason::LoginsPaused, seconds);
            QVERIFY2(told.contains(QString::number(seconds)), qPrintable(told));
            // Told when, it gets in then.
            QTest::qWait(int(seconds) * 1000);
            std::unique_ptr<RawSharingClient> again = openedFrom(m_server->port(), router);
            QVERIFY(again);
            again->send(loginFrame(Ann.login, Ann.password));
            QCOMPARE(outcomeOf(again->next(KelvorTest::LoadedMachineWait)), Outcome::Admitted);
        }
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_server->stop(), 0);
        m_server.reset();
    }
};

KELVOR_TEST(TestLoginTurns)

} // namespace LoginTurnsTests
#include "tst_loginturns.moc"
