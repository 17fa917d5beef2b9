#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace vellicor {

// Other programs' small YAML files: nothing when one is unreadable, too large or not YAML, so a
// broken file is passed over.
std::optional<YAML::Node> loadYamlFile(const std::filesystem::path& file);

// The text at a path of map keys; empty when a step is missing or not a map, or the end is not
// a text.
std::string yamlText(const YAML::Node& document, std::initializer_list<const char*> keys);

} // namespace vellicor
