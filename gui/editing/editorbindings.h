/*
 * Turns getters and setters, given as member pointers or fixed by name, into pairs of functions
 * that work on an EditorPool and an object. The lambdas built here capture field and list numbers,
 * types and member pointers, but no widget or object; those come in with each call, so one binding
 * can serve many objects. The pool's widgets, id lists and records are the shared state: a load
 * fills them, and a store writes back what they hold at that time.
 */
#pragma once
#include "editing/editortype.h"

#include "foundation/amountedit.h"

#include "campaign/campaign.h"
#include "campaign/campaignobject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTextEdit>

#include <functional>

// How the declarations bind a field to the getter and setter of the edited object. Each
// helper gives the load (object into field) and the store (field into object) of one field.
namespace Bind {

// A static_cast checks nothing at run time, so T must be the real type of the object or a base of
// it. The const overload keeps a load from calling a setter that changes the object.
template <class T> const T *as(const KELVOR::CampaignObject *p_object) { return static_cast<const T *>(p_object); }
template <class T> T *as(KELVOR::CampaignObject *p_object) { return static_cast<T *>(p_object); }

// The field must be one whose widget in the pool really is a QLineEdit; the same holds for
// amount() with an AmountEdit.
inline QLineEdit *line(const EditorPool &p_pool, Field p_field) { return static_cast<QLineEdit *>(p_pool.widget(p_field)); }
inline AmountEdit *amount(const EditorPool &p_pool, Field p_field)
{
    return static_cast<AmountEdit *>(p_pool.widget(p_field));
}
inline QComboBox *choice(const EditorPool &p_pool, int p_choice) { return p_pool.choice.at(size_t(p_choice)); }

/** The name (Name :, lineEdit1). */
Binding name();
/** The information text, as plain text. */
Binding informations();
/** The picture record. */
Binding picture();

// Owner is deduced from the member pointers, while T has to be written out. For a getter that T
// inherits from a base B, the pointer belongs to B, so Owner becomes B. Getter and setter must be
// declared in the same class, or the deduction fails.
template <class T, class Owner>
Binding text(Field p_field, QString (Owner::*p_get)() const, void (Owner::*p_set)(const QString &))
{
    return {[p_field, p_get](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                line(p_pool, p_field)->setText((as<T>(p_object)->*p_get)());
            },
            [p_field, p_set](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                (as<T>(p_object)->*p_set)(line(p_pool, p_field)->text());
            }};
}

/** A code field: shows the formatted id, so a code is always shown; stores its text. */
template <class T> Binding code(Field p_field)
{
    return {[p_field](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                line(p_pool, p_field)->setText(p_object->getFormattedId());
            },
            [p_field](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                // The text goes back as the specific id, even when the load filled the field with
                // a formatted id that the user never touched.
                as<T>(p_object)->setSpecificID(line(p_pool, p_field)->text());
            }};
}

/** The choice index is the activity status (0 active). */
template <class T> Binding status(int p_choice)
{
    return {[p_choice](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                choice(p_pool, p_choice)->setCurrentIndex(KELVOR::statusToInt(as<T>(p_object)->isActive()));
            },
            [p_choice](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                // currentIndex() is -1 when nothing is selected. qMax makes that 0, which is
                // active; the conversion to unsigned alone would turn it into 4294967295.
                as<T>(p_object)->setStatus(KELVOR::intToStatus(unsigned(qMax(0, choice(p_pool, p_choice)->currentIndex()))));
            }};
}

template <class T> Binding sex(int p_choice)
{
    return {[p_choice](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                choice(p_pool, p_choice)->setCurrentIndex(KELVOR::sexToInt(as<T>(p_object)->getSex()));
            },
            [p_choice](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                // No selection counts as index 0 here too, so the conversion never sees a negative
                // number.
                as<T>(p_object)->setSex(KELVOR::intToSex(unsigned(qMax(0, choice(p_pool, p_choice)->currentIndex()))));
            }};
}

template <class T, class Owner>
Binding money(Field p_field, KELVOR::Amount (Owner::*p_get)() const, void (Owner::*p_set)(const KELVOR::Amount &))
{
    return {[p_field, p_get](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                amount(p_pool, p_field)->setAmount((as<T>(p_object)->*p_get)());
            },
            [p_field, p_set](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                (as<T>(p_object)->*p_set)(amount(p_pool, p_field)->amount());
            }};
}

// Uses the same widget class as money(), but through its quantity pair; load and store must stay
// on the same pair.
template <class T>
Binding quantity(Field p_field, KELVOR::Quantity (T::*p_get)() const, void (T::*p_set)(const KELVOR::Quantity &))
{
    return {[p_field, p_get](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                amount(p_pool, p_field)->setQuantity((as<T>(p_object)->*p_get)());
            },
            [p_field, p_set](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                (as<T>(p_object)->*p_set)(amount(p_pool, p_field)->quantity());
            }};
}

// No field is passed because the pool has a single dateEdit. Two date bindings in one editor would
// share it, and the second load would replace the date shown by the first.
template <class T, class Owner>
Binding date(QDate (Owner::*p_get)() const, void (Owner::*p_set)(const QDate &))
{
    return {[p_get](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                p_pool.dateEdit->setDate((as<T>(p_object)->*p_get)());
            },
            [p_set](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                (as<T>(p_object)->*p_set)(p_pool.dateEdit->date());
            }};
}

template <class T> Binding checked(Field p_field, bool (T::*p_get)() const, void (T::*p_set)(bool))
{
    // The field must name a QCheckBox, as the cast does not test it.
    return {[p_field, p_get](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                static_cast<QCheckBox *>(p_pool.widget(p_field))->setChecked((as<T>(p_object)->*p_get)());
            },
            [p_field, p_set](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                (as<T>(p_object)->*p_set)(static_cast<QCheckBox *>(p_pool.widget(p_field))->isChecked());
            }};
}

/** A choice box of campaign objects the object refers to. Loading selects the referenced
 *  one (adding it when inactive); storing sets the chosen one, and keeps the reference
 *  when nothing is chosen. */
template <class T, class Ref, class Getter, class Setter>
Binding reference(int p_choice, int p_idList, KELVOR::ObjectType p_refType, Getter p_get, Setter p_set)
{
    return {[p_choice, p_idList, p_get](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                // std::invoke accepts a member pointer as well as a lambda that takes the object,
                // so either can be given as getter or setter.
                p_pool.selectReferenced(p_choice, p_idList, std::invoke(p_get, as<T>(p_object)));
            },
            [p_choice, p_idList, p_refType, p_set](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                // Ref and p_refType must name the same type: chosen() looks up by p_refType, and
                // the cast to Ref relies on it.
                if (const auto *chosen = static_cast<const Ref *>(p_pool.chosen(p_refType, p_choice, p_idList)))
                    std::invoke(p_set, as<T>(p_object), chosen);
            }};
}

/** The tax list: a row is checked when the object carries its tax; storing replaces the
 *  object's taxes by the checked ones. */
template <class T> Binding taxes(int p_idList)
{
    return {[p_idList](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                const QList<quint32> &ids = p_pool.idList.at(size_t(p_idList));
                // Row n of the list and entry n of the ids stand for the same tax. The loop stops
                // at the shorter of the two: with three rows and two ids, the third row keeps its
                // state.
                for (int row = 0; row < p_pool.taxList->count() && row < ids.size(); ++row)
                    p_pool.taxList->item(row)->setCheckState(as<T>(p_object)->taxIsApplicable(ids.at(row)) ? Qt::Checked
                                                                                                           : Qt::Unchecked);
            },
            [p_idList](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                T *object = as<T>(p_object);
                // The loop below only adds, so clearing first is what makes unchecking a tax take
                // effect. With ids 4, 9 and 12 and the first and last rows checked, the object
                // ends up with 4 and 12.
                object->removeAllTaxes();
                const QList<quint32> &ids = p_pool.idList.at(size_t(p_idList));
                for (int row = 0; row < p_pool.taxList->count() && row < ids.size(); ++row) {
                    if (p_pool.taxList->item(row)->checkState() == Qt::Checked)
                        object->addTax(ids.at(row));
                }
            }};
}

template <class T> Binding location()
{
    return {[](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                // The getter must return a valid pointer, since it is dereferenced. Changes made
                // to the pool's location reach the object only through the store.
                p_pool.location = *as<T>(p_object)->getLocation();
            },
            [](EditorPool &p_pool, KELVOR::CampaignObject *p_object) { as<T>(p_object)->setLocation(p_pool.location); }};
}

template <class T> Binding loginInfos()
{
    return {[](EditorPool &p_pool, const KELVOR::CampaignObject *p_object) {
                // Works like location(): the pool holds the login record while it is edited, and
                // the getter must not return null.
                p_pool.loginInfos = *as<T>(p_object)->getLoginInfos();
            },
            [](EditorPool &p_pool, KELVOR::CampaignObject *p_object) {
                as<T>(p_object)->setLoginInfos(p_pool.loginInfos);
            }};
}

/** Only a load, or only a store. */
inline Binding loadOnly(std::function<void(EditorPool &, const KELVOR::CampaignObject *)> p_load)
{
    // The missing half is null, so code that runs a binding has to test each half before calling
    // it.
    return {std::move(p_load), nullptr};
}
inline Binding storeOnly(std::function<void(EditorPool &, KELVOR::CampaignObject *)> p_store)
{
    return {nullptr, std::move(p_store)};
}

} // namespace Bind
