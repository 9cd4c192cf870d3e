/*
 * Tests payment modes: the totals and lists of the payments, cash adjustments, expenses and
 * donations that went through them, then lookups, validity, repair and the serialized record.
 * init() builds a new MoneyBox before each test or data row and cleanup() drops it, so tests add
 * movements freely and expect exact totals. Most amounts are entered through the box's helpers and
 * read back from the mode, which finds its movements by the mode id they carry.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "people/paymentmode.h"
#include "support/campaigntestaccess.h"
#include "support/moneybox.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QTest>
#include <memory>

namespace PaymentModeTests {

using namespace KELVOR;

namespace {

using KelvorTest::readRecordAt;
using KelvorTest::streamRecord;

// Strings are a byte count followed by UTF-16 text, so the one-letter name takes 2 bytes after its
// count. The activity flag is the single last byte.
const QByteArray SmallModeRecord = QByteArray::fromHex(
    "00000005"      // id 5
    "000000020042"  // name "B"
    "000000020069"  // informations "i"
    "00000000"      // no picture
    "00");          // inactive

} // namespace

/** Payment modes: what went through them, their checks and their record. */
class TestPaymentMode : public QObject
{
    Q_OBJECT

private:
    // Null while the functions ending in _data run, since QTest calls them outside init() and
    // cleanup(). Rows must not use the box.
    std::unique_ptr<KelvorTest::MoneyBox> m_box;

private Q_SLOTS:
    void init()
    {
        m_box = std::make_unique<KelvorTest::MoneyBox>();
        QVERIFY(m_box->isComplete());
    }

    void cleanup() { m_box.reset(); }

    void totalsOfTheFourKinds()
    {
        PaymentMode *cash = m_box->cash;
        Payment *payment = m_box->pay(m_box->alice, cash, Amount(100));
        CashAdjustment *adjustment = m_box->adjust(cash, Amount(-20));
        Expense *expense = m_box->spend(cash, Amount(30));
        Donation *donation = m_box->give(m_box->dora, cash, Amount(5));
        QVERIFY(payment && adjustment && expense && donation);
        // What went through the bank counts for the bank only.
        QVERIFY(m_box->pay(m_box->bob, m_box->bank, Amount(7)));
        QVERIFY(m_box->spend(m_box->bank, Amount(8)));

        QCOMPARE(cash->getTotalPayments(), Amount(100));
        QCOMPARE(cash->getTotalCashAdjustments(), Amount(-20));
        QCOMPARE(cash->getTotalExpenses(), Amount(30));
        QCOMPARE(cash->getTotalDonations(), Amount(5));
        // Expenses count with their own amounts: the money moved, not what the mode holds.
        QCOMPARE(cash->getTotalAmount(), Amount(115));
        QCOMPARE(cash->getNumberOfTransactions(), 4u);
        QCOMPARE(cash->getPayments(), QList<Payment *>{payment});
        QCOMPARE(cash->getCashAdjustments(), QList<CashAdjustment *>{adjustment});
        QCOMPARE(cash->getExpenses(), QList<Expense *>{expense});
        QCOMPARE(cash->getDonations(), QList<Donation *>{donation});
        // The bank's payment of 7 and expense of 8 give 15 and two transactions, with nothing from
        // cash.
        QCOMPARE(m_box->bank->getTotalAmount(), Amount(15));
        QCOMPARE(m_box->bank->getNumberOfTransactions(), 2u);
    }

    void everyDateAndEveryGiverCounts()
    {
        PaymentMode *cash = m_box->cash;
        QVERIFY(m_box->pay(m_box->alice, cash, Amount(1), QDate(1999, 1, 1)));
        QVERIFY(m_box->pay(m_box->alice, cash, Amount(2), QDate(2099, 1, 1)));
        // A payment without a valid date still counts. The amounts 1, 2 and 4 have a different sum
        // for each selection, so a wrong total tells which payment was left out.
        QVERIFY(m_box->pay(m_box->alice, cash, Amount(4), QDate()));
        QVERIFY(m_box->give(m_box->alice, cash, Amount(10)));
        QVERIFY(m_box->give(m_box->dora, cash, Amount(20)));
        // Switching the mode off after the movements must not hide them: the payments still add up
        // to 7 and the donations to 30, one from a customer and one from dora.
        cash->setStatus(false);
        QCOMPARE(cash->getTotalPayments(), Amount(7));
        QCOMPARE(cash->getNumberOfPayments(), 3u);
        QCOMPARE(cash->getTotalDonations(), Amount(30));
        QCOMPARE(cash->getNumberOfDonations(), 2u);
    }

