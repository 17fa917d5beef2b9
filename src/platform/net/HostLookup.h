#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vellicor {

// Turns a host name into an IPv4 address in network byte order; throws
// std::runtime_error when it cannot. It may block for as long as it likes.
using Resolver = std::function<std::uint32_t(const std::string& host)>;

// The system's name service (getaddrinfo), IPv4 only.
std::uint32_t resolveWithSystem(const std::string& host);

class HostLookups;

// One wait for a name look-up, bounded and cancellable. The resolver runs on a
// detached thread of its own (see HostLookups), because the system's look-up
// cannot be interrupted (with no reachable DNS server it hangs for many
// seconds); the waiting thread is never stuck in it. A result that comes after
// the wait ended is dropped.
class HostLookup {
public:
    // NotFound: the name service gave no address; Failed: the look-up could not be made.
    enum class Status { Resolved, NotFound, Failed, TimedOut, Cancelled };
    struct Result {
        Status status;
        std::uint32_t address; // network byte order, when Resolved
        std::string error;     // why, when Failed
    };

    // Joins the look-up of host in flight or starts one. When too many are in
    // flight already, the wait fails at once.
    HostLookup(HostLookups& lookups, const std::string& host);
    ~HostLookup();
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;

    // Waits for the result until deadline, or until cancel().
    Result wait(std::chrono::steady_clock::time_point deadline);

    // Callable from any thread; a wait in progress, or the next one, ends at once.
    void cancel();

private:
    struct Waiter;
    std::unique_ptr<Waiter> waiter_;
};

} // namespace vellicor
