#pragma once
// Several Qt Test classes in one test program: each test source registers its class with
// VEXLAR_REGISTER_TEST(Class) and test_main.cpp runs them all.

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace vexlar::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory>& testRegistry();

inline bool registerTest(TestFactory factory) {
    testRegistry().push_back(std::move(factory));
    return true;
}

} // namespace vexlar::test

#define VEXLAR_REGISTER_TEST(Class)                                                                          \
    static const bool Class##Registered =                                                                    \
        vexlar::test::registerTest([] { return std::make_unique<Class>(); });
