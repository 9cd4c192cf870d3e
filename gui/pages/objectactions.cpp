/*
 * Shows, adds, modifies and removes single objects of one type, taking what differs between types
 * from the registry entry of that type. An action starts with current for the stored id and
 * permitted for the right to act; the actions themselves check no permission. Editors and reports
 * both open through launch, which turns anything but acceptance into an empty optional. Objects
 * are looked up by id when needed, since a pointer kept across a modal box may no longer be valid.
 */
#include "pages/objectactions.h"

#include "editing/editconflict.h"

#include "foundation/installpaths.h"
#include "foundation/kelvortable.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/logging.h"
#include "foundation/objecttypes.h"
#include "foundation/permissioncheck.h"
#include "foundation/prompt.h"
#include "foundation/storecheck.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "people/abstractorder.h"

#include <QDialog>
#include <QDir>

using namespace KELVOR;

namespace {

// The registry holds plain untranslated texts, which are looked up here under its own context;
// tr() in this class would search under ObjectActions.
QString registryText(const char *p_text)
{
    return QCoreApplication::translate("ObjectTypes", p_text);
}

} // namespace

ObjectActions::ObjectActions(ObjectType p_type, Campaign *p_campaign, QWidget *p_parent)
    : m_type(p_type), m_campaign(p_campaign), m_parent(p_parent)
{
}

std::optional<quint32> ObjectActions::current(const KELVORTable &p_table) const
{
    // The table's internal id serves as a position in the list of listedType. It is turned into a
    // stored id at once, because a position can come to mean another object when the list changes.
    const int position = p_table.getCurrentInternalId();
    if (position < 0)
        return std::nullopt;
    const CampaignObject *object =
        m_campaign->getObject(ObjectTypes::of(m_type).listedType, uint(position), TypeID::ByPosition);
    if (!object)
        return std::nullopt;
    if (vendorSession()) {
        // The cast gives null for anything that is not an order, so such an object counts as not
        // the vendor's own.
        const auto *sale = qobject_cast<const AbstractOrder *>(object);
        if (!sale || sale->getVendorId() != quint32(m_campaign->getCurrentVendorId()))
            return std::nullopt;
    }
    return object->getId();
}

bool ObjectActions::vendorSession() const
{
    // With a user logged in as well this is false, and the user's permissions decide.
    return ObjectTypes::of(m_type).vendorSeesOwnOnly && !m_campaign->getCurrentUser()
           && m_campaign->getCurrentVendor();
}

CampaignObject *ObjectActions::fetch(quint32 p_id) const
{
    return m_campaign->getObject(m_type, p_id, TypeID::ById);
}

bool ObjectActions::permitted(bool p_deleting) const
{
    if (vendorSession())
        return true;
    const ObjectTypeInfo &info = ObjectTypes::of(m_type);
    // Deleting uses the delete permission if the type names one, and otherwise falls back on the
    // manage permission.
    const std::optional<PermissionType> permission =
        p_deleting && info.deletePermission ? info.deletePermission : info.managePermission;
    return !permission || checkPermissions(m_parent, m_campaign, TypeUser::User, *permission);
}

std::optional<QVariantMap> ObjectActions::launch(const char *p_id, const QVariantMap &p_in) const
{
    Launcher *launcher = Launcher::of(m_parent);
    // A type without an editor id, or a parent without a launcher, is logged and then looks to the
    // caller like a cancelled window.
    if (!p_id || !launcher) {
        qCWarning(lcPages) << "no window to open for object type" << objectTypeToInt(m_type);
        return std::nullopt;
    }
    // The result starts as Rejected, so a window that never sets it counts as not accepted.
    LaunchArgs args{p_in, {}, QDialog::Rejected};
    launcher->launch(QString::fromLatin1(p_id), m_campaign, m_parent, &args);
    if (args.result != QDialog::Accepted)
        return std::nullopt;
    return args.out;
}

std::optional<QVariantMap> ObjectActions::runEditor(const QVariantMap &p_in) const
{
    return launch(ObjectTypes::of(m_type).editorLaunch, p_in);
}

