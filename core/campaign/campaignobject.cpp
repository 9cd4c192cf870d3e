/*
 * Gives persistent campaign objects their shared behaviour: copying, validity checks, repairs,
 * change announcements and the common start of a record. Checks throw a CampaignException that
 * carries the object's type, while repairs replace the bad value quietly. Figures, custom ids and
 * storage are reached through m_campaign, and the code tests it for null before using it. A record
 * is read into a CommonRecord first and reaches the object only if the stream is still Ok. A
 * change in place is framed by FiguresUpdate or reported by figuresChanged(), whereas an
 * assignment ends in assigned().
 */
#include "campaign/campaignobject.h"

#include "campaign/amount.h"
#include "campaign/campaign.h"
#include "campaign/campaignexception.h"
#include "campaign/customids.h"
#include "campaign/objectrows.h"
#include "campaign/recordreader.h"
#include "campaign/recordwriter.h"

#include <QCoreApplication>
#include <utility>

namespace KELVOR {

CampaignObject::CampaignObject() = default;

CampaignObject::CampaignObject(unsigned int p_id, const QString &p_name,
                               const QString &p_informations, Campaign *p_campaign)
    : m_id(p_id), m_name(p_name), m_informations(p_informations), m_campaign(p_campaign)
{
}

// The copy keeps the id and the campaign pointer, so it stands for the same record as the original
// but is not entered in any campaign list here.
CampaignObject::CampaignObject(const CampaignObject &p_other)
    : QObject(nullptr),
      m_id(p_other.m_id),
      m_name(p_other.m_name),
      m_informations(p_other.m_informations),
      m_picture(p_other.m_picture),
      m_campaign(p_other.m_campaign),
      m_dataVersion(p_other.m_dataVersion)
{
}

// When a derived assignment runs this base part first, the virtual assigned() is reached while the
// derived fields still hold their old values. An override may therefore drop cached figures there
// but must not compute new ones.
CampaignObject &CampaignObject::operator=(const CampaignObject &p_other)
{
    m_id = p_other.m_id;
    m_name = p_other.m_name;
    m_informations = p_other.m_informations;
    m_picture = p_other.m_picture;
    m_campaign = p_other.m_campaign;
    m_dataVersion = p_other.m_dataVersion;
    // The derived fields follow, before anything reads a figure again.
    assigned();
    return *this;
}

CampaignObject::~CampaignObject() = default;

// Objects that differ only in picture, campaign or data version compare equal.
bool CampaignObject::operator==(const CampaignObject &p_other) const
{
    return m_id == p_other.m_id && m_name == p_other.m_name
        && m_informations == p_other.m_informations;
}

uint CampaignObject::getInternalId() const
{
    // Callers must compare the result with uint(-1), which is 4294967295, before using it as an
    // index.
    if (!m_campaign)
        return uint(-1);
    return m_campaign->getPositionOfId(getObjectType(), m_id);
}

QString CampaignObject::getFullName() const
{
    // Calls the virtual form, so a class that overrides getFormattedId() changes its display name
    // too.
    return getFormattedId();
}

QString CampaignObject::getFormattedId() const
{
    const CustomIDs *customIDs = m_campaign ? m_campaign->getCustomIDs() : nullptr;
    // Without a campaign or custom ids the plain number serves, so id 12 gives "12".
    if (!customIDs)
        return QString::number(m_id);
    return customIDs->getCustomID(m_id, getObjectType());
}

void CampaignObject::checkId() const
{
    // The id is unsigned, so 0 is the one value refused; it is also what a default-constructed
    // object carries.
    if (m_id == 0)
        throw CampaignException(CampaignException::InvalidData, CampaignException::Major,
                                QCoreApplication::translate("QObject", "Invalid ID (%1)").arg(m_id),
                                getObjectType(), this);
}

void CampaignObject::checkName() const
{
    if (m_name.isEmpty())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "No name"),
                                getObjectType(), this);
}

void CampaignObject::repairName()
{
    if (m_name.isEmpty())
        m_name = QCoreApplication::translate("QObject", "Unknown");
}

void CampaignObject::checkAmount(const Amount &p_amount) const
{
    // Only zero fails here; a negative amount passes.
    if (p_amount == Amount())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "Null amount"),
                                getObjectType(), this);
}

void CampaignObject::checkDate(const QDate &p_date) const
{
    if (!p_date.isValid())
        throw CampaignException(CampaignException::InvalidData, CampaignException::Minor,
                                QCoreApplication::translate("QObject", "Invalid date"),
                                getObjectType(), this);
}

// The description is looked up for translation at run time in the "QObject" context, so it must be
// the untranslated source text.
void CampaignObject::checkReference(const CampaignObject *p_referenced,
                                    const char *p_description) const
{
    if (!p_referenced)
        throw CampaignException(CampaignException::MissingObject, CampaignException::Major,
                                QCoreApplication::translate("QObject", p_description),
                                getObjectType(), this);
}

