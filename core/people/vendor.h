#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignobject.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/amountcache.h"
#include "campaign/md5.h"
#include "campaign/operationfigures.h"
#include "people/pay.h"
#include "people/persondetails.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <memory>

class QDataStream;

namespace KELVOR {

class Order;
class VendorCat;

/** A seller of the campaign (ObjectType Vendor): makes the orders, may log in to record
 *  them, and is paid by a pay scheme of his or her own, which the vendor owns.
 *
 *  The sales figures are sums over the campaign's orders (first series only) whose vendor
 *  id is the vendor's, read from the campaign's operation figures, which one walk sums for
 *  every vendor; the orders themselves come from the campaign's index of each vendor's
 *  orders. The figures are cached until the campaign's figures change
 *  (Campaign::getFiguresChangeCount: any change of an order, here or from a campaign
 *  server). The password is kept as its MD5 digest. In a database campaign the vendor is a
 *  TVendor row with its TLocation, TLoginInfos and TPay rows, always written, changed and
 *  deleted together. */
class KELVOR2_EXPORT Vendor : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/order.h")
    Q_MOC_INCLUDE("people/vendorcat.h")

public:
    /** Id 0, no campaign, active, sex unknown, a scheme bound to no vendor. */
    Vendor();
    /** A scheme bound to this vendor's id and to the campaign. */
    Vendor(unsigned int p_id, const QString &p_name, const QString &p_firstName,
           unsigned int p_idCategory, Campaign *p_campaign,
           const QString &p_informations = QString());
    /** Copies every field, the row ids included, and gives the copy a scheme of its own with
     *  the same values and binding; no figure of the copy is computed yet. */
    Vendor(const Vendor &p_other);
    Vendor &operator=(const Vendor &p_other);
    ~Vendor() override;

    ObjectType getObjectType() const override { return ObjectType::Vendor; }

    /** Forgets the cached figures; they are computed again when next read. */
    void markFiguresStale() const { m_figures.invalidate(); }

    /** Sets the campaign of the vendor's pay scheme; the readers of vendors call it with
     *  the campaign they read into, after `setCampaign`. */
    /** Attaches the vendor and its pay scheme. */
    void setCampaign(Campaign *p_campaign) override;

    /** Stores hashMD5(password) with NotHashed, else the password as the digest given.
     *  Not a slot: scripts have the two-text form only. */
    void setLoginInfos(const QString &p_login, const QString &p_password, KELVOR::MD5Hashed p_hashed);

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Vendor &p_vendor);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Vendor &p_vendor);

