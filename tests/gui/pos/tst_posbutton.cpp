/*
 * Drives the dialog that edits a till button's face and checks that the face changes on an
 * accepted OK and stays as it was after a refusal or a cancel. A test makes a POSButtonContent,
 * hands the dialog its address, works the widgets by their object names and compares the face with
 * a copy taken beforehand or with the values entered. The form and its preview thus run ahead of
 * the face until OK. An EditorHost stands in for the picture chooser, and the launch test passes
 * the face by value through LaunchArgs instead of by address.
 */
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"
#include "gui/editing/editordriver.h"

#include "foundation/launchids.h"
#include "foundation/settingkeys.h"
#include "pos/colorbutton.h"
#include "pos/frmposbutton.h"

#include "catalogue/posbutton.h"
#include "catalogue/posbuttoncontent.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTest>

namespace POSButtonEditorTests {

using namespace KELVOR;
using KelvorTest::DialogDriver;
using KelvorTest::EditorHost;
using KelvorTest::named;
using KelvorTest::usable;

namespace {

// A one-colour picture. The format is fixed because QImage counts two images of different formats
// as unequal, whatever their pixels.
QImage square(const QColor &p_color)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(p_color);
    return image;
}

// A text face with both lines filled. The style is left at its default, which
// previewFollowsTheForm() relies on being text, since it expects both lines in the preview.
POSButtonContent textFace()
{
    POSButtonContent face;
    face.textLine1 = QStringLiteral("Hot");
    face.textLine2 = QStringLiteral("Tea");
    face.backgroundColor = Qt::yellow;
    return face;
}

} // namespace

class TestPOSButtonEditor : public KelvorTest::GuiTestCase
{
    Q_OBJECT

protected:
    void prepare() override { KelvorTest::answerStandIns(gui().prompt()); }

private Q_SLOTS:
    void opensOnTheFace_data();
    void opensOnTheFace();
    void refusals_data();
    void refusals();
    void previewFollowsTheForm();
    void cancelAfterAPictureKeepsTheFace();
    void acceptWritesTheFiveFields();
    void openedByItsLaunchId();
    void screenshotKeyFace();
};

void TestPOSButtonEditor::opensOnTheFace_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("text");
    QTest::newRow("style 0 is text") << 0 << true;
    QTest::newRow("style 1 is a picture") << 1 << false;
    QTest::newRow("any other style reads as a picture") << 7 << false;
}

void TestPOSButtonEditor::opensOnTheFace()
{
    QFETCH(int, style);
    QFETCH(bool, text);
    POSButtonContent face = textFace();
    // The face carries both texts and a picture, so the style alone decides which group is enabled
    // and what the preview shows.
    face.picture = square(Qt::red);
    face.buttonStyle = style;
    frmPOSButton dialog(&face);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Configure POS Button"));
    QCOMPARE(named<QRadioButton>(&dialog, "textMode")->isChecked(), text);
    QCOMPARE(named<QRadioButton>(&dialog, "pictureMode")->isChecked(), !text);
    QCOMPARE(named<QGroupBox>(&dialog, "textGroup")->isEnabled(), text);
    QCOMPARE(named<QGroupBox>(&dialog, "pictureGroup")->isEnabled(), !text);
    QCOMPARE(named<QLineEdit>(&dialog, "line1")->text(), QStringLiteral("Hot"));
    QCOMPARE(named<ColorButton>(&dialog, "color")->currentColor(), QColor(Qt::yellow));
    QCOMPARE(dialog.preview()->text(), text ? QStringLiteral("Hot\nTea") : QString());
    QCOMPARE(dialog.preview()->icon().isNull(), text);
    // With the start-up key size the preview sits centred in its box.
    QCOMPARE(dialog.preview()->geometry(), QRect(125, 42, 100, 65));
    // The preview's place follows from this size: (350 - 100) / 2 = 125 across, and (150 - 65) / 2
    // = 42.5, cut to 42, down.
    QCOMPARE(named<QGroupBox>(&dialog, "result")->size(), QSize(350, 150));
}

// An empty refusal means that OK must be accepted; the focus column is then not looked at. The
// last row has a label and is still refused, because a label does not make up for a picture in
// picture mode.
void TestPOSButtonEditor::refusals_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("focus");
    QTest::newRow("text without a label") << false << "" << "" << "Please enter a label for the button." << "line1";
    QTest::newRow("the second line alone is enough") << false << "" << "Tea" << "" << "";
    QTest::newRow("a picture face without a picture") << true << "Hot" << "" << "Please choose a picture." << "choosePicture";
}

void TestPOSButtonEditor::refusals()
{
    QFETCH(bool, picture);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, refusal);
    QFETCH(QString, focus);
    POSButtonContent face;
    const POSButtonContent before = face;
    frmPOSButton dialog(&face);
    QVERIFY(gui().show(dialog));
    // The texts go in before the switch to picture mode, which disables the group for text.
    usable<QLineEdit>(&dialog, "line1")->setText(line1);
    usable<QLineEdit>(&dialog, "line2")->setText(line2);
    if (picture)
        usable<QRadioButton>(&dialog, "pictureMode")->click();
    // ok() holds for the refused rows too, so it tells only that OK could be pressed; whether the
    // dialog closed is checked separately below.
    QVERIFY(DialogDriver(dialog).ok());
    if (refusal.isEmpty()) {
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(face.textLine2, line2);
        return;
    }
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Configure POS Button")});
    QCOMPARE(gui().prompt().asked.first().text, refusal);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget()->objectName(), focus);
    QCOMPARE(face, before);
}

