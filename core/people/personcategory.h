#pragma once
#include "kelvor2_export.h"
#include "campaign/campaignobject.h"
#include "campaign/objectselection.h"

#include <QList>
#include <QString>

class QDataStream;

namespace KELVOR {

template <class Row> class SqlTable;

/** What customer and vendor categories share: a status, a specific ID typed by the user and
 *  the id of a parent category of the same class (0 at top level), so that the categories
 *  of one class form a tree; with the tree walks, the checks, the repair and the record.
 *
 *  The tree is read through the campaign at every call (the category of the same class with
 *  the parent id). Every walk keeps the ids it has passed, so that parent ids forming a loop
 *  (stored data may hold one) end the walk: `checkValidity()` reports a category in a loop
 *  and `repairObject()` makes it top level, which breaks the loop. */
class KELVOR2_EXPORT PersonCategory : public CampaignObject
{
    Q_OBJECT

public:
    /** Id 0, no campaign, active, no parent, empty specific ID. */
    PersonCategory();
    /** Active, no parent, empty specific ID. */
    PersonCategory(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
                   const QString &p_informations);

public Q_SLOTS:
    /** Throws CampaignException at the first fault: id 0, empty name (invalid data), no
     *  campaign, then "Invalid parent category": a parent the campaign does not have
     *  (missing object, major), or a parent whose parents lead back to this category
     *  (invalid data, major). */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; a parent the campaign does not have, or one that
     *  leads back to this category, gives way to the top level. Without campaign only the
     *  name is repaired. */
    void repairObject() override;

public:
    quint32 getParentCatId() const { return m_parentId; }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const PersonCategory &p_category);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, PersonCategory &p_category);

public Q_SLOTS:
    bool isActive() const { return m_status; }
    /** The name. */
    QString getFullName() const override { return m_name; }
    void setStatus(bool p_status) { m_status = p_status; }
    /** The formatted id. */
    QString getSpecificID() const { return getFormattedId(); }
    void setSpecificID(const QString &p_id) { m_specificId = p_id; }
    /** The specific ID when set, else the campaign's custom identifier of the id. */
    QString getFormattedId() const override;
    bool hasParentCat() const { return m_parentId != 0; }
    /** Database campaign: updates the category's row (TCustomerCat or TVendorCat). File and
     *  network campaigns: false. The change is announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** False, the category unchanged, when the row is missing or cannot be read. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

protected:
    /** The campaign's category of this class with that id; null for 0, without campaign or
     *  without such a category. */
    PersonCategory *categoryWithId(quint32 p_id) const;
    /** True when p_id is this category's id, or the id of a category whose parents,
     *  followed up, reach this category. */
    bool covers(quint32 p_id) const;
    /** True when the category lies below this one at any depth; false for null and for
     *  this category itself (unless stored data made it its own ancestor). */
    bool isAbove(const PersonCategory *p_category) const;
    /** Null makes the category top level; the category itself and any category below it
     *  are refused (false, nothing changed); any other becomes the parent. */
    bool setParent(const PersonCategory *p_parent);
    /** The categories of this class whose parent is this one, in list order. */
    template <class T> QList<T *> childrenOfClass() const
    {
        return selectObjects<T>(m_campaign, getObjectType(), [this](const T &p_category) {
            return p_category.getParentCatId() == m_id;
        });
    }

private:
    /** The table of the category's class. */
    const SqlTable<PersonCategory> &table() const;
    /** True when the parents of this category lead back to it. */
    bool isInLoop() const;

    bool m_status = true;
    QString m_specificId;
    quint32 m_parentId = 0;
};

/** Record of both category classes: id, name, informations, picture, bool status, specific
 *  ID, qint32 parent id. The reader takes the specific ID from data version 243 on and the
 *  parent id from 262 on, but keeps the parent only from 265 on (top level before). */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const PersonCategory &p_category);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, PersonCategory &p_category);

} // namespace KELVOR
