/*
 * Implements a unit of measure: how its quantities are shown, how it goes to and from a record or
 * a database row, and how it enters a conversion. Its factor is held as a float and, for some
 * units, also as a decimal; getConversionFactorDecimal() chooses between them. The conversion
 * methods pass to UnitConversion::convert() with the unit's campaign or the one given, and the
 * database methods go through ownRows().
 */
#include "campaign/unit.h"

#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/objectrows.h"
#include "catalogue/product.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QLocale>

namespace KELVOR {

Unit::Unit() = default;

Unit::Unit(unsigned int p_id, const QString &p_name, const QString &p_abbreviation,
           UnitType p_type, Campaign *p_campaign, const QString &p_informations)
    : CampaignObject(p_id, p_name, p_informations, p_campaign),
      m_type(p_type),
      m_abbreviation(p_abbreviation)
{
}

bool Unit::operator==(const Unit &p_other) const
{
    // The defined decimal takes no part, so two units with the same float are equal even if only
    // one of them has a decimal.
    return CampaignObject::operator==(p_other) && m_type == p_other.m_type
        && m_abbreviation == p_other.m_abbreviation && m_precision == p_other.m_precision
        && m_conversionFactorToBase == p_other.m_conversionFactorToBase;
}

// The decimal counts only while the float is still the nearest to it. If 0.1 was defined and a
// record then brings 0.25, the decimal no longer matches and 0.25 is returned; this matters
// because operator>> sets the float without clearing the decimal.
std::optional<FloatDecimal> Unit::getConversionFactorDecimal() const
{
    // A float read from a record or changed by a script replaces the definition.
    if (m_definedFactor && FloatDecimal::nearestFloat(m_definedFactor->number()) == m_conversionFactorToBase)
        return m_definedFactor;
    return FloatDecimal::of(m_conversionFactorToBase);
}

void Unit::setDefinedConversionFactor(const FloatDecimal &p_factor)
{
    const std::optional<float> stored = FloatDecimal::nearestFloat(p_factor.number());
    // A decimal without a nearest float changes nothing, so the float and the decimal are replaced
    // together or not at all.
    if (!stored)
        return;
    m_conversionFactorToBase = *stored;
    m_definedFactor = p_factor;
}

QString Unit::formatNumber(const Quantity &p_quantity) const
{
    // A precision read from an old file or row may lie outside 0 to 4; the count holds no
    // more than four decimals, so more would only show zeros.
    const int decimals = qMin<int>(m_precision, Quantity::DECIMALS_PREC);
    return QLocale().toString(p_quantity.toDouble(), 'f', decimals);
}

QString Unit::formatQuantity(const Quantity &p_quantity) const
{
    return formatNumber(p_quantity) + QLatin1Char(' ') + m_abbreviation;
}

void Unit::checkValidity() const
{
    checkId();
    checkName();
    checkCampaign();
}

void Unit::repairObject()
{
    repairName();
}

QString Unit::getFullName() const
{
    return m_name;
}

Quantity Unit::toUnit(const Quantity &p_quantity, const Unit *p_end, bool *p_ok) const
{
    return convertUnit(p_quantity, this, p_end, m_campaign, p_ok);
}

UnitConversion Unit::conversionTo(const Quantity &p_quantity, const Unit *p_end) const
{
    return UnitConversion::convert(p_quantity, this, p_end, m_campaign);
}

Quantity Unit::convertUnit(const Quantity &p_quantity, const Unit *p_start, const Unit *p_end,
                           Campaign *p_campaign, bool *p_ok)
{
    const UnitConversion conversion = UnitConversion::convert(p_quantity, p_start, p_end, p_campaign);
    if (p_ok)
        *p_ok = conversion.ok();
    return conversion.quantity();
}

uint Unit::getIdBaseUnit(UnitType p_type)
{
    const int type = unitTypeToInt(p_type);
    // The test takes Each as the lowest and Mass as the highest number of the types. A type
    // numbered outside them would get the id 1000.
    if (type < unitTypeToInt(UnitType::Each) || type > unitTypeToInt(UnitType::Mass))
        return FirstDefaultUnitId;
    return FirstDefaultUnitId + uint(type);
}

void Unit::setPrecision(quint8 p_precision)
{
    if (p_precision <= Quantity::DECIMALS_PREC)
        m_precision = p_precision;
}

uint Unit::getNumberOfUsages() const
{
    if (!m_campaign)
        return 0;
    uint usages = 0;
    // The comparison adds 1 for a product counted in this unit and 0 otherwise. Every call walks
    // all products, so its cost grows with the campaign.
    for (unsigned int i = 0; i < m_campaign->getNumberOfProducts(); ++i)
        usages += m_campaign->getProduct(i)->getIdUnit() == m_id;
    return usages;
}

// The default units live in memory only: they have no rows.
bool Unit::save() const
{
    return saveRows([this](CampaignDatabase *p_database) {
        // The id is tested first, so no update runs for a default unit.
        return m_id < FirstDefaultUnitId && ownRows().update(p_database, *this);
    });
}

bool Unit::insertIntoDatabase()
{
    return ownRows().insert(database(), *this);
}

bool Unit::loadFromDatabase(uint p_id)
{
    return ownRows().select(database(), p_id, *this);
}

bool Unit::deleteFromDatabase()
{
    return ownRows().remove(database(), m_id);
}

QDataStream &operator<<(QDataStream &p_stream, const Unit &p_unit)
{
    writeCommonRecord(p_stream, p_unit);
    // The order and widths of these fields are the record's format and must match what operator>>
    // reads.
    p_stream << qint32(unitTypeToInt(p_unit.getType())) << p_unit.getConversionFactorToBase()
             << p_unit.getAbbreviation() << qint8(p_unit.getPrecision());
    return p_stream;
}

QDataStream &operator>>(QDataStream &p_stream, Unit &p_unit)
{
    // Read whole before anything is set: a record cut short leaves the unit as it was.
    CampaignObject::CommonRecord common;
    qint32 type = 0;
    float factor = 0.0f;
    // Starting from the unit's own values lets all fields be assigned at the end: one that the
    // record's version lacks is set to what it already was.
    QString abbreviation = p_unit.m_abbreviation;
    qint8 precision = qint8(p_unit.m_precision);
    p_stream >> common >> type >> factor;
    // The version is asked of the unit, so it must be right before the read begins. At 230, for
    // example, the abbreviation is read and the precision is not.
    if (p_unit.getDataVersion() >= 211)
        p_stream >> abbreviation;
    if (p_unit.getDataVersion() >= 245)
        p_stream >> precision;
    if (p_stream.status() != QDataStream::Ok)
        return p_stream;
    p_unit.setCommonRecord(common);
    p_unit.m_type = intToUnitType(quint32(type));
    p_unit.m_conversionFactorToBase = factor;
    p_unit.m_abbreviation = abbreviation;
    // This does not pass through the limit of setPrecision(): a stored -1 becomes 255, which
    // formatNumber() cuts to 4 decimals.
    p_unit.m_precision = quint8(precision);
    return p_stream;
}

} // namespace KELVOR
