/*
 * Shows one server file at a time as text and sends it back to where it came from. A download is
 * asynchronous: download() queues a `get` into a temporary file and notes the name and path, and
 * downloadFinished() later reads that copy, fills the editor and turns the noted path into the
 * open one. Until then the file shown before stays open and untouched. setEditing() ties the
 * buttons and the editor to what is open, and the open path is the target of saveFile().
 */
#include "web/remotefileeditor.h"

#include "foundation/logging.h"
#include "foundation/programfont.h"
#include "foundation/prompt.h"
#include "campaign/utilities.h"
#include "storage/ftpclient.h"
#include "reports/temporaryfolder.h"
#include "web/ftpcommandwatch.h"
#include "web/iconbutton.h"
#include "web/webprinting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace {

// A path on the server: the folder, "/", the name.
QString joined(const QString &p_folder, const QString &p_name)
{
    // The root folder already ends in a slash: "/" and "a.txt" give "/a.txt", "/pub" and "a.txt"
    // give "/pub/a.txt".
    return p_folder.endsWith(u'/') ? p_folder + p_name : p_folder + u'/' + p_name;
}

} // namespace

RemoteFileEditor::RemoteFileEditor(FtpCommandWatch *p_ftp, KELVOR::Campaign *p_campaign, QWidget *p_parent)
    : QWidget(p_parent), m_ftp(p_ftp), m_campaign(p_campaign)
{
    setObjectName(QStringLiteral("fileEditor"));
    m_fileName = new QLabel;
    m_fileName->setObjectName(QStringLiteral("fileName"));
    // The name comes from the server, and a label left to guess the format could render a name
    // holding tags as rich text.
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->setFont(ProgramFont::sized(m_fileName->font(), 13, true));
    m_btnSave = iconButton(QStringLiteral("save.png"), "btnSave", tr("Save"));
    m_btnSaveAs = iconButton(QStringLiteral("save-as.png"), "btnSaveAs", tr("Save As"));
    m_btnPrint = iconButton(QStringLiteral("print.png"), "btnPrint", tr("Print"));
    m_btnClose = iconButton(QStringLiteral("close.png"), "btnClose", tr("Close"));
    m_editor = new QPlainTextEdit;
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setFont(QFont(QStringLiteral("mono")));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_progress = new QProgressDialog(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setWindowModality(Qt::WindowModal);
    // An empty range gives a busy bar, as no amount of progress is reported here.
    m_progress->setRange(0, 0);
    m_progress->setAutoReset(false);
    m_progress->setAutoClose(false);
    // A new progress dialog shows itself after a delay; reset() stops that timer, so that the
    // dialog appears in download() alone. With auto-close off, reset() does not hide it, hence the
    // hide() that follows.
    m_progress->reset();
    m_progress->hide();

    auto *row = new QHBoxLayout;
    row->addWidget(m_fileName, 10);
    for (QPushButton *button : {m_btnSave, m_btnSaveAs, m_btnPrint, m_btnClose})
        row->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_editor);

    connect(m_btnSave, &QPushButton::clicked, this, &RemoteFileEditor::saveFile);
    connect(m_btnSaveAs, &QPushButton::clicked, this, &RemoteFileEditor::saveFileAs);
    connect(m_btnPrint, &QPushButton::clicked, this, &RemoteFileEditor::printFile);
    connect(m_btnClose, &QPushButton::clicked, this, &RemoteFileEditor::closeFile);
    // The dialog hides itself on Cancel, but the download is over only when downloadFinished() is
    // called.
    connect(m_progress, &QProgressDialog::canceled, this, &RemoteFileEditor::cancelDownload);
    setEditing(false, false);
}

// Defined here because the header only forward-declares QTemporaryFile, and the unique_ptr needs
// the complete type to delete it.
RemoteFileEditor::~RemoteFileEditor() = default;

void RemoteFileEditor::setEditing(bool p_open, bool p_writable)
{
    m_editor->setEnabled(p_open);
    // A closed editor is read-only as well, which also stops a direct call of saveFile().
    m_editor->setReadOnly(!p_writable);
    m_btnSave->setEnabled(p_open && p_writable);
    m_btnSaveAs->setEnabled(p_open);
    m_btnPrint->setEnabled(p_open);
    m_btnClose->setEnabled(p_open);
}

