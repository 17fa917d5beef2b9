/*
 * Renames a file without replacing another, through the native rename that refuses a taken name.
 * It tries the wanted name first and then numbered variants; a taken name moves on to the next
 * number, and any other failure throws at once.
 */
#include "platform/files/SafeRename.h"

#include "platform/files/SafeRenameNative.h"
#include "platform/text/Utf8.h"

#include <stdexcept>
#include <string>

namespace vellicor {

namespace {

constexpr int kMaxAttempts = 1000;

} // namespace

std::filesystem::path renameWithoutReplacing(const std::filesystem::path& file,
                                             const std::filesystem::path& wanted) {
    using safe_rename_native::RenameResult;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        std::filesystem::path target = wanted;
        if (attempt > 1)
            target += "-" + std::to_string(attempt);
        std::string failure;
        const RenameResult result = safe_rename_native::renameUnlessTaken(file, target, failure);
        if (result == RenameResult::Renamed)
            return target;
        if (result == RenameResult::Failed)
            throw std::runtime_error("无法把文件 \"" + utf8FromPath(file) + "\" 改名为 \"" +
                                     utf8FromPath(target) + "\"：" + failure);
    }
    // Reached only after all 1000 names were found taken.
    throw std::runtime_error("无法把文件 \"" + utf8FromPath(file) + "\" 改名：\"" +
                             utf8FromPath(wanted) + "\" 及其编号的名字都已被占用");
}

} // namespace vellicor
