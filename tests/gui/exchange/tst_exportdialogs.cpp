/*
 * Works the date range chooser and the two export dialogs through their widgets, found by object
 * name, and compares the messages, the focus, the visibility and the files written. Answers to
 * file dialogs and message boxes, and handlers for a nested chooser, are queued before the click
 * or call that needs them, because that call returns only after they were used. They must be
 * queued in the order in which the questions come. Pressing OK ends in one of two ways: the dialog
 * is accepted and closes, or it shows a message and stays open with its input kept.
 */
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/screenshot.h"
#include "support/gui/widgetfinder.h"
#include "support/moneybox.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include "exchange/frmexportobjects.h"
#include "exchange/frmexporttransactions.h"

#include "foundation/frmdaterange.h"

#include "campaign/campaign.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>

namespace ExportDialogsTests {

using namespace KELVOR;
using KelvorTest::DialogDriver;
using KelvorTest::named;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a caller can
// compare a missing file with QByteArray().
QByteArray contentOf(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Formats with the default locale, so the expected captions follow the settings of the machine
// that runs the test instead of one fixed date format.
QString shortDate(const QDate &p_date)
{
    return QLocale().toString(p_date, QLocale::ShortFormat);
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
// QFETCH reads the row's columns by name and type, so a renamed column must be changed in both
// places.
class TestExportDialogs : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void dateRangeReturnsCheckedBounds_data();
    void dateRangeReturnsCheckedBounds();
    void dateRangeShowsSuggestions();
    void objectExportNeedsAPath();
    void objectExportNamesTheFile_data();
    void objectExportNamesTheFile();
    void objectExportWritesThroughTheCore_data();
    void objectExportWritesThroughTheCore();
    void objectExportFailureKeepsTheDialog();
    void objectExportTakesATypedPath_data();
    void objectExportTakesATypedPath();
    void rangeCaptions();
    void transactionRangeFollowsTheChooser();
    void transactionFileTypeFollowsTheFilter();
    void transactionExportChecksInOrder();
    void transactionExportWritesOrKeepsTheDialog();
    void transactionExportByDefaultHoldsEveryMovement_data();
    void transactionExportByDefaultHoldsEveryMovement();
    void screenshotExportDialogs();

private:
    // The shop keeps ownership of the campaign; the dialogs only borrow this pointer.
    Campaign *campaign() { return gui().shop().campaign.get(); }
};

// A row gives the dates passed in, the state of the two boxes, the dates put in the fields, the
// button pressed and the dates expected back. The fields may hold dates while their boxes are
// clear, which is how a row shows that an unticked bound is ignored.
void TestExportDialogs::dateRangeReturnsCheckedBounds_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("useStart");
    QTest::addColumn<bool>("useEnd");
    QTest::addColumn<QDate>("startShown");
    QTest::addColumn<QDate>("endShown");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QDate>("startOut");
    QTest::addColumn<QDate>("endOut");
    const QDate march1(2024, 3, 1);
    const QDate march2(2024, 3, 2);
    // The fields show 1 and 2 March, yet both boxes are clear, so null dates come back.
    QTest::newRow("two open bounds stay open") << QDate() << QDate() << false << false << march1 << march2 << true
                                               << QDate() << QDate();
    // The limit is strict: 1 March to 1 March is a valid range of one day.
    QTest::newRow("equal dates pass") << march1 << march2 << true << true << march1 << march1 << true << march1
                                      << march1;
    // The fields show 3 March and 2 March. OK is refused, and the caller still holds 1 and 2
    // March.
    QTest::newRow("a start after the end is refused")
        << march1 << march2 << true << true << march2.addDays(1) << march2 << true << march1 << march2;
    // The start field shows 2 March and the end field 1 March, but the end box is clear. OK
    // passes, and the end that went in as 1 March comes back null.
    QTest::newRow("one bound is never compared")
        << QDate() << march1 << true << false << march2 << march1 << true << march2 << QDate();
    // With OK these clear boxes would have given two null dates; Cancel leaves the caller's dates
    // as they were.
    QTest::newRow("cancel keeps the dates") << march1 << march2 << false << false << march2 << march1 << false
                                            << march1 << march2;
}

void TestExportDialogs::dateRangeReturnsCheckedBounds()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, useStart);
    QFETCH(bool, useEnd);
    QFETCH(QDate, startShown);
    QFETCH(QDate, endShown);
    QFETCH(bool, ok);
    QFETCH(QDate, startOut);
    QFETCH(QDate, endOut);
    // The chooser gets the addresses of these two and writes its answer through them, so they are
    // declared before it and outlive it. The fetched start and end stay unchanged for the
    // comparisons below.
    QDate first = start;
    QDate last = end;
    frmDateRange chooser(&first, &last, campaign());
    QVERIFY(gui().show(chooser));
    // A null date means an open bound, so validity alone decides whether a box starts ticked.
    QCOMPARE(named<QGroupBox>(&chooser, "m_startBox")->isChecked(), start.isValid());
    QCOMPARE(named<QGroupBox>(&chooser, "m_endBox")->isChecked(), end.isValid());
    named<QGroupBox>(&chooser, "m_startBox")->setChecked(useStart);
    named<QGroupBox>(&chooser, "m_endBox")->setChecked(useEnd);
    named<QDateEdit>(&chooser, "m_startDate")->setDate(startShown);
    named<QDateEdit>(&chooser, "m_endDate")->setDate(endShown);
    DialogDriver driver(chooser);
    ok ? driver.ok() : driver.cancel();
    // Works out from the row what the chooser should do: a refusal takes OK, two ticked boxes and
    // a start later than the end. Drop one of these and the chooser closes without a message.
    const bool refused = ok && useStart && useEnd && startShown > endShown;
    if (refused) {
        QCOMPARE(gui().prompt().asked.size(), 1);
        QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("The end date must be after the start date."));
        QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Select Date Range"));
        QVERIFY(chooser.isVisible());
        // The focus goes to the end date, the field the message is about.
        QCOMPARE(chooser.focusWidget(), named<QDateEdit>(&chooser, "m_endDate"));
    } else {
        QVERIFY(gui().prompt().asked.isEmpty());
        QVERIFY(!chooser.isVisible());
    }
    // Checked for both outcomes, since a refused OK must not have written one date before it
    // compared the two.
    QCOMPARE(first, startOut);
    QCOMPARE(last, endOut);
}

