/*
 * Checks how a campaign is stored in a single binary file: what is written, what reads back, which
 * bytes are refused with which code, and how older layouts are converted. Most tests save a
 * campaign or build bytes by hand, load them through a container or a campaign, then compare
 * getters, record counts or raw bytes. Tests with a table take their rows from the slot of the
 * same name ending in _data, which runs first. The files of the main test class share one
 * temporary folder, so a test that reuses a name overwrites the earlier file. The last class opens
 * a link file against a running database server and so needs one at hand.
 */
#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/customids.h"
#include "campaign/logininfos.h"
#include "campaign/unit.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/delivery.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/pluitem.h"
#include "catalogue/poscategory.h"
#include "catalogue/poslayout.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "catalogue/timeperiod.h"
#include "people/cashadjustment.h"
#include "people/discount.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/paymentmode.h"
#include "people/user.h"
#include "storage/campaigndatabase.h"
#include "storage/fileaccess.h"
#include "storage/filedatacontainer.h"
#include "support/fullcampaign.h"
#include "support/oldcampaignfile.h"
#include "support/readonlyfolder.h"
#include "support/recordbytes.h"
#include "support/testdatabase.h"
#include "support/testregistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace CampaignFileTests {

using namespace KELVOR;
using KelvorTest::OldCampaignFile;

namespace {

// A file that cannot be opened gives the same empty array as an empty file. Callers therefore
// check the save first, or compare with bytes that are not empty, so that two missing files cannot
// pass for equal ones.
QByteArray fileBytes(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so a longer file of the same name leaves no tail behind. The write counts
// as done when all bytes were taken; a failed write returns -1 and so never equals the size. The
// file is closed when the function returns, which flushes it before a test reads it back.
bool writeBytes(const QString &p_path, const QByteArray &p_bytes)
{
    QFile file(p_path);
    return file.open(QIODevice::WriteOnly) && file.write(p_bytes) == p_bytes.size();
}

/** What a campaign holds, type by type, to see that a failed read changed nothing. */
QList<unsigned int> counts(const Campaign &p_campaign)
{
    // Position i of the result belongs to the type whose number is i, which lets a test correct
    // one expected count through objectTypeToInt.
    QList<unsigned int> result;
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        result << p_campaign.getNumberOfObjects(intToObjectType(uint(type)));
    return result;
}

/** A campaign opened from the file, held by its container for direct access. */
std::unique_ptr<FileDataContainer> containerOf(const QString &p_path, FileErrorCode &p_code)
{
    // The outcome arrives in p_code, not in the returned pointer: a container comes back even when
    // nothing could be read. An empty path gives a container that has its defaults and reports
    // FileNotFound, which several tests use as a blank start.
    return std::make_unique<FileDataContainer>(p_path, nullptr, &p_code);
}

/** Reads bytes as a record or a file would be read: the stream's status at the end. */
using ReadBack = std::function<int(const QByteArray &)>;

/** Reads the bytes as one record of T at the current data version. */
template <class T> ReadBack recordOf()
{
    return [](const QByteArray &p_bytes) {
        T record;
        // The test depends on T, so a record type without setDataVersion compiles too and skips
        // the call. A record that has it must learn the version before it is read.
        if constexpr (requires { record.setDataVersion(269); })
            record.setDataVersion(269);
        QDataStream in(p_bytes);
        // The stream version must match the one used for writing, since Qt encodes some types
        // differently from version to version. At Qt_4_5 a QDate takes four bytes and a float four
        // bytes.
        in.setVersion(QDataStream::Qt_4_5);
        in >> record;
        return int(in.status());
    };
}

/** Reads the bytes as a campaign file: a refused file counts as corrupt data. */
int campaignFileStatus(const QByteArray &p_bytes)
{
    FileErrorCode code = FileErrorCode::NoError;
    FileDataContainer container(QString(), nullptr, &code);
    const int result = FileAccess::loadCampaignFromBytes(p_bytes, &container);
    // Maps the loader's codes onto stream statuses so that whole files and single records can
    // share one test. 0 becomes Ok and 200 becomes ReadCorruptData; another code is negated, for
    // example 201 to -201, so it cannot be mistaken for a status of QDataStream.
    return result == 0 ? int(QDataStream::Ok) : result == 200 ? int(QDataStream::ReadCorruptData) : -result;
}

/** Where a list's count stands: the bytes of a record before and after one entry was added
 *  first differ in the count's last byte. */
qsizetype countBefore(const QByteArray &p_before, const QByteArray &p_after)
{
    // Counts are four bytes, high byte first, so one more entry changes the last of them as long
    // as it does not overflow. With a count of 2 at offset 40, the bytes at 43 go from 02 to 03,
    // the walk stops at 43 and the result is 40. This holds only if the new entry alters nothing
    // ahead of the count. For identical arrays the result is the size minus 3, which the range
    // check in everyListCountIsChecked rejects.
    qsizetype at = 0;
    while (at < p_before.size() && at < p_after.size() && p_before[at] == p_after[at])
        ++at;
    return at - 3;
}

} // namespace

} // namespace CampaignFileTests
// The macro specialises a template in the global namespace, so CampaignFileTests is closed before
// it and opened again after it. It lets a function of this type be a column of a test table.
Q_DECLARE_METATYPE(CampaignFileTests::ReadBack)
namespace CampaignFileTests {

// Each private slot is a test of its own, run once, or once per row when a _data slot fills a
// table for it. The slots share nothing but the folder, and each creates the files it reads.
class TestCampaignFile : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and removes its files at the end, so files written by one
    // slot are still there while later slots run.
    QTemporaryDir m_dir;
    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }

