#pragma once

#include <stdexcept>
#include <string>

namespace vellicor {

// A .reg file that cannot be read. The message (UTF-8) names the file and, where the
// fault lies on a line, that line's number.
class RegFileError : public std::runtime_error {
public:
    explicit RegFileError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vellicor
