/*
 * Checks KELVORDialog as its users meet it: which buttons a button set shows and how high they
 * are, what keys and clicks do, how header and content share the layout, and how a dialog fits its
 * form and the screen. Tests build a dialog, show it, wait until it is exposed and then read real
 * geometry, since sizes and visibility mean little before that. Settings that a test depends on
 * are written before the dialog is constructed. Messages raised on the way go to the fixture's
 * scripted prompt, where their title and text can be read.
 */
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/testregistry.h"

#include "foundation/amountedit.h"
#include "foundation/composition.h"
#include "foundation/formbuilder.h"
#include "foundation/kelvordialog.h"
#include "foundation/settingkeys.h"
#include "shell/startup.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>

namespace KELVORDialogTests {


namespace {

// Matches the whole text, mnemonic ampersand included, so "&OK" finds the button and "OK" does
// not. Hidden buttons are found too; the result is null where no button has the text.
QPushButton *buttonNamed(const QWidget &p_dialog, const QString &p_text)
{
    for (QPushButton *button : p_dialog.findChildren<QPushButton *>()) {
        if (button->text() == p_text)
            return button;
    }
    return nullptr;
}

// The texts come in the order of findChildren(), which follows the object tree and not the places
// on the screen. A button counts as visible only once its dialog is shown.
QStringList visibleButtons(const QWidget &p_dialog)
{
    QStringList texts;
    for (QPushButton *button : p_dialog.findChildren<QPushButton *>()) {
        if (button->isVisible())
            texts << button->text();
    }
    return texts;
}

// The separator is recognised by its shape alone: the first frame that is a horizontal line, or
// null if there is none.
QFrame *separator(const QWidget &p_dialog)
{
    for (QFrame *frame : p_dialog.findChildren<QFrame *>()) {
        if (frame->frameShape() == QFrame::HLine)
            return frame;
    }
    return nullptr;
}

/** A dialog with a line edit in its content, shown, counting what its keys do. */
struct ShownDialog
{
    // The spies are members and so are connected before this body runs, which means they also
    // count what showing the dialog might emit. A failed QVERIFY merely returns from the
    // constructor: the field then stays without focus and the calling test goes on with its
    // failure recorded.
    explicit ShownDialog(int p_buttonSet) : dialog(KELVORDialog::IconMode::Hidden, KELVORDialog::ButtonSet(p_buttonSet), nullptr)
    {
        auto *layout = new QVBoxLayout(dialog.centralWidget());
        field = new QLineEdit;
        layout->addWidget(field);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        field->setFocus();
    }