// Two null dates leave both boxes clear, but the fields already hold a proposal: the campaign's
// creation date and today.
void TestExportDialogs::dateRangeShowsSuggestions()
{
    QDate first;
    QDate last;
    frmDateRange chooser(&first, &last, campaign());
    QVERIFY(gui().show(chooser));
    QCOMPARE(named<QDateEdit>(&chooser, "m_startDate")->date(), campaign()->getCreationDate());
    QCOMPARE(named<QDateEdit>(&chooser, "m_endDate")->date(), QDate::currentDate());
    // A clear checkable QGroupBox disables the widgets inside it, so the start date is shown but
    // cannot be edited.
    QVERIFY(!named<QDateEdit>(&chooser, "m_startDate")->isEnabled());
    // Ticking the box is enough to take the proposed date. The start box stays clear, so its
    // proposal is not returned.
    named<QGroupBox>(&chooser, "m_endBox")->setChecked(true);
    DialogDriver(chooser).ok();
    QCOMPARE(first, QDate());
    QCOMPARE(last, QDate::currentDate());
}

void TestExportDialogs::objectExportNeedsAPath()
{
    frmExportObjects dialog(campaign());
    QVERIFY(gui().show(dialog));
    DialogDriver(dialog).ok();
    QCOMPARE(gui().prompt().asked.size(), 1);
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("Please choose a place where the file will be saved."));
    QCOMPARE(gui().prompt().asked.first().title, QStringLiteral("Export Objects to CSV"));
    // With no path in the field, OK writes nothing and leads the user to the browse button.
    QCOMPARE(dialog.focusWidget(), named<QPushButton>(&dialog, "m_browse"));
    QVERIFY(dialog.isVisible());
}

