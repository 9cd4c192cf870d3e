/*
 * Tests product categories and PLU categories with one set of templates, covering the tree, the
 * averages, the records, the validity check and the repair. ProductKind and PLUKind give the
 * templates the same names for both families. A data function adds each case once per kind through
 * addKindRows(), and the slot hands over with FOR_KIND to the free template of the same name,
 * which fetches the other columns itself. The templates build a new Tree or Cycle with a campaign
 * of its own where they need one, so no state passes from row to row.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "catalogue/plu.h"
#include "catalogue/plucat.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "support/campaigntestaccess.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QTest>
#include <array>
#include <memory>
#include <optional>

namespace CategoriesTests {

using namespace KELVOR;

namespace {

using KelvorTest::streamRecord;

// The two kinds of categories, with what the tests need of their members: a member is
// placed with a price sold and costs (a product's base price, a PLU's extra costs).
struct ProductKind
{
    using Cat = ProductCat;
    using Member = Product;
    static constexpr ObjectType type = ObjectType::ProductCat;

    static Cat *place(Campaign &p_campaign, uint p_id, const QString &p_name)
    {
        return KelvorTest::placeProductCat(p_campaign, p_id, p_name);
    }
    // The unique_ptr gives the object away, and the caller gets a plain pointer that it must test
    // for null. The constructor takes the costs before the price, the reverse of the parameters
    // here; both are an Amount, so a swap would compile.
    static Member *placeMember(Campaign &p_campaign, uint p_id, uint p_category, double p_price,
                               double p_costs)
    {
        return CampaignTestAccess::place(
            p_campaign, std::make_unique<Product>(p_id, QStringLiteral("Product"), p_category, 0,
                                                  Amount(p_costs), Amount(p_price), &p_campaign));
    }
    static QList<Member *> members(const Cat &p_cat) { return p_cat.getProducts(); }
    static uint numberOfMembers(const Cat &p_cat) { return p_cat.getNumberOfProducts(); }
    static Amount averageCosts(const Cat &p_cat) { return p_cat.getAverageBasePrice(); }
};

// Must offer the same names as ProductKind, because the templates reach the classes through them.
struct PLUKind
{
    using Cat = PLUCat;
    using Member = PLU;
    static constexpr ObjectType type = ObjectType::PLUCat;

    static Cat *place(Campaign &p_campaign, uint p_id, const QString &p_name)
    {
        return KelvorTest::placePLUCat(p_campaign, p_id, p_name);
    }
    static Member *placeMember(Campaign &p_campaign, uint p_id, uint p_category, double p_price,
                               double p_costs)
    {
        PLU *plu = CampaignTestAccess::place(
            p_campaign, std::make_unique<PLU>(p_id, QStringLiteral("PLU"), p_category,
                                              Amount(p_price), &p_campaign));
        // A PLU takes its costs after it was placed. If placing failed, the null goes back to the
        // caller, whose check then fails the test instead of a crash here.
        if (plu)
            plu->setExtraCosts(Amount(p_costs));
        return plu;
    }
    static QList<Member *> members(const Cat &p_cat) { return p_cat.getPLUs(); }
    static uint numberOfMembers(const Cat &p_cat) { return p_cat.getNumberOfPLUs(); }
    static Amount averageCosts(const Cat &p_cat) { return p_cat.getAverageCosts(); }
};

// Stored as an int in the column "kind". FOR_KIND treats each value other than Products as PLUs,
// so a third kind would need a branch there.
enum Kind { Products, PLUs };

// Adds the row once for each kind and writes the kind itself. p_columns runs once per row and must
// append the other columns in the order the data function declared them after "kind".
void addKindRows(const char *p_name, const std::function<void(QTestData &)> &p_columns)
{
    for (const Kind kind : {Products, PLUs}) {
        const char *prefix = kind == Products ? "product categories: " : "PLU categories: ";
        // The prefix keeps the two row names distinct. qPrintable() points into a temporary that
        // lives until the end of this statement, which is enough because newRow() copies the name.
        QTestData &row = QTest::newRow(qPrintable(QString::fromLatin1(prefix) + QString::fromLatin1(p_name)));
        row << int(kind);
        p_columns(row);
    }
}

/** Runs the test body of the row's kind. */
#define FOR_KIND(body)                                                                            \
    do {                                                                                          \
        QFETCH(int, kind);                                                                        \
        if (kind == Products)                                                                     \
            CategoriesTests::body<ProductKind>();                                                 \
        else                                                                                      \
            CategoriesTests::body<PLUKind>();                                                     \
    } while (false)