    // Must stay declared before the spies: members are built in this order, and each spy connects
    // to the dialog as it is built.
    KELVORDialog dialog;
    QLineEdit *field = nullptr;
    QSignalSpy ok{&dialog, &KELVORDialog::btnOKClicked};
    QSignalSpy cancel{&dialog, &KELVORDialog::btnCancelClicked};
    QSignalSpy close{&dialog, &KELVORDialog::btnCloseClicked};
    QSignalSpy rejected{&dialog, &QDialog::rejected};
};

} // namespace

// Each test starts from an empty settings store, as tests of what a missing key does need.
class TestKELVORDialog : public KelvorTest::GuiTestCase
{
    Q_OBJECT

public:
    TestKELVORDialog() : GuiTestCase(KelvorTest::GuiFixture::Settings::Empty) {}

private Q_SLOTS:
    void aMissingButtonHeightKeepsTheButtonsUsable()
    {
        QSettings().remove(QStringLiteral("General/ButtonHeight"));
        KELVORDialog dialog(KELVORDialog::IconMode::Shown, KELVORDialog::ButtonSet(0), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QPushButton *ok = buttonNamed(dialog, "&OK");
        QVERIFY(ok);
        // A missing value converted to a number is 0, which as a height would leave nothing to
        // click. The button has to keep the height its style and text ask for instead.
        QCOMPARE(ok->height(), ok->sizeHint().height());
        QVERIFY(ok->height() > 0);
    }

    /** The set height is the buttons' least: in a dialog's font too large for it, a button
     *  grows to hold its text, and a dialog squeezed to its least height keeps it so, rather
     *  than cut the text's top and foot. */
    void aButtonHeightHoldsTheText()
    {
        QSettings().setValue(QStringLiteral("General/ButtonHeight"), 25);
        KELVORDialog dialog(KELVORDialog::IconMode::Shown, KELVORDialog::ButtonSet(0), nullptr);
        QFont large = dialog.font();
        large.setPointSize(28);
        dialog.setFont(large);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A height of 1 is below what the layout allows, so Qt stops at the dialog's least height,
        // the tightest case for the buttons.
        dialog.resize(dialog.width(), 1);
        KelvorTest::settle();
        QPushButton *ok = buttonNamed(dialog, "&OK");
        QVERIFY(ok);
        QStyleOptionButton option;
        // SE_PushButtonContents is the area left for the label inside the button's border and
        // margins. Comparing that area with the font's line height, and not the button's full
        // height, shows whether the text really fits.
        option.initFrom(ok);
        const int room = ok->style()->subElementRect(QStyle::SE_PushButtonContents, &option, ok).height();
        QVERIFY2(ok->height() > 25 && room >= ok->fontMetrics().height(),
                 qPrintable(QStringLiteral("%1 pixels for a line of %2").arg(room).arg(ok->fontMetrics().height())));
    }

    void buttonSets_data()
    {
        QTest::addColumn<int>("buttonSet");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("defaultButton");
        QTest::newRow("0: OK and Cancel, OK default") << 0 << QStringList{"&OK", "&Cancel"} << "&OK";
        QTest::newRow("1: Close, the default") << 1 << QStringList{"&Close"} << "&Close";
        // The empty name equals none of the three button texts, so this row expects that no
        // standard button is the default.
        QTest::newRow("2: no standard button") << 2 << QStringList{} << QString();
    }
    void buttonSets()
    {
        QFETCH(int, buttonSet);
        QFETCH(QStringList, shown);
        QFETCH(QString, defaultButton);
        QSettings().setValue(QStringLiteral("General/ButtonHeight"), 25);
        KELVORDialog dialog(KELVORDialog::IconMode::Shown, KELVORDialog::ButtonSet(buttonSet), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(visibleButtons(dialog), shown);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("KELVOR Dialog"));
        // All three buttons exist in each set, and only their visibility differs. For a shown
        // button the expected height is the larger of 25 and its size hint: a hint of 22 gives 25,
        // a hint of 31 gives 31.
        for (const QString &text : {QStringLiteral("&OK"), QStringLiteral("&Cancel"), QStringLiteral("&Close")}) {
            QPushButton *button = buttonNamed(dialog, text);
            QVERIFY(button);
            // The set height, where the text has room in it.
            if (shown.contains(text))
                QCOMPARE(button->height(), std::max(25, button->sizeHint().height()));
            QCOMPARE(button->isDefault(), text == defaultButton);
        }
        // Each button only announces itself: the dialog stays open.
        QSignalSpy ok(&dialog, &KELVORDialog::btnOKClicked);
        QSignalSpy cancel(&dialog, &KELVORDialog::btnCancelClicked);
        QSignalSpy close(&dialog, &KELVORDialog::btnCloseClicked);
        // click() needs an enabled button but not a visible one, so the hidden buttons signal as
        // well and the sum is 3 for each of the sets.
        buttonNamed(dialog, "&OK")->click();
        buttonNamed(dialog, "&Cancel")->click();
        buttonNamed(dialog, "&Close")->click();
        QCOMPARE(ok.size() + cancel.size() + close.size(), 3);
        QVERIFY(dialog.isVisible());
        // Tests and derived dialogs find the buttons by their names.
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), buttonNamed(dialog, "&OK"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btnCancel")), dialog.cancelButton());
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btnClose")), buttonNamed(dialog, "&Close"));
        // The buttons sit right of the separator line, below the content.
        if (!shown.isEmpty()) {
            // The geometry checks hold only for sets that show a button; the set without one is
            // left out by the condition above.
            QFrame *line = separator(dialog);
            QVERIFY(line->isVisible());
            QVERIFY(line->geometry().top() > dialog.centralWidget()->geometry().bottom());
            QVERIFY(buttonNamed(dialog, shown.first())->geometry().top() > line->geometry().bottom());
            QVERIFY(buttonNamed(dialog, shown.last())->geometry().right() > dialog.width() / 2);
        }
    }

    void keys_data()
    {
        QTest::addColumn<int>("buttonSet");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("keyHandling");
        QTest::addColumn<int>("oks");
        QTest::addColumn<int>("closes");
        QTest::addColumn<bool>("rejects");
        const int none = Qt::NoModifier;
        QTest::newRow("Escape rejects") << 0 << int(Qt::Key_Escape) << none << true << 0 << 0 << true;
        QTest::newRow("Return presses OK") << 0 << int(Qt::Key_Return) << none << true << 1 << 0 << false;
        // Qt delivers the keypad's Enter with KeypadModifier set, so this modifier must be
        // accepted here, while Shift and Control in the rows below make the dialog ignore the key.
        QTest::newRow("keypad Enter presses OK") << 0 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << 1 << 0 << false;
        QTest::newRow("Return presses Close") << 1 << int(Qt::Key_Return) << none << true << 0 << 1 << false;
        QTest::newRow("Escape rejects with Close") << 1 << int(Qt::Key_Escape) << none << true << 0 << 0 << true;
        QTest::newRow("Shift+Return is ignored") << 0 << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << 0 << 0 << false;
        QTest::newRow("Ctrl+Escape is ignored") << 0 << int(Qt::Key_Escape) << int(Qt::ControlModifier) << true << 0 << 0 << false;
        QTest::newRow("keypad 5 is ignored") << 0 << int(Qt::Key_5) << int(Qt::KeypadModifier) << true << 0 << 0 << false;
        QTest::newRow("Return without buttons does nothing") << 2 << int(Qt::Key_Return) << none << true << 0 << 0 << false;
        // With key handling off, even Escape must not close the dialog, although a plain QDialog
        // rejects on it.
        QTest::newRow("key handling off: Escape stays") << 0 << int(Qt::Key_Escape) << none << false << 0 << 0 << false;
        QTest::newRow("key handling off: Return stays") << 0 << int(Qt::Key_Return) << none << false << 0 << 0 << false;
        QTest::newRow("key handling off: keypad Enter stays") << 1 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 0 << 0 << false;
    }
    void keys()
    {
        QFETCH(int, buttonSet);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, keyHandling);
        QFETCH(int, oks);
        QFETCH(int, closes);
        QFETCH(bool, rejects);
        ShownDialog shown(buttonSet);
        shown.dialog.setKeyHandlingEnabled(keyHandling);
        // Typed into the content's field, as a user does: the field passes the key on.
        QTest::keyClick(shown.field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shown.ok.size(), oks);
        QCOMPARE(shown.close.size(), closes);
        // Escape goes straight to QDialog::rejected and does not pass through the Cancel button,
        // so this count stays 0 even in the rows that reject.
        QCOMPARE(shown.cancel.size(), 0);
        QCOMPARE(shown.rejected.size(), rejects ? 1 : 0);
        // Only a rejection closes the dialog. After OK or Close it is still open, because those
        // buttons merely emit their signals.
        QCOMPARE(shown.dialog.isVisible(), !rejects);
    }

