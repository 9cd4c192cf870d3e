// The object editor's declarations of people: customers, vendors, donators, suppliers and
// users.
#include "editing/editorbindings.h"
#include "editing/editorcheck.h"
#include "editing/editortype.h"

#include "foundation/prompt.h"

#include "campaign/campaign.h"
#include "campaign/utilities.h"
#include <QCoreApplication>
#include <QPushButton>
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donator.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"
#include "people/vendorcat.h"

using namespace KELVOR;
using namespace Rules;
using Reload = ChoiceList::Reload;

namespace {

/** A login name typed for a new person, or changed for an existing one, that another
 *  user, customer or vendor already has. */
bool loginTaken(const EditorPool &p_pool, const QString &p_login, const LoginInfos *(*p_current)(const CampaignObject *))
{
    // An empty login is never taken, so any number of customers or vendors can go without one. For
    // users, a separate rule refuses the empty field.
    if (p_login.isEmpty())
        return false;
    // In modify mode the object's present login is let through. Without this, pressing OK on a
    // customer whose login is still "desk1" would be refused because of that same customer; a
    // change to "desk2" goes on to the campaign-wide lookup.
    if (p_pool.modifyMode) {
        const CampaignObject *object = p_pool.object();
        if (object && p_current(object)->getLogin() == p_login)
            return false;
    }
    return p_pool.campaign->usernameExists(p_login);
}

// Lets loginTaken fetch the login of any person type through one plain function pointer. The cast
// is unchecked, so T must be the class of the object being edited.
template <class T> const LoginInfos *loginOf(const CampaignObject *p_object)
{
    return static_cast<const T *>(p_object)->getLoginInfos();
}

// The macro only marks the text; the translation is looked up when it is shown. The context passed
// to translate must therefore stay the same as the one named here.
const char *const LoginTakenText = QT_TRANSLATE_NOOP("KELVORObjectModifier",
                                                     "This username already exist. Please choose something else.");

/** Customers and vendors: one form, their own category kind and texts. */
template <class Person, class Category>
EditorType person(ObjectType p_type, ObjectType p_categoryType, int p_categoryKind, const char *p_word,
                  const char *p_codeLabel, std::array<const char *, 3> p_texts, const char *p_refused,
                  Person *(Campaign::*p_add)(const QString &, const QString &, const Category *, const QString &))
{
    EditorType type;
    type.type = p_type;
    type.word = p_word;
    // The bindings reach Choice1, Choice2 and Choice3 as choices 0, 1 and 2. A row moved to
    // another Choice field needs its index changed too, or it would read and write the wrong box.
    type.rows = {
        {p_codeLabel, Field::Line3, Modes::Both, Page::Form, Lock::Code, true, {}, Bind::code<Person>(Field::Line3)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::Name, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "First Name :"), Field::Line2, Modes::Both, Page::Form, Lock::Name,
         false, {},
         Bind::text<Person>(Field::Line2, &Person::getFirstName, &Person::setFirstName)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Category :"), Field::Choice1, Modes::Both, Page::Form, Lock::None,
         false,
         ChoiceList{p_categoryKind, 0, Reload::Keep, false},
         Bind::reference<Person, Category>(0, 0, p_categoryType, &Person::getCategory,
                                           static_cast<void (Person::*)(const Category *)>(&Person::setCategory))},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Sex :"), Field::Choice2, Modes::Both, Page::Form, Lock::None, false,
         ChoiceList{0}, Bind::sex<Person>(1)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Status :"), Field::Choice3, Modes::Both, Page::Form, Lock::None,
         false, ChoiceList{2},
         Bind::status<Person>(2)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
        {nullptr, Field::Buttons},
    };
    type.buttons = {{Action::ContactInfos}, {Action::LoginInfos}, {Action::Picture}};
    type.records = {Bind::location<Person>(), Bind::loginInfos<Person>(), Bind::picture()};
    type.rules = {
        refuseIf(empty(Field::Line1), p_texts.at(0), Field::Line1),
        refuseIf(empty(Field::Line2), p_texts.at(1), Field::Line2),
        refuseIf(noSelection(Field::Choice1), p_texts.at(2), Field::Choice1),
        codeExists(Field::Line3),
        codeInvalid(Field::Line3),
        {Modes::Both,
         [](EditorCheck &p_check) {
             // The login has no row in this form, so it is taken from the pool's login infos, and
             // a refusal points at the login button instead of a line. The || calls refuse only
             // when the login is taken.
             EditorPool &pool = p_check.pool();
             return !loginTaken(pool, pool.loginInfos.getLogin(), loginOf<Person>)
                    || p_check.refuse(QCoreApplication::translate("KELVORObjectModifier", LoginTakenText),
                                      pool.action(Action::LoginInfos));
         }},
    };
    // Both captures are by value because the function is called after person has returned;
    // references to its parameters would dangle.
    type.create = [p_categoryType, p_add](EditorPool &p_pool) -> CampaignObject * {
        const auto *category = static_cast<const Category *>(p_pool.chosen(p_categoryType, 0, 0));
        // The parentheses around campaign->*p_add are required, since a call binds tighter than
        // ->*. Only the names and the category are passed; code, sex and status are left to the
        // bindings of their rows.
        return (p_pool.campaign->*p_add)(Bind::line(p_pool, Field::Line1)->text(), Bind::line(p_pool, Field::Line2)->text(),
                                         category, QString());
    };
    type.refusedText = p_refused;
    return type;
}