// Categories A (10), its child B (11), B's child C (12) and D (13) beside them, placed in
// the order D, A, C, B so that list order and tree order differ.
template <class K>
struct Tree
{
    // Members are initialised in the order of their declaration, so the campaign has to stand
    // before the four calls that use it. The order of those calls fixes the positions D 0, A 1, C
    // 2 and B 3, on which the lookups by position rely.
    std::unique_ptr<Campaign> campaign = KelvorTest::fileCampaign(QStringLiteral("Tree"));
    typename K::Cat *d = K::place(*campaign, 13, QStringLiteral("D"));
    typename K::Cat *a = K::place(*campaign, 10, QStringLiteral("A"));
    typename K::Cat *c = K::place(*campaign, 12, QStringLiteral("C"));
    typename K::Cat *b = K::place(*campaign, 11, QStringLiteral("B"));

    // Links the categories only if all four were placed. A failed check in a constructor could not
    // end the test function, so each test asks isComplete() before it uses the pointers.
    Tree()
    {
        if (isComplete()) {
            b->setParentCat(a);
            c->setParentCat(b);
        }
    }

    bool isComplete() const { return a && b && c && d; }

    /** A, B, C or D by its letter; null for any other text. */
    typename K::Cat *named(const QString &p_letter) const
    {
        const std::array<typename K::Cat *, 4> all{a, b, c, d};
        const int index = QStringLiteral("ABCD").indexOf(p_letter);
        // indexOf() finds an empty text at 0, which would name A, so emptiness is tested
        // separately. The rows use the empty text for "no category".
        return index < 0 || p_letter.isEmpty() ? nullptr : all[size_t(index)];
    }
};

// Tries one change of parent and looks at the state afterwards, since a refused call must also
// leave the old parent in place. A has no parent in the tree, so its refused rows expect none.
template <class K>
void parentChange()
{
    QFETCH(QString, subject);
    QFETCH(QString, parent);
    QFETCH(bool, accepted);
    QFETCH(QString, parentAfter);
    Tree<K> tree;
    QVERIFY(tree.isComplete());
    typename K::Cat *category = tree.named(subject);
    QCOMPARE(category->setParentCat(tree.named(parent)), accepted);
    QCOMPARE(category->getParentCat(), tree.named(parentAfter));
    QCOMPARE(category->hasParentCat(), !parentAfter.isEmpty());
}

// Asks about one pair of categories. An empty letter becomes a null pointer here, so the row for
// null tests the call with null.
template <class K>
void subtree()
{
    QFETCH(QString, asker);
    QFETCH(QString, asked);
    QFETCH(bool, below);
    Tree<K> tree;
    QVERIFY(tree.isComplete());
    QCOMPARE(tree.named(asker)->isParentOf(tree.named(asked)), below);
}

