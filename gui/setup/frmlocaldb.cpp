/*
 * Shows the local databases in a list and runs three actions on the current one. Each action
 * starts from the list's current number and returns at once when there is none. Saving and
 * deleting both open the campaign from its database and pass it to administratorAgrees before
 * going further. Saving then counts what a file cannot hold, asks for consent and a path, and
 * writes. Deleting closes the campaign, asks for confirmation, removes the database, forgets its
 * name and reloads the list.
 */
#include "setup/frmlocaldb.h"

#include "foundation/formbuilder.h"
#include "foundation/frmidentification.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"
#include "setup/campaignfilepath.h"
#include "setup/localdatabaselist.h"
#include "setup/localdatabasenames.h"
#include "setup/plainmessage.h"

#include "campaign/campaign.h"
#include "storage/localdbmanager.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

frmLocalDB::frmLocalDB(QWidget *p_parent) : KELVORDialog(IconMode::Shown, ButtonSet::Close, nullptr, p_parent)
{
    createUI();
}

frmLocalDB::~frmLocalDB() = default;

void frmLocalDB::createUI()
{
    setObjectName(QStringLiteral("frmLocalDB"));
    setHeaderText(tr("Local Databases"));
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("database48.png")));
    // The title is read back from the header text, so setHeaderText has to come first.
    setWindowTitle(headerText());

    FormBuilder form(centralWidget());
    m_databases = form.add(new LocalDatabaseList, "m_databases", 1);
    m_infos = form.button(tr("Infos"), QStringLiteral("about.png"), "m_infos");
    m_saveToFile = form.button(tr("Save to file"), QStringLiteral("save-as.png"), "m_saveToFile");
    m_delete = form.button(tr("Delete"), QStringLiteral("bad48.png"), "m_delete");

    connect(m_infos, &QPushButton::clicked, this, &frmLocalDB::showDBInfos);
    connect(m_saveToFile, &QPushButton::clicked, this, &frmLocalDB::saveToFile);
    connect(m_delete, &QPushButton::clicked, this, &frmLocalDB::deleteDatabase);
    connect(this, &KELVORDialog::btnCloseClicked, this, &frmLocalDB::close);
}

void frmLocalDB::showDBInfos()
{
    const std::optional<unsigned int> number = m_databases->currentNumber();
    if (!number)
        return;
    // QFileInfo reports a size of 0 for a file that does not exist, so a missing database still
    // gives a message.
    const QFileInfo file(KELVOR::LocalDBManager::getInstance()->getDatabaseFullPath(*number));
    // The number is filled in alone, then the name, path and size in a single arg call. That call
    // replaces its three markers in one pass, so a campaign name containing "%3" is shown as it is
    // and does not swallow the path.
    Prompt::ask(this, QMessageBox::Information, tr("Infos"),
                plainMessage(tr("Database :\t%1\nCampaign :\t%2\nFile :\t%3\nSize :\t%4")
                                 .arg(*number)
                                 .arg(LocalDatabaseNames::nameOf(*number),
                                      QDir::toNativeSeparators(file.absoluteFilePath()),
                                      QLocale().formattedDataSize(file.size()))),
                QMessageBox::Ok);
}

QString frmLocalDB::secondSeriesCounts(unsigned int p_orders, unsigned int p_deliveries)
{
    // Both lines appear even when one count is zero: 3 and 0 give "Second-series orders: 3" above
    // "Second-series deliveries: 0".
    return tr("Second-series orders:\t%1\nSecond-series deliveries:\t%2").arg(p_orders).arg(p_deliveries);
}

bool frmLocalDB::administratorAgrees(KELVOR::Campaign &p_campaign)
{
    // The login dialog is skipped for a campaign with zero users, since nobody could answer it.
    return p_campaign.getNumberOfUsers() == 0 || askUserLogin(this, &p_campaign, true, true, nullptr);
}

