#pragma once
#include <QObject>
#include <functional>
#include <memory>

// Test classes register themselves so that one executable per folder can hold many
// QtTest classes; CTest runs each class as its own test by naming it.
namespace KelvorTest {

using Factory = std::function<std::unique_ptr<QObject>()>;

int registerTest(const char *className, Factory factory);

} // namespace KelvorTest

// KELVOR_TEST(Class) or KELVOR_TEST(Class, fixture...) at the end of a test file; the
// optional names are CTest fixtures (real servers) the class needs, read by CMake.
#define KELVOR_TEST(Class, ...)                                                          \
    static const int kelvorTestRegistration_##Class =                                    \
        KelvorTest::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
