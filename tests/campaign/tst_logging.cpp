#include "campaign/logging.h"
#include "support/testregistry.h"

#include <QTest>

namespace LoggingTests {

using namespace KELVOR;

} // namespace LoggingTests
Q_DECLARE_METATYPE(const QLoggingCategory *)
namespace LoggingTests {

// Every category of the core library prints warnings and information, and keeps its debug
// lines (SQL statements, parsed texts, FTP commands) for whoever turns them on.
class TestLogging : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void debugIsOffByDefault_data()
    {
        QTest::addColumn<const QLoggingCategory *>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("amounts") << &lcAmount() << "kelvor.amount";
        QTest::newRow("catalogue") << &lcCatalogue() << "kelvor.catalogue";
        QTest::newRow("storage") << &lcStorage() << "kelvor.storage";
        QTest::newRow("network") << &lcNetwork() << "kelvor.network";
        QTest::newRow("web site") << &lcWeb() << "kelvor.web";
        QTest::newRow("FTP") << &lcFtp() << "kelvor.ftp";
    }

    void debugIsOffByDefault()
    {
        QFETCH(const QLoggingCategory *, category);
        QFETCH(QString, name);
        QCOMPARE(QString::fromLatin1(category->categoryName()), name);
        QVERIFY(!category->isDebugEnabled());
        QVERIFY(category->isInfoEnabled());
        QVERIFY(category->isWarningEnabled());

        QLoggingCategory::setFilterRules(name + QStringLiteral(".debug=true"));
        QVERIFY(category->isDebugEnabled());
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!category->isDebugEnabled());
    }
};


KELVOR_TEST(TestLogging)

} // namespace LoggingTests
#include "tst_logging.moc"
