/*
 * Resolves a host name to one IPv4 address with getaddrinfo on POSIX systems, keeping the address
 * in network byte order and turning any failure into a runtime_error with gai_strerror's text.
 */
#include "platform/net/HostLookup.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

namespace vellicor {

std::uint32_t resolveWithSystem(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0)
        throw std::runtime_error("cannot resolve " + host + ": " + gai_strerror(rc));
    // Only the first entry is used; the AF_INET hint makes its ai_addr a sockaddr_in.
    const std::uint32_t address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

} // namespace vellicor