// Like person, but without code, category or login. Sex and status keep Choice2 and Choice3, hence
// the indexes 1 and 2, although Choice1 has no row here.
EditorType donator()
{
    EditorType type;
    type.type = ObjectType::Donator;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Donator");
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::Name, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "First Name :"), Field::Line2, Modes::Both, Page::Form, Lock::Name,
         false, {},
         Bind::text<Donator>(Field::Line2, &Donator::getFirstName, &Donator::setFirstName)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Sex :"), Field::Choice2, Modes::Both, Page::Form, Lock::None, false,
         ChoiceList{0}, Bind::sex<Donator>(1)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Status :"), Field::Choice3, Modes::Both, Page::Form, Lock::None,
         false, ChoiceList{2},
         Bind::status<Donator>(2)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
        {nullptr, Field::Buttons},
    };
    type.buttons = {{Action::ContactInfos}, {Action::Picture}};
    type.records = {Bind::location<Donator>(), Bind::picture()};
    type.rules = {
        refuseIf(empty(Field::Line1), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the donator."),
                 Field::Line1),
        refuseIf(empty(Field::Line2),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a first name for the donator."), Field::Line2),
    };
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        return p_pool.campaign->addDonator(Bind::line(p_pool, Field::Line1)->text(), Bind::line(p_pool, Field::Line2)->text());
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create donator.");
    return type;
}

// Status sits in Choice1 here, so its binding takes index 0 where customers and donators use 2.
// Only the name is compulsory: an empty contact name passes the rules.
EditorType supplier()
{
    EditorType type;
    type.type = ObjectType::Supplier;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Supplier");
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::None, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Status :"), Field::Choice1, Modes::Both, Page::Form, Lock::None,
         false, ChoiceList{2},
         Bind::status<Supplier>(0)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Contact Name :"), Field::Line2, Modes::Both, Page::Form, Lock::None,
         false, {},
         Bind::text<Supplier>(Field::Line2, &Supplier::getContactName, &Supplier::setContactName)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
        {nullptr, Field::Buttons},
    };
    type.buttons = {{Action::ContactInfos}, {Action::Picture}};
    type.records = {Bind::location<Supplier>(), Bind::picture()};
    type.rules = {refuseIf(empty(Field::Line1),
                           QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the supplier."),
                           Field::Line1)};
    // Unlike addDonator, addSupplier is given the pool's location directly. Contact name and
    // status are not passed and depend on the bindings of their rows.
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        return p_pool.campaign->addSupplier(Bind::line(p_pool, Field::Line1)->text(), p_pool.location);
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create the supplier.");
    return type;
}

// Condition of the Permissions button when modifying. It is false without an object, and false for
// other user types, in step with the permissions record below, which acts only on TypeUser::User.
bool isUserLevel(const EditorPool &p_pool)
{
    const auto *user = static_cast<const User *>(p_pool.object());
    return user && user->getType() == TypeUser::User;
}

