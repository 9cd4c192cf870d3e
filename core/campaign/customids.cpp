#include "campaign/customids.h"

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
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return in;
    if (count < 0) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }

    CustomIDs read = ids;
    // A count larger than the stream ends with the stream's status, not after
    // billions of empty reads.
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString prefix;
        in >> prefix;
        if (i < NumberOfObjectTypes)
            read.setCustomID(prefix, static_cast<ObjectType>(i));
    }
    if (in.status() == QDataStream::Ok)
        ids = read;
    return in;
}

} // namespace KELVOR
