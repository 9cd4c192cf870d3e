/*
 * Tests payments and cash adjustments: construction, equality, validity, repair, displayed names,
 * serialized records, saving and lookups, plus what happens to cached customer figures when a
 * payment changes hands. Functions ending in _data fill QTest rows, and the function of the same
 * name without that ending fetches them, builds a movement and compares. The byte constants are
 * joined in the field order of each record, so the same pieces serve several versions. Tests that
 * need a campaign build their own, so that removed customers or new prefixes do not reach the next
 * test. The moved payment is tried on three storage engines.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "people/cashadjustment.h"
#include "people/payment.h"
#include "support/campaigntestaccess.h"
#include "support/moneybox.h"
#include "support/operationscampaign.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/sqlrows.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QTest>
#include <memory>

namespace PaymentTests {

using namespace KELVOR;

namespace {

using KelvorTest::MoneyBox;
using KelvorTest::hex;
using KelvorTest::readRecordAt;
using KelvorTest::streamRecord;

// Pieces of the records below: short texts so that every field is visible in the bytes.
const QByteArray CommonPart = hex("00000007"       // id 7
                                  "ffffffff"       // no name
                                  "000000020069"   // informations "i"
                                  "00000000");     // no picture
// The amount counts ten-thousandths: 12.5 * 10000 = 125000, which is 0x1e848, in eight big-endian
// bytes. The four ff bytes are how QDataStream marks a null string.
const QByteArray AmountRecord = hex("000000000001e848 ffffffff");  // 12.50 and its dropped text
const QByteArray FloatAmount = hex("41480000");                     // 12.5 as a float
// Julian day number in four bytes: 0x258ad3 is 2460371, the day number of 2024-03-01.
// MoneyBox::day() has to be this same date, or the written records no longer match.
const QByteArray DateRecord = hex("00258ad3");                      // 2024-03-01
const QByteArray PaymentIds = hex("00000064 00000002");             // customer 100, mode 2
const QByteArray ModeId = hex("00000002");                          // payment mode 2

/** Columns of a validity table of movements: the movement's id, amount and date, whether it
 *  is in the campaign, the ids it names, and the fault. */
void addMovementValidityColumns()
{
    // Rows must stream their cells in this order, and QTest checks the type of each cell against
    // its column. That is why the rows write ids with a u suffix and cast the enumerators to int.
    QTest::addColumn<uint>("id");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("inCampaign");
    QTest::addColumn<uint>("customerId");
    QTest::addColumn<uint>("modeId");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("gravity");
    QTest::addColumn<QString>("description");
}

/** A campaign that has customers and payment modes, or lacks either. */
std::unique_ptr<MoneyBox> boxWith(bool p_customers, bool p_modes)
{
    auto box = std::make_unique<MoneyBox>();
    // QVERIFY leaves by a plain return, which a function with a result cannot use. An incomplete
    // box is therefore reported as null, and the caller has to check it before use.
    if (!box->isComplete())
        return nullptr;
    // Index 0 is taken both times because the second mode moves down once the first is gone. The
    // count of 2 matches the modes of a MoneyBox, cash and bank; a third mode there would need a
    // third pass for the campaign to lack modes.
    if (!p_modes) {
        for (int i = 0; i < 2; ++i)
            CampaignTestAccess::take(*box->campaign, ObjectType::PaymentMode, 0);
        // The shortcuts are cleared along with the modes, so that the box does not offer objects
        // its campaign no longer holds.
        box->cash = box->bank = nullptr;
    }
    // Same steps for the two customers, alice and bob. Either kind can be removed without the
    // other, which lets the repair rows show that one missing kind does not stop the repair of the
    // other.
    if (!p_customers) {
        for (int i = 0; i < 2; ++i)
            CampaignTestAccess::take(*box->campaign, ObjectType::Customer, 0);
        box->alice = box->bob = nullptr;
    }
    return box;
}

} // namespace

