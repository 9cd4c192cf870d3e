#pragma once
#include "kelvor2_export.h"
#include "campaign/changesettlement.h"
#include "campaign/customids.h"
#include "campaign/enumerations.h"
#include "campaign/figuresbook.h"
#include "campaign/objectfiling.h"
#include "campaign/objectlist.h"
#include "campaign/organization.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/poslayout.h"
#include "people/permissions.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace KELVOR {

class Campaign;
class CampaignObject;
class Currency;
class Donation;
class Order;
class Payment;
class Unit;

template <> KELVOR2_EXPORT Order *filedObject<Order>(CampaignObject *p_object);
template <> KELVOR2_EXPORT Payment *filedObject<Payment>(CampaignObject *p_object);
template <> KELVOR2_EXPORT Donation *filedObject<Donation>(CampaignObject *p_object);

/** The orders filed under their customer's id (key 0) and their vendor's (key 1). */
using OrderFiling = ObjectFiling<Order, 2>;
/** The payments, and the donations, filed under their customer's id (a donator's donation
 *  under 0). */
using PaymentFiling = ObjectFiling<Payment, 1>;
using DonationFiling = ObjectFiling<Donation, 1>;

/** The in-memory store of one campaign and the interface of its storage back-ends.
 *
 *  Reading is implemented here; every change (settings, adding and removing objects,
 *  loading) is implemented by a back-end, which stores it at once (database), marks the
 *  campaign modified (file) or sends it to the server (network). The container owns every
 *  object it holds; a pointer it hands out stays valid until that object is removed. */
class KELVOR2_EXPORT AbstractDataContainer : public QObject
{
    Q_OBJECT

public:
    explicit AbstractDataContainer(Campaign *p_campaign);
    /** Deletes every object still held, type by type from 0 to 27, first to last. */
    ~AbstractDataContainer() override;

    Campaign *getCampaign() const { return m_campaign; }

    virtual QString getCampaignName() const { return m_campaignName; }
    virtual QString getReportStyle() const { return m_reportStyle; }
    virtual QDate getCreationDate() const { return m_creationDate; }
    virtual QStringList getLoginLogs() const { return m_loginLogs; }
    virtual const Organization *getOrganization() const { return &m_organization; }
    virtual const CustomIDs *getCustomIDs() const { return &m_customIDs; }
    virtual const Permissions *getPermissions() const { return &m_permissions; }
    virtual const Currency *getCurrency() const { return m_currency.get(); }
    virtual unsigned int getStartID(ObjectType p_type) const;
    virtual bool isPXNEnabled() const { return m_pxnEnabled; }
    virtual bool allowVendorLogin() const { return m_allowVendorLogin; }
    virtual bool allowModifIfDelivered() const { return m_allowModifIfDelivered; }
    virtual bool allowNameModification() const { return m_allowNameModification; }
    virtual bool allowIDModification() const { return m_allowIDModification; }
    virtual bool allowSellingProducts() const { return m_allowSellingProducts; }
    virtual int getNumberOfDefaultUnits() const { return m_numberOfDefaultUnits; }
    virtual const BarcodeTypes *getBarcodeTypes() const { return &m_barcodeTypes; }
    virtual const POSLayout *getPOSLayout() const { return &m_posLayout; }
    /** The largest invoice number given by orders this container does not hold: those of
     *  the closed periods of a served campaign, as its server tells, or one the server
     *  refused as given already. 0 where the container holds every order (the closed
     *  periods of a file or a database are its own). */
    quint32 largestInvoiceHeldElsewhere() const { return m_largestInvoiceElsewhere; }
    /** The server refused p_number as given already, by an order this container may not
     *  hold. */
    bool invoiceHeldElsewhere(quint32 p_number) const { return m_invoicesRefused.contains(p_number); }
    /** Raises largestInvoiceHeldElsewhere() to p_number; it never lowers what was known. */
    void setLargestInvoiceHeldElsewhere(quint32 p_number)
    {
        m_largestInvoiceElsewhere = qMax(m_largestInvoiceElsewhere, p_number);
    }
    void invoiceRefusedAsGiven(quint32 p_number)
    {
        m_invoicesRefused.insert(p_number);
        setLargestInvoiceHeldElsewhere(p_number);
    }

