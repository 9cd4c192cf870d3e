/*
 * Lists the stored messages in a table and shows, saves, prints or deletes the one clicked. The
 * rows carry only display texts and an id; showing or saving fetches the message again through the
 * page's web interface. m_currentMessage ties the parts together: showMessage sets it, a deletion
 * puts it back to -1, and the save, print and delete slots do nothing while it is negative.
 * initTable must create the model before reloadMessages first fills it.
 */
#include "web/messagestab.h"

#include "campaign/message.h"
#include "campaign/utilities.h"
#include "foundation/installpaths.h"
#include "foundation/overwritequestion.h"
#include "foundation/prompt.h"
#include "storage/webinterface.h"
#include "web/frmmanagepxn.h"
#include "web/messageformat.h"
#include "web/messageviewer.h"
#include "web/webprinting.h"
#include "web/webtabheader.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The message id is kept under this role on the first column's item only, so it has to be read
// from column 0 whichever cell was clicked.
constexpr int ID_ROLE = Qt::UserRole + 1;

} // namespace

// Building the tab already reads the messages, so p_page must be able to give its web interface by
// the time this constructor runs.
MessagesTab::MessagesTab(frmManagePXN *p_page, KELVOR::Campaign *p_campaign) : m_page(p_page), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("messagesTab"));
    createUI();
}

// The button has no parent yet; the layout that createUI adds it to hands it to the widget that
// owns that layout.
QPushButton *MessagesTab::makeButton(const QString &p_text, const QString &p_icon, const char *p_name)
{
    auto *button = new QPushButton(InstallPaths::icon(p_icon), p_text);
    button->setObjectName(QLatin1String(p_name));
    return button;
}

void MessagesTab::createUI()
{
    auto *header = new WebTabHeader(QStringLiteral("internet-mail.png"), tr("Messages"));
    m_messages = new QTableView;
    m_messages->setObjectName(QStringLiteral("messages"));
    m_viewer = new MessageViewer;
    m_viewer->setObjectName(QStringLiteral("viewer"));
    m_btnSaveAs = makeButton(tr("&Save As"), QStringLiteral("save-as.png"), "btnSaveAs");
    m_btnPrint = makeButton(tr("&Print"), QStringLiteral("print.png"), "btnPrint");
    m_btnDelete = makeButton(tr("&Delete"), QStringLiteral("bad48.png"), "btnDelete");
    m_btnRefresh = makeButton(tr("&Refresh"), QStringLiteral("view-refresh.png"), "btnRefresh");

    auto *view = new QGroupBox(tr("View Message"));
    view->setObjectName(QStringLiteral("viewGroup"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_btnSaveAs, m_btnPrint, m_btnDelete})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *viewLayout = new QHBoxLayout(view);
    viewLayout->addLayout(buttons);
    viewLayout->addWidget(m_viewer, 1);
    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->addWidget(m_messages);
    m_splitter->addWidget(view);
    header->row()->addWidget(m_btnRefresh);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_splitter, 1);

    // The order matters: reloadMessages writes into the model that initTable creates.
    initTable();
    reloadMessages();
    connect(m_btnSaveAs, &QPushButton::clicked, this, &MessagesTab::enregistrer);
    connect(m_btnPrint, &QPushButton::clicked, this, &MessagesTab::imprimer);
    connect(m_btnDelete, &QPushButton::clicked, this, &MessagesTab::supprimer);
    connect(m_btnRefresh, &QPushButton::clicked, this, &MessagesTab::reloadMessages);
}

void MessagesTab::showEvent(QShowEvent *p_event)
{
    // A spontaneous show event comes from the window system, for example when a minimized window
    // is restored. It does not read the database again; a show made by the program, such as a
    // change of tab, does.
    QWidget::showEvent(p_event);
    // Visitors write to the database while the program runs: the tab shows what is there now.
    if (!p_event->spontaneous())
        reloadMessages();
}

void MessagesTab::initTable()
{
    // The tab is the model's parent because setModel does not take ownership of a model.
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({tr("Author"), tr("Subject"), tr("Date")});
    m_messages->setModel(m_model);
    m_messages->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_messages->setSelectionMode(QAbstractItemView::SingleSelection);
    m_messages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_messages->verticalHeader()->hide();
    m_messages->horizontalHeader()->setStretchLastSection(true);
    connect(m_messages, &QTableView::clicked, this, &MessagesTab::showMessage);
}

