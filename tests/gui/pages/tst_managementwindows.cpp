#include "pagehost.h"

#include "pages/objectpage.h"
#include "pages/objectpagerow.h"
#include "pages/objectpagewindow.h"
#include "pages/productpluaction.h"

#include "editing/frmaddviacopy.h"
#include "foundation/amountedit.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "pages/pageswindows.h"
#include "foundation/campaignmodel.h"
#include "foundation/settingkeys.h"
#include "foundation/kelvortable.h"

#include "campaign/campaign.h"
#include "catalogue/plu.h"
#include "catalogue/product.h"
#include "catalogue/productcat.h"
#include "people/supplier.h"
#include "people/customercat.h"
#include "support/gui/eventloop.h"
#include "support/gui/dialogdriver.h"
#include "support/gui/guitestcase.h"
#include "support/gui/screenshot.h"
#include "support/gui/tabledriver.h"
#include "support/gui/widgetfinder.h"
#include "support/tableshop.h"
#include "support/testregistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace ManagementWindowsTests {

using namespace KELVOR;
using namespace KelvorTest;

namespace {

const ObjectPageRow &windowRow(const QString &p_name)
{
    if (p_name == QLatin1String("products"))
        return PageRows::products();
    if (p_name == QLatin1String("services"))
        return PageRows::services();
    if (p_name == QLatin1String("donators"))
        return PageRows::donators();
    if (p_name == QLatin1String("taxes"))
        return PageRows::taxes();
    return *PageRows::categories(p_name == QLatin1String("payment modes") ? ObjectType::PaymentMode
                                                                          : ObjectType::ProductCat);
}

} // namespace

/** The frame in a window of its own (products, services, donators, taxes, the category
 *  managers): where a kept window comes back, what its keys do, how it reloads. */
class TestManagementWindows : public GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void geometry_data();
    void geometry();
    void keys_data();
    void keys();
    void lastCategoryStays();
    void reloadReachesTheCategoryManager();
    void framesFollowTheCampaign();
    void taxManagerCounts();
    void inlineFormAdds();
    void keptWindowFormStartsEmpty();
    void createPLU_data();
    void createPLU();
    void screenshots();

protected:
    void prepare() override
    {
        m_host = std::make_unique<PageHost>(gui().prompt());
        // The shop has users: its administrator works here.
        QVERIFY(campaign().loginUser(gui().shop().ursula, QStringLiteral("pw")));
    }
    // The pages go before the campaign they show.
    void tidy() override { m_host.reset(); }

private:
    Campaign &campaign() { return *gui().shop().campaign; }
    std::unique_ptr<PageHost> m_host;
};

void TestManagementWindows::geometry_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    // Their defaults (10, 10 at 1024 x 768; 150, 150 at 800 x 600) kept inside the tests'
    // 1366 x 768 screen with room for a title bar: 32 pixels shorter and moved up.
    // The products' columns ask for more than 1024 pixels: the window is as wide as they
    // ask, which the screen holds from its default place.
    QTest::newRow("products") << "products" << "ProductWindow" << QPoint(10, 0) << QSize(1342, 736) << QSize();
    QTest::newRow("services") << "services" << "ServiceWindow" << QPoint(10, 0) << QSize(1024, 736) << QSize();
    QTest::newRow("donators") << "donators" << "DonatorWindow" << QPoint(10, 0) << QSize(1024, 736) << QSize();
    QTest::newRow("categories") << "product categories" << "CatWindow" << QPoint(150, 136) << QSize(800, 600)
                                << QSize(640, 480);
}

// A kept window opens where it was closed, and at its defaults the first time; closing it
// hides it. All category managers share one place.
void TestManagementWindows::geometry()
{
    QFETCH(QString, window);
    QFETCH(QString, prefix);
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QPointer<ObjectPageWindow> first = new ObjectPageWindow(windowRow(window), &campaign(), m_host->widget());
    first->loadSettings();
    QCOMPARE(first->size(), size);
    QCOMPARE(first->pos(), pos);
    if (minimum.isValid())
        QCOMPARE(first->minimumSize(), minimum);
    QVERIFY(gui().show(*first));
    first->resize(700, 500);
    first->move(40, 60);
    QVERIFY(DialogDriver(*first).close());
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    QCOMPARE(QSettings().value(prefix + QStringLiteral("/size")).toSize(), first->size());

    const ObjectPageRow &other = window == QLatin1String("product categories") ? windowRow(QStringLiteral("payment modes"))
                                                                                : windowRow(window);
    ObjectPageWindow second(other, &campaign(), m_host->widget());
    second.loadSettings();
    QCOMPARE(second.size(), first->size());
    QCOMPARE(second.pos(), first->pos());
}

