/*
 * Checks discounts from building to storing: which conditions, actions and triggers they accept,
 * how they are validated and repaired, how the password is kept, and how PLUs and orders tie them
 * to the campaign. The record tests write one discount by hand in the layout of a chosen data
 * version, read it through a common helper, then stream it in the current layout and read that
 * back. Conditions, actions and triggers find their PLUs through a campaign, so the helper sets
 * one after reading. Tests that break such references use a discount the campaign does not list.
 */
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "campaign/utilities.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/service.h"
#include "people/discount.h"
#include "people/order.h"
#include "people/order2.h"
#include "support/ordershop.h"
#include "support/recordbytes.h"
#include "support/savechecks.h"
#include "support/testregistry.h"
#include "support/validityfault.h"

#include <QDataStream>
#include <QMetaObject>
#include <QTest>
#include <memory>
#include <optional>

namespace DiscountTests {

using namespace KELVOR;
using KelvorTest::OrderShop;
using KelvorTest::streamRecord;

namespace {

// Bytes written on the campaign-file stream of the tests.
class Record
{
public:
    // The stream writes through a pointer to m_bytes, so m_bytes has to be declared, and thereby
    // built, before m_out. The version has to be the one readDiscount() sets, as it affects how
    // values such as floats are laid out.
    Record() : m_out(&m_bytes, QIODevice::WriteOnly) { m_out.setVersion(QDataStream::Qt_4_5); }
    template <class T> Record &operator<<(const T &p_value)
    {
        m_out << p_value;
        return *this;
    }
    // For helpers that write to a QDataStream, such as writeCommonRecord(). Their output lands in
    // the same bytes, in sequence with the << calls.
    QDataStream &stream() { return m_out; }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_out;
};

QDataStream::Status readDiscount(const QByteArray &p_bytes, qint32 p_version, Discount &p_discount,
                                 Campaign *p_campaign)
{
    QDataStream in(p_bytes);
    in.setVersion(QDataStream::Qt_4_5);
    // The version selects the layout, so it has to be set before reading. The campaign follows
    // after it, because the bytes carry ids and no pointers; from then on getPLU() can find its
    // object.
    p_discount.setDataVersion(p_version);
    in >> p_discount;
    p_discount.setCampaign(p_campaign);
    // The stream reports bad data through its status, so each caller has to compare it before it
    // relies on the discount.
    return in.status();
}

/* Discount 12 "Ten", by item, inactive, password "Secret", specific id "X-7", expiring on
 * 31 January 2030: a condition of 2 coffees at least, 10 % off a coffee and a tea added,
 * written in the layout of the data version, field by field as that version wrote them. */
QByteArray tenRecord(qint32 p_version, const OrderShop &p_shop)
{
    // Supplies the common fields and the button for the name "Ten". The password and the flags are
    // not taken from it but written by hand below.
    const Discount common(12, QStringLiteral("Ten"), DiscountApplicationType::ByItem, nullptr);
    Record rest;
    writeCommonRecord(rest.stream(), common);
    // These are the application type by item, the password in clear text, the flag that a password
    // is set, and the inactive state. records() checks all four after reading.
    rest << qint32(1) << QStringLiteral("Secret") << true << false;
    const qint32 coffee = qint32(p_shop.coffee->getId());
    // The quantities, with 2 as the minimum, are whole numbers up to version 266 and Quantity
    // values from 267.
    const auto condition = [&](Record &p_out) {
        p_out << qint32(1) << coffee << Amount(0) << Amount(0);
        if (p_version < 267)
            p_out << qint32(2) << qint32(0);
        else
            p_out << Quantity(2) << Quantity(0);
    };
    // The action grew twice: by one number after the PLU's id from 240, and by three at the end
    // from 267. Nothing marks the fields in the bytes, so one number too many or too few shifts
    // all that follow.
    const auto action = [&](Record &p_out) {
        p_out << qint32(0) << coffee;
        if (p_version >= 240)
            p_out << qint32(0);
        p_out << 10.0f << Amount(0) << Amount(0);
        if (p_version >= 267)
            p_out << qint32(0) << qint32(0) << qint32(0);
    };
    // Up to 239 the lists come first, and the button (from 235) and the specific id (from 236)
    // stand at the end. Later layouts put both before the lists, so the branches differ in order
    // and not just in fields.
    if (p_version <= 239) {
        rest << quint32(1);
        condition(rest);
        rest << quint32(1);
        action(rest);
        if (p_version >= 235)
            rest << common.getPOSButton();
        if (p_version >= 236)
            rest << QStringLiteral("X-7");
        return rest.bytes();
    }
    rest << common.getPOSButton() << QStringLiteral("X-7");
    // From 251 the expiry date stands between the specific id and the lists. From 263 a third
    // list, the triggers, follows the actions.
    if (p_version >= 251)
        rest << QDate(2030, 1, 31);
    rest << qint32(1);
    condition(rest);
    rest << qint32(1);
    action(rest);
    if (p_version >= 263) {
        rest << qint32(1) << qint32(p_shop.tea->getId());
        if (p_version < 267)
            rest << qint32(1);
        else
            rest << Quantity(1);
        rest << false << 0.0f << Amount(0) << Amount(0) << qint32(0);
        if (p_version >= 267)
            rest << qint32(0) << qint32(0);
    }
    return rest.bytes();
}

// A discount of the shop outside its list, so that removing a PLU does not consult it.
std::unique_ptr<Discount> standalone(const OrderShop &p_shop, DiscountApplicationType p_type)
{
    // The test owns this discount. removePLU() can succeed while a condition or an action still
    // names the PLU, which is how validity() gets references to missing objects; pluUse() shows
    // the refusal for a listed discount.
    return std::make_unique<Discount>(30, QStringLiteral("Loose"), p_type, p_shop.campaign.get());
}

} // namespace

class TestDiscount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newDiscount()
    {
        OrderShop shop;
        const Discount discount(12, QStringLiteral("Ten"), DiscountApplicationType::ByItem,
                                shop.campaign.get(), QStringLiteral("i"));
        QVERIFY(discount.isActive());
        QVERIFY(!discount.hasPassword());
        QCOMPARE(discount.getPassword(), QString());
        QVERIFY(discount.getExpirationDate().isNull());
        // The counts are unsigned, so a sum of 0 means that all three lists are empty.
        QCOMPARE(discount.getNumberOfConditions() + discount.getNumberOfActions()
                     + discount.getNumberOfTriggers(),
                 0u);
        // Without an action a discount is not valid, even with an id, a name and a campaign.
        QVERIFY(!discount.isValid());
        QCOMPARE(discount.getFullName(), QStringLiteral("Ten"));
        QCOMPARE(discount.getPOSButton().textLine1, QStringLiteral("Ten"));
        QCOMPARE(discount.getPOSButton().backgroundColor, QColor(Qt::lightGray));
        QCOMPARE(discount.getPOSButton().buttonStyle, 0);
        const Discount empty;
        QCOMPARE(empty.getId(), 0u);
        QVERIFY(!empty.getPOSButton().backgroundColor.isValid());
        QVERIFY(empty.isActive());
    }

