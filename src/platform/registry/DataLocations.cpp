/*
 * Picks the program's data folder and the Wine prefix whose registry files it uses, from
 * environment variables with fallbacks under the home folder.
 */
#include "platform/registry/DataLocations.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace vellicor {

namespace {

// Only absolute paths count, as the XDG rules say; a relative one would move with the
// working folder.
std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path homeDir() {
    auto home = absoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    // Without an absolute HOME, the password entry for the real user id is used, and as a last
    // resort the working folder.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::filesystem::path programDataDir() {
    auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset and HOME=/home/u, the result is /home/u/.local/share/vellicor.
    if (dataHome.empty())
        dataHome = homeDir() / ".local" / "share";
    return dataHome / "vellicor";
}

std::filesystem::path chooseRegistryPrefix() {
    // Unlike HOME and XDG_DATA_HOME, a relative WINEPREFIX is accepted and resolved against the
    // working folder.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0')
        return std::filesystem::absolute(prefix);
    const auto wineDefault = homeDir() / ".wine";
    if (isRegularFile(wineDefault / "user.reg"))
        return wineDefault;
    return programDataDir();
}

} // namespace vellicor
