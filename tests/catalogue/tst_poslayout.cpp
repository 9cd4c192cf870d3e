/*
 * Checks the touch grid of a point-of-sale layout: its editing operations, its stream records and
 * database blobs, and the copy that a campaign keeps. One index addresses the pages: it runs
 * through the categories and ends with the discount screen at categoryCount(), so adding or
 * removing a category moves the discount screen's index. The tests start from small layouts built
 * by the helpers, and a refused operation is checked by comparing the layout with a copy taken
 * before. The record tests pin exact bytes, then read them back under several data versions, and
 * feed in damaged data that must change nothing.
 */
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/poslayout.h"
#include "support/campaigntestaccess.h"
#include "support/recordbytes.h"
#include "support/testregistry.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTest>

namespace POSLayoutTests {

using namespace KELVOR;
using KelvorTest::hex;
using KelvorTest::streamRecord;

namespace {

POSTouch touch(ObjectType p_type, quint32 p_id)
{
    return POSTouch{p_type, p_id};
}

// A 3 × 4 grid with two category pages: Drinks (0), Food (1); the discount screen is 2.
POSLayout twoPages()
{
    // Rows come first, then columns, so the last cell of a page is row 2, column 3.
    POSLayout layout(3, 4, QStringLiteral("Main"));
    layout.addCategory(QStringLiteral("Drinks"), QColor(Qt::blue));
    layout.addCategory(QStringLiteral("Food"), QColor(Qt::green));
    return layout;
}

// Two pages and the discount screen of a 4 × 4 grid with a touch in every cell (PLU id
// 100 + 10 × row + column, discounts the same), and a second touch in the corner cell.
POSLayout fullGrid()
{
    POSLayout layout(4, 4, QStringLiteral("Full"));
    layout.addCategory(QStringLiteral("A"), QColor(Qt::red));
    layout.addCategory(QStringLiteral("B"), QColor(Qt::yellow));
    // The loop runs up to and including categoryCount(), because that index is the discount
    // screen.
    for (uint index = 0; index <= layout.categoryCount(); ++index) {
        // A page takes only touches that suit it: discounts belong on the discount screen and are
        // refused on category pages, where PLUs go.
        const ObjectType type = index < layout.categoryCount() ? ObjectType::PLU : ObjectType::Discount;
        for (uint row = 0; row < 4; ++row) {
            for (uint column = 0; column < 4; ++column)
                layout.setTouch(index, row, column, touch(type, 100 + 10 * row + column));
        }
        // This cell already holds id 133, so 999 lines up behind it and each page ends with 17
        // touches in 16 cells.
        layout.setTouch(index, 3, 3, touch(type, 999));
    }
    return layout;
}

// A layout with something in every field, for the records.
POSLayout richLayout()
{
    // The four touches have different ids, so a test can ask for the right id with the wrong type
    // and expect a no.
    POSLayout layout = twoPages();
    layout.setTouch(0, 0, 1, touch(ObjectType::PLU, 7));
    layout.setTouch(0, 2, 3, touch(ObjectType::Service, 8));
    layout.setTouch(1, 1, 0, touch(ObjectType::PLU, 9));
    layout.setTouch(2, 2, 2, touch(ObjectType::Discount, 4));
    return layout;
}

// The record of an empty discount screen: no name, an invalid colour, no cells.
const char *const EMPTY_PAGE = "ffffffff  00 ffff 0000 0000 0000 0000  00000000  00000000";

// Keeps what is needed of the stream after the reading function has returned and its stream is
// gone.
struct ReadResult
{
    QDataStream::Status status;
    bool atEnd;
};

// The target is the caller's own object and isn't reset here, so it can be given a data version or
// existing contents beforehand.
template <class T>
ReadResult readRecord(const QByteArray &p_bytes, T &p_value)
{
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    in >> p_value;
    // Both are taken after the read: status tells whether it succeeded, atEnd whether it used up
    // all the bytes.
    return {in.status(), in.atEnd()};
}

} // namespace

} // namespace POSLayoutTests

namespace QTest {

// QCOMPARE prints values through QTest::toString(), so this must stand in that namespace and
// before the first comparison of touches. QTest releases the text with delete[], which fits the
// memory that qstrdup() hands out.
template <>
char *toString(const KELVOR::POSTouch &p_touch)
{
    return qstrdup(QByteArray::number(KELVOR::objectTypeToInt(p_touch.type)) + ':'
                   + QByteArray::number(p_touch.id));
}

} // namespace QTest