    void returnPressesTheFirstVisibleDefaultButton()
    {
        ShownDialog shown(2);
        auto *own = new QPushButton(QStringLiteral("Go"), shown.dialog.centralWidget());
        shown.dialog.centralWidget()->layout()->addWidget(own);
        // A widget added to a parent that is already visible stays hidden until it is shown, and a
        // hidden default button would not be the one that Return presses.
        own->show();
        own->setDefault(true);
        QSignalSpy clicked(own, &QPushButton::clicked);
        QTest::keyClick(shown.field, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);

        // A visible default button that is disabled ends the search: nothing is clicked.
        ShownDialog blocked(0);
        // Return must not fall through to Cancel, the other visible button, when the default one
        // cannot be pressed.
        buttonNamed(blocked.dialog, "&OK")->setEnabled(false);
        QTest::keyClick(blocked.field, Qt::Key_Return);
        QCOMPARE(blocked.ok.size(), 0);
        QCOMPARE(blocked.cancel.size(), 0);
        QVERIFY(blocked.dialog.isVisible());
    }

    // OK takes what the form's amount fields show, by Return or by a click: a text a field
    // cannot take is told under the window's title, no OK reaches whoever handles it, and
    // the text stays to be mended; once mended, OK goes through with the value shown.
    void okTakesTheAmountFields_data()
    {
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("Return in the field") << true;
        QTest::newRow("a click on OK") << false;
    }
    void okTakesTheAmountFields()
    {
        QFETCH(bool, byReturn);
        ShownDialog shown(0);
        shown.dialog.setWindowTitle(QStringLiteral("Fees"));
        auto *amount = new AmountEdit(2);
        // With 100 as the largest amount, the 150 typed first is refused and the 99.5 typed later
        // is accepted.
        amount->setTop(100);
        shown.dialog.centralWidget()->layout()->addWidget(amount);
        amount->show();
        // The two ways differ in focus: Return is pressed while the field still has it, whereas
        // for the click it moves to the button first, so the field has lost it before OK is
        // pressed.
        const auto press = [&] {
            if (byReturn) {
                QTest::keyClick(amount->lineEdit(), Qt::Key_Return);
            } else {
                QPushButton *ok = buttonNamed(shown.dialog, "&OK");
                ok->setFocus();
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        };
        amount->lineEdit()->setFocus();
        amount->lineEdit()->selectAll();
        QTest::keyClicks(amount->lineEdit(), QStringLiteral("150"));
        press();
        // The refusal has to come before btnOKClicked is emitted, otherwise a handler would act on
        // a value the field does not hold.
        QCOMPARE(shown.ok.size(), 0);
        QCOMPARE(amount->text(), QStringLiteral("150"));
        QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Fees")});
        QVERIFY2(gui().prompt().asked.constLast().text.contains(QStringLiteral("above the largest amount")),
                 qPrintable(gui().prompt().asked.constLast().text));

        // Selecting everything lets the new digits replace the refused 150, which is still in the
        // field, instead of being added to it.
        amount->lineEdit()->selectAll();
        QTest::keyClicks(amount->lineEdit(), QStringLiteral("99.5"));
        press();
        // One OK in all: the refused attempt added none. The prompt's count also remains at one,
        // so the accepted value raised no further message.
        QCOMPARE(shown.ok.size(), 1);
        QCOMPARE(amount->amount(), KELVOR::Amount(99.5));
        QCOMPARE(gui().prompt().asked.size(), 1);
    }

    void headerAndCentralWidget()
    {
        KELVORDialog dialog(KELVORDialog::IconMode::Shown, KELVORDialog::ButtonSet::OkCancel, nullptr);
        dialog.setHeaderText(QStringLiteral("Taxes"));
        QCOMPARE(dialog.headerText(), QStringLiteral("Taxes"));
        // The header text and the window title are separate: setting the header leaves the title
        // at its default.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("KELVOR Dialog"));
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        dialog.setHeaderPixmap(pixmap);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The first item of the dialog's layout is the header's own layout, with the icon at index
        // 0 and the title at index 1. A change to that nesting has to be followed here.
        auto *title = qobject_cast<QLabel *>(dialog.layout()->itemAt(0)->layout()->itemAt(1)->widget());
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Taxes"));
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pointSize(), 18);
        auto *icon = qobject_cast<QLabel *>(dialog.layout()->itemAt(0)->layout()->itemAt(0)->widget());
        QVERIFY(icon && icon->isVisible());
        // The limit of 48 by 48 belongs to the label and does not follow the pixmap, which is only
        // 16 by 16.
        QCOMPARE(icon->maximumSize(), QSize(48, 48));

        // The new content goes just below the header; the old one leaves the layout.
        QWidget *old = dialog.centralWidget();
        auto *content = new QLabel(QStringLiteral("content"));
        dialog.setCentralWidget(content);
        QCOMPARE(dialog.centralWidget(), content);
        QCOMPARE(dialog.layout()->indexOf(content), 1);
        QCOMPARE(dialog.layout()->indexOf(old), -1);
        // The replaced content is still a child of the dialog, so pointers to it stay valid and it
        // is deleted along with the dialog unless someone deletes it earlier.
        QCOMPARE(old->parent(), &dialog);

        // Without the header the content is at the top.
        dialog.hideHeader();
        QVERIFY(!title->isVisible());
        QVERIFY(!icon->isVisible());
        auto *other = new QLabel(QStringLiteral("other"));
        dialog.setCentralWidget(other);
        // The content's index drops from 1 to 0 because the hidden header no longer takes a place
        // in the layout. The limit of 20 pixels below leaves room for the layout's margin.
        QCOMPARE(dialog.layout()->indexOf(other), 0);
        QVERIFY(other->geometry().top() < 20);
        // Hiding the header does not clear its text.
        QCOMPARE(dialog.headerText(), QStringLiteral("Taxes"));
    }

