#include "campaign/customids.h"

#include "campaign/countedlist.h"

#include <QDataStream>

namespace KELVOR {

namespace {

// The slot of a type in the prefix array, or -1 for a value that names none.
int slotOf(ObjectType type)
{
    const int slot = static_cast<int>(type);
    return slot >= 0 && slot < NumberOfObjectTypes ? slot : -1;
}

} // namespace

CustomIDs::CustomIDs()
{
    // Empty but not null: a null text would be stored differently in the record.
    m_prefixes.fill(QStringLiteral(""));
}

QString CustomIDs::getPrefix(const ObjectType &type) const
{
    const int slot = slotOf(type);
    return slot < 0 ? QString() : m_prefixes[slot];
}

bool CustomIDs::hasPrefix(const ObjectType &type) const
{
    const int slot = slotOf(type);
    return slot >= 0 && !m_prefixes[slot].isEmpty();
}

void CustomIDs::setCustomID(const QString &prefix, const ObjectType &type)
{
    const int slot = slotOf(type);
    if (slot >= 0)
        m_prefixes[slot] = prefix;
}

QString CustomIDs::getCustomID(const unsigned int &id, const ObjectType &type) const
{
    const QString prefix = getPrefix(type);
    const QString number = QString::number(id);
    return prefix.isEmpty() ? number : prefix + QLatin1Char('-') + number;
}

QDataStream &operator<<(QDataStream &out, const CustomIDs &ids)
{
    out << qint32(NumberOfObjectTypes);
    for (int slot = 0; slot < NumberOfObjectTypes; ++slot)
        out << ids.getPrefix(static_cast<ObjectType>(slot));
    return out;
}

QDataStream &operator>>(QDataStream &in, CustomIDs &ids)
{
    CustomIDs read = ids;
    const bool complete = readCountedList(in, [&](qint32 p_index) {
        QString prefix;
        in >> prefix;
        // setCustomID ignores the texts beyond the 28 prefixes.
        read.setCustomID(prefix, static_cast<ObjectType>(p_index));
    });
    if (complete)
        ids = read;
    return in;
}

} // namespace KELVOR
