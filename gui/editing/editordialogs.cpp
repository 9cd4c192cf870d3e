/*
 * Opens the dialogs behind the action buttons and brings their results into the EditorPool. The
 * contact, login and permission dialogs receive a pointer to the pool's record, while the picture,
 * the button and the giver travel through Launcher::runModal as a map of named values. A launcher
 * call without an answer leaves the pool's values as they were.
 */
#include "editing/editordialogs.h"

#include "editing/editorpool.h"
#include "editing/frmchangepermissions.h"
#include "editing/frmlocationmodif.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/newpassword.h"
#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/utilities.h"
#include "people/customer.h"
#include "people/donator.h"

#include <QLabel>
#include <QPixmap>

using namespace KELVOR;

namespace {

QString ownerTitle(const EditorPool &p_pool)
{
    // The title comes from the top-level window that contains the owner; without an owner it is
    // empty.
    return p_pool.owner ? p_pool.owner->window()->windowTitle() : QString();
}

} // namespace

bool EditorDialogs::available(const QWidget *p_widget, const char *p_id)
{
    return Launcher::offers(p_widget, p_id);
}

void EditorDialogs::location(EditorPool &p_pool)
{
    frmLocationModif dialog(&p_pool.location, p_pool.campaign, p_pool.owner);
    Prompt::execFitted(dialog);
}

void EditorDialogs::loginInfos(EditorPool &p_pool)
{
    frmLocationModif dialog(&p_pool.loginInfos, p_pool.campaign, p_pool.modifyMode, p_pool.owner);
    Prompt::execFitted(dialog);
}

void EditorDialogs::password(EditorPool &p_pool)
{
    // Only the digest is put into the login record; without an answer the former password stays.
    if (const std::optional<QString> password = askNewPassword(p_pool.owner, ownerTitle(p_pool)))
        p_pool.loginInfos.setPassword(hashMD5(*password));
}

void EditorDialogs::picture(EditorPool &p_pool, QWidget *p_form)
{
    // The pool holds a QImage while the exchange uses a QPixmap, hence the conversion in both
    // directions. The key must be the same in the request and the answer.
    const std::optional<QVariantMap> answer =
        Launcher::runModal(p_form, LaunchId::Picture, p_pool.campaign,
                    {{QStringLiteral("picture"), QVariant::fromValue(QPixmap::fromImage(p_pool.picture))}});
    if (answer)
        p_pool.picture = answer->value(QStringLiteral("picture")).value<QPixmap>().toImage();
}

void EditorDialogs::permissions(EditorPool &p_pool)
{
    frmChangePermissions dialog(&p_pool.permissions, p_pool.owner);
    Prompt::execFitted(dialog);
}

void EditorDialogs::posButton(EditorPool &p_pool, QWidget *p_form)
{
    const std::optional<QVariantMap> answer =
        Launcher::runModal(p_form, LaunchId::POSButtonEditor, p_pool.campaign,
                    {{QStringLiteral("posButton"), QVariant::fromValue(p_pool.posButton)}});
    // Without the key, value() would yield a default-constructed content and overwrite the button
    // in the pool.
    if (answer && answer->contains(QStringLiteral("posButton")))
        p_pool.posButton = answer->value(QStringLiteral("posButton")).value<POSButtonContent>();
}

void EditorDialogs::giver(EditorPool &p_pool)
{
    const std::optional<QVariantMap> answer = Launcher::runModal(p_pool.owner, LaunchId::DonatorSelection, p_pool.campaign, {});
    // A missing id reads as 0 and is treated like no choice. A missing isDonator counts as true.
    if (answer && answer->value(QStringLiteral("id")).toUInt() != 0) {
        p_pool.ownerId = answer->value(QStringLiteral("id")).toUInt();
        p_pool.ownerIsDonator = answer->value(QStringLiteral("isDonator"), true).toBool();
    }
    // Reached with 0 only when no giver was chosen now or before; the label then keeps its text.
    if (p_pool.ownerId == 0)
        return;
    // Generic so that it serves both Donator and Customer; a person no longer found gives an empty
    // text.
    const auto text = [](const auto *p_person) {
        return p_person ? p_person->getName() + QStringLiteral(", ") + p_person->getFirstName() : QString();
    };
    // The flag decides where the id is looked up: 5 may be sought as a donator or as a customer.
    // The cast relies on the type passed to byId.
    p_pool.infoLabel->setText(
        p_pool.ownerIsDonator ? text(static_cast<const Donator *>(p_pool.byId(ObjectType::Donator, p_pool.ownerId)))
                              : text(static_cast<const Customer *>(p_pool.byId(ObjectType::Customer, p_pool.ownerId))));
}
