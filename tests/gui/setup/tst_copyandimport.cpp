/*
 * Drives two setup dialogs that move data between campaigns: one writes a new campaign file from
 * the open campaign, the other copies chosen parts of a model campaign into the open one. The
 * tests build sample campaigns, queue the answers that the prompts will need, press the dialog's
 * buttons and then compare object counts. Answers have to be queued before the click that uses
 * them, because the prompts come up inside that click. The prompt belongs to the fixture, which is
 * rebuilt around each test, so answers and recorded questions do not carry over.
 */
#include "support/fullcampaign.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guifixture.h"
#include "support/gui/screenshot.h"
#include "support/gui/scriptedprompt.h"
#include "support/gui/widgetfinder.h"
#include "support/testregistry.h"

#include "setup/frmcopycampaign.h"
#include "setup/frmimportmodel.h"

#include "campaign/campaign.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace CopyAndImportTests {

using namespace KelvorTest;
using KELVOR::Campaign;
using KELVOR::ObjectType;

namespace {

/** The number of objects of every listed type. */
QList<unsigned int> counts(const Campaign &p_campaign)
{
    // The position in the list is the type's integer value, so two lists compare type by type.
    QList<unsigned int> numbers;
    // Walks the values 0 to 27; a type added with the value 28 would go uncounted until this bound
    // is raised.
    for (int type = 0; type < 28; ++type)
        numbers << p_campaign.getNumberOfObjects(ObjectType(type));
    return numbers;
}

} // namespace

