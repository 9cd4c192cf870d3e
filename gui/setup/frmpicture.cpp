/*
 * Builds a dialog around one pixmap, m_picture, which is kept already scaled to the preview
 * square. The starting picture, a paste, a drop and a file all go through showPicture(), which
 * fits the pixmap, stores it and puts it on the label, so both hold the same image; clear()
 * empties both. The result leaves in two ways: accept() writes it through the caller's pointer,
 * and answer() hands it out by name.
 */
#include "setup/frmpicture.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/prompt.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

// The pointer is kept, not just read, so the caller's pixmap has to live until the dialog is
// accepted. A null pointer starts with an empty picture.
frmPicture::frmPicture(QPixmap *p_picture, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_target(p_picture)
{
    createUI(p_picture ? *p_picture : QPixmap());
}

frmPicture::frmPicture(const QPixmap &p_picture, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_target(nullptr)
{
    createUI(p_picture);
}

void frmPicture::createUI(const QPixmap &p_start)
{
    setObjectName(QStringLiteral("frmPicture"));
    setAcceptDrops(true);
    FormBuilder form(centralWidget());
    m_preview = form.add(new QLabel, "m_preview");
    // The picture is fitted with its proportions kept; the label centres it.
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setBackgroundRole(QPalette::Base);
    m_preview->setAutoFillBackground(true);
    m_preview->setFixedSize(Side, Side);
    m_paste = form.button(tr("&Paste"), QStringLiteral("paste.png"), "m_paste");
    m_browse = form.button(tr("&Browse"), QStringLiteral("folder.png"), "m_browse");
    m_clear = form.button(tr("C&lear"), QStringLiteral("clear.png"), "m_clear");

    // The action belongs to no button; adding it to the dialog is what makes the platform's paste
    // shortcuts work in this window.
    auto *pasteAction = new QAction(this);
    pasteAction->setObjectName(QStringLiteral("m_pasteAction"));
    pasteAction->setShortcuts(QKeySequence::Paste);
    addAction(pasteAction);

    connect(pasteAction, &QAction::triggered, this, &frmPicture::paste);
    connect(m_paste, &QPushButton::clicked, this, &frmPicture::paste);
    connect(m_browse, &QPushButton::clicked, this, &frmPicture::browsePicture);
    connect(m_clear, &QPushButton::clicked, this, &frmPicture::clear);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmPicture::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmPicture::reject);

    setHeaderText(tr("Picture"));
    setWindowTitle(headerText());
    setHeaderPixmap(QPixmap(InstallPaths::iconsFolder() + QStringLiteral("image.png")));
    m_lastPath = QDir::homePath();
    setSizeFixed();
    // Comes after the widgets are made, because showPicture() writes to m_preview.
    showPicture(p_start);
}

QPixmap frmPicture::fitted(const QPixmap &p_picture)
{
    if (p_picture.isNull())
        return QPixmap();
    // The longer side becomes 256 in both directions: 1024 x 512 shrinks to 256 x 128, and 64 x 32
    // grows to 256 x 128.
    return p_picture.scaled(Side, Side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void frmPicture::showPicture(const QPixmap &p_picture)
{
    m_picture = fitted(p_picture);
    m_preview->setPixmap(m_picture);
}

QVariantMap frmPicture::answer() const
{
    return {{QStringLiteral("picture"), m_picture}};
}

void frmPicture::accept()
{
    // Written before the base class closes the dialog, so the caller finds the new picture as soon
    // as the dialog ends. After clear() this writes a null pixmap.
    if (m_target)
        *m_target = m_picture;
    KELVORDialog::accept();
}

void frmPicture::clear()
{
    m_picture = QPixmap();
    m_preview->clear();
}

bool frmPicture::takeImage(const QMimeData *p_data)
{
    if (!p_data || !p_data->hasImage())
        return false;
    showPicture(QPixmap::fromImage(qvariant_cast<QImage>(p_data->imageData())));
    return true;
}

void frmPicture::paste()
{
    takeImage(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

void frmPicture::dragEnterEvent(QDragEnterEvent *p_event)
{
    // Qt delivers the drop only if the enter event was accepted, so data without an image is
    // turned away here already.
    if (p_event->mimeData()->hasImage())
        p_event->acceptProposedAction();
    else
        p_event->ignore();
}

void frmPicture::dropEvent(QDropEvent *p_event)
{
    if (takeImage(p_event->mimeData()))
        p_event->acceptProposedAction();
    else
        p_event->ignore();
}

void frmPicture::browsePicture()
{
    const QStringList filters{tr("PNG Image") + QStringLiteral(" (*.png)"),  tr("JPG Image") + QStringLiteral(" (*.jpg)"),
                              tr("JPEG Image") + QStringLiteral(" (*.jpeg)"), tr("GIF Image") + QStringLiteral(" (*.gif)"),
                              tr("BMP Image") + QStringLiteral(" (*.bmp)"),  tr("TIFF Image") + QStringLiteral(" (*.tif)"),
                              tr("SVG Image") + QStringLiteral(" (*.svg)")};
    const QString file =
        Prompt::current().openFileName(this, tr("Select Picture ..."), m_lastPath, filters.join(QStringLiteral(";;")));
    if (file.isEmpty())
        return;
    // Keeps the full path of the file, so the next Browse starts from it instead of the home
    // folder.
    m_lastPath = QFileInfo(file).absoluteFilePath();
    showPicture(QPixmap(file));
}
