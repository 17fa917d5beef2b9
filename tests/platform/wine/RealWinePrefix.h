#pragma once

#include <filesystem>

namespace vellicor::test {

// A Wine prefix of this process's own, for the tests that run Wine, made on first use and removed
// at exit. Under CTest it is a copy of the prefix booted once for the run in the folder
// $VELLICOR_TEST_WINE_PREFIXES names; a test binary run by hand boots its own. No wineserver runs
// for it when it is handed out. nullptr when Wine is not installed: skip then.
// Quietens Wine for this process (no debug output, no display).
const std::filesystem::path* realWinePrefix();

// Makes dest a fresh copy of the prefix booted for the run, no server running for it, for a test
// that needs a prefix at a place of its own. False when Wine is not installed.
bool copyRealWinePrefix(const std::filesystem::path& dest);

// Starts the prefix's wineserver and keeps it up until endWineServer: the wine commands run
// meanwhile start at once and all talk to it (see tests/interop/wine_prefix.sh). False when it
// did not start.
bool startWineServer(const std::filesystem::path& prefix);

// Ends the prefix's wineserver and its programs, if one runs, and returns once the server has
// saved the registry to the prefix's files.
void endWineServer(const std::filesystem::path& prefix);

} // namespace vellicor::test

// Skips the test when there is no Wine; else names the prefix.
#define VELLICOR_REAL_WINE_PREFIX(name)                                                            \
    const std::filesystem::path* name##Pointer = ::vellicor::test::realWinePrefix();               \
    if (name##Pointer == nullptr)                                                                  \
        GTEST_SKIP() << "wine is not installed";                                                   \
    const std::filesystem::path& name = *name##Pointer
