#pragma once
#include <QDialog>

class QFrame;
class QHBoxLayout;
class QLabel;
class ElidedLabel;
class QPushButton;
class QVBoxLayout;

namespace KELVOR {
class Campaign;
}

/** The frame of the program's dialogs: a header (icon and large bold title), the content
 *  area the derived dialog fills, a line, and a right-aligned row of standard buttons.
 *  The buttons only emit their signals; whoever shows the dialog decides what they do.
 *  OK first takes what every amount field of the form shows (`AmountEdit::takeAll`): a
 *  text one cannot take is told in a box under the window's title, the field gets the
 *  focus and no `btnOKClicked` comes, so the dialog stays open with what was typed.
 *  Escape rejects and Return or keypad Enter presses the first visible default push button
 *  (when it is enabled), unless key handling is turned off. */
class KELVORDialog : public QDialog
{
    Q_OBJECT

public:
    /** Whether the header shows its icon (the stored numbers of the frame's modes). */
    enum class IconMode { Shown = 0, Hidden = 1 };
    /** The standard buttons: OK and Cancel (OK default), Close (default), or none; any
     *  other number counts as none. The buttons' object names are "btnOK", "btnCancel" and
     *  "btnClose". */
    enum class ButtonSet { OkCancel = 0, Close = 1, None = 2 };

    /** The campaign is only kept (not owned, may be null). */
    KELVORDialog(IconMode p_iconMode, ButtonSet p_buttonSet, KELVOR::Campaign *p_campaign,
                 QWidget *p_parent = nullptr);
    ~KELVORDialog() override;

    /** The button height of the settings on the button, as its least: a text in a larger
     *  font (a dialog's own) makes it taller rather than lose its top and foot; without a
     *  height set (0) the button keeps its natural one rather than vanishing. */
    static void applyButtonHeight(QPushButton *p_button);

    QPushButton *okButton() const { return m_btnOK; }
    QPushButton *cancelButton() const { return m_btnCancel; }
    QPushButton *closeButton() const { return m_btnClose; }

    QWidget *centralWidget() const { return m_centralWidget; }
    /** Puts the widget below the header (at the top once the header is hidden) in place
     *  of the current content; the old content is taken out of the layout and hidden, and
     *  stays a child of the dialog. */
    void setCentralWidget(QWidget *p_widget);
    QString headerText() const;
    /** The window title is left as it is. */
    void setHeaderText(const QString &p_text);
    /** A header that holds a name (the campaign's, an object's): the name shortens first. */
    void setHeaderText(const QString &p_text, const QString &p_name);
    /** Seen only with icon mode 0. */
    void setHeaderPixmap(const QPixmap &p_pixmap);
    /** Places an extra widget in the button row at that position. */
    void insertButton(QWidget *p_widget, int p_position);
    void disableCancelButton();
    /** The dialog takes its size hint and cannot be resized; its header shortens rather than
     *  take it past the screen's width. */
    void setSizeFixed();
    void hideHeader();
    void setSeparatorVisible(bool p_visible);
    void setKeyHandlingEnabled(bool p_enabled);

Q_SIGNALS:
    void btnOKClicked();
    void btnCancelClicked();
    void btnCloseClicked();

protected:
    void keyPressEvent(QKeyEvent *p_event) override;

private:
    void createUI();

    const IconMode m_iconMode;
    const ButtonSet m_buttonSet;
    QWidget *m_centralWidget = nullptr;
    KELVOR::Campaign *m_campaign = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_headerLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    QLabel *m_iconLabel = nullptr;
    ElidedLabel *m_titleLabel = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnClose = nullptr;
    QFrame *m_separator = nullptr;
    bool m_keyHandling = true;
    bool m_headerShown = true;
};
