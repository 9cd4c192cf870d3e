#pragma once
#include "kelvor2_export.h"
#include "campaign/currency.h"
#include "campaign/customids.h"
#include "campaign/enumerations.h"
#include "campaign/organization.h"
#include "catalogue/barcodetypes.h"
#include "catalogue/poslayout.h"
#include "people/permissions.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QDataStream;

namespace KELVOR {

class AbstractDataContainer;
class Campaign;
class CampaignObject;
class ObjectRevisions;

/** The whole campaign as the server sends it in answer to 300: the settings, the login
 *  log, the creation date, the 28 start ids and the 23 object lists that travel (units
 *  without the built-in ones). Read whole into this staging area first, so that a cut or
 *  corrupt payload leaves the receiving container as it was. */
class KELVOR2_EXPORT CampaignPayload
{
public:
    CampaignPayload();
    ~CampaignPayload();

    /** Writes the container's campaign as the payload of 500; the password texts of
     *  customers, vendors and users are written empty. */
    static void write(QDataStream &p_stream, const AbstractDataContainer &p_container);
    /** The whole message 500 a login loads: the payload, the revisions of the objects, then
     *  the later settings. */
    static QByteArray wholeCampaignFrame(const AbstractDataContainer &p_container, const ObjectRevisions &p_revisions);
    /** Reads a payload, the objects attached to the campaign; false when it was cut or
     *  corrupt (counts beyond the bytes left, a record that fails). */
    bool read(QDataStream &p_stream, Campaign *p_campaign);

    /** The settings added to the whole campaign within the protocol's version: they end
     *  the message 500, after the revisions of the objects, so that an older client stops
     *  before them. Today the switch that allows selling products, then the quint32 largest
     *  invoice number of the closed periods (Campaign::getClosedPeriodsFacture), which no
     *  client holds, then the invoice numbers of the closed periods (a qint32 count, then
     *  each as a quint32), so that a client refuses them as the server does. */
    static void writeLaterSettings(QDataStream &p_stream, const AbstractDataContainer &p_container);
    /** Reads them when the stream still holds them (a server that predates them sends
     *  none, and they stay unset); false when they are cut. */
    bool readLaterSettings(QDataStream &p_stream);

    /** Reads a start-id record (a count, then that many ids, type 0 first) into p_ids:
     *  ids past the 28 types are read and dropped; a count the bytes left cannot hold
     *  reads nothing. False, p_ids unchanged, when the record is not whole. p_count, when
     *  given, receives the count the record holds. */
    static bool readStartIDs(QDataStream &p_stream, std::array<quint32, NumberOfObjectTypes> &p_ids,
                             qint32 *p_count = nullptr);
    /** Writes the 28 start ids as such a record. */
    static void writeStartIDs(QDataStream &p_stream, const std::array<quint32, NumberOfObjectTypes> &p_ids);
    /** The container's 28 start ids, type 0 first. */
    static std::array<quint32, NumberOfObjectTypes> startIDsOf(const AbstractDataContainer &p_container);

    /** The staged objects of the type, in list order; the caller takes them over. */
    std::vector<std::unique_ptr<CampaignObject>> takeObjects(ObjectType p_type);

    QString name;
    QString reportStyle;
    Currency currency;
    bool allowModifIfDelivered = false;
    bool allowVendorLogin = true;
    bool allowNameModification = true;
    bool allowIDModification = false;
    bool webInterface = false;
    Organization organization;
    Permissions permissions;
    CustomIDs customIDs;
    BarcodeTypes barcodeTypes;
    POSLayout posLayout;
    QStringList loginLogs;
    QDate creationDate;
    std::array<quint32, NumberOfObjectTypes> startIDs;
    /** Unset when the server did not send it. */
    std::optional<bool> allowSellingProducts;
    /** 0 when the closed periods gave none, or the server did not send it. */
    quint32 closedPeriodsInvoiceNumber = 0;
    /** Empty when the closed periods gave none, or the server did not send them. */
    QList<quint32> closedPeriodsInvoices;

private:
    std::array<std::vector<std::unique_ptr<CampaignObject>>, NumberOfObjectTypes> m_objects;
};

} // namespace KELVOR
