/*
 * Names temporary files after their target and their writer's process id, and removes those left
 * by writers that no longer run. Both sides build the same prefix with prefixOf, which is how the
 * cleanup recognises these files and reads the writer back out of the name.
 */
#include "platform/files/TemporaryFileNames.h"

#include "platform/files/ProcessIds.h"

#include <charconv>
#include <string>
#include <string_view>

namespace vellicor {

namespace {

std::string prefixOf(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

// The writer's process id in a temporary file name of this prefix, or 0.
pid_t writerOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix))
        return 0;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    // For ".a.tmp-42-3" the digits give 42 and end stops at '-'. ".a.tmp-42", with nothing after
    // the number, or ".a.tmp-x-1" give 0, so such a file is left alone.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || pid <= 0 || end == name.data() + name.size() || *end != '-')
        return 0;
    return pid;
}

} // namespace

std::filesystem::path temporaryFileName(const std::filesystem::path& target, pid_t writer,
                                        unsigned number) {
    std::filesystem::path name = target;
    name.replace_filename(prefixOf(target) + std::to_string(writer) + "-" + std::to_string(number));
    return name;
}

void removeStaleTemporaryFiles(const std::filesystem::path& target) {
    const std::string prefix = prefixOf(target);
    const auto folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const pid_t writer = writerOf(entry->path().filename().string(), prefix);
        if (writer == 0 || writer == currentProcessId() || processRunning(writer))
            continue;
        std::error_code removeError;
        // symlink_status does not follow a link, so only a regular file itself is removed; any
        // error leaves the file and the loop goes on.
        if (std::filesystem::is_regular_file(entry->symlink_status(removeError)))
            std::filesystem::remove(entry->path(), removeError);
    }
}

} // namespace vellicor