void CampaignObject::repairReference(ObjectType p_type, quint32 &p_id) const
{
    if (!m_campaign || m_campaign->getObject(p_type, p_id, TypeID::ById))
        return;
    // With p_id 9 unknown and a first object of id 3, p_id becomes 3; if the list is empty it
    // stays 9.
    if (const CampaignObject *first = m_campaign->getObject(p_type, 0, TypeID::ByPosition))
        p_id = first->getId();
}

void CampaignObject::checkCampaign() const
{
    if (!m_campaign)
        throw CampaignException(CampaignException::NullCampaign, CampaignException::Major,
                                QCoreApplication::translate("QObject", "NULL Campaign Pointer"),
                                getObjectType(), this);
}

bool CampaignObject::isStoredInDatabase() const
{
    if (!m_campaign)
        return false;
    const StorageFormat format = m_campaign->getStorageFormat();
    return format == StorageFormat::MySQLDatabase || format == StorageFormat::LocalDatabase;
}

CampaignDatabase *CampaignObject::database() const
{
    // isStoredInDatabase() has already ruled out a null campaign when m_campaign is dereferenced.
    return isStoredInDatabase() ? m_campaign->getDatabase() : nullptr;
}

void CampaignObject::figuresChanged() const
{
    if (!m_campaign)
        return;
    // A catalogue entry's costs are read by the orders' sums beside their lines.
    switch (getObjectType()) {
    case ObjectType::PLU:
    case ObjectType::Product:
    case ObjectType::Service: m_campaign->catalogueChanged(); break;
    default: m_campaign->operationsChanged(); break;
    }
}

void CampaignObject::assigned() const
{
    if (m_campaign)
        m_campaign->touchFigures();
}

// The campaign pointer is kept from the start, so the closing call reaches the same campaign as
// the opening one, even on an early return or an exception.
CampaignObject::FiguresUpdate::FiguresUpdate(const CampaignObject &p_operation, Reach p_reach)
    : m_operation(p_operation), m_campaign(p_operation.m_campaign)
{
    if (m_campaign)
        m_campaign->operationChanging(m_operation, p_reach == Amounts);
}

CampaignObject::FiguresUpdate::~FiguresUpdate()
{
    if (m_campaign)
        m_campaign->operationChanged(m_operation);
}

const ObjectRows &CampaignObject::ownRows() const
{
    // The result is dereferenced as it is, so call this only for types that ObjectRows::of()
    // knows.
    return *ObjectRows::of(getObjectType());
}

void CampaignObject::notifyModified() const
{
    if (m_campaign)
        m_campaign->objectIsModified(*this);
}

namespace {

// One template serves both stream classes, which keeps their field order identical; readCommon()
// must follow the same order.
template <class Out> void writeCommon(Out &p_stream, const CampaignObject &p_object)
{
    p_stream << qint32(p_object.getId()) << p_object.getName() << p_object.getInformations()
             << p_object.getPicture();
}

template <class In> In &readCommon(In &p_stream, CampaignObject::CommonRecord &p_record)
{
    qint32 id = 0;
    p_stream >> id >> p_record.name >> p_record.informations >> p_record.picture;
    // The id travels as a signed 32-bit value and is cast back, so 4294967295 is written as -1 and
    // returns unchanged.
    p_record.id = quint32(id);
    return p_stream;
}

} // namespace

void writeCommonRecord(QDataStream &p_stream, const CampaignObject &p_object)
{
    writeCommon(p_stream, p_object);
}

void writeCommonRecord(RecordWriter &p_stream, const CampaignObject &p_object)
{
    writeCommon(p_stream, p_object);
}

// Campaign, data version and cached figures are left alone; the caller sees to them.
void CampaignObject::setCommonRecord(CommonRecord p_record)
{
    m_id = p_record.id;
    m_name = std::move(p_record.name);
    m_informations = std::move(p_record.informations);
    m_picture = std::move(p_record.picture);
}

QDataStream &operator>>(QDataStream &p_stream, CampaignObject::CommonRecord &p_record)
{
    return readCommon(p_stream, p_record);
}

RecordReader &operator>>(RecordReader &p_stream, CampaignObject::CommonRecord &p_record)
{
    return readCommon(p_stream, p_record);
}

template <class In> void CampaignObject::readCommonInto(In &p_stream, CampaignObject &p_object)
{
    CommonRecord record;
    p_stream >> record;
    // A stream that had already failed before this call also leaves the object untouched, because
    // its status stays set.
    if (p_stream.status() == QDataStream::Ok)
        p_object.setCommonRecord(std::move(record));
}

void readCommonRecord(QDataStream &p_stream, CampaignObject &p_object)
{
    CampaignObject::readCommonInto(p_stream, p_object);
}

void readCommonRecord(RecordReader &p_stream, CampaignObject &p_object)
{
    CampaignObject::readCommonInto(p_stream, p_object);
}

} // namespace KELVOR
