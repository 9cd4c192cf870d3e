/*
 * Tests the customer and vendor category classes: the parent tree, validity faults and repair,
 * displayed ids, lookups, the byte record in several data versions, and the sums over members. The
 * shared checks are function templates on the category class; a data function fills a bool column
 * named vendors, and FOR_EACH_KIND reads it to pick the instantiation. A check that needs a
 * campaign makes its own, so nothing carries over from one row to the next. The second test class
 * works on a shop that is rebuilt before each test, and it makes its sales before it reads the
 * sums.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "salesfixture.h"
#include "support/campaigntestaccess.h"
#include "support/personcategories.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QTest>
#include <memory>

namespace PersonCategoryTests {

using namespace KELVOR;

namespace {

using KelvorTest::placeCategory;
using KelvorTest::readRecordAt;
using KelvorTest::streamRecord;
using KelvorTest::validityFault;

// The member class that goes with each category class.
template <class Category> struct MemberOf;
// The primary template has no definition, so a check instantiated with a class that has no entry
// here fails to compile instead of filing the wrong kind of member.
template <> struct MemberOf<CustomerCat> { using Type = Customer; };
template <> struct MemberOf<VendorCat> { using Type = Vendor; };

// Ownership goes in with the unique_ptr, so the pointer that comes back does not own the category.
// The tests check it for null before they use it.
template <class Category>
Category *place(Campaign &p_campaign, unsigned int p_id, const char *p_name)
{
    // The campaign is also given to the constructor, because a category finds its parent by
    // looking up an id in its campaign.
    return CampaignTestAccess::place(
        p_campaign, std::make_unique<Category>(p_id, QString::fromLatin1(p_name), &p_campaign));
}

/** A customer or vendor, as goes with the category class, filed in category p_categoryId. */
template <class Category>
std::unique_ptr<typename MemberOf<Category>::Type> member(Campaign &p_campaign, unsigned int p_id,
                                                          unsigned int p_categoryId)
{
    // The member knows the campaign but is not placed in it. The caller either places it, as Tree
    // does, or lets it die as a temporary, as checkLoopFromStream does.
    return std::make_unique<typename MemberOf<Category>::Type>(
        p_id, QStringLiteral("Lind"), QStringLiteral("Ola"), p_categoryId, &p_campaign);
}

// Every test of this file runs on both category classes.
void addKindColumn()
{
    // The name must match the variable that FOR_EACH_KIND fetches. This has to be the first column
    // a data function adds, since the rows stream the vendors value before their other values.
    QTest::addColumn<bool>("vendors");
}

// For tests whose only variation is the category class. Tests with more columns call addKindColumn
// and write both kinds of row themselves.
void addKindRows()
{
    addKindColumn();
    QTest::newRow("customer categories") << false;
    QTest::newRow("vendor categories") << true;
}

// A macro rather than a function, because the name of a template cannot be passed as an ordinary
// argument. A failing QVERIFY inside a check returns from the check only, not from the slot, so
// the macro is the whole body of each slot that uses it.
#define FOR_EACH_KIND(check)                                                                       \
    do {                                                                                           \
        QFETCH(bool, vendors);                                                                     \
        if (vendors)                                                                               \
            check<VendorCat>();                                                                    \
        else                                                                                       \
            check<CustomerCat>();                                                                  \
    } while (false)

/** A → B → C, each with a direct member, and D beside them at the top level. */
template <class Category> struct Tree
{
    // A failed placement shows up as a null pointer, so a test has to ask isComplete() before it
    // touches the tree.
    Tree() : campaign(KelvorTest::fileCampaign())
    {
        a = place<Category>(*campaign, 10, "A");
        b = place<Category>(*campaign, 11, "B");
        c = place<Category>(*campaign, 12, "C");
        d = place<Category>(*campaign, 13, "D");
        // Linking the categories would dereference a null pointer if one was not placed. After
        // this early return inA and inC stay null too.
        if (!isComplete())
            return;
        // B goes below A and C below B, which makes C a grandchild of A. D gets no parent and
        // serves as the unrelated category.
        b->setParentCat(a);
        c->setParentCat(b);
        // Members are filed by category id, not by pointer: 10 is A and 12 is C. B and D have no
        // direct member.
        inA = CampaignTestAccess::place(*campaign, member<Category>(*campaign, 100, 10));
        inC = CampaignTestAccess::place(*campaign, member<Category>(*campaign, 101, 12));
    }

    // Covers the four categories only. A test that needs the members checks inA and inC as well.
    bool isComplete() const { return a && b && c && d; }

    // The raw pointers below refer to objects placed in this campaign, so they are good only as
    // long as the tree itself lives.
    std::unique_ptr<Campaign> campaign;
    Category *a = nullptr;
    Category *b = nullptr;
    Category *c = nullptr;
    Category *d = nullptr;
    typename MemberOf<Category>::Type *inA = nullptr;
    typename MemberOf<Category>::Type *inC = nullptr;
};

