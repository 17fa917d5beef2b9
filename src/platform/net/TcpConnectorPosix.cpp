/*
 * Supplies the connector's socket calls on POSIX systems, using a non-blocking socket, poll and a
 * pipe. connect() normally returns EINPROGRESS. Each waitForConnect() then polls the pipe's read
 * end together with the socket, so a byte written by wakeForAbort() ends the wait at once. Nothing
 * ever reads that byte, so once aborted, every later wait reports Aborted.
 */
#include "platform/net/TcpConnectorNative.h"

#include "platform/SystemErrorText.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vellicor::tcp_connector_native {

// A pipe: abort() writes to one end, a waiting connect polls the other.
struct ConnectWaiter {
    int readEnd = -1;
    int writeEnd = -1;
};

namespace {

void setNonBlockingCloseOnExec(int fd) {
    // O_NONBLOCK makes connect() return EINPROGRESS instead of blocking and keeps an abort's write
    // from blocking on a full pipe; FD_CLOEXEC keeps the descriptor out of started programs.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

} // namespace

void ConnectWaiterDeleter::operator()(ConnectWaiter* waiter) const {
    close(waiter->readEnd);
    close(waiter->writeEnd);
    delete waiter;
}

std::unique_ptr<ConnectWaiter, ConnectWaiterDeleter> newConnectWaiter() {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot create a pipe");
    setNonBlockingCloseOnExec(fds[0]);
    setNonBlockingCloseOnExec(fds[1]);
    return std::unique_ptr<ConnectWaiter, ConnectWaiterDeleter>(new ConnectWaiter{fds[0], fds[1]});
}

void wakeForAbort(ConnectWaiter& waiter) {
    const char wake = 1;
    // The result is ignored: if the pipe is full, its read end is already readable, so the wake
    // still arrives.
    [[maybe_unused]] const auto written = write(waiter.writeEnd, &wake, 1);
}

std::string socketErrorText(int error) {
    return systemErrorText(error);
}

bool isRefusal(int error) {
    return error == ECONNREFUSED;
}

std::intptr_t openSocket(int& error) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        error = errno;
        return kNoSocket;
    }
    setNonBlockingCloseOnExec(fd);
    return fd;
}

void closeSocket(std::intptr_t socket) {
    close(static_cast<int>(socket));
}

Progress startConnect(std::intptr_t socket, ConnectWaiter&, std::uint32_t address,
                      std::uint16_t port, int& error) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = address;
    if (::connect(static_cast<int>(socket), reinterpret_cast<const sockaddr*>(&peer),
                  sizeof peer) == 0)
        return Progress::Connected;
    if (errno == EINPROGRESS)
        return Progress::Pending;
    error = errno;
    return Progress::ConnectFailed;
}

Progress waitForConnect(std::intptr_t socket, ConnectWaiter& waiter, int milliseconds, int& error) {
    // The pipe comes first, and its check below runs before the socket's, so an abort wins when
    // both are ready.
    pollfd watched[2] = {{waiter.readEnd, POLLIN, 0}, {static_cast<int>(socket), POLLOUT, 0}};
    const int ready = poll(watched, 2, milliseconds);
    // EINTR counts as Pending; the caller's loop waits again with the time that is left.
    if (ready < 0 && errno != EINTR) {
        error = errno;
        return Progress::WaitFailed;
    }
    if (ready <= 0)
        return Progress::Pending;
    // Any event on the socket, POLLERR or POLLHUP as well as POLLOUT, means the connect has ended;
    // SO_ERROR then tells how.
    if (watched[0].revents != 0)
        return Progress::Aborted;
    if (watched[1].revents == 0)
        return Progress::Pending;
    socklen_t size = sizeof error;
    // SO_ERROR holds the connect's own outcome: 0 for connected, otherwise its error, for example
    // ECONNREFUSED.
    if (getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        error = errno;
    return error == 0 ? Progress::Connected : Progress::ConnectFailed;
}

} // namespace vellicor::tcp_connector_native
