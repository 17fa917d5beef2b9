#pragma once

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryValue.h"

#include <functional>
#include <optional>
#include <vector>

namespace vellicor {

// For a store that writes a commit's values one at a time, where the registry has no
// transaction over several keys: what each value held before the commit stored it, so that a
// refused commit can write it back.
class StoredValuesUndo {
public:
    // What a value held: its data, or nothing when it did not exist.
    using Before = std::optional<RegistryValue>;
    // Gives the value what it held again (deletes it when it did not exist); throws
    // RegistryError when refused.
    using PutBack = std::function<void(const RegistryValuePath& value, const Before& before)>;

    // Whether the commit has stored the value already (names compare without regard to case).
    bool knows(const RegistryValuePath& value) const;
    // After the commit's first store of the value: what it held before.
    void stored(RegistryValuePath value, Before before);

    // After refusal: puts back every value stored, the last first, and returns the error to
    // throw: refusal itself when all went back, else partlyWritten naming the values that keep
    // the commit's data, with why the first of them could not be put back.
    RegistryError undo(const RegistryError& refusal, const PutBack& putBack) const;

private:
    struct Stored {
        RegistryValuePath value;
        Before before;
    };
    std::vector<Stored> stored_;
};

} // namespace vellicor