EditorType user()
{
    EditorType type;
    type.type = ObjectType::User;
    type.word = QT_TRANSLATE_NOOP("KELVORObjectModifier", "User");
    type.rows = {
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Name :"), Field::Line1, Modes::Both, Page::Form, Lock::None, false,
         {}, Bind::name()},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "First Name :"), Field::Line2, Modes::Both, Page::Form, Lock::None,
         false, {},
         Bind::text<User>(Field::Line2, &User::getFirstName, &User::setFirstName)},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Username :"), Field::Line3, Modes::Both, Page::Form, Lock::None,
         false, {},
         {[](EditorPool &p_pool, const CampaignObject *p_object) {
              // Shows the stored login. The write half below puts the typed name into the pool's
              // login infos, not into the user, and the first record hands those to the user. Row
              // writes must therefore come before record writes, or a changed username would be
              // lost.
              Bind::line(p_pool, Field::Line3)->setText(static_cast<const User *>(p_object)->getLoginInfos()->getLogin());
          },
          [](EditorPool &p_pool, CampaignObject *) { p_pool.loginInfos.setLogin(Bind::line(p_pool, Field::Line3)->text()); }}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Password :"), Field::Line4, Modes::Add},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Repeat password :"), Field::Line5, Modes::Add},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Type :"), Field::Choice1, Modes::Add, Page::Form, Lock::None, false,
         ChoiceList{1}},
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Additional Infos :"), Field::Text1, Modes::Modify, Page::Form,
         Lock::None, false, {}, Bind::informations()},
        {nullptr, Field::Buttons},
    };
    // Permissions is listed twice because the conditions differ: when adding there is no user to
    // test yet, while isUserLevel decides when modifying. An existing password is changed through
    // its own button, as the password rows are for adding only.
    type.buttons = {{Action::Permissions, Modes::Add},
                    {Action::ChangePassword, Modes::Modify},
                    {Action::Permissions, Modes::Modify, isUserLevel}};
    type.reactions = {{Field::Line1, Reaction::Username, Modes::Add}, {Field::Line2, Reaction::Username, Modes::Add}};
    type.records = {
        {[](EditorPool &p_pool, const CampaignObject *p_object) {
             // Takes a copy, so the user's own login infos stay untouched until the write half
             // hands the copy back. The record is limited to Modify because create builds the
             // login of a new user itself, with the typed password.
             p_pool.loginInfos = *static_cast<const User *>(p_object)->getLoginInfos();
         },
         [](EditorPool &p_pool, CampaignObject *p_object) {
             static_cast<User *>(p_object)->setLoginInfos(p_pool.loginInfos);
         },
         Modes::Modify},
        {[](EditorPool &p_pool, const CampaignObject *p_object) {
             const auto *user = static_cast<const User *>(p_object);
             if (user->getType() == TypeUser::User)
                 p_pool.permissions = *user->getPermissions();
         },
         [](EditorPool &p_pool, CampaignObject *p_object) {
             auto *user = static_cast<User *>(p_object);
             // Tested again on writing, because a new user exists only now, with the type picked
             // in Choice1. For any other type the permissions gathered in the pool are dropped.
             if (user->getType() == TypeUser::User)
                 user->setPermissions(p_pool.permissions);
         }},
    };
    type.prepare = [](EditorPool &p_pool) {
        for (Field field : {Field::Line4, Field::Line5})
            Bind::line(p_pool, field)->setEchoMode(QLineEdit::Password);
    };
    type.rules = {
        refuseIf(empty(Field::Line1), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the user."),
                 Field::Line1),
        refuseIf(empty(Field::Line2),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a first name for the user."), Field::Line2),
        refuseIf(empty(Field::Line3),
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a username for the user."), Field::Line3),
        refuseIf([](const EditorPool &p_pool) {
            // Reads the field, since the pool's login infos receive the typed name only from the
            // row's write half and may still hold the former one.
            return loginTaken(p_pool, Bind::line(p_pool, Field::Line3)->text(), loginOf<User>);
        },
                 LoginTakenText, Field::Line3),
        refuseIf(empty(Field::Line4), QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a password."),
                 Field::Line4, Modes::Add),
        refuseIf([](const EditorPool &p_pool) {
            // An exact comparison, in which case and spaces count. With "abc" typed above, an
            // empty repeat is refused; two empty fields would match, which is why the empty
            // password has its own rule.
            return Bind::line(p_pool, Field::Line4)->text() != Bind::line(p_pool, Field::Line5)->text();
        },
                 QT_TRANSLATE_NOOP("KELVORObjectModifier", "Passwords do not match."), Field::Line4, Modes::Add),
    };
    type.create = [](EditorPool &p_pool) -> CampaignObject * {
        // The campaign stores the digest of the password typed.
        LoginInfos login;
        login.setLogin(Bind::line(p_pool, Field::Line3)->text());
        login.setPassword(Bind::line(p_pool, Field::Line4)->text());
        // With nothing chosen currentIndex is -1, and qMax makes it 0 before the cast, which would
        // otherwise give 4294967295. The list position serves as the number of the user type, so
        // the list must follow the order intToTypeUser expects.
        return p_pool.campaign->addUser(Bind::line(p_pool, Field::Line1)->text(), Bind::line(p_pool, Field::Line2)->text(),
                                        login, intToTypeUser(unsigned(qMax(0, Bind::choice(p_pool, 0)->currentIndex()))));
    };
    type.refusedText = QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create the user.");
    type.followUp = [](EditorPool &p_pool, CampaignObject *p_object) {
        // The campaign's first user: from now on everybody logs in, its maker first, who
        // would otherwise lose every right of a campaign without users.
        Campaign *campaign = p_pool.campaign;
        // Goes on only when the new user is the sole one and neither a user nor a vendor is logged
        // in; an id of 0 or more means that somebody is.
        if (campaign->getNumberOfUsers() != 1 || campaign->getCurrentUserId() >= 0 || campaign->getCurrentVendorId() >= 0)
            return;
        auto *user = static_cast<User *>(p_object);
        // Needs the password as typed, so it must run before the form is cleared. If the login
        // fails the user stays in the campaign, and no message claims a login.
        if (!campaign->loginUser(user, Bind::line(p_pool, Field::Line4)->text()))
            return;
        Prompt::ask(p_pool.owner, QMessageBox::Information, QCoreApplication::translate("KELVORObjectModifier", "First User"),
                    QCoreApplication::translate("KELVORObjectModifier",
                                                "%1 is the campaign's first user: from now on, only a user who logs in "
                                                "may change the campaign. You are now logged in as %1.")
                        .arg(user->getLoginInfos()->getLogin()),
                    QMessageBox::Ok);
    };
    return type;
}

} // namespace

