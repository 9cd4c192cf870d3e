/*
 * Checks the single expense (defaults, record, validity, repair, names) and the campaign's lookups
 * and totals over its expenses. Each test run gets a fresh MoneyBox from init(), with a campaign,
 * payment modes and a fixed day. Tests of a single expense mostly build it directly and hand it
 * the campaign pointer, while those about names, saving and totals go through spend(), which
 * enters it in the campaign. The type is deliberately given values outside the enum in several
 * places, as such values have to survive reading and checking.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "catalogue/expense.h"
#include "people/pay.h"
#include "people/vendor.h"
#include "support/campaigntestaccess.h"
#include "support/moneybox.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QTest>
#include <memory>

namespace ExpenseTests {

using namespace KELVOR;

namespace {

using KelvorTest::MoneyBox;
using KelvorTest::hex;
using KelvorTest::readRecordAt;
using KelvorTest::streamRecord;

// The record up to the type, which follows as four more bytes from version 260. The amount is a
// count of 0.0001: 0x1e848 = 125000 is 12.50. The date is a Julian day number.
const QByteArray ExpenseBeforeType = hex(
    "00000007"                    // id 7
    "ffffffff"                    // no name
    "000000020069"                // informations "i"
    "00000000"                    // no picture
    "000000000001e848 ffffffff"   // 12.50
    "00258ad3"                    // 2024-03-01
    "00000002");                  // payment mode 2

} // namespace

/** Expenses: their kinds, checks, repair and record, and the campaign's totals by kind. */
class TestExpense : public QObject
{
    Q_OBJECT

private:
    // Null outside a test run. Qt Test calls the _data functions before init(), so they may use
    // the static MoneyBox::day() but not this box.
    std::unique_ptr<MoneyBox> m_box;

private Q_SLOTS:
    // Runs before every row, not just once per function, so a row that deletes payment modes
    // leaves the next one intact. If the check fails here, Qt Test skips the test function and its
    // null or half-built box is not used.
    void init()
    {
        m_box = std::make_unique<MoneyBox>();
        QVERIFY(m_box->isComplete());
    }

    void cleanup() { m_box.reset(); }

    void newExpensesAreOfTypeOther()
    {
        const Expense empty;
        QCOMPARE(empty.getType(), ExpenseType::Other);
        QCOMPARE(empty.getDate(), QDate::currentDate());
        QCOMPARE(empty.getAmount(), Amount());
        const Expense expense(3, Amount(30), m_box->bank, m_box->campaign.get(), MoneyBox::day(),
                              QStringLiteral("rent"));
        QCOMPARE(expense.getType(), ExpenseType::Other);
        QCOMPARE(expense.getPaymentMode(), m_box->bank);
        QCOMPARE(expense.getDate(), MoneyBox::day());
        QCOMPARE(expense.getInformations(), QStringLiteral("rent"));
        QVERIFY(expense.getName().isEmpty());
    }