    void listsKeepTheDiscountSound()
    {
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        Discount whole(1, QStringLiteral("W"), DiscountApplicationType::WholeOrder, campaign);
        const DiscountAction onCoffee(shop.coffee, DiscountType::Percentage, campaign);
        const DiscountAction everything(DiscountType::FixedRebate);
        // A discount on the whole order takes an action that names no PLU, and only one: the
        // coffee action and the second general one are both refused.
        QVERIFY(!whole.addAction(&onCoffee));
        QVERIFY(whole.addAction(&everything));
        QVERIFY(!whole.addAction(&everything));
        QVERIFY(whole.isValid());

        Discount byItem(2, QStringLiteral("B"), DiscountApplicationType::ByItem, campaign);
        const PLU elsewhere(999, QStringLiteral("Elsewhere"), 1, Amount(1), nullptr);
        const DiscountAction onMissing(&elsewhere, DiscountType::Percentage, campaign);
        // The action is valid taken alone, but the discount looks for PLU 999 in the campaign and
        // refuses it. An action without a PLU is refused here too, the reverse of the rule for the
        // whole order.
        QVERIFY(onMissing.isValid());
        QVERIFY(!byItem.addAction(&onMissing));
        QVERIFY(!byItem.addAction(&everything));
        const DiscountAction onFlour(shop.flour, DiscountType::Percentage, campaign);
        QVERIFY(byItem.addAction(&onFlour));
        QVERIFY(!byItem.addAction(static_cast<const DiscountAction *>(nullptr)));

        QVERIFY(!byItem.addCondition(static_cast<const DiscountCondition *>(nullptr)));
        // A condition on a PLU needs a campaign to find it. One on an amount names no object and
        // is accepted without.
        const DiscountCondition detached(shop.coffee, 1, 0, nullptr);
        QVERIFY(!byItem.addCondition(&detached));
        const DiscountCondition amount(Amount(5), Amount(0));
        QVERIFY(byItem.addCondition(&amount));

        // A trigger has to add something: quantity 0 is refused, while half a unit is enough.
        const DiscountTrigger none(shop.flour, Quantity(0), campaign);
        QVERIFY(!byItem.addTrigger(&none));
        const DiscountTrigger half(shop.flour, Quantity(0.5), campaign);
        QVERIFY(byItem.addTrigger(&half));
        const DiscountTrigger nothing;
        QVERIFY(!byItem.addTrigger(&nothing));

        // Elements stay where they are while the lists grow; the count bounds every access.
        DiscountCondition *first = byItem.getCondition(0);
        // The list grows from 1 to 41, which would make a plain array of objects move its
        // contents, yet the earlier pointer has to stay usable. It is last read before
        // removeCondition(0) takes that condition away and leaves 40.
        for (int i = 0; i < 40; ++i)
            byItem.addCondition(&amount);
        QCOMPARE(byItem.getCondition(0), first);
        QCOMPARE(first->getMinAmount(), Amount(5));
        QVERIFY(!byItem.getCondition(byItem.getNumberOfConditions()));
        QVERIFY(!byItem.removeCondition(byItem.getNumberOfConditions()));
        QVERIFY(byItem.removeCondition(0));
        QCOMPARE(byItem.getNumberOfConditions(), 40u);
        QCOMPARE(byItem.getTrigger(0)->getQuantity(), Quantity(0.5));
        QVERIFY(byItem.removeTrigger(0));
        QVERIFY(!byItem.getTrigger(0));
        // The flour action was the only one, so the discount stops being valid, although it still
        // has 40 conditions.
        QVERIFY(byItem.removeAction(0));
        QVERIFY(!byItem.isValid());
    }

