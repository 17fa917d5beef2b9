#include "cli/ChosenRegistry.h"

#include "cli/CliFailure.h"
#include "cli/CliRequest.h"
#include "platform/files/DataLocations.h"
#include "platform/registry/Registry.h"
#include "platform/registry/WinePrefixStore.h"
#include "platform/text/Utf8.h"

#include <optional>
#include <string>

namespace vellicor {

namespace {

bool onlyReads(const CliRequest& request) {
    return request.command == CliCommand::List || request.command == CliCommand::Export ||
           request.command == CliCommand::Test || request.dryRun;
}

// A folder named by --prefix or $WINEPREFIX must be a prefix already: a mistyped one would
// otherwise become a new, empty prefix, and any other folder get registry files no game reads.
void checkNamedPrefix(const std::filesystem::path& dir, const std::string& namedBy) {
    if (!std::filesystem::is_directory(dir))
        throw CliFailure("Wine前缀文件夹不存在：" + utf8FromPath(dir) + namedBy);
    if (!mayBeRegistryPrefix(dir))
        throw CliFailure("文件夹 " + utf8FromPath(dir) + namedBy +
                         " 中没有 user.reg、system.reg 或 drive_c，不是Wine前缀");
}

std::filesystem::path chosenPrefix(const CliRequest& request, const RememberedPrefix& remembered) {
    if (request.prefix)
        checkNamedPrefix(*request.prefix, "");
    else if (const std::optional<std::filesystem::path> variable = winePrefixVariable())
        checkNamedPrefix(*variable, "（来自 $WINEPREFIX）");
    return chooseRegistryPrefix(request.prefix, remembered ? remembered() : std::nullopt);
}

} // namespace

bool registryHasPrefixes() {
    return true;
}

std::unique_ptr<Registry> openChosenRegistry(const CliRequest& request,
                                             const RememberedPrefix& remembered,
                                             std::ostream& err) {
    const std::filesystem::path prefix = chosenPrefix(request, remembered);
    if (request.command == CliCommand::Prefixes)
        return std::make_unique<Registry>(prefix);
    if (!onlyReads(request))
        err << "vellicor: Wine前缀：" << utf8FromPath(prefix) << '\n';
    // Through a server whose wine is found, reads are its newest state; else the files are read.
    else if (const PrefixWriteRoute route = prefixWriteRoute(prefix); !route.refusal.empty())
        err << "vellicor: 注意：Wine 正在为 " << utf8FromPath(prefix)
            << " 运行，但无法与它通信，读取的是注册表文件，可能还没有它最新的改动\n";
    return std::make_unique<Registry>(prefix);
}

std::string registryWriteRoute(const Registry& registry) {
    const PrefixWriteRoute route = prefixWriteRoute(registry.prefixDir());
    if (!route.serverRuns)
        return "写入 " + utf8FromPath(registry.prefixDir()) + " 的注册表文件";
    if (!route.refusal.empty())
        return "被拒绝：" + route.refusal;
    return "通过正在运行的 Wine（" + utf8FromPath(route.wine) + "）写入";
}

} // namespace vellicor