void TestManagementWindows::keys_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("closes");
    for (const char *kept : {"products", "services", "donators", "product categories"}) {
        QTest::addRow("%s, Return", kept) << kept << Qt::Key_Return << false;
        QTest::addRow("%s, Escape", kept) << kept << Qt::Key_Escape << true;
    }
    QTest::newRow("taxes, Escape") << "taxes" << Qt::Key_Escape << true;
}

// Escape closes every window of objects, as its Close button does. Return never does: in
// the kept windows it goes to the table and the add form (which presses its Add), not to
// Close. The tax manager keeps the dialog frame's keys.
void TestManagementWindows::keys()
{
    QFETCH(QString, window);
    QFETCH(Qt::Key, key);
    QFETCH(bool, closes);
    ObjectPageWindow shown(windowRow(window), &campaign(), m_host->widget());
    QVERIFY(gui().show(shown));
    QVERIFY(DialogDriver(shown).press(key));
    QCOMPARE(shown.isVisible(), !closes);
}

void TestManagementWindows::lastCategoryStays()
{
    // The shop has one product category: Groceries.
    QCOMPARE(campaign().getNumberOfObjects(ObjectType::ProductCat), 1u);
    ObjectPageWindow manager(*PageRows::categories(ObjectType::ProductCat), &campaign(), m_host->widget());
    QVERIFY(gui().show(manager));
    auto *table = named<KELVORTable>(&manager, "m_table");
    QVERIFY(TableDriver(*table).click(0));
    QTest::mouseClick(usable<QPushButton>(&manager, "m_btnDelete"), Qt::LeftButton);
    QCOMPARE(gui().prompt().titles(), QStringList{QStringLiteral("Delete Product Category")});
    QCOMPARE(gui().prompt().asked.first().text, QStringLiteral("You cannot delete the last Product Category"));
    QCOMPARE(campaign().getNumberOfObjects(ObjectType::ProductCat), 1u);
    QVERIFY(!manager.page()->hasChanged());
}

// A page's reload reaches its open category manager, which follows the campaign too; the
// manager is made once.
void TestManagementWindows::reloadReachesTheCategoryManager()
{
    ObjectPage page(PageRows::customers(), &campaign(), m_host->widget());
    QVERIFY(gui().show(*m_host->widget()));
    QTest::mouseClick(usable<QPushButton>(&page, "m_btnCategories"), Qt::LeftButton);
    ObjectPageWindow *manager = page.categoryManager();
    QVERIFY(manager && manager->isVisible());
    auto *count = named<QLabel>(manager, "m_count");
    const auto counted = [this] {
        return QStringLiteral("Number of Customer Categories : %1")
            .arg(campaign().getNumberOfObjects(ObjectType::CustomerCat));
    };
    QVERIFY(campaign().addCustomerCat(QStringLiteral("Seniors")));
    settle();
    QCOMPARE(count->text(), counted());
    QSignalSpy managerReloads(manager->page(), &ObjectPage::reloadChilds);
    page.reloadUI();
    settle();
    QCOMPARE(managerReloads.size(), 1);
    QVERIFY(DialogDriver(*manager).close());
    QTest::mouseClick(usable<QPushButton>(&page, "m_btnCategories"), Qt::LeftButton);
    QCOMPARE(page.categoryManager(), manager);
}

// A frame follows the campaign's notices of what it shows, whoever made the change: once the
// change is over while it is on screen, and once when it is shown again, however many
// notices came meanwhile.
void TestManagementWindows::framesFollowTheCampaign()
{
    ObjectPage page(PageRows::suppliers(), &campaign(), m_host->widget());
    QVERIFY(gui().show(*m_host->widget()));
    QSignalSpy reloads(&page, &ObjectPage::reloadChilds);
    auto *count = named<QLabel>(&page, "m_count");
    const auto nameShown = [&page, this] {
        const CampaignModel *model = page.table()->model();
        return model->index(model->rowOf(gui().shop().millers), 1).data().toString();
    };
    QVERIFY(campaign().addSupplier(QStringLiteral("Heard"), Location()));
    gui().shop().millers->setName(QStringLiteral("Mill"));
    gui().shop().millers->save();
    QCOMPARE(reloads.size(), 0);
    settle();
    QCOMPARE(reloads.size(), 1);
    QCOMPARE(count->text(), QStringLiteral("Number of Suppliers : 2"));
    QCOMPARE(nameShown(), QStringLiteral("Mill"));
    // A notice of a type the frame does not show leaves it.
    campaign().sendSignal_objectModified(ObjectType::Expense);
    settle();
    QCOMPARE(reloads.size(), 1);

    page.hide();
    QVERIFY(campaign().addSupplier(QStringLiteral("Unseen"), Location()));
    gui().shop().millers->setName(QStringLiteral("Mills"));
    gui().shop().millers->save();
    settle();
    QCOMPARE(reloads.size(), 1);
    page.show();
    QCOMPARE(reloads.size(), 2);
    QCOMPARE(count->text(), QStringLiteral("Number of Suppliers : 3"));
    QCOMPARE(nameShown(), QStringLiteral("Mills"));
}

