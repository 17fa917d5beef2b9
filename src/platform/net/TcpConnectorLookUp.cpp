/*
 * Defines TcpConnector::lookUp(). Under abortMutex_ it records a HostLookup on the connector's
 * HostLookups so that abort() can cancel it. It waits until TimeOut after the call, then clears
 * the record and turns the outcome into an address or a SocketError.
 */
#include "platform/net/TcpConnector.h"

#include "platform/net/SocketError.h"

namespace vellicor {

std::uint32_t TcpConnector::lookUp() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeOut_);
    std::shared_ptr<HostLookup> lookup;
    {
        std::lock_guard lock(abortMutex_);
        if (aborted_)
            throw SocketError(SocketError::Kind::Cancelled, "connect aborted");
        lookup_ = lookup = std::make_shared<HostLookup>(*lookups_, host_);
    }
    // The lock is not held while waiting, so abort() can take it and cancel this look-up
    // meanwhile.
    const HostLookup::Result result = lookup->wait(deadline);
    {
        std::lock_guard lock(abortMutex_);
        lookup_.reset();
    }
    switch (result.status) {
    case HostLookup::Status::Resolved:
        return result.address;
    case HostLookup::Status::TimedOut:
        timedOut_ = true;
        throw SocketError(SocketError::Kind::TimedOut, "look-up of " + host_ + " timed out");
    case HostLookup::Status::Cancelled:
        throw SocketError(SocketError::Kind::Cancelled, "connect aborted");
    case HostLookup::Status::NotFound:
        throw SocketError(SocketError::Kind::Failed, result.error,
                          SocketError::Cause::NameNotFound);
    case HostLookup::Status::Failed:
        break;
    }
    throw SocketError(SocketError::Kind::Failed, result.error);
}

} // namespace vellicor