void MessagesTab::reloadMessages()
{
    const KELVOR::WebInterface *web = m_page->getWebInterface();
    // The id is a qint64 although stored ids are unsigned int: -1 can then mean "none" without
    // matching any id, even 4294967295.
    const qint64 shown = m_currentMessage;
    // One model, refilled: the table and its testers keep their model.
    m_model->removeRows(0, m_model->rowCount());
    // Each id is fetched by a call of its own. Selecting a row from code does not emit clicked, so
    // showMessage is not run and the viewer keeps its content during a reload.
    for (const unsigned int id : web->getMessageIds()) {
        bool found = false;
        const KELVOR::Message message = web->getMessage(id, found);
        QList<QStandardItem *> row = {new QStandardItem(MessageFormat::author(message)),
                                      new QStandardItem(message.getSubject()),
                                      new QStandardItem(MessageFormat::date(message))};
        row.first()->setData(id, ID_ROLE);
        m_model->appendRow(row);
        // The message shown stays chosen while it is there.
        if (qint64(id) == shown)
            m_messages->selectRow(m_model->rowCount() - 1);
    }
    m_messages->resizeColumnsToContents();
}

void MessagesTab::showMessage(const QModelIndex &p_index)
{
    if (!p_index.isValid())
        return;
    // The clicked cell may be in any column, so the id is looked up in column 0 of its row. From
    // here on, saving, printing and deleting act on this message.
    m_currentMessage = m_model->index(p_index.row(), 0).data(ID_ROLE).toLongLong();
    bool found = false;
    // A message the site removed meanwhile shows empty fields.
    const KELVOR::Message message = m_page->getWebInterface()->getMessage(uint(m_currentMessage), found);
    m_viewer->setHtml(MessageFormat::html(message));
}

void MessagesTab::enregistrer()
{
    if (m_currentMessage < 0)
        return;
    const QString textFilter = tr("Text File") + QStringLiteral(" (*.txt)");
    const QString htmlFilter = tr("HTML") + QStringLiteral(" (*.html *.htm)");
    QString filter = textFilter;
    // The filter variable goes in as the preselected choice and comes back as the one the user
    // picked; the format depends on it and not on the extension typed.
    const QString chosen = Prompt::current().saveFileName(this, tr("Save Message"), QString(),
                                                          textFilter + QStringLiteral(";;") + htmlFilter, &filter);
    if (chosen.isEmpty())
        return;
    // The path gets an extension only when it lacks one that fits the format: "note" becomes
    // "note.htm" for HTML and "note.txt" for text, while "note.html" stays as it is under the HTML
    // filter.
    const bool asHtml = filter == htmlFilter;
    QString path = chosen;
    if (asHtml && !path.endsWith(QLatin1String(".htm")) && !path.endsWith(QLatin1String(".html")))
        path += QStringLiteral(".htm");
    else if (!asHtml && !path.endsWith(QLatin1String(".txt")))
        path += QStringLiteral(".txt");
    // The dialog knew only the chosen name. An added extension can lead to another file that
    // already exists, so the question is put for the final path.
    if (!OverwriteQuestion::mayWrite(this, tr("Save Message"), tr("%1 already exists.\nDo you want to overwrite it ?"),
                                     path, chosen))
        return;

    bool found = false;
    // The message is read again because the viewer holds only its HTML rendering, while the plain
    // text form needs the separate fields.
    const KELVOR::Message message = m_page->getWebInterface()->getMessage(uint(m_currentMessage), found);
    // Whole or not at all: a full disk keeps the file that was there.
    if (!KELVOR::writeTextFile(path, asHtml ? MessageFormat::htmlDocument(message) : MessageFormat::plainText(message),
                               nullptr))
        Prompt::ask(this, QMessageBox::Warning, tr("%1 - Error").arg(tr("Save Message")), tr("Unable to save %1.").arg(path),
                    QMessageBox::Ok);
}

void MessagesTab::imprimer()
{
    // Printing takes the viewer's document, so the paper carries what is on screen without another
    // read of the database.
    if (m_currentMessage >= 0)
        printOnCampaignPrinter(this, m_campaign, m_viewer->document());
}

void MessagesTab::supprimer()
{
    if (m_currentMessage < 0)
        return;
    // The deletion comes first: if it fails, the message stays shown and current, and the user can
    // try again.
    if (!m_page->getWebInterface()->deleteMessage(uint(m_currentMessage))) {
        Prompt::ask(this, QMessageBox::Warning, tr("Delete Message"), tr("Unable to delete message."), QMessageBox::Ok);
        return;
    }
    // The message is gone: nothing is shown any more.
    m_currentMessage = -1;
    // The id is already -1 here, so the reload below finds no row to select again.
    m_viewer->clear();
    reloadMessages();
}
