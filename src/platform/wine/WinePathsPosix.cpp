/*
 * Maps Windows paths to Linux paths in a Wine prefix and back by reading the prefix's dosdevices
 * drive links. toLinuxPath decodes the GBK text, treats both slashes as separators, strips a
 * device prefix, resolves the drive through driveRoot and then walks the names one folder at a
 * time with case-blind lookup. toWindowsPath resolves the folders through their links, picks the
 * drive whose resolved root lies deepest above the path, falls back to Z: with every name below
 * "/", and writes the remaining names back as GBK.
 */
#include "platform/wine/WinePaths.h"

#include "platform/text/AsciiCase.h"
#include "platform/text/Gbk.h"
#include "platform/text/Utf8.h"
#include "platform/wine/FileNames.h"

#include <system_error>
#include <utility>
#include <vector>

namespace vellicor {

namespace {

constexpr char16_t kWindowsSeparator = u'\\';

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// "\\?\C:\x" and "\??\C:\x" name C:\x.
std::u16string_view withoutDevicePrefix(std::u16string_view path) {
    // Only the first prefix that matches is stripped.
    for (std::u16string_view prefix : {u"\\\\?\\", u"\\??\\"})
        if (path.starts_with(prefix))
            return path.substr(prefix.size());
    return path;
}

// The names after the drive, with "." dropped and ".." taking back the name before it;
// Windows resolves both by the text, never above the drive's root.
std::vector<std::u16string> pathNames(std::u16string_view rest) {
    std::vector<std::u16string> names;
    std::size_t start = 0;
    // "<=" lets the name after the last separator be handled; "\A\.\B\..\C" gives A, then B, which
    // ".." removes, then C, and the loop ends once start passes the end.
    while (start <= rest.size()) {
        std::size_t end = rest.find(kWindowsSeparator, start);
        if (end == std::u16string_view::npos)
            end = rest.size();
        const std::u16string_view name = rest.substr(start, end - start);
        if (name == u"..") {
            // ".." at the drive's root is dropped, so the path never leaves the drive.
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != u".") {
            names.emplace_back(name);
        }
        start = end + 1;
    }
    return names;
}

std::filesystem::path canonicalOrEmpty(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    // Failure gives an empty path, which callers treat as unusable.
    return ec ? std::filesystem::path() : canonical;
}

// How many names of path come after root, when root holds path.
std::optional<std::size_t> depthBelow(const std::filesystem::path& root,
                                      const std::filesystem::path& path) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty())
            continue; // the empty last name of a root written with a trailing slash
        // Compares whole names, so /a/bc does not count as below /a/b.
        if (p == path.end() || *r != *p)
            return std::nullopt;
    }
    // Root /p/drive_c and path /p/drive_c/Games/x.exe give 2.
    return static_cast<std::size_t>(std::distance(p, path.end()));
}

} // namespace

WinePaths::WinePaths(std::filesystem::path prefixDir) : prefixDir_(std::move(prefixDir)) {}

// dosdevices/<letter>: is a link to the drive's folder, relative to dosdevices or absolute.
std::optional<std::filesystem::path> WinePaths::driveRoot(char16_t letter) const {
    const std::filesystem::path devices = prefixDir_ / "dosdevices";
    // The letters passed are ASCII, so narrowing to char keeps them; the entry is named like "c:".
    const std::filesystem::path link = devices / (std::string(1, static_cast<char>(letter)) + ":");
    std::error_code ec;
    std::filesystem::path root = link;
    if (std::filesystem::is_symlink(link, ec)) {
        const std::filesystem::path target = std::filesystem::read_symlink(link, ec);
        if (ec)
            return std::nullopt;
        // A relative target is taken from dosdevices, so "../drive_c" becomes <prefix>/drive_c.
        root = (target.is_absolute() ? target : devices / target).lexically_normal();
    }
    // A dosdevices entry that is a plain folder serves as the root itself; a broken link or a
    // missing entry gives nullopt.
    if (!std::filesystem::is_directory(root, ec))
        return std::nullopt;
    return root;
}

std::optional<std::filesystem::path> WinePaths::toLinuxPath(std::string_view windowsPath) const {
    // Windows accepts "/" as a separator too, so it is turned into "\" before splitting.
    std::u16string text = gbkToUtf16(windowsPath);
    for (char16_t& c : text)
        if (c == u'/')
            c = kWindowsSeparator;
    const std::u16string_view path = withoutDevicePrefix(text);
    // At least a letter and a colon are needed; UNC and relative paths are refused.
    if (path.size() < 2 || !isAsciiLetter(path[0]) || path[1] != u':')
        return std::nullopt;
    std::optional<std::filesystem::path> found = driveRoot(lowerAsciiUnit(path[0]));
    // Each name is looked up inside the folder found for the one before it; the first name that is
    // missing makes found nullopt, and the loop stops.
    for (const std::u16string& name : pathNames(path.substr(2))) {
        if (!found)
            break;
        found = findEntryIgnoringCase(*found, name);
    }
    return found;
}

std::optional<std::string> WinePaths::toWindowsPath(const std::filesystem::path& linuxPath) const {
    std::error_code ec;
    // A path that ends in a separator has no filename after lexically_normal and takes the else
    // branch.
    std::filesystem::path path = std::filesystem::absolute(linuxPath, ec).lexically_normal();
    if (ec)
        return std::nullopt;
    // The folders are resolved through their links; the file keeps the name it was chosen by.
    if (path.has_filename())
        path = canonicalOrEmpty(path.parent_path()) / path.filename();
    else
        path = canonicalOrEmpty(path);
    if (path.empty())
        return std::nullopt;

    char16_t drive = u'z';
    // "/a/b" iterates as "/", "a", "b", so the depth is 3 - 1 = 2.
    std::size_t depth = std::distance(path.begin(), path.end()) - 1; // names below "/"
    std::optional<std::size_t> bestRootLength;
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        const auto root = driveRoot(letter);
        if (!root)
            continue;
        const std::filesystem::path canonicalRoot = canonicalOrEmpty(*root);
        const auto below = canonicalRoot.empty() ? std::nullopt : depthBelow(canonicalRoot, path);
        if (!below)
            continue;
        const std::size_t rootLength = std::distance(canonicalRoot.begin(), canonicalRoot.end());
        // Only a strictly longer root wins, so on a tie the earlier letter stays; c: -> /p/drive_c
        // beats z: -> / for files under drive_c.
        if (!bestRootLength || rootLength > *bestRootLength) {
            bestRootLength = rootLength;
            drive = letter;
            depth = *below;
        }
    }

    std::u16string windows{static_cast<char16_t>(drive - u'a' + u'A'), u':'};
    auto name = path.end();
    // Steps back depth names from the end, so only the names below the chosen root are written.
    std::advance(name, -static_cast<std::ptrdiff_t>(depth));
    for (; name != path.end(); ++name) {
        const auto text = utf8ToUtf16(name->string());
        if (!text || text->find(kWindowsSeparator) != std::u16string::npos)
            return std::nullopt;
        windows += kWindowsSeparator;
        windows += *text;
    }
    // The root itself is written as "C:\" rather than "C:".
    if (depth == 0)
        windows += kWindowsSeparator;
    return utf16ToGbkExactly(windows);
}

} // namespace vellicor
