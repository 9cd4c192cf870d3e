/*
 * Carries one campaign setting between a message stream and a data container. writeCurrent()
 * writes a container's present value, and read() turns the same bytes into a stored function that
 * applyTo() later runs on a container. Nothing touches the container until the whole message has
 * been read, so a broken message changes no setting. The switches in writeCurrent() and read()
 * must agree on the type and order written for each command.
 */
#include "network/settingschange.h"

#include "campaign/abstractdatacontainer.h"
#include "campaign/currency.h"
#include "network/campaignpayload.h"

#include <QDataStream>
#include <memory>

namespace KELVOR {

SettingsChange::Allows SettingsChange::Allows::of(const AbstractDataContainer &p_container)
{
    // The fifth switch is always set here, so a message built from a container holds all five.
    return {p_container.allowVendorLogin(), p_container.allowModifIfDelivered(), p_container.allowNameModification(),
            p_container.allowIDModification(), p_container.allowSellingProducts()};
}

void SettingsChange::Allows::write(QDataStream &p_stream) const
{
    p_stream << vendorLogin << modifIfDelivered << nameModification << idModification;
    if (sellingProducts)
        p_stream << *sellingProducts;
}

bool SettingsChange::Allows::read(QDataStream &p_stream)
{
    // Read into a local first, so that a message that breaks off leaves this object as it was.
    Allows read;
    p_stream >> read.vendorLogin >> read.modifIfDelivered >> read.nameModification >> read.idModification;
    if (p_stream.status() != QDataStream::Ok)
        return false;
    // The end of the stream is what tells a message of four switches from one of five, so nothing
    // else may follow them in the stream: its first byte would be taken for selling products.
    if (!p_stream.atEnd()) {
        bool selling = false;
        p_stream >> selling;
        if (p_stream.status() != QDataStream::Ok)
            return false;
        read.sellingProducts = selling;
    }
    *this = read;
    return true;
}

bool SettingsChange::carries(SharingCommand p_command)
{
    // A range test, so it rests on the settings' messages being numbered without a gap. A command
    // added between the two ends would pass here even without a case in writeCurrent() and read().
    return qint32(p_command) >= qint32(SharingCommand::ReportStyleChanged)
        && qint32(p_command) <= qint32(SharingCommand::AllowsChanged);
}

void SettingsChange::writeCurrent(QDataStream &p_stream, SharingCommand p_command,
                                  const AbstractDataContainer &p_container)
{
    switch (p_command) {
    case SharingCommand::ReportStyleChanged: p_stream << p_container.getReportStyle(); return;
    case SharingCommand::OrganizationChanged: p_stream << *p_container.getOrganization(); return;
    case SharingCommand::CustomIDsChanged: p_stream << *p_container.getCustomIDs(); return;
    case SharingCommand::PermissionsChanged: p_stream << *p_container.getPermissions(); return;
    case SharingCommand::BarcodeTypesChanged: p_stream << *p_container.getBarcodeTypes(); return;
    case SharingCommand::POSLayoutChanged: p_stream << *p_container.getPOSLayout(); return;
    case SharingCommand::CurrencyChanged: p_stream << *p_container.getCurrency(); return;
    case SharingCommand::StartIDsChanged:
        CampaignPayload::writeStartIDs(p_stream, CampaignPayload::startIDsOf(p_container));
        return;
    case SharingCommand::AllowsChanged:
        Allows::of(p_container).write(p_stream);
        return;
    default:
        // Any other command writes nothing.
        return;
    }
}

namespace {

/** Reads one record of type T; on success the store sets it with p_set. */
template <class T, class Set>
std::function<void(AbstractDataContainer &)> readRecord(QDataStream &p_stream, T p_value, Set p_set)
{
    // The caller supplies the object read into, so it can be prepared beforehand, as the POS
    // layout is with its data version.
    p_stream >> p_value;
    if (p_stream.status() != QDataStream::Ok)
        return {};
    // A std::function must be copyable; with the shared pointer its copies share one record
    // instead of duplicating it.
    return [value = std::make_shared<T>(std::move(p_value)), p_set](AbstractDataContainer &p_container) {
        p_set(p_container, *value);
    };
}

} // namespace

bool SettingsChange::read(SharingCommand p_command, QDataStream &p_stream, qint32 p_version)
{
    // Cleared first, so that after a failed read applyTo() does not store what an earlier message
    // held.
    m_store = {};
    switch (p_command) {
    case SharingCommand::ReportStyleChanged:
        m_store = readRecord(p_stream, QString(), [](AbstractDataContainer &p_c, const QString &p_v) { p_c.setReportStyle(p_v); });
        break;
    case SharingCommand::OrganizationChanged:
        m_store = readRecord(p_stream, Organization(), [](AbstractDataContainer &p_c, const Organization &p_v) { p_c.setOrganization(&p_v); });
        break;
    case SharingCommand::CustomIDsChanged:
        m_store = readRecord(p_stream, CustomIDs(), [](AbstractDataContainer &p_c, const CustomIDs &p_v) { p_c.setCustomIDs(&p_v); });
        break;
    case SharingCommand::PermissionsChanged:
        m_store = readRecord(p_stream, Permissions(), [](AbstractDataContainer &p_c, const Permissions &p_v) { p_c.setPermissions(&p_v); });
        break;
    case SharingCommand::BarcodeTypesChanged:
        m_store = readRecord(p_stream, BarcodeTypes(), [](AbstractDataContainer &p_c, const BarcodeTypes &p_v) { p_c.setBarcodeTypes(&p_v); });
        break;
    case SharingCommand::POSLayoutChanged: {
        POSLayout layout;
        // Set before reading, because the layout's own stream operator is what runs next. The
        // other records here do not use p_version.
        layout.setDataVersion(p_version);
        m_store = readRecord(p_stream, std::move(layout), [](AbstractDataContainer &p_c, const POSLayout &p_v) { p_c.setPOSLayout(&p_v); });
        break;
    }
    case SharingCommand::CurrencyChanged:
        // Taken by value, unlike the others: the currency is tied to the campaign of the container
        // being changed, and the held record must stay untouched for a later applyTo().
        m_store = readRecord(p_stream, Currency(), [](AbstractDataContainer &p_c, Currency p_v) {
            p_v.setCampaign(p_c.getCampaign());
            p_c.setCurrency(&p_v);
        });
        break;
    case SharingCommand::StartIDsChanged: {
        std::array<quint32, NumberOfObjectTypes> ids{};
        qint32 count = 0;
        if (!CampaignPayload::readStartIDs(p_stream, ids, &count))
            break;
        // A shorter record leaves the later types' start ids as they are.
        m_store = [ids, count](AbstractDataContainer &p_c) {
            // Bounded by the array as well as by the count: a count of 3 sets types 0 to 2, and
            // one above NumberOfObjectTypes does not run past ids.
            for (int type = 0; type < NumberOfObjectTypes && type < count; ++type)
                p_c.setStartID(ids[size_t(type)], intToObjectType(uint(type)));
        };
        break;
    }
    case SharingCommand::AllowsChanged: {
        Allows allows;
        if (!allows.read(p_stream))
            break;
        m_store = [allows](AbstractDataContainer &p_c) {
            p_c.setAllowVendorLogin(allows.vendorLogin);
            p_c.setAllowModifIfDelivered(allows.modifIfDelivered);
            p_c.setAllowNameModification(allows.nameModification);
            p_c.setAllowIDModification(allows.idModification);
            // Left alone when the message did not hold it, instead of being reset to a default.
            if (allows.sellingProducts)
                p_c.setAllowSellingProducts(*allows.sellingProducts);
        };
        break;
    }
    default:
        break;
    }
    return bool(m_store);
}

void SettingsChange::applyTo(AbstractDataContainer &p_container) const
{
    // Does nothing when no message was read whole. The stored function is kept, so it can be
    // applied to several containers.
    if (m_store)
        m_store(p_container);
}

} // namespace KELVOR