template <class K>
void childrenAndMembers()
{
    Tree<K> tree;
    QVERIFY(tree.isComplete());
    auto *e = K::place(*tree.campaign, 14, QStringLiteral("E"));
    QVERIFY(e);
    e->setParentCat(tree.a);
    // E is inactive and was placed after B, so the list below shows that inactive children are
    // included and that the order is that of the campaign's list.
    e->setStatus(false);
    using List = QList<typename K::Cat *>;
    QCOMPARE(tree.a->getDirectChilds(), (List{tree.b, e}));
    // C is the end of its branch and gives an empty list.
    QCOMPARE(tree.c->getDirectChilds(), List());
    QCOMPARE(tree.b->getParentCat(), tree.a);
    QVERIFY(!tree.a->getParentCat());

    // A member of C lies below A, yet only C counts it.
    auto *inC = K::placeMember(*tree.campaign, 40, 12, 1, 0);
    // Category 0 means none, so not even the top category A may hold this member.
    auto *nowhere = K::placeMember(*tree.campaign, 41, 0, 1, 0);
    auto *inA = K::placeMember(*tree.campaign, 42, 10, 1, 0);
    QVERIFY(inC && nowhere && inA);
    // An inactive member still has to be listed and counted by its category.
    inA->setStatus(false);
    QVERIFY(tree.a->isParentOf(inC));
    QVERIFY(tree.c->isParentOf(inC));
    QVERIFY(!tree.d->isParentOf(inC));
    QVERIFY(!tree.a->isParentOf(nowhere));
    // isParentOf() takes a category or a member, and a bare nullptr would not say which; the cast
    // picks the member.
    QVERIFY(!tree.a->isParentOf(static_cast<const typename K::Member *>(nullptr)));
    using Members = QList<typename K::Member *>;
    QCOMPARE(K::members(*tree.a), (Members{inA}));
    QCOMPARE(K::numberOfMembers(*tree.a), 1u);
    QCOMPARE(K::members(*tree.c), (Members{inC}));
    // B has no member of its own, and the one in its child C does not count for it.
    QCOMPARE(K::numberOfMembers(*tree.b), 0u);
}

template <class K>
void averages()
{
    QFETCH(QList<double>, prices);
    QFETCH(QList<double>, costs);
    QFETCH(double, averagePrice);
    QFETCH(double, averageCosts);
    QFETCH(double, averageProfit);
    QFETCH(float, averageProfitability);
    Tree<K> tree;
    QVERIFY(tree.isComplete());
    // The members go directly into A, which has id 10. Their ids start at 40 and stay clear of the
    // 60 used below for the member of B.
    for (int i = 0; i < prices.size(); ++i)
        QVERIFY(K::placeMember(*tree.campaign, uint(40 + i), 10, prices[i], costs[i]));
    // Members of a sub-category never count.
    QVERIFY(K::placeMember(*tree.campaign, 60, 11, 1000, 1));
    QCOMPARE(tree.a->getAveragePriceSold(), Amount(averagePrice));
    QCOMPARE(K::averageCosts(*tree.a), Amount(averageCosts));
    QCOMPARE(tree.a->getAverageProfit(), Amount(averageProfit));
    // QCOMPARE allows floats a small relative difference, so the mean need not match to the last
    // bit.
    QCOMPARE(tree.a->getAverageProfitability(), averageProfitability);
}

// A category record of every field: id 5, name "C", informations "i", no picture,
// inactive, specific id "S", parent 7.
const QByteArray HeadPart = QByteArray::fromHex(
    "00000005" "000000020043" "000000020069" "00000000"
    "00");                                              // inactive
// A string is stored as its length in bytes and then its UTF-16 units: 00000002 and 0053 are the
// one letter S.
const QByteArray SpecificIdPart = QByteArray::fromHex("000000020053"); // from 243
// The parent is stored as an id, so a record can name a category that has not been read yet or
// does not exist.
const QByteArray ParentPart = QByteArray::fromHex("00000007");         // from 262

template <class K>
typename K::Cat recordedCategory()
{
    typename K::Cat category(5, QStringLiteral("C"), nullptr, QStringLiteral("i"));
    category.setStatus(false);
    category.setSpecificID(QStringLiteral("S"));
    // The parent is destroyed at the end of this statement. That works because the category needs
    // nothing but its id 7 afterwards; if it kept the pointer, writing the record would use a dead
    // object.
    category.setParentCat(std::make_unique<typename K::Cat>(7, QStringLiteral("P"), nullptr).get());
    return category;
}

