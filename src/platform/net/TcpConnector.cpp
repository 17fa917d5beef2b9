/*
 * Runs the blocking connect of a TcpConnector. connect() closes any earlier socket and checks the
 * sticky abort flag. It then takes the host as a dotted address or looks it up through the
 * HostLookups. connectTo() opens a non-blocking socket and waits for it in slices until its
 * deadline. The look-up and the connect each get a full TimeOut of their own. abort() reaches both
 * stages under abortMutex_: it cancels the look-up held in lookup_ and wakes the native waiter.
 * The socket is closed before any SocketError leaves connectTo().
 */
#include "platform/net/TcpConnector.h"

#include "platform/net/SocketError.h"
#include "platform/net/TcpConnectorNative.h"

#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace vellicor {

using namespace tcp_connector_native;

namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds until deadline, rounded up so that a wait does not end early.
int millisecondsUntil(Clock::time_point deadline) {
    // Rounding up means 2.3 ms left gives 3, not 2; a deadline already past gives 0, so the wait
    // only checks and returns.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Four decimal numbers from 0 to 255 between dots, as inet_pton reads an IPv4 address on every
// system (no leading zeros): the address in network byte order.
std::optional<std::uint32_t> dottedAddress(std::string_view host) {
    std::array<unsigned char, 4> bytes{};
    std::size_t i = 0;
    for (std::size_t part = 0; part < bytes.size(); ++part) {
        // Each part after the first must follow a dot, and i steps past it; "1.2" fails here when
        // the string ends before the third part.
        if (part > 0 && (i >= host.size() || host[i++] != '.'))
            return std::nullopt;
        const std::size_t start = i;
        unsigned value = 0;
        // At most three digits are read per part, so value stays below 1000 and cannot overflow; a
        // fourth digit is left unread and then fails the next dot check or the end check.
        while (i < host.size() && i - start < 3 && host[i] >= '0' && host[i] <= '9')
            value = value * 10 + static_cast<unsigned>(host[i++] - '0');
        // Rejects an empty part, "256" and a leading zero such as "01", which inet_pton would not
        // read as written.
        if (i == start || value > 255 || (i - start > 1 && host[start] == '0'))
            return std::nullopt;
        bytes[part] = static_cast<unsigned char>(value);
    }
    if (i != host.size())
        return std::nullopt;
    std::uint32_t address = 0;
    std::memcpy(&address, bytes.data(), bytes.size());
    return address;
}

SocketError cancelled() {
    return SocketError(SocketError::Kind::Cancelled, "connect aborted");
}

} // namespace

// Every connector made this way shares HostLookups::system(), so its limit bounds look-ups across
// the whole program.
TcpConnector::TcpConnector() : TcpConnector(HostLookups::system()) {}

TcpConnector::TcpConnector(Resolver resolver)
    : TcpConnector(std::make_shared<HostLookups>(std::move(resolver))) {}

// newConnectWaiter() throws std::system_error when the waiter cannot be made, so construction
// fails too.
TcpConnector::TcpConnector(std::shared_ptr<HostLookups> lookups)
    : lookups_(std::move(lookups)), waiter_(newConnectWaiter()) {}

TcpConnector::~TcpConnector() {
    disconnect();
}

void TcpConnector::connect() {
    // Closing first means a reused connector never keeps an old socket, and timedOut_ then tells
    // only about this call.
    disconnect();
    timedOut_ = false;
    {
        std::lock_guard lock(abortMutex_);
        if (aborted_)
            throw cancelled();
    }
    // A dotted address skips the look-up, so it takes no slot in HostLookups and no part of
    // TimeOut.
    const std::optional<std::uint32_t> dotted = dottedAddress(host_);
    connectTo(dotted ? *dotted : lookUp());
}

std::uint32_t TcpConnector::lookUp() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeOut_);
    std::shared_ptr<HostLookup> lookup;
    {
        std::lock_guard lock(abortMutex_);
        if (aborted_)
            throw cancelled();
        // lookup_ is set under the same lock abort() takes: an abort either finds it here and
        // cancels it, or came first and was caught by aborted_ above.
        lookup_ = lookup = std::make_shared<HostLookup>(*lookups_, host_);
    }
    const HostLookup::Result result = lookup->wait(deadline);
    {
        std::lock_guard lock(abortMutex_);
        // The local copy keeps the look-up alive; clearing lookup_ stops a later abort() from
        // cancelling one that has already ended.
        lookup_.reset();
    }
    switch (result.status) {
    case HostLookup::Status::Resolved:
        return result.address;
    case HostLookup::Status::TimedOut:
        timedOut_ = true;
        throw SocketError(SocketError::Kind::TimedOut, "look-up of " + host_ + " timed out");
    case HostLookup::Status::Cancelled:
        throw cancelled();
    case HostLookup::Status::NotFound:
        throw SocketError(SocketError::Kind::Failed, result.error,
                          SocketError::Cause::NameNotFound);
    case HostLookup::Status::Failed:
        break;
    }
    // Reached for Failed, and for any status the switch does not list.
    throw SocketError(SocketError::Kind::Failed, result.error);
}

void TcpConnector::connectTo(std::uint32_t address) {
    // A new deadline starts here, so time spent on the look-up does not shorten the connect.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeOut_);
    int error = 0;
    socket_ = openSocket(error);
    if (socket_ == kNoSocket)
        fail(error, "cannot create a socket");
    // The error is read only once the call has set it.
    const Progress started = startConnect(socket_, *waiter_, address, port_, error);
    follow(started, error);
    // A wait may return Pending without a result, for example after EINTR, so the loop keeps
    // waiting with the time left until the deadline passes.
    while (!connected_) {
        const Progress waited =
            waitForConnect(socket_, *waiter_, millisecondsUntil(deadline), error);
        follow(waited, error);
        // connected_ is checked before the clock, so a connect that ends in the final wait still
        // succeeds; with a TimeOut of 0 a pending connect times out after one wait.
        if (!connected_ && Clock::now() >= deadline) {
            disconnect();
            timedOut_ = true;
            throw SocketError(SocketError::Kind::TimedOut, "connect to " + host_ + " timed out");
        }
    }
}

void TcpConnector::follow(Progress progress, int error) {
    switch (progress) {
    case Progress::Connected:
        connected_ = true;
        return;
    case Progress::Pending:
        return;
    case Progress::ConnectFailed:
        // fail() never returns, so no case falls through to the next.
        fail(error, "cannot connect to " + host_);
    case Progress::WaitFailed:
        fail(error, "cannot wait for the connection to " + host_);
    case Progress::Aborted:
        // An abort closes the socket before it throws, as fail() does for failures.
        disconnect();
        throw cancelled();
    }
}

void TcpConnector::fail(int error, const std::string& what) {
    disconnect();
    throw SocketError(SocketError::Kind::Failed, what + ": " + socketErrorText(error),
                      isRefusal(error) ? SocketError::Cause::Refused : SocketError::Cause::Other);
}

// Can be called any number of times: kNoSocket marks the socket as already closed.
void TcpConnector::disconnect() {
    if (socket_ != kNoSocket)
        closeSocket(socket_);
    socket_ = kNoSocket;
    connected_ = false;
}

// The flag, the cancel and the wake all happen under the lock, so a connect() between its checks
// cannot miss this abort.
void TcpConnector::abort() {
    std::lock_guard lock(abortMutex_);
    aborted_ = true;
    if (lookup_)
        lookup_->cancel();
    wakeForAbort(*waiter_);
}

} // namespace vellicor
