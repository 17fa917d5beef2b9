/*
 * Turns a Win32 error code into UTF-8 text by asking FormatMessageW for the system's message, and
 * starts Winsock once per process by keeping WSAStartup's result in a function-local static.
 */
#include "platform/win32/Win32Error.h"

#include "platform/text/Utf8.h"

#include <windows.h>
#include <winsock2.h>

namespace vellicor {

std::string win32ErrorText(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string message;
    if (length > 0 && text != nullptr)
        message.assign(reinterpret_cast<const char16_t*>(text), length);
    LocalFree(text);
    // Trailing line breaks, spaces and periods are trimmed so the code can follow the message,
    // e.g. "Access is denied.\r\n" becomes "Access is denied".
    while (!message.empty() && (message.back() == u'\n' || message.back() == u'\r' ||
                                message.back() == u' ' || message.back() == u'.'))
        message.pop_back();
    const std::string code = "错误 " + std::to_string(error);
    // When the system has no text, the result is the code text alone.
    return message.empty() ? code : utf16ToUtf8(message) + "（" + code + "）";
}

int startWinsock() {
    // Initialised once, thread-safe since C++11; a failed start is kept too, so later calls return
    // the same error without retrying.
    static const int result = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    return result;
}

} // namespace vellicor