void TestExportDialogs::objectExportNamesTheFile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");
    // The suffix test is an exact match at the end of the name: "report" gains ".csv",
    // "report.csv" stays, and "report.CSV" counts as having no suffix and becomes
    // "report.CSV.csv".
    QTest::newRow("suffix added") << "report" << "report.csv";
    QTest::newRow("suffix kept") << "report.csv" << "report.csv";
    QTest::newRow("suffix compared with its case") << "report.CSV" << "report.CSV.csv";
}

void TestExportDialogs::objectExportNamesTheFile()
{
    QFETCH(QString, typed);
    QFETCH(QString, path);
    frmExportObjects dialog(campaign());
    QVERIFY(gui().show(dialog));
    // Queued before the click, because the click opens the file dialog and does not return until
    // it has an answer.
    gui().prompt().answer(gui().path(typed));
    named<QPushButton>(&dialog, "m_browse")->click();
    QCOMPARE(named<QLineEdit>(&dialog, "m_path")->text(), gui().path(path));
    QCOMPARE(gui().prompt().asked.first().kind, QStringLiteral("save"));
    // With no path chosen yet, the file dialog starts in the home folder.
    QCOMPARE(gui().prompt().asked.first().folder, QDir::homePath());

    // The file dialog asks about the existing file it returns; the dialog asks again only
    // about the existing file its suffix names, and replaces it only after a Yes.
    QFile existing(gui().path(QStringLiteral("old.csv")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Counts the questions so far, so that the next check can prove that one more was asked: the
    // file dialog itself, with no question about replacing.
    const qsizetype before = gui().prompt().asked.size();
    gui().prompt().answer(existing.fileName());
    dialog.browsePath();
    QCOMPARE(gui().prompt().asked.size(), before + 1);
    QCOMPARE(named<QLineEdit>(&dialog, "m_path")->text(), existing.fileName());
    // Puts the first path back. The field holds old.csv at this point, so without this step a No
    // that wrongly changed the path could not be seen.
    named<QLineEdit>(&dialog, "m_path")->setText(gui().path(path));
    // The file dialog returns "old", which the suffix turns into the existing old.csv. The second
    // answer is for the question that this raises.
    gui().prompt().answer(gui().path(QStringLiteral("old"))).answer(QMessageBox::No);
    dialog.browsePath();
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("A file named %1 already exists. Are you sure you want to continue ?").arg(existing.fileName()));
    QCOMPARE(named<QLineEdit>(&dialog, "m_path")->text(), gui().path(path));
    gui().prompt().answer(gui().path(QStringLiteral("old"))).answer(QMessageBox::Yes);
    dialog.browsePath();
    QCOMPARE(named<QLineEdit>(&dialog, "m_path")->text(), existing.fileName());
}

void TestExportDialogs::objectExportWritesThroughTheCore_data()
{
    // Type and separator are positions in the two combo boxes, so reordering the entries there
    // changes what these rows test.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("separator");
    QTest::addColumn<QByteArray>("firstLine");
    // The expected line is a person and not a header, as the object export starts straight with
    // the data. Every value is quoted, empty ones too.
    QTest::newRow("customers with commas") << 0 << 0 << QByteArray("\"100\",\"Smith\",\"Alice\",\"\",\"1\",\"\"");
    QTest::newRow("vendors with semicolons") << 1 << 1 << QByteArray("\"100\";\"Vance\";\"Victor\";\"\";\"1\";\"\"");
    QTest::newRow("donators: four values") << 2 << 0 << QByteArray("\"100\",\"Dahl\",\"Dora\",\"\"");
}

void TestExportDialogs::objectExportWritesThroughTheCore()
{
    QFETCH(int, type);
    QFETCH(int, separator);
    QFETCH(QByteArray, firstLine);
    frmExportObjects dialog(campaign());
    QVERIFY(gui().show(dialog));
    named<QComboBox>(&dialog, "m_objectType")->setCurrentIndex(type);
    named<QComboBox>(&dialog, "m_separator")->setCurrentIndex(separator);
    const QString path = gui().path(QStringLiteral("people.csv"));
    // The path answers the file dialog opened by browsePath(); the Ok answers the success message
    // that comes up after OK is pressed.
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    dialog.browsePath();
    DialogDriver(dialog).ok();
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("The objects have been succesfully saved as\n%1.").arg(path));
    QVERIFY(DialogDriver(dialog).accepted());
    QCOMPARE(contentOf(path).split('\n').first(), firstLine);
}

