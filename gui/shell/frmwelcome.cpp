/*
 * Shows the start panel and turns each choice of the user into a signal, opening nothing by
 * itself. The constructor fills the form, its pictures and the recent list; fillRecentList can be
 * called again whenever that list changes. Each entry carries its stored path beside the text it
 * shows, and activating it emits openCampaign with that path.
 */
#include "shell/frmwelcome.h"

#include "foundation/installpaths.h"
#include "foundation/programfont.h"
#include "shell/recentcampaigns.h"
#include "ui_frmwelcome.h"

#include <QDir>
#include <QFileInfo>

frmWelcome::frmWelcome(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::frmWelcome>())
{
    ui->setupUi(this);
    ProgramFont::growForm(this);
    ui->lblTitle->setText(ProgramFont::grownRichText(ui->lblTitle->text()));
    ui->lblPicture->setPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("welcomescreen.png")));
    ui->btnOpen->setIcon(InstallPaths::icon(QStringLiteral("open.png")));
    ui->btnNew->setIcon(InstallPaths::icon(QStringLiteral("new.png")));
    ui->btnHelp->setIcon(InstallPaths::icon(QStringLiteral("help-contents.png")));
    ui->btnAbout->setIcon(InstallPaths::icon(QStringLiteral("about.png")));
    connect(ui->btnNew, &QPushButton::clicked, this, &frmWelcome::newCampaign);
    connect(ui->btnHelp, &QPushButton::clicked, this, &frmWelcome::showHelp);
    connect(ui->btnAbout, &QPushButton::clicked, this, &frmWelcome::showAbout);
    fillRecentList();
    ui->btnOpen->setFocus();
}

frmWelcome::~frmWelcome() = default;

QString frmWelcome::recentEntryText(const QString &p_path)
{
    if (const std::optional<QString> database = localDatabaseText(p_path))
        return *database;
    // The file name first, so that a long folder never hides it behind the scroll bar.
    const QFileInfo file(p_path);
    // A path that ends in a slash has no file name, and a bare "fair.kvl" equals its own file
    // name: both are shown whole, since there is no folder to put in brackets.
    if (file.fileName().isEmpty() || file.fileName() == p_path)
        return p_path;
    return tr("%1 (%2)").arg(file.fileName(), QDir::toNativeSeparators(file.path()));
}

void frmWelcome::fillRecentList()
{
    // Emptied first, so a second call replaces the entries instead of doubling them.
    ui->lstRecent->clear();
    for (const QString &path : recentCampaigns()) {
        if (path.isEmpty())
            continue;
        const QString text = recentEntryText(path);
        // Giving the list as parent appends the item and makes the list its owner; clear deletes
        // it.
        auto *item = new QListWidgetItem(text, ui->lstRecent);
        // The text shows a local database by its name; the entry opens it by its reference.
        item->setData(Qt::UserRole, path);
        item->setToolTip(localDatabaseText(path) ? text : path);
    }
}

void frmWelcome::setOpenMenu(QMenu *p_menu)
{
    ui->btnOpen->setMenu(p_menu);
}

void frmWelcome::focusOpenButton()
{
    ui->btnOpen->setFocus(Qt::OtherFocusReason);
}

// No connect names the on_ slots: setupUi joins them by object and signal name. Renaming a slot or
// its widget breaks the link without a compile error.
void frmWelcome::on_btnOpen_clicked()
{
    Q_EMIT openCampaign(QString());
}

void frmWelcome::on_lstRecent_doubleClicked(QModelIndex index)
{
    // A double click also activates the item, which opens it.
    Q_UNUSED(index);
}

void frmWelcome::on_lstRecent_activated(QModelIndex index)
{
    if (const QListWidgetItem *item = ui->lstRecent->item(index.row()))
        Q_EMIT openCampaign(item->data(Qt::UserRole).toString());
}
