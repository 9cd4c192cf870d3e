#pragma once
#include "kelvor2_export.h"
#include "campaign/abstractdatacontainer.h"
#include "campaign/changenotice.h"
#include "network/objectrevisions.h"
#include "network/sharingprotocol.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace KELVOR {

class CampaignPayload;
class NetworkCampaignClient;

/** The back-end of a campaign held by a campaign server. The campaign lives in memory as
 *  in the other containers; every change is sent to the server, which answers it, and is
 *  kept only when the server accepted it: a refused addition or removal returns false,
 *  a refused setting takes back its old value. Changes made by other clients arrive
 *  through the client and are announced with the container's usual signals.
 *
 *  The name, creation date, login log and web-interface state of a shared campaign are
 *  the server's: their setters change nothing and send nothing. Objects that leave the
 *  lists because another client removed them are kept until the container goes, so that
 *  a window still showing one never holds a dangling pointer. */
class KELVOR2_EXPORT NetworkDataContainer : public AbstractDataContainer
{
    Q_OBJECT

public:

    /** Adds the built-in units and makes the client; nothing is sent yet. */
    NetworkDataContainer(const QString &p_campaignName, const QString &p_host, unsigned int p_port,
                         Campaign *p_campaign);
    ~NetworkDataContainer() override;

    /** Connects, checks the version, opens the campaign, logs in when a login name is
     *  given (a campaign with users needs one), then loads the whole campaign. True when
     *  every step succeeded; otherwise lastErrorString() or lastCommunicationError() says
     *  why. */
    bool connectToServer(const QString &p_login = QString(), const QString &p_password = QString());
    /** 0 when the whole campaign was loaded, else 800. */
    FileErrorCode loadData() override;
    int lastCommunicationError() const;
    QString lastErrorString() const;
    /** Sends the object's new state; false when the server refused it (the object then
     *  takes back the server's state when it arrives), and, nothing sent, when another
     *  client removed the object: a change only ever reaches the object it was made for.
     *  A copy that is not in the lists sends the state of the object of its id. */
    bool notifyServer_ObjectModified(ObjectType p_type, const CampaignObject *p_object);
    /** Logs the connection in as another user or vendor on the server (switching user,
     *  unlocking); the server compares the password, as no digest reaches a client. */
    bool login(const QString &p_login, const QString &p_password);
    /** Why the server refused the last refused change (or why the connection failed). */
    QString lastRefusalText() const;
    /** The changes the server refused or never answered, and why the last one was. */
    quint64 getRefusedChanges() const override;
    QString getLastRefusal() const override { return lastRefusalText(); }
    /** Refused here, as the server would refuse it, and never sent. */
    bool refuseByRule(const QString &p_text) override;
    bool lastRefusalWasConflict() const override;
    bool lastRefusalInDoubt() const override;
    quint64 lastChangeInDoubt() const override;
    quint64 getChangesInDoubt() const override;
    std::optional<ChangeSettlement> settlementOf(quint64 p_number) const override;
    QList<ChangeSettlement> recentSettlements() const override;
    /** Which of the states of the object this client received it holds: a number that
     *  moves on with each state received (another client's change, this client's own,
     *  the server's state after a refusal, a load after the connection came back with the
     *  object changed), and stays when the campaign was loaded again with the object as
     *  it was, even from a server started again. 0 for an object untouched since the
     *  campaign was first loaded. */
    quint64 getRevision(ObjectType p_type, quint32 p_id) const override;
    /** p_revision is a state of getRevision. */
    void setEditBase(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision) override;
    /** The server's revision a change of the object names: that of the state held, unless
     *  the change started from an older state (its edit base), which the server cannot
     *  hold any more: then one it holds for no object. */
    quint64 baseRevision(ObjectType p_type, quint32 p_id) const;
    /** The connection is live; while it is lost every change is refused. */
    bool isConnected() const override;
    quint64 getUnsentChanges() const override;
    /** The password of the person the session is logged in as changed on the server. */
    void setSessionPassword(const QString &p_password);