template <class K>
void records()
{
    QFETCH(int, version);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, specificID);
    QFETCH(uint, parent);
    // Does not depend on the row: older versions matter for reading, while the written record has
    // all fields.
    QCOMPARE(streamRecord(recordedCategory<K>()).toHex(),
             (HeadPart + SpecificIdPart + ParentPart).toHex());

    typename K::Cat read;
    // Set beforehand so that version 242, whose record has no specific id, shows that the reader
    // leaves the field alone instead of clearing it.
    read.setSpecificID(QStringLiteral("kept"));
    // The record does not carry its version, so the reader has to be told before the read which
    // fields to expect.
    read.setDataVersion(version);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_5);
    in >> read;
    // atEnd() catches a field that was skipped, the status one that was read although the record
    // lacks it.
    QVERIFY2(in.status() == QDataStream::Ok && in.atEnd(), "the reader takes the whole record");
    QCOMPARE(read.getId(), 5u);
    QCOMPARE(read.getName(), QStringLiteral("C"));
    QCOMPARE(read.getInformations(), QStringLiteral("i"));
    QVERIFY(!read.isActive());
    QCOMPARE(read.getFormattedId(), specificID);
    QCOMPARE(read.getParentId(), parent);
}

template <class K>
void validity()
{
    QFETCH(uint, id);
    QFETCH(QString, name);
    QFETCH(bool, inCampaign);
    QFETCH(QString, parent);
    Tree<K> tree;
    QVERIFY(tree.isComplete());
    // The category points to the campaign but is not placed in it, so the check can look up the
    // parent while the tree stays as built.
    typename K::Cat category(id, name, inCampaign ? tree.campaign.get() : nullptr);
    if (parent == QLatin1String("gone")) {
        // A parent that was removed from the campaign after it was set.
        category.setParentCat(std::make_unique<typename K::Cat>(99, QStringLiteral("P"), nullptr).get());
    } else if (!parent.isEmpty()) {
        category.setParentCat(tree.named(parent));
    }
    // The columns fails, type, gravity and description are not fetched here; they are left to this
    // call.
    KelvorTest::compareRowFault(category, K::type);
}

// Categories 10 and 11 read from records that name each other as parent, and 12 below
// 11, as a damaged file could hold them.
template <class K>
struct Cycle
{
    // Must be declared before the three categories, because their initialisers place into it.
    std::unique_ptr<Campaign> campaign = KelvorTest::fileCampaign(QStringLiteral("Cycle"));
    typename K::Cat *first = place(10, 11);
    typename K::Cat *second = place(11, 10);
    typename K::Cat *below = place(12, 11);

    // Builds the category from a record, because setParentCat() refuses to close a cycle. In a
    // record the parent is a mere id, so 10 can name 11 before 11 exists. Each id is written as a
    // single byte after three zero bytes and must stay below 256.
    typename K::Cat *place(uint p_id, uint p_parent)
    {
        // The same fields as in the record above: ffffffff is a null string, used for name,
        // informations and specific id, 00000000 means no picture and 01 active.
        const QByteArray bytes = QByteArray::fromHex("000000") + char(p_id)
            + QByteArray::fromHex("ffffffff" "ffffffff" "00000000" "01" "ffffffff" "000000")
            + char(p_parent);
        auto category = std::make_unique<typename K::Cat>();
        // The parent is kept from version 265 on; with 264 or less it would be dropped and there
        // would be no cycle.
        category->setDataVersion(269);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_5);
        in >> *category;
        // The record has a null name, which the validity check would report as a fault of its own
        // and so hide what the test is after.
        category->setName(QStringLiteral("Cat"));
        // A failed read gives null, which the test checks before it uses the three pointers.
        return in.status() == QDataStream::Ok
            ? CampaignTestAccess::place(*campaign, std::move(category))
            : nullptr;
    }
};

