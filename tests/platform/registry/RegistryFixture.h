#pragma once

#include "TempDir.h"

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace vellicor::test {

// A temporary Wine prefix, optionally holding copies of the Wine-made fixture files.
class RegistryFixture : public ::testing::Test {
protected:
    void copyWineFiles() {
        writeFile(prefix / "user.reg", testData("user.reg"));
        writeFile(prefix / "system.reg", testData("system.reg"));
    }
    std::string userReg() const { return readFile(prefix / "user.reg"); }
    std::string systemReg() const { return readFile(prefix / "system.reg"); }

    TempDir prefix;
};

// The fixed text of an RegistryError, and its reason, from running call.
template <typename Call> std::pair<std::string, std::string> registryError(Call call) {
    try {
        call();
    } catch (const RegistryError& error) {
        return {error.what(), error.reason()};
    }
    return {"no error", {}};
}

} // namespace vellicor::test
