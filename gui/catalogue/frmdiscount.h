#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include "campaign/enumerations.h"

#include <memory>
#include <optional>

class CodeEdit;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTextEdit;
class StoreCheck;

namespace KELVOR {
class Discount;
}

/** Edits one discount: code, name, status, description, point-of-sale button, password,
 *  expiration date, conditions, actions and triggers; the application type is shown only.
 *
 *  Everything works on a working copy of the editor's own; the stored discount (fetched
 *  again by its id) or a new one receives the copy's state only when OK passes every
 *  check. A discount that has gone meanwhile, or a new one the campaign refuses, is
 *  reported and the editor stays open with its copy. Cancel, Escape and closing the window
 *  leave the campaign as it was. Passwords stay digests: a new one is set from what is
 *  typed, the stored one is carried as it is stored. */
class frmDiscount : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    /** The stored discount of that id. */
    frmDiscount(quint32 p_discountId, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    /** A new discount of that application type. */
    frmDiscount(KELVOR::DiscountApplicationType p_type, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~frmDiscount() override;

    /** The stored id of the discount once OK stored it, 0 before. */
    quint32 discountId() const { return m_storedId; }
    /** "id": the discount's stored id. */
    QVariantMap answer() const override;
    /** The working copy, as the editor shows it. */
    const KELVOR::Discount &workingCopy() const { return *m_working; }

    // The choosers the editor asks with; `*p_ok` tells whether the person chose.
    static KELVOR::DiscountType askActionType(QWidget *p_parent, bool *p_ok);
    static KELVOR::DiscountConditionType askConditionType(QWidget *p_parent, bool *p_ok);

public Q_SLOTS:
    void addCondition();
    void addAction();
    void removeCondition();
    void removeAction();
    void setPOSButton();
    /** Asks the password twice; equal entries become the working copy's password. */
    void setPassword();
    void showTriggers();
    void accept() override;

private:
    frmDiscount(std::unique_ptr<KELVOR::Discount> p_working, bool p_modify, KELVOR::Campaign *p_campaign,
                QWidget *p_parent);

    void createUI();
    void createGeneralBox(QGroupBox *p_box);
    void loadDiscount();
    void reloadTables();
    /** Asks before removing the current row of the table. */
    void removeRow(QTableWidget *p_table, const QString &p_title, const QString &p_question, const QString &p_error,
                   bool (KELVOR::Discount::*p_remove)(uint));
    bool checksPass();
    void inform(const QString &p_title, const QString &p_text);
    /** The fields into the working copy. */
    void takeFields();
    /** The working copy into the discount, its code its formatted id when none was typed. */
    void writeInto(KELVOR::Discount &p_discount) const;
    /** Adds the discount of the working copy, with all of it, in one change; false when
     *  refused. */
    bool addWhole();

    std::unique_ptr<KELVOR::Discount> m_working;
    const bool m_modify;
    quint32 m_storedId = 0;
    /** Modify mode: the revision of the stored discount the entries started from (a shared
     *  campaign's server refuses a change of one changed since). */
    quint64 m_startedFrom = 0;
    KELVOR::Campaign *m_campaign;

    QSplitter *m_mainSplitter = nullptr;
    QSplitter *m_bottomSplitter = nullptr;
    CodeEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_status = nullptr;
    QLabel *m_typeLabel = nullptr;
    QPushButton *m_btnPOSButton = nullptr;
    QPushButton *m_btnTriggers = nullptr;
    QTextEdit *m_description = nullptr;
    QGroupBox *m_passwordBox = nullptr;
    QPushButton *m_btnSetPassword = nullptr;
    QGroupBox *m_expirationBox = nullptr;
    QDateEdit *m_expirationDate = nullptr;
    QTableWidget *m_conditions = nullptr;
    QTableWidget *m_actions = nullptr;
    QPushButton *m_btnAddCondition = nullptr;
    QPushButton *m_btnRemoveCondition = nullptr;
    QPushButton *m_btnAddAction = nullptr;
    QPushButton *m_btnRemoveAction = nullptr;
};
