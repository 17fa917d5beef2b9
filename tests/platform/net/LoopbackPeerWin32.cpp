/*
 * Builds LoopbackPeer on Winsock. Each peer starts Winsock in its constructor and cleans it up in
 * its destructor, so the two calls stay paired per object. Socket handles are kept as
 * std::intptr_t fields and turned back into SOCKET through socketOf. Otherwise the steps and modes
 * follow the POSIX build.
 */
#include "LoopbackPeer.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <stdexcept>
#include <system_error>

namespace vellicor::testing {

namespace {

[[noreturn]] void fail(const std::string& what) {
    // Winsock reports errors through WSAGetLastError rather than errno, so the code is read in the
    // system category.
    throw std::system_error(WSAGetLastError(), std::system_category(), what);
}

sockaddr_in endpoint(const std::string& address, std::uint16_t port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        throw std::invalid_argument("not a dotted IPv4 address: " + address);
    return where;
}

// Turns a stored handle back into the SOCKET type that Winsock calls take.
SOCKET socketOf(std::intptr_t handle) {
    return static_cast<SOCKET>(handle);
}

} // namespace

// The same three endpoints on Winsock; under wine its sockets are the Linux ones, so a full
// accept queue drops new connects there too.
LoopbackPeer::LoopbackPeer(std::string address, std::uint16_t port, Mode mode)
    : address_(std::move(address)) {
    WSADATA data;
    // Asks for Winsock 2.2; no socket call may come before this succeeds.
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        fail("WSAStartup");
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        fail("socket");
    socket_ = static_cast<std::intptr_t>(s);
    sockaddr_in where = endpoint(address_, port);
    if (bind(s, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
        fail("bind " + address_ + ":" + std::to_string(port));
    // Winsock's getsockname takes an int length rather than socklen_t.
    int size = sizeof where;
    getsockname(s, reinterpret_cast<sockaddr*>(&where), &size);
    port_ = ntohs(where.sin_port);

    if (mode == Mode::Refusing)
        return;
    if (listen(s, mode == Mode::Answering ? SOMAXCONN : 0) != 0)
        fail("listen");
    if (mode == Mode::Dropping) {
        const SOCKET filler = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        // INVALID_SOCKET stored as std::intptr_t equals -1, which the destructor treats as "no
        // filler".
        filler_ = static_cast<std::intptr_t>(filler);
        if (filler == INVALID_SOCKET ||
            connect(filler, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
            fail("filling the accept queue of " + address_);
    }
}

LoopbackPeer::~LoopbackPeer() {
    if (filler_ != -1)
        closesocket(socketOf(filler_));
    closesocket(socketOf(socket_));
    // Balances this object's own WSAStartup; it runs after both sockets are closed.
    WSACleanup();
}

} // namespace vellicor::testing