// Each text is wrapped in QT_TRANSLATE_NOOP at the call, because the translation tools collect
// literals inside the macro, not values that reach person as parameters.
void addPeopleEditors(QList<EditorType> &p_types)
{
    // Class, object type, category type and add method must belong together: person casts the
    // edited object to Customer and the chosen one to CustomerCat without a check.
    p_types << person<Customer, CustomerCat>(
        ObjectType::Customer, ObjectType::CustomerCat, 9, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Customer"),
        QT_TRANSLATE_NOOP("KELVORObjectModifier", "Customer Code :"),
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the customer."),
         QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a first name for the customer."),
         QT_TRANSLATE_NOOP("KELVORObjectModifier", "You need to choose a category for the customer.")},
        QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create customer."), &Campaign::addCustomer);
    // The three texts are picked by position in person's rules: 0 for the name, 1 for the first
    // name, 2 for the category.
    p_types << person<Vendor, VendorCat>(
        ObjectType::Vendor, ObjectType::VendorCat, 10, QT_TRANSLATE_NOOP("KELVORObjectModifier", "Vendor"),
        QT_TRANSLATE_NOOP("KELVORObjectModifier", "Vendor Code :"),
        {QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a name for the vendor."),
         QT_TRANSLATE_NOOP("KELVORObjectModifier", "Please enter a first name for the vendor."),
         QT_TRANSLATE_NOOP("KELVORObjectModifier", "You need to choose a category for the vendor.")},
        QT_TRANSLATE_NOOP("KELVORObjectModifier", "Error - Unable to create vendor."), &Campaign::addVendor);
    p_types << donator() << supplier() << user();
}
