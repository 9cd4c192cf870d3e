#include "outsideinputs.h"
#include "support/testregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace RegressionCorpusTests {

namespace {

/** A line of /proc/self/status in bytes ("VmHWM", "VmRSS"); -1 when it cannot be read. */
qint64 statusBytes(const char *p_field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(p_field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

/** Starts a new peak of resident memory from the present size. */
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

QDir corpus()
{
    return QDir(QStringLiteral(KELVOR_REGRESSION_CORPUS));
}

} // namespace

/** Every file that once crashed or hung a reader of outside input (fuzz/regression/<input>/)
 *  is read again through the release build's reader: each gets one of the reader's
 *  documented answers, and its reading stays within a bounded memory. */
class TestRegressionCorpus : public QObject
{
    Q_OBJECT

    // A damaged file may make a reader hold a few copies of a campaign, never more.
    static constexpr qint64 MaxGrowthBytes = 256LL * 1024 * 1024;

    std::unique_ptr<OutsideInputs> m_inputs;

private Q_SLOTS:
    void initTestCase()
    {
        m_inputs = std::make_unique<OutsideInputs>();
        QVERIFY(m_inputs->isReady());
        QVERIFY2(corpus().exists(), qPrintable(corpus().path()));
    }

    // A folder that names no reader would never be replayed.
    void everyFolderNamesAReader()
    {
        for (const QString &folder : corpus().entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(OutsideInputs::names().contains(folder), qPrintable(folder));
    }

    void everyFileGetsAClearAnswer_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("path");
        for (const QString &input : OutsideInputs::names()) {
            const QDir folder(corpus().filePath(input));
            for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(input + u'/' + name)) << input << folder.filePath(name);
        }
    }
    void everyFileGetsAClearAnswer()
    {
        QFETCH(QString, input);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const bool measured = resetPeak();
        const qint64 before = statusBytes("VmRSS");
        QString outcome;
        QVERIFY2(m_inputs->read(input, bytes, outcome), qPrintable(outcome));
        if (measured && before > 0) {
            const qint64 growth = statusBytes("VmHWM") - before;
            QVERIFY2(growth < MaxGrowthBytes, qPrintable(QStringLiteral("%1 MiB").arg(growth >> 20)));
        }
    }

    // The file a fuzzer found first: a version 221 file whose user is no User, whose flags
    // the conversion of files before 264 took through a null pointer.
    void userOfAnOldFileWithoutShownFlags()
    {
        QFile file(corpus().filePath(QStringLiteral("campaignfile/campaign-file-user-without-permissions.kvl")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString outcome;
        QVERIFY2(m_inputs->read(QStringLiteral("campaignfile"), file.readAll(), outcome), qPrintable(outcome));
        // Its lists do not read whole: the reader's error for a damaged file.
        QCOMPARE(outcome, QStringLiteral("code 200"));
    }

    // A client's order whose line stands at the largest amount (the unit amount times the
    // quantity held at the 64-bit limit), then a payment of its customer: the server's check
    // of the payment once summed the line past the limit. The order is refused as it is
    // read, the payment is weighed against what the customer owes without it.
    void orderLineAtTheLargestAmount()
    {
        QFile file(corpus().filePath(QStringLiteral("sharingframes/order-line-at-the-largest-amount.bin")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString outcome;
        QVERIFY2(m_inputs->read(QStringLiteral("sharingframes"), file.readAll(), outcome), qPrintable(outcome));
        QCOMPARE(outcome, QStringLiteral("5 frames, 1 refused"));
    }
};

KELVOR_TEST(TestRegressionCorpus)

} // namespace RegressionCorpusTests

#include "tst_regressioncorpus.moc"
