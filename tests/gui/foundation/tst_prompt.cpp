/*
 * Drives the program's prompts through their real modal boxes and checks the value that comes back
 * from each kind of call. A case sets up a ModalWatch with a callback and then makes the blocking
 * call; while that call waits, the callback inspects the modal widget and ends it by a click, a
 * key, accept(), reject() or done(). The watch therefore has to exist before the call. After the
 * call ran() is checked, since checks inside a callback that was not run could not fail. One case
 * replaces the current prompt by a script and relies on scopes to give the real one back.
 */
#include "foundation/prompt.h"
#include "foundation/settingkeys.h"
#include "support/gui/modalwatch.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"

#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace PromptTests {

using KelvorTest::ModalWatch;

// The program's default prompt shows the toolkit's real boxes: one case per kind of box
// checks what the box shows and that the answer comes back.
class TestPrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxShowsWhatItIsGiven()
    {
        // The last two numbers are positions in the button list: 0 makes Convert Settings the
        // default button, 2 makes Ignore the escape button. The first two buttons carry their own
        // text and role and have no standard identity, while Ignore is given by its standard
        // identity alone and takes its text from the toolkit.
        const PromptMessage message{QMessageBox::Question,
                                    QStringLiteral("Import Old Settings"),
                                    QStringLiteral("Convert them ?"),
                                    {PromptButton{QMessageBox::NoButton, QStringLiteral("Convert Settings"), QMessageBox::AcceptRole},
                                     PromptButton{QMessageBox::NoButton, QStringLiteral("Delete Settings"), QMessageBox::DestructiveRole},
                                     PromptButton{QMessageBox::Ignore, QString(), QMessageBox::InvalidRole}},
                                    0,
                                    2};
        ModalWatch watch([](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // A failed check in a callback returns from the callback only. The case is marked as
            // failed, and the test function goes on once the blocking call has returned.
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Import Old Settings"));
            QCOMPARE(box->text(), QStringLiteral("Convert them ?"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QStringList texts;
            for (QAbstractButton *button : box->buttons())
                texts << button->text();
            // The texts are looked up by content, so the order in which the box lists its buttons,
            // which follows roles and platform, plays no part.
            QVERIFY(texts.contains(QStringLiteral("Convert Settings")));
            QVERIFY(texts.contains(QStringLiteral("Delete Settings")));
            QCOMPARE(box->buttons().size(), 3);
            QCOMPARE(box->defaultButton()->text(), QStringLiteral("Convert Settings"));
            QCOMPARE(box->escapeButton(), box->button(QMessageBox::Ignore));
            // A button without a standard identity can't be fetched by box->button(), so it is
            // found by its text. The click is also what closes the box and lets message() return.
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == QLatin1String("Delete Settings"))
                    button->click();
            }
        });
        // message() answers with a position in the message's own button list: Delete Settings is
        // the second entry, so the answer is 1.
        QCOMPARE(Prompt::current().message(nullptr, message), 1);
        QVERIFY(watch.ran());
    }

    void aMessageOfAnyLengthFitsTheScreen_data()
    {
        // The middle row leaves open whether the box scrolls, as this depends on the font and the
        // screen. Only the rows of 1 and 300 lines settle it.
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1;
        QTest::newRow("as many lines as the screen holds") << 30;
        QTest::newRow("a column named on each of 300 lines") << 300;
    }

    /** However long its message, a box stands on the screen with its OK in sight; a message
     *  longer than the screen scrolls in the box, every line of it reachable. */
    void aMessageOfAnyLengthFitsTheScreen()
    {
        QFETCH(int, lines);
        QStringList text;
        // arg() replaces both %1 marks with the same number, so the third line starts with Column
        // 3 ("Remark 3"). Numbered lines differ from each other, so a dropped or repeated one
        // shows in the comparison of the whole text.
        for (int line = 1; line <= lines; ++line)
            text << QStringLiteral("Column %1 (\"Remark %1\") is left out, as its title names no column of the grid.")
                        .arg(line);
        const PromptMessage message =
            Prompt::standardMessage(QMessageBox::Information, QStringLiteral("Import CSV"), text.join(u'\n'),
                                    QMessageBox::Ok, QMessageBox::Ok);
        ModalWatch watch([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            // The box has to report the full text even where a scroll area shows just a part of
            // it; a shortened message fails here.
            QCOMPARE(box->text(), text.join(u'\n'));
            // The available geometry leaves out the room that task bars and docks take, so it can
            // be smaller than the screen itself.
            const QRect screen = box->screen()->availableGeometry();
            // height() does not count the window's title bar and borders, so room for the frame is
            // added before the comparison with the screen.
            QVERIFY2(box->height() + WindowGeometry::FrameRoom.height() <= screen.height(),
                     qPrintable(QStringLiteral("the box is %1 pixels high").arg(box->height())));
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            QVERIFY(ok && ok->isVisible());
            // The button's own position is relative to its parent inside the box. It is mapped to
            // the box's coordinates first, as the rectangle test would otherwise compare two
            // different origins.
            QVERIFY(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
            // This is the object name the toolkit gives to the label that holds a message box's
            // text.
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // A null result is valid here: a message that fits has no scroll area. The next two
            // checks narrow this by the number of lines.
            auto *scroll = box->findChild<QScrollArea *>(QStringLiteral("messageScroll"));
            // One line never scrolls; three hundred always do.
            QVERIFY(lines > 1 || !scroll);
            // Read it as: if there are 300 lines, there must be a scroll area. With 30 lines both
            // this check and the one before it hold either way.
            QVERIFY(lines < 300 || scroll);
            // The picture has to be taken while the box is still open, so before the click on OK
            // that ends the call.
            if (lines == 300)
                QVERIFY(KelvorTest::shoot(*box, QStringLiteral("foundation/longmessage")));
            if (scroll) {
                // The scroll area holds the text label itself, so the range is measured against
                // the label's height: a label 5000 pixels high behind a viewport of 600 needs a
                // scroll maximum of at least 4400.
                QCOMPARE(scroll->widget(), label);
                // The last line is reached at the end of the scroll.
                QVERIFY(scroll->verticalScrollBar()->maximum() + scroll->viewport()->height() >= label->height());
                // A wrapped text needs heightForWidth() pixels at the label's present width. A
                // lower label would cut off its last lines, and scrolling to the end would not
                // bring them back.
                QVERIFY(label->height() >= label->heightForWidth(label->width()));
            } else {
                // Without a scroll area the label has to hold the whole text by its own height.
                QVERIFY(label->height() >= label->heightForWidth(label->width()));
            }
            ok->click();
        });
        // OK is the message's single button and so has position 0.
        QCOMPARE(Prompt::current().message(nullptr, message), 0);
        QVERIFY(watch.ran());
    }

    void aNameThatLooksLikeMarkupShowsAsTyped()
    {
        // The text holds tags and an ampersand. Under the toolkit's automatic format, tags like
        // these make a text count as rich text, and the name would show in bold without them.
        const QString text = QStringLiteral("Product <b>Fudge</b> & <i>Co</i> has been copied.");
        ModalWatch watch([&text](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // The label is checked besides the box because it is what draws the text.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->text(), text);
            box->button(QMessageBox::Ok)->click();
        });
        Prompt::ask(nullptr, QMessageBox::Information, QStringLiteral("Copy"), text, QMessageBox::Ok);
        QVERIFY(watch.ran());
    }

    void closingAStandardBoxChoosesItsEscapeButton()
    {
        ModalWatch watch([](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            QCOMPARE(box->standardButtons(), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            // The key goes to the box and no button is clicked, so the answer can come only from
            // the button that the box takes as its escape button.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        // Unlike message(), which gives a position, ask() gives the standard button itself.
        QCOMPARE(Prompt::ask(nullptr, QMessageBox::Question, QStringLiteral("KELVOR++"), QStringLiteral("Save ?"),
                             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel),
                 QMessageBox::Cancel);
        QVERIFY(watch.ran());
    }

    void textInputHidesPasswords()
    {
        ModalWatch watch([](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Change My Password"));
            QCOMPARE(dialog->labelText(), QStringLiteral("Enter your current password :"));
            // The echo mode passed to text() has to reach the line edit inside the dialog, as this
            // is where the typed characters are hidden.
            QCOMPARE(dialog->findChild<QLineEdit *>()->echoMode(), QLineEdit::Password);
            QCOMPARE(dialog->textValue(), QString());
            // The text is put into the field and not into the dialog, so it takes the path of
            // typed input: from the line edit to the dialog's value and then to the answer.
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("secret"));
            dialog->accept();
        });
        QCOMPARE(Prompt::current().text(nullptr, QStringLiteral("Change My Password"),
                                        QStringLiteral("Enter your current password :"), QLineEdit::Password),
                 std::optional<QString>(QStringLiteral("secret")));
        QVERIFY(watch.ran());

        // A rejected dialog gives no value at all, which a caller can tell apart from an empty
        // text that was accepted.
        ModalWatch cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        QCOMPARE(Prompt::current().text(nullptr, QStringLiteral("T"), QStringLiteral("L")), std::nullopt);
        QVERIFY(cancel.ran());
    }

    void itemInputOffersTheItems()
    {
        const QStringList items{QStringLiteral("Customer"), QStringLiteral("Vendor"), QStringLiteral("Donator")};
        ModalWatch watch([&items](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Select Object Type"));
            QCOMPARE(dialog->comboBoxItems(), items);
            QCOMPARE(dialog->isComboBoxEditable(), false);
            QCOMPARE(dialog->textValue(), QStringLiteral("Customer"));
            // Row 2 is Donator. The choice differs from the preselected row 0, so an answer that
            // merely repeated the starting value would fail.
            dialog->findChild<QComboBox *>()->setCurrentIndex(2);
            dialog->accept();
        });
        QCOMPARE(Prompt::current().item(nullptr, QStringLiteral("Select Object Type"), QStringLiteral("Type"), items, 0, false),
                 std::optional<QString>(QStringLiteral("Donator")));
        QVERIFY(watch.ran());
    }

    void fileDialogsOpenAndSave()
    {
        QTemporaryDir folder;
        const QString existing = folder.filePath(QStringLiteral("fair.kvl"));
        QFile file(existing);
        // The file has to exist on disk, as a dialog in ExistingFile mode does not accept the name
        // of a missing file.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ModalWatch openWatch([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Open Campaign"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            // Both paths go through QDir, so they are compared in the same spelling.
            QCOMPARE(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Campaigns (*.kvl)")});
            if (QWidget *focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(existing);
            // accept() is protected in QFileDialog but public in QDialog. The cast gets past the
            // access rule only: the function is virtual, so the file dialog's own checks still
            // run.
            static_cast<QDialog *>(dialog)->accept();
        });
        QCOMPARE(Prompt::current().openFileName(nullptr, QStringLiteral("Open Campaign"), folder.path(),
                                                QStringLiteral("Campaigns (*.kvl)")),
                 existing);
        QVERIFY(openWatch.ran());

        // Nothing in the new folder has this name yet, so accepting it raises no question about
        // replacing a file.
        const QString target = folder.filePath(QStringLiteral("copy.kvl"));
        ModalWatch saveWatch([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            // QFileDialog leaves the name field alone while it has the focus.
            if (QWidget *focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(target);
            static_cast<QDialog *>(dialog)->accept();
        });
        QCOMPARE(Prompt::current().saveFileName(nullptr, QStringLiteral("Save"), folder.path(), QString()), target);
        QVERIFY(saveWatch.ran());

        // The filter given is preselected; the one the person picks comes back.
        const QString filters = QStringLiteral("PDF (*.pdf);;HTML (*.html)");
        // The variable works in both directions: it goes in with HTML, the second filter, and
        // comes back with PDF. The starting value is not the first filter, so a dialog that
        // ignored it would fail the check in the callback.
        QString selected = QStringLiteral("HTML (*.html)");
        ModalWatch filterWatch([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("HTML (*.html)"));
            if (QWidget *focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectNameFilter(QStringLiteral("PDF (*.pdf)"));
            dialog->selectFile(target);
            static_cast<QDialog *>(dialog)->accept();
        });
        // Only the filter is of interest here, so the returned name is left unused.
        Prompt::current().saveFileName(nullptr, QStringLiteral("Save"), folder.path(), filters, &selected);
        QVERIFY(filterWatch.ran());
        QCOMPARE(selected, QStringLiteral("PDF (*.pdf)"));
    }

    // The save dialog asks before it returns a file that exists, in its own box: No keeps
    // it open on the name, Yes returns the file. That is the one question about the file.
    void saveDialogAsksBeforeReplacing()
    {
        QTemporaryDir folder;
        const QString existing = folder.filePath(QStringLiteral("kept.pdf"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        // Collects one text for each question that is answered; the count at the end shows that
        // there were exactly two.
        QStringList answered;
        ModalWatch watch([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            if (QWidget *focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(existing);
            // The same dialog is accepted twice. No comes first because it leaves the dialog open
            // for the second round, while Yes ends it.
            for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
                // The inner watch has to be in place before accept(), which opens the question and
                // does not return until it has been answered.
                ModalWatch question([&](QWidget *p_box) {
                    auto *box = qobject_cast<QMessageBox *>(p_box);
                    QVERIFY(box);
                    QVERIFY2(box->text().contains(QStringLiteral("kept.pdf")), qPrintable(box->text()));
                    answered << box->button(answer)->text();
                    box->button(answer)->click();
                });
                static_cast<QDialog *>(dialog)->accept();
                QVERIFY(question.ran());
                // After No the dialog must still be visible, after Yes it must be closed.
                QCOMPARE(dialog->isVisible(), answer == QMessageBox::No);
            }
        });
        QCOMPARE(Prompt::current().saveFileName(nullptr, QStringLiteral("Save Report"), folder.path(),
                                                QStringLiteral("PDF (*.pdf)")),
                 existing);
        QVERIFY(watch.ran());
        QCOMPARE(answered.size(), 2);
    }

    void anInstalledPromptAnswersInsteadOfTheBoxes()
    {
        {
            // The script is the current prompt for as long as it lives. Its answer is queued
            // before the question is put, as no box opens that a callback could act on.
            KelvorTest::ScriptedPrompt script;
            script.answer(QMessageBox::Discard);
            QCOMPARE(Prompt::ask(nullptr, QMessageBox::Question, QStringLiteral("KELVOR++"), QStringLiteral("Save ?"),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel),
                     QMessageBox::Discard);
            QCOMPARE(script.titles(), QStringList{QStringLiteral("KELVOR++")});
        }
        {
            // A script installed over another gives the first one back when it goes.
            KelvorTest::ScriptedPrompt outer;
            {
                KelvorTest::ScriptedPrompt inner;
                QCOMPARE(&Prompt::current(), &inner);
            }
            QCOMPARE(&Prompt::current(), &outer);
        }
        // Gone with the script: the real box is back.
        ModalWatch watch([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        // OK is the only button, so Escape closes the box as if OK had been pressed.
        Prompt::ask(nullptr, QMessageBox::Information, QStringLiteral("T"), QStringLiteral("t"), QMessageBox::Ok);
        QVERIFY(watch.ran());
    }

    void aDialogRunsInItsOwnLoop()
    {
        // The dialog belongs to the caller and outlives exec(), so its state can still be read
        // after the loop has ended.
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Options"));
        ModalWatch watch([](QWidget *modal) {
            QCOMPARE(modal->windowTitle(), QStringLiteral("Options"));
            QVERIFY(modal->isModal());
            qobject_cast<QDialog *>(modal)->done(7);
        });
        // 7 is neither Accepted (1) nor Rejected (0), so the check shows that the dialog's own
        // result code is passed through unchanged.
        QCOMPARE(Prompt::current().exec(dialog), 7);
        QVERIFY(watch.ran());
        QVERIFY(!dialog.isVisible());
    }
};

KELVOR_TEST(TestPrompt)

} // namespace PromptTests
#include "tst_prompt.moc"
