#pragma once
#include <QWidget>

#include <memory>

class FtpCommandWatch;
class QLabel;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QTemporaryFile;

namespace KELVOR {
class Campaign;
}

/** The editor side of the FTP file manager: downloads a file of the server into a private
 *  temporary file, shows its text, and saves the text back to the server, into a local
 *  file, or prints it. A file holding NUL bytes is no text: it opens read-only. Save sends
 *  the text under the name of the file shown, never under another one: a failed download
 *  keeps the file shown before. */
class RemoteFileEditor : public QWidget
{
    Q_OBJECT

public:
    RemoteFileEditor(FtpCommandWatch *p_ftp, KELVOR::Campaign *p_campaign, QWidget *p_parent = nullptr);
    ~RemoteFileEditor() override;

    /** Queues the download of the file of the server's current folder and shows the
     *  progress until it ends. */
    void download(const QString &p_name);
    /** The end of the download (the `get` command); p_ok false when it failed or was
     *  cancelled. */
    void downloadFinished(bool p_ok);
    /** Where Save sends the text: the file's path on the server; empty when none is open. */
    QString openFilePath() const { return m_openFilePath; }

public Q_SLOTS:
    void cancelDownload();
    void saveFile();
    void saveFileAs();
    void printFile();
    void closeFile();

private:
    void setEditing(bool p_open, bool p_writable);

    FtpCommandWatch *m_ftp;
    KELVOR::Campaign *m_campaign;
    std::unique_ptr<QTemporaryFile> m_localCopy;
    QString m_downloadName;
    QString m_downloadPath;
    QString m_openFileName;
    QString m_openFilePath;

    QLabel *m_fileName;
    QPushButton *m_btnSave;
    QPushButton *m_btnSaveAs;
    QPushButton *m_btnPrint;
    QPushButton *m_btnClose;
    QPlainTextEdit *m_editor;
    QProgressDialog *m_progress;
};