// Separates the two questions a category answers: getDirectChilds and getParentCat look one level
// away, while isParentOf follows the chain through any number of levels.
template <class Category> void checkSubtreeQueries()
{
    Tree<Category> tree;
    QVERIFY(tree.isComplete() && tree.inA && tree.inC);
    // C is left out of the list although it lies below A, because it hangs there through B.
    QCOMPARE(tree.a->getDirectChilds(), QList<Category *>{tree.b});
    QCOMPARE(tree.c->getParentCat(), tree.b);
    QVERIFY(!tree.a->getParentCat());
    QVERIFY(tree.c->hasParentCat());
    QVERIFY(!tree.a->hasParentCat());

    QVERIFY(tree.a->isParentOf(tree.b));
    QVERIFY(tree.a->isParentOf(tree.c));
    QVERIFY(!tree.c->isParentOf(tree.a));
    // The relation is strict: a category does not count as its own parent, and one beside it is
    // not below it.
    QVERIFY(!tree.a->isParentOf(tree.a));
    QVERIFY(!tree.a->isParentOf(tree.d));
    // The cast chooses the overload. A bare nullptr would fit both the category and the member
    // version and would not compile.
    QVERIFY(!tree.a->isParentOf(static_cast<const Category *>(nullptr)));

    // Members count in the subtree but not as direct members of the categories above.
    QVERIFY(tree.a->isParentOf(tree.inC));
    QVERIFY(tree.a->isParentOf(tree.inA));
    // The relation runs downwards only: a member of A is not in the subtree of B, although B is
    // below A.
    QVERIFY(!tree.b->isParentOf(tree.inA));
    QVERIFY(!tree.a->isParentOf(static_cast<const typename MemberOf<Category>::Type *>(nullptr)));
}

// Each row tries a new parent for B, which starts below A. A refusal must leave A in place, so a
// refused row expects "A" afterwards; for example C is refused because B would then lie below its
// own child.
template <class Category> void checkParentRefusals()
{
    QFETCH(QString, parent);
    QFETCH(bool, accepted);
    QFETCH(QString, parentAfter);
    Tree<Category> tree;
    QVERIFY(tree.isComplete());
    // A name that is not in the hash yields a null pointer. The row for the top level relies on
    // this twice, for the parent it sets and for the parent it expects.
    const QHash<QString, Category *> named = {{QStringLiteral("A"), tree.a},
                                              {QStringLiteral("B"), tree.b},
                                              {QStringLiteral("C"), tree.c},
                                              {QStringLiteral("D"), tree.d}};
    QCOMPARE(tree.b->setParentCat(named.value(parent)), accepted);
    QCOMPARE(tree.b->getParentCat(), named.value(parentAfter));
    // Accepted or refused, the call must leave B in a state that passes the validity check.
    QVERIFY(!validityFault(*tree.b));
}

// The category under test stays outside the campaign's lists, on the stack. Only category 40 is
// placed, so a row with parent 40 names an existing parent and one with 41 a missing one.
template <class Category> void checkValidityRows()
{
    QFETCH(uint, id);
    QFETCH(QString, name);
    QFETCH(bool, inCampaign);
    QFETCH(uint, parentId);
    auto campaign = KelvorTest::fileCampaign();
    QVERIFY(place<Category>(*campaign, 40, "Parent"));
    Category category(id, name, inCampaign ? campaign.get() : nullptr);
    if (parentId != 0) {
        // This parent only lends its id and is gone at the end of the block. That is enough, since
        // the category keeps the id and the validity check looks it up in the campaign.
        Category parent(parentId, QStringLiteral("P"), nullptr);
        QVERIFY(category.setParentCat(&parent));
    }
    // The expected fault is not fetched here: the columns fails, type, gravity and description are
    // left to the helper.
    KelvorTest::compareRowFault(category, category.getObjectType());
}