    void iconModeOneShowsNoIcon()
    {
        KELVORDialog dialog(KELVORDialog::IconMode::Hidden, KELVORDialog::ButtonSet::Close, nullptr);
        QPixmap pixmap(16, 16);
        dialog.setHeaderPixmap(pixmap);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The title label, with its default text, is the only label allowed to be visible. The
        // icon's label has to stay hidden although a pixmap was set.
        for (QLabel *label : dialog.findChildren<QLabel *>())
            QVERIFY(!label->isVisible() || label->text() == QStringLiteral("KELVOR Dialog"));
    }

    void adjustments()
    {
        KELVORDialog dialog(KELVORDialog::IconMode::Hidden, KELVORDialog::ButtonSet::OkCancel, nullptr);
        auto *extra = new QPushButton(QStringLiteral("Print"));
        dialog.insertButton(extra, 0);
        dialog.disableCancelButton();
        dialog.setSeparatorVisible(false);
        dialog.setSizeFixed();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Print is last here because the list follows the object tree, while the geometry check
        // below shows that index 0 placed it left of OK. Cancel is still listed, since disabling a
        // button does not hide it.
        QCOMPARE(visibleButtons(dialog), (QStringList{"&OK", "&Cancel", "Print"}));
        QVERIFY(extra->geometry().right() < buttonNamed(dialog, "&OK")->geometry().left());
        QVERIFY(!buttonNamed(dialog, "&Cancel")->isEnabled());
        QVERIFY(!separator(dialog)->isVisible());
        // SetFixedSize makes the layout hold the dialog at its size hint, so the size still
        // follows the content while the user cannot change it.
        QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
    }