    void thePasswordIsKeptAsItsDigest()
    {
        OrderShop shop;
        Discount discount(12, QStringLiteral("Ten"), DiscountApplicationType::WholeOrder, shop.campaign.get());
        discount.setPassword(QStringLiteral("Secret"));
        QVERIFY(discount.hasPassword());
        QCOMPARE(discount.getPassword(), hashMD5(QStringLiteral("Secret")));
        const QByteArray record = streamRecord(discount);
        // Dropping the 4 bytes of the length leaves the characters alone, so the clear text would
        // be found whatever length stood before it. The digest is searched with its length, as a
        // complete field.
        QVERIFY(!record.contains(streamRecord(QStringLiteral("Secret")).mid(4)));
        QVERIFY(record.contains(streamRecord(hashMD5(QStringLiteral("Secret")))));

        // No script reaches the digest.
        const QMetaObject *meta = discount.metaObject();
        QCOMPARE(meta->indexOfMethod("getPassword()"), -1);
        QVERIFY(meta->indexOfSlot("hasPassword()") >= 0);
        // The signature has to be spelled as the meta-object holds it, with the namespace on the
        // parameter type; otherwise indexOfSlot() gives -1 even for a slot that exists.
        QVERIFY(meta->indexOfSlot("applyToOrder2(KELVOR::Order2*)") >= 0);

        discount.removePassword();
        QVERIFY(!discount.hasPassword());
        QCOMPARE(discount.getPassword(), QString());
        // A null string set as the password still counts as one: its digest is stored and
        // hasPassword() is true. Taking the password off needs removePassword().
        discount.setPassword(QString());
        QVERIFY(discount.hasPassword());
        QCOMPARE(discount.getPassword(), hashMD5(QString()));
    }

