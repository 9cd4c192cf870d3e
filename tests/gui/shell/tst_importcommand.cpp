/*
 * Drives the main window's import command from its menu action to the campaign it changes, with
 * scripted answers in place of a user. Each test opens a saved campaign, clears the prompts
 * recorded on the way, queues the answers and triggers the action. One feeds it a full campaign's
 * file and compares the customer and product counts; the other feeds it plain text and expects a
 * message, no import dialog and no customers.
 */
#include "support/campaigntestaccess.h"
#include "support/fullcampaign.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"

#include "campaign/campaign.h"
#include "campaign/enumerations.h"
#include "setup/frmimportmodel.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace ImportCommandTests {

using KelvorTest::ScriptedPrompt;

/** Import from Another Campaign, from the main window's menu: the campaign file it asks
 *  for is read as the model; a file that is no campaign is refused with the reader's
 *  words and nothing is imported. */
class TestImportCommand : public KelvorTest::GuiTestCase
{
    Q_OBJECT

    /** A window with a campaign file open (no users: nobody needs to log in). */
    bool openCampaign(MainWindow &p_window)
    {
        const QString path = gui().path(QStringLiteral("open.kvl"));
        // The campaign must be on disk before the window can load it, so a failed save ends here
        // with false.
        if (!KelvorTest::fileCampaign(QStringLiteral("Open"), path)->saveData(QString()))
            return false;
        p_window.loadCampaign(KELVOR::StorageFormat::LocalFile, path);
        // The pointer becomes the result: a load that left no campaign in the window gives false
        // and fails the caller's QVERIFY.
        return p_window.getCampaign();
    }

    static bool triggerImport(MainWindow &p_window)
    {
        auto *action = p_window.findChild<QAction *>(QStringLiteral("actImportModel"));
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

private Q_SLOTS:
    void aCampaignFileIsImported()
    {
        const QString model = gui().path(QStringLiteral("model.kvl"));
        KelvorTest::FullCampaign shop;
        QVERIFY(shop.campaign->saveData(model));
        ScriptedPrompt prompt;
        prompt.onDialog<frmImportModel>([](frmImportModel &p_dialog) { QVERIFY(KelvorTest::DialogDriver(p_dialog).ok()); });
        MainWindow window;
        QVERIFY(openCampaign(window));
        // Opening the campaign may have recorded prompts; clearing them lets the titles below be
        // compared as an exact list.
        prompt.asked.clear();
        prompt.answer(model);

        QVERIFY(triggerImport(window));

        QCOMPARE(prompt.titles(), QStringList{QStringLiteral("Import Campaign")});
        QCOMPARE(prompt.asked.constFirst().kind, QStringLiteral("open"));
        QCOMPARE(prompt.dialogs(), QStringList{QStringLiteral("frmImportModel")});
        QCOMPARE(window.getCampaign()->getNumberOfCustomers(), shop.campaign->getNumberOfCustomers());
        QCOMPARE(window.getCampaign()->getNumberOfProducts(), shop.campaign->getNumberOfProducts());
    }

    void aFileThatIsNoCampaignIsRefused()
    {
        // The name ends like a campaign's, so the refusal has to come from the content.
        const QString notes = gui().path(QStringLiteral("notes.kvl"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("shopping list\n") > 0);
        file.close();
        ScriptedPrompt prompt;
        MainWindow window;
        QVERIFY(openCampaign(window));
        prompt.asked.clear();
        // The answers are used in order: the path for the file prompt, then Ok for the message.
        prompt.answer(notes).answer(QMessageBox::Ok);

        QVERIFY(triggerImport(window));

        QCOMPARE(prompt.titles(), (QStringList{QStringLiteral("Import Campaign"), QStringLiteral("Import Campaign")}));
        QCOMPARE(prompt.asked.constLast().text, KELVOR::getLiteralFileErrorCode(KELVOR::FileErrorCode::BadFileFormat));
        QVERIFY(prompt.dialogs().isEmpty());
        QCOMPARE(window.getCampaign()->getNumberOfCustomers(), 0u);
    }
};

KELVOR_TEST(TestImportCommand)

} // namespace ImportCommandTests
#include "tst_importcommand.moc"
