#pragma once
#include "kelvor2_export.h"
#include "campaign/dataversion.h"
#include "campaign/enumerations.h"

#include <QDataStream>
#include <QDate>
#include <QImage>
#include <QObject>
#include <QString>

namespace KELVOR {

class Amount;
class Campaign;
class CampaignDatabase;
class ObjectRows;
class RecordReader;
class RecordWriter;

/** Base of every persistent object of a campaign: id, name, free text, picture, owning
 *  campaign and the file format version its record was read with.
 *
 *  Objects refer to each other by id and resolve the id through the campaign at every call.
 *  `checkValidity()` throws `CampaignException` at the first fault; `repairObject()` never
 *  throws. `save()` stores the object's rows in a database campaign (false for file and
 *  network campaigns) and then announces the change through `Campaign::objectIsModified`. */
class KELVOR2_EXPORT CampaignObject : public QObject
{
    Q_OBJECT

public:
    /** The common start of every entity record. */
    struct CommonRecord
    {
        quint32 id = 0;
        QString name;
        QString informations;
        QImage picture;
    };

    CampaignObject();
    CampaignObject(unsigned int p_id, const QString &p_name, const QString &p_informations,
                   Campaign *p_campaign);
    /** The copy that a dialog edits: a new QObject without parent, name or connections,
     *  with the six fields of `p_other`. */
    CampaignObject(const CampaignObject &p_other);
    /** Copies the six fields; the QObject part of the target stays as it is. */
    CampaignObject &operator=(const CampaignObject &p_other);
    ~CampaignObject() override;

    /** Equal when id, name and informations are equal. */
    bool operator==(const CampaignObject &p_other) const;

    /** The ObjectType of the object's class. */
    virtual ObjectType getObjectType() const = 0;

    virtual void checkValidity() const = 0;
    virtual void repairObject() = 0;

    Campaign *getCampaign() const { return m_campaign; }
    /** Used by readers, period closing and `Campaign::repairNullCampaignPointer`. Classes
     *  that hold parts with a campaign of their own (order lines, PLU items, a vendor's pay
     *  scheme) pass it on, so one call attaches the whole object. */
    virtual void setCampaign(Campaign *p_campaign) { m_campaign = p_campaign; }

public Q_SLOTS:
    uint getId() const { return m_id; }
    /** Position in the campaign's list of the object's type, or -1 (all bits) when absent. */
    virtual uint getInternalId() const;
    QString getName() const { return m_name; }
    /** The display name; the formatted id for classes without a name of their own. */
    virtual QString getFullName() const;
    QString getInformations() const { return m_informations; }
    QImage getPicture() const { return m_picture; }
    qint32 getDataVersion() const { return m_dataVersion; }
    void setName(const QString &p_name) { m_name = p_name; }
    void setInformations(const QString &p_informations) { m_informations = p_informations; }
    void setPicture(const QImage &p_picture) { m_picture = p_picture; }
    void setDataVersion(qint32 p_version) { m_dataVersion = p_version; }
    /** The campaign's custom-identifier form of the id for the object's type. */
    virtual QString getFormattedId() const;
    virtual bool save() const = 0;
    virtual bool insertIntoDatabase() = 0;
    virtual bool loadFromDatabase(uint p_id) = 0;
    virtual bool deleteFromDatabase() = 0;

protected:
    friend KELVOR2_EXPORT void readCommonRecord(QDataStream &, CampaignObject &);
    friend KELVOR2_EXPORT void readCommonRecord(RecordReader &, CampaignObject &);
    // An import gives each copy this container's next id.
    friend class AbstractDataContainer;

    void setId(unsigned int p_id) { m_id = p_id; }
    /** Takes id, name, informations and picture from a record read whole. */
    void setCommonRecord(CommonRecord p_record);
    /** Reads the common start of a record from either record stream into the object. */
    template <class In> static void readCommonInto(In &p_stream, CampaignObject &p_object);