    void formattedIds_data()
    {
        QTest::addColumn<QString>("specificId");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("the specific id") << "X-7" << "DSC" << "X-7";
        QTest::newRow("the prefix and the id") << "" << "DSC" << "DSC-12";
        QTest::newRow("the id alone") << "" << "" << "12";
    }

    void formattedIds()
    {
        QFETCH(QString, specificId);
        QFETCH(QString, prefix);
        QFETCH(QString, formatted);
        OrderShop shop;
        CustomIDs ids;
        ids.setCustomID(prefix, ObjectType::Discount);
        shop.campaign->setCustomIDs(&ids);
        Discount discount(12, QStringLiteral("Ten"), DiscountApplicationType::WholeOrder, shop.campaign.get());
        discount.setSpecificID(specificId);
        QCOMPARE(discount.getFormattedId(), formatted);
        // Without a specific id of its own the discount returns the formatted id here, so the last
        // row gets "12". This getter therefore cannot tell whether a specific id was set.
        QCOMPARE(discount.getSpecificID(), formatted);
    }

    void validity_data()
    {
        KelvorTest::faultColumns();
        QTest::addColumn<int>("fault");
        QTest::addColumn<uint>("conditionsAfterRepair");
        QTest::addColumn<uint>("actionsAfterRepair");
        using KELVOR::CampaignException;
        // A test row checks the type of each value against its column, so enumerators have to be
        // turned into int before they are streamed.
        const int missing = CampaignException::MissingObject;
        const int null = CampaignException::NullCampaign;
        const int major = CampaignException::Major;
        // The column after the description picks the case in validity(). The last two are the
        // conditions and actions left after the repair: from 2 and 1, a broken condition leads to
        // 1 and 1, a broken action to 2 and 0.
        QTest::newRow("sound: a product action and conditions on a PLU and an amount")
            << false << 0 << 0 << QString() << 0 << 2u << 1u;
        QTest::newRow("id 0") << true << int(CampaignException::InvalidData) << major << "Invalid ID (0)" << 1 << 2u << 1u;
        QTest::newRow("no name") << true << int(CampaignException::InvalidData) << int(CampaignException::Minor) << "No name" << 2 << 2u << 1u;
        QTest::newRow("no campaign") << true << null << major << "NULL Campaign Pointer" << 3 << 2u << 1u;
        QTest::newRow("a PLU condition without campaign") << true << null << major << "NULL Campaign Pointer" << 4 << 1u << 1u;
        QTest::newRow("a PLU condition whose PLU is gone") << true << missing << major << "PLU does not exists" << 5 << 1u << 1u;
        QTest::newRow("an action whose PLU is gone") << true << missing << major << "PLU does not exists" << 6 << 2u << 0u;
        QTest::newRow("an action without campaign") << true << null << major << "NULL Campaign Pointer" << 7 << 2u << 0u;
    }

