/*
 * Checks what closing a campaign's current period does to its operations, and how the result
 * survives copying, saving, streaming and database storage. Tests build their own Operations
 * fixture and confirm it is complete before using it. Most of them then let one helper add one
 * operation per kind, so expected counts are lists of seven ones before a close and seven zeros
 * after. A second helper reads those counts in a fixed order, which lets the live campaign, a
 * closed period's inner campaign and a copy be compared directly. Refusal tests break one
 * condition and require counts and periods to stay as they were.
 */
#include "support/operationscampaign.h"
#include "support/sqlrows.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/logininfos.h"
#include "campaign/unit.h"
#include "catalogue/delivery.h"
#include "catalogue/delivery2.h"
#include "catalogue/expense.h"
#include "catalogue/stockadjustment.h"
#include "catalogue/timeperiod.h"
#include "people/cashadjustment.h"
#include "people/donation.h"
#include "people/payment.h"
#include "people/user.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace CampaignPeriodsTests {

using namespace KELVOR;
using KelvorTest::Operations;

namespace {

// The operation types a period takes, counted.
QList<unsigned int> operationCounts(const Campaign &p_campaign)
{
    // Entries follow the order of TimePeriod::OWNED_OBJECTS, so two results can be compared
    // position by position. The tests compare against lists of length 7, so a change to the number
    // of owned types means changing those literals too.
    QList<unsigned int> counts;
    for (const ObjectType type : TimePeriod::OWNED_OBJECTS)
        counts.append(p_campaign.getNumberOfObjects(type));
    return counts;
}

/** One operation of every kind a period takes, all dated today and settled, plus a
 *  delivery of the second series (which no period takes): the example of the totals, an
 *  order of 100.00 with 10.00 of tax, a payment of 60.00 and a donation of 5.00. */
bool fillWithSettledOperations(Operations &p_operations)
{
    Campaign &campaign = *p_operations.campaign;
    // The price of 100 is the base of the totals checked after a close: 100 plus 10 of tax gives
    // gross sales of 110.
    PLU *stall = campaign.addPLU(QStringLiteral("Stall"), p_operations.pluCat, Amount(100));
    // A null stall yields a null order, so the single check below covers both failures.
    Order *order = stall ? campaign.addOrder() : nullptr;
    if (!order)
        return false;
    // The tax is attached before the order takes the stall, so the item is made from a stall that
    // already carries it.
    stall->addTax(p_operations.tax);
    stall->save();
    order->addItem(stall, 1);
    // Delivered status matters here and for the delivery below: closeCurrentPeriod refuses a
    // period with an undelivered order or delivery.
    order->setStatus(DeliveryStatus::Delivered);
    order->save();
    Delivery *delivery = campaign.addDelivery(p_operations.supplier);
    if (!delivery)
        return false;
    delivery->setStatus(DeliveryStatus::Delivered);
    delivery->save();
    const QDate today = QDate::currentDate();
    // The returned pointers are read as success flags, and the chain stops at the first one that
    // fails. The amounts differ from one another (60, 5, -1, 7), so a total that picked up the
    // wrong kind of operation would show in the checks.
    return campaign.addPayment(p_operations.customer, p_operations.mode, Amount(60), today)
        && campaign.addDonation(Amount(5), p_operations.customer, p_operations.mode)
        && campaign.addStockAdjustment(p_operations.product, Quantity(2), today)
        && campaign.addCashAdjustment(Amount(-1), p_operations.mode, today)
        && campaign.addExpense(Amount(7), p_operations.mode, today)
        && CampaignTestAccess::addDelivery2(campaign, p_operations.supplier);
}

using Spoil = std::function<const CampaignObject *(Campaign &)>;

} // namespace

} // namespace CampaignPeriodsTests
// Q_DECLARE_METATYPE specialises a Qt template and has to stand at global scope, which is why the
// namespace is closed before it and reopened after it. It must also come before the first use of
// Spoil as a test data column.
Q_DECLARE_METATYPE(CampaignPeriodsTests::Spoil)
namespace CampaignPeriodsTests {

// Qt Test runs each private slot as a test, and a slot with the suffix _data fills the table for
// the slot of the same name. Because the class with Q_OBJECT lives in a source file, the generated
// moc file is included at the end.
class TestCampaignPeriods : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveData_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("code");
        QTest::newRow("a local database holds everything already") << "sqlite" << true << 0;
        QTest::newRow("a file that cannot be written") << "file" << false << 101;
    }

    void saveData()
    {
        QFETCH(QString, engine);
        QFETCH(bool, saved);
        QFETCH(int, code);
        Operations operations(engine);
        QVERIFY2(operations.isComplete(), qPrintable(operations.errorText()));
        QTemporaryDir folder;
        // The temporary folder exists but its subfolder "missing" is never created, so opening the
        // file fails whatever rights the user running the test has.
        const QString unwritable = folder.path() + QStringLiteral("/missing/fair.kvr");
        // The database row passes a null path and still expects success, while the file row passes
        // the path that cannot be opened.
        QCOMPARE(operations.campaign->saveData(engine == QLatin1String("file") ? unwritable : QString()), saved);
        QCOMPARE(int(operations.campaign->getLastFileError()), code);
        // After success the code must also translate to its text. After a failed save the campaign
        // must still count as modified, so the unsaved changes are not forgotten.
        if (saved)
            QCOMPARE(getLiteralFileErrorCode(operations.campaign->getLastFileError()),
                     QStringLiteral("No error occured."));
        else
            QVERIFY(operations.campaign->isModified());
    }

    void copyKeepsMasterDataAndDropsOperations()
    {
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        QVERIFY(fillWithSettledOperations(operations));
        Campaign &source = *operations.campaign;
        LoginInfos login;
        login.setLogin(QStringLiteral("ola"));
        QVERIFY(source.addUser(QStringLiteral("Lind"), QStringLiteral("Ola"), login, TypeUser::Admin));
        // This unit comes on top of the default ones, so the copy has to bring it over without
        // doubling the defaults.
        QVERIFY(source.addUnit(QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each));
        // These settings are given recognisable values so that the checks at the end can tell what
        // the copy takes over and what it leaves.
        source.setStartID(500, ObjectType::Order);
        source.setAllowVendorLogin(false);
        source.setAllowSellingProducts(true);
        source.setReportStyle(QStringLiteral("plain"));

        // The target is created first with a name of its own, and the copy must leave that name
        // alone: it is still "Copy" at the end.
        auto copy = KelvorTest::fileCampaign(QStringLiteral("Copy"));
        CampaignTestAccess::copyWithoutOperations(source, *copy);
        for (const ObjectType type : {ObjectType::Customer, ObjectType::Vendor, ObjectType::Product,
                                      ObjectType::CustomerCat, ObjectType::PLU, ObjectType::User,
                                      ObjectType::Supplier, ObjectType::Tax, ObjectType::Donator,
                                      ObjectType::PaymentMode, ObjectType::PLUCat}) {
            QCOMPARE(copy->getNumberOfObjects(type), source.getNumberOfObjects(type));
            // Objects are compared by position, so the copy has to keep their order as well as
            // their IDs and names.
            for (unsigned int i = 0; i < source.getNumberOfObjects(type); ++i) {
                const CampaignObject *original = source.getObject(type, i, TypeID::ByPosition);
                const CampaignObject *copied = copy->getObject(type, i, TypeID::ByPosition);
                QCOMPARE(copied->getId(), original->getId());
                QCOMPARE(copied->getFullName(), original->getFullName());
                // A copied object must belong to the new campaign. One that still pointed at the
                // source would be shared between the two.
                QCOMPARE(copied->getCampaign(), copy.get());
            }
        }
        QCOMPARE(operationCounts(*copy), QList<unsigned int>(7, 0));
        // Second-series deliveries are dropped by the copy, whereas closing a period leaves them
        // in the live campaign.
        QCOMPARE(copy->getNumberOfDeliveries2(), 0u);
        // The default units are the copy's own; the one the user added joins them once.
        QCOMPARE(copy->getNumberOfUnits(), source.getNumberOfUnits());
        QVERIFY(copy->getUnitByAbbreviation(QStringLiteral("box")));
        QCOMPARE(copy->getStartID(ObjectType::Order), 500u);
        QVERIFY(!copy->allowVendorLogin());
        // The source has this setting on, yet the copy is expected to have it off: unlike the
        // report style and the order start ID, it does not travel.
        QVERIFY(!copy->allowSellingProducts());
        QCOMPARE(copy->getReportStyle(), QStringLiteral("plain"));
        QCOMPARE(copy->getCampaignName(), QStringLiteral("Copy"));
    }

    void copyToAnUnwritablePlaceGives101()
    {
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        QTemporaryDir folder;
        // The copy reports its failure as the returned code, unlike saveData, which returns a bool
        // and leaves the code in getLastFileError.
        QCOMPARE(operations.campaign->copyCampaignWithoutOperations(
                     QStringLiteral("Copy"), folder.path() + QStringLiteral("/missing/copy.kvr")),
                 FileErrorCode::FileNotAccessible);
    }

    void closingRefusals_data()
    {
        // Each function spoils a freshly filled campaign and returns the object the refusal should
        // name. The message keeps %1 open for that object's formatted ID, which is known only once
        // the campaign exists.
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<QString>("message");
        // The first period starts on the campaign's creation date and ends on the day of the
        // close. For a campaign created today, yesterday lies just before that range and tomorrow
        // just after it.
        const QDate yesterday = QDate::currentDate().addDays(-1);
        const QDate tomorrow = QDate::currentDate().addDays(1);
        // The lambda is wrapped in Spoil explicitly because the test row stores the exact type it
        // is given, and that type has to match the column. A bare lambda has its own unnamed type.
        QTest::newRow("an order of yesterday") << Spoil([yesterday](Campaign &c) -> const CampaignObject * {
            c.getOrder(0)->setDate(yesterday);
            return c.getOrder(0);
        }) << "The date of order # %1 is outside the period's' time range.";
        // Two faults are present at once, and the returned order fixes which one must be reported:
        // orders are checked before deliveries.
        QTest::newRow("an undelivered order comes before an undelivered delivery")
            << Spoil([](Campaign &c) -> const CampaignObject * {
                   c.getDelivery(0)->setStatus(DeliveryStatus::NonDelivered);
                   c.getOrder(0)->setStatus(DeliveryStatus::NonDelivered);
                   return c.getOrder(0);
               })
            << "Order # %1 is not delivered.";
        QTest::newRow("an undelivered delivery") << Spoil([](Campaign &c) -> const CampaignObject * {
            c.getDelivery(0)->setStatus(DeliveryStatus::NonDelivered);
            return c.getDelivery(0);
        }) << "Delivery # %1 is not delivered.";
        QTest::newRow("a delivery of tomorrow") << Spoil([tomorrow](Campaign &c) -> const CampaignObject * {
            c.getDelivery(0)->setDate(tomorrow);
            return c.getDelivery(0);
        }) << "The date of delivery # %1 is outside the period's' time range.";
        QTest::newRow("a post-dated payment") << Spoil([tomorrow](Campaign &c) -> const CampaignObject * {
            c.getPayment(0)->setDate(tomorrow);
            return c.getPayment(0);
        }) << "The date of payment # %1 is outside the period's' time range.";
        QTest::newRow("a cash adjustment of yesterday") << Spoil([yesterday](Campaign &c) -> const CampaignObject * {
            c.getCashAdjustment(0)->setDate(yesterday);
            return c.getCashAdjustment(0);
        }) << "The date of cash adjustment # %1 is outside the period's' time range.";
        // A null date lies in no range, so it is refused with the same message as a date outside
        // the period.
        QTest::newRow("a stock adjustment without a date") << Spoil([](Campaign &c) -> const CampaignObject * {
            c.getStockAdjustment(0)->setDate(QDate());
            return c.getStockAdjustment(0);
        }) << "The date of stock adjustment # %1 is outside the period's' time range.";
        QTest::newRow("an expense of tomorrow") << Spoil([tomorrow](Campaign &c) -> const CampaignObject * {
            c.getExpense(0)->setDate(tomorrow);
            return c.getExpense(0);
        }) << "The date of expense # %1 is outside the period's' time range.";
        QTest::newRow("a donation of yesterday") << Spoil([yesterday](Campaign &c) -> const CampaignObject * {
            c.getDonation(0)->setDate(yesterday);
            return c.getDonation(0);
        }) << "The date of donation # %1 is outside the period's' time range.";
    }

    void closingRefusals()
    {
        QFETCH(Spoil, spoil);
        QFETCH(QString, message);
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        QVERIFY(fillWithSettledOperations(operations));
        Campaign &campaign = *operations.campaign;
        // The spoiling happens before the counts are taken, so the comparison below isolates what
        // the refused close itself changed.
        const CampaignObject *faulty = spoil(campaign);
        const QList<unsigned int> before = operationCounts(campaign);

        // The text starts out filled so that a close which fails without writing its own message
        // is caught.
        QString error = QStringLiteral("stale");
        QVERIFY(!campaign.closeCurrentPeriod(QStringLiteral("Spring"), error));
        QCOMPARE(error, message.arg(faulty->getFormattedId()));
        // A refusal must be complete: no operation has moved and no period has been added.
        QCOMPARE(operationCounts(campaign), before);
        QCOMPARE(campaign.getNumberOfPreviousPeriods(), 0u);
    }

    void closingMovesTheOperationsAndFreezesTheTotals()
    {
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        QVERIFY(fillWithSettledOperations(operations));
        Campaign &campaign = *operations.campaign;
        // Counts and order ID are read before the close, because afterwards the live campaign has
        // no order left to ask.
        const QList<unsigned int> moved = operationCounts(campaign);
        const quint32 orderId = campaign.getOrder(0)->getId();

        QString error;
        QVERIFY2(campaign.closeCurrentPeriod(QStringLiteral("Spring"), error), qPrintable(error));
        QVERIFY(error.isEmpty());
        QCOMPARE(operationCounts(campaign), QList<unsigned int>(7, 0));
        QCOMPARE(campaign.getNumberOfDeliveries2(), 1u);
        QCOMPARE(campaign.getNumberOfPreviousPeriods(), 1u);
        const TimePeriod *period = campaign.getPreviousPeriod(0);
        // Period IDs count from 0, so the first closed period has ID 0 and the second, further
        // down, has ID 1.
        QCOMPARE(period->getId(), 0u);
        QCOMPARE(period->getInternalId(), 0u);
        QCOMPARE(period->getFullName(), QStringLiteral("Spring"));
        QCOMPARE(period->getStartDate(), campaign.getCreationDate());
        QCOMPARE(period->getEndDate(), QDate::currentDate());
        // The period keeps its operations in a campaign of its own, which is why the same counting
        // helper works on it.
        QCOMPARE(operationCounts(*period->getCampaignForTimePeriod()), moved);
        QCOMPARE(period->getObject(ObjectType::Order, 0)->getId(), orderId);
        // Customers are present on both sides: the period has its own set with the same IDs, while
        // the live campaign keeps its customers for the next period.
        QCOMPARE(period->getNumberOfObjects(ObjectType::Customer), campaign.getNumberOfCustomers());
        QCOMPARE(period->getObject(ObjectType::Customer, 0)->getId(), operations.customer->getId());
        QCOMPARE(period->getTotalGrossSales(), Amount(110));
        QCOMPARE(period->getTotalSalesTax(), Amount(10));
        QCOMPARE(period->getTotalAmountPaid(), Amount(60));
        QCOMPARE(period->getTotalRevenue(), Amount(55));
        QCOMPARE(period->getTotalCashAdjustments(), Amount(-1));
        QCOMPARE(period->getExpensesOfType(ExpenseType::Other), Amount(7));
        // The value is a fraction despite the method's name: 60 / 110 is about 0.545. The
        // tolerance allows for float rounding.
        QVERIFY(qAbs(period->getPercentagePaid() - 60.0f / 110.0f) < 0.0001f);
        // The live customer no longer counts what left.
        QCOMPARE(operations.customer->getAmountPaid(), Amount());

        // The next period starts where this one ended: today's new operations close too.
        QVERIFY(campaign.addPayment(operations.customer, operations.mode, Amount(3)));
        QVERIFY(campaign.closeCurrentPeriod(QStringLiteral("Summer"), error));
        QCOMPARE(campaign.getPreviousPeriod(1)->getStartDate(), QDate::currentDate());
        QCOMPARE(campaign.getPreviousPeriod(1)->getId(), 1u);
        // Only the new payment counts here. A total of 63 would mean that the first period's 60
        // had been counted again.
        QCOMPARE(campaign.getPreviousPeriod(1)->getTotalAmountPaid(), Amount(3));
    }

    void periodRecordRoundTrips()
    {
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        QVERIFY(fillWithSettledOperations(operations));
        QVERIFY(operations.campaign->addUnit(QStringLiteral("Box"), QStringLiteral("box"), UnitType::Each));
        QString error;
        QVERIFY(operations.campaign->closeCurrentPeriod(QStringLiteral("Spring"), error));
        const TimePeriod &written = *operations.campaign->getPreviousPeriod(0);

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // Writer and reader must set the same stream version, since the encoding of Qt types
            // depends on it.
            out.setVersion(QDataStream::Qt_4_5);
            out << written;
        }
        TimePeriod read;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        // Reaching the end shows that the reader consumed exactly what the writer produced.
        // Leftover bytes would shift whatever follows the record in a larger stream.
        QVERIFY(in.atEnd());
        QCOMPARE(read.getFullName(), written.getFullName());
        QCOMPARE(read.getStartDate(), written.getStartDate());
        QCOMPARE(read.getEndDate(), written.getEndDate());
        QCOMPARE(read.getTotalGrossSales(), written.getTotalGrossSales());
        QCOMPARE(read.getTotalCashAdjustments(), written.getTotalCashAdjustments());
        QCOMPARE(read.getExpensesOfType(ExpenseType::Other), written.getExpensesOfType(ExpenseType::Other));
        // The loop covers master data as well as operations, because the record carries the
        // period's whole campaign.
        for (int type = 0; type < NumberOfObjectTypes; ++type) {
            const ObjectType objectType = intToObjectType(unsigned(type));
            QCOMPARE(read.getNumberOfObjects(objectType), written.getNumberOfObjects(objectType));
        }
        QVERIFY(read.getCampaignForTimePeriod()->getUnitByAbbreviation(QStringLiteral("box")));

        // A record cut short is refused.
        TimePeriod cut;
        // Dropping the last three bytes makes the stream run out inside the record, and the reader
        // must leave a status other than Ok.
        QDataStream shortIn(bytes.left(bytes.size() - 3));
        shortIn.setVersion(QDataStream::Qt_4_5);
        shortIn >> cut;
        QVERIFY(shortIn.status() != QDataStream::Ok);
    }

    void closedPeriodsTravelInTheCampaignFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("fair.kvl"));
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        QVERIFY(fillWithSettledOperations(operations));
        // The currency is copied, changed and set again before the close, so the sign is already
        // in place when the period's campaign is made.
        Currency pound = *operations.campaign->getCurrency();
        pound.setSign(QStringLiteral("£"));
        operations.campaign->setCurrency(&pound);
        QString error;
        QVERIFY(operations.campaign->closeCurrentPeriod(QStringLiteral("Spring"), error));
        QVERIFY(operations.campaign->saveData(path));

        // The caller owns the opened campaign, hence the unique_ptr. The error code is checked
        // before anything read from it is relied on.
        const std::unique_ptr<Campaign> read(Campaign::openCampaign_File(path));
        QCOMPARE(int(read->getLastFileError()), 0);
        QCOMPARE(read->getNumberOfPreviousPeriods(), 1u);
        const TimePeriod *period = read->getPreviousPeriod(0);
        QCOMPARE(period->getFullName(), QStringLiteral("Spring"));
        QCOMPARE(period->getTotalGrossSales(), Amount(110));
        QCOMPARE(period->getNumberOfObjects(ObjectType::Order), 1u);
        QCOMPARE(read->getNumberOfOrders(), 0u);
        // The period's own campaign shows its money in the campaign's currency.
        QCOMPARE(period->getCampaignForTimePeriod()->getCurrency()->getSign(), QStringLiteral("£"));
    }

    // Invoice numbers given before a close stay given: the next one follows the highest of
    // every period and of the current one, and a number a closed period holds is taken,
    // also in the campaign file read again.
    void invoiceNumbersOfClosedPeriodsStayTaken()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("fair.kvl"));
        Operations operations(QStringLiteral("file"));
        QVERIFY(operations.isComplete());
        Campaign &campaign = *operations.campaign;
        QString error;
        // Two periods are closed, the first with invoices 4 and 12 and the second with 7. The
        // highest number thus sits in the older period, and looking only at the latest period or
        // the current orders would miss it.
        for (const QList<quint32> &invoices : {QList<quint32>{4, 12}, QList<quint32>{7}}) {
            for (const quint32 invoice : invoices) {
                Order *order = operations.sell();
                QVERIFY(order);
                // Without this status the close below would refuse the order.
                order->setStatus(DeliveryStatus::Delivered);
                order->setFacture(invoice);
            }
            QVERIFY2(campaign.closeCurrentPeriod(QStringLiteral("Closed"), error), qPrintable(error));
        }
        Order *current = operations.sell();
        QVERIFY(current);
        // The open order takes 9, which is free but below 12, so the highest number still comes
        // from a closed period.
        current->setFacture(9);
        QVERIFY(campaign.saveData(path));

        const std::unique_ptr<Campaign> read(Campaign::openCampaign_File(path));
        QCOMPARE(int(read->getLastFileError()), 0);
        // Both pointers are cast to one type because the braced list needs a single element type.
        // The same checks run on the campaign in memory and on the one read from the file.
        for (const Campaign *which : {static_cast<const Campaign *>(&campaign), static_cast<const Campaign *>(read.get())}) {
            QCOMPARE(which->getNumberOfPreviousPeriods(), 2u);
            // Despite its name the method is expected to return the highest invoice number, 12,
            // and not the number of invoiced orders, which is four. 13 is therefore the first
            // number after it and must still be free.
            QCOMPARE(which->getNumberOfOrdersFacture(), 12u);
            for (const quint32 invoice : {4u, 12u, 7u, 9u})
                QVERIFY2(which->isExisted(invoice), qPrintable(QString::number(invoice)));
            QVERIFY(!which->isExisted(13));
        }
    }

    void databaseCloseStoresThePeriodInPlaceOfTheRows_data() { KelvorTest::TestDatabase::addEngineRows(); }

    void databaseCloseStoresThePeriodInPlaceOfTheRows()
    {
        QFETCH(QString, engine);
        Operations operations(engine);
        QVERIFY2(operations.isComplete(), qPrintable(operations.errorText()));
        QVERIFY(fillWithSettledOperations(operations));
        Campaign &campaign = *operations.campaign;
        // The row is confirmed to exist first, so that the zero found after the close proves a
        // deletion.
        QCOMPARE(KelvorTest::rowCount(QStringLiteral("TOrder")), 1);
        QString error;
        QVERIFY2(campaign.closeCurrentPeriod(QStringLiteral("Spring"), error), qPrintable(error));
        for (const char *table : {"TOrder", "TOrderItem", "TPayment", "TDelivery", "TStockAdjustment",
                                  "TCashAdjustment", "TExpense", "TDonation"})
            QCOMPARE(KelvorTest::rowCount(QString::fromLatin1(table)), 0);
        // The second-series delivery keeps its row, matching what stays in the campaign in memory.
        QCOMPARE(KelvorTest::rowCount(QStringLiteral("TDelivery2")), 1);
        QCOMPARE(KelvorTest::rowCount(QStringLiteral("TTimePeriod")), 1);

        // A fresh object is loaded from the table, so the checks see what was stored and not the
        // period still held in memory.
        TimePeriod loaded;
        loaded.setCampaign(&campaign);
        QVERIFY(loaded.loadFromDatabase(0));
        QCOMPARE(loaded.getFullName(), QStringLiteral("Spring"));
        QCOMPARE(loaded.getTotalGrossSales(), Amount(110));
        QCOMPARE(operationCounts(*loaded.getCampaignForTimePeriod()), QList<unsigned int>(7, 1));
        // Only ID 0 was stored, so loading ID 1 has to report failure.
        QVERIFY(!loaded.loadFromDatabase(1));
    }

    void refusedPeriodRowPutsTheOperationsBack_data() { KelvorTest::TestDatabase::addEngineRows(); }

    void refusedPeriodRowPutsTheOperationsBack()
    {
        QFETCH(QString, engine);
        Operations operations(engine);
        QVERIFY2(operations.isComplete(), qPrintable(operations.errorText()));
        QVERIFY(fillWithSettledOperations(operations));
        Campaign &campaign = *operations.campaign;
        // Deletes on the payment table are made to fail, which breaks the close at a point where
        // it is already changing the database. The refusal therefore comes from the database and
        // not from the checks on dates and delivery status.
        QVERIFY(KelvorTest::refuseWrites(*operations.database, QStringLiteral("TPayment"), QStringLiteral("DELETE")));
        const quint32 orderId = campaign.getOrder(0)->getId();

        QString error;
        QVERIFY(!campaign.closeCurrentPeriod(QStringLiteral("Spring"), error));
        QVERIFY(error.contains(QStringLiteral("refused")));
        // The operations must be back in the live campaign, one of each kind, after the failed
        // close.
        QCOMPARE(operationCounts(campaign), QList<unsigned int>(7, 1));
        QCOMPARE(campaign.getOrder(0)->getId(), orderId);
        // The order must point at the live campaign again, and the lookup by customer below must
        // find it. Restoring the list alone would not satisfy these checks.
        QCOMPARE(campaign.getOrder(0)->getCampaign(), &campaign);
        QCOMPARE(campaign.getOrdersOfCustomer(operations.customer->getId()).size(), 1);
        QCOMPARE(campaign.getNumberOfPreviousPeriods(), 0u);
        // The database must agree with memory: no period row remains, and the order's row is still
        // there.
        QCOMPARE(KelvorTest::rowCount(QStringLiteral("TTimePeriod")), 0);
        QCOMPARE(KelvorTest::rowCount(QStringLiteral("TOrder")), 1);
    }
};

KELVOR_TEST(TestCampaignPeriods, mariadb)

} // namespace CampaignPeriodsTests
#include "tst_campaignperiods.moc"