template <class K>
void storedCycle()
{
    Cycle<K> cycle;
    QVERIFY(cycle.first && cycle.second && cycle.below);
    QCOMPARE(cycle.first->getParentCat(), cycle.second);
    QCOMPARE(cycle.second->getParentCat(), cycle.first);

    // Every walk over the tree ends.
    QVERIFY(cycle.first->isParentOf(cycle.below));
    // In a cycle each category lies below the other, so this holds in both directions.
    QVERIFY(cycle.second->isParentOf(cycle.first));
    auto *stranger = K::place(*cycle.campaign, 13, QStringLiteral("Stranger"));
    // Going up from 10 gives 11, 10, 11 and so on without ever meeting 13, so the walk has to
    // notice by itself that it is going round.
    QVERIFY(!stranger->isParentOf(cycle.first));
    QVERIFY(!cycle.below->isParentOf(cycle.first));
    // Refused although 11 already is the parent, because 11 also lies below 10.
    QVERIFY(!cycle.first->setParentCat(cycle.second));
    // Category 12 hangs on the cycle but is not part of it, so it may leave and come back: a new
    // parent is refused only if it is the category itself or lies below it.
    QVERIFY(cycle.below->setParentCat(stranger));
    QVERIFY(cycle.below->setParentCat(cycle.second));
    // A member of 11 also lies below 10, reached by one step up from its category.
    auto *member = K::placeMember(*cycle.campaign, 40, 11, 1, 0);
    QVERIFY(cycle.first->isParentOf(member));
    QVERIFY(!stranger->isParentOf(member));

    // Both categories of the cycle are reported; the one below it is not.
    for (const auto *category : {cycle.first, cycle.second}) {
        const std::optional<KelvorTest::Fault> fault = KelvorTest::validityFault(*category);
        QVERIFY(fault);
        KelvorTest::compareFault(*fault, CampaignException::NullCampaign, CampaignException::Major,
                                 QStringLiteral("Invalid parent category"), K::type, category);
    }
    // The parent 11 exists and 12 is not among its own ancestors, so nothing is wrong with 12
    // itself.
    QVERIFY(!KelvorTest::validityFault(*cycle.below));

    // Repairing the first breaks the cycle: the second hangs below it again.
    cycle.first->repairObject();
    // The repair makes 10 a top-level category instead of looking for another parent.
    QVERIFY(!cycle.first->hasParentCat());
    // Has to follow the repair of 10: the link from 11 to 10 is now valid, and this call must
    // leave it as it is.
    cycle.second->repairObject();
    QCOMPARE(cycle.second->getParentCat(), cycle.first);
    QVERIFY(!KelvorTest::validityFault(*cycle.first));
    QVERIFY(!KelvorTest::validityFault(*cycle.second));
    QVERIFY(!cycle.second->isParentOf(cycle.first));
}

template <class K>
void repairDropsAMissingParent()
{
    Tree<K> tree;
    QVERIFY(tree.isComplete());
    // An empty name gives the repair something to do while the parent is valid, which shows that
    // it replaces the name by "Unknown" and keeps a parent the campaign holds.
    typename K::Cat category(20, QString(), tree.campaign.get());
    QVERIFY(category.setParentCat(tree.c));
    category.repairObject();
    QCOMPARE(category.getName(), QStringLiteral("Unknown"));
    QCOMPARE(category.getParentCat(), tree.c);

    category.setParentCat(std::make_unique<typename K::Cat>(99, QStringLiteral("P"), nullptr).get());
    // hasParentCat() still says yes for the id 99, which no category in the campaign has;
    // otherwise the check after the repair would prove nothing.
    QVERIFY(category.hasParentCat());
    category.repairObject();
    QVERIFY(!category.hasParentCat());
    QVERIFY(!KelvorTest::validityFault(category));
}

