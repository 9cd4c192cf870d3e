#pragma once
#include "campaign/enumerations.h"
#include "people/permissions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace KELVOR {
class Campaign;
class CampaignObject;
}

/** The facts of a kind of categories: the parent and the children of one category. */
struct CategoryTypeInfo
{
    const KELVOR::CampaignObject *(*parentOf)(const KELVOR::CampaignObject *);
    QList<const KELVOR::CampaignObject *> (*childrenOf)(const KELVOR::CampaignObject *);
    /** Whether the object (of the category's member type) is in the category or below. */
    bool (*contains)(const KELVOR::CampaignObject *p_category, const KELVOR::CampaignObject *p_object);
};

/** The status the tables and the lookup filter a type by. */
enum class StatusKind { None, Activity, Delivery };

/** What the program knows of one object type: one row per type. The tables, their
 *  filters and column widths, the category trees and the lookup read it. A new fact about
 *  object types is a new field here, filled in every row, never a new `switch (type)`.
 *
 *  A new window that edits, lists or adds objects of a type names its launch id in the
 *  type's row (`editorLaunch`, `pageLaunch`, `addLaunch`) and registers its factory with
 *  the launcher (foundation/launcher.h). */
struct ObjectTypeInfo
{
    using Texts = QStringList (*)(const KELVOR::CampaignObject *);

    KELVOR::ObjectType type = KELVOR::ObjectType::TimePeriod;
    /** Whether the program lists objects of the type (false for 17, currencies, periods). */
    bool listed = false;
    /** The class a table of the type lists: Customer for Payment, else the type. */
    KELVOR::ObjectType listedType = KELVOR::ObjectType::Customer;
    /** Icon file of the type (icons folder). */
    const char *icon = nullptr;
    StatusKind status = StatusKind::None;
    /** Whether the object is active or delivered, by `status`; null without status. */
    bool (*hasStatus)(const KELVOR::CampaignObject *) = nullptr;

    /** The kind of the type's categories, for customers, vendors, products and PLUs. */
    std::optional<KELVOR::ObjectType> categoryType;
    /** The root of the category tree of the type's table ("All Customers"). */
    const char *allCategoriesText = nullptr;
    /** The object's category (null when it has none the campaign holds). */
    const KELVOR::CampaignObject *(*categoryOf)(const KELVOR::CampaignObject *) = nullptr;
    /** The tree of those categories. */
    const CategoryTypeInfo *categories = nullptr;

    /** The texts a table's filter searches, and the lookup's. */
    Texts tableTexts = nullptr;
    Texts lookupTexts = nullptr;
    /** What a lookup entry shows after the object's formatted id and a tab. */
    QString (*lookupText)(const KELVOR::CampaignObject *) = nullptr;
    /** Whether the lookup shows the status row, and the object's picture. */
    bool lookupStatusRow = false;
    bool lookupPicture = false;

    /** Whether a logged-in vendor sees only the objects they sold (orders of both series). */
    bool vendorSeesOwnOnly = false;

    /** The permission a user of level User needs to manage objects of the type; none:
     *  administrators only, or nobody asks. */
    std::optional<KELVOR::PermissionType> managePermission;
    /** The permission deleting one needs, where it is not `managePermission` (orders). */
    std::optional<KELVOR::PermissionType> deletePermission;
    /** The title and the question of deleting one object, and the warning when the
     *  campaign keeps it, translated in the context "ObjectTypes"; null where no window
     *  deletes objects of the type. The question's "%1" (and "%2") are `deleteNames`. */
    const char *deleteTitle = nullptr;
    const char *deleteQuestion = nullptr;
    const char *deleteRefused = nullptr;
    /** What the delete question names: the name (customers and vendors: the name and the
     *  first name), or the formatted id for objects without a name of their own. */
    Texts deleteNames = nullptr;
    /** How the campaign removes one object of the type (by position or stored id); null
     *  for the types nobody removes. */
    bool (KELVOR::Campaign::*remove)(unsigned int, KELVOR::TypeID) = nullptr;
    /** Default widths of the table's columns, in column order. */
    QList<int> columnWidths;
    /** The other types whose objects a table or a panel of the type reads: its
     *  categories aside, the related objects it names and those its figures add up. A view
     *  of the type is refreshed when one of them changes (ObjectTypes::shownBy). */
    QList<KELVOR::ObjectType> shownWith;

    /** The name of the type's objects in the plural ("Customers"), translated in the
     *  context "ObjectTypes"; null for types no batch of reports runs over (17, currencies,
     *  expenses, periods). */
    const char *pluralText = nullptr;
    /** How a sentence names one object of the type, "%1" its name as the user knows it (the
     *  customer's full name, the order's formatted id): "the customer %1", translated in
     *  the context "ObjectTypes". */
    const char *namedText = nullptr;
    /** The series of orders and deliveries the type's objects belong to: 2 for the orders
     *  and deliveries of the second series, 1 for every other type. */
    int series = 1;

    /** Launch ids of the windows that edit one object, list the type, add one; null
     *  until such a window is part of the program. */
    const char *editorLaunch = nullptr;
    const char *pageLaunch = nullptr;
    const char *addLaunch = nullptr;
};

class ObjectTypes
{
public:
    /** The row of the type; a type without row (out of range) gets an unlisted one. */
    static const ObjectTypeInfo &of(KELVOR::ObjectType p_type);
    static const QList<ObjectTypeInfo> &all();
    /** What a table and a panel of the type show: the type, the type its table lists, its
     *  categories and `shownWith`. */
    static QList<KELVOR::ObjectType> shownBy(KELVOR::ObjectType p_type);

    /** Whether the object is active (activity types) or delivered (delivery types);
     *  nothing for a type without that status. */
    static std::optional<bool> active(KELVOR::ObjectType p_type, const KELVOR::CampaignObject *p_object);
    static std::optional<bool> delivered(KELVOR::ObjectType p_type, const KELVOR::CampaignObject *p_object);
};
