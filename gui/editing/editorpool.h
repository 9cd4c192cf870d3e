#pragma once
#include "campaign/enumerations.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "catalogue/posbuttoncontent.h"
#include "people/permissions.h"

#include <QImage>
#include <QList>

#include <array>
#include <optional>

class AmountEdit;
class PaymentWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QWidget;

namespace KELVOR {
class Campaign;
class CampaignObject;
} // namespace KELVOR

/** The fields of the object editor form that a type places, by the name of the widget
 *  that holds them (`Field::Line1` is "lineEdit1"). */
enum class Field {
    Info,
    Line1, Line2, Line3, Line4, Line5,
    Text1,
    Choice1, Choice2, Choice3, Choice4,
    Taxes,
    Amount1, Amount2, Amount3, Amount4, Amount5,
    Check1, Check2,
    Date,
    Spin,
    Tabs,
    /** The row of the type's action buttons. */
    Buttons
};

/** The action buttons of the form. */
enum class Action { ContactInfos, LoginInfos, ChangePassword, Picture, Permissions, SelectWho, POSButton };

/** The widgets every object editor form is made of (each type places some of them) and
 *  the records it edits beside its visible fields: what the type declarations read and
 *  write. All widgets belong to the form. Id lists hold the stored ids of the objects the
 *  entries of a choice box (or the rows of the tax list) stand for. */
struct EditorPool
{
    KELVOR::Campaign *campaign = nullptr;
    KELVOR::ObjectType type = KELVOR::ObjectType::Customer;
    bool modifyMode = false;
    /** Modify mode: the stored id of the edited object. */
    quint32 objectId = 0;
    /** Modify mode: the revision of the object the form's entries started from (a shared
     *  campaign's server refuses a change of an object changed since). */
    quint64 startedFrom = 0;
    /** An object edited in place, outside the campaign's lists (the currency). */
    KELVOR::CampaignObject *fixedObject = nullptr;
    /** The parent of the boxes and sub-dialogs the form opens. */
    QWidget *owner = nullptr;
    /** The stored id of the customer whose payments are added or modified, or of the giver
     *  of a donation (a donator, or a customer when `ownerIsDonator` is false); 0: none. */
    quint32 ownerId = 0;
    bool ownerIsDonator = true;

    QLabel *infoLabel = nullptr;
    std::array<QLineEdit *, 5> lineEdit{};
    QTextEdit *textEdit1 = nullptr;
    std::array<QComboBox *, 4> choice{};
    QListWidget *taxList = nullptr;
    std::array<AmountEdit *, 5> amount{};
    std::array<QCheckBox *, 2> check{};
    QDateEdit *dateEdit = nullptr;
    QSpinBox *spinBox = nullptr;
    std::array<PaymentWidget *, 4> paymentRow{};
    QTabWidget *tabWidget = nullptr;
    QFrame *separator = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClearCancel = nullptr;
    QPushButton *btnCancel = nullptr;
    std::array<QPushButton *, 7> actions{};
    std::array<QList<quint32>, 4> idList;

    KELVOR::Location location;
    KELVOR::LoginInfos loginInfos;
    KELVOR::Permissions permissions;
    KELVOR::POSButtonContent posButton;
    QImage picture;

    QWidget *widget(Field p_field) const;
    QPushButton *action(Action p_action) const { return actions.at(size_t(p_action)); }

    /** The stored id at the box's current index in its id list; 0 when nothing (or an
     *  entry without id) is chosen. */
    quint32 chosenId(int p_choice, int p_idList) const;
    /** The object of the type chosen in the box; null when none is or it is gone. */
    KELVOR::CampaignObject *chosen(KELVOR::ObjectType p_type, int p_choice, int p_idList) const;
    /** Selects the entry of the object; an inactive one (absent from the box, which lists
     *  active objects) is appended first. A null object changes nothing. */
    void selectReferenced(int p_choice, int p_idList, const KELVOR::CampaignObject *p_object);

    /** The object of the type with that stored id; null when the campaign lost it. */
    KELVOR::CampaignObject *byId(KELVOR::ObjectType p_type, quint32 p_id) const;
    /** The edited object, fetched again by its stored id; null when it is gone. */
    KELVOR::CampaignObject *object() const { return fixedObject ? fixedObject : byId(type, objectId); }
};
