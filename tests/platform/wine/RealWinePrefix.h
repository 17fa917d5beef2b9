#pragma once

#include <filesystem>

namespace vellicor::test {

// A Wine prefix of this process's own, for the tests that run Wine, made on first use and removed
// at exit. Under CTest it is a copy of the prefix booted once for the run in the folder
// $VELLICOR_TEST_WINE_PREFIXES names; a test binary run by hand boots its own. nullptr when Wine
// is not installed: skip then.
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