void TestExportDialogs::objectExportFailureKeepsTheDialog()
{
    frmExportObjects dialog(campaign());
    QVERIFY(gui().show(dialog));
    // The folders do not exist, but browsing accepts the path and adds the suffix. The failure
    // shows only when OK tries to write.
    const QString path = gui().path(QStringLiteral("no/such/folder/people"));
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    dialog.browsePath();
    DialogDriver(dialog).ok();
    QVERIFY(gui().prompt().asked.last().text.startsWith(
        QStringLiteral("An error has occured while saving the objects :\n")));
    // The fixed text is 48 characters long with its line break, so a size above 50 shows that a
    // reason follows it.
    QVERIFY(gui().prompt().asked.last().text.size() > 50);
    QCOMPARE(gui().prompt().asked.last().message.icon, QMessageBox::Warning);
    QVERIFY(dialog.isVisible());
    // The path stays in the field with its suffix, so the user can correct it and press OK again.
    QCOMPARE(named<QLineEdit>(&dialog, "m_path")->text(), path + QStringLiteral(".csv"));
}

void TestExportDialogs::objectExportTakesATypedPath_data()
{
    // A row cannot know the folder of the running test, so "%1" and "%2" hold its place until the
    // test fills them in. The path checked is people.csv in that folder for all rows, however it
    // was typed.
    QTest::addColumn<QString>("typed");   // "%1": the test's folder, which is also the home folder
    QTest::addColumn<bool>("exists");     // a file is at the path already
    QTest::addColumn<int>("answer");      // to the question before replacing it
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("asked"); // "%2": the path checked
    const QString saved = QStringLiteral("The objects have been succesfully saved as\n%2.");
    const QString replace = QStringLiteral("A file named %2 already exists. Are you sure you want to continue ?");
    // NoButton marks a row that expects no question about replacing a file, so no answer is queued
    // for it.
    const int none = QMessageBox::NoButton;
    QTest::newRow("suffix added") << "%1/people" << false << none << true << QStringList{saved};
    QTest::newRow("suffix kept") << "%1/people.csv" << false << none << true << QStringList{saved};
    QTest::newRow("relative to the home folder") << "people" << false << none << true << QStringList{saved};
    QTest::newRow("blanks around it dropped") << "  %1/people.csv " << false << none << true << QStringList{saved};
    QTest::newRow("an existing file replaced after Yes")
        << "%1/people" << true << int(QMessageBox::Yes) << true << QStringList{replace, saved};
    QTest::newRow("an existing file kept after No")
        << "%1/people" << true << int(QMessageBox::No) << false << QStringList{replace};
    // A path that ends in a slash names no file, and gets the same message as an empty field.
    QTest::newRow("a folder is no file") << "%1/" << false << none << false
                                         << QStringList{QStringLiteral("Please choose a place where the file will be saved.")};
}

