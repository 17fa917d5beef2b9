/*
 * Supplies the connector's socket calls with Winsock events. startConnect() ties the socket's
 * FD_CONNECT to connectEvent before connecting. waitForConnect() waits on abortEvent and
 * connectEvent together, then reads the connect's outcome with WSAEnumNetworkEvents. abortEvent is
 * manual-reset and is never reset here, so one abort ends this wait and every later one.
 */
#include "platform/net/TcpConnectorNative.h"

#include "platform/win32/Win32Error.h"

#include <winsock2.h>

#include <system_error>

namespace vellicor::tcp_connector_native {

// abort() sets abortEvent, which stays set; Winsock sets connectEvent when a connect ends,
// either way.
struct ConnectWaiter {
    WSAEVENT abortEvent = WSA_INVALID_EVENT;
    WSAEVENT connectEvent = WSA_INVALID_EVENT;
};

namespace {

// WSACreateEvent makes a manual-reset event that starts unset.
WSAEVENT newEvent() {
    const WSAEVENT event = WSACreateEvent();
    if (event == WSA_INVALID_EVENT)
        throw std::system_error(static_cast<int>(WSAGetLastError()), std::system_category(),
                                "cannot create an event");
    return event;
}

SOCKET socketOf(std::intptr_t handle) {
    return static_cast<SOCKET>(handle);
}

} // namespace

// The checks allow for a half-made waiter: if the second newEvent() throws, the unique_ptr deletes
// a waiter whose connectEvent was never made.
void ConnectWaiterDeleter::operator()(ConnectWaiter* waiter) const {
    if (waiter->abortEvent != WSA_INVALID_EVENT)
        WSACloseEvent(waiter->abortEvent);
    if (waiter->connectEvent != WSA_INVALID_EVENT)
        WSACloseEvent(waiter->connectEvent);
    delete waiter;
}

std::unique_ptr<ConnectWaiter, ConnectWaiterDeleter> newConnectWaiter() {
    if (const int error = startWinsock(); error != 0)
        throw std::system_error(error, std::system_category(), "cannot start Winsock");
    std::unique_ptr<ConnectWaiter, ConnectWaiterDeleter> waiter(new ConnectWaiter);
    waiter->abortEvent = newEvent();
    waiter->connectEvent = newEvent();
    return waiter;
}

void wakeForAbort(ConnectWaiter& waiter) {
    WSASetEvent(waiter.abortEvent);
}

std::string socketErrorText(int error) {
    return win32ErrorText(static_cast<unsigned long>(error));
}

bool isRefusal(int error) {
    return error == WSAECONNREFUSED;
}

std::intptr_t openSocket(int& error) {
    // WSA_FLAG_NO_HANDLE_INHERIT keeps the socket out of started programs; the socket is still
    // blocking until startConnect() calls WSAEventSelect.
    const SOCKET s = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
        error = WSAGetLastError();
        return kNoSocket;
    }
    return static_cast<std::intptr_t>(s);
}

void closeSocket(std::intptr_t socket) {
    closesocket(socketOf(socket));
}

Progress startConnect(std::intptr_t socket, ConnectWaiter& waiter, std::uint32_t address,
                      std::uint16_t port, int& error) {
    // connectEvent is reused by every connect of this connector; a signal left by an earlier
    // socket would otherwise end the first wait early.
    WSAResetEvent(waiter.connectEvent);
    // Also makes the socket non-blocking; set before the connect, so its end is never missed.
    if (WSAEventSelect(socketOf(socket), waiter.connectEvent, FD_CONNECT) != 0) {
        error = WSAGetLastError();
        return Progress::WaitFailed;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = address;
    if (::connect(socketOf(socket), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return Progress::Connected;
    error = WSAGetLastError();
    // WSAEWOULDBLOCK is how a non-blocking connect reports that it is still under way.
    return error == WSAEWOULDBLOCK ? Progress::Pending : Progress::ConnectFailed;
}

Progress waitForConnect(std::intptr_t socket, ConnectWaiter& waiter, int milliseconds, int& error) {
    const WSAEVENT events[2] = {waiter.abortEvent, waiter.connectEvent};
    // With wait-all FALSE the lowest signalled index is returned, so abortEvent wins when both are
    // set; a timeout returns WSA_WAIT_TIMEOUT, which gives Pending below.
    const DWORD ready =
        WSAWaitForMultipleEvents(2, events, FALSE, static_cast<DWORD>(milliseconds), FALSE);
    if (ready == WSA_WAIT_EVENT_0)
        return Progress::Aborted;
    if (ready == WSA_WAIT_FAILED) {
        error = WSAGetLastError();
        return Progress::WaitFailed;
    }
    if (ready != WSA_WAIT_EVENT_0 + 1)
        return Progress::Pending;
    WSANETWORKEVENTS happened{};
    // Reads and clears the socket's recorded network events and resets connectEvent.
    if (WSAEnumNetworkEvents(socketOf(socket), waiter.connectEvent, &happened) != 0) {
        error = WSAGetLastError();
        return Progress::WaitFailed;
    }
    if ((happened.lNetworkEvents & FD_CONNECT) == 0)
        return Progress::Pending;
    // The error slot for FD_CONNECT holds the connect's outcome, for example WSAECONNREFUSED.
    error = happened.iErrorCode[FD_CONNECT_BIT];
    return error == 0 ? Progress::Connected : Progress::ConnectFailed;
}

} // namespace vellicor::tcp_connector_native