/** Payments: checks, repair, names and the record of every version. */
class TestPayment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors()
    {
        const Payment empty;
        QCOMPARE(empty.getId(), 0u);
        QCOMPARE(empty.getCustomerId(), 0u);
        QCOMPARE(empty.getPaymentModeId(), 0u);
        QCOMPARE(empty.getAmount(), Amount());
        // A default payment has no valid date, whereas a default cash adjustment starts on the
        // current day. The record test depends on this to tell a date set by reading from one set
        // by the constructor.
        QVERIFY(!empty.getDate().isValid());
        QVERIFY(!empty.getCampaign());
        MoneyBox box;
        QVERIFY(box.isComplete());
        const Payment payment(4, 100, 2, Amount(12.5), box.campaign.get(), MoneyBox::day(),
                              QStringLiteral("cheque"));
        // The constructor was given ids only; the objects come from the campaign, where 100 is
        // alice and 2 is the bank.
        QCOMPARE(payment.getCustomer(), box.alice);
        QCOMPARE(payment.getPaymentMode(), box.bank);
        QCOMPARE(payment.getAmount(), Amount(12.5));
        QCOMPARE(payment.getDate(), MoneyBox::day());
        QCOMPARE(payment.getInformations(), QStringLiteral("cheque"));
        QVERIFY(payment.getName().isEmpty());
    }

    void settersTakeIdsOrObjects()
    {
        MoneyBox box;
        QVERIFY(box.isComplete());
        Payment payment(4, 100, 1, Amount(1), box.campaign.get(), MoneyBox::day());
        payment.setCustomer(box.bob);
        payment.setPaymentMode(box.bank);
        QCOMPARE(payment.getCustomerId(), 101u);
        QCOMPARE(payment.getPaymentModeId(), 2u);
        // The casts select the overloads that take an object. A null object is stored as id 0, and
        // id 0 then resolves to no payment mode.
        payment.setCustomer(static_cast<const Customer *>(nullptr));
        payment.setPaymentMode(static_cast<const PaymentMode *>(nullptr));
        QCOMPARE(payment.getCustomerId(), 0u);
        QVERIFY(!payment.getPaymentMode());
    }

    void equalityLeavesTheDateOut()
    {
        const Payment payment(4, 100, 1, Amount(12), nullptr, MoneyBox::day());
        Payment other(payment);
        other.setDate(MoneyBox::day().addDays(3));
        QVERIFY(payment == other);
        other.setAmount(Amount(13));
        QVERIFY(!(payment == other));
        // Copying the original back restores the amount, so that the payment mode is the only
        // compared field that differs in the last check.
        other = payment;
        other.setPaymentMode(2u);
        QVERIFY(!(payment == other));
    }

    void validity_data()
    {
        using E = CampaignException;
        addMovementValidityColumns();
        const QDate day = MoneyBox::day();
        // Rows follow the order of the checks. The early rows also carry later faults, and the
        // first one found must be the one reported: here the amount, the date, the campaign and
        // both ids are wrong too, yet the id is named.
        QTest::newRow("id 0 comes first") << 0u << 0.0 << QDate() << false << 0u << 0u << true
                                          << int(E::InvalidData) << int(E::Major) << "Invalid ID (0)";
        QTest::newRow("an amount of 0 comes before the date")
            << 4u << 0.0 << QDate() << false << 0u << 0u << true << int(E::InvalidData)
            << int(E::Minor) << "Null amount";
        QTest::newRow("an invalid date comes before the campaign")
            << 4u << 10.0 << QDate() << false << 0u << 0u << true << int(E::InvalidData)
            << int(E::Minor) << "Invalid date";
        // Customer 100 and mode 1 exist in the box, but without a campaign there is nothing to
        // look them up in, so the missing campaign is the fault.
        QTest::newRow("no campaign") << 4u << 10.0 << day << false << 100u << 1u << true
                                     << int(E::NullCampaign) << int(E::Major) << "NULL Campaign Pointer";
        // Neither customer 7 nor mode 9 exists, so this row fixes which of the two lookups comes
        // first.
        QTest::newRow("a customer that does not exist comes before the mode")
            << 4u << 10.0 << day << true << 7u << 9u << true << int(E::MissingObject)
            << int(E::Major) << "Customer does not exists";
        QTest::newRow("a payment mode that does not exist")
            << 4u << 10.0 << day << true << 100u << 9u << true << int(E::MissingObject)
            << int(E::Major) << "Payment mode does not exists";
        // Only an amount of exactly 0 is refused. With fails set to false, the type, gravity and
        // description cells are mere fillers.
        QTest::newRow("a negative amount passes") << 4u << -10.0 << day << true << 100u << 1u
                                                  << false << 0 << 0 << QString();
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(double, amount);
        QFETCH(QDate, date);
        QFETCH(bool, inCampaign);
        QFETCH(uint, customerId);
        QFETCH(uint, modeId);
        MoneyBox box;
        QVERIFY(box.isComplete());
        // The ids go in as plain numbers, so a payment can name a customer or mode that does not
        // exist. The expected fault columns are not fetched here; compareRowFault receives just
        // the payment and its kind.
        const Payment payment(id, customerId, modeId, Amount(amount),
                              inCampaign ? box.campaign.get() : nullptr, date);
        KelvorTest::compareRowFault(payment, ObjectType::Payment);
    }

    void repair_data()
    {
        QTest::addColumn<bool>("customers");
        QTest::addColumn<bool>("modes");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("amountAfter");
        QTest::addColumn<QDate>("dateAfter");
        QTest::addColumn<uint>("customerAfter");
        QTest::addColumn<uint>("modeAfter");
        QTest::addColumn<QString>("faultAfter");
        const QDate today = QDate::currentDate();
        const QDate day = MoneyBox::day();
        // Each row starts from customer 7 and mode 9, which do not exist. Here all four fields are
        // repaired: amount 0 becomes 1, the invalid date becomes today, customer 7 becomes 100 and
        // mode 9 becomes 1.
        QTest::newRow("everything repaired to the first of each kind")
            << true << true << 0.0 << QDate() << 1.0 << today << 100u << 1u << QString();
        QTest::newRow("a negative amount and a valid date stay")
            << true << true << -3.0 << day << -3.0 << day << 100u << 1u << QString();
        // With no mode to fall back on, id 9 is kept and the payment stays invalid, while the
        // customer is still repaired to 100. Callers cannot take a repaired payment for a valid
        // one.
        QTest::newRow("without payment modes the mode stays missing")
            << true << false << 5.0 << day << 5.0 << day << 100u << 9u
            << "Payment mode does not exists";
        QTest::newRow("without customers the customer stays missing")
            << false << true << 5.0 << day << 5.0 << day << 7u << 1u << "Customer does not exists";
    }

    void repair()
    {
        QFETCH(bool, customers);
        QFETCH(bool, modes);
        QFETCH(double, amount);
        QFETCH(QDate, date);
        QFETCH(double, amountAfter);
        QFETCH(QDate, dateAfter);
        QFETCH(uint, customerAfter);
        QFETCH(uint, modeAfter);
        QFETCH(QString, faultAfter);
        const auto box = boxWith(customers, modes);
        QVERIFY(box);
        Payment payment(4, 7, 9, Amount(amount), box->campaign.get(), date);
        payment.repairObject();
        QCOMPARE(payment.getAmount(), Amount(amountAfter));
        QCOMPARE(payment.getDate(), dateAfter);
        QCOMPARE(payment.getCustomerId(), customerAfter);
        QCOMPARE(payment.getPaymentModeId(), modeAfter);
        // validityFault gives nothing for a valid payment, which is turned into an empty text to
        // match the rows that expect no fault.
        const auto fault = KelvorTest::validityFault(payment);
        QCOMPARE(fault ? fault->description : QString(), faultAfter);
    }

    void names_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("formattedId");
        QTest::newRow("no prefix: the id alone") << QString() << "7";
        QTest::newRow("the campaign's prefix") << "PAY" << "PAY-7";
    }

    void names()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, formattedId);
        MoneyBox box;
        // The campaign's ids are edited in a copy and handed back through setCustomIDs, so the
        // prefixes of the other object types stay as they were.
        CustomIDs ids = *box.campaign->getCustomIDs();
        ids.setCustomID(prefix, ObjectType::Payment);
        box.campaign->setCustomIDs(&ids);
        const Payment payment(7, 100, 1, Amount(1), box.campaign.get(), MoneyBox::day());
        QCOMPARE(payment.getFormattedId(), formattedId);
        // Payments built this way have no name, so the full name falls back to the formatted id:
        // id 7 with prefix PAY gives PAY-7 for both.
        QCOMPARE(payment.getFullName(), formattedId);
    }

    void record_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QDate>("date");
        const QByteArray head = CommonPart + PaymentIds;
        const QDate today = QDate::currentDate();
        // Two changes of format are covered: the amount is a four-byte float in 201 and the longer
        // record from 202, and the date is present from 225. A record without a date is read as
        // dated today.
        QTest::newRow("201: a float amount, no date") << 201 << head + FloatAmount << today;
        QTest::newRow("202: the amount record, no date") << 202 << head + AmountRecord << today;
        // 224 and 225 are the two sides of the change that added the date; moving that limit by
        // one breaks one of these rows.
        QTest::newRow("224: no date yet") << 224 << head + AmountRecord << today;
        QTest::newRow("225: the date") << 225 << head + AmountRecord + DateRecord << MoneyBox::day();
        QTest::newRow("269: the date") << 269 << head + AmountRecord + DateRecord << MoneyBox::day();
    }

    void record()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(QDate, date);
        // Writing has one format, whatever version the row names, so the expected bytes are the
        // same in every row. A change to that format must come with a new reading branch, or the
        // older rows below fail.
        const Payment written(7, 100, 2, Amount(12.5), nullptr, MoneyBox::day(), QStringLiteral("i"));
        QCOMPARE(streamRecord(written).toHex(), (CommonPart + PaymentIds + AmountRecord + DateRecord).toHex());
        // Reading starts from a default payment, whose ids and amount are 0, so the values
        // compared below can only come from the bytes.
        Payment read;
        QCOMPARE(readRecordAt(bytes, version, read), qint64(0));
        QCOMPARE(read.getId(), 7u);
        QCOMPARE(read.getInformations(), QStringLiteral("i"));
        QCOMPARE(read.getCustomerId(), 100u);
        QCOMPARE(read.getPaymentModeId(), 2u);
        QCOMPARE(read.getAmount(), Amount(12.5));
        QCOMPARE(read.getDate(), date);
    }

    void savingRefreshesTheCustomersAmountPaid()
    {
        MoneyBox box;
        QVERIFY(box.isComplete());
        Payment *payment = box.pay(box.alice, box.cash, Amount(120));
        QVERIFY(payment);
        // This read puts the figure in the cache before the amount changes. Without it, the next
        // comparison would compute 200 afresh and would not show whether the cache follows.
        QCOMPARE(box.alice->getAmountPaid(), Amount(120));
        payment->setAmount(Amount(200));
        // The cached figure follows the change in place at once.
        QCOMPARE(box.alice->getAmountPaid(), Amount(200));
        KelvorTest::checkSaveInFileCampaign(*box.campaign, *payment, ObjectType::Payment);
        QCOMPARE(box.alice->getAmountPaid(), Amount(200));
    }

    void lookupsAndCounts()
    {
        MoneyBox box;
        QVERIFY(box.isComplete());
        Payment *first = box.pay(box.alice, box.cash, Amount(1));
        Payment *second = box.pay(box.bob, box.cash, Amount(2));
        QCOMPARE(box.campaign->getNumberOfPayments(), 2u);
        // A plain number is a position, counted from 0, while TypeID::ById makes it an id. The
        // same 1 therefore finds the second payment by position and the first one by id;
        // getInternalId gives the position.
        QCOMPARE(box.campaign->getPayment(1), second);
        QCOMPARE(box.campaign->getPayment(1, TypeID::ById), first);
        QCOMPARE(second->getInternalId(), 1u);
    }
};

