/*
 * Resolves the POSIX locations from the environment, the password database and the working folder.
 * The XDG folders fall back to folders under homeDir(), and the program's data and config paths
 * are built on them. chooseRegistryPrefix tries its sources in order of rank and returns the first
 * that applies, with the program's data folder as the last resort.
 */
#include "platform/files/DataLocations.h"

#include "platform/FileKinds.h"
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

// When absolute() fails, the path is returned as given, possibly still relative.
std::filesystem::path absoluteFromWorkingDir(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute;
}

} // namespace

std::filesystem::path homeDir() {
    auto home = absoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    // Without an absolute $HOME, the password database entry for the real user id is used; without
    // that, the working folder.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path dataHomeDir() {
    auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME");
    return dataHome.empty() ? homeDir() / ".local" / "share" : dataHome;
}

std::filesystem::path configHomeDir() {
    auto configHome = absoluteFromEnvironment("XDG_CONFIG_HOME");
    return configHome.empty() ? homeDir() / ".config" : configHome;
}

std::filesystem::path programDataDir() {
    return dataHomeDir() / "vellicor";
}

std::filesystem::path programConfigFile() {
    return configHomeDir() / "vellicor" / "vellicor.conf";
}

std::optional<std::filesystem::path> winePrefixVariable() {
    const char* prefix = std::getenv("WINEPREFIX");
    if (prefix == nullptr || *prefix == '\0')
        return std::nullopt;
    return absoluteFromWorkingDir(prefix);
}

bool mayBeRegistryPrefix(const std::filesystem::path& dir) {
    std::error_code ec;
    // The error_code overload of equivalent yields false instead of throwing when a path is
    // missing, such as a program folder not yet created.
    return isRegularFile(dir / "user.reg") || isRegularFile(dir / "system.reg") ||
           isDirectory(dir / "drive_c") || std::filesystem::equivalent(dir, programDataDir(), ec);
}

std::filesystem::path chooseRegistryPrefix(const std::optional<std::filesystem::path>& commandLine,
                                           const std::optional<std::filesystem::path>& remembered) {
    // An empty command-line path counts as not given, so the next source is tried.
    if (commandLine && !commandLine->empty())
        return absoluteFromWorkingDir(*commandLine);
    if (auto prefix = winePrefixVariable())
        return *prefix;
    // A relative remembered path is skipped rather than resolved against the working folder.
    if (remembered && remembered->is_absolute() && isDirectory(*remembered))
        return *remembered;
    const auto wineDefault = homeDir() / ".wine";
    if (isRegularFile(wineDefault / "user.reg"))
        return wineDefault;
    return programDataDir();
}

std::filesystem::path chooseRegistryPrefix() {
    return chooseRegistryPrefix(std::nullopt, std::nullopt);
}

} // namespace vellicor
