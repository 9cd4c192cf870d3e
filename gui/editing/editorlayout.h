#pragma once

class QWidget;
struct EditorPool;
struct EditorType;

/** Makes the widgets of the object editor form and places those the type declares for the
 *  form's mode, with the form layout helper: the rows (on the tabs of a product), the
 *  action buttons, a line and the mode buttons. Widgets the type does not place stay
 *  hidden children of the form. */
class EditorLayout
{
public:
    /** p_embedded: an add form that stays on its page (its second button clears; its
     *  fields scroll in an area of their own, "fieldsScroll", above its buttons). */
    static void build(QWidget *p_form, EditorPool &p_pool, const EditorType *p_type, bool p_embedded);

private:
    static void makeWidgets(EditorPool &p_pool, const EditorType *p_type);
    static void placeRows(QWidget *p_form, EditorPool &p_pool, const EditorType *p_type);
    static void applyLocks(EditorPool &p_pool, const EditorType *p_type);
};