    /** A name beside its title in a dialog, as an item or an object editor shows it: whole
     *  on one line where the screen holds the dialog so, and wrapped, every line whole, in a
     *  dialog within the screen where it does not. */
    void longNamesStayWholeWithinTheScreen_data()
    {
        QTest::addColumn<bool>("fixed");
        // The width the name needs, as a share of the screen's.
        QTest::addColumn<double>("share");
        QTest::addColumn<bool>("wraps");
        // A share of 0.5 leaves room for the title and margins beside the name, whereas 1.4 cannot
        // fit on one line whatever the dialog does.
        QTest::newRow("half the screen, a dialog of a fixed size") << true << 0.5 << false;
        QTest::newRow("half the screen, a dialog that resizes") << false << 0.5 << false;
        QTest::newRow("more than the screen, a dialog of a fixed size") << true << 1.4 << true;
        QTest::newRow("more than the screen, a dialog that resizes") << false << 1.4 << true;
    }

    void longNamesStayWholeWithinTheScreen()
    {
        QFETCH(bool, fixed);
        QFETCH(double, share);
        QFETCH(bool, wraps);
        KELVORDialog dialog(KELVORDialog::IconMode::Hidden, KELVORDialog::ButtonSet::OkCancel, nullptr);
        dialog.setHeaderText(QStringLiteral("New Item"));
        auto *content = new QWidget;
        FormBuilder form(content);
        auto *name = form.row(QStringLiteral("Product :"), new QLabel, "name");
        QFont bold = name->font();
        bold.setBold(true);
        // The bold font has to be set before the text is measured below, because bold letters are
        // wider and the name would otherwise miss its intended width.
        name->setFont(bold);
        const int wanted = int(dialog.screen()->availableGeometry().width() * share);
        QString text = QStringLiteral("[MGPTA2026-0001] Apple Pie");
        // Phrases are added until the name is at least as wide as wanted. On a screen with 1000
        // pixels available, a share of 0.5 stops at the first length of 500 or more, a share of
        // 1.4 at 1400 or more.
        while (name->fontMetrics().horizontalAdvance(text) < wanted)
            text += QStringLiteral(" of the Maple Grove Elementary School District");
        name->setText(text);
        form.row(QStringLiteral("Quantity :"), new QLineEdit, "quantity");
        dialog.setCentralWidget(content);
        if (fixed)
            dialog.setSizeFixed();
        // Comes after the text, the content and the size constraint are in place, since the fit is
        // worked out from the form.
        WindowGeometry::fitToForm(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const QRect room = dialog.screen()->availableGeometry();
        // The size may settle only after some events, so the check is repeated until it holds or
        // times out. FrameRoom is kept free because the dialog's own width does not include the
        // window frame.
        QTRY_VERIFY(dialog.width() <= room.width() - WindowGeometry::FrameRoom.width());
        QCOMPARE(name->wordWrap(), wraps);
        // Wrapped, the label must be as high as its text needs at its present width, and higher
        // than two lines, which shows that it really broke. Unwrapped, its width must reach its
        // size hint, so nothing is cut off at the side.
        if (wraps)
            QTRY_VERIFY(name->height() >= name->heightForWidth(name->width()) && name->height() > 2 * name->fontMetrics().height());
        else
            QTRY_VERIFY(name->width() >= name->sizeHint().width());
        QTRY_VERIFY(dialog.height() <= room.height());
        QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("foundation/longname-%1-%2").arg(fixed ? "fixed" : "resizing",
                                                                                       wraps ? "wrapped" : "whole")));
    }

