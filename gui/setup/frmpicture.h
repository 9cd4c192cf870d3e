#pragma once
#include "foundation/kelvordialog.h"
#include "foundation/launcher.h"

#include <QPixmap>

class QLabel;
class QMimeData;
class QPushButton;

/** Chooses a picture for an object or the organisation: pasted, dropped, loaded from a
 *  file or cleared, shown at once. Every picture that enters is fitted into 256 x 256
 *  (proportions kept). The caller's pixmap changes only when the dialog is accepted. */
class frmPicture : public KELVORDialog, public LaunchAnswer
{
    Q_OBJECT

public:
    static constexpr int Side = 256;

    /** p_picture: the caller's picture, shown fitted; written on accept. */
    frmPicture(QPixmap *p_picture, QWidget *p_parent = nullptr);
    /** Starts from the picture; the choice is only in the answer. */
    frmPicture(const QPixmap &p_picture, QWidget *p_parent = nullptr);

    /** The picture scaled to fit Side x Side, keeping its proportions. */
    static QPixmap fitted(const QPixmap &p_picture);
    QPixmap currentPicture() const { return m_picture; }
    /** "picture": the picture chosen (a null pixmap when cleared). */
    QVariantMap answer() const override;

public Q_SLOTS:
    void accept() override;
    void browsePicture();
    /** Takes the clipboard's image; anything else on the clipboard changes nothing. */
    void paste();
    void clear();

protected:
    void dragEnterEvent(QDragEnterEvent *p_event) override;
    void dropEvent(QDropEvent *p_event) override;

private:
    void createUI(const QPixmap &p_start);
    void showPicture(const QPixmap &p_picture);
    /** Takes the image of the data; false when it holds none. */
    bool takeImage(const QMimeData *p_data);

    QLabel *m_preview = nullptr;
    QPushButton *m_paste = nullptr;
    QPushButton *m_browse = nullptr;
    QPushButton *m_clear = nullptr;
    QPixmap *m_target;
    QPixmap m_picture;
    QString m_lastPath;
};
