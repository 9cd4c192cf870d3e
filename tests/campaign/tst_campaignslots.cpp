#include "campaign/campaign.h"
#include "people/customer.h"
#include "support/moneybox.h"
#include "support/testregistry.h"

#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTest>

using namespace KELVOR;

/** What the campaign's meta-object offers by name: the exchange slots with their default
 *  forms, and none of the operations kept from scripts. */
class TestCampaignSlots : public QObject
{
    Q_OBJECT

private slots:
    void signatures_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("listed");
        QTest::newRow("csv with separator")
            << QByteArray("saveObjectsAsCSV(KELVOR::ObjectType,QString,QString&,KELVOR::CSVValueSeparator)") << true;
        QTest::newRow("csv without separator")
            << QByteArray("saveObjectsAsCSV(KELVOR::ObjectType,QString,QString&)") << true;
        QTest::newRow("import") << QByteArray("importCampaign(KELVOR::ModelContent,const KELVOR::Campaign*)") << true;
        QTest::newRow("signal with qualified type") << QByteArray("objectAdded(KELVOR::ObjectType)") << true;
        QTest::newRow("export is no slot")
            << QByteArray("exportTransactions(QString,TransactionFileType,QString,QDate,QDate)") << false;
        QTest::newRow("database handle is no slot") << QByteArray("getDatabase()") << false;
        QTest::newRow("connection data is no slot") << QByteArray("getDBInformations()") << false;
        QTest::newRow("initSignals is no slot") << QByteArray("initSignals()") << false;
    }

    void signatures()
    {
        QFETCH(QByteArray, signature);
        QFETCH(bool, listed);
        const QMetaObject &meta = Campaign::staticMetaObject;
        QCOMPARE(meta.indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0, listed);
    }

    void shortFormUsesTheDefaultSeparator()
    {
        KelvorTest::MoneyBox box;
        QVERIFY(box.isComplete());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("people.csv"));
        QString error;
        bool written = false;
        QVERIFY(QMetaObject::invokeMethod(box.campaign.get(), "saveObjectsAsCSV",
                                          Q_RETURN_ARG(bool, written),
                                          Q_ARG(KELVOR::ObjectType, ObjectType::Donator),
                                          Q_ARG(QString, path), Q_ARG(QString &, error)));
        QVERIFY(written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("\"" + box.dora->getFormattedId().toUtf8() + "\",\"Dahl\""));
    }
};

KELVOR_TEST(TestCampaignSlots)
#include "tst_campaignslots.moc"
