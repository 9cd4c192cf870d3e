#include "exchange/importcreator.h"

#include "foundation/changenoticepause.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/donator.h"
#include "people/vendor.h"
#include "people/vendorcat.h"
#include "storage/campaigndatabase.h"
#include "storage/sqltransaction.h"

#include <QSignalBlocker>

using KELVOR::ObjectType;
using KELVOR::TypeID;

namespace {

KELVOR::Location contactOf(const ImportRow &p_row)
{
    KELVOR::Location location;
    location.setPhone(p_row.phone);
    location.setEmail(p_row.email);
    return location;
}

/** Gives a new customer or vendor the row's values, in the order the rows are stored. */
template <class Person> void fillPerson(Person &p_person, const ImportRow &p_row)
{
    p_person.setSex(p_row.sex);
    p_person.setSpecificID(p_row.code);
    // No password: the login cannot be used before one is set.
    KELVOR::LoginInfos login;
    login.setLogin(p_row.username);
    p_person.setLoginInfos(login);
    p_person.setLocation(contactOf(p_row));
    p_person.save();
}

} // namespace

ImportCreator::ImportCreator(KELVOR::Campaign &p_campaign, ObjectType p_type, quint32 p_defaultCategory)
    : m_campaign(p_campaign), m_type(p_type), m_defaultCategory(p_defaultCategory)
{
}

bool ImportCreator::createOne(const ImportRow &p_row)
{
    const quint32 category = p_row.categoryCode.isEmpty() ? m_defaultCategory : p_row.categoryId;
    if (m_type == ObjectType::Customer) {
        KELVOR::Customer *customer = m_campaign.addCustomer(
            p_row.name, p_row.firstName, m_campaign.getCustomerCat(category, TypeID::ById), QString());
        if (customer)
            fillPerson(*customer, p_row);
        return customer;
    }
    if (m_type == ObjectType::Vendor) {
        KELVOR::Vendor *vendor = m_campaign.addVendor(p_row.name, p_row.firstName,
                                                      m_campaign.getVendorCat(category, TypeID::ById), QString());
        if (vendor)
            fillPerson(*vendor, p_row);
        return vendor;
    }
    KELVOR::Donator *donator = m_campaign.addDonator(p_row.name, p_row.firstName, QString());
    if (!donator)
        return false;
    donator->setLocation(contactOf(p_row));
    donator->setSex(p_row.sex);
    donator->save();
    return true;
}

ImportCreator::Result ImportCreator::create(const QList<ImportRow> &p_rows)
{
    Result result;
    {
        ChangeNoticePause pause(m_campaign);
        // Each save announces its object; the batch is announced once, below.
        const QSignalBlocker quiet(&m_campaign);
        KELVOR::CampaignDatabase *database = m_campaign.getDatabase();
        KELVOR::SqlTransaction transaction(database);
        for (const ImportRow &row : p_rows) {
            if (!createOne(row)) {
                result.refusedRow = row.row;
                break;
            }
            ++result.created;
        }
        if (database && !transaction.commit())
            result.storageError = m_campaign.getLastDBError();
    }
    if (result.created > 0)
        m_campaign.sendSignal_objectAdded(m_type);
    return result;
}
