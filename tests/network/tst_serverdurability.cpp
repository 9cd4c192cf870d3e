#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "network/networkcampaignclient.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "people/pay.h"
#include "people/payment.h"
#include "people/paymentmode.h"
#include "people/vendor.h"
#include "storage/safefilewriter.h"
#include "support/campaignserver.h"
#include "support/filebytes.h"
#include "support/journalbytes.h"
#include "support/clientcrowd.h"
#include "support/paymentload.h"
#include "support/personcategories.h"
#include "support/rawsharingclient.h"
#include "support/testregistry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <vector>

namespace ServerDurabilityTests {

using namespace KELVOR;
using KelvorTest::changeRecord;
using KelvorTest::fileBytes;
using KelvorTest::journalBytes;

const QString Host = QStringLiteral("127.0.0.1");
using CampaignPtr = std::unique_ptr<Campaign>;

CampaignPtr open(const KelvorTest::CampaignServer &p_server, const QString &p_name)
{
    return CampaignPtr(Campaign::openCampaign_Network(Host, p_name, p_server.port()));
}

/** The informations of every object of the type, which the tests use as tags. */
QSet<QString> tagsOf(const Campaign &p_campaign, ObjectType p_type)
{
    QSet<QString> tags;
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_type); ++i)
        tags.insert(p_campaign.getObject(p_type, i, TypeID::ByPosition)->getInformations());
    return tags;
}

/** A campaign with four customers (their informations p_bulk) and a payment mode:
 *  payments can be added at once. */
CampaignPtr tillCampaign(const QString &p_bulk = QString())
{
    CampaignPtr till = KelvorTest::fileCampaign(QStringLiteral("Till"));
    KelvorTest::placePeopleCategories(*till, 1);
    for (int k = 0; k < 4; ++k)
        till->addCustomer(QStringLiteral("Client %1").arg(k), QStringLiteral("Customer"), 1, p_bulk);
    till->addPaymentMode(QStringLiteral("Cash"));
    return till;
}


/** Clients of a served till that, as fast as the server answers and until it stops
 *  answering (a kill), change the informations of the till's customer of their number to
 *  "<round> <n> " then the bulk, then add a payment of that customer tagged
 *  "<round> client <k> payment <n>". The journal grows by the bulk at each change while the
 *  campaign file grows by a payment. The number of each client's last change of its
 *  customer that the server confirmed, and the tags of the payments it confirmed, are kept. */
class BulkyTillLoad
{
public:
    BulkyTillLoad(int p_clients, KelvorTest::ClientCrowd::Open p_open, const QString &p_round, const QString &p_bulk)
        : m_crowd(p_clients, std::move(p_open), [](const Campaign &) { return QString(); }),
          m_changed(size_t(p_clients))
    {
        m_crowd.start([this, p_round, p_bulk](int p_client, Campaign &p_campaign) {
            Customer *customer = p_campaign.getCustomer(uint(p_client));
            for (int n = 1;; ++n) {
                customer->setInformations(QStringLiteral("%1 %2 ").arg(p_round).arg(n) + p_bulk);
                customer->save();
                if (!p_campaign.getLastNetworkError().isEmpty())
                    return true;
                m_changed[size_t(p_client)].store(n);
                const QString tag = QStringLiteral("%1 client %2 payment %3").arg(p_round).arg(p_client).arg(n);
                if (!p_campaign.addPayment(customer, p_campaign.getPaymentMode(0), Amount(1), QDate::currentDate(), tag))
                    return true;
                QMutexLocker guard(&m_lock);
                m_paid.insert(tag);
                m_confirmations.release();
            }
        });
    }

    /** Blocks until the server confirmed p_count sales, at most p_ms. */
    bool waitConfirmed(int p_count, int p_ms = 60000) { return m_confirmations.tryAcquire(p_count, p_ms); }
    /** Once the server stopped answering: waits for the clients to end. */
    void finish() { m_crowd.settle(QString(), 0); }
    int changed(int p_client) const { return m_changed[size_t(p_client)].load(); }
    QSet<QString> paid() const
    {
        QMutexLocker guard(&m_lock);
        return m_paid;
    }

private:
    KelvorTest::ClientCrowd m_crowd;
    std::vector<std::atomic<int>> m_changed;
    mutable QMutex m_lock;
    QSet<QString> m_paid;
    QSemaphore m_confirmations;
};

/** The till campaign of customers whose informations are 3,000 bytes, placed on a server
 *  that is then started with files allowed only p_room bytes past the placed file: a full
 *  disk. A payment's record is about half as large as the campaign, so the journal takes a
 *  few changes while no save of a changed campaign fits. */
struct FullDiskTill
{
    const QString bulk = QString(3000, QLatin1Char('x'));
    QString path;
    QByteArray saved;

    bool place(KelvorTest::CampaignServer &p_server, qsizetype p_room)
    {
        CampaignPtr till = tillCampaign(bulk);
        if (!p_server.addCampaign(*till, QStringLiteral("till.kvl")))
            return false;
        path = p_server.dataFolder() + QStringLiteral("/campaigns/till.kvl");
        saved = fileBytes(path);
        p_server.setFileSizeLimit(saved.size() + p_room);
        if (!p_server.start())
            return false;
        NetworkCampaignClient::setTrustedCertificates({p_server.fingerprint()});
        return true;
    }
};

/** Places the campaign on the server beside the journal a crash left, which p_journal
 *  builds for the digest of the placed file, and starts the server; p_path is where the
 *  campaign's file is. A failure fails the running test. */
void serveWithJournal(KelvorTest::CampaignServer &p_server, Campaign &p_campaign,
                      const std::function<QByteArray(const QByteArray &)> &p_journal, QString &p_path)
{
    QVERIFY2(p_server.addCampaign(p_campaign, QStringLiteral("till.kvl")), qPrintable(p_server.errorText()));
    p_path = p_server.dataFolder() + QStringLiteral("/campaigns/till.kvl");
    const QByteArray journal = p_journal(QCryptographicHash::hash(fileBytes(p_path), QCryptographicHash::Sha256));
    QVERIFY(SafeFileWriter::writeFile(p_path + QStringLiteral(".journal"), journal));
    QVERIFY2(p_server.start(), qPrintable(p_server.errorText()));
    NetworkCampaignClient::setTrustedCertificates({p_server.fingerprint()});
}

