#pragma once
#include "campaign/location.h"

#include <QImage>
#include <QString>

/** What the new-campaign wizard gathered. The password is in clear: the campaign stores
 *  its digest. */
struct NewCampaignValues
{
    QString name;
    /** Position in the list of ISO currencies. */
    int currencyIndex = -1;
    QString organisation;
    QString webSite;
    KELVOR::Location location;
    QImage logo;
    QString adminName;
    QString adminFirstName;
    QString login;
    QString password;
};

/** Makes a local database campaign from the wizard's values: its organisation, currency,
 *  default permissions, the four behaviour flags of the settings (General/Default/...),
 *  its administrator, and the "Default" categories, supplier and "Cash" payment mode. The
 *  campaign is closed again and its name kept under its number (LocalDatabases/Names).
 *
 *  Nothing of a failed creation stays: its database file is removed and no name is kept. */
class CampaignCreation
{
public:
    struct Result
    {
        /** The database's number; -1 when the creation failed. */
        int number = -1;
        /** Why it failed, ready to show. */
        QString error;

        bool succeeded() const { return number >= 0; }
        /** "localdb:" and the number: how the program opens it. */
        QString launchPath() const;
    };

    /** p_schemaScript: the SQLite schema the database is made from. */
    static Result create(const NewCampaignValues &p_values, const QString &p_schemaScript);
};