void TestPOSButtonEditor::previewFollowsTheForm()
{
    POSButtonContent face = textFace();
    const POSButtonContent before = face;
    frmPOSButton dialog(&face);
    QVERIFY(gui().show(dialog));
    // The key lands behind the text already there, so "Tea" becomes "Tea!".
    QTest::keyClicks(usable<QLineEdit>(&dialog, "line2"), QStringLiteral("!"));
    QCOMPARE(dialog.preview()->text(), QStringLiteral("Hot\nTea!"));
    // The answer is registered before the click, because the colour dialog opens from within it.
    gui().prompt().onDialog<QColorDialog>([](QColorDialog &p_dialog) {
        p_dialog.setCurrentColor(Qt::green);
        p_dialog.accept();
    });
    QTest::mouseClick(usable<ColorButton>(&dialog, "color"), Qt::LeftButton);
    QCOMPARE(dialog.preview()->palette().color(QPalette::Button), QColor(Qt::green));
    QCOMPARE(face, before);
}

void TestPOSButtonEditor::cancelAfterAPictureKeepsTheFace()
{
    EditorHost host;
    host.standIn(LaunchId::Picture, {{"picture", QVariant::fromValue(QPixmap::fromImage(square(Qt::blue)))}});
    POSButtonContent face = textFace();
    const POSButtonContent before = face;
    frmPOSButton dialog(&face, &host.window);
    QVERIFY(gui().show(dialog));
    // The picture group is disabled while the face is in text mode, so the mode has to change
    // before the chooser button can be clicked.
    usable<QRadioButton>(&dialog, "pictureMode")->click();
    QTest::mouseClick(usable<QPushButton>(&dialog, "choosePicture"), Qt::LeftButton);
    QCOMPARE(host.given.value(LaunchId::Picture).size(), 1);
    // The preview already shows the new picture here, while the face must still equal its copy
    // after the cancel.
    QVERIFY(!dialog.preview()->icon().isNull());
    QVERIFY(DialogDriver(dialog).cancel());
    QVERIFY(DialogDriver(dialog).rejected());
    QCOMPARE(face, before);
}

void TestPOSButtonEditor::acceptWritesTheFiveFields()
{
    EditorHost host;
    const QImage chosen = square(Qt::blue);
    host.standIn(LaunchId::Picture, {{"picture", QVariant::fromValue(QPixmap::fromImage(chosen))}});
    POSButtonContent face = textFace();
    frmPOSButton dialog(&face, &host.window);
    QVERIFY(gui().show(dialog));
    usable<QLineEdit>(&dialog, "line1")->setText(QStringLiteral("Iced"));
    usable<QRadioButton>(&dialog, "pictureMode")->click();
    QTest::mouseClick(usable<QPushButton>(&dialog, "choosePicture"), Qt::LeftButton);
    // A cancelled second choice keeps the first.
    host.standIn(LaunchId::Picture, {{"picture", QVariant::fromValue(QPixmap())}}, false);
    // The cancelled chooser still hands back a null pixmap. If the dialog took it over, the first
    // picture would be lost and OK would be refused for want of one.
    QTest::mouseClick(usable<QPushButton>(&dialog, "choosePicture"), Qt::LeftButton);
    QVERIFY(DialogDriver(dialog).ok());
    QVERIFY(DialogDriver(dialog).accepted());
    QCOMPARE(face.buttonStyle, POSButtonContent::PictureStyle);
    // The picture has been through a QPixmap, which may change its pixel format, so it is brought
    // back to the format of square() before the comparison.
    QCOMPARE(face.picture.convertToFormat(QImage::Format_ARGB32), chosen);
    // The text and colour stay for a later switch back.
    QCOMPARE(face.textLine1, QStringLiteral("Iced"));
    QCOMPARE(face.textLine2, QStringLiteral("Tea"));
    QCOMPARE(face.backgroundColor, QColor(Qt::yellow));
}

// The face goes in and comes out under the same key, "posButton", and the edited one is read from
// args.out. The handler is registered before launch(), since the dialog has been answered and
// closed by the time launch() returns. The second line, which nobody touches, must come back as it
// went in.
void TestPOSButtonEditor::openedByItsLaunchId()
{
    EditorHost host;
    gui().prompt().onDialog<frmPOSButton>([](frmPOSButton &p_dialog) {
        usable<QLineEdit>(&p_dialog, "line1")->setText(QStringLiteral("Cold"));
        usable<QPushButton>(&p_dialog, "btnOK")->click();
    });
    LaunchArgs args;
    args.in.insert(QStringLiteral("posButton"), QVariant::fromValue(textFace()));
    QCOMPARE(host.launcher->launch(QString::fromLatin1(LaunchId::POSButtonEditor), nullptr, &host.window, &args),
             Launcher::Outcome::Opened);
    QCOMPARE(args.result, int(QDialog::Accepted));
    const auto answered = args.out.value(QStringLiteral("posButton")).value<POSButtonContent>();
    QCOMPARE(answered.textLine1, QStringLiteral("Cold"));
    QCOMPARE(answered.textLine2, QStringLiteral("Tea"));
}

void TestPOSButtonEditor::screenshotKeyFace()
{
    POSButtonContent face = textFace();
    frmPOSButton dialog(&face);
    QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("pos/posbutton")));
}

KELVOR_TEST(TestPOSButtonEditor)

} // namespace POSButtonEditorTests
#include "tst_posbutton.moc"
