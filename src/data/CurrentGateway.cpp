#include "data/CurrentGateway.h"

#include <algorithm>

namespace vellicor {

std::optional<int> timeZoneNumber(std::string_view text) {
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        pos = 1;
    if (pos == text.size())
        return std::nullopt;
    int magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        // Leading zeros may be many; a number past the range stays past it.
        magnitude = std::min(magnitude * 10 + (c - '0'), 100);
    }
    const int zone = negative ? -magnitude : magnitude;
    if (zone < kMinTimeZone || zone > kMaxTimeZone)
        return std::nullopt;
    return zone;
}

} // namespace vellicor
