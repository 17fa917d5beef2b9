/*
 * Implements the fixture behind the command-line tests. Each test gets a fresh temporary directory
 * holding a prefix folder and a home folder. The program runs as a child process whose environment
 * points at them. run appends --prefix, then calls start and finish; tests call start alone to run
 * several processes at once. The seeding and reading helpers open the same prefix's registry
 * directly, with a new Registry for each call, through the data layer's list and value functions.
 */
#include "CliFixture.h"

#include "FileBytes.h"
#include "data/GameGatewayValues.h"
#include "data/GatewayListStore.h"
#include "platform/registry/Registry.h"

namespace vellicor::test {

void CliFixture::SetUp() {
    // The directory and everything in it are removed when dir_ is destroyed. An invalid directory
    // stops the test before any process runs.
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    // As wineboot starts a prefix: drive_c first, the registry files once it has saved them.
    std::filesystem::create_directories(prefix() / "drive_c");
}

std::filesystem::path CliFixture::root() const {
    return std::filesystem::path(dir_->path().toStdString());
}

QProcessEnvironment CliFixture::environment() const {
    // The Wine prefix variable and the display variables are removed, so runs neither find the
    // user's prefix nor open a window.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WINEPREFIX", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and TMPDIR all point into the temporary directory, so
    // any setting the program saves stays there.
    const QString home = QString::fromStdString((root() / "home").string());
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(root().string()));
    // Fixes the locale to UTF-8.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Inserted last, so a test's addedEnvironment entry overrides the fixture's own value.
    for (const auto& [name, value] : addedEnvironment)
        env.insert(name, value);
    return env;
}

std::unique_ptr<QProcess> CliFixture::start(QStringList arguments) const {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setWorkingDirectory(QString::fromStdString(root().string()));
    process->start(QStringLiteral(VELLICOR_PROGRAM), arguments);
    return process;
}

CliRun CliFixture::finish(QProcess& process) {
    // Waits up to 60 seconds. A timeout fails the test but still collects whatever output there
    // is.
    EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    CliRun result;
    // A crash gives -1 instead of an exit code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

CliRun CliFixture::run(QStringList arguments, bool withPrefix) const {
    // --prefix is appended after the test's arguments.
    if (withPrefix)
        arguments << QStringLiteral("--prefix") << QString::fromStdString(prefix().string());
    auto process = start(arguments);
    return finish(*process);
}

void CliFixture::storeList(GameKind game, const std::vector<CurrentGateway>& gateways,
                           std::uint8_t defaultIndex) const {
    // Rows past the given gateways stay zeroed.
    CurrentGatewayTable table{};
    std::copy(gateways.begin(), gateways.end(), table.begin());
    Registry registry(prefix());
    // The row count is the vector's size, and defaultIndex is stored as given.
    writeGatewayList(registry, game, table, static_cast<int>(gateways.size()), defaultIndex);
}

void CliFixture::storeRawValue(GameKind game, const std::string& bytes) const {
    Registry registry(prefix());
    const GameGatewayValues& where = GameGatewayValues::of(game);
    ASSERT_TRUE(registry.openKey(where.key, KeyOpening::Create));
    registry.writeBinaryData(where.writeName, bytes);
}

StoredList CliFixture::storedList(GameKind game) const {
    Registry registry(prefix());
    CurrentGatewayTable table{};
    StoredList list;
    const int count =
        readGatewayList(registry, game, table, list.defaultIndex, KeyOpening::Create).rowCount;
    list.gateways.assign(table.begin(), table.begin() + count);
    return list;
}

std::string CliFixture::storedValue(GameKind game) const {
    Registry registry(prefix());
    const GameGatewayValues& where = GameGatewayValues::of(game);
    // Returns empty when the key or the value is missing.
    if (!registry.openKey(where.key, KeyOpening::ExistingOnly) ||
        !registry.valueExists(where.readName))
        return {};
    return registry.readBinaryData(where.readName);
}

std::string CliFixture::userReg() const {
    return readFileBytes(prefix() / "user.reg");
}

CurrentGateway gateway(std::string_view name, std::string_view timeZone, std::string_view address) {
    CurrentGateway record{};
    record.Name.assign(name);
    record.TimeZone.assign(timeZone);
    record.Address.assign(address);
    return record;
}

std::vector<CurrentGateway> numbered(int count, int first, const std::string& stem) {
    std::vector<CurrentGateway> gateways;
    for (int n = first; n < first + count; ++n)
        gateways.push_back(gateway("G" + std::to_string(n), "8", stem + std::to_string(n)));
    return gateways;
}

} // namespace vellicor::test