namespace POSLayoutTests {

/** The grid operations of the point-of-sale layout. */
class TestPOSLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newLayoutIsEmpty()
    {
        for (const POSLayout &layout : {POSLayout(), POSLayout(5, 6, QStringLiteral("Bar"))}) {
            // Without categories the discount screen has index 0. That is why category(0) is null
            // while touchAt(0, 0, 0) asks a real but empty page.
            QCOMPARE(layout.categoryCount(), 0u);
            QVERIFY(layout.category(0) == nullptr);
            // Index 0 is the discount screen, which holds nothing yet.
            QVERIFY(layout.touchAt(0, 0, 0) == nullptr);
            QCOMPARE(layout.discountScreen(), POSCategory());
            QVERIFY(!layout.discountScreen().color.isValid());
            QCOMPARE(layout.getDataVersion(), CurrentDataVersion);
        }
        const POSLayout sized(5, 6, QStringLiteral("Bar"));
        QCOMPARE(sized.rowCount(), 5u);
        QCOMPARE(sized.columnCount(), 6u);
        QCOMPARE(sized.name(), QStringLiteral("Bar"));
        // A default layout has a grid of no rows, so no cell in it could take a touch.
        QCOMPARE(POSLayout().rowCount(), 0u);
        QVERIFY(POSLayout().name().isEmpty());
    }

    void setTouch_data()
    {
        QTest::addColumn<uint>("index");
        QTest::addColumn<uint>("row");
        QTest::addColumn<uint>("column");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("accepted");
        // The types travel through the table as int and are turned back by intToObjectType() in
        // the test.
        const int plu = int(ObjectType::PLU);
        const int service = int(ObjectType::Service);
        const int discount = int(ObjectType::Discount);
        QTest::newRow("PLU on a category page") << 0u << 0u << 0u << plu << true;
        // Valid places on twoPages() are index 0 to 2, row 0 to 2 and column 0 to 3. The rejected
        // rows below that fail on position step just one past these ends.
        QTest::newRow("service in the last cell of the last page") << 1u << 2u << 3u << service << true;
        QTest::newRow("discount on the discount screen") << 2u << 1u << 1u << discount << true;
        QTest::newRow("PLU on the discount screen") << 2u << 0u << 0u << plu << false;
        QTest::newRow("discount on a category page") << 0u << 0u << 0u << discount << false;
        QTest::newRow("customer on a category page") << 0u << 0u << 0u << int(ObjectType::Customer) << false;
        QTest::newRow("row equal to the row count") << 0u << 3u << 0u << plu << false;
        QTest::newRow("column equal to the column count") << 0u << 0u << 4u << plu << false;
        QTest::newRow("page beyond the discount screen") << 3u << 0u << 0u << discount << false;
    }

    void setTouch()
    {
        QFETCH(uint, index);
        QFETCH(uint, row);
        QFETCH(uint, column);
        QFETCH(int, type);
        QFETCH(bool, accepted);
        POSLayout layout = twoPages();
        const POSLayout before = layout;
        const POSTouch placed = touch(intToObjectType(uint(type)), 42);

        QCOMPARE(layout.setTouch(index, row, column, placed), accepted);
        // A refusal must be complete: no trace of the touch in a page, no change to the grid.
        if (!accepted) {
            QCOMPARE(layout, before);
            return;
        }
        QVERIFY(layout.touchAt(index, row, column));
        QCOMPARE(*layout.touchAt(index, row, column), placed);
        const POSCategory &page = index < layout.categoryCount() ? *layout.category(index)
                                                                 : layout.discountScreen();
        // A position is a point with x as the column and y as the row, the reverse of the argument
        // order: row 2, column 3 is stored as QPoint(3, 2).
        QCOMPARE(page.positions, QList<QPoint>{QPoint(int(column), int(row))});
        QCOMPARE(page.touches, QList<POSTouch>{placed});
    }

