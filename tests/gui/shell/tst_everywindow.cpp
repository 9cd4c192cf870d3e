#include "support/campaigntestaccess.h"
#include "support/gui/eventloop.h"
#include "support/gui/guitestcase.h"
#include "support/gui/legibility.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"

#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "foundation/objecttypes.h"
#include "shell/centralview.h"
#include "shell/launchtable.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/customids.h"
#include "campaign/quantity.h"
#include "catalogue/product.h"
#include "people/customer.h"
#include "people/customercat.h"
#include "people/order.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendorcat.h"
#include "people/vendor.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace EveryWindowTests {

using namespace KELVOR;
using Outcome = Launcher::Outcome;

namespace {

const QString kSources = QStringLiteral(KELVOR_GUI_SOURCES);

QString readText(const QString &p_path)
{
    QFile file(p_path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

/** The launch ids the program declares, by the name of their constant. Every "constexpr"
 *  of the header must be read as one, so that a declaration written another way fails the
 *  test instead of escaping it. */
QHash<QString, QString> declaredIds(qsizetype *p_declarations)
{
    const QString header = readText(kSources + QStringLiteral("/foundation/launchids.h"));
    static const QRegularExpression declaration(QStringLiteral(R"re(inline\s+constexpr\s+char\s+(\w+)\[\]\s*=\s*"(\w+)"\s*;)re"));
    QHash<QString, QString> ids;
    for (const QRegularExpressionMatch &match : declaration.globalMatch(header))
        ids.insert(match.captured(1), match.captured(2));
    *p_declarations = header.count(QStringLiteral("constexpr"));
    return ids;
}

/** Every constant of LaunchId that a source of the program names, with one file naming it. */
QHash<QString, QString> namedIds()
{
    static const QRegularExpression use(QStringLiteral(R"(\bLaunchId::(\w+))"));
    QHash<QString, QString> named;
    QDirIterator sources(kSources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        for (const QRegularExpressionMatch &match : use.globalMatch(readText(path)))
            named.insert(match.captured(1), path.mid(kSources.size() + 1));
    }
    return named;
}

/** What a launch hands to the windows that open on something: the first object of the
 *  example campaign of the kind they need. */
QVariantMap inputsOf(const QString &p_id, const Campaign &p_campaign)
{
    using namespace LaunchId;
    const auto id = [](const char *p_launch) { return QString::fromLatin1(p_launch); };
    if (p_id == id(CategoryManager))
        return {{QStringLiteral("type"), int(ObjectType::CustomerCat)}};
    if (p_id == id(BatchProcessing))
        return {{QStringLiteral("type"), int(ObjectType::Customer)}};
    if (p_id == id(DeliveryDialog) || p_id == id(Delivery2Dialog))
        return {{QStringLiteral("mode"), QStringLiteral("add")}, {QStringLiteral("supplier"), p_campaign.getSupplier(0)->getId()}};
    if (p_id == id(POSScreen))
        return {{QStringLiteral("vendor"), p_campaign.getVendor(0)->getId()}};
    if (p_id == id(Report))
        return {{QStringLiteral("path"), InstallPaths::shareFolder() + QStringLiteral("Reports/Lists/customers.html")}};
    if (p_id == id(DiscountEditor))
        return {{QStringLiteral("applicationType"), uint(DiscountApplicationType::WholeOrder)}};
    if (p_id == id(PLUItemEditor))
        return {{QStringLiteral("product"), p_campaign.getProduct(0)->getId()},
                {QStringLiteral("quantity"), QVariant::fromValue(Quantity(1))},
                {QStringLiteral("modify"), false}};
    return {};
}

/** The example campaign as a large organisation would fill it: a long campaign name, long
 *  names for every object, identifiers with a prefix, and a customer, a vendor and an order
 *  of ten-digit ids. */
void lengthen(Campaign &p_campaign)
{
    CampaignTestAccess::container(p_campaign)->setCampaignName(
        QStringLiteral("Maple Grove Elementary School Parent-Teacher Association Spring Bake Sale 2026"));
    CustomIDs prefixes = *p_campaign.getCustomIDs();
    for (const ObjectTypeInfo &info : ObjectTypes::all()) {
        if (!info.listed)
            continue;
        prefixes.setCustomID(QStringLiteral("MGPTA2026"), info.type);
        for (unsigned int i = 0; i < p_campaign.getNumberOfObjects(info.type); ++i) {
            CampaignObject *object = p_campaign.getObject(info.type, i, TypeID::ByPosition);
            if (object && !object->getName().isEmpty())
                object->setName(object->getName() + QStringLiteral(" of the Maple Grove Elementary School District"));
        }
    }
    p_campaign.setCustomIDs(&prefixes);
    const unsigned int large = 4000000001u;
    const Customer *customer = CampaignTestAccess::place(
        p_campaign, std::make_unique<Customer>(large, QStringLiteral("Vandenberghe-Oyelaran"), QStringLiteral("Maximiliana"),
                                               p_campaign.getCustomer(0)->getCategory()->getId(), &p_campaign));
    const Vendor *vendor = CampaignTestAccess::place(
        p_campaign, std::make_unique<Vendor>(large, QStringLiteral("Wojciechowska-Abernathy"), QStringLiteral("Bartholomew"),
                                             p_campaign.getVendor(0)->getCategory()->getId(), &p_campaign));
    auto order = std::make_unique<Order>(large, &p_campaign);
    order->setCustomer(customer);
    order->setVendor(vendor);
    order->setFacture(large);
    CampaignTestAccess::place(p_campaign, std::move(order));
}

/** The windows on screen that stand by themselves. */
QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            shown.insert(widget);
    }
    return shown;
}

} // namespace

