#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/amountcache.h"
#include "campaign/campaignobject.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/md5.h"
#include "campaign/operationfigures.h"
#include "people/persondetails.h"

#include <QImage>
#include <QList>
#include <QSize>

class QDataStream;

namespace KELVOR {

class CustomerCat;
class Donation;
class Order;
class Payment;
class RecordReader;
class RecordWriter;

/** A buyer of the campaign (ObjectType Customer): orders are sold to a customer, who pays
 *  them and may give donations.
 *
 *  The money figures are sums over the campaign's orders (first series only), payments and
 *  donations whose customer id is the customer's, read from the campaign's operation
 *  figures, which one walk sums for every customer; the lists and counts come from the
 *  campaign's indexes of each customer's orders, payments and donations. The total amount,
 *  the total taxes, the amount with taxes and the amount paid are cached until the
 *  campaign's figures change (Campaign::getFiguresChangeCount: any change of an operation,
 *  here or from a campaign server); the donations are read on every call. The password is
 *  kept as its MD5 digest. In a database campaign the customer is a TCustomer row with its
 *  TLocation and TLoginInfos rows, always written, changed and deleted together. */
class KELVOR2_EXPORT Customer : public CampaignObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("people/order.h")
    Q_MOC_INCLUDE("people/payment.h")
    Q_MOC_INCLUDE("people/donation.h")
    Q_MOC_INCLUDE("people/customercat.h")

public:
    /** Two kinds of customer; the organisation name goes with the second. Stored as 0 and
     *  1 through `customerTypeToInt` and `intToCustomerType`. */
    enum class CustomerType { Individual = 0, Organization = 1 };

    /** Id 0, no campaign, active, sex unknown, type Individual, empty texts. */
    Customer();
    Customer(unsigned int p_id, const QString &p_name, const QString &p_firstName,
             unsigned int p_idCategory, Campaign *p_campaign,
             const QString &p_informations = QString());
    /** Copies every field and the row ids; the copy computes its figures itself. */
    Customer(const Customer &p_other);
    Customer &operator=(const Customer &p_other);
    ~Customer() override;

    ObjectType getObjectType() const override { return ObjectType::Customer; }

    /** Forgets the cached figures; they are computed again when next read. */
    void markFiguresStale() const { m_figures.invalidate(); }

    /** Equal when id, name, informations, first name and category id are. */
    bool operator==(const Customer &p_other) const;

    /** Throws CampaignException (ObjectType Customer) at the first fault: id 0, empty name,
     *  empty first name (invalid data), no campaign, a category that does not exist
     *  (missing object). */
    void checkValidity() const override;
    /** Empty names become "Unknown"; a missing category the campaign's first customer
     *  category, when it has one. */
    void repairObject() override;

    /** Stores hashMD5(password) with NotHashed, else the password as the digest given.
     *  Not a slot: scripts have the two-text form only. */
    void setLoginInfos(const QString &p_login, const QString &p_password, KELVOR::MD5Hashed p_hashed);

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Customer &p_customer);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Customer &p_customer);
    friend KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &, const Customer &);
    friend KELVOR2_EXPORT RecordReader &operator>>(RecordReader &, Customer &);
    /** The record, written to and read from either kind of record stream. */
    template <class Out> static void writeRecordTo(Out &p_stream, const Customer &p_object);
    template <class In> static void readRecordFrom(In &p_stream, Customer &p_object);