    void secondTouchInACellWaitsBehindTheFirst()
    {
        POSLayout layout = twoPages();
        const POSTouch first = touch(ObjectType::PLU, 1);
        const POSTouch second = touch(ObjectType::Service, 2);
        QVERIFY(layout.setTouch(0, 1, 2, first));
        QVERIFY(layout.setTouch(0, 1, 2, second));
        // Both touches are stored, each with its own entry for the same cell, and touchAt()
        // answers with the one placed first.
        QCOMPARE(layout.category(0)->touches.size(), 2);
        QCOMPARE(*layout.touchAt(0, 1, 2), first);

        // Clearing takes away the front touch alone, so the waiting one moves up. A cell with two
        // touches needs two calls, and a third returns false because nothing is left.
        QVERIFY(layout.clearTouch(0, 1, 2));
        QCOMPARE(*layout.touchAt(0, 1, 2), second);
        QVERIFY(layout.clearTouch(0, 1, 2));
        QVERIFY(layout.touchAt(0, 1, 2) == nullptr);
        QVERIFY(!layout.clearTouch(0, 1, 2));
    }

    void clearTouchRefuses_data()
    {
        // The test places a touch at row 1, column 1 of page 0 and of the discount screen, page 2.
        // Each row here points somewhere else.
        QTest::addColumn<uint>("index");
        QTest::addColumn<uint>("row");
        QTest::addColumn<uint>("column");
        QTest::newRow("empty cell") << 0u << 0u << 0u;
        QTest::newRow("row outside the grid") << 0u << 3u << 1u;
        QTest::newRow("column outside the grid") << 0u << 1u << 4u;
        QTest::newRow("the same cell on the other page") << 1u << 1u << 1u;
        QTest::newRow("page beyond the discount screen") << 3u << 1u << 1u;
    }

    void clearTouchRefuses()
    {
        QFETCH(uint, index);
        QFETCH(uint, row);
        QFETCH(uint, column);
        POSLayout layout = twoPages();
        QVERIFY(layout.setTouch(0, 1, 1, touch(ObjectType::PLU, 5)));
        QVERIFY(layout.setTouch(2, 1, 1, touch(ObjectType::Discount, 5)));
        const POSLayout before = layout;
        QVERIFY(!layout.clearTouch(index, row, column));
        QCOMPARE(layout, before);
    }

    void shrinkingDropsTheTouchesOutside_data()
    {
        QTest::addColumn<bool>("columns");
        QTest::addColumn<uint>("count");
        QTest::newRow("columns 4 to 2") << true << 2u;
        // Zero is an accepted size: every touch goes, but the pages themselves remain.
        QTest::newRow("columns 4 to 0") << true << 0u;
        QTest::newRow("rows 4 to 3") << false << 3u;
        QTest::newRow("rows 4 to 1") << false << 1u;
        QTest::newRow("growing columns keeps every touch") << true << 6u;
        QTest::newRow("growing rows keeps every touch") << false << 5u;
    }

    void shrinkingDropsTheTouchesOutside()
    {
        QFETCH(bool, columns);
        QFETCH(uint, count);
        POSLayout layout = fullGrid();
        if (columns)
            layout.setColumnCount(count);
        else
            layout.setRowCount(count);

        // The dimension that wasn't changed keeps its 4, so the checks below can treat both kinds
        // of resizing alike.
        const uint rows = columns ? 4u : count;
        const uint cols = columns ? count : 4u;
        QCOMPARE(layout.rowCount(), rows);
        QCOMPARE(layout.columnCount(), cols);
        for (uint index = 0; index <= layout.categoryCount(); ++index) {
            const POSCategory &page = index < layout.categoryCount() ? *layout.category(index)
                                                                     : layout.discountScreen();
            // Positions and touches are parallel lists, entry i of one belonging to entry i of the
            // other. Dropping an entry from just one of them would shift later touches into wrong
            // cells.
            QCOMPARE(page.positions.size(), page.touches.size());
            for (const QPoint &cell : page.positions)
                QVERIFY2(uint(cell.x()) < cols && uint(cell.y()) < rows, "a touch outside the grid");
            // Every cell kept inside the new grid still holds its touch.
            const uint keptRows = qMin(rows, 4u);
            const uint keptColumns = qMin(cols, 4u);
            // The corner cell at row 3, column 3 holds two touches, and it survives only if
            // neither dimension falls below 4.
            const bool cornerKept = keptRows == 4 && keptColumns == 4;
            // Cutting the columns to 2 leaves 4 × 2 = 8 touches. Growing to 6 columns leaves 16 +
            // 1 = 17, since the new cells are empty.
            QCOMPARE(uint(page.touches.size()), keptRows * keptColumns + (cornerKept ? 1 : 0));
            // In a corner that was kept, 133 must still be in front of 999, so resizing may not
            // change the order of the touches.
            for (uint row = 0; row < keptRows; ++row) {
                for (uint column = 0; column < keptColumns; ++column)
                    QCOMPARE(layout.touchAt(index, row, column)->id, 100 + 10 * row + column);
            }
        }
    }

