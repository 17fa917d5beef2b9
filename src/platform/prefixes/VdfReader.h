#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellicor {

// One entry of a Valve KeyValues text (Steam's .vdf and .acf files): a key with either a text
// or a block of entries.
struct VdfNode {
    std::string key;
    std::string value;
    std::vector<VdfNode> children;
    bool isBlock = false;

    // The first entry whose key matches without regard to case, or nullptr.
    const VdfNode* find(std::string_view name) const;
};

// Reads the subset Steam writes: quoted or bare keys and texts with backslash escapes, blocks
// in braces, "//" comments and "[$OS]" conditions (ignored). The result is a block holding the
// top-level entries; nothing when the text is not well formed.
std::optional<VdfNode> readVdf(std::string_view text);

} // namespace vellicor