    /** Throws the common checks in their order: id 0 (invalid data, major). */
    void checkId() const;
    /** Throws "No name" (invalid data, minor) when the name is empty. */
    void checkName() const;
    /** Throws "NULL Campaign Pointer" when the object has no campaign. */
    void checkCampaign() const;
    /** An empty name becomes "Unknown". */
    void repairName();
    /** Throws "Null amount" (invalid data, minor) when the amount is 0. */
    void checkAmount(const Amount &p_amount) const;
    /** Throws "Invalid date" (invalid data, minor) when the date is not valid. */
    void checkDate(const QDate &p_date) const;
    /** Throws p_description, translated, as a missing object (major) when the referenced
     *  object is null. */
    void checkReference(const CampaignObject *p_referenced, const char *p_description) const;
    /** An id that names no object of the type in the campaign becomes the id of the
     *  campaign's first object of the type, when there is one. */
    void repairReference(ObjectType p_type, quint32 &p_id) const;
    /** True when the campaign keeps its objects in an SQL database. */
    bool isStoredInDatabase() const;
    /** The SQL database of the object's campaign; null without campaign and for file and
     *  network campaigns. Every statement of the object runs on it. */
    CampaignDatabase *database() const;
    /** The whole of a save(): in a database campaign `p_write` stores the object's rows on
     *  the campaign's database and gives the result; then, in every storage format, the
     *  change is announced. False for file and network campaigns. */
    template <class Write>
    bool saveRows(Write p_write) const
    {
        const bool stored = isStoredInDatabase() && p_write(database());
        notifyModified();
        return stored;
    }
    /** Last step of every save(): marks the campaign modified and announces the change. */
    void notifyModified() const;
    /** Called by the operations (orders, deliveries, adjustments, money movements) and PLUs
     *  after they changed in place: the campaign's operation figures are summed again. */
    void figuresChanged() const;
    /** Called by the assignment once the object took another's state in place (a peer's
     *  change applied, a refused change taken back, an editor's copy committed): the money
     *  figures cached of the campaign are made again. The catalogue entries whose prices
     *  the orders' costs read drop the operation figures as well. */
    virtual void assigned() const;
    /** Lives while an operation changes in place through one of its own operations: the
     *  campaign's operation figures take the operation out first and back in afterwards,
     *  so that one change costs no walk. Guards may nest. */
    class FiguresUpdate
    {
    public:
        /** What of the operation the change can touch: all of it, or only the amounts an
         *  order keeps of its lines (its lines themselves stay). */
        enum Reach { Whole, Amounts };
        explicit FiguresUpdate(const CampaignObject &p_operation, Reach p_reach = Whole);
        ~FiguresUpdate();
        FiguresUpdate(const FiguresUpdate &) = delete;
        FiguresUpdate &operator=(const FiguresUpdate &) = delete;

    private:
        const CampaignObject &m_operation;
        Campaign *m_campaign;
    };
    /** The rows of the object's type as the storage layer describes them: for the classes
     *  of the campaign hub that ObjectRows serves (units, currencies, categories). */
    const ObjectRows &ownRows() const;

    unsigned int m_id = 0;
    QString m_name;
    QString m_informations;
    QImage m_picture;
    Campaign *m_campaign = nullptr;
    // Readers of older files set the version of the file before reading; anything else
    // (the sharing protocol, a QVariant) reads the form that writers produce.
    qint32 m_dataVersion = CurrentDataVersion;
};

/** Writes / reads the common start of every entity record: qint32 id, QString name, QString
 *  informations, picture. A record cut short leaves the object's fields as they were. */
KELVOR2_EXPORT void writeCommonRecord(QDataStream &p_stream, const CampaignObject &p_object);
KELVOR2_EXPORT void writeCommonRecord(RecordWriter &p_stream, const CampaignObject &p_object);
KELVOR2_EXPORT void readCommonRecord(QDataStream &p_stream, CampaignObject &p_object);
KELVOR2_EXPORT void readCommonRecord(RecordReader &p_stream, CampaignObject &p_object);
/** Reads the common start of a record on its own, for readers that take a whole record or
 *  nothing; the stream's status tells whether it was whole. */
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, CampaignObject::CommonRecord &p_record);
KELVOR2_EXPORT RecordReader &operator>>(RecordReader &p_stream, CampaignObject::CommonRecord &p_record);

} // namespace KELVOR