// Builds a loop that setParentCat refuses inside a campaign, by reading it from bytes, and then
// checks that queries come to an end, that the fault is reported and that one repair opens the
// loop.
template <class Category> void checkLoopFromStream()
{
    // Records of A (1) under B (2) and of B under A, as a broken file may hold them; C (3)
    // hangs below A.
    Category a(1, QStringLiteral("A"), nullptr);
    // None of the three has a campaign, so a parent id cannot be followed any further. That is why
    // the three calls below are accepted although together they close a ring A, B, C.
    Category b(2, QStringLiteral("B"), nullptr);
    Category c(3, QStringLiteral("C"), nullptr);
    QVERIFY(a.setParentCat(&b));
    QVERIFY(b.setParentCat(&c));
    QVERIFY(c.setParentCat(&a));
    // The parent id is the last field of the record, four bytes with the high byte first.
    // Replacing C's 3 with A's 1 turns the ring into a loop of A and B alone, with C hanging below
    // A, and leaves the length unchanged.
    QByteArray recordOfB = streamRecord(b);
    recordOfB.replace(recordOfB.size() - 4, 4, QByteArray::fromHex("00000001"));

    auto campaign = KelvorTest::fileCampaign();
    Category *read[3] = {};
    const QByteArray records[3] = {streamRecord(a), recordOfB, streamRecord(c)};
    // A is placed while its parent B is not in the campaign yet, so reading and placing must not
    // reject an unknown parent id.
    for (int i = 0; i < 3; ++i) {
        auto category = std::make_unique<Category>();
        // The result is the number of unread bytes. Zero means that the record was consumed to its
        // end at version 269, the parent id included.
        QCOMPARE(readRecordAt(records[i], 269, *category), qint64(0));
        read[i] = CampaignTestAccess::place(*campaign, std::move(category));
        QVERIFY(read[i]);
    }
    Category *loopA = read[0];
    Category *loopB = read[1];
    Category *below = read[2];
    // The parent is found although the category was read without a campaign, because it has been
    // placed in one since.
    QCOMPARE(loopB->getParentCat(), loopA);

    // Every walk ends.
    QVERIFY(loopA->isParentOf(loopB));
    // Inside the loop each category is above the other, which the strict order of a sound tree
    // rules out.
    QVERIFY(loopB->isParentOf(loopA));
    QVERIFY(loopA->isParentOf(below));
    QVERIFY(!below->isParentOf(loopA));
    // The member names category 7, which this campaign does not have. The answer has to be no, not
    // a walk round the loop.
    QVERIFY(!loopA->isParentOf(member<Category>(*campaign, 100, 7).get()));
    // Moving C from A to B is allowed even though B is in the loop, because C itself has nothing
    // below it. C then lies below A by way of B, so putting A below C is refused.
    QVERIFY(below->setParentCat(loopB));
    QVERIFY(!loopA->setParentCat(below));

    // The loop is reported on its categories, not on the one below it, and broken by repair.
    QVERIFY(!validityFault(*below));
    const auto fault = validityFault(*loopA);
    QVERIFY(fault);
    KelvorTest::compareFault(*fault, int(CampaignException::InvalidData),
                             int(CampaignException::Major), QStringLiteral("Invalid parent category"),
                             loopA->getObjectType(), loopA);
    // The check of the whole campaign has to stop at the loop too, not just the check of the
    // single category.
    QVERIFY_THROWS_EXCEPTION(CampaignException, campaign->checkCampaignValidity());
    // Repairing A clears its parent. B stays below A and C below B, so cutting this one link is
    // enough and the rest of the tree keeps its shape.
    loopA->repairObject();
    QVERIFY(!loopA->hasParentCat());
    QCOMPARE(loopB->getParentCat(), loopA);
    QVERIFY(!loopB->isParentOf(loopA));
    // Nothing is compared here: the call passes by not throwing, which shows that B and C need no
    // repair of their own.
    campaign->checkCampaignValidity();
}

