/*
 * Implements what every storage back-end shares: one object list per type, looked up by position
 * or id, and the bookkeeping that follows those lists. The constructor ties the filings and the
 * figures book to the lists, so a back-end changes a list and the derived data follows. Reads of a
 * type without a list reach an empty one, while changes check hasList() first. Some methods change
 * the lists directly, with no signal, for readers and for undoing a change; addTogether() goes
 * through the back-end's addObject() and removeObject() instead. The default units are also made
 * here, from a fixed table.
 */
#include "campaign/abstractdatacontainer.h"

#include <algorithm>

#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "campaign/unit.h"
#include "people/donation.h"
#include "people/order.h"
#include "people/payment.h"

#include <QCoreApplication>

#include <limits>

namespace KELVOR {

// The three casts stand here because static_cast down from CampaignObject needs the complete
// class, which the header only declares. Nothing checks the object's real type: they rely on each
// filing observing only the list of its own type, as the constructor arranges.
template <> Order *filedObject<Order>(CampaignObject *p_object)
{
    return static_cast<Order *>(p_object);
}

template <> Payment *filedObject<Payment>(CampaignObject *p_object)
{
    return static_cast<Payment *>(p_object);
}

template <> Donation *filedObject<Donation>(CampaignObject *p_object)
{
    return static_cast<Donation *>(p_object);
}

namespace {

// One row of the table of default units. The factor says how many of the kind's base unit one of
// this unit makes: a foot is 0.3048 metre, a cubic metre 1000 litres.
struct DefaultUnit
{
    unsigned int id;
    // Source text only marked for translation; getBaseUnitsList() translates it when it makes the
    // unit.
    const char *name;
    // Null for id 1000 alone, whose abbreviation getBaseUnitsList() supplies itself.
    const char *abbreviation;
    // True for abbreviations made of words, such as "12-pack"; symbols such as "kg" are the same
    // in every language and are used as written.
    bool translatedAbbreviation;
    UnitType type;
    /** The factor as it is defined, every digit of it (a float keeps about seven). */
    const char *factor;
};

// The units every file and database campaign has; ids of 1000 and above are reserved for
// them, and the first five (1000 + UnitType) are the base units of their kinds.
const DefaultUnit defaultUnits[] = {
    {1000, QT_TRANSLATE_NOOP("QObject", "Each"), nullptr, true, UnitType::Each, "1"},
    {1001, QT_TRANSLATE_NOOP("QObject", "Metre"), "m", false, UnitType::Length, "1"},
    {1002, QT_TRANSLATE_NOOP("QObject", "Square Metre"), "m²", false, UnitType::Surface, "1"},
    {1003, QT_TRANSLATE_NOOP("QObject", "Litre"), "L", false, UnitType::Volume, "1"},
    {1004, QT_TRANSLATE_NOOP("QObject", "Kilogram"), "kg", false, UnitType::Mass, "1"},
    {1010, QT_TRANSLATE_NOOP("QObject", "Centimeter"), "cm", false, UnitType::Length, "0.01"},
    {1011, QT_TRANSLATE_NOOP("QObject", "Foot"), "ft", false, UnitType::Length, "0.3048"},
    {1012, QT_TRANSLATE_NOOP("QObject", "Inch"), "in", false, UnitType::Length, "0.0254"},
    {1020, QT_TRANSLATE_NOOP("QObject", "Square Inch"), "in²", false, UnitType::Surface, "0.00064516"},
    {1021, QT_TRANSLATE_NOOP("QObject", "Square Foot"), "ft²", false, UnitType::Surface, "0.09290304"},
    {1030, QT_TRANSLATE_NOOP("QObject", "Cubic Metre"), "m³", false, UnitType::Volume, "1000"},
    {1031, QT_TRANSLATE_NOOP("QObject", "Cubic Foot"), "ft³", false, UnitType::Volume, "28.316846592"},
    {1032, QT_TRANSLATE_NOOP("QObject", "US Gallon"), "gal", false, UnitType::Volume, "3.785411784"},
    {1033, QT_TRANSLATE_NOOP("QObject", "Imperial Gallon"), "gal", false, UnitType::Volume, "4.54609"},
    {1034, QT_TRANSLATE_NOOP("QObject", "Fluid ounce"), "fl oz", false, UnitType::Volume, "0.0295735295625"},
    {1035, QT_TRANSLATE_NOOP("QObject", "Metric cup"), "c", false, UnitType::Volume, "0.25"},
    {1036, QT_TRANSLATE_NOOP("QObject", "Pint"), "pt", false, UnitType::Volume, "0.473176473"},
    {1037, QT_TRANSLATE_NOOP("QObject", "Milliliter"), "mL", false, UnitType::Volume, "0.001"},
    {1040, QT_TRANSLATE_NOOP("QObject", "Gram"), "g", false, UnitType::Mass, "0.001"},
    {1041, QT_TRANSLATE_NOOP("QObject", "Ounce"), "oz", false, UnitType::Mass, "0.028349523125"},
    {1042, QT_TRANSLATE_NOOP("QObject", "Pound"), "lb", false, UnitType::Mass, "0.45359237"},
    {1050, QT_TRANSLATE_NOOP("QObject", "Dozen"), QT_TRANSLATE_NOOP("QObject", "12-pack"), true, UnitType::Each, "12"},
    {1051, QT_TRANSLATE_NOOP("QObject", "Half-dozen"), QT_TRANSLATE_NOOP("QObject", "6-pack"), true, UnitType::Each, "6"},
};

} // namespace

// The placeholder currency means getCurrency() has an object to return before a back-end sets one.
// The order of the key functions fixes the key numbers: for orders, customer is 0 and vendor is 1.
// The plus sign turns each lambda into a plain function pointer.
AbstractDataContainer::AbstractDataContainer(Campaign *p_campaign)
    : QObject(nullptr),
      m_campaign(p_campaign),
      m_currency(std::make_unique<Currency>(1, QStringLiteral("Temp"), QStringLiteral("TMP"),
                                            QStringLiteral("T"), Currency::SignBefore, QString())),
      m_orderFiling({+[](const Order &p_order) { return quint32(p_order.getCustomerId()); },
                     +[](const Order &p_order) { return quint32(p_order.getVendorId()); }}),
      m_paymentFiling({+[](const Payment &p_payment) { return quint32(p_payment.getCustomerId()); }}),
      m_donationFiling({+[](const Donation &p_donation) { return quint32(p_donation.getCustomerId()); }})
{
    // Back-ends set every start id when they create or load a campaign; 100 is the value
    // a new campaign and a file without start ids use, so an unset type behaves the same.
    m_startIDs.fill(100);
    // The filings are declared before the lists and so are built first; they can be tied to them
    // only here, once all members exist.
    m_orderFiling.observe(listOf(ObjectType::Order));
    m_paymentFiling.observe(listOf(ObjectType::Payment));
    m_donationFiling.observe(listOf(ObjectType::Donation));
    // The types whose objects are summed are observed with their type; the loop further down only
    // watches the remaining lists. A type belongs to one group or the other.
    static constexpr ObjectType summed[] = {ObjectType::Order, ObjectType::Delivery, ObjectType::StockAdjustment,
                                            ObjectType::Payment, ObjectType::Donation, ObjectType::CashAdjustment,
                                            ObjectType::Expense, ObjectType::PLU, ObjectType::Tax};
    for (const ObjectType type : summed)
        m_figuresBook.observe(type, listOf(type));
    // The figures made of the sums read the other lists too (the vendors' pay, the
    // products' stock, the people a figure belongs to).
    for (int index = 0; index < NumberOfObjectTypes; ++index) {
        // hasList() leaves out the unused type 17, and the search leaves out the types already
        // observed above.
        const ObjectType type = intToObjectType(uint(index));
        if (hasList(type) && std::find(std::begin(summed), std::end(summed), type) == std::end(summed))
            m_figuresBook.watch(listOf(type));
    }
    // A change that a back-end applies in place (another client's) is a change of the figures.
    connect(this, &AbstractDataContainer::objectModified, this, [this] { m_figuresBook.reset(); });
}

AbstractDataContainer::~AbstractDataContainer()
{
    // Emptying the lists here fixes the order of deletion, since the array would otherwise destroy
    // its lists from the last to the first. It also happens while all members of this class are
    // still alive, though the back-end's own part is already gone.
    for (ObjectList &list : m_objects)
        list.clear();
}

unsigned int AbstractDataContainer::getStartID(ObjectType p_type) const
{
    const int index = objectTypeToInt(p_type);
    // Only the range is checked, so type 17 gives its stored value although it has no list.
    if (index < 0 || index >= NumberOfObjectTypes)
        return 0;
    return m_startIDs[size_t(index)];
}

bool AbstractDataContainer::hasList(ObjectType p_type)
{
    const int index = objectTypeToInt(p_type);
    // Index 17 lies inside the array but is unused, so it is refused like a value out of range.
    return index >= 0 && index < NumberOfObjectTypes && index != 17;
}

ObjectList &AbstractDataContainer::listOf(ObjectType p_type)
{
    // The assertion is absent from release builds, where a wrong type would index outside the
    // array: callers test hasList() first.
    Q_ASSERT(hasList(p_type));
    return m_objects[size_t(objectTypeToInt(p_type))];
}

const ObjectList *AbstractDataContainer::listOf(ObjectType p_type) const
{
    // The shared empty list spares the const readers a check of their own: the size is 0 and
    // lookups find nothing.
    if (!hasList(p_type))
        return &m_noList;
    return &m_objects[size_t(objectTypeToInt(p_type))];
}

CampaignObject *AbstractDataContainer::getObject(ObjectType p_type, unsigned int p_position) const
{
    return listOf(p_type)->at(qsizetype(p_position));
}

CampaignObject *AbstractDataContainer::findObjectById(ObjectType p_type, quint32 p_id) const
{
    return listOf(p_type)->findById(p_id);
}

qsizetype AbstractDataContainer::positionOf(ObjectType p_type, const CampaignObject *p_object) const
{
    return listOf(p_type)->indexOf(p_object);
}

unsigned int AbstractDataContainer::getNumberOfObjects(ObjectType p_type) const
{
    return unsigned(listOf(p_type)->size());
}

QList<CampaignObject *> AbstractDataContainer::getObjectList(ObjectType p_type) const
{
    return listOf(p_type)->objects();
}

void AbstractDataContainer::deleteLastObjects(ObjectType p_type, qsizetype p_count)
{
    if (!hasList(p_type))
        return;
    ObjectList &list = listOf(p_type);
    // Each object leaves the list before it is deleted, so the list does not hold a dangling
    // pointer. Taking from the end leaves other positions unchanged. Asked for 8 from a list of 5,
    // the loop deletes 5 and stops.
    for (; p_count > 0 && list.size() > 0; --p_count)
        delete list.takeAt(list.size() - 1);
}

bool AbstractDataContainer::takeOverObjects(ObjectType p_type, AbstractDataContainer &p_source,
                                            const std::function<void(CampaignObject &)> &p_joining)
{
    // The test comes first because the changing listOf() accepts only types that have a list.
    return hasList(p_type) && listOf(p_type).takeOver(p_source.listOf(p_type), p_joining);
}

void AbstractDataContainer::reserveObjects(ObjectType p_type, qsizetype p_count)
{
    if (hasList(p_type))
        listOf(p_type).reserve(p_count);
}

// The callback is left unnamed and is not run, since this version does not renumber the objects.
bool AbstractDataContainer::addTogether(const QList<Joined> &p_objects, const std::function<void()> &)
{
    qsizetype added = 0;
    // The loop stops at the first refusal, and the count is then the index of the refused object.
    // An empty list of objects succeeds at once.
    while (added < p_objects.size() && addObject(p_objects.at(added).type, p_objects.at(added).object))
        ++added;
    if (added == p_objects.size())
        return true;
    // Taken back, the last first: each leaves the list it joined, the caller's again.
    while (added > 0) {
        // With the third of three objects refused, the count is 2 and objects 1 and 0 are taken
        // back; the refused one is not touched. The position is looked up each time because
        // removeObject() wants the place in the type's list, not in p_objects.
        const Joined &joined = p_objects.at(--added);
        const qsizetype position = positionOf(joined.type, joined.object);
        if (position >= 0)
            removeObject(joined.type, unsigned(position));
    }
    return false;
}

bool AbstractDataContainer::refuseByRule(const QString &p_text)
{
    // The count rises even when the text is the same as last time, so a caller comparing counts
    // still sees the new refusal.
    ++m_ruleRefusals;
    m_ruleRefusal = p_text;
    return false;
}

bool AbstractDataContainer::restoreObject(ObjectType p_type, CampaignObject *p_object)
{
    if (!hasList(p_type))
        return false;
    listOf(p_type).append(p_object);
    return true;
}

void AbstractDataContainer::reinstateObjects(ObjectType p_type,
                                             const std::vector<std::pair<qsizetype, CampaignObject *>> &p_objects)
{
    if (!hasList(p_type)) {
        // The caller has already given the objects up, so with no list to take them they are
        // deleted here.
        for (const auto &entry : p_objects)
            delete entry.second;
        return;
    }
    // The list takes its objects back in the merged order: one pass, its indexes made anew.
    ObjectList &list = listOf(p_type);
    QList<CampaignObject *> merged = list.takeAll();
    // Entries given by their original positions must come in ascending order. Putting B at 1 and C
    // at 2 back into A, D gives A, B, D and then A, B, C, D; the other way round ends as A, B, D,
    // C. The clamp sends a position past the end to the end and a negative one to the front.
    for (const auto &[position, object] : p_objects)
        merged.insert(std::clamp(position, qsizetype(0), merged.size()), object);
    list.reserve(merged.size());
    for (CampaignObject *object : std::as_const(merged))
        list.append(object);
}

bool AbstractDataContainer::giveId(ObjectType p_type, CampaignObject *p_object, quint32 p_id) const
{
    // The object must not be in the list yet, or asking for its present id would find the object
    // itself and refuse. The three tests come before setId(), so a refusal leaves the id as it
    // was.
    if (!p_object || p_id == 0 || findObjectById(p_type, p_id))
        return false;
    p_object->setId(p_id);
    return true;
}

unsigned int AbstractDataContainer::getNextObjectId(ObjectType p_type) const
{
    // The ids from 1000 on belong to the default units, which files do not store.
    const quint32 lastId = p_type == ObjectType::Unit ? Unit::FirstDefaultUnitId - 1
                                                      : std::numeric_limits<quint32>::max();
    // Gaps are filled: with start id 100 and the ids 100, 101 and 103 in use, the result is 102.
    return listOf(p_type)->nextFreeId(getStartID(p_type), lastId);
}

QVector<Unit *> AbstractDataContainer::getBaseUnitsList() const
{
    QVector<Unit *> units;
    units.reserve(int(std::size(defaultUnits)));
    for (const DefaultUnit &entry : defaultUnits) {
        QString abbreviation;
        // This row is tested first because it is also flagged as translated, and its null
        // abbreviation would otherwise go to translate(). The third argument tells translators
        // which use of "each" is meant.
        if (entry.id == 1000)
            abbreviation = QCoreApplication::translate("QObject", "each", "Abbreviation for Each");
        else if (entry.translatedAbbreviation)
            abbreviation = QCoreApplication::translate("QObject", entry.abbreviation);
        else
            abbreviation = QString::fromUtf8(entry.abbreviation);
        auto *unit = new Unit(entry.id, QCoreApplication::translate("QObject", entry.name),
                              abbreviation, entry.type, m_campaign, QString());
        // Only the single unit is given precision 0; the dozen and half-dozen are of the same kind
        // but keep the precision a new unit has.
        if (entry.type == UnitType::Each && entry.id == 1000)
            unit->setPrecision(0);
        // A text that does not parse leaves the unit with the factor it was constructed with.
        if (const std::optional<FloatDecimal> factor = FloatDecimal::ofText(entry.factor))
            unit->setDefinedConversionFactor(*factor);
        units.append(unit);
    }
    return units;
}

// The list takes ownership of the new units. The count is set, not added to, so a second call
// would append the same ids again while the count stayed at 23.
void AbstractDataContainer::addBaseUnits()
{
    const QVector<Unit *> units = getBaseUnitsList();
    ObjectList &list = listOf(ObjectType::Unit);
    for (Unit *unit : units)
        list.append(unit);
    m_numberOfDefaultUnits = int(units.size());
}

void AbstractDataContainer::copyCurrency(const Currency *p_currency)
{
    // The fields are assigned into the existing object, so pointers handed out by getCurrency()
    // stay valid. A null argument changes nothing.
    if (p_currency)
        *m_currency = *p_currency;
}

} // namespace KELVOR
