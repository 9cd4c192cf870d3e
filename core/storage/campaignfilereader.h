#pragma once
#include "campaign/amount.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/enumerations.h"
#include "campaign/organization.h"
#include "campaign/recordreader.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/poslayout.h"
#include "people/permissions.h"

#include <QDataStream>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace KELVOR {

class Campaign;
class CampaignObject;
class DeliveryItem;
class FileDataContainer;
class OrderItem;
class User;

/** Reads the body of a campaign file (everything after the magic and the version) into a
 *  container, whole or not at all: each object joins the container's list as soon as it is
 *  read (while its record is still in the processor's cache), and a reader that did not
 *  commit takes every object it placed back out and deletes it. Without a container the
 *  objects are staged in the reader and deleted with it.
 *
 *  The stream's status is checked after the header and after each list; a list count
 *  larger than the bytes left could hold is corrupt data. Objects get the file version as
 *  their data version before their record is read and the campaign after it. */
class CampaignFileReader
{
public:
    /** Reads into p_container, or into the reader alone when it is null. */
    CampaignFileReader(RecordReader &p_stream, qint32 p_version, FileDataContainer *p_container);
    /** Without a commit, takes the objects it placed out of the container and deletes them. */
    ~CampaignFileReader();
    CampaignFileReader(const CampaignFileReader &) = delete;
    CampaignFileReader &operator=(const CampaignFileReader &) = delete;

    /** True when the header and every list were read whole and nothing follows the last
     *  list. */
    bool read();
    /** Hands the header to the container, which keeps the objects read. */
    void commit();

    // For the readers of the lists.
    RecordReader &stream() { return m_stream; }
    qint32 version() const { return m_version; }
    Campaign *campaign() const { return m_campaign; }
    /** Reads a list's count; false (stream marked corrupt) when the bytes left cannot hold
     *  that many records. */
    bool readCount(quint32 &p_count);
    /** A new T with the file version, read from the stream and attached to the campaign;
     *  null when the stream failed inside the record. */
    template <class T> std::unique_ptr<T> readRecord();
    /** Makes room for a list of p_count objects of the type, whose count was checked. */
    void reserve(ObjectType p_type, quint32 p_count);
    /** Places the object at the end of its type's list in the container (or the reader);
     *  null, the object deleted, when the container keeps no list of the type. */
    CampaignObject *stage(ObjectType p_type, std::unique_ptr<CampaignObject> p_object);
    /** The objects of the type read so far, in file order. */
    const std::vector<CampaignObject *> &staged(ObjectType p_type) const;
    /** The first staged object of the type with that id, or null. */
    CampaignObject *findStaged(ObjectType p_type, quint32 p_id);
    const Permissions &permissions() const { return m_permissions; }
    const Currency &currency() const { return m_currency; }

    // The conversions of old files change what records do not carry.
    static void setUnitAmount(OrderItem &p_item, const Amount &p_amount);
    static void setUnitAmount(DeliveryItem &p_item, const Amount &p_amount);
    /** Stores the rate under the tax id, replacing a rate stored there. */
    static void setTaxRate(OrderItem &p_item, quint32 p_taxId, float p_rate);
    /** Turns the flag on among the flags the user keeps, whatever its level. */
    static void grantPermission(User &p_user, PermissionType p_permission);

private:
    bool readHeader();
    bool readLoginLogs();
    /** The header of a file holding nothing after its version: every stored switch off. */
    void takeSkeletonHeader();
    /** Files up to 230 stored no tax rates in order lines: they come from the catalogue. */
    void rebuildTaxRates();
    /** Takes the objects read out of the container's lists and deletes them. */
    void takeBack();

    RecordReader &m_stream;
    const qint32 m_version;
    FileDataContainer *const m_container;
    Campaign *const m_campaign;
    bool m_committed = false;

    QString m_name;
    QString m_reportStyle;
    Currency m_currency;
    bool m_allowModifIfDelivered = false;
    bool m_allowVendorLogin = true;
    bool m_allowNameModification = true;
    bool m_allowIDModification = false;
    bool m_allowSellingProducts = false;
    Organization m_organization;
    Permissions m_permissions;
    CustomIDs m_customIDs;
    BarcodeTypes m_barcodeTypes;
    POSLayout m_posLayout;
    QStringList m_loginLogs;
    QDate m_creationDate;
    std::array<quint32, NumberOfObjectTypes> m_startIDs;

    // The objects read, per type in file order; owned by the container, or by m_owned
    // when there is none.
    std::array<std::vector<CampaignObject *>, NumberOfObjectTypes> m_staged;
    std::vector<std::unique_ptr<CampaignObject>> m_owned;
    // Built on first use, dropped when the type's staged list grows.
    std::array<QHash<quint32, CampaignObject *>, NumberOfObjectTypes> m_index;
};

template <class T> std::unique_ptr<T> CampaignFileReader::readRecord()
{
    auto object = std::make_unique<T>();
    object->setDataVersion(m_version);
    m_stream >> *object;
    if (m_stream.status() != QDataStream::Ok)
        return nullptr;
    object->setCampaign(m_campaign);
    return object;
}

} // namespace KELVOR