/** A payment that moves to another customer leaves the first one's figures in every
 *  storage format. */
class TestPaymentMove : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movedPaymentLeavesItsCustomer_data()
    {
        QTest::addColumn<QString>("engine");
        for (const char *engine : {"file", "sqlite", "mariadb"})
            QTest::newRow(engine) << QString::fromLatin1(engine);
    }

    void movedPaymentLeavesItsCustomer()
    {
        QFETCH(QString, engine);
        KelvorTest::Operations o(engine);
        QVERIFY2(o.isComplete(), qPrintable(o.errorText()));
        Customer *first = o.customer;
        Customer *second = o.campaign->addCustomer(QStringLiteral("Jones"), QStringLiteral("Bob"), o.customerCat);
        QVERIFY(second);
        Payment *payment = o.campaign->addPayment(first, o.mode, Amount(40));
        QVERIFY(payment);
        // Both customers' figures are cached before the move.
        QCOMPARE(first->getAmountPaid(), Amount(40));
        // Filling both caches first is what gives the test its worth: figures computed for the
        // first time after the move would be right even if the move left old values behind.
        QCOMPARE(second->getAmountDue(), Amount());

        payment->setCustomer(second);
        // save() is expected to return false in a file campaign and true with either database. The
        // figures below must be right in both cases, so they do not depend on that result.
        QCOMPARE(payment->save(), engine != QLatin1String("file"));

        QCOMPARE(first->getAmountPaid(), Amount());
        QCOMPARE(first->getAmountDue(), Amount());
        QCOMPARE(first->getNumberOfPayments(), 0u);
        QCOMPARE(second->getAmountPaid(), Amount(40));
        // The second customer has paid 40 and bought nothing, so the amount due is 0 - 40 = -40, a
        // credit.
        QCOMPARE(second->getAmountDue(), Amount(-40));
        QCOMPARE(second->getPayments(), QList<Payment *>{payment});
        // A customer with a payment cannot be removed. The first can go now that the payment has
        // left, and the second is refused because the payment arrived, which shows that removal
        // follows the move as well.
        QVERIFY(o.campaign->removeCustomer(first->getId(), TypeID::ById));
        QVERIFY(!o.campaign->removeCustomer(second->getId(), TypeID::ById));
        // The column is read straight from the table, since the objects in memory would show the
        // new customer even if the row still held the old id. File campaigns have no database to
        // ask.
        if (o.database)
            QCOMPARE(KelvorTest::column(QStringLiteral("TPayment"), QStringLiteral("IDCustomer"),
                                        payment->getId()).toUInt(),
                     second->getId());
    }
};

