#include "test_registry.h"

#include <QTest>

namespace vexlar::test {

std::vector<TestFactory>& testRegistry() {
    static std::vector<TestFactory> registry;
    return registry;
}

} // namespace vexlar::test

int main(int argc, char** argv) {
    int failures = 0;
    for (const auto& factory : vexlar::test::testRegistry()) {
        const auto test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
