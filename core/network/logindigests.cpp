/*
 * Handles the password text in both directions: writeBlanked() empties it in a copy on the way
 * out, and keepStored() puts the stored one back into a received object that came without it. Both
 * go through asPerson(), which picks the concrete class from the object type and passes over types
 * without a login.
 */
#include "network/logindigests.h"

#include "campaign/logininfos.h"
#include "network/sharingprotocol.h"
#include "people/customer.h"
#include "people/user.h"
#include "people/vendor.h"

#include <memory>

namespace KELVOR {

namespace {

/** Calls p_do with the object as the class of its type, for the types that carry a login. */
template <class Object, class Do> bool asPerson(ObjectType p_type, Object *p_object, Do p_do)
{
    using Customers = std::conditional_t<std::is_const_v<Object>, const Customer, Customer>;
    using Vendors = std::conditional_t<std::is_const_v<Object>, const Vendor, Vendor>;
    using Users = std::conditional_t<std::is_const_v<Object>, const User, User>;
    // The casts rely on p_type alone, so it must match the object's real class; the aliases above
    // carry the constness of Object over to that class.
    switch (p_type) {
    case ObjectType::Customer: p_do(static_cast<Customers *>(p_object)); return true;
    case ObjectType::Vendor: p_do(static_cast<Vendors *>(p_object)); return true;
    case ObjectType::User: p_do(static_cast<Users *>(p_object)); return true;
    default: return false;
    }
}

} // namespace

bool LoginDigests::carried(ObjectType p_type)
{
    // Has to name the same types as the switch in asPerson().
    return p_type == ObjectType::Customer || p_type == ObjectType::Vendor || p_type == ObjectType::User;
}

void LoginDigests::writeBlanked(QDataStream &p_stream, ObjectType p_type, const CampaignObject *p_object)
{
    if (!p_object)
        return;
    const bool person = asPerson(p_type, p_object, [&](auto *p_person) {
        // The blanking is done on a copy because the object passed in must keep its digest.
        auto copy = std::make_unique<std::remove_const_t<std::remove_pointer_t<decltype(p_person)>>>(*p_person);
        LoginInfos login = *copy->getLoginInfos();
        login.setPassword(QString());
        copy->setLoginInfos(login);
        writeObjectToStream(p_stream, p_type, copy.get());
    });
    if (!person)
        writeObjectToStream(p_stream, p_type, p_object);
}

void LoginDigests::keepStored(ObjectType p_type, CampaignObject *p_received, const CampaignObject *p_stored)
{
    if (!p_received || !p_stored)
        return;
    asPerson(p_type, p_received, [&](auto *p_person) {
        using Person = std::remove_pointer_t<decltype(p_person)>;
        // A text that is not empty is a new password and replaces the stored one.
        if (!p_person->getLoginInfos()->getPassword().isEmpty())
            return;
        // Starting from the received login keeps its other fields as sent; only the password text
        // comes from p_stored, which must be of the same type.
        LoginInfos login = *p_person->getLoginInfos();
        login.setPassword(static_cast<const Person *>(p_stored)->getLoginInfos()->getPassword());
        p_person->setLoginInfos(login);
    });
}

} // namespace KELVOR
