#include "platform/net/TcpConnector.h"

#include "platform/SystemErrorText.h"
#include "platform/net/SocketError.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vellicor {

namespace {

using Clock = std::chrono::steady_clock;

void setNonBlockingCloseOnExec(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Whole milliseconds until deadline, rounded up so that poll() does not wake early.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

SocketError cancelled() {
    return SocketError(SocketError::Kind::Cancelled, "connect aborted");
}

} // namespace

TcpConnector::TcpConnector() : TcpConnector(HostLookups::system()) {}

TcpConnector::TcpConnector(Resolver resolver)
    : TcpConnector(std::make_shared<HostLookups>(std::move(resolver))) {}

TcpConnector::TcpConnector(std::shared_ptr<HostLookups> lookups) : lookups_(std::move(lookups)) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot create a pipe");
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    setNonBlockingCloseOnExec(wakeRead_);
    setNonBlockingCloseOnExec(wakeWrite_);
}

TcpConnector::~TcpConnector() {
    disconnect();
    close(wakeRead_);
    close(wakeWrite_);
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
    socket_ = socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0)
        fail(errno, "cannot create a socket");
    setNonBlockingCloseOnExec(socket_);

    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port_);
    peer.sin_addr.s_addr = address;
    if (::connect(socket_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) {
        connected_ = true;
        return;
    }
    if (errno != EINPROGRESS)
        fail(errno, "cannot connect to " + host_);
    waitForConnect(deadline);
}

void TcpConnector::waitForConnect(Clock::time_point deadline) {
    pollfd watched[2] = {{static_cast<int>(wakeRead_), POLLIN, 0},
                         {static_cast<int>(socket_), POLLOUT, 0}};
    for (;;) {
        const int ready = poll(watched, 2, millisecondsUntil(deadline));
        if (ready < 0 && errno != EINTR)
            fail(errno, "cannot wait for the connection to " + host_);
        if (ready > 0 && watched[0].revents != 0) {
            disconnect();
            throw cancelled();
        }
        if (ready > 0 && watched[1].revents != 0)
            break;
        if (Clock::now() >= deadline) {
            disconnect();
            timedOut_ = true;
            throw SocketError(SocketError::Kind::TimedOut, "connect to " + host_ + " timed out");
        }
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        error = errno;
    if (error != 0)
        fail(error, "cannot connect to " + host_);
    connected_ = true;
}

void TcpConnector::fail(int error, const std::string& what) {
    disconnect();
    throw SocketError(SocketError::Kind::Failed, what + ": " + systemErrorText(error),
                      error == ECONNREFUSED ? SocketError::Cause::Refused
                                            : SocketError::Cause::Other);
}

void TcpConnector::disconnect() {
    if (socket_ >= 0)
        close(socket_);
    socket_ = -1;
    connected_ = false;
}

void TcpConnector::abort() {
    std::lock_guard lock(abortMutex_);
    aborted_ = true;
    if (lookup_)
        lookup_->cancel();
    const char wake = 1;
    [[maybe_unused]] const auto written = write(wakeWrite_, &wake, 1);
}

} // namespace vellicor
