/*
 * Turns the Field values and box numbers used by the type declarations into widgets, ids and
 * campaign objects. A choice box and its id list run in parallel, entry n standing for id n, so a
 * change to one must be matched in the other. Objects are looked up by stored id at each call and
 * not kept as pointers.
 */
#include "editing/editorpool.h"

#include "foundation/amountedit.h"
#include "foundation/choiceentries.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

using namespace KELVOR;

QWidget *EditorPool::widget(Field p_field) const
{
    const int field = int(p_field);
    // The ranges rely on the enum's order: Line3 minus Line1 is 2, the index of the third line
    // edit. Members of a group must stay consecutive.
    if (p_field >= Field::Line1 && p_field <= Field::Line5)
        return lineEdit.at(size_t(field - int(Field::Line1)));
    if (p_field >= Field::Choice1 && p_field <= Field::Choice4)
        return choice.at(size_t(field - int(Field::Choice1)));
    if (p_field >= Field::Amount1 && p_field <= Field::Amount5)
        return amount.at(size_t(field - int(Field::Amount1)));
    if (p_field == Field::Check1 || p_field == Field::Check2)
        return check.at(size_t(field - int(Field::Check1)));
    switch (p_field) {
    case Field::Info: return infoLabel;
    case Field::Text1: return textEdit1;
    case Field::Taxes: return taxList;
    case Field::Date: return dateEdit;
    case Field::Spin: return spinBox;
    case Field::Tabs: return tabWidget;
    default: return nullptr;
    }
}

quint32 EditorPool::chosenId(int p_choice, int p_idList) const
{
    const int index = choice.at(size_t(p_choice))->currentIndex();
    const QList<quint32> &ids = idList.at(size_t(p_idList));
    // With three ids, index 3 or an empty selection (-1) gives 0.
    return index >= 0 && index < ids.size() ? ids.at(index) : 0;
}

CampaignObject *EditorPool::chosen(ObjectType p_type, int p_choice, int p_idList) const
{
    return byId(p_type, chosenId(p_choice, p_idList));
}

void EditorPool::selectReferenced(int p_choice, int p_idList, const CampaignObject *p_object)
{
    if (!p_object)
        return;
    QComboBox *box = choice.at(size_t(p_choice));
    QList<quint32> &ids = idList[size_t(p_idList)];
    const qsizetype index = ids.indexOf(p_object->getId());
    // An id whose position lies beyond the box's entries cannot be selected and is treated as
    // absent.
    if (index >= 0 && index < box->count()) {
        box->setCurrentIndex(int(index));
        return;
    }
    // The box lists active objects: an inactive one the object refers to is shown too, so
    // that saving keeps it.
    ChoiceEntries::addApart(box, *p_object, p_object->getName());
    // Keeps the two in step: with three entries and three ids, the new object gets index 3 in
    // both.
    ids.append(p_object->getId());
    box->setCurrentIndex(box->count() - 1);
}

CampaignObject *EditorPool::byId(ObjectType p_type, quint32 p_id) const
{
    // The id 0 means no object, so the campaign is not asked for it.
    return p_id == 0 || !campaign ? nullptr : campaign->getObject(p_type, p_id, TypeID::ById);
}