    void setCampaignName(const QString &p_name) override;
    void setReportStyle(const QString &p_style) override;
    void setCreationDate(const QDate &p_date) override;
    void addLoginLog(const QString &p_line) override;
    void setOrganization(const Organization *p_organization) override;
    void setCustomIDs(const CustomIDs *p_customIDs) override;
    void setPermissions(const Permissions *p_permissions) override;
    void setCurrency(const Currency *p_currency) override;
    void setStartID(unsigned int p_value, ObjectType p_type) override;
    void setPXNState(bool p_state) override;
    void setAllowVendorLogin(bool p_value) override;
    void setAllowModifIfDelivered(bool p_value) override;
    void setAllowNameModification(bool p_value) override;
    void setAllowIDModification(bool p_value) override;
    void setAllowSellingProducts(bool p_value) override;
    void setBarcodeTypes(const BarcodeTypes *p_types) override;
    void setPOSLayout(const POSLayout *p_layout) override;

    /** The types that travel in the sharing protocol: no second order or delivery series,
     *  no closed period. */
    bool holds(ObjectType p_type) const override;
    /** Sends the object; on the server's acceptance gives it the server's id, appends it
     *  (the container takes it) and emits objectAdded(type). */
    bool addObject(ObjectType p_type, CampaignObject *p_object) override;
    /** Sends the objects in one change the server applies whole or not at all (a server of
     *  an older version takes them one at a time); on acceptance each takes the server's
     *  id (the first keeps the one written, or the one the server gives next, after which
     *  p_renumbered runs and the change goes again) and joins its list. */
    bool addTogether(const QList<Joined> &p_objects, const std::function<void()> &p_renumbered = {}) override;
    /** Sends the removal of the object at that position, naming its id; on acceptance
     *  takes it out of the list (the caller owns it) and emits objectRemoved(type). False,
     *  nothing sent, for a position outside the list. */
    bool removeObject(ObjectType p_type, unsigned int p_position) override;

    NetworkCampaignClient *client() const { return m_client; }

Q_SIGNALS:
    /** Given with the notice of the same kind for a change made elsewhere: another
     *  client's, or the campaign its server sent again after a lost connection. A campaign
     *  that holds its notices while a window stores tells these once the window is done;
     *  the window tells its own. */
    void changedElsewhere(KELVOR::ChangeNotice p_notice, KELVOR::ObjectType p_type);
    /** The connection to the server is lost (the reason for the user). */
    void connectionLost(const QString &p_reason);
    /** It is back, and the campaign loaded again; p_changes objects and settings differed. */
    void connectionRestored(int p_changes);
    /** The server refused the session when connecting again: read-only until a login. */
    void connectionRefused(const QString &p_reason, bool p_login);

private:
    friend class NetworkCampaignClient;

    /** Gives the notice of a change made elsewhere, both ways (see changedElsewhere). */
    void announceElsewhere(ChangeNotice p_notice, ObjectType p_type = ObjectType::TimePeriod);

    /** Takes the whole campaign the server sent into this container: the settings, and
     *  the objects into the objects of the same ids (which keep their place and identity),
     *  new ones appended, those the server no longer holds taken out (and kept, see
     *  keepRemoved). Each type changed is announced once; loaded again (p_again), the
     *  campaign's totals are summed again first. Returns how many objects and settings
     *  differed from what the container held. */
    int takeCampaign(CampaignPayload &p_payload, const ObjectRevisions &p_revisions, bool p_again);
    /** A new state of the object arrived, with the server's revision when it sent one. */
    void stateReceived(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision);
    /** This client's change of the object was stored with that revision: the next change
     *  of the object builds on it, also one that the same window makes. */
    void ownChangeStored(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision);
    void objectGone(ObjectType p_type, quint32 p_id);
    /** The settings that differed (the messages 353 to 361 that would carry them). */
    int takeSettings(const CampaignPayload &p_payload);

    /** Stores a value and sends the setting; when the server refuses it, the old value
     *  comes back first and the server's own value after it. */
    template <class T> void storeAndSend(T &p_member, const T &p_value, SharingCommand p_command);
    /** Keeps an object that another client removed, until the container goes. */
    void keepRemoved(CampaignObject *p_object);

    QString m_host;
    unsigned int m_port;
    NetworkCampaignClient *m_client;
    std::vector<std::unique_ptr<CampaignObject>> m_removedByOthers;
    /** The server's revisions of the objects, as it last sent them. */
    ObjectRevisions m_revisions;
    /** The states of the objects this client received (getRevision). */
    ObjectRevisions m_states;
    /** The states that the changes under way started from (set by the windows that make
     *  them), by type and id. */
    std::map<std::pair<int, quint32>, quint64> m_editBases;
};

} // namespace KELVOR
