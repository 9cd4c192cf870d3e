#pragma once
#include "kelvor2_export.h"
#include "campaign/enumerations.h"

#include <QList>
#include <QString>

namespace KELVOR {

class Campaign;
class CampaignObject;

/** The values the program gives once in a campaign besides invoice numbers (InvoiceNumber):
 *  the code of an object among the objects of its type, a login among the customers,
 *  vendors and users, a tax's letter among the taxes and a unit's abbreviation among the
 *  units. The windows refuse a second where it is typed; the campaign server checks every
 *  object a client sends against the campaign as it is then, so that the changes of two
 *  clients that cross cannot both keep one. */
class KELVOR2_EXPORT UniqueValues
{
public:
    enum class Kind { None, Code, Login, TaxLetter, UnitAbbreviation };

    /** One value an object takes. */
    struct Value
    {
        Kind kind = Kind::None;
        /** The type whose objects the value is unique among (the code's). */
        ObjectType type = ObjectType::Customer;
        QString text;

        explicit operator bool() const { return kind != Kind::None; }
        /** The same value, where the rule allows it once. */
        bool sameAs(const Value &p_other) const;
    };

    /** The unique values of the object of that type: a code the user gave (an object
     *  without one shows its id, unique already), a login that is not empty, a tax's
     *  letter, a unit's abbreviation. For a change of p_stored (null for an addition), only
     *  the values it changes: an object keeps what it holds, even where a campaign made
     *  before the rule holds it twice. */
    static QList<Value> takenBy(ObjectType p_type, const CampaignObject &p_object, const CampaignObject *p_stored);
    /** The first of those values that another object of the campaign holds, or that
     *  p_claimed holds (the values of the objects added with it in one change); a Value
     *  of Kind::None when there is none. */
    static Value clash(const Campaign &p_campaign, ObjectType p_type, const CampaignObject &p_object,
                       const CampaignObject *p_stored, const QList<Value> &p_claimed = {});
    /** The sentence that refuses the value, naming it; without it when its text is empty
     *  (not known). */
    static QString takenText(const Value &p_value);
};

} // namespace KELVOR
