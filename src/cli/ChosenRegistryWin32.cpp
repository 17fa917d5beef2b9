/*
 * Opens the Windows system registry for every command, ignoring the request, remembered prefix and
 * error stream, and always describes a write as going to that registry, since there are no
 * prefixes.
 */
#include "cli/ChosenRegistry.h"

#include "platform/files/DataLocations.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Win32RegistryStore.h"

namespace vellicor {

bool registryHasPrefixes() {
    return false;
}

// The lock of our read-change-write sequences lives beside Gateway.list.
std::unique_ptr<Registry> openChosenRegistry(const CliRequest&, const RememberedPrefix&,
                                             std::ostream&) {
    return std::make_unique<Registry>(std::make_unique<Win32RegistryStore>(programDataDir()));
}

std::string registryWriteRoute(const Registry&) {
    return "写入 Windows 注册表";
}

} // namespace vellicor
