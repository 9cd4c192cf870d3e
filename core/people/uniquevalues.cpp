/*
 * Works out which values of an object must be unique in a campaign and finds the first that is
 * already held. valuesOf lists them as kind, type and text; takenBy drops the empty ones and those
 * the stored object already has; clash tests the rest against the claimed list and then, through
 * held, against the campaign. takenText turns the value found into a sentence for the user.
 * Nothing is kept between calls: the campaign's objects are walked afresh, while logins are left
 * to the campaign's own test.
 */
#include "people/uniquevalues.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/logininfos.h"
#include "campaign/objectclasses.h"

#include <QCoreApplication>

#include <algorithm>
#include <type_traits>

namespace KELVOR {

namespace {

/** Every value of the object the rule concerns, given or not (an empty text): the code of
 *  the classes that can be given one, the login of the classes that log in. */
QList<UniqueValues::Value> valuesOf(ObjectType p_type, const CampaignObject &p_object)
{
    using Kind = UniqueValues::Kind;
    QList<UniqueValues::Value> values;
    // The cast inside is unchecked, so p_type must be the real type of p_object. The conditions
    // below are settled at compile time for the class visited, so a class without such a member
    // adds no value of that kind.
    visitClassOf(p_type, [&]<class T>() {
        const auto &object = static_cast<const T &>(p_object);
        if constexpr (requires(T &p_code) { p_code.setSpecificID(QString()); }) {
            // An object without a code of its own shows the campaign's form of its id.
            const QString formatted = object.getFormattedId();
            // The qualified call skips the class's override and yields the campaign's form of the
            // id. A code typed exactly like that form compares equal and is therefore recorded as
            // not given.
            const bool given = formatted != object.CampaignObject::getFormattedId();
            values.append({Kind::Code, p_type, given ? formatted : QString()});
        }
        // The type is User whatever p_type is, so that a customer's login and a vendor's with the
        // same text count as one value in sameAs.
        if constexpr (requires(const T &p_person) { p_person.getLoginInfos()->getLogin(); })
            values.append({Kind::Login, ObjectType::User, object.getLoginInfos()->getLogin()});
        if constexpr (std::is_same_v<T, Tax>) {
            const char letter = object.getSingleLetterAbbreviation();
            // A letter of 0 means the tax has none; the empty text makes takenBy drop it.
            values.append({Kind::TaxLetter, p_type, letter == 0 ? QString() : QString(QLatin1Char(letter))});
        }
        if constexpr (std::is_same_v<T, Unit>)
            values.append({Kind::UnitAbbreviation, p_type, object.getAbbreviation()});
    });
    return values;
}

/** Whether an object of the campaign other than p_skip (null: none) holds it. */
bool held(const Campaign &p_campaign, const UniqueValues::Value &p_value, const CampaignObject *p_skip)
{
    // Customers, vendors and users share one set of logins.
    if (p_value.kind == UniqueValues::Kind::Login)
        return p_campaign.usernameExists(p_value.text);
    for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(p_value.type); ++i) {
        const CampaignObject *object = p_campaign.getObject(p_value.type, i, TypeID::ByPosition);
        // The object being changed is recognised by its address: p_skip must be the campaign's own
        // instance, since a copy would let the object clash with itself.
        if (!object || object == p_skip)
            continue;
        const QList<UniqueValues::Value> values = valuesOf(p_value.type, *object);
        if (std::any_of(values.begin(), values.end(),
                        [&](const UniqueValues::Value &p_held) { return p_held.sameAs(p_value); }))
            return true;
    }
    return false;
}

} // namespace

bool UniqueValues::Value::sameAs(const Value &p_other) const
{
    // The type takes part, so the code A1 of a customer and the code A1 of a product are different
    // values. The text is compared with case: a1 and A1 differ too.
    return kind == p_other.kind && type == p_other.type && text == p_other.text;
}

QList<UniqueValues::Value> UniqueValues::takenBy(ObjectType p_type, const CampaignObject &p_object,
                                                 const CampaignObject *p_stored)
{
    const QList<Value> kept = p_stored ? valuesOf(p_type, *p_stored) : QList<Value>();
    QList<Value> taken;
    for (const Value &value : valuesOf(p_type, p_object)) {
        // If the stored object has code A1 and login bob, and the changed one has A1 and eve, the
        // code is kept and the login eve alone is returned.
        const bool keeps = std::any_of(kept.begin(), kept.end(), [&](const Value &p_kept) { return p_kept.sameAs(value); });
        if (!value.text.isEmpty() && !keeps)
            taken.append(value);
    }
    return taken;
}

UniqueValues::Value UniqueValues::clash(const Campaign &p_campaign, ObjectType p_type, const CampaignObject &p_object,
                                        const CampaignObject *p_stored, const QList<Value> &p_claimed)
{
    // held asks usernameExists without naming p_stored, so it relies on takenBy having removed an
    // unchanged login. With the unfiltered values, a user saved under the same login would clash
    // with himself.
    for (const Value &value : takenBy(p_type, p_object, p_stored)) {
        const bool claimed =
            std::any_of(p_claimed.begin(), p_claimed.end(), [&](const Value &p_other) { return p_other.sameAs(value); });
        if (claimed || held(p_campaign, value, p_stored))
            return value;
    }
    return Value();
}

QString UniqueValues::takenText(const Value &p_value)
{
    // By kind: the sentence that names the value, and the one for a value not known.
    static const char *const texts[][2] = {
        {nullptr, nullptr},
        {QT_TRANSLATE_NOOP("KELVOR::UniqueValues", "The code %1 already exists."),
         QT_TRANSLATE_NOOP("KELVOR::UniqueValues", "This code already exists.")},
        {QT_TRANSLATE_NOOP("KELVOR::UniqueValues", "The username %1 already exists."),
         QT_TRANSLATE_NOOP("KELVOR::UniqueValues", "This username already exists.")},
        {QT_TRANSLATE_NOOP("KELVOR::UniqueValues", "The abbreviation %1 is already used by another tax."),
         QT_TRANSLATE_NOOP("KELVOR::UniqueValues", "This abbreviation is already used by another tax.")},
        {QT_TRANSLATE_NOOP("KELVOR::UniqueValues", "The abbreviation %1 is already used by another unit."),
         QT_TRANSLATE_NOOP("KELVOR::UniqueValues", "This abbreviation is already used by another unit.")},
    };
    // The kind is the row number, so the rows must follow the order of Kind: Login is 2 and picks
    // the third row. A new kind needs its row at the same place. The table holds source texts,
    // which are translated at each call.
    const auto &text = texts[int(p_value.kind)];
    if (!text[0])
        return QString();
    if (p_value.text.isEmpty())
        return QCoreApplication::translate("KELVOR::UniqueValues", text[1]);
    return QCoreApplication::translate("KELVOR::UniqueValues", text[0]).arg(p_value.text);
}

} // namespace KELVOR