/** A change of the till campaign as the server journals it: the message, the campaign's
 *  name, the type, the position for a modification or a removal, then what p_write adds. */
template <class Write> QByteArray tillChange(SharingCommand p_command, ObjectType p_type, Write p_write)
{
    return SharingProtocol::body(p_command, [&](QDataStream &p_out) {
        p_out << QStringLiteral("Till") << qint32(p_type);
        if (p_command != SharingCommand::ObjectAdded)
            p_out << qint32(0);
        p_write(p_out);
    });
}

/** The vendor's change as a server of data version 269 journaled it: the vendor's record
 *  then ended with its specific ID, before the six exact pay amounts (12 bytes each) that
 *  270 added. */
QByteArray vendorChangeAt269(SharingCommand p_command, const Vendor &p_vendor)
{
    return tillChange(p_command, ObjectType::Vendor, [&](QDataStream &p_out) {
        QByteArray record;
        QDataStream out(&record, QIODevice::WriteOnly);
        SharingProtocol::prepare(out);
        writeObjectToStream(out, ObjectType::Vendor, &p_vendor);
        record.chop(6 * 12);
        p_out.writeRawData(record.constData(), int(record.size()));
    });
}

/** The addition of a payment of 1 by the till's first customer, with the id the server
 *  gave it and the tag as its informations. */
QByteArray paymentAdded(const Campaign &p_till, quint32 p_id, const QString &p_tag)
{
    const Payment payment(p_id, p_till.getCustomer(0)->getId(), p_till.getPaymentMode(0)->getId(), Amount(1), nullptr,
                          QDate::currentDate(), p_tag);
    return tillChange(SharingCommand::ObjectAdded, ObjectType::Payment,
                      [&](QDataStream &p_out) { writeObjectToStream(p_out, ObjectType::Payment, &payment); });
}

/** Where the journal's change of that number (from 0) begins; -1 when it has fewer. */
/** The till campaign placed on a server of its own and served: where its file and journal
 *  are, and the file's bytes as placed, before any change. */
struct ServedTill
{
    KelvorTest::CampaignServer server;
    QString path;
    QString journalPath;
    QByteArray placed;

    /** Stops the server as a crash would and puts the campaign file back as it was placed:
     *  the next start has only the journal to go by. */
    bool crashToPlacedFile() { return server.kill() && SafeFileWriter::writeFile(path, placed); }
};

/** Places the till and starts the server; a failure fails the running test. */
void serveTill(ServedTill &p_till)
{
    CampaignPtr till = tillCampaign();
    QVERIFY(p_till.server.addCampaign(*till, QStringLiteral("till.kvl")));
    p_till.path = p_till.server.dataFolder() + QStringLiteral("/campaigns/till.kvl");
    p_till.journalPath = p_till.path + QStringLiteral(".journal");
    p_till.placed = fileBytes(p_till.path);
    QVERIFY2(p_till.server.start(), qPrintable(p_till.server.errorText()));
    NetworkCampaignClient::setTrustedCertificates({p_till.server.fingerprint()});
}

/** p_count payments of 1 made through one client and acknowledged, tagged "payment <n>" in
 *  the order made; a failure fails the running test. */
void addPayments(const KelvorTest::CampaignServer &p_server, int p_count, QStringList &p_tags)
{
    CampaignPtr client = open(p_server, QStringLiteral("Till"));
    QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
    for (int n = 0; n < p_count; ++n) {
        p_tags << QStringLiteral("payment %1").arg(n);
        QVERIFY(client->addPayment(client->getCustomer(0), client->getPaymentMode(0), Amount(1), QDate::currentDate(),
                                   p_tags.last()));
    }
}

/** The till served with p_count payments made (see addPayments); false, the running test
 *  failed, when either could not be done. */
bool serveTillWithPayments(ServedTill &p_till, int p_count, QStringList &p_tags)
{
    serveTill(p_till);
    if (!QTest::currentTestFailed())
        addPayments(p_till.server, p_count, p_tags);
    return !QTest::currentTestFailed();
}

qint64 changeAt(const QByteArray &p_journal, int p_number)
{
    constexpr qint64 HeaderBytes = 48;
    for (qint64 at = HeaderBytes; at + 13 <= p_journal.size();) {
        const qint64 length = qFromBigEndian<quint32>(p_journal.constData() + at);
        if (length == 0)
            break;
        // Records: length, check (8 bytes), kind (0 for a change), content.
        if (p_journal.at(at + 12) == 0 && p_number-- == 0)
            return at;
        at += 12 + length;
    }
    return -1;
}

enum class JournalDamage { ChangeByte, MagicByte, DigestByte, RandomBytes, Empty, NewerVersion };

QByteArray damaged(QByteArray p_journal, JournalDamage p_damage, int p_firstLost)
{
    switch (p_damage) {
    case JournalDamage::ChangeByte: {
        const qint64 at = changeAt(p_journal, p_firstLost);
        if (at < 0)
            return {};
        p_journal[at + 20] = char(~p_journal.at(at + 20));
        return p_journal;
    }
    case JournalDamage::MagicByte:
        p_journal[2] = 'X';
        return p_journal;
    case JournalDamage::DigestByte:
        p_journal[30] = char(~p_journal.at(30));
        return p_journal;
    case JournalDamage::RandomBytes: {
        QByteArray noise(4096, '\0');
        QRandomGenerator random(76);
        for (char &byte : noise)
            byte = char(random.bounded(256));
        return noise;
    }
    case JournalDamage::Empty:
        return {};
    case JournalDamage::NewerVersion: {
        // A newer server's changes, after the record of its data version.
        const qint64 at = changeAt(p_journal, p_firstLost);
        if (at < 0)
            return {};
        return p_journal.insert(at, KelvorTest::journalRecordBytes(KelvorTest::versionRecord(CurrentDataVersion + 1)));
    }
    }
    return {};
}

