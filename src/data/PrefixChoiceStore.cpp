#include "data/PrefixChoiceStore.h"

#include "data/SettingsIniText.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataLocations.h"
#include "platform/files/ReadableFile.h"

#include <stdexcept>

namespace vellicor {

namespace {

constexpr std::string_view kSection = "Wine";
constexpr std::string_view kKey = "Prefix";
// A settings file is a few lines; more is not one.
constexpr std::size_t kMaxFileBytes = 1 << 20;

} // namespace

PrefixChoiceStore::PrefixChoiceStore() : PrefixChoiceStore(programConfigFile()) {}

PrefixChoiceStore::PrefixChoiceStore(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<std::filesystem::path> PrefixChoiceStore::load() const {
    ReadableFile opened(file_);
    const auto text = opened.ok() ? opened.readAtMost(kMaxFileBytes) : std::nullopt;
    const auto value = text ? settingsIniValue(*text, kSection, kKey) : std::nullopt;
    if (!value || value->empty())
        return std::nullopt;
    std::filesystem::path prefix(*value);
    if (!prefix.is_absolute())
        return std::nullopt;
    return prefix;
}

// The other lines of the file are kept; the file is replaced whole, so a failed write leaves
// the old choice.
void PrefixChoiceStore::save(const std::filesystem::path& prefix) const {
    ReadableFile opened(file_);
    std::optional<std::string> text;
    if (opened.missing())
        text = std::string();
    else if (opened.ok() && static_cast<std::size_t>(opened.info().st_size) <= kMaxFileBytes)
        text = opened.readAtMost(kMaxFileBytes);
    if (!text) // its other lines would be lost
        throw std::runtime_error("无法写入文件 \"" + file_.string() + "\"（记住Wine前缀）：" +
                                 (opened.problem().empty() ? "文件过大" : opened.problem()));
    std::error_code ignored; // a folder that cannot be made fails the write, which says so
    std::filesystem::create_directories(file_.parent_path(), ignored);
    writeFileAtomically(file_, withSettingsIniValue(*text, kSection, kKey, prefix.string()));
}

} // namespace vellicor
