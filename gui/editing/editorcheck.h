#pragma once
#include "editing/editorpool.h"
#include "editing/editortype.h"

#include <QString>

class QWidget;

/** Runs the checks of a type over the form before an add or a modification: first the
 *  person's right to manage the type, then the type's rules in order. A rule that fails
 *  tells the user why in one box titled "New X" or "Modify X", moves the focus to the
 *  field concerned and ends the check. The check reads the form and never changes the
 *  campaign or the form's values. */
class EditorCheck
{
public:
    EditorCheck(EditorPool &p_pool, const EditorType &p_type);

    /** True when the add or modification may go on. */
    bool run();

    EditorPool &pool() { return m_pool; }
    /** "New Customer", "Modify Customer"... */
    QString title() const;

    /** Tells why in an information box, focuses the widget (selecting an amount field's
     *  text when p_select); returns false. */
    bool refuse(const QString &p_text, QWidget *p_focus, bool p_select = false);
    /** Asks the question; on No focuses the widget as `refuse` does. Returns the answer. */
    bool ask(const QString &p_text, QWidget *p_focus, bool p_select = false);
    /** Focuses the widget; an amount field gets its text selected when p_select. */
    static void focus(QWidget *p_widget, bool p_select);

private:
    EditorPool &m_pool;
    const EditorType &m_type;
};

/** The rules most types share. */
namespace Rules {

using Test = std::function<bool(const EditorPool &)>;

/** Refuses with the text, focusing the field, when the test holds. */
EditorRule refuseIf(Test p_fails, const char *p_text, Field p_focus, Modes p_modes = Modes::Both);
/** The same for an amount field, whose text is selected. */
EditorRule refuseAmountIf(Test p_fails, const char *p_text, Field p_focus, Modes p_modes = Modes::Both);
/** Asks the question when the test holds; No refuses, selecting the amount field. */
EditorRule askIf(Test p_holds, const char *p_text, Field p_focus, Modes p_modes = Modes::Both);

/** The line edit is empty. */
Test empty(Field p_field);
/** The choice box has nothing chosen. */
Test noSelection(Field p_field);
/** The date is not a valid one. */
Test invalidDate();
/** The amount field's amount compared with 0: below, equal, at most. */
Test amountBelowZero(Field p_field);
Test amountIsZero(Field p_field);
Test amountNotAboveZero(Field p_field);
/** The quantity field's quantity is 0 or below. */
Test quantityNotAboveZero(Field p_field);

/** The code field's text is another object's code of the type (the edited object's own
 *  is not). */
EditorRule codeExists(Field p_code, Modes p_modes = Modes::Both);
/** The code does not fit the campaign's barcode symbology of the type. */
EditorRule codeInvalid(Field p_code);

} // namespace Rules
