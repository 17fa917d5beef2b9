#include "platform/net/TcpConnector.h"

#include "platform/net/SocketError.h"
#include "platform/win32/Win32Error.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <system_error>

namespace vellicor {

namespace {

using Clock = std::chrono::steady_clock;

DWORD millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

SocketError cancelled() {
    return SocketError(SocketError::Kind::Cancelled, "connect aborted");
}

WSAEVENT eventOf(std::intptr_t handle) {
    return reinterpret_cast<WSAEVENT>(handle);
}

SOCKET socketOf(std::intptr_t handle) {
    return static_cast<SOCKET>(handle);
}

std::intptr_t newEvent() {
    const WSAEVENT event = WSACreateEvent();
    if (event == WSA_INVALID_EVENT)
        throw std::system_error(static_cast<int>(WSAGetLastError()), std::system_category(),
                                "cannot create an event");
    return reinterpret_cast<std::intptr_t>(event);
}

} // namespace

TcpConnector::TcpConnector() : TcpConnector(HostLookups::system()) {}

TcpConnector::TcpConnector(Resolver resolver)
    : TcpConnector(std::make_shared<HostLookups>(std::move(resolver))) {}

// The abort event stays set once set; the connect's event is set by Winsock when the connect
// ends either way.
TcpConnector::TcpConnector(std::shared_ptr<HostLookups> lookups) : lookups_(std::move(lookups)) {
    if (const int error = startWinsock(); error != 0)
        throw std::system_error(error, std::system_category(), "cannot start Winsock");
    wakeRead_ = newEvent();
    wakeWrite_ = newEvent();
}

TcpConnector::~TcpConnector() {
    disconnect();
    WSACloseEvent(eventOf(wakeRead_));
    WSACloseEvent(eventOf(wakeWrite_));
}

void TcpConnector::connect() {
    disconnect();
    timedOut_ = false;
    {
        std::lock_guard lock(abortMutex_);
        if (aborted_)
            throw cancelled();
    }
    in_addr numeric{};
    const std::uint32_t address =
        inet_pton(AF_INET, host_.c_str(), &numeric) == 1 ? numeric.s_addr : lookUp();
    connectTo(address);
}

void TcpConnector::connectTo(std::uint32_t address) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeOut_);
    const SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET)
        fail(WSAGetLastError(), "cannot create a socket");
    socket_ = static_cast<std::intptr_t>(s);
    WSAResetEvent(eventOf(wakeWrite_));
    // Also makes the socket non-blocking; set before the connect, so its end is never missed.
    if (WSAEventSelect(s, eventOf(wakeWrite_), FD_CONNECT) != 0)
        fail(WSAGetLastError(), "cannot wait for the connection to " + host_);

    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port_);
    peer.sin_addr.s_addr = address;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) {
        connected_ = true;
        return;
    }
    if (const int error = WSAGetLastError(); error != WSAEWOULDBLOCK)
        fail(error, "cannot connect to " + host_);
    waitForConnect(deadline);
}

void TcpConnector::waitForConnect(Clock::time_point deadline) {
    const WSAEVENT events[2] = {eventOf(wakeRead_), eventOf(wakeWrite_)};
    for (;;) {
        const DWORD ready =
            WSAWaitForMultipleEvents(2, events, FALSE, millisecondsUntil(deadline), FALSE);
        if (ready == WSA_WAIT_EVENT_0) {
            disconnect();
            throw cancelled();
        }
        if (ready == WSA_WAIT_EVENT_0 + 1) {
            WSANETWORKEVENTS happened{};
            if (WSAEnumNetworkEvents(socketOf(socket_), events[1], &happened) != 0)
                fail(WSAGetLastError(), "cannot wait for the connection to " + host_);
            if ((happened.lNetworkEvents & FD_CONNECT) == 0)
                continue;
            if (const int error = happened.iErrorCode[FD_CONNECT_BIT]; error != 0)
                fail(error, "cannot connect to " + host_);
            connected_ = true;
            return;
        }
        if (ready == WSA_WAIT_FAILED)
            fail(WSAGetLastError(), "cannot wait for the connection to " + host_);
        if (Clock::now() >= deadline) {
            disconnect();
            timedOut_ = true;
            throw SocketError(SocketError::Kind::TimedOut, "connect to " + host_ + " timed out");
        }
    }
}

void TcpConnector::fail(int error, const std::string& what) {
    disconnect();
    throw SocketError(
        SocketError::Kind::Failed, what + ": " + win32ErrorText(static_cast<unsigned long>(error)),
        error == WSAECONNREFUSED ? SocketError::Cause::Refused : SocketError::Cause::Other);
}

void TcpConnector::disconnect() {
    if (socket_ != -1)
        closesocket(socketOf(socket_));
    socket_ = -1;
    connected_ = false;
}

void TcpConnector::abort() {
    std::lock_guard lock(abortMutex_);
    aborted_ = true;
    if (lookup_)
        lookup_->cancel();
    WSASetEvent(eventOf(wakeRead_));
}

} // namespace vellicor
