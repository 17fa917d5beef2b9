/*
 * Filesystem helpers shared by the prefix sources: reading a file's head, expanding home-relative
 * paths, listing folders or files in sorted order, a key for spotting one folder reached two ways,
 * and the test for a Wine prefix. Errors are not thrown: an unreadable folder gives whatever was
 * listed before the error.
 */
#include "platform/prefixes/PrefixFiles.h"

#include "platform/FileKinds.h"
#include "platform/prefixes/FileBuffer.h"

#include <algorithm>

namespace vellicor {

namespace {

template <typename Keep>
std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& dir, Keep keep) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // The error_code forms end the listing on a vanished or unreadable folder instead of throwing;
    // sorting makes the order independent of the filesystem.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (keep(*it))
            found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

bool readFileHead(const std::filesystem::path& file, std::size_t maxBytes, std::string& into) {
    FileBuffer buffer;
    const std::optional<std::string_view> text = buffer.read(file, maxBytes);
    // On failure into is left empty.
    into.assign(text.value_or(std::string_view()));
    return text.has_value();
}

std::filesystem::path expandHomePath(std::string_view text, const std::filesystem::path& home) {
    for (std::string_view name : {"${HOME}", "$HOME", "~"}) {
        // The name must be followed by '/' or end the text, so "~user/x" and "$HOMEDIR" are not
        // expanded and then fail the absolute test. Extra slashes are dropped: "~//games" becomes
        // home/"games", and "~" alone becomes home.
        if (text.starts_with(name) && (text.size() == name.size() || text[name.size()] == '/')) {
            text.remove_prefix(name.size());
            while (text.starts_with('/'))
                text.remove_prefix(1);
            const auto path = text.empty() ? home : home / std::filesystem::path(text);
            return path.is_absolute() ? path : std::filesystem::path();
        }
    }
    std::filesystem::path path(text);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::vector<std::filesystem::path> subfolders(const std::filesystem::path& dir) {
    return entriesOf(dir, [](const std::filesystem::directory_entry& entry) {
        std::error_code ec;
        return entry.is_directory(ec);
    });
}

std::vector<std::filesystem::path> filesEndingWith(const std::filesystem::path& dir,
                                                   std::string_view suffix) {
    return entriesOf(dir, [suffix](const std::filesystem::directory_entry& entry) {
        std::error_code ec;
        // The name test runs before the file-type test.
        return entry.path().filename().string().ends_with(suffix) && entry.is_regular_file(ec);
    });
}

std::filesystem::path sameFolderKey(const std::filesystem::path& dir) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(dir, ec);
    // weakly_canonical resolves links and "..", and on error the lexical form is used.
    return ec ? dir.lexically_normal() : canonical;
}

bool hasRegistryFiles(const std::filesystem::path& dir) {
    return isRegularFile(dir / "user.reg") || isRegularFile(dir / "system.reg");
}

bool isWinePrefix(const std::filesystem::path& dir) {
    return isDirectory(dir / "drive_c") && hasRegistryFiles(dir);
}

} // namespace vellicor
