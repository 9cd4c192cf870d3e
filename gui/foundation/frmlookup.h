#pragma once
#include "campaign/enumerations.h"
#include "foundation/kelvordialog.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** Asks the user to pick one object of the type: a modal lookup with a filter field, a
 *  category box (customers, vendors, products, PLUs) and a status box (those with an
 *  activity or a delivery status). Returns the chosen object (owned by the campaign), or
 *  null when the user cancels or the type has no list (currencies, 17). When an object is
 *  chosen and `p_chosen` is not null, its position in the campaign's list of its type is
 *  written there.
 *
 *  `p_status` 0 leaves the status box free; another value selects that entry (1: active or
 *  delivered) and locks the box. `p_allowNew` enables the New button. The fourth argument
 *  is not used. */
KELVOR::CampaignObject *lookupObject(KELVOR::ObjectType p_type, KELVOR::Campaign *p_campaign,
                                     QWidget *p_parent, int, int p_status, int *p_chosen, bool p_allowNew);

/** The lookup window. Every change of the filter text, the category or the status lists the
 *  objects again; the current entry follows the chosen object while it stays listed, else
 *  the first entry becomes current. OK, Return, Enter or a double click choose the current
 *  entry (nothing happens without one); Cancel and Escape reject. */
class frmLookup : public KELVORDialog
{
    Q_OBJECT
public:
    /** `p_chosen` (not null) receives the chosen position on accept; the campaign is not
     *  owned. */
    frmLookup(KELVOR::ObjectType p_type, int *p_chosen, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);

    void setAddEnabled(bool p_enabled);
    bool isAddEnabled() const;
    /** Selects that status entry and disables the box and its reset button. */
    void lockStatus(int p_entry);
    void unlockStatus();
    /** Refills the category box: "All Categories", then every category of the type by
     *  position, active or not. */
    void loadCategories();

    /** The positions of the listed objects, entry by entry. */
    const QList<int> &positions() const { return m_positions; }
    QLineEdit *filterField() const { return m_filter; }
    QComboBox *categoryBox() const { return m_category; }
    QComboBox *statusBox() const { return m_status; }
    QListWidget *resultList() const { return m_results; }
    QPushButton *newButton() const { return m_new; }

    /** Whether the type shows a category row, a status row. */
    static bool hasCategoryRow(KELVOR::ObjectType p_type);
    static bool hasStatusRow(KELVOR::ObjectType p_type);

public Q_SLOTS:
    void reloadItems();
    void accept() override;
    void resetCat();
    void resetStatus();
    /** Payments cannot be added here: the refusal is shown. The add forms of the other types
     *  are not part of the program yet; their New button stays hidden. */
    void addObject();

protected:
    /** Up and Down move the current entry while the focus is in the filter field. */
    void keyReleaseEvent(QKeyEvent *p_event) override;
    bool eventFilter(QObject *p_watched, QEvent *p_event) override;

private:
    /** Moves the current entry up or down by one; false when it cannot (no current entry,
     *  first or last reached, another key, or the list has the focus). */
    bool moveCurrent(int p_key);
    void createUI();

    QLineEdit *m_filter;
    QComboBox *m_category;
    QPushButton *m_categoryReset;
    QComboBox *m_status;
    QPushButton *m_statusReset;
    QPushButton *m_new;
    QListWidget *m_results;
    QList<int> m_positions;
    const KELVOR::ObjectType m_type;
    int *m_chosen;
    KELVOR::Campaign *m_campaign;
};
