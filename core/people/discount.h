#pragma once
#include "kelvor2_export.h"
#include "campaign/campaignobject.h"
#include "catalogue/posbuttoncontent.h"
#include "people/discountaction.h"
#include "people/discountcondition.h"
#include "people/discounttrigger.h"

#include <QDate>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class QDataStream;

namespace KELVOR {

class AbstractOrder;
class Campaign;
class Order;
class Order2;
class PLU;

/** A rebate rule of the campaign (ObjectType Discount), offered by the order windows and
 *  the point-of-sale screen: how it applies (to the whole order or by item), an optional
 *  password, an expiration date, whether it is active, the look of its point-of-sale
 *  button, and three lists: the conditions an order must meet, the actions that lower a
 *  price, and the triggers, items the discount adds to the order.
 *
 *  The discount owns its conditions, actions and triggers; a pointer from `getCondition`,
 *  `getAction` or `getTrigger` stays valid until that element is removed. The list
 *  operations keep the discount sound: a whole-order discount holds at most one action,
 *  without a PLU; an action of a by-item discount names something the campaign holds;
 *  conditions and actions are valid; a trigger adds something, in a quantity above 0.
 *
 *  The password is a secret: the discount keeps only its MD5 digest, compares digests in
 *  constant time, and hands the digest to no script (`getPassword` is not a slot).
 *
 *  Applying the discount to an order (`applyToOrder`, `applyToOrder2`) changes the order,
 *  never the discount; a refused discount leaves the order exactly as it was. */
class KELVOR2_EXPORT Discount : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("catalogue/plu.h")
    Q_MOC_INCLUDE("people/order.h")
    Q_MOC_INCLUDE("people/order2.h")

public:
    /** Id 0, no campaign, whole order, active, no password, no expiration date, empty
     *  lists and a button content with empty texts: the form the readers fill. */
    Discount();
    /** Active, no password, no specific id, never expires, empty lists; the button shows
     *  the name on the first line on light grey, style 0. */
    Discount(unsigned int p_id, const QString &p_name, DiscountApplicationType p_type,
             Campaign *p_campaign, const QString &p_informations = QString());
    /** Copies every field, the lists as copies and the button-content row id included. */
    Discount(const Discount &p_other);
    Discount &operator=(const Discount &p_other);
    ~Discount() override;

    ObjectType getObjectType() const override { return ObjectType::Discount; }
    /** Attaches the discount and every condition, action and trigger. */
    void setCampaign(Campaign *p_campaign) override;