// The steps run from load to login, consent, path and write, and each early return comes before
// saveData, so stopping at any of them writes no file. The unique_ptr releases the campaign on
// every way out.
void frmLocalDB::saveToFile()
{
    const std::optional<unsigned int> number = m_databases->currentNumber();
    if (!number)
        return;
    const QString title = tr("Save Campaign As ...");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<KELVOR::Campaign> campaign(
        KELVOR::Campaign::openCampaign_LocalDB(*number, QString::number(*number)));
    // Override cursors are stacked, so each set needs its own restore. Restoring before the error
    // test keeps the wait cursor from staying on through the message and the early return.
    QApplication::restoreOverrideCursor();
    // A failed load is told by the error code of the returned campaign, so this test comes before
    // its users or counts are read.
    if (campaign->getLastFileError() != KELVOR::FileErrorCode::NoError) {
        Prompt::ask(this, QMessageBox::Warning, title,
                    tr("An error has occured while loading the campaign :\n\n%1")
                        .arg(KELVOR::getLiteralFileErrorCode(campaign->getLastFileError())),
                    QMessageBox::Ok);
        return;
    }
    if (!administratorAgrees(*campaign))
        return;
    const unsigned int orders = campaign->getNumberLeftOutOfFile(KELVOR::ObjectType::Order2);
    const unsigned int deliveries = campaign->getNumberLeftOutOfFile(KELVOR::ObjectType::Delivery2);
    // One non-zero count is enough. This flag decides whether consent is asked, which mode
    // saveData gets and whether the closing message lists what was left out.
    const bool leavesOut = orders != 0 || deliveries != 0;
    // With 2 orders and 0 deliveries the question is asked, and any answer but Save ends here.
    // With 0 and 0 the && skips the question.
    if (leavesOut
        && Prompt::ask(this, QMessageBox::Warning, title,
                       tr("A campaign file cannot keep the second series of orders and deliveries. This campaign "
                          "holds:\n\n%1\n\nThe file will be written without them; the database keeps them. Do you "
                          "want to save the campaign as a file without them?")
                           .arg(secondSeriesCounts(orders, deliveries)),
                       QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel)
               != QMessageBox::Save)
        return;
    const QString path = CampaignFilePath::choose(this, title, QString(), title);
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Agreed can only be passed after the person answered Save above, because every other answer
    // has returned. With nothing to leave out, Refused is passed.
    const bool saved =
        campaign->saveData(path, leavesOut ? KELVOR::Campaign::LeftOut::Agreed : KELVOR::Campaign::LeftOut::Refused);
    QApplication::restoreOverrideCursor();
    if (saved) {
        QString done = tr("The campaign has been succesfully saved as\n%1.").arg(path);
        if (leavesOut)
            done += QStringLiteral("\n\n")
                    + tr("Left out of the file, kept in the database:\n\n%1").arg(secondSeriesCounts(orders, deliveries));
        Prompt::ask(this, QMessageBox::Information, title, done, QMessageBox::Ok);
    } else {
        Prompt::ask(this, QMessageBox::Warning, title,
                    tr("An error has occured while saving the campaign :\n\n%1")
                        .arg(KELVOR::getLiteralFileErrorCode(campaign->getLastFileError())),
                    QMessageBox::Ok);
    }
}

void frmLocalDB::deleteDatabase()
{
    const std::optional<unsigned int> number = m_databases->currentNumber();
    if (!number)
        return;
    const QString title = tr("Delete Database");
    const QString shown = m_databases->currentItem()->text();
    {
        // An unreadable database has nobody to log in: it can still be deleted. The
        // campaign is closed before its file goes.
        std::unique_ptr<KELVOR::Campaign> campaign(
            KELVOR::Campaign::openCampaign_LocalDB(*number, QString::number(*number)));
        if (campaign->getLastFileError() == KELVOR::FileErrorCode::NoError && !administratorAgrees(*campaign))
            return;
    }
    if (Prompt::ask(this, QMessageBox::Question, title,
                    plainMessage(tr("Are you sure you want to DELETE the database for campaign %1 ? This action "
                                    "cannot be reverted.")
                                     .arg(shown)),
                    QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // A failed removal returns before the name is forgotten and the list reloaded, so the entry
    // stays and can be tried again.
    if (!KELVOR::LocalDBManager::getInstance()->removeDatabase(*number)) {
        Prompt::ask(this, QMessageBox::Warning, title,
                    tr("An error has occured while deleting the database. Please check your permissions on the "
                       "<i>database</i> directory of the %1")
                        .arg(QStringLiteral("KELVOR++")),
                    QMessageBox::Ok);
        return;
    }
    Prompt::ask(this, QMessageBox::Information, title, tr("The database was deleted succesfully."), QMessageBox::Ok);
    // The name is dropped only once the database is gone, and before the list is rebuilt.
    LocalDatabaseNames::forget(*number);
    m_databases->reload();
}
