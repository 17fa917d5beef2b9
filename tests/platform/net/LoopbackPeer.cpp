/*
 * Builds LoopbackPeer on POSIX sockets. The constructor makes a TCP socket, binds it and reads
 * back the bound port. Depending on the mode it then stops there, listens, or listens with one
 * queue slot that its own filler connection takes. The destructor closes the filler, if any, and
 * then the socket.
 */
#include "LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vellicor::testing {

namespace {

// Reads errno at the moment of the call, so it must come right after the failing system call.
[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

sockaddr_in endpoint(const std::string& address, std::uint16_t port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    // inet_pton returns 1 only for a well-formed dotted IPv4 address, and 0 for anything else.
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        throw std::invalid_argument("not a dotted IPv4 address: " + address);
    return where;
}

} // namespace

LoopbackPeer::LoopbackPeer(std::string address, std::uint16_t port, Mode mode)
    : address_(std::move(address)) {
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0)
        fail("socket");
    const int on = 1;
    // Lets a fixed port be bound again while earlier connections to it still linger.
    setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where = endpoint(address_, port);
    if (bind(socket_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0)
        fail("bind " + address_ + ":" + std::to_string(port));
    socklen_t size = sizeof where;
    // Reads back the port actually bound, which the kernel chose when port was 0.
    getsockname(static_cast<int>(socket_), reinterpret_cast<sockaddr*>(&where), &size);
    port_ = ntohs(where.sin_port);

    if (mode == Mode::Refusing)
        return;
    // Dropping gets backlog 0, which the filler below fills with a single pending connection.
    if (listen(socket_, mode == Mode::Answering ? SOMAXCONN : 0) != 0)
        fail("listen");
    if (mode == Mode::Dropping) {
        // The filler connects and is never accepted, so it holds the queue's only slot until the
        // destructor closes it.
        filler_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (filler_ < 0 || connect(static_cast<int>(filler_), reinterpret_cast<sockaddr*>(&where),
                                   sizeof where) != 0)
            fail("filling the accept queue of " + address_);
    }
}

LoopbackPeer::~LoopbackPeer() {
    if (filler_ >= 0)
        close(filler_);
    close(socket_);
}

} // namespace vellicor::testing