    void validity()
    {
        QFETCH(int, fault);
        QFETCH(uint, conditionsAfterRepair);
        QFETCH(uint, actionsAfterRepair);
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        auto discount = standalone(shop, DiscountApplicationType::ByItem);
        const DiscountCondition onTea(shop.tea, 1, 0, campaign);
        const DiscountCondition amount(Amount(1), Amount(0));
        const DiscountAction onFlour(shop.flour, DiscountType::Percentage, campaign);
        const DiscountAction onTeaAction(shop.tea, DiscountType::Percentage, campaign);
        // The cases below go by position: condition 0 names the tea and condition 1 only an
        // amount.
        QVERIFY(discount->addCondition(&onTea));
        QVERIFY(discount->addCondition(&amount));
        QVERIFY(discount->addAction(&onFlour));
        switch (fault) {
        // This discount lacks the name and the campaign as well, so the row also shows that the id
        // is checked first.
        case 1: discount = std::make_unique<Discount>(0, QString(), DiscountApplicationType::ByItem, nullptr); break;
        case 2: discount->setName(QString()); break;
        case 3: discount->setCampaign(nullptr); break;
        case 4: discount->getCondition(0)->setCampaign(nullptr); break;
        case 5: QVERIFY(campaign->removePLU(shop.tea->getId(), TypeID::ById)); break;
        case 6:
            // The flour action gives way to one on the tea, which then leaves the campaign. A
            // second amount condition takes the place of the tea condition and keeps the count at
            // the 2 the row expects.
            discount->removeAction(0);
            QVERIFY(discount->addAction(&onTeaAction));
            QVERIFY(campaign->removePLU(shop.tea->getId(), TypeID::ById));
            // The PLU condition goes with it: the action is reported first only when the
            // conditions are sound.
            discount->removeCondition(0);
            QVERIFY(discount->addCondition(&amount));
            break;
        case 7: discount->getAction(0)->setCampaign(nullptr); break;
        }
        KelvorTest::compareRowFault(*discount, ObjectType::Discount);
        // The repair is not run for id 0 or a missing campaign, so the counts in those two rows
        // are not compared.
        if (fault == 1 || fault == 3)
            return;
        discount->repairObject();
        // In the last two rows the repair drops the only action, and still no fault is reported.
        // The validity check looks for broken contents, while isValid() also asks for an action.
        QVERIFY(!KelvorTest::validityFault(*discount));
        QCOMPARE(discount->getNumberOfConditions(), conditionsAfterRepair);
        QCOMPARE(discount->getNumberOfActions(), actionsAfterRepair);
    }

    void wholeOrderActionsAreNotChecked()
    {
        OrderShop shop;
        auto discount = standalone(shop, DiscountApplicationType::WholeOrder);
        const DiscountAction everything(DiscountType::Percentage);
        QVERIFY(discount->addAction(&everything));
        // The same null campaign is a fault in case 7 of validity(), where the discount works by
        // item. On the whole order the action is neither reported nor dropped by the repair.
        discount->getAction(0)->setCampaign(nullptr);
        QVERIFY(!KelvorTest::validityFault(*discount));
        discount->repairObject();
        QCOMPARE(discount->getNumberOfActions(), 1u);
    }

    void pluUse()
    {
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        Discount *discount = campaign->addDiscount(QStringLiteral("Coffee"), DiscountApplicationType::ByItem);
        QVERIFY(discount);
        const DiscountAction onCoffee(shop.coffee, DiscountType::Percentage, campaign);
        const DiscountCondition onTea(shop.tea, 1, 0, campaign);
        const DiscountTrigger flourAdded(shop.flour, Quantity(1), campaign);
        QVERIFY(discount->addAction(&onCoffee));
        QVERIFY(discount->addCondition(&onTea));
        QVERIFY(discount->addTrigger(&flourAdded));
        QVERIFY(discount->isPLUUsed(shop.coffee));
        QVERIFY(discount->isPLUUsed(shop.tea));
        QVERIFY(!discount->isPLUUsed(nullptr));

        // A PLU that a discount uses stays in the campaign.
        QVERIFY(!campaign->removePLU(shop.coffee->getId(), TypeID::ById));
        QVERIFY(!campaign->removePLU(shop.tea->getId(), TypeID::ById));
        // The coffee is held by the action alone and is free once that is gone. The tea is held by
        // the condition, which here goes with the whole discount.
        QVERIFY(discount->removeAction(0));
        QVERIFY(campaign->removePLU(shop.coffee->getId(), TypeID::ById));
        QVERIFY(campaign->removeDiscount(discount->getId(), TypeID::ById));
        QVERIFY(campaign->removePLU(shop.tea->getId(), TypeID::ById));
    }