    virtual void setCampaignName(const QString &p_name) = 0;
    virtual void setReportStyle(const QString &p_style) = 0;
    virtual void setCreationDate(const QDate &p_date) = 0;
    virtual void addLoginLog(const QString &p_line) = 0;
    virtual void setOrganization(const Organization *p_organization) = 0;
    /** Emits customIDsChanged(). */
    virtual void setCustomIDs(const CustomIDs *p_customIDs) = 0;
    virtual void setPermissions(const Permissions *p_permissions) = 0;
    /** Emits currencyChanged(). */
    virtual void setCurrency(const Currency *p_currency) = 0;
    virtual void setStartID(unsigned int p_value, ObjectType p_type) = 0;
    virtual void setPXNState(bool p_state) = 0;
    virtual void setAllowVendorLogin(bool p_value) = 0;
    virtual void setAllowModifIfDelivered(bool p_value) = 0;
    virtual void setAllowNameModification(bool p_value) = 0;
    virtual void setAllowIDModification(bool p_value) = 0;
    virtual void setAllowSellingProducts(bool p_value) = 0;
    virtual void setBarcodeTypes(const BarcodeTypes *p_types) = 0;
    virtual void setPOSLayout(const POSLayout *p_layout) = 0;

    /** The object at that position of the type's list, or null. */
    virtual CampaignObject *getObject(ObjectType p_type, unsigned int p_position) const;
    /** The first object of the type with that id, or null (index lookup). */
    CampaignObject *findObjectById(ObjectType p_type, quint32 p_id) const;
    /** Position of this very object in its type's list, or -1 (a search, not a walk). */
    qsizetype positionOf(ObjectType p_type, const CampaignObject *p_object) const;
    // Kept in step with the lists whatever the back-end.
    OrderFiling &orderFiling() { return m_orderFiling; }
    const OrderFiling &orderFiling() const { return m_orderFiling; }
    PaymentFiling &paymentFiling() { return m_paymentFiling; }
    const PaymentFiling &paymentFiling() const { return m_paymentFiling; }
    DonationFiling &donationFiling() { return m_donationFiling; }
    const DonationFiling &donationFiling() const { return m_donationFiling; }
    /** The figures of every object summed over the operations. */
    const FiguresBook &figuresBook() const { return m_figuresBook; }

    /** On true the container owns the object and has emitted objectAdded(type); on false
     *  the object was refused and still belongs to the caller. */
    virtual bool addObject(ObjectType p_type, CampaignObject *p_object) = 0;
    /** On true the object left the list (objectRemoved(type) emitted) and the caller owns
     *  it; false when the position is not in the list or the back-end refused. */
    virtual bool removeObject(ObjectType p_type, unsigned int p_position) = 0;
    /** One object of objects added together (addTogether). */
    struct Joined
    {
        ObjectType type;
        CampaignObject *object;
    };
    /** Adds the objects in one change of the back-end, all of them or none (a till's sale
     *  and its payment): on true the container owns each and has emitted objectAdded for
     *  each; on false none was added and those not in the container's lists are still the
     *  caller's (one whose taking back the back-end refused stays the container's). A back-end that
     *  gives ids of its own may give the first object another id before it stores anything:
     *  p_renumbered then runs, so that the others follow (a payment's text that names its
     *  order). This one adds them in turn and takes back those added when one is refused;
     *  back-ends that can do better do. */
    virtual bool addTogether(const QList<Joined> &p_objects, const std::function<void()> &p_renumbered = {});
    virtual unsigned int getNumberOfObjects(ObjectType p_type) const;
    /** A copy of the type's list. */
    virtual QList<CampaignObject *> getObjectList(ObjectType p_type) const;
    /** True when the ids of the type's objects ascend in list order (see ObjectList::idsAscend). */
    bool idsAscendInListOrder(ObjectType p_type) const { return listOf(p_type)->idsAscend(); }
    /** Deletes the last p_count objects of the type's list (all of them when it holds
     *  fewer), with no signal and nothing stored: a reader that fails takes back what it
     *  appended this way. Nothing for a type without list. */
    void deleteLastObjects(ObjectType p_type, qsizetype p_count);
    /** The same for one object; false, the object still the caller's, for a type without
     *  list. */
    bool restoreObject(ObjectType p_type, CampaignObject *p_object);
    /** Puts objects that left the type's list back where they were, with no signal and
     *  nothing stored (a removal its storage undid): each entry is inserted in turn at
     *  its position, counted in the list as that entry finds it; positions beyond the end
     *  append. The container takes the objects. Nothing for a type without list (the
     *  objects are then deleted). */
    void reinstateObjects(ObjectType p_type, const std::vector<std::pair<qsizetype, CampaignObject *>> &p_objects);
    /** Moves every object of the type from p_source's list onto this container's list,
     *  which must be empty, with no signal and nothing stored (see ObjectList::takeOver):
     *  closing a period moves its operations this way, and back when it cannot be stored.
     *  False, nothing moved, for a type without list or a list that is not empty. */
    bool takeOverObjects(ObjectType p_type, AbstractDataContainer &p_source,
                         const std::function<void(CampaignObject &)> &p_joining);
    /** Makes room in the type's list for p_count more objects, for a reader that is about
     *  to add that many. Nothing for a type without list. */
    void reserveObjects(ObjectType p_type, qsizetype p_count);
    /** Reads the whole campaign from the back-end; 0 on success. */
    virtual FileErrorCode loadData() = 0;

