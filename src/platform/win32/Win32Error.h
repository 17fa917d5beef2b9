#pragma once

#include <string>

namespace vellicor {

// The system's text for a Win32 error code (GetLastError(), a registry or Winsock result), as
// UTF-8, with the code.
std::string win32ErrorText(unsigned long error);

// Makes sure Winsock is started, once per process. Returns 0, or the error of WSAStartup.
int startWinsock();

} // namespace vellicor