    // A stored value of -1 marks the row whose record has no type at all; the others give the
    // number to write and expect it back unchanged.
    void record_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("259: no type in the record, Other")
            << 259 << -1 << int(ExpenseType::Other) << "Other";
        QTest::newRow("260: the stored type 0") << 260 << 0 << 0 << "Selling/Gen./Admin.";
        QTest::newRow("269: the stored type 1") << 269 << 1 << 1 << "R&D";
        QTest::newRow("269: the stored type 2") << 269 << 2 << 2 << "Extraordinary";
        QTest::newRow("269: the stored type 3") << 269 << 3 << 3 << "Other";
        QTest::newRow("269: a stored 7 stays 7, without text") << 269 << 7 << 7 << QString();
    }

    // Builds the bytes in one of two ways, then reads them at the row's version. Version 259 gets
    // the fixed bytes above; later versions get what the current code writes, checked against
    // those same bytes first.
    void record()
    {
        QFETCH(int, version);
        QFETCH(int, stored);
        QFETCH(int, type);
        QFETCH(QString, text);
        QByteArray bytes = ExpenseBeforeType;
        if (stored >= 0) {
            Expense written(7, Amount(12.5), nullptr, nullptr, MoneyBox::day(), QStringLiteral("i"));
            // The payment mode is set by its id alone, as the expense has neither a mode object
            // nor a campaign. The record holds just this number.
            written.setPaymentMode(2u);
            written.setType(ExpenseType(stored));
            bytes = streamRecord(written);
            QCOMPARE(bytes.left(ExpenseBeforeType.size()).toHex(), ExpenseBeforeType.toHex());
            // The rest of the record must be the type and nothing else, as eight hex digits: 7
            // becomes "7" and is padded to 00000007.
            QCOMPARE(bytes.mid(ExpenseBeforeType.size()).toHex(),
                     QByteArray::number(stored, 16).rightJustified(8, '0'));
        }
        Expense fresh;
        QCOMPARE(readRecordAt(bytes, version, fresh), qint64(0));
        QCOMPARE(fresh.getId(), 7u);
        QCOMPARE(fresh.getAmount(), Amount(12.5));
        QCOMPARE(fresh.getDate(), MoneyBox::day());
        QCOMPARE(fresh.getPaymentModeId(), 2u);
        QCOMPARE(int(fresh.getType()), type);
        // A type without a name gives an empty text, while its number is kept, so writing the
        // expense again loses nothing.
        QCOMPARE(getLiteralExpenseType(fresh.getType()), text);
    }

    void validity_data()
    {
        using E = CampaignException;
        QTest::addColumn<uint>("id");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<uint>("modeId");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        const QDate day = MoneyBox::day();
        // Each failing row also carries the faults that are checked later: here a bad date, no
        // campaign and the unknown mode 9. The rows below take away the first fault one at a time,
        // which pins the order id, date, campaign, payment mode.
        QTest::newRow("id 0 comes first") << 0u << 1.0 << QDate() << false << 9u << true
                                          << int(E::InvalidData) << int(E::Major) << "Invalid ID (0)";
        QTest::newRow("an invalid date comes before the campaign")
            << 3u << 1.0 << QDate() << false << 9u << true << int(E::InvalidData) << int(E::Minor)
            << "Invalid date";
        QTest::newRow("no campaign") << 3u << 1.0 << day << false << 9u << true
                                     << int(E::NullCampaign) << int(E::Major) << "NULL Campaign Pointer";
        QTest::newRow("a payment mode that does not exist")
            << 3u << 1.0 << day << true << 9u << true << int(E::MissingObject) << int(E::Major)
            << "Payment mode does not exists";
        QTest::newRow("an amount of 0 passes") << 3u << 0.0 << day << true << 1u << false << 0 << 0
                                               << QString();
        QTest::newRow("a negative amount passes") << 3u << -4.0 << day << true << 1u << false << 0
                                                  << 0 << QString();
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(double, amount);
        QFETCH(QDate, date);
        QFETCH(bool, inCampaign);
        QFETCH(uint, modeId);
        Expense expense(id, Amount(amount), nullptr, inCampaign ? m_box->campaign.get() : nullptr, date);
        expense.setPaymentMode(modeId);
        // Every row carries a type outside the enum. The passing rows show that this is not
        // reported as a fault, just like an amount of 0 or below.
        expense.setType(ExpenseType(7));
        KelvorTest::compareRowFault(expense, ObjectType::Expense);
    }

    void repair_data()
    {
        QTest::addColumn<bool>("modes");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<uint>("modeId");
        QTest::addColumn<QDate>("dateAfter");
        QTest::addColumn<uint>("modeAfter");
        QTest::addColumn<QString>("faultAfter");
        const QDate day = MoneyBox::day();
        const QDate today = QDate::currentDate();
        QTest::newRow("a deleted payment mode becomes the first, the date stays")
            << true << day << 9u << day << 1u << QString();
        QTest::newRow("an invalid date becomes today, the payment mode stays")
            << true << QDate() << 2u << today << 2u << QString();
        QTest::newRow("without payment modes the mode stays missing")
            << false << day << 9u << day << 9u << "Payment mode does not exists";
    }

    // Repairs an expense that points at the campaign without being entered in it, then checks the
    // fields and which fault remains.
    void repair()
    {
        QFETCH(bool, modes);
        QFETCH(QDate, date);
        QFETCH(uint, modeId);
        QFETCH(QDate, dateAfter);
        QFETCH(uint, modeAfter);
        QFETCH(QString, faultAfter);
        // Index 0 is taken until none is left, since the remaining modes move up. With no mode to
        // fall back on, the repair has to leave id 9 as it is.
        if (!modes) {
            while (m_box->campaign->getNumberOfPaymentModes() != 0)
                CampaignTestAccess::take(*m_box->campaign, ObjectType::PaymentMode, 0);
        }
        Expense expense(3, Amount(30), nullptr, m_box->campaign.get(), date);
        expense.setPaymentMode(modeId);
        expense.repairObject();
        QCOMPARE(expense.getDate(), dateAfter);
        QCOMPARE(expense.getPaymentModeId(), modeAfter);
        const auto fault = KelvorTest::validityFault(expense);
        // No fault counts as an empty text, so one column covers both the repaired rows and the
        // one that stays broken.
        QCOMPARE(fault ? fault->description : QString(), faultAfter);
    }

    // An expense without a name shows its formatted id as full name. The existing expense follows
    // a changed prefix at once, from "1" to "EXP-1", so the text is made on request and not
    // stored.
    void names()
    {
        Expense *expense = m_box->spend(m_box->cash, Amount(1));
        QVERIFY(expense);
        QCOMPARE(expense->getFullName(), QStringLiteral("1"));
        CustomIDs ids = *m_box->campaign->getCustomIDs();
        ids.setCustomID(QStringLiteral("EXP"), ObjectType::Expense);
        m_box->campaign->setCustomIDs(&ids);
        QCOMPARE(expense->getFormattedId(), QStringLiteral("EXP-1"));
        QCOMPARE(expense->getFullName(), QStringLiteral("EXP-1"));
    }

    void saveInAFileCampaign()
    {
        Expense *expense = m_box->spend(m_box->cash, Amount(1));
        QVERIFY(expense);
        KelvorTest::checkSaveInFileCampaign(*m_box->campaign, *expense, ObjectType::Expense);
    }

    void lookupsAndCounts()
    {
        Expense *first = m_box->spend(m_box->cash, Amount(1));
        Expense *second = m_box->spend(m_box->cash, Amount(2));
        QCOMPARE(m_box->campaign->getNumberOfExpenses(), 2u);
        // The same number 1 means two things: the position gives the second expense, the id gives
        // the first, because ids start at 1 and positions at 0.
        QCOMPARE(m_box->campaign->getExpense(1), second);
        QCOMPARE(m_box->campaign->getExpense(1, TypeID::ById), first);
        QCOMPARE(second->getInternalId(), 1u);
    }

    // An invalid QDate leaves that side of the window open, and both limits are inclusive. The
    // totals rest on the expenses entered in the test below.
    void expensesOfType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<double>("total");
        const QDate day = MoneyBox::day();
        // Type 0 carries the vendors' pay of 500.00, whatever the window.
        QTest::newRow("type 0 with the vendors' pay") << 0 << QDate() << QDate() << 510.0;
        // Type 1 has 1.00 on the day before and 20.00 on the day itself: 21.00 in all, 20.00 from
        // the day on, and 0.00 on the day after.
        QTest::newRow("type 1, every date") << 1 << QDate() << QDate() << 21.0;
        QTest::newRow("type 1 from the day, which counts") << 1 << day << QDate() << 20.0;
        QTest::newRow("type 1 up to the day, which counts") << 1 << QDate() << day << 21.0;
        QTest::newRow("type 1 on the day after only") << 1 << day.addDays(1) << day.addDays(1) << 0.0;
        QTest::newRow("type 0 in a window without expenses") << 0 << day.addDays(5) << QDate() << 500.0;
        QTest::newRow("type 2") << 2 << QDate() << QDate() << 30.0;
        QTest::newRow("type 3 without the type 7") << 3 << QDate() << QDate() << 40.0;
        // An expense of 70.00 with type 7 does exist in the campaign. It is neither found under
        // its own number nor added to Other, which stays at 40.00.
        QTest::newRow("type 7 is no type") << 7 << QDate() << QDate() << 0.0;
        QTest::newRow("a negative type is no type") << -1 << QDate() << QDate() << 0.0;
    }

    // Enters the same six expenses and one vendor for every row, and only the query changes. The
    // amounts differ from each other, so a wrong total shows which expense was counted.
    void expensesOfType()
    {
        QFETCH(int, type);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(double, total);
        const QDate day = MoneyBox::day();
        QVERIFY(m_box->spend(m_box->cash, Amount(10), ExpenseType::SellingGeneralAdministrative, day));
        QVERIFY(m_box->spend(m_box->cash, Amount(1), ExpenseType::ResearchDevelopment, day.addDays(-1)));
        QVERIFY(m_box->spend(m_box->bank, Amount(20), ExpenseType::ResearchDevelopment, day));
        QVERIFY(m_box->spend(m_box->bank, Amount(30), ExpenseType::Extraordinary, day));
        QVERIFY(m_box->spend(m_box->bank, Amount(40), ExpenseType::Other, day));
        QVERIFY(m_box->spend(m_box->bank, Amount(70), ExpenseType(7), day));
        Vendor *vendor = m_box->campaign->addVendor(QStringLiteral("Vance"), QStringLiteral("Victor"), 1);
        QVERIFY(vendor);
        // The pay is changed in a copy and set back on the vendor. The 500.00 makes type 0 come to
        // 510.00 with its one expense of 10.00.
        Pay pay = *vendor->getPay();
        pay.setBaseSalary(Amount(500));
        vendor->setPay(pay);
        // Whole-campaign figures read the cache, which follows the change at a refresh.
        m_box->campaign->recalculateAmounts();
        // Confirms that the cached pay is up to date first, so a wrong total below points at the
        // sum over the expenses and not at a stale cache.
        QCOMPARE(m_box->campaign->getTotalVendorPay(), Amount(500));
        QCOMPARE(m_box->campaign->getExpensesOfType(ExpenseType(type), from, to), Amount(total));
    }
};

KELVOR_TEST(TestExpense)

} // namespace ExpenseTests
#include "tst_expense.moc"