private Q_SLOTS:
    // Compares the two campaigns in two ways: through getters, which show that values land in the
    // right fields, and through the bytes of a second save, which cover what the getters here
    // leave out. The byte check alone could miss two fields swapped alike in writer and reader.
    void everyObjectReadsBackAndWritesTheSameBytes()
    {
        KelvorTest::FullCampaign full;
        QVERIFY(full.isComplete());
        QVERIFY(full.campaign->saveData(path("full.kvl")));
        // A successful save clears the modified mark; missingAndUnwritableFiles checks that a
        // failed one keeps it.
        QVERIFY(!full.campaign->isModified());

        std::unique_ptr<Campaign> read(Campaign::openCampaign_File(path("full.kvl")));
        QCOMPARE(read->getLastFileError(), FileErrorCode::NoError);
        QVERIFY(!read->isModified());
        QList<unsigned int> expected = counts(*full.campaign);
        // A campaign file holds no second-series delivery.
        expected[objectTypeToInt(ObjectType::Delivery2)] = 0;
        QCOMPARE(counts(*read), expected);
        QCOMPARE(read->getCampaignName(), QStringLiteral("Shop"));
        QCOMPARE(read->getCurrency()->getISOCode(), QStringLiteral("EUR"));
        QCOMPARE(read->getCurrency()->getSignPosition(), Currency::SignAfter);
        // The first five flags here have the opposite of the values a fresh container starts with,
        // as containerDefaults lists them, so a flag that the reader left alone would show.
        QVERIFY(read->allowModifIfDelivered() && !read->allowVendorLogin());
        QVERIFY(!read->allowNameModification() && read->allowIDModification());
        QVERIFY(read->allowSellingProducts() && !read->isPXNEnabled());
        QCOMPARE(read->getOrganization()->getLogo(), KelvorTest::smallPicture(Qt::blue));
        QCOMPARE(read->getCustomer(0)->getPicture(), KelvorTest::smallPicture());
        QCOMPARE(read->getCustomer(0)->getLocation()->getPhone(), QStringLiteral("555-0101"));
        QCOMPARE(read->getStartID(ObjectType::Order), 500u);
        // Lines and items hold a pointer to their campaign that no file can store. The reader has
        // to set it to the campaign being opened, for nested records as well as for those in the
        // main lists.
        QCOMPARE(read->getPLU(0)->getItem(0)->getCampaign(), read.get());
        QCOMPARE(read->getOrder(0)->itemAt(0)->getCampaign(), read.get());
        QCOMPARE(read->getOrder(0)->getAmount(), full.campaign->getOrder(0)->getAmount());
        QCOMPARE(read->getDelivery(0)->getExtraCosts(), Amount(3.0));
        // The 23 default units take the indexes 0 to 22, so index 23 is the first unit that came
        // from the file.
        QCOMPARE(read->getUnit(23)->getName(), QStringLiteral("Crate"));
        QCOMPARE(read->getPreviousPeriod(0)->getTotalCashAdjustments(), Amount(4));
        QCOMPARE(read->getPreviousPeriod(0)->getCampaignForTimePeriod()->getCurrency()->getISOCode(),
                 QStringLiteral("EUR"));
        // Opening sums no totals and files no order under its people: both are made when
        // first asked for, and give what the written campaign gives.
        full.campaign->recalculateAmounts();
        const auto totals = [](const Campaign &p_campaign) {
            const Campaign &c = p_campaign;
            return QList<Amount>{c.getTotalGrossSales(), c.getTotalSalesTax(), c.getTotalAmountPaid(),
                                 c.getTotalDonations(), c.getTotalCashAdjustments(),
                                 c.getTotalDeliveryCosts(), c.getTotalServicesCosts(),
                                 c.getTotalVendorPay(), c.getActualStockValue(),
                                 c.getExpectedStockValue(), c.getTotalExpectedDeliveryCosts(),
                                 c.getExpensesOfType(ExpenseType::SellingGeneralAdministrative)};
        };
        QCOMPARE(totals(*read), totals(*full.campaign));
        Campaign *readPeriod = read->getPreviousPeriod(0)->getCampaignForTimePeriod();
        Campaign *writtenPeriod = full.campaign->getPreviousPeriod(0)->getCampaignForTimePeriod();
        // A closed period carries a campaign of its own with its own totals, so the expected side
        // is recalculated separately from the main campaign.
        writtenPeriod->recalculateAmounts();
        QCOMPARE(totals(*readPeriod), totals(*writtenPeriod));
        for (unsigned int i = 0; i < read->getNumberOfCustomers(); ++i) {
            const quint32 id = read->getCustomer(i)->getId();
            const Campaign &written = *full.campaign;
            QCOMPARE(read->getNumberOfOrdersOfCustomer(id), written.getNumberOfOrdersOfCustomer(id));
            QCOMPARE(read->getNumberOfPaymentsOfCustomer(id), written.getNumberOfPaymentsOfCustomer(id));
        }

        // This save comes after the totals and the orders by customer were asked for, so it also
        // shows that working them out adds nothing to the file and changes nothing in it.
        QVERIFY(read->saveData(path("again.kvl")));
        QCOMPARE(fileBytes(path("again.kvl")), fileBytes(path("full.kvl")));
    }

    void unitsOfTheCampaignAreCountedAsWritten_data()
    {
        QTest::addColumn<QList<unsigned int>>("ownIds");
        QTest::addColumn<int>("written");
        QTest::newRow("only the default units") << QList<unsigned int>{} << 0;
        QTest::newRow("one unit of its own") << QList<unsigned int>{7} << 1;
        // Three units are placed but two are stored. 1500 is not the id of a default unit, as
        // those end at 1051, yet it lies in the range kept for them, so the writer leaves it out
        // and must leave it out of the count too.
        QTest::newRow("an id of the default range is never stored")
            << QList<unsigned int>{7, 1500, 8} << 2;
    }
    // The units are placed in memory directly, and the count is taken from the campaign read back.
    // For the row 7, 1500, 8 that gives 23 defaults plus 2 stored, or 25, although the campaign
    // saved held 26.
    void unitsOfTheCampaignAreCountedAsWritten()
    {
        QFETCH(QList<unsigned int>, ownIds);
        QFETCH(int, written);
        auto campaign = KelvorTest::fileCampaign();
        for (unsigned int id : ownIds)
            QVERIFY(KELVOR::CampaignTestAccess::place(
                *campaign, std::make_unique<Unit>(id, QStringLiteral("U%1").arg(id),
                                                  QStringLiteral("u"), UnitType::Mass, nullptr)));
        QVERIFY(campaign->saveData(path("units.kvl")));
        std::unique_ptr<Campaign> read(Campaign::openCampaign_File(path("units.kvl")));
        // A count out of step with the records would break every later list.
        QCOMPARE(read->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(int(read->getNumberOfUnits()), 23 + written);
    }

    void anEmptyCampaignEndsWithTwentyFourEmptyLists()
    {
        auto campaign = KelvorTest::fileCampaign();
        QVERIFY(campaign->saveData(path("empty.kvl")));
        const QByteArray bytes = fileBytes(path("empty.kvl"));
        // The first eight bytes are two integers: 0x00031d57 marks a campaign file and 0x0000010e
        // is the layout version, 270.
        QCOMPARE(bytes.left(8), KelvorTest::hex("0003 1d57 0000 010e"));
        // Each empty list is written as a four-byte count of zero, which makes 96 zero bytes at
        // the end.
        QCOMPARE(bytes.right(24 * 4), QByteArray(24 * 4, '\0'));
        // The 28 start identifiers of a new campaign stand just before the lists.
        QByteArray starts = KelvorTest::hex("0000 001c");
        for (int i = 0; i < 28; ++i)
            starts += KelvorTest::hex("0000 0064");
        // The block is a count of 28 (0x1c) and 28 identifiers of 100 (0x64), so 4 + 28 * 4 = 116
        // bytes. With the 96 bytes of lists after it, it starts 212 bytes before the end. Other
        // tests rely on this position to find the creation date and the customer count.
        QCOMPARE(bytes.mid(bytes.size() - 24 * 4 - starts.size(), starts.size()), starts);
    }

    // A new file is the eight header bytes and nothing else, and the loader accepts that as a
    // whole campaign. The name and the two permissions checked here differ from those of a
    // container whose file is missing: there the name is empty and both permissions are granted.
    void aNewFileIsAnEmptyCampaign()
    {
        QCOMPARE(FileAccess::createNewCampaign(path("new.kvl")), 0);
        QCOMPARE(fileBytes(path("new.kvl")), KelvorTest::hex("0003 1d57 0000 010e"));
        FileErrorCode code = FileErrorCode::NoError;
        auto container = containerOf(path("new.kvl"), code);
        QCOMPARE(code, FileErrorCode::NoError);
        QCOMPARE(container->getCampaignName(), QStringLiteral("Unnamed"));
        QVERIFY(!container->allowVendorLogin() && !container->allowNameModification());
        QVERIFY(!container->getCreationDate().isValid());
        QCOMPARE(container->getStartID(ObjectType::Customer), 100u);
        QCOMPARE(container->getNumberOfObjects(ObjectType::Unit), 23u);
        QVERIFY(!container->isModified());
    }

    // Code 200 stands for bytes that do not form a campaign file, 201 for a version that is too
    // old and 202 for one that is too new. The accepted versions run from 199 to 270, so 198
    // (0xc6) and 271 (0x10f) sit just outside. The damaged rows are cut or patched from one
    // complete file, which keeps all of it valid up to the damage.
    void refusedFilesLeaveTheOpenCampaignUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QByteArray good;
        {
            KelvorTest::FullCampaign full;
            full.campaign->saveData(path("good.kvl"));
            good = fileBytes(path("good.kvl"));
        }
        QTest::newRow("not a campaign file") << QByteArray("hello there, world") << 200;
        QTest::newRow("a database-link file") << KelvorTest::hex("0003 1d59 0000 00c8") << 200;
        QTest::newRow("three bytes") << KelvorTest::hex("0003 1d") << 200;
        QTest::newRow("version 198") << KelvorTest::hex("0003 1d57 0000 00c6") << 201;
        QTest::newRow("version 271") << KelvorTest::hex("0003 1d57 0000 010f") << 202;
        QTest::newRow("cut inside the header") << good.left(40) << 200;
        QTest::newRow("cut inside the orders") << good.left(good.size() * 2 / 3) << 200;
        QTest::newRow("cut before the last list") << good.left(good.size() - 1) << 200;
        QByteArray hugeCount = good;
        // The customer count stands right after the start identifiers.
        const qsizetype starts = good.indexOf(KelvorTest::hex("0000 001c 0000 0064"));
        QVERIFY(starts > 0);
        // Skips the count of the identifiers and the 28 identifiers, 4 + 112 bytes, and puts
        // 2147483647 in place of the number of customers. The reader has to compare the count with
        // the bytes left before it trusts it.
        hugeCount.replace(starts + 4 + 28 * 4, 4, KelvorTest::hex("7fff ffff"));
        QTest::newRow("a count beyond the bytes left") << hugeCount << 200;
        // Zeros read as empty texts and lists: what they leave after the last list gives
        // them away.
        QByteArray zeroed = good;
        // Keeps the first three tenths and overwrites the rest without changing the length: in a
        // file of 1000 bytes, the 700 from offset 300 on become zero.
        zeroed.replace(good.size() * 3 / 10, good.size() - good.size() * 3 / 10,
                       QByteArray(good.size() - good.size() * 3 / 10, '\0'));
        QTest::newRow("the last 70 % zeroed") << zeroed << 200;
        QTest::newRow("nothing but zeros") << QByteArray(good.size(), '\0') << 200;
        QTest::newRow("one byte after the last list") << good + QByteArray(1, '\0') << 200;
        QTest::newRow("two campaign files run together") << good + good << 200;
    }
    // Loads bad bytes into a container that already holds a full campaign, then compares it with
    // notes taken before. The second half opens the same bad file on its own, to see that the code
    // also reaches a caller who opens a campaign.
    void refusedFilesLeaveTheOpenCampaignUntouched()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        KelvorTest::FullCampaign full;
        QVERIFY(full.campaign->saveData(path("open.kvl")));
        FileErrorCode opened = FileErrorCode::NoError;
        auto container = containerOf(path("open.kvl"), opened);
        QCOMPARE(opened, FileErrorCode::NoError);
        const unsigned int orders = container->getNumberOfObjects(ObjectType::Order);
        // The reader places objects in the lists as it reads them: a refusal takes back
        // every one it placed, and the objects held before stay, found as before.
        QList<QList<CampaignObject *>> held;
        // Keeps the pointers, not copies, so the comparison below demands the very same objects in
        // the same order. Equal objects made anew would fail, since other parts of a program may
        // still hold the old addresses.
        for (int type = 0; type < NumberOfObjectTypes; ++type)
            held << container->getObjectList(intToObjectType(uint(type)));
        const quint32 customerId = container->getObject(ObjectType::Customer, 0)->getId();
        // Orders are also filed by customer, apart from the object lists. A refused file that had
        // already placed orders must take them out of that filing as well, so its size is noted
        // here and compared after the load.
        const qsizetype customerOrders = container->orderFiling().count(0, customerId);

        QVERIFY(writeBytes(path("refused.kvl"), bytes));
        QCOMPARE(FileAccess::loadCampaign(path("refused.kvl"), container.get()), code);
        QCOMPARE(container->getCampaignName(), QStringLiteral("Shop"));
        QCOMPARE(container->getNumberOfObjects(ObjectType::Order), orders);
        // The 23 default units and the one that the full campaign adds.
        QCOMPARE(container->getNumberOfObjects(ObjectType::Unit), 24u);
        for (int type = 0; type < NumberOfObjectTypes; ++type) {
            const ObjectType objectType = intToObjectType(uint(type));
            QCOMPARE(container->getObjectList(objectType), held.at(type));
            for (CampaignObject *object : held.at(type))
                QCOMPARE(container->findObjectById(objectType, object->getId()), object);
        }
        QCOMPARE(container->orderFiling().count(0, customerId), customerOrders);
        QVERIFY(!container->isModified());

        // A campaign object is returned even when the file is refused, and the reason has to be
        // read from it; a null check would not reveal the failure.
        std::unique_ptr<Campaign> campaign(Campaign::openCampaign_File(path("refused.kvl")));
        QCOMPARE(int(campaign->getLastFileError()), code);
    }

    // Each row measures where a count stands by writing a record, adding one entry to the list in
    // question and writing it again. The row keeps the bytes from before the addition. The objects
    // keep their added entries, so the record must be written afresh before each next addition, or
    // the first difference would belong to an earlier list.
    void everyListCountIsChecked_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("countAt");
        QTest::addColumn<ReadBack>("read");
        using namespace KelvorTest;
        FullCampaign full;
        QVERIFY(full.isComplete());
        Campaign &c = *full.campaign;
        // Each row: a record (or the whole file) as written, and where one of its lists'
        // counts stands, found by adding an entry to that list.
        const auto row = [](const char *p_name, const QByteArray &p_before, const QByteArray &p_after,
                            const ReadBack &p_read) {
            QTest::newRow(p_name) << p_before << countBefore(p_before, p_after) << p_read;
        };
        const auto savedBytes = [&] {
            c.saveData(path("lists.kvl"));
            return fileBytes(path("lists.kvl"));
        };

        QByteArray before = savedBytes();
        CampaignTestAccess::container(c)->addLoginLog(QStringLiteral("one more line"));
        row("the file's login log", before, savedBytes(), campaignFileStatus);
        before = savedBytes();
        QVERIFY(c.addCustomer(QStringLiteral("Moss"), QStringLiteral("Kit"), 1));
        row("the file's customers", before, savedBytes(), campaignFileStatus);
        const QByteArray file = savedBytes();
        // This list has a fixed length, so no entry can be added to find it; its count is found by
        // its value of 28 followed by the first identifier.
        QTest::newRow("the file's start identifiers")
            << file << file.indexOf(hex("0000001c 00000064")) << ReadBack(campaignFileStatus);

        Order &order = *c.getOrder(0);
        before = streamRecord(order);
        order.addItem(full.tea, 1);
        row("lines of an order", before, streamRecord(order), recordOf<Order>());
        // Two separate lines are built, one before and one after the PLU gets its extra tax, so
        // that the second carries one more rate. They must agree in all else for the first
        // difference to fall on the count of the rates.
        before = streamRecord(OrderItem(full.tea, 1, &c));
        full.tea->addTax(full.eco);
        row("tax rates of an order line", before, streamRecord(OrderItem(full.tea, 1, &c)), recordOf<OrderItem>());
        Delivery &delivery = *c.getDelivery(0);
        before = streamRecord(delivery);
        delivery.addItem(full.flour, Quantity(1));
        row("lines of a delivery", before, streamRecord(delivery), recordOf<Delivery>());
        before = streamRecord(*full.coffee);
        full.coffee->addItem(full.salt, Quantity(1));
        row("items of a PLU", before, streamRecord(*full.coffee), recordOf<PLU>());
        before = streamRecord(*full.coffee);
        full.coffee->addTax(full.eco);
        row("taxes of a PLU", before, streamRecord(*full.coffee), recordOf<PLU>());
        before = streamRecord(*full.flour);
        full.flour->addTax(full.eco->getId());
        row("taxes of a product", before, streamRecord(*full.flour), recordOf<Product>());
        before = streamRecord(*full.setup);
        full.setup->addTax(full.eco);
        row("taxes of a service", before, streamRecord(*full.setup), recordOf<Service>());
        Discount &discount = *c.getDiscount(0);
        before = streamRecord(discount);
        const DiscountCondition condition(Amount(1), Amount(9));
        discount.addCondition(&condition);
        row("conditions of a discount", before, streamRecord(discount), recordOf<Discount>());
        before = streamRecord(discount);
        const DiscountAction action(full.setup, DiscountType::FixedRebate, &c);
        discount.addAction(&action);
        row("actions of a discount", before, streamRecord(discount), recordOf<Discount>());
        before = streamRecord(discount);
        const DiscountTrigger trigger(full.coffee, 1, &c);
        discount.addTrigger(&trigger);
        row("triggers of a discount", before, streamRecord(discount), recordOf<Discount>());

        // Lists of a fixed length: their count stands where the layout puts it.
        const QByteArray user = streamRecord(*full.ann);
        // The record ends with the flags, one byte each, and their count stands right before them.
        // Stepping back from the end by the flags and the four count bytes gives its offset.
        QTest::newRow("permissions of a user") << user << user.size() - 4 - Permissions::NumberOfPermissions
                                               << recordOf<User>();
        QTest::newRow("identifier prefixes") << streamRecord(*c.getCustomIDs()) << qsizetype(0)
                                             << recordOf<CustomIDs>();
        QTest::newRow("barcode kinds") << streamRecord(*c.getCodeTypes()) << qsizetype(0)
                                       << recordOf<BarcodeTypes>();
        POSLayout layout;
        before = streamRecord(layout);
        layout.addCategory(QStringLiteral("Drinks"), Qt::blue);
        row("pages of the point-of-sale layout", before, streamRecord(layout), recordOf<POSLayout>());
        POSCategory page;
        page.name = QStringLiteral("Drinks");
        before = streamRecord(page);
        page.positions.append(QPoint(1, 1));
        page.touches.append(POSTouch{ObjectType::PLU, full.coffee->getId()});
        const QByteArray pageTouches = streamRecord(page);
        QTest::newRow("positions of a point-of-sale page")
            << pageTouches << countBefore(before, pageTouches) << recordOf<POSCategory>();
        // Here the page has one position and one touch, and the touch is the last thing in the
        // record. Its count therefore stands four bytes before it, counted from the end. Comparing
        // with the empty page would find the count of positions instead, as that comes first.
        QTest::newRow("touches of a point-of-sale page")
            << pageTouches << pageTouches.size() - streamRecord(page.touches.first()).size() - 4
            << recordOf<POSCategory>();

        // A closed period: its expenses by kind, then the lists it took when it was closed.
        TimePeriod &winter = *c.getPreviousPeriod(0);
        // The text serves as a marker that can be found in the bytes. Streamed, it takes eight
        // bytes: a length of 4, then two characters of two bytes. The count of the expenses
        // follows directly, hence the 8 added to the position found.
        winter.setInformations(QStringLiteral("@@"));
        const QByteArray period = streamRecord(winter);
        QTest::newRow("expenses of a closed period")
            << period << period.indexOf(streamRecord(QStringLiteral("@@"))) + 8 << recordOf<TimePeriod>();
        const std::unique_ptr<Campaign> spring(Campaign::newCampaign_File(QStringLiteral("Spring"), QString()));
        // Closes the same spring campaign anew at each call, with the same number, name and dates,
        // so that the payment mode added between two calls makes the first difference.
        const auto closed = [&] {
            return streamRecord(TimePeriod(3, QStringLiteral("Spring"), &c, CampaignTestAccess::container(*spring),
                                           QDate(2024, 3, 1), QDate(2024, 5, 31)));
        };
        before = closed();
        QVERIFY(spring->addPaymentMode(QStringLiteral("Till")));
        row("payment modes of a closed period", before, closed(), recordOf<TimePeriod>());
    }
    void everyListCountIsChecked()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, countAt);
        QFETCH(ReadBack, read);
        // Rejects an offset that was not found, as well as one where four bytes would no longer
        // fit, before any byte is replaced.
        QVERIFY(countAt >= 0 && countAt + 4 <= bytes.size());
        // The untouched bytes must read well first; otherwise a refusal below could come from a
        // record that was unreadable to begin with.
        QCOMPARE(read(bytes), int(QDataStream::Ok));
        // A negative count, and one that the bytes left could never hold.
        for (const char *count : {"ffffffff", "80000000", "7fffffff"}) {
            QByteArray corrupt = bytes;
            corrupt.replace(countAt, 4, KelvorTest::hex(count));
            // ReadPastEnd would not do: that status would mean that the reader believed the count
            // and ran on until the bytes gave out. Corrupt data shows that it refused the count
            // itself.
            QVERIFY2(read(corrupt) == int(QDataStream::ReadCorruptData), count);
        }
    }

    void missingAndUnwritableFiles()
    {
        FileErrorCode code = FileErrorCode::NoError;
        containerOf(path("nowhere.kvl"), code);
        QCOMPARE(code, FileErrorCode::FileNotFound);
        // A folder exists but cannot be read as a file, so it must be told apart from a path where
        // nothing is.
        containerOf(m_dir.path(), code);
        QCOMPARE(code, FileErrorCode::FileNotAccessible);

        KelvorTest::FullCampaign full;
        QVERIFY(full.campaign->saveData(path("kept.kvl")));
        const QByteArray before = fileBytes(path("kept.kvl"));
        // Makes the campaign differ from the file on disk, so that the failed saves have a
        // modified mark to keep and the old file has contents that could be lost.
        full.campaign->setReportStyle(QStringLiteral("changed"));
        QVERIFY(full.campaign->isModified());
        QVERIFY(!full.campaign->saveData(path("no/such/folder/x.kvl")));
        QCOMPARE(full.campaign->getLastFileError(), FileErrorCode::FileNotAccessible);
        QVERIFY(full.campaign->isModified());
        bool saved = true;
        {
            const KelvorTest::ReadOnlyFolder readOnly(m_dir.path());
            // Without this check, a folder that still took files would make the save succeed and
            // point to the wrong cause.
            QVERIFY(readOnly.isReadOnly());
            saved = full.campaign->saveData(path("kept.kvl"));
        }
        QVERIFY(!saved);
        // A save that fails must not have emptied or shortened the file that was there: its bytes
        // equal those read before the attempt.
        QCOMPARE(fileBytes(path("kept.kvl")), before);
        QVERIFY(full.campaign->isModified());
    }

    void olderVersionsAreBroughtUpToDate_data()
    {
        QTest::addColumn<int>("version");
        // The versions lie mostly on both sides of a change in layout that the test tells apart,
        // for example 224 and 225 for payment modes, 230 and 231 for the rates of order lines, 240
        // and 241 for the currency.
        for (int v : {199, 201, 205, 209, 213, 220, 221, 223, 224, 225, 230, 231, 234, 240, 241,
                      242, 250, 260, 264, 266, 268, 269})
            QTest::newRow(qPrintable(QStringLiteral("version %1").arg(v))) << v;
    }
    // Builds a small file in the layout of the given version and opens it. The values in the file
    // are chosen so that a converted value and a stored one differ, which lets each check show
    // which path the reader took. Each list is a function that writes its records and returns how
    // many it wrote, and that number must match the records.
    void olderVersionsAreBroughtUpToDate()
    {
        QFETCH(int, version);
        const qint32 v = version;
        OldCampaignFile file(v);
        // The campaign refuses both permissions, while the user's own flags below grant
        // ManageCustomers. That flag then tells whether a user was given the campaign's set or
        // kept its own, and a granted price override can come from nowhere but the conversion.
        file.permissions.setPermission(false, PermissionType::ManageCustomers);
        file.permissions.setPermission(false, PermissionType::AllowPriceOverride);
        Permissions userPermissions = file.permissions;
        userPermissions.setPermission(true, PermissionType::ManageCustomers);
        if (v < 210) {
            file.lists[2] = [](QDataStream &out, qint32 version) {
                OldCampaignFile::oldProduct(out, version, 100, "Coffee", 1, 1.0, 2.5, {100, 101});
                OldCampaignFile::oldProduct(out, version, 101, "Tea", 2, 0.5, 1.25, {});
                OldCampaignFile::oldProduct(out, version, 102, "Cake", 2, 1.5, 3.0, {101});
                return 3;
            };
        } else {
            // From version 210 products and PLUs are separate lists, so the taxes and the selling
            // price are given with the PLU. The category list for PLUs holds the id 9, which no
            // product category here has, so a copied category would be noticed.
            file.lists[2] = [](QDataStream &out, qint32 version) {
                OldCampaignFile::product(out, version, 100, "Beans", 1.0, 2.5);
                return 1;
            };
            file.lists[18] = [](QDataStream &out, qint32 version) {
                OldCampaignFile::plu(out, version, 100, "Coffee", 2.5, {100, 101}, 100);
                return 1;
            };
            file.lists[19] = [](QDataStream &out, qint32 version) {
                OldCampaignFile::category(out, version, 9, "Drinks");
                return 1;
            };
        }
        file.lists[5] = [](QDataStream &out, qint32 version) {
            OldCampaignFile::category(out, version, 1, "Hot");
            OldCampaignFile::category(out, version, 2, "Cold");
            return 2;
        };
        file.lists[6] = [](QDataStream &out, qint32 version) {
            // The rate stored with the line, 1.25, differs from the 7.5 of the tax with the same
            // id, so the check of the rates below can tell which of the two was used.
            OldCampaignFile::order(out, version, 100, 100, 2, {{100, 1.25f}});
            return 1;
        };
        // Files before 225 have no payment modes, although the cash adjustments below are given
        // the mode 7 at all versions.
        if (v >= 225) {
            file.lists[9] = [](QDataStream &out, qint32) {
                OldCampaignFile::paymentMode(out, 7, "Card");
                return 1;
            };
        }
        file.lists[11] = [](QDataStream &out, qint32 version) {
            OldCampaignFile::tax(out, version, 100, "VAT", 7.5f);
            OldCampaignFile::tax(out, version, 101, "Luxury", 20.0f);
            return 2;
        };
        file.lists[16] = [](QDataStream &out, qint32 version) {
            OldCampaignFile::cashAdjustment(out, version, 1, 7);
            OldCampaignFile::cashAdjustment(out, version, 2, 7);
            return 2;
        };
        file.lists[12] = [userPermissions](QDataStream &out, qint32 version) {
            OldCampaignFile::user(out, version, 100, userPermissions);
            return 1;
        };
        QVERIFY(writeBytes(path("old.kvl"), file.bytes()));

        // Starts with an error, so that NoError must have been set by the reader.
        FileErrorCode code = FileErrorCode::BadFileFormat;
        auto c = containerOf(path("old.kvl"), code);
        QCOMPARE(code, FileErrorCode::NoError);
        // The conversion happens in memory during opening and does not count as a change by the
        // user.
        QVERIFY(!c->isModified());

        // Products and PLUs: before 210 each old record is a product and a PLU of one of it.
        const unsigned int products = v < 210 ? 3 : 1;
        QCOMPARE(c->getNumberOfObjects(ObjectType::Product), products);
        QCOMPARE(c->getNumberOfObjects(ObjectType::PLU), products);
        const auto *coffee = static_cast<const PLU *>(c->getObject(ObjectType::PLU, 0));
        QCOMPARE(coffee->getPriceSold(), Amount(2.5));
        QCOMPARE(coffee->getTaxIds(), (QList<uint>{100, 101}));
        QCOMPARE(coffee->getNumberOfItems(), 1u);
        QCOMPARE(coffee->getItem(0)->getProductId(), 100u);
        QCOMPARE(coffee->getItem(0)->getQuantity(), Quantity(1));
        const auto *first = static_cast<const Product *>(c->getObject(ObjectType::Product, 0));
        // The taxes of an old product record move to the PLU made from it: the PLU has 100 and
        // 101, the product has none.
        QCOMPARE(first->getNumberOfTaxes(), 0u);
        QCOMPARE(first->getBasePrice(), Amount(1.0));
        if (v < 210) {
            const auto *tea = static_cast<const Product *>(c->getObject(ObjectType::Product, 1));
            QCOMPARE(tea->getPriceSold(), Amount(1.25));
            QCOMPARE(tea->getSpecificID(), QStringLiteral("P-101"));
        }

        // PLU categories: before 210 copies of the product categories; no discount list.
        const unsigned int pluCats = v < 210 ? 2 : 1;
        QCOMPARE(c->getNumberOfObjects(ObjectType::PLUCat), pluCats);
        const auto *pluCat = static_cast<const PLUCat *>(c->getObject(ObjectType::PLUCat, 0));
        QCOMPARE(pluCat->getId(), v < 210 ? 1u : 9u);
        if (v < 210)
            QCOMPARE(pluCat->getInformations(), QStringLiteral("shelf Hot"));
        QCOMPARE(c->getNumberOfObjects(ObjectType::Discount), 0u);

        // Order lines: prices before 210 come from the PLU, rates up to 230 from the taxes.
        const auto *line = static_cast<const Order *>(c->getObject(ObjectType::Order, 0))->itemAt(0);
        QCOMPARE(line->getUnitAmount(), v < 210 ? Amount(2.5) : Amount(9.99));
        // Up to 230 the rates are looked up by the tax ids of the PLU, which gives 7.5 for 100 and
        // 20 for 101. From 231 the line's own stored rate is kept, even where the tax now has
        // another.
        const OrderItem::TaxRates rates = v <= 230
            ? OrderItem::TaxRates{{100, 7.5f}, {101, 20.0f}}
            : OrderItem::TaxRates{{100, 1.25f}};
        QCOMPARE(line->getTaxRates(), rates);
        QCOMPARE(line->getCampaign(), c->getCampaign());

        // Cash adjustments before 225 get a "Cash" payment mode made for them.
        QCOMPARE(c->getNumberOfObjects(ObjectType::PaymentMode), 1u);
        const auto *mode = static_cast<const PaymentMode *>(c->getObject(ObjectType::PaymentMode, 0));
        QCOMPARE(mode->getName(), v < 225 ? QStringLiteral("Cash") : QStringLiteral("Card"));
        // Both adjustments must name the mode that exists. Before 225 that is one mode made for
        // the two of them, not one for each.
        for (unsigned int i = 0; i < 2; ++i)
            QCOMPARE(static_cast<const CashAdjustment *>(c->getObject(ObjectType::CashAdjustment, i))
                         ->getPaymentModeId(),
                     mode->getId());

        // Users: the campaign's permissions before 220, price override granted below 264.
        const auto *user = static_cast<const User *>(c->getObject(ObjectType::User, 0));
        QCOMPARE(user->getPermissions()->getPermission(PermissionType::ManageCustomers), v >= 220);
        QCOMPARE(user->getPermissions()->getPermission(PermissionType::AllowPriceOverride), v < 264);

        // The header.
        QCOMPARE(c->getCampaignName(), QStringLiteral("Old fair"));
        const Currency *currency = c->getCurrency();
        // Up to 240 the file yields just a sign and, from 213, its position; the id, the name and
        // the empty code are filled in by the reader. For 209 the position falls back to
        // SignBefore, for 213 it is SignAfter.
        if (v <= 240) {
            QCOMPARE(currency->getId(), 100u);
            QCOMPARE(currency->getName(), QStringLiteral("Unknown"));
            QCOMPARE(currency->getISOCode(), QString());
            QCOMPARE(currency->getSign(), QStringLiteral("$"));
            QCOMPARE(currency->getSignPosition(), v >= 213 ? Currency::SignAfter : Currency::SignBefore);
        } else {
            QCOMPARE(currency->getISOCode(), QStringLiteral("GBP"));
            QCOMPARE(currency->getSign(), QStringLiteral("£"));
        }
        // Below the version that first stores a flag, the expected value is that of a fresh
        // container: vendor login and name modification granted, the other three refused.
        QCOMPARE(c->allowModifIfDelivered(), v >= 221);
        QCOMPARE(c->allowVendorLogin(), v < 221);
        QCOMPARE(c->allowNameModification(), v < 223);
        QCOMPARE(c->allowIDModification(), v >= 223);
        QCOMPARE(c->allowSellingProducts(), v >= 266);
        QVERIFY(!c->isPXNEnabled());
        QCOMPARE(c->getLoginLogs().size(), v >= 222 ? 1 : 0);
        QCOMPARE(c->getCreationDate(), v >= 225 ? QDate(2009, 5, 17) : QDate());
        QCOMPARE(c->getStartID(ObjectType::Order), v >= 242 ? 206u : 100u);
        if (v == 234)
            QCOMPARE(c->getPOSLayout()->name(), QStringLiteral("Till"));
        QCOMPARE(c->getPermissions()->getPermission(PermissionType::ManageCustomers), false);
    }

    // Administrators and visitors show no flags but keep them: the conversions of older
    // files reach their kept flags too (the grant below 264 once followed a null pointer).
    void usersOfEveryLevelAreBroughtUpToDate_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("level");
        // The versions are the neighbours of two changes: at 220 users get flags of their own, and
        // at 264 the price override is no longer granted by the conversion. With three levels that
        // makes 15 rows.
        for (int v : {219, 220, 221, 263, 264})
            for (int level : {0, 1, 2})
                QTest::newRow(qPrintable(QStringLiteral("version %1, level %2").arg(v).arg(level))) << v << level;
    }
    void usersOfEveryLevelAreBroughtUpToDate()
    {
        QFETCH(int, version);
        QFETCH(int, level);
        OldCampaignFile file(version);
        file.permissions.setPermission(false, PermissionType::AllowPriceOverride);
        file.permissions.setPermission(false, PermissionType::ManageVendors);
        Permissions own = file.permissions;
        own.setPermission(true, PermissionType::ManageVendors);
        // The user record is written by hand because the level has to vary. The order is fixed:
        // common part, first name, login, level, then the flags where the version has them.
        file.lists[12] = [own, level](QDataStream &out, qint32 v) {
            OldCampaignFile::common(out, 100, QStringLiteral("Ames"));
            LoginInfos login;
            login.setLogin(QStringLiteral("ann"));
            out << QStringLiteral("Ann") << login << qint32(level);
            if (v >= 220)
                out << own;
            return 1;
        };
        QVERIFY(writeBytes(path("levels.kvl"), file.bytes()));

        FileErrorCode code = FileErrorCode::BadFileFormat;
        auto c = containerOf(path("levels.kvl"), code);
        QCOMPARE(code, FileErrorCode::NoError);
        const auto *user = static_cast<const User *>(c->getObject(ObjectType::User, 0));
        QCOMPARE(int(user->getType()), level);
        // Level 1 alone shows its flags; the getter returns null for the other two, so callers
        // must check before they use the pointer.
        QCOMPARE(user->getPermissions() != nullptr, level == 1);
        // The record ends with the kept flags: a count, then one byte per flag.
        Permissions kept;
        // The kept flags of levels 0 and 2 cannot be reached through the getter, so the record is
        // streamed and its tail read back. The tail is the four-byte count and one byte per flag.
        QDataStream flags(KelvorTest::streamRecord(*user).right(4 + Permissions::NumberOfPermissions));
        flags.setVersion(QDataStream::Qt_4_5);
        flags >> kept;
        QCOMPARE(flags.status(), QDataStream::Ok);
        QCOMPARE(kept.getPermission(PermissionType::ManageVendors), version >= 220);
        QCOMPARE(kept.getPermission(PermissionType::AllowPriceOverride), version < 264);
    }

    // Follows a link file, which names a database instead of holding a campaign: what is saved,
    // what an older one may contain, and which files are refused. Its marker 0x00031d59 differs
    // from that of a campaign file, so each loader turns the other's files away with 200.
    void linkFiles()
    {
        FileErrorCode code = FileErrorCode::NoError;
        auto container = containerOf(QString(), code);
        container->setCampaignName(QStringLiteral("Shared fair"));
        DBInfos infos;
        infos.setHost(QStringLiteral("db.example.org"));
        infos.setDatabase(QStringLiteral("fair"));
        infos.setUser(QStringLiteral("kelvor"));
        infos.setPassword(QStringLiteral("s3cret"));
        infos.setPort(3307);
        CampaignDatabase database(infos, StorageFormat::MySQLDatabase);
        QCOMPARE(FileAccess::saveDBFile(path("link.kvl"), container.get(), &database), 0);
        const QByteArray bytes = fileBytes(path("link.kvl"));
        // The search uses the password as a stream would write it, with its length and two bytes
        // per character. A search for plain one-byte text would find nothing even if the password
        // were there.
        QVERIFY(!bytes.contains(KelvorTest::streamRecord(QStringLiteral("s3cret"))));
        // The file tells where the database is and who logs in, so on disk neither the group nor
        // others may read it.
        QCOMPARE(QFileInfo(path("link.kvl")).permissions()
                     & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        DBInfos read;
        QCOMPARE(FileAccess::loadDBFile(path("link.kvl"), read), 0);
        QCOMPARE(read.getHost(), infos.getHost());
        QCOMPARE(read.getDatabase(), infos.getDatabase());
        QCOMPARE(read.getUser(), infos.getUser());
        QCOMPARE(read.getPassword(), QString());
        QCOMPARE(read.getPort(), 3307);

        // An old link file that holds a password still opens with it.
        QByteArray old;
        QDataStream out(&old, QIODevice::WriteOnly);
        // The two integers go out before the stream version is set, which makes no difference, as
        // integers are encoded alike in all versions. 204121 is 0x31d59, the marker of a link
        // file, and 200 is the one version accepted.
        out << qint32(204121) << qint32(200);
        out.setVersion(QDataStream::Qt_4_5);
        out << QStringLiteral("Old name") << infos;
        QVERIFY(writeBytes(path("oldlink.kvl"), old));
        QCOMPARE(FileAccess::loadDBFile(path("oldlink.kvl"), read), 0);
        QCOMPARE(read.getPassword(), QStringLiteral("s3cret"));

        // Returns the loader's code if the infos passed in were left alone and -1 if the host was
        // overwritten, so one comparison checks both the refusal and that nothing was half filled
        // in.
        const auto refused = [&](const QByteArray &p_bytes) {
            DBInfos untouched;
            untouched.setHost(QStringLiteral("kept"));
            writeBytes(path("bad.kvl"), p_bytes);
            const int result = FileAccess::loadDBFile(path("bad.kvl"), untouched);
            return untouched.getHost() == QStringLiteral("kept") ? result : -1;
        };
        // 0xc7 is 199 and 0xc9 is 201, the neighbours of version 200 on either side. The two rows
        // after them are a campaign file and a link file cut within its last bytes.
        QCOMPARE(refused(KelvorTest::hex("0003 1d59 0000 00c7")), 201);
        QCOMPARE(refused(KelvorTest::hex("0003 1d59 0000 00c9")), 202);
        QCOMPARE(refused(KelvorTest::hex("0003 1d57 0000 010e")), 200);
        QCOMPARE(refused(old.left(old.size() - 2)), 200);
        DBInfos none;
        QCOMPARE(FileAccess::loadDBFile(path("absent.kvl"), none), 100);
    }

    void defaultUnits_data()
    {
        QTest::addColumn<unsigned int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<UnitType>("type");
        QTest::addColumn<float>("factor");
        // The factor is how many base units one of this unit makes. Litre is the base for volume,
        // so a cubic metre has 1000 and a metric cup 0.25; a dozen is 12 of Each. The name doubles
        // as the row's name, and the texts are UTF-8 because of signs such as ².
        const auto row = [](unsigned int id, const char *name, const char *abbreviation,
                            UnitType type, float factor) {
            QTest::newRow(name) << id << QString::fromUtf8(name) << QString::fromUtf8(abbreviation)
                                << type << factor;
        };
        row(1000, "Each", "each", UnitType::Each, 1.0f);
        row(1001, "Metre", "m", UnitType::Length, 1.0f);
        row(1002, "Square Metre", "m²", UnitType::Surface, 1.0f);
        row(1003, "Litre", "L", UnitType::Volume, 1.0f);
        row(1004, "Kilogram", "kg", UnitType::Mass, 1.0f);
        row(1010, "Centimeter", "cm", UnitType::Length, 0.01f);
        row(1011, "Foot", "ft", UnitType::Length, 0.3048f);
        row(1012, "Inch", "in", UnitType::Length, 0.0254f);
        row(1020, "Square Inch", "in²", UnitType::Surface, 0.00064516f);
        row(1021, "Square Foot", "ft²", UnitType::Surface, 0.09290304f);
        row(1030, "Cubic Metre", "m³", UnitType::Volume, 1000.0f);
        row(1031, "Cubic Foot", "ft³", UnitType::Volume, 28.316846592f);
        row(1032, "US Gallon", "gal", UnitType::Volume, 3.785411784f);
        row(1033, "Imperial Gallon", "gal", UnitType::Volume, 4.54609f);
        row(1034, "Fluid ounce", "fl oz", UnitType::Volume, 0.0295735295625f);
        row(1035, "Metric cup", "c", UnitType::Volume, 0.25f);
        row(1036, "Pint", "pt", UnitType::Volume, 0.473176473f);
        row(1037, "Milliliter", "mL", UnitType::Volume, 0.001f);
        row(1040, "Gram", "g", UnitType::Mass, 0.001f);
        row(1041, "Ounce", "oz", UnitType::Mass, 0.028349523125f);
        row(1042, "Pound", "lb", UnitType::Mass, 0.45359237f);
        row(1050, "Dozen", "12-pack", UnitType::Each, 12.0f);
        row(1051, "Half-dozen", "6-pack", UnitType::Each, 6.0f);
    }
    // A file that stores no unit relies on these, in this order.
    void defaultUnits()
    {
        QFETCH(unsigned int, id);
        QFETCH(QString, name);
        QFETCH(QString, abbreviation);
        QFETCH(UnitType, type);
        QFETCH(float, factor);
        FileErrorCode code = FileErrorCode::NoError;
        auto container = containerOf(QString(), code);
        QCOMPARE(container->getNumberOfDefaultUnits(), 23);
        QCOMPARE(container->getNumberOfObjects(ObjectType::Unit), 23u);
        const Unit *unit = nullptr;
        // Looks the unit up by id and stops at the first match; a missing id leaves the pointer
        // null, which is checked before it is used.
        for (unsigned int i = 0; i < 23 && !unit; ++i) {
            const auto *candidate = static_cast<const Unit *>(container->getObject(ObjectType::Unit, i));
            if (candidate->getId() == id)
                unit = candidate;
        }
        QVERIFY(unit);
        QCOMPARE(unit->getName(), name);
        QCOMPARE(unit->getAbbreviation(), abbreviation);
        QCOMPARE(unit->getType(), type);
        // QCOMPARE allows floats a small relative difference, so this does not demand identical
        // bits.
        QCOMPARE(unit->getConversionFactorToBase(), factor);
    }

    // Opens nothing, as the path is empty: the code says FileNotFound, yet the container is
    // complete and unmodified. These values also stand in for flags that older files do not store,
    // so changing one changes how such files open.
    void containerDefaults()
    {
        FileErrorCode code = FileErrorCode::NoError;
        auto c = containerOf(QString(), code);
        QCOMPARE(code, FileErrorCode::FileNotFound);
        QVERIFY(!c->isModified());
        QCOMPARE(c->getCampaignName(), QString());
        QCOMPARE(c->getReportStyle(), QString());
        QVERIFY(!c->getCreationDate().isValid());
        QVERIFY(c->getLoginLogs().isEmpty());
        QVERIFY(!c->allowModifIfDelivered());
        QVERIFY(c->allowVendorLogin());
        QVERIFY(c->allowNameModification());
        QVERIFY(!c->allowIDModification());
        QVERIFY(!c->allowSellingProducts());
        QVERIFY(!c->isPXNEnabled());
        for (int type = 0; type < NumberOfObjectTypes; ++type)
            QCOMPARE(c->getStartID(intToObjectType(uint(type))), 100u);
        for (int type = 0; type < NumberOfObjectTypes; ++type) {
            // Units are left out of the check for empty lists because the 23 default ones are
            // there from the start.
            if (type != objectTypeToInt(ObjectType::Unit))
                QCOMPARE(c->getNumberOfObjects(intToObjectType(uint(type))), 0u);
        }
    }

    // The connected functions run inside the setter, since sender and receiver live in the same
    // thread, and note the modified state at that moment. A setter that signalled first and marked
    // afterwards would leave the note false, although the container ends up modified.
    void settersMarkTheCampaignBeforeTheySignal()
    {
        FileErrorCode code = FileErrorCode::NoError;
        auto c = containerOf(QString(), code);
        bool modifiedWhenSignalled = false;
        connect(c.get(), &AbstractDataContainer::customIDsChanged, this,
                [&] { modifiedWhenSignalled = c->isModified(); });
        connect(c.get(), &AbstractDataContainer::currencyChanged, this,
                [&] { modifiedWhenSignalled = c->isModified(); });
        const CustomIDs ids;
        c->setCustomIDs(&ids);
        QVERIFY(modifiedWhenSignalled);
        c->setModified(false);
        // Both the mark and the note are reset; otherwise the result of the first setter would let
        // the second pass.
        modifiedWhenSignalled = false;
        const Currency currency;
        c->setCurrency(&currency);
        QVERIFY(modifiedWhenSignalled);

        c->setModified(false);
        c->setPXNState(true);
        // Turning this state on has no effect in a file campaign: it stays off and the container
        // is not marked as modified.
        QVERIFY(!c->isPXNEnabled() && !c->isModified());
        QSignalSpy removed(c.get(), &AbstractDataContainer::objectRemoved);
        // The valid indexes are 0 to 22, so 23 is the first beyond the end. The call returns
        // false, sends no signal and leaves the mark alone.
        QVERIFY(!c->removeObject(ObjectType::Unit, 23));
        QVERIFY(!c->isModified() && removed.isEmpty());
        c->addLoginLog(QStringLiteral("line"));
        QVERIFY(c->isModified());
    }

    void savingElsewhereKeepsTheCampaignsPath()
    {
        KelvorTest::FullCampaign full;
        FileErrorCode code = FileErrorCode::NoError;
        FileDataContainer container(path("own.kvl"), nullptr, &code);
        container.setCampaignName(QStringLiteral("Own"));
        QVERIFY(container.saveData(path("copy.kvl"), &code));
        QCOMPARE(code, FileErrorCode::NoError);
        QVERIFY(!container.isModified());
        // The copy clears the modified mark but does not become the campaign's file: the own path
        // stays, and nothing has been written there yet.
        QCOMPARE(container.getPathCampaign(), path("own.kvl"));
        QVERIFY(!QFile::exists(path("own.kvl")));
        // An empty path means the container's own one, and the error code may be left out with a
        // null pointer. The bytes equal those of the copy, so the path is not part of what is
        // stored.
        QVERIFY(container.saveData(QString(), nullptr));
        QCOMPARE(fileBytes(path("own.kvl")), fileBytes(path("copy.kvl")));

        container.setCampaignName(QStringLiteral("Changed"));
        // Writes just the eight-byte header over the file and leaves the campaign in memory as it
        // was. The new name is then in memory but not on disk, so the container still counts as
        // modified.
        QCOMPARE(container.createNewCampaignFile(), FileErrorCode::NoError);
        QCOMPARE(fileBytes(path("own.kvl")).size(), 8);
        QCOMPARE(container.getCampaignName(), QStringLiteral("Changed"));
        QVERIFY(container.isModified());
    }

    void openingWithoutCreationDateTakesTheEarliestOperation()
    {
        KelvorTest::FullCampaign full;
        QVERIFY(full.campaign->saveData(path("dated.kvl")));
        QByteArray bytes = fileBytes(path("dated.kvl"));
        // The creation date stands just before the 28 start identifiers.
        const qsizetype starts = bytes.indexOf(KelvorTest::hex("0000 001c 0000 0064"));
        // At the Qt_4_5 stream version a date is a four-byte day number, and zero reads back as an
        // invalid date. The file keeps its length, and the rest of it stays readable.
        bytes.replace(starts - 4, 4, KelvorTest::hex("0000 0000"));
        QVERIFY(writeBytes(path("undated.kvl"), bytes));
        std::unique_ptr<Campaign> read(Campaign::openCampaign_File(path("undated.kvl")));
        QCOMPARE(read->getLastFileError(), FileErrorCode::NoError);
        QCOMPARE(read->getCreationDate(), QDate(2024, 2, 28));
        // The date was worked out while opening and is not in the file, so the campaign counts as
        // modified until it is saved.
        QVERIFY(read->isModified());
    }
};

