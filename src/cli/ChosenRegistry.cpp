#include "cli/ChosenRegistry.h"

#include "cli/CliFailure.h"
#include "cli/CliRequest.h"
#include "platform/files/DataLocations.h"
#include "platform/registry/Registry.h"
#include "platform/registry/WinePrefixStore.h"
#include "platform/text/Utf8.h"

namespace vellicor {

namespace {

bool onlyReads(const CliRequest& request) {
    return request.command == CliCommand::List || request.command == CliCommand::Export ||
           request.command == CliCommand::Test || request.dryRun;
}

std::filesystem::path chosenPrefix(const CliRequest& request, const RememberedPrefix& remembered) {
    // A mistyped folder would otherwise become a new, empty prefix.
    if (request.prefix && !std::filesystem::is_directory(*request.prefix))
        throw CliFailure("Wine前缀文件夹不存在：" + utf8FromPath(*request.prefix));
    // Nor should any other folder get registry files that no game reads.
    if (request.prefix && !mayBeRegistryPrefix(*request.prefix))
        throw CliFailure("文件夹 " + utf8FromPath(*request.prefix) +
                         " 中没有 user.reg、system.reg 或 drive_c，不是Wine前缀");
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
    // Through a server whose wine is found, reads are its newest state; else the files are read.
    if (onlyReads(request) && request.command != CliCommand::Prefixes)
        if (const PrefixWriteRoute route = prefixWriteRoute(prefix); !route.refusal.empty())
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