// Shows the state between the removal of a parent and the repair of its child: the stored id still
// says 20, but the lookup finds nothing.
template <class Category> void checkRemovedParent()
{
    auto campaign = KelvorTest::fileCampaign();
    Category *parent = place<Category>(*campaign, 20, "Parent");
    Category *child = place<Category>(*campaign, 21, "Child");
    QVERIFY(parent && child && child->setParentCat(parent));
    // Removing a category leaves the parent ids of its children as they were.
    const ObjectType type = parent->getObjectType();
    // Position 0 is the parent, as it was placed first. Its type is read beforehand because the
    // pointer is not used again once the category has been taken out.
    QVERIFY(CampaignTestAccess::take(*campaign, type, 0));
    QCOMPARE(child->getParentId(), 20u);
    QVERIFY(!child->getParentCat());
    const auto fault = validityFault(*child);
    QVERIFY(fault);
    // The text is the same as for a loop, but the type differs: MissingObject for a parent that is
    // not there, InvalidData for a parent that closes a loop.
    KelvorTest::compareFault(*fault, int(CampaignException::MissingObject),
                             int(CampaignException::Major), QStringLiteral("Invalid parent category"),
                             type, child);
    // The repair drops the dangling id, which moves the child to the top level and makes it valid
    // again.
    child->repairObject();
    QVERIFY(!child->hasParentCat());
    QVERIFY(!validityFault(*child));
}

// Walks through the displayed id step by step: the bare number, then the number behind the
// campaign's prefix, then a specific ID that replaces both.
template <class Category> void checkNames()
{
    auto campaign = KelvorTest::fileCampaign();
    Category *category = place<Category>(*campaign, 7, "Members");
    QVERIFY(category);
    QCOMPARE(category->getFormattedId(), QStringLiteral("7"));
    // The change is made on a local copy and has no effect on the category until the copy is
    // handed back with setCustomIDs.
    CustomIDs ids = *campaign->getCustomIDs();
    ids.setCustomID(QStringLiteral("CAT"), category->getObjectType());
    campaign->setCustomIDs(&ids);
    QCOMPARE(category->getFormattedId(), QStringLiteral("CAT-7"));
    // While no specific ID has been set, getSpecificID answers with the formatted id, so it
    // follows the prefix too.
    QCOMPARE(category->getSpecificID(), QStringLiteral("CAT-7"));
    // A specific ID is shown as it is, without the prefix: "Gold", not "CAT-Gold".
    category->setSpecificID(QStringLiteral("Gold"));
    QCOMPARE(category->getFormattedId(), QStringLiteral("Gold"));
    QCOMPARE(category->getSpecificID(), QStringLiteral("Gold"));
    QCOMPARE(category->getFullName(), QStringLiteral("Members"));
    KelvorTest::checkSaveInFileCampaign(*campaign, *category, category->getObjectType());
}

// Tells the id of a category from its position: the categories have ids 30 and 31 but stand at
// positions 0 and 1.
template <class Category> void checkLookups()
{
    auto campaign = KelvorTest::fileCampaign();
    Category *first = place<Category>(*campaign, 30, "First");
    Category *second = place<Category>(*campaign, 31, "Second");
    QVERIFY(first && second);
    // One active and one inactive category give each filter its own result: 2 for all, 1 for
    // either state.
    second->setStatus(false);
    const bool vendors = first->getObjectType() == ObjectType::VendorCat;
    // The return type is spelled out because the two branches return pointers to different
    // classes, which only their common base can hold.
    const auto get = [&](unsigned int p_number, TypeID p_how) -> CampaignObject * {
        if (vendors)
            return campaign->getVendorCat(p_number, p_how);
        return campaign->getCustomerCat(p_number, p_how);
    };
    const auto count = [&](ActivityFilter p_filter) {
        return vendors ? campaign->getNumberOfVendorCats(p_filter)
                       : campaign->getNumberOfCustomerCats(p_filter);
    };
    QCOMPARE(get(1, TypeID::ByPosition), second);
    QCOMPARE(get(30, TypeID::ById), first);
    // Two categories fill positions 0 and 1, so position 2 is the first one past the end and
    // yields null.
    QVERIFY(!get(2, TypeID::ByPosition));
    // The internal id is the position, here 1, not the id 31.
    QCOMPARE(second->getInternalId(), 1u);
    QCOMPARE(count(ActivityFilter::All), 2u);
    QCOMPARE(count(ActivityFilter::ActiveOnly), 1u);
    QCOMPARE(count(ActivityFilter::InactiveOnly), 1u);
}

