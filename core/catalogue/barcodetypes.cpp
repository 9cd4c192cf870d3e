/*
 * Keeps one symbology per object type in a fixed table and checks typed codes against it. Reads
 * and writes of the table go through slotOf, which turns an object type into an index or -1, so an
 * unknown type reads as AnyCode and a write to it does nothing. codeIsValid looks up the type's
 * symbology first and then applies that symbology's length and character rules. The stream
 * operators use the same getter and setter, slot by slot.
 */
#include "catalogue/barcodetypes.h"

#include "campaign/countedlist.h"

#include <QDataStream>

#include <algorithm>

namespace KELVOR {

namespace {

int slotOf(ObjectType p_type)
{
    const int slot = objectTypeToInt(p_type);
    return slot >= 0 && slot < NumberOfObjectTypes ? slot : -1;
}

// Compares with ASCII bounds because QChar::isDigit also accepts decimal digits of other scripts.
bool isDigit(QChar p_char)
{
    return p_char >= u'0' && p_char <= u'9';
}

bool allDigits(const QString &p_code)
{
    return std::all_of(p_code.cbegin(), p_code.cend(), isDigit);
}

bool allIn(const QString &p_code, QLatin1String p_allowed)
{
    return std::all_of(p_code.cbegin(), p_code.cend(),
                       [p_allowed](QChar p_char) { return p_allowed.contains(p_char); });
}

// Printable ASCII without the lower-case letters.
bool isCode128Char(QChar p_char)
{
    // The characters after 'z', from '{' to '~', stay accepted.
    return p_char >= u' ' && p_char <= u'~' && !(p_char >= u'a' && p_char <= u'z');
}

} // namespace

BarcodeTypes::BarcodeTypes()
{
    // A std::array of an enumeration starts with indeterminate values, so each slot needs one
    // here.
    m_codeTypes.fill(CodeType::AnyCode);
}

CodeType BarcodeTypes::getCodeType(const ObjectType &p_type) const
{
    const int slot = slotOf(p_type);
    return slot < 0 ? CodeType::AnyCode : m_codeTypes[size_t(slot)];
}

void BarcodeTypes::setCodeType(CodeType p_code, const ObjectType &p_type)
{
    const int slot = slotOf(p_type);
    if (slot >= 0)
        m_codeTypes[size_t(slot)] = p_code;
}

bool BarcodeTypes::codeIsValid(const QString &p_code, const ObjectType &p_type) const
{
    // Numeric symbologies check the digits themselves: a conversion to a 32-bit number
    // would refuse most 12-digit EAN and UPC codes.
    switch (getCodeType(p_type)) {
    case CodeType::AnyCode:
        return true;
    case CodeType::EAN:
    case CodeType::UPC:
        return p_code.size() == 12 && allDigits(p_code);
    case CodeType::Interleaved2of5:
    case CodeType::MSI:
        // allDigits is true for an empty string, hence the separate test.
        return !p_code.isEmpty() && allDigits(p_code);
    case CodeType::Code39:
        return allIn(p_code, QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -.$/+%*"));
    case CodeType::Code128:
        return std::all_of(p_code.cbegin(), p_code.cend(), isCode128Char);
    case CodeType::Codabar:
        return allIn(p_code, QLatin1String("0123456789+-./:$"));
    case CodeType::Plessey:
        return allIn(p_code, QLatin1String("0123456789ABCDEF"));
    case CodeType::Code93:
        return allIn(p_code, QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 %+/$.-"));
    }
    return false;
}

QDataStream &operator<<(QDataStream &p_stream, const BarcodeTypes &p_types)
{
    p_stream << qint32(NumberOfObjectTypes);
    for (int slot = 0; slot < NumberOfObjectTypes; ++slot)
        p_stream << qint32(codeTypeToInt(p_types.getCodeType(intToObjectType(uint(slot)))));
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, BarcodeTypes &p_types)
{
    // Filling a copy keeps p_types whole if the stream fails midway; starting from its present
    // values lets a count of 3 replace slots 0 to 2 and keep 3 to 27.
    BarcodeTypes read = p_types;
    const bool complete = readCountedList(p_stream, [&](qint32 p_index) {
        qint32 code = 0;
        p_stream >> code;
        // setCodeType ignores the slots beyond the table.
        read.setCodeType(intToCodeType(quint32(code)), intToObjectType(quint32(p_index)));
    });
    if (complete)
        p_types = read;
    return p_stream;
}

} // namespace KELVOR
