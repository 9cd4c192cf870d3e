#pragma once
#include "editing/editorpool.h"

#include "campaign/enumerations.h"

#include <QWidget>

struct EditorType;

namespace KELVOR {
class Campaign;
class Currency;
} // namespace KELVOR

/** The one form that adds and modifies the simple object types (customers, vendors,
 *  products, the four kinds of categories, payments, payment modes, suppliers, taxes,
 *  users, units, services, donations, donators, expenses) and edits the campaign's
 *  currency. What it shows, checks and writes for a type is declared in the type's
 *  `EditorType`; this class builds the form from it and runs the steps.
 *
 *  Add mode, embedded in a page: each Add stores one new object, announces it once
 *  (`objectAdded`), emits `accepted()` and clears the form for the next one. Add mode in a
 *  dialog and modify mode end with `accepted()` or `close()`. A modify form holds the
 *  stored id of its object and fetches it again when it writes: an object removed
 *  meanwhile is reported and nothing is written. Every refusal leaves the form as the user
 *  left it. */
class KELVORObjectModifier : public QWidget
{
    Q_OBJECT

public:
    /** Add mode. p_ownerID: for a payment, the customer's list position (-1 none). */
    KELVORObjectModifier(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_owner, int p_ownerID,
                         bool p_embedded);
    /** Modify mode for the object at that position of the campaign's list of the type. */
    KELVORObjectModifier(KELVOR::ObjectType p_type, unsigned int p_objectNumber, KELVOR::Campaign *p_campaign,
                         QWidget *p_owner);
    /** Modify mode on the currency (owned by the caller): OK writes into it, saves nothing. */
    KELVORObjectModifier(KELVOR::Currency *p_currency, KELVOR::Campaign *p_campaign, QWidget *p_owner);
    ~KELVORObjectModifier() override;

    KELVOR::ObjectType type() const { return m_pool.type; }
    bool isModifyMode() const { return m_pool.modifyMode; }
    /** The stored id of the edited object, or of the last object added (0: none yet). */
    quint32 objectId() const { return m_pool.modifyMode ? m_pool.objectId : m_lastAdded; }
    /** The stored ids of what the last add stored (one per payment row for payments). */
    QList<quint32> addedIds() const { return m_added; }

    /** Refills the lists of campaign objects (categories, suppliers, taxes...). */
    void reloadChoices();
    void setSeparatorVisible(bool p_visible);
    /** The checks of the type; true when the add or modification may go on. */
    bool checkInput();
    /** The field the cursor starts in: the name where the form has one that may be
     *  changed, else the first field it shows; null for a form without fields. */
    QWidget *firstField() const;
    /** Puts the cursor in the first field; a window that hosts the form calls it before
     *  it is shown, and `clear()` does. */
    void focusFirstField();

public Q_SLOTS:
    void add();
    void clear();
    void modify();
    void modifyLoginInfos();
    void modifyLocation();
    void changePassword();
    void modifyPicture();
    void modifyPermissions();
    void modifyPOSButton();
    void selectDonator();
    void updateConversionLabel();
    void updatePaymentCount(int p_count);
    void updateUsername();

Q_SIGNALS:
    void accepted();
    void close();

protected:
    void showEvent(QShowEvent *p_event) override;
    /** Return or keypad Enter that a field leaves presses the form's OK (Add in add mode),
     *  wherever the form stands: in its own dialog, on a page, in a window of objects. */
    void keyPressEvent(QKeyEvent *p_event) override;

private:
    void init(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign, QWidget *p_owner);
    void createUI();
    /** The mode buttons (Add, OK...) after every field in Tab order. */
    void modeButtonsLast();
    void loadObject();
    void fillChoices(bool p_reload);
    /** The server told that a change of the form whose answer was lost is stored whole:
     *  the form ends as after a stored Add or OK; p_id the object it stored. */
    void storedAfterAll(quint32 p_id);

    /** Enables the buttons whose sub-dialogs the program has, and the boxes whose work the
     *  person has the right for. */
    void updateActions();
    QWidget *dialogParent() const;

    EditorPool m_pool;
    const EditorType *m_type = nullptr;
    bool m_embedded = false;
    quint32 m_lastAdded = 0;
    QList<quint32> m_added;
};
