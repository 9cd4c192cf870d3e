/*
 * Moves a whole campaign over the network: the static writers stream a container field by field,
 * and read() takes the same sequence into the members of a staging object. The fields carry no
 * tags, so order alone tells them apart, and both directions walk the object lists through one
 * shared filter to stay aligned. wholeCampaignFrame() puts the payload, the revisions and the
 * later settings into one message. A receiver calls read(), takes the revisions off the stream,
 * calls readLaterSettings(), and then collects the staged objects with takeObjects().
 */
#include "network/campaignpayload.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/campaign.h"
#include "campaign/campaignobject.h"
#include "catalogue/timeperiod.h"
#include "network/logindigests.h"
#include "network/objectrevisions.h"
#include "network/sharingprotocol.h"
#include "people/order.h"
#include "storage/campaignfilelists.h"
#include "storage/fileaccess.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace KELVOR {

namespace {

// Every object record starts with its id, name, informations and picture flag.
constexpr qint64 SmallestRecordBytes = 16;

/** The lists of the campaign file that travel, in the order of both. */
template <class Do> void forEachTravellingList(Do p_do)
{
    // Writer and reader both depend on this filter: a list accepted on one side only would shift
    // every field after it.
    for (const CampaignFileList &list : campaignFileLists()) {
        if (list.write && SharingProtocol::travels(list.type)
            && FileAccess::FileVersion >= list.firstVersion && FileAccess::FileVersion <= list.lastVersion)
            p_do(list);
    }
}

/** Reads a count that the bytes left can hold; false, and the stream marked corrupt,
 *  otherwise. */
bool readCount(QDataStream &p_stream, qint64 p_bytesPerItem, qint32 &p_count)
{
    p_stream >> p_count;
    if (p_stream.status() != QDataStream::Ok)
        return false;
    // The product is taken in 64 bits, so a large count cannot overflow. With 16 bytes per item, a
    // count of 1000 needs 16000 bytes left, which bounds the caller's loops and allocations.
    if (p_count < 0 || qint64(p_count) * p_bytesPerItem > p_stream.device()->bytesAvailable()) {
        p_stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

/** The invoice numbers (not 0) the orders of the campaign's closed periods carry, those of
 *  the periods' own closed periods included. */
QList<quint32> invoicesOfClosedPeriods(const Campaign &p_campaign)
{
    QList<quint32> numbers;
    for (unsigned int i = 0; i < p_campaign.getNumberOfPreviousPeriods(); ++i) {
        const Campaign *period = p_campaign.getPreviousPeriod(i)->getCampaignForTimePeriod();
        for (unsigned int j = 0; j < period->getNumberOfOrders(); ++j) {
            if (const quint32 number = period->getOrder(j)->getInvoiceId())
                numbers.append(number);
        }
        // The recursion ends at a period without previous periods. Numbers found twice stay twice
        // in the list.
        numbers += invoicesOfClosedPeriods(*period);
    }
    return numbers;
}

} // namespace

CampaignPayload::CampaignPayload()
{
    // readStartIDs() keeps the values already there for types the record does not reach: a record
    // of 20 ids leaves types 20 to 27 at 100.
    startIDs.fill(100);
    posLayout.setDataVersion(CurrentDataVersion);
}

CampaignPayload::~CampaignPayload() = default;

void CampaignPayload::write(QDataStream &p_stream, const AbstractDataContainer &p_container)
{
    // The custom ids travel after the permissions, as in the campaign file, so that a client
    // shows the same formatted ids as the server.
    p_stream << p_container.getCampaignName() << p_container.getReportStyle()
             << *p_container.getCurrency() << p_container.allowModifIfDelivered()
             << p_container.allowVendorLogin() << p_container.allowNameModification()
             << p_container.allowIDModification() << p_container.isPXNEnabled()
             << *p_container.getOrganization() << *p_container.getPermissions()
             << *p_container.getCustomIDs() << *p_container.getBarcodeTypes()
             << *p_container.getPOSLayout() << p_container.getLoginLogs()
             << p_container.getCreationDate();
    writeStartIDs(p_stream, startIDsOf(p_container));
    forEachTravellingList([&](const CampaignFileList &p_list) {
        // These types bypass the list's own writer so that their password texts leave empty. The
        // count and records written here must match the layout of the other lists, as read()
        // treats both alike.
        if (!LoginDigests::carried(p_list.type)) {
            p_list.write(p_stream, p_container);
            return;
        }
        const unsigned int count = p_container.getNumberOfObjects(p_list.type);
        p_stream << qint32(count);
        for (unsigned int i = 0; i < count; ++i)
            LoginDigests::writeBlanked(p_stream, p_list.type, p_container.getObject(p_list.type, i));
    });
}

QByteArray CampaignPayload::wholeCampaignFrame(const AbstractDataContainer &p_container,
                                               const ObjectRevisions &p_revisions)
{
    // Written behind a long size field that is filled in at the end: putting the size in front
    // of a body written first would copy tens of MB, and hold them twice meanwhile.
    constexpr qsizetype LongSizeField = 6;
    QByteArray frame;
    {
        // The block ends the stream's use of the frame before its size field is patched. The field
        // is a two-byte mark and a four-byte size, 0 for now.
        QDataStream out(&frame, QIODevice::WriteOnly);
        SharingProtocol::prepare(out);
        out << SharingProtocol::LongFrameMark << quint32(0) << qint32(SharingCommand::WholeCampaign);
        write(out, p_container);
        p_revisions.write(out);
        writeLaterSettings(out, p_container);
    }
    const qsizetype length = frame.size() - LongSizeField;
    // A body below the mark gets the ordinary size field instead. The mark fits in two bytes, so
    // this copy stays under 64 KiB.
    if (length < SharingProtocol::LongFrameMark)
        return SharingProtocol::withSizeField(frame.mid(LongSizeField));
    // Offset 2 skips the mark. The size leaves out the six bytes of the field itself: a frame of
    // 100006 bytes states 100000.
    qToBigEndian(quint32(length), frame.data() + 2);
    return frame;
}

bool CampaignPayload::read(QDataStream &p_stream, Campaign *p_campaign)
{
    // The members are filled directly and the lists are appended to, so a payload object serves
    // one read, and after false its contents are incomplete.
    p_stream >> name >> reportStyle >> currency >> allowModifIfDelivered >> allowVendorLogin
        >> allowNameModification >> allowIDModification >> webInterface >> organization
        >> permissions >> customIDs >> barcodeTypes >> posLayout;
    // The login log is read by hand so that its count can be checked first; even an empty string
    // takes the 4 bytes of its length.
    qint32 count = 0;
    if (!readCount(p_stream, 4, count))
        return false;
    for (qint32 i = 0; i < count && p_stream.status() == QDataStream::Ok; ++i) {
        QString line;
        p_stream >> line;
        loginLogs.append(line);
    }
    p_stream >> creationDate;
    bool whole = readStartIDs(p_stream, startIDs);
    forEachTravellingList([&](const CampaignFileList &p_list) {
        // The walk over the lists cannot be broken off, so once one has failed the later ones pass
        // through here without reading.
        if (!whole || !readCount(p_stream, SmallestRecordBytes, count)) {
            whole = false;
            return;
        }
        auto &staged = m_objects[size_t(objectTypeToInt(p_list.type))];
        for (qint32 i = 0; i < count && whole; ++i) {
            std::unique_ptr<CampaignObject> object(readObjectFromStream(p_stream, p_list.type, p_campaign));
            // A null object marks the payload as corrupt. Objects already staged stay owned by
            // this payload and go with it.
            whole = object != nullptr;
            if (object)
                staged.push_back(std::move(object));
        }
    });
    if (!whole || p_stream.status() != QDataStream::Ok)
        return false;
    currency.setCampaign(p_campaign);
    if (name.isEmpty())
        name = QStringLiteral("Unnamed");
    return true;
}

void CampaignPayload::writeLaterSettings(QDataStream &p_stream, const AbstractDataContainer &p_container)
{
    const Campaign *campaign = p_container.getCampaign();
    // Without a campaign the fields are still written, as 0 and an empty list, so the layout does
    // not change.
    p_stream << p_container.allowSellingProducts() << quint32(campaign ? campaign->getClosedPeriodsFacture() : 0);
    const QList<quint32> closed = campaign ? invoicesOfClosedPeriods(*campaign) : QList<quint32>();
    p_stream << qint32(closed.size());
    for (quint32 number : closed)
        p_stream << number;
}

bool CampaignPayload::readLaterSettings(QDataStream &p_stream)
{
    if (p_stream.status() != QDataStream::Ok)
        return false;
    // The message may end after any complete setting. One that ends after the switch gives true,
    // with the invoice number still 0 and the list empty.
    if (p_stream.atEnd())
        return true;
    bool selling = false;
    p_stream >> selling;
    if (p_stream.status() != QDataStream::Ok)
        return false;
    allowSellingProducts = selling;
    if (p_stream.atEnd())
        return true;
    quint32 closed = 0;
    p_stream >> closed;
    if (p_stream.status() != QDataStream::Ok)
        return false;
    closedPeriodsInvoiceNumber = closed;
    if (p_stream.atEnd())
        return true;
    qint32 count = 0;
    // Checked before the list below is allocated at this size.
    if (!readCount(p_stream, sizeof(quint32), count))
        return false;
    QList<quint32> numbers(count, 0);
    for (quint32 &number : numbers)
        p_stream >> number;
    if (p_stream.status() != QDataStream::Ok)
        return false;
    closedPeriodsInvoices = numbers;
    return true;
}

bool CampaignPayload::readStartIDs(QDataStream &p_stream, std::array<quint32, NumberOfObjectTypes> &p_ids,
                                   qint32 *p_count)
{
    qint32 count = 0;
    if (!readCount(p_stream, 4, count))
        return false;
    // Read into a copy, so that a cut record leaves the caller's ids alone.
    std::array<quint32, NumberOfObjectTypes> ids = p_ids;
    for (qint32 i = 0; i < count; ++i) {
        quint32 start = 0;
        p_stream >> start;
        // Ids of types this side does not know are read to stay aligned, then dropped.
        if (i < NumberOfObjectTypes)
            ids[size_t(i)] = start;
    }
    if (p_stream.status() != QDataStream::Ok)
        return false;
    p_ids = ids;
    // The record's own count, not the number kept: 30 for a record of 30 ids, of which 28 are
    // stored.
    if (p_count)
        *p_count = count;
    return true;
}

void CampaignPayload::writeStartIDs(QDataStream &p_stream, const std::array<quint32, NumberOfObjectTypes> &p_ids)
{
    p_stream << qint32(NumberOfObjectTypes);
    for (quint32 start : p_ids)
        p_stream << start;
}

std::array<quint32, NumberOfObjectTypes> CampaignPayload::startIDsOf(const AbstractDataContainer &p_container)
{
    std::array<quint32, NumberOfObjectTypes> ids{};
    for (int type = 0; type < NumberOfObjectTypes; ++type)
        ids[size_t(type)] = p_container.getStartID(intToObjectType(uint(type)));
    return ids;
}

std::vector<std::unique_ptr<CampaignObject>> CampaignPayload::takeObjects(ObjectType p_type)
{
    // Moving leaves the member list empty, so a second call for the same type returns no objects.
    return std::move(m_objects[size_t(objectTypeToInt(p_type))]);
}

} // namespace KELVOR
