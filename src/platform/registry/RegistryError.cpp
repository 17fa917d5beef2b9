/*
 * Builds RegistryError values. Each refusal maps to its error kind and to that kind's fixed what()
 * text, while the user-facing reason is kept separately.
 */
#include "platform/registry/RegistryError.h"

namespace vellicor {

// SetDataFailed maps to SetDataFailed; anything else becomes GetDataFailed.
RegistryError::RegistryError(RegistryRefusal refusal, std::string reason)
    : RegistryError(refusal == RegistryRefusal::SetDataFailed ? RegistryErrorKind::SetDataFailed
                                                              : RegistryErrorKind::GetDataFailed,
                    refusal == RegistryRefusal::SetDataFailed ? "SRegSetDataFailed"
                                                              : "SRegGetDataFailed",
                    std::move(reason)) {}

RegistryError::RegistryError(RegistryErrorKind kind, const std::string& text, std::string reason)
    : std::runtime_error(text), kind_(kind), reason_(std::move(reason)) {}

RegistryError RegistryError::partlyWritten(std::string reason,
                                           std::vector<RegistryValuePath> leftWritten) {
    // Built through the refusal constructor, so the error has kind SetDataFailed; this is the only
    // place leftWritten_ is filled.
    RegistryError error(RegistryRefusal::SetDataFailed, std::move(reason));
    error.leftWritten_ = std::move(leftWritten);
    return error;
}

RegistryError RegistryError::invalidType(const std::string& valueName) {
    // The value's name goes into what(), and reason() stays empty.
    return RegistryError(RegistryErrorKind::InvalidType,
                         "Invalid data type for '" + valueName + "'", {});
}

} // namespace vellicor
