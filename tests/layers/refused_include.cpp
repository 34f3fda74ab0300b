// Compiled by the include tests (tests/layers/CMakeLists.txt) with the include directories of one target: the
// header named by VEXLAR_REFUSED_HEADER belongs to a library that target does not link, so this must not
// compile.
#include VEXLAR_REFUSED_HEADER

int main() {
    return 0;
}
