#pragma once

#include <filesystem>

namespace vellicor::test {

// A Wine prefix made by wineboot, for the tests that run Wine. Under CTest it is the one named
// by $VELLICOR_TEST_WINEPREFIX, made once for all of them; a test binary run by hand makes its
// own on first use and removes it at exit. nullptr when Wine is not installed: skip then.
// Quietens Wine for this process (no debug output, no display).
const std::filesystem::path* realWinePrefix();

// Waits until the prefix's wineserver has ended and saved the registry to its files.
void waitForWineServer(const std::filesystem::path& prefix);

} // namespace vellicor::test

// Skips the test when there is no Wine; else names the prefix.
#define VELLICOR_REAL_WINE_PREFIX(name)                                                            \
    const std::filesystem::path* name##Pointer = ::vellicor::test::realWinePrefix();               \
    if (name##Pointer == nullptr)                                                                  \
        GTEST_SKIP() << "wine is not installed";                                                   \
    const std::filesystem::path& name = *name##Pointer
