/*
 * Loads small YAML files under a size cap and reads scalars along a path of map keys, turning each
 * yaml-cpp exception into an empty result.
 */
#include "platform/prefixes/YamlFile.h"

#include "platform/prefixes/PrefixFiles.h"

namespace vellicor {

namespace {

constexpr std::size_t kMaxYamlBytes = 1u << 20;

} // namespace

std::optional<YAML::Node> loadYamlFile(const std::filesystem::path& file) {
    std::string text;
    // Asking for one byte more than the cap tells a file of exactly 1 MiB, which is accepted, from
    // a larger one, which is rejected rather than parsed truncated.
    if (!readFileHead(file, kMaxYamlBytes + 1, text) || text.size() > kMaxYamlBytes)
        return std::nullopt;
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception&) {
        return std::nullopt;
    }
}

std::string yamlText(const YAML::Node& document, std::initializer_list<const char*> keys) {
    try {
        // reset() rebinds; assigning a node would write into the document.
        YAML::Node node;
        node.reset(document);
        for (const char* key : keys) {
            if (!node.IsMap())
                return {};
            const YAML::Node& map = node;
            const YAML::Node child = map[key];
            if (!child.IsDefined())
                return {};
            node.reset(child);
        }
        // For keys {"a","b"}, the document a: {b: x} gives x, while a: {b: [1]} gives an empty
        // string.
        return node.IsScalar() ? node.Scalar() : std::string();
    } catch (const YAML::Exception&) {
        return {};
    }
}

} // namespace vellicor