public Q_SLOTS:
    /** Throws CampaignException (ObjectType Vendor) at the first fault: id 0, empty name,
     *  empty first name (invalid data), no campaign, no pay scheme ("NULL Pay pointer",
     *  invalid data, major), a category that does not exist (missing object). */
    void checkValidity() const override;
    /** Empty names become "Unknown"; a missing scheme a new one bound to this vendor; a
     *  missing category the campaign's first vendor category, when it has one. */
    void repairObject() override;
    QString getFirstName() const { return m_person.firstName; }
    /** The campaign's vendor category with the stored id; null when there is none. */
    KELVOR::VendorCat *getCategory() const;
    quint32 getCategoryId() const { return m_person.categoryId; }
    const KELVOR::LoginInfos *getLoginInfos() const { return &m_person.loginInfos; }
    const KELVOR::Location *getLocation() const { return &m_person.location; }
    /** The vendor's own scheme, still owned by the vendor. */
    const KELVOR::Pay *getPay() const { return m_pay.get(); }
    /** The formatted id. */
    QString getSpecificID() const { return getFormattedId(); }
    bool isActive() const { return m_person.status; }
    KELVOR::Sex getSex() const { return m_person.sex; }
    /** "name, first name". */
    QString getFullName() const override;
    /** The specific ID when set, else the campaign's custom identifier of the id. */
    QString getFormattedId() const override;
    /** The formatted id as a barcode image of the size, in the code type the campaign
     *  gives vendors; `*p_ok` tells whether it could be encoded (BarcodeGenerator). */
    QImage getBarcode(const QSize &p_size, bool *p_ok) const;
    /** The category's position in its list; -1 (all bits) when there is no category. */
    uint getInternalIdCategory() const;
    /** Sum of the amounts (after discount, before taxes) of the vendor's orders. Cached. */
    KELVOR::Amount getTotalSales() const;
    /** Sum of the amounts with taxes of the vendor's orders. Cached. */
    KELVOR::Amount getTotalGrossSales() const;
    /** Sum of the costs of the vendor's orders. Cached. */
    KELVOR::Amount getTotalCosts() const;
    /** Gross sales (with taxes) minus costs; so it exceeds the sum of the orders' profits
     *  by the taxes of the vendor's orders. */
    KELVOR::Amount getTotalProfits() const;
    uint getNumberOfOrders() const;
    /** The vendor's orders in list order; the campaign keeps them. */
    QList<KELVOR::Order *> getOrders() const;
    void setFirstName(const QString &p_name) { m_person.firstName = p_name; }
    void setCategory(uint p_idCategory) { m_person.categoryId = p_idCategory; }
    /** The category's id; none (0) for null. */
    void setCategory(const KELVOR::VendorCat *p_category);
    /** Copies login and password text as given: the password must be its digest. */
    void setLoginInfos(const KELVOR::LoginInfos &p_login) { m_person.loginInfos = p_login; }
    /** The password as the digest given. */
    void setLoginInfos(const QString &p_login, const QString &p_password)
    {
        setLoginInfos(p_login, p_password, MD5Hashed::Hashed);
    }
    void setLocation(const KELVOR::Location &p_location) { m_person.location = p_location; }
    /** Replaces the vendor's scheme by a copy of the given one, binding included; the
     *  vendor's own scheme may be passed. */
    void setPay(const KELVOR::Pay &p_pay);
    void setSpecificID(const QString &p_id) { m_person.specificId = p_id; }
    void setStatus(bool p_status) { m_person.status = p_status; }
    void setSex(KELVOR::Sex p_sex) { m_person.sex = p_sex; }
    /** Database campaign: updates the TVendor row and its location, login and pay rows in
     *  one transaction; true when all of them were written, else nothing changed. File and
     *  network campaigns: false. The change is announced to the campaign in every case. */
    bool save() const override;
    /** Inserts the location, login and pay rows and then the TVendor row in one
     *  transaction; false (and no row left) when any of them fails. */
    bool insertIntoDatabase() override;
    /** Fills the vendor from its TVendor row and its location, login and pay rows, the
     *  scheme bound to this vendor and its campaign; false, the vendor unchanged, when
     *  any row is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    /** Deletes the TVendor row and its location, login and pay rows in one transaction. */
    bool deleteFromDatabase() override;
    /** Forgets the cached figures and computes them again. */
    void recalculateAmounts() const;

protected:
    // Protected so that a test can make the one state no constructor makes: no scheme.
    std::unique_ptr<Pay> m_pay;

private:

    enum Figure : std::size_t { TotalSales, TotalGrossSales, TotalCosts, FigureCount };

    /** What the campaign's orders hold of the vendor now; none without campaign. */
    OperationFigures::VendorFigures figures() const;
    /** The campaign's figures change count, which the cached figures follow. */
    quint64 figuresCount() const;

    PersonDetails m_person;
    quint32 m_payRowId = 0;
    AmountCache<FigureCount> m_figures;
};

/** Record: id, name, informations, picture, first name, qint32 category id, login, location,
 *  pay scheme, bool status, qint32 sex, specific ID, then the scheme's six amounts exact
 *  (`Pay`'s Amount records; read from data version 270, older records keep the amounts of
 *  the scheme's floats). The reader binds the scheme to the vendor id of its record and to
 *  no campaign: readers then call `setCampaign`. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Vendor &p_vendor);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Vendor &p_vendor);

} // namespace KELVOR
