#include "platform/text/Utf8Arguments.h"

#include "platform/text/Utf8.h"

#include <windows.h>

#include <shellapi.h>

namespace vellicor {

// The narrow argv is in the ANSI code page, which loses what it cannot hold; the wide command
// line has every character.
std::vector<std::string> utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf16ToUtf8(reinterpret_cast<const char16_t*>(wide[i])));
    LocalFree(wide);
    return arguments;
}

} // namespace vellicor