    /** The digest of the password while the discount has one, else the empty text. For
     *  the storage only: never shown, never logged, never handed to a script. */
    QString getPassword() const { return m_hasPassword ? m_passwordDigest : QString(); }
    /** Takes the other discount's password as it is stored (its digest), or none when it
     *  has none: a copy never handles the password in clear. Not a slot either. */
    void copyPasswordFrom(const Discount &p_other);
    /** The id of the discount's TPOSButtonContent row in a database campaign (0 = none). */
    uint getPOSButtonContentRowId() const { return m_posButtonRowId; }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Discount &p_discount);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Discount &p_discount);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Discount) at the first fault: id 0, empty name,
     *  no campaign; then each PLU condition without campaign ("NULL Campaign Pointer") or
     *  whose PLU is gone ("PLU does not exists"); then, for a by-item discount, each action
     *  without campaign or that names a PLU that is gone. */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; the PLU conditions and, for a by-item discount,
     *  the actions that the check would report are dropped, the others keeping their
     *  order. */
    void repairObject() override;
    KELVOR::DiscountApplicationType getApplicationType() const { return m_applicationType; }
    bool isActive() const { return m_status; }
    /** The formatted id. */
    QString getSpecificID() const { return getFormattedId(); }
    /** The specific id when it is not empty, else the custom-identifier form of the id. */
    QString getFormattedId() const override;
    /** The name. */
    QString getFullName() const override { return m_name; }
    /** The last day on which the discount applies; a null date never expires. */
    QDate getExpirationDate() const { return m_expirationDate; }
    /** True when the expiration date is set and lies before today. */
    bool hasExpired() const;
    const KELVOR::POSButtonContent &getPOSButton() const { return m_posButton; }
    bool hasPassword() const { return m_hasPassword; }
    uint getNumberOfConditions() const { return uint(m_conditions.size()); }
    uint getNumberOfActions() const { return uint(m_actions.size()); }
    uint getNumberOfTriggers() const { return uint(m_triggers.size()); }
    /** Applies the discount to the order; true when it was applied. False, the order
     *  exactly as it was, when the discount has neither action nor trigger or an
     *  application type the system does not know, the order already has a whole-order
     *  discount, the expiration date is past, the password is wrong, a condition does not
     *  hold, or an action of a by-item discount finds no line of quantity 1 without
     *  discount to reduce.
     *
     *  The order's current figures count (a stale amount cache is summed again). A
     *  whole-order discount stores the order amount that its last action makes (the amount
     *  itself when it has no action) and its id in the order; a by-item discount lowers one
     *  line per action and gives it its id. Then each trigger appends a line carrying the
     *  discount's id, at the trigger's price; a trigger of a PLU or service whose quantity
     *  rounds below 1, of a product whose quantity is not above 0, or whose object is gone
     *  adds nothing. On success the order's cached figures are cleared. */
    bool applyToOrder(KELVOR::Order *p_order, const QString &p_password) const;
    bool applyToOrder(KELVOR::Order *p_order) const;
    /** The same for an order of the second series. */
    bool applyToOrder2(KELVOR::Order2 *p_order, const QString &p_password) const;
    bool applyToOrder2(KELVOR::Order2 *p_order) const;
    /** Appends a copy of a valid condition; false, nothing added, otherwise. */
    bool addCondition(const KELVOR::DiscountCondition *p_condition);
    /** The stored element at that position, changed in place by the caller; null past the
     *  end. */
    KELVOR::DiscountCondition *getCondition(uint p_position) const;
    /** False, nothing changed, past the end; later elements move up one place. */
    bool removeCondition(uint p_position);
    /** Appends a copy of a valid action: a whole-order discount takes one action that
     *  names no PLU; a by-item discount takes actions whose PLU, PLU category, product,
     *  product category or service the campaign holds. False, nothing added, otherwise. */
    bool addAction(const KELVOR::DiscountAction *p_action);
    KELVOR::DiscountAction *getAction(uint p_position) const;
    bool removeAction(uint p_position);
    /** Appends a copy of a trigger whose PLU, product or service the campaign holds and
     *  whose quantity is above 0; false, nothing added, otherwise. */
    bool addTrigger(const KELVOR::DiscountTrigger *p_trigger);
    KELVOR::DiscountTrigger *getTrigger(uint p_position) const;
    bool removeTrigger(uint p_position);
    /** Keeps the digest of the password and asks for it from now on; the empty text is a
     *  password too. */
    void setPassword(const QString &p_password);
    void setStatus(bool p_status) { m_status = p_status; }
    void setSpecificID(const QString &p_specificID) { m_specificID = p_specificID; }
    void removePassword();
    void setExpirationDate(const QDate &p_date) { m_expirationDate = p_date; }
    void setPOSButton(const KELVOR::POSButtonContent &p_content) { m_posButton = p_content; }
    /** At least one action or trigger, and an application type the system knows. */
    bool isValid() const;
    /** True when an action, or else a PLU condition, names the PLU and the campaign holds
     *  it; triggers are not searched. */
    bool isPLUUsed(const KELVOR::PLU *p_plu) const;
    /** Lines of the campaign's orders that carry the discount (by-item discount, trigger
     *  lines included), or orders that carry it as their whole-order discount. Orders of the
     *  second series do not count. */
    uint getNumberOfUsages() const;
    /** The formatted id as a barcode image of the size, in the code type the campaign
     *  gives discounts; `*p_ok` tells whether it could be encoded. */
    QImage getBarcode(const QSize &p_size, bool *p_ok) const;
    /** Database campaign: updates the TDiscount row and its button-content row and
     *  rewrites the action, condition and trigger rows, in one transaction: false with the
     *  database unchanged when any statement fails. False for other campaigns. The change
     *  is announced in every case. */
    bool save() const override;
    /** The button-content row, the TDiscount row, then one row per action, condition and
     *  trigger in list order, in one transaction: false with nothing written (and the
     *  button-content row id unchanged) when any of them fails. */
    bool insertIntoDatabase() override;
    /** Fills the discount from its rows (the lists in the order they were written); false,
     *  the discount unchanged, when there is no row or a statement fails. The elements get
     *  the discount's campaign. */
    bool loadFromDatabase(uint p_id) override;
    /** The list rows, the TDiscount row and the button-content row, in one transaction. */
    bool deleteFromDatabase() override;

private:
    bool applyTo(AbstractOrder *p_order, const QString &p_password) const;
    /** True when the discount asks for no password, or the digest of `p_password` is the
     *  stored one; the comparison takes the same time wherever the digests differ. */
    bool acceptsPassword(const QString &p_password) const;
    /** A PLU condition or an action that the check reports: no campaign, or a PLU that the
     *  campaign does not hold. */
    bool isBroken(const DiscountCondition &p_condition) const;
    bool isBroken(const DiscountAction &p_action) const;
    /** Replaces the action, condition and trigger rows; the caller holds the transaction. */
    bool saveListRows(CampaignDatabase *p_database) const;
    void copyFields(const Discount &p_other);

    DiscountApplicationType m_applicationType = DiscountApplicationType::WholeOrder;
    QString m_passwordDigest;
    bool m_hasPassword = false;
    bool m_status = true;
    QString m_specificID;
    POSButtonContent m_posButton;
    QDate m_expirationDate;
    std::vector<std::unique_ptr<DiscountCondition>> m_conditions;
    std::vector<std::unique_ptr<DiscountAction>> m_actions;
    std::vector<std::unique_ptr<DiscountTrigger>> m_triggers;
    quint32 m_posButtonRowId = 0;
};

/** Record: the common part, qint32 application type, QString password digest, bool
 *  has-password flag, bool status, POSButtonContent record, QString specific id, QDate
 *  expiration date, then each list as a qint32 count and its records: conditions, actions,
 *  triggers.
 *
 *  The reader follows the discount's data version and gives it to every element before
 *  reading it: the expiration date from 251, the triggers from 263; before 269 the record
 *  holds the password in clear, which the reader keeps as its digest. Records of 239 and
 *  before hold, after the status, the conditions and the actions as quint32 counts and
 *  records of version 236, then the button content (from 235) and the specific id (from
 *  236). The lists read replace the discount's; a negative count marks the stream
 *  ReadCorruptData, and elements that run past the data leave the lists as they were. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Discount &p_discount);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Discount &p_discount);

} // namespace KELVOR