// A path typed into "Save Path" counts, checked as a chosen one is.
void TestExportDialogs::objectExportTakesATypedPath()
{
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, written);
    QFETCH(QStringList, asked);
    const QByteArray home = qgetenv("HOME");
    // QDir::homePath() reads HOME on Unix, so pointing it at the test's folder makes the relative
    // "people" land there and not in the real home folder.
    qputenv("HOME", QFile::encodeName(gui().folder()));
    // The guard also restores HOME when a failed check returns early from the test; otherwise
    // later tests would run with this folder as their home.
    const auto restore = qScopeGuard([home] { qputenv("HOME", home); });
    const QString path = gui().path(QStringLiteral("people.csv"));
    if (exists) {
        // The inner scope closes the file, which flushes "old" to disk before the dialog looks at
        // it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old\n") == 4);
    }
    frmExportObjects dialog(campaign());
    QVERIFY(gui().show(dialog));
    auto *field = KelvorTest::usable<QLineEdit>(&dialog, "m_path");
    // Sends key presses, so the path enters the field as a user's typing would and not through
    // browsePath(). The replace() call changes the fetched copy in place.
    QTest::keyClicks(field, typed.replace(QStringLiteral("%1"), gui().folder()));
    // The question about replacing comes before the closing message, so its answer has to be
    // queued first.
    if (answer != QMessageBox::NoButton)
        gui().prompt().answer(QMessageBox::StandardButton(answer));
    gui().prompt().answer(QMessageBox::Ok);
    DialogDriver(dialog).ok();

    // Comparing the whole list of texts checks the order of the questions and that no extra one
    // was asked.
    QStringList seen;
    for (const KelvorTest::ScriptedPrompt::Asked &question : gui().prompt().asked)
        seen << question.text;
    for (QString &text : asked)
        text.replace(QStringLiteral("%2"), path);
    QCOMPARE(seen, asked);
    QCOMPARE(dialog.isVisible(), !written);
    // Three cases: a written file starts with the first customer, a file kept after No still
    // starts with "old", and a path where nothing was written reads as empty. The customer line
    // also shows that an untouched dialog exports customers with commas.
    QCOMPARE(contentOf(path).split('\n').first(),
             written ? QByteArray("\"100\",\"Smith\",\"Alice\",\"\",\"1\",\"\"") : exists ? QByteArray("old") : QByteArray());
    // After a No the focus is back in the path field, ready for another name.
    if (!written && exists)
        QCOMPARE(dialog.focusWidget(), field);
}

// The caption is made without a dialog, from the two dates alone. A null date is an open side,
// shown as "...", and two null dates give "No limits" instead of two dotted sides.
void TestExportDialogs::rangeCaptions()
{
    const QDate start(2024, 3, 1);
    const QDate end(2024, 4, 30);
    QCOMPARE(frmExportTransactions::rangeCaption(QDate(), QDate()), QStringLiteral("No limits"));
    QCOMPARE(frmExportTransactions::rangeCaption(start, QDate()), shortDate(start) + QStringLiteral(" to ..."));
    QCOMPARE(frmExportTransactions::rangeCaption(QDate(), end), QStringLiteral("... to ") + shortDate(end));
    QCOMPARE(frmExportTransactions::rangeCaption(start, end),
             QStringLiteral("From %1 to %2").arg(shortDate(start), shortDate(end)));
}