    void usages()
    {
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        Discount *byItem = campaign->addDiscount(QStringLiteral("Tea"), DiscountApplicationType::ByItem);
        const DiscountAction onTea(shop.tea, DiscountType::Percentage, campaign);
        QVERIFY(byItem->addAction(&onTea));
        Discount *whole = campaign->addDiscount(QStringLiteral("All"), DiscountApplicationType::WholeOrder);
        const DiscountAction everything(DiscountType::FixedRebate);
        QVERIFY(whole->addAction(&everything));

        Order *first = campaign->addOrder();
        first->addItem(shop.tea, 1);
        first->addItem(shop.tea, 1);
        QVERIFY(first->addDiscount(byItem));
        QVERIFY(first->addDiscount(byItem));
        Order *second = campaign->addOrder();
        second->addItem(shop.tea, 1);
        QVERIFY(second->addDiscount(byItem));
        QVERIFY(second->addDiscount(whole));
        QVERIFY(campaign->addOrder()->addDiscount(whole));
        // The count goes by application, not by order: the first order takes the discount twice
        // and the second once, 2 + 1 = 3. The whole-order discount is on two orders.
        QCOMPARE(byItem->getNumberOfUsages(), 3u);
        QCOMPARE(whole->getNumberOfUsages(), 2u);

        // Orders of the second series are no usage, but keep the discount in the campaign.
        Discount *secondSeries = campaign->addDiscount(QStringLiteral("Second"), DiscountApplicationType::WholeOrder);
        QVERIFY(secondSeries->addAction(&everything));
        Order2 *order2 = KELVOR::CampaignTestAccess::addOrder2(*campaign);
        QVERIFY(order2->addDiscount(secondSeries));
        QCOMPARE(secondSeries->getNumberOfUsages(), 0u);
        // A usage count of 0 is therefore no proof that a discount can be removed.
        QVERIFY(!campaign->removeDiscount(secondSeries->getId(), TypeID::ById));
        QVERIFY(!campaign->removeDiscount(whole->getId(), TypeID::ById));
        // Once this order lets go of the discount, nothing else holds it and the removal succeeds.
        order2->removeWholeOrderDiscount();
        QVERIFY(campaign->removeDiscount(secondSeries->getId(), TypeID::ById));
    }

    void campaignAddsAndCountsDiscounts()
    {
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        QVERIFY(!campaign->addDiscount(QString(), DiscountApplicationType::WholeOrder));
        Discount *first = campaign->addDiscount(QStringLiteral("First"), DiscountApplicationType::WholeOrder,
                                                QStringLiteral("i"));
        Discount *second = campaign->addDiscount(QStringLiteral("Second"), DiscountApplicationType::ByItem);
        QVERIFY(first && second);
        // The refused add used up no id: the first discount still gets 100. Index 1 and id 101
        // both lead to the second.
        QCOMPARE(first->getId(), 100u);
        QCOMPARE(first->getInformations(), QStringLiteral("i"));
        QCOMPARE(campaign->getDiscount(1), second);
        QCOMPARE(campaign->getDiscount(101, TypeID::ById), second);
        QCOMPARE(second->getInternalId(), 1u);
        second->setStatus(false);
        QCOMPARE(campaign->getNumberOfDiscounts(), 2u);
        QCOMPARE(campaign->getNumberOfDiscounts(ActivityFilter::ActiveOnly), 1u);
        QCOMPARE(campaign->getNumberOfDiscounts(ActivityFilter::InactiveOnly), 1u);
        second->setSpecificID(QStringLiteral("X-7"));
        QCOMPARE(campaign->getObjectBySpecificID(QStringLiteral("X-7"), ObjectType::Discount), second);
        QVERIFY(campaign->specificIDExists(QStringLiteral("X-7"), ObjectType::Discount));
        // The third argument leaves one object out of the search, so a discount can be checked
        // against the others without clashing with its own specific id.
        QVERIFY(!campaign->specificIDExists(QStringLiteral("X-7"), ObjectType::Discount, second->getId()));
        KelvorTest::checkSaveInFileCampaign(*campaign, *second, ObjectType::Discount);
        QVERIFY(campaign->removeDiscount(0));
        QCOMPARE(campaign->getDiscount(0), second);
    }