/** Every window that a window of the program opens by its launch id is there: the real
 *  program's launcher holds a row and a registered window for every id the sources name,
 *  and each row's window opens on the example campaign, with no stand-in. */
class TestEveryWindow : public KelvorTest::GuiTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The report window runs the web engine, which refuses to run as root in its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    void everyNamedIdHasAWindow()
    {
        qsizetype declarations = 0;
        const QHash<QString, QString> declared = declaredIds(&declarations);
        QVERIFY(declared.size() > 50);
        QCOMPARE(declared.size(), declarations);
        const QHash<QString, QString> named = namedIds();
        QVERIFY(named.contains(QStringLiteral("PLUItemEditor")));

        MainWindow window;
        const Launcher &launcher = *window.launcher();
        for (auto use = named.cbegin(); use != named.cend(); ++use)
            QVERIFY2(declared.contains(use.key()), qPrintable(use.value() + QStringLiteral(" names LaunchId::") + use.key()));
        for (auto id = declared.cbegin(); id != declared.cend(); ++id) {
            const QString where = QStringLiteral("LaunchId::%1 (\"%2\"), named in %3")
                                      .arg(id.key(), id.value(), named.value(id.key(), QStringLiteral("no source")));
            QVERIFY2(launcher.row(id.value()), qPrintable(where + QStringLiteral(", has no launch row")));
            QVERIFY2(launcher.isAvailable(id.value()), qPrintable(where + QStringLiteral(", has no window")));
        }
        for (const LaunchRow &row : launcher.rows())
            QVERIFY2(launcher.isAvailable(row.id), qPrintable(row.id + QStringLiteral(" has no window")));
    }

    void everyWindowOpensAndReadsWhole_data()
    {
        QTest::addColumn<bool>("lengthened");
        // Windows whose legibility is still to be mended: their faults are listed, not
        // counted, and a window that reads whole must leave the list.
        QTest::addColumn<QStringList>("stillToMend");
        // The catalogue lists of the key layout and of the order dialog ask for more width
        // than their tool box gives its pages; the new tax's form lacks a few pixels.
        const QStringList lists{QStringLiteral("taxes"), QStringLiteral("posLayout")};
        QTest::newRow("the example campaign") << false << (lists + QStringList{QStringLiteral("orderDialog")});
        // Long names in the product forms' choice lists.
        QTest::newRow("long names and large ids")
            << true << (lists + QStringList{QStringLiteral("products"), QStringLiteral("productEditor")});
    }

    /** One launch of every row, in one window on one campaign, on a laptop's screen: a row
     *  that does not open names itself, and so does each window (and each page of the main
     *  window) that cuts a text, a column's title or value, or is larger than the screen
     *  (see legibility.h); the other rows still run. */
    void everyWindowOpensAndReadsWhole()
    {
        QFETCH(bool, lengthened);
        QFETCH(QStringList, stillToMend);
        const QString path = gui().path(QStringLiteral("Example.kvl"));
        QVERIFY(QFile::copy(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        std::unique_ptr<Campaign> example(Campaign::openCampaign_File(path));
        QCOMPARE(example->getLastFileError(), FileErrorCode::NoError);
        QVERIFY(example->loginUser(example->getUser(0), QStringLiteral("admin")));
        if (lengthened)
            lengthen(*example);

        QStringList faults;
        QSet<QString> nowWhole(stillToMend.cbegin(), stillToMend.cend());
        const auto readWhole = [&faults, &stillToMend, &nowWhole](const QString &p_what, QWidget &p_window) {
            if (!QTest::qWaitForWindowExposed(&p_window))
                faults << p_what + QStringLiteral(" never came on screen");
            KelvorTest::settle();
            const QStringList cuts = KelvorTest::illegible(p_window);
            if (stillToMend.contains(p_what)) {
                for (const QString &cut : cuts)
                    qWarning().noquote() << QStringLiteral("still to mend: %1: %2").arg(p_what, cut);
                if (!cuts.isEmpty())
                    nowWhole.remove(p_what);
                return;
            }
            for (const QString &cut : cuts)
                faults << p_what + QStringLiteral(": ") + cut;
        };
        KelvorTest::ScriptedPrompt &prompt = gui().prompt();
        QStringList modal;
        QString launching;
        prompt.onDialog<QDialog>([&](QDialog &p_dialog) {
            modal << QString::fromLatin1(p_dialog.metaObject()->className());
            readWhole(launching, p_dialog);
            p_dialog.reject();
        });
        MainWindow window;
        window.showCampaign(std::move(example));
        QVERIFY(gui().show(window));
        Campaign *campaign = window.getCampaign();
        Launcher &launcher = *window.launcher();

        auto *central = window.findChild<CentralView *>();
        QVERIFY(central);
        const std::pair<const char *, void (CentralView::*)(int)> lists[] = {
            {"filesList", &CentralView::showFilesWindow}, {"operationsList", &CentralView::showOperationsWindow}};
        for (const auto &[list, show] : lists) {
            const auto *pages = central->findChild<QListWidget *>(QLatin1String(list));
            QVERIFY(pages);
            for (int row = 0; row < pages->count(); ++row) {
                if (!pages->item(row)->flags().testFlag(Qt::ItemIsEnabled))
                    continue;
                (central->*show)(row);
                readWhole(QStringLiteral("page \"%1\"").arg(pages->item(row)->text()), window);
            }
        }
        central->showReports();
        readWhole(QStringLiteral("the reports"), window);
        central->showCharts();
        readWhole(QStringLiteral("the charts"), window);

        for (const LaunchRow &row : launcher.rows()) {
            modal.clear();
            prompt.asked.clear();
            launching = row.id;
            // The import of a model campaign asks for its file first.
            if (row.id == QLatin1String(LaunchId::ImportModel))
                prompt.answer(path);
            const QSet<QWidget *> before = shownWindows();
            LaunchArgs args;
            args.in = inputsOf(row.id, *campaign);
            const Outcome outcome = launcher.launch(row.id, campaign, &window, &args);
            const QSet<QWidget *> shown = shownWindows() - before;
            const qsizetype opened = row.mode == OpenMode::Modal ? modal.size() : shown.size();
            if (outcome != Outcome::Opened || opened != 1)
                faults << QStringLiteral("%1: outcome %2, %3 windows").arg(row.id).arg(int(outcome)).arg(opened);
            for (QWidget *kept : shown)
                readWhole(row.id, *kept);
            for (const KelvorTest::ScriptedPrompt::Asked &asked : std::as_const(prompt.asked)) {
                if (asked.kind == QLatin1String("message"))
                    faults << QStringLiteral("%1 told: %2").arg(row.id, asked.text);
            }
            launcher.closeCampaignWindows(campaign);
        }
        for (const QString &mended : std::as_const(nowWhole))
            faults << mended + QStringLiteral(" reads whole now: take it off the windows still to mend");
        for (const QString &fault : std::as_const(faults))
            qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
        QVERIFY(launcher.rows().size() > 70);
        campaign->resetModifiedState();
        window.unloadCampaign();
    }
};

KELVOR_TEST(TestEveryWindow)

} // namespace EveryWindowTests
#include "tst_everywindow.moc"