void TestExportDialogs::transactionRangeFollowsTheChooser()
{
    frmExportTransactions dialog(campaign());
    QVERIFY(gui().show(dialog));
    auto *caption = named<QLabel>(&dialog, "m_range");
    QCOMPARE(caption->text(), QStringLiteral("No limits"));
    QVERIFY(caption->font().bold());
    // The handler plays the user inside the nested chooser. It has to be set before the click,
    // since the chooser opens and closes within that click.
    gui().prompt().onDialog<frmDateRange>([](frmDateRange &p_chooser) {
        named<QGroupBox>(&p_chooser, "m_endBox")->setChecked(true);
        named<QDateEdit>(&p_chooser, "m_endDate")->setDate(QDate(2024, 4, 30));
        DialogDriver(p_chooser).ok();
    });
    named<QPushButton>(&dialog, "m_selectRange")->click();
    QCOMPARE(caption->text(), QStringLiteral("... to ") + shortDate(QDate(2024, 4, 30)));
    // A cancelled chooser keeps the range.
    gui().prompt().onDialog<frmDateRange>([](frmDateRange &p_chooser) {
        // The box is cleared before Cancel on purpose: if the cancelled state leaked into the
        // dialog, the caption would turn into "No limits".
        named<QGroupBox>(&p_chooser, "m_endBox")->setChecked(false);
        DialogDriver(p_chooser).cancel();
    });
    dialog.selectDateRange();
    QCOMPARE(caption->text(), QStringLiteral("... to ") + shortDate(QDate(2024, 4, 30)));
    // The same change with OK does count. Both boxes are clear then, so the range is open again.
    gui().prompt().onDialog<frmDateRange>([](frmDateRange &p_chooser) {
        named<QGroupBox>(&p_chooser, "m_endBox")->setChecked(false);
        DialogDriver(p_chooser).ok();
    });
    dialog.selectDateRange();
    QCOMPARE(caption->text(), QStringLiteral("No limits"));
}

void TestExportDialogs::transactionFileTypeFollowsTheFilter()
{
    frmExportTransactions dialog(campaign());
    QVERIFY(gui().show(dialog));
    // OK refuses an empty account name, so it is filled in to let the export reach the file.
    named<QLineEdit>(&dialog, "m_accountName")->setText(QStringLiteral("Fair"));
    const QString qif = QStringLiteral("Quicken Interchange Format (*.qif)");
    const QString csv = QStringLiteral("CSV (*.csv)");
    auto *path = named<QLineEdit>(&dialog, "m_path");

    // The first string is the path and the second the filter picked in the file dialog. The filter
    // sets the file type, and with it the suffix that is added: "ledger" becomes "ledger.qif".
    gui().prompt().answer(QStringList{gui().path(QStringLiteral("ledger")), qif});
    dialog.browsePath();
    QCOMPARE(gui().prompt().asked.last().title, QStringLiteral("Export Transactions"));
    QCOMPARE(path->text(), gui().path(QStringLiteral("ledger.qif")));
    gui().prompt().answer(QMessageBox::Ok);
    DialogDriver(dialog).ok();
    // The content is checked as well as the name: a QIF file opens with an account record, whose N
    // line holds the account name.
    QVERIFY(contentOf(gui().path(QStringLiteral("ledger.qif"))).startsWith("!Account\nNFair\n"));

    frmExportTransactions second(campaign());
    QVERIFY(gui().show(second));
    named<QLineEdit>(&second, "m_accountName")->setText(QStringLiteral("Fair"));
    // The filter wins over the name. The path ends in ".qif", but with the CSV filter that is no
    // matching suffix, so ".csv" is added after it.
    gui().prompt().answer(QStringList{gui().path(QStringLiteral("ledger.qif")), csv});
    second.browsePath();
    QCOMPARE(named<QLineEdit>(&second, "m_path")->text(), gui().path(QStringLiteral("ledger.qif.csv")));
    // No to replacing the file keeps the path and the type chosen before.
    gui().prompt().answer(QStringList{gui().path(QStringLiteral("ledger")), qif}).answer(QMessageBox::No);
    second.browsePath();
    QCOMPARE(named<QLineEdit>(&second, "m_path")->text(), gui().path(QStringLiteral("ledger.qif.csv")));
    gui().prompt().answer(QMessageBox::Ok);
    DialogDriver(second).ok();
    QVERIFY(DialogDriver(second).accepted());
    // The campaign writes the same export directly as CSV with open dates. Equal contents prove
    // that the refused QIF choice changed neither the path nor the type.
    const QString reference = gui().path(QStringLiteral("reference.csv"));
    QCOMPARE(campaign()->exportTransactions(reference, Campaign::CSVFile, QStringLiteral("Fair"), QDate(), QDate()),
             FileErrorCode::NoError);
    QCOMPARE(contentOf(gui().path(QStringLiteral("ledger.qif.csv"))), contentOf(reference));
}

