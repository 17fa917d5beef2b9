#pragma once

// The case table a name's letters beyond ASCII fold by: RegistryNameFoldPosix.cpp (the C.UTF-8
// locale's), RegistryNameFoldWin32.cpp (the system's, which its registry uses).
namespace vellicor::registry_name_fold_native {

// A UTF-16 unit that is neither ASCII nor a surrogate, in lower case.
char16_t lowerUnit(char16_t unit);

} // namespace vellicor::registry_name_fold_native
