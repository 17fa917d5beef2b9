#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vellicor::test {

// What `wine reg query` says of a value: the line that names it, CRs removed; empty when reg
// finds none. view32 looks through the 32-bit view (/reg:32).
std::string regQuery(const std::filesystem::path& prefix, const std::string& key,
                     const std::string& name, bool view32 = false);

// `wine reg add <arguments> /f`; true when reg succeeded.
bool regAdd(const std::filesystem::path& prefix, const std::vector<std::string>& arguments);

} // namespace vellicor::test
