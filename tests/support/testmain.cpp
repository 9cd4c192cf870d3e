#include "testregistry.h"

#include <QApplication>
#include <QLocale>
#include <QMetaMethod>
#include <QTest>
#include <cstdio>
#include <map>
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

} // namespace KelvorTest

// Usage: tests_<folder> [TestClass] [--screenshots] [QtTest options]. Without a class every
// registered class runs in turn; --screenshots runs only the screenshot cases.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Under LC_ALL=C the system locale still groups digits; tests that care about a
    // locale set it themselves.
    QLocale::setDefault(QLocale::c());

    auto &tests = KelvorTest::registry();
    QStringList args = app.arguments();
    const QString program = args.takeFirst();
    const bool screenshotsOnly = args.removeAll(QStringLiteral("--screenshots")) > 0;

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
