/*
 * Records what each value held before a commit stored it. After a refusal it puts every recorded
 * value back, the last stored first, and returns the error to throw.
 */
#include "platform/registry/StoredValuesUndo.h"

#include "platform/registry/RegistryName.h"

namespace vellicor {

bool StoredValuesUndo::knows(const RegistryValuePath& value) const {
    // A linear search that matches the same root, the same key path name by name, and the same
    // value name regardless of case.
    for (const Stored& stored : stored_)
        if (stored.value.root == value.root && compareKeyPaths(stored.value.key, value.key) == 0 &&
            sameName(stored.value.name, value.name))
            return true;
    return false;
}

void StoredValuesUndo::stored(RegistryValuePath value, Before before) {
    stored_.push_back({std::move(value), std::move(before)});
}

RegistryError StoredValuesUndo::undo(const RegistryError& refusal, const PutBack& putBack) const {
    std::vector<RegistryValuePath> leftWritten;
    std::string why;
    // Goes last stored first. A failed put-back does not stop the rest. Each failed value is
    // inserted at the front, so leftWritten stays in store order. Because the loop runs backwards,
    // why ends up holding the reason of the earliest stored value that failed.
    for (auto stored = stored_.rbegin(); stored != stored_.rend(); ++stored) {
        try {
            putBack(stored->value, stored->before);
        } catch (const RegistryError& error) {
            leftWritten.insert(leftWritten.begin(), stored->value);
            why = error.reason();
        }
    }
    if (leftWritten.empty())
        return refusal;
    return RegistryError::partlyWritten(refusal.reason() + "；已写入的值未能全部撤回：" + why,
                                        std::move(leftWritten));
}

} // namespace vellicor