void TestExportDialogs::transactionExportChecksInOrder()
{
    frmExportTransactions dialog(campaign());
    QVERIFY(gui().show(dialog));
    // Path and account name are both empty here, yet one message appears: the path is checked
    // first and stops the export.
    DialogDriver(dialog).ok();
    QCOMPARE(gui().prompt().asked.size(), 1);
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("Please select the location of the file to which the transactions will be saved."));
    QCOMPARE(dialog.focusWidget(), named<QPushButton>(&dialog, "m_browse"));
    gui().prompt().answer(gui().path(QStringLiteral("ledger")));
    dialog.browsePath();
    // The path is now set, so the second OK gets past the first check and stops at the account
    // name.
    DialogDriver(dialog).ok();
    QCOMPARE(gui().prompt().asked.last().text, QStringLiteral("Please enter the account name in which the transactions belong."));
    QCOMPARE(dialog.focusWidget(), named<QLineEdit>(&dialog, "m_accountName"));
    QVERIFY(dialog.isVisible());
}

void TestExportDialogs::transactionExportWritesOrKeepsTheDialog()
{
    frmExportTransactions dialog(campaign());
    QVERIFY(gui().show(dialog));
    // A single blank is enough to pass the check for an empty name, so the export goes on to the
    // file, whose folder does not exist.
    named<QLineEdit>(&dialog, "m_accountName")->setText(QStringLiteral(" "));
    gui().prompt().answer(gui().path(QStringLiteral("missing/folder/ledger")));
    dialog.browsePath();
    DialogDriver(dialog).ok();
    // The message is the text that belongs to the error code, so the dialog passes on the reason
    // that the core gave.
    QCOMPARE(gui().prompt().asked.last().text, getLiteralFileErrorCode(FileErrorCode::FileNotAccessible));
    QCOMPARE(gui().prompt().asked.last().message.icon, QMessageBox::Warning);
    QVERIFY(dialog.isVisible());

    // The same dialog is used again with a path that can be written, which shows that a failed
    // export leaves it working.
    const QString path = gui().path(QStringLiteral("ledger.qif"));
    gui().prompt().answer(path).answer(QMessageBox::Ok);
    dialog.browsePath();
    DialogDriver(dialog).ok();
    QCOMPARE(gui().prompt().asked.last().text,
             QStringLiteral("The transactions have been succesfully exported to\n%1.").arg(path));
    QVERIFY(DialogDriver(dialog).accepted());
    QVERIFY(QFile::exists(path));
}

void TestExportDialogs::transactionExportByDefaultHoldsEveryMovement_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("movements");
    // The donations are dated today, so yesterday is the latest end that leaves them out.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    // Eight payments, the cash adjustment, the expense and two donations make 12.
    QTest::newRow("no limits: all twelve, most before the campaign was made") << QDate() << QDate() << 12;
    // The expense of 7 April falls out: 12 - 1 = 11.
    QTest::newRow("from the first day of sales") << QDate(2024, 4, 8) << QDate() << 11;
    // The two donations of today fall out: 12 - 2 = 10.
    QTest::newRow("up to the day before the campaign was made") << QDate() << yesterday << 10;
    // Both ends count. The payments of 8 to 14 April are 7 of the 8, and the adjustment of 8 April
    // makes 8.
    QTest::newRow("the first week of sales") << QDate(2024, 4, 8) << QDate(2024, 4, 14) << 8;
}

