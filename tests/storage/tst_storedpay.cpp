#include "campaign/campaign.h"
#include "people/pay.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "storage/localdbmanager.h"
#include "support/campaigntestaccess.h"
#include "support/databasecampaign.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QTemporaryDir>
#include <QTest>

namespace StoredPayTests {

using namespace KELVOR;
using KelvorTest::DatabaseCampaign;
using KelvorTest::TestDatabase;

namespace {

/** The six amounts of a scheme, each with cents that a 32-bit float does not hold: a float
 *  keeps about seven digits, so from 131,072 on it moves by an eighth of a cent or more. */
Pay schemeWithCents(Pay p_pay)
{
    p_pay.setHourlyRate(Amount(131072.01));
    p_pay.setBaseSalary(Amount(1234567.89));
    p_pay.setAmountOnEachOwnPLU(Amount(999999.99));
    p_pay.setAmountOnEachOwnOrder(Amount(200000.03));
    p_pay.setAmountOnEachPLU(Amount(524288.07));
    p_pay.setAmountOnEachOrder(Amount(1000000.01));
    p_pay.setOwnGrossSalesPercentage(12.345f);
    p_pay.setNumberOfHours(37.5f);
    return p_pay;
}

QStringList amountsOf(const Pay &p_pay)
{
    QStringList counts;
    for (const Amount &amount : {p_pay.getHourlyRate(), p_pay.getBaseSalary(), p_pay.getAmountOnEachOwnPLU(),
                                 p_pay.getAmountOnEachOwnOrder(), p_pay.getAmountOnEachPLU(),
                                 p_pay.getAmountOnEachOrder()})
        counts << QString::number(amount.count());
    return counts;
}

} // namespace

/** A vendor's pay amounts come back from every storage that keeps them exactly, cents
 *  included: saved, the campaign closed and opened again. */
class TestStoredPay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { LocalDBManager::deleteInstance(); }

    void amountsKeepTheirCents_data()
    {
        TestDatabase::addEngineColumn();
        QTest::newRow("campaign file") << QStringLiteral("file");
        for (const QString &engine : TestDatabase::engines())
            TestDatabase::newRow(engine, "database");
    }

    void amountsKeepTheirCents()
    {
        QFETCH(QString, engine);
        const QStringList expected = amountsOf(schemeWithCents(Pay()));
        QCOMPARE(expected.at(1), QStringLiteral("12345678900"));

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("pay.kvl"));
        std::unique_ptr<DatabaseCampaign> database;
        std::unique_ptr<Campaign> file;
        Campaign *campaign = nullptr;
        if (engine == QLatin1String("file")) {
            file = KelvorTest::fileCampaign(QStringLiteral("Fair"), path);
            campaign = file.get();
        } else {
            database = std::make_unique<DatabaseCampaign>(engine);
            QVERIFY2(database->isReady(), qPrintable(database->errorText()));
            campaign = database->campaign.get();
        }
        const VendorCat *sellers = campaign->addVendorCat(QStringLiteral("Sellers"));
        QVERIFY(sellers);
        Vendor *vendor = campaign->addVendor(QStringLiteral("Lind"), QStringLiteral("Ola"), sellers->getId());
        QVERIFY(vendor);
        const quint32 id = vendor->getId();
        vendor->setPay(schemeWithCents(*vendor->getPay()));
        if (file)
            QVERIFY(campaign->saveData());
        else
            QVERIFY2(vendor->save(), qPrintable(campaign->getLastDBError()));

        if (file) {
            file.reset(Campaign::openCampaign_File(path));
            campaign = file.get();
        } else {
            campaign = database->reopen();
        }
        QCOMPARE(campaign->getLastFileError(), FileErrorCode::NoError);
        const Vendor *read = campaign->getVendor(id, TypeID::ById);
        QVERIFY(read);
        QCOMPARE(amountsOf(*read->getPay()), expected);
        QCOMPARE(read->getPay()->getOwnGrossSalesPercentage(), 12.345f);
        QCOMPARE(read->getPay()->getNumberOfHours(), 37.5f);
    }
};

KELVOR_TEST(TestStoredPay, mariadb)

} // namespace StoredPayTests
#include "tst_storedpay.moc"