    void records_data()
    {
        QTest::addColumn<qint32>("version");
        // The versions stand on both sides of the layout changes in tenRecord(): 235 and 236 for
        // the button and the specific id, 240 for the order of the fields, 251 for the expiry
        // date, 263 for the triggers, 267 for the quantities. A new layout needs its pair here and
        // its branch there.
        for (const qint32 version : {234, 235, 236, 239, 240, 250, 251, 262, 263, 266, 267, 268})
            QTest::addRow("%d", version) << version;
    }

    void records()
    {
        QFETCH(qint32, version);
        OrderShop shop;
        Discount discount;
        QCOMPARE(readDiscount(tenRecord(version, shop), version, discount, shop.campaign.get()),
                 QDataStream::Ok);
        QCOMPARE(discount.getId(), 12u);
        QCOMPARE(discount.getName(), QStringLiteral("Ten"));
        QCOMPARE(discount.getApplicationType(), DiscountApplicationType::ByItem);
        QVERIFY(!discount.isActive());
        // Older records hold the password in clear; the discount keeps only its digest.
        QVERIFY(discount.hasPassword());
        // The text of these versions is hashed while reading. The version 269 record written below
        // holds the digest, which has to be taken as it is, or the last comparison would see a
        // digest of a digest.
        QCOMPARE(discount.getPassword(), hashMD5(QStringLiteral("Secret")));
        QCOMPARE(discount.getPOSButton().textLine1, version >= 235 ? QStringLiteral("Ten") : QString());
        // For 234 and 235 no specific id is stored, and the getter falls back to the formatted id
        // "12".
        QCOMPARE(discount.getSpecificID(), version >= 236 ? QStringLiteral("X-7") : QStringLiteral("12"));
        QCOMPARE(discount.getExpirationDate(), version >= 251 ? QDate(2030, 1, 31) : QDate());
        QCOMPARE(discount.getNumberOfConditions(), 1u);
        QCOMPARE(discount.getCondition(0)->getPLU(), shop.coffee);
        QCOMPARE(discount.getCondition(0)->getMinQuantity(), Quantity(2));
        // Conditions from the old layouts carry 236 whatever the discount's version, so 234 and
        // 239 both give 236. From 240 on they carry the discount's own version.
        QCOMPARE(discount.getCondition(0)->getDataVersion(), version <= 239 ? 236 : version);
        QCOMPARE(discount.getNumberOfActions(), 1u);
        QCOMPARE(discount.getAction(0)->getPLU(), shop.coffee);
        QCOMPARE(discount.getAction(0)->getPercentage(), 10.0f);
        QCOMPARE(discount.getNumberOfTriggers(), version >= 263 ? 1u : 0u);
        if (version >= 263)
            QCOMPARE(discount.getTrigger(0)->getPLU(), shop.tea);

        // Written again in the current layout, the discount reads back the same.
        const QByteArray current = streamRecord(discount);
        Discount again;
        QCOMPARE(readDiscount(current, 269, again, shop.campaign.get()), QDataStream::Ok);
        // Comparing the bytes covers the stored fields that have no check of their own above.
        QCOMPARE(streamRecord(again).toHex(' '), current.toHex(' '));
        QCOMPARE(again.getPassword(), hashMD5(QStringLiteral("Secret")));
    }

