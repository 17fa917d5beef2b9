#pragma once

#include "data/RegFileContent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// The key that a registry file's values go to, as far as the games care: None while no usable
// key is open, Other for a key that holds nothing of any game, else the games (one bit per
// GameKind) whose gateway list or install entries the key holds.
struct RegFileKey {
    bool open = false;
    std::uint32_t gatewayListsOf = 0;
    std::uint32_t installEntriesOf = 0;

    static const RegFileKey None;
    static const RegFileKey Other;

    bool holdsGatewayListOf(GameKind game) const { return (gatewayListsOf >> game & 1u) != 0; }
    bool holdsInstallEntriesOf(GameKind game) const { return (installEntriesOf >> game & 1u) != 0; }
    bool operator==(const RegFileKey&) const = default;
};
inline constexpr RegFileKey RegFileKey::None{};
inline constexpr RegFileKey RegFileKey::Other{true};

// The row a file's index element names, counted from the game's default-index base in full
// width (a stored list wraps at 8 bits, a file's default does not), and only when it falls on
// one of the file's rows. Throws ConversionError for a non-integer.
std::optional<int> fileDefaultRow(GameKind game, std::string_view indexElement, int rowCount);

// Collects what a registry file (or a batch of `reg add` lines) sets: the three games' gateway
// lists and Diablo II's BNETIP are taken; every other key, value and line is listed as
// ignored with its line number. Names and texts are GBK; notes are UTF-8.
class RegFileContentBuilder {
public:
    // The key a path under HKEY_CURRENT_USER names; empty components (a doubled or trailing
    // backslash) count for nothing, as the registry reads them. keyPath has no root.
    static RegFileKey currentUserKey(std::string_view keyPath);

    // A key line that names no gateway key; keyText is the key as the file writes it.
    void foreignKey(int line, std::string_view keyText);
    // A line that is neither a key nor a value, or a key line that cannot be used.
    void ignoredLine(int line, const std::string& what);
    // A value line that cannot be read: nothing is set. name is known once it was read.
    void unreadableValue(int line, RegFileKey key, const std::optional<std::string>& name,
                         const std::string& why);
    // A value set with its registry type, its data as an ANSI program reads it back.
    void setValue(int line, RegFileKey key, const std::string& name, unsigned type,
                  const std::string& data);
    void deleteValue(int line, RegFileKey key, const std::string& name);

    bool setsAnything() const { return valuesRead_ > 0; }
    RegFileContent take() { return std::move(content_); }

private:
    void note(int line, const std::string& what);
    std::optional<GameKind> gatewayGame(RegFileKey key, std::string_view name) const;
    void setGatewayList(int line, GameKind game, const std::string& name, const std::string& data);

    RegFileContent content_;
    int valuesRead_ = 0;
};

} // namespace vellicor