// Short texts of one letter, so that every field of the record is visible in the bytes.
const QByteArray SmallCategoryRecord = QByteArray::fromHex(
    "00000005"      // id 5
    "000000020042"  // name "B"
    "000000020069"  // informations "i"
    "00000000"      // no picture
    "00"            // inactive
    "000000020053"  // specific ID "S", from version 243
    "00000003");    // parent 3, from version 262, kept from 265

// Tests both directions on the same bytes: a category is written and compared with the fixed
// record, then that record is read as if it came from the row's version. Changing the layout means
// changing the bytes and the expected remainders together.
template <class Category> void checkRecord()
{
    QFETCH(int, version);
    QFETCH(qint64, left);
    QFETCH(QString, specificId);
    QFETCH(uint, parentId);
    Category written(5, QStringLiteral("B"), nullptr, QStringLiteral("i"));
    Category parent(3, QStringLiteral("P"), nullptr);
    written.setStatus(false);
    written.setSpecificID(QStringLiteral("S"));
    QVERIFY(written.setParentCat(&parent));
    // Comparing as hex text makes a mismatch readable in the test output.
    QCOMPARE(streamRecord(written).toHex(), SmallCategoryRecord.toHex());

    Category read;
    // An older version reads fewer fields and leaves the rest. At 242 the specific ID (6 bytes)
    // and the parent (4 bytes) remain, so 10 are left.
    QCOMPARE(readRecordAt(SmallCategoryRecord, version, read), left);
    QCOMPARE(read.getId(), 5u);
    QCOMPARE(read.getName(), QStringLiteral("B"));
    QCOMPARE(read.getInformations(), QStringLiteral("i"));
    QVERIFY(!read.isActive());
    QCOMPARE(read.getSpecificID(), specificId);
    QCOMPARE(read.getParentId(), parentId);
}

} // namespace