template <class K>
void facade()
{
    Tree<K> tree;
    QVERIFY(tree.isComplete());
    // C becomes inactive to show that lookups and positions still include it.
    tree.c->setStatus(false);
    Campaign &campaign = *tree.campaign;
    // The 1 is a position: D was placed first and has 0, so A follows at 1.
    QCOMPARE(campaign.getObjectByType(K::type, 1), tree.a);
    QCOMPARE(campaign.getObject(K::type, 12, TypeID::ById), tree.c);
    // The internal id is the position in the list, 3 for B, and not its id 11.
    QCOMPARE(tree.b->getInternalId(), 3u);
    // Four categories take the positions 0 to 3, so 4 is the first without one.
    QVERIFY(!campaign.getObject(K::type, 4, TypeID::ByPosition));
    KelvorTest::checkSaveInFileCampaign(campaign, *tree.b, K::type);

    // The change is made to a copy and handed back, so the campaign takes the new prefix through
    // its own setter.
    CustomIDs ids = *campaign.getCustomIDs();
    ids.setCustomID(QStringLiteral("CAT"), K::type);
    campaign.setCustomIDs(&ids);
    // Without a specific id the text is the prefix of the type, a hyphen and the id. A specific id
    // replaces all of it, as the next lines show.
    QCOMPARE(tree.a->getFormattedId(), QStringLiteral("CAT-10"));
    tree.a->setSpecificID(QStringLiteral("TOP"));
    QCOMPARE(tree.a->getFormattedId(), QStringLiteral("TOP"));
    QCOMPARE(tree.a->getSpecificID(), QStringLiteral("TOP"));
    QCOMPARE(tree.a->getFullName(), QStringLiteral("A"));
}

} // namespace

