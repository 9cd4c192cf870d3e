/*
 * Reads the body of a campaign file in one pass: the header fields, then the lists that the file's
 * version holds, in the table's order. Header values wait in members, while each object goes
 * straight into the container, or into the reader's own store when there is none, and is also
 * recorded per type in the staged lists. Those lists serve lookups by id, the tax rates of old
 * order lines and the undo. The caller runs read() and then commit(); destroying the reader
 * without a commit removes what it placed.
 */
#include "storage/campaignfilereader.h"

#include "campaign/campaignobject.h"
#include "campaign/countedlist.h"
#include "catalogue/deliveryitem.h"
#include "catalogue/plu.h"
#include "catalogue/service.h"
#include "catalogue/tax.h"
#include "people/order.h"
#include "people/orderitem.h"
#include "people/user.h"
#include "storage/campaignfilelists.h"
#include "storage/filedatacontainer.h"

namespace KELVOR {

namespace {

// Every object record starts with its id, name, informations and picture flag.
constexpr qint64 SmallestRecordBytes = 16;

} // namespace

CampaignFileReader::CampaignFileReader(RecordReader &p_stream, qint32 p_version,
                                       FileDataContainer *p_container)
    : m_stream(p_stream),
      m_version(p_version),
      m_container(p_container),
      m_campaign(p_container ? p_container->getCampaign() : nullptr)
{
    // The layout's record depends on the file version, so the version is set before the header
    // reads the layout.
    m_posLayout.setDataVersion(p_version);
    // Files before version 242 store no start identifiers, and a later file may store fewer than
    // there are types: whatever is not read stays at 100.
    m_startIDs.fill(100);
}

CampaignFileReader::~CampaignFileReader()
{
    // Without a container there is nothing to take back, since m_owned deletes the objects.
    if (m_container && !m_committed)
        takeBack();
}

void CampaignFileReader::takeBack()
{
    // The objects read are the last ones of their lists: whatever the container held
    // before (its default units) goes back in place.
    for (int index = 0; index < NumberOfObjectTypes; ++index) {
        // Only the number of staged objects matters here: with three taxes staged, the last three
        // of the container's taxes go. Nothing else may append to these lists between reading and
        // this call.
        const std::vector<CampaignObject *> &placed = m_staged[size_t(index)];
        if (!placed.empty())
            m_container->deleteLastObjects(intToObjectType(uint(index)), qsizetype(placed.size()));
    }
}

bool CampaignFileReader::read()
{
    // A file that ends right after its version is accepted as an empty campaign, with no list to
    // read.
    if (m_stream.atEnd()) {
        takeSkeletonHeader();
        return true;
    }
    if (!readHeader())
        return false;
    for (const CampaignFileList &list : campaignFileLists()) {
        // A list outside its version range has no bytes in the file, not even a count, so it is
        // skipped without touching the stream.
        if (m_version < list.firstVersion || m_version > list.lastVersion)
            continue;
        // The status is tested beside the result, so a list reader that returns true on a failed
        // stream still stops the reading.
        if (!list.read(*this) || m_stream.status() != QDataStream::Ok)
            return false;
    }
    // The writer writes nothing after the last list: bytes left over (a file partly
    // overwritten with zeros, two files run together) mean the file is not what it says.
    if (!m_stream.atEnd()) {
        m_stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // This waits for all the lists, because it needs orders, PLUs, services and taxes together.
    if (m_version <= 230)
        rebuildTaxRates();
    return true;
}

bool CampaignFileReader::readHeader()
{
    QString sign;
    bool signBefore = true;
    m_stream >> m_name >> m_reportStyle;
    // From 241 the whole currency is stored. A file of version 240 holds a sign and its position,
    // one of version 212 the sign alone, which then stands before the amount.
    if (m_version >= 241)
        m_stream >> m_currency;
    else
        m_stream >> sign;
    if (m_version >= 213 && m_version <= 240)
        m_stream >> signBefore;
    if (m_version >= 221)
        m_stream >> m_allowModifIfDelivered >> m_allowVendorLogin;
    if (m_version >= 223)
        m_stream >> m_allowNameModification >> m_allowIDModification;
    if (m_version >= 266)
        m_stream >> m_allowSellingProducts;
    bool webInterface = false;
    m_stream >> webInterface;
    m_stream >> m_organization >> m_permissions >> m_customIDs;
    if (m_version >= 230)
        m_stream >> m_barcodeTypes;
    if (m_version >= 234)
        m_stream >> m_posLayout;
    if (m_version >= 222 && !readLoginLogs())
        return false;
    if (m_version >= 225)
        m_stream >> m_creationDate;
    if (m_version >= 242) {
        qint64 count = 0;
        // A start identifier takes four bytes, so a count of 10 needs at least 40 bytes left.
        if (!readListCount(m_stream, count, 4))
            return false;
        for (qint64 i = 0; i < count; ++i) {
            quint32 start = 0;
            m_stream >> start;
            // Identifiers beyond the known types are read to stay aligned, then dropped.
            if (i < NumberOfObjectTypes)
                m_startIDs[size_t(i)] = start;
        }
    }
    // The single reads above are not checked one by one; this test covers them before the values
    // are used.
    if (m_stream.status() != QDataStream::Ok)
        return false;

    if (m_name.isEmpty())
        m_name = QStringLiteral("Unnamed");
    // The old sign and position are put into the currency only now, once the header is known to be
    // whole.
    if (m_version <= 240) {
        m_currency.setSign(sign);
        m_currency.setSignPosition(signBefore ? Currency::SignBefore : Currency::SignAfter);
    }
    m_currency.setCampaign(m_campaign);
    return true;
}

bool CampaignFileReader::readLoginLogs()
{
    // The toolkit's list reader would reserve room for the stored count before reading.
    qint64 count = 0;
    // The count is a quint32, as the toolkit writes a string list, and a string takes at least the
    // four bytes of its length.
    if (!readListCount<quint32>(m_stream, count, 4))
        return false;
    for (qint64 i = 0; i < count && m_stream.status() == QDataStream::Ok; ++i) {
        QString line;
        m_stream >> line;
        m_loginLogs.append(line);
    }
    return m_stream.status() == QDataStream::Ok;
}

void CampaignFileReader::takeSkeletonHeader()
{
    // The stored switches of such a file read as false past its end.
    m_name = QStringLiteral("Unnamed");
    // The version tests repeat those of readHeader(): a file of version 220 never had these
    // switches and keeps the members' defaults, vendor login allowed among them.
    if (m_version >= 221)
        m_allowModifIfDelivered = m_allowVendorLogin = false;
    if (m_version >= 223)
        m_allowNameModification = m_allowIDModification = false;
    if (m_version >= 266)
        m_allowSellingProducts = false;
    m_currency.setCampaign(m_campaign);
}

bool CampaignFileReader::readCount(quint32 &p_count)
{
    qint64 count = 0;
    // With 160 bytes left, a count above 10 is refused, which also bounds what reserve() is asked
    // for afterwards.
    if (!readListCount<quint32>(m_stream, count, SmallestRecordBytes))
        return false;
    p_count = quint32(count);
    return true;
}

void CampaignFileReader::reserve(ObjectType p_type, quint32 p_count)
{
    m_staged[size_t(objectTypeToInt(p_type))].reserve(p_count);
    if (m_container)
        m_container->reserveObjects(p_type, qsizetype(p_count));
}

CampaignObject *CampaignFileReader::stage(ObjectType p_type,
                                          std::unique_ptr<CampaignObject> p_object)
{
    const size_t index = size_t(objectTypeToInt(p_type));
    // The lookup table is dropped because it would miss the new object; findStaged() builds it
    // again. Alternating the two calls on one type costs a rebuild each time.
    m_index[index].clear();
    CampaignObject *object = p_object.get();
    // Nobody listens to a container being read: the object joins without a notice.
    if (m_container) {
        // An object of a type the container keeps no list of is dropped.
        if (!m_container->restoreObject(p_type, object))
            return nullptr;
        // Ownership is given up only after the container took the object; on a refusal the smart
        // pointer still deletes it.
        p_object.release();
    } else {
        m_owned.push_back(std::move(p_object));
    }
    // Recorded only once placed, so the staged count equals the number takeBack() has to remove.
    m_staged[index].push_back(object);
    return object;
}

const std::vector<CampaignObject *> &CampaignFileReader::staged(ObjectType p_type) const
{
    return m_staged[size_t(objectTypeToInt(p_type))];
}

CampaignObject *CampaignFileReader::findStaged(ObjectType p_type, quint32 p_id)
{
    const size_t index = size_t(objectTypeToInt(p_type));
    QHash<quint32, CampaignObject *> &byId = m_index[index];
    if (byId.isEmpty()) {
        for (CampaignObject *object : m_staged[index]) {
            // With duplicate ids the first object in file order wins, where a plain insert would
            // keep the last.
            if (!byId.contains(object->getId()))
                byId.insert(object->getId(), object);
        }
    }
    return byId.value(p_id, nullptr);
}

void CampaignFileReader::setUnitAmount(OrderItem &p_item, const Amount &p_amount)
{
    p_item.m_unitAmount = p_amount;
}

void CampaignFileReader::setUnitAmount(DeliveryItem &p_item, const Amount &p_amount)
{
    p_item.m_unitAmount = p_amount;
}

void CampaignFileReader::setTaxRate(OrderItem &p_item, quint32 p_taxId, float p_rate)
{
    // A line holding 5 for tax 1 gets 7 in its place when 7 is set for tax 1; a rate for tax 2 is
    // appended.
    for (auto &entry : p_item.m_taxRates) {
        if (entry.first == p_taxId) {
            entry.second = p_rate;
            return;
        }
    }
    p_item.m_taxRates.append(qMakePair(p_taxId, p_rate));
}

void CampaignFileReader::grantPermission(User &p_user, PermissionType p_permission)
{
    p_user.m_permissions.setPermission(true, p_permission);
}

void CampaignFileReader::rebuildTaxRates()
{
    for (const auto &object : staged(ObjectType::Order)) {
        const auto &order = static_cast<const Order &>(*object);
        for (uint i = 0; i < order.getNumberOfItems(); ++i) {
            OrderItem &item = *order.itemAt(i);
            const auto *plu = static_cast<const PLU *>(
                item.isPLU() ? findStaged(ObjectType::PLU, item.getPLUId()) : nullptr);
            const auto *service = static_cast<const Service *>(
                item.isPLU() ? nullptr : findStaged(ObjectType::Service, item.getServiceId()));
            // A line whose PLU or service is not in the file keeps the rates it has.
            if (!plu && !service)
                continue;
            for (const auto &taxObject : staged(ObjectType::Tax)) {
                const auto &tax = static_cast<const Tax &>(*taxObject);
                const bool applies = plu ? plu->taxIsApplicable(tax.getId())
                                         : service->taxIsApplicable(tax.getId());
                if (applies)
                    setTaxRate(item, tax.getId(), tax.getRate());
            }
        }
    }
}

void CampaignFileReader::commit()
{
    if (!m_container)
        return;
    FileDataContainer &container = *m_container;
    container.setCampaignName(m_name);
    container.setReportStyle(m_reportStyle);
    container.setCurrency(&m_currency);
    container.setAllowModifIfDelivered(m_allowModifIfDelivered);
    container.setAllowVendorLogin(m_allowVendorLogin);
    container.setAllowNameModification(m_allowNameModification);
    container.setAllowIDModification(m_allowIDModification);
    container.setAllowSellingProducts(m_allowSellingProducts);
    // The header carries no value for this state, so a committed file leaves it off.
    container.setPXNState(false);
    container.setOrganization(&m_organization);
    container.setPermissions(&m_permissions);
    container.setCustomIDs(&m_customIDs);
    container.setBarcodeTypes(&m_barcodeTypes);
    container.setPOSLayout(&m_posLayout);
    container.setCreationDate(m_creationDate);
    container.setLoginLogs(m_loginLogs);
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        container.setStartID(m_startIDs[size_t(type)], intToObjectType(uint(type)));
    // Set after the last setter, because from here on the destructor leaves the objects in the
    // container.
    m_committed = true;
}

} // namespace KELVOR
