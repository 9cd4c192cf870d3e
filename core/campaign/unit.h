#pragma once
#include "kelvor2_export.h"
#include "campaign/campaignobject.h"
#include "campaign/enumerations.h"
#include "campaign/floatdecimal.h"
#include "campaign/quantity.h"
#include "campaign/unitconversion.h"

#include <QString>

class QDataStream;

namespace KELVOR {

class Campaign;

/** A unit of measure in which products are stocked and sold (ObjectType Unit).
 *
 *  A unit belongs to one UnitType and knows how many base units of that type it is worth,
 *  so that quantities convert between units of the same type; it also carries the
 *  abbreviation and the number of decimals with which quantities in it are shown. Every
 *  campaign has one base unit per type, with the id `getIdBaseUnit(type)`; ids of 1000 and
 *  above are the default units that the container makes in memory and are never written to
 *  a database. */
class KELVOR2_EXPORT Unit : public CampaignObject
{
    Q_OBJECT

public:
    /** The first id of the default units; a campaign's own units take the ids below it. */
    static constexpr unsigned int FirstDefaultUnitId = 1000;

    /** Id 0, empty name and informations, null abbreviation, type Each, factor 1,
     *  precision 4, no campaign. */
    Unit();
    /** Factor 1 and precision 4; the default units get theirs through the setters. */
    Unit(unsigned int p_id, const QString &p_name, const QString &p_abbreviation,
         UnitType p_type, Campaign *p_campaign, const QString &p_informations = QString());

    ObjectType getObjectType() const override { return ObjectType::Unit; }

    /** Equal when the common fields (id, name, informations) and the unit's own fields are. */
    bool operator==(const Unit &p_other) const;
    /** The quantity's number in the default locale with the unit's number of decimals,
     *  without the abbreviation: for a column that names its unit elsewhere ("90", "2.500"). */
    QString formatNumber(const KELVOR::Quantity &p_quantity) const;

    /** The quantity converted exactly from this unit to `p_end` with this unit's
     *  campaign, or why it cannot be. */
    UnitConversion conversionTo(const KELVOR::Quantity &p_quantity, const KELVOR::Unit *p_end) const;
    /** The factor as the decimal it stands for, what conversions multiply by and windows
     *  show: the decimal a default unit is defined as, while the stored float is that
     *  decimal's; else the float's shortest decimal. None for a factor that is no number. */
    std::optional<FloatDecimal> getConversionFactorDecimal() const;
    /** A default unit's factor, given as the decimal it is defined as: the stored float is
     *  the nearest to it, and conversions take the decimal, every digit of it. Default
     *  units are made anew in every campaign and never stored, so the decimal holds in
     *  every session; a unit of the campaign's own holds what its storages keep, the float. */
    void setDefinedConversionFactor(const FloatDecimal &p_factor);

public Q_SLOTS:
    /** The quantity in the default locale with the unit's number of decimals, a space and
     *  the abbreviation ("2.500 kg"). */
    QString formatQuantity(const KELVOR::Quantity &p_quantity) const;
    /** Throws CampaignException (ObjectType Unit) at the first fault: id 0 (invalid data,
     *  major), empty name (invalid data, minor), no campaign (null campaign, major). */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; nothing else changes. */
    void repairObject() override;
    QString getFullName() const override;
    KELVOR::UnitType getType() const { return m_type; }
    QString getAbbreviation() const { return m_abbreviation; }
    quint8 getPrecision() const { return m_precision; }
    /** How many base units one of this unit makes (1 for a base unit), as stored. */
    float getConversionFactorToBase() const { return m_conversionFactorToBase; }
    /** `convertUnit` from this unit to `p_end` with this unit's campaign. */
    KELVOR::Quantity toUnit(const KELVOR::Quantity &p_quantity, const KELVOR::Unit *p_end,
                            bool *p_ok) const;
    /** Converts the quantity exactly from `p_start` to `p_end` (`UnitConversion`): 5,000,000
     *  mg are 5 kg, 1,000 oz are 28.3495 kg. A refused conversion (units of different
     *  types, a missing unit or campaign, a result beyond what a quantity holds or too
     *  small to count) gives 0 and *p_ok false; windows take `conversionTo`, which says
     *  why. `p_ok` may be null when the caller does not need the flag. */
    static KELVOR::Quantity convertUnit(const KELVOR::Quantity &p_quantity,
                                        const KELVOR::Unit *p_start, const KELVOR::Unit *p_end,
                                        KELVOR::Campaign *p_campaign, bool *p_ok);
    /** 1000 + type for the five unit types; 1000 for any other value. */
    static uint getIdBaseUnit(KELVOR::UnitType p_type);
    void setAbbreviation(const QString &p_abbreviation) { m_abbreviation = p_abbreviation; }
    void setConversionFactorToBase(float p_factor)
    {
        m_conversionFactorToBase = p_factor;
        m_definedFactor.reset();
    }
    /** Taken only when at most Quantity::DECIMALS_PREC (4); a larger value is ignored. */
    void setPrecision(quint8 p_precision);
    /** The number of the campaign's products, active or not, counted in this unit. */
    uint getNumberOfUsages() const;
    /** Database campaign and id below 1000: updates the TUnit row, its success is the
     *  result; otherwise false. The change is announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** Fills the unit from its TUnit row; false (the unit unchanged) when there is none. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

private:

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &, Unit &);

    UnitType m_type = UnitType::Each;
    QString m_abbreviation;
    quint8 m_precision = Quantity::DECIMALS_PREC;
    float m_conversionFactorToBase = 1.0f;
    /** The decimal a default unit's factor is defined as. */
    std::optional<FloatDecimal> m_definedFactor;
};

/** Record: the common part, qint32 unit type, float factor, QString abbreviation, qint8
 *  precision. The reader takes the abbreviation from data version 211 on and the precision
 *  from 245 on; a field it does not read keeps its value. A record cut short leaves the
 *  whole unit as it was. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Unit &p_unit);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Unit &p_unit);

} // namespace KELVOR