/** Cash adjustments: checks, repair, names and the record of every version. */
class TestCashAdjustment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors()
    {
        const CashAdjustment empty;
        QCOMPARE(empty.getId(), 0u);
        QCOMPARE(empty.getAmount(), Amount());
        // Unlike a payment, a default adjustment is dated today, so the constructor already
        // provides a valid date.
        QCOMPARE(empty.getDate(), QDate::currentDate());
        QCOMPARE(empty.getPaymentModeId(), 0u);
        MoneyBox box;
        QVERIFY(box.isComplete());
        const CashAdjustment adjustment(3, Amount(-20), box.bank, box.campaign.get(), MoneyBox::day(),
                                        QStringLiteral("till"));
        QCOMPARE(adjustment.getPaymentMode(), box.bank);
        QCOMPARE(adjustment.getAmount(), Amount(-20));
        QCOMPARE(adjustment.getDate(), MoneyBox::day());
        QVERIFY(adjustment.getName().isEmpty());
    }

    void equalityLeavesThePaymentModeOut()
    {
        MoneyBox box;
        QVERIFY(box.isComplete());
        const CashAdjustment adjustment(3, Amount(5), box.cash, nullptr, MoneyBox::day());
        CashAdjustment other(adjustment);
        // The mode and the name now differ and the two are still equal, whereas the date makes a
        // difference. Payments do the opposite: their mode counts and their date does not.
        other.setPaymentMode(box.bank);
        other.setName(QStringLiteral("named"));
        QVERIFY(adjustment == other);
        other.setDate(MoneyBox::day().addDays(1));
        QVERIFY(!(adjustment == other));
    }

    void validity_data()
    {
        using E = CampaignException;
        // The columns are shared with payments, but an adjustment has no customer. The customerId
        // cell is a filler of 0 that validity() does not fetch.
        addMovementValidityColumns();
        const QDate day = MoneyBox::day();
        QTest::newRow("id 0 comes first") << 0u << 5.0 << QDate() << false << 0u << 9u << true
                                          << int(E::InvalidData) << int(E::Major) << "Invalid ID (0)";
        QTest::newRow("an invalid date comes before the campaign")
            << 3u << 5.0 << QDate() << false << 0u << 9u << true << int(E::InvalidData)
            << int(E::Minor) << "Invalid date";
        QTest::newRow("no campaign") << 3u << 5.0 << day << false << 0u << 1u << true
                                     << int(E::NullCampaign) << int(E::Major) << "NULL Campaign Pointer";
        QTest::newRow("a payment mode that does not exist")
            << 3u << 5.0 << day << true << 0u << 9u << true << int(E::MissingObject)
            << int(E::Major) << "Payment mode does not exists";
        // An adjustment of 0 is valid, where a payment of 0 is a fault.
        QTest::newRow("an amount of 0 passes") << 3u << 0.0 << day << true << 0u << 1u << false
                                               << 0 << 0 << QString();
    }

    void validity()
    {
        QFETCH(uint, id);
        QFETCH(double, amount);
        QFETCH(QDate, date);
        QFETCH(bool, inCampaign);
        QFETCH(uint, modeId);
        MoneyBox box;
        QVERIFY(box.isComplete());
        CashAdjustment adjustment(id, Amount(amount), nullptr, inCampaign ? box.campaign.get() : nullptr,
                                  date);
        // The constructor takes the mode as an object, which cannot stand for a mode that does not
        // exist. The setter accepts a bare id such as 9, so the mode is set afterwards.
        adjustment.setPaymentMode(modeId);
        KelvorTest::compareRowFault(adjustment, ObjectType::CashAdjustment);
    }

    void repair_data()
    {
        QTest::addColumn<bool>("modes");
        QTest::addColumn<uint>("modeAfter");
        QTest::addColumn<QString>("faultAfter");
        QTest::newRow("date and payment mode repaired") << true << 1u << QString();
        QTest::newRow("without payment modes the mode stays missing")
            << false << 9u << "Payment mode does not exists";
    }

    void repair()
    {
        QFETCH(bool, modes);
        QFETCH(uint, modeAfter);
        QFETCH(QString, faultAfter);
        const auto box = boxWith(true, modes);
        QVERIFY(box);
        CashAdjustment adjustment(3, Amount(), nullptr, box->campaign.get(), QDate());
        adjustment.setPaymentMode(9u);
        // Both the date and mode 9 are wrong at this point, and the date is reported first. This
        // also proves that the adjustment was invalid before the repair.
        QCOMPARE(KelvorTest::validityFault(adjustment)->description, QStringLiteral("Invalid date"));
        adjustment.repairObject();
        QCOMPARE(adjustment.getDate(), QDate::currentDate());
        // The repair leaves an amount of 0 alone, since it is valid here; the repair of a payment
        // would turn it into 1.
        QCOMPARE(adjustment.getAmount(), Amount());
        QCOMPARE(adjustment.getPaymentModeId(), modeAfter);
        const auto fault = KelvorTest::validityFault(adjustment);
        QCOMPARE(fault ? fault->description : QString(), faultAfter);
    }

    void names_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("fullName");
        QTest::newRow("no prefix: the id alone") << QString() << "7";
        QTest::newRow("the campaign's prefix") << "CA" << "CA-7";
    }

    void names()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, fullName);
        MoneyBox box;
        CustomIDs ids = *box.campaign->getCustomIDs();
        ids.setCustomID(prefix, ObjectType::CashAdjustment);
        box.campaign->setCustomIDs(&ids);
        const CashAdjustment adjustment(7, Amount(1), box.cash, box.campaign.get(), MoneyBox::day());
        QCOMPARE(adjustment.getFullName(), fullName);
    }

    void record_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("modeId");
        // The mode comes last in the record and is present from 225. Older records get mode 1,
        // which must come from reading, since a default adjustment has mode 0. The date is in all
        // versions tested.
        QTest::newRow("201: a float amount, no payment mode: mode 1")
            << 201 << CommonPart + FloatAmount + DateRecord << 1u;
        QTest::newRow("224: the amount record, still mode 1")
            << 224 << CommonPart + AmountRecord + DateRecord << 1u;
        QTest::newRow("225: the payment mode read")
            << 225 << CommonPart + AmountRecord + DateRecord + ModeId << 2u;
        QTest::newRow("269: the payment mode read")
            << 269 << CommonPart + AmountRecord + DateRecord + ModeId << 2u;
    }

    void record()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, bytes);
        QFETCH(uint, modeId);
        CashAdjustment written(7, Amount(12.5), nullptr, nullptr, MoneyBox::day(), QStringLiteral("i"));
        written.setPaymentMode(2u);
        QCOMPARE(streamRecord(written).toHex(), (CommonPart + AmountRecord + DateRecord + ModeId).toHex());
        CashAdjustment read;
        QCOMPARE(readRecordAt(bytes, version, read), qint64(0));
        QCOMPARE(read.getId(), 7u);
        QCOMPARE(read.getAmount(), Amount(12.5));
        QCOMPARE(read.getDate(), MoneyBox::day());
        QCOMPARE(read.getPaymentModeId(), modeId);
    }

    void saveInAFileCampaign()
    {
        MoneyBox box;
        QVERIFY(box.isComplete());
        CashAdjustment *adjustment = box.adjust(box.cash, Amount(-20));
        QVERIFY(adjustment);
        KelvorTest::checkSaveInFileCampaign(*box.campaign, *adjustment, ObjectType::CashAdjustment);
    }

    void lookupsAndCounts()
    {
        MoneyBox box;
        QVERIFY(box.isComplete());
        CashAdjustment *first = box.adjust(box.cash, Amount(1));
        CashAdjustment *second = box.adjust(box.bank, Amount(2));
        QCOMPARE(box.campaign->getNumberOfCashAdjustments(), 2u);
        QCOMPARE(box.campaign->getCashAdjustment(1), second);
        QCOMPARE(box.campaign->getCashAdjustment(1, TypeID::ById), first);
    }
};

// TestPaymentMove is registered with mariadb as well, being the class here whose rows name that
// engine.
KELVOR_TEST(TestPayment)
KELVOR_TEST(TestCashAdjustment)
KELVOR_TEST(TestPaymentMove, mariadb)

} // namespace PaymentTests
#include "tst_payment.moc"
