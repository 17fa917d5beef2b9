#include "platform/net/HostLookup.h"

#include "platform/text/Gbk.h"
#include "platform/win32/Win32Error.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <memory>
#include <stdexcept>

namespace vellicor {

// The wide call, given the host's GBK text as the program reads every text, whatever code page
// the system runs with.
std::uint32_t resolveWithSystem(const std::string& host) {
    startWinsock();
    const std::u16string name = gbkToUtf16(host);
    const ADDRINFOW wanted{0, AF_INET, SOCK_STREAM, 0, 0, nullptr, nullptr, nullptr};
    ADDRINFOW* list = nullptr;
    if (const int error =
            GetAddrInfoW(reinterpret_cast<const wchar_t*>(name.c_str()), nullptr, &wanted, &list);
        error != 0)
        throw std::runtime_error("cannot resolve " + host + ": " +
                                 win32ErrorText(static_cast<unsigned long>(error)));
    const std::unique_ptr<ADDRINFOW, decltype(&FreeAddrInfoW)> found(list, FreeAddrInfoW);
    return reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
}

} // namespace vellicor
