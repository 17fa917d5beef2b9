#pragma once

#include "data/GatewayTables.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vellicor::test {

struct CliRun {
    int exitCode = -1;
    std::string out; // UTF-8
    std::string err;
};

struct StoredList {
    std::vector<CurrentGateway> gateways;
    std::uint8_t defaultIndex = 0;
};

// Runs the real program's command line on a temporary prefix, with no display and no
// remembered or environment prefix that could reach the user's own registry.
class CliFixture : public ::testing::Test {
protected:
    void SetUp() override;

    std::filesystem::path prefix() const { return root() / "prefix"; }
    std::filesystem::path root() const;

    // The program with the arguments; --prefix is added unless withPrefix is false.
    CliRun run(QStringList arguments, bool withPrefix = true) const;
    // Starts the program without waiting, for runs side by side.
    std::unique_ptr<QProcess> start(QStringList arguments) const;
    static CliRun finish(QProcess& process);

    void storeList(GameKind game, const std::vector<CurrentGateway>& gateways,
                   std::uint8_t defaultIndex = 0) const;
    void storeRawValue(GameKind game, const std::string& bytes) const;
    StoredList storedList(GameKind game) const;
    // The stored value's bytes; empty when there is none.
    std::string storedValue(GameKind game) const;
    std::string userReg() const;

    // Variables set for every run, after the fixture's own.
    std::vector<std::pair<QString, QString>> addedEnvironment;

private:
    QProcessEnvironment environment() const;
    std::unique_ptr<QTemporaryDir> dir_;
};

CurrentGateway gateway(std::string_view name, std::string_view timeZone, std::string_view address);
// "1.2.3.<n>" named "G<n>", time zone 8, for n in first..first+count-1.
std::vector<CurrentGateway> numbered(int count, int first = 0, const std::string& stem = "10.0.0.");
} // namespace vellicor::test
