/*
 * Keeps one mark per object type that only rises: follow() lifts it to the ids a container holds,
 * given() to a single id, and read() to those of a journal record. next() derives the following id
 * from the mark without reserving it, so a caller that uses the id has to report it through
 * given(), or the same id may come out again. record() writes only what follow() could not recover
 * from the container.
 */
#include "network/givenids.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaignobject.h"
#include "campaign/unit.h"
#include "network/sharingprotocol.h"

#include <QDataStream>
#include <algorithm>
#include <limits>
#include <vector>

namespace KELVOR {

namespace {

bool inRange(int p_index)
{
    return p_index >= 0 && p_index < NumberOfObjectTypes;
}

/** The ids the server gives objects of the type stop before this one. */
quint64 idLimit(ObjectType p_type)
{
    // One past the largest quint32 needs 64 bits; in 32 it would wrap to 0 and no id would be
    // below the limit.
    return p_type == ObjectType::Unit ? Unit::FirstDefaultUnitId : quint64(std::numeric_limits<quint32>::max()) + 1;
}

/** The highest id of the objects of the type the container holds (built-in units aside). */
quint32 highestHeld(const AbstractDataContainer &p_container, ObjectType p_type)
{
    quint32 highest = 0;
    for (const CampaignObject *object : p_container.getObjectList(p_type)) {
        if (object->getId() < idLimit(p_type))
            highest = std::max(highest, object->getId());
    }
    return highest;
}

} // namespace

void GivenIds::follow(const AbstractDataContainer &p_container)
{
    for (int index = 0; index < NumberOfObjectTypes; ++index) {
        const ObjectType type = intToObjectType(uint(index));
        if (SharingProtocol::travels(type))
            given(type, highestHeld(p_container, type));
    }
}

void GivenIds::given(ObjectType p_type, quint32 p_id)
{
    // An id at or past the limit is ignored, so a built-in unit cannot push the mark up and use up
    // the ids left for user-defined ones.
    const int index = objectTypeToInt(p_type);
    if (inRange(index) && p_id < idLimit(p_type))
        m_highest[size_t(index)] = std::max(m_highest[size_t(index)], p_id);
}

bool GivenIds::wasGiven(ObjectType p_type, quint32 p_id) const
{
    const int index = objectTypeToInt(p_type);
    // Every id up to the mark counts, even one skipped: if the first id given was 100, id 5 counts
    // as given too.
    return inRange(index) && p_id != 0 && p_id <= m_highest[size_t(index)];
}

quint32 GivenIds::next(const AbstractDataContainer &p_container, ObjectType p_type) const
{
    const int index = objectTypeToInt(p_type);
    if (!inRange(index))
        return 0;
    // With start id 100, a mark of 7 gives 100 and a mark of 120 gives 121. The sum is made in 64
    // bits so that a full mark runs into the limit and yields 0 instead of wrapping.
    const quint64 next = std::max<quint64>({1, p_container.getStartID(p_type), quint64(m_highest[size_t(index)]) + 1});
    return next < idLimit(p_type) ? quint32(next) : 0;
}

QByteArray GivenIds::record(const AbstractDataContainer &p_container) const
{
    std::vector<std::pair<qint32, quint32>> marks;
    for (int index = 0; index < NumberOfObjectTypes; ++index) {
        const ObjectType type = intToObjectType(uint(index));
        // A mark of 9 is written when the highest object held is 7, and left out when object 9 is
        // still there.
        if (m_highest[size_t(index)] > 0 && SharingProtocol::travels(type)
            && m_highest[size_t(index)] > highestHeld(p_container, type))
            marks.emplace_back(qint32(index), m_highest[size_t(index)]);
    }
    if (marks.empty())
        return {};
    return SharingProtocol::body(SharingCommand::IdsGiven, [&](QDataStream &p_out) {
        p_out << p_container.getCampaignName() << qint32(marks.size());
        for (const auto &[type, id] : marks)
            p_out << type << id;
    });
}

bool GivenIds::read(QDataStream &p_in)
{
    qint32 count = -1;
    p_in >> count;
    if (p_in.status() != QDataStream::Ok || count < 0 || count > NumberOfObjectTypes)
        return false;
    // The count is bounded before it sizes the vector, and the marks wait here until all have been
    // read and their types checked, so a bad record changes nothing.
    std::vector<std::pair<qint32, quint32>> marks(size_t(count), {0, 0});
    for (auto &[type, id] : marks)
        p_in >> type >> id;
    if (p_in.status() != QDataStream::Ok
        || std::any_of(marks.begin(), marks.end(), [](const auto &p_mark) { return !inRange(p_mark.first); }))
        return false;
    // given() keeps the higher value, so an older record or a repeated type cannot lower a mark.
    for (const auto &[type, id] : marks)
        given(intToObjectType(uint(type)), id);
    return true;
}

} // namespace KELVOR
