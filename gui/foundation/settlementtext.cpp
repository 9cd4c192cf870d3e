/*
 * Turns the settlement of a cut-off change into translated text for the user. The outcome sentence
 * takes its bracketed part from the list of changes, which in turn names each part's object
 * through one shared lookup; the text on what the campaign holds now walks the parts itself and
 * uses the same lookup. Nothing is kept between calls, so the wording follows the campaign as it
 * stands at each call.
 */
#include "foundation/settlementtext.h"

#include "foundation/objecttypes.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

using namespace KELVOR;
using Part = ChangeSettlement::Part;

QString SettlementText::object(const Campaign &p_campaign, ObjectType p_type, quint32 p_id, const QString &p_name)
{
    // Id 0 skips the lookup. An empty name, from either source, falls back to the id, so id 115
    // reads as "115".
    const CampaignObject *held = p_id != 0 ? p_campaign.getObject(p_type, p_id, TypeID::ById) : nullptr;
    QString name = held ? held->getFullName() : p_name;
    if (name.isEmpty())
        name = QString::number(p_id);
    // The text is translated in the "ObjectTypes" context, not this class's own; a type without
    // one yields the bare name.
    const char *named = ObjectTypes::of(p_type).namedText;
    return named ? QCoreApplication::translate("ObjectTypes", named).arg(name) : name;
}

QString SettlementText::change(const Campaign &p_campaign, const ChangeSettlement &p_settled)
{
    QStringList what;
    for (const Part &part : p_settled.parts) {
        const QString named = object(p_campaign, part.type, part.id, part.name);
        switch (part.kind) {
        case Part::Kind::Added: what << tr("the addition of %1").arg(named); break;
        case Part::Kind::Modified: what << tr("the change of %1").arg(named); break;
        case Part::Kind::Removed: what << tr("the removal of %1").arg(named); break;
        case Part::Kind::Setting: what << tr("a change of the campaign's settings"); break;
        }
    }
    // Keeps the brackets in the outcome sentence from being empty when there are no parts.
    if (what.isEmpty())
        what << tr("a change of the campaign");
    return what.join(tr(" and "));
}

QString SettlementText::outcome(const Campaign &p_campaign, const ChangeSettlement &p_settled)
{
    const QString change = SettlementText::change(p_campaign, p_settled);
    // Tested before stored, which says nothing while the outcome is unknown.
    if (!p_settled.known)
        return tr("The campaign server cannot tell whether your change whose answer the loss cut off (%1) is stored: "
                  "%2")
            .arg(change, p_settled.refusal.isEmpty() ? tr("it no longer remembers it.") : p_settled.refusal);
    if (p_settled.stored)
        return tr("Your change whose answer the loss cut off (%1) is stored.").arg(change);
    return tr("Your change whose answer the loss cut off (%1) is not stored: %2").arg(change, p_settled.refusal);
}

QString SettlementText::held(const Campaign &p_campaign, const ChangeSettlement &p_settled, const Describer &p_describe)
{
    QStringList held;
    for (const Part &part : p_settled.parts) {
        if (part.kind != Part::Kind::Modified && part.kind != Part::Kind::Removed)
            continue;
        // This local hides the static method of the same name, hence the qualified call below.
        const CampaignObject *object = p_campaign.getObject(part.type, part.id, TypeID::ById);
        const QString named = SettlementText::object(p_campaign, part.type, part.id, part.name);
        // An empty describer is allowed: the object is then only named, since calling an empty
        // std::function throws.
        if (!object)
            held << tr("The campaign no longer holds %1.").arg(named);
        else if (p_describe)
            held << tr("Stored now:\n%1").arg(p_describe(*object));
        else
            held << tr("The campaign holds %1.").arg(named);
    }
    return held.join(QStringLiteral("\n\n"));
}