// As the example campaign is: made today, holding the sales of two weeks of April 2024
// (eight payments, a cash adjustment and an expense the day before) and two donations
// made today. By default every movement is exported, whatever its date; limits chosen in
// the range chooser still hold.
void TestExportDialogs::transactionExportByDefaultHoldsEveryMovement()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, movements);
    // This test brings its own campaign, so the movements counted are the ones entered below and
    // not those of the shared shop.
    KelvorTest::MoneyBox box;
    QVERIFY(box.isComplete());
    const QDate start(2024, 4, 8);
    // One payment a day from 8 to 15 April, Bob on even days and Alice on odd ones. The last, on
    // 15 April, lies just outside the one-week row.
    for (int day = 0; day < 8; ++day)
        box.pay(day % 2 ? box.alice : box.bob, box.cash, Amount(12.5), start.addDays(day));
    box.adjust(box.cash, Amount(50), start);
    box.spend(box.bank, Amount(25), ExpenseType::Other, start.addDays(-1));
    box.give(box.dora, box.bank, Amount(40));
    box.give(box.alice, box.cash, Amount(15));
    // The case only means something if the campaign is younger than its sales. Otherwise a default
    // range starting at the creation date would lose no movement and go unnoticed.
    QVERIFY(box.campaign->getCreationDate() > start);

    frmExportTransactions dialog(box.campaign.get());
    QVERIFY(gui().show(dialog));
    named<QLineEdit>(&dialog, "m_accountName")->setText(QStringLiteral("Fair"));
    // The row without limits never opens the chooser, so it tests the range the dialog starts
    // with.
    if (from.isValid() || to.isValid()) {
        // The captured variables are still alive when the handler runs, because the click below
        // runs it before this function ends.
        gui().prompt().onDialog<frmDateRange>([&](frmDateRange &p_chooser) {
            // Both boxes are set in either direction, so the result does not depend on the state
            // in which the chooser opens.
            named<QGroupBox>(&p_chooser, "m_startBox")->setChecked(from.isValid());
            if (from.isValid())
                named<QDateEdit>(&p_chooser, "m_startDate")->setDate(from);
            named<QGroupBox>(&p_chooser, "m_endBox")->setChecked(to.isValid());
            if (to.isValid())
                named<QDateEdit>(&p_chooser, "m_endDate")->setDate(to);
            DialogDriver(p_chooser).ok();
        });
        named<QPushButton>(&dialog, "m_selectRange")->click();
    }
    const QString path = gui().path(QStringLiteral("books.csv"));
    gui().prompt().answer(QStringList{path, QStringLiteral("CSV (*.csv)")}).answer(QMessageBox::Ok);
    dialog.browsePath();
    DialogDriver(dialog).ok();
    QVERIFY(DialogDriver(dialog).accepted());
    // The trailing line break is trimmed first, as split() would turn it into an extra empty line
    // and the count would be one too high.
    const QList<QByteArray> lines = contentOf(path).trimmed().split('\n');
    // The header line, then one line per movement.
    QCOMPARE(lines.size() - 1, movements);
}

void TestExportDialogs::screenshotExportDialogs()
{
    frmExportTransactions dialog(campaign());
    named<QLineEdit>(&dialog, "m_accountName")->setText(QStringLiteral("Fair account"));
    // One answer is enough: browsing only fills in the path, and OK is not pressed here.
    gui().prompt().answer(gui().path(QStringLiteral("ledger")));
    dialog.browsePath();
    QVERIFY(gui().show(dialog));
    QVERIFY(KelvorTest::shoot(dialog, QStringLiteral("exchange/exporttransactions")));
    frmExportObjects objects(campaign());
    // Picks the semicolon, so the picture shows a choice other than the first entry.
    named<QComboBox>(&objects, "m_separator")->setCurrentIndex(1);
    QVERIFY(KelvorTest::shoot(objects, QStringLiteral("exchange/exportobjects")));
    // A set start and a null end show the chooser with one box ticked and one clear, so both
    // states are in the picture.
    QDate first(2024, 3, 1);
    QDate last;
    frmDateRange chooser(&first, &last, campaign());
    QVERIFY(KelvorTest::shoot(chooser, QStringLiteral("exchange/daterange")));
}
// The test class is declared in a source file, so the moc output for its Q_OBJECT has to be
// included at the end, after the class is known.
KELVOR_TEST(TestExportDialogs)

} // namespace ExportDialogsTests
#include "tst_exportdialogs.moc"
