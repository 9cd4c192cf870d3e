/*
 * Gives the launcher the functions that create the editor windows from a map of named values. The
 * object types that name an editor launch share editorFor(), which picks between modifying a
 * stored object and adding a new one. The location, permissions and currency editors work on a
 * value carried in the map instead of an id.
 */
#include "editing/editingwindows.h"

#include "editing/frmchangepermissions.h"
#include "editing/frmlocationmodif.h"
#include "editing/frmobjectmodif.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/objecttypes.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"

using namespace KELVOR;

namespace {

/** The editor dialog of one type, from the launch's values: modify mode for the stored id
 *  "id" (nothing when the campaign no longer holds it), else add mode (for payments, of
 *  the customer "owner"). */
QWidget *editorFor(ObjectType p_type, Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in)
{
    if (!p_campaign)
        return nullptr;
    // An explicit mode decides; without one, the presence of an id does. So a map with only id 7
    // modifies object 7, while mode "add" with id 7 goes on to add mode.
    const bool modify = p_in.value(QStringLiteral("mode")).toString() == QStringLiteral("modify")
                        || (!p_in.contains(QStringLiteral("mode")) && p_in.contains(QStringLiteral("id")));
    if (modify) {
        const uint position = p_campaign->getPositionOfId(p_type, p_in.value(QStringLiteral("id")).toUInt());
        // The editor takes a position, not an id, and ~0u means that the id was not found.
        if (position == ~0u)
            return nullptr;
        return new frmObjectModif(p_type, position, p_campaign, p_parent);
    }
    int owner = -1;
    if (p_in.contains(QStringLiteral("owner"))) {
        const uint position = p_campaign->getPositionOfId(ObjectType::Customer, p_in.value(QStringLiteral("owner")).toUInt());
        // An owner that is not found becomes -1, the same as no owner given, so the add window
        // still opens. The test comes before the cast to int.
        owner = position == ~0u ? -1 : int(position);
    }
    return new frmObjectModif(p_type, p_campaign, p_parent, owner);
}

} // namespace

void registerEditingWindows(Launcher &p_launcher)
{
    for (const ObjectTypeInfo &info : ObjectTypes::all()) {
        if (!info.editorLaunch)
            continue;
        // The lambda runs long after this loop, so it captures a copy of the type and not the info
        // entry.
        const ObjectType type = info.type;
        p_launcher.setFactory(QString::fromLatin1(info.editorLaunch),
                              [type](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) {
                                  return editorFor(type, p_campaign, p_parent, p_in);
                              });
    }
    p_launcher.setFactory(LaunchId::LocationEditor, [](Campaign *, QWidget *p_parent, const QVariantMap &p_in) {
        // A map without a location yields a default-constructed one, and the window opens on that.
        return new frmLocationModif(p_in.value(QStringLiteral("location")).value<Location>(), p_parent);
    });
    p_launcher.setFactory(LaunchId::PermissionsEditor, [](Campaign *, QWidget *p_parent, const QVariantMap &p_in) {
        return new frmChangePermissions(p_in.value(QStringLiteral("permissions")).value<Permissions>(), p_parent);
    });
    p_launcher.setFactory(LaunchId::CurrencyEditor, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &p_in) {
        const QVariant currency = p_in.value(QStringLiteral("currency"));
        // A currency in the map takes precedence; without one the campaign's own is edited, so
        // that case needs a campaign.
        return new frmObjectModif(currency.isValid() ? currency.value<Currency>() : *p_campaign->getCurrency(),
                                  p_campaign, p_parent);
    });
}
