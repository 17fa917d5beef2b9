#pragma once

#include "platform/registry/RegistryStore.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vellicor {

// What failed: a refused write, a refused read, or a value of another type than asked for.
enum class RegistryErrorKind { SetDataFailed, GetDataFailed, InvalidType };

// A refused write or read: the failures a reason explains.
enum class RegistryRefusal { SetDataFailed, GetDataFailed };

// One value of the registry: its root, its key's path and its name, as the stores name them.
struct RegistryValuePath {
    RootKey root;
    std::u16string key;
    std::u16string name;
};

// Registry failure. what() is the fixed text of its kind, written once in RegistryError.cpp;
// reason() says why in words for the user, and is empty when there is nothing to add.
class RegistryError : public std::runtime_error {
public:
    explicit RegistryError(RegistryRefusal refusal, std::string reason = {});
    // The value's name in UTF-8.
    static RegistryError invalidType(const std::string& valueName);
    // A refused write (SetDataFailed) that stored some values before the refusal and could not
    // take all of them back: leftWritten keep the data it wrote.
    static RegistryError partlyWritten(std::string reason,
                                       std::vector<RegistryValuePath> leftWritten);

    RegistryErrorKind kind() const { return kind_; }
    const std::string& reason() const { return reason_; }
    // Empty unless the error is partlyWritten: nothing of a refused write stays then.
    const std::vector<RegistryValuePath>& leftWritten() const { return leftWritten_; }

private:
    RegistryError(RegistryErrorKind kind, const std::string& text, std::string reason);

    RegistryErrorKind kind_;
    std::string reason_;
    std::vector<RegistryValuePath> leftWritten_;
};

} // namespace vellicor