void ObjectActions::showReport(const QString &p_path, quint32 p_id) const
{
    // The report's queries name the object by its place in the campaign's list.
    const uint position = m_campaign->getPositionOfId(m_type, p_id);
    // All bits set is the position given for an id that the campaign does not hold.
    if (position == ~0u) {
        warnGone(tr("Show"));
        return;
    }
    launch(LaunchId::Report, {{QStringLiteral("path"),
                               QDir::cleanPath(InstallPaths::shareFolder() + QStringLiteral("/Reports/") + p_path)},
                              {QStringLiteral("object"), position}});
}

bool ObjectActions::modify(quint32 p_id, const QString &p_title) const
{
    if (!fetch(p_id)) {
        warnGone(p_title);
        return false;
    }
    // Acceptance alone counts: an accepted editor with an empty answer still gives true.
    return runEditor({{QStringLiteral("mode"), QStringLiteral("modify")}, {QStringLiteral("id"), p_id}}).has_value();
}

std::optional<quint32> ObjectActions::add(const QVariantMap &p_in) const
{
    QVariantMap in = p_in;
    // Inserted into the copy last, so it replaces any "mode" the caller passed.
    in.insert(QStringLiteral("mode"), QStringLiteral("add"));
    const std::optional<QVariantMap> answer = runEditor(in);
    if (!answer)
        return std::nullopt;
    // The editor must answer with the new object's id under "id", since a missing value would read
    // as 0.
    return answer->value(QStringLiteral("id")).toUInt();
}

bool ObjectActions::remove(quint32 p_id) const
{
    const ObjectTypeInfo &info = ObjectTypes::of(m_type);
    const QString title = registryText(info.deleteTitle);
    const CampaignObject *object = fetch(p_id);
    if (!object) {
        warnGone(title);
        return false;
    }
    QString question = registryText(info.deleteQuestion);
    // Each arg() fills the lowest-numbered marker left, so the names must come in marker order:
    // the first goes to %1, the second to %2.
    for (const QString &name : info.deleteNames(object))
        question = question.arg(name);
    // What the user decides on: a removal of anything newer is refused.
    const quint64 shown = m_campaign->getRevision(m_type, p_id);
    if (Prompt::ask(m_parent, QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // The question ran an event loop: another user may have removed it meanwhile.
    object = fetch(p_id);
    if (!object) {
        warnGone(title);
        return false;
    }
    // Set up before the removal and asked after it, because the removal returns only true or false
    // and the check tells whose refusal a false was.
    StoreCheck check(*m_campaign, m_parent, title);
    check.removes();
    // The object is the one just fetched, but the revision is from before the question, so a
    // change made while the box was open counts as newer.
    check.startedFrom(object, shown);
    // Told here in words of a removal, with what is stored now.
    check.settleConflictsInWindow();
    if ((m_campaign->*info.remove)(p_id, TypeID::ById))
        return true;
    // Without a storage refusal it was the campaign that kept the object, and the type's own text
    // explains that.
    if (!check.storageRefused()) {
        Prompt::ask(m_parent, QMessageBox::Warning, title, registryText(info.deleteRefused), QMessageBox::Ok);
        return false;
    }
    // The refusal of the storage, the loss of the connection, or a removal whose answer the
    // loss cut off (the page then tells what became of it once the connection is back).
    const bool changedMeanwhile = check.changedMeanwhile();
    check.refused();
    // Fetched once more, as the earlier pointer predates the attempt. If the object is gone, there
    // is no stored state to describe and the conflict is not told.
    const CampaignObject *stored = fetch(p_id);
    if (changedMeanwhile && stored)
        EditConflict::tellRemovalRefused(m_parent, title, *m_campaign, m_type, *stored);
    return false;
}

void ObjectActions::warnGone(const QString &p_title) const
{
    // Callers return right after this without acting, which keeps the last sentence of the text
    // true.
    Prompt::ask(m_parent, QMessageBox::Warning, p_title,
                tr("This object is no longer in the campaign: another user removed it. Nothing was changed."),
                QMessageBox::Ok);
}

void ObjectActions::inform(const QString &p_title, const QString &p_text) const
{
    Prompt::ask(m_parent, QMessageBox::Information, p_title, p_text, QMessageBox::Ok);
}
