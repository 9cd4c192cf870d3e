#pragma once
#include "kelvor2_export.h"

#include "campaign/enumerations.h"

#include <QString>
#include <array>

class QDataStream;

namespace KELVOR {

/** The prefixes that users see before the numbers of the objects of each type: with the
 *  prefix "ORD", order 12 reads "ORD-12". One prefix per ObjectType, all empty at first.
 *  A value outside the 28 ObjectType slots has no prefix and cannot be given one. */
class KELVOR2_EXPORT CustomIDs
{
public:
    CustomIDs();

    /** The type's prefix; empty for a value outside the ObjectType slots. */
    QString getPrefix(const ObjectType &type) const;
    /** Whether the type has a prefix; without one getCustomID gives the id alone. */
    bool hasPrefix(const ObjectType &type) const;
    /** Sets the type's prefix; does nothing for a value outside the ObjectType slots. */
    void setCustomID(const QString &prefix, const ObjectType &type);
    /** The identifier shown for object id of the type: prefix, "-" and the id in
     *  decimal, or the id alone when the prefix is empty. */
    QString getCustomID(const unsigned int &id, const ObjectType &type) const;

private:
    std::array<QString, NumberOfObjectTypes> m_prefixes;
};

/** Record: qint32 28, then the 28 prefixes as QStrings in ObjectType order. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &out, const CustomIDs &ids);
/** Reads a count n and n prefixes; the i-th becomes the prefix of ObjectType i and the
 *  prefixes from n on keep their values. Texts beyond the 28th are read and dropped. A
 *  negative count reads nothing and marks the stream ReadCorruptData. Leaves the
 *  record as it was when the stream fails before the record is complete. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &in, CustomIDs &ids);

} // namespace KELVOR