    void unusedModeAddsUpToZero()
    {
        QVERIFY(m_box->pay(m_box->alice, m_box->cash, Amount(100)));
        const PaymentMode *bank = m_box->bank;
        QCOMPARE(bank->getTotalAmount(), Amount());
        QCOMPARE(bank->getNumberOfTransactions(), 0u);
        QCOMPARE(bank->getNumberOfPayments(), 0u);
        QCOMPARE(bank->getNumberOfCashAdjustments(), 0u);
        QCOMPARE(bank->getNumberOfExpenses(), 0u);
        QCOMPARE(bank->getNumberOfDonations(), 0u);
        QVERIFY(bank->getPayments().isEmpty());
    }

    void movementOfAModeThatIsGoneCountsForNone()
    {
        QVERIFY(m_box->spend(m_box->cash, Amount(30)));
        Expense *orphan = m_box->spend(m_box->cash, Amount(12));
        QVERIFY(orphan);
        // Until this line cash holds 30 + 12 = 42. With the id of a mode that does not exist, the
        // 12 leaves cash and does not fall to the bank or any default.
        orphan->setPaymentMode(99);
        QCOMPARE(m_box->cash->getTotalExpenses(), Amount(30));
        QCOMPARE(m_box->bank->getTotalExpenses(), Amount());
    }

    void lookupsAndCounts()
    {
        Campaign &campaign = *m_box->campaign;
        // With the bank inactive, the two modes split into one active and one inactive. Lookups
        // ignore the status: position 1 still finds the bank, while id 1 is cash.
        m_box->bank->setStatus(false);
        QCOMPARE(campaign.getPaymentMode(1), m_box->bank);
        QCOMPARE(campaign.getPaymentMode(1, TypeID::ById), m_box->cash);
        QVERIFY(!campaign.getPaymentMode(3, TypeID::ById));
        QCOMPARE(m_box->bank->getInternalId(), 1u);
        QCOMPARE(campaign.getNumberOfPaymentModes(), 2u);
        QCOMPARE(campaign.getNumberOfPaymentModes(ActivityFilter::ActiveOnly), 1u);
        QCOMPARE(campaign.getNumberOfPaymentModes(ActivityFilter::InactiveOnly), 1u);
    }

    void validity_data()
    {
        // The rows and their columns come from a shared helper; validity() depends on it for the
        // id, name and inCampaign columns.
        KelvorTest::commonValidityRows(5, QStringLiteral("Cash"), QStringLiteral("mode"),
                                       QStringLiteral("a named mode in a campaign"));
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(QString, name);
        QFETCH(bool, inCampaign);
        const PaymentMode mode(id, name, inCampaign ? m_box->campaign.get() : nullptr);
        KelvorTest::compareRowFault(mode, ObjectType::PaymentMode);
    }

    void repairFillsTheName()
    {
        PaymentMode mode(5, QString(), m_box->campaign.get());
        mode.repairObject();
        QCOMPARE(mode.getName(), QStringLiteral("Unknown"));
        // A mode's full name is its bare name, without the id that payments and adjustments show.
        QCOMPARE(mode.getFullName(), QStringLiteral("Unknown"));
    }

    void formattedId()
    {
        QCOMPARE(m_box->bank->getFormattedId(), QStringLiteral("2"));
    }

    void record_data()
    {
        QTest::addColumn<int>("version");
        // Both rows read the same bytes, so the record of a mode has to stay readable in one form
        // from 199 to 269. Payments and adjustments, in contrast, changed between versions.
        QTest::newRow("the oldest version read") << 199;
        QTest::newRow("the current version") << 269;
    }

    void record()
    {
        QFETCH(int, version);
        PaymentMode written(5, QStringLiteral("B"), nullptr, QStringLiteral("i"));
        // The mode is made inactive so that the last byte is 00 and the flag is checked in both
        // directions, on writing and on reading.
        written.setStatus(false);
        QCOMPARE(streamRecord(written).toHex(), SmallModeRecord.toHex());
        PaymentMode read;
        QCOMPARE(readRecordAt(SmallModeRecord, version, read), qint64(0));
        QCOMPARE(read.getId(), 5u);
        QCOMPARE(read.getName(), QStringLiteral("B"));
        QCOMPARE(read.getInformations(), QStringLiteral("i"));
        QVERIFY(!read.isActive());
    }

    void saveInAFileCampaign()
    {
        KelvorTest::checkSaveInFileCampaign(*m_box->campaign, *m_box->cash, ObjectType::PaymentMode);
    }
};

KELVOR_TEST(TestPaymentMode)

} // namespace PaymentModeTests
#include "tst_paymentmode.moc"