    /** How many changes the back-end has refused since it was made (a database statement
     *  that failed, a change the campaign server did not accept, a change the campaign's
     *  own rules refused): a window compares the count before and after it stores. A file
     *  campaign keeps its changes until the file is saved, so it refuses only what the
     *  rules refuse. */
    virtual quint64 getRefusedChanges() const { return m_ruleRefusals; }
    /** The back-end's own text of the last refusal (the driver's, the server's, the rule's). */
    virtual QString getLastRefusal() const { return m_ruleRefusal; }
    /** Refuses a change that a rule of the campaign forbids (a payment naming no customer)
     *  before anything of it reaches the back-end: counted and told as the back-end's own
     *  refusals are (getRefusedChanges, getLastRefusal), so that a window tells it and
     *  takes back what it wrote, whatever the storage. A database's open transaction is
     *  undone whole. Always false, for `return refuseByRule(...)`. */
    virtual bool refuseByRule(const QString &p_text);
    /** The last refusal was because the object changed in the storage since the change
     *  started (another user's change came first). */
    virtual bool lastRefusalWasConflict() const { return false; }
    /** The last refused change was sent, and its answer never came: the storage may hold
     *  it. Its number (lastChangeInDoubt) names its settlement once it is known. */
    virtual bool lastRefusalInDoubt() const { return false; }
    virtual quint64 lastChangeInDoubt() const { return 0; }
    /** How many changes await the storage's answer, to be asked about once it is back. */
    virtual quint64 getChangesInDoubt() const { return 0; }
    /** What became of the change of that number, once the storage told it. */
    virtual std::optional<ChangeSettlement> settlementOf(quint64 p_number) const
    {
        Q_UNUSED(p_number);
        return std::nullopt;
    }
    /** The changes settled since the storage was last out of reach, in the order they were
     *  sent. */
    virtual QList<ChangeSettlement> recentSettlements() const { return {}; }
    /** The last refusal was because the storage holds what another program stored since
     *  this container read it (a database that two programs write): this container no
     *  longer shows the storage as it is. */
    virtual bool lastRefusalWasStale() const { return false; }
    /** How many users the storage holds now, which another program may have added since
     *  this container read it; -1 when it cannot tell. The users this container holds
     *  where nothing else writes. */
    virtual int countStoredUsers() const { return int(getNumberOfObjects(ObjectType::User)); }
    /** Back-ends that several users change at once (a campaign server) number the stored
     *  states of each object: the revision of the one this container holds. 0 where the
     *  back-end keeps none. */
    virtual quint64 getRevision(ObjectType p_type, quint32 p_id) const
    {
        Q_UNUSED(p_type);
        Q_UNUSED(p_id);
        return 0;
    }
    /** Until cleared (no value), changes of the object build on that revision: a back-end
     *  that numbers revisions refuses them when its object is no longer at it. */
    virtual void setEditBase(ObjectType p_type, quint32 p_id, std::optional<quint64> p_revision)
    {
        Q_UNUSED(p_type);
        Q_UNUSED(p_id);
        Q_UNUSED(p_revision);
    }
    /** False while the back-end cannot store anything (a campaign server out of reach):
     *  the campaign is then read-only. */
    virtual bool isConnected() const { return true; }
    /** The changes refused since the back-end became unreachable, none of them stored. */
    virtual quint64 getUnsentChanges() const { return 0; }

