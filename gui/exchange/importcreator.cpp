/*
 * Creates campaign objects from checked import rows and reports how far it got. create drives the
 * work: make adds one object and has fill write its remaining values, and the first refused row
 * ends the loop. What happens next depends on the storage: a network campaign keeps the rows
 * stored so far, while with other formats a failure rolls the database back and withdraw takes the
 * new objects out of the campaign. Single notices are held back during the batch, and one is sent
 * at the end if anything was created.
 */
#include "exchange/importcreator.h"

#include "foundation/changenoticepause.h"

#include "campaign/campaign.h"
#include "campaign/location.h"
#include "campaign/logininfos.h"
#include "campaign/wholeaddition.h"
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

// Both values are empty when the import has no such column; the other parts of the location keep
// their defaults.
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
    // Without a Sex or Code column these are Sex::Unknown and an empty code.
    p_person.setSex(p_row.sex);
    p_person.setSpecificID(p_row.code);
    // No password: the login cannot be used before one is set.
    KELVOR::LoginInfos login;
    login.setLogin(p_row.username);
    p_person.setLoginInfos(login);
    p_person.setLocation(contactOf(p_row));
}

} // namespace

ImportCreator::ImportCreator(KELVOR::Campaign &p_campaign, ObjectType p_type, quint32 p_defaultCategory)
    : m_campaign(p_campaign), m_type(p_type), m_defaultCategory(p_defaultCategory)
{
}

KELVOR::CampaignObject *ImportCreator::make(const ImportRow &p_row)
{
    // ImportCheck refuses an empty category cell, so an empty code means there was no category
    // column and the default applies. With default 3, a row whose code has id 8 goes to 8, and a
    // row without a code to 3.
    const quint32 category = p_row.categoryCode.isEmpty() ? m_defaultCategory : p_row.categoryId;
    // Set up before the object is added and completed only after fill(), so the object already
    // carries its values when add() decides.
    KELVOR::WholeAddition whole(m_campaign);
    KELVOR::CampaignObject *object = nullptr;
    if (m_type == ObjectType::Customer)
        object = m_campaign.addCustomer(p_row.name, p_row.firstName, m_campaign.getCustomerCat(category, TypeID::ById),
                                        QString());
    else if (m_type == ObjectType::Vendor)
        object = m_campaign.addVendor(p_row.name, p_row.firstName, m_campaign.getVendorCat(category, TypeID::ById),
                                      QString());
    else
        object = m_campaign.addDonator(p_row.name, p_row.firstName, QString());
    if (!object)
        return nullptr;
    fill(*object, p_row);
    // When the addition fails the object is not handed out, so create neither records its id nor
    // uses it.
    return whole.add() ? object : nullptr;
}

// The casts are unchecked: p_object must be of the type m_type names, as make ensures.
void ImportCreator::fill(KELVOR::CampaignObject &p_object, const ImportRow &p_row) const
{
    if (m_type == ObjectType::Customer) {
        fillPerson(static_cast<KELVOR::Customer &>(p_object), p_row);
    } else if (m_type == ObjectType::Vendor) {
        fillPerson(static_cast<KELVOR::Vendor &>(p_object), p_row);
    } else {
        auto &donator = static_cast<KELVOR::Donator &>(p_object);
        donator.setLocation(contactOf(p_row));
        donator.setSex(p_row.sex);
    }
}

// All ids are turned into positions first and removed in one call; removing them one by one would
// shift the positions of those still to go.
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
    // A campaign server takes each row apart: what it stored stays, and is never made twice.
    result.apart = m_campaign.getStorageFormat() == KELVOR::StorageFormat::Network;
    // Must be read before the first row is added, since additions can change this state.
    const bool wasModified = m_campaign.isModified();
    {
        ChangeNoticePause pause(m_campaign);
        // Each save announces its object; the batch is announced once, below.
        const QSignalBlocker quiet(&m_campaign);
        // There may be no database. Then nothing is committed below and a batch without a refused
        // row counts as created.
        KELVOR::CampaignDatabase *database = m_campaign.getDatabase();
        KELVOR::SqlTransaction transaction(database);
        QList<quint32> made;
        for (const ImportRow &row : p_rows) {
            // An object can be returned although a change to it was refused, so the counter is
            // compared as well as the pointer.
            const quint64 refusedBefore = m_campaign.getRefusedChanges();
            KELVOR::CampaignObject *object = make(row);
            // Recorded before the refusal test, so that withdraw also removes an object that was
            // added but partly refused.
            if (object)
                made.append(object->getId());
            if (!object || m_campaign.getRefusedChanges() != refusedBefore) {
                result.refusedRow = row.row;
                break;
            }
            result.storedRows.append(row.row);
        }
        // With rows 1 to 3 and the third refused, storedRows holds 1 and 2, created is 2 and
        // refusedRow is 3.
        if (result.apart) {
            result.created = int(result.storedRows.size());
        } else {
            // 0 can stand for no refused row because data rows are numbered from 1.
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
                // Cleared to agree with created, which stays 0 for a batch that was taken back.
                result.storedRows.clear();
                // A campaign that was unmodified before holds the same objects again, so its mark
                // is reset; earlier unsaved changes keep theirs.
                if (!wasModified)
                    m_campaign.resetModifiedState();
            }
        }
    }
    // Must stay outside the block above: while the signal blocker lives, a signal emitted by the
    // campaign would be dropped.
    if (result.created > 0)
        m_campaign.sendSignal_objectAdded(m_type);
    return result;
}
