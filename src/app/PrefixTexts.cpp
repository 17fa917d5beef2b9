/*
 * Turns the parts of a found prefix into the texts the prefix choice shows. The short form writes
 * a path inside the home folder relative to "~" and falls back to the full path otherwise.
 */
#include "app/PrefixTexts.h"

#include "data/PrefixDescription.h"
#include "platform/files/DataLocations.h"
#include "ui/QtPaths.h"

namespace vellicor {

QString prefixOriginText(const FoundPrefix& prefix) {
    return QString::fromStdString(describePrefixOrigin(prefix));
}

QString prefixGamesText(std::uint64_t tags) {
    return QString::fromStdString(describePrefixGames(tags));
}

QString prefixPathText(const std::filesystem::path& path) {
    return qtFromPath(path);
}

QString prefixShortPathText(const std::filesystem::path& path) {
    // lexically_normal keeps a trailing separator as an empty filename, so "/home/u/" is cut back
    // to "/home/u" before the two paths are compared.
    const auto withoutTrailingSlash = [](std::filesystem::path p) {
        p = p.lexically_normal();
        return p.has_filename() ? p : p.parent_path();
    };
    const std::filesystem::path home = withoutTrailingSlash(homeDir());
    const std::filesystem::path inHome = withoutTrailingSlash(path).lexically_relative(home);
    // A home that is the root, or a path outside home, gives the full path. For example, home
    // /home/u with path /opt/w gives ../../opt/w, whose first part is "..".
    if (home == home.root_path() || inHome.empty() || *inHome.begin() == "..")
        return prefixPathText(path);
    if (inHome == ".")
        return QStringLiteral("~");
    // For example, home /home/u with path /home/u/.wine/ gives the relative path .wine, shown as
    // "~/.wine".
    return QStringLiteral("~/") + prefixPathText(inHome);
}

QString prefixArchText(const std::string& arch) {
    return QString::fromStdString(describePrefixArch(arch));
}

} // namespace vellicor