/** Customer and vendor categories: the tree, the checks, the names and the record. */
class TestPersonCategory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors()
    {
        // The default constructor gives a blank to read a record into. Its id 0 does not pass the
        // validity check until a real id has been read.
        const CustomerCat empty;
        QCOMPARE(empty.getId(), 0u);
        QVERIFY(empty.isActive());
        QVERIFY(!empty.hasParentCat());
        QVERIFY(!empty.getCampaign());
        auto campaign = KelvorTest::fileCampaign();
        const VendorCat category(4, QStringLiteral("Seniors"), campaign.get(),
                                 QStringLiteral("over 60"));
        QCOMPARE(category.getName(), QStringLiteral("Seniors"));
        QCOMPARE(category.getInformations(), QStringLiteral("over 60"));
        QCOMPARE(category.getCampaign(), campaign.get());
        QVERIFY(category.isActive());
        QVERIFY(!category.hasParentCat());
        QCOMPARE(category.getObjectType(), ObjectType::VendorCat);
    }

    void subtreeQueries_data() { addKindRows(); }
    void subtreeQueries() { FOR_EACH_KIND(checkSubtreeQueries); }

    void parentRefusals_data()
    {
        addKindColumn();
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("parentAfter");
        for (const bool vendors : {false, true}) {
            const char *kind = vendors ? "vendor" : "customer";
            // The lambda returns a pointer because returning the row by value would need a copy,
            // which QTestData does not allow. The caller dereferences it and streams the remaining
            // columns in the order they were added.
            const auto row = [&](const char *p_name) {
                return &(QTest::addRow("%s categories: %s", kind, p_name) << vendors);
            };
            *row("the category itself is refused") << "B" << false << "A";
            *row("its child is refused") << "C" << false << "A";
            *row("a category beside it is taken") << "D" << true << "D";
            *row("none makes it top level") << QString() << true << QString();
        }
    }

    void parentRefusals() { FOR_EACH_KIND(checkParentRefusals); }

    // The table moves only B, whose child is one level down. Here the refused parent is two levels
    // down, so the check has to follow the whole chain.
    void grandchildIsRefused()
    {
        Tree<CustomerCat> tree;
        QVERIFY(tree.isComplete());
        QVERIFY(!tree.a->setParentCat(tree.c));
        QVERIFY(!tree.a->hasParentCat());
    }

    void validity_data()
    {
        addKindColumn();
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        QTest::addColumn<uint>("parentId");
        // The faults have a fixed order: id, name, campaign, parent. The first three rows each
        // carry a later fault as well, so they fail if the order changes. In rows that expect no
        // fault the type and gravity are just filler zeros.
        for (const bool vendors : {false, true}) {
            const char *kind = vendors ? "vendor" : "customer";
            const auto row = [&](const char *p_name) {
                return &(QTest::addRow("%s categories: %s", kind, p_name) << vendors);
            };
            *row("id 0 is reported before the empty name")
                << 0u << QString() << false << true << int(CampaignException::InvalidData)
                << int(CampaignException::Major) << "Invalid ID (0)" << 0u;
            *row("empty name is reported before the missing campaign")
                << 5u << QString() << false << true << int(CampaignException::InvalidData)
                << int(CampaignException::Minor) << "No name" << 0u;
            *row("no campaign is reported before the parent")
                << 5u << "Members" << false << true << int(CampaignException::NullCampaign)
                << int(CampaignException::Major) << "NULL Campaign Pointer" << 41u;
            *row("a parent the campaign does not have")
                << 5u << "Members" << true << true << int(CampaignException::MissingObject)
                << int(CampaignException::Major) << "Invalid parent category" << 41u;
            *row("a parent the campaign has") << 5u << "Members" << true << false << 0 << 0
                                              << QString() << 40u;
            *row("the top level") << 5u << "Members" << true << false << 0 << 0 << QString() << 0u;
        }
    }

    void validity() { FOR_EACH_KIND(checkValidityRows); }

    void repairFillsTheName()
    {
        // The category has no campaign, so filling in the name must not depend on one.
        VendorCat category(3, QString(), nullptr);
        category.repairObject();
        QCOMPARE(category.getName(), QStringLiteral("Unknown"));
    }

    void removedParentIsReportedAndRepaired_data() { addKindRows(); }
    void removedParentIsReportedAndRepaired() { FOR_EACH_KIND(checkRemovedParent); }

    void loopReadFromAStreamEndsAndIsRepaired_data() { addKindRows(); }
    void loopReadFromAStreamEndsAndIsRepaired() { FOR_EACH_KIND(checkLoopFromStream); }

    void names_data() { addKindRows(); }
    void names() { FOR_EACH_KIND(checkNames); }

    void lookupsAndCounts_data() { addKindRows(); }
    void lookupsAndCounts() { FOR_EACH_KIND(checkLookups); }

    void record_data()
    {
        addKindColumn();
        QTest::addColumn<int>("version");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QString>("specificId");
        QTest::addColumn<uint>("parentId");
        // The rows sit on both sides of each change in the layout. At 263 the parent's bytes are
        // consumed but the value is discarded, so nothing is left and the parent is 0; from 265 on
        // the same bytes give 3.
        for (const bool vendors : {false, true}) {
            const char *kind = vendors ? "vendor" : "customer";
            const auto row = [&](const char *p_name) {
                return &(QTest::addRow("%s categories: %s", kind, p_name) << vendors);
            };
            // Without a specific ID the formatted id (5) stands for it.
            *row("242: no specific ID and no parent") << 242 << qint64(10) << "5" << 0u;
            *row("243: the specific ID, no parent") << 243 << qint64(4) << "S" << 0u;
            *row("250: the specific ID, no parent") << 250 << qint64(4) << "S" << 0u;
            *row("263: a parent read and dropped") << 263 << qint64(0) << "S" << 0u;
            *row("265: the parent kept") << 265 << qint64(0) << "S" << 3u;
            *row("269: the parent kept") << 269 << qint64(0) << "S" << 3u;
        }
    }

    void record() { FOR_EACH_KIND(checkRecord); }
};