class TestServerDurability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariableIsEmpty("KELVOR_SERVER_PROGRAM"));
    }

    // A confirmed change is in the journal on the disk before its answer leaves the server.
    void confirmedChangesSurviveAKill()
    {
        KelvorTest::CampaignServer server;
        CampaignPtr till = tillCampaign();
        QVERIFY2(server.addCampaign(*till, QStringLiteral("till.kvl")), qPrintable(server.errorText()));
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});

        QSet<QString> confirmed;
        // Rounds that end before the first save, around it and after several.
        for (const int target : {40, 400, 1500}) {
            KelvorTest::PaymentLoad load(4, [&] { return open(server, QStringLiteral("Till")); },
                                         QStringLiteral("round %1").arg(target));
            QVERIFY(load.waitConfirmed(target));
            QVERIFY(server.kill());
            load.finish();
            confirmed += load.confirmed();
            QVERIFY2(server.start(), qPrintable(server.errorText()));

            CampaignPtr restarted = open(server, QStringLiteral("Till"));
            QVERIFY2(restarted->getLastFileError() == FileErrorCode::NoError,
                     qPrintable(restarted->getLastNetworkError()));
            const QSet<QString> kept = tagsOf(*restarted, ObjectType::Payment);
            const QStringList lost = (confirmed - kept).values();
            QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 confirmed payments lost, e.g. %3")
                                                    .arg(lost.size()).arg(confirmed.size()).arg(lost.value(0))));
            qInfo("kill after %d payments: %lld confirmed in all, %lld kept", target, qint64(confirmed.size()),
                  qint64(kept.size()));
        }
        QCOMPARE(server.stop(), 0);
    }

    // Under changes that never pause, the campaign is saved once its journal outgrew it,
    // while the changes go on: the bytes are taken, marked with where the journal stood,
    // written, and the journal starts anew with the changes since. A kill at any moment of
    // that loses no confirmed change. The first round ends once a save under way reached
    // the disk, the others after as many changes as take the journal past a save or two.
    void confirmedChangesSurviveAKillDuringASave()
    {
        const QString bulk(3000, QLatin1Char('x'));
        ServedTill till;
        CampaignPtr campaign = tillCampaign(bulk);
        QVERIFY(till.server.addCampaign(*campaign, QStringLiteral("till.kvl")));
        till.path = till.server.dataFolder() + QStringLiteral("/campaigns/till.kvl");
        QVERIFY2(till.server.start(), qPrintable(till.server.errorText()));
        NetworkCampaignClient::setTrustedCertificates({till.server.fingerprint()});
        constexpr int Clients = 4;
        QSet<QString> paid;
        // A sale adds 3 kB to the journal: about 350 of them outgrow its 1 MiB.
        for (const int target : {0, 150, 500, 800, 1300}) {
            const QString round = QStringLiteral("round %1").arg(target);
            const QByteArray before = fileBytes(till.path);
            BulkyTillLoad load(Clients, [&] { return open(till.server, QStringLiteral("Till")); }, round, bulk);
            if (target == 0)
                QTRY_VERIFY_WITH_TIMEOUT(fileBytes(till.path) != before, KelvorTest::LoadedMachineWait);
            else
                QVERIFY(load.waitConfirmed(target, KelvorTest::LoadedMachineWait));
            QVERIFY(till.server.kill());
            load.finish();
            paid += load.paid();
            QVERIFY2(till.server.start(), qPrintable(till.server.errorText()));

            CampaignPtr restarted = open(till.server, QStringLiteral("Till"));
            QVERIFY2(restarted->getLastFileError() == FileErrorCode::NoError, qPrintable(restarted->getLastNetworkError()));
            const QStringList lost = (paid - tagsOf(*restarted, ObjectType::Payment)).values();
            QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 confirmed payments lost, e.g. %3")
                                                    .arg(lost.size()).arg(paid.size()).arg(lost.value(0))));
            for (int k = 0; k < Clients; ++k) {
                const QStringList kept = restarted->getCustomer(uint(k))->getInformations().split(QLatin1Char(' '));
                const int keptChange = kept.value(0) + QLatin1Char(' ') + kept.value(1) == round ? kept.value(2).toInt() : 0;
                QVERIFY2(keptChange >= load.changed(k),
                         qPrintable(QStringLiteral("%1, client %2: change %3 kept, %4 confirmed")
                                        .arg(round).arg(k).arg(keptChange).arg(load.changed(k))));
            }
            QCOMPARE(till.server.errorOutput(), QString());
        }
        QCOMPARE(till.server.stop(), 0);
    }

    // An id once given is never given again, and a change naming it is refused in words:
    // not once the payment that had it was removed, nor after a restart of the server,
    // whatever its journal then holds (the removal itself after a kill; after a save, the
    // ids given that the file no longer tells; after a clean stop, only those).
    void anIdIsNeverGivenTwice_data()
    {
        QTest::addColumn<QString>("restart");
        QTest::newRow("the server running") << QString();
        QTest::newRow("killed: the journal holds the removal") << QStringLiteral("kill");
        QTest::newRow("killed once the campaign was saved") << QStringLiteral("save, kill");
        QTest::newRow("stopped cleanly") << QStringLiteral("stop");
    }
    void anIdIsNeverGivenTwice()
    {
        QFETCH(QString, restart);
        ServedTill till;
        serveTill(till);
        if (QTest::currentTestFailed())
            return;
        quint32 removed = 0;
        {
            CampaignPtr client = open(till.server, QStringLiteral("Till"));
            QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
            for (int n = 0; n < 3; ++n) {
                const Payment *payment = client->addPayment(client->getCustomer(0), client->getPaymentMode(0), Amount(1),
                                                            QDate::currentDate(), QStringLiteral("payment %1").arg(n));
                QVERIFY(payment);
                removed = payment->getId();
            }
            QVERIFY(client->removePayment(removed, TypeID::ById));
        }
        const auto paymentsInFile = [&] {
            CampaignPtr file(Campaign::openCampaign_File(till.path));
            return file->getLastFileError() == FileErrorCode::NoError ? int(file->getNumberOfPayments()) : -1;
        };
        if (restart == QStringLiteral("save, kill"))
            QTRY_COMPARE_WITH_TIMEOUT(paymentsInFile(), 2, 30000);
        if (restart.endsWith(QStringLiteral("kill")))
            QVERIFY(till.server.kill());
        else if (restart == QStringLiteral("stop"))
            QCOMPARE(till.server.stop(), 0);
        if (!restart.isEmpty())
            QVERIFY2(till.server.start(), qPrintable(till.server.errorText()));

        CampaignPtr client = open(till.server, QStringLiteral("Till"));
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        QCOMPARE(tagsOf(*client, ObjectType::Payment),
                 (QSet<QString>{QStringLiteral("payment 0"), QStringLiteral("payment 1")}));
        const Payment *next = client->addPayment(client->getCustomer(0), client->getPaymentMode(0), Amount(1),
                                                 QDate::currentDate(), QStringLiteral("payment 3"));
        QVERIFY(next);
        QVERIFY2(next->getId() > removed, qPrintable(QStringLiteral("%1 after %2").arg(next->getId()).arg(removed)));
        KelvorTest::RawSharingClient raw;
        QVERIFY(raw.connectTo(till.server.port()));
        QCOMPARE(raw.ask(SharingProtocol::frame(SharingCommand::OpenCampaign,
                                                [](QDataStream &p_out) { p_out << QStringLiteral("Till"); }))
                     .first,
                 SharingCommand::Done);
        const Payment stale(removed, client->getCustomer(0)->getId(), client->getPaymentMode(0)->getId(), Amount(5),
                            nullptr, QDate::currentDate());
        QCOMPARE(raw.ask(SharingProtocol::frame(SharingCommand::ObjectModified,
                                                [&](QDataStream &p_out) {
                                                    p_out << QStringLiteral("Till") << qint32(ObjectType::Payment)
                                                          << qint32(2);
                                                    writeObjectToStream(p_out, ObjectType::Payment, &stale);
                                                })),
                 (QPair<SharingCommand, qint32>{SharingCommand::Error, qint32(VAQNetworkError::ObjectRemoved)}));
        QCOMPARE(tagsOf(*open(till.server, QStringLiteral("Till")), ObjectType::Payment),
                 (QSet<QString>{QStringLiteral("payment 0"), QStringLiteral("payment 1"), QStringLiteral("payment 3")}));
        QCOMPARE(till.server.stop(), 0);
    }

    void aCampaignThatDoesNotOpenIsNeitherServedNorWritten_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("error");
        QTest::newRow("file cut short") << false << QStringLiteral("Error 200 ");
        QTest::newRow("listed file missing") << true << QStringLiteral("Error 100 ");
    }
    void aCampaignThatDoesNotOpenIsNeitherServedNorWritten()
    {
        QFETCH(bool, missing);
        QFETCH(QString, error);
        KelvorTest::CampaignServer server;
        CampaignPtr good = KelvorTest::fileCampaign(QStringLiteral("Good"));
        CampaignPtr broken = tillCampaign();
        QVERIFY(server.addCampaign(*good, QStringLiteral("good.kvl")));
        QVERIFY(server.addCampaign(*broken, QStringLiteral("broken.kvl")));
        const QString path = server.dataFolder() + QStringLiteral("/campaigns/broken.kvl");
        QFile file(path);
        if (missing) {
            QVERIFY(file.remove());
        } else {
            QVERIFY(file.resize(file.size() / 2));
        }
        const QByteArray before = fileBytes(path);

        QVERIFY2(server.start(), qPrintable(server.errorText()));
        const QString reported = server.errorOutput();
        QVERIFY2(reported.contains(path) && reported.contains(error), qPrintable(reported));
        bool ok = false;
        QString listError;
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        QCOMPARE(NetworkCampaignClient::getServerCampaignList(Host, server.port(), ok, listError),
                 QStringList{QStringLiteral("Good")});
        QCOMPARE(open(server, QStringLiteral("Till"))->getLastNetworkError(),
                 SharingProtocol::errorText(VAQNetworkError::CampaignNotFound));
        QCOMPARE(server.stop(), 0);

        QCOMPARE(QFile::exists(path), !missing);
        QCOMPARE(fileBytes(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral(".journal")));
    }

    // After a crash the journal is damaged. The file the journal started from is put back
    // (the saves' renames lost), so that every confirmed change is the journal's to replay.
    void aDamagedJournalGivesItsWholeChangesAndIsKeptAside_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("applied");
        QTest::addColumn<QString>("reported");
        QTest::newRow("one bad byte in a change: the changes before it")
            << int(JournalDamage::ChangeByte) << 7 << QStringLiteral("bytes from byte");
        QTest::newRow("one bad byte in the header's magic: every change")
            << int(JournalDamage::MagicByte) << 12 << QStringLiteral("its header is damaged.");
        QTest::newRow("one bad byte in the header's digest: every change")
            << int(JournalDamage::DigestByte) << 12 << QStringLiteral("its header is damaged.");
        QTest::newRow("random bytes: none") << int(JournalDamage::RandomBytes) << 0
                                            << QStringLiteral("its header is damaged, and its");
        QTest::newRow("empty file: none") << int(JournalDamage::Empty) << 0 << QStringLiteral("it is empty.");
        QTest::newRow("changes of a newer data version: the changes before them")
            << int(JournalDamage::NewerVersion) << 7
            << QStringLiteral("are of the data version %1, which this server does not read").arg(CurrentDataVersion + 1);
    }
    void aDamagedJournalGivesItsWholeChangesAndIsKeptAside()
    {
        QFETCH(int, damage);
        QFETCH(int, applied);
        QFETCH(QString, reported);
        ServedTill till;
        QStringList tags;
        if (!serveTillWithPayments(till, 12, tags))
            return;
        auto &[server, path, journalPath, placed] = till;
        QVERIFY(till.crashToPlacedFile());
        const QByteArray journal = damaged(fileBytes(journalPath), JournalDamage(damage), applied);
        QVERIFY(!journal.isEmpty() || JournalDamage(damage) == JournalDamage::Empty);
        QVERIFY(SafeFileWriter::writeFile(journalPath, journal));

        QVERIFY2(server.start(), qPrintable(server.errorText()));
        const QString errors = server.errorOutput();
        const QRegularExpressionMatch report = QRegularExpression(
            QStringLiteral("The journal %1 is damaged: (.*) It is kept as (.*)\\.\n").arg(QRegularExpression::escape(journalPath)))
            .match(errors);
        QVERIFY2(report.hasMatch() && report.captured(1).contains(reported), qPrintable(errors));
        qInfo("%s", qPrintable(report.captured(0).trimmed()));
        QCOMPARE(fileBytes(report.captured(2)), journal);
        QVERIFY2(server.output().contains(QStringLiteral("%1 changes of the journal were applied to the campaign %2.")
                                              .arg(applied).arg(path).toLocal8Bit()),
                 server.output().constData());
        const QSet<QString> expected(tags.begin(), tags.begin() + applied);
        CampaignPtr restarted = open(server, QStringLiteral("Till"));
        QVERIFY2(restarted->getLastFileError() == FileErrorCode::NoError, qPrintable(restarted->getLastNetworkError()));
        QCOMPARE(tagsOf(*restarted, ObjectType::Payment), expected);

        // The new journal holds what came back and takes changes: a crash at once keeps both.
        QVERIFY(restarted->addPayment(restarted->getCustomer(0), restarted->getPaymentMode(0), Amount(1),
                                      QDate::currentDate(), QStringLiteral("after the damage")));
        restarted.reset();
        QVERIFY(server.kill());
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        CampaignPtr again = open(server, QStringLiteral("Till"));
        QCOMPARE(tagsOf(*again, ObjectType::Payment), expected + QSet<QString>{QStringLiteral("after the damage")});
        QCOMPARE(server.stop(), 0);
    }

    // A clean stop leaves every change in the campaign file and nothing in the journal to
    // replay: a restart reports nothing and keeps no copy, even after the file was edited
    // offline, and even when the journal holds the ids given to objects removed since
    // (which are no change): those ids stay given.
    void aCleanStopLeavesNothingToReplay_data()
    {
        QTest::addColumn<bool>("editedOffline");
        QTest::addColumn<bool>("lastRemoved");
        QTest::newRow("restarted as it was") << false << false;
        QTest::newRow("the file edited offline meanwhile") << true << false;
        QTest::newRow("the last payment removed, the file edited offline meanwhile") << true << true;
    }
    void aCleanStopLeavesNothingToReplay()
    {
        QFETCH(bool, editedOffline);
        QFETCH(bool, lastRemoved);
        KelvorTest::CampaignServer server;
        CampaignPtr till = tillCampaign();
        QVERIFY(server.addCampaign(*till, QStringLiteral("till.kvl")));
        const QString path = server.dataFolder() + QStringLiteral("/campaigns/till.kvl");
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        QSet<QString> tags;
        quint32 lastId = 0;
        {
            CampaignPtr client = open(server, QStringLiteral("Till"));
            QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
            for (int n = 0; n < 13; ++n) {
                tags << QStringLiteral("payment %1").arg(n);
                const Payment *payment = client->addPayment(client->getCustomer(0), client->getPaymentMode(0), Amount(1),
                                                            QDate::currentDate(), QStringLiteral("payment %1").arg(n));
                QVERIFY(payment);
                lastId = payment->getId();
            }
            if (lastRemoved) {
                QVERIFY(client->removePayment(lastId, TypeID::ById));
                tags.remove(QStringLiteral("payment 12"));
            }
        }
        QCOMPARE(server.stop(), 0);
        if (editedOffline) {
            CampaignPtr offline(Campaign::openCampaign_File(path));
            QVERIFY(offline->addCustomer(QStringLiteral("Offline"), QStringLiteral("Olga"), 1));
            QVERIFY(offline->saveData());
        }

        const qsizetype errorsBefore = server.errorOutput().size();
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        QCOMPARE(server.errorOutput().mid(errorsBefore), QString());
        QCOMPARE(QDir(server.dataFolder() + QStringLiteral("/campaigns")).entryList(QDir::Files).size(), 2);
        CampaignPtr restarted = open(server, QStringLiteral("Till"));
        QVERIFY2(restarted->getLastFileError() == FileErrorCode::NoError, qPrintable(restarted->getLastNetworkError()));
        QCOMPARE(tagsOf(*restarted, ObjectType::Payment), tags);
        QCOMPARE(restarted->getNumberOfCustomers(), editedOffline ? 5u : 4u);
        const Payment *next = restarted->addPayment(restarted->getCustomer(0), restarted->getPaymentMode(0), Amount(1),
                                                    QDate::currentDate(), QStringLiteral("after the restart"));
        QVERIFY(next);
        QVERIFY2(next->getId() > lastId, qPrintable(QStringLiteral("%1 after %2").arg(next->getId()).arg(lastId)));
        QCOMPARE(server.stop(), 0);
    }

    // A journal a server of data version 269 left at a crash (format 3) holds vendors'
    // records without the exact pay amounts of 270: they are read at 269 and replayed whole,
    // nothing told but that, and a crash at once replays them again from the journal that
    // took the old one's place (or finds them saved).
    void aJournalOfTheVersionBeforeIsReplayedWhole()
    {
        KelvorTest::CampaignServer server;
        CampaignPtr till = tillCampaign();
        Vendor *vera = till->addVendor(QStringLiteral("Vega"), QStringLiteral("Vera"), 1);
        QVERIFY(vera);
        Vendor changed(*vera);
        changed.setInformations(QStringLiteral("changed at 269"));
        Pay pay = *changed.getPay();
        // Amounts a float holds: a 269 record carries them in floats.
        pay.setBaseSalary(Amount(1500.25));
        changed.setPay(pay);
        Vendor added(vera->getId() + 1, QStringLiteral("Vega"), QStringLiteral("Nadia"), 1, nullptr,
                     QStringLiteral("added at 269"));
        pay.setBaseSalary(Amount(700.5));
        added.setPay(pay);
        QString path;
        serveWithJournal(server, *till, [&](const QByteArray &p_digest) {
            return journalBytes(3, p_digest, 2, {changeRecord(vendorChangeAt269(SharingCommand::ObjectModified, changed)),
                                                 changeRecord(vendorChangeAt269(SharingCommand::ObjectAdded, added))});
        }, path);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(server.errorOutput(), QString());
        QVERIFY2(server.output().contains(QStringLiteral("2 changes of the journal were applied to the campaign %1.")
                                              .arg(path).toLocal8Bit()),
                 server.output().constData());

        for (const bool crashed : {false, true}) {
            if (crashed) {
                QVERIFY(server.kill());
                QVERIFY2(server.start(), qPrintable(server.errorText()));
                QCOMPARE(server.errorOutput(), QString());
            }
            CampaignPtr client = open(server, QStringLiteral("Till"));
            QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
            QCOMPARE(tagsOf(*client, ObjectType::Vendor),
                     (QSet<QString>{QStringLiteral("changed at 269"), QStringLiteral("added at 269")}));
            QCOMPARE(client->getVendor(vera->getId(), TypeID::ById)->getPay()->getBaseSalary(), Amount(1500.25));
            const Vendor *nadia = client->getVendor(added.getId(), TypeID::ById);
            QVERIFY(nadia);
            QCOMPARE(nadia->getFirstName(), QStringLiteral("Nadia"));
            QCOMPARE(nadia->getPay()->getBaseSalary(), Amount(700.5));
        }
        QCOMPARE(server.stop(), 0);
    }

    // A change of the journal that the campaign cannot take is never dropped in silence:
    // standard error tells how many, where the first stands and what it is, the journal's
    // bytes are kept aside as they were, the other changes are applied, and the journal
    // that takes the old one's place holds those alone.
    void aChangeThatCannotBeAppliedIsToldAndItsJournalKept_data()
    {
        QTest::addColumn<quint32>("format");
        QTest::addColumn<qint32>("version");
        QTest::newRow("a journal of 269 (format 3)") << 3u << 269;
        QTest::newRow("a journal of this server (format 4)") << 4u << CurrentDataVersion;
    }
    void aChangeThatCannotBeAppliedIsToldAndItsJournalKept()
    {
        QFETCH(quint32, format);
        QFETCH(qint32, version);
        KelvorTest::CampaignServer server;
        CampaignPtr till = tillCampaign();
        const QByteArray noSuchPayment = tillChange(SharingCommand::ObjectRemoved, ObjectType::Payment,
                                                    [](QDataStream &p_out) { p_out << quint32(999); });
        QList<KelvorTest::JournalRecord> records{changeRecord(paymentAdded(*till, 1, QStringLiteral("before"))),
                                                 changeRecord(noSuchPayment),
                                                 changeRecord(paymentAdded(*till, 2, QStringLiteral("after")))};
        if (format == 4)
            records.prepend(KelvorTest::versionRecord(version));
        QByteArray journal;
        QString path;
        serveWithJournal(server, *till, [&](const QByteArray &p_digest) {
            journal = journalBytes(format, p_digest, 3, records);
            return journal;
        }, path);
        if (QTest::currentTestFailed())
            return;
        const QString journalPath = path + QStringLiteral(".journal");
        const QString errors = server.errorOutput();
        const QRegularExpressionMatch report =
            QRegularExpression(QStringLiteral("Records of the journal %1 could not be applied to the campaign %2: 1 of "
                                              "them, the first at byte (\\d+) \\(message 352 of the data version %3\\)\\. "
                                              "It is kept as (.*)\\.\n")
                                   .arg(QRegularExpression::escape(journalPath), QRegularExpression::escape(path))
                                   .arg(version))
                .match(errors);
        QVERIFY2(report.hasMatch(), qPrintable(errors));
        QCOMPARE(journal.mid(report.captured(1).toLongLong() + 13, noSuchPayment.size()), noSuchPayment);
        QVERIFY2(report.captured(2).startsWith(journalPath + QStringLiteral(".unapplied-")), qPrintable(report.captured(2)));
        QCOMPARE(fileBytes(report.captured(2)), journal);
        QVERIFY2(server.output().contains(QStringLiteral("2 changes of the journal were applied to the campaign %1.")
                                              .arg(path).toLocal8Bit()),
                 server.output().constData());
        const QSet<QString> applied{QStringLiteral("before"), QStringLiteral("after")};
        QCOMPARE(tagsOf(*open(server, QStringLiteral("Till")), ObjectType::Payment), applied);

        QVERIFY(server.kill());
        const qsizetype errorsBefore = server.errorOutput().size();
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        QCOMPARE(server.errorOutput().mid(errorsBefore), QString());
        QCOMPARE(tagsOf(*open(server, QStringLiteral("Till")), ObjectType::Payment), applied);
        QCOMPARE(server.stop(), 0);
    }

    // Connections cut off during their handshake, then a stop at once: the workers of those
    // connections may still be closing, and the server waits for them before it ends (a
    // worker still running at exit met the libraries' teardown and crashed the server). A
    // crash needs that narrow moment, so the stop is tried again and again.
    void aStopRightAfterCutConnectionsEndsCleanly()
    {
        KelvorTest::CampaignServer server;
        QSslConfiguration refused = QSslConfiguration::defaultConfiguration();
        refused.setProtocol(QSsl::TlsV1_2);
        refused.setPeerVerifyMode(QSslSocket::VerifyNone);
        refused.setCiphers({QSslCipher(QStringLiteral("ECDHE-ECDSA-AES128-SHA"))});
        for (int round = 0; round < 15; ++round) {
            QVERIFY2(server.start(), qPrintable(server.errorText()));
            std::vector<std::unique_ptr<QSslSocket>> sockets;
            for (int k = 0; k < 24; ++k) {
                auto &socket = sockets.emplace_back(std::make_unique<QSslSocket>());
                socket->setSslConfiguration(refused);
                socket->connectToHostEncrypted(Host, server.port());
            }
            // Half are refused by the server, half cut off by the client.
            for (std::size_t k = 0; k < sockets.size(); ++k) {
                if (k % 2)
                    QVERIFY(!sockets[k]->waitForEncrypted(SharingProtocol::Timeout));
                else
                    QVERIFY(sockets[k]->waitForConnected(SharingProtocol::Timeout));
            }
            sockets.clear();
            const int status = server.stop();
            QVERIFY2(status == 0, qPrintable(QStringLiteral("round %1: exit status %2; %3")
                                                 .arg(round).arg(status).arg(server.errorOutput())));
        }
    }

    // The header of the journal counts the acknowledged changes: a journal cut at a record's
    // boundary (the saves' renames lost, so that the file lacks them) is told as damaged.
    void aJournalCutAtARecordBoundaryIsTold_data()
    {
        QTest::addColumn<int>("kept"); // whole changes left
        QTest::newRow("cut to its header") << 0;
        QTest::newRow("cut before its last 5 changes") << 7;
    }
    void aJournalCutAtARecordBoundaryIsTold()
    {
        QFETCH(int, kept);
        ServedTill till;
        QStringList tags;
        if (!serveTillWithPayments(till, 12, tags))
            return;
        auto &[server, path, journalPath, placed] = till;
        // Saved: the sync of the save's mark wrote the count of every change before it.
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(path) != placed, KelvorTest::LoadedMachineWait);
        QVERIFY(till.crashToPlacedFile());
        const QByteArray journal = fileBytes(journalPath);
        const qint64 cut = kept == 0 ? 48 : changeAt(journal, kept);
        QVERIFY(cut > 0);
        QVERIFY(SafeFileWriter::writeFile(journalPath, journal.left(cut)));

        QVERIFY2(server.start(), qPrintable(server.errorText()));
        const QString errors = server.errorOutput();
        const QRegularExpressionMatch report = QRegularExpression(
            QStringLiteral("The journal %1 is damaged: (.*) It is kept as (.*)\\.\n").arg(QRegularExpression::escape(journalPath)))
            .match(errors);
        QVERIFY2(report.hasMatch(), qPrintable(errors));
        QVERIFY2(report.captured(1).contains(QStringLiteral("its header counts 12 acknowledged changes, and %1 of them are "
                                                            "missing")
                                                 .arg(12 - kept)),
                 qPrintable(report.captured(1)));
        QCOMPARE(fileBytes(report.captured(2)), journal.left(cut));
        CampaignPtr restarted = open(server, QStringLiteral("Till"));
        QVERIFY2(restarted->getLastFileError() == FileErrorCode::NoError, qPrintable(restarted->getLastNetworkError()));
        QCOMPARE(tagsOf(*restarted, ObjectType::Payment), QSet<QString>(tags.begin(), tags.begin() + kept));
        QCOMPARE(server.stop(), 0);
    }

    // The journal is read as a stream: a long tail that cannot be a record costs neither
    // its size in memory nor a read of it before the campaign is served.
    void aTailThatCannotBeARecordIsNotRead()
    {
        ServedTill till;
        QStringList tags;
        if (!serveTillWithPayments(till, 3, tags))
            return;
        auto &[server, path, journalPath, placed] = till;
        QVERIFY(till.crashToPlacedFile());
        // The memory a start takes with the journal as it is.
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        const qint64 usual = server.status(QStringLiteral("VmHWM"));
        QVERIFY(usual > 0);
        QVERIFY(till.crashToPlacedFile());

        // A record head no journal holds, and 96 MB behind it.
        const qint64 whole = QFileInfo(journalPath).size();
        {
            QFile journal(journalPath);
            QVERIFY(journal.open(QIODevice::Append));
            QByteArray head(12, 'x');
            qToBigEndian(quint32(0xFFFFFFF0u), head.data());
            QVERIFY(journal.write(head) == head.size());
            const QByteArray block(1024 * 1024, 'x');
            for (int n = 0; n < 96; ++n)
                QVERIFY(journal.write(block) == block.size());
        }
        const qint64 errorsBefore = server.errorOutput().size();
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        const qint64 peak = server.status(QStringLiteral("VmHWM"));
        qInfo("peak memory of the start: %lld KiB, %lld KiB with the tail", usual, peak);
        QVERIFY2(peak < usual + 16 * 1024, qPrintable(QStringLiteral("%1 KiB against %2 KiB").arg(peak).arg(usual)));
        const QString errors = server.errorOutput().mid(errorsBefore);
        // The records end where the crash left them; the rest, zeros laid ahead and the tail, is
        // unread.
        const QRegularExpressionMatch told =
            QRegularExpression(QStringLiteral("The journal .* is damaged: its (\\d+) bytes from byte (\\d+) on cannot be read"))
                .match(errors);
        QVERIFY2(told.hasMatch(), qPrintable(errors));
        QCOMPARE(told.captured(1).toLongLong() + told.captured(2).toLongLong(), whole + 12 + 96 * 1024 * 1024);
        CampaignPtr restarted = open(server, QStringLiteral("Till"));
        QCOMPARE(tagsOf(*restarted, ObjectType::Payment), QSet<QString>(tags.begin(), tags.end()));
        QCOMPARE(server.stop(), 0);
    }

    // The console tells what a person acts on, not every connection and frame.
    void theConsoleCarriesNoTraceOfEachFrame()
    {
        KelvorTest::CampaignServer server;
        CampaignPtr till = tillCampaign();
        QVERIFY(server.addCampaign(*till, QStringLiteral("till.kvl")));
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});
        {
            CampaignPtr client = open(server, QStringLiteral("Till"));
            QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
            for (int n = 0; n < 5; ++n)
                QVERIFY(client->addPayment(client->getCustomer(0), client->getPaymentMode(0), Amount(1),
                                           QDate::currentDate(), QStringLiteral("payment %1").arg(n)));
        }
        QCOMPARE(server.stop(), 0);
        const QString console = QString::fromLocal8Bit(server.output()) + server.errorOutput();
        for (const char *trace : {"Data received", "Run called", "Run OK", "New Connexion"})
            QVERIFY2(!console.contains(QLatin1String(trace)), qPrintable(console));
        QVERIFY(console.contains(QStringLiteral("The server was started on port")));
    }

    // The file limit stands for a full disk: the journal takes a few changes, then no more,
    // and no save of a changed campaign fits.
    void aChangeTheJournalCannotTakeIsRefusedAndTakenBack()
    {
        KelvorTest::CampaignServer server;
        FullDiskTill till;
        QVERIFY2(till.place(server, 8), qPrintable(server.errorText()));

        CampaignPtr sender = open(server, QStringLiteral("Till"));
        CampaignPtr watcher = open(server, QStringLiteral("Till"));
        QVERIFY2(sender->getLastFileError() == FileErrorCode::NoError, qPrintable(sender->getLastNetworkError()));
        QVERIFY2(watcher->getLastFileError() == FileErrorCode::NoError, qPrintable(watcher->getLastNetworkError()));
        QString confirmed = till.bulk;
        QString refused;
        for (int n = 0; n < 40 && refused.isEmpty(); ++n) {
            const QString tag = QStringLiteral("change-%1 ").arg(n) + till.bulk;
            Customer *customer = sender->getCustomer(0);
            customer->setInformations(tag);
            customer->save();
            if (sender->getLastNetworkError().isEmpty())
                confirmed = tag;
            else
                refused = tag;
        }
        QVERIFY2(confirmed != till.bulk, "the journal took no change");
        QVERIFY2(!refused.isEmpty(), "the journal took every change past the limit");
        QCOMPARE(sender->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::NotStored));
        QVERIFY(server.errorOutput().contains(QStringLiteral("Impossible to store a change of the campaign %1").arg(till.path)));
        // The sender shows the server's state again; the other client never saw the change.
        QTRY_COMPARE(sender->getCustomer(0)->getInformations(), confirmed);
        QTRY_COMPARE(watcher->getCustomer(0)->getInformations(), confirmed);
        QCOMPARE(fileBytes(till.path), till.saved);

        QVERIFY(server.kill());
        server.setFileSizeLimit(0);
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        CampaignPtr restarted = open(server, QStringLiteral("Till"));
        QVERIFY2(restarted->getLastFileError() == FileErrorCode::NoError, qPrintable(restarted->getLastNetworkError()));
        QCOMPARE(restarted->getCustomer(0)->getInformations(), confirmed);
        QCOMPARE(server.stop(), 0);
    }

    void aChangeWhoseSyncFailsIsConfirmedOnlyOnceSaved_data()
    {
        QTest::addColumn<QByteArray>("failingFiles");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("journal only: the save stores the change") << QByteArray(".journal") << true;
        QTest::newRow("every file: not confirmed, the campaign held back") << QByteArray() << false;
    }
    void aChangeWhoseSyncFailsIsConfirmedOnlyOnceSaved()
    {
        QFETCH(QByteArray, failingFiles);
        QFETCH(bool, confirmed);
        KelvorTest::CampaignServer server;
        CampaignPtr till = tillCampaign();
        QVERIFY(server.addCampaign(*till, QStringLiteral("till.kvl")));
        const QString path = server.dataFolder() + QStringLiteral("/campaigns/till.kvl");
        const QString faultSwitch = server.dataFolder() + QStringLiteral("/sync fails");
        server.setSyncFault(faultSwitch);
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        NetworkCampaignClient::setTrustedCertificates({server.fingerprint()});

        CampaignPtr client = open(server, QStringLiteral("Till"));
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        const auto pay = [&](const QString &p_tag) {
            return client->addPayment(client->getCustomer(0), client->getPaymentMode(0), Amount(1),
                                      QDate::currentDate(), p_tag) != nullptr;
        };
        QVERIFY(pay(QStringLiteral("before")));
        QFile fault(faultSwitch);
        QVERIFY(fault.open(QIODevice::WriteOnly) && fault.write(failingFiles) == failingFiles.size());
        fault.close();

        QCOMPARE(pay(QStringLiteral("while syncs fail")), confirmed);
        QVERIFY2(server.errorOutput().contains(QStringLiteral("Impossible to store changes of the campaign %1").arg(path)),
                 qPrintable(server.errorOutput()));
        QSet<QString> expected{QStringLiteral("before")};
        if (confirmed) {
            expected << QStringLiteral("while syncs fail");
        } else {
            QVERIFY(server.errorOutput().contains(QStringLiteral("The campaign %1 is not served until it can be saved.").arg(path)));
            QCOMPARE(open(server, QStringLiteral("Till"))->getLastNetworkError(),
                     SharingProtocol::errorText(VAQNetworkError::CampaignNotFound));
            // The disk writes again: the next attempt saves, and the campaign is served again.
            QVERIFY(fault.remove());
            // The failed attempts before the disk came back set when the next one comes.
            QTRY_VERIFY_WITH_TIMEOUT(server.output().contains(QStringLiteral("The campaign %1 is saved.").arg(path).toLocal8Bit()),
                                     40000);
        }

        QVERIFY(server.kill());
        fault.remove();
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        CampaignPtr restarted = open(server, QStringLiteral("Till"));
        QVERIFY2(restarted->getLastFileError() == FileErrorCode::NoError, qPrintable(restarted->getLastNetworkError()));
        const QSet<QString> kept = tagsOf(*restarted, ObjectType::Payment);
        QVERIFY2(kept.contains(expected), qPrintable(QStringList(kept.values()).join(QLatin1Char(','))));
        QCOMPARE(server.stop(), 0);
    }

    // The file limit stands for a full disk: every write past it fails.
    void aFullDiskKeepsTheSavedFileAndRetriesTheSave()
    {
        KelvorTest::CampaignServer server;
        FullDiskTill till;
        QVERIFY2(till.place(server, till.bulk.size()), qPrintable(server.errorText()));

        CampaignPtr client = open(server, QStringLiteral("Till"));
        QVERIFY2(client->getLastFileError() == FileErrorCode::NoError, qPrintable(client->getLastNetworkError()));
        QStringList confirmed;
        QString refused;
        for (int n = 0; n < 40 && refused.isEmpty(); ++n) {
            const QString tag = QStringLiteral("full-%1 ").arg(n) + till.bulk;
            if (client->addPayment(client->getCustomer(0), client->getPaymentMode(0), Amount(1), QDate::currentDate(), tag))
                confirmed << tag;
            else
                refused = tag;
        }
        QVERIFY(!confirmed.isEmpty());
        QVERIFY2(!refused.isEmpty(), "the journal took every change past the limit");
        QCOMPARE(client->getLastNetworkError(), SharingProtocol::errorText(VAQNetworkError::NotStored));
        QTRY_VERIFY(server.errorOutput().contains(QStringLiteral("Impossible to save the campaign %1").arg(till.path)));
        QCOMPARE(fileBytes(till.path), till.saved);

        // Room again: the next attempt saves what was confirmed, and changes are taken again.
        QVERIFY(server.setRunningFileSizeLimit(0));
        const auto onDisk = [&] {
            CampaignPtr stored(Campaign::openCampaign_File(till.path));
            return stored->getLastFileError() == FileErrorCode::NoError
                && tagsOf(*stored, ObjectType::Payment) == QSet<QString>(confirmed.begin(), confirmed.end());
        };
        QTRY_VERIFY_WITH_TIMEOUT(onDisk(), 40000);
        const QString later = QStringLiteral("after the disk was freed");
        QTRY_VERIFY(client->addPayment(client->getCustomer(0), client->getPaymentMode(0), Amount(1),
                                       QDate::currentDate(), later));
        confirmed << later;

        QVERIFY(server.kill());
        server.setFileSizeLimit(0);
        QVERIFY2(server.start(), qPrintable(server.errorText()));
        CampaignPtr restarted = open(server, QStringLiteral("Till"));
        QCOMPARE(tagsOf(*restarted, ObjectType::Payment), QSet<QString>(confirmed.begin(), confirmed.end()));
        QCOMPARE(server.stop(), 0);
    }
};

KELVOR_TEST(TestServerDurability)

} // namespace ServerDurabilityTests
#include "tst_serverdurability.moc"
