#pragma once
#include "kelvor2_export.h"
#include "campaign/amount.h"
#include "campaign/campaignexception.h"
#include "campaign/campaignobject.h"

#include <QList>
#include <QString>

class QDataStream;

namespace KELVOR {

/** Base of every category class (customer, vendor, product and PLU categories): a node in a
 *  tree of categories of one ObjectType, active or not, with a specific id of its own. A
 *  category holds only its parent's id (0 = top level); its children and its members are
 *  found by walking the campaign's lists, in list order, at every call. In a database
 *  campaign a category is one row of its kind's table.
 *
 *  The tree operations walk up the parent ids and remember the categories they met, so
 *  parent ids that form a cycle (which `setParentCat` never makes, but a file or a
 *  database may hold) end the walk instead of recursing without end. `checkValidity()`
 *  reports a category that lies on such a cycle, and `repairObject()` makes it a top-level
 *  category, which breaks the cycle. */
class KELVOR2_EXPORT Category : public CampaignObject
{
    Q_OBJECT

public:
    /** Id 0, active, no specific id, top level, no campaign. */
    Category();
    /** Active, no specific id, top level. */
    Category(unsigned int p_id, const QString &p_name, Campaign *p_campaign,
             const QString &p_informations = QString());
    Category(const Category &p_other) = default;
    Category &operator=(const Category &p_other) = default;

    /** Equal when id, name, informations, status, specific id and parent id are; the
     *  picture is not compared. */
    bool operator==(const Category &p_other) const;

    /** The stored parent id (0 = top level). */
    uint getParentId() const { return m_parentId; }

    // The description of its SQL rows reads and fills the fields.
    friend class CampaignTables;
    friend KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Category &p_category);
    friend KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Category &p_category);

public Q_SLOTS:
    /** Throws CampaignException (the category's ObjectType) at the first fault: id 0
     *  (invalid data, major), empty name (invalid data, minor), no campaign (null campaign,
     *  major), then "Invalid parent category" (major): a parent id that names no category
     *  of the kind, or whose parents lead back to this category, with the exception types
     *  of the kind (`parentFaults`). */
    void checkValidity() const override;
    /** An empty name becomes "Unknown"; a parent that is missing, or that lies below this
     *  category (a stored cycle), is dropped: the category becomes a top-level one. */
    void repairObject() override;
    /** The specific id when it is not empty, else the custom-identifier form of the id. */
    QString getFormattedId() const override;
    bool isActive() const { return m_status; }
    /** The formatted id. */
    QString getSpecificID() const;
    bool hasParentCat() const { return m_parentId != 0; }
    /** The name. */
    QString getFullName() const override;
    void setStatus(bool p_status) { m_status = p_status; }
    void setSpecificID(const QString &p_specificID) { m_specificID = p_specificID; }
    /** Database campaign: updates the category's row (TCustomerCat, TVendorCat,
     *  TProductCat or TPLUCat), its success is the result; otherwise false. The change is
     *  announced to the campaign in every case. */
    bool save() const override;
    bool insertIntoDatabase() override;
    /** Fills the category from its row; false (the category unchanged) when there is none. */
    bool loadFromDatabase(uint p_id) override;
    bool deleteFromDatabase() override;

protected:
    /** The exception types that report a parent the campaign does not hold and a parent
     *  whose own parents lead back to the category. */
    struct ParentFaults
    {
        CampaignException::ExceptionType missing;
        CampaignException::ExceptionType cycle;
    };
    /** Both are null-campaign faults, as product and PLU categories report them. */
    virtual ParentFaults parentFaults() const;

    /** The campaign's category of the kind with the parent id; null at top level and when
     *  there is none. */
    Category *parentCategory() const;
    /** The campaign's categories of the kind whose parent is this one, in list order. */
    QList<Category *> directChildren() const;
    /** True when the category with that id is this one or lies anywhere below it. */
    bool holdsCategory(uint p_categoryId) const;
    /** True when the category lies anywhere below this one (never for this one itself,
     *  unless stored parent ids make a cycle through it); false for null. */
    bool isAbove(const Category *p_category) const;
    /** Null makes the category a top-level one (true); this category and the categories
     *  below it are refused (false, nothing changed); any other becomes the parent. */
    bool setParent(const Category *p_category);

    /** The campaign's objects of the type (products, PLUs) filed directly in this
     *  category, in list order. T has getCategoryId(). */
    template <class T>
    QList<T *> membersOf(ObjectType p_memberType) const
    {
        QList<T *> members;
        for (uint i = 0; i < numberOf(p_memberType); ++i) {
            T *member = static_cast<T *>(objectAt(p_memberType, i));
            if (member->getCategoryId() == m_id)
                members.append(member);
        }
        return members;
    }

    /** The mean of an amount over the members, with the Amount division; 0 without members. */
    template <class T>
    static Amount average(const QList<T *> &p_members, Amount (T::*p_figure)() const)
    {
        if (p_members.isEmpty())
            return Amount();
        Amount sum;
        for (const T *member : p_members)
            sum += (member->*p_figure)();
        return sum / Amount(int(p_members.size()));
    }

    /** The mean of a single-precision figure over the members; 0 without members. */
    template <class T>
    static float average(const QList<T *> &p_members, float (T::*p_figure)() const)
    {
        if (p_members.isEmpty())
            return 0.0f;
        float sum = 0.0f;
        for (const T *member : p_members)
            sum += (member->*p_figure)();
        return sum / float(p_members.size());
    }

    /** The list as pointers to the derived class the caller knows it holds. */
    template <class T>
    static QList<T *> as(const QList<Category *> &p_categories)
    {
        QList<T *> typed;
        typed.reserve(p_categories.size());
        for (Category *category : p_categories)
            typed.append(static_cast<T *>(category));
        return typed;
    }

private:
    /** The campaign's category of the kind with that id, or null. */
    Category *categoryWithId(uint p_id) const;
    /** True when the parents lead back to this category. */
    bool isOnCycle() const;
    uint numberOf(ObjectType p_type) const;
    CampaignObject *objectAt(ObjectType p_type, uint p_position) const;

    bool m_status = true;
    QString m_specificID;
    unsigned int m_parentId = 0;
};

/** Record: the common part, bool status, QString specific id, qint32 parent id.
 *
 *  The reader follows the data version: the specific id from 243 (else the category keeps
 *  its own), the parent id from 262; the parent read is kept from 265 on, before that the
 *  category becomes a top-level one. */
KELVOR2_EXPORT QDataStream &operator<<(QDataStream &p_stream, const Category &p_category);
KELVOR2_EXPORT QDataStream &operator>>(QDataStream &p_stream, Category &p_category);

} // namespace KELVOR