KELVOR_TEST(TestCampaignFile)

// Opening a link file connects to the server it names, with the password the program asks
// for (the file keeps none).
class TestDatabaseLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passwords_data()
    {
        QTest::addColumn<bool>("rightPassword");
        QTest::newRow("the account's password") << true;
        QTest::newRow("a wrong password") << false;
    }
    void passwords()
    {
        QFETCH(bool, rightPassword);
        DBInfos infos;
        QString error;
        // The account comes from the test server; without one the test stops here and shows the
        // message it was given.
        QVERIFY2(KelvorTest::TestDatabase::serverInfos(infos, error), qPrintable(error));
        QTemporaryDir dir;
        FileErrorCode code = FileErrorCode::NoError;
        FileDataContainer container(QString(), nullptr, &code);
        CampaignDatabase database(infos, StorageFormat::MySQLDatabase);
        const QString path = dir.filePath(QStringLiteral("link.kvl"));
        QCOMPARE(FileAccess::saveDBFile(path, &container, &database), 0);

        // The saved link file has no password, so it has to be handed to the campaign separately.
        const QString password = rightPassword ? infos.getPassword() : QStringLiteral("wrong");
        std::unique_ptr<Campaign> campaign(new Campaign(path, password));
        // The server's own database holds no campaign: the right password gets past the
        // connection and no further. A whole campaign opening from its link file is a test
        // of the database campaigns.
        QCOMPARE(campaign->getLastFileError(),
                 rightPassword ? FileErrorCode::DatabaseDoesNotExist : FileErrorCode::DatabaseNotAccessible);
        // The database object exists even after a failed connection, so the storage format and the
        // error text can still be asked for.
        QVERIFY(campaign->getDatabase());
        QCOMPARE(campaign->getStorageFormat(), StorageFormat::MySQLDatabase);
        // The server itself sends this text when it rejects a login. It tells a wrong password
        // from a server that could not be reached, which the file error code alone might not.
        QCOMPARE(campaign->getLastDBError().contains(QStringLiteral("Access denied")), !rightPassword);
    }
};

KELVOR_TEST(TestDatabaseLink, mariadb)

} // namespace CampaignFileTests
#include "tst_campaignfile.moc"
