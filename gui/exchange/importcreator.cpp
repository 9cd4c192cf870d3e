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
}

/** Stores the object's values; false only when its database refused them (a save says
 *  nothing of a file or shared campaign, which holds them already). */
bool store(const KELVOR::CampaignObject &p_object, const KELVOR::Campaign &p_campaign)
{
    return p_object.save() || !p_campaign.getDatabase();
}

} // namespace

ImportCreator::ImportCreator(KELVOR::Campaign &p_campaign, ObjectType p_type, quint32 p_defaultCategory)
    : m_campaign(p_campaign), m_type(p_type), m_defaultCategory(p_defaultCategory)
{
}

bool ImportCreator::createOne(const ImportRow &p_row, QList<quint32> &p_made)
{
    const quint32 category = p_row.categoryCode.isEmpty() ? m_defaultCategory : p_row.categoryId;
    if (m_type == ObjectType::Customer) {
        KELVOR::Customer *customer = m_campaign.addCustomer(
            p_row.name, p_row.firstName, m_campaign.getCustomerCat(category, TypeID::ById), QString());
        if (!customer)
            return false;
        p_made.append(customer->getId());
        fillPerson(*customer, p_row);
        return store(*customer, m_campaign);
    }
    if (m_type == ObjectType::Vendor) {
        KELVOR::Vendor *vendor = m_campaign.addVendor(p_row.name, p_row.firstName,
                                                      m_campaign.getVendorCat(category, TypeID::ById), QString());
        if (!vendor)
            return false;
        p_made.append(vendor->getId());
        fillPerson(*vendor, p_row);
        return store(*vendor, m_campaign);
    }
    KELVOR::Donator *donator = m_campaign.addDonator(p_row.name, p_row.firstName, QString());
    if (!donator)
        return false;
    p_made.append(donator->getId());
    donator->setLocation(contactOf(p_row));
    donator->setSex(p_row.sex);
    return store(*donator, m_campaign);
}

void ImportCreator::withdraw(const QList<quint32> &p_made)
{
    QList<unsigned int> positions;
    for (quint32 id : p_made)
        positions.append(m_campaign.getPositionOfId(m_type, id));
    m_campaign.removeObjects(m_type, positions, [](const KELVOR::CampaignObject &) { return true; });
}

ImportCreator::Result ImportCreator::create(const QList<ImportRow> &p_rows)
{
    Result result;
    const bool wasModified = m_campaign.isModified();
    {
        ChangeNoticePause pause(m_campaign);
        // Each save announces its object; the batch is announced once, below.
        const QSignalBlocker quiet(&m_campaign);
        KELVOR::CampaignDatabase *database = m_campaign.getDatabase();
        KELVOR::SqlTransaction transaction(database);
        QList<quint32> made;
        for (const ImportRow &row : p_rows) {
            if (!createOne(row, made)) {
                result.refusedRow = row.row;
                break;
            }
        }
        if (result.refusedRow != 0)
            transaction.rollback();
        else if (database && !transaction.commit())
            result.storageError = m_campaign.getLastDBError();
        if (result.refusedRow == 0 && result.storageError.isEmpty()) {
            result.created = int(made.size());
        } else {
            // All or nothing: the database kept none of the batch; what it added to the
            // campaign goes again.
            withdraw(made);
            if (!wasModified)
                m_campaign.resetModifiedState();
        }
    }
    if (result.created > 0)
        m_campaign.sendSignal_objectAdded(m_type);
    return result;
}
