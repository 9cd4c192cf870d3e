// The web site's FTP work against a private FTP server on 127.0.0.1, started for the run with
// the tests' fixture script: uploading a site of 300 files in 30 folders, and listing a
// folder of 2,000 entries. Each is also run at a tenth of its size; the ratios of the
// program's CPU time (printed) are near 10 when the cost grows with the number of files,
// and the wall-clock times of the full sizes are printed as notes.
#include "benchreport.h"

#include "campaign/enumerations.h"
#include "storage/ftpclient.h"
#include "storage/webinterface.h"
#include "support/ftpserver.h"
#include "support/testdatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <map>
#include <memory>

using namespace KELVOR;
using namespace KelvorBench;

namespace {

QTemporaryDir &stateFolder()
{
    static QTemporaryDir s_folder;
    return s_folder;
}

bool fixture(const QString &p_action)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral("bash"), {QStringLiteral(KELVOR_FTP_FIXTURE), p_action, stateFolder().path()});
    script.closeWriteChannel();
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

KelvorTest::FtpServer &server()
{
    static KelvorTest::FtpServer s_server;
    return s_server;
}

// The slowest full-size measures, for the notes: the time and its unit.
std::map<std::string, std::pair<double, std::string>> &fullTimes()
{
    static std::map<std::string, std::pair<double, std::string>> s_times;
    return s_times;
}

/** Waits for the end of the client's queue; false when it failed or took a minute. */
bool run(FtpClient &p_client)
{
    QEventLoop loop;
    bool failed = true;
    QObject::connect(&p_client, &FtpClient::done, &loop, [&](bool p_error) {
        failed = p_error;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return !failed;
}

/** A local site of p_files files, spread over p_files / 10 folders, the first of them the
 *  library folder that receives the constants file. */
bool makeSite(const QString &p_folder, int p_files)
{
    const QByteArray page(2048, 'x');
    for (int n = 0; n < p_files; ++n) {
        const int index = n % (p_files / 10);
        const QString folder = p_folder + (index == 0 ? QStringLiteral("/libKELVOR") : QStringLiteral("/folder%1").arg(index));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/page%1.php").arg(n));
        if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
            return false;
    }
    return true;
}

void uploadSite(benchmark::State &p_state)
{
    const int files = int(p_state.range(0));
    QTemporaryDir local;
    if (!makeSite(local.path(), files)) {
        p_state.SkipWithError("the local site could not be written");
        return;
    }
    const auto database = KelvorTest::TestDatabase::create(StorageFormat::LocalDatabase);
    WebInterface web(database->database(), nullptr);
    double slowest = 0;
    for (auto _ : p_state) {
        const QString remote = server().makeFolder(QStringLiteral("bench"));
        web.setupPXN(server().address(), u'/' + remote, server().user, server().password, QUrl(), QStringLiteral("127.0.0.1"));
        QElapsedTimer timer;
        timer.start();
        web.connectFTP(QString(), QString());
        FileErrorCode error = FileErrorCode::NoError;
        if (!web.uploadFiles(local.path(), &error) || !run(*web.getFtp())) {
            std::fprintf(stderr, "upload: %s\n", qPrintable(web.getFtp()->errorString()));
            p_state.SkipWithError("the upload failed");
            return;
        }
        slowest = std::max(slowest, timer.elapsed() / 1000.0);
        web.disconnectFTP();
        QCoreApplication::processEvents();
    }
    if (files == 300)
        fullTimes()["upload of 300 files in 30 folders"] = {slowest, "s"};
}

void listFolder(benchmark::State &p_state)
{
    const int entries = int(p_state.range(0));
    const QString remote = server().makeFolder(QStringLiteral("listing"));
    for (int n = 0; n < entries; ++n) {
        QFile file(server().root + u'/' + remote + QStringLiteral("/entry%1.txt").arg(n));
        if (!file.open(QIODevice::WriteOnly)) {
            p_state.SkipWithError("the served folder could not be filled");
            return;
        }
    }
    FtpClient client;
    client.connectToHost(server().host, server().port);
    client.login(server().user, server().password);
    if (!run(client)) {
        p_state.SkipWithError("the login failed");
        return;
    }
    int listed = 0;
    QObject::connect(&client, &FtpClient::listInfo, [&listed] { ++listed; });
    double slowest = 0;
    for (auto _ : p_state) {
        listed = 0;
        QElapsedTimer timer;
        timer.start();
        client.list(u'/' + remote);
        if (!run(client) || listed != entries) {
            p_state.SkipWithError("the listing failed");
            return;
        }
        slowest = std::max(slowest, timer.elapsed() / 1000.0);
    }
    if (entries == 2000)
        fullTimes()["listing of a folder of 2,000 entries"] = {slowest * 1000, "ms"};
}

} // namespace

BENCHMARK(uploadSite)->Arg(30)->Arg(300)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(listFolder)->Arg(200)->Arg(2000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    if (!stateFolder().isValid() || !fixture(QStringLiteral("start"))) {
        std::fprintf(stderr, "the FTP server could not start\n");
        return 1;
    }
    qputenv("KELVOR_FTP_INFO", QFile::encodeName(stateFolder().filePath(QStringLiteral("connection.ini"))));
    if (!KelvorTest::FtpServer::read(server(), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        fixture(QStringLiteral("stop"));
        return 1;
    }
    const int result = runBenchmarks(argc, argv,
                                     {{"upload, CPU: 300 files over 30", "uploadSite/300", "uploadSite/30"},
                                      {"listing, CPU: 2,000 entries over 200", "listFolder/2000", "listFolder/200"}},
                                     [] {
                                         for (const auto &[label, time] : fullTimes())
                                             note(label, time.first, time.second);
                                     });
    fixture(QStringLiteral("stop"));
    return result;
}