public Q_SLOTS:
    QString getFirstName() const { return m_person.firstName; }
    /** The campaign's customer category with the stored id; null when there is none. */
    KELVOR::CustomerCat *getCategory() const;
    quint32 getCategoryId() const { return m_person.categoryId; }
    const KELVOR::LoginInfos *getLoginInfos() const { return &m_person.loginInfos; }
    const KELVOR::Location *getLocation() const { return &m_person.location; }
    /** The formatted id. */
    QString getSpecificID() const { return getFormattedId(); }
    bool isActive() const { return m_person.status; }
    KELVOR::Sex getSex() const { return m_person.sex; }
    KELVOR::Customer::CustomerType getCustomerType() const { return m_customerType; }
    QString getOrgName() const { return m_orgName; }
    /** "name, first name". */
    QString getFullName() const override;
    /** The specific ID when set, else the campaign's custom identifier of the id. */
    QString getFormattedId() const override;
    /** The formatted id as a barcode image of the size, in the code type the campaign
     *  gives customers; `*p_ok` tells whether it could be encoded (BarcodeGenerator). */
    QImage getBarcode(const QSize &p_size, bool *p_ok) const;
    /** The category's position in its list; -1 (all bits) when there is no category. */
    uint getInternalIdCategory() const;
    /** Sum of the amounts (after discount, before taxes) of the customer's orders. Cached. */
    KELVOR::Amount getTotalAmount() const;
    /** Sum of the taxes of the customer's orders. Cached. */
    KELVOR::Amount getTotalTaxes() const;
    /** Sum of the amounts with taxes of the customer's orders, each rounded as the order
     *  rounds it: what the customer owes before payments. Cached. */
    KELVOR::Amount getTotalAmountWithTaxes() const;
    /** Sum of the donations the customer gave; not part of the amounts paid or due. */
    KELVOR::Amount getTotalDonations() const;
    uint getNumberOfOrders() const;
    uint getNumberOfPayments() const;
    uint getNumberOfDonations() const;
    /** The customer's orders in list order; the campaign keeps them. */
    QList<KELVOR::Order *> getOrders() const;
    /** The customer's payments in list order. */
    QList<KELVOR::Payment *> getPayments() const;
    /** The donations the customer gave, in list order. */
    QList<KELVOR::Donation *> getDonations() const;
    /** Sum of the customer's payments. Cached. */
    KELVOR::Amount getAmountPaid() const;
    /** Amount with taxes minus amount paid; negative when the customer paid more. */
    KELVOR::Amount getAmountDue() const;
    void setFirstName(const QString &p_name) { m_person.firstName = p_name; }
    void setCategory(uint p_idCategory) { m_person.categoryId = p_idCategory; }
    /** The category's id; none (0) for null. */
    void setCategory(const KELVOR::CustomerCat *p_category);
    /** Copies login and password text as given: the password must be its digest. */
    void setLoginInfos(const KELVOR::LoginInfos &p_login) { m_person.loginInfos = p_login; }
    /** The password as the digest given. */
    void setLoginInfos(const QString &p_login, const QString &p_password)
    {
        setLoginInfos(p_login, p_password, MD5Hashed::Hashed);
    }
    void setLocation(const KELVOR::Location &p_location) { m_person.location = p_location; }
    void setSpecificID(const QString &p_id) { m_person.specificId = p_id; }
    void setStatus(bool p_status) { m_person.status = p_status; }
    void setSex(KELVOR::Sex p_sex) { m_person.sex = p_sex; }
    void setCustomerType(KELVOR::Customer::CustomerType p_type) { m_customerType = p_type; }
    void setOrgName(const QString &p_orgName) { m_orgName = p_orgName; }
    /** Database campaign: updates the TCustomer row and its location and login rows in one
     *  transaction; true when all of them were written, else nothing changed. File and
     *  network campaigns: false. The change is announced to the campaign in every case. */
    bool save() const override;
    /** Inserts the location and login rows and then the TCustomer row in one transaction;
     *  false (and no row left) when any of them fails. */
    bool insertIntoDatabase() override;
    /** Fills the customer from its TCustomer row and its location and login rows; false,
     *  the customer unchanged, when any row is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    /** Deletes the TCustomer row and its location and login rows in one transaction. */
    bool deleteFromDatabase() override;
    /** 0 for Individual, 1 for any other value. */
    static quint32 customerTypeToInt(KELVOR::Customer::CustomerType p_type);
    /** Individual for 0, Organization for any other number. */
    static KELVOR::Customer::CustomerType intToCustomerType(quint32 p_type);
    /** Forgets the cached figures and computes them again. */
    void recalculateAmounts() const;

private:

    enum Figure : std::size_t { TotalAmount, TotalTaxes, TotalAmountWithTaxes, AmountPaid, FigureCount };

    /** What the campaign's operations hold of the customer now; none without campaign. */
    OperationFigures::CustomerFigures figures() const;
    /** The campaign's figures change count, which the cached figures follow. */
    quint64 figuresCount() const;

    PersonDetails m_person;
    CustomerType m_customerType = CustomerType::Individual;
    QString m_orgName;
    AmountCache<FigureCount> m_figures;
};

/** Record: id, name, informations, picture, first name, qint32 category id, login, location,
 *  bool status, qint32 sex, specific ID, qint32 customer type, organisation name. The reader
 *  takes the last two from data version 226 on; older records read as type Individual. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Customer &p_customer);
KELVOR2_EXPORT RecordWriter &operator<<(RecordWriter &p_stream, const Customer &p_customer);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Customer &p_customer);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &p_stream, Customer &p_customer);

} // namespace KELVOR
