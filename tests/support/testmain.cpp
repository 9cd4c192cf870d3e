#include "testregistry.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <QTranslator>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace KelvorTest {

static std::map<std::string, Factory> &registry()
{
    static std::map<std::string, Factory> tests;
    return tests;
}

int registerTest(const char *className, Factory factory)
{
    registry().emplace(className, std::move(factory));
    return 0;
}

/** The class's screenshot cases: its test functions whose names start with "screenshot". */
static QStringList screenshotCases(const QObject &p_test)
{
    QStringList cases;
    const QMetaObject *type = p_test.metaObject();
    for (int i = type->methodOffset(); i < type->methodCount(); ++i) {
        const QMetaMethod method = type->method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private
            && name.startsWith(QLatin1String("screenshot")) && !name.endsWith(QLatin1String("_data")))
            cases << name;
    }
    return cases;
}

/** Installs the program's and the core library's translations of the language from the
 *  staged data folder beside the test executable, as the program's start-up does. */
static bool installLanguage(const QString &p_language, QObject *p_owner)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/Translations");
    for (const QString &prefix : {QStringLiteral("kelvor_"), QStringLiteral("libkelvor_")}) {
        auto *translator = new QTranslator(p_owner);
        if (!translator->load(prefix + p_language, folder)) {
            std::fprintf(stderr, "no translation %s%s in %s\n", qPrintable(prefix), qPrintable(p_language),
                         qPrintable(folder));
            return false;
        }
        QCoreApplication::installTranslator(translator);
    }
    return true;
}

/** Gives the offscreen platform one screen of a laptop's 1366 x 768 pixels, or the size
 *  KELVOR_TEST_SCREEN names ("1024x768"): windows are tested at the size they open on such
 *  a screen. The platform reads its screens from a file when the application starts; the
 *  file is returned so that it lives until then. Another platform keeps its own screens. */
static std::unique_ptr<QTemporaryFile> offscreenScreen()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return nullptr;
    QSize size(1366, 768);
    static const QRegularExpression form(QStringLiteral("^(\\d+)x(\\d+)$"));
    const QRegularExpressionMatch asked = form.match(qEnvironmentVariable("KELVOR_TEST_SCREEN"));
    if (asked.hasMatch())
        size = QSize(asked.captured(1).toInt(), asked.captured(2).toInt());
    const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("screen")},
                             {QStringLiteral("x"), 0},
                             {QStringLiteral("y"), 0},
                             {QStringLiteral("width"), size.width()},
                             {QStringLiteral("height"), size.height()},
                             {QStringLiteral("logicalDpi"), 96},
                             {QStringLiteral("logicalBaseDpi"), 96},
                             {QStringLiteral("dpr"), 1}};
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open()
        || file->write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{screen}}}).toJson()) < 0
        || !file->flush())
        return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file->fileName()));
    return file;
}

/** Window order and focus are tested where a window manager stacks and activates windows:
 *  a test of the fixture "windowmanager" runs on the X display it started, whose name the
 *  file that KELVOR_DISPLAY_FILE names holds (the fixture's CTest environment). False when
 *  that display is missing: such a test fails rather than run offscreen, where any window
 *  order passes. */
static bool windowManagerDisplay()
{
    const QString named = qEnvironmentVariable("KELVOR_DISPLAY_FILE");
    if (named.isEmpty())
        return true;
    QFile file(named);
    const QByteArray display = file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
    if (display.isEmpty()) {
        std::fprintf(stderr, "no X display with a window manager in %s: the fixture windowmanager did not start\n",
                     qPrintable(named));
        return false;
    }
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

} // namespace KelvorTest

// Usage: tests_<folder> [TestClass] [--screenshots] [--language xx] [QtTest options].
// Without a class every registered class runs in turn; --screenshots runs only the
// screenshot cases; --language shows the windows in the program's translation (the gallery
// is in English).
int main(int argc, char **argv)
{
    const std::optional<QByteArray> platform =
        qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? std::optional(qgetenv("QT_QPA_PLATFORM")) : std::nullopt;
    if (!KelvorTest::windowManagerDisplay())
        return 2;
    std::unique_ptr<QTemporaryFile> screen = KelvorTest::offscreenScreen();
    QApplication app(argc, argv);
    // Programs the tests start (the campaign server) find the platform as it was named.
    if (platform)
        qputenv("QT_QPA_PLATFORM", *platform);
    else
        qunsetenv("QT_QPA_PLATFORM");
    screen.reset();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Under LC_ALL=C the system locale still groups digits; tests that care about a
    // locale set it themselves.
    QLocale::setDefault(QLocale::c());

    auto &tests = KelvorTest::registry();
    QStringList args = app.arguments();
    const QString program = args.takeFirst();
    const bool screenshotsOnly = args.removeAll(QStringLiteral("--screenshots")) > 0;
    const qsizetype language = args.indexOf(QStringLiteral("--language"));
    if (language >= 0) {
        if (language + 1 >= args.size() || !KelvorTest::installLanguage(args.at(language + 1), &app))
            return 2;
        args.remove(language, 2);
    }

    QStringList classes;
    if (!args.isEmpty() && tests.count(args.first().toStdString()))
        classes << args.takeFirst();
    else if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "unknown test class %s\n", qPrintable(args.first()));
        return 2;
    } else {
        for (const auto &entry : tests)
            classes << QString::fromStdString(entry.first);
    }

    int failures = 0;
    for (const QString &name : classes) {
        std::unique_ptr<QObject> test = tests.at(name.toStdString())();
        QStringList functions;
        if (screenshotsOnly) {
            functions = KelvorTest::screenshotCases(*test);
            if (functions.isEmpty())
                continue;
        }
        failures += QTest::qExec(test.get(), QStringList{program} + functions + args);
    }
    return failures == 0 ? 0 : 1;
}
