/*
 * Creates the database of a new campaign, fills it with the wizard's values and gives back its
 * number or a text saying what failed. create() checks the currency, has Campaign make the
 * database, derives the number from the file's name and lets fill() write the content. The
 * campaign object is destroyed before its file is removed or its name is stored, so nothing holds
 * the database open at that point.
 */
#include "setup/campaigncreation.h"

#include "foundation/settingkeys.h"
#include "setup/localdatabasenames.h"

#include "campaign/campaign.h"
#include "campaign/currency.h"
#include "campaign/dbinfos.h"
#include "campaign/logininfos.h"
#include "campaign/organization.h"
#include "people/permissions.h"
#include "storage/localdbmanager.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(frmNouvelleCampagne)
};

/** The number of the database file the campaign was made in ("<n>.db"); -1 when none. */
int databaseNumber(const KELVOR::Campaign &p_campaign)
{
    const KELVOR::DBInfos *infos = p_campaign.getDBInformations();
    if (!infos)
        return -1;
    bool ok = false;
    // "12.db" has the base name "12" and gives 12; a name that is not purely a number fails the
    // conversion and gives -1.
    const uint number = QFileInfo(infos->getDatabase()).completeBaseName().toUInt(&ok);
    return ok ? int(number) : -1;
}

/** Fills the new campaign; the first failure's text, or nothing. */
QString fill(KELVOR::Campaign &p_campaign, const NewCampaignValues &p_values)
{
    using namespace KELVOR;
    QString writeError;
    QObject::connect(&p_campaign, &Campaign::databaseWriteFailed, &p_campaign,
                     [&writeError](const QString &p_error) {
                         // Only the first message is kept, since later failures may just follow
                         // from it.
                         if (writeError.isEmpty())
                             writeError = p_error;
                     });
    // Asked after a batch of writes rather than after each one; the answer is empty as long as no
    // write has reported a failure.
    const auto failed = [&writeError] {
        return writeError.isEmpty() ? QString()
                                    : Text::tr("An error has occured while creating the database : %1").arg(writeError);
    };

    Organization organisation;
    organisation.setName(p_values.organisation);
    organisation.setLocation(p_values.location);
    organisation.setWebSite(p_values.webSite);
    organisation.setLogo(p_values.logo);
    p_campaign.setOrganization(&organisation);
    // The index is used unchecked here because create() has already tested its range.
    p_campaign.setCurrency(Currency::getAllISOCurrencies().at(p_values.currencyIndex));
    const Permissions permissions = Permissions::getDefaultPermissions();
    p_campaign.setPermissions(&permissions);
    p_campaign.setAllowVendorLogin(SettingKeys::DefaultVendorLogin.value());
    p_campaign.setAllowModifIfDelivered(SettingKeys::DefaultModifIfDelivered.value());
    p_campaign.setAllowNameModification(SettingKeys::DefaultNameModif.value());
    p_campaign.setAllowIDModification(SettingKeys::DefaultIDModif.value());
    // Stops before the administrator is added when one of the settings could not be written.
    if (!failed().isEmpty())
        return failed();

    LoginInfos login;
    login.setLogin(p_values.login);
    login.setPassword(p_values.password);
    if (!p_campaign.addUser(p_values.adminName, p_values.adminFirstName, login, TypeUser::Admin))
        return Text::tr("Unable to create campaign administrator.");

    // What every campaign starts with, where the schema did not bring it already.
    const QString byDefault = Text::tr("Default");
    // Each kind is tested on its own, so only what is absent gets added. The names are stored in
    // the language the program runs in at this moment.
    if (p_campaign.getNumberOfCustomerCats() == 0)
        p_campaign.addCustomerCat(byDefault);
    if (p_campaign.getNumberOfVendorCats() == 0)
        p_campaign.addVendorCat(byDefault);
    if (p_campaign.getNumberOfProductCats() == 0)
        p_campaign.addProductCat(byDefault);
    if (p_campaign.getNumberOfPLUCats() == 0)
        p_campaign.addPLUCat(byDefault);
    if (p_campaign.getNumberOfSuppliers() == 0)
        p_campaign.addSupplier(byDefault, Location());
    if (p_campaign.getNumberOfPaymentModes() == 0)
        p_campaign.addPaymentMode(Text::tr("Cash"));
    // The additions above return nothing that is looked at; this call is what reports their
    // failures.
    return failed();
}

} // namespace

QString CampaignCreation::Result::launchPath() const
{
    // Number 7 gives "localdb:7". Ask succeeded() first, as a failed result still holds -1.
    return QStringLiteral("localdb:") + QString::number(number);
}

CampaignCreation::Result CampaignCreation::create(const NewCampaignValues &p_values, const QString &p_schemaScript)
{
    using namespace KELVOR;
    Result result;
    // Tested before any file exists, so this refusal leaves nothing to clean up. It also catches
    // the default index of -1.
    if (p_values.currencyIndex < 0 || p_values.currencyIndex >= Currency::getAllISOCurrencies().size()) {
        result.error = Text::tr("You need to select a valid currency.");
        return result;
    }
    bool ok = false;
    std::unique_ptr<Campaign> campaign(Campaign::newCampaign_LocalDB(p_values.name, p_schemaScript, &ok));
    // Read while the campaign is still open, because the clean-up below needs it after the object
    // is gone.
    const int number = databaseNumber(*campaign);
    QString error;
    // The first cause found is the one reported, and fill() runs only when the database was made,
    // no file error is set and the number is known.
    if (!ok)
        error = Text::tr("An error has occured while creating the database : %1").arg(campaign->getLastDBError());
    else if (campaign->getLastFileError() != FileErrorCode::NoError)
        error = getLiteralFileErrorCode(campaign->getLastFileError());
    else if (number < 0)
        error = getLiteralFileErrorCode(FileErrorCode::DatabaseNotAccessible);
    else
        error = fill(*campaign, p_values);
    // Closed before anything is done with its file.
    campaign.reset();
    if (!error.isEmpty()) {
        // The number was free when the creation began: a file under it is this one's.
        if (number >= 0)
            LocalDBManager::getInstance()->removeDatabase(unsigned(number));
        result.error = error;
        return result;
    }
    LocalDatabaseNames::setName(unsigned(number), p_values.name);
    result.number = number;
    return result;
}
