#pragma once

#include <stdexcept>
#include <string>

namespace vellicor {

// What failed: a refused write, a refused read, or a value of another type than asked for.
enum class RegistryErrorKind { SetDataFailed, GetDataFailed, InvalidType };

// A refused write or read: the failures a reason explains.
enum class RegistryRefusal { SetDataFailed, GetDataFailed };

// Registry failure. what() is the fixed text of its kind, written once in RegistryError.cpp;
// reason() says why in words for the user, and is empty when there is nothing to add.
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(RegistryRefusal refusal, std::string reason = {});
    // The value's name in UTF-8.
    static RegistryError invalidType(const std::string& valueName);

    RegistryErrorKind kind() const { return kind_; }
    const std::string& reason() const { return reason_; }

private:
    RegistryError(RegistryErrorKind kind, const std::string& text, std::string reason);

    RegistryErrorKind kind_;
    std::string reason_;
};

} // namespace vellicor