// The count follows an addition in the form; the total is the one of when it opened.
void TestManagementWindows::taxManagerCounts()
{
    campaign().recalculateAmounts();
    const QString total = campaign().formatCurrency(campaign().getTotalSalesTax());
    ObjectPageWindow manager(PageRows::taxes(), &campaign(), m_host->widget());
    QVERIFY(gui().show(manager));
    QCOMPARE(named<QLabel>(&manager, "m_figure")->text(), QStringLiteral("Total Tax Amount : ") + total);
    auto *form = named<QWidget>(&manager, "m_newForm");
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit1"), QStringLiteral("Green"));
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit2"), QStringLiteral("G"));
    named<AmountEdit>(form, "amount1")->setDoubleValue(3.0);
    QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
    QCOMPARE(gui().prompt().asked.size(), qsizetype(0));
    settle();
    QCOMPARE(named<QLabel>(&manager, "m_count")->text(), QStringLiteral("Number of Taxes : 4"));
    QCOMPARE(named<QLabel>(&manager, "m_figure")->text(), QStringLiteral("Total Tax Amount : ") + total);
    QVERIFY(manager.page()->hasChanged());
}

// The form of a page adds what is typed in it; a person without the right gets the refusal.
void TestManagementWindows::inlineFormAdds()
{
    ObjectPage page(PageRows::customers(), &campaign(), m_host->widget());
    QVERIFY(gui().show(*m_host->widget()));
    auto *form = named<QWidget>(&page, "m_newForm");
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit1"), QStringLiteral("Newman"));
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit2"), QStringLiteral("Nina"));
    QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
    settle();
    QCOMPARE(named<QLabel>(&page, "m_count")->text(), QStringLiteral("Number of Customers : 3"));
    QVERIFY(page.hasChanged());
}

// The products window is kept between uses: what was typed into its add form and left
// there goes with Close, so the next visit does not type onto it. While the window stays
// open, asking for it again keeps what is being typed.
void TestManagementWindows::keptWindowFormStartsEmpty()
{
    const QString path = gui().path(QStringLiteral("bakesale.kvl"));
    std::unique_ptr<Campaign> sale(Campaign::newCampaign_File(QStringLiteral("Bake Sale"), path));
    QVERIFY(sale->addProductCat(QStringLiteral("Baking")) && sale->addSupplier(QStringLiteral("Mill"), Location()));
    registerPagesWindows(m_host->launcher());
    Launcher &launcher = m_host->launcher();
    const QString id = QString::fromLatin1(LaunchId::Products);
    QCOMPARE(launcher.launch(id, sale.get(), m_host->widget()), Launcher::Outcome::Opened);
    auto *products = qobject_cast<ObjectPageWindow *>(launcher.keptWindow(id));
    QVERIFY(products && products->isVisible());
    auto *form = named<QWidget>(products, "m_newForm");
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit1"), QStringLiteral("Cookie"));
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit2"), QStringLiteral("cookie"));

    QCOMPARE(launcher.launch(id, sale.get(), m_host->widget()), Launcher::Outcome::Raised);
    QCOMPARE(named<QLineEdit>(form, "lineEdit2")->text(), QStringLiteral("COOKIE"));
    QVERIFY(DialogDriver(*products).close());
    QCOMPARE(launcher.launch(id, sale.get(), m_host->widget()), Launcher::Outcome::Raised);
    QCOMPARE(launcher.keptWindow(id), products);
    QVERIFY(products->isVisible());
    QCOMPARE(named<QLineEdit>(form, "lineEdit1")->text(), QString());
    QCOMPARE(named<QLineEdit>(form, "lineEdit2")->text(), QString());

    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit1"), QStringLiteral("Cookie"));
    QTest::keyClicks(usable<QLineEdit>(form, "lineEdit2"), QStringLiteral("cookie"));
    named<AmountEdit>(form, "amount1")->setDoubleValue(0.30);
    named<AmountEdit>(form, "amount2")->setDoubleValue(0.75);
    QTest::mouseClick(usable<QPushButton>(form, "btnAdd"), Qt::LeftButton);
    QVERIFY2(gui().prompt().titles().isEmpty(), qPrintable(gui().prompt().asked.value(0).text));
    launcher.closeCampaignWindows(sale.get());
    QVERIFY(sale->saveData());
    sale.reset(Campaign::openCampaign_File(path));
    QCOMPARE(sale->getLastFileError(), FileErrorCode::NoError);
    QCOMPARE(sale->getNumberOfProducts(), 1u);
    const auto *cookie = static_cast<const Product *>(sale->getObjectBySpecificID(QStringLiteral("COOKIE"), ObjectType::Product));
    QVERIFY(cookie);
    QCOMPARE(cookie->getName(), QStringLiteral("Cookie"));
    QCOMPARE(cookie->getPriceSold(), Amount(0.75));
}

