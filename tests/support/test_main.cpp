// Runs every registered test class. `program ClassName [Qt Test options and functions]` runs one class.
// Programs that test windows define VEXLAR_TEST_WIDGETS and get a QApplication; programs that paint or
// measure text define VEXLAR_TEST_GUI and get a QGuiApplication; programs that need an event loop without
// either define VEXLAR_TEST_CORE and get a QCoreApplication. Programs that start the main window define
// VEXLAR_TEST_NO_SERVICE: the window's start-up then asks a port nobody listens on for the service.
#include "test_registry.h"
#if defined(VEXLAR_TEST_NO_SERVICE)
#include "no_service.h"
#endif

#include <QTest>
#if defined(VEXLAR_TEST_WIDGETS)
#include <QApplication>
#elif defined(VEXLAR_TEST_GUI)
#include <QGuiApplication>
#elif defined(VEXLAR_TEST_CORE)
#include <QCoreApplication>
#endif
#include <cstring>

namespace vexlar::test {

std::vector<TestFactory>& testRegistry() {
    static std::vector<TestFactory> registry;
    return registry;
}

} // namespace vexlar::test

int main(int argc, char** argv) {
#if defined(VEXLAR_TEST_WIDGETS)
    QApplication app(argc, argv);
#elif defined(VEXLAR_TEST_GUI)
    QGuiApplication app(argc, argv);
#elif defined(VEXLAR_TEST_CORE)
    QCoreApplication app(argc, argv);
#endif
#if defined(VEXLAR_TEST_NO_SERVICE)
    vexlar::test::useNoService();
#endif
    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    std::vector<char*> args(argv, argv + argc);
    int failures = 0;
    bool ranAny = false;
    for (const auto& factory : vexlar::test::testRegistry()) {
        const auto test = factory();
        if (only && std::strcmp(test->metaObject()->className(), only) != 0)
            continue;
        std::vector<char*> testArgs = args;
        if (only)
            testArgs.erase(testArgs.begin() + 1);
        failures += QTest::qExec(test.get(), int(testArgs.size()), testArgs.data());
        ranAny = true;
    }
    if (only && !ranAny) {
        std::fprintf(stderr, "no test class named %s\n", only);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