/** What the direct members of a category add up to. */
class TestPersonCategoryFigures : public QObject
{
    Q_OBJECT

private:
    // Qt Test calls init before and cleanup after each test function, so sales and moved members
    // of one test never reach the next.
    std::unique_ptr<KelvorTest::SalesShop> m_shop;

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<KelvorTest::SalesShop>();
        // When this fails in init, Qt Test skips the test function, so the tests can use the
        // shop's pointers without checking them again.
        QVERIFY(m_shop->isComplete());
    }

    void cleanup() { m_shop.reset(); }

    void customerCategoryTotalsItsDirectMembers()
    {
        // Alice stays in category 1; Bob moves to category 2, below it.
        auto *top = m_shop->campaign->getCustomerCat(1, TypeID::ById);
        // The cast is valid because the type passed to the helper asks for a customer category.
        auto *below = static_cast<CustomerCat *>(
            placeCategory(*m_shop->campaign, ObjectType::CustomerCat, 2));
        QVERIFY(top && below && below->setParentCat(top));
        // Bob is moved before the sales and stays below top in the tree. His sale of 55 with taxes
        // must still be missing from top, whose 110 is Alice's sale alone.
        m_shop->bob->setCategory(below);
        QVERIFY(m_shop->sell(m_shop->alice, m_shop->victor, {{m_shop->box, 1}}));
        QVERIFY(m_shop->sell(m_shop->bob, m_shop->victor, {{m_shop->bag, 1}}));

        QCOMPARE(top->getCustomers(), QList<Customer *>{m_shop->alice});
        QCOMPARE(top->getNumberOfCustomers(), 1u);
        QVERIFY(top->isParentOf(m_shop->bob));
        QCOMPARE(top->getTotalAmount(), Amount(100));
        QCOMPARE(top->getTotalTaxes(), Amount(10));
        QCOMPARE(top->getTotalAmountWithTaxes(), Amount(110));
        QCOMPARE(below->getTotalAmountWithTaxes(), Amount(55));
        QCOMPARE(m_shop->campaign->getCustomerCat(0)->getNumberOfCustomers(), 1u);
    }

    void vendorCategoryAddsItsVendorsProfits()
    {
        auto *top = m_shop->campaign->getVendorCat(1, TypeID::ById);
        auto *other = static_cast<VendorCat *>(
            placeCategory(*m_shop->campaign, ObjectType::VendorCat, 2));
        QVERIFY(top && other);
        // Wendy gets a category of her own, so her sale must not show up in the sums for Victor's.
        m_shop->wendy->setCategory(other);
        QVERIFY(m_shop->sell(m_shop->alice, m_shop->victor, {{m_shop->box, 1}}));
        QVERIFY(m_shop->sell(m_shop->bob, m_shop->victor, {{m_shop->bag, 1}}));
        QVERIFY(m_shop->sell(m_shop->bob, m_shop->wendy, {{m_shop->tea, 3}}));

        // Victor: 150.00 of sales, 165.00 with taxes, 80.00 of costs.
        QCOMPARE(top->getVendors(), QList<Vendor *>{m_shop->victor});
        QCOMPARE(top->getNumberOfVendors(), 1u);
        QCOMPARE(top->getNumberOfOrders(), 2u);
        QCOMPARE(top->getTotalSales(), Amount(150));
        QCOMPARE(top->getTotalCosts(), Amount(80));
        // Profit is counted from the amount with taxes: 165 less 80 of costs gives 85, not the 70
        // that sales without taxes would give.
        QCOMPARE(top->getTotalProfits(), Amount(85));
        QCOMPARE(top->getTotalProfits(), m_shop->victor->getTotalProfits());
        // Wendy's 3.225 with taxes, as the order rounds it.
        QCOMPARE(other->getTotalProfits(), Amount(3.23));
        QCOMPARE(other->getNumberOfOrders(), 1u);
    }

    void categoryWithoutMembersAddsUpToZero()
    {
        auto *empty = static_cast<VendorCat *>(
            placeCategory(*m_shop->campaign, ObjectType::VendorCat, 9));
        QVERIFY(empty);
        // The sale puts figures into the shop, so the zeros below show that the category counts
        // only its own vendors.
        QVERIFY(m_shop->sell(m_shop->alice, m_shop->victor, {{m_shop->box, 1}}));
        QCOMPARE(empty->getNumberOfVendors(), 0u);
        QCOMPARE(empty->getTotalProfits(), Amount());
        QCOMPARE(empty->getNumberOfOrders(), 0u);
    }
};

// The registrations stand inside the namespace, where the class names need no prefix. The moc
// output is included after the classes because they are defined in a source file and not in a
// header.
KELVOR_TEST(TestPersonCategory)
KELVOR_TEST(TestPersonCategoryFigures)

} // namespace PersonCategoryTests
#include "tst_personcategory.moc"
