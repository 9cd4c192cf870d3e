/*
 * Checks each HTML report and XML chart found under the share folder against a sample campaign.
 * The lists are read from disk at run time, so a file added to either folder is covered without a
 * change here. Each file becomes its own data row, and a failure names the file. A row first reads
 * the file's own information through a static call, then loads it with a newly built ReportShop,
 * so rows share no campaign object.
 */
#include "reports/chart.h"
#include "reports/report.h"
#include "reports/reportshop.h"
#include "support/sharefolder.h"
#include "support/testregistry.h"

#include <QDirIterator>
#include <QTest>

namespace ShippedFilesTests {

using namespace KELVOR;

namespace {

QStringList shipped(const QString &p_folder, const QString &p_pattern)
{
    // Paths keep the share folder prefix, so callers can open them directly. QDirIterator promises
    // no order, hence the sort, which keeps rows in the same sequence between runs.
    QStringList files;
    QDirIterator it(KelvorTest::shareFolder() + p_folder, {p_pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

/** The report and chart files the program ships describe themselves and run on a campaign. */
class TestShippedFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The web engine refuses to run as root inside its sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Minimum counts catch a wrong or half-filled share folder: 4 reports fail here, 5 pass. A
        // failure in initTestCase() keeps the other slots from running.
        QVERIFY(shipped(QStringLiteral("/Reports"), QStringLiteral("*.html")).size() >= 5);
        QVERIFY(shipped(QStringLiteral("/Charts"), QStringLiteral("*.xml")).size() >= 2);
    }

    void reports_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : shipped(QStringLiteral("/Reports"), QStringLiteral("*.html")))
            QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
    }

    void reports()
    {
        QFETCH(QString, file);
        bool ok = false;
        const ReportInfos infos = Report::getReportInformations(file, QString(), ok);
        QVERIFY(ok);
        QVERIFY(!infos.name.isEmpty());
        QVERIFY(!infos.description.isEmpty());

        KelvorTest::ReportShop shop;
        // The shop is declared first, so it is destroyed last and its campaign outlives the report
        // holding the raw pointer.
        Report report(shop.campaign.get(), QString(), KelvorTest::shareFolder() + QStringLiteral("/std.css"), 1);
        QCOMPARE(report.loadReport(file), ReportNoError);
        // Loading must leave no such opening tag in the resulting HTML.
        QVERIFY(!report.htmlCode().contains(QStringLiteral("<?zov")));
        QVERIFY(report.htmlCode().contains(QStringLiteral(".breakPageHere")));
    }

    void charts_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : shipped(QStringLiteral("/Charts"), QStringLiteral("*.xml")))
            QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
    }

    void charts()
    {
        QFETCH(QString, file);
        bool ok = false;
        const ReportInfos infos = Chart::getReportInformations(file, QString(), &ok);
        QVERIFY(ok);
        // Only the name is required; unlike in reports(), an empty description passes.
        QVERIFY(!infos.name.isEmpty());

        KelvorTest::ReportShop shop;
        // The constructor takes the file itself, so validity is checked straight after it, with no
        // separate load call.
        Chart chart(file, shop.campaign.get(), QString(), 1);
        QVERIFY2(chart.isValid(), qPrintable(getLiteralZOVErrorCode(chart.getLastErrorCode(), chart.getLastXMLError(),
                                                                    chart.getCodeError())));
        QVERIFY(!chart.title().isEmpty());
    }
};

KELVOR_TEST(TestShippedFiles)

} // namespace ShippedFilesTests
#include "tst_shippedfiles.moc"
