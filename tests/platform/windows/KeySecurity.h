#pragma once

#include <windows.h>

#include <string>

namespace vellicor::test {

// Gives the key a security descriptor that lets nobody set its values (deny), or one that lets
// everyone do everything (allow again): a refusal by the registry itself, for the tests of
// refused writes. Returns the registry API's status.
LONG denyValueWrites(HKEY root, REGSAM view, const std::wstring& key, bool deny);

} // namespace vellicor::test
