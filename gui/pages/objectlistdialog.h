#pragma once
#include "pages/objectactions.h"

#include "foundation/kelvordialog.h"

class KELVORTable;
class QPushButton;

/** What a list dialog shows and refuses. Texts are translated in the context `name`. */
struct ObjectListRow
{
    KELVOR::ObjectType type = KELVOR::ObjectType::User;
    /** Object name of the dialog and translation context: "frmManageUsers". */
    const char *name = nullptr;
    /** Header text and window title. */
    const char *title = nullptr;
    const char *icon = nullptr;
    /** Why the object with that stored id may not be removed (shown under the title, no
     *  question asked); empty when it may. */
    QString (*refusal)(const KELVOR::Campaign &, quint32) = nullptr;
};

/** The modal list of one type's objects with Add, Modify and Delete: the users, the
 *  donations, the expenses. Adding and modifying run the type's editor; deleting asks the
 *  registry's question. It acts on the current row's object by stored id, and reloads with
 *  the campaign's notices of what its table shows. */
class ObjectListDialog : public KELVORDialog
{
    Q_OBJECT

public:
    /** The row must outlive the dialog; the campaign is not owned. */
    ObjectListDialog(const ObjectListRow &p_row, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    KELVORTable *table() const { return m_table; }

public Q_SLOTS:
    void reloadUI();
    void addObject();
    void modifyObject();
    void deleteObject();

private:
    void createUI();

    const ObjectListRow &m_row;
    KELVOR::Campaign *m_campaign;
    ObjectActions m_actions;
    KELVORTable *m_table = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnModify = nullptr;
    QPushButton *m_btnDelete = nullptr;
};

namespace ListRows {
const ObjectListRow &users();
const ObjectListRow &donations();
const ObjectListRow &expenses();
} // namespace ListRows
