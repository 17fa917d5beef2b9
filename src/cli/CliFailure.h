#pragma once

#include <stdexcept>
#include <string>

namespace vellicor {

// A command refused or failed: exit status 1, the message (UTF-8) on stderr.
class CliFailure : public std::runtime_error {
public:
    explicit CliFailure(const std::string& message) : std::runtime_error(message) {}
};

// An argument that can never be right (a time zone out of range, an empty name): exit status 2.
class CliUsageError : public std::runtime_error {
public:
    explicit CliUsageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vellicor
