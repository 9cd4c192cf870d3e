#pragma once
#include "editing/editorpool.h"

#include "campaign/enumerations.h"

#include <QList>

#include <functional>
#include <optional>

class EditorCheck;
class StoreCheck;

namespace KELVOR {
class CampaignObject;
} // namespace KELVOR

/** In which modes of the editor a row, a button or a rule counts. */
enum class Modes { Add = 1, Modify = 2, Both = 3 };

inline bool inMode(Modes p_modes, bool p_modifyMode)
{
    return (int(p_modes) & (p_modifyMode ? int(Modes::Modify) : int(Modes::Add))) != 0;
}

/** How a field or a record reads from and writes to the object being edited. */
struct Binding
{
    std::function<void(EditorPool &, const KELVOR::CampaignObject *)> load;
    std::function<void(EditorPool &, KELVOR::CampaignObject *)> store;
    /** Records only (a row has its own): in which modes the store counts. */
    Modes modes = Modes::Both;
};

/** What a choice box lists: a kind of `fillChoiceComboBox` and, for campaign objects, the
 *  id list of its entries. */
struct ChoiceList
{
    /** What reloading the choices does to the box. */
    enum class Reload {
        No,     // filled once
        Keep,   // refilled, the object chosen kept by its stored id (gone: nothing chosen, and said)
        Refill  // refilled, back to the taxes' defaults
    };
    /** Kinds beside those of `fillChoiceComboBox`: the tax list, the payment pictures. */
    static constexpr int Taxes = -2;
    static constexpr int PaymentPictures = -3;
    int kind = -1;
    int idList = -1;
    Reload reload = Reload::No;
    /** "None" (no id) is the first entry. */
    bool none = false;
};

/** Which fields a modification may be refused for: names and codes follow the campaign's
 *  settings once the object exists. */
enum class Lock { None, Name, Code };

/** Where a row goes: the form, or a page of the form's tabs (products). */
enum class Page { Form, Main, Other };

/** One row of the form: a label (none: the widget across the whole width), the field. */
struct EditorRow
{
    const char *label = nullptr;
    Field field = Field::Line1;
    Modes modes = Modes::Both;
    Page page = Page::Form;
    Lock lock = Lock::None;
    /** The line edit becomes a code field (bold, upper case, no blanks). */
    bool code = false;
    std::optional<ChoiceList> choices;
    Binding binding;
};

/** An action button of the type; `shown` (when set) decides in the editor's mode. */
struct EditorButton
{
    Action action;
    Modes modes = Modes::Both;
    std::function<bool(const EditorPool &)> shown;
};

/** A box of the form whose work needs a right of its own. */
struct EditorRight
{
    Field field;
    KELVOR::PermissionType permission;
};

/** What the form does when a field changes. */
enum class Reaction { PaymentCount, Username, ConversionLabel };

struct EditorReaction
{
    Field field;
    Reaction reaction;
    Modes modes = Modes::Both;
};

/** A step of the check run before an add or a modification: false stops it (after the
 *  step told the user why, through the check). */
struct EditorRule
{
    Modes modes = Modes::Both;
    std::function<bool(EditorCheck &)> run;
};

/** Everything the one editor form knows of one object type: its rows, buttons, checks and
 *  the steps of loading, adding and modifying. Texts are translated in the context
 *  "KELVORObjectModifier". */
struct EditorType
{
    KELVOR::ObjectType type = KELVOR::ObjectType::Customer;
    /** The word after "New" and "Modify" in the titles of the form's boxes. */
    const char *word = nullptr;
    QList<EditorRow> rows;
    QList<EditorButton> buttons;
    QList<EditorReaction> reactions;
    QList<EditorRule> rules;
    /** The records the form edits beside its fields (location, login, picture...). */
    QList<Binding> records;
    /** Boxes whose work needs a right beyond managing the type (the product's new PLU):
     *  a person without it sees them unticked and disabled. */
    QList<EditorRight> rights;

    /** After the widgets are placed and filled: limits, validators, what the form shows
     *  before loading. */
    std::function<void(EditorPool &)> prepare;
    /** What `clear()` does beyond emptying the texts and amounts. */
    std::function<void(EditorPool &)> clear;

    /** Add mode: the new object from the form; null when the campaign refused it. */
    std::function<KELVOR::CampaignObject *(EditorPool &)> create;
    /** The warning when `create` gave nothing. */
    const char *refusedText = nullptr;
    /** After the rows and records of add mode were written into the new object. */
    std::function<void(EditorPool &, KELVOR::CampaignObject *)> completeAdd;
    /** Adds in a way of its own (the payment rows), appending the stored ids: true when
     *  everything was stored. */
    std::function<bool(EditorPool &, QList<unsigned int> &)> addAll;
    /** With `addAll`: the first row the form keeps was stored after all (the server told so
     *  of the change whose answer was lost); it leaves the form. True when rows are left to
     *  store. */
    std::function<bool(EditorPool &)> rowStored;
    /** After the new object was announced (the product's PLU); the form is accepted and
     *  cleared whatever it does, so that the object is never added twice. */
    std::function<void(EditorPool &, KELVOR::CampaignObject *)> followUp;
    /** Modify mode, before any field is written (the product's PLU prices): what it
     *  stores goes under the check of the object's store. */
    std::function<void(EditorPool &, KELVOR::CampaignObject *, StoreCheck &)> beforeModify;
    /** Modify mode: written last, and whether the object is saved (the currency is not). */
    std::function<void(EditorPool &, KELVOR::CampaignObject *)> completeModify;
    bool saves = true;

    /** What the campaign recalculates after the object was stored. */
    enum class Recalculate { None, Amounts, Payments };
    Recalculate recalculate = Recalculate::None;
    Recalculate recalculateOnAdd = Recalculate::None;

    /** The declaration of the type; null for a type the form has no rows for. */
    static const EditorType *of(KELVOR::ObjectType p_type);
};

// The declarations, by family.
void addPeopleEditors(QList<EditorType> &p_types);
void addCatalogueEditors(QList<EditorType> &p_types);
void addMoneyEditors(QList<EditorType> &p_types);
void addSetupEditors(QList<EditorType> &p_types);
