#pragma once

#include <filesystem>
#include <optional>

namespace vellicor {

// The Wine prefix the user chose last, kept outside every prefix in an INI file (by default
// $XDG_CONFIG_HOME/vellicor/vellicor.conf), since the registry it would otherwise live in is
// the prefix's own. Files written by QSettings, as earlier versions did, read the same.
class PrefixChoiceStore {
public:
    PrefixChoiceStore();
    explicit PrefixChoiceStore(std::filesystem::path file);

    // Nothing when no choice is kept, or the file cannot be read or holds no absolute path.
    std::optional<std::filesystem::path> load() const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void save(const std::filesystem::path& prefix) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

} // namespace vellicor
