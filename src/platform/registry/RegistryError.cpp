#include "platform/registry/RegistryError.h"

namespace vellicor {

namespace {

std::string fixedText(RegistryErrorKind kind) {
    return kind == RegistryErrorKind::SetDataFailed ? "SRegSetDataFailed" : "SRegGetDataFailed";
}

} // namespace

RegistryError::RegistryError(RegistryErrorKind kind, std::string reason)
    : RegistryError(kind, fixedText(kind), std::move(reason)) {}

RegistryError::RegistryError(RegistryErrorKind kind, const std::string& text, std::string reason)
    : std::runtime_error(text), kind_(kind), reason_(std::move(reason)) {}

RegistryError RegistryError::invalidType(const std::string& valueName) {
    return RegistryError(RegistryErrorKind::InvalidType,
                         "Invalid data type for '" + valueName + "'", {});
}

} // namespace vellicor