void RemoteFileEditor::download(const QString &p_name)
{
    const QString folder = KELVOR::TemporaryFolder::path();
    auto copy = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/ftp-XXXXXX"));
    // The folder is tested first: with an empty one the template would become "/ftp-XXXXXX", a
    // file in the root folder.
    if (folder.isEmpty() || !copy->open()) {
        Prompt::ask(this, QMessageBox::Information, tr("FTP"),
                    tr("Unable to create temporary file : %1").arg(copy->errorString()), QMessageBox::Ok);
        return;
    }
    // The client gets a bare pointer, so this member must keep the file alive until
    // downloadFinished().
    m_localCopy = std::move(copy);
    m_downloadName = p_name;
    // The full path is fixed now, since the client's current folder may be another one by the time
    // the user saves.
    m_downloadPath = joined(m_ftp->client()->currentFolder(), p_name);
    m_ftp->client()->get(p_name, m_localCopy.get());
    m_progress->setLabelText(tr("Downloading %1...").arg(p_name));
    m_progress->show();
}

void RemoteFileEditor::downloadFinished(bool p_ok)
{
    m_progress->hide();
    QByteArray bytes;
    // Writing left the position at the end of the copy, so it is rewound before reading.
    if (p_ok && m_localCopy && m_localCopy->seek(0))
        bytes = m_localCopy->readAll();
    // An empty result alone proves nothing: an empty file is valid and opens as empty text, while
    // a read error counts as a failed download.
    const bool read = p_ok && m_localCopy && m_localCopy->error() == QFileDevice::NoError;
    // The bytes are in memory by now; this deletes the temporary file on success and on failure
    // alike.
    m_localCopy.reset();
    if (!read) {
        Prompt::ask(this, QMessageBox::Warning, tr("FTP File Download"),
                    tr("An error has occured while downloading the specified file."), QMessageBox::Ok);
        return;
    }
    // Saving a file that is no text would spoil it.
    const bool text = !bytes.contains('\0');
    m_openFileName = m_downloadName;
    m_openFilePath = m_downloadPath;
    // Latin-1 turns each byte into one character, so content that is no text can still be looked
    // at; its NUL bytes are shown as blanks.
    m_editor->setPlainText(text ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes).replace(QChar(0), u' '));
    m_fileName->setText(text ? m_openFileName : tr("%1 (read-only)").arg(m_openFileName));
    setEditing(true, text);
    qCDebug(lcWeb) << "downloaded" << bytes.size() << "bytes";
}

void RemoteFileEditor::cancelDownload()
{
    // The abort leaves the temporary file and the noted names alone; downloadFinished(false) does
    // the tidying.
    if (m_ftp->client())
        m_ftp->client()->abort();
}

void RemoteFileEditor::saveFile()
{
    if (m_openFilePath.isEmpty() || m_editor->isReadOnly())
        return;
    m_ftp->client()->put(m_editor->toPlainText().toUtf8(), m_openFilePath);
}

void RemoteFileEditor::saveFileAs()
{
    const QString path = Prompt::current().saveFileName(this, tr("Save File As ..."), QString(), QString());
    if (path.isEmpty())
        return;
    // Whole or not at all: a full disk keeps the file that was there.
    QString error;
    if (!KELVOR::writeTextFile(path, m_editor->toPlainText(), &error))
        Prompt::ask(this, QMessageBox::Warning, tr("Save File As"), tr("Unable to save file : %1.").arg(error),
                    QMessageBox::Ok);
}

void RemoteFileEditor::printFile()
{
    printOnCampaignPrinter(this, m_campaign, m_editor->document());
}

void RemoteFileEditor::closeFile()
{
    // Nothing is asked or saved here: unsaved changes are dropped with the text.
    setEditing(false, false);
    m_fileName->clear();
    m_editor->clear();
    m_openFileName.clear();
    m_openFilePath.clear();
}
