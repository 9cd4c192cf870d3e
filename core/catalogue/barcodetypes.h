#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QMetaType>
#include <QString>
#include <array>

class QDataStream;

namespace KELVOR {

/** The symbology (CodeType) in which the formatted ids of each object type are printed as
 *  barcodes, one per ObjectType slot 0 to 27, all "Any Code" at first; and the check of a
 *  code that a user typed for an object of a type.
 *
 *  A plain value. A value outside the 28 slots has "Any Code" and cannot be given another. */
class KELVOR2_EXPORT BarcodeTypes
{
public:
    BarcodeTypes();

    CodeType getCodeType(const ObjectType &p_type) const;
    void setCodeType(CodeType p_code, const ObjectType &p_type);

    /** Whether the code can be printed in the type's symbology:
     *  - Any Code: always;
     *  - EAN and UPC: exactly 12 digits 0 to 9;
     *  - Interleaved 2 of 5 and MSI: one or more digits 0 to 9;
     *  - Code 39, Code 128, Codabar, Plessey, Code 93: every character in the symbology's
     *    set (exact case; the empty code passes);
     *  - any other CodeType: never. */
    bool codeIsValid(const QString &p_code, const ObjectType &p_type) const;

    bool operator==(const BarcodeTypes &p_other) const = default;

private:
    std::array<CodeType, NumberOfObjectTypes> m_codeTypes;
};

/** Record: qint32 28, then the 28 CodeTypes as qint32 in ObjectType order. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const BarcodeTypes &p_types);
/** Reads a count n and n CodeTypes into ObjectType 0 on; the types from n on keep their
 *  values and values beyond the 28th are read and dropped. A negative count marks the
 *  stream ReadCorruptData; on any failure the table is left as it was. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, BarcodeTypes &p_types);

} // namespace KELVOR

Q_DECLARE_METATYPE(KELVOR::BarcodeTypes)
