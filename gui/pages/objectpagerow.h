#pragma once
#include "campaign/enumerations.h"

#include <QFlags>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace KELVOR {
class Campaign;
class CampaignObject;
}

// One row of the management pages' table: what a page of one object type shows and which
// of the shared actions it offers. Every text is translated in the context `name`. What the
// frame takes from the object-type registry rather than from here: the permission to manage
// the type, the category type, the delete texts and how the campaign removes an object, the
// editor's launch id.

/** The shared buttons of the frame; a page adds its own beside them. */
enum class PageButton {
    Copy = 0x1,       // "Cop&y": copies the current object with `ObjectPageRow::copy`
    Modify = 0x2,     // "&Modify": the type's editor on the current object
    Delete = 0x4,     // "&Delete": asks, then removes the current object
    Categories = 0x8  // "Manage &Categories": the category manager of the type's categories
};
Q_DECLARE_FLAGS(PageButtons, PageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PageButtons)

/** A label of the title's corner (a count, a total): its text ("%1" the value) when the
 *  frame is built, and after each reload (null: the label keeps what it showed). */
struct PageFigure
{
    const char *atOpen = nullptr;
    const char *onReload = nullptr;
    QString (*value)(const KELVOR::Campaign &) = nullptr;
};

/** How a copy is made: a new object with the source's fields and the code typed in the
 *  copy dialog, saved once; null when the campaign refused it (nothing is left behind). */
using CopyFunction = KELVOR::CampaignObject *(*)(KELVOR::Campaign &p_campaign, const KELVOR::CampaignObject &p_source,
                                                 const QString &p_code);

/** A frame hosted in a window of its own (a `KELVORDialog` with its header hidden). */
struct PageWindow
{
    const char *windowTitle = nullptr;
    /** Settings prefix of the window's position and size; null: not remembered. */
    const char *geometry = nullptr;
    QPoint defaultPos{10, 10};
    QSize defaultSize{1024, 768};
    QSize minimumSize;
    /** Whether Return presses the window's default button (Close); the kept windows leave
     *  Return to their table and their add form. Escape closes every window. */
    bool keyHandling = false;
};

struct ObjectPageRow
{
    KELVOR::ObjectType type = KELVOR::ObjectType::Customer;
    /** Object name of the frame (and of its window) and translation context of its texts:
     *  "frmManageCustomers". */
    const char *name = nullptr;
    /** The title; "%1" there is the campaign's name when the frame is built. */
    const char *title = nullptr;
    /** The two labels of the title's corner: the number of objects of the type, active or
     *  not ("Number of Customers : %1"), and a second figure (categories, a total). */
    PageFigure count;
    PageFigure figure;
    /** Title of the frame around the inline add form ("New Customer"); null: no form. */
    const char *newForm = nullptr;
    PageButtons buttons;
    const char *modifyTip = nullptr;
    const char *deleteTip = nullptr;
    const char *categoriesTip = nullptr;
    /** What "Categories" manages, and its text, where it is not the type's categories
     *  (the payment modes of the payments page). */
    std::optional<KELVOR::ObjectType> categories;
    const char *categoriesText = nullptr;
    /** Whether opening the category manager needs the permission to manage the type (the
     *  PLUs page), beside the one the manager's own actions ask. */
    bool categoriesNeedPermission = false;
    /** Copy: the copy itself and its message ("%1" the source's full name). */
    CopyFunction copy = nullptr;
    const char *copied = nullptr;
    /** The warning when the campaign refused the copy; null: the frame's own. */
    const char *copyRefused = nullptr;
    /** Whether a copy first asks for its code (and whether to open the editor on it);
     *  without, the editor always opens on the copy. */
    bool copyAsksCode = true;
    /** Why the source may not be copied now (shown without title); empty when it may. */
    QString (*copyRefusal)(const KELVOR::CampaignObject &) = nullptr;
    /** A delivered object is modified only where the campaign allows it: the title and
     *  text of the refusal (null: no lock). */
    const char *lockedTitle = nullptr;
    const char *lockedText = nullptr;
    /** A reload also refills the inline form's choices (categories, suppliers, taxes). */
    bool reloadsChoices = true;
    /** The last object of the type may not be deleted (categories, payment modes). */
    bool keepsLast = false;
    /** Sizes of the table and of the panel beside it. */
    QList<int> splitterSizes{600, 100};
    /** Set for a frame hosted in a window of its own. */
    std::optional<PageWindow> window;
};

/** The rows of the program's management pages and windows. */
namespace PageRows {
const ObjectPageRow &customers();
const ObjectPageRow &vendors();
const ObjectPageRow &suppliers();
const ObjectPageRow &products();
const ObjectPageRow &services();
const ObjectPageRow &donators();
const ObjectPageRow &taxes();
/** The category manager of one kind: customer, vendor, product or PLU categories, or
 *  payment modes; null for another type. */
const ObjectPageRow *categories(KELVOR::ObjectType p_type);
const ObjectPageRow &orders();
const ObjectPageRow &payments();
const ObjectPageRow &deliveries();
const ObjectPageRow &orders2();
const ObjectPageRow &deliveries2();
const ObjectPageRow &plus();
const ObjectPageRow &discounts();
} // namespace PageRows
