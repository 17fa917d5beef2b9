#pragma once

#include "platform/net/TcpConnector.h"

#include <cstdint>
#include <memory>
#include <string>

// The socket calls of a TcpConnector: TcpConnectorPosix.cpp (sockets, poll and a pipe),
// TcpConnectorWin32.cpp (Winsock and its events).
namespace vellicor::tcp_connector_native {

constexpr std::intptr_t kNoSocket = -1;

// Each system's own, in its file: see TcpConnector.h. Made or throws std::system_error.
std::unique_ptr<ConnectWaiter, ConnectWaiterDeleter> newConnectWaiter();

// Thread-safe; once woken, the waiter stays woken.
void wakeForAbort(ConnectWaiter& waiter);

// The text of a socket error number.
std::string socketErrorText(int error);
// The peer refused the connection.
bool isRefusal(int error);

// A socket that blocks no call and is not inherited by started programs; kNoSocket with the
// error when it cannot be made.
std::intptr_t openSocket(int& error);
void closeSocket(std::intptr_t socket);

enum class Progress { Connected, Pending, ConnectFailed, WaitFailed, Aborted };

// Starts the connect (address in network byte order): Connected, Pending, or a failure with
// its error.
Progress startConnect(std::intptr_t socket, ConnectWaiter& waiter, std::uint32_t address,
                      std::uint16_t port, int& error);

// Waits at most milliseconds for the pending connect to end or for an abort: Pending when
// neither came (or the wait was interrupted).
Progress waitForConnect(std::intptr_t socket, ConnectWaiter& waiter, int milliseconds, int& error);

} // namespace vellicor::tcp_connector_native
