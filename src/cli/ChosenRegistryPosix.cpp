#include "cli/ChosenRegistry.h"

#include "cli/CliFailure.h"
#include "cli/CliRequest.h"
#include "platform/files/DataLocations.h"
#include "platform/registry/Registry.h"
#include "platform/registry/WineServerLock.h"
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
    if (onlyReads(request) && request.command != CliCommand::Prefixes &&
        !runningWineServerLock(prefix).empty())
        err << "vellicor: 注意：Wine 正在为 " << utf8FromPath(prefix)
            << " 运行，注册表文件可能还没有保存它最新的改动\n";
    return std::make_unique<Registry>(prefix);
}

} // namespace vellicor