    /** False for the unused type 17 and values outside 0 to 27: no object can be stored there. */
    static bool hasList(ObjectType p_type);
    /** Whether the back-end keeps objects of the type at all. A campaign file has no place
     *  for the second order and delivery series, a campaign server neither for them nor
     *  for closed periods: an object of such a type added there would be lost unseen. */
    virtual bool holds(ObjectType p_type) const { return hasList(p_type); }

    /** The smallest id at or above the type's start id that no object of the type uses,
     *  below 1000 for units; 0 when there is none left. */
    unsigned int getNextObjectId(ObjectType p_type) const;
    /** Gives an object that is not in the container yet the id another party chose (a
     *  campaign server gives the ids of shared campaigns); false, nothing changed, when
     *  the id is 0 or taken by an object of the type. */
    bool giveId(ObjectType p_type, CampaignObject *p_object, quint32 p_id) const;
    /** 23 newly made default units; the caller owns them. */
    QVector<Unit *> getBaseUnitsList() const;
    /** Appends the default units to the unit list directly: no signal, nothing stored. */
    void addBaseUnits();

    /** Copies the parts of the other container that the selection names (widened to what
     *  they need: discounts take PLUs and services, PLUs products, products units,
     *  suppliers and taxes, services taxes) as new objects with this container's next ids,
     *  references between them translated; settings go through this back-end's setters.
     *  Nothing here is changed or merged; a copy the back-end refuses is dropped. */
    void importCampaign(const struct ModelContent &p_content, const AbstractDataContainer *p_other);

Q_SIGNALS:
    void objectModified(KELVOR::ObjectType p_type);
    void objectAdded(KELVOR::ObjectType p_type);
    void objectRemoved(KELVOR::ObjectType p_type);
    void currencyChanged();
    void customIDsChanged();

protected:
    /** The list of a type that hasList(); back-ends check before they change a list. */
    ObjectList &listOf(ObjectType p_type);
    /** The list of a type; other values give an empty list. */
    const ObjectList *listOf(ObjectType p_type) const;

    /** Stores a copy of the currency's fields in the container's own currency. */
    void copyCurrency(const Currency *p_currency);

    Campaign *m_campaign;
    QString m_campaignName;
    QDate m_creationDate;
    QString m_reportStyle;
    QStringList m_loginLogs;
    Organization m_organization;
    CustomIDs m_customIDs;
    Permissions m_permissions;
    std::unique_ptr<Currency> m_currency;
    std::array<unsigned int, NumberOfObjectTypes> m_startIDs;
    bool m_pxnEnabled = false;
    int m_numberOfDefaultUnits = 0;
    bool m_allowVendorLogin = true;
    bool m_allowModifIfDelivered = false;
    bool m_allowNameModification = true;
    bool m_allowIDModification = false;
    bool m_allowSellingProducts = false;
    quint32 m_largestInvoiceElsewhere = 0;
    QSet<quint32> m_invoicesRefused;
    BarcodeTypes m_barcodeTypes;
    POSLayout m_posLayout;

private:
    // Declared before the lists, so that they outlive every object the lists delete.
    OrderFiling m_orderFiling;
    PaymentFiling m_paymentFiling;
    DonationFiling m_donationFiling;
    FiguresBook m_figuresBook;
    std::array<ObjectList, NumberOfObjectTypes> m_objects;
    ObjectList m_noList;
    /** What the campaign's rules refused here (refuseByRule, on a back-end that keeps no
     *  count of its own). */
    quint64 m_ruleRefusals = 0;
    QString m_ruleRefusal;
};

} // namespace KELVOR
