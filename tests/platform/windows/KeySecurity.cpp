/*
 * Sets a registry key's access list from an SDDL text, so tests can make the registry itself
 * refuse value writes.
 */
#include "KeySecurity.h"

#include <sddl.h>

namespace vellicor::test {

LONG denyValueWrites(HKEY root, REGSAM view, const std::wstring& key, bool deny) {
    // KEY_SET_VALUE is 0x2; the allowing entry keeps the key readable and removable.
    const wchar_t* text = deny ? L"D:(D;;0x2;;;WD)(A;;KA;;;WD)" : L"D:(A;;KA;;;WD)";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The system allocates the converted descriptor, and LocalFree releases it once the key is
    // done with.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return static_cast<LONG>(GetLastError());
    HKEY handle = nullptr;
    // Only WRITE_DAC is requested, and view picks the 32-bit or 64-bit registry.
    LONG status = RegOpenKeyExW(root, key.c_str(), 0, WRITE_DAC | view, &handle);
    if (status == ERROR_SUCCESS) {
        status = RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor);
        RegCloseKey(handle);
    }
    LocalFree(descriptor);
    return status;
}

} // namespace vellicor::test