/** Starting a campaign file from the open campaign, and taking parts of another campaign. */
class TestCopyAndImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<GuiFixture> m_fixture;

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so
    // every row of importLocks() gets its own fixture too.
    void init() { m_fixture = std::make_unique<GuiFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Saves a filled campaign, opens it again from its file, copies it through the dialog and
    // reads the copy back from disk. The first attempt aims at the campaign's own file and must
    // fail; the second goes through.
    void copyKeepsMasterDataOnly()
    {
        // Declared first and so destroyed last, after the campaigns that were opened from files in
        // this folder.
        QTemporaryDir dir;
        FullCampaign shop;
        const QString own = dir.filePath(QStringLiteral("shop.kvl"));
        QVERIFY(shop.campaign->saveData(own));
        // The campaign open in the program is the one read from that file.
        const std::unique_ptr<Campaign> opened(Campaign::openCampaign_File(own));
        QCOMPARE(opened->getLastFileError(), KELVOR::FileErrorCode::NoError);
        Campaign &open = *opened;
        // Taken before the dialog exists, so that the later comparison shows the source unchanged
        // by both attempts.
        const QList<unsigned int> before = counts(open);

        frmCopyCampaign dialog(&open);
        QVERIFY(m_fixture->show(dialog));
        named<QLineEdit>(&dialog, "m_name")->setText(QStringLiteral("Next Year"));
        // ".kvl" is added; the open campaign's own file is refused.
        m_fixture->prompt().answer(dir.filePath(QStringLiteral("shop"))).answer(QMessageBox::Yes);
        QVERIFY(DialogDriver(dialog).click("m_browse"));
        // The answer "shop" had no extension; with ".kvl" added it is exactly the path the open
        // campaign was read from.
        QCOMPARE(named<QLineEdit>(&dialog, "m_path")->text(), own);
        m_fixture->prompt().answer(QMessageBox::Ok);
        // ok() reports that the button was pressed, not that the dialog accepted: it returns true
        // here although the dialog stays open. The outcome is read from isVisible() or accepted().
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(dialog.isVisible());

        m_fixture->prompt().answer(dir.filePath(QStringLiteral("next.KVL"))).answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).click("m_browse"));
        // An extension in capitals does not count as one, so "next.KVL" becomes "next.KVL.kvl".
        QCOMPARE(named<QLineEdit>(&dialog, "m_path")->text(), dir.filePath(QStringLiteral("next.KVL.kvl")));
        QVERIFY(DialogDriver(dialog).ok());
        QVERIFY(DialogDriver(dialog).accepted());
        QCOMPARE(counts(open), before);

        std::unique_ptr<Campaign> copy(Campaign::openCampaign_File(dir.filePath(QStringLiteral("next.KVL.kvl"))));
        QCOMPARE(copy->getLastFileError(), KELVOR::FileErrorCode::NoError);
        QCOMPARE(copy->getCampaignName(), QStringLiteral("Next Year"));
        // The expected numbers come from the open campaign, so the sample data can change without
        // a change here.
        for (ObjectType kept : {ObjectType::Customer, ObjectType::Product, ObjectType::PLU, ObjectType::Discount,
                                ObjectType::User})
            QCOMPARE(copy->getNumberOfObjects(kept), open.getNumberOfObjects(kept));
        for (ObjectType operation : {ObjectType::Order, ObjectType::Payment, ObjectType::Delivery,
                                     ObjectType::CashAdjustment, ObjectType::StockAdjustment})
            QCOMPARE(copy->getNumberOfObjects(operation), 0u);
        // The copy starts with no past periods but takes over the settings, here the ID rule and
        // the currency.
        QCOMPARE(copy->getNumberOfPreviousPeriods(), 0u);
        QCOMPARE(copy->allowIDModification(), open.allowIDModification());
        QCOMPARE(copy->getCurrency()->getISOCode(), open.getCurrency()->getISOCode());
    }

    // Presses OK with nothing filled in, then with only a name, then with a path that cannot be
    // written. The prompt records its questions in order, so entries 0, 1 and 2 of "asked" belong
    // to these three attempts.
    void copyRefusals()
    {
        QTemporaryDir dir;
        FullCampaign shop;
        frmCopyCampaign dialog(shop.campaign.get());
        QVERIFY(m_fixture->show(dialog));
        // One answer for each of the next two refusals; the third attempt queues its own.
        m_fixture->prompt().answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).ok());
        named<QLineEdit>(&dialog, "m_name")->setText(QStringLiteral("Copy"));
        QVERIFY(DialogDriver(dialog).ok());
        QCOMPARE(m_fixture->prompt().asked.value(0).text, QStringLiteral("Please enter a name for the new campaign."));
        QCOMPARE(m_fixture->prompt().asked.value(1).text,
                 QStringLiteral("Please choose a place where the new campaign will be saved."));
        // A folder that cannot be written: the error, and the dialog stays.
        named<QLineEdit>(&dialog, "m_path")->setText(dir.filePath(QStringLiteral("missing/folder/copy.kvl")));
        m_fixture->prompt().answer(QMessageBox::Ok);
        QVERIFY(DialogDriver(dialog).ok());
        // Only the opening words are compared, and they have to match the dialog's text letter for
        // letter.
        QVERIFY(m_fixture->prompt().asked.value(2).text.startsWith(QStringLiteral("An error occured")));
        QVERIFY(dialog.isVisible());
    }

    // Each row gives the boxes to uncheck and the boxes that must then be locked, meaning disabled
    // but still checked. Together the rows spell out the chain: discounts hold PLUs and services,
    // PLUs hold products, products hold suppliers and units, and services hold taxes.
    void importLocks_data()
    {
        QTest::addColumn<QList<int>>("unchecked");
        QTest::addColumn<QList<int>>("disabled");
        using M = frmImportModel;
        const QList<int> allLocked{M::PLUs, M::Products, M::Services, M::Suppliers, M::Units, M::Taxes};
        QTest::newRow("everything checked") << QList<int>{} << allLocked;
        QTest::newRow("no discounts") << QList<int>{M::Discounts}
                                      << QList<int>{M::Products, M::Suppliers, M::Units, M::Taxes};
        QTest::newRow("no discounts, no PLUs") << QList<int>{M::Discounts, M::PLUs}
                                               << QList<int>{M::Suppliers, M::Units, M::Taxes};
        // With products unchecked, suppliers and units come free; taxes stay locked because
        // services are still checked.
        QTest::newRow("services keep taxes") << QList<int>{M::Discounts, M::PLUs, M::Products} << QList<int>{M::Taxes};
        QTest::newRow("nothing needs anything")
            << QList<int>{M::Discounts, M::PLUs, M::Products, M::Services} << QList<int>{};
    }

    void importLocks()
    {
        QFETCH(QList<int>, unchecked);
        QFETCH(QList<int>, disabled);
        FullCampaign model;
        FullCampaign open;
        frmImportModel dialog(model.campaign.get(), open.campaign.get());
        // The rows name the dependent part first. Unchecking Discounts frees PLUs, and unchecking
        // PLUs frees Products, so each box is already free when its turn comes, as it would be for
        // a user.
        for (int part : unchecked)
            dialog.box(frmImportModel::Part(part))->setChecked(false);
        // Goes through all parts, not just those in the row, so a box that is locked without need
        // fails as well.
        for (int part = 0; part < frmImportModel::PartCount; ++part) {
            QCheckBox *box = dialog.box(frmImportModel::Part(part));
            QCOMPARE(box->isEnabled(), !disabled.contains(part));
            if (disabled.contains(part))
                QVERIFY(box->isChecked());
        }
    }

    // Leaves only Discounts chosen and imports into a new campaign. The parts that discounts
    // depend on come along because their boxes are locked.
    void importingDiscountsBringsWhatTheyNeed()
    {
        FullCampaign model;
        std::unique_ptr<Campaign> open(Campaign::newCampaign_File(QStringLiteral("Empty"), QString()));
        frmImportModel dialog(model.campaign.get(), open.get());
        QVERIFY(m_fixture->show(dialog));
        for (int part = 0; part < frmImportModel::PartCount; ++part) {
            QCheckBox *box = dialog.box(frmImportModel::Part(part));
            // Discounts stays checked throughout, so the boxes it locks are still disabled when
            // the loop reaches them and keep their check marks.
            if (box->isEnabled() && part != frmImportModel::Discounts)
                box->setChecked(false);
        }
        QSignalSpy added(open.get(), &Campaign::objectAdded);
        // Holds the number of discounts at the first objectAdded signal, with -1 for "no signal
        // yet"; later signals leave it alone. A signal sent halfway through the import would
        // record a number below the model's.
        int addedDuringBatch = -1;
        connect(open.get(), &Campaign::objectAdded, this, [&] {
            if (addedDuringBatch < 0)
                addedDuringBatch = int(open->getNumberOfDiscounts());
        });
        QVERIFY(DialogDriver(dialog).ok());
        // The first notice came after the whole batch was in.
        QCOMPARE(addedDuringBatch, int(model.campaign->getNumberOfDiscounts()));
        QVERIFY(!added.isEmpty());
        // Categories of PLUs and products must arrive too, although no row of importLocks() names
        // them.
        for (ObjectType needed : {ObjectType::Discount, ObjectType::PLU, ObjectType::Product, ObjectType::Service,
                                  ObjectType::Supplier, ObjectType::Tax, ObjectType::PLUCat, ObjectType::ProductCat})
            QCOMPARE(open->getNumberOfObjects(needed), model.campaign->getNumberOfObjects(needed));
        for (ObjectType left : {ObjectType::Customer, ObjectType::Vendor, ObjectType::User, ObjectType::Donator,
                                ObjectType::PaymentMode})
            QCOMPARE(open->getNumberOfObjects(left), 0u);
        // The categories the copies name are the copies'.
        for (unsigned int i = 0; i < open->getNumberOfProducts(); ++i) {
            // An ID of 0 means that the product has no category. Any other ID must be found in the
            // open campaign itself, looked up by ID and not by position.
            const quint32 category = open->getProduct(i)->getCategoryId();
            QVERIFY(category == 0 || open->getProductCat(category, KELVOR::TypeID::ById));
        }
    }

    void cancelImportsNothing()
    {
        FullCampaign model;
        FullCampaign open;
        // Counted before the dialog is built, so that building and showing it must not change the
        // campaign either.
        const QList<unsigned int> before = counts(*open.campaign);
        frmImportModel dialog(model.campaign.get(), open.campaign.get());
        QVERIFY(m_fixture->show(dialog));
        QVERIFY(DialogDriver(dialog).cancel());
        QCOMPARE(counts(*open.campaign), before);
    }

    void screenshots()
    {
        FullCampaign shop;
        frmCopyCampaign copy(shop.campaign.get());
        QVERIFY(shoot(copy, QStringLiteral("setup/copycampaign")));
        FullCampaign model;
        // The campaign to take from comes first, the one to import into second.
        frmImportModel import(model.campaign.get(), shop.campaign.get());
        QVERIFY(shoot(import, QStringLiteral("setup/importmodel")));
    }
};

// A class with Q_OBJECT in a .cpp file needs the matching .moc included at the end of that file,
// or its meta-object code is not compiled and linking fails.
KELVOR_TEST(TestCopyAndImport)

} // namespace CopyAndImportTests
#include "tst_copyandimport.moc"
