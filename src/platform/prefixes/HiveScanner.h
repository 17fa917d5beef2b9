#pragma once

#include "platform/prefixes/FileBuffer.h"
#include "platform/prefixes/HiveMarker.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

struct HiveScanResult {
    std::string arch;       // from the "#arch=" line of the file's head; empty when absent
    std::uint64_t tags = 0; // bit n set: a marker with tag n was seen
};

// Looks for markers in one registry file of a prefix without parsing it: a pass over the text
// that stops at key headers ("[Software\\...]" with doubled backslashes, as Wine writes them in
// both files) and looks into the blocks of the keys it wants. A system.reg can be tens of
// megabytes, and this runs for every prefix found; it reads at most kMaxScanBytes of a file.
class HiveScanner {
public:
    static constexpr std::size_t kMaxScanBytes = 64u << 20;

    // Keeps the markers of the given root.
    HiveScanner(const std::vector<HiveMarker>& markers, RootKey root);

    // A file that cannot be read gives an empty result.
    HiveScanResult scan(const std::filesystem::path& file);
    HiveScanResult scanText(std::string_view text) const;

private:
    struct Pattern {
        std::string key;   // as the file spells it, in lower case
        std::string value; // likewise; empty: any value at or below the key
        unsigned tag;
    };

    void addPattern(const std::string& keyPath, const HiveMarker& marker);
    static std::size_t nextHeader(std::string_view text, std::size_t pos);
    std::uint64_t matchBlock(std::string_view name, std::string_view block) const;

    std::vector<Pattern> patterns_;
    std::string sharedStart_;                 // what every pattern's key starts with
    std::array<bool, 256> nextAfterShared_{}; // the characters that may follow it
    std::uint64_t allTags_ = 0;
    FileBuffer buffer_;
};

} // namespace vellicor