    void removingACategoryMovesTheLaterPagesDown()
    {
        POSLayout layout = twoPages();
        QVERIFY(layout.setTouch(1, 0, 0, touch(ObjectType::PLU, 3)));
        QVERIFY(layout.setTouch(2, 0, 0, touch(ObjectType::Discount, 4)));

        // Food moves from index 1 to 0 and the discount screen from 2 to 1, each with its touches.
        // An index kept from before the removal would now point to another page.
        QVERIFY(layout.removeCategory(0));
        QCOMPARE(layout.categoryCount(), 1u);
        QCOMPARE(layout.category(0)->name, QStringLiteral("Food"));
        QCOMPARE(layout.touchAt(0, 0, 0)->id, 3u);
        QCOMPARE(*layout.touchAt(1, 0, 0), touch(ObjectType::Discount, 4));
        // Index 1 is now the discount screen, which cannot be removed.
        QVERIFY(!layout.removeCategory(1));
        QVERIFY(layout.category(1) == nullptr);
        // addCategory() returns the index of the new page. It takes over index 1, and the discount
        // screen moves back to 2.
        QCOMPARE(layout.addCategory(QStringLiteral("Snacks"), QColor(Qt::gray)), 1u);
        QCOMPARE(*layout.touchAt(2, 0, 0), touch(ObjectType::Discount, 4));
    }

    void namesAndColoursOfCategoryPagesOnly()
    {
        POSLayout layout = twoPages();
        const POSLayout before = layout;
        // Index 2 is the discount screen and 7 is no page at all. Both calls are ignored without a
        // return value, so the comparison with the copy is what shows it.
        layout.setCategoryName(2, QStringLiteral("Discounts"));
        layout.setCategoryColor(2, QColor(Qt::red));
        layout.setCategoryName(7, QStringLiteral("Nothing"));
        QCOMPARE(layout, before);

        layout.setCategoryName(1, QStringLiteral("Meals"));
        layout.setCategoryColor(1, QColor(Qt::red));
        QCOMPARE(layout.category(1)->name, QStringLiteral("Meals"));
        QCOMPARE(layout.category(1)->color, QColor(Qt::red));
    }

    void touchIsInLayout()
    {
        const POSLayout layout = richLayout();
        QVERIFY(layout.touchIsInLayout(touch(ObjectType::Service, 8)));
        QVERIFY(layout.touchIsInLayout(touch(ObjectType::PLU, 9)));
        QVERIFY(layout.touchIsInLayout(touch(ObjectType::Discount, 4)));
        // Type and id must match together: id 8 is there as a service and id 4 as a discount, but
        // neither as a PLU.
        QVERIFY(!layout.touchIsInLayout(touch(ObjectType::PLU, 8)));
        QVERIFY(!layout.touchIsInLayout(touch(ObjectType::PLU, 4)));
        QVERIFY(!POSLayout().touchIsInLayout(touch(ObjectType::PLU, 0)));
    }
};

