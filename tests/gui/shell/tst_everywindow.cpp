#include "support/gui/guitestcase.h"
#include "support/gui/scriptedprompt.h"
#include "support/testregistry.h"

#include "foundation/installpaths.h"
#include "foundation/launcher.h"
#include "foundation/launchids.h"
#include "shell/launchtable.h"
#include "shell/mainwindow.h"

#include "campaign/campaign.h"
#include "campaign/quantity.h"
#include "catalogue/product.h"
#include "people/supplier.h"
#include "people/user.h"
#include "people/vendor.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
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

    /** One launch of every row, in one window on one campaign: a row that does not open
     *  names itself, and the others still run. */
    void everyWindowOpensOnTheExampleCampaign()
    {
        const QString path = gui().path(QStringLiteral("Example.kvl"));
        QVERIFY(QFile::copy(InstallPaths::examplesFolder() + QStringLiteral("Example.kvl"), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        std::unique_ptr<Campaign> example(Campaign::openCampaign_File(path));
        QCOMPARE(example->getLastFileError(), FileErrorCode::NoError);
        QVERIFY(example->loginUser(example->getUser(0), QStringLiteral("admin")));

        KelvorTest::ScriptedPrompt &prompt = gui().prompt();
        QStringList modal;
        prompt.onDialog<QDialog>([&modal](QDialog &p_dialog) {
            modal << QString::fromLatin1(p_dialog.metaObject()->className());
            p_dialog.reject();
        });
        MainWindow window;
        window.showCampaign(std::move(example));
        Campaign *campaign = window.getCampaign();
        Launcher &launcher = *window.launcher();

        QStringList faults;
        for (const LaunchRow &row : launcher.rows()) {
            modal.clear();
            prompt.asked.clear();
            // The import of a model campaign asks for its file first.
            if (row.id == QLatin1String(LaunchId::ImportModel))
                prompt.answer(path);
            const QSet<QWidget *> before = shownWindows();
            LaunchArgs args;
            args.in = inputsOf(row.id, *campaign);
            const Outcome outcome = launcher.launch(row.id, campaign, &window, &args);
            const qsizetype opened = row.mode == OpenMode::Modal ? modal.size() : (shownWindows() - before).size();
            if (outcome != Outcome::Opened || opened != 1)
                faults << QStringLiteral("%1: outcome %2, %3 windows").arg(row.id).arg(int(outcome)).arg(opened);
            for (const KelvorTest::ScriptedPrompt::Asked &asked : std::as_const(prompt.asked)) {
                if (asked.kind == QLatin1String("message"))
                    faults << QStringLiteral("%1 told: %2").arg(row.id, asked.text);
            }
            launcher.closeCampaignWindows(campaign);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(launcher.rows().size() > 70);
        campaign->resetModifiedState();
        window.unloadCampaign();
    }
};

KELVOR_TEST(TestEveryWindow)

} // namespace EveryWindowTests
#include "tst_everywindow.moc"
