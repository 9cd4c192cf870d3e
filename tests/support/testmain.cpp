#include "testregistry.h"

#include <QApplication>
#include <QLocale>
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

} // namespace KelvorTest

// Usage: tests_<folder> [TestClass] [QtTest options]. Without a class every
// registered class runs in turn.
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
        failures += QTest::qExec(test.get(), QStringList{program} + args);
    }
    return failures == 0 ? 0 : 1;
}
