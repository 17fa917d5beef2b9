#pragma once

#include <stdexcept>
#include <string>

namespace vellicor {

// Registry failure. what() is one of the fixed texts ("SRegSetDataFailed",
// "SRegGetDataFailed", "Invalid data type for '<name>'"); reason() says why
// in words for the user, and is empty when there is nothing to add.
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(const std::string& text, std::string reason = {})
        : std::runtime_error(text), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

} // namespace vellicor
