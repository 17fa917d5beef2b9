#pragma once

#include <cstdint>
#include <string>

namespace vellicor::testing {

// A TCP endpoint on a loopback address (127.0.0.x) that a client can meet in
// one of three ways. It never accepts: the kernel completes handshakes into the
// accept queue on its own.
//  - Answering: listens with a long queue, so connects succeed.
//  - Refusing: bound but not listening, so connects are refused (and nobody
//    else can listen there meanwhile).
//  - Dropping: listens with backlog 0 and fills that queue with one
//    connection; Linux then drops new SYNs, so connects hang until their time-out.
class LoopbackPeer {
public:
    enum class Mode { Answering, Refusing, Dropping };

    // port 0 picks a free port.
    LoopbackPeer(std::string address, std::uint16_t port, Mode mode);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    const std::string& address() const { return address_; }
    std::uint16_t port() const { return port_; }

private:
    std::string address_;
    std::uint16_t port_ = 0;
    std::intptr_t socket_ = -1; // a file descriptor, or a Winsock SOCKET
    std::intptr_t filler_ = -1;
};

} // namespace vellicor::testing
