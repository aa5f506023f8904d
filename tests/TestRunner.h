#pragma once

// The tests of one area are built into one program, which runs the test class named on its
// command line: `PROGRAM TestClass [QtTest options]`. Each test file registers its class with
// TARNBY_TEST_MAIN (an application of the widgets, or of the GUI, as its program links) or
// TARNBY_TEST_GUILESS_MAIN (no GUI at all), where a program of its own would use QTEST_MAIN or
// QTEST_GUILESS_MAIN; the class then runs exactly as it would there.

#include <QTest>

namespace TestRunner {

using RunTest = int (*)(int argc, char* argv[]);

// Makes `run` the way to run the test class `name`; returns true, for a static initialiser.
bool add(const char* name, RunTest run);

} // namespace TestRunner

#define TARNBY_TEST_RUNNER(TestObject, ...)                                                        \
    namespace {                                                                                    \
    int run##TestObject(int argc, char* argv[]) {                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] const bool registered##TestObject =                                           \
        TestRunner::add(#TestObject, run##TestObject);                                             \
    }

#define TARNBY_TEST_MAIN(TestObject) TARNBY_TEST_RUNNER(TestObject, QTEST_MAIN_SETUP())
#define TARNBY_TEST_GUILESS_MAIN(TestObject)                                                       \
    TARNBY_TEST_RUNNER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
