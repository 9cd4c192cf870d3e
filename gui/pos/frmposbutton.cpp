/*
 * Lets the user edit the face of one key on a form and watch it in a live preview. The constructor
 * fills the fields from the caller's content before any signal is connected; from then on edits
 * run through updateButton(), which has formContent() gather the form and hands the result to the
 * preview. The picture has no field to be read back from, so m_picture holds it between choosing
 * and OK. The caller's content is written in accept() alone, once the chosen mode has passed its
 * check.
 */
#include "pos/frmposbutton.h"

#include "pos/colorbutton.h"

#include "foundation/formbuilder.h"
#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"

#include "catalogue/posbutton.h"
#include "catalogue/posbuttoncontent.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

using KELVOR::POSButton;
using KELVOR::POSButtonContent;

namespace {

constexpr QSize ResultSize(350, 150);

} // namespace

// Keeps p_content as a plain pointer: createUI() reads it for the preview and accept() writes
// through it. The picture is copied at once, so choosing another one leaves the caller's untouched
// until OK.
frmPOSButton::frmPOSButton(POSButtonContent *p_content, QWidget *p_parent)
    : KELVORDialog(IconMode::Shown, ButtonSet::OkCancel, nullptr, p_parent), m_content(p_content),
      m_picture(p_content->picture)
{
    setHeaderText(tr("Configure POS Button"));
    setWindowTitle(headerText());
    setHeaderPixmap(InstallPaths::icon(QStringLiteral("button.png")).pixmap(48, 48));
    createUI();
    m_line1->setText(p_content->textLine1);
    m_line2->setText(p_content->textLine2);
    m_color->setCurrentColor(p_content->backgroundColor);
    // Any style but the text face shows the picture.
    (p_content->showsText() ? m_textMode : m_pictureMode)->setChecked(true);

    setSizeFixed();
    // The radio buttons are not connected yet, so checking one above has enabled or disabled no
    // group. This call does it by hand for the starting mode.
    toggleTextImage();

    connect(m_textMode, &QRadioButton::toggled, this, &frmPOSButton::toggleTextImage);
    connect(m_pictureMode, &QRadioButton::toggled, this, &frmPOSButton::toggleTextImage);
    connect(m_line1, &QLineEdit::textChanged, this, &frmPOSButton::updateButton);
    connect(m_line2, &QLineEdit::textChanged, this, &frmPOSButton::updateButton);
    connect(m_color, &ColorButton::colorPicked, this, &frmPOSButton::updateButton);
    connect(m_choosePicture, &QPushButton::clicked, this, &frmPOSButton::choosePicture);
    connect(this, &KELVORDialog::btnOKClicked, this, &frmPOSButton::accept);
    connect(this, &KELVORDialog::btnCancelClicked, this, &frmPOSButton::reject);
}

void frmPOSButton::createUI()
{
    FormBuilder form(centralWidget());
    m_textMode = form.add(new QRadioButton(tr("Text")), "textMode");
    m_textGroup = form.group(QString(), "textGroup", [this](FormBuilder &p_group) {
        m_line1 = p_group.field<QLineEdit>(tr("Line &1 :"), "line1");
        m_line2 = p_group.field<QLineEdit>(tr("Line &2 :"), "line2");
        m_color = p_group.field<ColorButton>(tr("C&olor :"), "color");
    });
    form.spacing(3);
    m_pictureMode = form.add(new QRadioButton(tr("Picture")), "pictureMode");
    m_pictureGroup = form.group(QString(), "pictureGroup", [this](FormBuilder &p_group) {
        m_choosePicture = p_group.row(tr("Choose Picture :"),
                                      new QPushButton(InstallPaths::icon(QStringLiteral("image.png")), tr("&Picture")),
                                      "choosePicture");
    });
    m_result = form.add(new QGroupBox(tr("Result")), "result");
    m_result->setFixedSize(ResultSize);
    // The preview is a plain child of the group box with no layout around it, so its place has to
    // be set by hand below.
    m_preview = new POSButton(*m_content, m_result);
    m_preview->setObjectName(QStringLiteral("preview"));
    const QSize key = SettingKeys::POSButtonSize.value();
    // Centres the key in the fixed result box: a key of 110 by 80 starts at x = (350 - 110) / 2 =
    // 120 and y = (150 - 80) / 2 = 35.
    m_preview->setGeometry((ResultSize.width() - key.width()) / 2, (ResultSize.height() - key.height()) / 2,
                           key.width(), key.height());
}

// Fills in the text lines, the colour and the picture whichever mode is chosen; only buttonStyle
// tells them apart. Switching modes back and forth therefore loses nothing.
POSButtonContent frmPOSButton::formContent() const
{
    POSButtonContent content;
    content.textLine1 = m_line1->text();
    content.textLine2 = m_line2->text();
    content.backgroundColor = m_color->currentColor();
    content.picture = m_picture;
    content.buttonStyle = m_textMode->isChecked() ? POSButtonContent::TextStyle : POSButtonContent::PictureStyle;
    return content;
}

void frmPOSButton::toggleTextImage()
{
    m_textGroup->setEnabled(m_textMode->isChecked());
    m_pictureGroup->setEnabled(m_pictureMode->isChecked());
    updateButton();
}

void frmPOSButton::updateButton()
{
    m_preview->setContent(formContent());
}

void frmPOSButton::choosePicture()
{
    Launcher *launcher = Launcher::of(this);
    if (!launcher)
        return;
    LaunchArgs args;
    // The launcher's arguments carry a QPixmap in both directions while the form holds a QImage,
    // hence the conversion here and back again below.
    args.in.insert(QStringLiteral("picture"), QVariant::fromValue(QPixmap::fromImage(m_picture)));
    launcher->launch(QString::fromLatin1(LaunchId::Picture), nullptr, this, &args);
    // Without both an accepted result and a picture in the answer, the previous picture stays.
    if (args.result != QDialog::Accepted || !args.out.contains(QStringLiteral("picture")))
        return;
    m_picture = args.out.value(QStringLiteral("picture")).value<QPixmap>().toImage();
    updateButton();
}

// Checks only the mode that is chosen: one filled line is enough for text, and a missing picture
// does not matter there. A refusal returns before the base class is called, so the dialog stays
// open with the focus on what is missing.
void frmPOSButton::accept()
{
    if (m_textMode->isChecked() && m_line1->text().isEmpty() && m_line2->text().isEmpty()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("Please enter a label for the button."),
                    QMessageBox::Ok);
        m_line1->setFocus();
        return;
    }
    if (m_pictureMode->isChecked() && m_picture.isNull()) {
        Prompt::ask(this, QMessageBox::Information, windowTitle(), tr("Please choose a picture."), QMessageBox::Ok);
        m_choosePicture->setFocus();
        return;
    }
    *m_content = formContent();
    KELVORDialog::accept();
}