/** The stream records and database blobs of the layout. */
class TestPOSLayoutRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordBytes_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QByteArray>("golden");

        // A touch is its type followed by its id, each as four big-endian bytes: 15 is the
        // discount type in hexadecimal, then comes 7.
        QTest::newRow("touch") << streamRecord(touch(ObjectType::Discount, 7))
                               << hex("00000015 00000007");

        POSCategory page;
        page.name = QStringLiteral("A");
        page.color = QColor(255, 0, 0);
        // The point is column 3, row 2, and it appears as 3 and then 2 in the bytes.
        page.place(QPoint(3, 2), touch(ObjectType::Service, 5));
        // After name and colour come two lists, each led by its own count: one position, then one
        // touch. The reader can therefore meet counts that disagree and has to check them.
        QTest::newRow("category: name, colour, cells (x, y), touches")
            << streamRecord(page)
            << hex("00000002 0041  01 ffff ffff 0000 0000 0000  00000001 00000003 00000002"
                   "00000001 00000016 00000005");

        // The record holds no version number, so whoever reads it must know from elsewhere which
        // version wrote it.
        QTest::newRow("layout: rows, columns, name, no category, empty discount screen")
            << streamRecord(POSLayout(2, 3, QStringLiteral("M")))
            << hex("00000002 00000003 00000002 004d 00000000") + hex(EMPTY_PAGE);
    }

    void recordBytes()
    {
        QFETCH(QByteArray, record);
        QFETCH(QByteArray, golden);
        // Hex with blanks between the bytes makes a mismatch readable in the failure message.
        QCOMPARE(record.toHex(' '), golden.toHex(' '));
    }

    void roundTripByVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("discountScreen");
        // The table tests both sides of the limit: 235 reads the discount screen, 234 stops before
        // it.
        QTest::newRow("current version") << CurrentDataVersion << true;
        QTest::newRow("235, the first with a discount screen") << 235 << true;
        QTest::newRow("234 stops after the categories") << 234 << false;
        QTest::newRow("old version 200") << 200 << false;
    }

    void roundTripByVersion()
    {
        QFETCH(int, version);
        QFETCH(bool, discountScreen);
        const POSLayout written = richLayout();
        QVERIFY(written.discountScreen() != POSCategory());

        POSLayout read;
        // The version has to be set before the read, since it decides how far the reader goes. The
        // bytes written are the same in every row and include the discount screen.
        read.setDataVersion(version);
        const ReadResult result = readRecord(streamRecord(written), read);
        QCOMPARE(result.status, QDataStream::Ok);
        QCOMPARE(read.rowCount(), written.rowCount());
        QCOMPARE(read.columnCount(), written.columnCount());
        QCOMPARE(read.name(), written.name());
        QCOMPARE(read.categoryCount(), written.categoryCount());
        for (uint index = 0; index < written.categoryCount(); ++index)
            QCOMPARE(*read.category(index), *written.category(index));
        // An older reader leaves the discount screen's bytes in the stream.
        QCOMPARE(result.atEnd, discountScreen);
        // A reader of an older version must leave its discount screen empty instead of filling it
        // by guesswork.
        QCOMPARE(read.discountScreen(), discountScreen ? written.discountScreen() : POSCategory());
    }

    void readCategoriesAreAppended()
    {
        POSLayout read;
        // Reading adds to the categories that are there: Kept stays at index 0, Drinks and Food
        // follow as 1 and 2. Replacing them takes a fresh layout as the target.
        read.addCategory(QStringLiteral("Kept"), QColor(Qt::black));
        QCOMPARE(readRecord(streamRecord(richLayout()), read).status, QDataStream::Ok);
        QCOMPARE(read.categoryCount(), 3u);
        QCOMPARE(read.category(0)->name, QStringLiteral("Kept"));
        QCOMPARE(read.category(2)->name, QStringLiteral("Food"));
    }

    void corruptRecordLeavesTheLayoutAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Rows 2, columns 3 and the name "M", all readable and all different from richLayout(). If
        // the reader stored them before meeting the damage, the final comparison would show it.
        const QByteArray head = hex("00000002 00000003 00000002 004d");
        QTest::newRow("negative category count") << head + hex("ffffffff");
        // The count claims 2147483647 categories, but the bytes of a single page follow. The read
        // has to end in an error when the data run out.
        QTest::newRow("category count beyond the data") << head + hex("7fffffff") + hex(EMPTY_PAGE);
        // One category with a null name and an invalid colour, both acceptable, and then -1 as the
        // number of cells.
        QTest::newRow("negative cell count")
            << head + hex("00000001 ffffffff 00 ffff 0000 0000 0000 0000 ffffffff");
        // One position at (0, 0) but no touch to go with it, which would break the pairing of the
        // two lists.
        QTest::newRow("cells and touches of different lengths")
            << head + hex("00000001 ffffffff 00 ffff 0000 0000 0000 0000"
                          "00000001 00000000 00000000  00000000");
        // No categories, then a discount screen that stops after the first byte of its colour. The
        // damage comes at the very end, so everything before it has already been read by then.
        QTest::newRow("truncated discount screen") << head + hex("00000000 ffffffff 00");
    }

    void corruptRecordLeavesTheLayoutAsItWas()
    {
        QFETCH(QByteArray, bytes);
        // Reading into a filled layout matters here: with an empty one, lost contents would go
        // unnoticed.
        POSLayout read = richLayout();
        const POSLayout before = read;
        QVERIFY(readRecord(bytes, read).status != QDataStream::Ok);
        QCOMPARE(read, before);
    }

    void blobsOfTheDatabaseRow()
    {
        const POSLayout main(0, 0, QStringLiteral("MAIN"));
        // The categories blob is a count followed by the pages, so no categories still gives four
        // bytes, not an empty blob.
        QCOMPARE(main.categoriesBlob().toHex(' '), hex("00000000").toHex(' '));
        QCOMPARE(main.discountScreenBlob().toHex(' '), hex(EMPTY_PAGE).toHex(' '));

        const POSLayout written = richLayout();
        QCOMPARE(written.categoriesBlob(),
                 hex("00000002") + streamRecord(*written.category(0)) + streamRecord(*written.category(1)));
        QCOMPARE(written.discountScreenBlob(), streamRecord(written.discountScreen()));

        // The grid and the name live in columns of their own.
        POSLayout read(3, 4, QStringLiteral("Main"));
        // Unlike reading a stream record, readBlobs() replaces the categories: this page must be
        // gone afterwards, or the comparison with the written layout fails.
        read.addCategory(QStringLiteral("Replaced"), QColor(Qt::black));
        QVERIFY(read.readBlobs(written.categoriesBlob(), written.discountScreenBlob()));
        QCOMPARE(read, written);
    }

    void corruptBlobIsRefused_data()
    {
        QTest::addColumn<QByteArray>("categories");
        QTest::addColumn<QByteArray>("discountScreen");
        const POSLayout written = richLayout();
        // The last three bytes are cut off, so the damage lies in the last touch of the last
        // category, after much has been read correctly.
        QTest::newRow("truncated categories")
            << written.categoriesBlob().chopped(3) << written.discountScreenBlob();
        // The categories are intact here, yet the call must fail as a whole. They may therefore be
        // taken over only once the discount screen has been read too.
        QTest::newRow("empty discount screen") << written.categoriesBlob() << QByteArray();
        // Read as a signed number, 80000000 is the smallest 32-bit value, -2147483648.
        QTest::newRow("negative category count") << hex("80000000") << written.discountScreenBlob();
    }

    void corruptBlobIsRefused()
    {
        QFETCH(QByteArray, categories);
        QFETCH(QByteArray, discountScreen);
        POSLayout read = twoPages();
        // Gives the layout a touch that a partly applied blob would lose or overwrite.
        QVERIFY(read.setTouch(0, 0, 0, touch(ObjectType::PLU, 1)));
        const POSLayout before = read;
        QVERIFY(!read.readBlobs(categories, discountScreen));
        QCOMPARE(read, before);
    }

    void typesTravelInVariants_data()
    {
        QTest::addColumn<QVariant>("value");
        // The row names are more than labels: the test looks up the type by the name of the
        // current row, so they must be the exact type names with namespace.
        QTest::newRow("KELVOR::POSLayout") << QVariant::fromValue(richLayout());
        QTest::newRow("KELVOR::POSCategory") << QVariant::fromValue(*richLayout().category(0));
        QTest::newRow("KELVOR::POSTouch") << QVariant::fromValue(touch(ObjectType::Service, 3));
    }

    void typesTravelInVariants()
    {
        QFETCH(QVariant, value);
        // Called before the stream operators are looked up. A variant is written with the name of
        // its type and can be read back only if that type and its operators are known.
        Campaign::initSaveSystem();
        QVERIFY(QMetaType::fromName(QTest::currentDataTag()).hasRegisteredDataStreamOperators());
        QVariant read;
        QCOMPARE(readRecord(streamRecord(value), read).status, QDataStream::Ok);
        QCOMPARE(read, value);
    }
};

/** The layout as a campaign setting. */
class TestCampaignPOSLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void campaignKeepsACopy()
    {
        auto campaign = KelvorTest::fileCampaign();
        QCOMPARE(*campaign->getPOSLayout(), POSLayout());
        // Clears the modified state, so that the check below can succeed only through
        // setPOSLayout().
        campaign->resetModifiedState();

        POSLayout layout = richLayout();
        campaign->setPOSLayout(&layout);
        QVERIFY(campaign->isModified());
        QCOMPARE(*campaign->getPOSLayout(), layout);
        // The campaign gets a pointer to a local object. Removing a page from that object must
        // leave the campaign's two categories alone, which shows that it copied the layout instead
        // of keeping the pointer.
        layout.removeCategory(0);
        QCOMPARE(campaign->getPOSLayout()->categoryCount(), 2u);
    }
};

KELVOR_TEST(TestPOSLayout)
KELVOR_TEST(TestPOSLayoutRecord)
KELVOR_TEST(TestCampaignPOSLayout)

} // namespace POSLayoutTests
#include "tst_poslayout.moc"
