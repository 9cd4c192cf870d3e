/*
 * Holds a client's copy of a campaign that lives on a server and passes local changes to it
 * through NetworkCampaignClient. Settings are stored here first and sent with a function that
 * undoes them, whereas objects join or leave the lists in a function the client is given to run.
 * Whole campaigns received are merged into the existing lists, and what other clients changed is
 * announced by announceElsewhere. Two counters follow each object: the server's revision, and a
 * local state number that shows whether an edit began from the latest state received.
 */
#include "network/networkdatacontainer.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "campaign/currency.h"
#include "campaign/unit.h"
#include "network/campaignpayload.h"
#include "network/networkcampaignclient.h"
#include "network/settingschange.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <unordered_set>

namespace KELVOR {

NetworkDataContainer::NetworkDataContainer(const QString &p_campaignName, const QString &p_host,
                                           unsigned int p_port, Campaign *p_campaign)
    : AbstractDataContainer(p_campaign), m_host(p_host), m_port(p_port),
      m_client(new NetworkCampaignClient(p_campaignName, this))
{
    // The server never sends the built-in units: every container makes its own.
    addBaseUnits();
    // What the client announces are other clients' changes.
    connect(m_client, &NetworkCampaignClient::objectModified, this,
            [this](ObjectType p_type) { announceElsewhere(ChangeNotice::Modified, p_type); });
    connect(m_client, &NetworkCampaignClient::objectAdded, this,
            [this](ObjectType p_type) { announceElsewhere(ChangeNotice::Added, p_type); });
    connect(m_client, &NetworkCampaignClient::objectRemoved, this,
            [this](ObjectType p_type) { announceElsewhere(ChangeNotice::Removed, p_type); });
    connect(m_client, &NetworkCampaignClient::currencyChanged, this, [this] { announceElsewhere(ChangeNotice::Currency); });
    connect(m_client, &NetworkCampaignClient::customIDsChanged, this, [this] { announceElsewhere(ChangeNotice::CustomIDs); });
    connect(m_client, &NetworkCampaignClient::connectionLost, this, &NetworkDataContainer::connectionLost);
    connect(m_client, &NetworkCampaignClient::connectionRestored, this, &NetworkDataContainer::connectionRestored);
    connect(m_client, &NetworkCampaignClient::connectionRefused, this, &NetworkDataContainer::connectionRefused);
}

NetworkDataContainer::~NetworkDataContainer()
{
    // The client's signals must not reach a container half gone.
    delete m_client;
}

bool NetworkDataContainer::connectToServer(const QString &p_login, const QString &p_password)
{
    // The campaign is loaded only once the connection stands, and success needs both. A failed
    // load thus gives false even though the connection was made.
    return m_client->connectToServer(m_host, m_port, p_login, p_password)
        && loadData() == FileErrorCode::NoError;
}

FileErrorCode NetworkDataContainer::loadData()
{
    // Whatever went wrong becomes NetworkError here; lastCommunicationError() and
    // lastErrorString() give the detail.
    return m_client->loadData() ? FileErrorCode::NoError : FileErrorCode::NetworkError;
}

int NetworkDataContainer::lastCommunicationError() const
{
    return m_client->lastCommunicationError();
}

QString NetworkDataContainer::lastErrorString() const
{
    return m_client->errorString();
}

// Tells three kinds of pointer apart by address. An object in the list is sent as it is; one that
// another client removed is refused through the client; anything else is taken for an edited copy,
// and its id leads to the stored object. When that id is unknown too, nothing is sent.
bool NetworkDataContainer::notifyServer_ObjectModified(ObjectType p_type, const CampaignObject *p_object)
{
    if (!p_object)
        return false;
    if (positionOf(p_type, p_object) < 0) {
        // Another client removed it: the change names an object the campaign no longer holds.
        const bool removed = std::any_of(m_removedByOthers.begin(), m_removedByOthers.end(),
                                         [p_object](const auto &p_kept) { return p_kept.get() == p_object; });
        if (removed)
            return m_client->refuseChangeOfRemoved();
        // A copy under edit names its stored object, whose state goes.
        p_object = findObjectById(p_type, p_object->getId());
        if (!p_object)
            return false;
    }
    return m_client->notifyServer_ObjectModified(p_type, p_object);
}

// Takes ownership of an object already out of its list. Keeping it alive lets windows that still
// point to it go on, and since its address cannot be reused meanwhile, notifyServer_ObjectModified
// can recognize it by pointer alone.
void NetworkDataContainer::keepRemoved(CampaignObject *p_object)
{
    if (p_object)
        m_removedByOthers.emplace_back(p_object);
}

// The server's name, date, log and web state are not a client's to change.
void NetworkDataContainer::setCampaignName(const QString &) {}
void NetworkDataContainer::setCreationDate(const QDate &) {}
void NetworkDataContainer::addLoginLog(const QString &) {}
void NetworkDataContainer::setPXNState(bool) {}

// The value is stored before the client is told, because the call passes only the command and not
// the value. The undo function refers to the member itself, which is sound because the destructor
// deletes the client before the members go. The old value sits behind a shared pointer, so copies
// of the function share it. If a flag goes from true to false, the undo sets it to true again.
template <class T> void NetworkDataContainer::storeAndSend(T &p_member, const T &p_value, SharingCommand p_command)
{
    const auto previous = std::make_shared<T>(p_member);
    p_member = p_value;
    m_client->notifyServer_SettingChanged(p_command, [&p_member, previous] { p_member = *previous; });
}

void NetworkDataContainer::setReportStyle(const QString &p_style)
{
    storeAndSend(m_reportStyle, p_style, SharingCommand::ReportStyleChanged);
}

void NetworkDataContainer::setOrganization(const Organization *p_organization)
{
    if (p_organization)
        storeAndSend(m_organization, *p_organization, SharingCommand::OrganizationChanged);
}

void NetworkDataContainer::setCustomIDs(const CustomIDs *p_customIDs)
{
    if (p_customIDs)
        storeAndSend(m_customIDs, *p_customIDs, SharingCommand::CustomIDsChanged);
    // Emitted for a null argument too, although nothing was stored or sent then.
    Q_EMIT customIDsChanged();
}

void NetworkDataContainer::setPermissions(const Permissions *p_permissions)
{
    if (p_permissions)
        storeAndSend(m_permissions, *p_permissions, SharingCommand::PermissionsChanged);
}

void NetworkDataContainer::setCurrency(const Currency *p_currency)
{
    if (p_currency) {
        // The currency is reached through a pointer and replaced by copyCurrency, so it cannot go
        // through storeAndSend, which assigns the member directly. The order is the same: keep the
        // old value, store the new one, then send with an undo.
        const auto old = std::make_shared<Currency>(*m_currency);
        copyCurrency(p_currency);
        m_client->notifyServer_SettingChanged(SharingCommand::CurrencyChanged, [this, old] { copyCurrency(old.get()); });
    }
    Q_EMIT currencyChanged();
}

void NetworkDataContainer::setStartID(unsigned int p_value, ObjectType p_type)
{
    const int index = objectTypeToInt(p_type);
    // A type without a slot in m_startIDs is ignored, which keeps the index below within the
    // array. The undo puts back this one slot and leaves the start ids of other types alone.
    if (index < 0 || index >= NumberOfObjectTypes)
        return;
    storeAndSend(m_startIDs[size_t(index)], p_value, SharingCommand::StartIDsChanged);
}

void NetworkDataContainer::setAllowVendorLogin(bool p_value)
{
    // The five permission flags set from here on share the command AllowsChanged, but each undo
    // restores only its own flag, so undoing one does not touch a later change of another.
    storeAndSend(m_allowVendorLogin, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setAllowModifIfDelivered(bool p_value)
{
    storeAndSend(m_allowModifIfDelivered, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setAllowNameModification(bool p_value)
{
    storeAndSend(m_allowNameModification, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setAllowIDModification(bool p_value)
{
    storeAndSend(m_allowIDModification, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setAllowSellingProducts(bool p_value)
{
    storeAndSend(m_allowSellingProducts, p_value, SharingCommand::AllowsChanged);
}

void NetworkDataContainer::setBarcodeTypes(const BarcodeTypes *p_types)
{
    if (p_types)
        storeAndSend(m_barcodeTypes, *p_types, SharingCommand::BarcodeTypesChanged);
}

void NetworkDataContainer::setPOSLayout(const POSLayout *p_layout)
{
    if (p_layout)
        storeAndSend(m_posLayout, *p_layout, SharingCommand::POSLayoutChanged);
}

bool NetworkDataContainer::login(const QString &p_login, const QString &p_password)
{
    return m_client->login(p_login, p_password);
}

QString NetworkDataContainer::lastRefusalText() const
{
    // The container keeps no record of refusals, doubts or settlements: this and the following
    // queries read the client's, so an answer about the last change must be read before another
    // change is sent.
    return m_client->lastErrorText();
}

bool NetworkDataContainer::refuseByRule(const QString &p_text)
{
    return m_client->refuseByRule(p_text);
}

quint64 NetworkDataContainer::getRefusedChanges() const
{
    return m_client->changesRefused();
}

bool NetworkDataContainer::lastRefusalWasConflict() const
{
    return m_client->lastRefusalWasConflict();
}

bool NetworkDataContainer::lastRefusalInDoubt() const
{
    return m_client->lastRefusalInDoubt();
}

quint64 NetworkDataContainer::lastChangeInDoubt() const
{
    return m_client->lastChangeInDoubt();
}

quint64 NetworkDataContainer::getChangesInDoubt() const
{
    return m_client->changesInDoubt();
}

std::optional<ChangeSettlement> NetworkDataContainer::settlementOf(quint64 p_number) const
{
    return m_client->settlementOf(p_number);
}

QList<ChangeSettlement> NetworkDataContainer::recentSettlements() const
{
    return m_client->recentSettlements();
}

// Returns the local state number, not the server's revision. This is the number setEditBase
// expects, and baseRevision compares the two.
quint64 NetworkDataContainer::getRevision(ObjectType p_type, quint32 p_id) const
{
    return m_states.of(p_type, p_id);
}

void NetworkDataContainer::setEditBase(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision)
{
    // Remembers the state an edit started from; an empty p_revision ends the edit and drops the
    // entry. There is one entry per type and id, so a second edit of the same object replaces the
    // first one's base.
    const std::pair<int, quint32> key{objectTypeToInt(p_type), p_id};
    if (p_revision)
        m_editBases[key] = *p_revision;
    else
        m_editBases.erase(key);
}

// Gives the revision a change claims to be based on. Say the server's revision is 7 and the edit
// began at state 2: while the state is still 2, the result is 7. Once another client's change has
// moved it to 3, the result is ~7, which cannot equal 7, so the outdated edit does not pass as
// current. Without an edit base the stored revision is used.
quint64 NetworkDataContainer::baseRevision(ObjectType p_type, quint32 p_id) const
{
    const quint64 stored = m_revisions.of(p_type, p_id);
    const auto base = m_editBases.find({objectTypeToInt(p_type), p_id});
    // A state older than the one received: the server holds none like it.
    return base == m_editBases.end() || base->second == m_states.of(p_type, p_id) ? stored : ~stored;
}

// The state advances even when no revision came with it, so an edit based on the former state is
// still noticed. The server's revision then keeps its last known value.
void NetworkDataContainer::stateReceived(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision)
{
    if (p_revision)
        m_revisions.set(p_type, p_id, *p_revision);
    m_states.advance(p_type, p_id);
}

void NetworkDataContainer::ownChangeStored(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision)
{
    stateReceived(p_type, p_id, p_revision);
    const auto base = m_editBases.find({objectTypeToInt(p_type), p_id});
    // The edit goes on from what it just stored. With base and state both at 2, storing makes both
    // 3; if the base stayed at 2, baseRevision would treat the client's own change as somebody
    // else's.
    if (base != m_editBases.end())
        base->second = m_states.of(p_type, p_id);
}

void NetworkDataContainer::objectGone(ObjectType p_type, quint32 p_id)
{
    // Both counters are dropped together. An edit base for the object is left until setEditBase
    // clears it.
    m_revisions.forget(p_type, p_id);
    m_states.forget(p_type, p_id);
}

bool NetworkDataContainer::isConnected() const
{
    return m_client->isLive();
}

quint64 NetworkDataContainer::getUnsentChanges() const
{
    return m_client->unsentChanges();
}

void NetworkDataContainer::setSessionPassword(const QString &p_password)
{
    m_client->setSessionPassword(p_password);
}

namespace {

// Writes the object as it is streamed to the network, so that two objects of a type can be
// compared byte by byte without a comparison for each class.
QByteArray recordOf(ObjectType p_type, const CampaignObject *p_object)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    SharingProtocol::prepare(out);
    writeObjectToStream(out, p_type, p_object);
    return bytes;
}

/** The settings a message of each code carries, as this container holds them. */
QList<QByteArray> settingsOf(const AbstractDataContainer &p_container)
{
    QList<QByteArray> settings;
    // Relies on the setting commands having consecutive codes between these two. The results stand
    // in code order, so two lists made this way can be compared index by index.
    for (auto code = qint32(SharingCommand::ReportStyleChanged); code <= qint32(SharingCommand::AllowsChanged); ++code) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        SharingProtocol::prepare(out);
        SettingsChange::writeCurrent(out, SharingCommand(code), p_container);
        settings << bytes;
    }
    return settings;
}

} // namespace

// Takes the settings of a received campaign and returns how many setting messages would now read
// differently. Each code adds at most 1, however many of its values changed. The members are
// assigned directly, without storeAndSend, since what came from the server must not be sent back
// to it.
int NetworkDataContainer::takeSettings(const CampaignPayload &p_payload)
{
    const QList<QByteArray> before = settingsOf(*this);
    m_reportStyle = p_payload.reportStyle;
    copyCurrency(&p_payload.currency);
    m_allowModifIfDelivered = p_payload.allowModifIfDelivered;
    m_allowVendorLogin = p_payload.allowVendorLogin;
    m_allowNameModification = p_payload.allowNameModification;
    m_allowIDModification = p_payload.allowIDModification;
    // A server that predates it sends none: the client keeps what it holds.
    if (p_payload.allowSellingProducts)
        m_allowSellingProducts = *p_payload.allowSellingProducts;
    // The closed periods stay on the server; the next invoice number goes on after theirs.
    setLargestInvoiceHeldElsewhere(p_payload.closedPeriodsInvoiceNumber);
    // Their numbers are given already, by orders this client does not hold: a window
    // refuses them as the server would.
    for (quint32 number : p_payload.closedPeriodsInvoices)
        invoiceRefusedAsGiven(number);
    // The web interface of a shared campaign stays off.
    m_organization = p_payload.organization;
    m_permissions = p_payload.permissions;
    m_customIDs = p_payload.customIDs;
    m_barcodeTypes = p_payload.barcodeTypes;
    m_posLayout = p_payload.posLayout;
    m_startIDs = p_payload.startIDs;
    const QList<QByteArray> after = settingsOf(*this);
    int changed = 0;
    for (qsizetype i = 0; i < before.size(); ++i)
        changed += before.at(i) != after.at(i) ? 1 : 0;
    return changed;
}

// Merges a received campaign into this one instead of replacing it, so that objects present on
// both sides keep their addresses. The payload's objects are moved out of it. p_again tells a
// later load from the first: only then do arrivals advance their state and are the amounts summed
// again here. Returns the number of settings and objects that changed.
int NetworkDataContainer::takeCampaign(CampaignPayload &p_payload, const ObjectRevisions &p_revisions, bool p_again)
{
    int changes = takeSettings(p_payload);
    m_campaignName = p_payload.name;
    m_loginLogs = p_payload.loginLogs;
    m_creationDate = p_payload.creationDate;
    // The server's revisions are replaced as a whole, while the local states below advance only
    // for objects that really differ. An edit open during a reconnection therefore stays current
    // if its object did not change.
    m_revisions = p_revisions;
    // Announcements wait until the lists of all types are merged and the amounts are up to date,
    // so that a listener does not see new objects of one type beside old ones of another.
    QList<std::pair<ObjectType, std::array<bool, 3>>> announced;
    for (int index = 0; index < NumberOfObjectTypes; ++index) {
        const ObjectType type = intToObjectType(uint(index));
        if (!SharingProtocol::travels(type))
            continue;
        ObjectList &list = listOf(type);
        std::array<bool, 3> changed{}; // modified, added, removed
        // The ids the server sent for this type. A stored object whose id is not among them was
        // removed elsewhere, with the exception made below.
        std::unordered_set<quint32> held;
        for (auto &received : p_payload.takeObjects(type)) {
            held.insert(received->getId());
            CampaignObject *stored = findObjectById(type, received->getId());
            if (!stored) {
                // Objects of the first load keep state 0: only later arrivals take room.
                if (p_again)
                    m_states.advance(type, received->getId());
                // The list takes ownership of the received object here. In the other branches it
                // stays with the payload's container and is destroyed with it.
                list.append(received.release());
                changed[1] = true;
                ++changes;
            } else if (recordOf(type, stored) != recordOf(type, received.get())) {
                // The new content is copied into the stored object, so pointers to it remain
                // valid. An object whose record is identical is left alone and neither counted nor
                // announced.
                assignObject(type, stored, received.get());
                m_states.advance(type, stored->getId());
                changed[0] = true;
                ++changes;
            }
        }
        for (CampaignObject *object : list.objects()) {
            // Built-in units never travel: every container makes its own.
            if (held.count(object->getId()) != 0 || (type == ObjectType::Unit && object->getId() >= Unit::FirstDefaultUnitId))
                continue;
            m_states.forget(type, object->getId());
            // The object leaves the list but is not deleted: a window may still show it, and a
            // later change of it must be refused as one of a removed object.
            keepRemoved(list.takeAt(list.indexOf(object)));
            changed[2] = true;
            ++changes;
        }
        if (changed[0] || changed[1] || changed[2])
            announced.append({type, changed});
    }
    // A first load leaves the totals to the campaign, which sums them once it is open.
    if (p_again && changes > 0 && m_campaign)
        m_campaign->recalculateAmounts();
    for (const auto &[type, changed] : std::as_const(announced)) {
        if (changed[0])
            announceElsewhere(ChangeNotice::Modified, type);
        if (changed[1])
            announceElsewhere(ChangeNotice::Added, type);
        if (changed[2])
            announceElsewhere(ChangeNotice::Removed, type);
    }
    // Sent whether or not they changed: the currency and the custom ids were assigned again in
    // takeSettings, which reports only a total.
    announceElsewhere(ChangeNotice::Currency);
    announceElsewhere(ChangeNotice::CustomIDs);
    return changes;
}

void NetworkDataContainer::announceElsewhere(ChangeNotice p_notice, ObjectType p_type)
{
    announceNotice(*this, p_notice, p_type);
    // Follows the ordinary notice, so listeners can tell news from the server from local changes,
    // whose signals are emitted directly by the methods that make them.
    Q_EMIT changedElsewhere(p_notice, p_type);
}

bool NetworkDataContainer::holds(ObjectType p_type) const
{
    return SharingProtocol::travels(p_type);
}

bool NetworkDataContainer::addObject(ObjectType p_type, CampaignObject *p_object)
{
    if (!p_object || !holds(p_type))
        return false;
    // The object is not in the list yet when this call is made: it joins when the client runs the
    // function. A caller that gets false from a refused addition must not count on finding it
    // there.
    return m_client->notifyServer_ObjectAdded(p_type, p_object, [this, p_type, p_object] {
        listOf(p_type).append(p_object);
        Q_EMIT objectAdded(p_type);
    });
}

// Sends several objects as one change, the others naming the first by its id. They are checked
// before anything is sent, so one null object or one type that does not travel refuses the whole
// group.
bool NetworkDataContainer::addTogether(const QList<Joined> &p_objects, const std::function<void()> &p_renumbered)
{
    if (p_objects.isEmpty())
        return false;
    for (const Joined &joined : p_objects) {
        if (!joined.object || !holds(joined.type))
            return false;
    }
    // An older server takes them one at a time.
    if (!m_client->takesIdentifiedChanges())
        return AbstractDataContainer::addTogether(p_objects, p_renumbered);
    QList<NetworkCampaignClient::Addition> additions;
    for (const Joined &joined : p_objects) {
        // The entry is captured by value, because the function must not depend on the caller's
        // list. It holds the object's pointer, so an id given later is seen without building the
        // additions anew.
        additions.append({joined.type, joined.object, [this, joined] {
                              listOf(joined.type).append(joined.object);
                              Q_EMIT objectAdded(joined.type);
                          }});
    }
    // The first keeps the id the others name: when another client took it meanwhile, the
    // change goes again under the id the server gives next, a few times at most.
    additions.first().keepId = true;
    // The server set an id aside for this client's next sale: under it, the first sending
    // lands whatever the other tills sold meanwhile.
    const Joined &first = p_objects.first();
    // The id set aside is used only if there is one, the object does not carry it yet and no
    // object here has it. With 12 on the object and 15 set aside, the object becomes 15, and
    // p_renumbered lets the caller correct what refers to it.
    if (const quint32 held = m_client->heldNextId(first.type);
        held != 0 && held != first.object->getId() && !findObjectById(first.type, held)) {
        if (!giveId(first.type, first.object, held))
            return false;
        if (p_renumbered)
            p_renumbered();
    }
    constexpr int Tries = 8;
    // Up to 8 sendings, with at most 7 renumberings between them. Suppose id 12 is refused and the
    // server names 13 as next: if 13 has arrived here meanwhile, the first object becomes 14 and
    // the group is sent again.
    for (int attempt = 1;; ++attempt) {
        if (m_client->notifyServer_Together(additions))
            return true;
        quint32 next = m_client->lastNextId();
        // Only a refusal because of the id is worth another try, and only when the server named
        // the next one. A refusal in doubt ends the loop, since sending again could add the
        // objects twice.
        if (attempt == Tries || m_client->lastRefusalInDoubt()
            || m_client->lastCommunicationError() != qint32(VAQNetworkError::IdNotNext) || next == 0)
            return false;
        // The change that took that id may have reached this client with the refusal.
        while (next != 0 && findObjectById(p_objects.first().type, next))
            ++next;
        if (!giveId(p_objects.first().type, p_objects.first().object, next))
            return false;
        if (p_renumbered)
            p_renumbered();
    }
}

bool NetworkDataContainer::removeObject(ObjectType p_type, unsigned int p_position)
{
    // A position outside the list gives no object and ends the call. The id is sent along with the
    // position, so the request names the object itself and not just its place.
    const CampaignObject *object = getObject(p_type, p_position);
    if (!object)
        return false;
    return m_client->notifyServer_ObjectRemoved(p_type, p_position, object->getId(), [this, p_type, object] {
        // Changes of other clients that came first may have moved it.
        listOf(p_type).takeAt(positionOf(p_type, object));
        Q_EMIT objectRemoved(p_type);
    });
}

} // namespace KELVOR