    void currentRecordsRoundTrip()
    {
        OrderShop shop;
        Campaign *campaign = shop.campaign.get();
        Discount discount(12, QStringLiteral("Ten"), DiscountApplicationType::ByItem, campaign, QStringLiteral("i"));
        discount.setPassword(QStringLiteral("Secret"));
        discount.setExpirationDate(QDate(2030, 1, 31));
        // Between them the elements name an amount, a product, a service and a PLU, so each of
        // these references passes through the record. The 1.5 would be lost if quantities were
        // stored as whole numbers.
        const DiscountCondition amount(Amount(2), Amount(50));
        const DiscountCondition flour(shop.flour, Quantity(1.5), Quantity(0), campaign);
        DiscountAction onSetup(shop.setup, DiscountType::FixedRebate, campaign);
        onSetup.setFixedAmount(Amount(1.25));
        DiscountTrigger tea(shop.tea, 2, campaign);
        tea.setPriceOverride(Amount(0.10));
        QVERIFY(discount.addCondition(&amount) && discount.addCondition(&flour));
        QVERIFY(discount.addAction(&onSetup));
        QVERIFY(discount.addTrigger(&tea));

        const QByteArray bytes = streamRecord(discount);
        Discount read;
        QCOMPARE(readDiscount(bytes, 269, read, campaign), QDataStream::Ok);
        QCOMPARE(streamRecord(read).toHex(' '), bytes.toHex(' '));
        QCOMPARE(read.getCondition(1)->getProduct(), shop.flour);
        QCOMPARE(read.getAction(0)->getService(), shop.setup);
        // The price override of 0.10 comes back as the amount after the discount.
        QCOMPARE(read.getTrigger(0)->getAfterDiscountAmount(), Amount(0.10));
        QCOMPARE(read.getPassword(), discount.getPassword());

        // A copy is deep: its lists are its own.
        Discount copy(discount);
        copy.getCondition(0)->setMinAmount(Amount(9));
        QCOMPARE(discount.getCondition(0)->getMinAmount(), Amount(2));
        QCOMPARE(streamRecord(Discount(discount)), bytes);
    }

    void badRecordsLeaveTheLists_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("status");
        // Read as a signed number ffffffff is -1, and 40000000 is 1,073,741,824. The bytes end
        // right after the count, yet the status is corrupt data and not a read past the end, so
        // the count has to be judged before an element is read.
        QTest::newRow("negative condition count") << QByteArray::fromHex("ffffffff") << int(QDataStream::ReadCorruptData);
        QTest::newRow("a billion conditions announced, none there") << QByteArray::fromHex("40000000") << int(QDataStream::ReadCorruptData);
    }

    void badRecordsLeaveTheLists()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, status);
        OrderShop shop;
        Discount discount(12, QStringLiteral("Ten"), DiscountApplicationType::WholeOrder, shop.campaign.get());
        const DiscountCondition amount(Amount(2), Amount(50));
        QVERIFY(discount.addCondition(&amount));
        // The record up to its condition count, then the broken count.
        const Discount empty(12, QStringLiteral("Ten"), DiscountApplicationType::WholeOrder, nullptr);
        const QByteArray whole = streamRecord(empty);
        // A discount with empty lists ends in three counts of 4 bytes. Cutting 12 bytes leaves the
        // record just before the first of them, that of the conditions.
        const QByteArray bytes = whole.left(whole.size() - 12) + tail;
        QCOMPARE(int(readDiscount(bytes, 269, discount, shop.campaign.get())), status);
        // The condition added before the read has to survive: a bad count must neither clear the
        // list nor fill it in part.
        QCOMPARE(discount.getNumberOfConditions(), 1u);
        QCOMPARE(discount.getCondition(0)->getMinAmount(), Amount(2));
    }
};

KELVOR_TEST(TestDiscount)

} // namespace DiscountTests
#include "tst_discount.moc"