/** Product and PLU categories: one design, each case run on both kinds. */
class TestCategories : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parentChange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("parentAfter");
        const auto row = [](const char *p_name, const char *p_subject, const char *p_parent,
                            bool p_accepted, const char *p_after) {
            addKindRows(p_name, [=](QTestData &p_row) {
                p_row << QString::fromLatin1(p_subject) << QString::fromLatin1(p_parent)
                      << p_accepted << QString::fromLatin1(p_after);
            });
        };
        row("A under its grandchild C is refused", "A", "C", false, "");
        row("A under its child B is refused", "A", "B", false, "");
        row("A under itself is refused", "A", "A", false, "");
        row("C under null becomes a top-level category", "C", "", true, "");
        row("C moves under D", "C", "D", true, "D");
        // Allowed because nothing lies below D, so no cycle can come of it, however deep C lies.
        row("D goes under C", "D", "C", true, "C");
        // Setting the parent it already has counts as accepted, not as a failure.
        row("B under its own parent again", "B", "A", true, "A");
    }
    // FOR_KIND names the template with its namespace, because inside this class the plain name
    // would find the slot itself.
    void parentChange() { FOR_KIND(parentChange); }

    void subtree_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("asker");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("below");
        const auto row = [](const char *p_name, const char *p_asker, const char *p_asked, bool p_below) {
            addKindRows(p_name, [=](QTestData &p_row) {
                p_row << QString::fromLatin1(p_asker) << QString::fromLatin1(p_asked) << p_below;
            });
        };
        row("A holds its grandchild C", "A", "C", true);
        row("A holds its child B", "A", "B", true);
        row("C does not hold its grandparent A", "C", "A", false);
        // A category does not lie below itself, yet setParentCat() refuses it as its own parent.
        // That refusal therefore needs a comparison of its own and cannot rest on isParentOf().
        row("A is not its own parent", "A", "A", false);
        row("B does not hold its parent A", "B", "A", false);
        row("D beside the tree holds none of it", "D", "C", false);
        row("null lies below nothing", "A", "", false);
    }
    void subtree() { FOR_KIND(subtree); }

    void childrenAndMembers_data()
    {
        QTest::addColumn<int>("kind");
        // The case has no data but the kind, so the function that adds columns is empty. The rows
        // are still needed, because FOR_KIND fetches the kind from them.
        addKindRows("direct children in list order, members of the category itself", [](QTestData &) {});
    }
    void childrenAndMembers() { FOR_KIND(childrenAndMembers); }

    void averages_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QList<double>>("costs");
        QTest::addColumn<double>("averagePrice");
        QTest::addColumn<double>("averageCosts");
        QTest::addColumn<double>("averageProfit");
        QTest::addColumn<float>("averageProfitability");
        const auto row = [](const char *p_name, QList<double> p_prices, QList<double> p_costs,
                            double p_price, double p_costsAverage, double p_profit,
                            float p_profitability) {
            addKindRows(p_name, [=](QTestData &p_row) {
                p_row << p_prices << p_costs << p_price << p_costsAverage << p_profit
                      << p_profitability;
            });
        };
        // With no member there is nothing to divide by, so the averages must be given as 0 without
        // a division.
        row("no members: every average is 0", {}, {}, 0, 0, 0, 0.0f);
        // 4 / 3 is expected as 1.3333, an amount with four decimals. With no costs the whole price
        // is profit, hence 100 percent.
        row("1, 1 and 2 average 1.3333", {1, 1, 2}, {0, 0, 0}, 1.3333, 0, 1.3333, 100.0f);
        // (10 - 8) / 10 is 20 percent and (10 - 7) / 10 is 30 percent. Both members have the same
        // price, so the mean of the percentages equals 2.5 / 10.
        row("profitabilities of 20 and 30 average 25", {10, 10}, {8, 7}, 10, 7.5, 2.5, 25.0f);
        // The first member makes -1 on a price of 0 and counts as 0 percent, which avoids a
        // division by zero; the second makes 5 of 10, or 50 percent. The mean is 25, whereas
        // average profit by average price, 2 / 5, would give 40. So the percentages are averaged,
        // not recomputed from the averages.
        row("a member sold at 0 counts a profitability of 0", {0, 10}, {1, 5}, 5, 3, 2, 25.0f);
    }
    void averages() { FOR_KIND(averages); }

    void records_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("specificID");
        QTest::addColumn<uint>("parent");
        const QByteArray whole = HeadPart + SpecificIdPart + ParentPart;
        const auto row = [](const char *p_name, int p_version, const QByteArray &p_bytes,
                            const char *p_specificID, uint p_parent) {
            addKindRows(p_name, [=](QTestData &p_row) {
                p_row << p_version << p_bytes << QString::fromLatin1(p_specificID) << p_parent;
            });
        };
        row("242: no specific id, no parent", 242, HeadPart, "kept", 0);
        row("250: a specific id, no parent", 250, HeadPart + SpecificIdPart, "S", 0);
        // The record holds the parent here, so its four bytes must be consumed even though the
        // value is not used; otherwise the reader would stop short of the end.
        row("263: the parent read and dropped", 263, whole, "S", 0);
        row("264: the parent still dropped", 264, whole, "S", 0);
        // The first version whose parent is kept; together with the row for 264 it pins the limit
        // from both sides.
        row("265: the parent kept", 265, whole, "S", 7);
        row("269: the current record", 269, whole, "S", 7);
    }
    void records() { FOR_KIND(records); }

    void validity_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inCampaign");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("gravity");
        QTest::addColumn<QString>("description");
        // A type of -1 marks a row that must pass; the column "fails" is derived from it, and
        // gravity and description then stay at 0 and empty.
        const auto row = [](const char *p_name, uint p_id, const char *p_categoryName,
                            bool p_inCampaign, const char *p_parent, int p_type, int p_gravity,
                            const char *p_description) {
            addKindRows(p_name, [=](QTestData &p_row) {
                p_row << p_id << QString::fromLatin1(p_categoryName) << p_inCampaign
                      << QString::fromLatin1(p_parent) << (p_type >= 0) << p_type << p_gravity
                      << QString::fromLatin1(p_description);
            });
        };
        const int invalid = CampaignException::InvalidData;
        // Used both for a missing campaign and for an invalid parent, so it is the description
        // that tells these two faults apart.
        const int null = CampaignException::NullCampaign;
        const int major = CampaignException::Major;
        row("valid below C", 20, "E", true, "C", -1, 0, "");
        row("valid at the top", 20, "E", true, "", -1, 0, "");
        // This row has three things wrong, the id, the name and the parent. One fault is reported,
        // so it fixes that the id is checked first.
        row("id 0 comes before the missing name", 0, "", false, "gone", invalid, major,
            "Invalid ID (0)");
        row("no name", 20, "", true, "", invalid, CampaignException::Minor, "No name");
        row("no campaign comes before the parent", 20, "E", false, "gone", null, major,
            "NULL Campaign Pointer");
        row("a parent the campaign does not hold", 20, "E", true, "gone", null, major,
            "Invalid parent category");
    }
    void validity() { FOR_KIND(validity); }

    void storedCycle_data()
    {
        QTest::addColumn<int>("kind");
        addKindRows("walks end, the cycle is reported and repaired", [](QTestData &) {});
    }
    void storedCycle() { FOR_KIND(storedCycle); }

    void repairDropsAMissingParent_data()
    {
        QTest::addColumn<int>("kind");
        addKindRows("the category becomes a top-level one", [](QTestData &) {});
    }
    void repairDropsAMissingParent() { FOR_KIND(repairDropsAMissingParent); }

    void facade_data()
    {
        QTest::addColumn<int>("kind");
        addKindRows("lookups, identifiers and saving in a file campaign", [](QTestData &) {});
    }
    void facade() { FOR_KIND(facade); }

    void typedCountsOfTheCampaign()
    {
        // Each campaign holds categories of one kind, so the count of the other kind must come out
        // as 0 in both.
        Tree<ProductKind> products;
        Tree<PLUKind> plus;
        QVERIFY(products.isComplete() && plus.isComplete());
        products.d->setStatus(false);
        Campaign &campaign = *products.campaign;
        // Without a TypeID the number is a position, so 1 gives A; the next line asks for the id
        // 11 and gets B.
        QCOMPARE(campaign.getProductCat(1), products.a);
        QCOMPARE(campaign.getProductCat(11, TypeID::ById), products.b);
        QVERIFY(!campaign.getProductCat(4));
        QCOMPARE(campaign.getNumberOfProductCats(), 4u);
        // D is the one inactive category among the four, which leaves three active.
        QCOMPARE(campaign.getNumberOfProductCats(ActivityFilter::ActiveOnly), 3u);
        QCOMPARE(campaign.getNumberOfProductCats(ActivityFilter::InactiveOnly), 1u);
        QCOMPARE(campaign.getNumberOfPLUCats(), 0u);
        QCOMPARE(plus.campaign->getPLUCat(12, TypeID::ById), plus.c);
        QCOMPARE(plus.campaign->getNumberOfPLUCats(ActivityFilter::ActiveOnly), 4u);
        QCOMPARE(plus.campaign->getNumberOfProductCats(), 0u);

        // Products and PLUs resolve their categories through the campaign.
        Product *product = campaign.addProduct(QStringLiteral("Pen"), 12, 0, Amount(1), Amount(2));
        QVERIFY(product);
        QCOMPARE(product->getCategory(), products.c);
        product->setCategory(products.d);
        QCOMPARE(product->getCategoryId(), 13u);
        // Null is ignored: the product stays in category 13 and does not end up without one.
        product->setCategory(static_cast<const ProductCat *>(nullptr));
        QCOMPARE(product->getCategoryId(), 13u);
        // An unknown category id makes the call return null instead of a product without a
        // category.
        QVERIFY2(!campaign.addProduct(QStringLiteral("Ink"), 99, 0, Amount(1), Amount(2)),
                 "no product category with that id");
        PLU *plu = plus.campaign->addPLU(QStringLiteral("Menu"), 11, Amount(2));
        QVERIFY(plu);
        QCOMPARE(plu->getCategory(), plus.b);
        plu->setCategory(plus.a);
        QCOMPARE(plu->getCategoryId(), 10u);
        // The highest id in the tree is 13, so 14 is the first that is not taken.
        QVERIFY2(!plus.campaign->addPLU(QStringLiteral("Drink"), 13 + 1, Amount(2)),
                 "no PLU category with that id");
        // The id 10 does exist in this campaign, but as a product category; the two kinds are
        // looked up separately.
        QVERIFY2(!campaign.addPLU(QStringLiteral("Drink"), 10, Amount(2)),
                 "a product category is no PLU category");
    }
};

KELVOR_TEST(TestCategories)

} // namespace CategoriesTests
#include "tst_category.moc"
