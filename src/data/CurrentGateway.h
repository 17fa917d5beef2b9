#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// A text of the current list, kept whole as the registry, a file, the command line or a box
// gave it: the game reads these texts from its registry value, which has no fixed width, so a
// cut text would be another server's address or another name.
class WholeText {
public:
    std::string str() const { return text_; }
    std::string_view view() const { return text_; }
    bool empty() const { return text_.empty(); }
    void assign(std::string_view bytes) { text_.assign(bytes); }
    void clear() { text_.clear(); }
    bool operator==(const WholeText&) const = default;

private:
    std::string text_;
};

// A gateway of a game's list, as the window and the command line edit it.
struct CurrentGateway {
    WholeText Name;
    WholeText TimeZone;
    WholeText Address;
    WholeText Note; // the last test result

    bool operator==(const CurrentGateway&) const = default;
};

// The longest host name; the boxes and the command line take no longer address.
constexpr std::size_t kAddressCapacity = 253;

// The time zones the boxes and the command line take, whole hours from UTC.
constexpr int kMinTimeZone = -12;
constexpr int kMaxTimeZone = 12;

// The time zone a text gives: an optional sign and digits, nothing else, from kMinTimeZone to
// kMaxTimeZone; nothing otherwise.
std::optional<int> timeZoneNumber(std::string_view text);

} // namespace vellicor