    /** A dialog fitted to its form, its text wrapped over several lines above a value
     *  that comes to be longer (a range of dates chosen): the dialog widens for the value,
     *  and its height comes down to the form's at the new width, the text now on fewer
     *  lines, with no blank band below the form. */
    void aWidenedDialogKeepsNoBlankBand()
    {
        KELVORDialog dialog(KELVORDialog::IconMode::Hidden, KELVORDialog::ButtonSet::OkCancel, nullptr);
        dialog.setHeaderText(QStringLiteral("Export Transactions"));
        auto *content = new QWidget;
        FormBuilder form(content);
        auto *intro = new QLabel(QStringLiteral("This dialog allows you to export the current campaign's transactions "
                                                "(payments, expenses, donations, etc.) to an external file. To continue, "
                                                "please fill the required fields and click on OK."));
        // Wrapping makes the label's height depend on its width, which is what lets the form need
        // less height once the dialog becomes wider.
        intro->setWordWrap(true);
        form.layout()->addWidget(intro);
        auto *range = form.row(QStringLiteral("Date Range :"), new QLabel(QStringLiteral("No limits")), "range");
        form.row(QStringLiteral("Account Name :"), new QLineEdit, "account");
        dialog.setCentralWidget(content);
        WindowGeometry::fitToForm(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Pending layout work has to finish first, or the width taken as the starting point could
        // still change by itself and be mistaken for the widening.
        KelvorTest::settle();
        const QSize before = dialog.size();

        // This label does not wrap, so the longer text can only be shown whole if the dialog gets
        // wider.
        range->setText(QStringLiteral("From 28 December 2025 to 28 December 2026, every transaction of the period"));
        QTRY_VERIFY(dialog.width() > before.width());
        KelvorTest::settle();
        QVERIFY(range->width() >= range->sizeHint().width());
        // The height is asked for at the width the dialog has now; the height measured before the
        // change belongs to the narrower form with more lines of text.
        const int formHeight = dialog.layout()->totalHeightForWidth(dialog.width());
        // The dialog cannot go below its minimum size hint, so the larger value is the limit: with
        // a form that needs 200 pixels and a hint of 230, up to 230 is accepted.
        QVERIFY2(dialog.height() <= std::max(formHeight, dialog.minimumSizeHint().height()),
                 qPrintable(QStringLiteral("%1 pixels high, its form needs %2 at its width of %3")
                                .arg(dialog.height()).arg(formHeight).arg(dialog.width())));
    }

    void noGlassWithoutComposition()
    {
        QVERIFY(!resolveDwmFunctions());
        QVERIFY(!isCompositionEnabled());
        QWidget widget;
        // Margins of -1 on all four sides ask for glass over the whole client area. Without
        // composition the call must report false and leave the widget opaque.
        QVERIFY(!extendFrameIntoClientArea(&widget, -1, -1, -1, -1));
        QVERIFY(!widget.testAttribute(Qt::WA_TranslucentBackground));

        QSettings().setValue(QStringLiteral("General/DialogBackgroundBlur"), true);
        KELVORDialog glass(KELVORDialog::IconMode::Shown, KELVORDialog::ButtonSet::OkCancel, nullptr);
        // The key is removed between the two constructions, so that only the first dialog is built
        // with blur requested. Equal margins and no translucency then show that the request had no
        // effect.
        QSettings().remove(QStringLiteral("General/DialogBackgroundBlur"));
        KELVORDialog plain(KELVORDialog::IconMode::Shown, KELVORDialog::ButtonSet::OkCancel, nullptr);
        QCOMPARE(glass.contentsMargins(), plain.contentsMargins());
        QVERIFY(!glass.testAttribute(Qt::WA_TranslucentBackground));
    }
};

KELVOR_TEST(TestKELVORDialog)

} // namespace KELVORDialogTests
#include "tst_kelvordialog.moc"
