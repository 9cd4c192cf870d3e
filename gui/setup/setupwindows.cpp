/*
 * Gives the launcher a factory for each setup window's id. A factory creates a new window under
 * the parent it receives and passes on the campaign, the launch arguments or the reset function
 * where its window takes them. Importing a model has a step before its dialog: openModel() asks
 * for a file and opens it, and without a usable model no window is made.
 */
#include "setup/setupwindows.h"

#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/prompt.h"
#include "setup/frmcampaignproperties.h"
#include "setup/frmcopycampaign.h"
#include "setup/frmimportmodel.h"
#include "setup/frmlocaldb.h"
#include "setup/frmnouvellecampagne.h"
#include "setup/frmopendb.h"
#include "setup/frmopennetwork.h"
#include "setup/frmoptions.h"
#include "setup/frmpicture.h"

#include "campaign/campaign.h"
#include "campaign/dbinfos.h"

#include <QCoreApplication>
#include <QPixmap>

#include <memory>

namespace {

// Lends the free function below a tr() whose texts are looked up in the frmImportModel context.
// Renaming that context would detach the existing translations.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(frmImportModel)
};

/** The campaign a model file holds, opened as a second campaign (a file of the first
 *  version is read as one); null, after saying why, when it cannot be read. */
std::unique_ptr<KELVOR::Campaign> openModel(QWidget *p_parent)
{
    const QString path = Prompt::current().openFileName(p_parent, Text::tr("Import Campaign"), QString(),
                                                        Text::tr("KELVOR Campaign") + QStringLiteral(" (*.kvl)"));
    // Cancelling the file dialog ends quietly, without a message.
    if (path.isEmpty())
        return nullptr;
    // Owned from here on, so each early return below also deletes the opened campaign.
    std::unique_ptr<KELVOR::Campaign> model(KELVOR::Campaign::openCampaign_File(path));
    // A bad format may just mean the older file layout. The second attempt is judged by the error
    // code read again below, so a file that fails both ways is still reported.
    if (model->getLastFileError() == KELVOR::FileErrorCode::BadFileFormat)
        model->loadCampaignVersion1();
    // A database-link file opens as the database it names: not a model.
    if (model->getLastFileError() == KELVOR::FileErrorCode::NoError
        && model->getStorageFormat() != KELVOR::StorageFormat::LocalFile) {
        // This case needs a message of its own, because the file opened without an error and there
        // is no error code to describe.
        Prompt::ask(p_parent, QMessageBox::Warning, Text::tr("Import Campaign"),
                    Text::tr("This file links to a campaign kept in a database. Only a campaign file can be imported."),
                    QMessageBox::Ok);
        return nullptr;
    }
    if (model->getLastFileError() != KELVOR::FileErrorCode::NoError) {
        Prompt::ask(p_parent, QMessageBox::Warning, Text::tr("Import Campaign"),
                    KELVOR::getLiteralFileErrorCode(model->getLastFileError()), QMessageBox::Ok);
        return nullptr;
    }
    return model;
}

} // namespace

// p_resetSettings is copied into the settings factory, so it stays callable after this function
// has returned. It may be empty and is passed on as it is.
void registerSetupWindows(Launcher &p_launcher, std::function<void()> p_resetSettings)
{
    using KELVOR::Campaign;
    p_launcher.setFactory(LaunchId::NewCampaign, [](Campaign *, QWidget *p_parent, const QVariantMap &) {
        return new frmNouvelleCampagne(nullptr, p_parent);
    });
    p_launcher.setFactory(LaunchId::OpenLocalDatabase, [](Campaign *, QWidget *p_parent, const QVariantMap &) {
        // The typed null selects the constructor: this window and the next share the class
        // frmOpenDB, and the pointer's type tells the two apart.
        return new frmOpenDB(static_cast<int *>(nullptr), p_parent);
    });
    p_launcher.setFactory(LaunchId::OpenMySQL, [](Campaign *, QWidget *p_parent, const QVariantMap &) {
        return new frmOpenDB(static_cast<KELVOR::DBInfos *>(nullptr), p_parent);
    });
    p_launcher.setFactory(LaunchId::OpenNetwork, [](Campaign *, QWidget *p_parent, const QVariantMap &) {
        return new frmOpenNetwork(p_parent);
    });
    p_launcher.setFactory(LaunchId::LocalDatabases, [](Campaign *, QWidget *p_parent, const QVariantMap &) {
        return new frmLocalDB(p_parent);
    });
    p_launcher.setFactory(LaunchId::CopyCampaign, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new frmCopyCampaign(p_campaign, p_parent);
    });
    // The return type is spelled out because the lambda returns both nullptr and a dialog pointer,
    // from which no common type could be deduced.
    p_launcher.setFactory(LaunchId::ImportModel,
                          [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) -> QWidget * {
                              std::unique_ptr<Campaign> model = openModel(p_parent);
                              // The user cancelled or has already been told why the file was not
                              // usable, so this adds no message.
                              if (!model)
                                  return nullptr;
                              // The dialog gets the bare pointer while the unique_ptr still owns
                              // the model. Ownership moves only once the dialog exists; releasing
                              // earlier would leak the model if the constructor threw.
                              auto *dialog = new frmImportModel(model.get(), p_campaign, p_parent);
                              // The model goes with the dialog.
                              model.release()->setParent(dialog);
                              return dialog;
                          });
    // The picture travels in the launch arguments under "picture". When the entry is absent or
    // holds another type that does not convert, the window receives a null pixmap.
    p_launcher.setFactory(LaunchId::Picture, [](Campaign *, QWidget *p_parent, const QVariantMap &p_in) {
        return new frmPicture(p_in.value(QStringLiteral("picture")).value<QPixmap>(), p_parent);
    });
    p_launcher.setFactory(LaunchId::CampaignProperties, [](Campaign *p_campaign, QWidget *p_parent, const QVariantMap &) {
        return new frmCampaignProperties(p_campaign, p_parent);
    });
    // The one factory that captures something: its own copy of the reset function.
    p_launcher.setFactory(LaunchId::ApplicationSettings,
                          [p_resetSettings](Campaign *, QWidget *p_parent, const QVariantMap &) {
                              return new frmOptions(nullptr, p_parent, p_resetSettings);
                          });
}