void TestManagementWindows::createPLU_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("code cancelled") << false;
    QTest::newRow("created") << true;
}

// "Create PLU" sells one of the current product; its code cancelled, nothing is made, not
// even the category a campaign without one gets.
void TestManagementWindows::createPLU()
{
    QFETCH(bool, confirmed);
    SettingKeys::NewPLUShowDialog.setValue(true);
    // A campaign without PLU categories: a PLU made gets a new "Default" one.
    std::unique_ptr<Campaign> shop(Campaign::newCampaign_File(QStringLiteral("Shop"), QString()));
    Location nowhere;
    Product *flour = shop->addProduct(QStringLiteral("Flour"), shop->addProductCat(QStringLiteral("Food")),
                                      shop->addSupplier(QStringLiteral("Millers"), nowhere), Amount(0.8), Amount(1.2));
    QVERIFY(flour);
    ObjectPageWindow products(PageRows::products(), shop.get(), m_host->widget());
    new ProductPLUAction(products.page());
    QVERIFY(gui().show(products));
    auto *table = named<KELVORTable>(&products, "m_table");
    QVERIFY(TableDriver(*table).click(table->model()->rowOf(flour)));
    gui().prompt().onDialog<frmAddViaCopy>([confirmed](frmAddViaCopy &p_codes) {
        QCOMPARE(p_codes.windowTitle(), QStringLiteral("Create New PLU"));
        if (!confirmed) {
            QVERIFY(DialogDriver(p_codes).cancel());
            return;
        }
        auto *code = usable<QLineEdit>(&p_codes, "m_code");
        code->clear();
        QTest::keyClicks(code, QStringLiteral("PLU-FL"));
        named<QCheckBox>(&p_codes, "m_showDialog")->setChecked(false);
        QVERIFY(DialogDriver(p_codes).ok());
    });
    QTest::mouseClick(usable<QPushButton>(&products, "m_btnCreatePLU"), Qt::LeftButton);

    QCOMPARE(shop->getNumberOfPLUCats(), confirmed ? 1u : 0u);
    QCOMPARE(shop->getNumberOfPLUs(), confirmed ? 1u : 0u);
    QStringList seen;
    for (const ScriptedPrompt::Asked &question : gui().prompt().asked)
        seen << question.title + QStringLiteral(": ") + question.text;
    QCOMPARE(seen, confirmed ? QStringList{QStringLiteral("Create PLU: PLU Flour has been created succesfully.")}
                             : QStringList());
    // The box "Show Modification Dialog" cleared: no editor.
    QVERIFY(m_host->launches.isEmpty());
    if (confirmed) {
        const PLU *plu = shop->getPLU(0);
        QCOMPARE(plu->getFormattedId(), QStringLiteral("PLU-FL"));
        QCOMPARE(plu->getNumberOfItems(), 1u);
        QCOMPARE(plu->getItem(0)->getProductId(), flour->getId());
        QCOMPARE(plu->getCategory()->getName(), QStringLiteral("Default"));
    }
}

void TestManagementWindows::screenshots()
{
    const std::unique_ptr<Campaign> example = exampleCampaign();
    QVERIFY(example);
    ObjectPage customers(PageRows::customers(), example.get(), m_host->widget());
    QVERIFY(gui().show(*m_host->widget()));
    QVERIFY(TableDriver(*named<KELVORTable>(&customers, "m_table")).click(1));
    QVERIFY(shoot(customers, QStringLiteral("pages/customers")));
    ObjectPageWindow products(PageRows::products(), example.get(), m_host->widget());
    new ProductPLUAction(products.page());
    products.loadSettings();
    QVERIFY(gui().show(products));
    QVERIFY(TableDriver(*named<KELVORTable>(&products, "m_table")).click(2));
    QVERIFY(shoot(products, QStringLiteral("pages/products")));
}

KELVOR_TEST(TestManagementWindows)

} // namespace ManagementWindowsTests
#include "tst_managementwindows.moc"
